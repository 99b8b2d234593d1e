#include "storage/BundledFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace BundledFonts {

namespace {
struct StandIn
{
    const char *family;  // as a page design names it
    const char *bundled; // the family of the same widths that the program brings
};
const StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};
} // namespace

int load(const QString &folder)
{
    const QDir dir(folder);
    int loaded = 0;
    QStringList families;
    for (const QString &name :
         dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        if (id < 0)
            continue;
        ++loaded;
        families << QFontDatabase::applicationFontFamilies(id);
    }
    for (const StandIn &standIn : kStandIns) {
        const QString bundled = QString::fromLatin1(standIn.bundled);
        // A pair counts only when its bundled family came from this folder, so an empty or missing
        // folder adds no substitution.
        if (families.contains(bundled))
            QFont::insertSubstitution(QString::fromLatin1(standIn.family), bundled);
    }
    return loaded;
}

} // namespace BundledFonts
