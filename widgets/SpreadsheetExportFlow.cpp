/*
 * Runs the spreadsheet export as a short exchange with the user: a confirmation question, the file
 * written under a wait cursor, then either a failure box or an offer to open the written file.
 */
#include "widgets/SpreadsheetExportFlow.h"

#include "storage/ProgramFolder.h"
#include "widgets/MsgBox.h"
#include "widgets/OpenURL.h"

#include <QApplication>

void runSpreadsheetExport(QWidget *parent, const SpreadsheetExport &table)
{
    if (!MsgBox::confirm(parent, QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi "
                                                "minuti a seconda del numero di schede presenti in "
                                                "archivio.\r\n\r\nSi vuole esportare i dati adesso?")))
        return;

    // The path is the program folder's text followed directly by the table's own file name.
    const QString path = programFolder() + table.fileName;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SpreadsheetFailure failure = writeSpreadsheet(path, table);
    // The wait cursor is restored before any box appears, so neither the failure box nor the
    // closing question shows a busy pointer.
    QApplication::restoreOverrideCursor();
    if (failure.cause != SpreadsheetFailure::Cause::None) {
        // The message tells the reason where it is not its own advice.
        MsgBox::failure(parent, MsgBox::Kind::Plain, exportFailureMessage(failure),
                        QStringLiteral("esportazione in ") + table.fileName, failure.failure,
                        MsgBox::Reason::LoggedOnly);
        return;
    }

    // The path goes to TMisc::Open wrapped in double quotes.
    if (MsgBox::confirm(parent, QStringLiteral("Le schede in archivio sono state esportate con successo."
                                               "\r\n\r\nSi vuole aprire il file di Excel?")))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}
