#include "gridtools/grid_tools.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "forms_env.h"
#include "grid.h"
#include "gridtools/filter_fields.h"
#include "gridtools/grid_dialogs.h"
#include "gridtools/grid_print.h"
#include "gridtools/grid_state.h"
#include "gridtools/layouts.h"
#include "gridtools/text_print_dialog.h"
#include "message_box.h"
#include "text/ini_file.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QSplitter>

#include <algorithm>
#include <memory>

namespace {

// The working folder's INI files are opened for each use: another window or another
// instance may have written them meanwhile.
std::unique_ptr<TWriteDefaultIniFile> localIni(const QString& name)
{
    return std::make_unique<TWriteDefaultIniFile>(TGridTools::LocalFile(name));
}

const QString& FiltersSection()
{
    static const QString s = QStringLiteral("FILTERS");
    return s;
}

} // namespace

TGridTools::TGridTools(QWidget* window, TDBGrid* grid, const QString& windowKey)
    : QObject(window), m_window(window), m_grid(grid), m_key(windowKey)
{
    // This grid's layout follows its window's table; the window's other grids keep theirs by name.
    if (m_grid) m_grid->setProperty(kToolsOwnLayout, true);
}

QString TGridTools::LocalFile(const QString& name)
{
    if (!Env().local.folder.isEmpty()) return Env().local.folder + name;
    return QDir::current().filePath(name);
}

bool TGridTools::RememberGridsLayout()
{
    // Every window reads it with 0 first, so a fresh Vesk.ini receives "0".
    return Env().local.ini && Env().local.ini->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("RememberGridsLayout"), false);
}

bool TGridTools::RememberFormsLayout()
{
    return Env().local.ini && Env().local.ini->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("RememberFormsLayout"), true);
}

void TGridTools::bind(RecordSet* set)
{
    m_set = set;
    m_fieldsBuilt = false;
    m_fields.clear();
    m_state = {};
    m_condition.clear();
    m_hasBase = false;
    if (auto* db = qobject_cast<DataSet*>(set)) {
        m_base = GeTSelectSQLClauses(db->selectSQL());
        m_hasBase = true;
    }
}

// ---------------------------------------------------------------- layouts

void RestoreGridLayoutFromFile(TDBGrid& grid, const QString& section)
{
    if (!TGridTools::RememberGridsLayout() || !grid.dataSet()) return;
    auto ini = localIni(QStringLiteral("GridLayout.ini"));
    QVector<GridColumnState> columns = ReadGridColumns(grid);
    if (RestoreGridLayout(*ini, section, columns)) ApplyGridColumns(grid, columns);
}

void SaveGridLayoutToFile(const TDBGrid& grid, const QString& section)
{
    if (!TGridTools::RememberGridsLayout() || !grid.dataSet() || !grid.dataSet()->fieldCount()) return;
    auto ini = localIni(QStringLiteral("GridLayout.ini"));
    SaveGridLayout(*ini, section, ReadGridColumns(grid));
}

void TGridTools::restoreLayout() { RestoreGridLayoutFromFile(*m_grid, m_key + QStringLiteral("_dbg")); }

void TGridTools::saveLayout() { SaveGridLayoutToFile(*m_grid, m_key + QStringLiteral("_dbg")); }

// Panels sharing a splitter keep their sizes in a section of their own, the window's
// section extended by "." and the panel's name; a panel the code left unnamed is named by
// its splitter and place.
static QVector<std::pair<QSplitter*, QStringList>> splitterPanels(QWidget* window)
{
    QVector<std::pair<QSplitter*, QStringList>> result;
    const QList<QSplitter*> splitters = window->findChildren<QSplitter*>();
    for (int n = 0; n < splitters.size(); ++n) {
        QSplitter* split = splitters[n];
        const QString splitName = split->objectName().isEmpty() ? QStringLiteral("Splitter%1").arg(n + 1) : split->objectName();
        QStringList names;
        for (int i = 0; i < split->count(); ++i) {
            const QString own = split->widget(i)->objectName();
            names << (own.isEmpty() ? QStringLiteral("%1_%2").arg(splitName).arg(i + 1) : own);
        }
        result.push_back({split, names});
    }
    return result;
}

