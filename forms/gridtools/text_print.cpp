#include "gridtools/text_print.h"

#include "db/dataset.h"
#include "text/codepage.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

QString& settingsFileName()
{
    static QString name;
    return name;
}

int defaultWidth(const FieldDef& d)
{
    if (d.displayWidth > 0) return d.displayWidth;
    switch (d.kind) {
    case FbColumn::Kind::Integer: return 8;
    case FbColumn::Kind::Float: return 12;
    case FbColumn::Kind::Date: return 10;
    case FbColumn::Kind::DateTime: return 16;
    default: return std::clamp(d.size, 4, 30);
    }
}

int dataTypeOf(const FieldDef& d)
{
    if (d.isNumeric()) return 1;
    if (d.kind == FbColumn::Kind::Date || d.kind == FbColumn::Kind::DateTime) return 2;
    return 0;
}

TextPrintField fieldFor(const FieldDef& d, int position)
{
    TextPrintField f;
    f.name = d.name;
    f.displayLabel = d.label().replace(QLatin1Char('|'), QLatin1Char(' '));
    f.dataType = dataTypeOf(d);
    f.alignment = f.dataType == 1 ? 1 : 0;
    f.position = position;
    return f;
}

QString fit(const QString& text, int width, int alignment)
{
    QString t = text.left(width);
    const int pad = width - int(t.size());
    if (alignment == 1) return QString(pad, QLatin1Char(' ')) + t;
    if (alignment == 2) return QString(pad / 2, QLatin1Char(' ')) + t + QString(pad - pad / 2, QLatin1Char(' '));
    return t + QString(pad, QLatin1Char(' '));
}

QString cellText(RecordSet& set, const TextPrintField& f)
{
    const int i = set.fieldIndex(f.name);
    if (i < 0) return {};
    const QVariant v = set.value(i);
    if (v.isNull() || f.displayFormat.isEmpty()) return set.field(i).displayText();
    if (f.dataType == 1) return FormatFloat(f.displayFormat, v.toDouble());
    if (f.dataType == 2) return FormatDateTime(f.displayFormat, v.toDateTime());
    return set.field(i).displayText();
}

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
bool boolOf(const QXmlStreamAttributes& a, const char* name, bool fallback)
{
    const QString v = a.value(QLatin1String(name)).toString();
    if (v.isEmpty()) return fallback;
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}
int intOf(const QXmlStreamAttributes& a, const char* name, int fallback)
{
    bool ok = false;
    const int v = a.value(QLatin1String(name)).toInt(&ok);
    return ok ? v : fallback;
}

struct StoredReport {
    QString name;
    TextPrintSettings settings;
};

// Every report of the file; an unreadable file reads as none.
QVector<StoredReport> readAll(const QByteArray& xml)
{
    QVector<StoredReport> out;
    QXmlStreamReader r(xml);
    StoredReport* current = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters() && current && current->name.isEmpty() && !r.isWhitespace()) current->name = r.text().toString().trimmed();
        if (!r.isStartElement()) continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QLatin1String("report")) {
            out.append(StoredReport());
            current = &out.last();
        } else if (!current) {
            continue;
        } else if (r.name() == QLatin1String("settings")) {
            TextPrintSettings& s = current->settings;
            s.toDos = boolOf(a, "todos", s.toDos);
            s.toOO = boolOf(a, "toOO", s.toOO);
            s.linesPerPage = intOf(a, "linesperpage", s.linesPerPage);
            s.charsPerLine = intOf(a, "charsperline", s.charsPerLine);
            s.vSeparator = boolOf(a, "vseparator", s.vSeparator);
            s.hSeparator = boolOf(a, "hseparator", s.hSeparator);
            s.margin = intOf(a, "margin", s.margin);
            s.rowNumbers = boolOf(a, "rownumbers", s.rowNumbers);
            s.fileName = a.value(QLatin1String("filename")).toString();
            s.russianCyr = boolOf(a, "russiancyr", s.russianCyr);
            s.condensed = boolOf(a, "condensed", s.condensed);
            s.simpleFrames = boolOf(a, "simpleframes", s.simpleFrames);
            s.orientation = intOf(a, "prnorientation", s.orientation);
        } else if (r.name() == QLatin1String("font")) {
            TextPrintSettings& s = current->settings;
            if (!a.value(QLatin1String("name")).isEmpty()) s.fontName = a.value(QLatin1String("name")).toString();
            s.fontSize = intOf(a, "size", s.fontSize);
            s.fontCharset = intOf(a, "charset", s.fontCharset);
        } else if (r.name() == QLatin1String("field")) {
            TextPrintField f;
            f.name = a.value(QLatin1String("name")).toString().toUpper();
            f.displayLabel = a.value(QLatin1String("displaylabel")).toString();
            f.customLabel = a.value(QLatin1String("customlabel")).toString();
            f.displayFormat = a.value(QLatin1String("displayformat")).toString();
            f.hasSum = boolOf(a, "hassum", false);
            f.shown = boolOf(a, "shown", true);
            f.position = intOf(a, "position", int(current->settings.fields.size()));
            f.columnWidth = intOf(a, "columnwidth", 0);
            f.alignment = intOf(a, "alignment", 0);
            f.dataType = intOf(a, "datatype", 0);
            if (!f.name.isEmpty()) current->settings.fields.append(f);
        }
    }
    if (r.hasError()) return {};
    return out;
}

