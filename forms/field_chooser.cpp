#include "field_chooser.h"

#include "forms_env.h"
#include "message_box.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

QColor SummaryRowColour()
{
    // 15859673 as the colour value of the system: blue F1, green FF, red D9.
    return QColor(0xD9, 0xFF, 0xF1);
}

TFieldChooser::TFieldChooser(const QString& caption, std::vector<ChooserField> catalogue, QWidget* parent)
    : QDialog(parent), m_fields(std::move(catalogue))
{
    setWindowTitle(caption);
    std::stable_sort(m_fields.begin(), m_fields.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    m_layout = new QVBoxLayout(this);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_layout->addWidget(m_toolBar);
    aL = addCommand("aL", QStringLiteral("Добавя"), QStringLiteral("Добавя"), Qt::Key_F7);
    aR = addCommand("aR", QStringLiteral("Изтрива"), QStringLiteral("Изтрива"), Qt::Key_F8);
    alAll = addCommand("alAll", QStringLiteral("Добавя всички"), QStringLiteral("Добавя всички"), Qt::Key_F9);
    aRAll = addCommand("aRAll", QStringLiteral("Изтрива всички"), QStringLiteral("Изтрива всички"), Qt::Key_F10);
    connect(aL, &QAction::triggered, this, [this] { Guarded(this, [this] { addCurrent(); }); });
    connect(aR, &QAction::triggered, this, [this] { Guarded(this, [this] { removeCurrent(); }); });
    connect(alAll, &QAction::triggered, this, [this] { Guarded(this, [this] { addAll(); }); });
    connect(aRAll, &QAction::triggered, this, [this] { Guarded(this, [this] { removeAll(); }); });

    m_catalogue = new QListWidget(this);
    m_catalogue->setObjectName(QStringLiteral("lstCatalogue"));
    for (const ChooserField& f : m_fields) {
        auto* item = new QListWidgetItem(f.name, m_catalogue);
        item->setData(Qt::UserRole, f.id);
    }
    m_catalogue->setCurrentRow(0);
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("lstChosen"));
    connect(m_catalogue, &QListWidget::itemDoubleClicked, aL, &QAction::trigger);
    connect(m_chosen, &QListWidget::itemDoubleClicked, aR, &QAction::trigger);

    auto* lists = new QHBoxLayout;
    auto panel = [&](const QString& title, QListWidget* list) {
        auto* box = new QGroupBox(title, this);
        (new QVBoxLayout(box))->addWidget(list);
        lists->addWidget(box, 1);
    };
    panel(QStringLiteral("Поле"), m_catalogue);
    panel(QStringLiteral("Избрани полета"), m_chosen);
    m_layout->addLayout(lists, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_layout->addLayout(m_buttons);
    resize(760, 520);
}

QAction* TFieldChooser::addCommand(const char* name, const QString& caption, const QString& hint, const QKeySequence& key)
{
    QAction* a = m_toolBar->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

int TFieldChooser::currentCatalogueId() const
{
    QListWidgetItem* item = m_catalogue->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QString TFieldChooser::fieldName(int id) const
{
    for (const ChooserField& f : m_fields)
        if (f.id == id) return f.name;
    return {};
}

void TFieldChooser::showRows(int current)
{
    m_chosen->clear();
    for (const ChosenRow& r : shownRows()) {
        auto* item = new QListWidgetItem(r.text, m_chosen);
        if (r.highlight) item->setBackground(SummaryRowColour());
    }
    if (m_chosen->count() > 0) m_chosen->setCurrentRow(std::clamp(current, 0, m_chosen->count() - 1));
}

void TFieldChooser::addCurrent()
{
    const int id = currentCatalogueId();
    if (id == 0) return;
    showRows(addField(id, m_chosen->currentRow()));
}

void TFieldChooser::removeCurrent()
{
    const int row = m_chosen->currentRow();
    if (row < 0) return;
    if (removeRow(row)) showRows(row);
}

void TFieldChooser::addAll()
{
    if (m_fields.empty() || !Confirm(QStringLiteral("Потвърдете добавянето на всички полета"))) return;
    int last = 0;
    for (const ChooserField& f : m_fields) last = addField(f.id, -1);
    showRows(last);
}

void TFieldChooser::removeAll()
{
    if (m_chosen->count() == 0 || !Confirm(QStringLiteral("Потвърдете изтриването на всички полета"))) return;
    clearRows();
    showRows(0);
}
