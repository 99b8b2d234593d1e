/*
 * Pieces shared by the two password windows: the exit and OK row, the fixed-size layout of
 * picture, fields and buttons, and the check of a typed password. checkTyped reads the store
 * through Crypt on every call, so a password just changed in the change window is the one checked
 * next.
 */
#include "app/windows/PasswordWindow.h"

#include "app/Crypt.h"
#include "widgets/MsgBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace PasswordWindow {

QHBoxLayout *makeExitAndOk(QWidget *window, const QString &exitText, QPushButton *&exit, QPushButton *&ok)
{
    exit = new QPushButton(exitText, window);
    exit->setObjectName(QStringLiteral("cmdEsci"));
    ok = new QPushButton(QStringLiteral("OK"), window);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // OK starts disabled; each window enables it from its own text-changed handler.
    ok->setEnabled(false);
    for (QPushButton *b : {exit, ok})
        b->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(exit);
    row->addWidget(ok);
    return row;
}

void layOut(QWidget *window, QWidget *picture, QLayout *fields, QLayout *buttons)
{
    auto *layout = new QVBoxLayout(window);
    // SetFixedSize makes the window take the size of its contents and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

bool checkTyped(QWidget *window, QLineEdit *field, const QString &readError, const QString &wrong)
{
    const Result<QString> stored = Crypt::readStoredPassword();
    // The store is read before the typed text is looked at, so a read failure is shown even for a
    // blank field.
    if (!stored) {
        MsgBox::failure(window, MsgBox::Kind::Plain, readError, QStringLiteral("lettura della password"),
                        stored.failure());
        return false;
    }
    // Trimmed and upper-cased a-z, and then compared with the stored value as it was read.
    const QString typed = Crypt::normalisePassword(field->text());
    // A blank field returns false with no message, and its text is left as it is.
    if (typed.isEmpty())
        return false;
    if (typed != *stored) {
        MsgBox::plain(window, wrong);
        field->clear();
        field->setFocus();
        return false;
    }
    return true;
}

} // namespace PasswordWindow
