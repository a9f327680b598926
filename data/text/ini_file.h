#pragma once
// INI files shared with older installations (Vesk.ini, GridLayout.ini, FormsLayout.ini,
// Filters.ini): text in Windows-1251, names compared without regard to case, values
// taken as they stand (no escapes, no lists). A write changes only the line it
// concerns; every other byte of the file, comments, blank lines, order and line ends
// included, stays as it was. Each write replaces the file atomically (a temporary file
// renamed over it); a change made on disk by another instance is read in first.
//
// Reading with write-back (every read of the program asks for it) writes the default
// of an absent or empty key into the file, so the file comes to list every key read.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class TWriteDefaultIniFile {
public:
    // The file need not exist; it is created by the first write.
    explicit TWriteDefaultIniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }

    // The value of the key, trimmed (matching surrounding quotes are removed as the
    // Windows INI functions do). When the key is absent or its value empty: with
    // writeDefault the default is written into the file and returned; without it the
    // empty text is returned.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue,
                       bool writeDefault = true);
    // Upper-cased value: "FALSE" and "OFF" count as 0, "TRUE" and "ON" as 1, otherwise the
    // integer it holds (the default when it is not a number); true when not zero.
    // The default written back is "1" or "0".
    bool ReadBool(const QString& section, const QString& key, bool defaultValue, bool writeDefault = true);
    // The integer the value holds; the default when it is not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue, bool writeDefault = true);

    // Writes key=value; a new key goes after the last key of its section, a new section
    // at the end of the file. Line breaks in the value are written as blanks.
    // AppError when the value holds a character Windows-1251 cannot store or the file
    // cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBool(const QString& section, const QString& key, bool value);   // "1" / "0"
    void WriteInteger(const QString& section, const QString& key, int value);

    bool SectionExists(const QString& section);
    bool ValueExists(const QString& section, const QString& key);
    // The keys of the section in file order.
    QStringList ReadSection(const QString& section);
    // The section names in file order.
    QStringList ReadSections();
    // Removes the section's header and lines; comments and blank lines directly before
    // the next section stay with it.
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Many writes in a row (a grid layout, a filter) save the file once: between
    // BeginUpdate and the matching EndUpdate changes are kept in memory.
    void BeginUpdate();
    void EndUpdate();
    // BeginUpdate now, EndUpdate when the scope ends. A failed save is thrown, except
    // while another exception is already leaving the scope.
    class UpdateScope {
    public:
        explicit UpdateScope(TWriteDefaultIniFile& ini);
        ~UpdateScope() noexcept(false);
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;

    private:
        TWriteDefaultIniFile& m_ini;
        int m_uncaught;
    };

private:
    struct Line {
        QByteArray text;   // without its line end
        QByteArray eol;    // "\r\n", "\n", "\r" or empty for a last line without one
    };
    struct Range {
        int header = -1;   // index of the section's header line, -1 when absent
        int end = -1;      // one past the section's last line
    };

    void load();
    void refreshIfChangedOnDisk();
    void prepareWrite();
    void markChanged();
    void save();
    void rememberDiskState();

    Range findSection(const QString& section) const;
    int findKey(const Range& r, const QString& key) const;
    int lastKeyLine(const Range& r) const;
    void insertLine(int index, const QByteArray& text);

    static bool isComment(const QByteArray& trimmed);
    static bool isHeader(const QByteArray& trimmed);
    static QString headerName(const QByteArray& text);
    static bool splitKey(const QByteArray& text, QString* key, QByteArray* rawValue);
    static QString valueText(const QByteArray& rawValue);

    QString m_fileName;
    QVector<Line> m_lines;
    QByteArray m_eol = "\r\n";   // used for new lines
    QDateTime m_diskTime;        // what the file looked like when last read or written
    qint64 m_diskSize = -1;
    int m_updateDepth = 0;
    bool m_dirty = false;
};
