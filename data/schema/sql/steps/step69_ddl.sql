-- The continuing inputs carried without walking the previous sheet per person, and
-- without the month's own night work, overtime and teachers' extra hours.
INPUT '../procedures/COPY_FROM_LAST_VEDO.sql';
