/*
 * Gives minizip 64-bit file callbacks over QFile. The open callback receives the path as a const
 * QString pointer and returns a heap QFile as the stream handle, which each other callback casts
 * back and the close callback deletes. Failures follow minizip's conventions: 0 bytes for a failed
 * read or write, -1 for a failed seek or close, 1 from the error callback.
 */
#include "sheets/ZipFileIo.h"

#include <QFile>
#include <limits>

namespace {

QFile *fileOf(voidpf stream)
{
    return static_cast<QFile *>(stream);
}

voidpf ZCALLBACK openFile(voidpf, const void *path, int mode)
{
    QIODevice::OpenMode how = QIODevice::ReadOnly;
    // Read-only unless minizip asks to write: an existing file then opens read-write, otherwise it
    // is created or truncated.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        how = (mode & ZLIB_FILEFUNC_MODE_EXISTING) ? QIODevice::ReadWrite
                                                   : QIODevice::WriteOnly | QIODevice::Truncate;
    auto *file = new QFile(*static_cast<const QString *>(path));
    if (!file->open(how)) {
        delete file;
        return nullptr;
    }
    return file;
}

uLong ZCALLBACK readFile(voidpf, voidpf stream, void *buffer, uLong size)
{
    const qint64 got = fileOf(stream)->read(static_cast<char *>(buffer), qint64(size));
    // A read error returns 0 bytes; fileError then reports it.
    return got < 0 ? 0 : uLong(got);
}

uLong ZCALLBACK writeFile(voidpf, voidpf stream, const void *buffer, uLong size)
{
    const qint64 done = fileOf(stream)->write(static_cast<const char *>(buffer), qint64(size));
    return done < 0 ? 0 : uLong(done);
}

ZPOS64_T ZCALLBACK tellFile(voidpf, voidpf stream)
{
    return ZPOS64_T(fileOf(stream)->pos());
}

long ZCALLBACK seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QFile *file = fileOf(stream);
    // Offsets beyond qint64 cannot be reached, so the seek fails.
    if (offset > ZPOS64_T(std::numeric_limits<qint64>::max()))
        return -1;
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = file->size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Refuses a base plus offset that would overflow qint64, e.g. seeking from the end by a huge
    // offset.
    if (qint64(offset) > std::numeric_limits<qint64>::max() - base)
        return -1;
    return file->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK closeFile(voidpf, voidpf stream)
{
    QFile *file = fileOf(stream);
    // A write that did not reach the disk shows here, when the last buffered bytes go.
    const bool flushed = !file->isWritable() || file->flush();
    file->close();
    // A failed flush or any error the file recorded makes closing fail.
    const bool failed = !flushed || file->error() != QFileDevice::NoError;
    delete file;
    return failed ? -1 : 0;
}

int ZCALLBACK fileError(voidpf, voidpf stream)
{
    return fileOf(stream)->error() != QFileDevice::NoError ? 1 : 0;
}

} // namespace

namespace ZipFileIo {

zlib_filefunc64_def functions()
{
    // Zero-initialized so that the callbacks not set here stay null.
    zlib_filefunc64_def io{};
    io.zopen64_file = openFile;
    io.zread_file = readFile;
    io.zwrite_file = writeFile;
    io.ztell64_file = tellFile;
    io.zseek64_file = seekFile;
    io.zclose_file = closeFile;
    io.zerror_file = fileError;
    io.opaque = nullptr;
    return io;
}

} // namespace ZipFileIo
