#pragma once
// The grid tools' dialogs, over plain lists of fields and columns so that any grid
// can use them: the filter dialog, the column chooser, the named-layout dialog and
// the spreadsheet export dialog.
#include "gridtools/filters.h"
#include "gridtools/grid_export.h"
#include "gridtools/layouts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QTableWidget;
class RecordSet;
class TWriteDefaultIniFile;

class TfrmFilterDialog : public QDialog {
    Q_OBJECT
public:
    TfrmFilterDialog(const QVector<FilterField>& fields, QWidget* parent = nullptr);
    void setState(const FilterState& state);
    FilterState state() const;
    // The condition of the rows shown; ConversionError for a value of the wrong type.
    QString condition() const { return FilterCondition(m_fields, state()); }
    void addTerm(const FilterTerm& term = {});
    void clearTerms();   // "Без филтър"
    QTableWidget* table() const { return m_table; }

    void accept() override;   // refuses values that are not of their field's type

private:
    QVector<FilterField> m_fields;
    QTableWidget* m_table;
    QRadioButton* m_all;
    QRadioButton* m_any;
};

class TfrmColumnChooser : public QDialog {
    Q_OBJECT
public:
    // `captions` by field; the list is in the columns' order, checked when visible.
    TfrmColumnChooser(const QVector<GridColumnState>& columns, const QStringList& captions, QWidget* parent = nullptr);
    // The columns in the new order with their visibility.
    QVector<GridColumnState> columns() const;
    QListWidget* list() const { return m_list; }
    void accept() override;   // refuses a choice of no column

private:
    QVector<GridColumnState> m_columns;
    QListWidget* m_list;
};

class TfrmLayoutName : public QDialog {
    Q_OBJECT
public:
    // Saving: a typed name. Loading: a choice from `names`.
    static TfrmLayoutName* forSave(QWidget* parent = nullptr);
    static TfrmLayoutName* forLoad(const QStringList& names, QWidget* parent = nullptr);
    QString name() const;
    QLineEdit* edit() const { return m_edit; }
    QListWidget* list() const { return m_list; }
    QString hintText() const;
    void accept() override;

private:
    explicit TfrmLayoutName(bool save, QWidget* parent);
    bool m_save;
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_hint = nullptr;
};

// "Запис в MS Excel формат": the file name (remembered in EXPORT_TO_XLS/LastFileName),
// "Покажи в Excel", the progress of the rows written.
class TfrmExportXls : public QDialog {
    Q_OBJECT
public:
    TfrmExportXls(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape,
                  bool xmlSpreadsheet, TWriteDefaultIniFile& config, QWidget* parent = nullptr);
    QLineEdit* fileEdit() const { return m_file; }
    QCheckBox* showCheck() const { return m_show; }
    // "Запис": true when the file was written.
    bool write();

private:
    RecordSet& m_set;
    QVector<ExportColumn> m_columns;
    QString m_title;
    bool m_landscape, m_xml;
    TWriteDefaultIniFile& m_config;
    QLineEdit* m_file;
    QCheckBox* m_show;
    QProgressBar* m_progress;
    QLabel* m_status;
};
