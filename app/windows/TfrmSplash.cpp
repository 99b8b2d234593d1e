/*
 * Builds the credits dialog. Its title joins the product name and the maker credit, and a picture
 * sits above the shared link layout showing the web address. Clicking the link opens that same
 * address.
 */
#include "app/windows/TfrmSplash.h"

#include "app/ProgramInfo.h"
#include "widgets/LinkWindow.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

TfrmSplash::TfrmSplash(QWidget *parent) : QDialog(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QLatin1Char(' ') + ProgramInfo::productName() + QStringLiteral(" - ") +
                   ProgramInfo::makerCredit());

    auto *picture = new PictureButton(QStringLiteral(":/pictures/splash.svg"), QSize(500, 220), this);
    picture->setObjectName(QStringLiteral("imgSplash"));

    const LinkWindow::Controls parts =
        LinkWindow::build(this, picture, QStringLiteral(":/pictures/globe.svg"), QStringLiteral("imgWeb"),
                          ProgramInfo::webAddress());
    imgWeb = parts.icon;
    lnkWeb = parts.link;
    btnChiudi = parts.close;
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);
}

void TfrmSplash::lnkWebClick()
{
    // The link opens the same address it shows.
    TMisc::Open(ProgramInfo::webAddress());
}
