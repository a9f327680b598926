-- Hirings of one person in D1 .. D2 for the statistics. The documents are
-- walked in effect order (FROM_DATE, then ID); a contract (kind 1) taking
-- effect in the period counts when it is the person's first document or
-- follows a termination, and its kind of insured person is not one of the
-- keys 31, 34, 74, 75 (codes 04 and 10, left out of all headcounts).
-- B_IN counts the hirings, B_OUT those with no previous service (PRACTICE 0).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE IS_NEW_PERS_WITHOUT_PRACTICE (PERSON_ID INTEGER, D1 DATE, D2 DATE)
RETURNS (B_IN INTEGER, B_OUT INTEGER)
AS
DECLARE VARIABLE KIND INTEGER;
DECLARE VARIABLE PREV_KIND INTEGER;
DECLARE VARIABLE FROM_DATE DATE;
DECLARE VARIABLE INSURANCE_TYPE_ID INTEGER;
DECLARE VARIABLE PRACTICE INTEGER;
BEGIN
  B_IN = 0;
  B_OUT = 0;
  PREV_KIND = 3;
  FOR SELECT C.CONTRACT_TYPE_ID, C.FROM_DATE, C.INSURANCE_TYPE_ID, C.PRACTICE
      FROM CONTRACTS C
      WHERE C.PERSON_ID = :PERSON_ID
      ORDER BY C.FROM_DATE, C.ID
      INTO :KIND, :FROM_DATE, :INSURANCE_TYPE_ID, :PRACTICE
  DO
  BEGIN
    IF (KIND = 1 AND PREV_KIND = 3
        AND FROM_DATE BETWEEN D1 AND D2
        AND COALESCE(INSURANCE_TYPE_ID, 0) NOT IN (31, 34, 74, 75)) THEN
    BEGIN
      B_IN = B_IN + 1;
      IF (COALESCE(PRACTICE, 0) = 0) THEN
        B_OUT = B_OUT + 1;
    END
    PREV_KIND = KIND;
  END
  SUSPEND;
END^

SET TERM ; ^
