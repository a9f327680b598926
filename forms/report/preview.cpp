#include "report/preview.h"

#include "db/errors.h"
#include "report/report_export.h"

#include <tuple>
#include "report/report_paint.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// The 3-pixel bar under the toolbar: dragging it asks the toolbar for a new height.
class ToolbarGrip : public QWidget {
public:
    ToolbarGrip(QToolBar* bar, std::function<void(int)> request, QWidget* parent)
        : QWidget(parent), m_bar(bar), m_request(std::move(request))
    {
        setFixedHeight(3);
        setCursor(Qt::SizeVerCursor);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Mid);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { m_dragging = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_dragging) return;
        const int barTop = m_bar->mapToGlobal(QPoint(0, 0)).y();
        m_request(int(e->globalPosition().y()) - barTop);
    }

private:
    QToolBar* m_bar;
    std::function<void(int)> m_request;
    bool m_dragging = false;
};

namespace {
const QSize FullButton(68, 52);
const QSize IconButton(39, 38);
} // namespace

TfrmQRCustomPreview::TfrmQRCustomPreview(QWidget* parent) : QMainWindow(parent)
{
    buildUi();
    refreshPagePosition();
}

TfrmQRCustomPreview::~TfrmQRCustomPreview() { delete m_printer; }

QToolButton* TfrmQRCustomPreview::addButton(const QString& caption, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(m_toolbar);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(style()->standardIcon(icon));
    b->setAutoRaise(true);
    m_buttonActions.append(m_toolbar->addWidget(b));
    m_buttons.append(b);
    return b;
}

