#include "gridtools/spreadsheet.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

QString xmlEscape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\r': break;
        case '\n': out += QLatin1String("&#10;"); break;
        default:
            // Control characters are not allowed in XML 1.0 at all.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t')) continue;
            out += c;
        }
    }
    return out;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString numberText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return QString::number(v.toLongLong());
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

QDateTime dateTimeOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay(Qt::UTC)
                                          : QDateTime(v.toDateTime().date(), v.toDateTime().time(), Qt::UTC);
}

// The format a number or date cell is shown in; "" is General.
QString formatOf(const SheetCell& cell)
{
    if (!cell.numberFormat.isEmpty()) return cell.numberFormat;
    if (cell.value.typeId() == QMetaType::QDate) return QStringLiteral("dd.mm.yyyy");
    if (cell.value.typeId() == QMetaType::QDateTime) return QStringLiteral("dd.mm.yyyy hh:mm");
    return {};
}

// The distinct looks of the cells (bold, number format), the plain look first: each is
// one style of the file.
struct CellStyles {
    QVector<QPair<bool, QString>> looks{{false, QString()}, {true, QString()}};
    int of(const SheetCell& cell)
    {
        const bool formatted = isNumber(cell.value) || isDate(cell.value);
        const QPair<bool, QString> look{cell.bold, formatted ? formatOf(cell) : QString()};
        const int i = int(looks.indexOf(look));
        if (i >= 0) return i;
        looks.append(look);
        return int(looks.size()) - 1;
    }
};

CellStyles collectStyles(const Sheet& sheet)
{
    CellStyles styles;
    for (const auto& row : sheet.rows)
        for (const SheetCell& cell : row) styles.of(cell);
    return styles;
}

QString cellText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return v.toString();
}

