#include "gridtools/text_print_dialog.h"

#include "db/dataset.h"
#include "db/errors.h"
#include "gridtools/grid_export.h"
#include "message_box.h"
#include "report/report_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <csignal>

namespace {

QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Raw characters to a printer queue, as a DOS program would send them to its port.
void sendRawToPrinter(const QString& printer, const QByteArray& bytes)
{
    QProcess lp;
    // The program keeps SIGTERM blocked for a thread of its own; the print job must not.
    lp.setChildProcessModifier([] {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
    });
    QStringList args{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!printer.isEmpty()) args << QStringLiteral("-d") << printer;
    lp.start(QStringLiteral("lp"), args);
    bool ok = lp.waitForStarted(5000);
    if (ok) {
        lp.write(bytes);
        lp.closeWriteChannel();
        ok = lp.waitForFinished(30000) && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
    }
    if (!ok) throw AppError(QStringLiteral("Не може да се отвори принтер \"%1\"!").arg(printer.isEmpty() ? QStringLiteral("по подразбиране") : printer));
}

QGroupBox* group(const QString& caption, QWidget* parent) { return new QGroupBox(caption, parent); }

} // namespace

TfrmTextPrint::TfrmTextPrint(RecordSet& set, const QString& title, QWidget* parent, const QString& report)
    : QDialog(parent), m_set(set), m_title(title), m_report(report.isEmpty() ? title : report)
{
    setWindowTitle(QStringLiteral("Настройки на печат"));
    sendRaw = sendRawToPrinter;
    auto* main = new QHBoxLayout(this);

    auto* columns = group(QStringLiteral(" Колони "), this);
    auto* cl = new QVBoxLayout(columns);
    m_columns = new QListWidget(columns);
    m_columns->setDragDropMode(QAbstractItemView::InternalMove);
    cl->addWidget(m_columns);
    main->addWidget(columns, 1);

    auto* right = new QVBoxLayout;
    auto* kind = group(QStringLiteral(" Тип печат "), this);
    auto* kl = new QHBoxLayout(kind);
    m_dos = new QRadioButton(QStringLiteral("DOS"), kind);
    m_windows = new QRadioButton(QStringLiteral("Windows"), kind);
    kl->addWidget(m_dos);
    kl->addWidget(m_windows);
    right->addWidget(kind);

    auto* page = group(QStringLiteral(" Настройки на страница "), this);
    auto* pl = new QGridLayout(page);
    m_chars = new QLineEdit(page);
    m_margin = new QLineEdit(page);
    m_lines = new QLineEdit(page);
    m_orientation = new QComboBox(page);
    m_orientation->addItems({QStringLiteral("Портрет"), QStringLiteral("Пейзаж")});
    m_condensed = new QCheckBox(QStringLiteral("Кондензиран"), page);
    pl->addWidget(new QLabel(QStringLiteral("Символи/ред"), page), 0, 0);
    pl->addWidget(m_chars, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Поле"), page), 1, 0);
    pl->addWidget(m_margin, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("бр. редове"), page), 2, 0);
    pl->addWidget(m_lines, 2, 1);
    pl->addWidget(new QLabel(QStringLiteral("Ориентация"), page), 3, 0);
    pl->addWidget(m_orientation, 3, 1);
    pl->addWidget(m_condensed, 4, 0, 1, 2);
    right->addWidget(page);

    auto* table = group(QStringLiteral(" Таблица "), this);
    auto* tl = new QVBoxLayout(table);
    m_hSep = new QCheckBox(QStringLiteral("Хоризонтален разд."), table);
    m_vSep = new QCheckBox(QStringLiteral("Вертикален разд."), table);
    m_rowNumbers = new QCheckBox(QStringLiteral("Номера на редовете"), table);
    m_simple = new QCheckBox(QStringLiteral("Опростени рамки"), table);
    for (QCheckBox* c : {m_hSep, m_vSep, m_rowNumbers, m_simple}) tl->addWidget(c);
    right->addWidget(table);

    auto* range = group(QStringLiteral(" Печат на "), this);
    auto* rl = new QGridLayout(range);
    m_all = new QRadioButton(QStringLiteral("Всички редове"), range);
    m_current = new QRadioButton(QStringLiteral("Текущия ред"), range);
    m_range = new QRadioButton(QStringLiteral("Редове от"), range);
    m_from = new QSpinBox(range);
    m_to = new QSpinBox(range);
    const int rows = std::max(set.recordCount(), 1);
    for (QSpinBox* s : {m_from, m_to}) s->setRange(1, rows);
    m_to->setValue(rows);
    m_all->setChecked(true);
    rl->addWidget(m_all, 0, 0, 1, 4);
    rl->addWidget(m_current, 1, 0, 1, 4);
    rl->addWidget(m_range, 2, 0);
    rl->addWidget(m_from, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("до"), range), 2, 2);
    rl->addWidget(m_to, 2, 3);
    right->addWidget(range);
    main->addLayout(right);

    auto* buttons = new QVBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("Печат"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), this);
    m_fontButton = new QPushButton(QStringLiteral("Шрифт"), this);
    auto* printerButton = new QPushButton(QStringLiteral("Принтер"), this);
    auto* file = new QPushButton(QStringLiteral("Към Файл"), this);
    auto* other = new QPushButton(QStringLiteral("Други !"), this);
    auto* excel = new QPushButton(QStringLiteral("Към Excel"), this);
    for (QPushButton* b : {printButton, cancel, m_fontButton, printerButton, file, other, excel}) buttons->addWidget(b);
    buttons->addStretch();
    main->addLayout(buttons);
    printButton->setDefault(true);

    connect(printButton, &QPushButton::clicked, this, [this] {
        if (print()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fontButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, m_font, this);
        if (ok) m_font = f;
    });
    connect(printerButton, &QPushButton::clicked, this, [this] {
        QPrinter p;
        if (!m_printer.isEmpty()) p.setPrinterName(m_printer);
        QPrintDialog d(&p, this);
        if (d.exec() == QDialog::Accepted) m_printer = p.printerName();
    });
    connect(file, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Към Файл"), settings().fileName,
                                                          QStringLiteral("Текст (*.txt *.prn);;Всички (*.*)"));
        if (!name.isEmpty() && printToFile(name)) accept();
    });
    connect(other, &QPushButton::clicked, this, [this] { otherSettings(); });
    connect(excel, &QPushButton::clicked, this, [this] {
        const QString name = QDir::temp().filePath(SheetName(m_title).isEmpty() ? QStringLiteral("Report.xlsx") : SheetName(m_title) + QStringLiteral(".xlsx"));
        if (toSpreadsheet(name)) accept();
    });
    connect(m_dos, &QRadioButton::toggled, this, [this] { updateKind(); });

    TextPrintSettings s = DefaultTextPrintSettings(set);
    ReadTextPrintSettings(readFile(TextPrintSettingsFile()), m_report, &s);
    MatchTextPrintFields(s, set);
    setSettings(s);
}

