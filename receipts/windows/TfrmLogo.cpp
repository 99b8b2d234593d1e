/*
 * Lets the user pick the receipt logo. The window shows a picture of instructions and a white
 * frame that holds the logo at a fixed size. Two small buttons on the frame put the default logo
 * or the white dot in it, and Sfoglia loads a JPEG or bitmap file. The picture in the frame is the
 * only state: setLogo seeds it, the buttons replace it, and logo() reads it back once the dialog
 * is accepted. Annulla rejects and Applica e chiudi accepts; nothing is saved by this code.
 */
#include "receipts/windows/TfrmLogo.h"

#include "receipts/ReceiptLogo.h"
#include "widgets/FileDialogs.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/PictureBox.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size of the logo box inside the frame, in pixels; the frame's 1-pixel margin lies around it.
const QSize kFrameSize(297, 184);

// A flat icon button that sits on the logo frame. The hint serves as both the tooltip and the
// accessible name, so a screen reader says what the button does.
QToolButton *frameButton(const char *name, const char *icon, const char *hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(icon))));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAccessibleName(QString::fromUtf8(hint));
    b->setStyleSheet(Keyboard::toolButtonFocusRule(2, 0));
    return b;
}

} // namespace

TfrmLogo::TfrmLogo(QWidget *parent) : QDialog(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmLogo"));
    setWindowTitle(QStringLiteral(" Impostazione logo"));

    auto *picture =
        new PictureButton(QStringLiteral(":/pictures/logo_istruzioni.svg"), QSize(460, 110), this);
    picture->setObjectName(QStringLiteral("imgIstruzioni"));

    auto *shpLogo = new QFrame(this);
    shpLogo->setObjectName(QStringLiteral("shpLogo"));
    shpLogo->setStyleSheet(
        QStringLiteral("QFrame#shpLogo { background: #FFFFFF; border: 1px solid #9FB4E3; }"));
    imgLogo = new PictureBox(shpLogo);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(kFrameSize);
    imgLogo->setBackground(Qt::white);
    // The two small buttons sit on the frame, at its lower corners.
    imgEuro = frameButton("imgEuro", "euro", "Logo predefinito", shpLogo);
    imgCancella = frameButton("imgCancella", "gomma", "Nessun logo", shpLogo);
    auto *frameGrid = new QGridLayout(shpLogo);
    frameGrid->setContentsMargins(1, 1, 1, 1);
    // The picture spans both rows and both columns, so the two buttons overlay its lower corners
    // instead of taking room beside it; row 0's stretch pushes them to the bottom.
    frameGrid->addWidget(imgLogo, 0, 0, 2, 2);
    frameGrid->addWidget(imgEuro, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    frameGrid->addWidget(imgCancella, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    frameGrid->setRowStretch(0, 1);

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnSfoglia = new QPushButton(QStringLiteral("Sfoglia..."), this);
    btnSfoglia->setObjectName(QStringLiteral("btnSfoglia"));
    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    // None of the three buttons becomes the dialog's default when focused, so Enter presses none
    // of them.
    for (QPushButton *b : {btnAnnulla, btnSfoglia, btnApplica})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAnnulla);
    buttons->addStretch(1);
    buttons->addWidget(btnSfoglia);
    buttons->addWidget(btnApplica);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(shpLogo, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // The dialog takes exactly its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(imgEuro, &QToolButton::clicked, this, [this] { imgLogo->setImage(ReceiptLogo::defaultLogo()); });
    connect(imgCancella, &QToolButton::clicked, this, [this] { imgLogo->setImage(ReceiptLogo::whiteDot()); });
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::btnSfogliaClick);
    connect(btnApplica, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

QImage TfrmLogo::logo() const
{
    return imgLogo->image();
}

void TfrmLogo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program, not a restore from the task bar, centres the dialog over
    // the opener's window.
    if (event->spontaneous())
        return;
    Placement::centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void TfrmLogo::setLogo(const QImage &logo)
{
    imgLogo->setImage(logo);
}

void TfrmLogo::btnSfogliaClick()
{
    const QString path = FileDialogs::getOpenFileName(
        this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp"));
    // An empty path (no file chosen) leaves the frame as it is.
    if (path.isEmpty())
        return;
    const QImage picture = ReceiptLogo::readPicture(path);
    // A null picture from readPicture puts the default logo in the frame rather than keeping the
    // previous picture.
    imgLogo->setImage(picture.isNull() ? ReceiptLogo::defaultLogo() : picture);
}
