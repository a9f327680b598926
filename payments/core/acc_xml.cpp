#include "acc_xml.h"

#include "db/errors.h"
#include "files/atomic_file.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace {

QString Escape(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

void WriteNode(const AccXmlNode& n, int level, QString& out)
{
    const QString indent(level * 2, QLatin1Char(' '));
    out += indent + QLatin1Char('<') + n.name;
    for (const auto& [name, value] : n.attributes)
        out += QLatin1Char(' ') + name + QLatin1String("=\"") + Escape(value) + QLatin1Char('"');
    if (n.children.empty() && n.text.isEmpty()) {
        out += QLatin1String(" />\r\n");
        return;
    }
    out += QLatin1String(">\r\n");
    if (!n.text.isEmpty())
        out += indent + QLatin1String("  ") + Escape(n.text) + QLatin1String("\r\n");
    for (const AccXmlNode& c : n.children)
        WriteNode(c, level + 1, out);
    out += indent + QLatin1String("</") + n.name + QLatin1String(">\r\n");
}

AccXmlNode TextNode(const QString& name, const QString& text)
{
    AccXmlNode n;
    n.name = name;
    n.text = text;
    return n;
}

[[noreturn]] void Refuse(const QString& fileName)
{
    throw AppError(QStringLiteral("Файлът \"%1\" не е файл за осчетоводяване!").arg(fileName));
}

}  // namespace

AccXmlNode* AccXmlNode::child(const QString& childName)
{
    for (AccXmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

const AccXmlNode* AccXmlNode::child(const QString& childName) const
{
    return const_cast<AccXmlNode*>(this)->child(childName);
}

QByteArray WriteAccXml(const AccXmlNode& root)
{
    QString text;
    WriteNode(root, 0, text);
    QStringEncoder enc("windows-1251");
    const QByteArray bytes = enc.encode(text);
    if (enc.hasError())
        throw AppError(QStringLiteral("Текстът съдържа знак, който не може да се запише в Windows-1251!"));
    return bytes;
}

AccXmlNode ReadAccXml(const QByteArray& bytes, const QString& fileName)
{
    QStringDecoder dec("windows-1251");
    const QString text = dec.decode(bytes);
    QXmlStreamReader r(text);
    std::vector<AccXmlNode> stack;
    AccXmlNode root;
    bool haveRoot = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (haveRoot && stack.empty())
                Refuse(fileName);
            AccXmlNode n;
            n.name = r.name().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                n.attributes.emplace_back(a.name().toString(), a.value().toString());
            stack.push_back(std::move(n));
        } else if (r.isCharacters() && !r.isWhitespace() && !stack.empty()) {
            stack.back().text += r.text().toString().trimmed();
        } else if (r.isEndElement()) {
            AccXmlNode done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) {
                root = std::move(done);
                haveRoot = true;
            } else {
                stack.back().children.push_back(std::move(done));
            }
        }
    }
    if (r.hasError() || !haveRoot)
        Refuse(fileName);
    return root;
}

AccXmlNode AccDocumentNode(const AccDocument& d)
{
    const QDate first(d.month.year(), d.month.month(), 1);
    const QString last = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    AccXmlNode doc;
    doc.name = QStringLiteral("document");
    doc.children.push_back(TextNode(QStringLiteral("entryDate"), last));
    doc.children.push_back(TextNode(QStringLiteral("number"), first.toString(QStringLiteral("yyyyMM"))));
    doc.children.push_back(TextNode(QStringLiteral("date"), last));
    doc.children.push_back(TextNode(QStringLiteral("documentType"), d.documentType));
    doc.children.push_back(TextNode(QStringLiteral("description"), d.description));
    doc.children.push_back(TextNode(QStringLiteral("vatType"), QStringLiteral("-1")));
    AccXmlNode contragent = TextNode(QStringLiteral("contragent"), QString());
    contragent.attributes.emplace_back(QStringLiteral("name"), QStringLiteral("-1"));
    doc.children.push_back(contragent);
    AccXmlNode konto = TextNode(QStringLiteral("konto"), QString());
    for (const AccResultLine& l : d.lines) {
        AccXmlNode line = TextNode(QStringLiteral("line"), QString());
        line.attributes = {{QStringLiteral("debit"), l.debit},
                           {QStringLiteral("credit"), l.credit},
                           {QStringLiteral("amount"), QString::number(l.amount, 'f', 2)}};
        konto.children.push_back(line);
    }
    doc.children.push_back(konto);
    return doc;
}

QByteArray AppendAccDocument(const QByteArray& existing, const AccDocument& d, const QString& fileName)
{
    AccXmlNode root;
    root.name = QStringLiteral("accImportData");
    if (!existing.trimmed().isEmpty()) {
        root = ReadAccXml(existing, fileName);
        if (root.name != QLatin1String("accImportData"))
            Refuse(fileName);
    }
    AccXmlNode* documents = root.child(QStringLiteral("documents"));
    if (!documents) {
        root.children.push_back(TextNode(QStringLiteral("documents"), QString()));
        documents = &root.children.back();
    }
    documents->children.push_back(AccDocumentNode(d));
    return WriteAccXml(root);
}

bool ExportAccDocument(const QString& path, const AccDocument& d)
{
    const bool existed = QFileInfo::exists(path);
    const QByteArray old = ReadWholeFile(path);
    WriteFileAtomically(path, AppendAccDocument(old, d, QFileInfo(path).fileName()));
    return existed;
}
