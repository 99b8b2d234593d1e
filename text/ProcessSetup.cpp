/*
 * Sets the application names, the process formats and, once per process, the Italian Qt
 * translators.
 */
#include "text/ProcessSetup.h"

#include "text/Formats.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Corvalla {

void initProcess()
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvalla"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvalla"));
    Formats::applyProcessFormats();

    // Names and formats are set again on every call, but this static flag installs the translators
    // only once.
    static bool translated = false;
    if (translated)
        return;
    translated = true;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_it", "qtmultimedia_it"}) {
        // Parented to the application object so it lives as long as the application; a translator
        // whose file fails to load is deleted rather than installed.
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QString::fromLatin1(name), dir))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
}

} // namespace Corvalla
