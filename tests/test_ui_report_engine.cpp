// Printed forms: laying out bands into pages, the exports of a form, and the preview.
#include "test_ui_support.h"

#include "db/dataset.h"
#include "db/errors.h"
#include "report/preview.h"
#include "report/report.h"
#include "report/report_export.h"
#include "report/report_paint.h"
#include "text/codepage.h"
#include "text/formats.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

QString f_title() { return QStringLiteral("Ведомост за изплатени заплати"); }

// Persons of three departments with their gross pay.
std::unique_ptr<MemTable> payroll(int perDepartment)
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("DEPARTAMENT_NAME"), FbColumn::Kind::Text, 50);
    t->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 60);
    t->addField(QStringLiteral("BRUTO"), FbColumn::Kind::Float);
    t->fieldSettings(QStringLiteral("BRUTO")).displayFormat = QStringLiteral("#,##0.00");
    t->open();
    const QStringList deps = {QStringLiteral("Администрация"), QStringLiteral("Производство"), QStringLiteral("Търговия")};
    int n = 0;
    for (const QString& d : deps) {
        for (int i = 0; i < perDepartment; ++i) {
            t->append();
            t->setValue(QStringLiteral("DEPARTAMENT_NAME"), d);
            t->setValue(QStringLiteral("NAME"), QStringLiteral("Служител %1 Иванов").arg(++n));
            t->setValue(QStringLiteral("BRUTO"), 1000.0 + n * 10.5);
            t->post();
        }
    }
    t->first();
    return t;
}

// A payroll sheet by department: the form most printouts of the program resemble.
ReportForm sheetForm(RecordSet* data)
{
    ReportForm f(QStringLiteral("Ведомост за изплатени заплати"));
    f.setData(data);
    f.band(BandKind::Title, 14).label(0, 0, 180, 8, f.title, Bold, Qt::AlignCenter).size(13);
    f.band(BandKind::PageHeader, 7).label(0, 0, 100, 6, QStringLiteral("Фирма „Веск“ ООД"), Italic).hline(0, 6.5, 183);
    f.band(BandKind::ColumnHeader, 7)
        .label(0, 0, 15, 7, QStringLiteral("№"), Bold).boxed()
        .label(15, 0, 120, 7, QStringLiteral("Име"), Bold).boxed()
        .label(135, 0, 48, 7, QStringLiteral("Брутна заплата"), Bold, Qt::AlignRight | Qt::AlignVCenter).boxed();
    ReportBand& g = f.group(QStringLiteral("DEPARTAMENT_NAME"), 8);
    g.expr(0, 1, 183, 6, [](const ReportContext& c) { return QStringLiteral("Отдел: ") + c.text(QStringLiteral("DEPARTAMENT_NAME")); }, Bold);
    g.keepTogether = true;
    f.band(BandKind::Detail, 6)
        .expr(0, 0, 15, 6, [](const ReportContext& c) { return QString::number(c.recordNumber); }).boxed()
        .field(15, 0, 120, 6, QStringLiteral("NAME")).boxed()
        .number(135, 0, 48, 6, QStringLiteral("BRUTO")).boxed();
    f.groupFooter(0, 8)
        .label(15, 0, 120, 7, QStringLiteral("Общо за отдела:"), Bold)
        .sum(135, 0, 48, 7, QStringLiteral("BRUTO"));
    f.band(BandKind::Summary, 12)
        .frame(0, 2, 183, 9, 0.4)
        .label(15, 3, 120, 7, QStringLiteral("Общо за фирмата:"), Bold)
        .sum(135, 3, 48, 7, QStringLiteral("BRUTO"))
        .expr(60, 3, 40, 7, [](const ReportContext& c) { return QStringLiteral("%1 души").arg(c.count()); });
    f.band(BandKind::PageFooter, 8).hline(0, 1, 183).pageNumber(120, 2, 63, 6);
    return f;
}

QStringList textsOf(const LaidOutReport& r, int page)
{
    QStringList out;
    for (const PlacedItem& it : r.pages[page].items)
        if (it.kind == ReportItem::Kind::Text) out << r.textOf(it, page);
    return out;
}

QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("r.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.fileName(), QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the next modal message box through the shared answerer, remembering its text.
void answerNextBox(QString* text)
{
    static uitest::ModalAnswers answers;
    answers.expect([text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        *text = box->text();
        box->accept();
        return true;
    });
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onePageShowsPageOneOfOne();
    void groupsSumsAndPageBreaks();
    void keepTogetherMovesAWholeGroup();
    void noDataPrintsTitleAndSummary();
    void exportsByExtension();
    void spreadsheetOfAFormHasNumbers();
    void samplePdfForTheEye();
    void longTextShrinksToItsBox();
    void previewProgressSequence();
    void previewToolbarThresholds();
    void previewPagingAndZoom();
    void ctrlPPrintsLikeTheButtonAndEscCloses();
    void failedPrintIsReported();
};

void TestReportEngine::onePageShowsPageOneOfOne()
{
    auto data = payroll(2);
    const ReportForm f = sheetForm(data.get());
    const LaidOutReport r = LayoutReport(f);
    QCOMPARE(r.pageCount(), 1);
    QVERIFY(r.complete);
    QVERIFY(textsOf(r, 0).contains(QStringLiteral("Стр. 1 от 1")));

    TfrmQRCustomPreview w;
    w.show();
    w.generate(f);
    QCOMPARE(w.pagePositionText(), QStringLiteral("Стр. 1 от 1"));
}

void TestReportEngine::groupsSumsAndPageBreaks()
{
    auto data = payroll(20);   // 60 rows of 6 mm: three pages at least
    data->moveTo(7);
    const LaidOutReport r = LayoutReport(sheetForm(data.get()));
    QVERIFY(r.pageCount() >= 3);
    QCOMPARE(data->recNo(), 7);   // the data keeps its position

    QStringList all;
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList t = textsOf(r, p);
        all << t;
        QVERIFY(t.contains(QStringLiteral("Стр. %1 от %2").arg(p + 1).arg(r.pageCount())));
        QVERIFY(t.contains(QStringLiteral("Брутна заплата")));            // column header on every page
        QCOMPARE(t.contains(f_title()), p == 0);                         // title on the first page only
        // Nothing runs into the page footer.
        const ReportPage& page = r.pages[p];
        double footerTop = 1e9, bodyBottom = 0;
        for (const PlacedBand& b : page.bands) {
            if (b.kind == BandKind::PageFooter) footerTop = std::min(footerTop, b.top);
            else bodyBottom = std::max(bodyBottom, b.top + b.height);
        }
        QVERIFY(bodyBottom <= footerTop + 1e-6);
        QVERIFY(footerTop + 8 <= 297 - 12 + 1e-6);
    }
    // Department sums in the field's format: 20 persons each, BRUTO = 1000 + n * 10.5.
    auto groupSum = [](int from, int to) {
        double s = 0;
        for (int n = from; n <= to; ++n) s += 1000.0 + n * 10.5;
        return s;
    };
    QVERIFY(all.contains(FormatFloat(QStringLiteral("#,##0.00"), groupSum(1, 20))));
    QVERIFY(all.contains(FormatFloat(QStringLiteral("#,##0.00"), groupSum(21, 40))));
    QVERIFY(all.contains(FormatFloat(QStringLiteral("#,##0.00"), groupSum(41, 60))));
    QVERIFY(all.contains(FormatFloat(QStringLiteral("#,##0.00"), groupSum(1, 60))));
    QVERIFY(all.contains(QStringLiteral("60 души")));
    // Numbering restarts in every group, display format of the field applies.
    QCOMPARE(all.count(QStringLiteral("20")), 3);
    QVERIFY(all.contains(QStringLiteral("1 010.50")));
}

void TestReportEngine::keepTogetherMovesAWholeGroup()
{
    auto data = payroll(12);
    ReportForm f = sheetForm(data.get());
    const LaidOutReport r = LayoutReport(f);
    // Every group header is followed on its page by its footer.
    for (int p = 0; p < r.pageCount(); ++p) {
        int open = 0;
        for (const PlacedBand& b : r.pages[p].bands) {
            if (b.kind == BandKind::GroupHeader) ++open;
            if (b.kind == BandKind::GroupFooter) {
                QVERIFY2(open > 0, "a group footer without its header on the page");
                --open;
            }
        }
        QCOMPARE(open, 0);
    }
    // A group taller than a page still prints, starting on a page of its own.
    auto big = payroll(60);
    const LaidOutReport rb = LayoutReport(sheetForm(big.get()));
    int details = 0;
    for (const ReportPage& p : rb.pages)
        for (const PlacedBand& b : p.bands) details += b.kind == BandKind::Detail;
    QCOMPARE(details, 180);
}

