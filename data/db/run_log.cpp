#include "db/run_log.h"

#include "text/codepage.h"

#include <QDateTime>

namespace {
QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }
QString timeOnly() { return QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss")); }

// The log is read on the operator's machine with Windows tools: WIN1251 and CR LF;
// a character outside the code page is written as "?" rather than lose the line.
QByteArray bytesOf(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe)
        if (!Win1251::canEncode(QString(c))) c = QLatin1Char('?');
    return Win1251::encode(safe);
}
}

RunLog::RunLog(const QString& path) : m_path(path), m_file(path)
{
    QFile::remove(path);
    m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    append(bytesOf(stamp() + QStringLiteral("\tLog Started\r\n")));
}

RunLog::~RunLog() { append(bytesOf(stamp() + QStringLiteral("\tLog Ended\r\n"))); }

void RunLog::write(const QString& text) { append(bytesOf(timeOnly() + QLatin1Char('\t') + text + QStringLiteral("\r\n"))); }

void RunLog::writeRaw(const QString& text) { append(bytesOf(text)); }

void RunLog::append(const QByteArray& bytes)
{
    if (!m_file.isOpen()) return;
    m_file.write(bytes);
    m_file.flush();
}
