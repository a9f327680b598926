-- The contract documents that bear on the period FROM_D .. TO_D, in effect
-- order: the contract or annex in force on FROM_D (the last document taking
-- effect by then), then every later document taking effect by TO_D. When the
-- document in force is a termination it is left out, so a person who left
-- before the period gets no rows.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CONTRACTS_FOR_CALC (P_ID INTEGER, FROM_D DATE, TO_D DATE)
RETURNS (ID INTEGER)
AS
DECLARE VARIABLE KIND INTEGER;
BEGIN
  SELECT FIRST 1 C.ID, C.CONTRACT_TYPE_ID FROM CONTRACTS C
  WHERE C.PERSON_ID = :P_ID AND C.FROM_DATE <= :FROM_D
  ORDER BY C.FROM_DATE DESC, C.ID DESC
  INTO :ID, :KIND;
  IF (ID IS NOT NULL AND KIND <> 3) THEN
    SUSPEND;

  FOR SELECT C.ID FROM CONTRACTS C
      WHERE C.PERSON_ID = :P_ID AND C.FROM_DATE > :FROM_D AND C.FROM_DATE <= :TO_D
      ORDER BY C.FROM_DATE, C.ID
      INTO :ID
  DO
    SUSPEND;
END^

SET TERM ; ^
