-- Public holiday and declared working day test for one date.
-- YES = 1: a HOLIDAYS row for the day and month is valid on the date
-- (an empty FROM_DATE or TO_DATE leaves that end open).
-- NO_HOL = 1: the date is listed in NO_HOLIDAYS as a working rest day.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE IS_HOLIDAY (DAT DATE)
RETURNS (YES SMALLINT, NO_HOL SMALLINT)
AS
BEGIN
  YES = 0;
  IF (EXISTS (SELECT 1 FROM HOLIDAYS H
              WHERE H.DD = EXTRACT(DAY FROM :DAT)
                AND H.MM = EXTRACT(MONTH FROM :DAT)
                AND :DAT >= COALESCE(H.FROM_DATE, DATE '1000-01-01')
                AND :DAT <= COALESCE(H.TO_DATE, DATE '9000-01-01'))) THEN
    YES = 1;

  NO_HOL = 0;
  IF (EXISTS (SELECT 1 FROM NO_HOLIDAYS N WHERE N.FOR_DATE = :DAT)) THEN
    NO_HOL = 1;

  SUSPEND;
END^

SET TERM ; ^
