/*
 * Builds the program's fixed set of top-level windows from one table, and starts and ends the run.
 * windowSet pairs each window class with a factory made by CORVALLA_WINDOW, and its first entry is
 * the main (access) window. Every window is created through createWindow, which hides it, so
 * nothing appears until showMainWindow is called. createRemainingWindows builds the rest in table
 * order, hands them all, main window first, to WindowSet for connecting, and attaches the
 * automatic data copy to the menu when the set has one; createWindowSet does both steps in one
 * call.
 */
#include "app/windows/Application.h"

#include "app/windows/DataCopyRunner.h"
#include "app/windows/WindowSet.h"
#include "storage/ProgramFolder.h"
#include "widgets/Placement.h"
#include "widgets/WidgetSetup.h"

#include "app/windows/TfrmAvvio.h"
#include "app/windows/TfrmCambiaPassword.h"
#include "app/windows/TfrmInfo.h"
#include "app/windows/TfrmPassword.h"
#include "app/windows/TfrmSplash.h"
#include "cards/windows/TfrmAnteprimaTessera.h"
#include "cards/windows/TfrmDatiEnte.h"
#include "cards/windows/TfrmStampaTessera.h"
#include "cards/windows/TfrmTessera.h"
#include "members/windows/TfrmAllegaCartella.h"
#include "members/windows/TfrmAnteprimaTiratori.h"
#include "members/windows/TfrmCertScaduti.h"
#include "members/windows/TfrmExpTiratori.h"
#include "members/windows/TfrmStampaTiratori.h"
#include "members/windows/TfrmTessereScadute.h"
#include "members/windows/TfrmTiratori.h"
#include "members/windows/TfrmTrovaTiratori.h"
#include "members/windows/TfrmWebCam.h"
#include "members/windows/TfrmZoom.h"
#include "receipts/windows/TfrmAnteprimaRic.h"
#include "receipts/windows/TfrmExpRic.h"
#include "receipts/windows/TfrmLogo.h"
#include "receipts/windows/TfrmMenuRicevute.h"
#include "receipts/windows/TfrmNumerazione.h"
#include "receipts/windows/TfrmRicevuta.h"
#include "receipts/windows/TfrmStampaRic.h"
#include "receipts/windows/TfrmTrovaRic.h"
#include "takings/windows/TfrmMenuRiepCosti.h"
#include "takings/windows/TfrmRiepCosti.h"
#include "widgets/TfrmCalendario.h"
#include "widgets/TfrmCodFisc.h"
#include "widgets/TfrmGuida.h"
#include "widgets/TfrmPartitaIva.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>

namespace Corvalla {

namespace {
// Creates a window with no parent; whoever calls the factory owns it.
template <typename T> QWidget *make()
{
    return new T(nullptr);
}

// Pairs the class name, made a string by #T, with its factory: CORVALLA_WINDOW(TfrmInfo) gives
// {"TfrmInfo", &make<TfrmInfo>}.
#define CORVALLA_WINDOW(T)                                                                                   \
    WindowEntry                                                                                              \
    {                                                                                                        \
#T, &make < T>                                                                                       \
    }
} // namespace

void initApplication()
{
    initWidgets();
}

const QList<WindowEntry> &windowSet()
{
    // Built once, on the first call. TfrmPassword must stay first: createMainWindow takes the
    // first entry, and createRemainingWindows starts at the second.
    static const QList<WindowEntry> set = {
        CORVALLA_WINDOW(TfrmPassword),
        CORVALLA_WINDOW(TfrmAvvio),
        CORVALLA_WINDOW(TfrmAllegaCartella),
        CORVALLA_WINDOW(TfrmAnteprimaRic),
        CORVALLA_WINDOW(TfrmAnteprimaTiratori),
        CORVALLA_WINDOW(TfrmCalendario),
        CORVALLA_WINDOW(TfrmCambiaPassword),
        CORVALLA_WINDOW(TfrmCertScaduti),
        CORVALLA_WINDOW(TfrmCodFisc),
        CORVALLA_WINDOW(TfrmExpRic),
        CORVALLA_WINDOW(TfrmExpTiratori),
        CORVALLA_WINDOW(TfrmGuida),
        CORVALLA_WINDOW(TfrmInfo),
        CORVALLA_WINDOW(TfrmLogo),
        CORVALLA_WINDOW(TfrmMenuRicevute),
        CORVALLA_WINDOW(TfrmMenuRiepCosti),
        CORVALLA_WINDOW(TfrmNumerazione),
        CORVALLA_WINDOW(TfrmPartitaIva),
        CORVALLA_WINDOW(TfrmRicevuta),
        CORVALLA_WINDOW(TfrmRiepCosti),
        CORVALLA_WINDOW(TfrmSplash),
        CORVALLA_WINDOW(TfrmStampaRic),
        CORVALLA_WINDOW(TfrmStampaTiratori),
        CORVALLA_WINDOW(TfrmTessereScadute),
        CORVALLA_WINDOW(TfrmTiratori),
        CORVALLA_WINDOW(TfrmTrovaRic),
        CORVALLA_WINDOW(TfrmTrovaTiratori),
        CORVALLA_WINDOW(TfrmWebCam),
        CORVALLA_WINDOW(TfrmZoom),
        CORVALLA_WINDOW(TfrmTessera),
        CORVALLA_WINDOW(TfrmStampaTessera),
        CORVALLA_WINDOW(TfrmAnteprimaTessera),
        CORVALLA_WINDOW(TfrmDatiEnte),
    };
    return set;
}

namespace {
QWidget *createWindow(const WindowEntry &e)
{
    QWidget *w = e.create();
    // Each window starts hidden, whatever its constructor set, so only showMainWindow puts one on
    // screen.
    w->hide();
    return w;
}
} // namespace

QWidget *createMainWindow()
{
    return createWindow(windowSet().constFirst());
}

QList<QWidget *> createRemainingWindows(QWidget *mainWindow)
{
    QList<QWidget *> windows;
    // Index 0 is skipped because the main window was already made by createMainWindow; calling
    // this twice would create a second copy of every other window.
    for (qsizetype i = 1; i < windowSet().size(); ++i)
        windows.append(createWindow(windowSet()[i]));
    // The main window is put back in front, so WindowSet sees the whole set in table order.
    const WindowSet set = WindowSet::of(QList<QWidget *>{mainWindow} + windows);
    connectWindowSet(set);
    // The first showing of the main menu makes the run's automatic copy of the data.
    if (set.menu)
        new DataCopyRunner(set.menu, programFolder());
    return windows;
}

QList<QWidget *> createWindowSet()
{
    QList<QWidget *> windows{createMainWindow()};
    // The main window goes in as the first of the set and also stays first in the returned list.
    windows += createRemainingWindows(windows.constFirst());
    return windows;
}

void showMainWindow(QWidget *mainWindow)
{
    // Sized before centring, so the centre is worked out from the window's final size.
    mainWindow->adjustSize();
    Placement::centreOnScreen(mainWindow);
    mainWindow->show();
}

void endProgram()
{
    // Only asks the event loop to return with code 0; no window gets a close event.
    QCoreApplication::exit(0);
}

} // namespace Corvalla
