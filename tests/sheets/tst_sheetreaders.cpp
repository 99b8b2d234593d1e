#include "SheetFixtures.h"
#include "TestSupport.h"

#include "LibreOffice.h"

#include "sheets/SheetFile.h"
#include "sheets/XlsReader.h"
#include "sheets/XlsStream.h"
#include "sheets/XlsxReader.h"
#include "sheets/ZipFileIo.h"
#include "storage/SpreadsheetWriter.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <unzip.h>

using namespace SheetFixtures;

namespace {

// One small member table, as a spreadsheet program's own flat file: texts with accents, a
// number with decimals, a whole number, a date shown as day/month/year, an empty cell in the
// middle of a row and a postcode kept as text with its leading zeros; and a second sheet.
const char kFlatTable[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="N1">
   <number:day number:style="long"/><number:text>/</number:text>
   <number:month number:style="long"/><number:text>/</number:text>
   <number:year number:style="long"/>
  </number:date-style>
  <style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Soci">
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Nome</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Città</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Quota</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Tessera</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Nascita</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>CAP</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Niccolò Rossi</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Città di Castello</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="25.5"><text:p>25.5</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="42"><text:p>42</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="1970-02-01"><text:p>01/02/1970</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>00100</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Lucia Bianchi</text:p></table:table-cell>
    <table:table-cell/>
    <table:table-cell office:value-type="float" office:value="30"><text:p>30</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="1985-12-31"><text:p>31/12/1985</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>47121</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <table:table table:name="Note">
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Forlì</text:p></table:table-cell>
   </table:table-row>
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
)";

// The cells expected from the typed formats (xlsx, xls, ods) for kFlatTable: numbers and dates by
// value, the postcode still a text with its zeros, and Lucia's missing city an empty cell that
// keeps her later cells in their columns.
QList<QStringList> tableAsCells()
{
    return {
        {"T:Nome", "T:Città", "T:Quota", "T:Tessera", "T:Nascita", "T:CAP"},
        {"T:Niccolò Rossi", "T:Città di Castello", "N:25.5", "N:42", "D:1970-02-01", "T:00100"},
        {"T:Lucia Bianchi", "", "N:30", "N:7", "D:1985-12-31", "T:47121"},
    };
}

// The same table in a CSV: every cell a text, as the sheet showed it.
QList<QStringList> tableAsTexts()
{
    return {
        {"T:Nome", "T:Città", "T:Quota", "T:Tessera", "T:Nascita", "T:CAP"},
        {"T:Niccolò Rossi", "T:Città di Castello", "T:25.5", "T:42", "T:01/02/1970", "T:00100"},
        {"T:Lucia Bianchi", "", "T:30", "T:7", "T:31/12/1985", "T:47121"},
    };
}

// Pieces of the stream the .xls helper program writes (sheets/XlsStream.h), for stand-ins of it.
template <typename T> QByteArray word(T value)
{
    // The raw bytes of `value` in the machine's own byte order, sizeof value of them:
    // word<quint32>(1) is four bytes and word<quint8> one.
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

QByteArray text(const QByteArray &utf8)
{
    // A text as its UTF-8 length in four bytes followed by the bytes themselves: "Rossi" becomes 4
    // + 5 = 9 bytes.
    return word<quint32>(quint32(utf8.size())) + utf8;
}

QByteArray cellKind(SheetCell::Kind kind)
{
    // The kind as one byte holding the enum's numeric value.
    return word<quint8>(quint8(kind));
}

// A row of one text cell.
QByteArray textRow(const QByteArray &utf8)
{
    // The cell count 1, the kind byte and the text: 4 + 1 + 9 = 14 bytes for "Rossi".
    return word<quint32>(1) + cellKind(SheetCell::Kind::Text) + text(utf8);
}

QByteArray endOfSheet(qint32 outcome)
{
    // kEndOfSheet stands where a row's cell count would, and the outcome code after it says how
    // reading the sheet ended.
    return word<quint32>(XlsStream::kEndOfSheet) + word<qint32>(outcome);
}

const QByteArray kOpened = word<qint32>(XlsStream::kOk);

} // namespace

// The data functions build their fixtures through members that need m_dir, so they are members
// rather than free functions.
class TestSheetReaders : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run; a name reused across data rows, such as soci.csv in csvTexts,
    // is overwritten by the next row.
    QTemporaryDir m_dir;

    // Only joins the name to the folder; nothing is created.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // `bytes` written to a file `name` of the test's folder; its path.
    QString file(const QString &name, const QByteArray &bytes) const
    {
        // writeFile's result is not checked here; a file that could not be written shows up later
        // as a failed read.
        writeFile(path(name), bytes);
        return path(name);
    }

    // Returns the path even when writing failed, after a warning, so the failure surfaces in the
    // comparison that uses the file.
    QString zip(const QString &name, const Parts &parts) const
    {
        if (!writeZip(path(name), parts))
            qWarning("cannot write %s", qPrintable(name));
        return path(name);
    }

    // A file of 201 MB that takes no room on the disk.
    QString bigSparseFile() const
    {
        QFile big(path(QStringLiteral("grande.csv")));
        // Only four bytes are written; resize extends the file to 201 << 20 = 210,763,776 bytes
        // without writing them, just past the 200 MB limit, so only the size can betray it.
        if (!big.open(QIODevice::WriteOnly) || !big.write("a;b\n") || !big.resize(201LL << 20))
            qWarning("cannot make the big file");
        return big.fileName();
    }

