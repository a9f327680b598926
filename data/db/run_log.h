#pragma once
// The run log Vesk.log: replaced at every start, it holds a first line
// "<date time>\tLog Started", entries "<time>\t<text>" (or raw text, as the schema
// update writes its errors), and a last line "<date time>\tLog Ended".
#include <QFile>
#include <QString>

class RunLog {
public:
    // Deletes an old log of the same name and writes the first line.
    explicit RunLog(const QString& path);
    // Writes the last line.
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    const QString& path() const { return m_path; }
    // False when the log could not be created (a folder without write access).
    bool isOpen() const { return m_file.isOpen(); }
    // Time, a tab and the text, as one line.
    void write(const QString& text);
    // The text exactly as given (it carries its own line ends).
    void writeRaw(const QString& text);

private:
    void append(const QByteArray& bytes);

    QString m_path;
    QFile m_file;
};
