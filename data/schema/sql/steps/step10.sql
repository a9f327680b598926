-- The step is done only when the row is gone: a sick leave still of this kind stops it.
DELETE FROM SICK_TYPES WHERE ID = 5;
