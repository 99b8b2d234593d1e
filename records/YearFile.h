#pragma once

#include "records/ReceiptRecord.h"
#include "storage/RecordArchive.h"

#include <QString>

// One year's receipts: <year>.ric in the program folder, a plain sequence of 1099-byte receipt
// records, kept through the shared record archive: every operation opens the file (creating it
// empty when it is missing), acts under the file's lock and closes it before returning; an existing
// file is never truncated or replaced, even when it cannot be opened. Records are addressed by
// 0-based index; the windows show index + 1 as the position.
class YearFile
{
public:
    // Program folder + the year text, trimmed, + ".ric".
    static QString pathFor(const QString &year);

    explicit YearFile(const QString &path) : m_archive(path, Receipt::layout()) {}
    const QString &path() const { return m_archive.path(); }

    // The year file as a record archive, for the shared record rules (browse, save).
    const RecordArchive &archive() const { return m_archive; }

    // Number of complete records (a trailing partial record is ignored); fails when the file
    // cannot be opened or created.
    Result<qint64> count() const { return m_archive.count(); }

    // Reads the record at `index`; fails beyond the last complete record.
    Result<> read(qint64 index, Receipt::Record &record) const;

    // Writes the record over the existing one at `index`. An index beyond the last complete record
    // is refused: an update never extends the file.
    Result<> write(qint64 index, const Receipt::Record &record) const
    {
        return m_archive.writeBytes(index, Receipt::encode(record));
    }

    // Appends the record after the last complete one; gives its index.
    Result<qint64> append(const Receipt::Record &record) const
    {
        return m_archive.appendBytes(Receipt::encode(record));
    }

    // Reads every complete record in file order and hands the raw bytes of each
    // (Receipt::kRecordSize bytes) to `visit`; see RecordArchive::scan.
    Result<> scan(const RecordArchive::Visitor &visit, qint64 *failedIndex = nullptr) const
    {
        return m_archive.scan(visit, failedIndex);
    }

private:
    RecordArchive m_archive;
};
