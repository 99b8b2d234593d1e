/*
 * Drives the start of a run: the access window is created and shown first, and completeWindowSet
 * later creates the rest of the set, at most once. Three things can trigger it: user input seen by
 * the application-wide filter, a one-second timer, and the first exposure of the access window,
 * unless a whenShown callback takes its place. Startup keeps every window it creates and deletes
 * them all when it is destroyed.
 */
#include "app/windows/Startup.h"

#include "app/windows/Application.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace Corvalla {

namespace {
// Should the access window never be drawn (a minimised start), the set is completed all the same.
constexpr int kCompleteAnywayMs = 1000;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}
} // namespace

Startup::Startup(std::function<void()> whenShown) : m_whenShown(std::move(whenShown))
{
    QWidget *access = createMainWindow();
    m_windows.append(access);
    // Forces the native window to exist, so windowHandle() on the next line is not null.
    access->winId(); // the window handle exists from here on
    access->windowHandle()->installEventFilter(this);
    // An application-wide filter sees input to any window, so the first key or click anywhere
    // completes the set.
    qApp->installEventFilter(this);
    QTimer::singleShot(kCompleteAnywayMs, this, &Startup::completeWindowSet);
    showMainWindow(access);
}

Startup::~Startup()
{
    qApp->removeEventFilter(this);
    qDeleteAll(m_windows);
}

void Startup::completeWindowSet()
{
    if (m_complete)
        return;
    m_complete = true;
    // Only the application filter is removed; the filter on the window handle stays, for the
    // exposure check.
    qApp->removeEventFilter(this);
    m_windows += createRemainingWindows(m_windows.constFirst());
}

bool Startup::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_complete && isUserInput(event->type())) {
        completeWindowSet(); // before the input is handled
        // False lets the input go on to its target once the set exists.
        return false;
    }
    // An Expose event also arrives when the window stops being visible, so isExposed confirms that
    // it is really drawn.
    if (!m_shown && event->type() == QEvent::Expose && watched == accessWindow()->windowHandle() &&
        accessWindow()->windowHandle()->isExposed()) {
        m_shown = true;
        if (m_whenShown)
            m_whenShown();
        else
            QTimer::singleShot(0, this, &Startup::completeWindowSet);
    }
    return false;
}

int runProgram(QApplication &app, std::function<void()> whenShown)
{
    initApplication();
    // Startup lives on this stack frame for the whole event loop, so the windows are deleted once
    // exec returns.
    Startup startup(std::move(whenShown));
    return app.exec();
}

} // namespace Corvalla
