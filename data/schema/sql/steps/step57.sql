-- Settlements without a code of the national register get an empty one, which the city
-- screen then asks to fill; the codes themselves come with the legal data of this step.
UPDATE CITIES SET EKATTE = '' WHERE EKATTE IS NULL;
ALTER TABLE CITIES ALTER COLUMN EKATTE SET NOT NULL;

EXECUTE PROCEDURE SYS_SET_CONSTRAINT_MESSAGE('FK_DEPARTAMENTS_CITY', 'Записът не може да бъде изтрит, защото се използва в "Отдели".');
