#pragma once

#include <QDialog>

class PictureBox;
class QPushButton;
class QToolButton;

// The logo window: chooses the receipt logo (Logo.bmp in the program folder) printed on both
// copies of every receipt. One-use window opened by the receipt window's logo button, which gives
// it the logo in use and, when "Applica e chiudi" accepts it, saves logo() itself (a save that
// fails says so and shows the window again as it was left).
class TfrmLogo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget *parent = nullptr);

    // The picture the window starts from.
    void setLogo(const QImage &logo);
    // The picture on show, at its own size.
    QImage logo() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnSfogliaClick();

    PictureBox *imgLogo;
    QToolButton *imgEuro;
    QToolButton *imgCancella;
    QPushButton *btnAnnulla;
    QPushButton *btnSfoglia;
    QPushButton *btnApplica;
};
