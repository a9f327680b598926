-- The sheet totals move into VEDO_SUMS; VEDOMOST stays, now built on it, since the
-- sheet report still reads whole sheets through it.
INPUT '../procedures/VEDO_SUMS.sql';
INPUT '../procedures/VEDOMOST.sql';
