#pragma once

#include <QList>

class QWidget;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmMenuRicevute;
class TfrmMenuRiepCosti;
class TfrmPassword;
class TfrmRicevuta;
class TfrmTessera;
class TfrmTiratori;

namespace Corvalla {

// The long-lived windows of a run that hand over to each other, each by its type: the access and
// password change windows, the main menu and the work areas. Start-up fills it from the windows it
// creates; a test fills the members it uses. A member left empty is simply not connected.
struct WindowSet
{
    TfrmPassword *access = nullptr;
    TfrmCambiaPassword *passwordChange = nullptr;
    TfrmAvvio *menu = nullptr;
    TfrmTiratori *members = nullptr;
    TfrmTessera *cards = nullptr;
    TfrmMenuRicevute *receiptYears = nullptr;
    TfrmRicevuta *receipts = nullptr;
    TfrmMenuRiepCosti *takings = nullptr;

    // The members found among `windows` by their type.
    static WindowSet of(const QList<QWidget *> &windows);
};

// Connects the windows of the set that hand over to each other: the access window opens the main
// menu or the password change window, which brings the access window back; the main menu opens the
// work areas, each of which brings the main menu back when it closes; the year menu opens the
// receipt window; and the card and receipt windows open the member search.
void connectWindowSet(const WindowSet &set);

} // namespace Corvalla
