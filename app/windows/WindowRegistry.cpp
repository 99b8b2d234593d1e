/*
 * Keeps one window per class name in a function-local table. Adding another window of the same
 * class replaces the earlier one. A destroyed window is found as null through its QPointer.
 */
#include "app/windows/WindowRegistry.h"

#include <QHash>
#include <QPointer>

namespace Windows {

namespace {
QHash<QByteArray, QPointer<QWidget>> &table()
{
    static QHash<QByteArray, QPointer<QWidget>> t;
    return t;
}
} // namespace

void add(QWidget *window)
{
    table().insert(window->metaObject()->className(), window);
}

QWidget *find(const char *className)
{
    return table().value(QByteArray(className)).data();
}

void clear()
{
    table().clear();
}

} // namespace Windows
