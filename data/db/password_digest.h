#pragma once
// User passwords as the database keeps them: a salted, iterated digest (PBKDF2 with
// HMAC-SHA-256) with a tag that names its kind, "pbkdf2-sha256$<rounds>$<salt>$<key>"
// (salt and key in Base64). Databases from before digests hold the password itself.
#include <QByteArray>
#include <QString>
#include <QVariant>

class FbTransaction;

// The schema step that widens USERS.PASSWD and turns the stored passwords into digests.
constexpr int kPasswordDigestStep = 70;

// PBKDF2 (RFC 8018) over HMAC-SHA-256.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int rounds, int length);

// A digest of the password with a fresh random salt.
QString PasswordDigest(const QString& password);
QString PasswordDigest(const QString& password, const QByteArray& salt, int rounds);

// True when the stored value is a whole digest of the tagged kind (a stored plain password
// of up to 20 characters never is).
bool IsPasswordDigest(const QString& stored);

// True when the password is the one stored: checked against the digest, or compared as it
// is with a password stored before digests. An empty password never matches.
bool PasswordMatches(const QString& stored, const QString& password);

// Stores the digest of a new password for a user; AppError when the user is not there.
void StoreUserPassword(FbTransaction& transaction, const QVariant& userId, const QString& password);

// Turns every plain password of USERS into a digest, in the caller's transaction; answers
// how many were turned.
int DigestStoredPasswords(FbTransaction& transaction);

// The automatic login of Vesk.ini keeps a token, never a password: an HMAC-SHA-256 of the
// user's name and the machine, keyed with the user's stored digest. It opens that user on
// that machine only, and no longer once his password changes. Empty for a stored value
// that is not a digest.
QString AutoLoginToken(const QString& storedDigest, const QString& userName, const QByteArray& machineId);
bool AutoLoginTokenMatches(const QString& token, const QString& storedDigest, const QString& userName,
                           const QByteArray& machineId);
// This machine's identity (the system's machine id; the host name where there is none).
QByteArray ThisMachineId();
