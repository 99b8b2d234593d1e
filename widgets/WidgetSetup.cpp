/*
 * Runs the shared process setup, then applies the widget-only settings only when the running
 * application object is a QApplication.
 */
#include "widgets/WidgetSetup.h"

#include "storage/BundledFonts.h"
#include "text/ProcessSetup.h"
#include "widgets/KeyboardAccess.h"

#include <QApplication>
#include <QFont>

namespace Corvalla {

void initWidgets()
{
    initProcess();
    QGuiApplication::setApplicationDisplayName(QString());
    // qobject_cast yields null under a plain QCoreApplication or QGuiApplication, so those skip
    // every widget step.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        app->setQuitOnLastWindowClosed(false); // the hidden access window is the main window
        Keyboard::install();
        BundledFonts::load(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        // The bundled fonts are loaded first, from the fonts folder beside the executable.
        app->setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    }
}

} // namespace Corvalla
