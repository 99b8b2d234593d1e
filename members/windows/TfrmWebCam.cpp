/*
 * Builds the webcam window by hand: a live picture box and a target box, each with its buttons,
 * plus a hidden third box holding the blank drawing. The frame source is created on the first
 * "Accendi" click and feeds drawFrame. "Cattura" copies the live picture to the target, which can
 * then be saved as a JPEG or accepted through "Importa foto" so the opener reads it with photo().
 * Every way out (the buttons, done, close and the destructor) calls switchOff, so the camera
 * stops. The drawing is rendered on the first show or first use, not in the constructor.
 */
#include "members/windows/TfrmWebCam.h"

#include "members/FrameSource.h"
#include "records/MemberPhoto.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureBox.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Size of each of the three picture boxes and also the size the drawing is rendered at, so the
// drawing fills them exactly.
const QSize kPictureSize(366, 274);

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Not auto-default, so a focused button does not become the dialog's default and Enter does
    // not press it.
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

PictureBox *picture(const QString &name, QWidget *parent)
{
    auto *p = new PictureBox(parent);
    p->setObjectName(name);
    p->setFixedSize(kPictureSize);
    p->setBackground(Qt::black);
    return p;
}
} // namespace

TfrmWebCam::TfrmWebCam(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    // No title-bar buttons: the window is left through its own buttons, which switch the camera off.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    imgCamera = picture(QStringLiteral("imgCamera"), this);
    imgTarget = picture(QStringLiteral("imgTarget"), this);
    imgBianco = picture(QStringLiteral("imgBianco"), this);
    // imgBianco is never shown. It keeps the blank drawing, which restores the target after a
    // failed save and shows whether the drawing has already been rendered.
    imgBianco->hide();

    btnAccendi = button(QStringLiteral("btnAccendi"), QStringLiteral("Accendi webcam"), this);
    btnSpegni = button(QStringLiteral("btnSpegni"), QStringLiteral("Spegni webcam"), this);
    btnCattura = button(QStringLiteral("btnCattura"), QStringLiteral("Cattura foto"), this);
    btnSalvaFotogramma =
        button(QStringLiteral("btnSalvaFotogramma"), QStringLiteral("Salva foto su disco"), this);
    btnImportaFoto = button(QStringLiteral("btnImportaFoto"), QStringLiteral("Importa foto in scheda"), this);
    btnClose = button(QStringLiteral("btnClose"), QStringLiteral("Annulla"), this);

    auto *left = new QGridLayout;
    left->addWidget(imgCamera, 0, 0, 1, 2);
    left->addWidget(btnAccendi, 1, 0);
    left->addWidget(btnSpegni, 1, 1);
    left->setRowStretch(2, 1);

    auto *right = new QGridLayout;
    right->addWidget(imgTarget, 0, 0, 1, 2);
    right->addWidget(btnCattura, 1, 0);
    right->addWidget(btnSalvaFotogramma, 1, 1);
    right->addWidget(btnImportaFoto, 2, 0);
    right->addWidget(btnClose, 2, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(18);
    layout->addLayout(left);
    layout->addLayout(right);
    // With a fixed-size constraint the dialog takes the size of its contents and cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);
}

// Stops the camera for a window that is destroyed without being closed.
TfrmWebCam::~TfrmWebCam()
{
    switchOff();
}

void TfrmWebCam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show that the program asks for places the window; spontaneous shows from the
    // window system and later openings keep the current position.
    if (event->spontaneous() || m_placed)
        return;
    m_placed = true;
    preparePictures();
    adjustSize();
    Placement::centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void TfrmWebCam::preparePictures()
{
    // A non-null blank box means the drawing has already been put in all three boxes, so later
    // calls return at once and leave a captured target alone.
    if (!imgBianco->image().isNull())
        return;
    // The webcam drawing is rendered only when needed: the window is built, hidden, at start-up.
    const QImage drawing = resourceImage(QStringLiteral(":/pictures/webcam.svg"), kPictureSize);
    imgBianco->setImage(drawing);
    imgCamera->setImage(drawing);
    imgTarget->setImage(drawing);
}

void TfrmWebCam::btnAccendiClick()
{
    // The source is created on the first click only, so its frame and failure signals are
    // connected once however many times the camera is switched on.
    if (!m_camera) {
        m_camera = FrameSources::create(this);
        connect(m_camera, &FrameSource::frame, this, &TfrmWebCam::drawFrame);
        connect(m_camera, &FrameSource::failed, this, &TfrmWebCam::cameraFailed);
    }
    if (!m_camera->isAvailable()) {
        MsgBox::warning(this, QStringLiteral("Attenzione: nessuna webcam è stata trovata nel sistema."));
        return;
    }
    m_camera->start();
    // An inactive source after start gets the same warning that its failed signal would give.
    if (!m_camera->isActive())
        cameraFailed();
}

void TfrmWebCam::cameraFailed()
{
    MsgBox::failure(this, MsgBox::Kind::Warning,
                    QStringLiteral("Attenzione: non è possibile accendere la webcam.\n\r\n\r"
                                   "Accertarsi che non sia già in uso da un altro programma."),
                    QStringLiteral("accensione della webcam"),
                    Failure::of(QStringLiteral("La sorgente video non si è accesa")),
                    MsgBox::Reason::LoggedOnly);
}

void TfrmWebCam::drawFrame(const QImage &image)
{
    imgCamera->setImage(image);
    imgCamera->repaint(); // drawn before the next frame is taken
}

void TfrmWebCam::btnSpegniClick()
{
    switchOff();
}

void TfrmWebCam::switchOff()
{
    if (m_camera)
        m_camera->stop();
}

void TfrmWebCam::btnCatturaClick()
{
    // Makes sure the live box holds at least the drawing, so a capture before the camera was ever
    // on copies the drawing.
    preparePictures();
    imgTarget->setImage(imgCamera->image());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    const QString path = FileDialogs::getSaveFileName(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)|*.jpg"), QStringLiteral("Foto.jpg"));
    // An empty path means the file dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    preparePictures();
    if (const Result<> written = MemberPhoto::writeJpeg(imgTarget->image(), path); !written) {
        MsgBox::logFailure(this, QStringLiteral("salvataggio della foto su disco"), written.failure());
        // After a failed write the target shows the blank drawing again, so an import now hands
        // over the drawing rather than the capture.
        imgTarget->setImage(imgBianco->image());
    }
}

void TfrmWebCam::btnImportaFotoClick()
{
    // The camera stops before the window is accepted, and preparing the pictures first means an
    // import with nothing captured hands over the drawing.
    switchOff();
    preparePictures();
    accept();
}

QImage TfrmWebCam::photo() const
{
    // The target box's image: the capture, or the blank drawing when nothing was captured or the
    // save failed.
    return imgTarget->image();
}

void TfrmWebCam::btnCloseClick()
{
    switchOff();
    reject();
}

void TfrmWebCam::done(int result)
{
    switchOff(); // however the window closes, the camera goes off
    QDialog::done(result);
}

void TfrmWebCam::closeEvent(QCloseEvent *event)
{
    switchOff();
    QDialog::closeEvent(event);
}
