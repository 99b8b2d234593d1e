/*
 * Sets up the receipt export window. The shared export window gets the receipt layout, the receipt
 * export columns, and the export file and sheet names, and it reads the year file given through
 * setYearFilePath.
 */
#include "receipts/windows/TfrmExpRic.h"

#include "receipts/ReceiptExport.h"
#include "records/ReceiptRecord.h"
#include "text/TextUtil.h"

namespace {
ExportWindow::Texts texts()
{
    return {QStringLiteral("TfrmExpRic"), QStringLiteral(" Esporta archivio ricevute in Microsoft Excel"),
            QStringLiteral("Esportazione archivio ricevute in Microsoft Excel"), ReceiptExport::kFileName,
            ReceiptExport::kSheetName};
}
} // namespace

TfrmExpRic::TfrmExpRic(QWidget *parent)
    : ExportWindow(texts(), Receipt::layout(),
                   {ReceiptExport::kColumns.begin(), ReceiptExport::kColumns.end()}, parent)
{
}

RecordArchive TfrmExpRic::archive() const
{
    // Built from m_yearFile at each call, with its blanks trimmed.
    return RecordArchive(trimBlanks(m_yearFile), RecordLayout(Receipt::kFields));
}
