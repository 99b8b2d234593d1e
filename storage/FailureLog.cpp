#include "storage/FailureLog.h"

#include "storage/FileLock.h"
#include "storage/NativeFile.h"
#include "storage/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace FailureLog {

QString filePath()
{
    return programFolder() + QStringLiteral("Corvalla.log");
}

QString shownPath(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("-");
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString relative = QDir(programFolder()).relativeFilePath(absolute);
    const bool inside = !relative.isEmpty() && relative != QLatin1String(".") &&
                        !relative.startsWith(QLatin1String("../")) && relative != QLatin1String("..") &&
                        QDir::isRelativePath(relative);
    return QDir::toNativeSeparators(inside ? relative : absolute);
}

QString lineFor(const QString &window, const QString &operation, const Failure &failure)
{
    QString reason = failure.reason.isEmpty() ? QStringLiteral("causa sconosciuta") : failure.reason;
    if (failure.errorNumber != 0)
        reason += QStringLiteral(" (errore %1)").arg(failure.errorNumber);
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral(" | ") + window + QStringLiteral(" | ") + operation +
                   QStringLiteral(" | ") + shownPath(failure.path) + QStringLiteral(" | ") + reason;
    // One failure, one line, whatever the texts hold.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

namespace {
// Appends `line` to the log at `path`, moving a full log aside first. False when the log could not
// be written, also when a full log could not be moved aside (a folder that takes no writing holding
// a writable log): it is never written past the limit.
bool appendTo(const QString &path, const QByteArray &line)
{
    const FileLock::FolderLock lock(QFileInfo(path).absolutePath());
    if (!lock.isHeld())
        return false;
    if (QFileInfo(path).size() + line.size() > kLimit &&
        !NativeFiles::rename(path, path + QStringLiteral(".1")))
        return false;
    QFile log(path);
    const bool existed = log.exists();
    const qint64 size = log.size();
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (log.write(line) == line.size() && log.flush())
        return true;
    // A line cut short (a full disk) is taken back, and a log made for it goes. The file is closed
    // first (its last flush fails too), then cut or removed by name.
    log.close();
    if (existed)
        QFile::resize(path, size);
    else
        QFile::remove(path);
    return false;
}
} // namespace

QString userFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Corvalla/Corvalla.log");
}

void write(const QString &window, const QString &operation, const Failure &failure)
{
    const QByteArray line = lineFor(window, operation, failure).toUtf8() + '\n';
    if (appendTo(filePath(), line))
        return;
    const QString user = userFilePath();
    if (QDir().mkpath(QFileInfo(user).absolutePath()))
        appendTo(user, line);
}

} // namespace FailureLog
