#pragma once
// The window classes every screen derives from: TfrmBaseForm (keyboard behaviour,
// notifications), TfrmBaseMasterForm (an entity of DB_FORMS and the user's rights for
// it), TfrmBaseMasterDBGridForm (the generic list: toolbar, grid, new/edit/delete and
// the grid tools) and TfrmBaseMasterReportsForm (a period, "Справка" and a grid).
#include "datasets.h"
#include "db/db_helpers.h"
#include "grid.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolBar;
class QVBoxLayout;
class TfrmBaseEditForm;
class TGridTools;
class QDateEdit;
class QCheckBox;

// Makes an edit dialog of a screen's own class.
using EditDialogFactory = std::function<TfrmBaseEditForm*(QWidget* parent)>;

class TfrmBaseForm : public QWidget {
    Q_OBJECT
public:
    enum Notification { Shown = 0, Created = 1, Activated = 2, Destroyed = 3, Closed = 4 };
    explicit TfrmBaseForm(QWidget* parent = nullptr);
    ~TfrmBaseForm() override;
    // Callbacks told of every window's life: created, shown, activated, destroyed, closed.
    static void AddNotification(std::function<void(QWidget*, int)> callback);
    static void Notify(QWidget* window, int code);
    // Closes the window, or the MDI frame around it.
    void closeWindow();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    QList<TDBGrid*> otherGrids() const;
    QString otherGridSection(const TDBGrid& grid) const;
    bool m_createdSent = false;
};

class TfrmBaseMasterForm : public TfrmBaseForm {
    Q_OBJECT
public:
    // Reads the rights byte and refuses (AccessDenied) without the view bit.
    explicit TfrmBaseMasterForm(const FormStrings& fs, QWidget* parent = nullptr);
    const FormStrings& formStrings() const { return m_fs; }
    int rights() const { return m_rights; }
    bool canEditByRights() const { return m_rights & 2; }
    virtual bool CheckRights();
    // Bits 2..7 of the rights byte (values 4..128); screens with their own rights override.
    virtual void ApplyExtraRight(int number, bool granted);
    void ApplyExtraRights();
    virtual void FitToContent() {}
    bool autoSize = true;
    int printOrientation = 0;
    QVariant userData;

protected:
    FormStrings m_fs;
    int m_rights = 0;
};

class TfrmBaseMasterDBGridForm : public TfrmBaseMasterForm {
    Q_OBJECT
public:
    explicit TfrmBaseMasterDBGridForm(const FormStrings& fs, QWidget* parent = nullptr);
    ~TfrmBaseMasterDBGridForm() override;

    virtual void SetDataSet(RecordSet* set);
    RecordSet* dataSet() const { return m_set; }
    DataSet* dbDataSet() const { return qobject_cast<DataSet*>(m_set); }
    TDBGrid* grid() const { return m_grid; }

    // Settings.
    QString keyFields = QStringLiteral("ID");
    bool locateAfterEdit = true;
    bool commitOnPost = true;
    bool refreshAfterCommit = false;
    bool postNewAtOnce = false;
    bool postEditAtOnce = false;
    bool checkReferencesOnDelete = true;
    bool openOnBind = true;
    bool filterEnabled = false;
    int shortcutLevel = 0;
    EditDialogFactory newRecordDialog;
    EditDialogFactory editDialog;
    EditDialogFactory autoEditClass;
    std::function<void()> afterEdit;
    std::function<void()> afterDelete;
    // For a list of detail rows: new rows only while this master has a current record.
    QPointer<RecordSet> masterDataSet;
    bool masterHasRecord() const;
    bool readOnly() const { return m_readOnly; }
    // A dependent pane never allows more than the screen it belongs to.
    void limitRightsTo(int screenRights);
    void setReadOnly(bool on);
    // Puts a screen's own commands on the toolbar right after new, edit and delete, where
    // a narrow window does not push them into the overflow.
    void placeAfterEditing(const QList<QAction*>& actions);
    // Hides a generic command for good ("new", "edit", "delete").
    void hideCommand(QAction* action);

    virtual bool CanEditRecord(bool withMessage);
    virtual bool EditRecord();
    virtual bool DeleteRecord();
    virtual void RefreshData();
    virtual void SetupColumns();
    virtual TfrmBaseEditForm* RunEditDialog(bool inserting);
    void FitToContent() override;
    void ApplyShortcutLevel(int level);
    void updateActions();
    TGridTools* gridTools() const { return m_tools; }