void TestReportEngine::noDataPrintsTitleAndSummary()
{
    MemTable empty;
    empty.addField(QStringLiteral("DEPARTAMENT_NAME"), FbColumn::Kind::Text, 50);
    empty.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 50);
    empty.addField(QStringLiteral("BRUTO"), FbColumn::Kind::Float);
    empty.open();
    const LaidOutReport r = LayoutReport(sheetForm(&empty));
    QCOMPARE(r.pageCount(), 1);
    const QStringList t = textsOf(r, 0);
    QVERIFY(t.contains(f_title()));
    QVERIFY(t.contains(QStringLiteral("0 души")));
    QVERIFY(t.contains(QStringLiteral("0.00")));

    // A form without data (a contract, an order) prints its detail once.
    ReportForm single(QStringLiteral("Заповед"));
    single.band(BandKind::Detail, 10).label(0, 0, 100, 10, QStringLiteral("Заповед за отпуск"));
    const LaidOutReport rs = LayoutReport(single);
    QCOMPARE(textsOf(rs, 0), QStringList{QStringLiteral("Заповед за отпуск")});

    // A stretching band grows to hold a long wrapped text and pushes the next band down.
    ReportForm contract(QStringLiteral("Договор"));
    const QString clause = QStringLiteral("Работникът се задължава да изпълнява възложената му работа. ").repeated(12);
    contract.band(BandKind::Detail, 6).stretching().label(0, 0, 80, 6, clause).wrap().boxed().label(80, 0, 20, 6, QStringLiteral("1")).boxed();
    contract.band(BandKind::Detail, 6).label(0, 0, 80, 6, QStringLiteral("Подпис:"));
    const LaidOutReport rc = LayoutReport(contract);
    const ReportPage& pc = rc.pages[0];
    QVERIFY2(pc.bands[0].height > 30, qPrintable(QString::number(pc.bands[0].height)));
    QCOMPARE(pc.items[0].rect.height() + pc.items[0].rect.top(), pc.bands[0].top + pc.bands[0].height);
    QCOMPARE(pc.bands[1].top, pc.bands[0].top + pc.bands[0].height);
    // The framed cell beside it grows with its row.
    QCOMPARE(pc.items[1].rect.height(), pc.items[0].rect.height());
    if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty()) {
        QFile out(folder + QStringLiteral("/sample_stretch.pdf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(ReportToPdf(rc));
    }

    // A misspelt field is the form's fault and says so.
    ReportForm wrong;
    wrong.setData(&empty);
    wrong.band(BandKind::Summary, 5).sum(0, 0, 20, 5, QStringLiteral("BRUT0"));
    QVERIFY_THROWS_EXCEPTION(AppError, LayoutReport(wrong));
}

void TestReportEngine::exportsByExtension()
{
    auto data = payroll(2);
    const LaidOutReport r = LayoutReport(sheetForm(data.get()));
    const QByteArray txt = ExportReport(r, QStringLiteral("a.txt"));
    QCOMPARE(ExportReport(r, QStringLiteral("a.doc")), txt);
    QCOMPARE(ExportReport(r, QStringLiteral("a.TXT")), txt);
    const QString text = Win1251::decode(txt);
    QVERIFY(text.contains(QStringLiteral("Общо за отдела:")));
    QVERIFY(text.contains(QStringLiteral("Стр. 1 от 1")));
    QVERIFY(txt.contains("\r\n"));
    // A detail line keeps its columns: number, name, amount right-aligned at the end.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QString detail = lines.filter(QStringLiteral("Служител 1 Иванов")).value(0);
    QVERIFY2(detail.trimmed().startsWith(QLatin1String("1 ")), qPrintable(detail));
    QVERIFY2(detail.endsWith(QLatin1String("1 010.50")), qPrintable(detail));

    const QString html = QString::fromUtf8(ExportReport(r, QStringLiteral("a.html")));
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<b>Общо за фирмата:</b>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"n\" x:num=\"1010.50\" sdval=\"1010.50\" sdnum=\"1033;0;#,##0.00\">1 010.50</td>")));

    // The spreadsheet format follows the extension.
    QVERIFY(ExportReport(r, QStringLiteral("a.xlsx")).startsWith("PK\x03\x04"));
    QVERIFY(ExportReport(r, QStringLiteral("a.xls")).contains("urn:schemas-microsoft-com:office:spreadsheet"));
    QVERIFY(ExportReport(r, QStringLiteral("a.xml")).contains("urn:schemas-microsoft-com:office:spreadsheet"));
    const QByteArray csvBytes = ExportReport(r, QStringLiteral("a.csv"));
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(csvBytes.mid(3));
    const QString csvLine = csv.split(QStringLiteral("\r\n")).filter(QStringLiteral("Служител 1 Иванов")).value(0);
    QVERIFY2(csvLine.startsWith(QStringLiteral("1,Служител 1 Иванов,")) && csvLine.endsWith(QStringLiteral(",1010.50")),
             qPrintable(csvLine));
    const QByteArray pdf = ExportReport(r, QStringLiteral("a.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Общо за фирмата:")));
}

