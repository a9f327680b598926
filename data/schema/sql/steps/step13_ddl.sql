INPUT '../procedures/WORKING.sql';
