-- Definitions of the database at version 1; later versions come from the steps.
INPUT 'generators.sql';
INPUT 'tables.sql';
INPUT 'foreign_keys.sql';
INPUT 'unique_keys.sql';
INPUT 'system.sql';
INPUT 'procedures.sql';
