#include "text/ini_file.h"

#include "files/atomic_file.h"

#include "db/errors.h"
#include "text/codepage.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

QByteArray trimBlanks(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value is one line: line breaks become blanks.
QString oneLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

}   // namespace

TWriteDefaultIniFile::TWriteDefaultIniFile(const QString& fileName) : m_fileName(fileName) { load(); }

// ---- Reading the file --------------------------------------------------------

void TWriteDefaultIniFile::load()
{
    m_lines.clear();
    m_eol = "\r\n";
    m_dirty = false;
    QFile file(m_fileName);
    if (!file.exists()) {
        rememberDiskState();
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не мога да прочета файла \"%1\"!\n%2").arg(m_fileName, file.errorString()));
    const QByteArray data = file.readAll();
    file.close();
    // Control characters never occur in a settings file: such a file was damaged or is
    // something else, and writing defaults back into it would only bury the damage.
    int lineNo = 1;
    for (const char c : data) {
        if (c == '\n') ++lineNo;
        const uchar u = uchar(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n' && u != 0x1A)
            throw AppError(QStringLiteral("Файлът \"%1\" е повреден (ред %2) и не може да се използва!\n"
                                          "Поправете го или го преименувайте, за да се създаде нов.")
                               .arg(m_fileName)
                               .arg(lineNo));
    }
    rememberDiskState();

    bool eolSeen = false;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r') continue;
        const qsizetype eolLen = (c == '\r' && i + 1 < n && data[i + 1] == '\n') ? 2 : 1;
        Line line{data.mid(start, i - start), data.mid(i, eolLen)};
        if (!eolSeen) {
            m_eol = line.eol;
            eolSeen = true;
        }
        m_lines.append(line);
        i += eolLen - 1;
        start = i + 1;
    }
    if (start < n) m_lines.append({data.mid(start), QByteArray()});
}

void TWriteDefaultIniFile::rememberDiskState()
{
    const QFileInfo info(m_fileName);
    if (info.exists()) {
        m_diskTime = info.lastModified();
        m_diskSize = info.size();
    } else {
        m_diskTime = QDateTime();
        m_diskSize = -1;
    }
}

void TWriteDefaultIniFile::refreshIfChangedOnDisk()
{
    if (m_dirty) return;   // unsaved changes of an update batch win
    const QFileInfo info(m_fileName);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (size != m_diskSize || time != m_diskTime) load();
}

bool TWriteDefaultIniFile::isComment(const QByteArray& trimmed) { return trimmed.startsWith(';'); }

bool TWriteDefaultIniFile::isHeader(const QByteArray& trimmed) { return trimmed.startsWith('['); }

QString TWriteDefaultIniFile::headerName(const QByteArray& text)
{
    const QByteArray t = trimBlanks(text);
    const qsizetype close = t.indexOf(']');
    const QByteArray name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    return Win1251::decode(trimBlanks(name));
}

bool TWriteDefaultIniFile::splitKey(const QByteArray& text, QString* key, QByteArray* rawValue)
{
    const QByteArray t = trimBlanks(text);
    if (t.isEmpty() || isComment(t) || isHeader(t)) return false;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0) return false;
    const QByteArray name = trimBlanks(text.left(eq));
    if (name.isEmpty()) return false;
    if (key) *key = Win1251::decode(name);
    if (rawValue) *rawValue = text.mid(eq + 1);
    return true;
}

QString TWriteDefaultIniFile::valueText(const QByteArray& rawValue)
{
    QByteArray v = trimBlanks(rawValue);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v[v.size() - 1] == v[0]) v = v.mid(1, v.size() - 2);
    return Win1251::decode(v);
}

TWriteDefaultIniFile::Range TWriteDefaultIniFile::findSection(const QString& section) const
{
    Range r;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QByteArray t = trimBlanks(m_lines[i].text);
        if (!isHeader(t)) continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(headerName(t), section)) r.header = i;
    }
    if (r.header >= 0) r.end = int(m_lines.size());
    return r;
}

int TWriteDefaultIniFile::findKey(const Range& r, const QString& key) const
{
    if (r.header < 0) return -1;
    QString name;
    for (int i = r.header + 1; i < r.end; ++i)
        if (splitKey(m_lines[i].text, &name, nullptr) && sameName(name, key)) return i;
    return -1;
}

int TWriteDefaultIniFile::lastKeyLine(const Range& r) const
{
    int last = r.header;
    for (int i = r.header + 1; i < r.end; ++i)
        if (splitKey(m_lines[i].text, nullptr, nullptr)) last = i;
    return last;
}

// ---- Reads ---------------------------------------------------------------------

QString TWriteDefaultIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue,
                                         bool writeDefault)
{
    refreshIfChangedOnDisk();
    const int line = findKey(findSection(section), key);
    QString value;
    if (line >= 0) {
        QByteArray raw;
        splitKey(m_lines[line].text, nullptr, &raw);
        value = valueText(raw);
    }
    if (!value.isEmpty() || !writeDefault) return value;
    if (line < 0 || !defaultValue.isEmpty()) WriteString(section, key, defaultValue);
    return defaultValue;
}