void writeReport(QXmlStreamWriter& w, const StoredReport& report)
{
    const TextPrintSettings& s = report.settings;
    w.writeStartElement(QStringLiteral("report"));
    w.writeCharacters(report.name);
    w.writeStartElement(QStringLiteral("preset"));
    w.writeStartElement(QStringLiteral("settings"));
    w.writeAttribute(QStringLiteral("todos"), boolText(s.toDos));
    w.writeAttribute(QStringLiteral("toOO"), boolText(s.toOO));
    w.writeAttribute(QStringLiteral("linesperpage"), QString::number(s.linesPerPage));
    w.writeAttribute(QStringLiteral("charsperline"), QString::number(s.charsPerLine));
    w.writeAttribute(QStringLiteral("vseparator"), boolText(s.vSeparator));
    w.writeAttribute(QStringLiteral("hseparator"), boolText(s.hSeparator));
    w.writeAttribute(QStringLiteral("margin"), QString::number(s.margin));
    w.writeAttribute(QStringLiteral("rownumbers"), boolText(s.rowNumbers));
    w.writeAttribute(QStringLiteral("filename"), s.fileName);
    w.writeAttribute(QStringLiteral("russiancyr"), boolText(s.russianCyr));
    w.writeAttribute(QStringLiteral("condensed"), boolText(s.condensed));
    w.writeAttribute(QStringLiteral("simpleframes"), boolText(s.simpleFrames));
    w.writeAttribute(QStringLiteral("prnorientation"), QString::number(s.orientation));
    w.writeStartElement(QStringLiteral("font"));
    w.writeAttribute(QStringLiteral("name"), s.fontName);
    w.writeAttribute(QStringLiteral("size"), QString::number(s.fontSize));
    w.writeAttribute(QStringLiteral("charset"), QString::number(s.fontCharset));
    w.writeEndElement();
    w.writeEndElement();   // settings
    for (const TextPrintField& f : s.fields) {
        w.writeStartElement(QStringLiteral("field"));
        w.writeAttribute(QStringLiteral("name"), f.name);
        w.writeAttribute(QStringLiteral("displaylabel"), f.displayLabel);
        w.writeAttribute(QStringLiteral("customlabel"), f.customLabel);
        w.writeAttribute(QStringLiteral("displayformat"), f.displayFormat);
        w.writeAttribute(QStringLiteral("hassum"), boolText(f.hasSum));
        w.writeAttribute(QStringLiteral("shown"), boolText(f.shown));
        w.writeAttribute(QStringLiteral("position"), QString::number(f.position));
        w.writeAttribute(QStringLiteral("columnwidth"), QString::number(f.columnWidth));
        w.writeAttribute(QStringLiteral("alignment"), QString::number(f.alignment));
        w.writeAttribute(QStringLiteral("datatype"), QString::number(f.dataType));
        w.writeEndElement();
    }
    w.writeEndElement();   // preset
    w.writeEndElement();   // report
}

