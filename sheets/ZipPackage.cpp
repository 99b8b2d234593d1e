#include "sheets/ZipPackage.h"

#include "sheets/SheetLimits.h"
#include "sheets/ZipFileIo.h"

#include <QStringDecoder>
#include <algorithm>
#include <unzip.h>

// The open package, and the part being read from it.
struct ZipArchive
{
    unzFile zip = nullptr;
    ZipPartDevice *reading = nullptr;

    // Stops the part being read, if any: its device reads nothing more.
    void letGo()
    {
        if (!reading)
            return;
        unzCloseCurrentFile(zip);
        reading->m_archive = nullptr;
        reading = nullptr;
    }
};

namespace {

// A part's name as the package stores it: UTF-8 when its flag says so (or when the bytes are
// valid UTF-8, as other programs write it without the flag), else one byte a character.
QString nameOf(const QByteArray &stored, uLong flags)
{
    constexpr uLong kUtf8Name = 1u << 11;
    if (flags & kUtf8Name)
        return QString::fromUtf8(stored);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(stored);
    return utf8.hasError() ? QString::fromLatin1(stored) : name;
}

// Makes `part` the package's current part; false when it has no such part, or its directory
// cannot be read.
bool locate(unzFile zip, const QString &part, unz_file_info64 *info)
{
    QByteArray stored(0xFFFF, Qt::Uninitialized); // the longest name a zip can hold
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        if (unzGetCurrentFileInfo64(zip, info, stored.data(), uLong(stored.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return false;
        const qsizetype length = std::min<qsizetype>(qsizetype(info->size_filename), stored.size());
        if (nameOf(stored.left(length), info->flag).compare(part, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

ZipPartDevice::ZipPartDevice(ZipArchive *archive) : m_archive(archive)
{
    m_archive->reading = this;
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipPartDevice::~ZipPartDevice()
{
    if (m_archive && m_archive->reading == this)
        m_archive->letGo();
}

qint64 ZipPartDevice::readData(char *data, qint64 maxSize)
{
    if (stoppedEarly() || !m_archive)
        return -1;
    const int got = unzReadCurrentFile(m_archive->zip, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
    if (got < 0) {
        m_failure = SheetLimits::damaged(QStringLiteral("una sua parte compressa non si può espandere"));
        return -1;
    }
    m_total += got;
    if (m_total > SheetLimits::kMaxEntryBytes) {
        m_failure = SheetLimits::entryTooBig();
        return -1;
    }
    return got;
}

ZipPackage::ZipPackage(const QString &path) : m_path(path), m_archive(std::make_unique<ZipArchive>()) {}

ZipPackage::~ZipPackage()
{
    m_archive->letGo();
    if (m_archive->zip)
        unzClose(m_archive->zip);
}

Result<> ZipPackage::open()
{
    if (!m_archive->zip) {
        zlib_filefunc64_def io = ZipFileIo::functions();
        m_archive->zip = unzOpen2_64(&m_path, &io);
    }
    if (!m_archive->zip)
        return SheetLimits::damaged(QStringLiteral("l'archivio compresso non si può aprire"));
    return {};
}

bool ZipPackage::contains(const QString &part)
{
    unz_file_info64 info;
    return m_archive->zip && locate(m_archive->zip, part, &info);
}

Result<std::unique_ptr<ZipPartDevice>> ZipPackage::openPart(const QString &part)
{
    unz_file_info64 info;
    if (!m_archive->zip || !locate(m_archive->zip, part, &info))
        return SheetLimits::damaged(QStringLiteral("manca la parte ") + part);
    constexpr uLong kEncrypted = 1;
    if (info.flag & kEncrypted)
        return SheetLimits::passwordProtected();
    // The size the package declares; the device checks the size actually expanded as well.
    if (info.uncompressed_size > ZPOS64_T(SheetLimits::kMaxEntryBytes))
        return SheetLimits::entryTooBig();
    m_archive->letGo();
    if (unzOpenCurrentFile(m_archive->zip) != UNZ_OK)
        return SheetLimits::damaged(QStringLiteral("la parte ") + part +
                                    QStringLiteral(" non si può espandere"));
    return std::unique_ptr<ZipPartDevice>(new ZipPartDevice(m_archive.get()));
}

Result<QByteArray> ZipPackage::readPart(const QString &part)
{
    Result<std::unique_ptr<ZipPartDevice>> device = openPart(part);
    if (!device)
        return device.failure();
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = device.value()->read(buffer, sizeof buffer);
        if (got < 0)
            return device.value()->stoppedEarly()
                       ? device.value()->failure()
                       : SheetLimits::damaged(QStringLiteral("la parte ") + part +
                                              QStringLiteral(" non si può leggere"));
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}
