// The card window driven through its controls: browsing the member archive, the member search,
// the association texts and logo kept across visits, and its print and preview windows (their
// output caught before the print dialog).
#include "WindowTestSupport.h"

#include "../members/MemberFixtures.h"
#include "ModalHelper.h"
#include "app/windows/Application.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/WindowSet.h"
#include "cards/CardPictures.h"
#include "cards/CardSettings.h"
#include "cards/windows/TfrmAnteprimaTessera.h"
#include "cards/windows/TfrmDatiEnte.h"
#include "cards/windows/TfrmStampaTessera.h"
#include "cards/windows/TfrmTessera.h"
#include "members/windows/TfrmTrovaTiratori.h"
#include "records/MemberArchive.h"
#include "records/MemberPhoto.h"
#include "reports/windows/ReportOutput.h"
#include "storage/ProgramFolder.h"
#include "text/HelpTopics.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/TfrmGuida.h"

#include <QAbstractItemModel>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using MsgBox::Kind;
using namespace MemberFixtures;

namespace {

// Information text for browsing an archive with no records, whether its file is missing or empty.
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Error text for an archive that cannot be reached. The tests append "\n\r\n\rErrore del sistema:
// " and the system's reason, the same "\n\r\n\r" separator every message here uses between its
// parts.
const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma.");
// Error shown when closing cannot write the association section; the system's reason follows it.
const QString kSettingsNotSaved =
    QStringLiteral("Attenzione: non è stato possibile salvare i dati dell'associazione nel file "
                   "Tesserini.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella "
                   "cartella di installazione del programma.");
// Warning for a logo that cannot be stored. The tests expect it word for word with no reason
// added, both for a full disk and for a file-size refusal.
const QString kLogoNotSaved =
    QStringLiteral("Attenzione: non è stato possibile salvare il logo nel file Anagrafica/Logo.bmp.\n\r\n\r"
                   "Lo spazio sul disco è esaurito: liberare spazio e ripetere l'operazione.");
// Print failure warning; the tests add "\n\r\n\rCausa: " and the reason the output gave.
const QString kPrintFailed =
    QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che "
                   "la stampante sia configurata correttamente.");
// The preview's own failure warning, completed with a cause in the same way.
const QString kPreviewFailed =
    QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
                   "Accertarsi che la stampante sia configurata correttamente.");
// The card's member labels, in the order the tests compare them with expected texts.
const QStringList kMemberLabels = {"txtTesserato", "txtCarica", "txtNumTessera", "txtDataRil",
                                   "txtDataScade"};
// What each member label shows on a reset card, in the same order as kMemberLabels.
const QStringList kResetTexts = {"Cognome e nome Iscritto", "Attività sportiva", "Tessera n.", "GG/MM/AAAA",
                                 "GG/MM/AAAA"};
// The four association labels, in the order of CardSettings::Association.
const QStringList kAssociationLabels = {"titAssociazione", "titSottotitolo01", "titSottotitolo02",
                                        "titAnnotazioni"};

// A member with every field the card shows. The fiscal code carries a text that must appear on no
// label, and "1/2/2024" without leading zeros shows that dates appear as stored.
Member::Record cardMember(const QString &name, int n)
{
    return member(name, {{Member::Attivita, QStringLiteral("Tiro a volo %1").arg(n)},
                         {Member::Tessera, QStringLiteral("T-%1").arg(n)},
                         {Member::InizioTes, QStringLiteral("1/2/2024")}, // shown as stored
                         {Member::FineTes, QStringLiteral("31/12/2024")},
                         {Member::CodFisc, QStringLiteral("not on the card")}});
}

// An opaque image of one colour, used for logos and photos whose size and centre pixel the tests
// check.
QImage picture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Converting first lets pixel() be compared with opaque white whatever the source format; the
// first pixel of another colour returns false.
bool allWhite(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// The card's report as the print or preview window handed it on.
struct Output
{
    // How many times the output hook ran; 0 means the window neither printed nor previewed.
    int calls = 0;
    // Stays Printer when the hook never ran.
    Reports::Destination destination = Reports::Destination::Printer;
    Reports::PreparedReport report;
};

} // namespace