void TfrmTextPrint::setSettings(const TextPrintSettings& s)
{
    m_base = s;
    m_columns->clear();
    QVector<TextPrintField> ordered = s.fields;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (const TextPrintField& f : ordered) {
        auto* item = new QListWidgetItem(f.label(), m_columns);
        item->setData(Qt::UserRole, f.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(f.shown ? Qt::Checked : Qt::Unchecked);
    }
    (s.toDos ? m_dos : m_windows)->setChecked(true);
    m_chars->setText(QString::number(s.charsPerLine));
    m_margin->setText(QString::number(s.margin));
    m_lines->setText(QString::number(s.linesPerPage));
    m_orientation->setCurrentIndex(s.orientation == 1 ? 1 : 0);
    m_condensed->setChecked(s.condensed);
    m_hSep->setChecked(s.hSeparator);
    m_vSep->setChecked(s.vSeparator);
    m_rowNumbers->setChecked(s.rowNumbers);
    m_simple->setChecked(s.simpleFrames);
    m_font = QFont(s.fontName, s.fontSize);
    updateKind();
}

TextPrintSettings TfrmTextPrint::settings() const
{
    TextPrintSettings s = m_base;
    s.toDos = m_dos->isChecked();
    s.charsPerLine = CharsPerLineFromText(m_chars->text());
    s.margin = CountFromText(m_margin->text());
    s.linesPerPage = CountFromText(m_lines->text());
    s.orientation = m_orientation->currentIndex();
    s.condensed = m_condensed->isChecked();
    s.hSeparator = m_hSep->isChecked();
    s.vSeparator = m_vSep->isChecked();
    s.rowNumbers = m_rowNumbers->isChecked();
    s.simpleFrames = m_simple->isChecked();
    s.fontName = m_font.family();
    s.fontSize = m_font.pointSize() > 0 ? m_font.pointSize() : s.fontSize;
    for (int r = 0; r < m_columns->count(); ++r) {
        const QString name = m_columns->item(r)->data(Qt::UserRole).toString();
        for (TextPrintField& f : s.fields)
            if (f.name == name) {
                f.position = r;
                f.shown = m_columns->item(r)->checkState() == Qt::Checked;
            }
    }
    return s;
}

void TfrmTextPrint::updateKind()
{
    const bool windows = m_windows->isChecked();
    m_orientation->setEnabled(windows);
    m_fontButton->setEnabled(windows);
}

std::pair<int, int> TfrmTextPrint::rowRange() const
{
    if (m_current->isChecked()) return {m_set.recNo(), m_set.recNo()};
    if (m_range->isChecked()) return {m_from->value() - 1, std::max(m_from->value(), m_to->value()) - 1};
    return {0, -1};
}

void TfrmTextPrint::saveSettings()
{
    const QString file = TextPrintSettingsFile();
    try {
        WriteFileAtomically(file, WriteTextPrintSettings(readFile(file), m_report, settings()));
    } catch (const VeskError&) {
        // The program's folder may be read-only: the print goes on with unsaved settings.
    }
}

bool TfrmTextPrint::print()
{
    const TextPrintSettings s = settings();
    const auto [first, last] = rowRange();
    const QVector<QStringList> pages = TextPrintPages(m_set, s, m_title, first, last);
    saveSettings();
    try {
        if (s.toDos) {
            sendRaw(m_printer, TextPrintBytes(pages, s));
            return true;
        }
        QPrinter printer;
        if (!m_printer.isEmpty()) printer.setPrinterName(m_printer);
        printer.setDocName(m_title);
        printer.setPageOrientation(s.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPainter p;
        if (!p.begin(&printer)) throw AppError(QStringLiteral("Не може да се отвори принтер \"%1\"!").arg(printer.printerName()));
        QFont font(s.fontName, s.fontSize);
        font.setStyleHint(QFont::TypeWriter);
        p.setFont(font);
        const int lineHeight = p.fontMetrics().lineSpacing();
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) printer.newPage();
            int y = lineHeight;
            for (const QString& line : pages[i]) {
                if (y > p.viewport().height()) {
                    printer.newPage();
                    y = lineHeight;
                }
                p.drawText(0, y, line);
                y += lineHeight;
            }
        }
        p.end();
    } catch (const VeskError& e) {
        ShowMessageBox(e.message(), MsgKind::Error);
        return false;
    }
    return true;
}

