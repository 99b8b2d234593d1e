/*
 * Gives the program's folder with a trailing slash: a folder set through setProgramFolder wins,
 * then the executable's folder once an application object exists, else the working directory.
 */
#include "storage/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    if (QCoreApplication::instance())
        return withSeparator(QCoreApplication::applicationDirPath());
    return withSeparator(QDir::currentPath());
}

void setProgramFolder(const QString &folder)
{
    // An empty folder clears the override.
    overriddenFolder() = folder.isEmpty() ? QString() : withSeparator(QDir::fromNativeSeparators(folder));
}
