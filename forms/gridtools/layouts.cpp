#include "gridtools/layouts.h"

#include "db/errors.h"
#include "report/report_export.h"
#include "text/ini_file.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>

QString ListGridSection(const QString& className, const QString& tableName)
{
    return className + QLatin1Char('_') + tableName + QStringLiteral("_dbg");
}

namespace {

// Applies "position,width,visible" style lists; a part that is not a number keeps the old value.
void setIfNumber(const QString& text, int* target)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok) *target = v;
}

// Moves every column with a stored position to it, in ascending order of positions.
void applyPositions(QVector<GridColumnState>& columns, std::map<int, QString> wanted)
{
    std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (const auto& [pos, field] : wanted) {
        auto it = std::find_if(columns.begin(), columns.end(), [&](const GridColumnState& c) { return c.field == field; });
        if (it == columns.end()) continue;
        GridColumnState c = *it;
        columns.erase(it);
        columns.insert(std::clamp(pos, 0, int(columns.size())), c);
    }
    for (int i = 0; i < columns.size(); ++i) columns[i].position = i;
}

} // namespace

void SaveGridLayout(TWriteDefaultIniFile& ini, const QString& section, const QVector<GridColumnState>& columns)
{
    TWriteDefaultIniFile::UpdateScope scope(ini);
    ini.EraseSection(section);
    for (const GridColumnState& c : columns)
        ini.WriteString(section, c.field, QStringLiteral("%1,%2,%3,%4,%5").arg(c.position).arg(c.width).arg(c.visible ? 1 : 0).arg(c.sortMarker).arg(c.sortIndex));
}

bool RestoreGridLayout(TWriteDefaultIniFile& ini, const QString& section, QVector<GridColumnState>& columns)
{
    if (!ini.SectionExists(section)) return false;
    std::map<int, QString> positions;
    for (GridColumnState& c : columns) {
        const QString v = ini.ReadString(section, c.field, QString(), false);
        if (v.isEmpty()) continue;
        const QStringList p = v.split(QLatin1Char(','));
        int pos = -1, visible = c.visible ? 1 : 0;
        setIfNumber(p.value(0), &pos);
        setIfNumber(p.value(1), &c.width);
        setIfNumber(p.value(2), &visible);
        setIfNumber(p.value(3), &c.sortMarker);
        setIfNumber(p.value(4), &c.sortIndex);
        c.visible = visible != 0;
        if (pos >= 0) positions[pos] = c.field;
    }
    applyPositions(columns, positions);
    return true;
}

// FormState as the windows' own states number them: 0 normal, 2 maximised. A maximised
// window writes only its state, so that the normal position stays for the next run.
void SaveFormPosition(TWriteDefaultIniFile& ini, const QString& formName, const QRect& g, bool maximized)
{
    TWriteDefaultIniFile::UpdateScope scope(ini);
    ini.WriteInteger(formName, QStringLiteral("FormState"), maximized ? 2 : 0);
    if (maximized) return;
    ini.WriteInteger(formName, QStringLiteral("Top"), g.y());
    ini.WriteInteger(formName, QStringLiteral("Left"), g.x());
    ini.WriteInteger(formName, QStringLiteral("Width"), g.width());
    ini.WriteInteger(formName, QStringLiteral("Height"), g.height());
}

bool RestoreFormPosition(TWriteDefaultIniFile& ini, const QString& formName, QRect* g, bool* maximized)
{
    if (!ini.SectionExists(formName)) return false;
    *maximized = ini.ReadInteger(formName, QStringLiteral("FormState"), 0, false) == 2;
    const int w = ini.ReadInteger(formName, QStringLiteral("Width"), 0, false);
    const int h = ini.ReadInteger(formName, QStringLiteral("Height"), 0, false);
    *g = w > 0 && h > 0 ? QRect(ini.ReadInteger(formName, QStringLiteral("Left"), 0, false), ini.ReadInteger(formName, QStringLiteral("Top"), 0, false), w, h)
                        : QRect();
    return g->isValid() || *maximized;
}

QString LayoutElementName(const QString& typed)
{
    static const QString removed = QStringLiteral("!\"#&'+,/:<=>@");
    QString s;
    for (QChar c : typed.trimmed()) {
        if (removed.contains(c)) continue;
        if (c.isSpace()) s += QLatin1Char('_');
        else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')) s += c;
        else s += QLatin1Char('_');
    }
    if (s.isEmpty()) return s;
    if (!s[0].isLetter() && s[0] != QLatin1Char('_')) s.prepend(QLatin1Char('_'));
    // Names starting with "xml" are reserved by XML.
    if (s.startsWith(QLatin1String("xml"), Qt::CaseInsensitive)) s.prepend(QLatin1Char('_'));
    return s;
}

// ---------------------------------------------------------------- NamedLayouts

