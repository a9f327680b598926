#pragma once
// Company-wide options of table OPTIONS, read once when the main window is created,
// and the dialog "Други настройки" that edits them with the teachers' hourly rates.
#include <QDialog>
#include <QString>

class Tdm;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class MemTable;
class TDBGrid;

struct AppOptions {
    double PERSOC = 0;
    bool PODPIS = false;
    bool NWORK = false;
    QString ADT;
    bool XML = false;
    int SUMFM = 1;
    int SUMFY = 2015;
    int SUMMC = 2;
};

AppOptions& Options();
void LoadOptions(Tdm& dm);
void SaveOptions(Tdm& dm, const AppOptions& o);

class Toption : public QDialog {
    Q_OBJECT
public:
    Toption(Tdm& dm, QWidget* parent = nullptr);
    ~Toption() override;
    // "Запис": checks the period, saves the rates; true when the dialog may close.
    bool save();
    AppOptions values() const;
    MemTable* rates() const { return m_rates; }

    QLineEdit* edPersoc;
    QCheckBox* chkPodpis;
    QCheckBox* chkNwork;
    QLineEdit* edAdt;
    QRadioButton* rbExcel;
    QRadioButton* rbXml;
    QLineEdit* edMonth;
    QLineEdit* edYear;
    QLineEdit* edMonths;
    TDBGrid* gridRates;

private:
    void saveRates();
    Tdm& m_dm;
    MemTable* m_rates;
};

// Runs the dialog; on "Запис" the options are kept and written.
bool OptionsDialog(Tdm& dm, QWidget* parent);