    // An Excel workbook whose sheet part expands to 101 MB of blanks from about 100 KB: written
    // in pieces, so that the test never holds it. With `lying` the package declares the part's
    // size as 1,000 bytes, so that only the size actually expanded can tell.
    QString zipBomb(bool lying) const
    {
        const QString honest = path(QStringLiteral("bomba.xlsx"));
        Parts parts = xlsxParts(QByteArray());
        // xlsxParts puts the sheet part last; taking it off leaves the other parts to copy as they
        // are and gives the name under which the huge sheet is streamed.
        const QString sheetName = parts.takeLast().first;
        {
            // The block ends this writer before the honest package is read back for the lying
            // copy.
            ZipWriter out(honest);
            for (const auto &part : parts)
                out.add(part.first, part.second);
            out.begin(sheetName);
            out.write(
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
            // 101 pieces of 1 << 20 blanks give 105,906,176 bytes of sheet content, past 100 MB,
            // while only one 1 MiB piece is ever held.
            const QByteArray blanks(1 << 20, ' ');
            for (int i = 0; i < 101; ++i)
                out.write(blanks);
            out.write("</sheetData></worksheet>");
            out.end();
        }
        if (!lying)
            return honest;

        // The same compressed bytes, copied as they are under a false size.
        quint32 crc = 0;
        // The sheet as stored, still deflated, plus the CRC of its expanded content, so the copy
        // can carry the same data under another size.
        const QByteArray compressed = storedBytes(honest, sheetName, &crc);
        const QString liar = path(QStringLiteral("bomba_bugiarda.xlsx"));
        ZipWriter out(liar);
        for (const auto &part : parts)
            out.add(part.first, part.second);
        // The part keeps its real deflated bytes and CRC, but its expanded size is declared as
        // 1000; the expected reason for this file is broken XML rather than the 100 MB limit.
        out.addDeflated(sheetName, compressed, crc, 1000);
        return liar;
    }

    // The bytes of part `name` of the package at `path` as they are stored, still compressed, and
    // the CRC of their expanded content.
    static QByteArray storedBytes(const QString &path, const QString &name, quint32 *crc)
    {
        // The file is opened through the ZipFileIo functions, which receive the QString's address
        // as the file name.
        zlib_filefunc64_def io = ZipFileIo::functions();
        unzFile zip = unzOpen2_64(&path, &io);
        unz_file_info64 info;
        int method = 0, level = 0;
        QByteArray bytes;
        // raw = 1 opens the part without inflating it, so the loop copies the deflated bytes; the
        // CRC comes from the part's entry in the package, not from the bytes read.
        if (zip && unzLocateFile(zip, name.toUtf8().constData(), 1) == UNZ_OK &&
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
            unzOpenCurrentFile2(zip, &method, &level, 1) == UNZ_OK) {
            char buffer[64 * 1024];
            for (int got; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, got);
            *crc = quint32(info.crc);
            unzCloseCurrentFile(zip);
        }
        // On any failed step the bytes stay empty and *crc keeps the caller's value.
        if (zip)
            unzClose(zip);
        return bytes;
    }

    // A copy of the file at `original` in a folder whose path has spaces and accents and is longer
    // than the 260 characters that Windows once allowed.
    QString awkwardCopy(const QString &original) const
    {
        // "Società sportiva di Forlì " is 26 characters and the 80 x's make 106; three such levels
        // joined by two slashes give 320 characters below the test folder.
        const QString part = QStringLiteral("Società sportiva di Forlì ") + QString(80, QLatin1Char('x'));
        const QString folder = path(part + QLatin1Char('/') + part + QLatin1Char('/') + part);
        QDir().mkpath(folder);
        const QString copy =
            QDir(folder).filePath(QStringLiteral("Elenco soci à jour.") + QFileInfo(original).suffix());
        // QFile::copy does not overwrite an existing file, so an earlier copy with the same name
        // is removed first.
        QFile::remove(copy);
        if (!QFile::copy(original, copy))
            qWarning("cannot copy %s", qPrintable(original));
        return copy;
    }

    // A stand-in for the helper program that reads .xls files: a script that writes the names of one
    // sheet "Foglio1" when asked for them, and `rows` when asked for the sheet's rows, then runs the
    // shell command `then`.
    XlsHelper fakeHelper(const QString &name, const QByteArray &rows, const QByteArray &then,
                         int silenceMs) const
    {
        // The names answer: the opening status, a sheet count of one and the text "Foglio1".
        const QString names =
            file(name + QStringLiteral(".nomi"), kOpened + word<quint32>(1) + text("Foglio1"));
        const QString sheet = file(name + QStringLiteral(".righe"), rows);
        // Called with "names" the script prints the names file; called with "rows" it prints the
        // rows file and then runs `then` in the same shell, so `exit 0`, `kill -KILL $$` and `exec
        // sleep 60` act on the helper process itself once its output is out.
        const QString script =
            file(name + QStringLiteral(".sh"), "#!/bin/sh\ncase \"$1\" in\nnames) cat '" +
                                                   QFile::encodeName(names) + "' ;;\nrows) cat '" +
                                                   QFile::encodeName(sheet) + "'\n" + then + " ;;\nesac\n");
        // Owner read, write and execute; without the execute bit the script could not be started
        // as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // silenceMs travels with the program in XlsHelper; the row about a silent helper sets it
        // to 300 ms.
        return {script, silenceMs};
    }

    // Rows of hostileFiles(): files that are no spreadsheet, or damaged ones.
    void addDamagedFiles() const
    {
        const QString unknown = QStringLiteral("Il file non è un foglio di lavoro riconosciuto");
        const QString brokenXml = QStringLiteral("Il file è danneggiato: contenuto XML non valido");
        const QString password =
            QStringLiteral("Il file è protetto da password: salvarlo senza password e riprovare");
        // An empty file has its own reason, distinct from an unrecognised one.
        QTest::newRow("empty file") << file(QStringLiteral("vuoto.csv"), QByteArray())
                                    << QStringLiteral("Il file è vuoto");
        QByteArray noise(4096, '\0');
        // A fixed seed gives the same 4096 bytes on every run; fillRange writes 4096 / 4 = 1024
        // quint32 values.
        QRandomGenerator random(20240315);
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QTest::newRow("random bytes") << file(QStringLiteral("rumore.xls"), noise) << unknown;
        // The extension alone does not make a workbook: a plain text named .xlsx is refused as
        // unrecognised, although the same kind of text in a .txt file reads as CSV in
        // stopsWhenAsked.
        QTest::newRow("text named as a workbook") << file(QStringLiteral("finto.xlsx"), "a;b\n") << unknown;
        // A valid zip without workbook parts is unrecognised, not damaged.
        QTest::newRow("zip of something else")
            << zip(QStringLiteral("altro.zip"), {{QStringLiteral("leggimi.txt"), "ciao"}}) << unknown;
        QTest::newRow("xlsx: sheet part declaring a small size") << zipBomb(true) << brokenXml;
        // The <c> element is never closed before </row>, so the sheet XML is malformed.
        QTest::newRow("xlsx: broken sheet XML")
            << zip(QStringLiteral("rotto.xlsx"), xlsxParts("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"))
            << brokenXml;
        Parts brokenBook = xlsxParts(QByteArray());
        // Index 2 is xl/workbook.xml; cutting three bytes breaks its closing </workbook> tag.
        brokenBook[2].second.chop(3);
        QTest::newRow("xlsx: broken workbook XML")
            << zip(QStringLiteral("rotto2.xlsx"), brokenBook) << brokenXml;
        // The cell refers to shared text 3, but the table holds only index 0.
        QTest::newRow("xlsx: missing shared text")
            << zip(QStringLiteral("testo.xlsx"),
                   xlsxParts("<row><c t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>"))
            << QStringLiteral("Il file è danneggiato: una cella rimanda a un testo che non c'è");
        // The table element closes while its row is still open.
        QTest::newRow("ods: broken content XML")
            << zip(QStringLiteral("rotto.ods"), odsParts("<table:table><table:table-row></table:table>"))
            << brokenXml;
        // content.xml holds bytes that are no XML and the manifest marks it with encryption data;
        // the expected reason is the password one, not broken XML.
        Parts encrypted = odsParts("\x93\x11\xfe");
        encrypted.append(
            {QStringLiteral("META-INF/manifest.xml"),
             "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
             "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
             "</manifest:file-entry></manifest:manifest>"});
        QTest::newRow("ods: with a password") << zip(QStringLiteral("password.ods"), encrypted) << password;
        // These eight bytes open both the sealed workbook and the broken .xls below.
        const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // ole2, 1016 zero bytes, a 32-byte UTF-16 name and 480 zero bytes: 1536 bytes, expected to
        // be reported as a workbook saved with a password.
        QByteArray sealed = ole2 + QByteArray(1016, '\0') +
                            QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32) +
                            QByteArray(480, '\0');
        QTest::newRow("xlsx saved with a password")
            << file(QStringLiteral("password.xlsx"), sealed) << password;
        // The same eight bytes followed by the random noise: the file is expected to fail as a
        // damaged Excel 97-2003 file rather than as unrecognised.
        QTest::newRow("xls: broken")
            << file(QStringLiteral("rotto.xls"), ole2 + noise)
            << QStringLiteral("Il file è danneggiato: il formato Excel 97-2003 non si può leggere");
    }