// Windows-1251 to the Russian DOS code page 866: А..п to 128..175, р..я to 224..239.
QByteArray toCp866(const QByteArray& win1251)
{
    QByteArray out = win1251;
    for (char& c : out) {
        const auto b = quint8(c);
        if (b >= 0xC0 && b <= 0xEF) c = char(b - 0x40);
        else if (b >= 0xF0) c = char(b - 0x10);
    }
    return out;
}

} // namespace

QVector<TextPrintField> TextPrintSettings::shownFields() const
{
    QVector<TextPrintField> out;
    for (const TextPrintField& f : fields)
        if (f.shown) out.append(f);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    return out;
}

TextPrintSettings DefaultTextPrintSettings(const RecordSet& set)
{
    TextPrintSettings s;
    for (int i = 0; i < set.fieldCount(); ++i) {
        const FieldDef& d = set.fieldDef(i);
        TextPrintField f = fieldFor(d, int(s.fields.size()));
        f.shown = d.visible;
        s.fields.append(f);
    }
    return s;
}

void MatchTextPrintFields(TextPrintSettings& settings, const RecordSet& set)
{
    QVector<TextPrintField> kept;
    for (const TextPrintField& f : settings.fields)
        if (set.hasField(f.name)) kept.append(f);
    for (int i = 0; i < set.fieldCount(); ++i) {
        const FieldDef& d = set.fieldDef(i);
        if (std::any_of(kept.begin(), kept.end(), [&](const TextPrintField& f) { return f.name == d.name; })) continue;
        TextPrintField f = fieldFor(d, int(kept.size()) + 1000);
        f.shown = d.visible;
        kept.append(f);
    }
    settings.fields = kept;
}

int CharsPerLineFromText(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v > 0 ? v : 80;
}

int CountFromText(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}

bool ReadTextPrintSettings(const QByteArray& xml, const QString& report, TextPrintSettings* settings)
{
    for (const StoredReport& r : readAll(xml))
        if (r.name.toUpper() == report.trimmed().toUpper()) {
            *settings = r.settings;
            return true;
        }
    return false;
}

QByteArray WriteTextPrintSettings(const QByteArray& xml, const QString& report, const TextPrintSettings& settings)
{
    QVector<StoredReport> all = readAll(xml);
    auto it = std::find_if(all.begin(), all.end(), [&](const StoredReport& r) { return r.name.toUpper() == report.trimmed().toUpper(); });
    if (it == all.end()) all.append(StoredReport{report.trimmed(), settings});
    else it->settings = settings;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("printsettings"));
    for (const StoredReport& r : all) writeReport(w, r);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString TextPrintSettingsFile()
{
    if (!settingsFileName().isEmpty()) return settingsFileName();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".xml");
}

void SetTextPrintSettingsFile(const QString& fileName) { settingsFileName() = fileName; }

