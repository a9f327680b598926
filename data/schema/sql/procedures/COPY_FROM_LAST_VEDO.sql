-- Carries a person's continuing inputs from the final sheet of the previous
-- month (OLD_VEDO_ID) to the person's new line MD_ID. Nothing happens when
-- the person has no line there.
-- Carried: the flags and amounts the operator keeps from month to month, the
-- extra sums of monthly kinds (EXTRA_SUMS.MONTHLY = 1) and the deductions
-- still running. A deduction's PAYMENTS counts the instalments left including
-- the current one: 1 was the last and is not carried, a greater count goes on
-- one less, an empty or 0 count means a deduction without end.
-- CORR_DOD is a one-off correction of the annual equalisation and is never
-- carried: the same refund would be paid again every month; night work,
-- overtime and teachers' extra hours belong to their month and are not carried.
-- The person's line is found through the person's index alone (a person has a
-- line a month): the sheet's index would walk the whole sheet on every call.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE COPY_FROM_LAST_VEDO (OLD_VEDO_ID INTEGER, PERSON_ID INTEGER, MD_ID INTEGER)
AS
DECLARE VARIABLE OLD_LINE_ID INTEGER;
BEGIN
  SELECT FIRST 1 M.ID FROM MONTH_DATA M
  WHERE M.PERSON_ID = :PERSON_ID AND M.VEDO_ID + 0 = :OLD_VEDO_ID
  ORDER BY M.ID + 0
  INTO :OLD_LINE_ID;
  IF (OLD_LINE_ID IS NULL) THEN
    EXIT;

  MERGE INTO MONTH_DATA N
  USING (SELECT * FROM MONTH_DATA M WHERE M.ID = :OLD_LINE_ID) O
  ON N.ID = :MD_ID
  WHEN MATCHED THEN UPDATE SET
      M7 = O.M7,
      IN_BANK = O.IN_BANK,
      M222P1 = O.M222P1,
      PERCENT_SOCIAL = O.PERCENT_SOCIAL,
      VOLUNTARY_INS = O.VOLUNTARY_INS,
      INS_SUM_BASE_CONTRACT = O.INS_SUM_BASE_CONTRACT,
      RES_INT_1 = O.RES_INT_1,
      SW29 = O.SW29,
      PE30 = O.PE30;

  INSERT INTO MONTH_DATA_L_ES (ID, MONTH_DATA_ID, EXTRA_SUM_ID, SUMA)
  SELECT GEN_ID(MONTH_DATA_L_ES_GEN_ID, 1), :MD_ID, E.EXTRA_SUM_ID, E.SUMA
  FROM MONTH_DATA_L_ES E
  JOIN EXTRA_SUMS K ON K.ID = E.EXTRA_SUM_ID
  WHERE E.MONTH_DATA_ID = :OLD_LINE_ID AND K.MONTHLY = 1;

  INSERT INTO MONTH_DATA_L_D (ID, MONTH_DATA_ID, DEDUCTION_ID, SUMA, PAYMENTS)
  SELECT GEN_ID(MONTH_DATA_L_D_GEN_ID, 1), :MD_ID, D.DEDUCTION_ID, D.SUMA,
         IIF(D.PAYMENTS > 1, D.PAYMENTS - 1, D.PAYMENTS)
  FROM MONTH_DATA_L_D D
  WHERE D.MONTH_DATA_ID = :OLD_LINE_ID AND COALESCE(D.PAYMENTS, 0) <> 1;
END^

SET TERM ; ^