    // Rows of hostileFiles(): files past a limit.
    void addFilesPastLimits() const
    {
        const QString columns = QStringLiteral("Il foglio ha più di 1.000 colonne");
        const QString rows = QStringLiteral("Il foglio ha più di 1.000.000 di righe");
        QTest::newRow("file over 200 MB")
            << bigSparseFile()
            << QStringLiteral(
                   "Il file è troppo grande: un foglio di lavoro da importare non può superare 200 MB");
        QTest::newRow("xlsx: sheet part expanding past 100 MB")
            << zipBomb(false)
            << QStringLiteral(
                   "Il file è danneggiato o sospetto: una sua parte compressa, espansa, supera 100 MB");
        // The letters ALM make column 1 × 26² + 12 × 26 + 13 = 1001, one past the 1,000-column
        // limit, from a single cell.
        QTest::newRow("xlsx: 1,001 columns")
            << zip(QStringLiteral("colonne.xlsx"), xlsxParts("<row><c r=\"ALM1\"><v>1</v></c></row>"))
            << columns;
        // One row whose reference is 1,000,001 is enough; the rows before it need not be present.
        QTest::newRow("xlsx: 1,000,001 rows")
            << zip(QStringLiteral("righe.xlsx"), xlsxParts("<row r=\"1000001\"><c><v>1</v></c></row>"))
            << rows;
        // One cell repeated 16,384 times holding a value counts as 16,384 columns, unlike the
        // empty repeats odsCells expects to be skipped.
        QTest::newRow("ods: a value in 16,384 columns")
            << zip(QStringLiteral("colonne.ods"),
                   odsParts(
                       "<table:table><table:table-row><table:table-cell "
                       "table:number-columns-repeated=\"16384\" "
                       "office:value-type=\"float\" office:value=\"1\"/></table:table-row></table:table>"))
            << columns;
        // Likewise two million repeated rows that hold a value go past the row limit.
        QTest::newRow("ods: a value in 2,000,000 rows")
            << zip(QStringLiteral("righe.ods"),
                   odsParts(
                       "<table:table><table:table-row "
                       "table:number-rows-repeated=\"2000000\"><table:table-cell "
                       "office:value-type=\"float\" office:value=\"1\"/></table:table-row></table:table>"))
            << rows;
        // 10 << 20 = 10,485,760 bytes inside one quoted field, ten times the 1 MB cell limit.
        QTest::newRow("csv: a 10 MB field")
            << file(QStringLiteral("campo.csv"), "a;\"" + QByteArray(10 << 20, 'x') + "\"\n")
            << QStringLiteral("Il file ha una cella con più di 1 MB di testo");
        // 1000 semicolons separate 1001 fields, the last one holding x.
        QTest::newRow("csv: 1,001 columns")
            << file(QStringLiteral("colonne.csv"), QByteArray(1000, ';') + "x\n") << columns;
        // 1001 cells in one row; the row and the table are never closed, yet the expected reason
        // is the column limit.
        QTest::newRow("html: 1,001 columns")
            << file(QStringLiteral("colonne.html"), "<table><tr>" + QByteArray("<td>x</td>").repeated(1001))
            << columns;
    }

private slots:
    void initTestCase()
    {
        corvallaTestInit();
        // The data functions write fixtures into m_dir, so it must exist before they run.
        QVERIFY(m_dir.isValid());
    }

    // The table saved by LibreOffice in each format reads back as the same cells.
    void savedByLibreOffice_data()
    {
        // filter is handed to LibreOffice::convert; kind is the file kind SheetFile is expected to
        // report; sheets and rows are what must come back.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList both = {QStringLiteral("Soci"), QStringLiteral("Note")};
        QTest::newRow("xlsx") << QStringLiteral("xlsx:Calc MS Excel 2007 XML") << "xlsx" << both
                              << tableAsCells();
        QTest::newRow("xls") << QStringLiteral("xls:MS Excel 97") << "xls" << both << tableAsCells();
        QTest::newRow("ods") << QStringLiteral("ods") << "ods" << both << tableAsCells();
        // A CSV holds only the first sheet, named after the file, with each cell as the text the
        // sheet showed.
        QTest::newRow("csv") << LibreOffice::csvFilter() << "csv" << QStringList{QStringLiteral("soci")}
                             << tableAsTexts();
    }

