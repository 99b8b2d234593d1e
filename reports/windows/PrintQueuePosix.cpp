// Print jobs on Linux: handed to CUPS as one PDF file each, so that its answer tells whether the
// job reached the queue.
#include "reports/windows/PrintQueue.h"

#include "text/SystemError.h"

#include <QDir>
#include <QLibrary>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace Reports {

namespace {
// The print system's library, loaded when the first job is submitted, so that the program starts
// without it. Its functions are null when it cannot be loaded.
struct PrintSystem
{
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsPrintFile) printFile = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;

    bool loaded() const { return addOption && freeOptions && printFile && lastErrorString; }
};

const PrintSystem &printSystem()
{
    static const PrintSystem cups = [] {
        QLibrary library(QStringLiteral("cups"), 2); // stays loaded
        PrintSystem p;
        p.addOption = reinterpret_cast<decltype(p.addOption)>(library.resolve("cupsAddOption"));
        p.freeOptions = reinterpret_cast<decltype(p.freeOptions)>(library.resolve("cupsFreeOptions"));
        p.printFile = reinterpret_cast<decltype(p.printFile)>(library.resolve("cupsPrintFile"));
        p.lastErrorString =
            reinterpret_cast<decltype(p.lastErrorString)>(library.resolve("cupsLastErrorString"));
        return p;
    }();
    return cups;
}

// The print system's options for what the print dialog chose beyond the pages: copies, collating
// and printing on both sides.
int jobOptions(const PrintSystem &cups, const QPrinter &printer, cups_option_t **options)
{
    int count = 0;
    count = cups.addOption("copies", QByteArray::number(qMax(1, printer.copyCount())).constData(), count,
                           options);
    count = cups.addOption("collate", printer.collateCopies() ? "true" : "false", count, options);
    const char *sides = "one-sided";
    if (printer.duplex() == QPrinter::DuplexLongSide)
        sides = "two-sided-long-edge";
    else if (printer.duplex() == QPrinter::DuplexShortSide)
        sides = "two-sided-short-edge";
    count = cups.addOption("sides", sides, count, options);
    return count;
}

// A job for a printer of the system: the pages go to a PDF file first, which is handed to the print
// system as one job; its answer says whether the job reached the queue (a printer that refuses
// jobs, a queue that is gone, a scheduler that is down), so a refused print is never reported as
// printed.
Result<> submitToQueue(const PreparedReport &report, const QPrinter &printer)
{
    const PrintSystem &cups = printSystem();
    if (!cups.loaded())
        return Failure::of(
            QStringLiteral("Impossibile preparare la stampa: il sistema di stampa (CUPS) non è "
                           "installato"));
    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/corvalla-XXXXXX.pdf"));
    SystemError::clear();
    if (!pdf.open()) {
        const int reason = SystemError::last();
        return Failure{QStringLiteral("Impossibile preparare la stampa: ") + SystemError::text(reason),
                       reason, QDir::tempPath()};
    }
    pdf.close();
    {
        QPdfWriter writer(pdf.fileName());
        writer.setTitle(report.documentName);
        writer.setCreator(QStringLiteral("Corvalla"));
        writer.setResolution(1200);
        writer.setPageLayout(report.pageLayout());
        if (Result<> rendered = renderTo(report, &writer, printer.fromPage(), printer.toPage()); !rendered)
            return rendered;
    }
    cups_option_t *options = nullptr;
    const int count = jobOptions(cups, printer, &options);
    const QByteArray title =
        report.documentName.isEmpty() ? QByteArray("Corvalla") : report.documentName.toUtf8();
    const int job =
        cups.printFile(printer.printerName().toUtf8().constData(),
                       QFile::encodeName(pdf.fileName()).constData(), title.constData(), count, options);
    cups.freeOptions(count, options);
    if (job <= 0)
        return Failure::of(QStringLiteral("La stampante non ha accettato la stampa: ") +
                           QString::fromUtf8(cups.lastErrorString()));
    return {};
}
} // namespace

namespace PrintQueue {
std::optional<Result<>> submit(const PreparedReport &report, const QPrinter &printer)
{
    return submitToQueue(report, printer);
}
} // namespace PrintQueue

} // namespace Reports