NamedLayouts NamedLayouts::fromXml(const QByteArray& xml, bool* ok)
{
    NamedLayouts out;
    QXmlStreamReader r(xml);
    QStringList path;
    bool sawRoot = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            path << r.name().toString();
            const int depth = int(path.size());
            if (depth == 1) {
                if (path[0] != QLatin1String("configuration")) break;
                sawRoot = true;
            } else if (depth == 5 && path[4] == QLatin1String("add")) {
                Grid* g = out.grid(path[1], path[2], true);
                auto it = std::find_if(g->layouts.begin(), g->layouts.end(), [&](const Layout& l) { return l.name == path[3]; });
                if (it == g->layouts.end()) {
                    g->layouts.append({path[3], {}});
                    it = g->layouts.end() - 1;
                }
                it->entries.append({r.attributes().value(QLatin1String("key")).toString().toUpper(),
                                    r.attributes().value(QLatin1String("value")).toString()});
            } else if (depth == 4) {
                Grid* g = out.grid(path[1], path[2], true);
                if (std::none_of(g->layouts.begin(), g->layouts.end(), [&](const Layout& l) { return l.name == path[3]; }))
                    g->layouts.append({path[3], {}});
            }
        } else if (r.isEndElement()) {
            path.removeLast();
        }
    }
    const bool good = sawRoot && !r.hasError();
    if (ok) *ok = good;
    // A damaged file still gives the layouts read before the damage.
    return sawRoot ? out : NamedLayouts{};
}

QByteArray NamedLayouts::toXml() const
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("configuration"));
    for (const Window& win : m_windows) {
        w.writeStartElement(win.name);
        for (const Grid& g : win.grids) {
            w.writeStartElement(g.name);
            for (const Layout& l : g.layouts) {
                w.writeStartElement(l.name);
                for (const Entry& e : l.entries) {
                    w.writeEmptyElement(QStringLiteral("add"));
                    w.writeAttribute(QStringLiteral("key"), e.key);
                    w.writeAttribute(QStringLiteral("value"), e.value);
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

NamedLayouts::Grid* NamedLayouts::grid(const QString& window, const QString& gridName, bool create)
{
    auto wi = std::find_if(m_windows.begin(), m_windows.end(), [&](const Window& w) { return w.name == window; });
    if (wi == m_windows.end()) {
        if (!create) return nullptr;
        m_windows.append({window, {}});
        wi = m_windows.end() - 1;
    }
    auto gi = std::find_if(wi->grids.begin(), wi->grids.end(), [&](const Grid& g) { return g.name == gridName; });
    if (gi == wi->grids.end()) {
        if (!create) return nullptr;
        wi->grids.append({gridName, {}});
        gi = wi->grids.end() - 1;
    }
    return &*gi;
}

const NamedLayouts::Grid* NamedLayouts::grid(const QString& window, const QString& gridName) const
{
    return const_cast<NamedLayouts*>(this)->grid(window, gridName, false);
}

QStringList NamedLayouts::layoutNames(const QString& window, const QString& gridName) const
{
    QStringList names;
    if (const Grid* g = grid(LayoutElementName(window), LayoutElementName(gridName)))
        for (const Layout& l : g->layouts) names << l.name;
    return names;
}

void NamedLayouts::save(const QString& window, const QString& gridName, const QString& name, const QVector<GridColumnState>& columns)
{
    const QString element = LayoutElementName(name);
    if (element.isEmpty()) throw AppError(QStringLiteral("Трябва да въведете наименование на изгледа!"));
    Grid* g = grid(LayoutElementName(window), LayoutElementName(gridName), true);
    Layout layout{element, {}};
    for (const GridColumnState& c : columns)
        layout.entries.append({(gridName + QLatin1Char('.') + c.field).toUpper(),
                               QStringLiteral("%1,%2,%3,%4,%5,0,0").arg(c.position).arg(c.width).arg(c.sortMarker).arg(c.visible ? 1 : 0).arg(c.sortIndex)});
    auto it = std::find_if(g->layouts.begin(), g->layouts.end(), [&](const Layout& l) { return l.name == element; });
    if (it != g->layouts.end()) *it = layout;
    else g->layouts.append(layout);
}

bool NamedLayouts::load(const QString& window, const QString& gridName, const QString& name, QVector<GridColumnState>& columns) const
{
    const Grid* g = grid(LayoutElementName(window), LayoutElementName(gridName));
    if (!g) return false;
    const QString element = LayoutElementName(name);
    auto it = std::find_if(g->layouts.begin(), g->layouts.end(), [&](const Layout& l) { return l.name == element; });
    if (it == g->layouts.end()) return false;
    std::map<int, QString> positions;
    for (GridColumnState& c : columns) {
        const QString key = (gridName + QLatin1Char('.') + c.field).toUpper();
        auto e = std::find_if(it->entries.begin(), it->entries.end(), [&](const Entry& x) { return x.key == key; });
        if (e == it->entries.end()) continue;
        const QStringList p = e->value.split(QLatin1Char(','));
        int pos = -1, visible = c.visible ? 1 : 0;
        setIfNumber(p.value(0), &pos);
        setIfNumber(p.value(1), &c.width);
        setIfNumber(p.value(3), &visible);
        c.visible = visible != 0;
        if (pos >= 0) positions[pos] = c.field;
    }
    applyPositions(columns, positions);
    return true;
}

NamedLayouts ReadNamedLayouts(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    f.close();
    bool ok = false;
    NamedLayouts l = NamedLayouts::fromXml(bytes, &ok);
    if (!ok && !bytes.trimmed().isEmpty()) {
        // Keep the damaged file for a look before it is written over.
        QFile::remove(fileName + QStringLiteral(".bad"));
        QFile::copy(fileName, fileName + QStringLiteral(".bad"));
    }
    return l;
}

void WriteNamedLayouts(const QString& fileName, const NamedLayouts& layouts)
{
    WriteFileAtomically(fileName, layouts.toXml());
}
