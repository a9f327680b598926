-- The person's contract document in force on DAT: the last of the chain
-- (by FROM_DATE, then ID) that takes effect on or before DAT, unless that one
-- is a termination (the termination date is the first day out of work).
-- MODE 1 returns it; MODE 0 returns it only for a fixed-term contract
-- (FIXED_TIME above 0), the list of contracts whose term runs out.
-- No row when nothing qualifies.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE GET_CONTRACT (P_ID INTEGER, DAT DATE, MODE INTEGER)
RETURNS (ID INTEGER)
AS
DECLARE VARIABLE KIND INTEGER;
DECLARE VARIABLE FIXED_TIME INTEGER;
BEGIN
  SELECT FIRST 1 C.ID, C.CONTRACT_TYPE_ID, C.FIXED_TIME FROM CONTRACTS C
  WHERE C.PERSON_ID = :P_ID AND C.FROM_DATE <= :DAT
  ORDER BY C.FROM_DATE DESC, C.ID DESC
  INTO :ID, :KIND, :FIXED_TIME;

  IF (ID IS NOT NULL AND KIND <> 3 AND (MODE <> 0 OR FIXED_TIME > 0)) THEN
    SUSPEND;
END^

SET TERM ; ^
