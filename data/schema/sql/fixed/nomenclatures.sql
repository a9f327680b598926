-- Nomenclature rows whose keys the program relies on.

-- Kinds of payroll sheet.
UPDATE OR INSERT INTO ROW_TYPES (ID, NAME) VALUES (1, 'Аванс') MATCHING (ID);
UPDATE OR INSERT INTO ROW_TYPES (ID, NAME) VALUES (2, 'Заплати') MATCHING (ID);
UPDATE OR INSERT INTO ROW_TYPES (ID, NAME) VALUES (3, 'Корекция') MATCHING (ID);
UPDATE OR INSERT INTO ROW_TYPES (ID, NAME) VALUES (4, 'Заплати след корекция') MATCHING (ID);

-- Kinds of contract document; their names appear in captions and messages.
UPDATE OR INSERT INTO CONTRACT_TYPES (ID, NAME) VALUES (1, 'трудов договор') MATCHING (ID);
UPDATE OR INSERT INTO CONTRACT_TYPES (ID, NAME) VALUES (2, 'допълнително споразумение') MATCHING (ID);
UPDATE OR INSERT INTO CONTRACT_TYPES (ID, NAME) VALUES (3, 'прекратяване на договор') MATCHING (ID);

-- How a kind of leave is calculated (kind 5 comes with its own update).
UPDATE OR INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) VALUES (1, 'Платен') MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) VALUES (2, 'Неплатен') MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) VALUES (3, 'Неплатен със ЗОВ') MATCHING (ID);
UPDATE OR INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) VALUES (4, 'Неплатено майчинство') MATCHING (ID);

-- Contribution bases of the calculation methods (there is no kind 4).
UPDATE OR INSERT INTO ADD_TYPES (ID, NAME) VALUES (1, 'Брутна заплата') MATCHING (ID);
UPDATE OR INSERT INTO ADD_TYPES (ID, NAME) VALUES (2, 'Болнични') MATCHING (ID);
UPDATE OR INSERT INTO ADD_TYPES (ID, NAME) VALUES (3, 'Обезщетение по чл. 222, ал.1') MATCHING (ID);
UPDATE OR INSERT INTO ADD_TYPES (ID, NAME) VALUES (5, 'Социални добавки') MATCHING (ID);
UPDATE OR INSERT INTO ADD_TYPES (ID, NAME) VALUES (6, 'Отпуски') MATCHING (ID);

-- Formulas of the contribution bases: every shipped base is charged as a percent.
UPDATE OR INSERT INTO ADD_TYPE_CALCS (ID, NAME) VALUES (1, 'Процент от осигурителната сума') MATCHING (ID);

-- Sexes: 2 is female in the statistics and the declarations.
UPDATE OR INSERT INTO SEX (ID, NAME) VALUES (1, 'мъж') MATCHING (ID);
UPDATE OR INSERT INTO SEX (ID, NAME) VALUES (2, 'жена') MATCHING (ID);

-- Which length of service a contract's years-of-service addition is counted on.
UPDATE OR INSERT INTO PRACTICES (ID, NAME) VALUES (1, 'Общ стаж') MATCHING (ID);
UPDATE OR INSERT INTO PRACTICES (ID, NAME) VALUES (2, 'Стаж по специалността') MATCHING (ID);
UPDATE OR INSERT INTO PRACTICES (ID, NAME) VALUES (3, 'Стаж във фирмата') MATCHING (ID);

-- Document numbering, one row per kind: 1-3 the contract documents by kind,
-- 4 leave orders, 5 fee accounts and certificates, 6 civil contracts.
-- The operator's numbering settings are kept when the rows exist.
MERGE INTO START_NUMBERS T
USING (SELECT 1 AS ID, 'Трудови договори' AS NAME FROM RDB$DATABASE
       UNION ALL SELECT 2, 'Допълнителни споразумения' FROM RDB$DATABASE
       UNION ALL SELECT 3, 'Прекратявания на договори' FROM RDB$DATABASE
       UNION ALL SELECT 4, 'Заповеди за отпуск' FROM RDB$DATABASE
       UNION ALL SELECT 5, 'Сметки и служебни бележки' FROM RDB$DATABASE
       UNION ALL SELECT 6, 'Граждански договори' FROM RDB$DATABASE) S
ON T.ID = S.ID
WHEN MATCHED THEN UPDATE SET NAME = S.NAME
WHEN NOT MATCHED THEN INSERT (ID, NAME, AUTOMATIC, FROM_NUMBER) VALUES (S.ID, S.NAME, 1, 1);
