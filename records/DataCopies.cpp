#include "records/DataCopies.h"

#include "records/MemberRecord.h"
#include "records/ReceiptRecord.h"
#include "storage/FileLock.h"
#include "storage/NativeFile.h"
#include "storage/RecordFile.h"
#include "text/SystemError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace DataCopies {

namespace {

const QString kFolderName = QStringLiteral("Copie di sicurezza");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_hh-mm-ss");
const QString kPartial = QStringLiteral(".parziale");
constexpr int kNewestKept = 10;
constexpr int kMonthsKept = 12;

const char *const kSingleFiles[] = {"Archivio_Iscritti.pro", "Ricevute_Generiche.ini", "Tesserini.ini",
                                    "Logo.bmp", "unins000.dll"};
const char *const kFolders[] = {"Anagrafica", "Documenti_Allegati"};

// The files of the program that hold fixed-size records, with their record size: they are read
// under the program's lock.
int recordSizeOf(const QString &relative)
{
    if (relative == QLatin1String("Archivio_Iscritti.pro"))
        return Member::kRecordSize;
    static const QRegularExpression yearFile(QStringLiteral("^\\d{4}\\.ric$"));
    return yearFile.match(relative).hasMatch() ? Receipt::kRecordSize : 0;
}

// Size and modification time: what says that a file changed. A file of a copy holds the time of
// the very file that was read, and also tells when it was read: when its own file was made.
struct Stamp
{
    qint64 size = -1;
    QDateTime modified;
    QDateTime read;
    bool operator==(const Stamp &o) const { return size == o.size && modified == o.modified; }
};
using Stamps = QMap<QString, Stamp>; // by path relative to the copied folder

// File systems keep modification times to a step of their clock (two seconds on FAT disks, a few
// milliseconds elsewhere): a file written within a step of the moment a copy read it may have the
// same time and size as the version copied, and only its bytes tell them apart.
constexpr qint64 kClockStepMs = 2000;

Stamp stampOf(const QFileInfo &info)
{
    // The time a file was made, where the file system keeps it; else the time of its last change
    // of any kind, which for a file of a copy is when the copy gave it its modification time.
    const QDateTime made = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    return {info.size(), info.lastModified(), made};
}

Stamps stampsOf(const QString &root, const QStringList &relatives)
{
    Stamps stamps;
    for (const QString &r : relatives) {
        const QFileInfo info(root + r);
        if (info.isFile())
            stamps.insert(r, stampOf(info));
    }
    return stamps;
}

QStringList filesBelow(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

// The copy folders, oldest first, by the time in their names.
QList<QPair<QDateTime, QString>> copiesOf(const QString &programFolder)
{
    QList<QPair<QDateTime, QString>> copies;
    const QStringList names = QDir(copiesFolder(programFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QDateTime when = QDateTime::fromString(name, kStampFormat);
        if (when.isValid())
            copies.append({when, name});
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

bool fail(CopyResult *result, const QString &what, const QString &path, int number)
{
    result->reason = what + QStringLiteral(" ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                     SystemError::text(number);
    result->path = path;
    return false;
}

// Creates `folder` and the folders above it that are missing; the system's error number when one
// cannot be made, else 0.
int makeFolders(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    if (QFileInfo(path).isDir())
        return 0;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        if (const int failed = makeFolders(path.left(slash)))
            return failed;
    }
    SystemError::clear();
    if (NativeFiles::makeFolder(path))
        return 0;
    const int failed = SystemError::last();
    if (!SystemError::is(failed, SystemError::Condition::Exists))
        return failed;
    if (QFileInfo(path).isDir()) // made meanwhile by another copy of the program
        return 0;
    return SystemError::number(SystemError::Condition::NotFolder);
}

// Whether two files hold the same bytes.
bool sameBytes(const QString &a, const QString &b)
{
    QFile one(a);
    QFile other(b);
    if (!one.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly) || one.size() != other.size())
        return false;
    for (;;) {
        const QByteArray block = one.read(1 << 20);
        if (block != other.read(1 << 20) || one.error() != QFileDevice::NoError ||
            other.error() != QFileDevice::NoError)
            return false;
        if (block.isEmpty())
            return true;
    }
}

// Whether the file `relative` of the program folder is as the newest copy `previous` holds it: the
// same size and modification time as the file that copy read, and, when that time was within a
// clock step of the reading, the same bytes.
bool unchangedSince(const QString &programFolder, const QString &previous, const QString &relative,
                    const Stamp &now, const Stamp &copied)
{
    if (!(now == copied))
        return false;
    if (copied.read.isValid() && copied.modified.msecsTo(copied.read) > kClockStepMs)
        return true;
    return sameBytes(programFolder + relative, previous + relative);
}

// Copies `from` to `to` byte for byte, flushed to disk, with the modification time of the file
// read. The time is taken from the open file, not by name: a file replaced by a rename meanwhile
// (a settings file or a photo saved by another copy of the program) is read whole as it was when
// opened, and the copy must not carry its replacement's time, or the next copy would take the
// replacement for the file already copied.
bool copyFile(const QString &from, const QString &to, CopyResult *result)
{
    QFile in(from);
    QFile out(to);
    SystemError::clear();
    if (!in.open(QIODevice::ReadOnly))
        return fail(result, QStringLiteral("lettura di"), from, SystemError::last());
    const QDateTime modified = in.fileTime(QFileDevice::FileModificationTime);
    SystemError::clear();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(result, QStringLiteral("scrittura di"), to, SystemError::last());
    QByteArray block;
    for (;;) {
        SystemError::clear();
        block = in.read(1 << 20);
        if (block.isEmpty())
            break;
        SystemError::clear();
        if (out.write(block) != block.size())
            return fail(result, QStringLiteral("scrittura di"), to, SystemError::last());
    }
    if (in.error() != QFileDevice::NoError)
        return fail(result, QStringLiteral("lettura di"), from, SystemError::last());
    SystemError::clear();
    if (!out.flush() || !NativeFiles::syncFile(out))
        return fail(result, QStringLiteral("scrittura di"), to, SystemError::last());
    out.setFileTime(modified, QFileDevice::FileModificationTime);
    out.close();
    return true;
}

// One file of the copy: a hard link to the newer copy's file when the file has not changed since,
// else a copy (a record file under the program's lock, so no save is copied halfway).
bool copyOne(const QString &programFolder, const QString &relative, const QString &target,
             const QString &previous, bool unchanged, CopyResult *result)
{
    const QString to = target + relative;
    const QString folder = QFileInfo(to).absolutePath();
    if (const int failed = makeFolders(folder))
        return fail(result, QStringLiteral("creazione della cartella"), folder, failed);
    if (unchanged && NativeFiles::hardLink(previous + relative, to))
        return true;
    const QString from = programFolder + relative;
    const int recordSize = recordSizeOf(relative);
    if (recordSize == 0)
        return copyFile(from, to, result);
    RecordFile locked(from, recordSize);
    if (!locked.open(RecordFile::Access::Read))
        return fail(result, QStringLiteral("lettura di"), from, locked.failure().errorNumber);
    return copyFile(from, to, result);
}

// The lock a copy under way holds on its partial folder, from just after making it until it is
// renamed or removed: a partial folder whose lock is free belongs to a copy that was cut short
// (the program killed, the machine switched off) and that nothing will finish.
class PartialLock
{
public:
    // Takes the lock on `folder` without waiting.
    explicit PartialLock(const QString &folder) : m_lock(folder)
    {
        SystemError::clear();
        if (m_lock.isOpen() && !m_lock.tryLock())
            m_busy = SystemError::is(SystemError::last(), SystemError::Condition::LockedByAnotherCopy);
    }

    // Another copy under way holds the folder.
    bool isBusy() const { return m_busy; }

private:
    NativeFiles::FolderLock m_lock;
    bool m_busy = false;
};

// Removes the partial folders that no copy under way holds. The caller holds the copies folder's
// lock, which a copy also holds while it makes its partial folder and takes its lock.
// Makes the partial folder `partial` and takes its lock, under the copies folder's lock so that a
// removeAbandoned() in another copy of the program never finds it made and not yet locked. Null,
// with the failure in *result, when the folder cannot be made; a lock that another copy holds tells isBusy().
std::unique_ptr<PartialLock> startPartial(const QString &programFolder, const QString &partial,
                                          CopyResult *result)
{
    const QString copies = copiesFolder(programFolder);
    if (const int failed = makeFolders(copies)) {
        fail(result, QStringLiteral("creazione della cartella"), copies, failed);
        return nullptr;
    }
    const FileLock::FolderLock guard(copies);
    if (const int failed = makeFolders(partial)) {
        fail(result, QStringLiteral("creazione della cartella"), partial, failed);
        return nullptr;
    }
    return std::make_unique<PartialLock>(partial);
}

QStringList removeAbandonedLocked(const QString &programFolder)
{
    const QString copies = copiesFolder(programFolder);
    QStringList removed;
    const QStringList names =
        QDir(copies).entryList({QLatin1Char('*') + kPartial}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const PartialLock held(copies + name);
        if (!held.isBusy() && QDir(copies + name).removeRecursively())
            removed << name;
    }
    return removed;
}

} // namespace

QString copiesFolder(const QString &programFolder)
{
    return programFolder + kFolderName + QLatin1Char('/');
}

QStringList dataFiles(const QString &programFolder)
{
    QStringList files;
    for (const char *name : kSingleFiles)
        files << QLatin1String(name);
    const QStringList years =
        QDir(programFolder).entryList({QStringLiteral("*.ric")}, QDir::Files, QDir::Name);
    for (const QString &year : years)
        if (recordSizeOf(year) != 0)
            files << year;
    for (const char *folder : kFolders)
        for (const QString &below : filesBelow(programFolder + QLatin1String(folder)))
            files << QLatin1String(folder) + QLatin1Char('/') + below;
    return files;
}

QStringList removeAbandoned(const QString &programFolder)
{
    if (!QFileInfo(copiesFolder(programFolder)).isDir())
        return {};
    const FileLock::FolderLock guard(copiesFolder(programFolder));
    if (!guard.isHeld())
        return {};
    return removeAbandonedLocked(programFolder);
}

CopyResult makeCopy(const QString &programFolder, const QDateTime &now, const std::atomic_bool *cancel)
{
    removeAbandoned(programFolder);
    const Stamps current = stampsOf(programFolder, dataFiles(programFolder));
    const QList<QPair<QDateTime, QString>> copies = copiesOf(programFolder);
    QString previous;
    QSet<QString> unchanged; // the files as the newest copy holds them
    if (!copies.isEmpty()) {
        previous = copiesFolder(programFolder) + copies.last().second + QLatin1Char('/');
        const Stamps before = stampsOf(previous, filesBelow(previous));
        for (auto it = current.cbegin(); it != current.cend(); ++it)
            if (before.contains(it.key()) &&
                unchangedSince(programFolder, previous, it.key(), it.value(), before.value(it.key())))
                unchanged.insert(it.key());
        if (unchanged.size() == current.size() && before.size() == current.size())
            return {CopyResult::Outcome::Unchanged, previous, QString(), QString()};
    }
    if (current.isEmpty())
        return {CopyResult::Outcome::Unchanged, QString(), QString(), QString()};

    const QString name = now.toString(kStampFormat);
    const QString finalFolder = copiesFolder(programFolder) + name;
    const QString partial = finalFolder + kPartial;
    CopyResult result{CopyResult::Outcome::Made, finalFolder + QLatin1Char('/'), QString(), QString()};
    const std::unique_ptr<PartialLock> hold = startPartial(programFolder, partial, &result);
    if (!hold)
        return {CopyResult::Outcome::Failed, QString(), result.reason, result.path};
    if (hold->isBusy()) // another copy of the program makes this very copy at this moment
        return {CopyResult::Outcome::Unchanged, QString(), QString(), QString()};
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (cancel && cancel->load()) {
            result.outcome = CopyResult::Outcome::Cancelled;
            break;
        }
        if (!copyOne(programFolder, it.key(), partial + QLatin1Char('/'), previous,
                     unchanged.contains(it.key()), &result)) {
            result.outcome = CopyResult::Outcome::Failed;
            break;
        }
    }
    if (result.outcome == CopyResult::Outcome::Made && !NativeFiles::rename(partial, finalFolder)) {
        fail(&result, QStringLiteral("completamento della copia"), result.folder, SystemError::last());
        result.outcome = CopyResult::Outcome::Failed;
    }
    if (result.outcome != CopyResult::Outcome::Made) {
        QDir(partial).removeRecursively();
        result.folder.clear();
        return result;
    }
    pruneCopies(programFolder, now);
    return result;
}

QStringList pruneCopies(const QString &programFolder, const QDateTime &now)
{
    const QList<QPair<QDateTime, QString>> copies = copiesOf(programFolder);
    QStringList kept;
    for (qsizetype i = copies.size() - 1; i >= 0 && kept.size() < kNewestKept; --i)
        kept << copies[i].second;
    const QDate thisMonth(now.date().year(), now.date().month(), 1);
    for (int m = 0; m < kMonthsKept; ++m) {
        const QDate month = thisMonth.addMonths(-m);
        for (qsizetype i = copies.size() - 1; i >= 0; --i) {
            const QDate d = copies[i].first.date();
            if (d.year() == month.year() && d.month() == month.month()) {
                kept << copies[i].second;
                break;
            }
        }
    }
    QStringList removed;
    for (const auto &copy : copies) {
        if (kept.contains(copy.second))
            continue;
        if (QDir(copiesFolder(programFolder) + copy.second).removeRecursively())
            removed << copy.second;
    }
    return removed;
}

QString failureMessage(const QString &reason)
{
    return QStringLiteral(
               "Attenzione: la copia di sicurezza automatica dei dati non è stata eseguita.\n\r\n\r"
               "Causa: ") +
           reason + QStringLiteral("\n\r\n\rI dati del programma non sono stati modificati.");
}

} // namespace DataCopies
