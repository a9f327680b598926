INPUT '../procedures/VEDO_SUMS.sql';
INPUT '../procedures/VEDOMOST.sql';