    void savedByLibreOffice()
    {
        QFETCH(QString, filter);
        QFETCH(QString, kind);
        QFETCH(QStringList, sheets);
        QFETCH(QList<QStringList>, rows);
        // Reported as skipped, not failed, where LibreOffice is not installed.
        if (!LibreOffice::isInstalled())
            QSKIP("soffice is missing: scripts/install-deps.sh installs libreoffice-calc-nogui");
        // The flat table written as soci.fods, the source of every conversion.
        const QString table = file(QStringLiteral("soci.fods"), kFlatTable);
        QString error;
        // convert gives the saved file's path, or an empty text with its reason in error.
        const QString saved = LibreOffice::convert(table, filter, m_dir.path(), path(kind), &error);
        QVERIFY2(!saved.isEmpty(), qPrintable(error));

        const Result<SheetFile> sheet = SheetFile::open(saved);
        QVERIFY2(sheet, qPrintable(sheet.failure().reason));
        QCOMPARE(sheet->kind(), kind);
        QCOMPARE(sheet->sheetNames(), sheets);
        const QList<QStringList> got = readRows(saved);
        QCOMPARE(got.size(), rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r)
            QCOMPARE(got[r], rows[r]);
        // Only the formats with two sheets have the second one, whose single cell is Forlì.
        if (sheets.size() > 1)
            QCOMPARE(readRows(saved, 1), QList<QStringList>{{QStringLiteral("T:Forlì")}});
        // The same file reached through the long path with spaces and accents must read
        // identically.
        QCOMPARE(readRows(awkwardCopy(saved)), got);
    }

    // The program's own export reads back as it was written: markup characters, accents, and a
    // character outside Windows-1252 (written as a numeric reference), every cell a text.
    void ownExport()
    {
        QFile out(path(QStringLiteral("Soci.xls")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        SpreadsheetWriter writer(&out);
        // The head gives the sheet name and the column titles with their widths; the titles come
        // back as the first row.
        writer.writeHead(
            u"Elenco Soci",
            {{QStringLiteral("Nome"), 120}, {QStringLiteral("Città"), 80}, {QStringLiteral("Note"), 200}});
        const QList<QStringList> rows = {
            {QStringLiteral("Rossi & Figli"), QStringLiteral("Forlì"), QStringLiteral("<da rinnovare>")},
            {QStringLiteral("Ωmega \"Ünal\""), QString(), QStringLiteral("riga 1\nriga 2")},
            {QStringLiteral("  00100  "), QStringLiteral("€ 25,50"), QStringLiteral("a  b")},
        };
        for (const QStringList &row : rows) {
            writer.beginRow();
            for (const QString &cell : row)
                writer.writeCell(cell);
            writer.endRow();
        }
        // finish must succeed before the file is closed and read back.
        QVERIFY(writer.finish());
        out.close();

        const Result<SheetFile> sheet = SheetFile::open(out.fileName());
        QVERIFY2(sheet, qPrintable(sheet.failure().reason));
        // Though named .xls, the export is recognised by its content and read as HTML.
        QCOMPARE(sheet->kind(), QStringLiteral("html"));
        QCOMPARE(sheet->sheetNames(), QStringList{QStringLiteral("Elenco Soci")});
        const QList<QStringList> expected = {
            {"T:Nome", "T:Città", "T:Note"},
            {"T:Rossi & Figli", "T:Forlì", "T:<da rinnovare>"},
            {"T:Ωmega \"Ünal\"", "", "T:riga 1\nriga 2"},
            {"T:00100", "T:€ 25,50", "T:a b"}, // the writer trims; markup shows a run of blanks as one
        };
        QCOMPARE(readRows(out.fileName()), expected);
    }

    void csvTexts_data()
    {
        // bytes is the whole file; rows the described cells expected, every one a text since CSV
        // carries no types.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        using Rows = QList<QStringList>;
        // The separator is guessed for each file: semicolons here with CR LF ends, commas in the
        // next row, where 12.50 holds no comma.
        QTest::newRow("semicolons, CR LF") << QByteArray("Nome;Quota\r\nRossi;12,50\r\n")
                                           << Rows{{"T:Nome", "T:Quota"}, {"T:Rossi", "T:12,50"}};
        QTest::newRow("commas, LF") << QByteArray("Nome,Quota\nRossi,12.50\n")
                                    << Rows{{"T:Nome", "T:Quota"}, {"T:Rossi", "T:12.50"}};
        // The tab is expected to win even though the text holds commas and semicolons.
        QTest::newRow("tabs") << QByteArray("Nome\tNote\nRossi\tsì, no; forse\n")
                              << Rows{{"T:Nome", "T:Note"}, {"T:Rossi", "T:sì, no; forse"}};
        // Each line has two semicolons and two decimal commas; the semicolon is expected as the
        // separator, so 12,50 stays one text.
        QTest::newRow("decimal commas beside semicolons")
            << QByteArray("Rossi;12,50;3,00\nBianchi;7,00;1,50\n")
            << Rows{{"T:Rossi", "T:12,50", "T:3,00"}, {"T:Bianchi", "T:7,00", "T:1,50"}};
        // Commas inside quotes do not count towards the guess, so the semicolon still separates.
        QTest::newRow("separators inside quotes do not count")
            << QByteArray("\"Rossi, Mario\";\"Roma, Lazio\"\n\"Bianchi, Lucia\";Forlì\n")
            << Rows{{"T:Rossi, Mario", "T:Roma, Lazio"}, {"T:Bianchi, Lucia", "T:Forlì"}};
        // Inside a quoted field a doubled quote is one quote, so """" is a field holding one
        // quote; a quote inside an unquoted field, as in 12" pollici, stays as it is.
        QTest::newRow("doubled quotes") << QByteArray("\"Disse \"\"ciao\"\"\";\"\"\"\";12\" pollici\n")
                                        << Rows{{"T:Disse \"ciao\"", "T:\"", "T:12\" pollici"}};
        // Inside quotes, CR LF, LF and a lone CR all become \n.
        QTest::newRow("line breaks inside quotes")
            << QByteArray("\"Via Roma 1\r\nForlì\";x\r\n\"a\nb\rc\";y\r\n")
            << Rows{{"T:Via Roma 1\nForlì", "T:x"}, {"T:a\nb\nc", "T:y"}};
        // The three-byte UTF-8 mark is dropped, not read as part of the first cell.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF"
                                                           "Città;Niccolò\n")
                                             << Rows{{"T:Città", "T:Niccolò"}};
        QTest::newRow("UTF-8 without mark") << QByteArray("Città;Ωmega\n") << Rows{{"T:Città", "T:Ωmega"}};
        // Bytes that are not valid UTF-8 are expected to be read as Windows-1252.
        QTest::newRow("Windows-1252")
            << QByteArray("Citt\xE0;\x80 5;Niccol\xF2\n") << Rows{{"T:Città", "T:€ 5", "T:Niccolò"}};
        // 26 bytes: the two-byte mark and 12 UTF-16 units, tab-separated and ending in CR LF.
        QTest::newRow("UTF-16 with its mark, as Excel's Unicode text")
            << QByteArray("\xFF\xFEN\0o\0m\0e\0\t\0C\0i\0t\0t\0\xE0\0\r\0\n\0", 26)
            << Rows{{"T:Nome", "T:Città"}};
        // A lone CR ends a line as well.
        QTest::newRow("CR line ends") << QByteArray("a;b\rc;d\r") << Rows{{"T:a", "T:b"}, {"T:c", "T:d"}};
        // Trailing lines that are blank or hold only separators give no rows.
        QTest::newRow("blank lines at the end") << QByteArray("a;b\n\n\r\n;;\n") << Rows{{"T:a", "T:b"}};
        // A blank line between data lines comes back as an empty row, so later rows keep their
        // positions.
        QTest::newRow("blank line between") << QByteArray("a\n\nb\n") << Rows{{"T:a"}, {}, {"T:b"}};
        // Six fields, of which the two trailing empty ones are dropped; leading and inner empty
        // fields stay as empty cells.
        QTest::newRow("empty fields") << QByteArray(";a;;b;;\n") << Rows{{"", "T:a", "", "T:b"}};
        QTest::newRow("no line end at the end") << QByteArray("a;b") << Rows{{"T:a", "T:b"}};
        // A quote never closed runs to the end of the file, taking in the separator and the line
        // break.
        QTest::newRow("quote left open") << QByteArray("a;\"b;c\nd") << Rows{{"T:a", "T:b;c\nd"}};
        QTest::newRow("one column") << QByteArray("Rossi\nBianchi\n") << Rows{{"T:Rossi"}, {"T:Bianchi"}};
    }

    void csvTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        const QString csv = file(QStringLiteral("soci.csv"), bytes);
        Failure failure;
        // A successful read leaves the failure's reason empty.
        QCOMPARE(readRows(csv, 0, &failure), rows);
        QCOMPARE(failure.reason, QString());
    }

