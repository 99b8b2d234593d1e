#include "storage/ResourceImage.h"

#include "storage/SvgRendering.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

namespace {
// The ratios at which the build drew the vector pictures beforehand (cmake/Pictures.cmake), as
// ":/rendered/<name>@<ratio>x.png".
QStringList drawnRatios()
{
    static const QStringList ratios = QString::fromLatin1(CORVALLA_DRAWN_RATIOS).split(QLatin1Char(','));
    return ratios;
}

// Where the program's vector picture `resource` is kept drawn beforehand at `ratio`; empty for any
// other picture.
QString drawnPath(const QString &resource, const QString &ratio)
{
    if (!resource.startsWith(QLatin1String(":/pictures/")) ||
        !resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QString();
    return QStringLiteral(":/rendered/%1@%2x.png").arg(QFileInfo(resource).completeBaseName(), ratio);
}

// Sets `reader` on a picture drawn beforehand, read as PNG without asking every image plugin.
void readDrawn(QImageReader &reader, const QString &path)
{
    reader.setFileName(path);
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}

QImage readDrawn(const QString &path)
{
    QImageReader reader;
    readDrawn(reader, path);
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1); // the reader reads one from the "@2x" in the name
    return image;
}

// The picture's own size, as drawn at ratio 1; empty when it was not drawn beforehand.
QSize drawnOwnSize(const QString &resource)
{
    QImageReader reader;
    readDrawn(reader, drawnPath(resource, QStringLiteral("1")));
    return reader.size();
}

// Whether this build reads SVG (the Windows program is built without it and shows the copies).
bool readsSvg()
{
    static const bool reads = QImageReader::supportedImageFormats().contains("svg");
    return reads;
}

// The picture drawn beforehand at exactly `size` pixels (its own size when empty), when there is
// one. Without an SVG reader, the copy nearest above `size` (else the largest) scaled to it.
QImage drawnBeforehand(const QString &resource, const QSize &size)
{
    if (drawnPath(resource, QStringLiteral("1")).isEmpty())
        return QImage();
    const QSize own = drawnOwnSize(resource);
    if (!own.isValid())
        return QImage();
    if (size.isEmpty())
        return readDrawn(drawnPath(resource, QStringLiteral("1")));
    QString nearest;
    qint64 nearestArea = 0;
    for (const QString &ratio : drawnRatios()) {
        // The drawing step sizes each copy so.
        const QSize drawn = (QSizeF(own) * ratio.toDouble()).toSize();
        if (drawn == size)
            return readDrawn(drawnPath(resource, ratio));
        const qint64 area = qint64(drawn.width()) * drawn.height();
        const qint64 wanted = qint64(size.width()) * size.height();
        const bool better =
            nearest.isEmpty() || (area >= wanted ? nearestArea < wanted || area < nearestArea
                                                 : nearestArea < wanted && area > nearestArea);
        if (better) {
            nearest = ratio;
            nearestArea = area;
        }
    }
    if (readsSvg())
        return QImage();
    return readDrawn(drawnPath(resource, nearest))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize ownSize(const QString &resource)
{
    if (const QSize drawn = drawnOwnSize(resource); drawn.isValid())
        return drawn;
    if (resource.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return svgSize(resource);
    return QImageReader(resource).size();
}
} // namespace

QPixmap resourcePixmap(const QString &resource, const QSize &size)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QSize logical = size;
    if (logical.isEmpty())
        logical = ownSize(resource);
    if (logical.isEmpty())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(resourceImage(resource, (QSizeF(logical) * ratio).toSize()));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QImage resourceImage(const QString &resource, const QSize &size)
{
    if (resource.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        if (QImage drawn = drawnBeforehand(resource, size); !drawn.isNull())
            return drawn;
        return renderSvg(resource, size);
    }
    QImageReader reader(resource);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() || size.isEmpty() || image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
