// The member import as the secretary meets it: "Importa" on the real member sheet opens the import
// window, the file dialog gives a spreadsheet, the grid shows what becomes of each row, the options
// choose, and "Importa" writes the archive and the sheet shows the first member imported; leaving
// the window, or a failure part way, leaves the archive as it was.
#include "ModalHelper.h"
#include "WindowTestSupport.h"
#include "sheets/SheetFixtures.h"

#include "members/windows/TfrmImportaTiratori.h"
#include "members/windows/TfrmTiratori.h"
#include "records/MemberArchive.h"
#include "storage/ProgramFolder.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A member list kept in a CSV: one member to import, one already in the archive, one without a fee.
const char kList[] = "Cognome;Nome;Codice fiscale;Tessera;Quota;Scadenza certificato;Attività;"
                     "Data rilascio;Data scadenza\n"
                     "Bianchi;Lucia;BNCLCU85T71D704Y;7;30;15/01/2026;Tiro a segno;01/01/2025;31/12/2025\n"
                     "Rossi;Mario;RSSMRA70A01H501S;9;25;15/01/2026;Tiro a volo;01/01/2025;31/12/2025\n"
                     "Verdi;Anna;;8;;30/06/2026;Tiro a volo;01/01/2025;31/12/2025\n";

const QString kDone =
    QStringLiteral("Importazione completata: %1 iscritti inseriti in archivio, %2 righe saltate.");

Member::Record archived()
{
    Member::Record r;
    r[Member::Tiratore] = QStringLiteral("Rossi Mario");
    r[Member::CodFisc] = QStringLiteral("RSSMRA70A01H501S");
    return r;
}

template <typename T> T *child(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}

QString outcome(QWidget *window, int row)
{
    const QTableWidgetItem *item = child<QTableWidget>(window, "grdAnteprima")->item(row, 0);
    return item ? item->text() : QString();
}

QString summary(QWidget *window)
{
    return child<QLabel>(window, "lblRiepilogo")->text();
}

} // namespace

class TestImportWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmTiratori> m_sheet;
    std::unique_ptr<BoxRecorder> m_boxes;
    QString m_chosen; // what the file dialog answers

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_dir->path()).filePath(QStringLiteral("fogli/") + name);
        writeFile(path, bytes);
        return path;
    }
    QByteArray archiveBytes() { return readAll(MemberArchive::filePath()); }

    // Clicks "Importa" on the member sheet and runs `inside` on the import window once it is on
    // screen; the window is closed afterwards if `inside` left it open. Tells whether it was shown.
    bool openImport(const std::function<void(TfrmImportaTiratori *)> &inside)
    {
        bool shown = false;
        Modal::whenShown<TfrmImportaTiratori>([&](TfrmImportaTiratori *window) {
            shown = true;
            inside(window);
            if (window->isVisible())
                window->reject();
        });
        m_sheet->findChild<QToolButton *>(QStringLiteral("cmdImporta"))->click();
        return shown;
    }

