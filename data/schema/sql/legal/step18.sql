-- Statutory expenses of 2010 (ЗДДФЛ чл. 29): 60 % farm produce, 40 % author's and licence fees,
-- 40 % free professions, 25 % other non-employment income; none for management and control
-- contracts (employment income since 2008).
DELETE FROM NORM_EXPENSE WHERE YYYY = 2010;
INSERT INTO NORM_EXPENSE (ID, YYYY, PERCENT1, PERCENT2, PERCENT3, PERCENT4, PERCENT5) VALUES (GEN_ID(GENERAL_GEN_ID, 1), 2010, 60, 40, 40, 25, 0);

