#pragma once
// Column layouts of the grids and positions of the windows, remembered between runs:
// automatic layouts in GridLayout.ini, window positions in FormsLayout.ini, and the
// named layouts ("views") in the XML file GridLayout.cfg.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class TWriteDefaultIniFile;

struct GridColumnState {
    QString field;          // upper case
    int position = 0;       // order among the grid's columns
    int width = 64;         // pixels
    int sortMarker = 0;     // 0 none, 1 down, 2 up
    bool visible = true;
    int sortIndex = 0;
};

// Section of a list window's grid: class name + "_" + table + "_dbg".
QString ListGridSection(const QString& className, const QString& tableName);

// One key per column: "position,width,visible,sort marker,sort index".
void SaveGridLayout(TWriteDefaultIniFile& ini, const QString& section, const QVector<GridColumnState>& columns);
// Columns found in the section take their stored settings; the others, and every
// value that is not a number, stay as they are. False when the section is absent.
bool RestoreGridLayout(TWriteDefaultIniFile& ini, const QString& section, QVector<GridColumnState>& columns);

void SaveFormPosition(TWriteDefaultIniFile& ini, const QString& formName, const QRect& geometry, bool maximized);
bool RestoreFormPosition(TWriteDefaultIniFile& ini, const QString& formName, QRect* geometry, bool* maximized);

// A typed layout name as it is stored: blanks become "_", the characters ! " # & ' + , / : < = > @
// are removed, and whatever else an XML element name cannot hold becomes "_" (a leading
// digit, "-" or "." gets a "_" before it). Empty when nothing is left.
QString LayoutElementName(const QString& typed);

// GridLayout.cfg in memory: configuration / window / grid / layout / add(key, value).
class NamedLayouts {
public:
    // An unreadable or foreign file gives an empty configuration; `ok` tells which.
    static NamedLayouts fromXml(const QByteArray& xml, bool* ok = nullptr);
    QByteArray toXml() const;

    QStringList layoutNames(const QString& window, const QString& grid) const;
    // Replaces a layout of the same name; AppError when the name maps to nothing.
    void save(const QString& window, const QString& grid, const QString& name, const QVector<GridColumnState>& columns);
    // Applies position, width and visibility of the stored columns (positions in ascending
    // order at the end); columns the layout does not know stay where they are.
    bool load(const QString& window, const QString& grid, const QString& name, QVector<GridColumnState>& columns) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Layout {
        QString name;
        QVector<Entry> entries;
    };
    struct Grid {
        QString name;
        QVector<Layout> layouts;
    };
    struct Window {
        QString name;
        QVector<Grid> grids;
    };
    Grid* grid(const QString& window, const QString& grid, bool create);
    const Grid* grid(const QString& window, const QString& grid) const;
    QVector<Window> m_windows;
};

// Reads and writes the named layouts file; a missing or unreadable file reads as empty
// (the unreadable one is kept as GridLayout.cfg.bad before it is written over).
NamedLayouts ReadNamedLayouts(const QString& fileName);
void WriteNamedLayouts(const QString& fileName, const NamedLayouts& layouts);
