-- VEDOMOST reads its totals from VEDO_SUMS, which therefore comes with it.
INPUT '../procedures/COPY_VEDO.sql';
INPUT '../procedures/VEDO_SUMS.sql';
INPUT '../procedures/VEDOMOST.sql';
