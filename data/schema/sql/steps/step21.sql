-- The nine classes of the national classification of occupations.
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Ръководители' WHERE ID = 6;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Специалисти' WHERE ID = 7;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Техници и приложни специалисти' WHERE ID = 8;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Помощен административен персонал' WHERE ID = 9;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Персонал, зает с услуги за населението, търговията и охраната' WHERE ID = 10;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Квалифицирани работници в селското, горското, рибното и ловното стопанство' WHERE ID = 11;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Квалифицирани работници и сродни на тях занаятчии' WHERE ID = 12;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Машинни оператори и монтажници' WHERE ID = 13;
UPDATE CATEGORIES_PERSONNEL SET NAME = 'Професии, неизискващи специална квалификация' WHERE ID = 14;
