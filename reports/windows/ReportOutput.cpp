// Printing and preview of prepared reports through the system's printers.
#include "reports/windows/ReportOutput.h"

#include "reports/Report.h"
#include "reports/windows/PrintQueue.h"
#include "reports/windows/ReportPreview.h"
#include "widgets/TestSeam.h"

#include <QPrintDialog>
#include <QPrinter>

namespace Reports {

namespace {
OutputHook &outputHook()
{
    return TestSeam<OutputHook>::hook();
}

} // namespace

void setOutputHook(OutputHook hook)
{
    TestSeam<OutputHook>::set(std::move(hook));
}

Result<> printOn(const PreparedReport &report, QPrinter *printer)
{
    if (printer->outputFormat() == QPrinter::NativeFormat && !printer->printerName().isEmpty()) {
        if (std::optional<Result<>> submitted = PrintQueue::submit(report, *printer))
            return *submitted;
    }
    // Objects are placed from the paper's corner; the design's margins are part of the layout.
    printer->setFullPage(true);
    // Should the printer still paint from its printable area, the paper's corner lies above and to
    // the left of the painter's origin.
    const QPointF paperCorner = printer->paperRect(QPrinter::DevicePixel).topLeft() -
                                printer->pageRect(QPrinter::DevicePixel).topLeft();
    if (Result<> rendered = renderTo(report, printer, printer->fromPage(), printer->toPage(), paperCorner);
        !rendered)
        return rendered;
    if (printer->printerState() == QPrinter::Error)
        return Failure::of(QStringLiteral("La stampante ha segnalato un errore"), printer->outputFileName());
    return {};
}

Result<> print(const PreparedReport &report, QWidget *parent, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (const OutputHook &hook = outputHook())
        return hook(report, Destination::Printer);

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.documentName);
    printer.setCreator(QStringLiteral("Corvalla"));
    // Full page first: a printer refuses a layout without margins while it reserves its border, and
    // would then keep its own paper orientation.
    printer.setFullPage(true);
    printer.setPageSize(report.pageSize);
    printer.setPageOrientation(report.orientation);
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    const int pages = int(report.pages.size());
    printer.setFromTo(0, 0);

    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgStampa"));
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 1);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) {
        if (cancelled)
            *cancelled = true;
        return {};
    }
    if (printer.printRange() != QPrinter::PageRange)
        printer.setFromTo(0, 0);
    return printOn(report, &printer);
}

Result<> preview(const PreparedReport &report, QWidget *parent)
{
    if (const OutputHook &hook = outputHook())
        return hook(report, Destination::Preview);

    ReportPreview window(report, parent);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    return window.printResult();
}

} // namespace Reports
