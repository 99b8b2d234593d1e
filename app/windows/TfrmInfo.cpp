/*
 * Builds the information dialog from a title picture and the shared link layout showing the
 * contact e-mail address. Clicking the link starts a new mail to that address. Shows that the
 * program itself requests put the dialog back in the centre of the screen.
 */
#include "app/windows/TfrmInfo.h"

#include "app/ProgramInfo.h"
#include "widgets/LinkWindow.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QShowEvent>

TfrmInfo::TfrmInfo(QWidget *parent) : QDialog(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Corvalla"));

    auto *picture = new PictureButton(QStringLiteral(":/pictures/info_titolo.svg"), QSize(500, 70), this);
    picture->setObjectName(QStringLiteral("imgTitolo"));

    const LinkWindow::Controls parts =
        LinkWindow::build(this, picture, QStringLiteral(":/pictures/email.svg"), QStringLiteral("imgEmail"),
                          ProgramInfo::contactEmail());
    imgEmail = parts.icon;
    lnkWeb = parts.link;
    btnChiudi = parts.close;
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
}

void TfrmInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, not from a call to show(). Only a show
    // the program asks for recentres, so a dialog the user has moved keeps its place.
    if (!event->spontaneous())
        Placement::centreOnScreen(this);
}

void TfrmInfo::lnkWebClick()
{
    // Subject and body go as they are: the mail program gets them unescaped.
    TMisc::Open(QStringLiteral("\"mailto:") + ProgramInfo::contactEmail() +
                QStringLiteral("?subject=Software Corvalla&body=Salve, desidererei avere le seguenti "
                               "informazioni sul software in oggetto:\""));
}
