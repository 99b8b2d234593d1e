// Importing a member list of 10,000 rows from an Excel workbook (.xlsx) that LibreOffice made from a
// CSV: from the file chosen to the archive written (the sheet read, the columns guessed, each row made
// a record and checked, every record appended in one step), beside LibreOffice's own conversion of
// the same workbook to CSV, in the same run. Prints figures only.
#include "BenchTiming.h"
#include "LibreOffice.h"
#include "TestSupport.h"

#include "members/MemberImport.h"
#include "records/MemberArchive.h"
#include "sheets/SheetFile.h"
#include "storage/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRows = 10000;

// The member list as a spreadsheet user keeps it: the usual Italian headers, names in two columns,
// ISO dates (which LibreOffice reads as dates in any language), fees with decimals, a note here and
// there, a few rows without a fee.
QByteArray memberList()
{
    static const char *const towns[] = {"Forli", "Cesena", "Citta di Castello", "Perugia",
                                        "Bagno di Romagna"};
    QByteArray csv =
        "Cognome,Nome,Sesso,Data di nascita,Luogo di nascita,Indirizzo,CAP,Citta,Codice fiscale,"
        "E-mail,Cellulare,Tessera,Quota,Scadenza certificato,Attivita,Data rilascio,Data scadenza,"
        "Note\n";
    for (int i = 0; i < kRows; ++i) {
        const QDate born(1940 + i % 60, 1 + i % 12, 1 + i % 28);
        csv += QStringLiteral("Cognome%1,Nome%2,%3,%4,%5,\"Via dell'Unita d'Italia, %6\",47%7,%5,"
                              "RS%8A70A01H50X,socio%1@example.it,333 %9,%1,")
                   .arg(i)
                   .arg(i % 97)
                   .arg(i % 2 ? QStringLiteral("M") : QStringLiteral("F"))
                   .arg(born.toString(Qt::ISODate))
                   .arg(QLatin1String(towns[i % 5]))
                   .arg(i % 300)
                   .arg(i % 1000, 3, 10, QLatin1Char('0'))
                   .arg(i, 4, 10, QLatin1Char('0'))
                   .arg(1000000 + i)
                   .toUtf8();
        csv += i % 50 ? QByteArray::number(50 + (i % 4) * 12.5) : QByteArray();
        csv += ",2026-03-31,Tiro a volo,2025-01-01,2025-12-31,";
        csv += i % 10 ? QByteArray() : QByteArray("\"Quota < 60, saldo\"");
        csv += '\n';
    }
    return csv;
}

struct Imported
{
    int rows = 0;
    qint64 first = -1;
    QString failure;
};

// The whole import of `path` into the archive of the program folder, as the window runs it.
Imported importFile(const QString &path)
{
    Imported out;
    const Result<SheetFile> file = SheetFile::open(path);
    if (!file)
        return {0, -1, file.failure().reason};
    const Result<QList<SheetRow>> cells = MemberImport::readRows(file.value(), 0);
    if (!cells)
        return {0, -1, cells.failure().reason};
    const QList<MemberImport::Target> targets = MemberImport::guessTargets(cells->constFirst());
    const Result<MemberImport::Known> known = MemberImport::Known::ofArchive(MemberArchive::archive());
    if (!known)
        return {0, -1, known.failure().reason};
    const QList<MemberImport::Row> rows =
        MemberImport::prepare(cells.value(), MemberImport::anyGuessed(targets), targets, known.value());
    out.rows = MemberImport::summarise(rows, MemberImport::Options{}).toImport;
    const Result<qint64> written =
        MemberImport::write(rows, MemberImport::Options{}, MemberArchive::archive());
    if (!written)
        return {out.rows, -1, written.failure().reason};
    out.first = written.value();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corvallaTestInit();
    if (!LibreOffice::isInstalled()) {
        std::printf("bench_import: soffice is missing, nothing measured\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString csvIn = dir.filePath(QStringLiteral("iscritti.csv"));
    writeFile(csvIn, memberList());
    QString error;
    const QString xlsx = LibreOffice::convert(csvIn, QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
                                              dir.path(), dir.filePath(QStringLiteral("xlsx")), &error);
    if (xlsx.isEmpty()) {
        std::fprintf(stderr, "bench_import: %s\n", qPrintable(error));
        return 1;
    }
    setProgramFolder(dir.filePath(QStringLiteral("programma")));
    QDir().mkpath(dir.filePath(QStringLiteral("programma")));

    Imported got;
    const double importMs = bestOf(5, [&] {
        QFile::remove(MemberArchive::filePath());
        got = importFile(xlsx);
    });
    if (!got.failure.isEmpty() || got.first != 0) {
        std::fprintf(stderr, "bench_import: %s\n", qPrintable(got.failure));
        return 1;
    }
    const qint64 archiveBytes = QFileInfo(MemberArchive::filePath()).size();
    // The reading alone, for the share the rules and the writing take.
    const double readMs = bestOf(5, [&] {
        const Result<SheetFile> file = SheetFile::open(xlsx);
        if (file)
            (void)MemberImport::readRows(file.value(), 0);
    });
    // The rules alone: the columns guessed, each row made a record and checked.
    double rulesMs = 0;
    if (const Result<SheetFile> file = SheetFile::open(xlsx)) {
        const Result<QList<SheetRow>> cells = MemberImport::readRows(file.value(), 0);
        if (cells)
            rulesMs = bestOf(5, [&] {
                const QList<MemberImport::Target> targets = MemberImport::guessTargets(cells->constFirst());
                (void)MemberImport::prepare(cells.value(), true, targets, MemberImport::Known());
            });
    }
    // LibreOffice's own reading of the same workbook, with its start, as the secretary would convert
    // it by hand; the start alone is timed on a one-cell file.
    QElapsedTimer timer;
    timer.start();
    const QString csvOut = LibreOffice::convert(xlsx, LibreOffice::csvFilter(), dir.path(),
                                                dir.filePath(QStringLiteral("csv")), &error);
    const double officeMs = timer.nsecsElapsed() / 1e6;
    const QString tiny = dir.filePath(QStringLiteral("uno.csv"));
    writeFile(tiny, "a\n");
    timer.restart();
    LibreOffice::convert(tiny, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), dir.path(),
                         dir.filePath(QStringLiteral("uno")), &error);
    const double startMs = timer.nsecsElapsed() / 1e6;

    std::printf("%-36s %8s %10s\n", "from the xlsx file", "rows", "ms");
    std::printf("%-36s %8d %10.1f\n", "import into the archive (best of 5)", got.rows, importMs);
    std::printf("%-36s %8s %10.1f\n", "  of which reading the workbook", "", readMs);
    std::printf("%-36s %8s %10.1f\n", "  of which making and checking rows", "", rulesMs);
    std::printf("%-36s %8d %10.1f\n", "LibreOffice xlsx to CSV", kRows, officeMs);
    std::printf("%-36s %8s %10.1f\n", "LibreOffice start alone", "", startMs);
    std::printf("xlsx file: %.2f MB, archive written: %.2f MB%s\n", QFileInfo(xlsx).size() / 1048576.0,
                archiveBytes / 1048576.0, csvOut.isEmpty() ? " (LibreOffice's conversion failed)" : "");
    return 0;
}
