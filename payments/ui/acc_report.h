#pragma once
// The accounting screen: a scheme and a month, the operation printed or appended to the
// XML file an accounting program imports.
#include <QDate>
#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class Tdm;

class TfrmAccReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAccReport(Tdm& dm, QWidget* parent = nullptr);

    QDate month() const { return m_month; }
    void setMonth(const QDate& month);
    // The file the export appends to, asked from the operator (tests answer it).
    std::function<QString(const QString& folder)> chooseFile;

    void showReport();
    void exportFile();

private:
    int schemeId() const;

    Tdm& m_dm;
    QDate m_month;
    QComboBox* m_scheme;
    QLineEdit* m_monthBox;
};

void OpenAccReport(Tdm& dm);
