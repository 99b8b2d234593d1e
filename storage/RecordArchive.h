#pragma once

#include "storage/RecordLayout.h"
#include "text/Failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// An archive of fixed-size records laid out by a RecordLayout, in the file at `path`. Every
// operation opens the file through RecordFile (creating it empty when missing), takes its lock,
// acts and closes it before returning: nothing stays open between user actions. Writes reach the
// disk before they report success; a failed write leaves the records before it intact.
class RecordArchive
{
public:
    RecordArchive(QString path, RecordLayout layout);

    const QString &path() const { return m_path; }
    const RecordLayout &layout() const { return m_layout; }

    // Every operation gives its result or, when it fails, the Failure with the system's reason.

    // Number of complete records; fails when the file cannot be opened or created.
    Result<qint64> count() const;

    // The raw bytes (layout().recordSize()) of the record at 0-based `index`.
    Result<> readBytes(qint64 index, QByteArray &bytes) const;
    // The record at `index`, decoded: one text per field.
    Result<> read(qint64 index, QStringList &texts) const;

    // Writes the record over the one at `index` (update in place). An index at or past the end
    // fails without writing: an update never makes the file longer.
    Result<> writeBytes(qint64 index, const QByteArray &bytes) const;
    Result<> write(qint64 index, const QStringList &texts) const;

    // Appends the record; gives its 0-based index. Counting and writing happen under one exclusive
    // lock, so two programs appending at once get two records.
    Result<qint64> appendBytes(const QByteArray &bytes) const;
    // Appends the record that `make` builds from the number of records in the file at that moment,
    // under the same exclusive lock: what depends on the count (a receipt's number) is decided when
    // the record is written, not before, so two programs never give two records the same one.
    using Maker = std::function<QByteArray(qint64 count)>;
    Result<qint64> appendMade(const Maker &make) const;
    Result<qint64> append(const QStringList &texts) const;
    // Appends every record of `records` (raw bytes, layout().recordSize() each) in their order,
    // under one exclusive lock and in one step: all of them, or none and the file byte for byte as
    // it was. Gives the index of the first (the count before, when `records` is empty).
    Result<qint64> appendAll(const QList<QByteArray> &records) const;

    // Reads every record in index order, in large sequential blocks, and hands the raw bytes of
    // each to `visit`; visiting stops early when it returns false. Fails when the file cannot be
    // opened or a read fails (records visited so far stay visited); *failedIndex (when given) is
    // then the index of the first record that could not be read, -1 when the file did not open.
    // Work running under a ReadProgress (see ReadProgress::current) is told how far the scan has
    // come, and a cancelled one stops the scan, which then fails.
    using Visitor = std::function<bool(qint64 index, const char *record)>;
    Result<> scan(const Visitor &visit, qint64 *failedIndex = nullptr) const;

private:
    QString m_path;
    RecordLayout m_layout;
};
