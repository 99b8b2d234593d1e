/*
 * Checks the window that attaches documents to a member, TfrmAllegaCartella, both on its own and
 * opened from the member sheet TfrmTiratori. initTestCase replaces the file dialog, the message
 * box and the opening of files with hooks; these record every request in the member lists and
 * answer from m_chosen and m_answers. init gives each test an empty program folder and a sheet
 * holding a member with two described slots, and cleanup deletes the window before the sheet. The
 * tests cover copying the chosen file into the attachments folder, the overwrite question, names
 * cut down to fit the record, "Apri" opening only files of that folder, and the handover between
 * sheet and window.
 */
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "members/windows/TfrmAllegaCartella.h"
#include "members/windows/TfrmTiratori.h"
#include "records/MemberArchive.h"
#include "storage/ProgramFolder.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/OpenURL.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The exact question asked when the attachments folder already holds a file of that name; it is
// compared whole, CR LF pairs included.
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con "
                   "lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
} // namespace

class TestAttachments : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_chosen; // what the open-file dialog returns ("" = cancelled)
    // Every request that reached the file dialog hook, in order.
    QList<FileDialogs::Request> m_dialogs;
    // The text of every message box, in order.
    QStringList m_boxes;
    // Answers handed out front first; once the list is empty the hook answers No, so an unplanned
    // question never replaces a file.
    QList<MsgBox::Answer> m_answers;
    // Every string handed to the hook for opening a file.
    QStringList m_opened;

    TfrmTiratori *m_sheet = nullptr;
    TfrmAllegaCartella *m_window = nullptr;

    // The files the user picks live in <temp>/documenti, outside the program folder, so a copy
    // into the attachments folder can be told apart from its source.
    QString source(const QString &name) const { return m_dir.path() + QStringLiteral("/documenti/") + name; }
    QLineEdit *edit(const QString &name) const { return m_window->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const { return m_window->findChild<QPushButton *>(name); }

    // The window on its own, given the slots the sheet of init() holds; its handover to the real
    // sheet is tested through the sheet's own button (handoverThroughTheSheet).
    void openWindow()
    {
        // The slots are the same as those of init's sheet: a padded name and description in slot
        // 1, only a description in slot 2, slot 3 empty.
        m_window = new TfrmAllegaCartella(m_sheet);
        m_window->setAttachments(
            {{{"  verbale.pdf ", " Verbale d'iscrizione "}, {"", "Solo descrizione"}, {}}});
        m_window->show();
    }
    // The user's round from the sheet: "cmdFile" opens the window, `act` works it.
    void throughTheSheet(const std::function<void(TfrmAllegaCartella *)> &act)
    {
        // Runs `act` once the window is shown modally. If `act` leaves it open, it is rejected so
        // that the modal loop returns and the click below comes back.
        const auto ran = Modal::whenShown<TfrmAllegaCartella>([&](TfrmAllegaCartella *w) {
            act(w);
            if (w->isVisible())
                w->reject();
        });
        QTest::mouseClick(m_sheet->findChild<QWidget *>(QStringLiteral("cmdFile")), Qt::LeftButton);
        // False when the window never appeared.
        QVERIFY(*ran);
    }
    // Clicks "btnSfoglia0<slot>", so slots 1 to 9 only, with the dialog hook set to answer
    // `chosen`.
    void sfoglia(int slot, const QString &chosen)
    {
        m_chosen = chosen;
        QTest::mouseClick(button(QStringLiteral("btnSfoglia0%1").arg(slot)), Qt::LeftButton);
    }

private slots:
    // The hooks are set once for the whole run, and each captures this object's lists.
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        FileDialogs::setTestHook([this](const FileDialogs::Request &r) {
            m_dialogs << r;
            return m_chosen;
        });
        MsgBox::setTestHook([this](MsgBox::Kind kind, const QString &text) {
            m_boxes << text;
            Q_UNUSED(kind);
            // The kind of box is not checked; only its text is.
            return m_answers.isEmpty() ? MsgBox::Answer::No : m_answers.takeFirst();
        });
        // Records the string instead of opening anything.
        TMisc::setTestHook([this](const QString &s) { m_opened << s; });
    }
    void init()
    {
        // Removing the whole temporary folder means each test starts without an attachments folder
        // and with an empty member archive.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path() + QStringLiteral("/programma"));
        setProgramFolder(m_dir.path() + QStringLiteral("/programma"));
        m_dialogs.clear();
        m_boxes.clear();
        m_answers.clear();
        m_opened.clear();
        m_sheet = new TfrmTiratori;
        m_sheet->show(); // a shown sheet is an empty sheet
        // A member with two documents described, as the search puts one on the sheet.
        Member::Record shown = m_sheet->sheetRecord();
        shown[Member::File01] = QStringLiteral("  verbale.pdf ");
        shown[Member::Desc01] = QStringLiteral(" Verbale d'iscrizione ");
        shown[Member::Desc02] = QStringLiteral("Solo descrizione");
        // Puts the record on the sheet the way a search result arrives.
        m_sheet->takeMember({0, shown});
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        delete m_sheet;
        m_sheet = nullptr;
    }

    // The window shows the slot texts trimmed, keeps the file name read-only, and enables "Apri"
    // only for a slot that has a file name.
    void showsTheSheetSlots()
    {
        openWindow();
        QCOMPARE(edit(QStringLiteral("txtFile01"))->text(), QStringLiteral("verbale.pdf"));
        QCOMPARE(edit(QStringLiteral("txtDesc01"))->text(), QStringLiteral("Verbale d'iscrizione"));
        QCOMPARE(edit(QStringLiteral("txtFile02"))->text(), QString());
        QCOMPARE(edit(QStringLiteral("txtDesc02"))->text(), QStringLiteral("Solo descrizione"));
        QVERIFY(edit(QStringLiteral("txtFile01"))->isReadOnly());
        QVERIFY(button(QStringLiteral("btnApri01"))->isEnabled());
        QVERIFY(!button(QStringLiteral("btnApri02"))->isEnabled());
        QVERIFY(!button(QStringLiteral("btnApri03"))->isEnabled());
    }

    // A name with accents and blanks. The attachments folder does not exist yet and is created by
    // the first copy, and the source is left as it was.
    void attachCopiesIntoNewFolder()
    {
        const QString name = QStringLiteral("Certificato médico Niccolò 2025.pdf");
        writeFile(source(name), "PDF nuovo");
        QVERIFY(!QDir(MemberArchive::attachmentsFolder()).exists());
        openWindow();
        sfoglia(2, source(name));

        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(int(m_dialogs[0].kind), int(FileDialogs::Request::Kind::Open));
        QCOMPARE(m_dialogs[0].title, QStringLiteral("Selezionare il file da allegare:"));
        // The filter is a description and a pattern separated by '|'.
        QCOMPARE(m_dialogs[0].filter, QStringLiteral("Tutti i file (*.*)|*"));
        QCOMPARE(edit(QStringLiteral("txtFile02"))->text(), name);
        QVERIFY(button(QStringLiteral("btnApri02"))->isEnabled());
        QCOMPARE(readAll(MemberArchive::attachmentPath(name)), QByteArray("PDF nuovo"));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(readAll(source(name)), QByteArray("PDF nuovo"));
    }

    void sameNameAsks_data()
    {
        QTest::addColumn<MsgBox::Answer>("answer");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("no keeps the older copy") << MsgBox::Answer::No << QByteArray("vecchio");
        QTest::newRow("yes replaces it") << MsgBox::Answer::Yes << QByteArray("nuovo");
    }
    // Exactly one question is asked, with the exact text; the answer decides which content the
    // folder keeps, and the name is shown either way.
    void sameNameAsks()
    {
        QFETCH(MsgBox::Answer, answer);
        QFETCH(QByteArray, kept);
        writeFile(MemberArchive::attachmentPath(QStringLiteral("tessera.jpg")), "vecchio");
        writeFile(source(QStringLiteral("tessera.jpg")), "nuovo");
        openWindow();
        m_answers = {answer};
        sfoglia(3, source(QStringLiteral("tessera.jpg")));
        QCOMPARE(m_boxes, QStringList{kOverwrite});
        QCOMPARE(readAll(MemberArchive::attachmentPath(QStringLiteral("tessera.jpg"))), kept);
        QCOMPARE(edit(QStringLiteral("txtFile03"))->text(), QStringLiteral("tessera.jpg"));
    }

    // Choosing the copy already in the attachments folder asks nothing, even with Yes queued, and
    // does not empty the file by copying it onto itself.
    void choosingTheKeptCopyLeavesItWhole()
    {
        const QString kept = MemberArchive::attachmentPath(QStringLiteral("statuto.pdf"));
        writeFile(kept, "statuto");
        openWindow();
        m_answers = {MsgBox::Answer::Yes};
        sfoglia(1, kept);
        QCOMPARE(readAll(kept), QByteArray("statuto"));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(edit(QStringLiteral("txtFile01"))->text(), QStringLiteral("statuto.pdf"));
    }

    // An empty answer from the dialog stands for Cancel.
    void cancelledDialogChangesNothing()
    {
        openWindow();
        sfoglia(1, QString());
        QCOMPARE(edit(QStringLiteral("txtFile01"))->text(), QStringLiteral("verbale.pdf"));
        QVERIFY(!QDir(MemberArchive::attachmentsFolder()).exists());
        QVERIFY(m_boxes.isEmpty());
    }

    // A plain file in place of the attachments folder makes the copy fail; the chosen name is
    // still shown and no message appears.
    void failedCopyKeepsTheNameSilently()
    {
        // A plain file where the attachments folder should be.
        writeFile(m_dir.path() + QStringLiteral("/programma/Documenti_Allegati"), "x");
        writeFile(source(QStringLiteral("a.txt")), "a");
        openWindow();
        sfoglia(2, source(QStringLiteral("a.txt")));
        QCOMPARE(edit(QStringLiteral("txtFile02"))->text(), QStringLiteral("a.txt"));
        QVERIFY(m_boxes.isEmpty());
    }

    // The delete picture clears the slot's name only: the description stays and so does the file
    // on disk.
    void deletePictureEmptiesOnlyTheName()
    {
        const QString kept = MemberArchive::attachmentPath(QStringLiteral("verbale.pdf"));
        writeFile(kept, "verbale");
        openWindow();
        QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("imgCancella01")), Qt::LeftButton);
        QCOMPARE(edit(QStringLiteral("txtFile01"))->text(), QString());
        QVERIFY(!button(QStringLiteral("btnApri01"))->isEnabled());
        QTest::mouseClick(button(QStringLiteral("btnApplica")), Qt::LeftButton);
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(m_window->attachments()[0].file, QString());
        QCOMPARE(m_window->attachments()[0].description, QStringLiteral("Verbale d'iscrizione"));
        QCOMPARE(readAll(kept), QByteArray("verbale"));
    }

    // The real open-file dialog lists every file of a folder, those without a dot in their name too.
    void browseDialogListsFilesWithoutADot()
    {
        // Uses the real QFileDialog: the hook is taken away here and put back, as initTestCase set
        // it, after the click.
        writeFile(source(QStringLiteral("LEGGIMI")), "leggimi");
        writeFile(source(QStringLiteral("nota.txt")), "nota");
        FileDialogs::setTestHook(nullptr);
        openWindow();
        QStringList listed;
        bool seen = false;
        // The click blocks inside the dialog's own loop, so a timer firing every 10 ms looks for
        // the modal dialog from within that loop.
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        // Capturing the locals by reference works because the click below returns only after the
        // dialog has closed.
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped first so that the handler acts on the dialog only once.
            poll->stop();
            seen = true;
            dialog->setDirectory(source(QString()));
            // The folder is read in the background: wait until its files are listed.
            auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
            QElapsedTimer clock;
            clock.start();
            // Waits up to 10 s for at least two rows, then 100 ms more for any late ones.
            while (view && clock.elapsed() < 10000 && view->model()->rowCount(view->rootIndex()) < 2)
                QTest::qWait(20);
            QTest::qWait(100);
            for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            // The user types the name and presses Open.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QStringLiteral("LEGGIMI"));
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's Open button does
            if (dialog->isVisible())
                dialog->reject(); // never left waiting
        });
        poll->start();
        QTest::mouseClick(button(QStringLiteral("btnSfoglia01")), Qt::LeftButton);
        // Deleted only after the click has returned, once the handler can no longer run.
        delete poll;
        FileDialogs::setTestHook([this](const FileDialogs::Request &r) {
            m_dialogs << r;
            return m_chosen;
        });
        // False means the dialog never appeared and nothing below was exercised.
        QVERIFY(seen);
        // Sorted because only the set of names is checked, not the view's order.
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("LEGGIMI"), QStringLiteral("nota.txt")}));
        QCOMPARE(edit(QStringLiteral("txtFile01"))->text(), QStringLiteral("LEGGIMI"));
        QCOMPARE(readAll(MemberArchive::attachmentPath(QStringLiteral("LEGGIMI"))), QByteArray("leggimi"));
    }

    // A chosen file whose name the member record cannot hold is copied under a name it can hold;
    // that name is shown, stored with the member and opened by "Apri" after a reload.
    void unstorableNameIsCopiedUnderOneThatFits_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("kept");
        // Each Greek letter becomes '_': 13 of them before the blank and 7 after, while the blank
        // and ".pdf" stay.
        QTest::newRow("Greek letters") << QStringLiteral("Πιστοποιητικό ιατρικό.pdf")
                                       << QString(13, QLatin1Char('_')) + QLatin1Char(' ') +
                                              QString(7, QLatin1Char('_')) + QStringLiteral(".pdf");
        // Ω becomes '_', while €, the curly quotes and the rest, all held by Windows-1252, stay.
        QTest::newRow("Windows-1252 signs kept")
            << QStringLiteral("Ωmega € “2025”.odt") << QStringLiteral("_mega € “2025”.odt");
        // 251 letters plus ".pdf" make 255 characters; the kept name is 250, cut in the letters so
        // that ".pdf" stays.
        QTest::newRow("over 250 characters") << QString(251, QLatin1Char('a')) + QStringLiteral(".pdf")
                                             << QString(246, QLatin1Char('a')) + QStringLiteral(".pdf");
    }
    // Goes the user's whole way: choose through the sheet and apply, save the member, move away
    // with "cmdNuovo" and back with "cmdPrimo", then open the document with "Apri".
    void unstorableNameIsCopiedUnderOneThatFits()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, kept);
        writeFile(source(chosen), "documento");
        throughTheSheet([&](TfrmAllegaCartella *w) {
            m_chosen = source(chosen);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnSfoglia01")), Qt::LeftButton);
            QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("txtFile01"))->text(), kept);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnApplica")), Qt::LeftButton);
        });
        QCOMPARE(readAll(MemberArchive::attachmentPath(kept)), QByteArray("documento"));

        // Saved with the member, then read back from the archive.
        m_sheet->field(QStringLiteral("txtTiratore"))->setText(QStringLiteral("ROSSI MARIO"));
        Member::Record record = m_sheet->sheetRecord();
        // The archive is empty after init, so the first record is appended at index 0.
        QCOMPARE(MemberArchive::append(record).valueOr(-1), qint64(0));
        QVERIFY(MemberArchive::read(0, record));
        QTest::mouseClick(m_sheet->findChild<QWidget *>(QStringLiteral("cmdNuovo")), Qt::LeftButton);
        QCOMPARE(m_sheet->attachments()[0].file, QString());
        QTest::mouseClick(m_sheet->findChild<QWidget *>(QStringLiteral("cmdPrimo")), Qt::LeftButton);
        QCOMPARE(m_sheet->attachments()[0].file, kept);

        throughTheSheet([](TfrmAllegaCartella *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnApri01")), Qt::LeftButton);
        });
        QCOMPARE(m_opened.size(), 1);
        // Strips the double quotes around the path handed to the open hook (see
        // apriHandsTheQuotedPath).
        const QString opened = m_opened[0].mid(1, m_opened[0].size() - 2);
        QCOMPARE(readAll(opened), QByteArray("documento"));
    }

    // A damaged or crafted archive may name a file outside the attachments folder: "Apri" opens
    // only files of the folder itself.
    void apriOpensOnlyFilesOfTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a file of the folder") << "verbale.pdf" << true;
        // The rows cover a relative path climbing out of the folder, an absolute path, the parent
        // folder itself, and a link inside the folder that points at a file in the program folder.
        QTest::newRow("a path out of it") << "../unins000.dll" << false;
        QTest::newRow("a path from the root") << "/etc/passwd" << false;
        QTest::newRow("the parent folder") << ".." << false;
        QTest::newRow("a link out of it") << "collegamento" << false;
    }
    void apriOpensOnlyFilesOfTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        writeFile(MemberArchive::attachmentPath(QStringLiteral("verbale.pdf")), "verbale");
        // programFolder() ends with a separator, as the path compared in apriHandsTheQuotedPath
        // shows.
        writeFile(programFolder() + QStringLiteral("unins000.dll"), "segreto");
        QFile::link(programFolder() + QStringLiteral("unins000.dll"),
                    MemberArchive::attachmentPath(QStringLiteral("collegamento")));
        m_window = new TfrmAllegaCartella(m_sheet);
        m_window->setAttachments({{{name, QString()}, {}, {}}});
        m_window->show();
        QTest::mouseClick(button(QStringLiteral("btnApri01")), Qt::LeftButton);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
    }

    void apriHandsTheQuotedPath()
    {
        openWindow();
        QTest::mouseClick(button(QStringLiteral("btnApri01")), Qt::LeftButton);
        // The whole path inside the attachments folder, wrapped in double quotes.
        QCOMPARE(m_opened, QStringList{QLatin1Char('"') + programFolder() +
                                       QStringLiteral("Documenti_Allegati/verbale.pdf\"")});
    }

    // The sheet's slots reach the window trimmed; "Applica e chiudi" writes the window's slots back
    // into the sheet, trimmed; "Annulla" and the close box leave the sheet as it was.
    void handoverThroughTheSheet_data()
    {
        // An empty button name stands for the close box.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("written");
        QTest::newRow("Applica e chiudi") << "btnApplica" << true;
        QTest::newRow("Annulla") << "btnAnnulla" << false;
        QTest::newRow("close box") << "" << false;
    }
    void handoverThroughTheSheet()
    {
        QFETCH(QString, button);
        QFETCH(bool, written);
        throughTheSheet([&](TfrmAllegaCartella *w) {
            const auto edit = [w](const char *name) {
                return w->findChild<QLineEdit *>(QLatin1String(name));
            };
            QCOMPARE(edit("txtFile01")->text(), QStringLiteral("verbale.pdf"));
            QCOMPARE(edit("txtDesc01")->text(), QStringLiteral("Verbale d'iscrizione"));
            QCOMPARE(edit("txtFile02")->text(), QString());
            QCOMPARE(edit("txtDesc02")->text(), QStringLiteral("Solo descrizione"));
            edit("txtDesc03")->setText(QStringLiteral("  Modulo privacy  "));
            edit("txtFile03")->setText(QStringLiteral(" privacy.pdf"));
            if (button.isEmpty())
                w->close();
            else
                QTest::mouseClick(w->findChild<QPushButton *>(button), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        // Slot 3 is written back, trimmed, only by "Applica e chiudi"; slot 1 stays as it was in
        // every case.
        QCOMPARE(m_sheet->attachments()[2].description,
                 written ? QStringLiteral("Modulo privacy") : QString());
        QCOMPARE(m_sheet->attachments()[2].file, written ? QStringLiteral("privacy.pdf") : QString());
        QCOMPARE(m_sheet->attachments()[0].file, QStringLiteral("verbale.pdf"));
    }
};

// Creates the application and runs each private slot, with init and cleanup around each test.
QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
