#pragma once
// The data grid of lists and reports: a read-only table over a record set that follows
// the set's current record, with sortable titles and sort markers, multi-level titles,
// tool tips and a footer row of sums, counts and averages.
#include "dataset_model.h"

#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>

class FooterBar;

class TDBGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    void setDataSet(RecordSet* set);
    RecordSet* dataSet() const { return m_model->dataSet(); }
    DataSetModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    void setSortable(bool on);
    bool sortable() const { return m_sortable; }
    void setShowFooters(bool on);
    // Column widths from the field widths or contents; the wanted size of the whole grid.
    void fitColumns();
    QSize contentSize() const;
    // The grid's rows and visible columns as tab-separated text (the clipboard copy).
    QString toText() const;
    void setColumnVisible(int column, bool visible);

Q_SIGNALS:
    void rowActivated();

private:
    void syncFromSet();
    void syncToSet();
    QString fieldAt(int column) const;
    void restoreWidths();

    DataSetModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    const RecordSet* m_fittedSet = nullptr;   // the columns last fitted, widened only after that
    int m_fittedColumns = -1;
    FooterBar* m_footer;
    bool m_sortable = true;
    bool m_showFooters = true;
    bool m_syncing = false;
    // Widths by field, given back after the set is read again (a reread empties the columns).
    QHash<QString, int> m_widths;
    bool m_resetting = false;
};
