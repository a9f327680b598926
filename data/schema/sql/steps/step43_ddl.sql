INPUT '../legal/accident_fund.sql';
