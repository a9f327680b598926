#pragma once
// The declaration form 1 windows: "Декларация 1" for the payroll lines of the month's final
// sheet (TfrmZNOI) and for the fees of civil contracts and self-insured persons (TfrmF_NOI).
// Both list what the month would declare with a mark per row (" " left out, "*" included,
// "K" a correction), show the records, write a new file or append to one, and print the
// protocol that goes with it. The records and files are made in declarations/core.
#include "base_forms.h"
#include "d1_month.h"

#include <functional>

class MemTable;
class QLabel;
class QLineEdit;
class QToolButton;
class TDMR;

class TfrmD1Base : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmD1Base(const FormStrings& fs, Tdm& dm, QWidget* parent = nullptr);

    QDate month() const { return m_month; }
    void selectMonth(const QDate& anyDay);
    QLineEdit* monthBox() const { return m_monthBox; }
    MemTable* rows() const { return m_rows; }

    // Marks: of every row, of the current one, and Space's toggle of the current one.
    void markAll(char mark);
    void markCurrent(char mark);
    void toggleCurrent();
    D1Marks marks() const;

    // The records the marked rows give (warnings shown), the preview of them, the files.
    D1Records buildRecords();
    void showRecords();
    void writeFile(bool append);

    // How the window asks for the file and the bearer; tests answer without dialogs.
    // `choosePath` gets the proposed name and whether the file must exist; empty cancels.
    std::function<QString(const QString& proposed, bool existing)> choosePath;
    // The chosen bearer's key; 0 skips the protocol.
    std::function<int(D1Store& store)> chooseBearer;

    QAction* actNewFile;
    QAction* actAppend;
    QAction* actCorrectOne;
    QAction* actCorrectAll;
    QAction* actMarkAll;
    QAction* actUnmarkAll;
    QAction* actRecords;

protected:
    // Fills the rows of the month (marks "*"); returns the information line.
    virtual QString loadRows() = 0;
    virtual D1Records build(D1Store& store, const D1Marks& marks) = 0;
    void addRowField(const QString& name, int kind, int size, const QString& label, bool visible = true);
    void enableCommands();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Tdm& m_dm;
    QDate m_month;
    QLineEdit* m_monthBox;
    QLabel* m_info;
    MemTable* m_rows;
    QToolButton* m_fileButton;
    QToolButton* m_correctionButton;

private:
    void printProtocol(const QVector<QStringList>& records);
};

class TfrmZNOI : public TfrmD1Base {
    Q_OBJECT
public:
    TfrmZNOI(const FormStrings& fs, Tdm& dm, QWidget* parent = nullptr);

protected:
    QString loadRows() override;
    D1Records build(D1Store& store, const D1Marks& marks) override;
};

class TfrmF_NOI : public TfrmD1Base {
    Q_OBJECT
public:
    TfrmF_NOI(const FormStrings& fs, Tdm& dm, TDMR& dmr, QWidget* parent = nullptr);

protected:
    QString loadRows() override;
    D1Records build(D1Store& store, const D1Marks& marks) override;

private:
    TDMR& m_dmr;
};

// "aZ_NOI" and "aGD_NOI".
void OpenZNOI(Tdm& dm);
void OpenFNOI(Tdm& dm, TDMR& dmr);
