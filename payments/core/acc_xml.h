#pragma once
// The accounting export: an XML file in Windows-1251 that an accounting program imports.
// Each export appends one document to the file. The file is built in memory and written
// atomically; an existing file is read whole first and refused unless it is one of ours.
#include "acc_compose.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <utility>
#include <vector>

struct AccXmlNode {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<AccXmlNode> children;

    AccXmlNode* child(const QString& childName);
    const AccXmlNode* child(const QString& childName) const;
};

// The layout: one element a line, two spaces per level, CR LF, no declaration; markup
// characters in texts and attribute values as character references. Throws AppError
// when a text has a character Windows-1251 cannot hold.
QByteArray WriteAccXml(const AccXmlNode& root);
// Reads a file of that layout (any well-formed XML in Windows-1251). Throws AppError when
// the bytes are not well-formed.
AccXmlNode ReadAccXml(const QByteArray& bytes, const QString& fileName);

struct AccDocument {
    QDate month;          // any day of the month
    QString documentType; // the ADT option
    QString description;  // scheme name + " за " + month text
    std::vector<AccResultLine> lines;
};

AccXmlNode AccDocumentNode(const AccDocument& d);
// `existing` is the file's content (empty: a new file). Returns the new content with the
// document appended after the earlier ones. Throws AppError for a file that is not an
// accounting export.
QByteArray AppendAccDocument(const QByteArray& existing, const AccDocument& d, const QString& fileName);

// Appends the document to `path` atomically; true when the file existed before.
bool ExportAccDocument(const QString& path, const AccDocument& d);
