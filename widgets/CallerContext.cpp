/*
 * The three functions use a hidden QLabel named lblMemory as a text store. Setting the text does
 * nothing and reading it returns an empty string when the window has no such label.
 */
#include "widgets/CallerContext.h"

#include <QLabel>

QLabel *addCallerContextLabel(QWidget *window)
{
    auto *label = new QLabel(window);
    label->setObjectName(QStringLiteral("lblMemory"));
    label->hide();
    return label;
}

void setCallerContext(QWidget *window, const QString &context)
{
    if (auto *label = window->findChild<QLabel *>(QStringLiteral("lblMemory")))
        label->setText(context);
}

QString callerContext(const QWidget *window)
{
    const auto *label = window->findChild<QLabel *>(QStringLiteral("lblMemory"));
    return label ? label->text() : QString();
}
