-- The entities of the minimum insurable income by activity and category (from 2015).

UPDATE OR INSERT INTO DB_FORMS (ID, FORM_NAME, ENTITY, ENTITY_GENDER, FORM_CAPTION, DOMAIN_NAME,
    VIRTUAL, FORM_ID, UR_CAPTION1, UR_CAPTION2, UR_CAPTION3, UR_CAPTION4, UR_CAPTION5, UR_CAPTION6, ORD)
VALUES (84, 'MIN_INSURANCE', 'таблица на минималния осигурителен доход', 'f', 'Минимален осигурителен доход (от 01.01.2015)', 'Настройки',
    0, 84, NULL, NULL, NULL, NULL, NULL, NULL, 84)
MATCHING (ID);

UPDATE OR INSERT INTO DB_FORMS (ID, FORM_NAME, ENTITY, ENTITY_GENDER, FORM_CAPTION, DOMAIN_NAME,
    VIRTUAL, FORM_ID, UR_CAPTION1, UR_CAPTION2, UR_CAPTION3, UR_CAPTION4, UR_CAPTION5, UR_CAPTION6, ORD)
VALUES (85, 'MIN_INSURANCE_L', 'минимален осигурителен доход за дейност', 'm', 'Минимален осигурителен доход по дейности', 'Настройки',
    0, 85, NULL, NULL, NULL, NULL, NULL, NULL, 85)
MATCHING (ID);
