/*
 * The change-password window: three masked fields (old, new, confirmation) and an OK button that
 * turns on only when all three hold more than blanks. OK checks the old password against the
 * store, then that the new one was typed the same twice, then writes the normalised new password,
 * and stops with a message at the first step that fails. Each showing that is not spontaneous
 * recentres the window and empties the fields. Every close, by button, Esc or the close box, emits
 * closed.
 */
#include "app/windows/TfrmCambiaPassword.h"

#include "app/Crypt.h"
#include "app/PasswordMessages.h"
#include "app/windows/PasswordField.h"
#include "app/windows/PasswordWindow.h"
#include "app/windows/TfrmPassword.h"
#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent) : QWidget(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));

    auto *picture = new PictureButton(QStringLiteral(":/pictures/cambiapassword.svg"), QSize(420, 150), this);
    picture->setObjectName(QStringLiteral("imgCambiaPassword"));

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // makePasswordField returns the holder and sets txtPasswordOld through its reference, so the
    // edits exist only after these rows are added.
    form->addRow(QStringLiteral("Vecchia password:"),
                 makePasswordField(this, txtPasswordOld, QStringLiteral("txtPasswordOld"),
                                   QStringLiteral("effPasswordOld")));
    form->addRow(QStringLiteral("Nuova password:"),
                 makePasswordField(this, txtPasswordNew, QStringLiteral("txtPasswordNew"),
                                   QStringLiteral("effPasswordNew")));
    form->addRow(
        QStringLiteral("Conferma nuova password:"),
        makePasswordField(this, txtConferma, QStringLiteral("txtConferma"), QStringLiteral("effConferma")));

    // The form row holds the holder, not the edit, so the label is looked up through the edit's
    // parent; qobject_cast gives null if that label is not a QLabel.
    for (QLineEdit *f : {txtPasswordOld, txtPasswordNew, txtConferma})
        Conventions::labelField(qobject_cast<QLabel *>(form->labelForField(f->parentWidget())), f);

    QHBoxLayout *buttons = PasswordWindow::makeExitAndOk(this, QStringLiteral("Chiudi"), cmdEsci, cmdOK);
    PasswordWindow::layOut(this, picture, form, buttons);

    for (QLineEdit *f : {txtPasswordOld, txtPasswordNew, txtConferma})
        connect(f, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldsChange);
    // The pairs chain the three fields in a ring: old to new, new to confirmation, confirmation
    // back to old.
    Conventions::setEnterRing(
        {{txtPasswordOld, txtPasswordNew}, {txtPasswordNew, txtConferma}, {txtConferma, txtPasswordOld}});
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    // Chiudi goes through close(), so closeEvent runs and closed is emitted just as with the close
    // box.
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    // Esc does what "Chiudi" and the close box do.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show, such as a restore from minimised, keeps the typed text and the position.
    if (event->spontaneous())
        return;
    Placement::centreOnScreen(this);
    for (QLineEdit *f : {txtPasswordOld, txtPasswordNew, txtConferma})
        f->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void TfrmCambiaPassword::fieldsChange()
{
    // A field of only blanks counts as empty: "   " keeps OK off.
    cmdOK->setEnabled(!trimBlanks(txtPasswordOld->text()).isEmpty() &&
                      !trimBlanks(txtPasswordNew->text()).isEmpty() &&
                      !trimBlanks(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // checkTyped has already shown any message and cleared the old field, so this just stops.
    if (!PasswordWindow::checkTyped(this, txtPasswordOld, PasswordMessages::changeError(),
                                    PasswordMessages::wrongOldPassword()))
        return;
    // The confirmation must repeat the new password exactly, letter case included.
    if (trimBlanks(txtPasswordNew->text()) != trimBlanks(txtConferma->text())) {
        MsgBox::plain(this, PasswordMessages::notConfirmed());
        // Only the two new fields are emptied; the old password has already been checked and
        // stays.
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    // The normalised form is what gets written, so "abc" is stored as "ABC", even though the
    // confirmation had to match its case exactly.
    if (const Result<> written = Crypt::writeStoredPassword(Crypt::normalisePassword(txtPasswordNew->text()));
        !written) {
        MsgBox::failure(this, MsgBox::Kind::Plain, PasswordMessages::changeError(),
                        QStringLiteral("modifica della password"), written.failure());
        // The window stays open with the fields as they were typed.
        return;
    }
    MsgBox::plain(this, PasswordMessages::changeDone());
    // Closing after success emits closed as well.
    close();
}
