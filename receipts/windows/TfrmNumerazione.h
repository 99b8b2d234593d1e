#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The numbering window: sets the start number of the automatic receipt numbering (the number the
// first receipt of an empty year file gets). One-use window opened by the receipt window, which
// gives it the start number kept in Ricevute_Generiche.ini and, when "Applica" accepts it, keeps
// startNumber() there itself.
class TfrmNumerazione : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNumerazione(QWidget *parent = nullptr);

    // The start number the field starts from ("1" when there is none).
    void setStartNumber(const QString &start);
    // The start number as "Applica" left it, normalised.
    QString startNumber() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtInizioExit();
    void btnApplicaClick();

    QLineEdit *txtInizio;
    QPushButton *btnAnnulla;
    QPushButton *btnApplica;
};
