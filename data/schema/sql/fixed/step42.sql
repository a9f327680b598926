-- Unpaid leave counted for health insurance of the second kind.
UPDATE OR INSERT INTO HOLIDAY_CALC_TYPES (ID, NAME) VALUES (5, 'Неплатен (ЗОВ)') MATCHING (ID);
