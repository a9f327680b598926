#include "gridtools/grid_dialogs.h"

#include "db/dataset.h"
#include "db/errors.h"
#include "message_box.h"
#include "report/report_export.h"
#include "text/ini_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QDialogButtonBox* okCancel(QDialog* d)
{
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отказ"));
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}
} // namespace

// ---------------------------------------------------------------- filter

TfrmFilterDialog::TfrmFilterDialog(const QVector<FilterField>& fields, QWidget* parent) : QDialog(parent), m_fields(fields)
{
    setWindowTitle(QStringLiteral("Филтър"));
    auto* v = new QVBoxLayout(this);
    auto* match = new QHBoxLayout;
    m_all = new QRadioButton(QStringLiteral("всички условия"), this);
    m_any = new QRadioButton(QStringLiteral("някое от условията"), this);
    m_all->setChecked(true);
    match->addWidget(m_all);
    match->addWidget(m_any);
    match->addStretch();
    v->addLayout(match);
    m_table = new QTableWidget(0, 4, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Поле"), QStringLiteral("Условие"), QStringLiteral("Стойност"), QStringLiteral("до")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(m_table, 1);
    auto* row = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Добави"), this);
    auto* remove = new QPushButton(QStringLiteral("Премахни"), this);
    auto* none = new QPushButton(QStringLiteral("Без филтър"), this);
    connect(add, &QPushButton::clicked, this, [this] { addTerm(); });
    connect(remove, &QPushButton::clicked, this, [this] { if (m_table->currentRow() >= 0) m_table->removeRow(m_table->currentRow()); });
    connect(none, &QPushButton::clicked, this, [this] { clearTerms(); });
    row->addWidget(add);
    row->addWidget(remove);
    row->addWidget(none);
    row->addStretch();
    row->addWidget(okCancel(this));
    v->addLayout(row);
    resize(640, 320);
}

void TfrmFilterDialog::addTerm(const FilterTerm& term)
{
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    auto* field = new QComboBox;
    for (const FilterField& f : m_fields) field->addItem(f.label, f.qualifiedName());
    int fi = field->findData(term.field, Qt::UserRole, Qt::MatchFixedString);
    for (int i = 0; fi < 0 && i < m_fields.size(); ++i)
        if (m_fields[i].sqlName.compare(term.field, Qt::CaseInsensitive) == 0) fi = i;
    field->setCurrentIndex(std::max(fi, 0));
    auto* op = new QComboBox;
    op->addItems(FilterOpCaptions());
    op->setCurrentIndex(int(term.op));
    m_table->setCellWidget(r, 0, field);
    m_table->setCellWidget(r, 1, op);
    m_table->setItem(r, 2, new QTableWidgetItem(term.value));
    m_table->setItem(r, 3, new QTableWidgetItem(term.value2));
}

void TfrmFilterDialog::clearTerms() { m_table->setRowCount(0); }

void TfrmFilterDialog::setState(const FilterState& s)
{
    clearTerms();
    (s.matchAll ? m_all : m_any)->setChecked(true);
    for (const FilterTerm& t : s.terms) addTerm(t);
}

FilterState TfrmFilterDialog::state() const
{
    FilterState s;
    s.matchAll = m_all->isChecked();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        FilterTerm t;
        t.field = static_cast<QComboBox*>(m_table->cellWidget(r, 0))->currentData().toString();
        t.op = FilterOp(static_cast<QComboBox*>(m_table->cellWidget(r, 1))->currentIndex());
        t.value = m_table->item(r, 2) ? m_table->item(r, 2)->text() : QString();
        t.value2 = m_table->item(r, 3) ? m_table->item(r, 3)->text() : QString();
        s.terms.append(t);
    }
    return s;
}