// "A", "B", ... "Z", "AA" ...
QString columnLetters(int column)
{
    QString s;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

void putLE(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

} // namespace

double SpreadsheetSerial(const QDateTime& value)
{
    // Day 25569 is 1970-01-01 in the 1900 system (which counts a 29 February 1900).
    const QDateTime utc(value.date(), value.time(), Qt::UTC);
    return 25569.0 + double(utc.toMSecsSinceEpoch()) / 86400000.0;
}

QString SheetName(const QString& title)
{
    QString s = title;
    s.replace(QRegularExpression(QStringLiteral("[:\\\\/?*\\[\\]]")), QStringLiteral(" "));
    s = s.simplified().left(31);
    return s.isEmpty() ? QStringLiteral("Sheet1") : s;
}

quint32 Crc32(const QByteArray& data)
{
    static quint32 table[256] = {};
    if (table[1] == 0) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray WriteStoredZip(const QVector<ZipMember>& members)
{
    // Fixed time stamp (1 Jan 2000): the archive's bytes depend on its content only.
    const quint32 dosTime = 0, dosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
    QByteArray out, central;
    for (const ZipMember& m : members) {
        const QByteArray name = m.name.toUtf8();
        const quint32 crc = Crc32(m.data), offset = quint32(out.size()), size = quint32(m.data.size());
        auto header = [&](QByteArray& b, bool isCentral) {
            putLE(b, isCentral ? 0x02014b50u : 0x04034b50u, 4);
            if (isCentral) putLE(b, 20, 2);      // made by
            putLE(b, 20, 2);                     // needed to extract
            putLE(b, 0x0800, 2);                 // names in UTF-8
            putLE(b, 0, 2);                      // stored
            putLE(b, dosTime, 2);
            putLE(b, dosDate, 2);
            putLE(b, crc, 4);
            putLE(b, size, 4);
            putLE(b, size, 4);
            putLE(b, quint32(name.size()), 2);
            putLE(b, 0, 2);                      // extra
            if (isCentral) {
                putLE(b, 0, 2);                  // comment
                putLE(b, 0, 2);                  // disk
                putLE(b, 0, 2);                  // internal attributes
                putLE(b, 0, 4);                  // external attributes
                putLE(b, offset, 4);
            }
            b.append(name);
        };
        header(out, false);
        out.append(m.data);
        header(central, true);
    }
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    putLE(out, 0x06054b50u, 4);
    putLE(out, 0, 2);
    putLE(out, 0, 2);
    putLE(out, quint32(members.size()), 2);
    putLE(out, quint32(members.size()), 2);
    putLE(out, quint32(central.size()), 4);
    putLE(out, centralOffset, 4);
    putLE(out, 0, 2);
    return out;
}

QByteArray WriteXlsx(const Sheet& sheet)
{
    const QString xmlHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString relNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

    CellStyles styles = collectStyles(sheet);
    QString ws = xmlHead + QStringLiteral("<worksheet xmlns=\"%1\" xmlns:r=\"%2\">").arg(ns, relNs);
    if (sheet.frozenRows > 0)
        ws += QStringLiteral("<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"%1\" topLeftCell=\"A%2\" "
                             "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>")
                  .arg(sheet.frozenRows).arg(sheet.frozenRows + 1);
    bool anyWidth = false;
    QString cols = QStringLiteral("<cols>");
    for (int c = 0; c < sheet.columnWidths.size(); ++c) {
        if (sheet.columnWidths[c] <= 0) continue;
        anyWidth = true;
        cols += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>")
                    .arg(c + 1).arg(sheet.columnWidths[c], 0, 'f', 2);
    }
    if (anyWidth) ws += cols + QStringLiteral("</cols>");
    ws += QStringLiteral("<sheetData>");
    QStringList merges;
    for (int r = 0; r < sheet.rows.size(); ++r) {
        ws += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        const auto& row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const SheetCell& cell = row[c];
            const QString ref = columnLetters(c) + QString::number(r + 1);
            if (cell.mergeAcross > 0) merges << ref + QLatin1Char(':') + columnLetters(c + cell.mergeAcross) + QString::number(r + 1);
            const int look = styles.of(cell);
            const QString style = look ? QStringLiteral(" s=\"%1\"").arg(look) : QString();
            if (cell.value.isNull() || !cell.value.isValid()) {
                if (cell.bold) ws += QStringLiteral("<c r=\"%1\"%2/>").arg(ref, style);
            } else if (isNumber(cell.value)) {
                ws += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(ref, style, numberText(cell.value));
            } else if (isDate(cell.value)) {
                ws += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>")
                          .arg(ref, style, QString::number(SpreadsheetSerial(dateTimeOf(cell.value)), 'g', 15));
            } else {
                ws += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                          .arg(ref, style, xmlEscape(cellText(cell.value)));
            }
        }
        ws += QStringLiteral("</row>");
    }
    ws += QStringLiteral("</sheetData>");
    if (!merges.isEmpty()) {
        ws += QStringLiteral("<mergeCells count=\"%1\">").arg(merges.size());
        for (const QString& m : merges) ws += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(m);
        ws += QStringLiteral("</mergeCells>");
    }
    ws += QStringLiteral("<pageMargins left=\"0.5\" right=\"0.5\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>");
    if (sheet.landscape) ws += QStringLiteral("<pageSetup paperSize=\"9\" orientation=\"landscape\"/>");
    ws += QStringLiteral("</worksheet>");

    const QString contentTypes = xmlHead +
        QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                       "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                       "</Types>");
    const QString rootRels = xmlHead +
        QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/>"
                       "</Relationships>").arg(relNs);
    const QString workbook = xmlHead +
        QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets><sheet name=\"%3\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
            .arg(ns, relNs, xmlEscape(SheetName(sheet.name)));
    const QString workbookRels = xmlHead +
        QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                       "<Relationship Id=\"rId2\" Type=\"%1/styles\" Target=\"styles.xml\"/>"
                       "</Relationships>").arg(relNs);
    // Custom number formats take the ids from 164 on.
    QStringList formats;
    QString xfs;
    for (const auto& look : styles.looks) {
        int formatId = 0;
        if (!look.second.isEmpty()) {
            if (!formats.contains(look.second)) formats << look.second;
            formatId = 164 + int(formats.indexOf(look.second));
        }
        xfs += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"%2\" fillId=\"0\" borderId=\"0\" xfId=\"0\"%3%4/>")
                   .arg(formatId)
                   .arg(look.first ? 1 : 0)
                   .arg(formatId ? QStringLiteral(" applyNumberFormat=\"1\"") : QString(),
                        look.first ? QStringLiteral(" applyFont=\"1\"") : QString());
    }
    QString numFmts;
    if (!formats.isEmpty()) {
        numFmts = QStringLiteral("<numFmts count=\"%1\">").arg(formats.size());
        for (int i = 0; i < formats.size(); ++i)
            numFmts += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(164 + i).arg(xmlEscape(formats[i]));
        numFmts += QStringLiteral("</numFmts>");
    }
    const QString stylesXml = xmlHead +
        QStringLiteral("<styleSheet xmlns=\"%1\">%2"
                       "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/></font>"
                       "<font><b/><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
                       "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                       "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                       "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                       "<cellXfs count=\"%3\">%4</cellXfs>"
                       "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                       "</styleSheet>").arg(ns, numFmts, QString::number(styles.looks.size()), xfs);

    return WriteStoredZip({{QStringLiteral("[Content_Types].xml"), utf8(contentTypes)},
                           {QStringLiteral("_rels/.rels"), utf8(rootRels)},
                           {QStringLiteral("xl/workbook.xml"), utf8(workbook)},
                           {QStringLiteral("xl/_rels/workbook.xml.rels"), utf8(workbookRels)},
                           {QStringLiteral("xl/styles.xml"), utf8(stylesXml)},
                           {QStringLiteral("xl/worksheets/sheet1.xml"), utf8(ws)}});
}

