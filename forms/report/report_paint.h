#pragma once
// Painting laid-out pages: onto the preview's page images, a printer or a PDF file.
// Positions are millimetres; each device's own resolution turns them into dots, so
// the same page looks the same at every zoom and on paper.
#include "report/report.h"

#include <QByteArray>
#include <QImage>

class QFont;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

// Makes the font smaller until the one-line text fits `width` device units (not below 4 points).
void ShrinkFontToFit(QFont& font, const QString& text, double width, QPaintDevice* device);
// Paints one page with the painter's origin at the paper's top left corner.
void PaintReportPage(QPainter& painter, const LaidOutReport& report, int pageIndex);
// The page as an image of `dotsPerMm` dots per millimetre, white paper.
QImage RenderReportPage(const LaidOutReport& report, int pageIndex, double dotsPerMm);
// Every page onto a paged device set up for the report's paper; AppError when the
// device cannot be painted on (a printer that cannot be opened, a file that cannot be written).
void PaintReport(const LaidOutReport& report, QPagedPaintDevice& device);
void PrintReport(const LaidOutReport& report, QPrinter& printer);
QByteArray ReportToPdf(const LaidOutReport& report);
