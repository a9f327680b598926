-- Occupation classes of НКПД-2011 (Заповед № РД01-931/27.12.2010 of the Minister of Labour).
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (6, 1, 'Ръководители') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (7, 2, 'Специалисти') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (8, 3, 'Техници и приложни специалисти') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (9, 4, 'Помощен административен персонал') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (10, 5, 'Персонал, зает с услуги за населението, търговията и охраната') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (11, 6, 'Квалифицирани работници в селското, горското, рибното и ловното стопанство') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (12, 7, 'Квалифицирани работници и сродни на тях занаятчии') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (13, 8, 'Машинни оператори и монтажници') MATCHING (ID);
UPDATE OR INSERT INTO CATEGORIES_PERSONNEL (ID, CIPHER, NAME) VALUES (14, 9, 'Професии, неизискващи специална квалификация') MATCHING (ID);