QByteArray WriteXmlSpreadsheet(const Sheet& sheet)
{
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
        "<Styles><Style ss:ID=\"Default\" ss:Name=\"Normal\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>\n");
    CellStyles styles = collectStyles(sheet);
    for (int i = 1; i < styles.looks.size(); ++i) {
        const auto& look = styles.looks[i];
        x += QStringLiteral("<Style ss:ID=\"s%1\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"%2/>%3</Style>\n")
                 .arg(i)
                 .arg(look.first ? QStringLiteral(" ss:Bold=\"1\"") : QString(),
                      look.second.isEmpty() ? QString() : QStringLiteral("<NumberFormat ss:Format=\"%1\"/>").arg(xmlEscape(look.second)));
    }
    x += QStringLiteral("</Styles>\n");
    x += QStringLiteral("<Worksheet ss:Name=\"%1\">\n<Table>\n").arg(xmlEscape(SheetName(sheet.name)));
    for (double w : sheet.columnWidths)
        x += w > 0 ? QStringLiteral("<Column ss:Width=\"%1\"/>\n").arg(w * 5.25, 0, 'f', 2)   // points
                   : QStringLiteral("<Column/>\n");
    for (const auto& row : sheet.rows) {
        x += QStringLiteral("<Row>");
        for (const SheetCell& cell : row) {
            QString attrs;
            if (const int look = styles.of(cell)) attrs += QStringLiteral(" ss:StyleID=\"s%1\"").arg(look);
            if (cell.mergeAcross > 0) attrs += QStringLiteral(" ss:MergeAcross=\"%1\"").arg(cell.mergeAcross);
            if (cell.value.isNull() || !cell.value.isValid())
                x += QStringLiteral("<Cell%1/>").arg(attrs);
            else if (isNumber(cell.value))
                x += QStringLiteral("<Cell%1><Data ss:Type=\"Number\">%2</Data></Cell>").arg(attrs, numberText(cell.value));
            else if (isDate(cell.value))
                x += QStringLiteral("<Cell%1><Data ss:Type=\"DateTime\">%2</Data></Cell>")
                         .arg(attrs, dateTimeOf(cell.value).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")));
            else
                x += QStringLiteral("<Cell%1><Data ss:Type=\"String\">%2</Data></Cell>").arg(attrs, xmlEscape(cellText(cell.value)));
        }
        x += QStringLiteral("</Row>\n");
    }
    x += QStringLiteral("</Table>\n<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">");
    if (sheet.landscape) x += QStringLiteral("<PageSetup><Layout x:Orientation=\"Landscape\"/></PageSetup>");
    if (sheet.frozenRows > 0)
        x += QStringLiteral("<FreezePanes/><FrozenNoSplit/><SplitHorizontal>%1</SplitHorizontal><TopRowBottomPane>%1</TopRowBottomPane>")
                 .arg(sheet.frozenRows);
    x += QStringLiteral("</WorksheetOptions>\n</Worksheet>\n</Workbook>\n");
    return x.toUtf8();
}
