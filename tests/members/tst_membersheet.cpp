/*
 * Drives the member sheet window through its buttons, fields and message boxes, and checks both
 * what the window shows and the bytes it leaves in the archive file. Before each test, init()
 * builds a fresh temporary program folder and a fresh sheet. It also installs a message-box hook
 * that records every box in m_boxes, so tests read that list instead of real dialogs. Helpers find
 * fields and buttons by object name, walk records with the first and next buttons, and read stored
 * fields straight out of the file as a length byte followed by text bytes. cleanup() destroys the
 * sheet and then clears every static hook, so no test's hook or captured locals reach the next
 * test.
 */
#include "MemberFixtures.h"
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "app/windows/Application.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/WindowSet.h"
#include "members/windows/TfrmTiratori.h"
#include "records/MemberArchive.h"
#include "records/MemberPhoto.h"
#include "storage/FailureLog.h"
#include "storage/ProgramFolder.h"
#include "widgets/FieldConventions.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/OpenURL.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using MsgBox::Kind;

namespace {

// Start of the error text shown when the archive cannot be reached. The tests append the system's
// reason after the same blank-line separator the messages use.
const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere "
                                       "all'archivio.\n\r\n\rAccertarsi di possedere i privilegi di "
                                       "scrittura nella cartella di installazione del programma.");
// Shown after a save from a sheet with no position, which appends a new record at the end of the
// archive.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Shown after a save from a sheet that has a position, which rewrites that record where it lies.
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Each navigation button shows this on an empty archive, and afterwards the position is blank.
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");

// One message box as the hook saw it. m_boxes keeps these in the order they were shown, so index 0
// is the first box of a save.
struct Box
{
    Kind kind;
    QString text;
};

// Today in the day/month/year form the date fields show. It is what the picker imports when
// nothing else is chosen in it.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs `answer` on the next modal window that is not a message box, once it is on screen.
void onModal(std::function<void(QWidget *)> answer)
{
    // The filter refuses any QMessageBox, so only a dialog such as the date picker or a one-use
    // window reaches `answer`, even if a message box comes up first.
    Modal::whenShown<QWidget>(std::move(answer), 30000,
                              [](QWidget *modal) { return !qobject_cast<QMessageBox *>(modal); });
}

// Where each entry field of the member sheet lies in a stored record: the offset of its length
// byte and its width, the text bytes following the length byte. Written out here, not taken from
// the program's layout table, so that a field put in another field's place shows.
struct StoredField
{
    const char *name;
    // Each field takes 1 + width bytes. For example, txtTiratore at 0 with width 50 ends at byte
    // 50, so txtSesso starts at 51, and its 1 + 1 bytes put txtDataNasc at 53.
    int offset;
    int width;
};
// Size the whole file must have after one saved record in everyFieldIsStoredAtItsPlace. It is
// written out by hand, like the table below.
constexpr int kStoredRecordSize = 3189;
// Listed in the same order as sheetTexts in everyFieldIsStoredAtItsPlace, which checks that the
// names pair up one to one before comparing texts.
const StoredField kStoredFields[] = {
    {"txtTiratore", 0, 50},      {"txtSesso", 51, 1},        {"txtDataNasc", 53, 10},
    {"txtCittadinanza", 64, 50}, {"txtLuogoNasc", 115, 50},  {"txtIndirizzo", 166, 120},
    {"txtCitta", 287, 50},       {"txtCap", 338, 10},        {"txtNazione", 349, 50},
    {"txtCodFisc", 400, 16},     {"txtGruppo", 417, 50},     {"txtProfessione", 468, 120},
    {"txtStudio", 589, 120},     {"txtEnte", 710, 120},      {"txtEmail", 831, 50},
    {"txtTel", 882, 30},         {"txtCel", 913, 30},        {"txtTessera", 944, 50},
    {"txtQuota", 995, 50},       {"txtInizioTes", 1046, 10}, {"txtFineTes", 1057, 10},
    {"txtArmi", 1068, 50},       {"txtPorto", 1119, 50},     {"txtInizioPor", 1170, 10},
    {"txtFinePor", 1181, 250},   {"txtNote", 1432, 250},
};

// The text of a stored field. The tests store only letters that Windows-1252 and Latin-1 give the
// same code, so the bytes read as Latin-1.
QString storedText(const QByteArray &record, const StoredField &field)
{
    // The length byte is read as unsigned, so any value up to 255 comes out as it is rather than
    // negative.
    const int length = quint8(record.at(field.offset));
    // A length beyond the field's width would read into the next field. Returning a marker instead
    // makes the comparison fail with the bad length in its message.
    if (length > field.width)
        return QStringLiteral("<length %1 over the width>").arg(length);
    // If the record is shorter than the offset plus the length, mid returns only what is there,
    // and the comparison then fails.
    return QString::fromLatin1(record.mid(field.offset + 1, length));
}

// A minimal record for MemberArchive::append that sets only the name and a card number derived
// from it. For example, "UNO" gives "UNO-T", which navigationOnAFullArchive expects to see on the
// sheet.
Member::Record named(const QString &name)
{
    Member::Record r;
    r[Member::Tiratore] = name;
    r[Member::Tessera] = name + QStringLiteral("-T");
    return r;
}

} // namespace

// QTest runs each private slot as a test case, with init() before it and cleanup() after it. A
// slot ending in _data feeds rows to the slot of the same name, which runs once per row.
class TestMemberSheet : public QObject
{
    Q_OBJECT

private:
    // Temporary program folder for one test. It is replaced in init(), and the old folder is
    // removed when its QTemporaryDir goes, so each test starts with no archive file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The window under test. It is created anew in each init() and destroyed in cleanup() before
    // the hooks are cleared.
    std::unique_ptr<TfrmTiratori> m_sheet;
    // Every message box shown since the last clear, appended by the hook installed in init().
    QList<Box> m_boxes;

    TfrmTiratori *sheet() { return m_sheet.get(); }
    // These helpers take the field's object name as a C string, the way the tests and
    // kStoredFields write it.
    QLineEdit *f(const char *name) { return m_sheet->field(QLatin1String(name)); }
    QString text(const char *name) { return f(name)->text(); }
    // The record on show as text, counted from 1. An empty string means a new sheet that is not
    // yet in the archive.
    QString position() { return m_sheet->position(); }
    void click(const char *name)
    {
        // Buttons are looked up by object name among the sheet's children, so a renamed button
        // shows up as a failure naming it.
        auto *b = m_sheet->findChild<QToolButton *>(QLatin1String(name));
        // On failure QVERIFY2 returns from click() only. The name goes into the failure message.
        QVERIFY2(b, name);
        b->click();
    }
    QString lastBox(Kind kind)
    {
        // Only the most recent box is checked. A wrong kind, or no box at all, gives a marker text
        // that equals no expected message, so the caller's QCOMPARE fails and shows the marker.
        if (m_boxes.isEmpty() || m_boxes.last().kind != kind)
            return QStringLiteral("<no box of that kind>");
        return m_boxes.last().text;
    }

    // Fills the seven fields that requiredFieldsInOrder shows a save will not go without, so a
    // save after this passes every check.
    void fillRequired()
    {
        f("txtTiratore")->setText(QStringLiteral("ROSSI MARIO"));
        f("txtStudio")->setText(QStringLiteral("31/12/2025"));
        f("txtEnte")->setText(QStringLiteral("TIRO A VOLO"));
        f("txtTessera")->setText(QStringLiteral("A123"));
        f("txtQuota")->setText(QStringLiteral("30,00"));
        f("txtInizioTes")->setText(QStringLiteral("01/01/2025"));
        f("txtFineTes")->setText(QStringLiteral("31/12/2025"));
    }

