/*
 * Builds the shared check window from a table of texts and places it on each showing. The
 * constructor stacks an optional heading picture, the instruction, the entry field and a
 * right-aligned row of the two buttons, all fixed to their natural size. Controlla calls the
 * subclass's check(), and Chiudi rejects the dialog. showEvent centres the window on its screen
 * and puts the focus in the field.
 */
#include "widgets/TaxIdCheckWindow.h"

#include "storage/ResourceImage.h"
#include "widgets/FieldConventions.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TaxIdCheckWindow::TaxIdCheckWindow(const Texts &texts, QWidget *parent)
    : QDialog(parent), field(new QLineEdit(this)),
      btnControlla(new QPushButton(QStringLiteral("Controlla"), this)),
      btnChiudi(new QPushButton(QStringLiteral("Chiudi"), this))
{
    setObjectName(QLatin1String(texts.objectName));
    setWindowTitle(QString::fromUtf8(texts.caption));
    // Removes the "?" button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    // With a null heading no picture label is made, and the layout starts with the instruction.
    if (texts.heading) {
        auto *heading = new QLabel(this);
        heading->setObjectName(QStringLiteral("imgTitolo"));
        heading->setPixmap(resourcePixmap(QString::fromLatin1(texts.heading)));
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
    }

    auto *instruction = new QLabel(QString::fromUtf8(texts.instruction), this);
    instruction->setObjectName(QStringLiteral("lblIstruzioni"));
    layout->addWidget(instruction);

    field->setObjectName(QLatin1String(texts.fieldName));
    // The limit on typed characters; a subclass may raise it later, as TfrmPartitaIva::setNumber
    // does.
    field->setMaxLength(texts.fieldLength);
    field->setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    field->setAlignment(Qt::AlignCenter);
    layout->addWidget(field);
    Conventions::labelField(instruction, field);

    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnControlla);
    buttons->addWidget(btnChiudi);
    layout->addLayout(buttons);
    // The window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lambda calls check() through the object, so the subclass's override runs.
    connect(btnControlla, &QPushButton::clicked, this, [this] { check(); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TaxIdCheckWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system (a return from being minimised), so only a
    // show the program asks for re-centres the window and refocuses the field.
    if (event->spontaneous())
        return;
    // screen() can be null before the window is placed, so the primary screen stands in; with
    // neither, the window stays where it is. Example: an available area of 1920 x 1040 at the
    // origin has its centre at (959, 519), so a 400 x 300 window moves to (759, 369).
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    field->setFocus();
}
