// The numbering window and the logo window of the receipts, through the real windows.
#include "WindowTestSupport.h"
#include "app/AppTestSupport.h"

#include "receipts/ReceiptLogo.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/windows/TfrmLogo.h"
#include "receipts/windows/TfrmNumerazione.h"
#include "receipts/windows/TfrmRicevuta.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "widgets/FileDialogs.h"
#include "widgets/PictureBox.h"

#include "ModalHelper.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using MsgBox::Kind;

namespace {

QString storedStart()
{
    return Ini::read(ReceiptSettings::filePath(), QStringLiteral("Numerazione Ricevute"),
                     QStringLiteral("Inizio"), QStringLiteral("<none>"));
}

// A solid image of one colour. It serves as a logo, as a JPEG to browse for and as an oversized
// bitmap.
QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The folder and the box recorder are made anew in init() for each test, so no settings, logo or
// recorded box carries over.
class TestReceiptSettingsWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BoxRecorder> m_boxes;

    // The "template" keyword is needed because findChild is called on a dependent type.
    template <typename W> QPushButton *button(W &window, const char *name)
    {
        return window.template findChild<QPushButton *>(QLatin1String(name));
    }

    // The user's round through the receipt window's `opener` button (cmdLogo, cmdNumerazione):
    // `steps` act on each showing of the one-use window W in turn (a failed save shows it again);
    // a showing beyond the steps is cancelled. Tells how many showings there were.
    template <typename W>
    int throughTheReceiptWindow(const char *opener, QList<std::function<void(W *)>> steps)
    {
        // The receipt window stays local, so each round starts from a newly built window.
        TfrmRicevuta receipts;
        receipts.show();
        // Answers 0 if the window never appears, which fails any caller that compares the number
        // of showings.
        if (!QTest::qWaitForWindowExposed(&receipts))
            return 0;
        int showings = 0;
        // Each showing re-arms the watch before acting. A window shown again after a failed save
        // is then caught and counted too.
        std::function<void()> next = [&] {
            Modal::whenShown<W>(
                [&](W *window) {
                    // The step index is taken before next() runs, so it names this showing, not
                    // the next one.
                    const int step = showings++;
                    next();
                    if (step < steps.size())
                        steps[step](window);
                    else
                        window->reject();
                },
                5000, {}, &receipts);
        };
        next();
        // showings is read right after click(), so the count relies on the whole round running
        // inside the click.
        receipts.findChild<QToolButton *>(QLatin1String(opener))->click();
        return showings;
    }

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    void init()
    {
        // A new temporary folder for each test. The previous one is deleted when the unique_ptr is
        // replaced.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramFolder(m_dir->path());
        m_boxes = std::make_unique<BoxRecorder>();
    }

    void cleanup()
    {
        // Resetting the recorder ends the recording before the next test makes its own.
        m_boxes.reset();
        FileDialogs::setTestHook(nullptr);
    }

