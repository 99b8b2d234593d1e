#include "storage/FileReplace.h"

#include "storage/NativeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileReplace {

namespace {
Failure failed(int number, const QString &path)
{
    return Failure::ofSystem(number, path);
}

// Writes `bytes` from the start of the open file and cuts it to their size, then syncs it. On
// failure SystemError::last() holds the cause.
bool overwrite(QFile &file, const QByteArray &bytes)
{
    SystemError::clear();
    return file.seek(0) && file.write(bytes) == bytes.size() && file.flush() && file.resize(bytes.size()) &&
           NativeFiles::syncFile(file);
}

Result<> rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    SystemError::clear();
    if (!file.open(QIODevice::ReadWrite))
        return failed(SystemError::last(), path);
    const QByteArray previous = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(SystemError::last(), path);
    if (overwrite(file, bytes))
        return {};
    const int reason = SystemError::last();
    // The old content fits in the space it already had, so putting it back does not need more.
    file.unsetError();
    overwrite(file, previous);
    return failed(reason, path);
}
} // namespace

Result<> commit(QSaveFile &file)
{
    // commit() alone does not see a failure of the final flush, and would rename a truncated file
    // over the good one.
    SystemError::clear();
    if (!file.flush()) {
        const int reason = SystemError::last();
        file.cancelWriting(); // the temporary file goes with the object
        return failed(reason, file.fileName());
    }
    SystemError::clear();
    if (!file.commit())
        return failed(SystemError::last(), file.fileName());
    return {};
}

Result<> writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    SystemError::clear();
    if (!out.open(QIODevice::WriteOnly)) {
        const int reason = SystemError::last();
        const QFileInfo info(path);
        if (info.isFile() && info.isWritable())
            return rewriteInPlace(path, bytes);
        return failed(reason, path);
    }
    SystemError::clear();
    if (out.write(bytes) != bytes.size()) {
        const int reason = SystemError::last();
        out.cancelWriting();
        return failed(reason, path);
    }
    return commit(out);
}

} // namespace FileReplace
