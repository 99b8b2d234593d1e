/*
 * Runs every call as one open, lock, act and close of a RecordFile, turning its failures into a
 * Result that carries RecordFile's Failure. Reads open for reading under a shared lock; writes and
 * appends open for writing under an exclusive one, so a count they check or build on cannot change
 * before they write. The text forms only encode or decode through the layout and go through the
 * byte forms. scan reads in fixed blocks and reports to the thread's ReadProgress, if any.
 */
#include "storage/RecordArchive.h"

#include "storage/ReadProgress.h"
#include "storage/RecordFile.h"

#include <QtGlobal>

namespace {
Failure stoppedByUser(const QString &path)
{
    return Failure::of(QStringLiteral("Lettura interrotta dall'utente"), path);
}
} // namespace

RecordArchive::RecordArchive(QString path, RecordLayout layout) : m_path(std::move(path)), m_layout(layout) {}

Result<qint64> RecordArchive::count() const
{
    RecordFile f(m_path, m_layout.recordSize());
    if (!f.open(RecordFile::Access::Read))
        return f.failure();
    const qint64 n = f.count();
    // A negative count means the size could not be read; f already holds the reason.
    if (n < 0)
        return f.failure();
    return n;
}

Result<> RecordArchive::readBytes(qint64 index, QByteArray &bytes) const
{
    RecordFile f(m_path, m_layout.recordSize());
    // A negative index, or one at or past the end, gives RecordFile's own reason in failure().
    if (!f.open(RecordFile::Access::Read) || !f.read(index, bytes))
        return f.failure();
    return {};
}

Result<> RecordArchive::read(qint64 index, QStringList &texts) const
{
    QByteArray bytes;
    if (Result<> got = readBytes(index, bytes); !got)
        return got;
    texts = decodeRecord(m_layout, bytes);
    return {};
}

Result<> RecordArchive::writeBytes(qint64 index, const QByteArray &bytes) const
{
    RecordFile f(m_path, m_layout.recordSize());
    if (!f.open(RecordFile::Access::Write))
        return f.failure();
    // Under the exclusive lock: the record must still be there. Writing past the end would leave a
    // gap of zero-filled records in between.
    const qint64 n = f.count();
    if (n < 0)
        return f.failure();
    if (index < 0 || index >= n)
        return Failure{QStringLiteral("La scheda non è più nell'archivio"),
                       SystemError::number(SystemError::Condition::Invalid), m_path};
    if (!f.write(index, bytes))
        return f.failure();
    return {};
}

Result<> RecordArchive::write(qint64 index, const QStringList &texts) const
{
    return writeBytes(index, encodeRecord(m_layout, texts));
}

Result<qint64> RecordArchive::appendBytes(const QByteArray &bytes) const
{
    return appendMade([&bytes](qint64) { return bytes; });
}

Result<qint64> RecordArchive::appendMade(const Maker &make) const
{
    RecordFile f(m_path, m_layout.recordSize());
    if (!f.open(RecordFile::Access::Write))
        return f.failure();
    const qint64 count = f.count();
    if (count < 0)
        return f.failure();
    // make sees the count taken under the exclusive lock; a record of the wrong size fails inside
    // RecordFile's write, and append then cuts the file back to that count.
    const qint64 index = f.append(make(count));
    if (index < 0)
        return f.failure();
    return index;
}

Result<qint64> RecordArchive::append(const QStringList &texts) const
{
    return appendBytes(encodeRecord(m_layout, texts));
}

Result<qint64> RecordArchive::appendAll(const QList<QByteArray> &records) const
{
    const int size = m_layout.recordSize();
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * size);
    // Every record is checked before the file is opened, so one wrong size leaves the file
    // untouched.
    for (const QByteArray &record : records) {
        if (record.size() != size)
            return Failure{QStringLiteral("Scheda di lunghezza errata"),
                           SystemError::number(SystemError::Condition::Invalid), m_path};
        bytes.append(record);
    }
    RecordFile f(m_path, size);
    if (!f.open(RecordFile::Access::Write))
        return f.failure();
    const qint64 index = f.appendAll(bytes);
    if (index < 0)
        return f.failure();
    return index;
}
Result<> RecordArchive::scan(const Visitor &visit, qint64 *failedIndex) const
{
    if (failedIndex)
        *failedIndex = -1;
    const qint64 size = m_layout.recordSize();
    RecordFile f(m_path, int(size));
    if (!f.open(RecordFile::Access::Read))
        return f.failure();
    const qint64 total = f.count();
    if (total < 0)
        return f.failure();
    // Long work on a thread of its own follows the scan, and may stop it.
    ReadProgress *progress = ReadProgress::current();
    if (progress)
        progress->total = total;
    // Checks only every 4096th index, where index & 0xFFF is zero: at 8192 it stores done and
    // reads cancelled, before that record is visited.
    const auto stopped = [progress](qint64 index) {
        if (!progress || (index & 0xFFF) != 0)
            return false;
        progress->done = index;
        return progress->cancelled.load();
    };
    // Read in blocks of about 1.6 MB into one buffer used again for each: the records pass through
    // the processor's cache, with no new memory to fill (mapping the file measured slower, and
    // would turn a disk's read error into the end of the program).
    const qint64 block = qMax<qint64>(1, (1600 * 1024) / qMax<qint64>(1, size));
    // A block of 200-byte records holds 1638400 / 200 = 8192 of them; a record over 1.6 MB still
    // makes a block of one.
    QByteArray bytes;
    for (qint64 first = 0; first < total; first += block) {
        const qint64 want = qMin(block, total - first);
        const qint64 got = f.readMany(first, want, bytes);
        if (got < 0) {
            // Which record inside the block failed is not known, so the block's first is given.
            if (failedIndex)
                *failedIndex = first;
            return f.failure();
        }
        for (qint64 i = 0; i < got; ++i) {
            if (stopped(first + i))
                return stoppedByUser(m_path);
            // A false from visit ends the scan with success.
            if (!visit(first + i, bytes.constData() + i * size))
                return {};
        }
        // The file ended before the count read at open: with want 10 and got 7, failedIndex is
        // first + 7.
        if (got < want) {
            if (failedIndex)
                *failedIndex = first + got;
            return Failure{QStringLiteral("L'archivio si è accorciato durante la lettura"),
                           SystemError::number(SystemError::Condition::DiskError), m_path};
        }
    }
    return {};
}
