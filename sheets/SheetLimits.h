#pragma once

#include "sheets/SheetCell.h"
#include "text/Failure.h"

#include <QtGlobal>

// The limits against damaged or hostile files, shared by every reader, and the reasons the
// readers give. The limits are far above a real member list.
namespace SheetLimits {

constexpr qint64 kMaxFileBytes = 200LL * 1024 * 1024;
constexpr qint64 kMaxEntryBytes = 100LL * 1024 * 1024; // one part of a zip workbook, expanded
constexpr qint64 kMaxRows = 1000000;
constexpr int kMaxColumns = 1000;
constexpr qsizetype kMaxCellChars = 1024 * 1024;

Failure tooBigFile();
Failure emptyFile();
Failure unknownFormat();
Failure brokenXml();
Failure damaged(const QString &what);
Failure entryTooBig();
Failure tooManyRows();
Failure tooManyColumns();
Failure cellTooBig();
Failure passwordProtected();

// Hands rows to a sink the way SheetFile::read() promises: trailing empty cells are dropped, an
// empty row is held back until a row with cells follows it (so the empty rows at the end are never
// handed, whatever their count), and the row and column limits are checked.
class RowFeed
{
public:
    explicit RowFeed(const std::function<bool(const SheetRow &)> &sink) : m_sink(sink) {}

    // Adds `count` rows equal to `row`. False when the reading must stop: the sink asked to, or
    // a limit was passed (then failure() says so).
    bool add(SheetRow row, qint64 count = 1);
    bool failed() const { return m_failed; }
    Result<> result() const;
    void fail(Failure failure);

private:
    const std::function<bool(const SheetRow &)> &m_sink;
    qint64 m_handed = 0;
    qint64 m_pendingEmpty = 0;
    bool m_stopped = false;
    bool m_failed = false;
    Failure m_failure;
};

// Drops the empty cells at the end of `row`.
void trimRow(SheetRow &row);

} // namespace SheetLimits
