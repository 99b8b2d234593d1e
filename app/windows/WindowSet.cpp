/*
 * Sorts a list of windows into a WindowSet by type, then wires the hand-overs between them with
 * signal connections. Each connection is made only when the windows it joins are present, so a
 * partial set connects just what it holds.
 */
#include "app/windows/WindowSet.h"

#include "app/windows/TfrmAvvio.h"
#include "app/windows/TfrmCambiaPassword.h"
#include "app/windows/TfrmPassword.h"
#include "cards/windows/TfrmTessera.h"
#include "members/windows/TfrmTiratori.h"
#include "members/windows/TfrmTrovaTiratori.h"
#include "receipts/windows/TfrmMenuRicevute.h"
#include "receipts/windows/TfrmRicevuta.h"
#include "takings/windows/TfrmMenuRiepCosti.h"

namespace Corvalla {

namespace {

template <typename T> void take(T *&member, QWidget *window)
{
    // qobject_cast gives null for a window of another type, so each window fills only the member
    // of its own type. A later window of the same type replaces an earlier one.
    if (auto *typed = qobject_cast<T *>(window))
        member = typed;
}

// `next` shows, then `from` hides, so that a window is always on screen.
void handOver(QWidget *from, QWidget *next, bool maximised)
{
    // A missing target leaves the current window shown and nothing hidden.
    if (!next)
        return;
    if (maximised)
        next->showMaximized();
    else
        next->show();
    from->hide();
}

// Leaving the work area `area` brings the main menu back.
template <typename T> void returnsToMenu(T *area, TfrmAvvio *menu)
{
    // The menu is the connection's context, so the connection goes away if the menu is destroyed.
    if (area)
        QObject::connect(area, &T::closed, menu, [menu] { menu->show(); });
}

void connectAccess(const WindowSet &set)
{
    TfrmPassword *access = set.access;
    // The menu opens maximised; the change window further down opens at its own size.
    QObject::connect(access, &TfrmPassword::accessGranted, access,
                     [access, menu = set.menu] { handOver(access, menu, true); });
    QObject::connect(access, &TfrmPassword::passwordChangeRequested, access,
                     [access, change = set.passwordChange] { handOver(access, change, false); });
    // Whatever closes the change window, the access window comes back with an empty field and the
    // focus in it.
    if (set.passwordChange)
        QObject::connect(set.passwordChange, &TfrmCambiaPassword::closed, access,
                         &TfrmPassword::showForEntry);
}

void connectMenu(const WindowSet &set)
{
    TfrmAvvio *menu = set.menu;
    QObject::connect(menu, &TfrmAvvio::workAreaChosen, menu, [menu, set](TfrmAvvio::WorkArea area) {
        // Indexed by the WorkArea value, so this order has to follow the enum: members, cards,
        // receipt years, takings. A null entry in a partial set leaves the menu on screen.
        QWidget *areas[] = {set.members, set.cards, set.receiptYears, set.takings};
        handOver(menu, areas[int(area)], true);
    });
    returnsToMenu(set.members, menu);
    returnsToMenu(set.cards, menu);
    // The receipt window is not one of the menu's choices; it is reached from the year menu, but
    // it still returns to the menu when it closes.
    returnsToMenu(set.receipts, menu);
    returnsToMenu(set.takings, menu);
    returnsToMenu(set.receiptYears, menu);
}

} // namespace

WindowSet WindowSet::of(const QList<QWidget *> &windows)
{
    WindowSet set;
    for (QWidget *w : windows) {
        take(set.access, w);
        take(set.passwordChange, w);
        take(set.menu, w);
        take(set.members, w);
        take(set.cards, w);
        take(set.receiptYears, w);
        take(set.receipts, w);
        take(set.takings, w);
    }
    return set;
}

void connectWindowSet(const WindowSet &set)
{
    if (set.access)
        connectAccess(set);
    if (set.menu)
        connectMenu(set);
    // Needs both the receipt window and the year menu. The chosen year is loaded into the receipt
    // window before that window is shown maximised.
    if (TfrmRicevuta *receipts = set.receipts; receipts && set.receiptYears)
        QObject::connect(set.receiptYears, &TfrmMenuRicevute::yearOpened, receipts,
                         [receipts](const QString &year) {
                             receipts->openYear(year);
                             receipts->showMaximized();
                         });
    // The card and receipt windows choose members with the member archive's search.
    if (set.cards)
        set.cards->setMemberSearch(&openMemberSearch);
    if (set.receipts)
        set.receipts->setMemberSearch(&openMemberSearch);
}

} // namespace Corvalla