void TfrmFilterDialog::accept()
{
    try {
        condition();
    } catch (const VeskError& e) {
        ShowMessageBox(e.message(), MsgKind::Warning);
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- columns

TfrmColumnChooser::TfrmColumnChooser(const QVector<GridColumnState>& columns, const QStringList& captions, QWidget* parent)
    : QDialog(parent), m_columns(columns)
{
    setWindowTitle(QStringLiteral("Избор на колони"));
    auto* v = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    for (int i = 0; i < columns.size(); ++i) {
        auto* it = new QListWidgetItem(captions.value(i, columns[i].field).replace(QLatin1Char('|'), QLatin1Char(' ')), m_list);
        it->setData(Qt::UserRole, i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        it->setCheckState(columns[i].visible ? Qt::Checked : Qt::Unchecked);
    }
    v->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Всички"), this);
    auto* none = new QPushButton(QStringLiteral("Никой"), this);
    auto setAll = [this](Qt::CheckState s) {
        for (int i = 0; i < m_list->count(); ++i) m_list->item(i)->setCheckState(s);
    };
    connect(all, &QPushButton::clicked, this, [=] { setAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [=] { setAll(Qt::Unchecked); });
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    row->addWidget(okCancel(this));
    v->addLayout(row);
}

void TfrmColumnChooser::accept()
{
    // A grid without a single column could not be given its columns back.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) return QDialog::accept();
    ShowMessageBox(QStringLiteral("Не сте направили избор!"), MsgKind::Warning);
}

QVector<GridColumnState> TfrmColumnChooser::columns() const
{
    QVector<GridColumnState> out;
    for (int r = 0; r < m_list->count(); ++r) {
        GridColumnState c = m_columns[m_list->item(r)->data(Qt::UserRole).toInt()];
        c.visible = m_list->item(r)->checkState() == Qt::Checked;
        c.position = r;
        out.append(c);
    }
    return out;
}

// ---------------------------------------------------------------- named layouts

TfrmLayoutName::TfrmLayoutName(bool save, QWidget* parent) : QDialog(parent), m_save(save)
{
    setWindowTitle(save ? QStringLiteral("Запис на изглед") : QStringLiteral("Зареждане на изглед"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(save ? QStringLiteral("Моля, въведете наименование на изгледа:") : QStringLiteral("Моля, изберете изглед:"), this));
    if (save) {
        auto* h = new QHBoxLayout;
        m_edit = new QLineEdit(this);
        m_edit->setMaxLength(100);
        // Blanks become "_" and the characters a name cannot hold are dropped as they
        // are typed or pasted.
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
            QString s;
            for (QChar c : t) {
                if (QStringLiteral("!\"#&'+,/:<=>@").contains(c)) continue;
                s += c.isSpace() ? QLatin1Char('_') : c;
            }
            if (s != t) {
                const int pos = m_edit->cursorPosition() - int(t.size() - s.size());
                m_edit->setText(s);
                m_edit->setCursorPosition(std::max(pos, 0));
            }
            m_hint->clear();
        });
        h->addWidget(m_edit, 1);
        m_hint = new QLabel(this);
        m_hint->setStyleSheet(QStringLiteral("color: #b00000"));
        h->addWidget(m_hint);
        v->addLayout(h);
    } else {
        m_list = new QListWidget(this);
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
        v->addWidget(m_list, 1);
    }
    v->addWidget(okCancel(this));
}

TfrmLayoutName* TfrmLayoutName::forSave(QWidget* parent) { return new TfrmLayoutName(true, parent); }

TfrmLayoutName* TfrmLayoutName::forLoad(const QStringList& names, QWidget* parent)
{
    auto* d = new TfrmLayoutName(false, parent);
    d->m_list->addItems(names);
    return d;
}

QString TfrmLayoutName::name() const
{
    if (m_save) return LayoutElementName(m_edit->text());
    return m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentItem()->text() : QString();
}

QString TfrmLayoutName::hintText() const { return m_hint ? m_hint->text() : QString(); }

void TfrmLayoutName::accept()
{
    if (name().isEmpty()) {
        if (m_save) {
            m_hint->setText(QStringLiteral("Трябва да въведете наименование на изгледа!"));
            m_edit->setFocus();
        } else {
            ShowMessageBox(QStringLiteral("Не сте избрали изглед!"), MsgKind::Warning);
        }
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- spreadsheet export

TfrmExportXls::TfrmExportXls(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape,
                             bool xmlSpreadsheet, TWriteDefaultIniFile& config, QWidget* parent)
    : QDialog(parent), m_set(set), m_columns(columns), m_title(title), m_landscape(landscape), m_xml(xmlSpreadsheet), m_config(config)
{
    setWindowTitle(QStringLiteral("Запис в MS Excel формат"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Име на файла"), this));
    auto* h = new QHBoxLayout;
    m_file = new QLineEdit(config.ReadString(QStringLiteral("EXPORT_TO_XLS"), QStringLiteral("LastFileName"),
                                             QDir::current().filePath(xmlSpreadsheet ? QStringLiteral("Report.xml") : QStringLiteral("Report.xlsx")), false), this);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString n = QFileDialog::getSaveFileName(this, QStringLiteral("Изберете име на изходния файл"), m_file->text(),
                                                       m_xml ? QStringLiteral("XML Spreadsheet (*.xml *.xls);;Excel (*.xlsx);;Всички (*.*)")
                                                             : QStringLiteral("Excel (*.xlsx);;XML Spreadsheet (*.xml *.xls);;Всички (*.*)"));
        if (!n.isEmpty()) m_file->setText(n);
    });
    h->addWidget(m_file, 1);
    h->addWidget(browse);
    v->addLayout(h);
    m_show = new QCheckBox(QStringLiteral("Покажи в Excel"), this);
    v->addWidget(m_show);
    m_status = new QLabel(this);
    v->addWidget(m_status);
    m_progress = new QProgressBar(this);
    v->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Запис"), this);
    auto* close = new QPushButton(QStringLiteral("Изход"), this);
    connect(save, &QPushButton::clicked, this, [this] { if (write()) accept(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    v->addLayout(buttons);
}

bool TfrmExportXls::write()
{
    const QString name = m_file->text().trimmed();
    if (name.isEmpty()) {
        ShowMessageBox(QStringLiteral("Трябва да въведете име на файла!"), MsgKind::Warning);
        return false;
    }
    try {
        m_status->setText(QStringLiteral("Прехвърляне на данните ..."));
        m_progress->setRange(0, std::max(m_set.recordCount(), 1));
        // The format follows the extension typed or chosen; a name without one gets the option's.
        QString file = name;
        const QString ext = QFileInfo(file).suffix().toLower();
        if (ext != QLatin1String("xlsx") && ext != QLatin1String("xls") && ext != QLatin1String("xml"))
            file += m_xml ? QStringLiteral(".xml") : QStringLiteral(".xlsx");
        const bool xml = !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
        const QByteArray bytes = GridToSpreadsheet(m_set, m_columns, m_title, m_landscape, xml);
        m_progress->setValue(m_progress->maximum());
        WriteFileAtomically(file, bytes);
        m_config.WriteString(QStringLiteral("EXPORT_TO_XLS"), QStringLiteral("LastFileName"), file);
        m_file->setText(file);
    } catch (const VeskError& e) {
        m_status->clear();
        ShowMessageBox(e.message(), MsgKind::Error);
        return false;
    }
    const QString file = m_file->text();
    if (m_show->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else ShowMessageBox(QStringLiteral("Файла \"%1\" е записан успешно!").arg(file), MsgKind::Information);
    return true;
}
