/*
 * A modal date picker built around a QCalendarWidget: a caption, the calendar opening on today
 * with weeks starting on Monday, and the Importa and Annulla buttons. An event filter on the
 * calendar's inner day grid turns an unmodified Enter or Return into the same accept as Importa.
 * The caller reads the chosen day through date() once exec returns.
 */
#include "widgets/TfrmCalendario.h"

#include "text/Formats.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

TfrmCalendario::TfrmCalendario(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Formats::applyProcessFormats();

    auto *caption = new QLabel(QStringLiteral("Importare una data:"), this);
    caption->setObjectName(QStringLiteral("lblImporta"));

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setAccessibleName(QStringLiteral("Calendario"));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setSelectedDate(QDate::currentDate());
    // From the keyboard: the arrows move the day and Page Up and Page Down the month; Tab leaves
    // the day grid for the buttons, and Enter imports the day as "Importa" does.
    if (auto *days = calAppuntamenti->findChild<QTableView *>()) {
        // Without this, Tab would move between the day cells instead of leaving the grid.
        days->setTabKeyNavigation(false);
        days->setAccessibleName(QStringLiteral("Calendario"));
        // The dialog itself filters the grid's events, in eventFilter below.
        days->installEventFilter(this);
        m_days = days;
    }
    // Object names of the calendar's own month buttons, given spoken names; a button that is not
    // found is skipped.
    for (const auto &[name, spoken] : {std::pair{"qt_calendar_prevmonth", "Mese precedente"},
                                       std::pair{"qt_calendar_nextmonth", "Mese successivo"}})
        if (auto *b = calAppuntamenti->findChild<QToolButton *>(QLatin1String(name)))
            b->setAccessibleName(QLatin1String(spoken));

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    // Enter anywhere else in the dialog presses Importa.
    btnImportaData->setDefault(true);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnImportaData);
    buttons->addWidget(btnAnnulla);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(calAppuntamenti);
    layout->addLayout(buttons);
    // Fixed size: the window cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // Tab order: calendar, then Importa, then Annulla.
    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);
    // The window opens with the focus on the calendar.
    calAppuntamenti->setFocus(Qt::OtherFocusReason);
}

bool TfrmCalendario::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the day grid are looked at; everything else goes to the base class
    // untouched.
    if (watched == m_days && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so it is masked out to count as unmodified;
        // Shift+Enter or Ctrl+Enter pass through to the grid.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            btnImportaDataClick();
            // The event is consumed, so the grid does not handle the same key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QDate TfrmCalendario::date() const
{
    // Still returns the highlighted day after Annulla; the result of exec tells whether the day
    // was accepted.
    return calAppuntamenti->selectedDate();
}

void TfrmCalendario::btnImportaDataClick()
{
    // Ends exec with QDialog::Accepted.
    accept();
}
