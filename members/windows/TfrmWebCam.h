#pragma once

#include <QDialog>
#include <QImage>

class FrameSource;
class PictureBox;
class QPushButton;

// Takes a member photo with the webcam: a live picture, a captured picture, and the captured
// picture saved to disk or, by "Importa foto", which accepts the window, handed to the opener
// through photo(). One-use window.
class TfrmWebCam : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWebCam(QWidget *parent = nullptr);
    ~TfrmWebCam() override;

    // The captured picture, as "Importa foto" prepared it for the member sheet.
    QImage photo() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();
    void switchOff();
    void preparePictures();
    void drawFrame(const QImage &image);
    void cameraFailed();

    PictureBox *imgCamera;
    PictureBox *imgTarget;
    PictureBox *imgBianco;
    QPushButton *btnAccendi;
    QPushButton *btnSpegni;
    QPushButton *btnCattura;
    QPushButton *btnSalvaFotogramma;
    QPushButton *btnImportaFoto;
    QPushButton *btnClose;
    FrameSource *m_camera = nullptr;
    bool m_placed = false;
};
