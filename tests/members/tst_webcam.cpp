/*
 * Tests of the webcam window, driven through its buttons, and of the frame source behind it. The
 * factory installed in initTestCase gives each window a GeneratedSource, which offers numbered
 * solid-colour frames from its own thread and records whether its device is running. Message boxes
 * and file dialogs go to hooks that record them and answer for the user. Tests compare PictureBox
 * images: "imgBianco" holds the blank drawing, "imgCamera" the live frame and "imgTarget" the
 * captured one. They cover handing a capture to the member sheet, a missing camera, dropping
 * frames that arrive while one is waiting, switching off on every way of closing, and saving a
 * frame as Jpeg.
 */
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "members/FrameSource.h"
#include "members/windows/TfrmTiratori.h"
#include "members/windows/TfrmWebCam.h"
#include "records/MemberPhoto.h"
#include "storage/ProgramFolder.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

// Each number gets its own hue, (n * 37) % 360, so frames compare unequal. For example, n = 1
// gives hue 37, n = 2 gives 74 and n = 51 gives 1887 % 360 = 87. Since 37 and 360 share no factor,
// hues repeat only every 360 frames.
QImage frameNumber(int n)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    return image;
}

// A camera that makes numbered frames on a thread of its own, as a real device does.
class GeneratedSource : public FrameSource
{
public:
    // `available` is what isAvailable() reports, so a test can make the window believe no camera
    // exists.
    explicit GeneratedSource(QObject *parent, bool available) : FrameSource(parent), m_available(available) {}
    ~GeneratedSource() override { stop(); }

    bool isAvailable() const override { return m_available; }

    // Offers `count` frames from another thread and waits until they have all been offered.
    int offerFromThread(int count)
    {
        std::atomic<int> accepted{0};
        // Frame numbers come from `m_sent`, which keeps counting across calls. A frame offered
        // after 50 earlier ones is therefore frame 51. `accepted` counts the offers that returned
        // true.
        std::thread producer([&] {
            for (int i = 0; i < count; ++i)
                if (offer(frameNumber(++m_sent)))
                    ++accepted;
        });
        // Joining means every offer has been made when this returns. Any accepted frame still
        // waits in the event queue until events are processed.
        producer.join();
        return accepted;
    }

    // Set and cleared only by startDevice and stopDevice, so tests can see whether the window
    // started or stopped the device.
    bool deviceRunning = false;

protected:
    // Always reports a successful start.
    bool startDevice() override { return deviceRunning = true; }
    void stopDevice() override { deviceRunning = false; }

private:
    bool m_available;
    int m_sent = 0;
};

} // namespace