bool TfrmTextPrint::printToFile(const QString& fileName)
{
    m_base.fileName = fileName;
    const TextPrintSettings s = settings();
    const auto [first, last] = rowRange();
    saveSettings();
    try {
        WriteFileAtomically(fileName, TextPrintBytes(TextPrintPages(m_set, s, m_title, first, last), s));
    } catch (const VeskError&) {
        ShowMessageBox(QStringLiteral("Неуспешен запис на файла: %1!").arg(fileName), MsgKind::Error);
        return false;
    }
    return true;
}

bool TfrmTextPrint::toSpreadsheet(const QString& fileName)
{
    const TextPrintSettings s = settings();
    saveSettings();
    QVector<ExportColumn> columns;
    for (const TextPrintField& f : s.shownFields()) {
        ExportColumn c;
        c.field = f.name;
        c.title = f.label();
        c.width = (f.columnWidth > 0 ? f.columnWidth : 12) * 8;
        if (f.hasSum) c.footer = ExportColumn::Footer::Sum;
        columns.append(c);
    }
    try {
        WriteFileAtomically(fileName, GridToSpreadsheet(m_set, columns, m_title, s.orientation == 1, false));
    } catch (const VeskError& e) {
        ShowMessageBox(e.message(), MsgKind::Error);
        return false;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    return true;
}

void TfrmTextPrint::otherSettings()
{
    TextPrintSettings s = settings();
    QVector<TextPrintField> ordered = s.shownFields();
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Други !"));
    auto* v = new QVBoxLayout(&d);
    auto* t = new QTableWidget(int(ordered.size()), 6, &d);
    t->setHorizontalHeaderLabels({QStringLiteral("Колона"), QStringLiteral("Надпис"), QStringLiteral("Подравняване"),
                                  QStringLiteral("Формат"), QStringLiteral("Ширина"), QStringLiteral("Сума")});
    for (int r = 0; r < ordered.size(); ++r) {
        const TextPrintField& f = ordered[r];
        auto* name = new QTableWidgetItem(f.displayLabel);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        t->setItem(r, 0, name);
        t->setItem(r, 1, new QTableWidgetItem(f.customLabel));
        auto* align = new QComboBox;
        align->addItems({QStringLiteral("ляво"), QStringLiteral("дясно"), QStringLiteral("център")});
        align->setCurrentIndex(std::clamp(f.alignment, 0, 2));
        t->setCellWidget(r, 2, align);
        t->setItem(r, 3, new QTableWidgetItem(f.displayFormat));
        auto* width = new QSpinBox;
        width->setRange(0, 200);
        width->setValue(f.columnWidth);
        t->setCellWidget(r, 4, width);
        auto* sum = new QTableWidgetItem;
        sum->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        sum->setCheckState(f.hasSum ? Qt::Checked : Qt::Unchecked);
        t->setItem(r, 5, sum);
    }
    t->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(t);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отказ"));
    connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(box);
    d.resize(640, 360);
    if (d.exec() != QDialog::Accepted) return;
    for (int r = 0; r < ordered.size(); ++r)
        for (TextPrintField& f : s.fields) {
            if (f.name != ordered[r].name) continue;
            f.customLabel = t->item(r, 1)->text().trimmed();
            f.alignment = static_cast<QComboBox*>(t->cellWidget(r, 2))->currentIndex();
            f.displayFormat = t->item(r, 3)->text().trimmed();
            f.columnWidth = static_cast<QSpinBox*>(t->cellWidget(r, 4))->value();
            f.hasSum = t->item(r, 5)->checkState() == Qt::Checked;
        }
    setSettings(s);
}

void TextPrint(RecordSet& set, const QString& title, QWidget* parent, const QString& report)
{
    CheckExportable(set);
    TfrmTextPrint dialog(set, title, parent, report);
    dialog.exec();
}
