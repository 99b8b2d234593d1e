/*
 * Builds the access window, with a picture, a labelled password field and the "Cambia password",
 * "Esci" and OK buttons, and turns its input into signals for the window set. Typing enables OK
 * only for a non-blank password. OK or Enter checks the password through
 * PasswordWindow::checkTyped and emits accessGranted only when the check passes. "Cambia password"
 * emits passwordChangeRequested. Closing the window by any route ends the program.
 */
#include "app/windows/TfrmPassword.h"

#include "app/PasswordMessages.h"
#include "app/windows/Application.h"
#include "app/windows/PasswordField.h"
#include "app/windows/PasswordWindow.h"
#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmPassword::TfrmPassword(QWidget *parent) : QWidget(parent, Placement::kNoTitleButtons)
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Corvalla - Autenticazione"));

    auto *picture = new PictureButton(QStringLiteral(":/pictures/password.svg"), QSize(420, 190), this);
    picture->setObjectName(QStringLiteral("imgPassword"));

    auto *prompt = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    prompt->setObjectName(QStringLiteral("lblPassword"));
    QWidget *field =
        makePasswordField(this, txtPassword, QStringLiteral("txtPassword"), QStringLiteral("effPassword"));
    Conventions::labelField(prompt, txtPassword);

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setAutoDefault(false);
    QHBoxLayout *buttons = PasswordWindow::makeExitAndOk(this, QStringLiteral("Esci"), cmdEsci, cmdOK);
    // Index 0 puts it left of the exit and OK buttons that makeExitAndOk has already placed in the
    // row.
    buttons->insertWidget(0, btnCambiaPassword);

    auto *fields = new QVBoxLayout;
    fields->addWidget(prompt);
    fields->addWidget(field);
    PasswordWindow::layOut(this, picture, fields, buttons);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::txtPasswordEnter);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showForEntry()
{
    // The field is emptied before showing, so no password typed earlier appears again. Activation
    // and focus come after show() so the user can type at once.
    txtPassword->clear();
    show();
    activateWindow();
    txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program requests recentre the window and put the focus back in the field.
    // Spontaneous ones from the window system change nothing.
    if (event->spontaneous())
        return;
    Placement::centreOnScreen(this);
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    // The access window is the process's main window: closing it ends the run.
    QWidget::closeEvent(event);
    Corvalla::endProgram();
}

void TfrmPassword::txtPasswordChange()
{
    // OK follows the field on every edit. Text made only of blanks, for example three spaces,
    // trims to empty and disables it.
    cmdOK->setEnabled(!trimBlanks(txtPassword->text()).isEmpty());
}

void TfrmPassword::txtPasswordEnter()
{
    // Enter on a blank field does nothing, matching the disabled OK button.
    if (!trimBlanks(txtPassword->text()).isEmpty())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick()
{
    // The check is given the messages for a read error and for a wrong password. When it fails,
    // nothing is emitted and the window stays as it is.
    if (!PasswordWindow::checkTyped(this, txtPassword, PasswordMessages::readError(),
                                    PasswordMessages::wrongPassword()))
        return;
    emit accessGranted();
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit passwordChangeRequested();
}
