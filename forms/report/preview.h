#pragma once
// The one preview of every printed form: pages appear as they are generated, with the
// progress and the page position in the status bar; the operator pages, zooms, saves
// the form to a file (the extension chooses the format), prints it and closes.
#include "report/report.h"

#include <QMainWindow>
#include <QPointer>
#include <QStyle>

#include <functional>

class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;
class QToolBar;
class QToolButton;
class ToolbarGrip;

class TfrmQRCustomPreview : public QMainWindow {
    Q_OBJECT
public:
    enum class ToolbarMode { IconsAndCaptions, IconsOnly, CaptionsOnly };
    enum class ZoomMode { Percent, PageWidth, WholePage };

    explicit TfrmQRCustomPreview(QWidget* parent = nullptr);
    ~TfrmQRCustomPreview() override;

    // Generates the form's pages into the window, showing progress; "Прекрати" stops it.
    void generate(const ReportForm& form);
    // Shows pages generated elsewhere.
    void setReport(const LaidOutReport& report);
    const LaidOutReport& report() const { return m_report; }

    // Opens a preview of the form: shown and returned, or run modally (then returns null).
    // `gridPrint`: the look of a printed list (its own captions and hints, no "Запис").
    static TfrmQRCustomPreview* Show(const ReportForm& form, QWidget* parent, bool modal, bool gridPrint = false);
    // The printed list's captions and hints, and buttons of at least 38 by 39 pixels.
    void useGridPrintLook();

    int currentPage() const { return m_page; }   // 1-based
    void setPage(int page);
    void nextPage() { setPage(m_page + 1); }
    void priorPage() { setPage(m_page - 1); }
    QString pagePositionText() const;
    QString progressText() const;

    // Shows a progress value: only when it is at least 5 above the one last shown;
    // 0 and 100 empty the panel.
    void setProgress(int percent);

    void setZoom(int percent);
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_zoomMode; }
    int zoomPercent() const { return m_zoom; }

    // The toolbar's appearance for a new height asked for by dragging the splitter.
    void requestToolbarHeight(int h);
    ToolbarMode toolbarMode() const { return m_mode; }
    QSize toolButtonSize() const;

    // Saving: the file dialog, then the export its extension chooses.
    void save();
    void saveToFile(const QString& fileName);
    // Spreadsheets in the XML Spreadsheet format (the program's XML option).
    void setXmlSpreadsheet(bool on) { m_xmlSpreadsheet = on; }

    // Printing: the printer dialog, then the pages sent synchronously. True when printed;
    // the window closes after a successful print.
    bool print();
    void printerSetup();
    // Replaces the printer dialog (tests, automatic printing): fills in the printer and
    // returns false when the operator cancels.
    std::function<bool(QPrinter&)> choosePrinter;

    QToolButton* button(const QString& caption) const;
    bool isStopShown() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildUi();
    QToolButton* addButton(const QString& caption, const QString& hint, QStyle::StandardPixmap icon);
    void setMode(ToolbarMode mode);
    void renderPage();
    void refreshPagePosition();
    void generationFinished();
    double dotsPerMm() const;
    void showError(const QString& text);

    LaidOutReport m_report;
    int m_page = 1;
    int m_lastProgress = 0;
    int m_zoom = 100;
    ZoomMode m_zoomMode = ZoomMode::Percent;
    ToolbarMode m_mode = ToolbarMode::IconsAndCaptions;
    bool m_generating = false;
    bool m_stopRequested = false;
    bool m_xmlSpreadsheet = false;
    QPrinter* m_printer = nullptr;

    QToolBar* m_toolbar = nullptr;
    ToolbarGrip* m_grip = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_progressPanel = nullptr;
    QLabel* m_positionPanel = nullptr;
    QMenu* m_zoomMenu = nullptr;
    QVector<QToolButton*> m_buttons;
    QVector<QAction*> m_buttonActions;
    QToolButton *m_print = nullptr, *m_setup = nullptr, *m_save = nullptr, *m_zoomButton = nullptr,
                *m_prior = nullptr, *m_next = nullptr, *m_stop = nullptr, *m_close = nullptr;
};
