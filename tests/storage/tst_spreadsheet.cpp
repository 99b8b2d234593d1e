/*
 * Checks the spreadsheet export against exact bytes, end to end. The writer's output is compared
 * with the windows-1252 HTML table that spreadsheet programs open. The export flow is run with
 * message boxes and file opening replaced by hooks: the hooks record each box as "kind|text" and
 * each opened file, and answer the boxes from a scripted list. Real failure cases are also
 * covered: a folder where the file goes, a lock file beside it, a per-process file size limit, and
 * a small tmpfs filled almost to the top. In each case the previous file must survive unchanged.
 */
#include "WindowTestSupport.h"

#include "storage/ProgramFolder.h"
#include "widgets/MsgBox.h"
#include "widgets/OpenURL.h"
#include "widgets/SpreadsheetExportFlow.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The question box, which must come first in every export. The tests expect the flow to write
// nothing when this question is answered No.
const QString kAsk =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del "
                   "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kDone = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                     "Si vuole aprire il file di Excel?");
// The start of every failure message. The cause follows it, so the tests compare with startsWith
// when the cause is the system's own text.
const QString kFailedHead =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r");
const QString kFailed = kFailedHead + QStringLiteral("Accertarsi che il file di Excel non sia già aperto.");

// The exact bytes before the first row. They declare windows-1252, which is why the euro sign in a
// header turns into the single byte 0x80 in the expectations below.
const QByteArray kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Foglio</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
    "</head><body><table x:str>";
const QByteArray kTail = "</table></body></html>";

// Builds a two-column export from literal rows. Row r, column c comes from rows[r].value(c), so a
// row shorter than two columns yields an empty cell rather than an out-of-range access. The lambda
// captures rows by value, so the returned export stays usable after the caller's list is gone.
SpreadsheetExport table(const QList<QStringList> &rows, const QString &fileName = QStringLiteral("Prova.xls"))
{
    SpreadsheetExport t;
    t.fileName = fileName;
    t.sheetName = QStringLiteral("Foglio");
    t.columns = {{QStringLiteral("Nome"), 250}, {QStringLiteral("Totale: €"), 200}};
    t.rowCount = rows.size();
    t.cell = [rows](qsizetype r, int c) { return rows[r].value(c); };
    return t;
}

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every box the flow showed, as "kind|text". Kind 3 is used for the question and success
    // boxes, kind 4 for the failure boxes.
    QStringList m_boxes;
    // Scripted answers, taken from the front one per box. Once the list is empty every box gets
    // No, so an unscripted question never starts an export.
    QList<MsgBox::Answer> m_answers;
    // Each argument the flow passed to the open-file hook.
    QStringList m_opened;