    // The numbering window as the receipt window opens it: its caption and context, the start
    // number shown, and what "Applica e chiudi" writes (the number as leaving the field leaves it).
    void numberingFromTheReceiptWindow_data()
    {
        // Each row gives the stored start, the number shown on opening, the text typed, the button
        // clicked and the value found in the file afterwards.
        QTest::addColumn<QString>("stored"); // "<none>": no settings file
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("entered"); // "-": the field is left as shown
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("written");
        QTest::newRow("no settings file") << "<none>"
                                          << "1"
                                          << "-"
                                          << "btnApplica"
                                          << "1";
        QTest::newRow("leading zeros") << ""
                                       << "1"
                                       << "0100"
                                       << "btnApplica"
                                       << "100";
        // An emptied field is normalised to "1" and written as such.
        QTest::newRow("emptied") << "50"
                                 << "50"
                                 << ""
                                 << "btnApplica"
                                 << "1";
        QTest::newRow("zero") << "50"
                              << "50"
                              << "0"
                              << "btnApplica"
                              << "0";
        // Cancelling writes nothing, so the stored 50 stays.
        QTest::newRow("cancelled") << "50"
                                   << "50"
                                   << "99"
                                   << "btnAnnulla"
                                   << "50";
    }
    void numberingFromTheReceiptWindow()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, entered);
        QFETCH(QString, button);
        QFETCH(QString, written);
        // A row with "" still writes the key, empty, and an empty start shows as "1".
        if (stored != QLatin1String("<none>"))
            QVERIFY(ReceiptSettings::writeStartNumber(stored));
        TfrmRicevuta receipts;
        receipts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&receipts));
        QString caption, onShow;
        // Clicks the opener and runs the second lambda on the modal window that appears. It
        // answers with the class name it saw, which is checked next.
        const QByteArray seen = withModalWindow(
            [&] { receipts.findChild<QToolButton *>(QStringLiteral("cmdNumerazione"))->click(); },
            [&](QWidget *window) {
                caption = window->windowTitle();
                auto *field = window->findChild<QLineEdit *>(QStringLiteral("txtInizio"));
                onShow = field->text();
                if (entered != QLatin1String("-"))
                    field->setText(entered);
                window->findChild<QPushButton *>(button)->click();
            });
        QCOMPARE(seen, QByteArray("TfrmNumerazione"));
        QCOMPARE(caption, QStringLiteral(" Impostazione inizio numerazione ricevute"));
        QCOMPARE(onShow, shown);
        QCOMPARE(storedStart(), written);
        QCOMPARE(m_boxes->boxes.size(), 0);
    }

    // The field takes digits only, shows its band while it has the focus and is normalised when
    // Enter leaves it for "Applica e chiudi".
    void numberingFieldOnLeaving_data()
    {
        // Each row gives the keys typed into the field and the text it holds after Enter leaves
        // it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("leading zeros") << "0100"
                                       << "100";
        QTest::newRow("nothing") << ""
                                 << "1";
        // The field takes digits only, so the letter is never entered.
        QTest::newRow("letters are not typed") << "7a"
                                               << "7";
        QTest::newRow("zeros") << "000"
                               << "0";
        // At most five digits are taken; the sixth and seventh keys are dropped.
        QTest::newRow("five digits at most") << "1234567"
                                             << "12345";
    }
    void numberingFieldOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        TfrmNumerazione window;
        window.setStartNumber(QStringLiteral("1"));
        window.show();
        window.activateWindow();
        // The window must be active for the focus checks that follow.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = window.findChild<QLineEdit *>(QStringLiteral("txtInizio"));
        auto *band = window.findChild<QWidget *>(QStringLiteral("effInizio"));
        QCOMPARE(window.focusWidget(), field);
        QVERIFY(band->isVisible());
        // Clearing through key events, not setText, means the typed text goes through the field's
        // own filtering like a user's.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // Enter moves the focus to "Applica e chiudi" and normalises the field on the way out.
        QCOMPARE(window.focusWidget(), button(window, "btnApplica"));
        QCOMPARE(field->text(), left);
        // The band shows only while the field has the focus.
        QVERIFY(!band->isVisible());
        // Leaving the field writes nothing to the settings file.
        QCOMPARE(storedStart(), QStringLiteral("<none>"));
    }

    // The window keeps nothing itself: "Applica" accepts it with the number, which its opener keeps.
    void numberingWindowKeepsNothingItself()
    {
        QVERIFY(ReceiptSettings::writeStartNumber(QStringLiteral("50")));
        TfrmNumerazione window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Impostazione inizio numerazione"));
        // An empty start number is shown as "1".
        window.setStartNumber(QString());
        window.show();
        auto *field = window.findChild<QLineEdit *>(QStringLiteral("txtInizio"));
        QCOMPARE(field->text(), QStringLiteral("1"));
        field->setText(QStringLiteral("007"));
        button(window, "btnApplica")->click();
        QVERIFY(!window.isVisible());
        // "Applica" closes the window as accepted, and startNumber() returns the normalised "7".
        // Writing it is left to the opener.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.startNumber(), QStringLiteral("7"));
        QCOMPARE(storedStart(), QStringLiteral("50"));
    }

    // A settings file that cannot be written is reported and the window comes back as it was left.
    void numberingThatCannotBeWritten()
    {
        // A directory at the settings path makes the write fail.
        QVERIFY(QDir().mkpath(ReceiptSettings::filePath()));
        QString shownAgain;
        const int showings = throughTheReceiptWindow<TfrmNumerazione>(
            "cmdNumerazione", {[&](TfrmNumerazione *window) {
                                   window->findChild<QLineEdit *>(QStringLiteral("txtInizio"))->setText("42");
                                   button(*window, "btnApplica")->click();
                               },
                               [&](TfrmNumerazione *window) {
                                   shownAgain =
                                       window->findChild<QLineEdit *>(QStringLiteral("txtInizio"))->text();
                                   button(*window, "btnAnnulla")->click();
                               }});
        QCOMPARE(showings, 2);
        QCOMPARE(shownAgain, QStringLiteral("42"));
        // The failure is reported once, as a warning.
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().first, Kind::Warning);
        QVERIFY(m_boxes->boxes.first().second.startsWith(
            QStringLiteral("Attenzione: non è stato possibile salvare il numero iniziale")));
    }

    // The logo on show: the logo file, or the default logo when it is missing or not a picture.
    // With "Nessun logo" saved (the white dot), the receipt window's logo button still shows where
    // to click: its frame stands out from the white.
    void logoButtonVisibleWithoutALogo()
    {
        // The white dot saved as the logo makes the button's face white.
        QVERIFY(ReceiptLogo::save(ReceiptLogo::whiteDot()));
        TfrmRicevuta receipts;
        receipts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&receipts));
        auto *button = receipts.findChild<QToolButton *>(QStringLiteral("cmdLogo"));
        // Counts the pixels of the button's top row that are darker than gray level 230. More than
        // half of them must be darker for the frame to stand out.
        const QImage shown = button->grab().toImage();
        int framed = 0;
        for (int x = 0; x < shown.width(); ++x)
            framed += qGray(shown.pixel(x, 0)) < 230 ? 1 : 0;
        QVERIFY2(framed > shown.width() / 2, qPrintable(QString::number(framed)));
    }

    void logoShown_data()
    {
        // Each row gives the logo file's content (or one of two markers), the size of the logo
        // shown and whether it is the default one.
        QTest::addColumn<QByteArray>("file"); // "<none>": no logo file; "<red>": a red 40 x 30 bitmap
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("no logo file") << QByteArray("<none>") << QSize(297, 184) << true;
        // The text starts like a bitmap but cannot be read as one, so the default 297 x 184 logo
        // is shown.
        QTest::newRow("not a picture") << QByteArray("BM this is not a bitmap") << QSize(297, 184) << true;
        QTest::newRow("a bitmap") << QByteArray("<red>") << QSize(40, 30) << false;
    }
    void logoShown()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        QFETCH(bool, isDefault);
        if (file == "<red>")
            QVERIFY(filled(40, 30, Qt::red).save(ReceiptLogo::filePath(), "BMP"));
        else if (file != "<none>")
            writeFile(ReceiptLogo::filePath(), file);
        QString caption;
        QImage shown;
        QCOMPARE(throughTheReceiptWindow<TfrmLogo>("cmdLogo", {[&](TfrmLogo *window) {
                                                       caption = window->windowTitle();
                                                       shown = window->logo();
                                                       button(*window, "btnAnnulla")->click();
                                                   }}),
                 1);
        QCOMPARE(caption, QStringLiteral(" Impostazione logo"));
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown == ReceiptLogo::defaultLogo(), isDefault);
        // ReceiptLogo::load() gives the same picture the window shows.
        QCOMPARE(ReceiptLogo::load(), shown);
    }

    // The euro sign puts back the default logo; the eraser the white dot, which is saved as a
    // 2 x 2 white bitmap.
    void logoButtons()
    {
        QImage chosen;
        throughTheReceiptWindow<TfrmLogo>(
            "cmdLogo", {[&](TfrmLogo *window) {
                // The eraser shows the white dot, and "Applica" saves it.
                window->findChild<QToolButton *>(QStringLiteral("imgCancella"))->click();
                chosen = window->logo();
                button(*window, "btnApplica")->click();
            }});
        QCOMPARE(chosen, ReceiptLogo::whiteDot());
        // The saved file has a bitmap header and reads back as 2 x 2 white pixels.
        QCOMPARE(readAll(ReceiptLogo::filePath()).left(2), QByteArray("BM"));
        const QImage saved(ReceiptLogo::filePath());
        QCOMPARE(saved.size(), QSize(2, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                QCOMPARE(saved.pixelColor(x, y), QColor(Qt::white));

        QImage before, euro;
        throughTheReceiptWindow<TfrmLogo>(
            "cmdLogo", {[&](TfrmLogo *again) {
                // The second window opens on the 2 x 2 dot saved before.
                before = again->logo();
                again->findChild<QToolButton *>(QStringLiteral("imgEuro"))->click();
                euro = again->logo();
                // "Annulla" writes nothing.
                button(*again, "btnAnnulla")->click();
            }});
        QCOMPARE(before.size(), QSize(2, 2));
        QCOMPARE(euro, ReceiptLogo::defaultLogo());
        QCOMPARE(euro.size(), QSize(297, 184));
        // After "Annulla" the file still holds the dot.
        QCOMPARE(QImage(ReceiptLogo::filePath()).size(), QSize(2, 2));
    }

    // "Sfoglia...": a JPEG chosen is stored as a bitmap; a cancelled dialog changes nothing; a file
    // that is not a picture shows the default logo.
    void logoFromAFile_data()
    {
        // Each row gives the file picked in the dialog ("" cancels it) and the logo size expected
        // afterwards.
        QTest::addColumn<QString>("chosen"); // "": cancelled
        QTest::addColumn<QSize>("shown");
        QTest::newRow("a JPEG") << "logo.jpg" << QSize(64, 48);
        QTest::newRow("cancelled") << "" << QSize(40, 30);
        QTest::newRow("not a picture") << "testo.bmp" << QSize(297, 184);
    }
    void logoFromAFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QSize, shown);
        // The red 40 x 30 bitmap is the logo that stays when the dialog is cancelled.
        QVERIFY(filled(40, 30, Qt::red).save(ReceiptLogo::filePath(), "BMP"));
        const QString jpeg = QDir(m_dir->path()).filePath(QStringLiteral("logo.jpg"));
        QVERIFY(filled(64, 48, Qt::blue).save(jpeg, "JPG"));
        writeFile(QDir(m_dir->path()).filePath(QStringLiteral("testo.bmp")), "non sono un'immagine");
        FileDialogs::Request asked;
        // Records the request and answers the chosen file's full path, or an empty string as a
        // cancelled dialog.
        FileDialogs::setTestHook([&](const FileDialogs::Request &request) {
            asked = request;
            return chosen.isEmpty() ? QString() : QDir(m_dir->path()).filePath(chosen);
        });
        QSize shownSize;
        throughTheReceiptWindow<TfrmLogo>("cmdLogo", {[&](TfrmLogo *window) {
                                              button(*window, "btnSfoglia")->click();
                                              shownSize = window->logo().size();
                                              button(*window, "btnApplica")->click();
                                          }});
        QCOMPARE(asked.kind, FileDialogs::Request::Kind::Open);
        QCOMPARE(asked.title, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."));
        // The filter keeps the description|pattern form, with the patterns separated by
        // semicolons.
        QCOMPARE(asked.filter,
                 QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp"));
        QCOMPARE(shownSize, shown);
        // Whatever was picked, the logo file is written as a bitmap. When the picture cannot be
        // read, the default 297 x 184 logo is stored.
        QCOMPARE(readAll(ReceiptLogo::filePath()).left(2), QByteArray("BM"));
        QCOMPARE(QImage(ReceiptLogo::filePath(), "BMP").size(), shown);
    }

    // A save cut short (the disk fills up) keeps the earlier logo whole, says so and shows the
    // window again with the chosen picture; with room again the same picture is saved.
    void logoSaveFailureKeepsTheOldFile()
    {
        QVERIFY(filled(40, 30, Qt::red).save(ReceiptLogo::filePath(), "BMP"));
        const QByteArray before = readAll(ReceiptLogo::filePath());
        const QString big = QDir(m_dir->path()).filePath(QStringLiteral("grande.bmp"));
        // A 1200 x 900 bitmap is far larger than the 256 * 1024 byte limit set below.
        QVERIFY(filled(1200, 900, Qt::green).save(big, "BMP"));
        FileDialogs::setTestHook([&](const FileDialogs::Request &) { return big; });
        // The limit is held in a unique_ptr so the second showing can lift it with reset() before
        // applying again.
        auto full = std::make_unique<FileSizeLimit>(256 * 1024);
        QSize shownAgain;
        QByteArray kept;
        QStringList files;
        const int showings = throughTheReceiptWindow<TfrmLogo>(
            "cmdLogo", {[&](TfrmLogo *window) {
                            button(*window, "btnSfoglia")->click();
                            button(*window, "btnApplica")->click();
                        },
                        [&](TfrmLogo *window) {
                            // Records what the second showing sees: the big picture still chosen,
                            // the old logo file unchanged and the folder's files.
                            shownAgain = window->logo().size();
                            kept = readAll(ReceiptLogo::filePath());
                            files = QDir(m_dir->path()).entryList(QDir::Files, QDir::Name);
                            full.reset();
                            button(*window, "btnApplica")->click();
                        }});
        QCOMPARE(showings, 2);
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().first, Kind::Warning);
        QCOMPARE(m_boxes->boxes.first().second,
                 QStringLiteral("Attenzione: non è stato possibile salvare il logo nel file Logo.bmp.\n\r\n\r"
                                "Lo spazio sul disco è esaurito: liberare spazio e ripetere l'operazione."));
        QCOMPARE(shownAgain, QSize(1200, 900));
        QCOMPARE(kept, before);
        // No half-written temporary file is left behind; the failure is in the log.
        QCOMPARE(files, (QStringList{QStringLiteral("Corvalla.log"), QStringLiteral("Logo.bmp"),
                                     QStringLiteral("grande.bmp")}));
        // The log's last line names the window, the action, the file and the system's reason.
        QVERIFY(
            readAll(programFolder() + QStringLiteral("Corvalla.log"))
                .endsWith(
                    " | TfrmRicevuta | salvataggio del logo | Logo.bmp | File troppo grande (errore 27)\n"));
        // With the limit lifted, the second "Applica" stores the big picture.
        QCOMPARE(QImage(ReceiptLogo::filePath()).size(), QSize(1200, 900));
    }
};

QTEST_MAIN(TestReceiptSettingsWindows)
#include "tst_receiptsettingswindows.moc"