    // Reading stops at the first row the caller does not want, without a failure; a text file
    // with another extension is a CSV too.
    void stopsWhenAsked()
    {
        const QString txt = file(QStringLiteral("elenco.txt"), "a;1\nb;2\nc;3\n");
        const Result<SheetFile> sheet = SheetFile::open(txt);
        QVERIFY(sheet);
        // A text file is a CSV with one sheet named after the file's base name.
        QCOMPARE(sheet->sheetNames(), QStringList{QStringLiteral("elenco")});
        int handed = 0;
        // The callback returns true after the first row and false after the second, so two of the
        // three rows are handed, and stopping early is no failure.
        const Result<> read = sheet->read(0, [&handed](const SheetRow &) { return ++handed < 2; });
        QVERIFY(read);
        QCOMPARE(handed, 2);
        // Index 1 does not exist in a single-sheet file.
        QCOMPARE(sheet->read(1, [](const SheetRow &) { return true; }).failure().reason,
                 QStringLiteral("Il foglio di lavoro richiesto non c'è"));
    }

    // The cell kinds of an Excel workbook, as Excel and other programs write them: shared texts
    // with rich text runs (and phonetic hints that are no text), inline texts, formula results,
    // truth values and errors; cells with gaps between them, cells and rows without a reference,
    // and numbers whose style shows a date.
    void xlsxCells()
    {
        // Shared texts by index: 0 Città; 1 a rich text whose runs join to "Niccolò ", leaving out
        // the phonetic run and keeping the trailing blank; 2 the postcode; 3 a text whose _x000D_
        // escape becomes a carriage return before the newline.
        const QByteArray strings =
            "<si><t>Città</t></si>"
            "<si><r><rPr><b/></rPr><t>Nic</t></r><r><t xml:space=\"preserve\">colò </t></r>"
            "<rPh><t>ニ</t></rPh></si>"
            "<si><t>00100</t></si>"
            "<si><t>riga_x000D_\nseconda</t></si>";
        // A cell's s indexes cellXfs: 1 is built-in format 14, a date; 2 custom 164, a date; 3
        // custom 165, whose d is quoted; 4 custom 166, elapsed hours; 5 built-in 2. The lone
        // cellStyleXfs entry, also 14, must not be what s refers to.
        const QByteArray styles =
            "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy;@\"/>"
            "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; d&quot;\"/>"
            "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm:ss\"/></numFmts>"
            "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
            "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"2\"/></cellXfs>";
        const QByteArray sheet =
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>0</v></c>"
            "<c r=\"D1\" t=\"s\"><v>2</v></c><c r=\"E1\" t=\"s\"><v>3</v></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Forlì</t></is></c><c r=\"B2\" t=\"str\">"
            "<f>A2&amp;\"\"</f><v>Forlì</v></c><c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"D2\" "
            "t=\"e\"><v>#DIV/0!</v></c>"
            "<c r=\"E2\" s=\"5\"/></row>"
            "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>25569</v></c><c r=\"B4\" s=\"2\"><v>45000.75</v></c>"
            "<c r=\"C4\" s=\"3\"><v>12.5</v></c><c r=\"D4\" s=\"4\"><v>1.5</v></c><c "
            "s=\"5\"><v>-0.125</v></c>"
            "<c><v>1E+20</v></c></row>"
            "<row><c t=\"n\"><v>3331234567</v></c><c r=\"XFD5\" s=\"1\"/></row>"
            "<row r=\"9\" spans=\"1:3\" ht=\"20\" customHeight=\"1\"/>";
        const QString xlsx = zip(QStringLiteral("celle.xlsx"), xlsxParts(sheet, strings, styles));
        // Row 1: B1 is absent, so an empty cell fills the gap. Row 2: a formula's cached text, a
        // true boolean shown as VERO, an error text, and E2, with a style but no value, dropped at
        // the row end. Row 3 is absent and comes back empty. Row 4: two style-driven dates, then
        // plain numbers; the unreferenced cell follows D4 and 1E+20 is given as 1e+20. Row 5 has
        // no r and follows row 4; XFD5 is empty and row 9 has no cells, so neither adds anything.
        const QList<QStringList> expected = {
            {"T:Niccolò ", "", "T:Città", "T:00100", "T:riga\r\nseconda"},
            {"T:Forlì", "T:Forlì", "T:VERO", "T:#DIV/0!"},
            {},
            {"D:1970-01-01", "D:2023-03-15", "N:12.5", "N:1.5", "N:-0.125", "N:1e+20"},
            {"N:3331234567"},
        };
        QCOMPARE(readRows(xlsx), expected);
    }

