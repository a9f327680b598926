-- Existing versions belong to the company's latest activity. The column becomes required
-- once every version has one; a company without an activity keeps it optional.
UPDATE MIN_INSURANCE_BY_OFFICES SET ECONOMIC_ACTIVITY_ID =
    (SELECT FIRST 1 ECONOMIC_ACTIVITY_ID FROM COMPANY_EA_L ORDER BY FROM_DATE DESC, ID DESC)
WHERE ECONOMIC_ACTIVITY_ID IS NULL;

EXECUTE PROCEDURE SYS_SET_CONSTRAINT_MESSAGE('FK_MIBO_EA', 'Записът не може да бъде изтрит, защото се използва в "Минимален осигурителен доход по длъжности".');

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM MIN_INSURANCE_BY_OFFICES WHERE ECONOMIC_ACTIVITY_ID IS NULL)) THEN
        EXECUTE STATEMENT 'ALTER TABLE MIN_INSURANCE_BY_OFFICES ALTER COLUMN ECONOMIC_ACTIVITY_ID SET NOT NULL';
END^
SET TERM ; ^
