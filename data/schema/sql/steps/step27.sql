-- A self-insured person's whole amount is subject to advance tax.
UPDATE FEES SET TAX_WITH_DOD = SUMA WHERE TYP = 2;
