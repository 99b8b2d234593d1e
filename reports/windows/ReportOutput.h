#pragma once

// Printing and preview of laid-out reports, with the print dialog and the preview window.
#include "reports/Report.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace Reports {

// Printing and preview as the program does them: print() asks for the printer with the print
// dialog (a cancelled dialog is not a failure: the result is success and *cancelled is set),
// preview() shows the preview window modally, from which the report can be printed; its result is
// that of the printing done there.
Result<> print(const PreparedReport &report, QWidget *parent, bool *cancelled = nullptr);
Result<> preview(const PreparedReport &report, QWidget *parent);
// The real printing after the dialog, on a printer that is already chosen. Every position is
// measured from the paper's top-left corner, whatever printable area the printer reports.
Result<> printOn(const PreparedReport &report, QPrinter *printer);

// Test seam: when set, print() and preview() hand each prepared report to the hook instead of
// opening the print dialog or the preview window; the hook's result is theirs.
enum class Destination
{
    Printer,
    Preview
};
using OutputHook = std::function<Result<>(const PreparedReport &report, Destination destination)>;
void setOutputHook(OutputHook hook);

} // namespace Reports