    // The whole archive file as it lies on disk at this moment, read fresh on each call.
    QByteArray archiveBytes() { return readAll(MemberArchive::filePath()); }
    // The stored field as it lies in the file: length byte, then the text bytes.
    QByteArray stored(int record, Member::Field field)
    {
        const QByteArray bytes = archiveBytes();
        // The place comes from the program's own layout table, unlike kStoredFields, so these
        // checks follow Member::kFields.
        const FieldSpec &s = Member::kFields[size_t(field)].layout;
        // Records lie back to back. For example, the Note field of record index 1 starts at
        // kRecordSize plus Note's offset. The sum is built in qsizetype, so the product cannot
        // overflow int.
        const qsizetype at = qsizetype(record) * Member::kRecordSize + s.offset;
        // A record past the end of the file gives a marker instead of a read beyond it.
        if (at >= bytes.size())
            return QByteArray("<missing>");
        // Returns the length byte plus that many bytes. For example, 0x0b followed by an
        // eleven-letter name; an empty field gives the single zero byte.
        return bytes.mid(at, 1 + quint8(bytes.at(at)));
    }

    // The record at `position` on show, reached with "first" and "next" as the user reaches it.
    void browseTo(int position)
    {
        // Starts from the first record, so the result does not depend on what was on show. The
        // loop then clicks Next position−1 times, for example twice to reach 3.
        click("cmdPrimo");
        for (int p = 1; p < position; ++p)
            click("cmdAvanti");
        // Fails if the sheet stopped short, for example when asked for a position past the last
        // record.
        QCOMPARE(this->position(), QString::number(position));
    }

    void saveExpecting(Kind kind, const QString &message)
    {
        // The list is cleared first, so the count below sees only the boxes from this save. A save
        // that shows a warning before its information box fails here; the photo tests count those
        // themselves.
        m_boxes.clear();
        click("cmdSalva");
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(lastBox(kind), message);
    }

private slots:
    void initTestCase()
    {
        // Both calls come from the window test support and run once for the whole run, before the
        // first init().
        corvallaWindowTestInit();
        useOwnUserFolders();
    }

    void init()
    {
        // A new temporary folder for every test, so no archive, photo or program log carries over
        // from the one before.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The archive and its photos live under this folder. The small-disk rows and
        // unwritableArchive point it elsewhere within a test.
        setProgramFolder(m_dir->path());
        // The user's own log is removed, so saveThatCannotBeWritten finds only the line written by
        // its own failed save.
        QFile::remove(FailureLog::userFilePath());
        m_boxes.clear();
        MsgBox::setTestHook([this](Kind kind, const QString &text) {
            m_boxes.append({kind, text});
            // Confirmation boxes are answered Yes, so any flow that asks goes ahead. Every other
            // kind gets Ok.
            return kind == Kind::Confirmation ? MsgBox::Answer::Yes : MsgBox::Answer::Ok;
        });
        // The sheet is created after the hook and the program folder are in place, so anything it
        // does on opening already sees them.
        m_sheet = std::make_unique<TfrmTiratori>();
        m_sheet->show();
        m_sheet->activateWindow();
        // The focus and colour tests need the sheet to be the active window, so each test starts
        // from that.
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
    }

    void cleanup()
    {
        // The sheet is destroyed before the hooks are cleared, so anything it shows while going
        // away still reaches the test hooks.
        m_sheet.reset();
        // The hooks are static. If one were left set, photoTools' or email's lambda would hold
        // references to locals of a test that has already returned.
        MsgBox::setTestHook(nullptr);
        FileDialogs::setTestHook(nullptr);
        TMisc::setTestHook(nullptr);
    }