    void xlsxDateSerials_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QDate>("date");
        // Serial 1 is the first day of the 1900 system.
        QTest::newRow("first day") << 1.0 << false << QDate(1900, 1, 1);
        QTest::newRow("before the day that never was") << 59.0 << false << QDate(1900, 2, 28);
        // Serial 60 names a leap day that system counts but the calendar lacks; it reads as the
        // same day as 59, so 61 is the day after 59.
        QTest::newRow("the 29th of February 1900") << 60.0 << false << QDate(1900, 2, 28);
        QTest::newRow("after it") << 61.0 << false << QDate(1900, 3, 1);
        // The fraction is the time of day and is dropped.
        QTest::newRow("with a time") << 45000.99 << false << QDate(2023, 3, 15);
        // 2958465 is the highest serial accepted; one more, or any negative serial, gives an
        // invalid QDate.
        QTest::newRow("last day") << 2958465.0 << false << QDate(9999, 12, 31);
        QTest::newRow("past the last day") << 2958466.0 << false << QDate();
        QTest::newRow("negative") << -1.0 << false << QDate();
        // In the 1904 system counting starts at 0, and the same day lies 45000 - 43538 = 1462
        // serials lower than in the 1900 system.
        QTest::newRow("1904: first day") << 0.0 << true << QDate(1904, 1, 1);
        QTest::newRow("1904: same day as 1900's 45000") << 43538.0 << true << QDate(2023, 3, 15);
    }

    void xlsxDateSerials()
    {
        QFETCH(double, serial);
        QFETCH(bool, date1904);
        QFETCH(QDate, date);
        // dateOfSerial is called directly, without a workbook around it.
        QCOMPARE(XlsxReader::dateOfSerial(serial, date1904), date);
    }

    void xlsxDateFormats_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        // A format counts as a date when it shows a day, month or year; letter case does not
        // matter and a bracketed locale in front is ignored.
        QTest::newRow("day month year") << "dd/mm/yyyy" << true;
        QTest::newRow("upper case, LibreOffice") << "DD/MM/YYYY" << true;
        QTest::newRow("with a locale") << "[$-410]d mmmm yyyy;@" << true;
        QTest::newRow("month and year") << "mmm-yy" << true;
        QTest::newRow("month alone") << "mmmm" << true;
        // Hours beside a date still leave it a date.
        QTest::newRow("date and time") << "dd/mm/yyyy hh:mm" << true;
        QTest::newRow("general") << "General" << false;
        // Letters inside brackets (currency, colour), inside quotes, after a backslash or after an
        // underscore are not date parts.
        QTest::newRow("currency in brackets") << "#,##0.00 [$€-410];[Red]-#,##0.00 [$€-410]" << false;
        QTest::newRow("quoted letters") << "0\" giorni\"" << false;
        QTest::newRow("escaped letter") << "0\\d" << false;
        // An m beside seconds or after hours means minutes, so these time-only formats are no
        // dates.
        QTest::newRow("minutes and seconds") << "mm:ss" << false;
        QTest::newRow("hours and minutes") << "[h]:mm" << false;
        QTest::newRow("padding after underscore") << "0_d" << false;
    }

    void xlsxDateFormats()
    {
        QFETCH(QString, code);
        QFETCH(bool, date);
        QCOMPARE(XlsxReader::isDateFormat(code), date);
    }

    // In the 1904 date system the same serial number is another day.
    void xlsx1904()
    {
        // date1904 is set in workbook.xml; 43538 under built-in format 14 must then read as the
        // day the 1900 system calls 45000.
        const QString xlsx =
            zip(QStringLiteral("1904.xlsx"),
                xlsxParts("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43538</v></c></row>", QByteArray(),
                          "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>", true));
        QCOMPARE(readRows(xlsx), QList<QStringList>{{"D:2023-03-15"}});
    }

    // The text and value forms of OpenDocument cells, repeats that hold something, and the empty
    // space a spreadsheet program writes after the last cell: a million rows and 16,384 cells
    // repeated, which must not be expanded.
    void odsCells()
    {
        // The header row is read as an ordinary first row; its first cell joins two paragraphs
        // with \n, keeps the span's text, expands text:s with c=3 to three blanks, turns tab and
        // line-break into \t and \n, and leaves out the annotation.
        const QByteArray table =
            "<table:table table:name=\"Soci\"><table:table-column table:number-columns-repeated=\"16384\"/>"
            "<table:table-header-rows><table:table-row>"
            "<table:table-cell office:value-type=\"string\"><text:p>Via <text:span>Roma</text:span>"
            "<text:s text:c=\"3\"/>1</text:p><text:p>Forlì<text:tab/>FC<text:line-break/>Italia</text:p>"
            "<office:annotation><text:p>nota</text:p></office:annotation></table:table-cell>"
            "<table:table-cell table:number-columns-spanned=\"2\" office:value-type=\"currency\" "
            "office:value=\"35.5\" office:currency=\"EUR\"><text:p>35,50 €</text:p></table:table-cell>"
            "<table:covered-table-cell/>"
            "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"><text:p>25%</text:p>"
            "</table:table-cell><table:table-cell office:value-type=\"boolean\" "
            "office:boolean-value=\"false\">"
            "<text:p>FALSO</text:p></table:table-cell>"
            "<table:table-cell "
            "table:number-columns-repeated=\"16379\"/></table:table-row></table:table-header-rows>"
            "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
            "table:number-columns-repeated=\"2\" "
            "office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p></table:table-cell>"
            "<table:table-cell table:number-columns-repeated=\"16382\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
            "table:number-columns-repeated=\"16384\"/></table:table-row>"
            "<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/><table:table-cell "
            "office:value-type=\"date\" office:date-value=\"2024-03-15T10:30:00\"><text:p>15/03/24</text:p>"
            "</table:table-cell></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
            "table:number-columns-repeated=\"16384\"/></table:table-row></table:table>"
            "<table:table table:name=\"Vuoto\"/>";
        const QString ods = zip(QStringLiteral("celle.ods"), odsParts(table));
        // Both tables are sheets, even the one without rows.
        QCOMPARE(SheetFile::open(ods)->sheetNames(),
                 (QStringList{QStringLiteral("Soci"), QStringLiteral("Vuoto")}));
        // Row 1: the currency cell spans two columns, so the covered cell comes back empty;
        // currency and percentage give their office:value, the boolean its shown text, and the
        // 16,379 empty cells ending the row are dropped. Two repeated rows of two repeated 7s
        // become two rows. The three empty rows stay because a later row holds a value, and the
        // date with a time keeps only its day. The 1,048,570 empty rows at the end are neither
        // expanded nor returned.
        const QList<QStringList> expected = {
            {"T:Via Roma   1\nForlì\tFC\nItalia", "N:35.5", "", "N:0.25", "T:FALSO"},
            {"N:7", "N:7"},
            {"N:7", "N:7"},
            {},
            {},
            {},
            {"", "", "", "D:2024-03-15"},
        };
        QCOMPARE(readRows(ods), expected);
        // The table without rows gives no rows.
        QCOMPARE(readRows(ods, 1), QList<QStringList>());
    }

    // A tolerant reading of HTML tables from other programs: UTF-8 named by the document, cells
    // left open, header cells, line breaks, comments and styles that are no text, entities.
    void htmlTables()
    {
        // Blank runs inside a cell collapse to one blank and the ends are trimmed; comments and
        // style content give no cells; <br> becomes \n; <th> counts as a cell; cells left open end
        // at the next cell or row.
        const QString html = file(
            QStringLiteral("tabella.htm"),
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>x</title>"
            "<style>td { color: red } /* <td>no</td> */</style></head><body>\n<table>\n"
            "<tr><th>Nome<th>Città</tr>\n<tr><td>Niccolò\n   Rossi <!-- <td>nascosto</td> "
            "--><td>Forlì<br>FC</td>"
            "<td>&#937; &#x3a9; &amp;amp; &lt;&gt; &quot;a&quot;&nbsp;&euro; &nope; a & b 1 < 2</td></tr>"
            "<tr><td title='l&apos;uomo > 1'>x</td><td></td><td>y</tr></table></body></html>");
        // Entities are decoded once: &amp;amp; leaves &amp;, &nbsp; gives a plain blank, and an
        // unknown &nope; and a bare & or < stay as written; the > inside the quoted attribute does
        // not end the tag.
        const QList<QStringList> expected = {
            {"T:Nome", "T:Città"},
            {"T:Niccolò Rossi", "T:Forlì\nFC", "T:Ω Ω &amp; <> \"a\" € &nope; a & b 1 < 2"},
            {"T:x", "", "T:y"},
        };
        QCOMPARE(readRows(html), expected);
        // The sheet is named after the file's base name.
        QCOMPARE(SheetFile::open(html)->sheetNames(), QStringList{QStringLiteral("tabella")});
    }

    // The helper program that reads .xls files is found, as the program starts it.
    void xlsHelperIsFound()
    {
        // XlsHelper::standard() names the helper the program starts; it must exist as an
        // executable file here.
        const QFileInfo helper(XlsHelper::standard().program);
        QVERIFY2(helper.isFile() && helper.isExecutable(), qPrintable(helper.filePath()));
    }

    // A helper that cannot be started is told as such, with the system's reason, and is no
    // damaged file.
    void xlsHelperCannotStart_data()
    {
        QTest::addColumn<QString>("program");
        // A path inside a folder that does not exist.
        QTest::newRow("missing") << path(QStringLiteral("nessuna_cartella/corvalla_xls"));
        // A script written without the execute permission that fakeHelper sets.
        QTest::newRow("not a program") << file(QStringLiteral("non_eseguibile"), "#!/bin/sh\n");
    }

    void xlsHelperCannotStart()
    {
        QFETCH(QString, program);
        const QString xls = file(QStringLiteral("qualunque.xls"), "x");
        // Only the program is given; the failure is expected from open itself, before any read.
        const Result<std::shared_ptr<const SheetReader>> reader = XlsReader::open(xls, {program});
        QVERIFY(!reader);
        const QString reason = reader.failure().reason;
        const QString told =
            QStringLiteral("Il programma di lettura dei file Excel 97-2003 non si può avviare (") + program +
            QStringLiteral(": ");
        // The reason is the fixed prefix, the program path and ": ", then the system's text and a
        // closing parenthesis; the size check requires that system text to be non-empty.
        QVERIFY2(reason.startsWith(told) && reason.endsWith(QLatin1Char(')')) &&
                     reason.size() > told.size() + 1,
                 qPrintable(reason));
    }

    // What the reader makes of the helper's output, with stand-ins of the helper that write it as
    // given and then end, crash or fall silent: the rows before the fault are handed, and the
    // fault is told by what happened. A helper that crashes, ends early or writes what it never
    // writes has met a damaged file.
    void xlsHelperOutput_data()
    {
        // rows is the helper's whole rows answer, then the shell command run after it, the silence
        // allowed, the rows expected to be handed and the reason expected.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("then");
        QTest::addColumn<int>("silenceMs");
        QTest::addColumn<QList<QStringList>>("handed");
        QTest::addColumn<QString>("reason");
        using Rows = QList<QStringList>;
        const QString damaged =
            QStringLiteral("Il file è danneggiato: il formato Excel 97-2003 non si può leggere");
        // 120 s of allowed silence, so that only the row with 300 ms is ended by the silence
        // limit.
        const int patient = 120 * 1000;
        const QByteArray rossi = textRow("Rossi");
        // kOpened, then for each row a cell count and its cells, then the end marker with an
        // outcome; the count 0 is a row without cells, handed as an empty row between Rossi and
        // Bianchi.
        QTest::newRow("sheet read to the end")
            << kOpened + rossi + word<quint32>(0) + textRow("Bianchi") + endOfSheet(XlsStream::kOk)
            << QByteArray() << patient << Rows{{"T:Rossi"}, {}, {"T:Bianchi"}} << QString();
        // The output stops without the end marker and the helper exits normally: Rossi is handed
        // and the file is called damaged.
        QTest::newRow("ends before the end of the sheet")
            << kOpened + rossi << QByteArray("exit 0") << patient << Rows{{"T:Rossi"}} << damaged;
        // A row announces one cell and the helper is killed before writing it: Rossi is handed,
        // the unfinished row is not.
        QTest::newRow("crashes halfway") << kOpened + rossi + word<quint32>(1) << QByteArray("kill -KILL $$")
                                         << patient << Rows{{"T:Rossi"}} << damaged;
        // The helper stays alive but writes nothing more; after 300 ms of silence the reading
        // gives up with the no-response reason.
        QTest::newRow("falls silent")
            << kOpened + rossi << QByteArray("exec sleep 60") << 300 << Rows{{"T:Rossi"}}
            << QStringLiteral("Il programma di lettura dei file Excel 97-2003 non risponde più: il file è "
                              "forse danneggiato");
        // The outcome after the end marker carries the helper's own finding, which becomes the
        // reason.
        QTest::newRow("the helper tells a fault of the file")
            << kOpened + rossi + endOfSheet(XlsStream::kNoWorkbook) << QByteArray() << patient
            << Rows{{"T:Rossi"}}
            << QStringLiteral("Il file è danneggiato: non contiene una cartella di lavoro di Excel");
        // A password status in place of kOpened: no rows at all.
        QTest::newRow("the helper tells a password")
            << word<qint32>(XlsStream::kPasswordProtected) << QByteArray() << patient << Rows{}
            << QStringLiteral("Il file è protetto da password: salvarlo senza password e riprovare");
        // A row announcing 5000 cells is past the column limit and is expected to be treated as
        // damage, not given the columns reason.
        QTest::newRow("row past the column limit")
            << kOpened + word<quint32>(5000) << QByteArray() << patient << Rows{} << damaged;
        // A text length of 0xFFFFFF00 is declared with no bytes after it.
        QTest::newRow("text past the cell limit")
            << kOpened + word<quint32>(1) + cellKind(SheetCell::Kind::Text) + word<quint32>(0xFFFFFF00)
            << QByteArray() << patient << Rows{} << damaged;
        // A NaN where a number cell's value goes.
        QTest::newRow("number that is no number")
            << kOpened + word<quint32>(1) + cellKind(SheetCell::Kind::Number) + word<double>(std::nan(""))
            << QByteArray() << patient << Rows{} << damaged;
        // A date value of 1 << 62.
        QTest::newRow("date past any calendar")
            << kOpened + word<quint32>(1) + cellKind(SheetCell::Kind::Date) + word<qint64>(Q_INT64_C(1) << 62)
            << QByteArray() << patient << Rows{} << damaged;
        // A kind byte of 9, expected to be refused as damage.
        QTest::newRow("unknown cell kind")
            << kOpened + word<quint32>(1) + word<quint8>(9) << QByteArray() << patient << Rows{} << damaged;
    }

    void xlsHelperOutput()
    {
#ifndef Q_OS_UNIX
        QSKIP("the stand-ins of the helper are shell scripts");
#endif
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, then);
        QFETCH(int, silenceMs);
        QFETCH(QList<QStringList>, handed);
        QFETCH(QString, reason);
        // Every data row writes its script and answers under the same names, overwriting the
        // previous row's.
        const XlsHelper helper = fakeHelper(QStringLiteral("finto"), rows, then, silenceMs);
        const Result<std::shared_ptr<const SheetReader>> reader =
            XlsReader::open(file(QStringLiteral("finto.xls"), "x"), helper);
        QVERIFY2(reader, qPrintable(reader.failure().reason));
        // The names answer is the same in every row, so opening succeeds even where reading later
        // fails.
        QCOMPARE(reader.value()->sheetNames(), QStringList{QStringLiteral("Foglio1")});
        QList<QStringList> got;
        const Result<> read = reader.value()->read(0, [&got](const SheetRow &row) {
            QStringList cells;
            for (const SheetCell &cell : row)
                cells.append(describe(cell));
            got.append(cells);
            return true;
        });
        QCOMPARE(got, handed);
        // For the sheet read to its end the expected reason is empty.
        QCOMPARE(read.failure().reason, reason);
    }

    // A reading stopped by the caller stops the helper too, without waiting for it.
    void xlsHelperStoppedWithTheReading()
    {
#ifndef Q_OS_UNIX
        QSKIP("the stand-ins of the helper are shell scripts");
#endif
        // The helper writes two rows and then sleeps 60 s without exiting; with 120 s of patience
        // the silence limit cannot be what ends the reading.
        const XlsHelper helper =
            fakeHelper(QStringLiteral("lento"), kOpened + textRow("Rossi") + textRow("Bianchi"),
                       "exec sleep 60", 120 * 1000);
        const Result<std::shared_ptr<const SheetReader>> reader =
            XlsReader::open(file(QStringLiteral("lento.xls"), "x"), helper);
        QVERIFY(reader);
        QElapsedTimer timer;
        timer.start();
        int handed = 0;
        // The callback returns false on the first row; read must report success and hand one row
        // only.
        QVERIFY(reader.value()->read(0, [&handed](const SheetRow &) { return ++handed < 1; }));
        QCOMPARE(handed, 1);
        // 20 s is well below the helper's 60 s sleep, so passing shows the reading did not wait
        // for the helper to end.
        QVERIFY2(timer.elapsed() < 20 * 1000, qPrintable(QString::number(timer.elapsed())));
    }

    // Damaged and hostile files: each fails with its reason, without a crash, a hang or a memory
    // blow-up.
    void hostileFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        // Both helpers add rows of (path, reason), so the columns are declared first.
        addDamagedFiles();
        addFilesPastLimits();
    }

    void hostileFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // failureReading opens the file and reads its first sheet; the reason must match exactly,
        // whether it comes from opening or from reading.
        QCOMPARE(failureReading(path), reason);
    }
};

// Generates main(), which runs each private slot of TestSheetReaders in turn; the moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestSheetReaders)
#include "tst_sheetreaders.moc"
