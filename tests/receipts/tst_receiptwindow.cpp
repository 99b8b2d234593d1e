// The receipts work area through its real windows: the year menu, and the receipt window's
// numbering, amount entry, save checks, saving, browsing, duplicating and closing.
#include "WindowTestSupport.h"
#include "app/AppTestSupport.h"

#include "app/windows/Application.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/WindowSet.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/windows/TfrmMenuRicevute.h"
#include "receipts/windows/TfrmRicevuta.h"
#include "records/YearFile.h"
#include "reports/windows/SearchWindow.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "widgets/FieldConventions.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using MsgBox::Kind;
using namespace Receipt;

namespace {

// Base of the access message; the tests add a cause after it, either kFolderInTheWay or the line
// about the start number in nuovoNumbers. Paragraphs in these messages are parted by "\n\r\n\r",
// not by a plain newline.
const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma.");
// The reason the access message adds when a folder stands where the year file should be.
const QString kFolderInTheWay =
    QStringLiteral("\n\r\n\rErrore del sistema: Al posto del file c'è una cartella.");
// The Information text Salva shows after it appends a new receipt; kUpdated is shown instead when
// the receipt on show is rewritten in place.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// The Information text each navigation button shows when the year file holds no receipt.
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna ricevuta.");

// The dd/MM/yyyy form matches what the window puts in its date fields, so a fresh receipt, a
// duplicate and an untouched date picker can all be compared against it.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A stored receipt whose texts all name it.
Record stored(const QString &number)
{
    // Every text but the dates and the sport carries the number, so a receipt read back can be
    // told apart by any field. The words are "PAROLE n", never the words of n, so a test can see
    // when the window rewrites them. Example: stored("2") gives Intero "2,50", Pagatore "Pagatore
    // 2" and ImpLettere "PAROLE 2".
    Record r;
    r[NumRic] = number;
    r[Data] = QStringLiteral("05/03/2024");
    r[Importo] = number;
    r[Cents] = QStringLiteral("50");
    r[CentLettere] = QStringLiteral("50");
    r[Intero] = number + QStringLiteral(",50");
    r[ImpLettere] = QStringLiteral("PAROLE ") + number;
    r[Pagatore] = QStringLiteral("Pagatore ") + number;
    r[CodFisc] = QStringLiteral("CF") + number;
    r[Sport] = QStringLiteral("Nuoto");
    r[Dal] = QStringLiteral("01/03/2024");
    r[Al] = QStringLiteral("31/03/2024");
    r[Ricevente01] = QStringLiteral("A.S.D. Storica");
    return r;
}

} // namespace

// Each slot starts from init: a fresh temporary program folder, a recorder for message boxes and a
// receipt window open on year 2024 that is shown and active. The helpers reach widgets through
// their object names, and storedField reads the year file byte by byte.
class TestReceiptWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned here and destroyed in cleanup before the box recorder.
    std::unique_ptr<TfrmRicevuta> m_window;
    // The tests read m_boxes->boxes as a list of (kind, text) pairs in the order the boxes came,
    // and clear it to ignore earlier boxes.
    std::unique_ptr<BoxRecorder> m_boxes;

    // Short access to the window under test, so each check stays on one line.
    TfrmRicevuta *w() { return m_window.get(); }
    // Returns null for names that are not edit fields, such as the words label.
    QLineEdit *f(const char *name) { return m_window->field(QLatin1String(name)); }
    // Edit fields give their text; any other name is read from the label of that name, as for
    // txtImpLettere. This lets one list mix both kinds.
    QString text(const char *name)
    {
        if (QLineEdit *e = f(name))
            return e->text();
        return m_window->label(QLatin1String(name))->text();
    }
    // The QVERIFY2 returns only from this helper, so a button that is not found records a failure
    // while the calling slot keeps running.
    void click(const char *name)
    {
        auto *b = m_window->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY2(b, name);
        b->click();
    }
    // The file of 2024, the year init opens; the path sits in the test's program folder, as
    // yearMenu checks for 2025.
    QString yearPath() { return YearFile::pathFor(QStringLiteral("2024")); }
    // Appends one record per number in list order, so the n-th number lands at record n-1 and is
    // shown at position n.
    void appendStored(const QStringList &numbers)
    {
        for (const QString &n : numbers)
            QVERIFY(YearFile(yearPath()).append(stored(n)).ok());
    }
    // The stored field as it lies in the year file: length byte, then the text bytes.
    QByteArray storedField(int record, int field)
    {
        // Reads the whole file on every call, so the result always reflects what is on disk right
        // now.
        const QByteArray bytes = readAll(yearPath());
        // Byte offset of the field: whole records before it plus the field's offset inside a
        // record. Example: record 1, field Data lies at kRecordSize plus Data's offset.
        const qsizetype at = qsizetype(record) * kRecordSize + kFields[size_t(field)].offset;
        // A record beyond the end gives a marker text, so the QCOMPARE that follows fails with a
        // readable value instead of empty bytes.
        if (at >= bytes.size())
            return QByteArray("<missing>");
        // Keeps the length byte and that many bytes after it, so expected values start with the
        // length: "05/03/2024" compares as "\x0a05/03/2024". A short file gives fewer bytes and
        // the compare fails.
        return bytes.mid(at, 1 + quint8(bytes.at(at)));
    }
    // Fills exactly the seven fields the Salva checks ask for, with a real date in each date
    // field; the amount and the other fields stay as they were.
    void fillComplete()
    {
        f("txtNumRic")->setText(QStringLiteral("7"));
        f("txtData")->setText(QStringLiteral("05/03/2024"));
        f("txtPagatore")->setText(QStringLiteral("Rossi Mario"));
        f("txtCodFisc")->setText(QStringLiteral("RSSMRA80A01H501U"));
        f("txtSport")->setText(QStringLiteral("Nuoto"));
        f("txtDal")->setText(QStringLiteral("01/03/2024"));
        f("txtAl")->setText(QStringLiteral("31/03/2024"));
    }
    // Gives the text only when exactly one box of that kind came; otherwise a marker listing every
    // box text, so a QCOMPARE shows what really appeared.
    QString onlyBox(Kind kind)
    {
        if (m_boxes->boxes.size() != 1 || m_boxes->boxes.first().first != kind)
            return QStringLiteral("<not one box of that kind: %1>")
                .arg(m_boxes->texts().join(QLatin1Char('|')));
        return m_boxes->boxes.first().second;
    }

