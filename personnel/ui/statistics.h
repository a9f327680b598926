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
    // The wage report for the chosen insurance-type group, as printed lines.
    MemTable* wagesTable(QObject* parent);
    void showWages();
    // The table of average headcount and wages: TEXT, ALL, NO_MAT, WOMEN, WAGES.
    MemTable* headcountWagesTable(QObject* parent);
    void showHeadcountWages();
    // "Средства за работна заплата в " and the abbreviation of the "До" month's currency.
    QString wagesCaption() const;

private:
    void checkPeriod() const;
    void preview(const ReportForm& form, MemTable* table);

    Tdm& m_dm;
    QDate m_from;
    QDate m_to;
    QLineEdit* m_fromBox;
    QLineEdit* m_toBox;
    QComboBox* m_group;
};

// A printed report of text lines and their figures: company, title, period, lines.
ReportForm StatLinesForm(const QString& title, const QString& company, const QString& periodText, MemTable* lines);
// The printed headcount report over its table of lines.
ReportForm HeadcountForm(const QString& company, const QString& periodText, MemTable* lines);
// The wage report; `currency` is the abbreviation (CurrencyAbbrev) of the amounts' currency.
ReportForm WagesForm(const QString& company, const QString& periodText, const QString& currency, MemTable* lines);
// The table of average headcount and wages with its column titles.
ReportForm HeadcountWagesForm(const QString& company, const QString& periodText, const QString& wagesCaption,
                              MemTable* rows);

void OpenStatistics(Tdm& dm);