QVector<QStringList> TextPrintPages(RecordSet& set, const TextPrintSettings& s, const QString& title, int firstRow, int lastRow)
{
    const QVector<TextPrintField> fields = s.shownFields();
    QVector<int> widths;
    for (const TextPrintField& f : fields) {
        const int i = set.fieldIndex(f.name);
        widths.append(f.columnWidth > 0 ? f.columnWidth : (i >= 0 ? defaultWidth(set.fieldDef(i)) : 10));
    }
    const int rows = set.recordCount();
    if (lastRow < 0 || lastRow >= rows) lastRow = rows - 1;
    firstRow = std::max(firstRow, 0);
    const int numberWidth = std::max(3, int(QString::number(std::max(lastRow + 1, 1)).size()));

    const QString margin(std::max(s.margin, 0), QLatin1Char(' '));
    const int width = std::max(s.charsPerLine, 1);
    const QChar v = s.vSeparator ? QLatin1Char('|') : QLatin1Char(' ');
    auto line = [&](const QStringList& cells) {
        QString l = s.vSeparator ? QString(v) : QString();
        for (const QString& c : cells) l += c + (s.vSeparator ? QString(v) : QStringLiteral(" "));
        return (margin + l).left(width + s.margin);
    };
    auto rule = [&](QChar ch) {
        QStringList cells;
        if (s.rowNumbers) cells << QString(numberWidth, ch);
        for (int w : widths) cells << QString(w, ch);
        QString l = s.vSeparator ? QStringLiteral("+") : QString();
        for (const QString& c : cells) l += c + (s.vSeparator ? QStringLiteral("+") : QString(ch));
        return (margin + l).left(width + s.margin);
    };
    const QString heavy = rule(s.simpleFrames ? QLatin1Char('-') : QLatin1Char('='));
    const QString light = rule(QLatin1Char('-'));

    QStringList head;
    if (s.rowNumbers) head << fit(QStringLiteral("№"), numberWidth, 1);
    for (int c = 0; c < fields.size(); ++c) head << fit(fields[c].label(), widths[c], 2);

    QVector<QStringList> pages;
    QStringList page;
    auto startPage = [&] {
        page.clear();
        const QString number = QStringLiteral("Стр. %1  ").arg(pages.size() + 1);
        QString top = margin + title;
        const int room = width + s.margin - int(number.size());
        top = top.left(std::max(room - 1, 0));
        page << top + QString(std::max(room - int(top.size()), 1), QLatin1Char(' ')) + number;
        page << heavy << line(head) << heavy;
    };
    auto full = [&](int more) { return s.linesPerPage > 0 && page.size() + more > s.linesPerPage; };

    QVector<double> sums(fields.size(), 0.0);
    const bool anySum = std::any_of(fields.begin(), fields.end(), [](const TextPrintField& f) { return f.hasSum; });
    const int saved = set.recNo();
    startPage();
    for (int r = firstRow; r <= lastRow; ++r) {
        set.moveTo(r);
        QStringList cells;
        if (s.rowNumbers) cells << fit(QString::number(r - firstRow + 1), numberWidth, 1);
        for (int c = 0; c < fields.size(); ++c) {
            cells << fit(cellText(set, fields[c]), widths[c], fields[c].alignment);
            if (fields[c].hasSum) sums[c] += set.value(fields[c].name).toDouble();
        }
        const int needed = 1 + (s.hSeparator ? 1 : 0);
        if (full(needed + 1) && page.size() > 4) {
            page << heavy;
            pages.append(page);
            startPage();
        }
        page << line(cells);
        if (s.hSeparator && r < lastRow) page << light;
    }
    if (saved >= 0 && saved < rows) set.moveTo(saved);
    page << heavy;
    if (anySum) {
        QStringList cells;
        if (s.rowNumbers) cells << QString(numberWidth, QLatin1Char(' '));
        for (int c = 0; c < fields.size(); ++c) {
            QString text;
            if (fields[c].hasSum) {
                const QString format = fields[c].displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : fields[c].displayFormat;
                text = FormatFloat(format, sums[c]);
            } else if (c == 0) {
                text = QStringLiteral("Общо:");
            }
            cells << fit(text, widths[c], fields[c].hasSum ? 1 : 0);
        }
        if (full(2) && page.size() > 4) {
            pages.append(page);
            startPage();
        }
        page << line(cells) << heavy;
    }
    pages.append(page);
    return pages;
}

QByteArray TextPrintBytes(const QVector<QStringList>& pages, const TextPrintSettings& s)
{
    QByteArray out;
    if (s.toDos && s.condensed) out += '\x0F';
    for (int p = 0; p < pages.size(); ++p) {
        QByteArray text = Win1251::encode(pages[p].join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        if (s.toDos) text = s.russianCyr ? toCp866(text) : ToMIK(text);
        out += text;
        if (s.linesPerPage > 0 && p + 1 < pages.size()) out += '\f';
    }
    return out;
}
