/*
 * Exercises the main menu window under QtTest, building a fresh maximised TfrmAvvio in a temporary
 * program folder for every test and finding its PictureButton children by object name. Clicks on
 * the tiles, corners and banner are checked by their effect. A tile may switch to a member window
 * through a connected window set, and a corner may open a modal window that withModalWindow
 * inspects. The banner hands an address to the hook set with TMisc::setTestHook, and the exit
 * paths end the program as endsProgram reports. cleanup clears the hook and destroys the menu, so
 * no row sees another's clicks.
 */
#include "AppTestSupport.h"
#include "WindowTestSupport.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/WindowSet.h"
#include "members/windows/TfrmTiratori.h"
#include "storage/ProgramFolder.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureBox.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

class tst_MainMenu : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Rebuilt in init and destroyed in cleanup, so every data row starts from an untouched menu.
    std::unique_ptr<TfrmAvvio> menu;

    // Yields null when no PictureButton child has that name; most callers dereference the result
    // directly, so the name must exist.
    PictureButton *picture(const QString &name) { return menu->findChild<PictureButton *>(name); }

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        setProgramFolder(dir.path());
    }

    void init()
    {
        menu = std::make_unique<TfrmAvvio>();
        menu->showMaximized();
        // Waiting for exposure makes visibility and geometry settle before any click is simulated
        // or position measured.
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    }

    void cleanup()
    {
        // Cleared before the menu goes, so a later test cannot call into a lambda that captured a
        // finished test's local list.
        TMisc::setTestHook(nullptr);
        menu.reset();
    }

    void showsItsPicturesOnWhite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("clickable");
        // Title and sub-title are the only rows expected to be unclickable, so they must show the
        // arrow cursor while every other picture shows the pointing hand.
        QTest::newRow("title") << "imgTitolo" << false;
        QTest::newRow("sub-title") << "imgSottotitolo" << false;
        for (const char *n :
             {"imgApp01", "btnApp01", "imgApp02", "btnApp02", "imgApp03", "btnApp03", "imgApp04", "btnApp04",
              "imgInfo", "imgGuida", "imgCrediti", "imgEsci", "icoSito"})
            QTest::newRow(n) << QString::fromLatin1(n) << true;
    }
    void showsItsPicturesOnWhite()
    {
        QFETCH(QString, name);
        QFETCH(bool, clickable);
        QVERIFY(menu->windowState() & Qt::WindowMaximized);
        QCOMPARE(menu->palette().color(QPalette::Window), QColor(Qt::white));
        PictureButton *p = picture(name);
        QVERIFY(p);
        QVERIFY(p->isVisible());
        QCOMPARE(p->isClickable(), clickable);
        QCOMPARE(p->cursor().shape(), clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The button's resource must load as an image, so a misnamed resource fails this row.
        QVERIFY(!resourceImage(p->resource()).isNull());
    }

    void cornersAreInTheirCorners()
    {
        // The centre of the menu's own rect splits it into quadrants, and each corner picture's
        // centre must fall in its own one.
        const QPoint mid = menu->rect().center();
        auto at = [this](const char *n) { return picture(QString::fromLatin1(n))->geometry().center(); };
        QVERIFY(at("imgInfo").x() < mid.x() && at("imgInfo").y() < mid.y());
        QVERIFY(at("imgGuida").x() > mid.x() && at("imgGuida").y() < mid.y());
        QVERIFY(at("imgCrediti").x() < mid.x() && at("imgCrediti").y() > mid.y());
        QVERIFY(at("imgEsci").x() > mid.x() && at("imgEsci").y() > mid.y());
        // The four app tiles form a two-by-two grid: 01 left of 02 and above 03, 03 left of 04, 02
        // above 04.
        QVERIFY(at("imgApp01").x() < at("imgApp02").x() && at("imgApp01").y() < at("imgApp03").y());
        QVERIFY(at("imgApp03").x() < at("imgApp04").x() && at("imgApp02").y() < at("imgApp04").y());
    }

    void memberTileOpensMemberSheet_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("picture") << "imgApp01";
        QTest::newRow("caption") << "btnApp01";
    }
    void memberTileOpensMemberSheet()
    {
        QFETCH(QString, control);
        TfrmTiratori sheet;
        // Only the menu and the member sheet are connected here, so the click has exactly one
        // window to hand over to.
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({menu.get(), &sheet}));
        QTest::mouseClick(picture(control), Qt::LeftButton);
        QVERIFY(sheet.isVisible());
        QVERIFY(sheet.windowState() & Qt::WindowMaximized);
        QVERIFY(!menu->isVisible());
        // Hidden before the stack-local sheet is destroyed at the end of the test.
        sheet.hide();
    }

    void tileWithoutItsWindowStaysOnMenu_data()
    {
        QTest::addColumn<QString>("control");
        // imgApp01 is included: the same tile that switches in memberTileOpensMemberSheet stays on
        // the menu when no window set has been connected.
        for (const char *n : {"imgApp01", "btnApp02", "imgApp03", "btnApp04"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void tileWithoutItsWindowStaysOnMenu()
    {
        QFETCH(QString, control);
        QTest::mouseClick(picture(control), Qt::LeftButton);
        QVERIFY(menu->isVisible());
    }

    void cornerOpensModalWindow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("information") << "imgInfo" << QByteArray("TfrmInfo");
        QTest::newRow("help") << "imgGuida" << QByteArray("TfrmGuida");
        QTest::newRow("credits") << "imgCrediti" << QByteArray("TfrmSplash");
    }
    void cornerOpensModalWindow()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, window);
        QPointer<QWidget> opened;
        // The result is compared with the expected class name; the inspector also records the
        // window and checks it is parented to the menu.
        const QByteArray seen = withModalWindow([&] { QTest::mouseClick(picture(control), Qt::LeftButton); },
                                                [&](QWidget *w) {
                                                    opened = w;
                                                    QCOMPARE(w->parentWidget(), menu.get());
                                                });
        QCOMPARE(seen, window);
        // QPointer nulls itself when its widget is deleted, which is what lets this line observe
        // the window's destruction.
        QVERIFY(!opened); // destroyed once closed
        QVERIFY(menu->isVisible());
    }

    void helpOpensGeneralTopic()
    {
        QString title, text;
        withModalWindow([&] { QTest::mouseClick(picture(QStringLiteral("imgGuida")), Qt::LeftButton); },
                        [&](QWidget *w) {
                            // Label and text are copied out inside the inspector because the
                            // window no longer exists once withModalWindow returns.
                            title = w->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
                            text = w->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"))->toPlainText();
                        });
        QCOMPARE(title, QStringLiteral("Uno sguardo a Corvalla"));
        QVERIFY(!text.isEmpty());
    }

    void bannerOpensWebAddress()
    {
        QStringList opened;
        // The hook records each address instead of opening it, so the check below expects exactly
        // one entry.
        TMisc::setTestHook([&](const QString &s) { opened << s; });
        QTest::mouseClick(picture(QStringLiteral("icoSito")), Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("https://www.corvalla.it")});
    }

    void pressingOutsideDoesNotClick()
    {
        QStringList opened;
        TMisc::setTestHook([&](const QString &s) { opened << s; });
        PictureButton *banner = picture(QStringLiteral("icoSito"));
        QTest::mousePress(banner, Qt::LeftButton);
        // Pressed inside the banner but released at (-5, -5), outside its rect; no click must
        // fire, so the hook records nothing.
        QTest::mouseRelease(banner, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(opened.isEmpty());
    }

    void exitEndsProgram_data()
    {
        QTest::addColumn<bool>("byTitleBar");
        QTest::newRow("exit picture") << false;
        QTest::newRow("closing the menu") << true;
    }
    void exitEndsProgram()
    {
        QFETCH(bool, byTitleBar);
        // Both rows must end the program: closing the menu window itself and clicking the exit
        // picture.
        QVERIFY(endsProgram([&] {
            if (byTitleBar)
                menu->close();
            else
                QTest::mouseClick(picture(QStringLiteral("imgEsci")), Qt::LeftButton);
        }));
    }
};

QTEST_MAIN(tst_MainMenu)
#include "tst_mainmenu.moc"