private slots:
    void initTestCase() { corvallaWindowTestInit(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramFolder(m_dir->path());
        writeFile(MemberArchive::filePath(), Member::encode(archived()));
        m_boxes = std::make_unique<BoxRecorder>();
        m_chosen = file(QStringLiteral("soci.csv"), kList);
        FileDialogs::setTestHook([this](const FileDialogs::Request &) { return m_chosen; });
        m_sheet = std::make_unique<TfrmTiratori>();
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
    }

    void cleanup()
    {
        m_sheet.reset();
        m_boxes.reset();
        FileDialogs::setTestHook(nullptr);
    }

    // The whole journey: the columns guessed, each row's outcome, the options, the import, its
    // message, the records written after the archive's, a copy of the data made first, and the
    // sheet on the first member imported.
    void importFromTheSheet()
    {
        const QByteArray before = archiveBytes();
        const bool shown = openImport([&](TfrmImportaTiratori *w) {
            child<QPushButton>(w, "btnSfoglia")->click();
            QCOMPARE(child<QLineEdit>(w, "txtFile")->text(), m_chosen);
            QVERIFY(!child<QComboBox>(w, "cboFoglio")->isEnabled()); // a CSV has one sheet
            QVERIFY(child<QCheckBox>(w, "chkIntestazioni")->isChecked());
            QCOMPARE(child<QComboBox>(w, "cboCampoA")->currentText(), QStringLiteral("Cognome"));
            QCOMPARE(child<QComboBox>(w, "cboCampoB")->currentText(), QStringLiteral("Nome"));
            QCOMPARE(child<QComboBox>(w, "cboCampoE")->currentText(), QStringLiteral("Quota"));
            QCOMPARE(outcome(w, 0), QStringLiteral("Intestazioni delle colonne"));
            QCOMPARE(outcome(w, 1), QStringLiteral("Da importare"));
            QCOMPARE(outcome(w, 2), QStringLiteral("Da saltare: ripetuta, già in archivio (scheda 1)"));
            QCOMPARE(outcome(w, 3), QStringLiteral("Da importare: incompleta, manca Quota"));
            QCOMPARE(summary(w),
                     QStringLiteral("2 righe da importare; 1 incomplete, 1 ripetute, 1 da saltare."));

            child<QRadioButton>(w, "optIncompleteSalta")->click();
            QCOMPARE(outcome(w, 3), QStringLiteral("Da saltare: incompleta, manca Quota"));
            QCOMPARE(summary(w),
                     QStringLiteral("1 righe da importare; 1 incomplete, 1 ripetute, 2 da saltare."));
            // The fee's column imported no more: the first row lacks it too.
            child<QComboBox>(w, "cboCampoE")->setCurrentIndex(0);
            QCOMPARE(outcome(w, 1), QStringLiteral("Da saltare: incompleta, manca Quota"));
            child<QComboBox>(w, "cboCampoE")->setCurrentText(QStringLiteral("Quota"));
            QCOMPARE(outcome(w, 1), QStringLiteral("Da importare"));

            child<QPushButton>(w, "btnImporta")->click();
        });
        QVERIFY(shown);
        QCOMPARE(m_boxes->texts(), QStringList{kDone.arg(1).arg(2)});
        QCOMPARE(m_boxes->boxes.constFirst().first, MsgBox::Kind::Information);

        const QByteArray after = archiveBytes();
        QCOMPARE(after.left(before.size()), before);
        QCOMPARE(after.size(), 2 * Member::kRecordSize);
        const Member::Record imported = Member::decode(after.mid(Member::kRecordSize));
        QCOMPARE(imported[Member::Tiratore], QStringLiteral("Bianchi Lucia"));
        QCOMPARE(imported[Member::Quota], QStringLiteral("30,00"));
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Copie di sicurezza")))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
                 1);

        QCOMPARE(m_sheet->position(), QStringLiteral("2"));
        QCOMPARE(m_sheet->field(QStringLiteral("txtTiratore"))->text(), QStringLiteral("Bianchi Lucia"));
        QCOMPARE(m_sheet->field(QStringLiteral("txtCodFisc"))->text(), QStringLiteral("BNCLCU85T71D704Y"));
    }

    // Leaving the window by "Annulla", the close box or Esc, with a file chosen: nothing written,
    // no copy made, the sheet as it was.
    void leaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annulla") << "annulla";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "esc";
    }
    void leaving()
    {
        QFETCH(QString, how);
        const QByteArray before = archiveBytes();
        const bool shown = openImport([&](TfrmImportaTiratori *w) {
            child<QPushButton>(w, "btnSfoglia")->click();
            if (how == QLatin1String("annulla"))
                child<QPushButton>(w, "btnAnnulla")->click();
            else if (how == QLatin1String("close"))
                w->close();
            else
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(shown);
        QCOMPARE(archiveBytes(), before);
        QVERIFY(m_boxes->boxes.isEmpty());
        QVERIFY(!QDir(m_dir->filePath(QStringLiteral("Copie di sicurezza"))).exists());
        QCOMPARE(m_sheet->position(), QString());
    }

    // A failure part way: the copy cannot be made (its folder's name taken by a file), or the
    // archive cannot grow (a file that may not pass a size): the reason is told, the archive is
    // byte for byte as it was, and the window stays open to try again or leave.
    void failures_data()
    {
        QTest::addColumn<bool>("copyFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("copy") << true
                              << "Attenzione: non è stato possibile copiare i dati prima dell'importazione; "
                                 "nessun iscritto è stato importato.";
        QTest::newRow("archive") << false
                                 << "Attenzione: l'importazione non è riuscita; l'archivio è rimasto com'era."
                                    "\n\r\n\rErrore del sistema: File troppo grande.";
    }
    void failures()
    {
        QFETCH(bool, copyFails);
        QFETCH(QString, message);
        if (copyFails)
            writeFile(m_dir->filePath(QStringLiteral("Copie di sicurezza")), "not a folder");
        const QByteArray before = archiveBytes();
        bool stayedOpen = false;
        const bool shown = openImport([&](TfrmImportaTiratori *w) {
            child<QPushButton>(w, "btnSfoglia")->click();
            child<QRadioButton>(w, "optRipetuteImporta")->click(); // three records to write
            {
                std::optional<FileSizeLimit> limit;
                if (!copyFails)
                    limit.emplace(2 * Member::kRecordSize);
                child<QPushButton>(w, "btnImporta")->click();
            }
            stayedOpen = w->isVisible();
        });
        QVERIFY(shown);
        QVERIFY(stayedOpen);
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.constFirst().first, MsgBox::Kind::Error);
        QVERIFY2(m_boxes->texts().constFirst().startsWith(message),
                 qPrintable(m_boxes->texts().constFirst()));
        QCOMPARE(archiveBytes(), before);
        QCOMPARE(m_sheet->position(), QString());
    }

    // A workbook of several sheets offers them; the one chosen (with the keyboard) is read and its
    // columns guessed again. A sheet longer than the grid shows its first rows, and counts all.
    void sheetsAndLongLists()
    {
        QByteArray second = "<table:table table:name=\"Iscritti\"><table:table-row>"
                            "<table:table-cell office:value-type=\"string\"><text:p>Cognome e nome</text:p>"
                            "</table:table-cell></table:table-row>";
        for (int i = 0; i < 250; ++i)
            second += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Socio " +
                      QByteArray::number(i) + "</text:p></table:table-cell></table:table-row>";
        second += "</table:table>";
        const QByteArray first = "<table:table table:name=\"Note\"><table:table-row><table:table-cell "
                                 "office:value-type=\"string\"><text:p>da leggere</text:p></table:table-cell>"
                                 "</table:table-row></table:table>";
        m_chosen = QDir(m_dir->path()).filePath(QStringLiteral("soci.ods"));
        QVERIFY(SheetFixtures::writeZip(m_chosen, SheetFixtures::odsParts(first + second)));
        const bool shown = openImport([&](TfrmImportaTiratori *w) {
            child<QPushButton>(w, "btnSfoglia")->click();
            auto *sheets = child<QComboBox>(w, "cboFoglio");
            QVERIFY(sheets->isEnabled());
            QCOMPARE(sheets->count(), 2);
            QVERIFY(!child<QCheckBox>(w, "chkIntestazioni")->isChecked()); // "da leggere" names nothing
            QCOMPARE(summary(w),
                     QStringLiteral("0 righe da importare; 0 incomplete, 0 ripetute, 0 da saltare."));
            sheets->setFocus();
            QTest::keyClick(sheets, Qt::Key_Down);
            QCOMPARE(sheets->currentText(), QStringLiteral("Iscritti"));
            QVERIFY(child<QCheckBox>(w, "chkIntestazioni")->isChecked());
            QCOMPARE(child<QTableWidget>(w, "grdAnteprima")->rowCount(), TfrmImportaTiratori::kPreviewRows);
            QCOMPARE(summary(w),
                     QStringLiteral("250 righe da importare; 250 incomplete, 0 ripetute, 0 da saltare."));
            QCOMPARE(outcome(w, 1),
                     QStringLiteral("Da importare: incompleta, manca Scadenza certificato medico, "
                                    "manca Attività sportiva, manca Numero di tessera, manca "
                                    "Quota, manca Data di rilascio della tessera, manca Data di "
                                    "scadenza della tessera"));
        });
        QVERIFY(shown);
    }

    // With the keyboard alone: Tab goes from the header choice through the columns' fields to the
    // grid, and the arrows choose a column's field.
    void keyboardThroughTheColumns()
    {
        const bool shown = openImport([&](TfrmImportaTiratori *w) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Sfoglia..." has the focus
            QStringList order;
            child<QCheckBox>(w, "chkIntestazioni")->setFocus();
            for (int i = 0; i < 11; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(order, (QStringList{"cboCampoA", "cboCampoB", "cboCampoC", "cboCampoD", "cboCampoE",
                                         "cboCampoF", "cboCampoG", "cboCampoH", "cboCampoI", "grdAnteprima",
                                         "optIncompleteImporta"}));
            auto *fee = child<QComboBox>(w, "cboCampoE");
            QCOMPARE(fee->accessibleName(), QStringLiteral("Campo della colonna E, Quota"));
            fee->setFocus();
            QTest::keyClick(fee, Qt::Key_Down);
            QCOMPARE(fee->currentText(), QStringLiteral("Data di rilascio della tessera"));
            QCOMPARE(outcome(w, 1),
                     QStringLiteral("Da importare: incompleta, Data di rilascio della tessera: "
                                    "data non leggibile (30 01/01/2025), manca Quota"));
        });
        QVERIFY(shown);
    }

    // A file that is no spreadsheet is told, and nothing else changes.
    void notASpreadsheet()
    {
        m_chosen = file(QStringLiteral("foto.xlsx"), QByteArray("PK\x03\x04 broken", 12));
        const bool shown = openImport([&](TfrmImportaTiratori *w) {
            child<QPushButton>(w, "btnSfoglia")->click();
            QCOMPARE(child<QLineEdit>(w, "txtFile")->text(), QString());
            child<QPushButton>(w, "btnImporta")->click();
        });
        QVERIFY(shown);
        QCOMPARE(m_boxes->boxes.size(), 2);
        QVERIFY2(m_boxes->texts()[0].startsWith(QStringLiteral(
                     "Attenzione: il file scelto non può essere letto come foglio di lavoro.")),
                 qPrintable(m_boxes->texts()[0]));
        QCOMPARE(m_boxes->texts()[1], QStringLiteral("Attenzione: non ci sono righe da importare."));
    }
};

QTEST_MAIN(TestImportWindow)
#include "tst_import_window.moc"
