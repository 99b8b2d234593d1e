// Reading a member list of 10,000 rows and 15 columns from an Excel workbook (.xlsx) saved by
// LibreOffice, with SheetFile, beside LibreOffice's own conversion of the same workbook to CSV, in
// the same run. Prints figures only.
#include "BenchTiming.h"
#include "LibreOffice.h"
#include "TestSupport.h"

#include "sheets/SheetFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Rows generated, also printed as the row count of the LibreOffice conversion, whose own rows are
// not counted.
constexpr int kRows = 10000;

// Escapes only & and <, the two characters that cannot stand as they are in element text; the note
// in the last column contains both.
QByteArray textCell(const QString &text)
{
    QByteArray escaped = text.toUtf8();
    // & must be replaced first, otherwise the & of "&lt;" would be escaped again into "&amp;lt;".
    escaped.replace('&', "&amp;").replace('<', "&lt;");
    return "<table:table-cell office:value-type=\"string\"><text:p>" + escaped +
           "</text:p></table:table-cell>";
}

// The value goes both into office:value and into the shown text, with up to 15 significant digits:
// 62.5 gives "62.5" and 10000 gives "10000".
QByteArray numberCell(double value)
{
    const QByteArray v = QByteArray::number(value, 'g', 15);
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + v + "\"><text:p>" + v +
           "</text:p></table:table-cell>";
}

// ISO form in both places, QDate(2025, 12, 31) giving "2025-12-31".
QByteArray dateCell(QDate date)
{
    const QByteArray d = date.toString(Qt::ISODate).toUtf8();
    return "<table:table-cell office:value-type=\"date\" office:date-value=\"" + d + "\"><text:p>" + d +
           "</text:p></table:table-cell>";
}

// The member list as a flat OpenDocument file: texts with accents, numbers and dates, and an
// empty cell here and there.
QByteArray memberTable()
{
    // Accented town names are UTF-8 literals, read back with fromUtf8 when each row is built.
    static const char *const towns[] = {"Forlì", "Cesena", "Città di Castello", "Perugia",
                                        "Bagno di Romagna"};
    QByteArray table = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Soci">)";
    // Fifteen cells per row, with the last ones cycling on i so that rows differ.
    for (int i = 0; i < kRows; ++i) {
        const QString town = QString::fromUtf8(towns[i % 5]);
        table += "<table:table-row>";
        table += textCell(QStringLiteral("Cognome%1 Niccolò%2").arg(i).arg(i % 97));
        table += textCell(i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        // The day stops at 28, so every year and month pair gives a valid date; i = 13 gives
        // 1953-02-14.
        table += dateCell(QDate(1940 + i % 60, 1 + i % 12, 1 + i % 28));
        table += textCell(town);
        table += textCell(QStringLiteral("Via dell'Unità d'Italia, %1").arg(i % 300));
        // "47" followed by i % 1000 in three digits; i = 5 gives "47005".
        table += textCell(QStringLiteral("47%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
        table += textCell(QStringLiteral("RSSMRA70D12D%1X").arg(i % 1000, 3, 10, QLatin1Char('0')));
        // Rows whose index is a multiple of 7, row 0 included, get a truly empty cell here.
        table += i % 7 ? textCell(QStringLiteral("Tiro a volo")) : "<table:table-cell/>";
        table += textCell(QStringLiteral("socio%1@example.it").arg(i));
        table += textCell(QStringLiteral("333 %1").arg(1000000 + i));
        table += numberCell(i);
        // Cycles through 50, 62.5, 75 and 87.5, so some numbers have decimals.
        table += numberCell(50 + (i % 4) * 12.5);
        table += dateCell(QDate(2025, 1, 1));
        table += dateCell(QDate(2025, 12, 31));
        // Nine rows in ten get a text cell with an empty paragraph rather than an empty cell;
        // every tenth row gets the note that needs escaping.
        table += textCell(i % 10 ? QString() : QStringLiteral("Quota < 60 € & saldo"));
        table += "</table:table-row>";
    }
    return table + "</table:table></office:spreadsheet></office:body></office:document>";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corvallaTestInit();
    // Without soffice no workbook can be made, so the bench reports this and exits 0 rather than
    // failing.
    if (!LibreOffice::isInstalled()) {
        std::printf("bench_sheetread: soffice is missing, nothing measured\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString flat = dir.filePath(QStringLiteral("soci.fods"));
    writeFile(flat, memberTable());
    QString error;
    // LibreOffice saves the flat file as .xlsx so that SheetFile reads a real workbook; an empty
    // path means failure, with the reason in error.
    const QString xlsx = LibreOffice::convert(flat, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), dir.path(),
                                              dir.path(), &error);
    if (xlsx.isEmpty()) {
        std::fprintf(stderr, "bench_sheetread: %s\n", qPrintable(error));
        return 1;
    }

    qint64 cells = 0;
    int rows = 0;
    // Each run opens the workbook again and reads sheet 0 row by row. The counters are reset on
    // every run, so the printed rows and cells come from the last run.
    const double readMs = bestOf(5, [&] {
        cells = 0;
        rows = 0;
        const Result<SheetFile> file = SheetFile::open(xlsx);
        const Result<> read = file ? file->read(0,
                                                [&](const SheetRow &row) {
                                                    ++rows;
                                                    cells += row.size();
                                                    return true;
                                                })
                                   : Result<>(file.failure());
        if (!read)
            std::fprintf(stderr, "bench_sheetread: %s\n", qPrintable(read.failure().reason));
    });
    // Opening alone: the workbook, its styles and its shared texts.
    const double openMs = bestOf(5, [&] { (void)SheetFile::open(xlsx); });
    // LibreOffice's own reading, with its start, as the secretary would convert the file by hand;
    // the start alone is timed on a one-cell file.
    QElapsedTimer timer;
    // The conversion to CSV is timed once rather than best of 5, and includes starting
    // LibreOffice.
    timer.start();
    const QString csv =
        LibreOffice::convert(xlsx, LibreOffice::csvFilter(), dir.path(), dir.filePath("csv"), &error);
    const double officeMs = timer.nsecsElapsed() / 1e6;
    const QString tiny = dir.filePath(QStringLiteral("uno.csv"));
    writeFile(tiny, "a\n");
    timer.restart();
    LibreOffice::convert(tiny, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), dir.path(), dir.filePath("uno"),
                         &error);
    const double startMs = timer.nsecsElapsed() / 1e6;

    std::printf("%-28s %8s %8s %10s\n", "reading", "rows", "cells", "ms");
    std::printf("%-28s %8d %8lld %10.1f\n", "SheetFile (best of 5)", rows, cells, readMs);
    std::printf("%-28s %8s %8s %10.1f\n", "  of which opening", "", "", openMs);
    // The cells column shows "failed" when the conversion returned no path, and "-" otherwise.
    std::printf("%-28s %8d %8s %10.1f\n", "LibreOffice xlsx to CSV", kRows, csv.isEmpty() ? "failed" : "-",
                officeMs);
    std::printf("%-28s %8s %8s %10.1f\n", "LibreOffice start alone", "", "", startMs);
    // Size in units of 1048576 bytes.
    std::printf("xlsx file: %.2f MB\n", QFileInfo(xlsx).size() / 1048576.0);
    return 0;
}
