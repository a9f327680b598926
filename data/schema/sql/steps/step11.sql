EXECUTE PROCEDURE SYS_SET_CONSTRAINT_MESSAGE('FK_LEKT_EDUCATION', 'Записът не може да бъде изтрит, защото се използва в "Суми по образование".');
EXECUTE PROCEDURE SYS_COMPLETE_CONSTRAINT_MSGS;
