-- A date as "dd.mm.yyyy" for lists; an empty date gives NULL.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FORMAT_DATE (D DATE)
RETURNS (DAT VARCHAR(10))
AS
BEGIN
  IF (D IS NOT NULL) THEN
    DAT = LPAD(EXTRACT(DAY FROM D), 2, '0') || '.'
       || LPAD(EXTRACT(MONTH FROM D), 2, '0') || '.'
       || LPAD(EXTRACT(YEAR FROM D), 4, '0');
  SUSPEND;
END^

SET TERM ; ^
