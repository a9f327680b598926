#pragma once
// The grid tools of one window's grid, as the list and report windows offer them:
// the remembered column layout and window position, the server-side filter with its
// saved state, named layouts, the column chooser, and the exports (spreadsheet,
// clipboard, printed list, character-mode print). Each window keeps one and calls it
// from its commands; the layout and filter files live in the working folder.
#include "gridtools/filters.h"
#include "gridtools/grid_export.h"

#include "db/sql_clauses.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class DataSet;
class RecordSet;
class TDBGrid;
class TfrmQRCustomPreview;
class TWriteDefaultIniFile;
class Tdm;

// Any other grid of a window: GridLayout.ini, section owner's name + "." + grid's name,
// only with RememberGridsLayout on; called when the window is created and destroyed.
// Marks a grid whose layout a TGridTools keeps under its window's table.
inline constexpr char kToolsOwnLayout[] = "toolsOwnLayout";
void RestoreGridLayoutFromFile(TDBGrid& grid, const QString& section);
void SaveGridLayoutToFile(const TDBGrid& grid, const QString& section);

class TGridTools : public QObject {
    Q_OBJECT
public:
    // `windowKey`: class name + "_" + table, the name of the window's sections and keys.
    TGridTools(QWidget* window, TDBGrid* grid, const QString& windowKey);

    const QString& windowKey() const { return m_key; }
    void setWindowKey(const QString& key) { m_key = key; }
    // The working folder's files (the workstation's local settings).
    static QString LocalFile(const QString& name);
    static bool RememberGridsLayout();
    static bool RememberFormsLayout();

    // The set the grid shows; a database set's statement becomes the base of filters.
    void bind(RecordSet* set);
    RecordSet* dataSet() const { return m_set; }
    // Reopens the data keeping the position (the window's own refresh).
    std::function<void()> refresh;
    // The window's database module, whose options choose the export's format (none: plain).
    Tdm* dm = nullptr;
    // A filter the opener gives the window (the saved-filter text), used in place of the
    // one saved in Filters.ini.
    QString initialFilter;
    // Origins of the fields from the database's description of the query (on by default).
    bool refreshOrigins = true;

    // GridLayout.ini, section windowKey + "_dbg"; only with RememberGridsLayout on.
    void restoreLayout();
    void saveLayout();
    // FormsLayout.ini, section windowKey; `frame` is the window or its MDI frame.
    void restorePosition(QWidget* frame);
    void savePosition(QWidget* frame);

    // "Филтър": the dialog; true when a new condition was applied.
    bool filter();
    // "Без филтър": back to the base statement.
    void clearFilter();
    // "Запис на филтър": Filters.ini, key windowKey + "_filter".
    void saveFilter();
    // True when a saved filter exists; it is then applied, or, when it cannot be,
    // reported and the list left unfiltered.
    bool applySavedFilter();
    // Applies a state as the dialog would (a screen's initial filter).
    void applyFilter(const FilterState& state);
    bool hasFilter() const { return !m_condition.isEmpty(); }
    const QString& condition() const { return m_condition; }
    const FilterState& filterState() const { return m_state; }
    // The filter as a reader understands it: "Фамилия = Петрова и ...".
    QString filterText() const;
    QVector<FilterField> filterFields();

    // The visible columns in the grid's order with the grid's footers.
    QVector<ExportColumn> exportColumns() const;
    // Title lines of a printout: the caption, with the filter's text when one is applied.
    QString printTitle(const QString& caption) const;

    void exportGrid(const QString& title, bool landscape);   // "Запис"
    void copy(const QString& title);                         // "Копиране"
    TfrmQRCustomPreview* print(const QString& caption, bool landscape);   // "Печат"
    void textPrint(const QString& caption);                  // "Текстов печат", settings kept under the caption
    void chooseColumns();                                    // "Избор на колони"
    void saveView();                                         // "Запис на изглед"
    void loadView();                                         // "Зареждане на изглед"

Q_SIGNALS:
    void filterChanged();

private:
    void setCondition(const FilterState& state, const QString& condition);
    QWidget* m_window;
    TDBGrid* m_grid;
    QString m_key;
    QPointer<RecordSet> m_set;
    SelectClauses m_base;
    bool m_hasBase = false;
    FilterState m_state;
    QString m_condition;
    QVector<FilterField> m_fields;
    bool m_fieldsBuilt = false;
};