void TGridTools::restorePosition(QWidget* frame)
{
    if (!frame || !RememberFormsLayout()) return;
    auto ini = localIni(QStringLiteral("FormsLayout.ini"));
    for (const auto& [split, names] : splitterPanels(m_window)) {
        QList<int> sizes;
        for (const QString& name : names) {
            QRect g;
            bool maximized = false;
            if (!RestoreFormPosition(*ini, m_key + QLatin1Char('.') + name, &g, &maximized) || !g.isValid()) break;
            sizes << (split->orientation() == Qt::Horizontal ? g.width() : g.height());
        }
        if (sizes.size() == names.size() && !sizes.isEmpty()) split->setSizes(sizes);
    }
    QRect g;
    bool maximized = false;
    if (!RestoreFormPosition(*ini, m_key, &g, &maximized)) return;
    if (g.isValid()) frame->setGeometry(g);
    if (maximized) frame->showMaximized();
}

void TGridTools::savePosition(QWidget* frame)
{
    if (!frame || !RememberFormsLayout()) return;
    auto ini = localIni(QStringLiteral("FormsLayout.ini"));
    SaveFormPosition(*ini, m_key, frame->isMaximized() ? frame->normalGeometry() : frame->geometry(), frame->isMaximized());
    for (const auto& [split, names] : splitterPanels(m_window))
        for (int i = 0; i < names.size(); ++i) SaveFormPosition(*ini, m_key + QLatin1Char('.') + names[i], split->widget(i)->geometry(), false);
}

// ---------------------------------------------------------------- filters

QVector<FilterField> TGridTools::filterFields()
{
    if (!m_fieldsBuilt && m_set) {
        QHash<QString, QString> origins;
        auto* db = qobject_cast<DataSet*>(m_set.data());
        if (db && refreshOrigins) origins = QueryOrigins(*db);
        m_fields = BuildFilterFields(*m_set, origins, true);
        m_fieldsBuilt = true;
    }
    return m_fields;
}

void TGridTools::setCondition(const FilterState& state, const QString& condition)
{
    auto* db = qobject_cast<DataSet*>(m_set.data());
    if (!db || !m_hasBase) return;
    const DataSetParams params = SaveDataSetParams(*db);
    AddConditionToWhereClause(*db, m_base, condition);
    RestoreDataSetParams(*db, params);
    m_state = state;
    m_condition = condition;
    if (refresh) refresh();
    else db->open();
    Q_EMIT filterChanged();
}

bool TGridTools::filter()
{
    if (!m_set || !m_set->isActive()) return false;
    TfrmFilterDialog dialog(filterFields(), m_window);
    dialog.setState(m_state);
    if (dialog.exec() != QDialog::Accepted) return false;
    const FilterState state = dialog.state();
    const QString condition = FilterCondition(m_fields, state);
    try {
        setCondition(state, condition);
    } catch (...) {
        // A condition the server refuses leaves the list as it was before.
        setCondition({}, QString());
        throw;
    }
    return true;
}

void TGridTools::clearFilter() { setCondition({}, QString()); }

void TGridTools::applyFilter(const FilterState& state) { setCondition(state, FilterCondition(filterFields(), state)); }

void TGridTools::saveFilter()
{
    auto ini = localIni(QStringLiteral("Filters.ini"));
    SaveFilter(*ini, m_key + QStringLiteral("_filter"), m_state);
}

bool TGridTools::applySavedFilter()
{
    auto ini = localIni(QStringLiteral("Filters.ini"));
    const QString key = m_key + QStringLiteral("_filter");
    if (initialFilter.isEmpty() && !ini->ValueExists(FiltersSection(), key)) return false;
    try {
        FilterState state;
        if (!initialFilter.isEmpty()) state = DeserializeFilter(DecodeHex(initialFilter));
        else if (!LoadFilter(*ini, key, &state)) return false;
        // The fields to filter by are known once the data are open.
        if (m_set && !m_set->isActive()) {
            if (refresh) refresh();
            else m_set->open();
        }
        // A term over a field the list no longer has would widen the list unnoticed.
        const QVector<FilterField> fields = filterFields();
        for (const FilterTerm& t : state.terms)
            if (std::none_of(fields.begin(), fields.end(), [&](const FilterField& f) {
                    return f.qualifiedName().compare(t.field, Qt::CaseInsensitive) == 0 || f.sqlName.compare(t.field, Qt::CaseInsensitive) == 0;
                }))
                throw AppError(QStringLiteral("Полето %1 не е в списъка").arg(t.field));
        applyFilter(state);
    } catch (const VeskError&) {
        try {
            setCondition({}, QString());
        } catch (const VeskError&) {
        }
        ShowMessageBox(QStringLiteral("Грешка при прилагането на филтъра!\nФилтъра няма да бъде приложен!"), MsgKind::Error);
    }
    return true;
}

