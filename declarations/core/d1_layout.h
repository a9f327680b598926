#pragma once
// The record layouts of declaration form 1 for the revenue agency. The layout is chosen
// by the year of the declared month; each position has its field name, the label of the
// official form, a maximum length, a quoted flag and, for the percentage fields filled by
// the contribution mapping, a number format.
#include <QHash>
#include <QString>
#include <QVector>

enum class D1Layout {
    Noi,       // 2007 to 2014, 97 fields, "EMPL2000.TXT"
    Noi2015,   // 2015 and 2016, 57 fields, "EMPL2015.TXT"
    Noi2017,   // from 2017 (and any year before 2007), 55 fields, "EMPL2017.TXT"
};

D1Layout D1LayoutForYear(int year);
QString D1DefaultFileName(D1Layout layout);

struct D1Field {
    QString name;     // "F1", "F2", ... and "FN"
    QString label;    // the form's label ("16.1"); empty where the form has none
    int length = 10;  // values are cut to it
    bool quoted = false;
    QString format;   // "0.00" or "0.000" for a format field, else empty
};

class D1LayoutDef {
public:
    explicit D1LayoutDef(D1Layout layout);
    D1Layout layout() const { return m_layout; }
    const QVector<D1Field>& fields() const { return m_fields; }
    int size() const { return int(m_fields.size()); }
    // 0-based position of a field name; -1 when the layout has no such field.
    int indexOf(const QString& name) const { return m_index.value(name, -1); }
    bool has(const QString& name) const { return m_index.contains(name); }
    QVector<bool> quotedFlags() const;
    // "33/18": the position number, "/" and the form's label (the preview's captions).
    QString caption(int index) const;
    // 0-based positions of the fields an appended record must not repeat: month, year,
    // personal number and insurance type.
    QVector<int> duplicateKey() const;

private:
    D1Layout m_layout;
    QVector<D1Field> m_fields;
    QHash<QString, int> m_index;
};

const D1LayoutDef& D1Def(D1Layout layout);
