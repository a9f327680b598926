-- Keys that several workstations must not take twice.
ALTER TABLE OPTIONS ADD CONSTRAINT UQ_OPTIONS_OPT UNIQUE (OPT);
ALTER TABLE PERSONS ADD CONSTRAINT UQ_PERSONS_TAB_NUMBER UNIQUE (TAB_NUMBER);
-- One document sequence is shared by both kinds of ALL_NUMBERS, so a number is unique
-- across kinds: two workstations that both take "largest plus one" cannot both store it.
ALTER TABLE ALL_NUMBERS ADD CONSTRAINT UQ_ALL_NUMBERS_NUMB UNIQUE (NUMB);
-- Civil contracts numbered "largest plus one" on two workstations cannot share a number.
ALTER TABLE FEE_CONTRACTS ADD CONSTRAINT UQ_FEE_CONTRACTS_NUMBER UNIQUE (CONTRACT_NUMBER);
