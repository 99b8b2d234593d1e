/*
 * The VAT number check window and its opener. The field accepts only digits from the keyboard,
 * though setNumber can put in any text handed over. check() upper-cases the text, asks
 * VatNumber::check for a verdict and reports it, naming the issuing office for a valid number. A
 * wrong length leaves the window open, and either verdict closes it.
 */
#include "widgets/TfrmPartitaIva.h"

#include "text/TextUtil.h"
#include "text/VatNumber.h"
#include "widgets/FieldConventions.h"
#include "widgets/MsgBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : TaxIdCheckWindow({"TfrmPartitaIva", " Controllo partita IVA", nullptr,
                        "Immettere il numero di partita IVA e premere il pulsante di controllo.",
                        "txtPartitaIva", VatNumber::kLength},
                       parent)
{
    // Digits only from the keyboard; Enter moves on to the check.
    Conventions::setCharacterFilter(field, QStringLiteral("0123456789"), btnControlla);
}

void TfrmPartitaIva::setNumber(const QString &number)
{
    // A longer text handed over (a tax-code box holds 16 characters) is shown and checked whole;
    // the field then takes that many characters.
    field->setMaxLength(qMax(VatNumber::kLength, int(number.size())));
    field->setText(number);
}

void TfrmPartitaIva::check()
{
    // A handed-over text may hold letters, so it is upper-cased before the check.
    const QString number = upperAZ(field->text());
    switch (VatNumber::check(number)) {
    case VatNumber::Result::WrongLength:
        MsgBox::warning(this,
                        QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri "
                                       "numerici."));
        // Returns without accept(): the window stays open with the focus back in the field.
        field->setFocus();
        return;
    case VatNumber::Result::Valid:
        MsgBox::information(
            this, QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato "
                                 "rilasciato dall'Ufficio IVA del Comune di ") +
                      VatNumber::officeName(VatNumber::officeCode(number)) + QLatin1Char('.'));
        break;
    case VatNumber::Result::Invalid:
        MsgBox::warning(
            this, QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon "
                                 "è quindi possibile fornire informazioni relative all'Ufficio IVA che lo "
                                 "ha rilasciato."));
        break;
    }
    // Either verdict closes the window once the box has been dismissed.
    accept();
}

void openVatNumberCheck(QWidget *caller, const QString &number)
{
    // The QPointer becomes null if the window is destroyed during exec, and deleting null then
    // does nothing.
    QPointer<TfrmPartitaIva> window = new TfrmPartitaIva(caller);
    window->setNumber(number);
    window->exec();
    delete window.data();
}
