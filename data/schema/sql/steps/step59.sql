UPDATE EXTRA_SUM_TYPES SET NAME = 'Соц. добавки без ДОД до 2017' WHERE ID = 5;
