-- Whether the person is under an employment contract at any time in D1 .. D2.
-- The documents are walked in effect order and joined into employment
-- intervals: a contract or annex after a contract or annex ends the interval
-- the day before, a termination ends it the day before its date (and only a
-- termination closes it for good). The first interval that overlaps the
-- period answers YES = 1 with that document's department and kind of insured
-- person; otherwise an interval still open at the end counts when it starts
-- by D2, and the answer carries the last document's department and kind.
-- An empty interval (a document dated the same day as the one it follows) is
-- dropped like any other that misses the period, so the walk goes on.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE WORKING (PERSON_ID INTEGER, D1 DATE, D2 DATE)
RETURNS (YES INTEGER, D_ID INTEGER, IT_CIPHER INTEGER)
AS
DECLARE VARIABLE KIND INTEGER;
DECLARE VARIABLE PREV_KIND INTEGER = 0;
DECLARE VARIABLE FROM_DATE DATE;
DECLARE VARIABLE DD1 DATE;
DECLARE VARIABLE DD2 DATE;
BEGIN
  YES = 0;
  FOR SELECT C.CONTRACT_TYPE_ID, C.FROM_DATE, C.DEPARTAMENT_ID, T.CIPHER
      FROM CONTRACTS C
      LEFT JOIN INSURANCE_TYPES T ON T.ID = C.INSURANCE_TYPE_ID
      WHERE C.PERSON_ID = :PERSON_ID
      ORDER BY C.FROM_DATE, C.ID
      INTO :KIND, :FROM_DATE, :D_ID, :IT_CIPHER
  DO
  BEGIN
    IF (KIND IN (1, 2)) THEN
    BEGIN
      IF (PREV_KIND IN (1, 2)) THEN
        DD2 = FROM_DATE - 1;
      ELSE
        DD1 = FROM_DATE;
    END
    ELSE IF (KIND = 3) THEN
      DD2 = FROM_DATE - 1;
    PREV_KIND = KIND;

    IF (DD1 IS NOT NULL AND DD2 IS NOT NULL) THEN
    BEGIN
      IF (DD1 <= DD2 AND DD1 <= D2 AND DD2 >= D1) THEN
      BEGIN
        YES = 1;
        SUSPEND;
        EXIT;
      END
      IF (KIND = 3) THEN
        DD1 = NULL;
      DD2 = NULL;
    END
  END

  IF (DD1 IS NOT NULL AND DD2 IS NULL AND DD1 <= D2) THEN
    YES = 1;
  SUSPEND;
END^

SET TERM ; ^
