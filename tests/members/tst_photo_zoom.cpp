/*
 * Opens the zoom window on a 300 x 400 photo and checks several things: the window is maximised,
 * its panel fills the screen less a 60 by 90 margin and is centred, the picture widget keeps the
 * original image but draws it fitted to the panel's height, and a click on either the photo or the
 * panel hides the window.
 */
#include "WindowTestSupport.h"

#include "members/windows/TfrmZoom.h"
#include "widgets/PictureBox.h"

#include <QScreen>
#include <QtTest>

class TestPhotoZoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    void photoFillsTheScreenAndClickCloses_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("photo") << "imgFoto";
        QTest::newRow("panel") << "panContainer";
    }
    void photoFillsTheScreenAndClickCloses()
    {
        QFETCH(QString, clicked);
        QImage photo(300, 400, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        TfrmZoom zoom;
        zoom.setPhoto(photo);
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        QVERIFY(zoom.windowState() & Qt::WindowMaximized);

        const QSize screen = zoom.screen()->size();
        auto *panel = zoom.findChild<QWidget *>(QStringLiteral("panContainer"));
        auto *picture = zoom.findChild<PictureBox *>(QStringLiteral("imgFoto"));
        QCOMPARE(panel->size(), QSize(screen.width() - 60, screen.height() - 90));
        QCOMPARE(picture->size(), panel->size());
        QCOMPARE(panel->geometry().center(), zoom.rect().center());
        QCOMPARE(picture->image(), photo); // held at its own size, only drawn fitted

        // Drawn fitted: full height, proportions kept, centred.
        const QImage shown = picture->grab().toImage();
        // Fitting to the full height keeps 3:4, so a 1000-pixel-high panel gives a 750-pixel-wide
        // picture starting at (width - 750) / 2.
        const int fittedWidth = panel->height() * 300 / 400;
        const int y = panel->height() / 2;
        QCOMPARE(shown.pixelColor(panel->width() / 2, y), QColor(Qt::darkCyan));
        // Three pixels left of that start are background and three pixels right are photo, which
        // pins the drawn picture as centred.
        QVERIFY(shown.pixelColor((panel->width() - fittedWidth) / 2 - 3, y) != QColor(Qt::darkCyan));
        QCOMPARE(shown.pixelColor((panel->width() - fittedWidth) / 2 + 3, y), QColor(Qt::darkCyan));

        // Each row clicks a different widget; the same click must hide the window in both.
        QTest::mouseClick(zoom.findChild<QWidget *>(clicked), Qt::LeftButton);
        QVERIFY(!zoom.isVisible());
    }
};

QTEST_MAIN(TestPhotoZoom)
#include "tst_photo_zoom.moc"
