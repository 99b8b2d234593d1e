/*
 * The tax code check window and the two entry points that open a check for a field's text. check()
 * upper-cases the field's text, asks TaxCode::check for a verdict and reports it. A wrong length
 * keeps the window open for another try, while a valid or invalid verdict closes it.
 * openTaxIdCheck chooses between this window and the VAT number window by the shape of the text.
 */
#include "widgets/TfrmCodFisc.h"

#include "text/TaxCode.h"
#include "text/TextUtil.h"
#include "text/VatNumber.h"
#include "widgets/FieldConventions.h"
#include "widgets/MsgBox.h"
#include "widgets/TfrmPartitaIva.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : TaxIdCheckWindow({"TfrmCodFisc", " Controllo codice fiscale", ":/pictures/codfisc_titolo.svg",
                        "Immettere il codice fiscale e premere il pulsante di controllo.", "txtCodFisc",
                        TaxCode::kLength},
                       parent)
{
    Conventions::setUpperCaseWhileTyping(field);
    // Letters are upper-cased as they are typed, and Enter in the field presses Controlla.
    Conventions::setEnterTarget(field, btnControlla);
}

void TfrmCodFisc::setCode(const QString &code)
{
    // QLineEdit cuts a text longer than the field's maximum (TaxCode::kLength) down to that
    // length.
    field->setText(code);
}

void TfrmCodFisc::check()
{
    // The text is upper-cased before the check, so lower-case letters from a paste count as well.
    switch (TaxCode::check(upperAZ(field->text()))) {
    case TaxCode::Result::WrongLength:
        MsgBox::warning(this,
                        QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri "
                                       "alfanumerici."));
        // Returns without accept(): the window stays open with the focus back in the field.
        field->setFocus();
        return;
    case TaxCode::Result::Valid:
        MsgBox::information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case TaxCode::Result::Invalid:
        MsgBox::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
    // Either verdict closes the window once the box has been dismissed.
    accept();
}

void openTaxCodeCheck(QWidget *caller, const QString &code)
{
    // The QPointer becomes null if the window is destroyed during exec (for example with its
    // caller), and deleting null then does nothing.
    QPointer<TfrmCodFisc> window = new TfrmCodFisc(caller);
    window->setCode(code);
    window->exec();
    delete window.data();
}

void openTaxIdCheck(QWidget *caller, const QString &text)
{
    // Blanks are trimmed before both the choice of window and the hand-over.
    const QString t = trimBlanks(text);
    if (VatNumber::looksLikeVatNumber(t))
        openVatNumberCheck(caller, t);
    else
        openTaxCodeCheck(caller, t);
}
