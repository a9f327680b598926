-- The care of a sick child is now kind 10.
DELETE FROM SICK_TYPES WHERE ID = 5;
