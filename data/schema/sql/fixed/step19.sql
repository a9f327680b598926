-- The entity of the pay periods, whose table this step creates.

UPDATE OR INSERT INTO DB_FORMS (ID, FORM_NAME, ENTITY, ENTITY_GENDER, FORM_CAPTION, DOMAIN_NAME,
    VIRTUAL, FORM_ID, UR_CAPTION1, UR_CAPTION2, UR_CAPTION3, UR_CAPTION4, UR_CAPTION5, UR_CAPTION6, ORD)
VALUES (83, 'PAY_PERIODS', 'периодичност на изплащане', 'f', 'Периодичности на изплащане', 'Номенклатури',
    0, 83, NULL, NULL, NULL, NULL, NULL, NULL, 83)
MATCHING (ID);
