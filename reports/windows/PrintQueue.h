#pragma once

#include "reports/Report.h"

#include <optional>

class QPrinter;

namespace Reports::PrintQueue {

// Hands the report to the system's print queue of the chosen `printer` as one job, where the
// system needs that to tell whether the job was accepted (Linux: CUPS). Its result is the job's:
// a refused job is a failure, never a print. Nothing where the system's printing goes through
// Qt's print engine as it is (Windows): the caller prints on `printer` itself.
std::optional<Result<>> submit(const PreparedReport &report, const QPrinter &printer);

} // namespace Reports::PrintQueue