void TfrmQRCustomPreview::buildUi()
{
    setWindowTitle(QStringLiteral("Преглед"));
    m_toolbar = new QToolBar(this);
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    m_print = addButton(QStringLiteral("Печат"), QStringLiteral("Print"), QStyle::SP_DialogApplyButton);
    m_setup = addButton(QStringLiteral("Настройки"), QStringLiteral("Printer setup"), QStyle::SP_FileDialogDetailedView);
    m_save = addButton(QStringLiteral("Запис"), QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
    m_zoomButton = addButton(QStringLiteral("Увеличение"), QStringLiteral("Scale"), QStyle::SP_FileDialogContentsView);
    m_prior = addButton(QStringLiteral("Пред. стр."), QStringLiteral("Previous page"), QStyle::SP_ArrowBack);
    m_next = addButton(QStringLiteral("Следв. стр."), QStringLiteral("Next page"), QStyle::SP_ArrowForward);
    m_stop = addButton(QStringLiteral("Прекрати"), QString(), QStyle::SP_BrowserStop);
    m_close = addButton(QStringLiteral("Изход"), QStringLiteral("Close preview"), QStyle::SP_DialogCloseButton);
    m_stop->setEnabled(false);
    m_close->setEnabled(false);
    // A toolbar widget is hidden through its action.
    m_buttonActions.at(6)->setVisible(false);

    m_zoomMenu = new QMenu(this);
    auto* group = new QActionGroup(this);
    const int percents[] = {500, 200, 150, 100, 75, 50, 25, 10};
    for (int p : percents) {
        QAction* a = m_zoomMenu->addAction(QStringLiteral("%1%").arg(p), this, [this, p] { setZoom(p); });
        a->setCheckable(true);
        a->setChecked(p == 100);
        group->addAction(a);
    }
    QAction* width = m_zoomMenu->addAction(QStringLiteral("По ширина"), this, [this] { setZoomMode(ZoomMode::PageWidth); });
    QAction* whole = m_zoomMenu->addAction(QStringLiteral("Цяла страница"), this, [this] { setZoomMode(ZoomMode::WholePage); });
    for (QAction* a : {width, whole}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    m_zoomButton->setMenu(m_zoomMenu);
    m_zoomButton->setPopupMode(QToolButton::InstantPopup);

    connect(m_print, &QToolButton::clicked, this, [this] { print(); });
    connect(m_setup, &QToolButton::clicked, this, [this] { printerSetup(); });
    connect(m_save, &QToolButton::clicked, this, [this] { save(); });
    connect(m_prior, &QToolButton::clicked, this, [this] { priorPage(); });
    connect(m_next, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(m_stop, &QToolButton::clicked, this, [this] { m_stopRequested = true; });
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grip = new ToolbarGrip(m_toolbar, [this](int h) { requestToolbarHeight(h); }, central);
    layout->addWidget(m_grip);
    m_scroll = new QScrollArea(central);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageLabel = new QLabel;
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_pageLabel);
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
    setCentralWidget(central);

    m_progressPanel = new QLabel(QStringLiteral("0%"));
    m_progressPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progressPanel->setFixedWidth(40);
    m_positionPanel = new QLabel;
    m_positionPanel->setMinimumWidth(50);
    statusBar()->addWidget(m_progressPanel);
    statusBar()->addWidget(m_positionPanel);

    setMode(ToolbarMode::IconsAndCaptions);
}

void TfrmQRCustomPreview::useGridPrintLook()
{
    const QList<std::tuple<QToolButton*, QString, QString>> look = {
        {m_print, QStringLiteral("Печат"), QStringLiteral("Избор на принтер и печат на справката")},
        {m_setup, QStringLiteral("Настройки"), QStringLiteral("Избор и настройка на принтер за печат\nНастройки на справката")},
        {m_zoomButton, QStringLiteral("Увеличение"), QStringLiteral("Степен на увеличение на изгледа на справката")},
        {m_prior, QStringLiteral("Пред.стр."), QStringLiteral("Показва предишната страница на справката")},
        {m_next, QStringLiteral("Следв.стр."), QStringLiteral("Показва следващата страница на справката")},
        {m_stop, QStringLiteral("Прекрати"), QStringLiteral("Прекратява генерирането на справката")},
        {m_close, QStringLiteral("Изход"), QStringLiteral("Затваря прозореца с изгледа на справката")}};
    for (const auto& [b, caption, hint] : look) {
        b->setText(caption);
        b->setToolTip(hint);
    }
    // A list is saved through its own "Запис" command, not from its printout.
    m_buttonActions.at(m_buttons.indexOf(m_save))->setVisible(false);
    for (QAction* a : m_zoomMenu->actions())
        if (a->text() == QLatin1String("Цяла страница")) a->setText(QStringLiteral("Цялата страница"));
    // Captions under the icons; a caption wider than the button widens it instead of being cut.
    for (QToolButton* b : m_buttons) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumSize(38, 39);
        b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

bool TfrmQRCustomPreview::isStopShown() const { return m_buttonActions.at(6)->isVisible() && !m_stop->isHidden(); }

QToolButton* TfrmQRCustomPreview::button(const QString& caption) const
{
    for (QToolButton* b : m_buttons)
        if (b->text() == caption) return b;
    return nullptr;
}

// ---------------------------------------------------------------- generation

void TfrmQRCustomPreview::generate(const ReportForm& form)
{
    if (!form.title.isEmpty()) setWindowTitle(form.title);
    m_report = LaidOutReport{};
    m_page = 1;
    m_generating = true;
    m_stopRequested = false;
    for (QToolButton* b : {m_print, m_setup, m_save, m_close}) b->setEnabled(false);
    m_buttonActions.at(6)->setVisible(true);
    m_stop->setEnabled(true);

    LayoutCallbacks cb;
    cb.progress = [this](int p) {
        setProgress(p);
        QCoreApplication::processEvents();
        return !m_stopRequested;
    };
    cb.pageReady = [this](const LaidOutReport& sofar) {
        if (m_report.pages.isEmpty()) {
            m_report.title = sofar.title;
            m_report.pageSize = sofar.pageSize;
            m_report.orientation = sofar.orientation;
            m_report.fontFamily = sofar.fontFamily;
        }
        m_report.pages.append(sofar.pages.last());
        if (m_report.pageCount() == 1) renderPage();
        refreshPagePosition();
    };
    try {
        LaidOutReport done = LayoutReport(form, cb);
        m_report = std::move(done);
    } catch (...) {
        m_generating = false;
        generationFinished();
        throw;
    }
    m_generating = false;
    generationFinished();
}

void TfrmQRCustomPreview::setReport(const LaidOutReport& report)
{
    if (!report.title.isEmpty()) setWindowTitle(report.title);
    m_report = report;
    m_page = 1;
    m_generating = false;
    generationFinished();
}

void TfrmQRCustomPreview::generationFinished()
{
    setProgress(100);
    for (QToolButton* b : {m_print, m_setup, m_save, m_close}) b->setEnabled(true);
    m_stop->setEnabled(false);
    m_buttonActions.at(6)->setVisible(false);
    renderPage();
    refreshPagePosition();
}

TfrmQRCustomPreview* TfrmQRCustomPreview::Show(const ReportForm& form, QWidget* parent, bool modal, bool gridPrint)
{
    QPointer<TfrmQRCustomPreview> w = new TfrmQRCustomPreview(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (gridPrint) w->useGridPrintLook();
    if (modal) w->setWindowModality(Qt::ApplicationModal);
    w->showMaximized();
    w->generate(form);
    if (!modal) return w;
    QEventLoop loop;
    connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    if (w) loop.exec();
    return nullptr;
}

// ---------------------------------------------------------------- status panels

void TfrmQRCustomPreview::setProgress(int p)
{
    if (p <= 0 || p >= 100) {
        m_progressPanel->clear();
        if (p <= 0) m_lastProgress = 0;
        return;
    }
    if (p >= m_lastProgress + 5) {
        m_lastProgress = p;
        m_progressPanel->setText(QStringLiteral("%1%").arg(p));
    }
}

QString TfrmQRCustomPreview::progressText() const { return m_progressPanel->text(); }

QString TfrmQRCustomPreview::pagePositionText() const { return m_positionPanel->text(); }

void TfrmQRCustomPreview::refreshPagePosition()
{
    m_positionPanel->setText(QStringLiteral("Стр. %1 от %2").arg(m_page).arg(m_report.pageCount()));
}

// ---------------------------------------------------------------- paging and zoom

void TfrmQRCustomPreview::setPage(int page)
{
    const int count = m_report.pageCount();
    page = std::clamp(page, 1, std::max(count, 1));
    if (page != m_page) {
        m_page = page;
        renderPage();
        m_scroll->verticalScrollBar()->setValue(0);
    }
    refreshPagePosition();
}

void TfrmQRCustomPreview::setZoom(int percent)
{
    m_zoomMode = ZoomMode::Percent;
    m_zoom = std::clamp(percent, 10, 500);
    renderPage();
}

void TfrmQRCustomPreview::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    renderPage();
}

double TfrmQRCustomPreview::dotsPerMm() const
{
    const double screen = logicalDpiX() / 25.4;
    if (m_zoomMode == ZoomMode::Percent || m_report.pages.isEmpty()) return screen * m_zoom / 100.0;
    const QSize view = m_scroll->viewport()->size() - QSize(16, 16);
    const double byWidth = view.width() / m_report.pageSize.width();
    if (m_zoomMode == ZoomMode::PageWidth) return std::max(byWidth, 0.5);
    return std::max(std::min(byWidth, view.height() / m_report.pageSize.height()), 0.5);
}

void TfrmQRCustomPreview::renderPage()
{
    if (m_report.pages.isEmpty() || m_page > m_report.pageCount()) {
        m_pageLabel->clear();
        return;
    }
    const QImage img = RenderReportPage(m_report, m_page - 1, dotsPerMm());
    m_pageLabel->setPixmap(QPixmap::fromImage(img));
    m_pageLabel->resize(img.size());
}

void TfrmQRCustomPreview::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (m_zoomMode != ZoomMode::Percent) renderPage();
}

// ---------------------------------------------------------------- toolbar modes

void TfrmQRCustomPreview::requestToolbarHeight(int h)
{
    switch (m_mode) {
    case ToolbarMode::CaptionsOnly:
        if (h > 40) setMode(ToolbarMode::IconsOnly);
        break;
    case ToolbarMode::IconsOnly:
        if (h > 54) setMode(ToolbarMode::IconsAndCaptions);
        else if (h <= 24) setMode(ToolbarMode::CaptionsOnly);
        break;
    case ToolbarMode::IconsAndCaptions:
        if (h <= 41) setMode(ToolbarMode::IconsOnly);
        break;
    }
}

void TfrmQRCustomPreview::setMode(ToolbarMode mode)
{
    m_mode = mode;
    for (QToolButton* b : m_buttons) {
        b->setMinimumSize(0, 0);
        b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        switch (mode) {
        case ToolbarMode::IconsAndCaptions:
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            // Longer captions widen their button rather than being cut.
            b->setFixedHeight(FullButton.height());
            b->setMinimumWidth(FullButton.width());
            break;
        case ToolbarMode::IconsOnly:
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->setFixedSize(IconButton);
            break;
        case ToolbarMode::CaptionsOnly:
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setFixedHeight(22);
            b->setMinimumWidth(FullButton.width());
            break;
        }
    }
}

QSize TfrmQRCustomPreview::toolButtonSize() const { return m_print->size(); }

// ---------------------------------------------------------------- save and print

void TfrmQRCustomPreview::save()
{
    // The spreadsheet format follows the extension; the XML option only picks which is offered first.
    const QString workbook = QStringLiteral("Excel (*.xlsx)"), xml = QStringLiteral("XML Spreadsheet (*.xml *.xls)");
    QString selected = m_xmlSpreadsheet ? xml : workbook;
    const QString name = QFileDialog::getSaveFileName(
        this, QStringLiteral("Запис"), QString(),
        QStringLiteral("TXT (*.txt);;HTML (*.html);;%1;;%2;;CSV (*.csv);;PDF (*.pdf)").arg(m_xmlSpreadsheet ? xml : workbook, m_xmlSpreadsheet ? workbook : xml),
        &selected);
    if (name.isEmpty()) return;
    saveToFile(name);
}

void TfrmQRCustomPreview::saveToFile(const QString& fileName)
{
    try {
        WriteFileAtomically(fileName, ExportReport(m_report, fileName));
    } catch (const VeskError& e) {
        showError(e.message());
    }
}

void TfrmQRCustomPreview::printerSetup()
{
    if (!m_printer) m_printer = new QPrinter(QPrinter::HighResolution);
    QPageSetupDialog dlg(m_printer, this);
    dlg.exec();
}

bool TfrmQRCustomPreview::print()
{
    if (m_generating || m_report.pages.isEmpty()) return false;
    if (!m_printer) m_printer = new QPrinter(QPrinter::HighResolution);
    m_printer->setDocName(m_report.title);
    m_printer->setFromTo(0, 0);
    bool chosen = false;
    if (choosePrinter) {
        chosen = choosePrinter(*m_printer);
    } else {
        QPrintDialog dlg(m_printer, this);
        dlg.setMinMax(1, m_report.pageCount());
        chosen = dlg.exec() == QDialog::Accepted;
    }
    if (!chosen) return false;

    // The chosen page range only.
    LaidOutReport toPrint = m_report;
    if (m_printer->fromPage() > 0) {
        const int from = std::max(m_printer->fromPage(), 1) - 1;
        const int to = std::min(m_printer->toPage() > 0 ? m_printer->toPage() : m_report.pageCount(), m_report.pageCount());
        toPrint.pages = m_report.pages.mid(from, std::max(to - from, 0));
    }
    try {
        PrintReport(toPrint, *m_printer);
    } catch (const VeskError& e) {
        showError(e.message());
        return false;
    }
    close();
    return true;
}

void TfrmQRCustomPreview::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Грешка"), text, QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

// ---------------------------------------------------------------- keys and wheel

void TfrmQRCustomPreview::closeEvent(QCloseEvent* e)
{
    // Generation runs inside this window's own calls: closing now would pull the
    // window from under it, so closing stops the generation instead.
    if (m_generating) {
        m_stopRequested = true;
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void TfrmQRCustomPreview::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (m_generating) m_stopRequested = true;
        else close();
        return;
    }
    if (e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier) {
        print();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool TfrmQRCustomPreview::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_scroll->viewport() && e->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(e);
        const int notches = w->angleDelta().y() / 120;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(bar->value() - notches * 20);
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}