    void openingShowsAnEmptySheet()
    {
        // The title text is compared exactly, including its leading space.
        QCOMPARE(sheet()->windowTitle(), QStringLiteral(" Corvalla - Archivio Iscritti"));
        // The sheet opens maximised, which informationBar undoes to place the pointer on every
        // control.
        QVERIFY(sheet()->windowState() & Qt::WindowMaximized);
        QCOMPARE(text("txtTiratore"), QString());
        // The fee field starts already normalised to 0,00 rather than empty.
        QCOMPARE(text("txtQuota"), QStringLiteral("0,00"));
        QCOMPARE(position(), QString());
        QCOMPARE(sheet()->photo(), MemberPhoto::placeholder());
        // The name field takes the focus on opening, as in the Enter ring.
        QCOMPARE(QApplication::focusWidget(), f("txtTiratore"));
        QCOMPARE(sheet()->findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Pronto per archiviare una nuova scheda..."));
        // Opening reads nothing: no archive file yet.
        QVERIFY(!QFile::exists(MemberArchive::filePath()));
        // Each field's maxLength equals its stored width in the program's table, so typing stops
        // at the room the record keeps for it, for example 50 for the name in kStoredFields.
        for (int i = 0; i < Member::kSheetFieldCount; ++i) {
            const auto &info = Member::kFields[size_t(i)];
            QCOMPARE(sheet()->field(Member::fieldName(i))->maxLength(), info.layout.width);
        }
    }

    void saveAppendsThenUpdatesInPlace()
    {
        fillRequired();
        // The ì is stored as a single byte, so the length byte below is 5 for the five letters.
        f("txtCitta")->setText(QStringLiteral("Forlì"));
        // The fee is still being typed when Save is clicked: leaving the field normalises it first.
        f("txtQuota")->setFocus();
        f("txtQuota")->clear();
        // Typed key by key while the fee field has the focus, so the text is still the raw 25 when
        // Save takes the focus away.
        QTest::keyClicks(f("txtQuota"), QStringLiteral("25"));
        saveExpecting(Kind::Information, kInserted);

        // The first save appends, so the file is exactly one record long.
        QCOMPARE(archiveBytes().size(), Member::kRecordSize);
        QCOMPARE(stored(0, Member::Tiratore), QByteArray("\x0bROSSI MARIO"));
        // 25 became 25,00 before it was written: five bytes behind the length byte.
        QCOMPARE(stored(0, Member::Quota), QByteArray("\x05"
                                                      "25,00"));
        QCOMPARE(stored(0, Member::Citta), QByteArray("\x05"
                                                      "Forl\xec"));
        // A field never touched is stored as a lone zero length byte.
        QCOMPARE(stored(0, Member::Note), QByteArray("\x00", 1));
        QCOMPARE(text("txtQuota"), QStringLiteral("25,00"));
        QCOMPARE(position(), QStringLiteral("1"));
        // Inserting writes a photo file named after the new position, even though no photo was
        // loaded.
        QVERIFY(QFile::exists(MemberArchive::photoPath(QStringLiteral("1"))));
        // Focus returns to the field that had it before Save was clicked.
        QCOMPARE(sheet()->focusWidget(), f("txtQuota"));

        f("txtNote")->setText(QStringLiteral("Socio fondatore"));
        // The second save, now with position 1, rewrites in place. The file stays one record long
        // and the note gets its own length byte of 15.
        saveExpecting(Kind::Information, kUpdated);
        QCOMPARE(archiveBytes().size(), Member::kRecordSize);
        QCOMPARE(stored(0, Member::Note), QByteArray("\x0fSocio fondatore"));
        QCOMPARE(position(), QStringLiteral("1"));
    }

    // Every one of the 26 fields typed with a text of its own, the three dates chosen in the picker:
    // the saved record holds each text at its field's place, as the sheet shows it.
    void everyFieldIsStoredAtItsPlace()
    {
        // One sheet field: what the user types into it, and what the sheet and the record must
        // hold afterwards.
        struct Typed
        {
            const char *field;
            QString typed; // empty: a date chosen in the picker
            // The text after the sheet's typing rules, for example sex upper-cased, e-mail trimmed
            // and the fee given two decimals.
            QString stored;
        };
        // Same order as kStoredFields, because the comparison after the save walks both lists by
        // index.
        const QList<Typed> sheetTexts = {
            {"txtTiratore", QStringLiteral("Ferri Niccolò"), QStringLiteral("Ferri Niccolò")},
            {"txtSesso", QStringLiteral("f"), QStringLiteral("F")},
            {"txtDataNasc", QStringLiteral("14/05/1980"), QStringLiteral("14/05/1980")},
            {"txtCittadinanza", QStringLiteral("Italiana"), QStringLiteral("Italiana")},
            {"txtLuogoNasc", QStringLiteral("Forlì"), QStringLiteral("Forlì")},
            {"txtIndirizzo", QStringLiteral("Via dell'Unità d'Italia, 12"),
             QStringLiteral("Via dell'Unità d'Italia, 12")},
            {"txtCitta", QStringLiteral("Cesena"), QStringLiteral("Cesena")},
            {"txtCap", QStringLiteral("47521"), QStringLiteral("47521")},
            {"txtNazione", QStringLiteral("Italia"), QStringLiteral("Italia")},
            {"txtCodFisc", QStringLiteral("frrncc80e14d704x"), QStringLiteral("FRRNCC80E14D704X")},
            {"txtGruppo", QStringLiteral("0 Rh+"), QStringLiteral("0 Rh+")},
            {"txtProfessione", QStringLiteral("Geometra"), QStringLiteral("Geometra")},
            {"txtStudio", QString(), QStringLiteral("03/02/2025")},
            {"txtEnte", QStringLiteral("Tiro a segno"), QStringLiteral("Tiro a segno")},
            {"txtEmail", QStringLiteral(" n.ferri@posta.it "), QStringLiteral("n.ferri@posta.it")},
            {"txtTel", QStringLiteral("0547 123456"), QStringLiteral("0547 123456")},
            {"txtCel", QStringLiteral("333 7654321"), QStringLiteral("333 7654321")},
            {"txtTessera", QStringLiteral("T-2025/017"), QStringLiteral("T-2025/017")},
            {"txtQuota", QStringLiteral("35,5"), QStringLiteral("35,50")},
            {"txtInizioTes", QString(), QStringLiteral("10/01/2025")},
            {"txtFineTes", QString(), QStringLiteral("31/12/2025")},
            {"txtArmi", QStringLiteral("Ferri Luca"), QStringLiteral("Ferri Luca")},
            {"txtPorto", QStringLiteral("Ravenna"), QStringLiteral("Ravenna")},
            {"txtInizioPor", QStringLiteral("12/07/2012"), QStringLiteral("12/07/2012")},
            {"txtFinePor", QStringLiteral("Via Emilia 5"), QStringLiteral("Via Emilia 5")},
            {"txtNote", QStringLiteral("Socio dal 2010"), QStringLiteral("Socio dal 2010")},
        };
        for (const Typed &t : sheetTexts) {
            QLineEdit *edit = f(t.field);
            // A mouse click gives the field the focus as a user's would. The focus leaving it
            // later is what applies its rules.
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->clear();
            if (!t.typed.isEmpty()) {
                // typeKeys comes from the test support. A typed field needs no picker, so the loop
                // moves on at once.
                typeKeys(edit, t.typed);
                continue;
            }
            // For a picker field, the wanted date is parsed back from its stored text in
            // day/month/year form.
            const QDate date = QDate::fromString(t.stored, QStringLiteral("dd/MM/yyyy"));
            // The answer must be armed before the key that opens the picker. The picker is modal,
            // and this handler is what selects the date and imports it.
            onModal([date](QWidget *picker) {
                picker->findChild<QCalendarWidget *>()->setSelectedDate(date);
                picker->findChild<QPushButton *>(QStringLiteral("btnImportaData"))->click();
            });
            // Any digit opens the picker (see dateFieldsUseThePicker). The key is not typed: the
            // field then holds the imported date.
            QTest::keyClick(edit, Qt::Key_5);
            QCOMPARE(edit->text(), t.stored);
            // The offscreen platform leaves no window active once the picker has closed, and no
            // field of an inactive window sees the focus leave it.
            sheet()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(sheet()));
        }
        saveExpecting(Kind::Information, kInserted);

        const QByteArray bytes = archiveBytes();
        QCOMPARE(bytes.size(), kStoredRecordSize);
        // Both lists must have the same count before the loop indexes them with the same i.
        QCOMPARE(std::size(kStoredFields), size_t(sheetTexts.size()));
        for (qsizetype i = 0; i < sheetTexts.size(); ++i) {
            // The names must pair up, so a reordered table fails here rather than comparing the
            // wrong field's text.
            QCOMPARE(QByteArray(kStoredFields[i].name), QByteArray(sheetTexts[i].field));
            QCOMPARE(storedText(bytes, kStoredFields[i]), sheetTexts[i].stored);
        }
    }