QString TGridTools::filterText() const
{
    if (m_condition.isEmpty()) return {};
    QStringList parts;
    for (const FilterTerm& t : m_state.terms) {
        QString label = t.field;
        for (const FilterField& f : m_fields)
            if (f.qualifiedName().compare(t.field, Qt::CaseInsensitive) == 0) label = f.label;
        QString part = label + QLatin1Char(' ') + FilterOpCaptions().value(int(t.op));
        if (t.op != FilterOp::IsNull && t.op != FilterOp::IsNotNull) part += QLatin1Char(' ') + t.value;
        if (t.op == FilterOp::Between) part += QStringLiteral(" и ") + t.value2;
        parts << part;
    }
    return parts.join(m_state.matchAll ? QStringLiteral("; ") : QStringLiteral(" или "));
}

// ---------------------------------------------------------------- outputs

QVector<ExportColumn> TGridTools::exportColumns() const { return GridExportColumns(*m_grid); }

QString TGridTools::printTitle(const QString& caption) const
{
    const QString f = filterText();
    return f.isEmpty() ? caption : caption + QLatin1Char(' ') + f;
}

void TGridTools::exportGrid(const QString& title, bool landscape)
{
    if (!m_set) throw AppError(QStringLiteral("Данните не са отворени за четене!"));
    CheckExportable(*m_set);
    const QVector<ExportColumn> columns = exportColumns();
    const std::unique_ptr<MemTable> rows = GridSnapshot(*m_grid, columns);
    const bool xml = dm && dm->Connected() && ReadXmlOption(*dm);
    std::unique_ptr<TWriteDefaultIniFile> own;
    if (!Env().local.ini) own = localIni(QStringLiteral("Vesk.ini"));
    TfrmExportXls dialog(*rows, columns, title, landscape, xml, own ? *own : *Env().local.ini, m_window);
    dialog.exec();
}

void TGridTools::copy(const QString& title)
{
    if (!m_set || !m_set->isActive()) return;
    const QVector<ExportColumn> columns = exportColumns();
    const std::unique_ptr<MemTable> rows = GridSnapshot(*m_grid, columns);
    CopyGridToClipboard(*rows, columns, title);
}

TfrmQRCustomPreview* TGridTools::print(const QString& caption, bool landscape)
{
    if (!m_set || !m_set->isActive()) return nullptr;
    // The pages are laid out before the preview returns: the rows need not outlive it.
    const QVector<ExportColumn> columns = exportColumns();
    const std::unique_ptr<MemTable> rows = GridSnapshot(*m_grid, columns);
    return PrintGrid(*rows, columns, {printTitle(caption)}, landscape, m_window);
}

void TGridTools::textPrint(const QString& caption)
{
    if (!m_set) return;
    // The settings belong to the window, whatever filter its title shows.
    TextPrint(*m_set, printTitle(caption), m_window, caption);
}

void TGridTools::chooseColumns()
{
    const QVector<GridColumnState> columns = ReadGridColumns(*m_grid);
    QStringList captions;
    for (const GridColumnState& c : columns) {
        const int column = m_grid->model()->columnOf(c.field);
        captions << (column >= 0 ? m_grid->model()->columnTitle(column) : c.field);
    }
    TfrmColumnChooser dialog(columns, captions, m_window);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyGridColumns(*m_grid, dialog.columns());
}

void TGridTools::saveView()
{
    std::unique_ptr<TfrmLayoutName> dialog(TfrmLayoutName::forSave(m_window));
    if (dialog->exec() != QDialog::Accepted) return;
    const QString file = LocalFile(QStringLiteral("GridLayout.cfg"));
    NamedLayouts layouts = ReadNamedLayouts(file);
    layouts.save(m_key, m_grid->objectName(), dialog->name(), ReadGridColumns(*m_grid));
    WriteNamedLayouts(file, layouts);
}

void TGridTools::loadView()
{
    const NamedLayouts layouts = ReadNamedLayouts(LocalFile(QStringLiteral("GridLayout.cfg")));
    std::unique_ptr<TfrmLayoutName> dialog(TfrmLayoutName::forLoad(layouts.layoutNames(m_key, m_grid->objectName()), m_window));
    if (dialog->exec() != QDialog::Accepted) return;
    QVector<GridColumnState> columns = ReadGridColumns(*m_grid);
    if (layouts.load(m_key, m_grid->objectName(), dialog->name(), columns)) ApplyGridColumns(*m_grid, columns);
}
