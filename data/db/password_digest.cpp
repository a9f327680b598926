#include "db/password_digest.h"

#include "db/errors.h"
#include "db/fb.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QSysInfo>
#include <QVector>

namespace {
const QString kTag = QStringLiteral("pbkdf2-sha256");
constexpr int kRounds = 120000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

struct ParsedDigest {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString& stored, ParsedDigest* out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kTag) return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    if (!ok || rounds < 1) return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() != kSaltBytes || key.decoded.size() != kKeyBytes) return false;
    if (out) *out = {rounds, salt.decoded, key.decoded};
    return true;
}

// Compares in a time that does not depend on where the first difference is.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int rounds, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        mac.reset();
        mac.addData(salt);
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < rounds; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(length);
}

QString PasswordDigest(const QString& password, const QByteArray& salt, int rounds)
{
    const QByteArray key = Pbkdf2Sha256(password.toUtf8(), salt, rounds, kKeyBytes);
    return kTag + QLatin1Char('$') + QString::number(rounds) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

QString PasswordDigest(const QString& password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return PasswordDigest(password, salt, kRounds);
}

bool IsPasswordDigest(const QString& stored) { return parse(stored, nullptr); }

bool PasswordMatches(const QString& stored, const QString& password)
{
    if (password.isEmpty()) return false;
    ParsedDigest d;
    if (!parse(stored, &d)) return stored == password;
    return sameBytes(Pbkdf2Sha256(password.toUtf8(), d.salt, d.rounds, kKeyBytes), d.key);
}

void StoreUserPassword(FbTransaction& transaction, const QVariant& userId, const QString& password)
{
    FbStatement s(transaction.database(), &transaction);
    s.setSQL(QStringLiteral("UPDATE USERS SET PASSWD = :digest WHERE ID = :id"));
    s.setParam(QStringLiteral("digest"), PasswordDigest(password));
    s.setParam(QStringLiteral("id"), userId);
    s.execute();
    if (s.rowsAffected() == 0) throw AppError(QStringLiteral("Record not found!"));
}

int DigestStoredPasswords(FbTransaction& transaction)
{
    QVector<QPair<QVariant, QString>> plain;
    {
        FbStatement select(transaction.database(), &transaction);
        select.setSQL(QStringLiteral("SELECT ID, PASSWD FROM USERS WHERE PASSWD IS NOT NULL AND PASSWD <> '' FOR UPDATE WITH LOCK"));
        select.execute();
        while (select.fetch())
            if (!IsPasswordDigest(select.value(1).toString())) plain.append({select.value(0), select.value(1).toString()});
    }
    for (const auto& [id, password] : plain) StoreUserPassword(transaction, id, password);
    return int(plain.size());
}

QString AutoLoginToken(const QString& storedDigest, const QString& userName, const QByteArray& machineId)
{
    if (!IsPasswordDigest(storedDigest)) return {};
    const QByteArray message = "vesk-autologin\n" + userName.trimmed().toUpper().toUtf8() + '\n' + machineId;
    return QStringLiteral("hmac-sha256$") +
           QString::fromLatin1(QMessageAuthenticationCode::hash(message, storedDigest.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool AutoLoginTokenMatches(const QString& token, const QString& storedDigest, const QString& userName,
                           const QByteArray& machineId)
{
    const QString expected = AutoLoginToken(storedDigest, userName, machineId);
    return !expected.isEmpty() && sameBytes(token.toLatin1(), expected.toLatin1());
}

QByteArray ThisMachineId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName().toUtf8() : id;
}
