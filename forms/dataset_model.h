#pragma once
// The one table model of every grid: the visible fields of a record set as columns,
// display texts, coded fields through their texts, row styles (EDITABLE 0 light grey,
// STATUS 0 struck out in grey, or a screen's own), multi-level titles "A|B" and footers.
#include "db/dataset.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>

#include <functional>

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Footer { None, Sum, Count, Average };
    struct RowStyle {
        QVariant background;
        QVariant foreground;
        bool strikeOut = false;
    };

    explicit DataSetModel(QObject* parent = nullptr);
    void setDataSet(RecordSet* set);
    RecordSet* dataSet() const { return m_set; }

    // The field shown in a column.
    int fieldOf(int column) const { return column >= 0 && column < m_columns.size() ? m_columns[column] : -1; }
    int columnOf(const QString& field) const;
    QString columnTitle(int column) const;
    // Number of title levels ("A|B" has two).
    int titleLevels() const;

    void setFooter(const QString& field, Footer kind);
    bool hasFooters() const { return !m_footers.isEmpty(); }
    Footer footerOf(const QString& field) const { return m_footers.value(field.toUpper(), Footer::None); }
    QString footerText(int column) const;

    // A screen's own colouring of a row (after the built-in styles).
    std::function<void(const RecordSet&, int row, RowStyle&)> rowStyle;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cellText(int row, int column) const;

Q_SIGNALS:
    void footersChanged();

private:
    void rebuildColumns();
    RowStyle styleOf(int row) const;

    QPointer<RecordSet> m_set;
    QVector<int> m_columns;
    QHash<QString, Footer> m_footers;
    int m_editableField = -1;
    int m_statusField = -1;
    bool m_resetting = false;
};
