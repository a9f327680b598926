-- Unpaid leave at the employee's wish: health insurance at the employee's expense.
UPDATE HOLIDAY_TYPES SET HOLIDAY_CALC_TYPE_ID = 5 WHERE ID = 6;
