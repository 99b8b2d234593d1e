#include "sheets/ZipPackage.h"

#include "sheets/SheetLimits.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

ZipPartDevice::ZipPartDevice(std::unique_ptr<QuaZipFile> file) : m_file(std::move(file))
{
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipPartDevice::~ZipPartDevice() = default;

qint64 ZipPartDevice::readData(char *data, qint64 maxSize)
{
    if (stoppedEarly())
        return -1;
    const qint64 got = m_file->read(data, maxSize);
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

ZipPackage::ZipPackage(const QString &path) : m_zip(std::make_unique<QuaZip>(path)) {}

ZipPackage::~ZipPackage() = default;

Result<> ZipPackage::open()
{
    if (!m_zip->open(QuaZip::mdUnzip))
        return SheetLimits::damaged(QStringLiteral("l'archivio compresso non si può aprire"));
    return {};
}

bool ZipPackage::contains(const QString &part)
{
    return m_zip->setCurrentFile(part, QuaZip::csInsensitive);
}

Result<std::unique_ptr<ZipPartDevice>> ZipPackage::openPart(const QString &part)
{
    if (!m_zip->setCurrentFile(part, QuaZip::csInsensitive))
        return SheetLimits::damaged(QStringLiteral("manca la parte ") + part);
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        return SheetLimits::damaged(QStringLiteral("l'archivio compresso non si può leggere"));
    if (info.isEncrypted())
        return SheetLimits::passwordProtected();
    // The size the package declares; the device checks the size actually expanded as well.
    if (info.uncompressedSize > quint64(SheetLimits::kMaxEntryBytes))
        return SheetLimits::entryTooBig();
    auto file = std::make_unique<QuaZipFile>(m_zip.get());
    if (!file->open(QIODevice::ReadOnly))
        return SheetLimits::damaged(QStringLiteral("la parte ") + part +
                                    QStringLiteral(" non si può espandere"));
    return std::make_unique<ZipPartDevice>(std::move(file));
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