private slots:
    // Shared set-up for the window tests, run once before any slot.
    void initTestCase() { corvallaWindowTestInit(); }

    // Runs before every slot: year and settings files of one slot never reach the next, since each
    // gets its own program folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Set before the window is made, so its year and settings paths fall inside the temporary
        // folder.
        setProgramFolder(m_dir->path());
        m_boxes = std::make_unique<BoxRecorder>();
        m_window = std::make_unique<TfrmRicevuta>();
        m_window->openYear(QStringLiteral("2024"));
        m_window->show();
        // The window must be active, or the focusWidget checks in the slots would see no focus at
        // all.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The temporary folder stays until the next init replaces it with a new one.
    void cleanup()
    {
        m_window.reset();
        m_boxes.reset();
    }

    // Year "24" or nothing: a warning and the year menu stays; a four-digit year opens its file in
    // the receipt window, without creating it.
    void yearMenu_data()
    {
        // Each row gives the text typed in the year field and whether the receipt window should
        // open on it.
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("opens");
        QTest::newRow("two digits") << "24" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("four digits") << "2025" << true;
    }
    // Runs the year menu against the window set, so opening and leaving can be checked on every
    // window of it at once.
    void yearMenu()
    {
        QFETCH(QString, year);
        QFETCH(bool, opens);
        // Hides the fixture's window so its visibility below reflects only what the menu did.
        m_window->hide();
        TfrmAvvio mainMenu;
        TfrmMenuRicevute menu;
        // The window set lets the menu hand control to the receipt window or back to the main
        // menu.
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({&mainMenu, &menu, w()}));
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto *yearField = menu.findChild<QLineEdit *>(QStringLiteral("txtAnnoPreventivi"));
        // The field starts on the current year while no year has been opened yet, and has the
        // focus.
        QCOMPARE(yearField->text(), QString::number(QDate::currentDate().year()));
        QCOMPARE(menu.openedYear(), QString());
        QCOMPARE(menu.focusWidget(), yearField);

        yearField->setText(year);
        menu.findChild<QPushButton *>(QStringLiteral("btnApriPreventivi"))->click();
        // Two digits and an empty field give the same warning and leave the menu where it is.
        if (!opens) {
            QCOMPARE(onlyBox(Kind::Warning), QStringLiteral("Attenzione: indicare l'anno solare utilizzando "
                                                            "quattro cifre."));
            QVERIFY(menu.isVisible());
            QVERIFY(!w()->isVisible());
            QCOMPARE(menu.openedYear(), QString());
            // Leaving without a year goes back to the main menu.
            QTest::mouseClick(menu.findChild<QWidget *>(QStringLiteral("imgEsci")), Qt::LeftButton);
            QVERIFY(!menu.isVisible());
            QVERIFY(mainMenu.isVisible());
            return;
        }
        // No box at all on success: the year opens silently.
        QCOMPARE(m_boxes->boxes.size(), 0);
        QVERIFY(!menu.isVisible());
        QVERIFY(w()->isVisible());
        QVERIFY(!mainMenu.isVisible());
        QCOMPARE(menu.openedYear(), QStringLiteral("2025"));
        QCOMPARE(w()->windowTitle(), QStringLiteral(" Corvalla - Archivio ricevute anno 2025"));
        // The year file is the year plus ".ric" in the program folder, and opening the year does
        // not create it.
        QCOMPARE(w()->yearFilePath(), QDir(m_dir->path()).filePath(QStringLiteral("2025.ric")));
        QVERIFY(!QFile::exists(w()->yearFilePath()));

        // The next visit starts again from the current year.
        w()->hide();
        menu.show();
        QCOMPARE(yearField->text(), QString::number(QDate::currentDate().year()));
        QCOMPARE(menu.openedYear(), QString());
    }

    // The year field takes digits only, whether typed or pasted; Enter goes to "Apri".
    void yearMenu_yearFieldTakesDigitsOnly()
    {
        // A standalone menu is enough here: no window set is needed to test the field and the
        // Enter key.
        TfrmMenuRicevute menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto *yearField = menu.findChild<QLineEdit *>(QStringLiteral("txtAnnoPreventivi"));
        yearField->setFocus();
        yearField->clear();
        // Typed keys are filtered one at a time: "2a0 2.5" keeps only its digits and gives "2025".
        QTest::keyClicks(yearField, QStringLiteral("2a0 2.5"));
        QCOMPARE(yearField->text(), QStringLiteral("2025"));
        yearField->clear();
        // A block inserted at once is refused whole when it holds a non-digit: "20x5" leaves the
        // field empty, not "205".
        yearField->insert(QStringLiteral("20x5"));
        QCOMPARE(yearField->text(), QString());
        // Enter in the field moves the focus to the Apri button instead of opening the year.
        QTest::keyClick(yearField, Qt::Key_Return);
        QCOMPARE(menu.focusWidget(), menu.findChild<QPushButton *>(QStringLiteral("btnApriPreventivi")));
    }

    void help_data()
    {
        // The help opens from both places; each row says which one.
        QTest::addColumn<bool>("fromYearMenu");
        QTest::newRow("year menu") << true;
        QTest::newRow("receipt window") << false;
    }
    // withModalWindow runs the first action, hands the modal window that opens to the second, and
    // returns that window's name. Both rows expect the same help window and text.
    void help()
    {
        QFETCH(bool, fromYearMenu);
        TfrmMenuRicevute menu;
        QString title;
        QString helpText;
        // Reads the help window's title and text while it is still open.
        auto read = [&](QWidget *window) {
            title = window->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
            helpText = window->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"))->toPlainText();
        };
        if (fromYearMenu) {
            menu.show();
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QCOMPARE(withModalWindow(
                         [&] {
                             QTest::mouseClick(menu.findChild<QWidget *>(QStringLiteral("imgGuida")),
                                               Qt::LeftButton);
                         },
                         read),
                     QByteArray("TfrmGuida"));
        } else {
            QCOMPARE(withModalWindow([&] { click("cmdGuida"); }, read), QByteArray("TfrmGuida"));
        }
        // Both ways lead to the same help window, with the same title and text.
        QCOMPARE(title, QStringLiteral("App Stampa Ricevute"));
        QVERIFY(helpText.contains(QStringLiteral("COPIA PER IL PAGATORE")));
    }

    void showingStartsANewReceipt()
    {
        writeFile(ReceiptSettings::filePath(), "[Ricevente]\r\nRigo 1=A.S.D. Corvalla\r\nRigo 3=Roma\r\n");
        // A filled receipt before hide and show proves that showing clears it.
        fillComplete();
        f("txtImporto")->setText(QStringLiteral("12"));
        w()->hide();
        w()->show();
        QCOMPARE(text("txtRicevente01"), QStringLiteral("A.S.D. Corvalla"));
        QCOMPARE(text("txtRicevente02"), QString());
        QCOMPARE(text("txtRicevente03"), QStringLiteral("Roma"));
        // Every payer and amount field is cleared, along with the position, which shows no stored
        // receipt.
        for (const char *empty : {"txtNumRic", "txtPagatore", "txtCodFisc", "txtSport", "txtDal", "txtAl",
                                  "txtImporto", "txtImpLettere", "txtIntero", "lblPosizione"})
            QVERIFY2(text(empty).isEmpty(), empty);
        // The issue date and the two cents fields are never left empty on a new receipt.
        QCOMPARE(text("txtData"), today());
        QCOMPARE(text("txtCents"), QStringLiteral("00"));
        QCOMPARE(text("txtCentLettere"), QStringLiteral("00"));
        QCOMPARE(w()->focusWidget(), f("txtPagatore"));
        QCOMPARE(w()->findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Pronto per archiviare una nuova ricevuta..."));
        // Showing opens no year file.
        QVERIFY(!QFile::exists(yearPath()));
        // Fields with no edit box are skipped. Each box is limited to its stored width, and every
        // box but the two amount boxes has the optional colour.
        for (int i = 0; i < FieldCount; ++i)
            if (QLineEdit *e = w()->field(fieldName(i))) {
                QCOMPARE(e->maxLength(), fieldWidth(i));
                const bool amount = i == Importo || i == Cents;
                // The focused box is skipped, since its background may differ while it has the
                // focus.
                if (e != w()->focusWidget())
                    QCOMPARE(Conventions::fieldBackground(e),
                             amount ? QColor(Qt::white) : Conventions::kOptionalColour);
            }
    }

    // Enter walks the fields in one ring, the date fields included.
    void enterRing()
    {
        // The last entry repeats the first: Enter on the cents box goes back to the first receiver
        // line.
        const char *ring[] = {"txtRicevente01", "txtRicevente02", "txtRicevente03", "txtRicevente04",
                              "txtNumRic",      "txtData",        "txtPagatore",    "txtCodFisc",
                              "txtSport",       "txtDal",         "txtAl",          "txtPraticante",
                              "txtLuogoNasc",   "txtDataNasc",    "txtIndirizzo",   "txtImporto",
                              "txtCents",       "txtRicevente01"};
        f(ring[0])->setFocus();
        // Each Return goes to the widget that has the focus now, so the ring is followed as a user
        // would press it.
        for (size_t i = 1; i < std::size(ring); ++i) {
            QTest::keyClick(w()->focusWidget(), Qt::Key_Return);
            QCOMPARE(w()->focusWidget()->objectName(), QLatin1String(ring[i]));
        }
    }

    // The three dates are picked, never typed: a key opens the picker and the picked date goes
    // into that field only; Backspace empties the field.
    void dateFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("issue date") << "txtData";
        QTest::newRow("period start") << "txtDal";
        QTest::newRow("period end") << "txtAl";
    }
    // All three date fields hold the same old date, so a date that lands in the wrong field would
    // show.
    void dateFields()
    {
        QFETCH(QString, field);
        for (const char *name : {"txtData", "txtDal", "txtAl"})
            f(name)->setText(QStringLiteral("01/01/2020"));
        QLineEdit *date = w()->field(field);
        date->setFocus();
        // Any key opens the picker. Its import button, pressed with nothing picked, gives today's
        // date.
        const QByteArray picker =
            withModalWindow([&] { QTest::keyClick(date, Qt::Key_5); },
                            [&](QWidget *window) {
                                window->findChild<QPushButton *>(QStringLiteral("btnImportaData"))->click();
                            });
        QCOMPARE(picker, QByteArray("TfrmCalendario"));
        for (const char *name : {"txtData", "txtDal", "txtAl"})
            QCOMPARE(text(name), field == QLatin1String(name) ? today() : QStringLiteral("01/01/2020"));
        // Backspace is the one key that edits a date field: it empties it.
        QTest::keyClick(date, Qt::Key_Backspace);
        QCOMPARE(date->text(), QString());
    }

    // The words follow every change of the euros box, however the text arrives; the box takes
    // digits only, however they arrive.
    void wordsFollowTheEuros_data()
    {
        // "how" chooses typing, pasting, dropping or replacing all the text; euros and words are
        // expected after it, with a "5" typed first.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("euros");
        QTest::addColumn<QString>("words");
        QTest::newRow("typed") << "type"
                               << "120"
                               << "5120"
                               << "CINQUEMILACENTOVENTI";
        QTest::newRow("letters typed are ignored") << "type"
                                                   << "1a2"
                                                   << "512"
                                                   << "CINQUECENTODODICI";
        // The box stops at eight digits: "5" then "123456789" keeps "51234567".
        QTest::newRow("typed beyond eight digits") << "type"
                                                   << "123456789"
                                                   << "51234567"
                                                   << "CINQUANTUNOMILIONIDUECENTOTRENTAQUATTROMILACINQUECENTO"
                                                      "SESSANTASETTE";
        QTest::newRow("pasted") << "paste"
                                << "250"
                                << "5250"
                                << "CINQUEMILADUECENTOCINQUANTA";
        // A pasted block holding a non-digit is refused whole, so only the first "5" stays.
        QTest::newRow("letters pasted are refused") << "paste"
                                                    << "12a"
                                                    << "5"
                                                    << "CINQUE";
        QTest::newRow("dropped") << "drop"
                                 << "00"
                                 << "500"
                                 << "CINQUECENTO";
        QTest::newRow("letters dropped are refused") << "drop"
                                                     << "1,5"
                                                     << "5"
                                                     << "CINQUE";
        // Leading zeros stay in the box, but the words are those of the value: "007" gives SETTE.
        QTest::newRow("leading zeros") << "replace"
                                       << "007"
                                       << "007"
                                       << "SETTE";
        QTest::newRow("zeros") << "replace"
                               << "000"
                               << "000"
                               << "ZERO";
        // An empty box gives empty words, not ZERO.
        QTest::newRow("emptied") << "replace"
                                 << ""
                                 << ""
                                 << "";
    }
    void wordsFollowTheEuros()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, euros);
        QFETCH(QString, words);
        QLineEdit *box = f("txtImporto");
        box->setFocus();
        // A first digit, typed into the empty box, already gives its words; the row's text then
        // comes after it.
        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(this->text("txtImpLettere"), QStringLiteral("CINQUE"));
        // end(false) puts the cursor after the "5" with nothing selected, so typed, pasted and
        // dropped text is added after it.
        box->end(false);
        if (how == QLatin1String("type")) {
            QTest::keyClicks(box, text);
        } else if (how == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(text);
            box->paste();
        } else if (how == QLatin1String("drop")) {
            QMimeData mime;
            mime.setText(text);
            // The drop point is near the right edge, so the dropped text lands after the "5": "00"
            // gives "500".
            const QPointF at(box->width() - 4, box->height() / 2);
            // A drag-enter comes before the drop, as in a real drag.
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
        } else {
            // Replace mode removes the "5" first, so the row's text is the whole of the box.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        }
        // The words are checked after the text; in every row they follow the box as it ends up.
        QCOMPARE(box->text(), euros);
        QCOMPARE(this->text("txtImpLettere"), words);
    }

    // The cents copy follows the cents box; leaving the box completes it.
    void centsBox_data()
    {
        // copyWhileTyping is the cents copy after each key; onLeaving is both cents fields once
        // the focus leaves the box.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copyWhileTyping");
        QTest::addColumn<QString>("onLeaving");
        // One digit is completed on the right: "5" becomes "50", the copy with it.
        QTest::newRow("one digit") << "5"
                                   << "5"
                                   << "50";
        QTest::newRow("two digits") << "05"
                                    << "05"
                                    << "05";
        // An empty box becomes "00" on leaving.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "00";
        QTest::newRow("letters ignored") << "x7"
                                         << "7"
                                         << "70";
    }
    void centsBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, copyWhileTyping);
        QFETCH(QString, onLeaving);
        QLineEdit *cents = f("txtCents");
        cents->setFocus();
        // Select all and Delete empty the box first, so only the row's keys count.
        cents->selectAll();
        QTest::keyClick(cents, Qt::Key_Delete);
        QTest::keyClicks(cents, typed);
        QCOMPARE(text("txtCentLettere"), copyWhileTyping);
        // Moving the focus away is what makes the box complete its text.
        f("txtPagatore")->setFocus();
        QCOMPARE(cents->text(), onLeaving);
        QCOMPARE(text("txtCentLettere"), onLeaving);
        // A letter inserted over the whole text is refused, and the completed value stays.
        cents->selectAll();
        cents->insert(QStringLiteral("a"));
        QCOMPARE(cents->text(), onLeaving);
    }

    void clickOnTheWordsExplainsThem()
    {
        // The words are a label the user cannot type in; a click explains this and moves the focus
        // to the euros box.
        QTest::mouseClick(w()->label(QStringLiteral("txtImpLettere")), Qt::LeftButton);
        QCOMPARE(onlyBox(Kind::Information), QStringLiteral("Digitare l'importo in cifre nella casella del "
                                                            "Totale.\n\r\n\rL'importo in lettere apparirà in "
                                                            "automatico."));
        QCOMPARE(w()->focusWidget(), f("txtImporto"));
    }

    void taxCode_data()
    {
        // Each row gives the keys typed, the text the field shows and the check window the button
        // opens.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("check");
        // The leading blank does not appear and the letters become capitals.
        QTest::newRow("tax code in lower case") << " rssmra80a01h501u"
                                                << "RSSMRA80A01H501U" << QByteArray("TfrmCodFisc");
        // Eleven digits open the VAT number check; anything else, even an empty field, opens the
        // tax code check.
        QTest::newRow("VAT number") << "12345678903"
                                    << "12345678903" << QByteArray("TfrmPartitaIva");
        QTest::newRow("nothing") << ""
                                 << "" << QByteArray("TfrmCodFisc");
    }
    // The check window receives the field's text and, closed untouched, leaves the field as it
    // was.
    void taxCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, check);
        QLineEdit *code = f("txtCodFisc");
        code->setFocus();
        QTest::keyClicks(code, typed);
        QCOMPARE(code->text(), shown);
        QString inWindow;
        QCOMPARE(withModalWindow([&] { click("btnCodFisc"); },
                                 [&](QWidget *window) {
                                     // The two check windows name their field differently, so both
                                     // names are tried.
                                     auto *e = window->findChild<QLineEdit *>(QStringLiteral("txtCodFisc"));
                                     if (!e)
                                         e = window->findChild<QLineEdit *>(QStringLiteral("txtPartitaIva"));
                                     inWindow = e ? e->text() : QStringLiteral("<no field>");
                                 }),
                 check);
        QCOMPARE(inWindow, shown);
        QCOMPARE(code->text(), shown);
    }

    // Salva completes the amount first (kept even when a check fails), then runs the checks in
    // their order; the first failing one warns, takes the focus and nothing is written.
    void salvaChecksInOrder_data()
    {
        // "emptied" lists the fields to clear; an entry "name=value" sets that value instead, as
        // the blanks-only row does.
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("badDate");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        // The fields in the order Salva checks them; each row clears from one field onwards, so
        // every earlier check passes and that field is the first to fail.
        const QStringList all{"txtNumRic", "txtData", "txtPagatore", "txtCodFisc",
                              "txtSport",  "txtDal",  "txtAl"};
        QTest::newRow("everything empty") << all << QString() << "txtNumRic"
                                          << "Attenzione: per salvare la scheda è necessario indicare il "
                                             "numero progressivo della ricevuta.";
        QTest::newRow("issue date")
            << all.mid(1) << QString() << "txtData"
            << "Attenzione: per salvare la scheda è necessario indicare la data di emissione della ricevuta.";
        // Payer onwards is cleared and the issue date is a date that does not exist, so the date
        // check, which comes before the payer check, is the one that fails.
        QTest::newRow("issue date that does not exist")
            << all.mid(2) << "31/02/2024"
            << "txtData"
            << "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               "indicare "
               "una data valida nel formato gg/mm/anno.";
        QTest::newRow("payer")
            << all.mid(2) << QString() << "txtPagatore"
            << "Attenzione: per salvare la scheda è necessario indicare il nome del pagatore.";
        QTest::newRow("tax code")
            << all.mid(3) << QString() << "txtCodFisc"
            << "Attenzione: per salvare la scheda è necessario indicare il codice fiscale del pagatore.";
        QTest::newRow("sport")
            << all.mid(4) << QString() << "txtSport"
            << "Attenzione: per salvare la scheda è necessario indicare l'attività sportiva "
               "praticata.";
        QTest::newRow("period start") << all.mid(5) << QString() << "txtDal"
                                      << "Attenzione: per salvare la scheda è necessario indicare la data di "
                                         "inizio del periodo a cui il "
                                         "pagamento si riferisce.";
        QTest::newRow("period end") << all.mid(6) << QString() << "txtAl"
                                    << "Attenzione: per salvare la scheda è necessario indicare la data di "
                                       "scadenza del periodo a cui il "
                                       "pagamento si riferisce.";
        // A field holding only blanks counts as empty.
        QTest::newRow("blanks only") << QStringList{"txtPagatore=   "} << QString() << "txtPagatore"
                                     << "Attenzione: per salvare la scheda è necessario indicare il nome del "
                                        "pagatore.";
    }
    void salvaChecksInOrder()
    {
        QFETCH(QStringList, emptied);
        QFETCH(QString, badDate);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        fillComplete();
        // indexOf gives -1 without "=", and the field is then emptied.
        for (const QString &name : emptied) {
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            w()->field(name.left(eq))->setText(eq < 0 ? QString() : name.mid(eq + 1));
        }
        if (!badDate.isEmpty())
            f("txtData")->setText(badDate);
        // The cents box keeps the focus, so the "50" checked below comes from Salva itself and not
        // from leaving the box.
        f("txtCents")->setFocus();
        f("txtCents")->setText(QStringLiteral("5"));
        click("cmdSalva");
        QCOMPARE(onlyBox(Kind::Warning), message);
        QCOMPARE(w()->focusWidget(), w()->field(focus));
        // Nothing was written: the year file stays empty or absent, and no position is shown.
        QCOMPARE(readAll(yearPath()), QByteArray());
        QCOMPARE(text("lblPosizione"), QString());
        // The completed amount stays.
        QCOMPARE(text("txtImporto"), QStringLiteral("0"));
        QCOMPARE(text("txtCents"), QStringLiteral("50"));
        QCOMPARE(text("txtCentLettere"), QStringLiteral("50"));
        QCOMPARE(text("txtIntero"), QStringLiteral("0,50"));
        QCOMPARE(text("txtImpLettere"), QStringLiteral("ZERO"));
    }

    // What Salva stores: the completed amount with the words of the stored euros, every field
    // trimmed and cut to its width; a new receipt is appended at the end.
    void salvaStoresTheCompletedAmount_data()
    {
        // The expected values are stored fields as storedField returns them, the first byte being
        // the length of the text.
        QTest::addColumn<QString>("euros");
        QTest::addColumn<QString>("cents");
        QTest::addColumn<QByteArray>("storedEuros");
        QTest::addColumn<QByteArray>("storedCents");
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("one cent digit") << "120"
                                        << "5"
                                        << QByteArray("\x03"
                                                      "120")
                                        << QByteArray("\x02"
                                                      "50")
                                        << QByteArray("\x06"
                                                      "120,50")
                                        << QByteArray("\x0a"
                                                      "CENTOVENTI");
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << QByteArray("\x01"
                                                     "0")
                                       << QByteArray("\x02"
                                                     "00")
                                       << QByteArray("\x04"
                                                     "0,00")
                                       << QByteArray("\x04"
                                                     "ZERO");
        // The stored euros keep their leading zeros, while the words are those of the value: "007"
        // is stored as SETTE.
        QTest::newRow("leading zeros") << "007"
                                       << "99"
                                       << QByteArray("\x03"
                                                     "007")
                                       << QByteArray("\x02"
                                                     "99")
                                       << QByteArray("\x06"
                                                     "007,99")
                                       << QByteArray("\x05"
                                                     "SETTE");
        // Eight digits are the whole width of the box; one cent digit is stored as "10" and the
        // whole amount as "54454454,10".
        QTest::newRow("eight digits")
            << "54454454"
            << "1"
            << QByteArray("\x08"
                          "54454454")
            << QByteArray("\x02"
                          "10")
            << QByteArray("\x0b"
                          "54454454,10")
            << QByteArray("\x53"
                          "CINQUANTAQUATTROMILIONIQUATTROCENTOCINQUANTAQUATTROMILAQUATTRO"
                          "CENTOCINQUANTAQUATTRO");
    }
    void salvaStoresTheCompletedAmount()
    {
        QFETCH(QString, euros);
        QFETCH(QString, cents);
        QFETCH(QByteArray, storedEuros);
        QFETCH(QByteArray, storedCents);
        QFETCH(QByteArray, whole);
        QFETCH(QByteArray, words);
        // One receipt is stored first, so the new one must land at record 1 and be shown at
        // position 2.
        appendStored({QStringLiteral("1")});
        fillComplete();
        // Sixty characters go past the payer's width; only the first fifty are stored.
        f("txtPagatore")->setText(QString(60, u'P'));
        // Blanks around the address are trimmed: ten characters are stored.
        f("txtIndirizzo")->setText(QStringLiteral(" Via Roma 1 "));
        f("txtImporto")->setText(euros);
        f("txtCents")->setText(cents);
        click("cmdSalva");
        QCOMPARE(onlyBox(Kind::Information), kInserted);
        QCOMPARE(text("lblPosizione"), QStringLiteral("2"));
        // Exactly one record was added, with nothing else written.
        QCOMPARE(readAll(yearPath()).size(), 2 * kRecordSize);
        QCOMPARE(storedField(1, Importo), storedEuros);
        QCOMPARE(storedField(1, Cents), storedCents);
        QCOMPARE(storedField(1, CentLettere), storedCents);
        QCOMPARE(storedField(1, Intero), whole);
        QCOMPARE(storedField(1, ImpLettere), words);
        QCOMPARE(storedField(1, Pagatore), char(50) + QByteArray(50, 'P'));
        QCOMPARE(storedField(1, Indirizzo), QByteArray("\x0aVia Roma 1"));
        QCOMPARE(storedField(1, Data), QByteArray("\x0a"
                                                  "05/03/2024"));
        // The receipt already stored is untouched.
        QCOMPARE(storedField(0, NumRic), QByteArray("\x01"
                                                    "1"));
    }

    // A receipt on show is rewritten in place, even when its number was changed; a failed write
    // reports the access message as a warning and keeps every receipt.
    void salvaUpdatesTheReceiptOnShow()
    {
        // Three receipts; Primo then Avanti shows the second, at position 2.
        appendStored({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        const QByteArray before = readAll(yearPath());
        click("cmdPrimo");
        click("cmdAvanti");
        QCOMPARE(text("lblPosizione"), QStringLiteral("2"));
        // A new number does not make it a new receipt: the position decides which record is
        // rewritten.
        f("txtNumRic")->setText(QStringLiteral("40"));
        click("cmdSalva");
        QCOMPARE(onlyBox(Kind::Information), kUpdated);
        QCOMPARE(text("lblPosizione"), QStringLiteral("2"));
        const QByteArray after = readAll(yearPath());
        // Records 1 and 3 are byte for byte as before; only the middle one changed.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.left(kRecordSize), before.left(kRecordSize));
        QCOMPARE(after.mid(2 * kRecordSize), before.mid(2 * kRecordSize));
        // The number is stored as typed, "40".
        QCOMPARE(storedField(1, NumRic), QByteArray("\x02"
                                                    "40"));
        // The stored words were not those of the stored euros: saving states the euros in words.
        QCOMPARE(storedField(1, ImpLettere), QByteArray("\x03"
                                                        "DUE"));

        // The year file disappears and a folder takes its name: the save fails, nothing is lost.
        QVERIFY(QFile::remove(yearPath()));
        QVERIFY(QDir().mkpath(yearPath()));
        // Earlier boxes are cleared, so onlyBox sees only the failed save.
        m_boxes->boxes.clear();
        click("cmdSalva");
        // A failed write is a Warning here, while Nuovo reports the same message as an Error.
        QCOMPARE(onlyBox(Kind::Warning), kAccess + kFolderInTheWay);
        QVERIFY(QFileInfo(yearPath()).isDir());
    }

    // Nuovo: the start number plus the receipts in the year file, whatever numbers they carry.
    void nuovoNumbers_data()
    {
        // "-" writes no settings; any other text becomes the start number in the settings.
        QTest::addColumn<QString>("start"); // "-": no settings file
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("number"); // "": refused with the access message
        QTest::newRow("no settings, no year file") << "-" << QStringList() << "1";
        // Five receipts and an empty start give 6, as 1 plus five; the "40" among the numbers does
        // not change the count.
        QTest::newRow("renumbered receipt ignored") << "" << QStringList{"1", "2", "40", "4", "5"} << "6";
        QTest::newRow("start 100") << "100" << QStringList{"100", "101"} << "102";
        // Only the count of receipts matters, not their numbers: start 50 plus three gives 53.
        QTest::newRow("start 50, three receipts") << "50" << QStringList{"a", "b", "c"} << "53";
        QTest::newRow("start 0") << "0" << QStringList() << "0";
        // The start is read as a whole number, so "007" gives 7.
        QTest::newRow("start with leading zeros") << "007" << QStringList() << "7";
        // A start that is not a whole number gives no number and an error that quotes it.
        QTest::newRow("start not a whole number") << "12,5" << QStringList{"1"} << "";
        QTest::newRow("start of letters") << "abc" << QStringList() << "";
    }
    void nuovoNumbers()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, numbers);
        QFETCH(QString, number);
        if (start != QLatin1String("-"))
            QVERIFY(Ini::write(ReceiptSettings::filePath(), QStringLiteral("Numerazione Ricevute"),
                               QStringLiteral("Inizio"), start));
        appendStored(numbers);
        // A stored receipt on show makes sure Nuovo leaves it: the position must be cleared.
        if (!numbers.isEmpty()) { // a stored receipt on show
            click("cmdPrimo");
            QCOMPARE(text("lblPosizione"), QStringLiteral("1"));
            m_boxes->boxes.clear();
        }
        // The receiver line and a full receipt are set before Nuovo, so what it keeps and what it
        // clears can both be seen.
        f("txtRicevente01")->setText(QStringLiteral("A.S.D. Corvalla"));
        fillComplete();
        f("txtImporto")->setText(QStringLiteral("30"));

        click("cmdNuovo");
        if (number.isEmpty())
            QCOMPARE(onlyBox(Kind::Error),
                     kAccess +
                         QStringLiteral("\n\r\n\rCausa: Il numero iniziale \"%1\" non è un numero intero.")
                             .arg(start));
        else
            QCOMPARE(m_boxes->boxes.size(), 0);
        // When the start is refused the number stays empty, yet the checks below show the receipt
        // was cleared all the same.
        QCOMPARE(text("txtNumRic"), number);
        // Nuovo creates the year file even when it holds no receipt.
        QVERIFY(QFile::exists(yearPath()));
        // The receipt was cleared before it was numbered; the heading stays.
        QCOMPARE(text("txtRicevente01"), QStringLiteral("A.S.D. Corvalla"));
        QCOMPARE(text("txtData"), today());
        for (const char *empty : {"txtPagatore", "txtCodFisc", "txtSport", "txtDal", "txtAl", "txtImporto",
                                  "txtImpLettere", "lblPosizione"})
            QVERIFY2(text(empty).isEmpty(), empty);
        QCOMPARE(text("txtCents"), QStringLiteral("00"));
        QCOMPARE(text("txtCentLettere"), QStringLiteral("00"));
        // A cleared receipt shows the whole amount as "0,00" while the euros stay empty.
        QCOMPARE(text("txtIntero"), QStringLiteral("0,00"));
        QCOMPARE(w()->focusWidget(), f("txtPagatore"));
    }

    // Another copy of the program stores a receipt between Nuovo and Salva: the new receipt takes
    // the next free number when it is stored, and the user is told which. A number typed over the
    // one Nuovo gave is stored as typed.
    void salvaNumbersAgainWhenTheYearGrew_data()
    {
        // An empty "typed" keeps the number Nuovo gave; any other value is typed over it.
        QTest::addColumn<QString>("typed"); // "": the number Nuovo gave is kept
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("boxes");
        // Nuovo gave 3, another program then stored a third receipt, so the number stored is 4,
        // one more than the receipts now in the file.
        const QString taken =
            QStringLiteral("Attenzione: il numero 3 è stato assegnato nel frattempo a un'altra "
                           "ricevuta.\n\r\n\rLa ricevuta corrente è stata archiviata con il "
                           "numero 4.");
        QTest::newRow("number from Nuovo") << ""
                                           << "4" << QStringList{taken, kInserted};
        // A number typed by hand is stored as it is, even when Nuovo's number has been taken.
        QTest::newRow("number typed") << "3/bis"
                                      << "3/bis" << QStringList{kInserted};
    }
    void salvaNumbersAgainWhenTheYearGrew()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, boxes);
        // Two receipts, so Nuovo gives 3.
        appendStored({"1", "2"});
        click("cmdNuovo");
        QCOMPARE(text("txtNumRic"), QStringLiteral("3"));
        fillComplete();
        f("txtNumRic")->setText(typed.isEmpty() ? QStringLiteral("3") : typed);
        // Appending straight to the file stands for another copy of the program storing a receipt.
        appendStored({"3"}); // the other program
        click("cmdSalva");
        // The texts are compared in order: the renumbering warning comes before the inserted
        // message.
        QCOMPARE(m_boxes->texts(), boxes);
        QCOMPARE(text("txtNumRic"), stored);
        QCOMPARE(w()->position(), QStringLiteral("4"));
        // The fourth record holds the stored number after its length byte: "4" gives "\x014".
        QCOMPARE(storedField(3, NumRic), QByteArray(1, char(stored.size())) + stored.toLatin1());
    }

    // A year file that cannot be opened stops Nuovo before anything is cleared.
    void nuovoWithAnUnreadableYearFile()
    {
        // A folder at the year file's path cannot be opened as a file.
        QVERIFY(QDir().mkpath(yearPath()));
        f("txtPagatore")->setText(QStringLiteral("Rossi"));
        click("cmdNuovo");
        // Nuovo gives up before clearing the receipt: the payer stays and no number is given.
        QCOMPARE(onlyBox(Kind::Error), kAccess + kFolderInTheWay);
        QCOMPARE(text("txtPagatore"), QStringLiteral("Rossi"));
        QCOMPARE(text("txtNumRic"), QString());
    }

    void navigationOnAnEmptyYear_data()
    {
        // shownBefore is the position on show before the year file is emptied; an empty value
        // skips that step.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("first") << "cmdPrimo"
                               << ""
                               << "";
        QTest::newRow("last") << "cmdUltimo"
                              << ""
                              << "";
        QTest::newRow("next") << "cmdAvanti"
                              << ""
                              << "";
        QTest::newRow("previous") << "cmdIndietro"
                                  << ""
                                  << "";
        // A stale "next" clears the position, while a stale "previous" keeps the 5 on show; both
        // show the empty-year message.
        QTest::newRow("next from a stale position") << "cmdAvanti"
                                                    << "5"
                                                    << "";
        QTest::newRow("previous from a stale position") << "cmdIndietro"
                                                        << "5"
                                                        << "5";
    }
    void navigationOnAnEmptyYear()
    {
        QFETCH(QString, button);
        QFETCH(QString, shownBefore);
        QFETCH(QString, shownAfter);
        if (!shownBefore.isEmpty()) {
            // The year file emptied behind the window's back while its last receipt is on show.
            appendStored({"1", "2", "3", "4", "5"});
            click("cmdUltimo");
            QCOMPARE(text("lblPosizione"), shownBefore);
            QVERIFY(QFile::resize(yearPath(), 0));
            m_boxes->boxes.clear();
        }
        click(qPrintable(button));
        // Every row gives exactly the one empty-year message.
        QCOMPARE(onlyBox(Kind::Information), kEmpty);
        QCOMPARE(text("lblPosizione"), shownAfter);
        // Looking into a year creates its empty file.
        QCOMPARE(QFileInfo(yearPath()).size(), qint64(0));
        QVERIFY(QFileInfo(yearPath()).isFile());
    }

    void navigationOnAFullYear_data()
    {
        // "from" is the one-based position on show before the click; "to" the one-based position
        // after it.
        QTest::addColumn<int>("from"); // 0: new receipt
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("to"); // 0: nothing happens
        QTest::newRow("new, next") << 0 << "cmdAvanti" << 1;
        // From a new receipt, Avanti, Indietro and Primo all go to the first receipt, and Ultimo
        // to the last.
        QTest::newRow("new, previous") << 0 << "cmdIndietro" << 1;
        QTest::newRow("new, first") << 0 << "cmdPrimo" << 1;
        QTest::newRow("new, last") << 0 << "cmdUltimo" << 3;
        QTest::newRow("1, next") << 1 << "cmdAvanti" << 2;
        QTest::newRow("3, previous") << 3 << "cmdIndietro" << 2;
        // At either end Avanti and Indietro do nothing, not even show a box, and the edit that was
        // not saved stays.
        QTest::newRow("3, next at the end") << 3 << "cmdAvanti" << 0;
        QTest::newRow("1, previous at the start") << 1 << "cmdIndietro" << 0;
        QTest::newRow("3, first") << 3 << "cmdPrimo" << 1;
    }
    void navigationOnAFullYear()
    {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, to);
        // The numbers are 11, 22 and 33, so the n-th receipt carries 11 times n.
        appendStored({QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")});
        // A damaged tail of half a receipt is never shown.
        QFile file(yearPath());
        QVERIFY(file.open(QIODevice::Append));
        // Five hundred bytes after the third record; navigation still ends at the third.
        file.write(QByteArray(500, 'z'));
        file.close();
        // showReceipt takes a zero-based record index; the position shown is one more.
        if (from > 0) {
            Record r;
            QVERIFY(YearFile(yearPath()).read(from - 1, r));
            w()->showReceipt(from - 1, r);
        }
        // An edit that is not saved, to show whether navigation replaced the receipt on show.
        f("txtIndirizzo")->setText(QStringLiteral("non salvato"));

        click(qPrintable(button));
        QCOMPARE(m_boxes->boxes.size(), 0);
        if (to == 0) {
            QCOMPARE(text("lblPosizione"), QString::number(from));
            QCOMPARE(text("txtIndirizzo"), QStringLiteral("non salvato"));
            return;
        }
        // Example: to 2 gives "22", the number, payer and whole amount of the second receipt.
        const QString n = QString::number(11 * to);
        QCOMPARE(text("lblPosizione"), QString::number(to));
        QCOMPARE(w()->currentReceipt()[NumRic], n);
        QCOMPARE(text("txtPagatore"), QStringLiteral("Pagatore ") + n);
        QCOMPARE(text("txtRicevente01"), QStringLiteral("A.S.D. Storica"));
        QCOMPARE(text("txtIntero"), n + QStringLiteral(",50"));
        QCOMPARE(text("txtCentLettere"), QStringLiteral("50"));
        // The stored receipts have no address, so showing one clears the edit that was not saved.
        QCOMPARE(text("txtIndirizzo"), QString());
        // The words shown are those of the euros shown.
        QCOMPARE(text("txtImpLettere"), to == 1   ? QStringLiteral("UNDICI")
                                        : to == 2 ? QStringLiteral("VENTIDUE")
                                                  : QStringLiteral("TRENTATRE"));
    }

    // "previous" on the first receipt does not even count the year file (here gone since).
    void previousOnTheFirstReceiptOpensNothing()
    {
        // One receipt, shown at position 1.
        appendStored({"1"});
        click("cmdPrimo");
        QCOMPARE(text("lblPosizione"), QStringLiteral("1"));
        // With the file gone, any count of its receipts would bring back a box or an empty file.
        QVERIFY(QFile::remove(yearPath()));
        m_boxes->boxes.clear();
        click("cmdIndietro");
        QCOMPARE(m_boxes->boxes.size(), 0);
        // The file is not made again: Indietro on the first receipt stops before touching the
        // year.
        QVERIFY(!QFile::exists(yearPath()));
    }

    void duplicate()
    {
        // Duplica with no stored receipt on show only warns, and does not create the year file.
        click("cmdDuplica");
        QCOMPARE(
            onlyBox(Kind::Warning),
            QStringLiteral("Attenzione: questa funzione serve a duplicare una ricevuta che è già stata "
                           "salvata in archivio.\n\r\n\rVisualizzare la ricevuta da duplicare e fare clic "
                           "sul pulsante Duplica."));
        QVERIFY(!QFile::exists(yearPath()));

        // The last of three receipts goes on show, with its date edited and not saved.
        appendStored({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        click("cmdUltimo");
        f("txtData")->setText(QStringLiteral("01/01/2020"));
        m_boxes->boxes.clear();
        click("cmdDuplica");
        QCOMPARE(
            onlyBox(Kind::Information),
            QStringLiteral("E' ora possibile apportare le proprie modifiche alla ricevuta corrente.\n\r\n\r"
                           "Al termine premere Salva per registrare i dati in archivio."));
        // The copy is a new receipt: no position and no number, and the issue date is today
        // whatever was shown before.
        QCOMPARE(text("lblPosizione"), QString());
        QCOMPARE(text("txtNumRic"), QString());
        QCOMPARE(text("txtData"), today());
        // Payer and heading come with the copy.
        QCOMPARE(text("txtPagatore"), QStringLiteral("Pagatore 3"));
        QCOMPARE(text("txtRicevente01"), QStringLiteral("A.S.D. Storica"));
        // The focus goes to the number, the one field the copy lacks.
        QCOMPARE(w()->focusWidget(), f("txtNumRic"));

        // No number, no save; with one, the copy is appended.
        m_boxes->boxes.clear();
        // The copy goes through the same Salva checks; the empty number fails first.
        click("cmdSalva");
        QCOMPARE(onlyBox(Kind::Warning),
                 QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                "il numero progressivo della ricevuta."));
        f("txtNumRic")->setText(QStringLiteral("4"));
        m_boxes->boxes.clear();
        click("cmdSalva");
        QCOMPARE(onlyBox(Kind::Information), kInserted);
        // The copy is appended as the fourth record and shown at position 4; the receipt it came
        // from stays as it was.
        QCOMPARE(text("lblPosizione"), QStringLiteral("4"));
        QCOMPARE(storedField(3, Pagatore), QByteArray("\x0aPagatore 3"));
        QCOMPARE(storedField(2, NumRic), QByteArray("\x01"
                                                    "3"));
    }

    // "Trova" opens the receipt search on the year on show; the receipt
    // double-clicked there is shown as a stored receipt, its record position with it.
    void trovaShowsTheChosenReceipt()
    {
        // Three receipts in the year on show, and a payer typed but not saved.
        appendStored({"1", "2", "3"});
        f("txtPagatore")->setText(QStringLiteral("non salvato"));
        const QByteArray seen = withModalWindow(
            [&] { click("cmdTrova"); },
            [&](QWidget *window) {
                auto *search = qobject_cast<SearchWindow *>(window);
                // The search is typed in lower case and still finds "Pagatore 2".
                QTest::keyClicks(search->findChild<QLineEdit *>(QStringLiteral("txtPagatore")), "pagatore 2");
                search->findChild<QPushButton *>(QStringLiteral("btnCerca"))->click();
                auto *list = search->findChild<QListView *>(QStringLiteral("lstRecords"));
                const QRect r = list->visualRect(list->model()->index(0, 0));
                // A single click on the first result selects it; the double-click then chooses it
                // and closes the search.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            });
        // The search window is named TfrmTrovaRic.
        QCOMPARE(seen, QByteArray("TfrmTrovaRic"));
        // The chosen receipt replaces the payer that was not saved.
        QCOMPARE(text("txtPagatore"), QStringLiteral("Pagatore 2"));
        QCOMPARE(text("txtNumRic"), QStringLiteral("2"));
        // position() gives the one-based position of the receipt on show, here the second record.
        QCOMPARE(w()->position(), QStringLiteral("2"));
    }

    // The receiver lines are written, trimmed, when the window closes, and the main menu comes
    // back; a settings file that cannot be written is reported.
    void closingWritesTheHeading()
    {
        // The window set lets Esci bring back the main menu.
        TfrmAvvio mainMenu;
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({&mainMenu, w()}));
        // Blanks around the first line are trimmed when the lines are written.
        f("txtRicevente01")->setText(QStringLiteral("  A.S.D. Corvalla  "));
        f("txtRicevente04")->setText(QStringLiteral("C.F. 97000000000"));
        click("cmdEsci");
        QCOMPARE(m_boxes->boxes.size(), 0);
        QVERIFY(!w()->isVisible());
        QVERIFY(mainMenu.isVisible());
        // headingLines is zero-based: index 0 is the first line and index 3 the fourth.
        const ReceiptSettings::HeadingLines lines = ReceiptSettings::headingLines();
        QCOMPARE(lines[0], QStringLiteral("A.S.D. Corvalla"));
        // The second line, never filled, is written empty.
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[3], QStringLiteral("C.F. 97000000000"));

        // A folder at the settings path makes the write fail on the next close.
        QVERIFY(QFile::remove(ReceiptSettings::filePath()));
        QVERIFY(QDir().mkpath(ReceiptSettings::filePath()));
        // Closing directly, not through Esci, writes the heading as well.
        w()->show();
        w()->close();
        // One warning about the heading, and the window closes anyway.
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().first, Kind::Warning);
        QVERIFY(m_boxes->boxes.first().second.startsWith(
            QStringLiteral("Attenzione: non è stato possibile salvare l'intestazione")));
        QVERIFY(!w()->isVisible());
    }
};

// One executable runs every slot of the class, each between init and cleanup.
QTEST_MAIN(TestReceiptWindow)
#include "tst_receiptwindow.moc"
