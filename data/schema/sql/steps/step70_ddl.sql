-- User passwords are kept as salted, iterated digests ("pbkdf2-sha256$..."), longer than
-- the twenty characters of a typed password; the step turns the stored ones into digests.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE
              WHERE R.RDB$RELATION_NAME = 'USERS' AND R.RDB$FIELD_NAME = 'PASSWD' AND F.RDB$CHARACTER_LENGTH < 128)) THEN
    EXECUTE STATEMENT 'ALTER TABLE USERS ALTER COLUMN PASSWD TYPE VARCHAR(128)';
END^
SET TERM ; ^
