#pragma once

#include "text/Failure.h"
#include "text/HelpTopics.h"

#include <QList>
#include <QString>

// The printed guide Guida.pdf: every help topic of the program, the general one first, each under
// its own heading and starting on a new page, on A4 with page numbers, written by Qt's PDF writer.
namespace Guide {

// Writes the guide of `topics` (in their order) to `path`.
Result<> write(const QString &path, const QList<HelpTopic> &topics);

// The guide's own chapter on the automatic copies of the data: where they are and how to put one back.
HelpTopic copiesTopic();

// The guide's own chapter on importing members from a spreadsheet.
HelpTopic importTopic();

// The guide's own chapter on the failure log: where the program writes what went wrong.
HelpTopic failureLogTopic();

} // namespace Guide
