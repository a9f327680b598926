-- Nomenclatures and reference rows delivered with a new database (version 1).
-- Rows have fixed keys and are written with UPDATE OR INSERT, so the script can run again.

-- Categories of insured persons and kinds of insured person. The code (CIPHER) is the "Вид
-- осигурен" code of declaration form 1 (Наредба № Н-8/2005, codes 01-99 as listed in the
-- NAP instructions to the form). Each kind comes twice: persons born before 1.01.1960 pay the
-- whole pension contribution to ДОО, persons born after 31.12.1959 also pay 5 % to a universal
-- pension fund (КСО чл. 6, ал. 3 and чл. 157), so their funds and percents differ.
UPDATE OR INSERT INTO CATEGORIES_INSURANCE (ID, NAME) VALUES (1, 'Първа категория труд') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_INSURANCE (ID, NAME) VALUES (2, 'Втора категория труд') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_INSURANCE (ID, NAME) VALUES (3, 'Трета категория труд') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_INSURANCE (ID, NAME) VALUES (4, 'Без трудово правоотношение') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_INSURANCE (ID, NAME) VALUES (5, 'Самоосигуряващи се') MATCHING (ID);

UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (28, 3, 1, 'Работници и служители по трудово правоотношение, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (29, 1, 2, 'Работещи при условията на първа категория труд, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (30, 2, 3, 'Работещи при условията на втора категория труд, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (31, 3, 4, 'Работещи по втори или допълнителен трудов договор, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (32, 3, 5, 'Държавни служители, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (33, 3, 8, 'Лица с учителски осигурителен стаж, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (34, 3, 10, 'Изпълнители по договори за управление и контрол, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (35, 4, 14, 'Работещи без трудово правоотношение, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (36, 5, 12, 'Самоосигуряващи се, с общо заболяване и майчинство, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (37, 5, 12, 'Самоосигуряващи се, само за пенсия, родени преди 1.1.1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (71, 3, 1, 'Работници и служители по трудово правоотношение, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (72, 1, 2, 'Работещи при условията на първа категория труд, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (73, 2, 3, 'Работещи при условията на втора категория труд, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (74, 3, 4, 'Работещи по втори или допълнителен трудов договор, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (75, 3, 10, 'Изпълнители по договори за управление и контрол, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (76, 3, 5, 'Държавни служители, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (77, 3, 8, 'Лица с учителски осигурителен стаж, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (78, 4, 14, 'Работещи без трудово правоотношение, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (79, 5, 12, 'Самоосигуряващи се, с общо заболяване и майчинство, родени след 31.12.1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_TYPES (ID, CATEGORY_INSURANCE_ID, CIPHER, NAME) VALUES (80, 5, 12, 'Самоосигуряващи се, само за пенсия, родени след 31.12.1959 г.') MATCHING (ID);

-- Contribution funds, one row per fund and per way the fund is shared between the employer and
-- the insured person (the percents by year come with the yearly steps). ДОО rows carry Пенсии,
-- Общо заболяване и майчинство and Безработица together, as declared in form 1 (22а/22б).
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (1, 'ДОО - III категория, родени преди 1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (2, 'ДОО - III категория, родени след 1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (3, 'ДОО - I и II категория, родени преди 1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (4, 'ДОО - I и II категория, родени след 1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (5, 'ДОО - държавни служители, родени преди 1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (6, 'ДОО - държавни служители, родени след 1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (7, 'Пенсии - без трудово правоотн., родени преди 1960') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (8, 'Пенсии - без трудово правоотн., родени след 1959') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (9, 'ДОО - самоосигуряващи се с ОЗМ, родени преди 1960') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (10, 'ДОО - самоосигуряващи се с ОЗМ, родени след 1959') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (11, 'Пенсии - самоосигуряващи се, родени преди 1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (12, 'Пенсии - самоосигуряващи се, родени след 1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (13, 'ДЗПО - универсален пенсионен фонд') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (14, 'ДЗПО - УПФ, държавни служители') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (15, 'ДЗПО - УПФ, самоосигуряващи се') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (16, 'ДЗПО - професионален пенсионен фонд, I категория') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (17, 'ДЗПО - професионален пенсионен фонд, II категория') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (18, 'Учителски пенсионен фонд') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (19, 'Фонд "Гарантирани вземания на РС"') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (20, 'Здравно осигуряване') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (21, 'Здравно осигуряване - държавни служители') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (22, 'Здравно осигуряване - самоосигуряващи се') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (23, 'ЗО върху обезщетения за болест и майчинство') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (24, 'ЗО при неплатен отпуск') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (25, 'Пенсии върху соц. разходи, родени преди 1960 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (26, 'Пенсии върху соц. разходи, родени след 1959 г.') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (27, 'Пенсии върху обезщ. чл. 222, ал. 1 КТ, преди 1960') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (28, 'Пенсии върху обезщ. чл. 222, ал. 1 КТ, след 1959') MATCHING (ID);
UPDATE OR INSERT INTO INSURANCE_PAYMENTS (ID, NAME) VALUES (39, 'Трудова злополука и професионална болест') MATCHING (ID);

-- Kinds of payment to the budget; GR is the group of declaration form 6: 1 ДОО, 2 teachers'
-- pension fund, 3 ДЗПО universal fund, 4 ДЗПО professional fund, 5 health insurance, 6 ГВРС.
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (1, 'Осигурителни вноски за ДОО - работници и служители III категория труд', 1) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (2, 'Осигурителни вноски за ДОО - работници и служители I и II категория труд', 1) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (3, 'Осигурителни вноски за ДОО - държавни служители', 1) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (4, 'Осигурителни вноски за ДОО - работещи без трудово правоотношение', 1) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (5, 'Осигурителни вноски за ДОО - самоосигуряващи се', 1) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (6, 'Вноски за Учителския пенсионен фонд', 2) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (7, 'ДЗПО - универсален пенсионен фонд', 3) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (8, 'ДЗПО - професионален пенсионен фонд', 4) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (9, 'Здравноосигурителни вноски', 5) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (10, 'Здравноосигурителни вноски - самоосигуряващи се', 5) MATCHING (ID);
UPDATE OR INSERT INTO PAYMENT_TYPES (ID, NAME, GR) VALUES (11, 'Вноски за фонд "Гарантирани вземания на работниците и служителите"', 6) MATCHING (ID);

-- Kinds of sick leave (КТ чл. 162 and КСО чл. 40-53). Since 1.07.2010 the employer pays the first
-- three working days of temporary incapacity (КСО чл. 40, ал. 5), not for the care of a family
-- member or for maternity. Benefits for general illness need 6 months of insurance (КСО чл. 40,
-- ал. 1), maternity 12 months (чл. 48а) - kept as 180 and 360 days.
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (1, 'Общо заболяване', 1, 1, 180, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (2, 'Карантина', 1, 1, 180, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (3, 'Санаторно-курортно лечение', 1, 1, 180, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (4, 'Гледане на болен член от семейството', 0, 1, 180, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (5, 'Гледане на болно дете', 0, 1, 180, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (6, 'Бременност и раждане', 0, 1, 360, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (7, 'Майчинство при работа', 0, 0, 0, 0) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (8, 'Трудова злополука', 1, 1, 0, 1) MATCHING (ID);
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (9, 'Професионална болест', 1, 1, 0, 1) MATCHING (ID);

-- Calculation kinds of leave, in case the fixed rows are not there yet.
INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) SELECT 1, 'Платен' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM HOLIDAY_CALC_TYPES WHERE ID = 1);
INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) SELECT 2, 'Неплатен' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM HOLIDAY_CALC_TYPES WHERE ID = 2);
INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) SELECT 3, 'Неплатен (ЗОВ за сметка на работодателя)' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM HOLIDAY_CALC_TYPES WHERE ID = 3);
INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) SELECT 4, 'Неплатено майчинство' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM HOLIDAY_CALC_TYPES WHERE ID = 4);

-- Kinds of leave of the Labour Code and the calculation kind of each.
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (1, 'Основен платен годишен отпуск (чл. 155 КТ)', 1) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (2, 'Допълнителен платен годишен отпуск (чл. 156 КТ)', 1) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (3, 'Платен отпуск по чл. 157 КТ', 1) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (4, 'Платен отпуск по чл. 319 КТ', 1) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (5, 'Платен отпуск за обучение (чл. 169 КТ)', 1) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (6, 'Неплатен отпуск (чл. 160 КТ)', 2) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (7, 'Неплатен отпуск за обучение (чл. 170, 171 КТ)', 2) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (8, 'Неплатен отпуск при престой (чл. 267 КТ)', 3) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (9, 'Неплатен отпуск за отглеждане на дете, чл. 167а КТ', 3) MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_TYPES (ID, NAME, HOLIDAY_CALC_TYPE_ID) VALUES (10, 'Отпуск за отглеждане на дете до 2 г. (чл. 164 КТ)', 4) MATCHING (ID);

-- Yearly paid leave: 20 working days (КТ чл. 155, ал. 4); 26 days for persons with 50 % or more
-- reduced working capacity (КТ чл. 319).
UPDATE OR INSERT INTO YEAR_HOLIDAYS (ID, FROM_DATE, HOLIDAY_TYPE_ID, DAYS) VALUES (1, DATE '2008-01-01', 1, 20) MATCHING (ID);
UPDATE OR INSERT INTO YEAR_HOLIDAYS (ID, FROM_DATE, HOLIDAY_TYPE_ID, DAYS) VALUES (2, DATE '2008-01-01', 4, 26) MATCHING (ID);

-- Taxation kinds of extra sums.
UPDATE OR INSERT INTO EXTRA_SUM_TYPES (ID, NAME) VALUES (1, 'Към брутната заплата') MATCHING (ID);
UPDATE OR INSERT INTO EXTRA_SUM_TYPES (ID, NAME) VALUES (2, 'Други суми с ДОД') MATCHING (ID);
UPDATE OR INSERT INTO EXTRA_SUM_TYPES (ID, NAME) VALUES (3, 'Други суми без ДОД') MATCHING (ID);
UPDATE OR INSERT INTO EXTRA_SUM_TYPES (ID, NAME) VALUES (4, 'Соц. добавки с ДОД') MATCHING (ID);
UPDATE OR INSERT INTO EXTRA_SUM_TYPES (ID, NAME) VALUES (5, 'Соц. добавки без ДОД') MATCHING (ID);

-- Occupation classes of the national classification of occupations and positions (НКПД-2005,
-- МТСП); CIPHER is the class, the column of the minimum-insurable-income table.
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (6, 1, 'Президент, законодатели, висши служители и ръководители') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (7, 2, 'Аналитични специалисти') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (8, 3, 'Техници и други приложни специалисти') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (9, 4, 'Административен персонал') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (10, 5, 'Персонал, зает с услуги за населението, търговията и охраната') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (11, 6, 'Квалифицирани работници в селското, горското, рибното и ловното стопанство') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (12, 7, 'Квалифицирани производствени работници и сродни на тях занаятчии') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (13, 8, 'Оператори на машини и съоръжения и работници по монтаж на изделия') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (14, 9, 'Професии, неизискващи специална квалификация') MATCHING (ID);

-- Articles of the Labour Code for contracts, terminations and leave (delivered rows, not editable).
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (1, '67', '1', '1', 'Безсрочен трудов договор', 1, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (2, '68', '1', '1', 'Срочен трудов договор за определен срок', 2, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (3, '68', '1', '2', 'Трудов договор до завършване на определена работа', 3, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (4, '68', '1', '3', 'Трудов договор за заместване на отсъстващ работник или служител', 4, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (5, '68', '1', '4', 'Трудов договор до заемане на длъжността след конкурс', 5, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (6, '68', '1', '5', 'Трудов договор за времето на изборна длъжност', 6, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (7, '70', NULL, NULL, 'Трудов договор със срок за изпитване', 7, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (8, '107', NULL, NULL, 'Споразумение по чл. 107 във връзка с чл. 83 КТ', 8, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (9, '107', NULL, NULL, 'Споразумение по чл. 107 във връзка с чл. 89 КТ', 9, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (10, '110', NULL, NULL, 'Допълнителен трудов договор при същия работодател', 10, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (11, '111', NULL, NULL, 'Допълнителен трудов договор при друг работодател', 11, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (12, '114', NULL, NULL, 'Трудов договор с няколко работодатели', 12, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (13, '405а', NULL, NULL, 'Постановление за обявяване на съществуващо трудово правоотношение', 13, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (14, '230', NULL, NULL, 'Трудов договор за ученичество', 14, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (15, '259', NULL, NULL, 'Трудов договор за вътрешно заместване', 15, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (21, '71', '1', NULL, 'Прекратяване през срока за изпитване', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (22, '325', '1', '1', 'По взаимно съгласие на страните', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (23, '325', '1', '2', 'По писмено предложение на едната страна, прието от другата', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (24, '325', '1', '3', 'С изтичане на уговорения срок', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (25, '325', '1', '4', 'Със завършване на определената работа', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (26, '325', '1', '5', 'С връщане на замествания работник или служител', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (27, '325', '1', '6', 'Със заемане на длъжността след конкурс', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (28, '325', '1', '9', 'При невъзможност за изпълнение на работата поради болест', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (29, '326', '1', NULL, 'С предизвестие от работника или служителя', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (30, '327', '1', '2', 'Без предизвестие от работника - забавено възнаграждение', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (31, '328', '1', '1', 'Закриване на предприятието', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (32, '328', '1', '2', 'Закриване на част от предприятието или съкращаване в щата', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (33, '328', '1', '3', 'Намаляване на обема на работата', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (34, '328', '1', '4', 'Спиране на работата за повече от 15 работни дни', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (35, '328', '1', '5', 'Липса на качества за ефективно изпълнение на работата', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (36, '328', '1', '6', 'Липса на необходимото образование или професионална квалификация', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (37, '328', '1', '10', 'Придобиване право на пенсия за осигурителен стаж и възраст', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (38, '330', '2', '6', 'Дисциплинарно уволнение', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (39, '331', NULL, NULL, 'Срещу обезщетение', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (51, '155', NULL, NULL, 'Основен платен годишен отпуск', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (52, '156', '1', '1', 'Допълнителен платен отпуск - вредни условия на труд', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (53, '156', '1', '2', 'Допълнителен платен отпуск - ненормиран работен ден', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (54, '157', '1', NULL, 'Платен отпуск за граждански, обществени и други задължения', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (55, '160', '1', NULL, 'Неплатен отпуск', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (56, '163', NULL, NULL, 'Отпуск поради бременност и раждане', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (57, '164', NULL, NULL, 'Отпуск за отглеждане на дете до 2-годишна възраст', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (58, '169', '1', NULL, 'Платен отпуск за обучение', NULL, 0) MATCHING (ID);
UPDATE OR INSERT INTO WORK_CODES (ID, MEMBER, PARAGRAPH, POINT, NAME, CIPHER_NAP, EDITABLE) VALUES (59, '319', NULL, NULL, 'Платен отпуск на лица с трайно намалена работоспособност', NULL, 0) MATCHING (ID);

-- Economic activities (КИД-2008, НСИ) grouped as the rows of the minimum-insurable-income table of
-- the yearly state social insurance budget act (Приложение № 1, rows 1-85, the same from 2013 to
-- 2018). CIPHER_KID is the code without dots: a division ("62"), group ("101") or class ("1012").
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (1, '01', 'Растениевъдство, животновъдство и лов; спомагателни дейности') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (2, '03', 'Рибно стопанство') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (3, '02', 'Горско стопанство') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (4, '0149', 'Отглеждане на други животни (пчеларство)') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (5, '05', 'Добив на въглища') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (6, '06', 'Добив на нефт и природен газ') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (7, '07', 'Добив на метални руди') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (8, '0811', 'Добив на строителни материали') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (9, '0811', 'Добив на декоративни скални материали') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (10, '0811', 'Добив на варовик, суров гипс, креда, доломит и шисти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (11, '0812', 'Добив на трошен камък, чакъл и пясък') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (12, '0812', 'Добив на глина и каолин') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (13, '089', 'Добив на други неметални материали и суровини') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (14, '09', 'Спомагателни дейности в добива') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (15, '101', 'Производство и преработка на месо; производство на месни продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (16, '102', 'Преработка и консервиране на риба и други водни животни') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (17, '1012', 'Производство и преработка на месо от домашни птици') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (18, '103', 'Преработка и консервиране на плодове и зеленчуци') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (19, '104', 'Производство на растителни и животински масла и мазнини') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (20, '105', 'Производство на мляко и млечни продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (21, '106', 'Производство на мелничарски продукти, нишесте и нишестени продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (22, '107', 'Производство на хлебни и тестени изделия') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (23, '108', 'Производство на други хранителни продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (24, '1081', 'Производство на захар') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (25, '1082', 'Производство на какао, шоколадови и захарни изделия') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (26, '109', 'Производство на готови храни за животни') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (27, '11', 'Производство на напитки') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (28, '1105', 'Производство на пиво') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (29, '1106', 'Производство на малц') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (30, '1107', 'Производство на безалкохолни напитки и бутилирани води') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (31, '12', 'Производство на тютюневи изделия') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (32, '13', 'Производство на текстил и изделия от текстил, без облекло') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (33, '14', 'Производство на облекло') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (34, '143', 'Производство на други трикотажни изделия') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (35, '15', 'Обработка на кожи; производство на обувки и други изделия от обработени кожи без косъм') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (36, '16', 'Производство на дървен материал и изделия от дървен материал и корк, без мебели; производство на изд') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (37, '17', 'Производство на хартия, картон и изделия от хартия и картон') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (38, '18', 'Печатна дейност и възпроизвеждане на записани носители') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (39, '58', 'Издателска дейност') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (40, '59', 'Производство на филми и телевизионни предавания, звукозаписване и издаване на музика') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (41, '19', 'Производство на кокс и рафинирани нефтопродукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (42, '20', 'Производство на химични продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (43, '21', 'Производство на лекарствени вещества и продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (44, '22', 'Производство на изделия от каучук и пластмаси') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (45, '23', 'Производство на изделия от други неметални минерални суровини') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (46, '24', 'Производство на основни метали') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (47, '245', 'Леене на метали') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (48, '25', 'Производство на метални изделия, без машини и оборудване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (49, '26', 'Производство на компютърна и комуникационна техника, електронни и оптични продукти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (50, '27', 'Производство на електрически съоръжения') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (51, '28', 'Производство на машини и оборудване, с общо и специално предназначение') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (52, '254', 'Производство на оръжие и боеприпаси') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (53, '2811', 'Производство на турбини и двигатели') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (54, '29', 'Производство на автомобили, ремаркета и полуремаркета') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (55, '30', 'Производство на превозни средства, без автомобили') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (56, '31', 'Производство на мебели') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (57, '32', 'Производство, некласифицирано другаде') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (58, '33', 'Ремонт и инсталиране на машини и оборудване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (59, '325', 'Производство на медицински и зъболекарски инструменти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (60, '351', 'Производство, пренос и разпределение на електрическа енергия') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (61, '352', 'Производство и разпределение на газообразни горива') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (62, '495', 'Тръбопроводен транспорт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (63, '353', 'Производство и разпределение на топлинна енергия') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (64, '36', 'Събиране, пречистване и доставяне на води') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (65, '37', 'Събиране, отвеждане и пречистване на отпадъчни води') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (66, '38', 'Събиране и обезвреждане на отпадъци; рециклиране на материали') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (67, '39', 'Възстановяване и други услуги по управление на отпадъци') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (68, '3812', 'Събиране на опасни отпадъци') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (69, '3822', 'Обработване и обезвреждане на опасни отпадъци') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (70, '41', 'Строителство на сгради') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (71, '42', 'Строителство на съоръжения') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (72, '43', 'Специализирани строителни дейности') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (73, '4211', 'Строителство на автомагистрали, пътища и самолетни писти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (74, '4222', 'Строителство на преносни и разпределителни електрически и далекосъобщителни мрежи') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (75, '45', 'Търговия на едро и дребно с автомобили и мотоциклети, техническо обслужване и ремонт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (76, '46', 'Търговия на едро, без търговията с автомобили и мотоциклети') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (77, '47', 'Търговия на дребно, без търговията с автомобили и мотоциклети') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (78, '4646', 'Търговия на едро с фармацевтични стоки') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (79, '4773', 'Търговия на дребно с лекарства в специализирани магазини') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (80, '4774', 'Търговия на дребно с медицински и ортопедични стоки') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (81, '55', 'Хотелиерство') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (82, '56', 'Ресторантьорство') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (83, '79', 'Туристическа агентска и операторска дейност; други дейности, свързани с пътувания и резервации') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (84, '491', 'Пътнически железопътен транспорт, междуселищен') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (85, '492', 'Товарен железопътен транспорт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (86, '52', 'Спомагателни дейности в железопътния транспорт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (87, '493', 'Друг пътнически сухопътен транспорт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (88, '494', 'Товарен автомобилен транспорт; услуги по преместване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (89, '50', 'Воден транспорт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (90, '51', 'Въздушен транспорт') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (91, '52', 'Складиране на товари и спомагателни дейности в транспорта') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (92, '53', 'Пощенски и куриерски дейности') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (93, '60', 'Радио- и телевизионна дейност') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (94, '61', 'Далекосъобщения') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (95, '64', 'Предоставяне на финансови услуги, без застраховане и допълнително пенсионно осигуряване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (96, '65', 'Застраховане, презастраховане и допълнително пенсионно осигуряване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (97, '66', 'Спомагателни дейности във финансовите услуги и застраховането') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (98, '62', 'Дейности в областта на информационните технологии') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (99, '63', 'Информационни услуги') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (100, '68', 'Операции с недвижими имоти') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (101, '69', 'Юридически и счетоводни дейности') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (102, '70', 'Дейност на централни офиси; консултантски дейности в областта на управлението') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (103, '71', 'Архитектурни и инженерни дейности; технически изпитвания и анализи') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (104, '73', 'Рекламна дейност и проучване на пазари') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (105, '74', 'Други професионални дейности') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (106, '77', 'Даване под наем и оперативен лизинг') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (107, '78', 'Дейности по наемане и предоставяне на работна сила') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (108, '81', 'Дейности по обслужване на сгради и озеленяване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (109, '82', 'Административни офис дейности и друго спомагателно обслужване на стопанската дейност') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (110, '80', 'Дейности по охрана и разследване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (111, '72', 'Научноизследователска и развойна дейност') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (112, '84', 'Държавно управление') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (113, '85', 'Образование') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (114, '86', 'Хуманно здравеопазване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (115, '75', 'Ветеринарномедицинска дейност') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (116, '861', 'Дейност на болници') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (117, '87', 'Медико-социални грижи с настаняване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (118, '88', 'Социална работа без настаняване') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (119, '90', 'Артистична и творческа дейност') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (120, '91', 'Други дейности в областта на културата') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (121, '92', 'Организиране на хазартни игри') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (122, '93', 'Спортни и други дейности, свързани с развлечения и отдих') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (123, '95', 'Ремонт на компютърна техника, на лични и домакински вещи') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (124, '96', 'Други персонални услуги') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (125, '97', 'Дейности на домакинства като работодатели на домашен персонал') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (126, '94', 'Дейности на организации с нестопанска цел') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (127, '99', 'Дейности на екстериториални организации и служби') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (128, '9312', 'Дейност на спортни клубове (професионални футболисти)') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (129, '86', 'Хуманно здравеопазване (медицински сестри, акушерки, фелдшери и др.)') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (130, '861', 'Дейност на болници (началник-клиника/отделение)') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (131, '861', 'Дейност на болници (медицински сестри, акушерки, фелдшери и др.)') MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (132, '9491', 'Дейност на религиозни организации') MATCHING (ID);

-- The row of each activity in that table, from 2013.
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (1, 1, 1, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (2, 1, 2, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (3, 2, 3, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (4, 3, 4, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (5, 4, 5, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (6, 5, 6, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (7, 6, 7, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (8, 7, 8, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (9, 8, 9, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (10, 9, 10, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (11, 10, 11, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (12, 11, 12, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (13, 12, 13, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (14, 12, 14, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (15, 13, 15, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (16, 13, 16, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (17, 14, 17, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (18, 15, 18, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (19, 16, 19, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (20, 17, 20, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (21, 18, 21, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (22, 19, 22, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (23, 19, 23, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (24, 20, 24, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (25, 20, 25, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (26, 21, 26, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (27, 22, 27, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (28, 23, 28, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (29, 23, 29, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (30, 24, 30, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (31, 25, 31, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (32, 26, 32, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (33, 27, 33, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (34, 28, 34, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (35, 29, 35, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (36, 30, 36, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (37, 31, 37, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (38, 32, 38, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (39, 32, 39, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (40, 32, 40, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (41, 33, 41, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (42, 34, 42, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (43, 35, 43, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (44, 36, 44, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (45, 37, 45, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (46, 38, 46, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (47, 39, 47, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (48, 40, 48, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (49, 41, 49, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (50, 42, 50, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (51, 43, 51, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (52, 43, 52, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (53, 44, 53, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (54, 45, 54, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (55, 45, 55, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (56, 46, 56, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (57, 47, 57, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (58, 47, 58, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (59, 48, 59, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (60, 49, 60, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (61, 50, 61, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (62, 50, 62, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (63, 51, 63, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (64, 52, 64, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (65, 52, 65, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (66, 53, 66, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (67, 53, 67, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (68, 54, 68, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (69, 54, 69, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (70, 55, 70, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (71, 55, 71, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (72, 55, 72, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (73, 56, 73, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (74, 57, 74, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (75, 58, 75, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (76, 58, 76, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (77, 58, 77, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (78, 59, 78, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (79, 59, 79, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (80, 59, 80, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (81, 60, 81, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (82, 60, 82, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (83, 60, 83, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (84, 61, 84, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (85, 61, 85, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (86, 61, 86, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (87, 62, 87, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (88, 62, 88, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (89, 63, 89, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (90, 64, 90, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (91, 65, 91, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (92, 66, 92, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (93, 67, 93, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (94, 67, 94, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (95, 68, 95, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (96, 68, 96, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (97, 68, 97, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (98, 69, 98, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (99, 69, 99, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (100, 69, 100, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (101, 69, 101, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (102, 69, 102, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (103, 69, 103, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (104, 69, 104, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (105, 69, 105, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (106, 69, 106, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (107, 69, 107, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (108, 69, 108, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (109, 69, 109, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (110, 70, 110, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (111, 71, 111, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (112, 72, 112, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (113, 73, 113, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (114, 74, 114, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (115, 74, 115, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (116, 75, 116, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (117, 76, 117, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (118, 76, 118, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (119, 77, 119, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (120, 77, 120, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (121, 77, 121, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (122, 77, 122, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (123, 78, 123, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (124, 78, 124, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (125, 78, 125, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (126, 79, 126, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (127, 79, 127, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (128, 80, 128, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (129, 82, 129, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (130, 83, 130, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (131, 84, 131, 2013) MATCHING (ID);
UPDATE OR INSERT INTO ECONOMIC_ACTIVITIES_L_NAP (ID, NAP_NUMBER, ECONOMIC_ACTIVITY_ID, YYYY) VALUES (132, 85, 132, 2013) MATCHING (ID);

-- The 28 districts (НСИ, ЕКАТТЕ table of districts) and their administrative centres. The capital
-- district is written "София-град"; both Sofia districts have their centre in the city of Sofia.
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (1, 'Благоевград') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (2, 'Бургас') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (3, 'Варна') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (4, 'Велико Търново') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (5, 'Видин') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (6, 'Враца') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (7, 'Габрово') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (8, 'Добрич') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (9, 'Кърджали') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (10, 'Кюстендил') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (11, 'Ловеч') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (12, 'Монтана') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (13, 'Пазарджик') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (14, 'Перник') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (15, 'Плевен') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (16, 'Пловдив') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (17, 'Разград') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (18, 'Русе') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (19, 'Силистра') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (20, 'Сливен') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (21, 'Смолян') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (22, 'София') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (23, 'София-град') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (24, 'Стара Загора') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (25, 'Търговище') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (26, 'Хасково') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (27, 'Шумен') MATCHING (ID);
UPDATE OR INSERT INTO DISTRICTS (ID, NAME) VALUES (28, 'Ямбол') MATCHING (ID);

UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (1, 1, 'Благоевград') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (2, 2, 'Бургас') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (3, 3, 'Варна') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (4, 4, 'Велико Търново') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (5, 5, 'Видин') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (6, 6, 'Враца') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (7, 7, 'Габрово') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (8, 8, 'Добрич') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (9, 9, 'Кърджали') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (10, 10, 'Кюстендил') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (11, 11, 'Ловеч') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (12, 12, 'Монтана') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (13, 13, 'Пазарджик') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (14, 14, 'Перник') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (15, 15, 'Плевен') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (16, 16, 'Пловдив') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (17, 17, 'Разград') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (18, 18, 'Русе') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (19, 19, 'Силистра') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (20, 20, 'Сливен') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (21, 21, 'Смолян') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (22, 23, 'София') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (24, 24, 'Стара Загора') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (25, 25, 'Търговище') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (26, 26, 'Хасково') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (27, 27, 'Шумен') MATCHING (ID);
UPDATE OR INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (28, 28, 'Ямбол') MATCHING (ID);

-- Banks licensed in Bulgaria with their BIC (SWIFT directory, January 2018). The layout of the
-- salary payment file (TYPE_EXPORT) is the operator's choice per bank; 1 writes no file.
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (1, 'УниКредит Булбанк АД', 'UNCRBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (2, 'Банка ДСК ЕАД', 'STSABGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (3, 'Обединена българска банка АД', 'UBBSBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (4, 'Юробанк България АД', 'BPBIBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (5, 'Първа инвестиционна банка АД', 'FINVBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (6, 'Райфайзенбанк (България) ЕАД', 'RZBBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (7, 'Сосиете Женерал Експресбанк АД', 'TTBBBG22', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (8, 'Централна кооперативна банка АД', 'CECBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (9, 'Българо-американска кредитна банка АД', 'BGUSBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (10, 'ПроКредит Банк (България) ЕАД', 'PRCBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (11, 'Алианц Банк България АД', 'BUINBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (12, 'Инвестбанк АД', 'IORTBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (13, 'Интернешънъл Асет Банк АД', 'IABGBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (14, 'Търговска банка Д АД', 'DEMIBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (15, 'Общинска банка АД', 'SOMBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (16, 'Тексим Банк АД', 'TEXIBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (17, 'Токуда Банк АД', 'CREXBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (18, 'ТИ БИ АЙ Банк ЕАД', 'TBIBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (19, 'Българска банка за развитие АД', 'NASBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (20, 'Банка Пиреос България АД', 'PIRBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (21, 'Сибанк ЕАД', 'BUIBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (22, 'Търговска банка "Виктория" ЕАД', 'BINVBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (23, 'Ситибанк Европа АД, клон България', 'CITIBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (24, 'ИНГ Банк Н.В. – клон София', 'INGBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (25, 'БНП Париба С.А. – клон София', 'BNPABGSX', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (26, 'Ишбанк АГ – клон София', 'ISBKBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (27, 'Т.К. Зираат Банкасъ – клон София', 'TCZBBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (28, 'Българска народна банка', 'BNBGBGSF', 1) MATCHING (ID);
UPDATE OR INSERT INTO BANKS (ID, NAME, BIC, TYPE_EXPORT) VALUES (29, 'Българска народна банка (BGN)', 'BNBGBGSD', 1) MATCHING (ID);

-- Contribution bases and formula of the calculation methods, in case the fixed rows are not there yet.
INSERT INTO ADD_TYPES (ID, NAME) SELECT 1, 'Брутна заплата' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM ADD_TYPES WHERE ID = 1);
INSERT INTO ADD_TYPES (ID, NAME) SELECT 2, 'Болнични' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM ADD_TYPES WHERE ID = 2);
INSERT INTO ADD_TYPES (ID, NAME) SELECT 3, 'Обезщетение по чл. 222, ал.1' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM ADD_TYPES WHERE ID = 3);
INSERT INTO ADD_TYPES (ID, NAME) SELECT 5, 'Социални добавки' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM ADD_TYPES WHERE ID = 5);
INSERT INTO ADD_TYPES (ID, NAME) SELECT 6, 'Неплатен отпуск' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM ADD_TYPES WHERE ID = 6);
INSERT INTO ADD_TYPE_CALCS (ID, NAME) SELECT 1, 'Процент от основата' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM ADD_TYPE_CALCS WHERE ID = 1);

-- Calculation methods from 01.01.2008: the base of each contribution and the payroll-line programme
-- that receives its percents and amounts. ДОО 6, ГВРС 2, ДЗПО 3, ЗО 4, ППФ 7 and 8, ТЗПБ 9,
-- teachers' fund 10; compensation 11 and 12; social additions 13, 14, 15, 18, 19 (amounts in 3, 4, 15, 7, 8); sick-leave health insurance 16, unpaid leave 17.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  DELETE FROM ADDITIONS_L_INS_PAY WHERE ADDITION_L_ID IN (SELECT L.ID FROM ADDITIONS_L L
    JOIN ADDITIONS A ON A.ID = L.ADDITION_ID WHERE A.FROM_DATE = DATE '2008-01-01' OR A.ID = 2008);
  DELETE FROM ADDITIONS_L WHERE ADDITION_ID IN (SELECT ID FROM ADDITIONS WHERE FROM_DATE = DATE '2008-01-01' OR ID = 2008);
  DELETE FROM ADDITIONS WHERE FROM_DATE = DATE '2008-01-01' OR ID = 2008;
END^
SET TERM ; ^
INSERT INTO ADDITIONS (ID, FROM_DATE) VALUES (2008, DATE '2008-01-01');
INSERT INTO ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) VALUES (20081, 1, 2008, 'Брутна заплата', 1);
INSERT INTO ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) VALUES (20082, 2, 2008, 'Болнични', 1);
INSERT INTO ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) VALUES (20083, 3, 2008, 'Обезщетение по чл. 222, ал.1', 1);
INSERT INTO ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) VALUES (20084, 5, 2008, 'Социални добавки', 1);
INSERT INTO ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) VALUES (20085, 6, 2008, 'Неплатен отпуск', 1);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200801, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 1);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200802, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 2);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200803, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 3);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200804, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 4);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200805, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 5);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200806, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 6);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200807, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 7);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200808, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 8);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200809, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 9);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200810, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 10);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200811, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 11);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200812, 'PE6', 'PW6', 'SE6', 'SW6', 'ДОО', 'ДОО', 20081, 12);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200813, 'PE2', NULL, 'SE2', NULL, 'ГВРС', 'ГВРС', 20081, 19);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200814, 'PE3', 'PW3', 'SE3', 'SW3', 'ДЗПО (универсален ПФ)', 'ДЗПО УПФ', 20081, 13);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200815, 'PE3', 'PW3', 'SE3', 'SW3', 'ДЗПО (универсален ПФ)', 'ДЗПО УПФ', 20081, 14);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200816, 'PE3', 'PW3', 'SE3', 'SW3', 'ДЗПО (универсален ПФ)', 'ДЗПО УПФ', 20081, 15);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200817, 'PE4', 'PW4', 'SE4', 'SW4', 'ЗОВ', 'ЗОВ', 20081, 20);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200818, 'PE4', 'PW4', 'SE4', 'SW4', 'ЗОВ', 'ЗОВ', 20081, 21);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200819, 'PE4', 'PW4', 'SE4', 'SW4', 'ЗОВ', 'ЗОВ', 20081, 22);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200820, 'PE7', NULL, 'SE7', NULL, 'Проф. пенс. фонд I катег.', 'ППФ I кат.', 20081, 16);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200821, 'PE8', NULL, 'SE8', NULL, 'Проф. пенс. фонд II катег.', 'ППФ II кат.', 20081, 17);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200822, 'PE9', NULL, 'SE9', NULL, 'Труд. злоп. проф. бол.', 'ТЗПБ', 20081, 39);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200823, 'PE10', NULL, 'SE10', NULL, 'Учителски ПФ', 'УчПФ', 20081, 18);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200824, 'PE16', NULL, 'SE16', NULL, 'ЗОВ в/у болн.', 'ЗОВ болн.', 20082, 23);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200825, 'PE11', 'PW11', 'SE11', 'SW11', 'Пенсии в/у обезщ. чл. 222', 'Пенсии обезщ.', 20083, 27);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200826, 'PE11', 'PW11', 'SE11', 'SW11', 'Пенсии в/у обезщ. чл. 222', 'Пенсии обезщ.', 20083, 28);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200827, 'PE12', 'PW12', 'SE12', 'SW12', 'ЗОВ в/у обезщ. чл. 222', 'ЗОВ обезщ.', 20083, 20);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200828, 'PE13', 'PW13', 'SE3', 'SW3', 'ДЗПО в/у соц. добавки', 'ДЗПО соц.', 20084, 13);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200829, 'PE14', 'PW14', 'SE4', 'SW4', 'ЗОВ в/у соц. добавки', 'ЗОВ соц.', 20084, 20);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200830, 'PE15', 'PW15', 'SE15', 'SW15', 'Пенсии в/у соц. добавки', 'Пенсии соц.', 20084, 25);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200831, 'PE15', 'PW15', 'SE15', 'SW15', 'Пенсии в/у соц. добавки', 'Пенсии соц.', 20084, 26);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200832, 'PE18', NULL, 'SE7', NULL, 'ППФ I кат. в/у соц. добавки', 'ППФ I соц.', 20084, 16);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200833, 'PE19', NULL, 'SE8', NULL, 'ППФ II кат. в/у соц. добавки', 'ППФ II соц.', 20084, 17);
INSERT INTO ADDITIONS_L_INS_PAY (ID, PERC_E, PERC_W, SUM_E, SUM_W, PROG_NAME, S_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) VALUES (200834, 'PE17', NULL, 'SE17', NULL, 'ЗОВ в/у непл. отпуск', 'ЗОВ непл.', 20085, 24);
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM ADDITIONS INTO :M;
  IF (GEN_ID(ADDITIONS_GEN_ID, 0) < M) THEN X = GEN_ID(ADDITIONS_GEN_ID, M - GEN_ID(ADDITIONS_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM ADDITIONS_L INTO :M;
  IF (GEN_ID(ADDITIONS_L_GEN_ID, 0) < M) THEN X = GEN_ID(ADDITIONS_L_GEN_ID, M - GEN_ID(ADDITIONS_L_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM ADDITIONS_L_INS_PAY INTO :M;
  IF (GEN_ID(ADDITIONS_L_INS_PAY_GEN_ID, 0) < M) THEN X = GEN_ID(ADDITIONS_L_INS_PAY_GEN_ID, M - GEN_ID(ADDITIONS_L_INS_PAY_GEN_ID, 0));
END^
SET TERM ; ^

-- Generators past the delivered keys; the small tables share GENERAL_GEN_ID.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE X BIGINT;
BEGIN
  IF (GEN_ID(GENERAL_GEN_ID, 0) < 1000) THEN X = GEN_ID(GENERAL_GEN_ID, 1000 - GEN_ID(GENERAL_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM DISTRICTS INTO :M;
  IF (GEN_ID(DISTRICTS_GEN_ID, 0) < M) THEN X = GEN_ID(DISTRICTS_GEN_ID, M - GEN_ID(DISTRICTS_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM CITIES INTO :M;
  IF (GEN_ID(CITIES_GEN_ID, 0) < M) THEN X = GEN_ID(CITIES_GEN_ID, M - GEN_ID(CITIES_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM ECONOMIC_ACTIVITIES INTO :M;
  IF (GEN_ID(ECONOMIC_ACTIVITIES_GEN_ID, 0) < M) THEN X = GEN_ID(ECONOMIC_ACTIVITIES_GEN_ID, M - GEN_ID(ECONOMIC_ACTIVITIES_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM ECONOMIC_ACTIVITIES_L_NAP INTO :M;
  IF (GEN_ID(ECONOMIC_ACT_L_NAP_GEN_ID, 0) < M) THEN X = GEN_ID(ECONOMIC_ACT_L_NAP_GEN_ID, M - GEN_ID(ECONOMIC_ACT_L_NAP_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM BANKS INTO :M;
  IF (GEN_ID(BANKS_GEN_ID, 0) < M) THEN X = GEN_ID(BANKS_GEN_ID, M - GEN_ID(BANKS_GEN_ID, 0));
END^
EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE X BIGINT;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM WORK_CODES INTO :M;
  IF (GEN_ID(WORK_CODES_GEN_ID, 0) < M) THEN X = GEN_ID(WORK_CODES_GEN_ID, M - GEN_ID(WORK_CODES_GEN_ID, 0));
END^
SET TERM ; ^
