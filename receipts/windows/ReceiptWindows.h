#pragma once

#include "records/ReceiptRecord.h"

#include <QString>

class QWidget;

// The one-use windows that the receipt window's buttons open over it (`over`): the preview
// (Anteprima) and the print window (Stampa) of the receipt as it stands, and the export (Esporta)
// of a year file. Each creates its window, shows it modally and destroys it when it closes.
void openReceiptPreview(QWidget *over, const Receipt::Record &receipt);
void openReceiptPrint(QWidget *over, const Receipt::Record &receipt);
void openReceiptExport(QWidget *over, const QString &yearFilePath);
