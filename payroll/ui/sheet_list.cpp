/*
 * Keeps one month's payroll sheets in a memory table for a grid. fill reads them through
 * PayrollSheets, optionally filtered by a predicate, and names the sheet each correction corrects
 * or is corrected by. attach binds a grid that colours closed rows, and PlaceSheetsBeside moves
 * the report's grid into a splitter with the sheets' grid on its left. The table is created with
 * the QObject parent passed in.
 */
#include "sheet_list.h"

#include "sheet_report_store.h"

#include "text/formats.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <QColor>

namespace {

// Background of rows whose STAT is 1.
const QColor kClosedColour(0xFF, 0xDD, 0xDD);

// "N 1 за Март 2020": a sheet as the corrections name it.
QString sheetReference(const std::optional<SheetInfo>& s)
{
    // No sheet gives an empty text. MonthNames is indexed from 0, so month 3 reads entry 2.
    if (!s) return {};
    return QStringLiteral("N %1 за %2 %3")
        .arg(s->number)
        .arg(Formats::MonthNames().value(s->forMonth.month() - 1))
        .arg(s->forMonth.year());
}

}

// The fields are declared before open. ID, STAT, ROW_TYPE_ID and FOR_MONTH are carried for the
// code and hidden from the grid.
MonthSheetList::MonthSheetList(QObject* parent) : m_table(new MemTable(parent))
{
    m_table->addField(QStringLiteral("ID"), FbColumn::Kind::Integer);
    m_table->addField(QStringLiteral("DAT"), FbColumn::Kind::Date, 0, QStringLiteral("Дата на начис./изпл."));
    m_table->addField(QStringLiteral("TYPE_NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Ведомост"));
    m_table->addField(QStringLiteral("ROW_TYPE_N"), FbColumn::Kind::Integer, 0, QStringLiteral("N"));
    m_table->addField(QStringLiteral("CORRECTS"), FbColumn::Kind::Text, 30, QStringLiteral("Коригира"));
    m_table->addField(QStringLiteral("CORRECTED_BY"), FbColumn::Kind::Text, 30, QStringLiteral("Коригирана от"));
    m_table->addField(QStringLiteral("STAT_TEXT"), FbColumn::Kind::Text, 3, QStringLiteral("Прикл."));
    m_table->addField(QStringLiteral("STAT"), FbColumn::Kind::Integer);
    m_table->addField(QStringLiteral("ROW_TYPE_ID"), FbColumn::Kind::Integer);
    m_table->addField(QStringLiteral("FOR_MONTH"), FbColumn::Kind::Date);
    for (const char* hidden : {"ID", "STAT", "ROW_TYPE_ID", "FOR_MONTH"})
        m_table->fieldSettings(QLatin1String(hidden)).visible = false;
    m_table->fieldSettings(QStringLiteral("DAT")).displayFormat = QStringLiteral("dd.MM.yyyy");
    m_table->open();
}

void MonthSheetList::attach(TDBGrid& grid)
{
    grid.setSortable(false);
    grid.setShowFooters(false);
    grid.setDataSet(m_table);
    // The colour comes from each row's own STAT, read when that row is styled.
    grid.model()->rowStyle = [](const RecordSet& set, int row, DataSetModel::RowStyle& style) {
        if (set.rowValue(row, set.fieldIndex(QStringLiteral("STAT"))).toInt() == 1) style.background = kClosedColour;
    };
}

void MonthSheetList::fill(PayrollSheets& sheets, FbTransaction& t, const QDate& month, int locateId,
                          const std::function<bool(const SheetInfo&, const std::vector<SheetInfo>&)>& keep)
{
    m_table->emptyTable();
    const std::vector<SheetInfo> all = sheets.SheetsOfMonth(month);
    for (const SheetInfo& s : all) {
        // keep also sees the whole month's list, so it can judge a sheet against the others; an
        // empty function keeps every sheet.
        if (keep && !keep(s, all)) continue;
        m_table->append();
        m_table->setValue(QStringLiteral("ID"), s.id);
        m_table->setValue(QStringLiteral("DAT"), s.dat.isValid() ? QVariant(s.dat) : QVariant());
        m_table->setValue(QStringLiteral("TYPE_NAME"), SheetKindName(t, s.kind));
        m_table->setValue(QStringLiteral("ROW_TYPE_N"), s.number);
        // A zero id means there is no correction link, so the cell stays empty.
        if (s.correctVedoId) m_table->setValue(QStringLiteral("CORRECTS"), sheetReference(sheets.Sheet(s.correctVedoId)));
        if (s.correctFromVedoId)
            m_table->setValue(QStringLiteral("CORRECTED_BY"), sheetReference(sheets.Sheet(s.correctFromVedoId)));
        m_table->setValue(QStringLiteral("STAT_TEXT"), s.stat == 1 ? QStringLiteral("да") : QStringLiteral("не"));
        m_table->setValue(QStringLiteral("STAT"), s.stat);
        m_table->setValue(QStringLiteral("ROW_TYPE_ID"), s.kind);
        m_table->setValue(QStringLiteral("FOR_MONTH"), s.forMonth);
        m_table->post();
    }
    // Falls back to the first row when no id is asked for or the id isn't in the list.
    if (!locateId || !m_table->locate(QStringLiteral("ID"), locateId)) m_table->first();
}

int MonthSheetList::currentId() const
{
    // 0 on an empty table or when there is no current record.
    return m_table->isEmpty() || m_table->recNo() < 0 ? 0 : m_table->value(QStringLiteral("ID")).toInt();
}

TDBGrid* PlaceSheetsBeside(MonthSheetList& list, TDBGrid* reportGrid, QVBoxLayout* layout, QWidget* owner)
{
    auto* sheets = new TDBGrid(owner);
    sheets->setObjectName(QStringLiteral("gridSheets"));
    list.attach(*sheets);
    // The report grid leaves the layout and goes into the splitter after the sheets' panel. Only
    // it stretches, starting at 800 against 380.
    layout->removeWidget(reportGrid);
    auto* split = new QSplitter(Qt::Horizontal, owner);
    auto* left = new QWidget(split);
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new QLabel(QStringLiteral(" Ведомости за месеца"), left));
    ll->addWidget(sheets);
    split->addWidget(left);
    split->addWidget(reportGrid);
    split->setStretchFactor(1, 1);
    split->setSizes({380, 800});
    layout->addWidget(split, 1);
    return sheets;
}
