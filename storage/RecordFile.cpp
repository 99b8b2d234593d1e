#include "storage/RecordFile.h"

#include "storage/FileLock.h"
#include "text/SystemError.h"

#include <QFile>

namespace {

// The rollback journal of an update in place: the record's old bytes and where they were, kept
// beside the file while the new bytes are written over them. The kernel may write a record in
// several pieces, and a program killed (or a machine losing power) between them would leave a
// record half new and half old; the next open puts the old bytes back, so every record is always
// either as it was or as it was saved.
//   "CVJ1", offset (8 bytes), length (4 bytes), the old bytes, checksum of all before it (4 bytes)
// Records appended together have a journal of the same form under "CVJA": the offset is where the
// new records begin, the old bytes the incomplete tail that was there; putting it back also cuts
// the file after it, so that a group of records cut short leaves none of them behind.
const QByteArray kJournalMagic = QByteArrayLiteral("CVJ1");
const QByteArray kAppendJournalMagic = QByteArrayLiteral("CVJA");
constexpr int kJournalHeader = 4 + 8 + 4;

quint32 checksum(const QByteArray &bytes)
{
    quint32 h = 2166136261u; // FNV-1a
    for (const char c : bytes)
        h = (h ^ quint8(c)) * 16777619u;
    return h;
}

void putNumber(QByteArray &out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

quint64 number(const QByteArray &in, int at, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint64(quint8(in.at(at + i))) << (8 * i);
    return value;
}

} // namespace

RecordFile::RecordFile(const QString &path, int recordSize) : m_path(path), m_recordSize(recordSize) {}

RecordFile::~RecordFile()
{
    close();
}

bool RecordFile::fail() const
{
    return fail(m_path);
}

bool RecordFile::fail(const QString &file) const
{
    m_failure = Failure::ofSystem(SystemError::last(), file);
    return false;
}

// A fault of the program's own use of the file, which the system did not see.
bool RecordFile::failWith(const char *reason) const
{
    m_failure = {QString::fromUtf8(reason), SystemError::number(SystemError::Condition::Invalid), m_path};
    return false;
}

bool RecordFile::lock(NativeFile::Lock lock)
{
    if (FileLock::take(m_file, lock))
        return true;
    fail();
    close();
    return false;
}

bool RecordFile::open(Access access)
{
    close();
    m_failure = {};
    SystemError::clear();
    if (!m_file.open(m_path, NativeFile::Mode::ReadWrite)) {
        if (access != Access::Read || !SystemError::is(SystemError::last(), SystemError::Condition::Denied))
            return fail();
        // an existing file in a read-only place
        if (!m_file.open(m_path, NativeFile::Mode::ReadOnly))
            return fail();
    }
    const NativeFile::Lock wanted =
        access == Access::Write ? NativeFile::Lock::Exclusive : NativeFile::Lock::Shared;
    if (!lock(wanted))
        return false;
    // A writer holds its exclusive lock from before it makes its journal until after it removes
    // it, so a journal seen under a lock belongs to an update that was cut short; one seen before
    // the lock may be the journal of a save still under way, gone by the time the lock is had.
    if (!QFile::exists(journalPath()))
        return true;
    // The roll-back needs the exclusive lock; a reader keeps it for the rest of this open. Taking
    // it lets the shared lock go for a moment, in which another save may run whole, or be cut
    // short as well: what is found once it is held is what counts.
    if (wanted == NativeFile::Lock::Shared && !lock(NativeFile::Lock::Exclusive))
        return false;
    if (!rollBack()) {
        close();
        return false;
    }
    return true;
}

QString RecordFile::journalPath() const
{
    return m_path + QStringLiteral(".journal");
}

QString RecordFile::folder() const
{
    const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : m_path.left(slash + 1);
}

bool RecordFile::rollBack()
{
    QFile journal(journalPath());
    if (!journal.open(QIODevice::ReadOnly)) {
        // Gone since it was seen: another copy of the program rolled it back while this one waited
        // for the exclusive lock, and nothing is left to undo.
        if (!QFile::exists(journalPath()))
            return true;
        return fail(journalPath());
    }
    const QByteArray bytes = journal.readAll();
    journal.close();
    // A journal not complete on disk was written before its update began: the file is whole.
    const bool appended = bytes.startsWith(kAppendJournalMagic);
    const bool complete = bytes.size() >= kJournalHeader + 4 &&
                          (bytes.startsWith(kJournalMagic) || appended) &&
                          qint64(number(bytes, 12, 4)) == bytes.size() - kJournalHeader - 4 &&
                          number(bytes, bytes.size() - 4, 4) == checksum(bytes.chopped(4));
    if (complete) {
        const qint64 offset = qint64(number(bytes, 4, 8));
        const QByteArray old = bytes.mid(kJournalHeader, bytes.size() - kJournalHeader - 4);
        if (!m_file.writeAt(old.constData(), old.size(), offset))
            return fail();
        if (appended && !m_file.resize(offset + old.size()))
            return fail();
        if (!m_file.sync())
            return fail();
    }
    if (!QFile::remove(journalPath()))
        return fail(journalPath());
    NativeFiles::syncFolder(folder());
    return true;
}

bool RecordFile::writeJournal(qint64 offset, const QByteArray &old, bool appending)
{
    QByteArray bytes = appending ? kAppendJournalMagic : kJournalMagic;
    putNumber(bytes, quint64(offset), 8);
    putNumber(bytes, quint64(old.size()), 4);
    bytes.append(old);
    putNumber(bytes, checksum(bytes), 4);
    NativeFile journal;
    SystemError::clear();
    if (!journal.open(journalPath(), NativeFile::Mode::Replace))
        return fail(journalPath());
    if (!journal.writeAt(bytes.constData(), bytes.size(), 0) || !journal.sync()) {
        fail(journalPath());
        journal.close();
        QFile::remove(journalPath());
        return false;
    }
    journal.close();
    NativeFiles::syncFolder(folder());
    return true;
}

void RecordFile::close()
{
    m_file.close(); // also releases the lock
}

qint64 RecordFile::count() const
{
    const qint64 size = m_file.size();
    if (size < 0) {
        fail();
        return -1;
    }
    return size / m_recordSize;
}

qint64 RecordFile::readMany(qint64 first, qint64 n, QByteArray &out) const
{
    out.resize(qsizetype(n * m_recordSize));
    const qint64 records = readInto(first, n, out.data());
    out.resize(qsizetype(qMax<qint64>(0, records) * m_recordSize));
    return records;
}

std::shared_ptr<const char> RecordFile::mapLasting(qint64 n) const
{
    if (n <= 0)
        return nullptr;
    return m_file.map(n * m_recordSize);
}

qint64 RecordFile::readInto(qint64 first, qint64 n, char *out) const
{
    const qint64 done = m_file.readAt(out, n * m_recordSize, first * m_recordSize);
    if (done < 0) {
        fail();
        return -1;
    }
    return done / m_recordSize;
}

bool RecordFile::read(qint64 index, QByteArray &out) const
{
    if (index < 0) {
        return failWith("Posizione della scheda non valida");
    }
    const qint64 got = readMany(index, 1, out);
    if (got != 1) {
        if (got == 0)
            failWith("La scheda non è più nell'archivio");
        return false;
    }
    return true;
}

bool RecordFile::write(qint64 index, const QByteArray &record)
{
    if (record.size() != m_recordSize || index < 0) {
        return failWith("Scheda di lunghezza errata");
    }
    // A record that exists is updated under the journal; one after the last is new, and a new
    // record cut short is an incomplete tail that no count includes.
    const qint64 records = count();
    if (records < 0)
        return false;
    bool update = index < records;
    if (update) {
        QByteArray old;
        if (!read(index, old))
            return false;
        // A folder that takes no new file (while the file itself is writable) is written without
        // the journal, as the program always did there.
        if (!writeJournal(index * m_recordSize, old)) {
            if (!SystemError::is(m_failure.errorNumber, SystemError::Condition::Denied))
                return false;
            update = false;
        }
    }
    if (!m_file.writeAt(record.constData(), m_recordSize, index * m_recordSize))
        return fail();
    if (!m_file.sync())
        return fail();
    if (update) {
        // Once the record is on disk the journal goes; should it stay (the program ending right
        // here), the next open puts the old record back, as if this save had not happened.
        if (!QFile::remove(journalPath()))
            return fail(journalPath());
        NativeFiles::syncFolder(folder());
    }
    return true;
}

qint64 RecordFile::append(const QByteArray &record)
{
    const qint64 n = count();
    if (n < 0)
        return -1;
    if (!write(n, record)) {
        // A short write at the end must not leave a partial record that later counts as one;
        // should the cut fail as well, the count ignores an incomplete tail anyway.
        const Failure failure = m_failure;
        m_file.resize(n * m_recordSize);
        m_failure = failure;
        return -1;
    }
    return n;
}

qint64 RecordFile::appendAll(const QByteArray &records)
{
    if (records.size() % m_recordSize != 0) {
        failWith("Scheda di lunghezza errata");
        return -1;
    }
    const qint64 size = m_file.size();
    if (size < 0) {
        fail();
        return -1;
    }
    const qint64 n = size / m_recordSize;
    const qint64 start = n * m_recordSize;
    if (records.isEmpty())
        return n;
    // The incomplete tail the new records go over, kept to be put back.
    QByteArray tail(qsizetype(size - start), Qt::Uninitialized);
    if (!tail.isEmpty() && m_file.readAt(tail.data(), tail.size(), start) != tail.size()) {
        fail();
        return -1;
    }
    // A folder that takes no new file is written without the journal, as updates are.
    const bool journal = writeJournal(start, tail, true);
    if (!journal && !SystemError::is(m_failure.errorNumber, SystemError::Condition::Denied))
        return -1;
    if (!m_file.writeAt(records.constData(), records.size(), start) || !m_file.sync()) {
        fail();
        const Failure failure = m_failure;
        // The file as it was: cut back to where the records began, the tail put back after it.
        if (m_file.resize(start) && m_file.writeAt(tail.constData(), tail.size(), start) && m_file.sync() &&
            journal && QFile::remove(journalPath()))
            NativeFiles::syncFolder(folder());
        m_failure = failure;
        return -1;
    }
    // Once the records are on disk the journal goes; should it stay, the next open takes them
    // away again, as if this append had not happened.
    if (journal) {
        if (!QFile::remove(journalPath())) {
            fail(journalPath());
            return -1;
        }
        NativeFiles::syncFolder(folder());
    }
    return n;
}
