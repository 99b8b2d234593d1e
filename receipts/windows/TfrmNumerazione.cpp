/*
 * Edits the start number of the automatic receipt numbering in a small fixed-size dialog: a field
 * of up to five digits, Annulla, and Applica e chiudi. ReceiptSettings::normaliseStartNumber
 * rewrites the text whenever the field loses focus to something inside the dialog, and again when
 * Applica accepts. So startNumber() reads normalised text after acceptance. The caller seeds the
 * field with setStartNumber and keeps the result itself.
 */
#include "receipts/windows/TfrmNumerazione.h"

#include "receipts/ReceiptSettings.h"
#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Five digits allow start numbers up to 99999.
constexpr int kMaxDigits = 5;
} // namespace

TfrmNumerazione::TfrmNumerazione(QWidget *parent) : QDialog(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmNumerazione"));
    setWindowTitle(QStringLiteral("Impostazione inizio numerazione"));

    auto *picture =
        new PictureButton(QStringLiteral(":/pictures/numerazione_istruzioni.svg"), QSize(460, 130), this);
    picture->setObjectName(QStringLiteral("imgIstruzioni"));

    auto *group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    group->setObjectName(QStringLiteral("grpInizio"));
    txtInizio = new QLineEdit(group);
    txtInizio->setObjectName(QStringLiteral("txtInizio"));
    txtInizio->setMaxLength(kMaxDigits);
    txtInizio->setAlignment(Qt::AlignCenter);
    txtInizio->setFixedWidth(120);
    QFont bold = txtInizio->font();
    bold.setBold(true);
    txtInizio->setFont(bold);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(16, 14, 16, 12);
    groupLayout->addStretch(1);
    groupLayout->addWidget(txtInizio);
    groupLayout->addStretch(1);

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setAutoDefault(false);
    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    // Applica becomes the default button when it has focus; Annulla never does.
    btnApplica->setAutoDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnApplica);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Conventions::attachHighlightBand(txtInizio, QStringLiteral("effInizio"));
    Conventions::setCharacterFilter(txtInizio, QStringLiteral("0123456789"), btnApplica);
    // The dialog sees the field's focus loss through its own eventFilter.
    txtInizio->installEventFilter(this);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmNumerazione::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNumerazione::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Placement::centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
    txtInizio->setFocus(Qt::OtherFocusReason);
}

bool TfrmNumerazione::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the field (not another window coming to the front) normalises the number.
    if (watched == txtInizio && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing focus because the window was deactivated or a popup opened leaves the text alone;
        // tabbing or clicking elsewhere in the dialog normalises it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtInizioExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmNumerazione::txtInizioExit()
{
    txtInizio->setText(ReceiptSettings::normaliseStartNumber(txtInizio->text()));
}

void TfrmNumerazione::btnApplicaClick()
{
    // Pressing the button leaves the field; a click that does not take the focus normalises too.
    txtInizioExit();
    accept();
}

void TfrmNumerazione::setStartNumber(const QString &start)
{
    // A stored value that is blank or all spaces shows as 1. Anything else is shown as stored and
    // is normalised when the field is left or Applica is pressed.
    txtInizio->setText(trimBlanks(start).isEmpty() ? QStringLiteral("1") : start);
}

QString TfrmNumerazione::startNumber() const
{
    // Read after accept. btnApplicaClick has just normalised the text, so a field left blank, for
    // example, gives "1".
    return txtInizio->text();
}
