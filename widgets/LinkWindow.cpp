/*
 * Builds the shared pieces of the link windows: a 32x32 picture icon paired with a link, and a
 * "Chiudi" button that closes the dialog. build stacks a given picture, the centred icon-and-link
 * row and the button, and returns the controls so the window can connect the link.
 */
#include "widgets/LinkWindow.h"

#include "widgets/PictureButton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace LinkWindow {

IconLink makeIconLink(QWidget *window, const QString &iconResource, const QString &iconName,
                      const QString &text)
{
    auto *icon = new PictureButton(iconResource, QSize(32, 32), window);
    icon->setObjectName(iconName);
    icon->setFixedSize(32, 32);
    auto *link = new LinkLabel(text, window);
    link->setObjectName(QStringLiteral("lnkWeb"));
    link->attachIcon(icon);
    return {icon, link};
}

QPushButton *makeCloseButton(QDialog *window)
{
    auto *button = new QPushButton(QStringLiteral("Chiudi"), window);
    button->setObjectName(QStringLiteral("btnChiudi"));
    button->setMinimumWidth(110);
    // close() hides the dialog without accepting or rejecting it.
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::close);
    return button;
}

Controls build(QDialog *window, PictureButton *picture, const QString &iconResource, const QString &iconName,
               const QString &text)
{
    const IconLink iconLink = makeIconLink(window, iconResource, iconName, text);
    QPushButton *close = makeCloseButton(window);

    auto *row = new QHBoxLayout;
    // The stretches on both sides keep the icon and link centred as a pair.
    row->addStretch(1);
    row->addWidget(iconLink.icon);
    row->addWidget(iconLink.link);
    row->addStretch(1);

    auto *layout = new QVBoxLayout(window);
    // The window is fixed at its contents' size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(18);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addWidget(close, 0, Qt::AlignRight);
    return {iconLink.icon, iconLink.link, close};
}

} // namespace LinkWindow
