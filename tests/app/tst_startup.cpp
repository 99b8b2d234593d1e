/*
 * Checks how the program starts. Message boxes show Italian buttons, and the calendar starts on
 * Monday in Italian. At start only the access window is shown, focused on its password field and
 * centred. Input given before the rest of the window set exists still completes the set and opens
 * the right window. The tests share one temporary directory, set as the program folder before any
 * test runs.
 */
#include "AppTestSupport.h"
#include "WindowTestSupport.h"
#include "app/windows/Application.h"
#include "app/windows/Startup.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/TfrmCambiaPassword.h"
#include "app/windows/TfrmPassword.h"
#include "app/windows/WindowSet.h"
#include "cards/windows/TfrmTessera.h"
#include "members/windows/TfrmTiratori.h"
#include "receipts/windows/TfrmMenuRicevute.h"
#include "receipts/windows/TfrmRicevuta.h"
#include "storage/ProgramFolder.h"
#include "takings/windows/TfrmMenuRiepCosti.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

class tst_Startup : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        // Files that the tests write and the program reads, such as the one in
        // earlyInputIsNotLost, land in this temporary directory.
        setProgramFolder(dir.path());
    }

    void messageBoxesSpeakItalian_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("confirmation") << int(MsgBox::Kind::Confirmation) << QStringList{"Sì", "No"};
        QTest::newRow("warning") << int(MsgBox::Kind::Warning) << QStringList{"OK", "Annulla"};
        QTest::newRow("plain") << int(MsgBox::Kind::Plain) << QStringList{"OK"};
    }
    void messageBoxesSpeakItalian()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, buttons);
        QStringList shown;
        // The hook reads the buttons of the box that is active modal when it is called. It strips
        // the shortcut marker, so "S&ì" compares as "Sì".
        MsgBox::setTestHook([&](MsgBox::Kind, const QString &) {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                for (QAbstractButton *b : box->buttons())
                    shown << b->text().remove(QLatin1Char('&'));
            return MsgBox::Answer::Ok;
        });
        MsgBox::show(nullptr, MsgBox::Kind(kind), QStringLiteral("Prova"));
        // The hook is cleared before `shown`, a local it captures by reference, goes out of scope.
        MsgBox::setTestHook(nullptr);
        // Both lists are sorted, so only the set of button texts is compared, not their order.
        shown.sort();
        buttons.sort();
        QCOMPARE(shown, buttons);
    }

    void calendarStartsOnMonday()
    {
        QCalendarWidget calendar;
        QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendar.locale().language(), QLocale::Italian);
    }

    void onlyAccessWindowShownAtStart()
    {
        const QList<QWidget *> windows = Corvalla::createWindowSet();
        // The first window in the list must be the access window, which `access` relies on below.
        QCOMPARE(QByteArray(windows.constFirst()->metaObject()->className()), QByteArray("TfrmPassword"));
        // The long-lived windows that hand over to each other are all there, each once.
        const Corvalla::WindowSet set = Corvalla::WindowSet::of(windows);
        for (QWidget *w :
             std::initializer_list<QWidget *>{set.access, set.passwordChange, set.menu, set.members,
                                              set.cards, set.receiptYears, set.receipts, set.takings})
            QCOMPARE(windows.count(w), 1);

        QWidget *access = windows.constFirst();
        Corvalla::showMainWindow(access);
        QVERIFY(QTest::qWaitForWindowExposed(access));
        // Every top-level widget, including the rest of the window set, must be hidden except the
        // access window.
        for (QWidget *w : QApplication::topLevelWidgets())
            QCOMPARE(w->isVisible(), w == access);
        QCOMPARE(access->focusWidget(), access->findChild<QLineEdit *>(QStringLiteral("txtPassword")));
        const QPoint centre = access->screen()->availableGeometry().center();
        // The window's centre may lie less than 40 Manhattan pixels from the screen's centre: an
        // offset of 10 and 20 gives 30 and passes.
        QVERIFY((access->geometry().center() - centre).manhattanLength() < 40);

        // The test owns the windows that createWindowSet returns, so it deletes them here rather
        // than leaving them to later tests.
        qDeleteAll(windows);
    }

    // A key or a click on the access window before the rest of the window set exists first
    // completes the set, then does what it always does.
    void earlyInputIsNotLost_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("Cambia password clicked") << false << QByteArray("TfrmCambiaPassword");
        QTest::newRow("password typed, Enter") << true << QByteArray("TfrmAvvio");
    }
    void earlyInputIsNotLost()
    {
        QFETCH(bool, byKeys);
        QFETCH(QByteArray, shown);
        // The file is written before Startup is built, so Startup finds it in the program folder.
        writeFile(dir.filePath(QStringLiteral("unins000.dll")),
                  "[Accesso]\r\nValore=55C7DA576CD9AE90C591F27CFFDD\r\n");
        BoxRecorder boxes;
        Corvalla::Startup startup;
        QWidget *access = startup.accessWindow();
        // At this point Startup has made only the access window.
        QVERIFY(!startup.isComplete());
        auto shownWindow = [&]() -> QWidget * {
            for (QWidget *w : startup.windows())
                if (shown == w->metaObject()->className())
                    return w;
            return nullptr;
        };
        QVERIFY(!shownWindow());
        if (byKeys) {
            auto *field = access->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
            typeText(field, QStringLiteral("iscrizionesoci"));
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            QTest::mouseClick(access->findChild<QPushButton *>(QStringLiteral("btnCambiaPassword")),
                              Qt::LeftButton);
        }
        // The input itself must have completed the window set, without any message box showing.
        QVERIFY(startup.isComplete());
        QVERIFY(boxes.boxes.isEmpty());
        QWidget *next = shownWindow();
        QVERIFY(next);
        QVERIFY(next->isVisible());
        // The access window hands over: the next window is visible and the access window is
        // hidden.
        QVERIFY(!access->isVisible());
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
