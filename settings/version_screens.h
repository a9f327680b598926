#pragma once
// The settings screens of the dated rate tables. Each is a list of versions ("От дата")
// with the rows of the current version in panes below it; most can start a new version
// from a copy of the current one ("Копиране").
#include "base_forms.h"

#include <QHash>
#include <QVector>

class QSplitter;

// One pane of rows that belong to the current row of a master list.
struct PaneDef {
    QString title;        // the pane's heading (" Осигурителни вноски")
    QString formKey;      // entity texts and rights of the rows (DB_FORMS)
    QString table;
    QString masterField;  // the column holding the master's key
    QString orderBy;      // "INSURANCE_PAYMENT_ID_NAME", "t.OVER_SUMA"
    QString condition;    // further filter of the rows ("t.M_Y = 1")
    QHash<QString, QVariant> defaults;  // values every new row takes
    QString extraColumns;               // further select items (", (select ...) CODE")
    QStringList leadColumns;            // the columns shown first, in this order
};

class TfrmVersionsForm : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    explicit TfrmVersionsForm(const FormStrings& fs, QWidget* parent = nullptr);

    void SetDataSet(RecordSet* set) override;
    void FitToContent() override;

    // A pane of rows of the current row of `master` (the versions when null).
    TfrmBaseMasterDBGridForm* addPane(const PaneDef& def, TfrmBaseMasterDBGridForm* master = nullptr);
    // "Копиране": `procedure` copies the current row of `source` (the versions when null)
    // and answers the new key.
    QAction* addCopyCommand(const QString& caption, const QString& procedure, TfrmBaseMasterDBGridForm* source = nullptr);
    // Runs the copy: the pending work is committed, the copy made and committed, the list
    // reread and placed on the new row, which opens in its edit dialog.
    bool CopyCurrent(const QString& procedure, TfrmBaseMasterDBGridForm* source = nullptr);

    TfrmBaseMasterDBGridForm* pane(int index) const { return m_panes.value(index); }
    int paneCount() const { return int(m_panes.size()); }
    QAction* copyCommand(int index) const { return m_copies.value(index).action; }

protected:
    // Sets the caption of a column of a pane.
    static void label(RecordSet* set, const QString& field, const QString& caption);

private:
    struct Link {
        TfrmBaseMasterDBGridForm* pane;
        TfrmBaseMasterDBGridForm* master;
    };
    struct Copy {
        QAction* action;
        TfrmBaseMasterDBGridForm* source;
    };
    void connectMaster(const Link& link);
    void followMaster(const Link& link, bool always);
    void updateCopyCommands();

    QSplitter* m_splitter;
    QVector<TfrmBaseMasterDBGridForm*> m_panes;
    QVector<Link> m_links;
    QVector<Copy> m_copies;
};

// The screens, one class each (an open screen is brought forward by its class).
class TfrmInsPayBruto : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmInsPayBruto(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmInsPayBrutoPerc : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmInsPayBrutoPerc(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmAdditions : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmAdditions(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmTaxExtraSums : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmTaxExtraSums(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmDOD : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmDOD(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmMinIns : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmMinIns(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmMinInsOffices : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmMinInsOffices(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmYearsService : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmYearsService(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmPayTypeCiphers : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmPayTypeCiphers(const FormStrings& fs, QWidget* parent = nullptr);
};
class TfrmEconomicActivities : public TfrmVersionsForm {
    Q_OBJECT
public:
    explicit TfrmEconomicActivities(const FormStrings& fs, QWidget* parent = nullptr);
};

// The year check of the numbers of economic activities: 2000 to next year.
QString CheckActivityYear(const QVariant& year, int currentYear);
// The budget account of a payment code: empty or a valid IBAN.
QString CheckBudgetAccount(const QVariant& account);
