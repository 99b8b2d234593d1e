// Draws vector pictures beforehand, at their own size times each ratio (1 and 2 unless told
// otherwise), as PNG files named <name>@<ratio>x.png, so that a window showing them at one of those
// sizes needs no vector drawing (and none of the fonts its text needs) while it opens. A program
// built without the SVG reader (the Windows one) shows only these, at more ratios.
// Usage: corvalla_pictures [--ratios 1,1.25,...] <output folder> <picture.svg>...
#include "storage/SvgRendering.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    QStringList ratios = {QStringLiteral("1"), QStringLiteral("2")};
    if (args.size() > 2 && args[1] == QLatin1String("--ratios")) {
        ratios = args[2].split(QLatin1Char(','), Qt::SkipEmptyParts);
        args.remove(1, 2);
    }
    if (args.size() < 3 || ratios.isEmpty()) {
        std::fprintf(stderr,
                     "usage: corvalla_pictures [--ratios 1,1.25,...] <output folder> <picture.svg>...\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "corvalla_pictures: cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString &path : args.mid(2)) {
        const QSize own = svgSize(path);
        if (own.isEmpty()) {
            std::fprintf(stderr, "corvalla_pictures: cannot read %s\n", qPrintable(path));
            return 1;
        }
        for (const QString &ratio : ratios) {
            const QString file =
                out.filePath(QStringLiteral("%1@%2x.png").arg(QFileInfo(path).completeBaseName(), ratio));
            const QImage drawn = renderSvg(path, (QSizeF(own) * ratio.toDouble()).toSize());
            if (drawn.isNull() || !drawn.save(file, "PNG")) {
                std::fprintf(stderr, "corvalla_pictures: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
