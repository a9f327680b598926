-- Which amount columns of a payroll line (or fee) belong to which kind of
-- payment to the budget, for a kind of insured person on a date. Every
-- charged map line (both NOI numbers at least -1000) of the fund map version
-- valid on DAT that the kind pays gives the employee and employer amount
-- column names (SUM_W, SUM_E) of every mapping row of its fund in the
-- additions version valid on DAT, with the line's kind of payment; each
-- distinct triple once. No rows without both versions.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE GET_RECAP_F (DAT DATE, INSURANCE_TYPE_ID INTEGER)
RETURNS (SW VARCHAR(20), SE VARCHAR(20), PAYMENT_TYPE_ID INTEGER)
AS
DECLARE VARIABLE MAP_ID INTEGER;
DECLARE VARIABLE ADDITION_ID INTEGER;
BEGIN
  SELECT FIRST 1 D.ID FROM INS_PAY_BRUTO_SAL_DATE D
  WHERE D.FROM_DATE <= :DAT
  ORDER BY D.FROM_DATE DESC, D.ID DESC
  INTO :MAP_ID;

  SELECT FIRST 1 A.ID FROM ADDITIONS A
  WHERE A.FROM_DATE <= :DAT
  ORDER BY A.FROM_DATE DESC, A.ID DESC
  INTO :ADDITION_ID;

  IF (MAP_ID IS NULL OR ADDITION_ID IS NULL) THEN
    EXIT;

  FOR SELECT DISTINCT IP.SUM_W, IP.SUM_E, CI.PAYMENT_TYPE_ID
      FROM INSURANCE_PAY_BRUTO_SALARY S
      JOIN INS_PAY_BRUTO_SALARY_L_CI CI ON CI.INS_PAY_BRUTO_SALARY_ID = S.ID
      JOIN ADDITIONS_L AL ON AL.ADDITION_ID = :ADDITION_ID
      JOIN ADDITIONS_L_INS_PAY IP
        ON IP.ADDITION_L_ID = AL.ID
       AND IP.INSURANCE_PAYMENT_ID = S.INSURANCE_PAYMENT_ID
      WHERE S.INS_PAY_BRUTO_SAL_DATE_ID = :MAP_ID
        AND CI.INSURANCE_TYPE_ID = :INSURANCE_TYPE_ID
        AND COALESCE(S.NOI_E, 0) >= -1000
        AND COALESCE(S.NOI_W, 0) >= -1000
      INTO :SW, :SE, :PAYMENT_TYPE_ID
  DO
    SUSPEND;
END^

SET TERM ; ^
