INPUT '../procedures/GET_RECAP_F.sql';
