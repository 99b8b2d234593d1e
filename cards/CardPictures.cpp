#include "cards/CardPictures.h"

#include "records/MemberArchive.h"
#include "storage/PictureFile.h"
#include "text/TextUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace CardPictures {

QImage placeholderPhoto()
{
    static const QImage image = PictureFile::builtIn(QStringLiteral(":/pictures/tessera_foto.svg"),
                                                     kPhotoSize, QColor(0xE6, 0xEE, 0xFB));
    return image;
}

QImage placeholderLogo()
{
    static const QImage image = PictureFile::builtIn(QStringLiteral(":/pictures/tessera_logo.svg"), kLogoSize,
                                                     QColor(0xDC, 0xE6, 0xFA));
    return image;
}

QImage whiteDot()
{
    static const QImage image =
        PictureFile::builtIn(QStringLiteral(":/pictures/punto_bianco.svg"), QSize(2, 2), Qt::white);
    return image;
}

QString logoPath()
{
    return MemberArchive::photoFolder() + QStringLiteral("Logo.bmp");
}

QImage loadLogo()
{
    if (!QDir().mkpath(MemberArchive::photoFolder()))
        return placeholderLogo();
    const QImage logo = readPicture(logoPath());
    return logo.isNull() ? placeholderLogo() : logo;
}

Result<QImage> saveLogo(const QImage &logo)
{
    // The placeholder stands in for a logo that could not be read: it never replaces the file.
    if (logo == placeholderLogo() && QFileInfo::exists(logoPath()))
        return logo;
    SystemError::clear();
    if (!QDir().mkpath(MemberArchive::photoFolder()))
        return Failure::ofSystem(SystemError::last(), MemberArchive::photoFolder());
    // Stretched to fill the whole area; a transparent part of the picture lands on white, the
    // colour of the card beneath it, rather than on the black that bitmap readers show.
    QImage stored(kLogoSize, QImage::Format_RGB32);
    stored.fill(Qt::white);
    {
        QPainter painter(&stored);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (!logo.isNull())
            painter.drawImage(QRect(QPoint(0, 0), kLogoSize), logo);
    }
    if (Result<> written = PictureFile::write(stored, logoPath(), "bmp"); !written)
        return written.failure();
    return readPicture(logoPath());
}

QImage loadPhoto(const QString &position)
{
    if (!QDir().mkpath(MemberArchive::photoFolder()))
        return placeholderPhoto();
    const QImage photo = readPicture(MemberArchive::photoPath(trimBlanks(position)));
    return photo.isNull() ? placeholderPhoto() : photo;
}

QImage readPicture(const QString &path)
{
    return PictureFile::read(path);
}

} // namespace CardPictures
