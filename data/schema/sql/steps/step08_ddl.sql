INPUT '../procedures/GET_INS_PERC.sql';
INPUT '../procedures/GET_RECAP_F.sql';
