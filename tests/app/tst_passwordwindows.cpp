/*
 * Drives the password access window, the password change window and the main menu as one connected
 * window set. The password file is written fresh into a new temporary program folder before each
 * test. Access tests type into the password field, then check whether the menu appears or which
 * message box BoxRecorder captured. Change tests open the change window from the access window,
 * fill its three fields, and compare the messages, field contents, focus and the file's bytes
 * afterwards. Some tests make reading or writing fail by changing permissions or limiting file
 * size inside scoped guards.
 */
#include "AppTestSupport.h"
#include "WindowTestSupport.h"
#include "app/Crypt.h"
#include "app/PasswordMessages.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/TfrmCambiaPassword.h"
#include "app/windows/TfrmPassword.h"
#include "app/windows/WindowSet.h"
#include "storage/ProgramFolder.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {
// Written by init as the starting password file; refused changes compare the file back to these
// exact bytes, and the accepted login rows depend on it.
const QByteArray kShipped = "[Accesso]\r\nValore=55C7DA576CD9AE90C591F27CFFDD\r\n"; // ISCRIZIONESOCI

} // namespace

class tst_PasswordWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfrmPassword> access;
    std::unique_ptr<TfrmCambiaPassword> change;
    std::unique_ptr<TfrmAvvio> menu;

    // Returns null when no child of that type has the name; callers use the result directly, so
    // the names must match the windows' widgets.
    QLineEdit *edit(QWidget *w, const char *name)
    {
        return w->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QPushButton *button(QWidget *w, const char *name)
    {
        return w->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // The path comes from the program folder, so these two helpers work only after init has set
    // it.
    void writePasswordFile(const QByteArray &content) { writeFile(Crypt::passwordFilePath(), content); }
    QByteArray passwordFile() { return readAll(Crypt::passwordFilePath()); }

    // Types into the access window and presses OK or Enter.
    void login(const QString &typed, bool byEnter)
    {
        QLineEdit *field = edit(access.get(), "txtPassword");
        // Focusing and clearing first means typing lands in an empty field even after an earlier
        // attempt left text behind or moved focus.
        field->setFocus();
        field->clear();
        typeText(field, typed);
        if (byEnter)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::mouseClick(button(access.get(), "cmdOK"), Qt::LeftButton);
    }

    void openChangeWindow()
    {
        // The helper itself checks that the click swapped the two windows, so each change test
        // starts with the change window showing and the access window hidden.
        QTest::mouseClick(button(access.get(), "btnCambiaPassword"), Qt::LeftButton);
        QVERIFY(change->isVisible());
        QVERIFY(!access->isVisible());
    }

    void fillChange(const QString &oldText, const QString &newText, const QString &confirm)
    {
        // Filled in order old, new, confirmation, matching the order in which the change window's
        // fields are laid out for Enter.
        typeText(edit(change.get(), "txtPasswordOld"), oldText);
        typeText(edit(change.get(), "txtPasswordNew"), newText);
        typeText(edit(change.get(), "txtConferma"), confirm);
    }

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // The folder is set and the file written before any window is constructed, so the windows
        // never see an empty folder.
        setProgramFolder(dir->path());
        writePasswordFile(kShipped);
        access = std::make_unique<TfrmPassword>();
        change = std::make_unique<TfrmCambiaPassword>();
        menu = std::make_unique<TfrmAvvio>();
        // All three windows are connected, so access can hand over to the menu and to the change
        // window, and the change window back to access.
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({access.get(), change.get(), menu.get()}));
        access->show();
        QVERIFY(QTest::qWaitForWindowExposed(access.get()));
    }

    void cleanup()
    {
        // Windows go first, then the program folder is cleared, and the directory is deleted last,
        // so nothing refers to a removed folder.
        menu.reset();
        change.reset();
        access.reset();
        setProgramFolder(QString());
        dir.reset();
    }

    void access_opensReadyForTyping()
    {
        QCOMPARE(access->focusWidget(), edit(access.get(), "txtPassword"));
        // The window is made active before checking the highlight band, so the band is tested in
        // the state a user would see.
        QApplication::setActiveWindow(access.get());
        QVERIFY(QTest::qWaitForWindowActive(access.get()));
        QVERIFY(access->findChild<QWidget *>(QStringLiteral("effPassword"))->isVisible());
        QVERIFY(!button(access.get(), "cmdOK")->isEnabled());
        QCOMPARE(edit(access.get(), "txtPassword")->echoMode(), QLineEdit::Password);
    }

    void access_okFollowsTrimmedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // OK follows the trimmed text: blanks and tabs alone keep it disabled, while one letter
        // enables it even when padded with blanks.
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("tab and blank") << QStringLiteral("\t ") << false;
        QTest::newRow("one letter") << QStringLiteral("a") << true;
        QTest::newRow("letter in blanks") << QStringLiteral("  a  ") << true;
    }
    void access_okFollowsTrimmedText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QLineEdit *field = edit(access.get(), "txtPassword");
        typeText(field, typed);
        QCOMPARE(button(access.get(), "cmdOK")->isEnabled(), enabled);
        QTest::keyClick(field, Qt::Key_Backspace, Qt::NoModifier);
        // After clearing, the empty field must disable OK again, whatever the row enabled.
        field->clear();
        QVERIFY(!button(access.get(), "cmdOK")->isEnabled());
    }

    void access_enterOnBlanksDoesNothing()
    {
        BoxRecorder boxes;
        // Enter on blanks alone is ignored: no box appears and the access window stays.
        login(QStringLiteral("    "), true);
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(access->isVisible());
        QVERIFY(!menu->isVisible());
    }

    void access_login_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("accepted");
        // The rows show that the comparison ignores case and surrounding blanks, but not an inner
        // blank, a missing letter or an accented letter in place of a plain one.
        QTest::newRow("lower case, OK") << QStringLiteral("iscrizionesoci") << false << true;
        QTest::newRow("upper case, Enter") << QStringLiteral("ISCRIZIONESOCI") << true << true;
        QTest::newRow("mixed case in blanks") << QStringLiteral("  IscrizioneSoci ") << false << true;
        QTest::newRow("one letter short") << QStringLiteral("iscrizionesoc") << false << false;
        QTest::newRow("inner blank") << QStringLiteral("iscrizione soci") << true << false;
        QTest::newRow("accented letter") << QStringLiteral("iscrizionesocì") << false << false;
    }
    void access_login()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(bool, accepted);
        BoxRecorder boxes;
        login(typed, byEnter);
        if (accepted) {
            QVERIFY(boxes.boxes.isEmpty());
            QVERIFY(menu->isVisible());
            QVERIFY(menu->windowState() & Qt::WindowMaximized);
            QVERIFY(!access->isVisible());
        } else {
            // A refusal shows exactly one plain box, empties the field and puts focus back on it.
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].first, MsgBox::Kind::Plain);
            QCOMPARE(boxes.boxes[0].second, PasswordMessages::wrongPassword());
            QVERIFY(edit(access.get(), "txtPassword")->text().isEmpty());
            QCOMPARE(access->focusWidget(), edit(access.get(), "txtPassword"));
            QVERIFY(access->isVisible());
            QVERIFY(!menu->isVisible());
        }
    }

    void access_storedValueProblems_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fieldKept");
        // A value that cannot be decoded gives the read error plus a cause and keeps the typed
        // text. A file without the key behaves like a wrong password and empties the field.
        QTest::newRow("corrupt value")
            << QByteArray("[Accesso]\r\nValore=ISCRIZIONESOCI\r\n")
            << PasswordMessages::readError() +
                   QStringLiteral("\n\r\n\rCausa: Il file della password è danneggiato.")
            << true;
        QTest::newRow("no key") << QByteArray("[Accesso]\r\n") << PasswordMessages::wrongPassword() << false;
    }
    void access_storedValueProblems()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(bool, fieldKept);
        writePasswordFile(file);
        BoxRecorder boxes;
        login(QStringLiteral("iscrizionesoci"), false);
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(edit(access.get(), "txtPassword")->text().isEmpty(), !fieldKept);
        QVERIFY(access->isVisible());
        QVERIFY(!menu->isVisible());
    }

    void access_missingFileRefusesEverything()
    {
        // A missing file refuses even the shipped password with the plain wrong-password message.
        QVERIFY(QFile::remove(Crypt::passwordFilePath()));
        BoxRecorder boxes;
        login(QStringLiteral("iscrizionesoci"), false);
        QCOMPARE(boxes.texts(), QStringList{PasswordMessages::wrongPassword()});
        QVERIFY(!QFile::exists(Crypt::passwordFilePath())); // never created by reading
    }

    void access_unreadableFileShowsReadError()
    {
        // The file is left with no permissions; the guard applies only around the login, and the
        // message adds the system's own error text while the typed password stays in the field.
        QVERIFY(QFile::setPermissions(Crypt::passwordFilePath(), QFileDevice::Permissions()));
        BoxRecorder boxes;
        {
            FilePermissionsEnforced enforced;
            login(QStringLiteral("iscrizionesoci"), false);
        }
        QCOMPARE(boxes.texts(), QStringList{PasswordMessages::readError() +
                                            QStringLiteral("\n\r\n\rErrore del sistema: Permesso negato.")});
        QCOMPARE(edit(access.get(), "txtPassword")->text(), QStringLiteral("iscrizionesoci"));
        QVERIFY(!menu->isVisible());
    }

    void access_esciEndsProgram()
    {
        // The exit button ends the program and leaves the access window hidden.
        QVERIFY(endsProgram([this] { QTest::mouseClick(button(access.get(), "cmdEsci"), Qt::LeftButton); }));
        QVERIFY(!access->isVisible());
    }

    void change_opensEmptyEachTime()
    {
        openChangeWindow();
        QCOMPARE(change->focusWidget(), edit(change.get(), "txtPasswordOld"));
        fillChange(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        // The window is left with text in all three fields, then reopened; every field must be
        // empty again, OK disabled and focus on the old-password field.
        QTest::mouseClick(button(change.get(), "cmdEsci"), Qt::LeftButton);
        openChangeWindow();
        for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
            QVERIFY2(edit(change.get(), name)->text().isEmpty(), name);
        QVERIFY(!button(change.get(), "cmdOK")->isEnabled());
        QCOMPARE(change->focusWidget(), edit(change.get(), "txtPasswordOld"));
    }

    void change_okNeedsAllThree_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("enabled");
        // OK is enabled only when all three fields hold non-blank text; one blank or empty field
        // disables it.
        QTest::newRow("all three") << "a"
                                   << "b"
                                   << "c" << true;
        QTest::newRow("old blank") << "  "
                                   << "b"
                                   << "c" << false;
        QTest::newRow("new empty") << "a"
                                   << ""
                                   << "c" << false;
        QTest::newRow("confirmation blank") << "a"
                                            << "b"
                                            << " " << false;
    }
    void change_okNeedsAllThree()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirm);
        QFETCH(bool, enabled);
        openChangeWindow();
        fillChange(oldText, newText, confirm);
        QCOMPARE(button(change.get(), "cmdOK")->isEnabled(), enabled);
    }

    void change_enterGoesRound()
    {
        openChangeWindow();
        // The old-password field appears twice so that ring[i + 1] wraps from the confirmation
        // back to the start when i is 2.
        QWidget *const ring[] = {edit(change.get(), "txtPasswordOld"), edit(change.get(), "txtPasswordNew"),
                                 edit(change.get(), "txtConferma"), edit(change.get(), "txtPasswordOld")};
        const QString bands[] = {QStringLiteral("effPasswordOld"), QStringLiteral("effPasswordNew"),
                                 QStringLiteral("effConferma"), QStringLiteral("effPasswordOld")};
        QApplication::setActiveWindow(change.get());
        QVERIFY(QTest::qWaitForWindowActive(change.get()));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(change->focusWidget(), ring[i]);
            QTest::keyClick(ring[i], Qt::Key_Return);
            QCOMPARE(change->focusWidget(), ring[i + 1]);
            // After each Return, exactly one of the three bands is visible: the one belonging to
            // the field that just took focus.
            for (const QString &band : {bands[0], bands[1], bands[2]})
                QCOMPARE(change->findChild<QWidget *>(band)->isVisible(), band == bands[i + 1]);
        }
    }

    void change_refused_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emptied"); // fields emptied, in order
        QTest::addColumn<QString>("focus");
        // A wrong old password empties only the old field and focuses it; the new and confirmation
        // texts survive.
        QTest::newRow("wrong old") << "iscrizione"
                                   << "nuova"
                                   << "nuova" << PasswordMessages::wrongOldPassword() << "txtPasswordOld"
                                   << "txtPasswordOld";
        // The confirmation is compared with case, unlike the stored password: lower and upper case
        // of the same word are refused.
        QTest::newRow("confirmation in other case")
            << "iscrizionesoci"
            << "nuova"
            << "NUOVA" << PasswordMessages::notConfirmed() << "txtPasswordNew txtConferma"
            << "txtPasswordNew";
        // The leading blank and upper case in the old password still pass the old check, so this
        // row reaches the confirmation check and fails there.
        QTest::newRow("confirmation differs")
            << " ISCRIZIONESOCI"
            << "nuova"
            << "nuovo" << PasswordMessages::notConfirmed() << "txtPasswordNew txtConferma"
            << "txtPasswordNew";
        const QString notStored =
            PasswordMessages::changeError() +
            QStringLiteral(
                "\n\r\n\rCausa: La password è troppo lunga o contiene caratteri che non si possono salvare.");
        // A 256-character password and one with a character outside Windows-1252 are both refused
        // with the change error and cause. The empty emptied and focus columns mean no field is
        // cleared and focus is not checked.
        QTest::newRow("new password too long") << "iscrizionesoci" << QString(256, QLatin1Char('x'))
                                               << QString(256, QLatin1Char('x')) << notStored << ""
                                               << "";
        QTest::newRow("new password outside Windows-1252")
            << "iscrizionesoci" << QStringLiteral("sociΩ") << QStringLiteral("sociΩ") << notStored << ""
            << "";
    }
    void change_refused()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, emptied);
        QFETCH(QString, focus);
        openChangeWindow();
        fillChange(oldText, newText, confirm);
        BoxRecorder boxes;
        QTest::mouseClick(button(change.get(), "cmdOK"), Qt::LeftButton);
        // In every refused row the change window stays, access stays hidden and the file keeps the
        // shipped bytes.
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(change->isVisible());
        QVERIFY(!access->isVisible());
        QCOMPARE(passwordFile(), kShipped);
        // A field must be empty exactly when its name appears in the space-separated list.
        const QStringList empty = emptied.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
            QCOMPARE(edit(change.get(), name)->text().isEmpty(), empty.contains(QLatin1String(name)));
        if (!focus.isEmpty())
            QCOMPARE(change->focusWidget()->objectName(), focus);
    }

    void change_successStoresAndComesBack()
    {
        // Text left in the access field before switching must be gone when the change window hands
        // back.
        QTest::keyClicks(edit(access.get(), "txtPassword"), QStringLiteral("left over"));
        openChangeWindow();
        // The new text is padded with blanks and differs from the confirmation only by those
        // blanks, yet it is accepted, so both are trimmed before being compared.
        fillChange(QStringLiteral(" IscrizioneSoci "), QStringLiteral(" Nuova1 "), QStringLiteral("Nuova1"));
        BoxRecorder boxes;
        QTest::mouseClick(button(change.get(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{PasswordMessages::changeDone()});
        QCOMPARE(boxes.boxes[0].first, MsgBox::Kind::Plain);
        // The stored value is the encoding of the trimmed, upper-cased new password: " Nuova1 "
        // becomes "NUOVA1".
        QCOMPARE(passwordFile(), "[Accesso]\r\nValore=" + Crypt::encode(u"NUOVA1")->toLatin1() + "\r\n");

        QVERIFY(!change->isVisible());
        QVERIFY(access->isVisible());
        QVERIFY(edit(access.get(), "txtPassword")->text().isEmpty());
        QCOMPARE(access->focusWidget(), edit(access.get(), "txtPassword"));

        login(QStringLiteral("iscrizionesoci"), false); // the old one no longer opens
        // The recorder keeps every box since it was created, so the refusal is the last entry
        // after the success box.
        QCOMPARE(boxes.texts().last(), PasswordMessages::wrongPassword());
        login(QStringLiteral("nuova1"), true);
        QVERIFY(menu->isVisible());
        QVERIFY(!access->isVisible());
    }

    // Every Windows-1252 character can be part of a password: the change window stores it and the
    // access window takes it.
    void change_windows1252Password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typedAtLogin");
        // Each row stores the password as normalised by Crypt::normalisePassword. It then logs in
        // with a different case or extra surrounding blanks, and only the success box may appear.
        QTest::newRow("euro sign") << QStringLiteral("€uro2024") << QStringLiteral("€URO2024");
        QTest::newRow("S caron, OE ligature") << QStringLiteral("ŠŒ žœ Ÿ") << QStringLiteral(" ŠŒ žœ Ÿ ");
        QTest::newRow("typographic quotes and dashes")
            << QStringLiteral("“soci” ‘a’ – … ™") << QStringLiteral("“SOCI” ‘A’ – … ™");
    }
    void change_windows1252Password()
    {
        QFETCH(QString, password);
        QFETCH(QString, typedAtLogin);
        openChangeWindow();
        fillChange(QStringLiteral("iscrizionesoci"), password, password);
        BoxRecorder boxes;
        QTest::mouseClick(button(change.get(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{PasswordMessages::changeDone()});
        QCOMPARE(passwordFile(), "[Accesso]\r\nValore=" +
                                     Crypt::encode(Crypt::normalisePassword(password))->toLatin1() + "\r\n");
        login(typedAtLogin, true);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(menu->isVisible());
    }

    // A program folder the user may not write into, with a password file the user may write: the
    // file is rewritten in place.
    void change_readOnlyFolderWritableFile()
    {
        // The folder's mode is saved so it can be restored; the new mode removes every write
        // permission and leaves read and search for owner and group.
        const QFileDevice::Permissions folderMode = QFile::permissions(dir->path());
        QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        openChangeWindow();
        fillChange(QStringLiteral("iscrizionesoci"), QStringLiteral("cartella"), QStringLiteral("cartella"));
        BoxRecorder boxes;
        {
            FilePermissionsEnforced enforced;
            QTest::mouseClick(button(change.get(), "cmdOK"), Qt::LeftButton);
        }
        // Restored before any check, so a failing comparison still leaves a folder that can be
        // deleted.
        QVERIFY(QFile::setPermissions(dir->path(), folderMode));
        QCOMPARE(boxes.texts(), QStringList{PasswordMessages::changeDone()});
        QCOMPARE(passwordFile(), "[Accesso]\r\nValore=" + Crypt::encode(u"CARTELLA")->toLatin1() + "\r\n");
        // The folder's file list holds just this one name, so the rewrite left no other file
        // behind.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("unins000.dll")});
        login(QStringLiteral("cartella"), false);
        QVERIFY(menu->isVisible());
    }

    void change_unwritableFileKeepsOldPassword()
    {
        openChangeWindow();
        fillChange(QStringLiteral("iscrizionesoci"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        BoxRecorder boxes;
        {
            // The limit is scoped to the click alone, so the later reads and the login run without
            // it.
            const FileSizeLimit refused(8); // not even root can write the file
            QTest::mouseClick(button(change.get(), "cmdOK"), Qt::LeftButton);
        }
        QCOMPARE(boxes.texts(),
                 QStringList{PasswordMessages::changeError() +
                             QStringLiteral("\n\r\n\rErrore del sistema: File troppo grande.")});
        QVERIFY(change->isVisible());
        QCOMPARE(passwordFile(), kShipped);
        // The program folder is unchanged after the failure, and programFolder reports it with a
        // trailing slash.
        QCOMPARE(dir->path() + QLatin1Char('/'), programFolder());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("unins000.dll")});

        // Leaving the change window and logging in with the old password shows the failed write
        // kept it working.
        QTest::mouseClick(button(change.get(), "cmdEsci"), Qt::LeftButton);
        login(QStringLiteral("iscrizionesoci"), false);
        QVERIFY(menu->isVisible());
    }

    void change_corruptStoredValue()
    {
        // A stored value containing a byte outside ASCII cannot be decoded. The change is refused
        // with the damaged-file cause, and the file keeps these exact bytes.
        writePasswordFile("[Accesso]\r\nValore=5\xE9\r\n");
        openChangeWindow();
        fillChange(QStringLiteral("iscrizionesoci"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        BoxRecorder boxes;
        QTest::mouseClick(button(change.get(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(boxes.texts(),
                 QStringList{PasswordMessages::changeError() +
                             QStringLiteral("\n\r\n\rCausa: Il file della password è danneggiato.")});
        QVERIFY(change->isVisible());
        QCOMPARE(passwordFile(), QByteArray("[Accesso]\r\nValore=5\xE9\r\n"));
    }
};

QTEST_MAIN(tst_PasswordWindows)
#include "tst_passwordwindows.moc"
