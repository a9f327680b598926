#pragma once
// The statistics window: a period of months and the statistical reports over it.
#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class Tdm;
class ReportForm;
class MemTable;

class TfrmStatistics : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatistics(Tdm& dm, QWidget* parent = nullptr);

    QDate fromMonth() const { return m_from; }
    // "за периода от Януари, 2026 до Декември, 2026"
    QString periodText() const;
    QString companyName() const;
    QDate toMonth() const { return m_to; }
    void setPeriod(const QDate& from, const QDate& to);
    // The insurance-type group: -1 without codes 04 and 10, 1 code 04, 2 code 10.
    int group() const;

    // The headcount report as a table of printed lines; throws for a wrong period.
    MemTable* headcountTable(QObject* parent);
    void showHeadcount();

private:
    void checkPeriod() const;

    Tdm& m_dm;
    QDate m_from;
    QDate m_to;
    QLineEdit* m_fromBox;
    QLineEdit* m_toBox;
    QComboBox* m_group;
};

// The printed headcount report over its table of lines.
ReportForm HeadcountForm(const QString& company, const QString& periodText, MemTable* lines);

void OpenStatistics(Tdm& dm);
