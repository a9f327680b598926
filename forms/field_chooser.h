#pragma once
// The two-list chooser of numbered fields: the catalogue on the left (by name), what is
// chosen on the right; "Добавя" F7, "Изтрива" F8, "Добавя всички" F9 and "Изтрива всички"
// F10 (both after a confirmation), double clicks on either list. A screen derives from it
// and keeps its own chosen rows; the chooser shows them and asks the screen to change them.
#include <QColor>
#include <QDialog>

#include <vector>

class QAction;
class QHBoxLayout;
class QListWidget;
class QToolBar;
class QVBoxLayout;

struct ChooserField {
    int id = 0;
    QString name;
};

// One row of the right-hand list; `highlight` draws it on the summary colour.
struct ChosenRow {
    QString text;
    bool highlight = false;
};

class TFieldChooser : public QDialog {
    Q_OBJECT
public:
    TFieldChooser(const QString& caption, std::vector<ChooserField> catalogue, QWidget* parent = nullptr);

    QListWidget* catalogueList() const { return m_catalogue; }
    QListWidget* chosenList() const { return m_chosen; }
    // The catalogue field under the cursor (0 when none).
    int currentCatalogueId() const;
    const std::vector<ChooserField>& catalogue() const { return m_fields; }
    QString fieldName(int id) const;

    void addCurrent();
    void removeCurrent();
    void addAll();
    void removeAll();

    QAction* aL;
    QAction* aR;
    QAction* alAll;
    QAction* aRAll;

protected:
    // The screen's rows: add a catalogue field with the cursor on `current` (-1: none)
    // and answer its row, remove one (false when the operator declined), remove every one.
    virtual int addField(int id, int current) = 0;
    virtual bool removeRow(int row) = 0;
    virtual void clearRows() = 0;
    virtual std::vector<ChosenRow> shownRows() const = 0;
    // Shows the rows again with the cursor on `current`.
    void showRows(int current);
    QAction* addCommand(const char* name, const QString& caption, const QString& hint, const QKeySequence& key);
    // "Запис" and "Отказ" (or one "ОК") under the lists.
    QHBoxLayout* buttonRow() const { return m_buttons; }
    QVBoxLayout* mainLayout() const { return m_layout; }
    QToolBar* toolBar() const { return m_toolBar; }

private:
    std::vector<ChooserField> m_fields;
    QToolBar* m_toolBar;
    QVBoxLayout* m_layout;
    QHBoxLayout* m_buttons;
    QListWidget* m_catalogue;
    QListWidget* m_chosen;
};

// The background of summary rows in every grid and list that shows them.
QColor SummaryRowColour();
