-- Names of the care kinds after the change of КСО чл. 42 (children up to 18 years).
UPDATE SICK_TYPES SET NAME = 'Гледане на дете до 18 год.' WHERE ID = 10;
UPDATE SICK_TYPES SET NAME = 'Гледане на болен над 18 год.' WHERE ID = 4;