bool TWriteDefaultIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue, bool writeDefault)
{
    const QString text =
        ReadString(section, key, defaultValue ? QStringLiteral("1") : QStringLiteral("0"), writeDefault).toUpper();
    int value;
    if (text == QLatin1String("FALSE") || text == QLatin1String("OFF")) {
        value = 0;
    } else if (text == QLatin1String("TRUE") || text == QLatin1String("ON")) {
        value = 1;
    } else {
        bool ok = false;
        value = text.toInt(&ok);
        if (!ok) value = defaultValue ? 1 : 0;
    }
    return value != 0;
}

int TWriteDefaultIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue, bool writeDefault)
{
    bool ok = false;
    const int value = ReadString(section, key, QString::number(defaultValue), writeDefault).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TWriteDefaultIniFile::SectionExists(const QString& section)
{
    refreshIfChangedOnDisk();
    return findSection(section).header >= 0;
}

bool TWriteDefaultIniFile::ValueExists(const QString& section, const QString& key)
{
    refreshIfChangedOnDisk();
    return findKey(findSection(section), key) >= 0;
}

QStringList TWriteDefaultIniFile::ReadSection(const QString& section)
{
    refreshIfChangedOnDisk();
    QStringList keys;
    const Range r = findSection(section);
    if (r.header < 0) return keys;
    QString name;
    for (int i = r.header + 1; i < r.end; ++i)
        if (splitKey(m_lines[i].text, &name, nullptr)) keys << name;
    return keys;
}

QStringList TWriteDefaultIniFile::ReadSections()
{
    refreshIfChangedOnDisk();
    QStringList names;
    for (const Line& line : m_lines) {
        const QByteArray t = trimBlanks(line.text);
        if (isHeader(t)) names << headerName(t);
    }
    return names;
}

// ---- Writes --------------------------------------------------------------------

void TWriteDefaultIniFile::prepareWrite()
{
    // Start from what is on disk now, unless an update batch holds unsaved changes.
    if (!m_dirty) load();
}

void TWriteDefaultIniFile::insertLine(int index, const QByteArray& text)
{
    // The line before a new last line needs a line end of its own.
    if (index == m_lines.size() && index > 0 && m_lines[index - 1].eol.isEmpty()) m_lines[index - 1].eol = m_eol;
    m_lines.insert(index, Line{text, m_eol});
}

void TWriteDefaultIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray rawSection = Win1251::encode(section);
    const QByteArray rawKey = Win1251::encode(key);
    const QByteArray rawValue = Win1251::encode(oneLine(value));
    prepareWrite();

    const Range r = findSection(section);
    const int line = findKey(r, key);
    if (line >= 0) {
        // Keep the key as it is spelled and spaced in the file; change only the value.
        const QByteArray& text = m_lines[line].text;
        qsizetype valueStart = text.indexOf('=') + 1;
        while (valueStart < text.size() && (text[valueStart] == ' ' || text[valueStart] == '\t')) ++valueStart;
        if (text.mid(valueStart) == rawValue) return;
        m_lines[line].text = text.left(valueStart) + rawValue;
    } else if (r.header >= 0) {
        insertLine(lastKeyLine(r) + 1, rawKey + '=' + rawValue);
    } else {
        insertLine(int(m_lines.size()), '[' + rawSection + ']');
        insertLine(int(m_lines.size()), rawKey + '=' + rawValue);
    }
    markChanged();
}

void TWriteDefaultIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TWriteDefaultIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TWriteDefaultIniFile::EraseSection(const QString& section)
{
    prepareWrite();
    const Range r = findSection(section);
    if (r.header < 0) return;
    // Comments and blank lines after the last key belong to what follows.
    const int last = lastKeyLine(r);
    m_lines.remove(r.header, last - r.header + 1);
    markChanged();
}

void TWriteDefaultIniFile::DeleteKey(const QString& section, const QString& key)
{
    prepareWrite();
    const int line = findKey(findSection(section), key);
    if (line < 0) return;
    m_lines.remove(line);
    markChanged();
}

void TWriteDefaultIniFile::markChanged()
{
    m_dirty = true;
    if (m_updateDepth == 0) save();
}

void TWriteDefaultIniFile::save()
{
    QByteArray data;
    for (const Line& line : m_lines) data += line.text + line.eol;
    WriteFileAtomically(m_fileName, data);
    m_dirty = false;
    rememberDiskState();
}

void TWriteDefaultIniFile::BeginUpdate() { ++m_updateDepth; }

void TWriteDefaultIniFile::EndUpdate()
{
    if (m_updateDepth == 0) return;
    if (--m_updateDepth == 0 && m_dirty) save();
}

TWriteDefaultIniFile::UpdateScope::UpdateScope(TWriteDefaultIniFile& ini)
    : m_ini(ini), m_uncaught(std::uncaught_exceptions())
{
    m_ini.BeginUpdate();
}

TWriteDefaultIniFile::UpdateScope::~UpdateScope() noexcept(false)
{
    if (std::uncaught_exceptions() > m_uncaught) {
        try {
            m_ini.EndUpdate();
        } catch (...) {
        }
        return;
    }
    m_ini.EndUpdate();
}