void TestReportEngine::spreadsheetOfAFormHasNumbers()
{
    auto data = payroll(2);
    const Sheet s = ReportToSheet(LayoutReport(sheetForm(data.get())));
    bool found = false;
    for (const auto& row : s.rows) {
        for (int c = 0; c + 1 < row.size(); ++c) {
            if (row[c].value.toString() != QStringLiteral("Служител 2 Иванов")) continue;
            found = true;
            const QVariant amount = row.last().value;
            QCOMPARE(amount.typeId(), QMetaType::Double);
            QCOMPARE(amount.toDouble(), 1021.0);
        }
    }
    QVERIFY(found);
}

void TestReportEngine::samplePdfForTheEye()
{
    auto data = payroll(25);
    const QByteArray pdf = ReportToPdf(LayoutReport(sheetForm(data.get())));
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Отдел: Производство")));
    QVERIFY(text.contains(QStringLiteral("Стр. 2 от")));
    // Kept for looking at: VESK_REPORT_SAMPLE=/some/folder writes the PDF there.
    const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE");
    if (!folder.isEmpty()) {
        QFile f(folder + QStringLiteral("/sample_form.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }
}

void TestReportEngine::longTextShrinksToItsBox()
{
    QImage device(100, 100, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811);   // 300 dots per inch
    device.setDotsPerMeterY(11811);
    const QString text = QStringLiteral("Служител с много дълго име Иванов-Петров");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    const double width = QFontMetricsF(font, &device).horizontalAdvance(text) / 2;
    QFont shrunk = font;
    ShrinkFontToFit(shrunk, text, width, &device);
    QVERIFY(shrunk.pointSizeF() < 5);
    QVERIFY(QFontMetricsF(shrunk, &device).horizontalAdvance(text) <= width);
    // A text that fits keeps its size; none goes below 4 points.
    QFont kept = font;
    ShrinkFontToFit(kept, QStringLiteral("Иван"), width, &device);
    QCOMPARE(kept.pointSizeF(), 9.0);
    QFont smallest = font;
    ShrinkFontToFit(smallest, text, 5, &device);
    QCOMPARE(smallest.pointSizeF(), 4.0);

    // In a form the whole text is printed, not cut at the box.
    ReportForm f(QStringLiteral("Проба"));
    f.band(BandKind::Title, 6).label(0, 0, 30, 6, text).shrinkToFit().boxed();
    QVERIFY(pdfText(ReportToPdf(LayoutReport(f))).simplified().contains(QStringLiteral("Иванов-Петров")));
}

void TestReportEngine::previewProgressSequence()
{
    TfrmQRCustomPreview w;
    QCOMPARE(w.progressText(), QStringLiteral("0%"));
    const QList<QPair<int, QString>> steps = {{3, QStringLiteral("0%")}, {4, QStringLiteral("0%")}, {9, QStringLiteral("9%")},
                                              {10, QStringLiteral("9%")}, {12, QStringLiteral("9%")}, {14, QStringLiteral("14%")},
                                              {100, QString()}};
    for (const auto& [p, shown] : steps) {
        w.setProgress(p);
        QCOMPARE(w.progressText(), shown);
    }
    // Generating a form ends with an empty panel and the commands usable.
    auto data = payroll(20);
    w.generate(sheetForm(data.get()));
    QCOMPARE(w.progressText(), QString());
    QVERIFY(w.button(QStringLiteral("Печат"))->isEnabled());
    QVERIFY(w.button(QStringLiteral("Изход"))->isEnabled());
    QVERIFY(!w.button(QStringLiteral("Прекрати"))->isEnabled());
    QVERIFY(!w.isStopShown());
}

void TestReportEngine::previewToolbarThresholds()
{
    using M = TfrmQRCustomPreview::ToolbarMode;
    TfrmQRCustomPreview w;
    w.show();
    QCOMPARE(w.toolbarMode(), M::IconsAndCaptions);
    QCOMPARE(w.toolButtonSize().height(), 52);
    QVERIFY(w.toolButtonSize().width() >= 68);
    // Each row: requested height, the mode it leads to from the mode before.
    const QList<QPair<int, M>> steps = {{42, M::IconsAndCaptions}, {41, M::IconsOnly}, {30, M::IconsOnly},
                                        {25, M::IconsOnly},        {24, M::CaptionsOnly}, {40, M::CaptionsOnly},
                                        {41, M::IconsOnly},        {54, M::IconsOnly},    {55, M::IconsAndCaptions}};
    for (const auto& [h, mode] : steps) {
        w.requestToolbarHeight(h);
        QCOMPARE(w.toolbarMode(), mode);
        if (mode == M::IconsOnly) QCOMPARE(w.toolButtonSize(), QSize(39, 38));
    }
}

void TestReportEngine::previewPagingAndZoom()
{
    auto data = payroll(30);
    TfrmQRCustomPreview w;
    w.resize(900, 700);
    w.show();
    w.generate(sheetForm(data.get()));
    const int pages = w.report().pageCount();
    QVERIFY(pages >= 3);
    QCOMPARE(w.pagePositionText(), QStringLiteral("Стр. 1 от %1").arg(pages));
    w.button(QStringLiteral("Пред. стр."))->click();
    QCOMPARE(w.currentPage(), 1);
    w.button(QStringLiteral("Следв. стр."))->click();
    QCOMPARE(w.pagePositionText(), QStringLiteral("Стр. 2 от %1").arg(pages));
    for (int i = 0; i < pages + 2; ++i) w.nextPage();
    QCOMPARE(w.currentPage(), pages);
    QCOMPARE(w.zoomPercent(), 100);
    if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty()) {
        w.setPage(2);
        w.setZoomMode(TfrmQRCustomPreview::ZoomMode::WholePage);
        QCoreApplication::processEvents();
        QVERIFY(!w.isStopShown());
        QVERIFY(w.grab().save(folder + QStringLiteral("/sample_preview.png")));
        w.setPage(pages);
    }
    w.setZoom(50);
    QCOMPARE(w.zoomPercent(), 50);
    w.setZoomMode(TfrmQRCustomPreview::ZoomMode::PageWidth);
    QCOMPARE(w.zoomMode(), TfrmQRCustomPreview::ZoomMode::PageWidth);
}

void TestReportEngine::ctrlPPrintsLikeTheButtonAndEscCloses()
{
    QTemporaryDir dir;
    auto data = payroll(3);
    const ReportForm f = sheetForm(data.get());
    int asked = 0;
    auto toPdf = [&](const QString& name) {
        return [&asked, &dir, name](QPrinter& p) {
            ++asked;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(dir.filePath(name));
            return true;
        };
    };
    QByteArray byButton, byKey;
    {
        QPointer<TfrmQRCustomPreview> w = new TfrmQRCustomPreview;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->generate(f);
        w->choosePrinter = toPdf(QStringLiteral("button.pdf"));
        w->button(QStringLiteral("Печат"))->click();
        QTRY_VERIFY(w.isNull());   // closed after printing
    }
    {
        QPointer<TfrmQRCustomPreview> w = new TfrmQRCustomPreview;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->generate(f);
        w->choosePrinter = toPdf(QStringLiteral("key.pdf"));
        QTest::keyClick(w.data(), Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(w.isNull());
    }
    QCOMPARE(asked, 2);
    QCOMPARE(pdfText([&] { QFile a(dir.filePath(QStringLiteral("key.pdf"))); a.open(QIODevice::ReadOnly); return a.readAll(); }()),
             pdfText([&] { QFile a(dir.filePath(QStringLiteral("button.pdf"))); a.open(QIODevice::ReadOnly); return a.readAll(); }()));
    {
        QPointer<TfrmQRCustomPreview> w = new TfrmQRCustomPreview;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->generate(f);
        w->choosePrinter = toPdf(QStringLiteral("esc.pdf"));
        QTest::keyClick(w.data(), Qt::Key_Escape);
        QTRY_VERIFY(w.isNull());
    }
    QCOMPARE(asked, 2);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("esc.pdf"))));
}

void TestReportEngine::failedPrintIsReported()
{
    auto data = payroll(3);
    TfrmQRCustomPreview w;
    w.show();
    w.generate(sheetForm(data.get()));
    w.choosePrinter = [](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QStringLiteral("/nonexistent-folder/x.pdf"));
        return true;
    };
    QString message;
    answerNextBox(&message);
    QVERIFY(!w.print());
    QCOMPARE(message, QStringLiteral("Печатът не може да започне."));
    QVERIFY(w.isVisible());   // the preview stays for another try

    // Cancelling the printer dialog prints nothing and keeps the window.
    w.choosePrinter = [](QPrinter&) { return false; };
    QVERIFY(!w.print());
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestReportEngine)
#include "test_ui_report_engine.moc"