    QAction* actNew;
    QAction* actEdit;
    QAction* actDelete;
    QAction* actRefresh;
    QAction* actFilter;
    QAction* actNoFilter;
    QAction* actSaveFilter;
    QAction* actPrint;
    QAction* actTextPrint;
    QAction* actExport;
    QAction* actCopy;
    QAction* actColumns;
    QAction* actSaveView;
    QAction* actLoadView;
    QAction* actHistory;
    QAction* actExit;

protected:
    QAction* addCommand(const QString& caption, const QKeySequence& key, std::function<void()> run);
    // New, edit and delete refuse on a read-only list even when reached some other way.
    void refuseWhenReadOnly() const;
    void newRecord();
    void editRecordCommand();
    void showHistory();
    void showEvent(QShowEvent* e) override;

    QToolBar* m_toolBar;
    TDBGrid* m_grid;
    QVBoxLayout* m_layout;
    RecordSet* m_set = nullptr;
    bool m_readOnly = false;
    bool m_readOnlyByData = false;
    QString m_mainTable;
    bool m_historyAvailable = false;
    QList<QAction*> m_hiddenForGood;
    TGridTools* m_tools;
    QPointer<QWidget> m_frame;   // the MDI frame whose position is remembered
    QHash<QAction*, QKeySequence> m_baseShortcuts;
};

class TfrmBaseMasterReportsForm : public TfrmBaseMasterForm {
    Q_OBJECT
public:
    explicit TfrmBaseMasterReportsForm(const FormStrings& fs, QWidget* parent = nullptr);
    ~TfrmBaseMasterReportsForm() override;
    // The query the report runs; DATE_FROM and DATE_TO are set when it has them.
    void setQuery(DataSet* query);
    DataSet* query() const { return m_query; }
    TDBGrid* grid() const { return m_grid; }
    // Validates the period, passes it to the query and runs it.
    virtual bool RunReport();
    // The checked dates are dates and the first is not after the second (the operator is told).
    bool CheckPeriod();
    QVariant dateFrom() const;
    QVariant dateTo() const;
    void FitToContent() override;
    // The filter commands work only for reports made with filtering.
    bool filterEnabled = false;
    TGridTools* gridTools() const { return m_tools; }
    void updateActions();

    QAction* actRun;
    QAction* actPrint;
    QAction* actExport;
    QAction* actFilter;
    QAction* actNoFilter;
    QAction* actColumns;
    QAction* actSaveView;
    QAction* actLoadView;
    QAction* actTextPrint;
    QAction* actCopy;
    QAction* actExit;
    QCheckBox* chkFrom;
    QCheckBox* chkTo;
    class QLineEdit* edFrom;
    class QLineEdit* edTo;

protected:
    QToolBar* m_toolBar;
    TDBGrid* m_grid;
    DataSet* m_query = nullptr;
    TGridTools* m_tools;
    bool m_layoutRestored = false;
};

// Creates a list window of class T (or brings the open one of the same class over the
// same entity forward) and binds it to `set`; modal windows always are new and run here.
struct ListWindowOptions {
    EditDialogFactory editDialog;
    EditDialogFactory autoEditClass;
    bool autoSize = true;
    bool modal = false;
    bool refreshAfterCommit = false;
    QString filterText;
    QVariant userData;
    std::function<void(TfrmBaseMasterDBGridForm&)> configure;
};

using ListWindowFactory = std::function<TfrmBaseMasterDBGridForm*(const FormStrings&)>;
TfrmBaseMasterDBGridForm* OpenListWindow(const char* className, const ListWindowFactory& make, const FormStrings& fs,
                                         RecordSet* set, const ListWindowOptions& options = {});

template <typename T = TfrmBaseMasterDBGridForm>
T* OpenListWindow(const FormStrings& fs, RecordSet* set, const ListWindowOptions& options = {})
{
    return static_cast<T*>(OpenListWindow(T::staticMetaObject.className(),
                                          [](const FormStrings& f) { return new T(f); }, fs, set, options));
}

using ReportWindowFactory = std::function<TfrmBaseMasterReportsForm*(const FormStrings&)>;
TfrmBaseMasterReportsForm* OpenReportWindow(const char* className, const ReportWindowFactory& make,
                                            const FormStrings& fs, bool modal = false, bool withFilter = false);

// The open MDI child of this class over this entity, if any.
TfrmBaseMasterForm* FindOpenWindow(const char* className, const FormStrings& fs);

// "История на промените" of a record: the USER_ACTIONS rows of its table and key.
void ShowHistory(Tdm& dm, const QString& table, const QVariant& key, bool readOnly);
