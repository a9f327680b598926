-- Self-insured amounts are FEES rows without a civil contract: the contract becomes optional.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
              WHERE RDB$RELATION_NAME = 'FEES' AND RDB$FIELD_NAME = 'FEE_CONTRACT_ID' AND RDB$NULL_FLAG = 1)) THEN
    EXECUTE STATEMENT 'ALTER TABLE FEES ALTER COLUMN FEE_CONTRACT_ID DROP NOT NULL';
END^
-- Civil contracts numbered "largest plus one" on two workstations cannot share a number. A
-- database that already holds two contracts of one number keeps working without the key
-- (the numbering's retry still avoids new duplicates).
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UQ_FEE_CONTRACTS_NUMBER')
      AND NOT EXISTS (SELECT CONTRACT_NUMBER FROM FEE_CONTRACTS WHERE CONTRACT_NUMBER IS NOT NULL
                      GROUP BY CONTRACT_NUMBER HAVING COUNT(*) > 1)) THEN
    EXECUTE STATEMENT 'ALTER TABLE FEE_CONTRACTS ADD CONSTRAINT UQ_FEE_CONTRACTS_NUMBER UNIQUE (CONTRACT_NUMBER)';
END^
SET TERM ; ^
