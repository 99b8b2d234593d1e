// Print jobs on Windows: Qt's own print engine hands the pages to the printer's driver, and tells a
// job the spooler refused through the printer's state, which the common path checks.
#include "reports/windows/PrintQueue.h"

namespace Reports::PrintQueue {

std::optional<Result<>> submit(const PreparedReport &, const QPrinter &)
{
    return std::nullopt;
}

} // namespace Reports::PrintQueue
