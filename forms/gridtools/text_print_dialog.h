#pragma once
// "Настройки на печат": the settings dialog of the character-mode print, from which the
// operator prints, writes a text file or fills a spreadsheet. The settings of each
// report are read when the dialog opens and stored whenever it prints.
#include "gridtools/text_print.h"

#include <QDialog>
#include <QFont>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QListWidget;
class QRadioButton;
class QSpinBox;
class RecordSet;

class TfrmTextPrint : public QDialog {
    Q_OBJECT
public:
    // `report`: the name the settings are kept under (the title when empty).
    TfrmTextPrint(RecordSet& set, const QString& title, QWidget* parent = nullptr, const QString& report = {});

    // The settings as the controls hold them.
    TextPrintSettings settings() const;
    void setSettings(const TextPrintSettings& s);
    // Rows chosen under " Печат на " (first, last; last -1 for all).
    std::pair<int, int> rowRange() const;

    // "Печат": raw characters (DOS) or through the system's printer (Windows).
    bool print();
    // "Към Файл": the printout into a text file; "Неуспешен запис на файла: %s!" on failure.
    bool printToFile(const QString& fileName);
    // "Към Excel": a workbook of the shown columns, opened by the system.
    bool toSpreadsheet(const QString& fileName);
    void saveSettings();

    QListWidget* columnList() const { return m_columns; }
    QLineEdit* charsEdit() const { return m_chars; }
    QRadioButton* dosRadio() const { return m_dos; }
    QRadioButton* windowsRadio() const { return m_windows; }

    // Sends raw bytes to the named printer; replaced by tests. Throws AppError naming the
    // printer when it cannot be opened.
    std::function<void(const QString& printer, const QByteArray& bytes)> sendRaw;

private:
    void otherSettings();   // "Други !"
    void updateKind();

    RecordSet& m_set;
    QString m_title;
    QString m_report;
    TextPrintSettings m_base;   // per-column settings not on the main controls
    QString m_printer;
    QFont m_font;
    QListWidget* m_columns;
    QRadioButton *m_dos, *m_windows;
    QLineEdit *m_chars, *m_margin, *m_lines;
    QComboBox* m_orientation;
    QCheckBox *m_condensed, *m_hSep, *m_vSep, *m_rowNumbers, *m_simple;
    QRadioButton *m_all, *m_current, *m_range;
    QSpinBox *m_from, *m_to;
    QPushButton* m_fontButton;
};

// The whole command: the dialog over the set, titled by the report.
void TextPrint(RecordSet& set, const QString& title, QWidget* parent, const QString& report = {});
