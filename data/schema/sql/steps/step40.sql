EXECUTE PROCEDURE SYS_SET_CONSTRAINT_MESSAGE('FK_MIN_INSURANCES_L_HEAD', 'Записът не може да бъде изтрит, защото се използва в "Минимален осигурителен доход по дейности (редове)".');
EXECUTE PROCEDURE SYS_COMPLETE_CONSTRAINT_MSGS;
