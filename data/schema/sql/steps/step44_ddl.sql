INPUT '../procedures/COPY_VEDO.sql';
