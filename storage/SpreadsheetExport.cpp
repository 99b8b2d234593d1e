/*
 * Writes an export table to a file as an HTML workbook and reports why it could not, as a
 * SpreadsheetFailure whose cause picks the user's message. writeSpreadsheet checks the lock file
 * first, then writes through a QSaveFile: head, then each row asked of table.cell, then finish,
 * then FileReplace::commit. A read or write failure cancels the save file, so the previous file
 * stays. exportedColumns and gridColumnOf walk the same ExportColumn array and skip the same
 * entries, so export column n in one is export column n in the other.
 */
#include "storage/SpreadsheetExport.h"

#include "storage/FileReplace.h"
#include "text/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The spreadsheet program keeps ".~lock.<name>#" beside every file it has open.
bool openInSpreadsheetProgram(const QString &path)
{
    // Only the file's own folder is checked: for "C:/dati/Soci.xls" the lock looked for is
    // "C:/dati/.~lock.Soci.xls#".
    const QFileInfo info(path);
    return QFileInfo::exists(
        info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#')));
}
} // namespace

namespace {
// Only a full disk is told apart; every other error number counts as Other.
SpreadsheetFailure::Cause causeOf(int errorNumber)
{
    return SystemError::isDiskFull(errorNumber) ? SpreadsheetFailure::Cause::DiskFull
                                                : SpreadsheetFailure::Cause::Other;
}

SpreadsheetFailure failed(SpreadsheetFailure::Cause cause, const Failure &failure, const QString &path)
{
    return {cause, failure.about(path)};
}
} // namespace

SpreadsheetFailure writeSpreadsheet(const QString &path, const SpreadsheetExport &table)
{
    using Cause = SpreadsheetFailure::Cause;
    // Checked before the save file is opened, so a file the spreadsheet program holds is never
    // touched.
    if (openInSpreadsheetProgram(path))
        return failed(Cause::OpenInSpreadsheet,
                      Failure::of(QStringLiteral("Il file è aperto nel programma di fogli di lavoro")), path);
    // Written beside the file and renamed over it once complete: a failed export keeps the
    // previous file whole.
    QSaveFile file(path);
    // Cleared first, so that SystemError::last() after a failed open does not report an older
    // error.
    SystemError::clear();
    if (!file.open(QIODevice::WriteOnly)) {
        // When path is a folder, the failure carries the IsFolder condition's number instead of
        // the last system error.
        const int reason = QFileInfo(path).isDir() ? SystemError::number(SystemError::Condition::IsFolder)
                                                   : SystemError::last();
        // An unwritable parent folder makes the cause NotAllowed whatever the error number, but
        // the system's reason still goes into the failure.
        const bool folderWritable = QFileInfo(QFileInfo(path).absolutePath()).isWritable();
        return failed(folderWritable ? causeOf(reason) : Cause::NotAllowed, Failure::ofSystem(reason), path);
    }
    SpreadsheetWriter writer(&file);
    writer.writeHead(table.sheetName, table.columns);
    const int columns = int(table.columns.size());
    // readError is optional; without it reading never fails. It is asked before every row and once
    // more after the loop, so a failure while reading the last row is still caught.
    const auto readError = [&table] { return table.readError ? table.readError() : QString(); };
    // Stops at the first row after a failed device write or a reported read error; later rows are
    // never asked for.
    for (qsizetype r = 0; r < table.rowCount && writer.ok() && readError().isEmpty(); ++r) {
        writer.beginRow();
        for (int c = 0; c < columns; ++c)
            writer.writeCell(table.cell ? table.cell(r, c) : QString());
        writer.endRow();
    }
    // A read error is checked before the writer's state, so it wins over a write error and names
    // table.source.
    if (const QString unread = readError(); !unread.isEmpty()) {
        file.cancelWriting();
        return failed(Cause::Other, Failure::of(unread, table.source), path);
    }
    // finish() flushes the buffered tail; a device write that failed there or at any earlier flush
    // shows here.
    if (!writer.finish()) {
        file.cancelWriting();
        return failed(causeOf(writer.errorNumber()), Failure::ofSystem(writer.errorNumber()), path);
    }
    // The commit's own error number picks the cause, like a failed write.
    if (const Result<> committed = FileReplace::commit(file); !committed)
        return failed(causeOf(committed.failure().errorNumber), committed.failure(), path);
    return {};
}

Result<> writeSpreadsheetFile(const QString &path, const SpreadsheetExport &table)
{
    const SpreadsheetFailure written = writeSpreadsheet(path, table);
    // Only the cause tells success; on failure the Failure itself becomes the result.
    if (written.cause != SpreadsheetFailure::Cause::None)
        return written.failure;
    return {};
}

QString exportFailureMessage(const SpreadsheetFailure &failure)
{
    using Cause = SpreadsheetFailure::Cause;
    // Every message but the one for None starts with this warning, followed by the "\n\r\n\r"
    // separator.
    const QString head = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r");
    switch (failure.cause) {
    case Cause::None:
        return QString();
    case Cause::OpenInSpreadsheet:
        return head + QStringLiteral("Accertarsi che il file di Excel non sia già aperto.");
    case Cause::DiskFull:
        return head + SystemError::diskFullAdvice(QStringLiteral("l'esportazione"));
    case Cause::NotAllowed:
        return head + QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                     "installazione del programma.");
    // Other leaves the switch to show the system's or the reading's reason after the common
    // warning.
    case Cause::Other:
        break;
    }
    return head + QStringLiteral("Errore del sistema: ") + failure.failure.reason + QLatin1Char('.');
}

// Entries with a null exportHeader, such as the row number, are left out; the rest keep the grid's
// order.
QList<SpreadsheetColumn> exportedColumns(const ExportColumn *columns, int count)
{
    QList<SpreadsheetColumn> out;
    for (int i = 0; i < count; ++i)
        if (columns[i].exportHeader)
            out.append({QString::fromUtf8(columns[i].exportHeader), columns[i].exportWidth});
    return out;
}

int gridColumnOf(const ExportColumn *columns, int count, int exportColumn)
{
    // seen counts exported columns met so far: for grid columns {row number, A, B}, export column
    // 1 passes A at seen 0 and B at seen 1, giving grid column 2; a negative or too large export
    // column gives -1.
    int seen = -1;
    for (int i = 0; i < count; ++i)
        if (columns[i].exportHeader && ++seen == exportColumn)
            return i;
    return -1;
}