// Each test gets a new temporary program folder and a new card already on screen. Message boxes
// are never shown but are recorded in m_boxes.
class TestCardWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmTessera> m_card;
    // Every message box in the order raised, with its kind; the hook answers Yes to confirmations
    // and Ok to the rest.
    QList<QPair<Kind, QString>> m_boxes;

    // Looks the control up by object name anywhere below the card; a missing name logs a warning
    // naming it, and the null result is returned.
    template <typename T = QWidget> T *child(const QString &name) const
    {
        T *c = m_card->findChild<T *>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    QString labelText(const QString &name) const { return child<QLabel>(name)->text(); }
    QStringList labelTexts(const QStringList &names) const
    {
        QStringList out;
        for (const QString &n : names)
            out.append(labelText(n));
        return out;
    }
    // A failing QVERIFY here returns from this helper only; the failure is still recorded against
    // the running test.
    void click(const QString &name)
    {
        auto *b = child<QToolButton>(name);
        QVERIFY(b);
        b->click();
    }
    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto &b : m_boxes)
            out.append(b.second);
        return out;
    }
    // The record at `position` on the card, reached with "first" and "next" as the user reaches it.
    void browseTo(int position)
    {
        // Starting from "first" each time makes the position independent of whatever the card
        // showed before.
        click("cmdPrimo");
        for (int p = 1; p < position; ++p)
            click("cmdAvanti");
        QCOMPARE(m_card->position(), QString::number(position));
    }
    // The association texts typed in the association window that a click on them opens.
    void typeAssociation(const QStringList &typed)
    {
        // The handler is armed before the click that opens the window and runs once that window
        // shows; *ran tells afterwards whether it ran at all.
        auto ran = Modal::whenShown<TfrmDatiEnte>([&typed](TfrmDatiEnte *w) {
            const QStringList fields = {"txtAssociazione", "txtSottotitolo01", "txtSottotitolo02",
                                        "txtAnnotazioni"};
            // typed must hold four texts, matched to the fields in the order of the association
            // labels.
            for (int i = 0; i < fields.size(); ++i)
                w->findChild<QLineEdit *>(fields[i])->setText(typed[i]);
            w->findChild<QPushButton *>(QStringLiteral("btnApplica"))->click();
        });
        // A click on an association label opens the window; titAnnotazioni does the same in
        // oneUseWindows.
        QTest::mouseClick(child("titSottotitolo02"), Qt::LeftButton);
        QVERIFY(*ran);
    }
    // The logo chosen with a click on it, the file dialog answered with a bitmap of `logo`.
    void chooseLogo(const QImage &logo)
    {
        // The chosen logo is written as a bitmap into the temporary folder, outside the program
        // folder's Anagrafica.
        const QString path = m_dir->filePath(QStringLiteral("logo_scelto.bmp"));
        QVERIFY(logo.save(path, "BMP"));
        // The hook answers any file dialog with this path and is removed straight after the click,
        // so no later dialog receives it.
        FileDialogs::setTestHook([path](const FileDialogs::Request &) { return path; });
        QTest::mouseClick(child("imgLogo"), Qt::LeftButton);
        FileDialogs::setTestHook(nullptr);
    }
    // A new visit without the closing steps: the card reads its texts and logo again.
    void reopen()
    {
        // Hiding and showing makes the card read Tesserini.ini and the logo file again, without
        // the saving that its close does.
        m_card->hide();
        m_card->show();
    }
    // The print or preview window opened from the card, its output caught; `act` works the window.
    Output throughWindow(const QString &button, const std::function<void(QDialog *)> &act,
                         bool outputSucceeds = true)
    {
        Output out;
        // The hook records what the window would print or preview and returns
        // outcome(outputSucceeds); a failed outcome reaches the messages as the cause "guasto di
        // prova".
        Reports::setOutputHook(
            [&out, outputSucceeds](const Reports::PreparedReport &report, Reports::Destination destination) {
                ++out.calls;
                out.destination = destination;
                out.report = report;
                return outcome(outputSucceeds);
            });
        // Only a print or preview window is taken, within 10000 ms. Once act is done, a window
        // still open is rejected so that the click which opened it can return.
        auto ran = Modal::whenShown<QDialog>(
            [act](QDialog *w) {
                act(w);
                if (w->isVisible())
                    w->reject();
            },
            10000,
            [](QDialog *w) {
                return qobject_cast<TfrmStampaTessera *>(w) || qobject_cast<TfrmAnteprimaTessera *>(w);
            });
        click(button);
        // The output hook is removed before ran is checked, so a failing check cannot leave it in
        // place for later tests.
        Reports::setOutputHook(nullptr);
        // QVERIFY returns from the function it is in, so it runs inside a lambda here: this
        // function returns an Output and could not use it directly.
        [&] { QVERIFY(*ran); }();
        return out;
    }

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    // A new folder for each test, made the program folder, means no archive, Tesserini.ini or logo
    // file exists at the start.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramFolder(m_dir->path());
        m_boxes.clear();
        MsgBox::setTestHook([this](Kind kind, const QString &text) {
            m_boxes.append({kind, text});
            return kind == Kind::Confirmation ? MsgBox::Answer::Yes : MsgBox::Answer::Ok;
        });
        m_card = std::make_unique<TfrmTessera>();
        m_card->setMemberSearch(&openMemberSearch); // as the program gives it
        m_card->show();
        // Clicks, and the card's reading on show, happen on a window already exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_card.get()));
    }

    void cleanup()
    {
        // The card is destroyed while the hooks are still set, then each hook is cleared so the
        // next test starts without them.
        m_card.reset();
        MsgBox::setTestHook(nullptr);
        FileDialogs::setTestHook(nullptr);
        Reports::setOutputHook(nullptr);
    }

    // --- browsing --------------------------------------------------------------------------

    void browsingAnEmptyArchive_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("positionBefore");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("positionAfter");
        // Each of the four browse buttons, with no archive file and with an empty one, gives the
        // information message and leaves the card reset.
        for (const bool exists : {false, true}) {
            const char *file = exists ? "empty file" : "no file";
            for (const char *button : {"cmdPrimo", "cmdUltimo", "cmdIndietro", "cmdAvanti"})
                QTest::addRow("%s, %s", file, button) << exists << button << "" << true << "";
        }
        // On record 1, "previous" has nothing to go to and shows nothing, even with the archive
        // emptied.
        QTest::newRow("previous on record 1: nothing") << true << "cmdIndietro"
                                                       << "1" << false << "1";
        // From a position the archive no longer holds, "previous" gives the message and keeps the
        // number, while "next" gives it and clears the number.
        QTest::newRow("previous from a stale position") << true << "cmdIndietro"
                                                        << "4" << true << "4";
        QTest::newRow("next from a stale position forgets it") << true << "cmdAvanti"
                                                               << "4" << true << "";
    }
    void browsingAnEmptyArchive()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, button);
        QFETCH(QString, positionBefore);
        QFETCH(bool, message);
        QFETCH(QString, positionAfter);
        // An archive of positionBefore members with the last one on show, emptied below; messages
        // raised while setting it up are dropped.
        if (!positionBefore.isEmpty()) {
            // The archive emptied behind the window's back while its last member is on show.
            QList<Member::Record> members;
            for (int n = 1; n <= positionBefore.toInt(); ++n)
                members.append(cardMember(QStringLiteral("SOCIO %1").arg(n), n));
            writeArchive(members);
            click("cmdUltimo");
            QCOMPARE(m_card->position(), positionBefore);
            m_boxes.clear();
        }
        // Without this, no archive file exists and the click must create it empty.
        if (fileExists)
            writeArchive({});
        click(button);
        QCOMPARE(boxTexts(), message ? QStringList{kEmpty} : QStringList());
        if (message)
            QCOMPARE(m_boxes.first().first, Kind::Information);
        QCOMPARE(m_card->position(), positionAfter);
        // Only a reset card is expected to show the placeholder texts; a card left at a stale
        // position is not checked here.
        if (positionBefore.isEmpty())
            QCOMPARE(labelTexts(kMemberLabels), kResetTexts);
        QVERIFY(QFile::exists(MemberArchive::filePath())); // created empty when missing
        QCOMPARE(QFileInfo(MemberArchive::filePath()).size(), 0);
    }

    void browsingAFullArchive_data()
    {
        QTest::addColumn<int>("from"); // 0: a reset card
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("to"); // 0: nothing happens
        QTest::addColumn<bool>("truncated");
        QTest::newRow("reset, next") << 0 << "cmdAvanti" << 1 << false;
        QTest::newRow("reset, previous") << 0 << "cmdIndietro" << 1 << false;
        QTest::newRow("reset, first") << 0 << "cmdPrimo" << 1 << false;
        QTest::newRow("reset, last") << 0 << "cmdUltimo" << 3 << false;
        QTest::newRow("1, next") << 1 << "cmdAvanti" << 2 << false;
        QTest::newRow("3, previous") << 3 << "cmdIndietro" << 2 << false;
        QTest::newRow("3, next at the end") << 3 << "cmdAvanti" << 0 << false;
        QTest::newRow("1, previous at the start") << 1 << "cmdIndietro" << 0 << false;
        QTest::newRow("2, first") << 2 << "cmdPrimo" << 1 << false;
        // A record cut short at the end of the file is no record.
        QTest::newRow("truncated, last") << 0 << "cmdUltimo" << 3 << true;
        // From the last whole record, "next" finds nothing in the partial record after it.
        QTest::newRow("truncated, next at the end") << 3 << "cmdAvanti" << 0 << true;
    }
    void browsingAFullArchive()
    {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, to);
        QFETCH(bool, truncated);
        // The blanks around "UNO" are trimmed on the card, as the expected labels show.
        const QStringList names = {"  UNO  ", "DUE", "TRE"};
        QList<Member::Record> records;
        for (int i = 0; i < names.size(); ++i)
            records.append(cardMember(names[i], i + 1));
        // In the truncated rows, a fourth record cut to its first 1000 bytes follows the three
        // whole ones.
        writeArchive(records, truncated ? Member::encode(cardMember("QUATTRO", 4)).left(1000) : QByteArray());
        // Member 2 has a 30 x 40 photo; member 3's photo file holds no picture.
        QVERIFY(MemberPhoto::save(picture(QSize(30, 40), Qt::blue), QStringLiteral("2")));
        writeFile(MemberArchive::photoPath(QStringLiteral("3")), "not a picture");
        if (from > 0)
            browseTo(from);
        // Clearing leaves a 2 x 2 photo; a record loaded afterwards brings its own photo back.
        child<QToolButton>("btnCancFoto")->click(); // a cleared photo comes back with the next record
        QCOMPARE(m_card->photo().size(), QSize(2, 2));

        click(button);
        QCOMPARE(boxTexts(), QStringList());
        // When the button has nowhere to go, the position and the cleared photo stay as they were.
        if (to == 0) {
            QCOMPARE(m_card->position(), QString::number(from));
            QCOMPARE(m_card->photo().size(), QSize(2, 2));
            return;
        }
        QCOMPARE(m_card->position(), QString::number(to));
        QCOMPARE(labelTexts(kMemberLabels),
                 QStringList({names[to - 1].trimmed(), QStringLiteral("Tiro a volo %1").arg(to),
                              QStringLiteral("T-%1").arg(to), "1/2/2024", "31/12/2024"}));
        // Member 2 shows its own photo; members 1 and 3, without a usable one, show a photo of
        // CardPictures::kPhotoSize.
        QCOMPARE(m_card->photo().size(), to == 2 ? QSize(30, 40) : CardPictures::kPhotoSize);
    }

    void resetAndUnreadableArchive()
    {
        writeArchive({cardMember("UNO", 1), cardMember("DUE", 2)});
        click("cmdPrimo");
        QCOMPARE(labelText("txtTesserato"), QStringLiteral("UNO"));
        // "Nuovo" resets the labels, the position and the photo, while the archive is left as it
        // is.
        click("cmdNuovo");
        QCOMPARE(labelTexts(kMemberLabels), kResetTexts);
        QCOMPARE(m_card->position(), QString());
        QCOMPARE(m_card->photo(), CardPictures::placeholderPhoto());

        // The second member on show, then a program folder that cannot exist: its parent is a
        // regular file. Every browse fails and the card stays as it was.
        click("cmdUltimo");
        QCOMPARE(m_card->position(), QStringLiteral("2"));
        // A regular file named "blocker" makes any folder below it impossible to create or open.
        writeFile(m_dir->filePath(QStringLiteral("blocker")), "x");
        setProgramFolder(m_dir->filePath(QStringLiteral("blocker/Corvalla")));
        for (const char *button : {"cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
            m_boxes.clear();
            click(QLatin1String(button));
            QCOMPARE(boxTexts(),
                     QStringList{kAccess + QStringLiteral("\n\r\n\rErrore del sistema: Un elemento del "
                                                          "percorso non è una cartella.")});
            QCOMPARE(m_boxes.first().first, Kind::Error);
            // After each failed browse, the second member is still on show.
            QCOMPARE(labelText("txtTesserato"), QStringLiteral("DUE"));
            QCOMPARE(m_card->position(), QStringLiteral("2"));
        }
    }

    // The member search opened from the card with the context "tessera" puts the chosen member on
    // the card, photo included.
    void searchFillsTheCard()
    {
        // Two of the three names match "rossi", so the search ignores the case of what is typed.
        writeArchive(
            {cardMember("ROSSI MARIO", 1), cardMember("VERDI ANNA", 2), cardMember("ROSSI LUCA", 3)});
        QVERIFY(MemberPhoto::save(picture(QSize(50, 60), Qt::red), QStringLiteral("3")));
        QPointer<TfrmTrovaTiratori> opened;
        auto ran = Modal::whenShown<TfrmTrovaTiratori>([&opened](TfrmTrovaTiratori *search) {
            opened = search;
            QTest::keyClicks(search->findChild<QLineEdit *>(QStringLiteral("txtTiratore")), "rossi");
            search->findChild<QPushButton *>(QStringLiteral("btnCerca"))->click();
            auto *list = search->findChild<QListView *>(QStringLiteral("lstRecords"));
            QCOMPARE(list->model()->rowCount(), 2);
            int row = 0;
            // The row is found by its text, so no order of the results is assumed.
            while (row < 2 && !list->model()->index(row, 0).data().toString().startsWith("ROSSI LUCA"))
                ++row;
            const QRect r = list->visualRect(list->model()->index(row, 0));
            // The click selects the row and the double click picks it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            // If the double click did not close the search, it is rejected so that the card's
            // click can return.
            if (search->isVisible())
                search->reject();
        });
        click("cmdTrova");
        QVERIFY(*ran);
        QVERIFY(!opened); // destroyed after use
        QCOMPARE(labelTexts(kMemberLabels),
                 QStringList({"ROSSI LUCA", "Tiro a volo 3", "T-3", "1/2/2024", "31/12/2024"}));
        // The position is the record's place in the archive, 3, not its place among the results;
        // "previous" then reaches member 2.
        QCOMPARE(m_card->position(), QStringLiteral("3"));
        QCOMPARE(m_card->photo().size(), QSize(50, 60));
        click("cmdIndietro");
        QCOMPARE(labelText("txtTesserato"), QStringLiteral("VERDI ANNA"));
    }

    // --- association texts and logo --------------------------------------------------------

    void associationTextsAcrossVisits_data()
    {
        QTest::addColumn<QByteArray>("file");      // Tesserini.ini before the visit
        QTest::addColumn<QStringList>("typed");    // typed into the association window (empty: none)
        QTest::addColumn<QStringList>("shown");    // the labels after the visit's changes
        QTest::addColumn<QByteArray>("stored");    // the file after closing
        QTest::addColumn<QStringList>("reopened"); // the labels on the next visit
        const QStringList defaults = {"Denominazione Associazione", "Indirizzo", "Recapiti", "Note"};
        const QByteArray storedDefaults = "[Associazione]\r\nDenominazione=Denominazione Associazione\r\n"
                                          "Indirizzo=Indirizzo\r\nRecapiti=Recapiti\r\nNote=Note\r\n";
        QTest::newRow("first start keeps the defaults")
            << QByteArray() << QStringList() << defaults << storedDefaults << defaults;
        QTest::newRow("typed texts are trimmed and kept")
            << QByteArray()
            << QStringList{"  A.S.D. Tiro à Segno ", "Via Roma 1", " Tel. 06 123", "Stagione 2024"}
            << QStringList{"A.S.D. Tiro à Segno", "Via Roma 1", "Tel. 06 123", "Stagione 2024"}
            << QByteArray("[Associazione]\r\nDenominazione=A.S.D. Tiro \xE0 Segno\r\nIndirizzo=Via Roma 1\r\n"
                          "Recapiti=Tel. 06 123\r\nNote=Stagione 2024\r\n")
            << QStringList{"A.S.D. Tiro à Segno", "Via Roma 1", "Tel. 06 123", "Stagione 2024"};
        // Emptied texts stay empty on the labels and in the file for this visit; on the next visit
        // the empty values read as their defaults.
        QTest::newRow("an emptied text stays empty until the next visit")
            << QByteArray("[Associazione]\r\nDenominazione=Club\r\nIndirizzo=Via Po\r\n")
            << QStringList{"Club", "", "", ""} << QStringList{"Club", "", "", ""}
            << QByteArray("[Associazione]\r\nDenominazione=Club\r\nIndirizzo=\r\nRecapiti=\r\nNote=\r\n")
            << QStringList{"Club", "Indirizzo", "Recapiti", "Note"};
    }
    void associationTextsAcrossVisits()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, reopened);
        // With a file to start from, the card must read it again, as a new visit does.
        if (!file.isEmpty()) {
            writeFile(CardSettings::filePath(), file);
            reopen();
            m_boxes.clear();
        }
        if (!typed.isEmpty())
            typeAssociation(typed);
        QCOMPARE(labelTexts(kAssociationLabels), shown);
        // Closing writes the association section and should raise no message.
        m_card->close();
        QCOMPARE(boxTexts(), QStringList());
        QCOMPARE(readAll(CardSettings::filePath()), stored);
        // Showing the card again reads the file back, as a new visit does.
        m_card->show();
        QCOMPARE(labelTexts(kAssociationLabels), reopened);
    }

    // The association window starts from the card's texts, goes round its fields with Enter and
    // is accepted, with its texts trimmed, only by "Applica e chiudi".
    void associationWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("applied");
        QTest::newRow("apply") << "btnApplica" << true;
        QTest::newRow("cancel") << "btnAnnulla" << false;
    }
    void associationWindow()
    {
        QFETCH(QString, button);
        QFETCH(bool, applied);
        // The window on its own, without the card, so that its fields and buttons can be checked
        // directly.
        TfrmDatiEnte window;
        // The texts given are trimmed on the way in, as "Club" in the first field shows.
        window.setTexts({"  Club  ", "Via Po", "", "Note"});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *first = window.findChild<QLineEdit *>(QStringLiteral("txtAssociazione"));
        QCOMPARE(first->text(), QStringLiteral("Club"));
        QVERIFY(first->hasFocus());
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("effAssociazione"))->isVisible());
        // Enter goes round the ring back to the first field.
        for (const char *next :
             {"txtSottotitolo01", "txtSottotitolo02", "txtAnnotazioni", "txtAssociazione"}) {
            // Enter moves focus to the next field, and from the last back to the first, without
            // closing the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
        QVERIFY(window.isVisible());
        // Typed after "Note", so the field reads "Note  2024 ": the trailing blank is trimmed and
        // the inner two are kept.
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("txtAnnotazioni")), "  2024 ");
        window.findChild<QPushButton *>(button)->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), applied ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // texts() gives the trimmed fields whichever button closed the window; only result() tells
        // apply from cancel.
        QCOMPARE(window.texts(), (CardSettings::Association{"Club", "Via Po", "", "Note  2024"}));
    }

    void logoIsStoredAt119x118_data()
    {
        QTest::addColumn<QString>("chosen"); // file chosen with the logo picture; "" for none
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QColor>("colour"); // the stored picture's centre; invalid: the placeholder
        // Encodes a picture in the given format into memory, to be written out as a chosen logo
        // file.
        auto encoded = [](QSize size, QColor colour, const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, format).write(picture(size, colour));
            return bytes;
        };
        QTest::newRow("first start stores the placeholder") << "" << QByteArray() << false << QColor();
        // A 640 x 120 JPEG: after being stored at 119 x 118, its centre is still red within the
        // tolerance checked below.
        QTest::newRow("wide JPEG") << "logo.jpg" << encoded({640, 120}, Qt::red, "jpeg") << false
                                   << QColor(Qt::red);
        QTest::newRow("tiny bitmap") << "logo.bmp" << encoded({3, 5}, Qt::green, "bmp") << false
                                     << QColor(Qt::green);
        QTest::newRow("exact size") << "logo.bmp" << encoded({119, 118}, Qt::blue, "bmp") << false
                                    << QColor(Qt::blue);
        // Named .jpg but not a picture: the logo stored is the placeholder.
        QTest::newRow("not a picture")
            << "logo.jpg" << QByteArray("GIF89a but not really") << false << QColor();
        // The cleared logo is stored all white.
        QTest::newRow("cleared") << "" << QByteArray() << true << QColor(Qt::white);
        // A logo file spoilt on disk shows the placeholder, which never replaces the file.
        QTest::newRow("stored logo not a picture")
            << "Anagrafica/Logo.bmp" << QByteArray("BM not really") << false << QColor();
    }
    void logoIsStoredAt119x118()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, content);
        QFETCH(bool, cleared);
        QFETCH(QColor, colour);
        // Each row starts with no logo file, so the card shows the placeholder.
        QCOMPARE(m_card->logo(), CardPictures::placeholderLogo()); // no logo file yet
        // The spoilt file is written straight into the program folder, and the card is reopened to
        // read it.
        if (chosen.startsWith(QLatin1String("Anagrafica/"))) {
            writeFile(m_dir->filePath(chosen), content);
            reopen();
            QCOMPARE(m_card->logo(), CardPictures::placeholderLogo());
        } else if (!chosen.isEmpty()) {
            const QString path = m_dir->filePath(chosen);
            writeFile(path, content);
            FileDialogs::Request asked;
            // The hook keeps the request so its title and filter can be checked, and answers with
            // the chosen file.
            FileDialogs::setTestHook([&](const FileDialogs::Request &r) {
                asked = r;
                return path;
            });
            QTest::mouseClick(child("imgLogo"), Qt::LeftButton);
            QCOMPARE(asked.title,
                     QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
            QCOMPARE(
                asked.filter,
                QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp"));
        }
        if (cleared)
            click("btnCancLogo");
        // Choosing or clearing a logo writes nothing; the file appears only when the card closes.
        if (!chosen.startsWith(QLatin1String("Anagrafica/")))
            QVERIFY(!QFile::exists(CardPictures::logoPath())); // nothing written before closing
        m_card->close();
        // The spoilt file still holds its own bytes after closing.
        if (chosen.startsWith(QLatin1String("Anagrafica/"))) {
            QCOMPARE(readAll(CardPictures::logoPath()), content);
            return;
        }

        // Whatever format was chosen, the file is a bitmap of 119 x 118.
        QImageReader reader(CardPictures::logoPath());
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage stored = reader.read();
        QCOMPARE(stored.size(), QSize(119, 118));
        if (!colour.isValid())
            QCOMPARE(stored.convertToFormat(QImage::Format_RGB32),
                     CardPictures::placeholderLogo().convertToFormat(QImage::Format_RGB32));
        else if (colour == Qt::white)
            QVERIFY(allWhite(stored));
        else
            QVERIFY(qAbs(qRed(stored.pixel(59, 59)) - colour.red()) < 8 &&
                    qAbs(qGreen(stored.pixel(59, 59)) - colour.green()) < 8 &&
                    qAbs(qBlue(stored.pixel(59, 59)) - colour.blue()) < 8);
        // Shown again, the card reads the stored logo at 119 x 118.
        m_card->show();
        QCOMPARE(m_card->logo().size(), QSize(119, 118));
    }

    // Closing when nothing can be written: the texts' loss is reported in Italian, the logo file
    // and the settings file stay as they were, the main menu comes back.
    void closingWhenNothingCanBeWritten()
    {
        TfrmAvvio menu;
        // Joining the menu and the card as a window set makes closing the card bring the menu
        // back.
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({&menu, m_card.get()}));
        const QByteArray settings = "[Associazione]\r\nDenominazione=Vecchia\r\n";
        writeFile(CardSettings::filePath(), settings);
        // An earlier logo is stored beforehand and its bytes kept for comparison.
        QVERIFY(CardPictures::saveLogo(picture({40, 40}, Qt::darkGreen)));
        const QByteArray logo = readAll(CardPictures::logoPath());
        reopen();
        m_boxes.clear();
        typeAssociation({"Nuova", "Via", "Tel", "Note"});
        chooseLogo(picture({300, 200}, Qt::red));
        // Before closing, the card shows the chosen logo at its own size, not yet at 119 x 118.
        QCOMPARE(m_card->logo().size(), QSize(300, 200));
        {
            const FileSizeLimit refused(8); // not even root can write the file
            m_card->close();
        }
        // Two messages in order: the settings error with the system's reason, then the logo
        // warning without one.
        QCOMPARE(boxTexts(),
                 (QStringList{kSettingsNotSaved +
                                  QStringLiteral("\n\r\n\rErrore del sistema: File troppo grande."),
                              kLogoNotSaved}));
        QCOMPARE(m_boxes.first().first, Kind::Error);
        QCOMPARE(m_boxes.last().first, Kind::Warning);
        QCOMPARE(readAll(CardSettings::filePath()), settings);
        QCOMPARE(readAll(CardPictures::logoPath()), logo);
        QCOMPARE(m_card->logo(), picture({300, 200}, Qt::red)); // the user's logo stays on show
        QVERIFY(menu.isVisible());
        QVERIFY(!m_card->isVisible());
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Anagrafica"))).entryList(QDir::Files),
                 QStringList{"Logo.bmp"}); // no temporary file left behind
        // The next save, with room again, stores the user's logo, never the placeholder.
        m_card->saveLogo();
        QCOMPARE(CardPictures::loadLogo().pixelColor(60, 60), QColor(Qt::red));
    }

    // A logo that cannot be stored on a disk that filled up, when the card closes or before it is
    // previewed or printed: the user is warned, the logo file keeps the earlier logo, and the logo
    // chosen stays on show, where preview and print take it.
    void logoOnAFullDisk_data()
    {
        QTest::addColumn<QString>("button"); // what stores the logo; "" for closing the card
        QTest::addColumn<QStringList>("boxes");
        // The settings the card keeps in Tesserini.ini cannot be kept either, and say so.
        const QString marginsNotKept = QStringLiteral(
            "Attenzione: non è stato possibile memorizzare i margini e l'orientamento di stampa nel file "
            "Tesserini.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
            "installazione del programma.");
        // Each with the reason the system gave.
        const QString full = QStringLiteral("\n\r\n\rErrore del sistema: Spazio esaurito sul disco.");
        // Closing fails both saves; the preview stores only the logo; printing stores the logo
        // first and the print settings after it.
        QTest::newRow("closing") << "" << QStringList{kSettingsNotSaved + full, kLogoNotSaved};
        QTest::newRow("preview") << "cmdAnteprima" << QStringList{kLogoNotSaved};
        QTest::newRow("print") << "cmdStampa" << QStringList{kLogoNotSaved, marginsNotKept + full};
    }
    void logoOnAFullDisk()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxes);
        // A small disk of 256 KiB; the test is skipped where none can be mounted.
        SmallDisk disk(256 * 1024);
        if (!disk.isMounted())
            QSKIP("this machine does not allow mounting a small disk");
        setProgramFolder(disk.path());
        // The earlier logo is stored while the disk still has room.
        QVERIFY(CardPictures::saveLogo(picture({40, 40}, Qt::darkGreen)));
        const QByteArray logo = readAll(CardPictures::logoPath());
        reopen();
        chooseLogo(picture({300, 200}, Qt::red));
        // The disk is filled after the logo is chosen, so only the saves that follow fail.
        QVERIFY(disk.fill());
        m_boxes.clear();
        if (button.isEmpty()) {
            m_card->close();
        } else {
            // Both the print and the preview window are worked by their btnStampa.
            const Output out = throughWindow(button, [](QDialog *w) {
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
            });
            QCOMPARE(out.calls, 1);
            // The chosen logo (red, wider than high), not the stored one (dark green, 119 x 118).
            const QImage printed = out.report.find(0, "imgLogo")->picture;
            // The chosen logo is 300 x 200, a ratio of 1.5 and more than 4/3, while the stored one
            // at 119 x 118 is about 1, so this tells them apart.
            QVERIFY2(printed.width() > printed.height() * 4 / 3,
                     qPrintable(QStringLiteral("%1 x %2").arg(printed.width()).arg(printed.height())));
            QCOMPARE(printed.pixelColor(printed.width() / 2, printed.height() / 2), QColor(Qt::red));
        }
        QCOMPARE(boxTexts(), boxes);
        // The logo warning's place differs from row to row, so its kind is found through its index
        // in the expected list.
        QCOMPARE(m_boxes[boxes.indexOf(kLogoNotSaved)].first, Kind::Warning);
        QCOMPARE(readAll(CardPictures::logoPath()), logo);
        QCOMPARE(QDir(disk.path() + QStringLiteral("Anagrafica")).entryList(QDir::Files),
                 QStringList{"Logo.bmp"});
        QCOMPARE(m_card->logo(), picture({300, 200}, Qt::red));
    }

    // --- windows opened from the card ------------------------------------------------------

    void tileOpensTheCardAndExitComesBack_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("exit");
        // The menu tile opens the card by its picture or its caption; the card is left by its exit
        // button or, with an empty exit, through close().
        QTest::newRow("picture, exit button") << "imgApp02"
                                              << "imgEsci";
        QTest::newRow("caption, title bar") << "btnApp02"
                                            << "";
    }
    void tileOpensTheCardAndExitComesBack()
    {
        QFETCH(QString, tile);
        QFETCH(QString, exit);
        // Hidden first, so that the menu is what opens it.
        m_card->hide();
        TfrmAvvio menu;
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({&menu, m_card.get()}));
        menu.show();
        writeArchive({cardMember("UNO", 1)});
        QTest::mouseClick(menu.findChild<QWidget *>(tile), Qt::LeftButton);
        QVERIFY(m_card->isVisible());
        // The card opens maximized and the menu is hidden.
        QVERIFY(m_card->windowState() & Qt::WindowMaximized);
        QVERIFY(!menu.isVisible());
        QCOMPARE(m_card->windowTitle(), QStringLiteral(" Corvalla - Stampa Tessere"));
        QCOMPARE(child<QLabel>("panInfo")->text(),
                 QStringLiteral("Pronto per stampare una nuova tessera..."));
        // A record is put on show so that the check after reopening proves the visit starts reset.
        click("cmdUltimo");
        if (exit.isEmpty())
            m_card->close();
        else
            click(exit);
        QVERIFY(menu.isVisible());
        QVERIFY(!m_card->isVisible());
        QTest::mouseClick(menu.findChild<QWidget *>(tile), Qt::LeftButton);
        QCOMPARE(m_card->position(), QString()); // every visit starts from a reset card
    }

    void oneUseWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("search") << "cmdTrova" << QByteArray("TfrmTrovaTiratori");
        QTest::newRow("preview") << "cmdAnteprima" << QByteArray("TfrmAnteprimaTessera");
        QTest::newRow("print") << "cmdStampa" << QByteArray("TfrmStampaTessera");
        QTest::newRow("association") << "titAnnotazioni" << QByteArray("TfrmDatiEnte");
        QTest::newRow("help") << "imgGuida" << QByteArray("TfrmGuida");
    }
    void oneUseWindows()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, window);
        QPointer<QWidget> opened;
        QByteArray seen;
        QString title;
        // Any dialog shown is recorded by pointer and class name, checked to have the card as its
        // parent, then rejected.
        auto ran = Modal::whenShown<QDialog>([&](QDialog *w) {
            opened = w;
            seen = w->metaObject()->className();
            if (auto *help = qobject_cast<TfrmGuida *>(w))
                title = help->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
            QCOMPARE(w->parentWidget(), m_card.get());
            w->reject();
        });
        QWidget *c = child(control);
        // Tool buttons are clicked; labels and pictures take a mouse click.
        if (auto *b = qobject_cast<QToolButton *>(c))
            b->click();
        else
            QTest::mouseClick(c, Qt::LeftButton);
        QVERIFY(*ran);
        QCOMPARE(seen, window);
        // A null QPointer means the window was deleted once it closed.
        QVERIFY(!opened);
        if (window == "TfrmGuida")
            QCOMPARE(title, QStringLiteral("App Stampa Tessere"));
    }

    // Print and preview take what the card shows at that moment, and the logo is stored first.
    void printAndPreviewTakeTheCardOnShow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<double>("notesTop");
        // The notes label sits at 58.0 in the printed report and at 58.2 in the preview.
        QTest::newRow("print") << "cmdStampa" << false << 58.0;
        QTest::newRow("preview") << "cmdAnteprima" << true << 58.2;
    }
    void printAndPreviewTakeTheCardOnShow()
    {
        QFETCH(QString, button);
        QFETCH(bool, preview);
        QFETCH(double, notesTop);
        // The name's outer blanks are trimmed on the card and its brackets kept, as the report
        // shows.
        writeArchive({cardMember(" ROSSI [MARIO] ", 1)});
        click("cmdPrimo");
        typeAssociation({" Club ", "Via Po 1", "Tel. 06", "Anno 2024"});
        // A 400 x 100 logo, which is stored at 119 x 118 before the report is made.
        chooseLogo(picture({400, 100}, Qt::red));
        // The photo is cleared so that it prints as a 2 x 2 white picture.
        click("btnCancFoto");

        const Output out = throughWindow(button, [](QDialog *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
        });
        QCOMPARE(out.calls, 1);
        QCOMPARE(out.destination, preview ? Reports::Destination::Preview : Reports::Destination::Printer);
        QCOMPARE(boxTexts(), QStringList());
        QVERIFY(QFile::exists(CardPictures::logoPath()));
        // After the output, the card shows the stored 119 x 118 logo instead of the one chosen.
        QCOMPARE(m_card->logo().size(), QSize(119, 118));

        const Reports::PreparedReport &r = out.report;
        QCOMPARE(r.documentName, QStringLiteral("Tesserino"));
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(r.orientation, QPageLayout::Portrait);
        const QList<QPair<QString, QString>> texts = {
            {"txtAssociazione", "Club"},       {"txtSottotitolo01", "Via Po 1"},
            {"txtSottotitolo02", "Tel. 06"},   {"txtAnnotazioni", "Anno 2024"},
            {"txtTesserato", "ROSSI [MARIO]"}, {"txtCarica", "Tiro a volo 1"},
            {"txtNumTessera", "T-1"},          {"txtDataRil", "1/2/2024"},
            {"txtDataScade", "31/12/2024"},    {"titDataRil", "Data rilascio:"},
            {"titDataScade", "Data scadenza:"}};
        for (const auto &t : texts) {
            const Reports::PlacedObject *o = r.find(0, t.first);
            QVERIFY2(o, qPrintable(t.first));
            QCOMPARE(o->design.text, t.second);
        }
        // With both margins 0, the card's outline stays at (10, 10), 86 wide and 54 high.
        QCOMPARE(r.find(0, "shpSfondo")->box, QRectF(10, 10, 86, 54));
        QCOMPARE(r.find(0, "txtAnnotazioni")->box.top(), notesTop);
        QCOMPARE(r.find(0, "imgLogo")->picture.size(), QSize(119, 118));
        QCOMPARE(r.find(0, "imgFoto")->picture.size(), QSize(2, 2)); // the cleared photo prints white
        QVERIFY(allWhite(r.find(0, "imgFoto")->picture));
    }

    void printSettingsAreKeptOnlyWhenPrinting_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("presses"); // buttons pressed in the print window
        QTest::addColumn<QString>("finish");      // btnStampa or btnAnnulla
        QTest::addColumn<bool>("printed");        // the printer takes the page
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QRectF>("outline");
        QTest::addColumn<bool>("landscape");
        // Top 1 and left 0, with no orientation stored.
        const QByteArray stored = "[Margini Stampa]\r\nSuperiore=1\r\nSinistro=0\r\n";
        QTest::newRow("no file, print: defaults written")
            << QByteArray() << QStringList() << "btnStampa" << true
            << QByteArray("[Margini Stampa]\r\nSuperiore=0\r\nSinistro=0\r\n[Stampa Tesserino]\r\n"
                          "Orientamento=Verticale\r\n")
            << QRectF(10, 10, 86, 54) << false;
        // Three "-" on top 1 give -2 and one "+" on left 0 gives 1, so the outline moves from (10,
        // 10) to (10 + 1, 10 - 2), that is (11, 8).
        QTest::newRow("three times - from 1, landscape, print")
            << stored
            << QStringList{"btnTopMinus", "btnTopMinus", "btnTopMinus", "btnLeftPlus", "optOrizzontale"}
            << "btnStampa" << true
            << QByteArray("[Margini Stampa]\r\nSuperiore=-2\r\nSinistro=1\r\n[Stampa Tesserino]\r\n"
                          "Orientamento=Orizzontale\r\n")
            << QRectF(11, 8, 86, 54) << true;
        // Cancel prints nothing and leaves the file as it was.
        QTest::newRow("cancel keeps nothing")
            << stored << QStringList{"btnTopPlus", "btnLeftPlus", "optOrizzontale"} << "btnAnnulla" << false
            << stored << QRectF() << false;
        // Left 0 minus 2 gives -2, so x = 8 and y = 10 + 1 = 11; the settings are kept even though
        // the print fails.
        QTest::newRow("a failed print keeps the settings")
            << stored << QStringList{"btnLeftMinus", "btnLeftMinus"} << "btnStampa" << false
            << QByteArray("[Margini Stampa]\r\nSuperiore=1\r\nSinistro=-2\r\n[Stampa Tesserino]\r\n"
                          "Orientamento=Verticale\r\n")
            << QRectF(8, 11, 86, 54) << false;
        // Decimal margins, with comma or point, are written back as text; the outline is at (10 -
        // 0.5, 10 + 2.5).
        QTest::newRow("decimal margins from the file print as they are")
            << QByteArray("[Margini Stampa]\r\nSuperiore=2,5\r\nSinistro=-0.5\r\n") << QStringList()
            << "btnStampa" << true
            << QByteArray("[Margini Stampa]\r\nSuperiore=2,5\r\nSinistro=-0.5\r\n[Stampa Tesserino]\r\n"
                          "Orientamento=Verticale\r\n")
            << QRectF(9.5, 12.5, 86, 54) << false;
        // Top 100000: the outline's top is expected at 1010, not at 10 + 100000.
        QTest::newRow("a very large margin puts the card off the page")
            << QByteArray("[Margini Stampa]\r\nSuperiore=100000\r\nSinistro=0\r\n") << QStringList()
            << "btnStampa" << true
            << QByteArray("[Margini Stampa]\r\nSuperiore=100000\r\nSinistro=0\r\n[Stampa Tesserino]\r\n"
                          "Orientamento=Verticale\r\n")
            << QRectF(10, 1010, 86, 54) << false;
    }
    void printSettingsAreKeptOnlyWhenPrinting()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, presses);
        QFETCH(QString, finish);
        QFETCH(bool, printed);
        QFETCH(QByteArray, after);
        QFETCH(QRectF, outline);
        QFETCH(bool, landscape);
        if (!file.isEmpty())
            writeFile(CardSettings::filePath(), file);
        // Only btnStampa sends the page to the output.
        const bool printing = finish == QLatin1String("btnStampa");
        const Output out = throughWindow(
            "cmdStampa",
            [&](QDialog *w) {
                for (const QString &p : presses)
                    QTest::mouseClick(w->findChild<QAbstractButton *>(p), Qt::LeftButton);
                QTest::mouseClick(w->findChild<QPushButton *>(finish), Qt::LeftButton);
                // Either finishing button closes the window.
                QVERIFY(!w->isVisible());
            },
            printed);
        QCOMPARE(out.calls, printing ? 1 : 0);
        // A failed print gives the print warning, with the test failure's cause.
        QCOMPARE(boxTexts(),
                 printing && !printed
                     ? QStringList{kPrintFailed + QStringLiteral("\n\r\n\rCausa: guasto di prova.")}
                     : QStringList());
        const QByteArray association = "[Associazione]\r\n"; // written by the card at its close only
        QVERIFY(!readAll(CardSettings::filePath()).contains(association));
        QCOMPARE(readAll(CardSettings::filePath()), after);
        if (printing) {
            QCOMPARE(out.report.orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            QCOMPARE(out.report.find(0, "shpSfondo")->box, outline);
        }
    }

    // Settings that cannot be kept are reported; the card still prints.
    void printSettingsThatCannotBeKept()
    {
        const QString notKept = QStringLiteral(
            "Attenzione: non è stato possibile memorizzare i margini e l'orientamento di stampa nel file "
            "Tesserini.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
            "installazione del programma.");
        // The limit is set only between the "+" and the print, so opening the window and reading
        // the file are unaffected; it is lifted as soon as the print returns.
        std::unique_ptr<FileSizeLimit> refused;
        const Output out = throughWindow("cmdStampa", [&](QDialog *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTopPlus")), Qt::LeftButton);
            refused = std::make_unique<FileSizeLimit>(8);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
            refused.reset();
        });
        QCOMPARE(boxTexts(),
                 QStringList{notKept + QStringLiteral("\n\r\n\rErrore del sistema: File troppo grande.")});
        QCOMPARE(m_boxes.first().first, Kind::Warning);
        QCOMPARE(out.calls, 1);
        // The "+" on top 0 gives 1, so y = 11: the print takes the changed margin even though it
        // could not be written.
        QCOMPARE(out.report.find(0, "shpSfondo")->box, QRectF(10, 11, 86, 54));
        // No file existed before, and none is created.
        QVERIFY(!QFile::exists(CardSettings::filePath()));
    }

    // A margin lengthened by hand in Tesserini.ini shows whole in its field.
    void longMarginFromTheFileShowsWhole()
    {
        // Margins of 13 characters each, beyond any int, which the field must show as read.
        writeFile(CardSettings::filePath(),
                  "[Margini Stampa]\r\nSuperiore=9999999999999\r\nSinistro=-888888888888\r\n");
        QStringList cut;
        throughWindow("cmdStampa", [&](QDialog *w) {
            for (const char *name : {"txtTop", "txtLeft"}) {
                auto *field = w->findChild<QLineEdit *>(QLatin1String(name));
                // The room is the field's content width less its left and right text margins.
                const int room = field->contentsRect().width() - field->textMargins().left() -
                                 field->textMargins().right();
                // 4 pixels are left as slack; a text wider than the rest counts as cut.
                if (field->fontMetrics().horizontalAdvance(field->text()) > room - 4)
                    cut << field->text();
            }
            w->reject();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(','))));
    }

    // A margin spoilt by hand in Tesserini.ini: "-" and "+" report a conversion error and leave
    // it, printing gives the print warning without printing.
    void nonNumericMarginFromTheFile()
    {
        // Top "abc" is kept as text; left 4 is a number.
        writeFile(CardSettings::filePath(), "[Margini Stampa]\r\nSuperiore=abc\r\nSinistro=4\r\n");
        QString shown;
        const Output out = throughWindow("cmdStampa", [&](QDialog *w) {
            auto *top = w->findChild<QLineEdit *>(QStringLiteral("txtTop"));
            shown = top->text();
            // "+" and "-" on "abc" each report a conversion error and leave the text unchanged.
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTopPlus")), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTopMinus")), Qt::LeftButton);
            QCOMPARE(top->text(), QStringLiteral("abc"));
            // Left 4 becomes 5.
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnLeftPlus")), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
        });
        QCOMPARE(shown, QStringLiteral("abc"));
        // With a top margin that is not a number, nothing reaches the output.
        QCOMPARE(out.calls, 0);
        const QString conversion = QStringLiteral("'abc' non è un valore intero valido.");
        QCOMPARE(boxTexts(),
                 (QStringList{conversion, conversion,
                              kPrintFailed +
                                  QStringLiteral("\n\r\n\rCausa: Il margine \"abc\" non è un numero.")}));
        // The conversion errors are errors; the failed print is a warning.
        QCOMPARE(m_boxes[0].first, Kind::Error);
        QCOMPARE(m_boxes[2].first, Kind::Warning);
        // The settings, with left 5, are written even though nothing was printed, and top stays
        // "abc".
        QCOMPARE(readAll(CardSettings::filePath()),
                 QByteArray("[Margini Stampa]\r\nSuperiore=abc\r\nSinistro=5\r\n[Stampa Tesserino]\r\n"
                            "Orientamento=Verticale\r\n"));
    }

    // The preview is always a portrait page without margins, whatever the print settings; a
    // failure of the preview gives its own warning.
    void previewIgnoresThePrintSettings_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("shown") << true;
        QTest::newRow("failed") << false;
    }
    void previewIgnoresThePrintSettings()
    {
        QFETCH(bool, succeeds);
        // A top of 7, an invalid left margin and landscape, none of which the preview uses.
        const QByteArray file = "[Margini Stampa]\r\nSuperiore=7\r\nSinistro=abc\r\n[Stampa Tesserino]\r\n"
                                "Orientamento=Orizzontale\r\n";
        writeFile(CardSettings::filePath(), file);
        const Output out = throughWindow(
            "cmdAnteprima",
            [](QDialog *w) {
                QCOMPARE(w->windowTitle(), QStringLiteral(" Anteprima di stampa"));
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
                QVERIFY(!w->isVisible());
            },
            succeeds);
        QCOMPARE(out.calls, 1);
        QCOMPARE(out.report.orientation, QPageLayout::Portrait);
        QCOMPARE(out.report.find(0, "shpSfondo")->box, QRectF(10, 10, 86, 54));
        // The card is reset, so the preview shows the placeholder name.
        QCOMPARE(out.report.find(0, "txtTesserato")->design.text, QStringLiteral("Cognome e nome Iscritto"));
        QCOMPARE(boxTexts(),
                 succeeds ? QStringList()
                          : QStringList{kPreviewFailed + QStringLiteral("\n\r\n\rCausa: guasto di prova.")});
        // The preview writes nothing to Tesserini.ini.
        QCOMPARE(readAll(CardSettings::filePath()), file);
    }

    void busyTextShowsWhenTheButtonGoesDown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("print") << "cmdStampa";
        QTest::newRow("preview") << "cmdAnteprima";
    }
    // mousePress without a release: the busy text shows on the press itself, before any click is
    // completed.
    void busyTextShowsWhenTheButtonGoesDown()
    {
        QFETCH(QString, button);
        throughWindow(button, [](QDialog *w) {
            auto *busy = w->findChild<QLabel *>(QStringLiteral("lblAttendere"));
            QCOMPARE(busy->text(), QStringLiteral("Elaborazione in corso. Attendere..."));
            QVERIFY(busy->isHidden());
            QTest::mousePress(w->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
            QVERIFY(!busy->isHidden());
        });
    }
};

// QTEST_MAIN builds the application and runs each private slot with its _data rows; the moc
// include is needed for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestCardWindow)
#include "tst_cardwindow.moc"
