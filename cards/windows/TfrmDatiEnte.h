#pragma once

#include "cards/CardSettings.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

// The association data: the four texts at the head and foot of the card, edited in four fields
// laid over a band like the card's header. "Applica e chiudi" accepts the window and the opener
// reads them, trimmed, through texts(); nothing is written to disk here. One-use window.
class TfrmDatiEnte : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDatiEnte(QWidget *parent = nullptr);

    // The texts the fields start from (each trimmed).
    void setTexts(const CardSettings::Association &texts);

    CardSettings::Association texts() const; // the four fields, trimmed

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnApplicaClick();

    std::array<QLineEdit *, CardSettings::LineCount> m_fields{};
    QPushButton *m_btnAnnulla;
    QPushButton *m_btnApplica;
};
