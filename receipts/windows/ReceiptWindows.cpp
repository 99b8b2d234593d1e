#include "receipts/windows/ReceiptWindows.h"

#include "receipts/windows/TfrmAnteprimaRic.h"
#include "receipts/windows/TfrmExpRic.h"
#include "receipts/windows/TfrmStampaRic.h"
#include "widgets/OneUseWindow.h"

namespace {
// The preview and print windows print the receipt as the window shows it now, saved or not.
template <typename W> void openReceiptPrintWindow(QWidget *over, const Receipt::Record &receipt)
{
    W window(over);
    window.setReceipt(receipt);
    showOneUse(window);
}
} // namespace

void openReceiptPreview(QWidget *over, const Receipt::Record &receipt)
{
    openReceiptPrintWindow<TfrmAnteprimaRic>(over, receipt);
}

void openReceiptPrint(QWidget *over, const Receipt::Record &receipt)
{
    openReceiptPrintWindow<TfrmStampaRic>(over, receipt);
}

void openReceiptExport(QWidget *over, const QString &yearFilePath)
{
    TfrmExpRic exporter(over);
    exporter.setYearFilePath(yearFilePath);
    showOneUse(exporter);
}