class TestWebCam : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Texts of every message box the window showed, recorded by the MsgBox hook.
    QStringList m_boxes;
    QList<FileDialogs::Request> m_dialogs;
    QString m_savePath;
    // The source most recently made by the factory. The QPointer becomes null once that source is
    // destroyed.
    QPointer<GeneratedSource> m_source;
    // Read by the factory each time it makes a source. init() sets it back to true.
    bool m_available = true;

    static void click(QWidget *window, const char *name)
    {
        auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
        // QVERIFY2 here returns only from this helper, and the test then continues.
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QImage picture(QWidget *window, const char *name)
    {
        return window->findChild<PictureBox *>(QString::fromLatin1(name))->image();
    }
    // Frames offered while the user-interface thread is busy are delivered once it is free.
    void deliverOneFrame()
    {
        QVERIFY(m_source);
        QVERIFY(m_source->offerFromThread(1) == 1);
        QCoreApplication::processEvents();
    }

private slots:
    // The camera code, and Qt Multimedia with it, is loaded only when a camera is first looked
    // for: a window set without a webcam window in use never maps it.
    void cameraModuleIsLoadedWhenACameraIsLookedFor()
    {
        // Looks for a library name in the process's memory map, read from /proc/self/maps. It
        // answers false if that file cannot be opened.
        const auto mapped = [](const char *name) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
        };
        QVERIFY(!mapped("libQt6Multimedia"));
        TfrmTiratori sheet;
        TfrmWebCam window;
        QVERIFY(!mapped("libQt6Multimedia"));
        CameraFrameSource camera;
        camera.isAvailable(); // the test machine may or may not have one
        QVERIFY(mapped("libcorvalla_camera.so"));
        QVERIFY(mapped("libQt6Multimedia"));
    }

    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
        // Each source the window creates takes the current `m_available` and is remembered in
        // `m_source` for the test to drive.
        FrameSources::setFactory([this](QObject *parent) {
            auto *s = new GeneratedSource(parent, m_available);
            m_source = s;
            return s;
        });
        // Every box is recorded and answered Ok.
        MsgBox::setTestHook([this](MsgBox::Kind, const QString &text) {
            m_boxes << text;
            return MsgBox::Answer::Ok;
        });
        // Records each file dialog request and answers with `m_savePath` as the chosen file.
        FileDialogs::setTestHook([this](const FileDialogs::Request &r) {
            m_dialogs << r;
            return m_savePath;
        });
    }
    // Restores the default factory, so sources made after this test case are no longer
    // GeneratedSource objects.
    void cleanupTestCase() { FrameSources::setFactory({}); }
    void init()
    {
        m_boxes.clear();
        m_dialogs.clear();
        m_available = true;
    }

    // The sheet's webcam button opens the window; the picture "Importa foto" accepts goes on the
    // sheet's photo.
    void capturedFrameGoesOnTheSheet()
    {
        TfrmTiratori sheet;
        sheet.show();
        const auto ran = Modal::whenShown<TfrmWebCam>([&](TfrmWebCam *webcam) {
            const QImage drawing = picture(webcam, "imgBianco");
            // The blank drawing is 366 by 274. Before the camera is switched on, the live picture
            // shows the same drawing.
            QCOMPARE(drawing.size(), QSize(366, 274));
            QCOMPARE(picture(webcam, "imgCamera"), drawing);

            click(webcam, "btnAccendi");
            QVERIFY(m_source && m_source->deviceRunning);
            deliverOneFrame();
            QCOMPARE(picture(webcam, "imgCamera"), frameNumber(1));
            QCOMPARE(picture(webcam, "imgTarget"), drawing); // nothing captured yet

            click(webcam, "btnCattura");
            deliverOneFrame(); // the live picture moves on; the captured one stays
            QCOMPARE(picture(webcam, "imgCamera"), frameNumber(2));
            QCOMPARE(picture(webcam, "imgTarget"), frameNumber(1));

            // Importing switches the device off and accepts the window. The sheet then shows the
            // captured frame 1, not the later live frame 2.
            click(webcam, "btnImportaFoto");
            QVERIFY(!m_source->deviceRunning);
            QVERIFY(!webcam->isVisible());
            QCOMPARE(webcam->result(), int(QDialog::Accepted));
        });
        QTest::mouseClick(sheet.findChild<QWidget *>(QStringLiteral("btnWebcam")), Qt::LeftButton);
        QVERIFY(*ran);
        QCOMPARE(sheet.photo(), frameNumber(1));
        QVERIFY(m_boxes.isEmpty());
    }

    void importBeforeCaptureGivesTheDrawing()
    {
        TfrmTiratori sheet;
        sheet.show();
        QImage drawing;
        const auto ran = Modal::whenShown<TfrmWebCam>([&](TfrmWebCam *webcam) {
            click(webcam, "btnAccendi");
            deliverOneFrame();
            drawing = picture(webcam, "imgBianco");
            // Nothing was captured, so the sheet receives the blank drawing even though a live
            // frame had arrived.
            click(webcam, "btnImportaFoto");
        });
        QTest::mouseClick(sheet.findChild<QWidget *>(QStringLiteral("btnWebcam")), Qt::LeftButton);
        QVERIFY(*ran);
        QCOMPARE(sheet.photo(), drawing);
    }

    // "Importa foto" hands the picture to its opener through photo(); the window itself writes
    // into no window.
    void noTargetLeavesTheSheetAlone()
    {
        TfrmTiratori sheet;
        sheet.show(); // a new visit: the placeholder photo
        // Opened directly, with no opener reading photo() afterwards. The capture stays in the
        // window, and the sheet keeps its placeholder.
        TfrmWebCam webcam(&sheet);
        webcam.show();
        click(&webcam, "btnAccendi");
        deliverOneFrame();
        click(&webcam, "btnCattura");
        click(&webcam, "btnImportaFoto");
        QVERIFY(!webcam.isVisible());
        QCOMPARE(webcam.result(), int(QDialog::Accepted));
        QCOMPARE(webcam.photo().size(), QSize(640, 480)); // the frame the camera gave
        QCOMPARE(sheet.photo(), MemberPhoto::placeholder());
    }

    void noCameraIsReportedAndWindowGoesOn()
    {
        // Every source made from here on reports no camera, so "btnAccendi" must show the warning
        // and leave the device off.
        m_available = false;
        TfrmWebCam webcam;
        webcam.show();
        click(&webcam, "btnAccendi");
        QCOMPARE(m_boxes,
                 QStringList{QStringLiteral("Attenzione: nessuna webcam è stata trovata nel sistema.")});
        QVERIFY(m_source && !m_source->deviceRunning);
        QVERIFY(webcam.isVisible());
        // Capturing with no frame leaves the blank drawing in the target picture.
        click(&webcam, "btnCattura");
        QCOMPARE(picture(&webcam, "imgTarget"), picture(&webcam, "imgBianco"));
        click(&webcam, "btnClose");
        QVERIFY(!webcam.isVisible());
    }

    void framesArrivingWhileBusyAreDroppedNotQueued()
    {
        TfrmWebCam webcam;
        webcam.show();
        click(&webcam, "btnAccendi");
        // Counts the source's frame signals, which is how often a frame was handed over for
        // drawing.
        QSignalSpy drawn(m_source.data(), &FrameSource::frame);
        // The user-interface thread does not run while 50 frames arrive: one waits, the rest go.
        QCOMPARE(m_source->offerFromThread(50), 1);
        // The first offer waits for the interface thread, and the other 49 are dropped because one
        // is already waiting. After one round of events only frame 1 has been drawn.
        QCOMPARE(m_source->droppedFrames(), 49);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(picture(&webcam, "imgCamera"), frameNumber(1));
        // Once drawn, the next frame is taken again.
        deliverOneFrame();
        QCOMPARE(drawn.size(), 2);
        QCOMPARE(picture(&webcam, "imgCamera"), frameNumber(51));
    }

    void frameAfterSwitchingOffIsNotDrawn()
    {
        TfrmWebCam webcam;
        webcam.show();
        click(&webcam, "btnAccendi");
        // The frame is accepted but not yet drawn when the camera is switched off. After events
        // are processed the live picture shows the blank drawing, not that frame.
        QCOMPARE(m_source->offerFromThread(1), 1);
        click(&webcam, "btnSpegni");
        QCoreApplication::processEvents();
        QCOMPARE(picture(&webcam, "imgCamera"), picture(&webcam, "imgBianco"));
    }

    void closingAlwaysSwitchesOff_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annulla") << "btnClose";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("window destroyed") << "delete";
    }
    void closingAlwaysSwitchesOff()
    {
        QFETCH(QString, how);
        auto *webcam = new TfrmWebCam;
        webcam->show();
        click(webcam, "btnAccendi");
        // A separate guard, so the test can check the source after the window has been deleted.
        QPointer<GeneratedSource> source = m_source;
        QVERIFY(source->deviceRunning);
        if (how == QLatin1String("btnClose"))
            click(webcam, "btnClose");
        else if (how == QLatin1String("escape"))
            QTest::keyClick(webcam, Qt::Key_Escape);
        // The "delete" row skips these checks. It only proves that destroying the window also
        // destroys the source.
        if (how != QLatin1String("delete")) {
            QVERIFY(!webcam->isVisible());
            QVERIFY(!source->deviceRunning);
        }
        delete webcam;
        QVERIFY(!source); // the source belongs to the window
    }

    void saveCapturedPicture_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("written");
        // A leading slash, because the path is appended to the temporary folder. The "manca"
        // subfolder is never created, so writing there fails.
        QTest::newRow("written") << "/Foto.jpg" << true;
        QTest::newRow("folder missing") << "/manca/Foto.jpg" << false;
    }
    void saveCapturedPicture()
    {
        QFETCH(QString, relative);
        QFETCH(bool, written);
        m_savePath = m_dir.path() + relative;
        TfrmWebCam webcam;
        webcam.show();
        click(&webcam, "btnAccendi");
        deliverOneFrame();
        click(&webcam, "btnCattura");
        click(&webcam, "btnSalvaFotogramma");

        // One save dialog with the Jpeg title, filter and proposed name, whether or not the write
        // then succeeds.
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(int(m_dialogs[0].kind), int(FileDialogs::Request::Kind::Save));
        QCOMPARE(m_dialogs[0].title,
                 QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
        QCOMPARE(m_dialogs[0].filter, QStringLiteral("File Jpeg (*.jpg)|*.jpg"));
        QCOMPARE(m_dialogs[0].proposedName, QStringLiteral("Foto.jpg"));
        // A missing file reads back as a 0 by 0 picture. After a failed write the target shows the
        // blank drawing again, and neither outcome shows a message box.
        QCOMPARE(MemberPhoto::readPicture(m_savePath).size(), written ? QSize(640, 480) : QSize(0, 0));
        QCOMPARE(picture(&webcam, "imgTarget"), written ? frameNumber(1) : picture(&webcam, "imgBianco"));
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestWebCam)
#include "tst_webcam.moc"