private slots:
    // Runs once before all tests. The hooks installed here stay for the whole run, and the program
    // folder points at the temporary directory unless a test moves it.
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
        MsgBox::setTestHook([this](MsgBox::Kind kind, const QString &text) {
            m_boxes << QStringLiteral("%1|%2").arg(int(kind)).arg(text);
            return m_answers.isEmpty() ? MsgBox::Answer::No : m_answers.takeFirst();
        });
        TMisc::setTestHook([this](const QString &s) { m_opened << s; });
    }
    // Runs before each test, so boxes, answers and opened files never leak from one test into the
    // next.
    void init()
    {
        m_boxes.clear();
        m_answers.clear();
        m_opened.clear();
    }

    void wholeFileIsExact()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        SpreadsheetWriter w(&out);
        w.writeHead(u"Foglio", {{QStringLiteral("Nome"), 250}, {QStringLiteral("Totale: €"), 200}});
        w.beginRow();
        // The leading and trailing blanks are expected to be trimmed, and the empty second cell
        // still gives its own empty td. Header cells carry bold and the column width, data cells
        // carry neither.
        w.writeCell(u"  Rossi Mario ");
        w.writeCell(u"");
        w.endRow();
        QVERIFY(w.finish());
        const QByteArray expected =
            kHead +
            "<tr><td style=\"text-align: left; font-weight: bold;\" width=250>Nome</td>"
            "<td style=\"text-align: left; font-weight: bold;\" width=200>Totale: \x80</td></tr>"
            "<tr><td style=\"text-align: left;\">Rossi Mario</td><td style=\"text-align: left;\"></td></tr>" +
            kTail;
        QCOMPARE(out.data(), expected);
    }

    void cellText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QStringLiteral("Via Roma 1") << QByteArray("Via Roma 1");
        QTest::newRow("blanks trimmed") << QStringLiteral(" \t Bianchi  ") << QByteArray("Bianchi");
        QTest::newRow("accents") << QStringLiteral("Città àèéìòù")
                                 << QByteArray("Citt\xE0 \xE0\xE8\xE9\xEC\xF2\xF9");
        QTest::newRow("euro is 0x80") << QStringLiteral("€ 12,50") << QByteArray("\x80 12,50");
        QTest::newRow("less-than") << QStringLiteral("<da rinnovare>") << QByteArray("&lt;da rinnovare&gt;");
        QTest::newRow("ampersand") << QStringLiteral("Sci & Snowboard") << QByteArray("Sci &amp; Snowboard");
        // Text that already looks like an entity is escaped again, so the spreadsheet shows
        // "&amp;" literally.
        QTest::newRow("entity-like text") << QStringLiteral("&amp;") << QByteArray("&amp;amp;");
        // A character missing from windows-1252 becomes a decimal reference to its code point: Ω
        // is 937.
        QTest::newRow("outside the code page") << QStringLiteral("Ωmega") << QByteArray("&#937;mega");
        // A code point above 0xFFFF gives one reference for the whole character (128512), not one
        // per UTF-16 surrogate.
        QTest::newRow("beyond 16 bits")
            << QString::fromUtf8("ok \xF0\x9F\x98\x80") << QByteArray("ok &#128512;");
        // Line breaks inside a cell become character references, so no raw CR or LF ever reaches
        // the file.
        QTest::newRow("inner line break")
            << QStringLiteral("riga 1\r\nriga 2") << QByteArray("riga 1&#13;&#10;riga 2");
        QTest::newRow("quotes as they are")
            << QStringLiteral("\"Il Falco\" d'oro") << QByteArray("\"Il Falco\" d'oro");
    }
    // Without writeHead or beginRow, the writer is expected to emit just the bare td followed by
    // the closing tail. This isolates the escaping of a single cell.
    void cellText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        SpreadsheetWriter w(&out);
        w.writeCell(text);
        QVERIFY(w.finish());
        QCOMPARE(out.data(), "<td style=\"text-align: left;\">" + bytes + "</td>" + kTail);
    }

    // With rowCount 0 the file still has the header row, and exactly one <tr>.
    void noRowsEndsWithHeaderRow()
    {
        QVERIFY(writeSpreadsheetFile(m_dir.filePath(QStringLiteral("vuoto.xls")), table({})));
        const QByteArray bytes = readAll(m_dir.filePath(QStringLiteral("vuoto.xls")));
        QVERIFY(bytes.startsWith(kHead));
        QVERIFY(bytes.endsWith("width=200>Totale: \x80</td></tr>" + kTail));
        QCOMPARE(bytes.count("<tr>"), 1);
    }

    // The count of 20001 <tr> is the 20000 data rows plus the header row. "Socio 19999" with no
    // trailing break shows that the last row was written completely and trimmed. The two checks
    // for raw CR and LF cover both the escaped cell text and the gaps between rows.
    void manyRowsHaveNoLineBreakAndAreComplete()
    {
        // Rows well past the writer's buffer, with line breaks in the texts.
        QList<QStringList> rows;
        for (int i = 0; i < 20000; ++i)
            rows << QStringList{QStringLiteral("Socio %1\n").arg(i), QStringLiteral("nota\r\nsu due righe")};
        const QString path = m_dir.filePath(QStringLiteral("grande.xls"));
        QVERIFY(writeSpreadsheetFile(path, table(rows)));
        const QByteArray bytes = readAll(path);
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(!bytes.contains('\n'));
        QCOMPARE(bytes.count("<tr>"), 20001);
        QVERIFY(bytes.contains("<td style=\"text-align: left;\">Socio 19999</td>"));
        QVERIFY(bytes.endsWith(kTail));
    }

    void exportOperation_data()
    {
        QTest::addColumn<QList<MsgBox::Answer>>("answers");
        // When true, a directory is created at the file's path, so opening the file for writing
        // fails with a system error.
        QTest::addColumn<bool>("blocked"); // a folder stands where the file goes
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("opened");
        using A = MsgBox::Answer;
        // A folder in the way is not an open spreadsheet: the message gives the system's reason.
        const QString ask = QStringLiteral("3|") + kAsk, done = QStringLiteral("3|") + kDone,
                      failed = QStringLiteral("4|") + kFailedHead + QStringLiteral("Errore del sistema: ");
        // Answering No to the question leaves the old "vecchio" file in place, and no success box
        // is shown.
        QTest::newRow("no: nothing written")
            << QList<A>{A::No} << false << QStringList{ask} << false << false;
        QTest::newRow("yes, do not open")
            << QList<A>{A::Yes, A::No} << false << QStringList{ask, done} << true << false;
        QTest::newRow("yes, open") << QList<A>{A::Yes, A::Yes} << false << QStringList{ask, done} << true
                                   << true;
        // The failure box is answered Ok. Its text is only compared up to "Errore del sistema: "
        // because the system's reason that follows varies.
        QTest::newRow("cannot write")
            << QList<A>{A::Yes, A::Ok} << true << QStringList{ask, failed} << false << false;
    }

    // The spreadsheet program keeps a lock file beside a file it has open: such a file is not
    // overwritten behind its back.
    void exportOperation_fileOpenInSpreadsheet()
    {
        // The lock file's name is ".~lock." + the file name + "#" in the same folder. Its contents
        // only need to be present, not valid.
        const QString path = programFolder() + QStringLiteral("Prova.xls");
        const QString lock = programFolder() + QStringLiteral(".~lock.Prova.xls#");
        writeFile(path, "vecchio");
        writeFile(lock, ",utente,macchina,01.01.2025 10:00,file:///home/utente/.config/libreoffice/4;");
        m_answers = {MsgBox::Answer::Yes, MsgBox::Answer::Ok};
        runSpreadsheetExport(nullptr, table({{QStringLiteral("Rossi"), QStringLiteral("10,00")}}));
        // With the lock present, the full kFailed text is expected, including the hint about an
        // open spreadsheet, and the old contents stay untouched.
        QCOMPARE(m_boxes, (QStringList{QStringLiteral("3|") + kAsk, QStringLiteral("4|") + kFailed}));
        QCOMPARE(readAll(path), QByteArray("vecchio"));
        QVERIFY(m_opened.isEmpty());
        // Once the lock is removed, a direct write to the same path succeeds. This shows the lock
        // alone blocked the export, not the file itself.
        QFile::remove(lock);
        const Result<> written = writeSpreadsheetFile(path, table({{QStringLiteral("Rossi"), QString()}}));
        QVERIFY2(written, qPrintable(written.failure().reason));
    }
    void exportOperation()
    {
        QFETCH(QList<MsgBox::Answer>, answers);
        QFETCH(bool, blocked);
        QFETCH(QStringList, boxes);
        QFETCH(bool, written);
        QFETCH(bool, opened);

        const QString path = programFolder() + QStringLiteral("Prova.xls");
        // An earlier row may have left either a directory or a file at the path, so both are
        // removed before this row sets up its own case.
        QDir(path).removeRecursively();
        QFile::remove(path);
        if (blocked) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vecchio");
        }
        m_answers = answers;
        runSpreadsheetExport(nullptr, table({{QStringLiteral("Rossi"), QStringLiteral("10,00")}}));
        // Boxes are compared by prefix because the failure text ends with a reason that depends on
        // the system.
        QCOMPARE(m_boxes.size(), boxes.size());
        for (qsizetype i = 0; i < boxes.size(); ++i)
            QVERIFY2(m_boxes[i].startsWith(boxes[i]), qPrintable(m_boxes[i]));
        // When the path is a directory, readAll returns nothing, so the contents check only
        // applies to the unblocked rows.
        if (!blocked)
            QCOMPARE(readAll(path).startsWith("<html"), written);
        // The open hook is expected to receive the path wrapped in double quotes.
        QCOMPARE(m_opened, opened ? QStringList{QLatin1Char('"') + path + QLatin1Char('"')} : QStringList());
        // Removes the blocking directory so that later tests can write Prova.xls.
        QDir(path).removeRecursively();
    }

    // A disk that fills up during the export: the previous file stays whole, no temporary file is
    // left, and the message gives the cause instead of blaming an open spreadsheet.
    void fullDiskKeepsThePreviousFile()
    {
        const QString path = programFolder() + QStringLiteral("Pieno.xls");
        writeFile(path, "esportazione precedente");
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i)
            rows.append({QStringLiteral("Socio %1").arg(i), QStringLiteral("10,00")});
        m_answers = {MsgBox::Answer::Yes, MsgBox::Answer::Ok};
        {
            const FileSizeLimit full(20000);
            runSpreadsheetExport(nullptr, table(rows, QStringLiteral("Pieno.xls")));
        }
        QCOMPARE(readAll(path), QByteArray("esportazione precedente"));
        QCOMPARE(m_boxes.size(), 2);
        QVERIFY2(m_boxes[1].startsWith(QStringLiteral("4|") + kFailedHead), qPrintable(m_boxes[1]));
        // Comparing with kFailed: the text must not carry the open-spreadsheet hint, because the
        // cause here is the size limit.
        QVERIFY2(!m_boxes[1].contains(QStringLiteral("Excel")), qPrintable(m_boxes[1]));
        // Only Pieno.xls matches "Pieno*", so no partial or temporary file with that prefix was
        // left beside it.
        QCOMPARE(QDir(programFolder()).entryList({QStringLiteral("Pieno*")}, QDir::Files),
                 QStringList{QStringLiteral("Pieno.xls")});
        QFile::remove(path);
    }

    // A disk that fills part way through the export (a small tmpfs with 8 to 40 KB free, less than
    // the file): the message says the disk is full, the previous file stays byte for byte and no
    // temporary file is left.
    void exportOnADiskThatFills_data()
    {
        QTest::addColumn<int>("freeKB");
        for (const int kb : {8, 20, 40})
            QTest::addRow("%d KB free", kb) << kb;
    }
    void exportOnADiskThatFills()
    {
        QFETCH(int, freeKB);
        // A 256 KB tmpfs. The skip keeps the test from failing on machines where mounting is not
        // allowed.
        SmallDisk disk(256 * 1024);
        if (!disk.isMounted())
            QSKIP("this machine does not allow mounting a small disk");
        setProgramFolder(disk.path());
        const QString path = disk.path() + QStringLiteral("Pieno.xls");
        writeFile(path, "esportazione precedente");
        // Leaves 8, 20 or 40 KB free. That is always below the roughly 150 KB of the 2000 rows, so
        // the write runs out of space part way through.
        QVERIFY(disk.fill(freeKB * 1024));
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i) // about 150 KB
            rows.append({QStringLiteral("Socio %1").arg(i), QStringLiteral("10,00")});
        m_answers = {MsgBox::Answer::Yes, MsgBox::Answer::Ok};
        runSpreadsheetExport(nullptr, table(rows, QStringLiteral("Pieno.xls")));
        // The program folder is restored before any comparison. A failing QCOMPARE returns at
        // once, so later tests still write into m_dir even if this test fails.
        setProgramFolder(m_dir.path());
        QCOMPARE(m_boxes, (QStringList{QStringLiteral("3|") + kAsk,
                                       QStringLiteral("4|") + kFailedHead +
                                           QStringLiteral("Lo spazio sul disco è esaurito: liberare spazio e "
                                                          "ripetere l'esportazione.")}));
        QCOMPARE(readAll(path), QByteArray("esportazione precedente"));
        // Beside the file kept whole, the log of the failure, once the space of the export is free.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("Corvalla.log"), QStringLiteral("Pieno.xls"),
                              QStringLiteral("riempitivo")}));
    }

    void secondExportReplacesFirst()
    {
        const QString path = m_dir.filePath(QStringLiteral("due.xls"));
        QVERIFY(writeSpreadsheetFile(
            path, table({{QStringLiteral("primo"), QString()}, {QStringLiteral("x"), QString()}})));
        QVERIFY(writeSpreadsheetFile(path, table({{QStringLiteral("secondo"), QString()}})));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.contains(">secondo<"));
        QVERIFY(!bytes.contains(">primo<"));
        // Two <tr> means the header plus the one new row. The second write replaced the file
        // instead of appending to it.
        QCOMPARE(bytes.count("<tr>"), 2);
    }
};

QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
