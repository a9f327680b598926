INPUT '../procedures/COPY_PTC.sql';
