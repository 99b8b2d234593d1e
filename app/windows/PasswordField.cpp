/*
 * Builds the masked password edit inside a holder whose 6-pixel margins on every side leave room
 * for the highlight band attached to the edit. Callers place the holder but connect to the edit.
 */
#include "app/windows/PasswordField.h"

#include "widgets/FieldConventions.h"

#include <QHBoxLayout>
#include <QLineEdit>

QWidget *makePasswordField(QWidget *window, QLineEdit *&field, const QString &name, const QString &band)
{
    auto *holder = new QWidget(window);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(6, 6, 6, 6);
    field = new QLineEdit(holder);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumWidth(240);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    layout->addWidget(field);
    Conventions::attachHighlightBand(field, band);
    return holder;
}
