#pragma once

// Zip packages written part by part with minizip, for the tests and fuzz targets that build the
// exact package (and the exact fault) they need. The file goes through the same QFile functions
// the program reads packages with.

#include "sheets/ZipFileIo.h"

#include <QByteArray>
#include <QString>
#include <zip.h>

class ZipWriter
{
public:
    explicit ZipWriter(const QString &path) : m_path(path)
    {
        zlib_filefunc64_def io = ZipFileIo::functions();
        m_zip = zipOpen2_64(&m_path, APPEND_STATUS_CREATE, nullptr, &io);
        m_ok = m_zip != nullptr;
    }
    ~ZipWriter() { close(); }
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // Starts a part, whose bytes write() then gives; level 0 stores them as they are.
    bool begin(const QString &name, int level = Z_DEFAULT_COMPRESSION)
    {
        return start(name, level == 0 ? 0 : Z_DEFLATED, level, false);
    }
    bool write(const QByteArray &bytes)
    {
        return check(zipWriteInFileInZip(m_zip, bytes.constData(), unsigned(bytes.size())));
    }
    bool end() { return check(zipCloseFileInZip(m_zip)); }

    bool add(const QString &name, const QByteArray &bytes, int level = Z_DEFAULT_COMPRESSION)
    {
        return begin(name, level) && write(bytes) && end();
    }

    // A part of bytes deflated elsewhere, stored under the CRC and expanded size given, true or not.
    bool addDeflated(const QString &name, const QByteArray &deflated, quint32 crc, quint64 expandedSize)
    {
        return start(name, Z_DEFLATED, Z_DEFAULT_COMPRESSION, true) && write(deflated) &&
               check(zipCloseFileInZipRaw64(m_zip, expandedSize, crc));
    }

    // Writes the package's directory and closes the file; false when any step failed.
    bool close()
    {
        if (m_zip) {
            check(zipClose(m_zip, nullptr));
            m_zip = nullptr;
        }
        return m_ok;
    }

private:
    bool start(const QString &name, int method, int level, bool raw)
    {
        if (!m_zip)
            return check(ZIP_PARAMERROR);
        const zip_fileinfo info{{0, 0, 12, 15, 2, 2024}, 0, 0, 0};
        constexpr uLong kUtf8Name = 1u << 11;
        return check(zipOpenNewFileInZip4_64(m_zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                             nullptr, method, level, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                             Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8Name, 0));
    }
    bool check(int status)
    {
        m_ok = m_ok && status == ZIP_OK;
        return status == ZIP_OK;
    }

    QString m_path;
    zipFile m_zip = nullptr;
    bool m_ok = false;
};
