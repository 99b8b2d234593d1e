/*
 * Handles member photos. load and save both use MemberArchive's photo path and create the
 * Anagrafica folder first. A missing or unreadable photo always becomes the placeholder. The
 * placeholder is rendered once from the SVG resource, or drawn in code when that fails, and kept
 * for the rest of the run.
 */
#include "records/MemberPhoto.h"

#include "records/MemberArchive.h"
#include "storage/PictureFile.h"
#include "storage/ResourceImage.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace MemberPhoto {

namespace {

constexpr int kPlaceholderWidth = 307;
constexpr int kPlaceholderHeight = 394;
constexpr int kJpegQuality = 90;

// Drawn in code so that a photo frame is never empty, even if the resource cannot be rendered.
QImage drawnPlaceholder()
{
    QImage image(kPlaceholderWidth, kPlaceholderHeight, QImage::Format_RGB32);
    image.fill(QColor(0xE6, 0xEE, 0xFB));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA9, 0xC1, 0xEE));
    // The head is centred at x 153.5, the middle of the 307-pixel width.
    p.drawEllipse(QPointF(153.5, 150), 62, 74);
    QPainterPath shoulders;
    shoulders.moveTo(20, kPlaceholderHeight);
    // The shoulders rise from x 20 and x 287, each 20 pixels in from an edge, to the neck at y
    // 245.
    shoulders.cubicTo(25, 270, 90, 245, 153.5, 245);
    shoulders.cubicTo(217, 245, 282, 270, 287, kPlaceholderHeight);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    return image;
}

} // namespace

QImage placeholder()
{
    // A function-local static, so the rendering runs only on the first call.
    static const QImage image = [] {
        QImage svg = resourceImage(QStringLiteral(":/pictures/foto_vuota.svg"),
                                   QSize(kPlaceholderWidth, kPlaceholderHeight));
        if (svg.isNull())
            return drawnPlaceholder();
        return PictureFile::opaque(svg);
    }();
    return image;
}

QImage readPicture(const QString &path)
{
    return PictureFile::read(path);
}

QImage load(const QString &position)
{
    // If the folder cannot be made, the placeholder is returned without trying to read.
    if (!QDir().mkpath(MemberArchive::photoFolder()))
        return placeholder();
    const QImage image = readPicture(MemberArchive::photoPath(position));
    return image.isNull() ? placeholder() : image;
}

Result<> save(const QImage &photo, const QString &position)
{
    // The error is cleared first so that last() reports this mkpath and not an earlier failure.
    SystemError::clear();
    if (!QDir().mkpath(MemberArchive::photoFolder()))
        return Failure::ofSystem(SystemError::last(), MemberArchive::photoFolder());
    return writeJpeg(photo, MemberArchive::photoPath(position));
}

bool hasFile(const QString &position)
{
    return QFileInfo(MemberArchive::photoPath(position)).isFile();
}

Result<> writeJpeg(const QImage &picture, const QString &path)
{
    // Quality is on Qt's 0 to 100 scale.
    return PictureFile::write(picture, path, "jpeg", kJpegQuality);
}

} // namespace MemberPhoto