    // A save that cannot be written: nothing is written and the message names the fix. On a small
    // disk that fills up or under a file-size limit, an update in place (which needs room for its
    // journal) and a new record both say that the disk is full rather than sending the user after
    // privileges; a read-only archive asks for the privileges and tells the system's reason. The
    // failure is written to the program's log with the window, the operation and the reason. Once
    // the cause is gone, the same save goes through.
    void saveThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("cause");
        // Rows with record 2 update the last of the two members appended in the test. Rows with 0
        // save a new third record.
        QTest::addColumn<int>("record"); // the position on show; 0: a new record
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged"); // the end of the log's line
        const QString full =
            QStringLiteral("Attenzione: il sistema non permette di salvare i dati in archivio."
                           "\n\r\n\rLo spazio sul disco è esaurito: liberare spazio e "
                           "ripetere il salvataggio.");
        // The read-only message is the access text followed by the system's own reason.
        const QString denied = kAccess + QStringLiteral("\n\r\n\rErrore del sistema: Permesso negato.");
        // The file that failed: the archive, or the journal that an update writes first.
        const QString archive =
            QStringLiteral(" | TfrmTiratori | salvataggio in archivio | Archivio_Iscritti.pro | ");
        const QString journal =
            QStringLiteral(" | TfrmTiratori | salvataggio in archivio | Archivio_Iscritti.pro.journal | ");
        // On a small disk, the update fails at its journal and the new record fails at the
        // archive. Both show the disk-full text.
        QTest::newRow("update, small disk")
            << "small disk" << 2 << full << journal + QStringLiteral("Spazio esaurito sul disco (errore 28)");
        QTest::newRow("new record, small disk")
            << "small disk" << 0 << full << archive + QStringLiteral("Spazio esaurito sul disco (errore 28)");
        // Under a file-size limit only a new record is tried, since an append makes the file grow.
        QTest::newRow("new record, file-size limit")
            << "size limit" << 0 << full << archive + QStringLiteral("File troppo grande (errore 27)");
        QTest::newRow("update, read-only archive")
            << "read-only" << 2 << denied << archive + QStringLiteral("Permesso negato (errore 13)");
        QTest::newRow("new record, read-only archive")
            << "read-only" << 0 << denied << archive + QStringLiteral("Permesso negato (errore 13)");
    }
    void saveThatCannotBeWritten()
    {
        QFETCH(QString, cause);
        QFETCH(int, record);
        QFETCH(QString, message);
        // Made for every row. Only the small-disk rows check that it is mounted and move the
        // program folder onto it.
        SmallDisk disk(128 * 1024);
        if (cause == QLatin1String("small disk")) {
            if (!disk.isMounted())
                QSKIP("this machine does not allow mounting a small disk");
            setProgramFolder(disk.path());
        }
        // Two members are written directly, so positions 1 and 2 exist before the sheet is used.
        for (const char *n : {"UNO", "DUE"})
            QVERIFY(MemberArchive::append(named(QLatin1String(n))).ok());
        // Snapshot before the failing save. The file must still match it byte for byte afterwards.
        const QByteArray before = archiveBytes();
        if (record > 0)
            browseTo(record);
        fillRequired();
        f("txtNote")->setText(QStringLiteral("non ancora salvata"));
        // Owner read, write and execute, used to restore both the archive and its folder after the
        // read-only row.
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        if (cause == QLatin1String("small disk")) {
            QVERIFY(disk.fill());
            saveExpecting(Kind::Error, message);
            // The filler file is removed, so the retry at the end of the test has room.
            QFile::remove(disk.path() + QStringLiteral("riempitivo"));
        } else if (cause == QLatin1String("size limit")) {
            // The limit lasts until the end of this block and equals the file's current size, so
            // appending one more record goes over it.
            const FileSizeLimit limit(before.size());
            saveExpecting(Kind::Error, message);
        } else {
            const FilePermissionsEnforced enforced;
            // Both the archive and its folder are made read-only, so neither rewriting the file
            // nor creating a file beside it can succeed.
            QVERIFY(QFile::setPermissions(MemberArchive::filePath(), QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
            saveExpecting(Kind::Error, message);
            // Restored before the checks below, so the retry can write and the temporary folder
            // can be removed later.
            QVERIFY(QFile::setPermissions(m_dir->path(), writable));
            QVERIFY(QFile::setPermissions(MemberArchive::filePath(), writable));
        }
        // Nothing reached the archive: its bytes equal the snapshot.
        QCOMPARE(archiveBytes(), before);
        // The position is unchanged. A failed new record gets no position at all.
        QCOMPARE(position(), record > 0 ? QString::number(record) : QString());
        // The typed note stays on the sheet for the retry.
        QCOMPARE(text("txtNote"), QStringLiteral("non ancora salvata"));
        QFETCH(QString, logged);
        // A read-only program folder or a full disk keeps no log: the line goes to the user's own.
        const QString logFile =
            cause == QLatin1String("size limit") ? FailureLog::filePath() : FailureLog::userFilePath();
        // SkipEmptyParts drops the empty piece after the final newline, so one logged failure
        // counts as one line.
        const QStringList log =
            QString::fromUtf8(readAll(logFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The user's log is removed now that it has been read, as well as in init().
        QFile::remove(FailureLog::userFilePath());
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().endsWith(logged), qPrintable(log.first()));
        // The line starts with a 19-character timestamp in year-month-day hour:minute:second form.
        QVERIFY2(QDateTime::fromString(log.first().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(),
                 qPrintable(log.first()));

        // With the cause gone, the same save goes through, and its message follows the position.
        saveExpecting(Kind::Information, record > 0 ? kUpdated : kInserted);
        // An update lands at index record−1; a new record lands after the two appended, at index
        // 2. The length byte 0x12 is the note's 18 characters.
        QCOMPARE(stored(record > 0 ? record - 1 : 2, Member::Note), QByteArray("\x12non ancora salvata"));
    }

    void saveOverAnotherRecordRewritesOnlyIt()
    {
        // Three members, so that an update of the middle one has a record on each side of it.
        for (const char *n : {"UNO", "DUE", "TRE"})
            QVERIFY(MemberArchive::append(named(QLatin1String(n))).ok());
        const QByteArray before = archiveBytes();
        click("cmdPrimo");
        click("cmdAvanti");
        QCOMPARE(position(), QStringLiteral("2"));
        fillRequired();
        saveExpecting(Kind::Information, kUpdated);
        const QByteArray after = archiveBytes();
        // The update in place keeps the file the same length.
        QCOMPARE(after.size(), before.size());
        // The first record, before the one rewritten, is byte for byte as it was.
        QCOMPARE(after.left(Member::kRecordSize), before.left(Member::kRecordSize));
        // Everything from the third record on is byte for byte as it was.
        QCOMPARE(after.mid(2 * Member::kRecordSize), before.mid(2 * Member::kRecordSize));
        QCOMPARE(stored(1, Member::Tiratore), QByteArray("\x0bROSSI MARIO"));
    }

    void duplicate()
    {
        // Duplicating a sheet that has no position is refused with a warning.
        click("cmdDuplica");
        QCOMPARE(lastBox(Kind::Warning),
                 QStringLiteral(
                     "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
                     "stata inserita in archivio."));

        fillRequired();
        // A member with a document, as the search puts one on the sheet.
        Member::Record withDocument = sheet()->sheetRecord();
        withDocument[Member::File01] = QStringLiteral("certificato.pdf");
        withDocument[Member::Desc01] = QStringLiteral("Certificato");
        sheet()->takeMember({0, withDocument});
        // The attachment is on the sheet before saving, so its loss after duplicating comes from
        // duplicating.
        QCOMPARE(sheet()->attachments()[0].file, QStringLiteral("certificato.pdf"));
        QImage photo(40, 50, QImage::Format_RGB32);
        photo.fill(Qt::red);
        // The red 40×50 picture becomes the sheet's photo, so it is saved as record 1's photo.
        MemberFixtures::loadPhoto(sheet(), photo, m_dir->path());
        saveExpecting(Kind::Information, kInserted);
        const QByteArray first = archiveBytes();

        // Focus is moved away from the name field first, so the check that duplicating puts the
        // focus back on the name field means something.
        f("txtNote")->setFocus();
        click("cmdDuplica");
        QCOMPARE(
            lastBox(Kind::Information),
            QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl "
                           "termine premere Salva per inserire la scheda in archivio."));
        // The copy has no position, no attachment and only the placeholder photo, but keeps every
        // typed field.
        QCOMPARE(position(), QString());
        QCOMPARE(sheet()->attachments()[0].file, QString());
        QCOMPARE(sheet()->attachments()[0].description, QString());
        QCOMPARE(sheet()->photo(), MemberPhoto::placeholder());
        QCOMPARE(text("txtTiratore"), QStringLiteral("ROSSI MARIO"));
        QCOMPARE(sheet()->focusWidget(), f("txtTiratore"));

        // Saving the copy inserts it as record 2.
        saveExpecting(Kind::Information, kInserted);
        QCOMPARE(position(), QStringLiteral("2"));
        const QByteArray both = archiveBytes();
        QCOMPARE(both.size(), 2 * Member::kRecordSize);
        // The first record is left exactly as the first save wrote it.
        QCOMPARE(both.left(Member::kRecordSize), first);
        QCOMPARE(stored(1, Member::Tiratore), QByteArray("\x0bROSSI MARIO"));
        // The attachment name and description are stored empty in the copy.
        QCOMPARE(stored(1, Member::File01), QByteArray("\x00", 1));
        QCOMPARE(stored(1, Member::Desc01), QByteArray("\x00", 1));
        // Record 2 gets a photo of the size the sheet shows for a member without a photo of its
        // own in navigationOnAFullArchive. Record 1 keeps its 40×50 picture.
        QCOMPARE(MemberPhoto::load(QStringLiteral("2")).size(), QSize(307, 394));
        QCOMPARE(MemberPhoto::load(QStringLiteral("1")).size(), QSize(40, 50));
    }

    void navigationOnAnEmptyArchive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownBefore");
        QTest::newRow("first") << "cmdPrimo"
                               << "";
        QTest::newRow("last") << "cmdUltimo"
                              << "";
        QTest::newRow("next") << "cmdAvanti"
                              << "";
        QTest::newRow("previous") << "cmdIndietro"
                                  << "";
        // An archive emptied behind the sheet's back: Next forgets the stale position.
        QTest::newRow("next from a stale position") << "cmdAvanti"
                                                    << "5";
    }

    // Each row expects exactly one box and a blank position afterwards.
    void navigationOnAnEmptyArchive()
    {
        QFETCH(QString, button);
        QFETCH(QString, shownBefore);
        if (!shownBefore.isEmpty()) {
            // The archive emptied behind the sheet's back while its last member is on show.
            for (const char *n : {"UNO", "DUE", "TRE", "QUATTRO", "CINQUE"})
                QVERIFY(MemberArchive::append(named(QLatin1String(n))).ok());
            // Last shows record 5, and the row checks that before the archive is emptied.
            click("cmdUltimo");
            QCOMPARE(position(), shownBefore);
            // Truncating the file to zero bytes empties the archive without the sheet being told.
            QVERIFY(QFile::resize(MemberArchive::filePath(), 0));
            // Only boxes shown by the button under test are counted below.
            m_boxes.clear();
        }
        click(qPrintable(button));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(lastBox(Kind::Information), kEmpty);
        QCOMPARE(position(), QString());
    }

    void navigationOnAFullArchive_data()
    {
        QTest::addColumn<int>("from"); // 0: new sheet
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("to"); // 0: nothing happens
        // From a new sheet, Next and Previous both land on record 1.
        QTest::newRow("new, next") << 0 << "cmdAvanti" << 1;
        QTest::newRow("new, previous") << 0 << "cmdIndietro" << 1;
        QTest::newRow("new, first") << 0 << "cmdPrimo" << 1;
        // Last lands on record 3, the count of members appended in the test.
        QTest::newRow("new, last") << 0 << "cmdUltimo" << 3;
        QTest::newRow("1, next") << 1 << "cmdAvanti" << 2;
        QTest::newRow("2, previous") << 2 << "cmdIndietro" << 1;
        QTest::newRow("3, previous") << 3 << "cmdIndietro" << 2;
        // Past either end nothing happens: no box, the same position, and the typed note still
        // there.
        QTest::newRow("3, next at the end") << 3 << "cmdAvanti" << 0;
        QTest::newRow("1, previous at the start") << 1 << "cmdIndietro" << 0;
        QTest::newRow("2, last") << 2 << "cmdUltimo" << 3;
        QTest::newRow("3, first") << 3 << "cmdPrimo" << 1;
    }

    void navigationOnAFullArchive()
    {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, to);
        const QStringList names{QStringLiteral("UNO"), QStringLiteral("DUE"), QStringLiteral("TRE")};
        for (const QString &n : names)
            QVERIFY(MemberArchive::append(named(n)).ok());
        QImage photo(30, 20, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        // Only record 2 has a photo file, so the photo's size at the end tells which photo was
        // loaded.
        QVERIFY(MemberPhoto::save(photo, QStringLiteral("2")));
        if (from > 0)
            browseTo(from);
        // A note that was never saved is dropped when another record is shown and kept when
        // nothing happens.
        f("txtNote")->setText(QStringLiteral("non salvato"));

        click(qPrintable(button));
        // No row shows a box: the ends of the archive are passed silently.
        QCOMPARE(m_boxes.size(), 0);
        if (to == 0) {
            QCOMPARE(position(), QString::number(from));
            QCOMPARE(text("txtNote"), QStringLiteral("non salvato"));
            return;
        }
        QCOMPARE(position(), QString::number(to));
        // names is 0-based while positions start at 1, hence to − 1.
        QCOMPARE(text("txtTiratore"), names[to - 1]);
        QCOMPARE(text("txtTessera"), names[to - 1] + QStringLiteral("-T"));
        QCOMPARE(text("txtNote"), QString());
        // Record 2 shows its own 30×20 picture. Records 1 and 3, which have no photo file, show a
        // 307×394 one.
        QCOMPARE(sheet()->photo().size(), to == 2 ? QSize(30, 20) : QSize(307, 394));
    }

    void requiredFieldsInOrder()
    {
        // The order matters. Each save stops at the first empty required field in this list, warns
        // about it and puts the focus there.
        const QList<QPair<const char *, QString>> checks{
            {"txtTiratore",
             "Attenzione: per salvare la scheda è necessario indicare cognome e nome dell'iscritto."},
            {"txtStudio", "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del "
                          "certificato medico."},
            {"txtEnte",
             "Attenzione: per salvare la scheda è necessario indicare l'attività sportiva praticata."},
            {"txtTessera", "Attenzione: per salvare la scheda è necessario indicare il numero di tessera "
                           "dell'iscritto."},
            {"txtQuota",
             "Attenzione: per salvare la scheda è necessario indicare la quota versata dall'iscritto."},
            {"txtInizioTes",
             "Attenzione: per salvare la scheda è necessario indicare la data di rilascio della "
             "tessera."},
            {"txtFineTes",
             "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della "
             "tessera."},
        };
        // The fee starts as 0,00, so it is emptied here for its own check to fire.
        f("txtQuota")->setText(QString()); // a record loaded without a fee
        for (const auto &check : checks) {
            saveExpecting(Kind::Warning, check.second);
            QCOMPARE(sheet()->focusWidget(), f(check.first));
            // Blanks only count as empty.
            f(check.first)->setText(QStringLiteral("  "));
            if (QLatin1String(check.first) != QLatin1String("txtQuota")) {
                saveExpecting(Kind::Warning, check.second);
            }
            // X fills the field, so the next save moves on to the next check in the list.
            f(check.first)->setText(QStringLiteral("X"));
        }
        // No refused save wrote anything, and once all seven are filled the save goes through.
        QVERIFY(archiveBytes().isEmpty());
        saveExpecting(Kind::Information, kInserted);
    }

    void feeIsNormalisedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << "" << false << "0,00";
        // A lone comma gives 0,00, the same as nothing typed.
        QTest::newRow("lone comma") << "," << false << "0,00";
        // A second comma is refused as it is typed.
        QTest::newRow("two commas") << "1,2,3" << false << "1,23";
        QTest::newRow("whole") << "25" << false << "25,00";
        QTest::newRow("one decimal") << "25,5" << true << "25,50";
        QTest::newRow("two decimals") << "25,55" << false << "25,55";
        // 7,125 rounds half up to 7,13.
        QTest::newRow("half up") << "7,125" << true << "7,13";
        // 1,999 rounds up to 2,00 and carries into the whole part.
        QTest::newRow("carry") << "1,999" << false << "2,00";
        // 1,005 gives 1,01: the half cent goes up here too.
        QTest::newRow("exact half cent") << "1,005" << false << "1,01";
        QTest::newRow("no whole part") << ",5" << false << "0,50";
        QTest::newRow("trailing comma") << "12," << false << "12,00";
        // The full stop and the letter are refused as typed, leaving 250, shown as 250,00.
        QTest::newRow("full stop and letters ignored") << "2.5a0" << true << "250,00";
    }

    void feeIsNormalisedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, shown);
        QLineEdit *quota = f("txtQuota");
        quota->setFocus();
        quota->clear();
        QTest::keyClicks(quota, typed);
        // Enter both normalises the fee and moves the focus on to the next field of the ring.
        if (byEnter) {
            QTest::keyClick(quota, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f("txtInizioTes"));
        } else {
            // Moving the focus elsewhere normalises the fee just as Enter does.
            f("txtTessera")->setFocus();
        }
        QCOMPARE(quota->text(), shown);
        // Once the fee field loses focus, its background returns to the required colour.
        QCOMPARE(Conventions::fieldBackground(quota), Conventions::kRequiredColour);
    }

    void dateFieldsUseThePicker_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("certificate") << "txtStudio";
        QTest::newRow("card issue") << "txtInizioTes";
        QTest::newRow("card expiry") << "txtFineTes";
    }

    void dateFieldsUseThePicker()
    {
        QFETCH(QString, field);
        const QStringList dateFields{QStringLiteral("txtStudio"), QStringLiteral("txtInizioTes"),
                                     QStringLiteral("txtFineTes")};
        // All three date fields are set, so that the check after the import can show only the
        // chosen one changed.
        for (const QString &d : dateFields)
            sheet()->field(d)->setText(QStringLiteral("01/01/2020"));
        QLineEdit *date = sheet()->field(field);
        date->setFocus();

        // A digit opens the picker, which starts at today; cancelling leaves the field alone.
        QDate seenDate;
        // Captures by reference: the key click returns only after the modal picker has closed, so
        // seenDate is set by the time it is compared.
        onModal([&](QWidget *picker) {
            seenDate = picker->findChild<QCalendarWidget *>()->selectedDate();
            picker->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->click();
        });
        QTest::keyClick(date, Qt::Key_5);
        // The picker opens on today, not on the field's own date.
        QCOMPARE(seenDate, QDate::currentDate());
        QCOMPARE(date->text(), QStringLiteral("01/01/2020"));

        // Backspace empties it.
        QTest::keyClick(date, Qt::Key_Backspace);
        QCOMPARE(date->text(), QString());

        // A letter opens it again; importing fills this field only.
        onModal([](QWidget *picker) {
            picker->findChild<QPushButton *>(QStringLiteral("btnImportaData"))->click();
        });
        QTest::keyClick(date, Qt::Key_A);
        // The imported date is today, since the handler imports without choosing one. The other
        // two fields keep their value.
        for (const QString &d : dateFields)
            QCOMPARE(sheet()->field(d)->text(), d == field ? today() : QStringLiteral("01/01/2020"));
        // No picker is left behind as a child of the sheet after either picker closed.
        QVERIFY(sheet()->findChildren<QDialog *>().isEmpty());
    }

    void coloursFollowTheFocus()
    {
        // Each field takes the focus in turn. The focused field shows the focus colour, and every
        // other field its resting colour, chosen as required or optional by the program's table.
        for (int i = 0; i < Member::kSheetFieldCount; ++i) {
            QLineEdit *focused = sheet()->field(Member::fieldName(i));
            focused->setFocus(Qt::TabFocusReason);
            for (int j = 0; j < Member::kSheetFieldCount; ++j) {
                QLineEdit *g = sheet()->field(Member::fieldName(j));
                const QColor resting = Member::kFields[size_t(j)].required ? Conventions::kRequiredColour
                                                                           : Conventions::kOptionalColour;
                QCOMPARE(Conventions::fieldBackground(g), g == focused ? Conventions::kFocusColour : resting);
            }
        }
    }

    void enterGoesRoundTheRing()
    {
        // The order Enter visits, starting from the name field. The 26th entry is the name field
        // again, closing the ring.
        const QStringList ring{
            "txtSesso",     "txtDataNasc", "txtCittadinanza", "txtLuogoNasc", "txtIndirizzo",   "txtCitta",
            "txtCap",       "txtNazione",  "txtCodFisc",      "txtGruppo",    "txtProfessione", "txtStudio",
            "txtEnte",      "txtEmail",    "txtTel",          "txtCel",       "txtTessera",     "txtQuota",
            "txtInizioTes", "txtFineTes",  "txtArmi",         "txtPorto",     "txtInizioPor",   "txtFinePor",
            "txtNote",      "txtTiratore"};
        f("txtTiratore")->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < ring.size(); ++i) {
            // Enter is sent to whichever field has the focus, so a field that kept the focus would
            // appear twice in visited.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, ring);
        // Enter never saves or warns on its way round.
        QCOMPARE(m_boxes.size(), 0);
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tax code upper-cased") << "txtCodFisc"
                                              << "rssmra85t10a562s"
                                              << "RSSMRA85T10A562S";
        QTest::newRow("sex upper-cased") << "txtSesso"
                                         << "f"
                                         << "F";
        QTest::newRow("e-mail trimmed") << "txtEmail"
                                        << " mario@posta.it "
                                        << "mario@posta.it";
        // The name is kept exactly as typed, trailing space included.
        QTest::newRow("name as typed") << "txtTiratore"
                                       << "Rossi Mario "
                                       << "Rossi Mario ";
    }

    void typingRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit *e = sheet()->field(field);
        e->setFocus();
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), shown);
    }

    void informationBar()
    {
        // A window large enough for the whole sheet, so that the pointer reaches every control.
        sheet()->setWindowState(Qt::WindowNoState);
        sheet()->resize(1400, 900);
        // QTRY because the window manager applies the new size after the call returns.
        QTRY_COMPARE(sheet()->size(), QSize(1400, 900));
        auto *bar = sheet()->findChild<QLabel *>(QStringLiteral("panInfo"));
        auto moveTo = [this](const char *name) {
            auto *w = sheet()->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(w, name);
            // The point (2, 2) lies inside the widget, so the widget under the pointer is the one
            // named.
            QTest::mouseMove(w, QPoint(2, 2));
        };
        moveTo("cmdSalva");
        QTRY_COMPARE(bar->text(), QStringLiteral("Salva la scheda in archivio. (Ctrl+S)"));
        moveTo("btnCodFisc");
        QTRY_COMPARE(bar->text(), QStringLiteral("Controlla il codice fiscale."));
        // Over the label and then the name field, the bar keeps the last text. The short wait lets
        // any change arrive before the check.
        moveTo("titTiratore");
        moveTo("txtTiratore");
        QTest::qWait(20);
        QCOMPARE(bar->text(), QStringLiteral("Controlla il codice fiscale."));
        // The photo, the background shape and the container all clear the bar.
        moveTo("imgFoto");
        QTRY_COMPARE(bar->text(), QString());
        moveTo("btnZoomFoto");
        QTRY_COMPARE(bar->text(), QStringLiteral("Visualizza la foto nelle sue dimensioni reali."));
        moveTo("shpSfondo");
        QTRY_COMPARE(bar->text(), QString());
        moveTo("cmdEsci");
        QTRY_COMPARE(bar->text(), QStringLiteral("Esci da questa schermata di lavoro."));
        moveTo("shpContainer");
        QTRY_COMPARE(bar->text(), QString());
    }

    void unwritableArchive()
    {
        // A program folder that cannot exist: its parent is a regular file.
        QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder under a plain file can never be made, so every archive access fails.
        setProgramFolder(blocker.fileName() + QStringLiteral("/Corvalla"));

        fillRequired();
        const QString notAFolder =
            kAccess +
            QStringLiteral("\n\r\n\rErrore del sistema: Un elemento del percorso non è una cartella.");
        // The system's reason, that an element of the path is not a folder, follows the access
        // text.
        saveExpecting(Kind::Error, notAFolder);
        QCOMPARE(position(), QString());
        QCOMPARE(text("txtTiratore"), QStringLiteral("ROSSI MARIO"));

        // Each navigation button shows the same error, and the typed sheet stays as it was.
        for (const char *button : {"cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
            m_boxes.clear();
            click(button);
            QCOMPARE(lastBox(Kind::Error), notAFolder);
            QCOMPARE(text("txtTiratore"), QStringLiteral("ROSSI MARIO"));
        }

        // A record on show whose archive can no longer be reached keeps its position.
        setProgramFolder(m_dir->path());
        // Written while the folder is reachable, so position 1 exists and can be browsed to.
        QVERIFY(MemberArchive::append(named(QStringLiteral("UNO"))).ok());
        browseTo(1);
        fillRequired();
        // Moved away after browsing, so the failed save is an update of the record on show.
        setProgramFolder(blocker.fileName() + QStringLiteral("/Corvalla"));
        m_boxes.clear();
        saveExpecting(Kind::Error, notAFolder);
        // The failed update keeps position 1 rather than clearing it.
        QCOMPARE(position(), QStringLiteral("1"));
    }

    // A disk too full for the new photo (here a file-size limit): the record is saved, the photo
    // file keeps its old picture, and the user is told. A small photo fits in the file's write
    // buffer and fails only when the file is finished; a large one fails while it is written.
    void photoOnAFullDiskKeepsTheOldPhoto_data()
    {
        QTest::addColumn<QSize>("size");
        // The small photo fails only when its file is finished, the large one while it is written;
        // both must end the same way.
        QTest::newRow("small photo") << QSize(90, 110);
        QTest::newRow("large photo") << QSize(600, 800);
    }
    void photoOnAFullDiskKeepsTheOldPhoto()
    {
        QFETCH(QSize, size);
        QImage old(40, 50, QImage::Format_RGB32);
        old.fill(Qt::red);
        // Record 1's photo is written before the record itself, so it is the old picture the
        // failed save must leave.
        QVERIFY(MemberPhoto::save(old, QStringLiteral("1")));
        const QByteArray oldBytes = readAll(MemberArchive::photoPath(QStringLiteral("1")));
        QVERIFY(!oldBytes.isEmpty());
        // The append must report index 0, the first record of an empty archive.
        QVERIFY(MemberArchive::append(named(QStringLiteral("ROSSI MARIO"))).valueOr(-1) == 0);
        browseTo(1);
        fillRequired();
        f("txtNote")->setText(QStringLiteral("nuova nota"));
        QImage noisy(size, QImage::Format_RGB32); // a JPEG of more than the limit
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        MemberFixtures::loadPhoto(sheet(), noisy, m_dir->path());
        const QImage loaded = sheet()->photo();
        // The loaded photo keeps its own size, so the final check can tell it from the old one.
        QCOMPARE(loaded.size(), size);

        m_boxes.clear();
        {
            // The limit ends with the block, so later reads and QTemporaryDir's removal are not
            // hit by it.
            const FileSizeLimit full(4096); // the archive (one record) fits, the new photo does not
            click("cmdSalva");
        }
        // Two boxes come in order: the photo warning first, then the record's update message.
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[0].kind, Kind::Warning);
        QVERIFY2(
            m_boxes[0].text.startsWith(QStringLiteral("Attenzione: non è stato possibile salvare la foto")),
            qPrintable(m_boxes[0].text));
        QCOMPARE(lastBox(Kind::Information), kUpdated);
        // Record 1's photo file still holds the old bytes.
        QCOMPARE(readAll(MemberArchive::photoPath(QStringLiteral("1"))), oldBytes);
        // The photo folder holds only record 1's photo file, with nothing left from the failed
        // write.
        QCOMPARE(QDir(MemberArchive::photoFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Scheda_Iscritto_1.jpg")});
        Member::Record saved;
        QVERIFY(MemberArchive::read(0, saved));
        QCOMPARE(saved[Member::Note], QStringLiteral("nuova nota"));
        // The new photo stays on the sheet, so another save can try it again.
        QCOMPARE(sheet()->photo(), loaded); // still on the sheet for another try
    }

    // A photo that does not fit on the disk, for a member with a photo file and for one without:
    // the warning tells what the disk holds, the earlier photo or no photo at all. On a small disk
    // that fills up, and under a file-size limit.
    void photoOnAFullDiskTellsWhatTheDiskHolds_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("earlier"); // the member has a photo file already
        QTest::addColumn<QString>("message");
        const QString advice =
            QStringLiteral("\n\r\n\rAccertarsi che il disco non sia pieno e di possedere i "
                           "privilegi di scrittura nella cartella di installazione del "
                           "programma.");
        // Both messages end with the same advice, and the rows then add the system's reason.
        const QString kept =
            QStringLiteral("Attenzione: non è stato possibile salvare la foto dell'iscritto; "
                           "il file della foto è rimasto quello precedente.") +
            advice;
        const QString none =
            QStringLiteral("Attenzione: non è stato possibile salvare la foto dell'iscritto, "
                           "che per ora non ha una foto sul disco.") +
            advice;
        const QString diskFull = QStringLiteral("\n\r\n\rErrore del sistema: Spazio esaurito sul disco.");
        const QString tooLarge = QStringLiteral("\n\r\n\rErrore del sistema: File troppo grande.");
        QTest::newRow("small disk, earlier photo") << "small disk" << true << kept + diskFull;
        QTest::newRow("small disk, no photo yet") << "small disk" << false << none + diskFull;
        QTest::newRow("size limit, earlier photo") << "size limit" << true << kept + tooLarge;
        QTest::newRow("size limit, no photo yet") << "size limit" << false << none + tooLarge;
    }
    void photoOnAFullDiskTellsWhatTheDiskHolds()
    {
        QFETCH(QString, cause);
        QFETCH(bool, earlier);
        QFETCH(QString, message);
        // 512 KB, enough for the archive and a journal, but not for the 600×800 noisy photo once
        // filled to 32 KB left.
        SmallDisk disk(512 * 1024);
        if (cause == QLatin1String("small disk")) {
            if (!disk.isMounted())
                QSKIP("this machine does not allow mounting a small disk");
            setProgramFolder(disk.path());
        }
        QByteArray earlierBytes;
        if (earlier) {
            QImage old(40, 50, QImage::Format_RGB32);
            old.fill(Qt::red);
            QVERIFY(MemberPhoto::save(old, QStringLiteral("1")));
            // Left empty when the member has no earlier photo, which is also what the last check
            // expects then.
            earlierBytes = readAll(MemberArchive::photoPath(QStringLiteral("1")));
            QVERIFY(!earlierBytes.isEmpty());
        }
        QVERIFY(MemberArchive::append(named(QStringLiteral("ROSSI MARIO"))).valueOr(-1) == 0);
        browseTo(1);
        fillRequired();
        f("txtNote")->setText(QStringLiteral("nuova nota"));
        QImage noisy(600, 800, QImage::Format_RGB32); // a JPEG of some hundred KB
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        MemberFixtures::loadPhoto(sheet(), noisy, m_dir->path());

        m_boxes.clear();
        if (cause == QLatin1String("small disk")) {
            QVERIFY(disk.fill(32 * 1024)); // room for the record's journal, not for the photo
            click("cmdSalva");
            // The filler is removed, so later reads and cleanup have room.
            QFile::remove(disk.path() + QStringLiteral("riempitivo"));
        } else {
            const FileSizeLimit full(4096); // the archive (one record) fits, the new photo does not
            click("cmdSalva");
        }
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[0].kind, Kind::Warning);
        // The exact text, including whether an earlier photo is still on disk.
        QCOMPARE(m_boxes[0].text, message);
        QCOMPARE(lastBox(Kind::Information), kUpdated);
        Member::Record saved;
        QVERIFY(MemberArchive::read(0, saved));
        QCOMPARE(saved[Member::Note], QStringLiteral("nuova nota"));
        // The folder keeps the earlier photo file, or stays empty when there was none.
        QCOMPARE(QDir(MemberArchive::photoFolder()).entryList(QDir::Files),
                 earlier ? QStringList{QStringLiteral("Scheda_Iscritto_1.jpg")} : QStringList());
        QCOMPARE(readAll(MemberArchive::photoPath(QStringLiteral("1"))), earlierBytes);
    }

    void closingShowsTheMainMenuAndReopeningClears()
    {
        TfrmAvvio menu;
        // Joins the menu and the sheet so closing one shows the other.
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({&menu, sheet()}));
        fillRequired();
        // The bar is blanked, so reopening must put its ready text back.
        sheet()->findChild<QLabel *>(QStringLiteral("panInfo"))->setText(QString());
        // The exit button hides the sheet and shows the menu.
        click("cmdEsci");
        QVERIFY(menu.isVisible());
        QVERIFY(!sheet()->isVisible());

        // Showing the sheet again clears it back to a new sheet, as on first opening.
        sheet()->show();
        QCOMPARE(text("txtTiratore"), QString());
        QCOMPARE(text("txtQuota"), QStringLiteral("0,00"));
        QCOMPARE(sheet()->findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Pronto per archiviare una nuova scheda..."));

        // The title bar does the same.
        sheet()->close();
        QVERIFY(!sheet()->isVisible());
        QVERIFY(menu.isVisible());
    }

    void photoTools()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString jpeg = m_dir->filePath(QStringLiteral("ritratto.jpg"));
        // A real JPEG and a file named .jpg that holds text, for the load that works and the one
        // that fails.
        QVERIFY(picture.save(jpeg, "JPG"));
        const QString notAPicture = m_dir->filePath(QStringLiteral("testo.jpg"));
        QFile text(notAPicture);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();

        QList<FileDialogs::Request> requests;
        QString answer;
        // Records each file-dialog request and returns whatever answer holds at that moment. An
        // empty answer stands for a cancelled dialog.
        FileDialogs::setTestHook([&](const FileDialogs::Request &r) {
            requests.append(r);
            return answer;
        });

        answer = jpeg;
        click("btnCaricaFoto");
        // Load asks with an Open dialog; its title and filter are compared exactly.
        QCOMPARE(requests.last().kind, FileDialogs::Request::Kind::Open);
        QCOMPARE(requests.last().title,
                 QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
        QCOMPARE(requests.last().filter,
                 QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp"));
        QCOMPARE(sheet()->photo().size(), QSize(64, 48));

        // A cancelled load keeps the photo already on the sheet.
        answer.clear(); // cancelled
        click("btnCaricaFoto");
        QCOMPARE(sheet()->photo().size(), QSize(64, 48));

        const QString saved = m_dir->filePath(QStringLiteral("copia.jpg"));
        answer = saved;
        click("btnSalvaFoto");
        QCOMPARE(requests.last().kind, FileDialogs::Request::Kind::Save);
        QCOMPARE(requests.last().title,
                 QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
        QCOMPARE(requests.last().filter, QStringLiteral("File Jpeg (*.jpg)|*.jpg"));
        // Save offers Foto.jpg as the name.
        QCOMPARE(requests.last().proposedName, QStringLiteral("Foto.jpg"));
        QCOMPARE(QImage(saved).size(), QSize(64, 48));

        // A path inside a plain file cannot be created.
        answer = m_dir->filePath(QStringLiteral("testo.jpg/dentro.jpg")); // cannot be written
        click("btnSalvaFoto");
        QCOMPARE(sheet()->photo(), MemberPhoto::placeholder());

        answer = jpeg;
        click("btnCaricaFoto");
        // A file that does not decode as a picture leaves the placeholder on the sheet.
        answer = notAPicture;
        click("btnCaricaFoto");
        QCOMPARE(sheet()->photo(), MemberPhoto::placeholder());

        answer = jpeg;
        click("btnCaricaFoto");
        // Clearing the photo leaves the placeholder on the sheet.
        click("btnCancFoto");
        QCOMPARE(sheet()->photo(), MemberPhoto::placeholder());
        // None of these steps shows a message box.
        QVERIFY(m_boxes.isEmpty());
        // None of this touched the member photo folder.
        QVERIFY(!QFile::exists(MemberArchive::photoPath(QStringLiteral("1"))));
    }

    void email_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("address") << "mario@posta.it"
                                 << "\"mailto:mario@posta.it\"";
        // An empty address still opens a quoted mailto: with nothing after it.
        QTest::newRow("empty") << ""
                               << "\"mailto:\"";
    }

    void email()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QStringList seen;
        // Catches what the e-mail button would open instead of starting a mail program.
        TMisc::setTestHook([&seen](const QString &s) { seen << s; });
        f("txtEmail")->setText(address);
        click("btnEmail");
        QCOMPARE(seen, QStringList{opened});
    }

    void oneUseWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("search") << "cmdTrova"
                                << "TfrmTrovaTiratori";
        QTest::newRow("attachments") << "cmdFile"
                                     << "TfrmAllegaCartella";
        QTest::newRow("webcam") << "btnWebcam"
                                << "TfrmWebCam";
        QTest::newRow("zoom") << "btnZoomFoto"
                              << "TfrmZoom";
        QTest::newRow("help") << "cmdGuida"
                              << "TfrmGuida";
        QTest::newRow("import") << "cmdImporta"
                                << "TfrmImportaTiratori";
    }

    void oneUseWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QString seenClass;
        QWidget *seenParent = nullptr;
        QPointer<QWidget> opened;
        // Notes the window's class and parent, then closes it, so the button's handler can return.
        onModal([&](QWidget *w) {
            seenClass = QString::fromLatin1(w->metaObject()->className());
            seenParent = w->parentWidget();
            opened = w;
            w->close();
        });
        click(qPrintable(button));
        QCOMPARE(seenClass, window);
        // The one-use window is a child of the sheet.
        QCOMPARE(seenParent, sheet());
        // QPointer turns null once the window is deleted, and QTRY waits for a deletion that comes
        // after the close.
        QTRY_VERIFY(opened.isNull());
    }
};

// QTEST_MAIN builds the application object and runs every test slot in order.
QTEST_MAIN(TestMemberSheet)
#include "tst_membersheet.moc"
