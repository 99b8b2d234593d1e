/*
 * Reads and writes the receipt logo file, and falls back to built-in pictures rendered from
 * resources. The built-in pictures are rendered once into function statics and made opaque.
 */
#include "receipts/ReceiptLogo.h"

#include "storage/PictureFile.h"
#include "storage/ProgramFolder.h"
#include "storage/ResourceImage.h"

namespace ReceiptLogo {

namespace {

// Pixel size the built-in logo is rendered at.
constexpr int kLogoWidth = 297;
constexpr int kLogoHeight = 184;

} // namespace

QString filePath()
{
    return programFolder() + QStringLiteral("Logo.bmp");
}

QImage defaultLogo()
{
    static const QImage logo = PictureFile::opaque(
        resourceImage(QStringLiteral(":/pictures/logo_ricevuta.svg"), QSize(kLogoWidth, kLogoHeight)));
    return logo;
}

QImage whiteDot()
{
    static const QImage dot =
        PictureFile::opaque(resourceImage(QStringLiteral(":/pictures/punto_bianco.svg"), QSize(2, 2)));
    return dot;
}

QImage readPicture(const QString &path)
{
    return PictureFile::read(path);
}

QImage load()
{
    const QImage logo = readPicture(filePath());
    // A missing or unreadable file gives a null picture, so the built-in logo takes its place.
    return logo.isNull() ? defaultLogo() : logo;
}

Result<> save(const QImage &logo)
{
    return PictureFile::write(logo, filePath(), "bmp", -1);
}

} // namespace ReceiptLogo
