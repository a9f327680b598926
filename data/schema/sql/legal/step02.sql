-- Sick leave for the care of a child (КСО чл. 42, ал. 2); the employer pays the first days.
UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) VALUES (10, 'Гледане на дете до 9 год.', 1, 1, 180, 1) MATCHING (ID);
