INPUT '../procedures/COPY_MIO.sql';
