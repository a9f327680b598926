-- Declaration positions of the contributions of a kind of insured person
-- (IT_ID) on DAT, with the payroll-line columns holding their percents.
-- Map lines of the fund map version valid on DAT that the kind pays, joined
-- with the mapping rows of their fund in the additions version valid on DAT
-- on one contribution base: CT 0 (main record) the gross pay base (kind 1),
-- otherwise the base kind CT itself (3: the compensation under art. 222 (1)).
-- One base per record keeps a fund charged on several bases from being
-- counted twice. The caller picks the positive or negative positions.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE GET_PERC_NAP (IT_ID INTEGER, DAT DATE, CT INTEGER)
RETURNS (NOI_E INTEGER, NOI_W INTEGER, PERC_E VARCHAR(20), PERC_W VARCHAR(20))
AS
DECLARE VARIABLE MAP_ID INTEGER;
DECLARE VARIABLE ADDITION_ID INTEGER;
DECLARE VARIABLE BASE_KIND INTEGER;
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
  BASE_KIND = IIF(CT = 0, 1, CT);

  FOR SELECT DISTINCT S.NOI_E, S.NOI_W, IP.PERC_E, IP.PERC_W
      FROM INSURANCE_PAY_BRUTO_SALARY S
      JOIN INS_PAY_BRUTO_SALARY_L_CI CI ON CI.INS_PAY_BRUTO_SALARY_ID = S.ID
      JOIN ADDITIONS_L AL ON AL.ADDITION_ID = :ADDITION_ID AND AL.ADD_TYPE_ID = :BASE_KIND
      JOIN ADDITIONS_L_INS_PAY IP
        ON IP.ADDITION_L_ID = AL.ID
       AND IP.INSURANCE_PAYMENT_ID = S.INSURANCE_PAYMENT_ID
      WHERE S.INS_PAY_BRUTO_SAL_DATE_ID = :MAP_ID
        AND CI.INSURANCE_TYPE_ID = :IT_ID
      INTO :NOI_E, :NOI_W, :PERC_E, :PERC_W
  DO
    SUSPEND;
END^

SET TERM ; ^
