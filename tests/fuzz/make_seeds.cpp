// Writes the seed corpus of the fuzz targets into <folder>/<target>/: records made by the
// program's own encoders and by hand, settings files with every kind of line end, password files
// made by the program's encoder, and tiny pictures. Usage: make_seeds tests/fuzz/corpus
// The seeds called found_* are inputs on which a fuzz target once found a fault, kept as they were
// found so that every run tries them again.

#include "app/Crypt.h"
#include "records/MemberRecord.h"
#include "records/ReceiptRecord.h"
#include "storage/SpreadsheetWriter.h"
#include "text/Cp1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

namespace {

// Folder named on the command line; each seed goes into a subfolder of it named after its target.
QString g_root;

// Creates <root>/<target> when needed and writes the seed there. A failure to open the file, or a
// write shorter than the bytes, ends the program with status 1, so a run that lost a seed does not
// end with status 0.
void write(const char *target, const char *name, const QByteArray &bytes)
{
    const QString folder = g_root + QLatin1Char('/') + QLatin1String(target);
    // mkpath also succeeds when the folder already exists; its result is not checked here, and a
    // failure shows up when the file is opened.
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    // Truncate makes a rerun leave exactly the new bytes, with nothing left over from a longer
    // older seed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// One member record made by the program's own encoder, with accented letters and, in the note,
// signs that Windows-1252 holds but Latin-1 does not, so the seed reaches the encoding of text in
// the record.
QByteArray members()
{
    Member::Record r;
    r[Member::Tiratore] = QStringLiteral("Rossi Mario");
    r[Member::Sesso] = QStringLiteral("M");
    r[Member::DataNasc] = QStringLiteral("01/02/1970");
    r[Member::LuogoNasc] = QStringLiteral("Forlì");
    r[Member::Citta] = QStringLiteral("Città di Castello");
    r[Member::CodFisc] = QStringLiteral("RSSMRA70B01D704X");
    r[Member::Attivita] = QStringLiteral("Tiro a volo");
    r[Member::Tessera] = QStringLiteral("0042");
    r[Member::Quota] = QStringLiteral("35,00 €");
    r[Member::InizioTes] = QStringLiteral("01/01/2024");
    r[Member::FineTes] = QStringLiteral("31/12/2024");
    r[Member::Note] = QStringLiteral("«Socio fondatore» — ‰ Š œ");
    r[Member::File01] = QStringLiteral("certificato.pdf");
    return Member::encode(r);
}

// One receipt made by the program's own encoder, with the euro sign in a field so the seed carries
// a character outside Latin-1.
QByteArray receipts()
{
    Receipt::Record r;
    r[Receipt::NumRic] = QStringLiteral("12");
    r[Receipt::Data] = QStringLiteral("15/03/2024");
    r[Receipt::Importo] = QStringLiteral("35");
    r[Receipt::Cents] = QStringLiteral("50");
    r[Receipt::ImpLettere] = QStringLiteral("trentacinque");
    r[Receipt::CentLettere] = QStringLiteral("50");
    r[Receipt::Intero] = QStringLiteral("35,50");
    r[Receipt::Ricevente01] = QStringLiteral("A.S.D. Corvalla");
    r[Receipt::Pagatore] = QStringLiteral("Bianchi Lucia");
    r[Receipt::Sport] = QStringLiteral("Quota associativa €");
    r[Receipt::Dal] = QStringLiteral("01/01/2024");
    r[Receipt::Al] = QStringLiteral("31/12/2024");
    return Receipt::encode(r);
}

// A record as a damaged or foreign file may hold it: lengths beyond the width, blanks and
// control characters around the text, bytes after the text.
QByteArray damaged(int size, const FieldSpec *fields, int count)
{
    // Filler cycled over each field's bytes; indexing by i + k shifts the pattern from one field
    // to the next, so neighbouring fields do not hold the same bytes.
    static const char kFill[] = {' ',    ' ',    '\t',   '\x01', 'A', 'b', '\x80',
                                 '\x9F', '\xA0', '\xFF', ' ',    'z', 'Z'};
    // Bytes outside every field stay zero.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < count; ++i) {
        // The code treats f[0] as the field's length byte and f[1] to f[width] as its text, so the
        // last field needs the record to reach offset + width.
        char *f = bytes.data() + fields[i].offset;
        for (int k = 1; k <= fields[i].width; ++k)
            f[k] = kFill[(i + k) % int(sizeof kFill)];
        // Every third field claims length 255, the others their full width or half of it. For
        // example, field 2 with width 30 claims 15, leaving filler bytes 16 to 30 after the text.
        f[0] = char(i % 3 == 0 ? 255 : (i % 3 == 1 ? fields[i].width : fields[i].width / 2));
    }
    return bytes;
}

// A 6×4 white picture with a red 3×2 block at the top left and a blue one at the bottom right,
// converted to `pixels` before it is written. Quality 60 matters only to a lossy format such as
// JPEG.
QByteArray picture(const char *format, QImage::Format pixels)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.fillRect(0, 0, 3, 2, Qt::red);
        p.fillRect(3, 2, 3, 2, Qt::blue);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(60);
    // Fails, and ends the program with status 1, when this Qt has no writer for `format`.
    if (!writer.write(image.convertToFormat(pixels))) {
        std::fprintf(stderr, "make_seeds: cannot write a %s picture\n", format);
        std::exit(1);
    }
    return bytes;
}

// The password as the program's encoder writes it, placed between the given lines, so that the
// seed decodes to a known password.
QByteArray passwordFile(const QByteArray &before, const QString &password, const QByteArray &after)
{
    return before + Crypt::encode(password).value().toLatin1() + after;
}

// The program's own member export of two members, an HTML workbook in Windows-1252.
QByteArray ownExport()
{
    // A QBuffer made without a byte array keeps its own; buffer.data() returns it once the
    // workbook is finished.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SpreadsheetWriter writer(&buffer);
    writer.writeHead(u"Soci", {{QStringLiteral("Nome"), 120}, {QStringLiteral("Citt\u00E0"), 80}});
    // Cells with characters that carry meaning in HTML, a letter outside Windows-1252, and an
    // empty cell.
    const char *const rows[][2] = {{"Rossi & Figli", "Forl\u00EC"}, {"\u03A9mega <x>", ""}};
    for (const auto &row : rows) {
        writer.beginRow();
        for (const char *cell : row)
            writer.writeCell(QString::fromUtf8(cell));
        writer.endRow();
    }
    // Finished before the bytes are taken, so the seed is a whole workbook.
    writer.finish();
    return buffer.data();
}

} // namespace

// Exactly one argument, the corpus folder; status 2 for wrong usage, 1 for a failed write, 0
// otherwise.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);

    // Each seed below is written into the folder of the fuzz target that reads it.
    write("fuzz_member_file", "one_member", members());
    write("fuzz_member_file", "damaged_member_and_tail",
          damaged(Member::kRecordSize, Member::fieldSpecs(), Member::FieldCount) + QByteArray(40, '\x05'));
    // The second record is an empty one, so the file holds exactly two whole records.
    write("fuzz_year_file", "two_receipts", receipts() + Receipt::encode(Receipt::Record{}));
    // The receipt layout is taken from Receipt::kFields; thirty extra bytes follow, fewer than one
    // 1099-byte record, so the file ends in an incomplete record.
    write("fuzz_year_file", "damaged_receipt_and_tail",
          damaged(Receipt::kRecordSize, Receipt::kFields.data(), Receipt::FieldCount) + QByteArray(30, 'x'));

    // The last four bytes choose the section, key and value written (see fuzz_ini.cpp).
    const QByteArray choose("\x01\x03\x05\x00", 4);
    // One settings text for each kind of line end (CR LF, LF, lone CR), followed by the four
    // choosing bytes.
    write("fuzz_ini", "crlf", "; nota\r\n[Accesso]\r\nValore=55C7\r\n\r\n[Altro]\r\nk = v \r\n" + choose);
    write("fuzz_ini", "lf", "[A]\nk=1\nquoted=\"  q  \"\n[B]\nk=2\n" + choose);
    write("fuzz_ini", "lone_cr", "[A]\rk=1\rj=2\r[B]\rz=3\r" + choose);
    // The text ends in a lone CR right before its own four choosing bytes.
    write("fuzz_ini", "lone_cr_at_end", "[A]\r\nk=1\r\nj=2\r" + QByteArray("\x01\x02\x00\x00", 4));
    // A UTF-8 byte order mark in front of the first section.
    write("fuzz_ini", "utf8_bom",
          "\xEF\xBB\xBF[Associazione]\r\nDenominazione=Societ\xC3\xA0 \xE2\x82\xAC\r\n" + choose);
    // A value with quotes of its own: reading takes one pair off.
    write("fuzz_ini", "quoted_value",
          QByteArray("[A]\r\nk=\"\"q\"\"\r\n") + QByteArray("\x01\x03\x01\x00", 4));
    // Single bytes of Windows-1252 that are not valid UTF-8.
    write("fuzz_ini", "cp1252", "[Ricevente]\r\nRigo 1=Societ\xE0 \x80\r\nRigo 2='citata'\r\n" + choose);

    // Named after the file the target writes. It holds one whole margin and one signed margin with
    // a decimal comma, a quoted note and an empty value.
    write("fuzz_settings_files", "Tesserini.ini",
          "[Associazione]\r\nDenominazione=A.S.D. Corvalla\r\nIndirizzo=Via Roma 1\r\nRecapiti=\r\n"
          "Note=\"Sempre avanti\"\r\n[Margini Stampa]\r\nSuperiore=5\r\nSinistro=-2,5\r\n"
          "[Stampa Tesserino]\r\nOrientamento=Orizzontale\r\n");
    // The start number 12,5 is not a whole number, so the numbering window's normalising has to
    // change it.
    write(
        "fuzz_settings_files", "Ricevute_Generiche.ini",
        "[Ricevente]\r\nRigo 1=Societ\xE0 Sportiva\r\nRigo 2=Via Roma 1\r\nRigo 3=\r\nRigo 4=P. IVA 0123\r\n"
        "[Numerazione Ricevute]\r\nInizio=12,5\r\n");
    // Byte order mark, LF line ends, and a start number with blanks and leading zeros around it,
    // which the round trip must trim.
    write(
        "fuzz_settings_files", "utf8_bom_lf",
        "\xEF\xBB\xBF[Ricevente]\nRigo 1=Citt\xC3\xA0 \xE2\x82\xAC\n[Numerazione Ricevute]\nInizio= 007 \n");

    // Password files whose values come from the program's own encoder, with CR LF and LF line
    // ends.
    write("fuzz_password_file", "crlf",
          passwordFile("[Accesso]\r\nValore=", QStringLiteral("CORVALLA"), "\r\n"));
    // A password with letters and signs outside ASCII.
    write("fuzz_password_file", "euro_and_accents",
          passwordFile("[Accesso]\nValore=", QStringLiteral("PI\u00D9 \u20AC \u0160"), "\n"));
    // Section and key in lower case and the value in quotes, behind a byte order mark.
    write("fuzz_password_file", "utf8_bom_quoted",
          passwordFile("\xEF\xBB\xBF[accesso]\r\nvalore=\"", QStringLiteral("X"), "\"\r\n"));
    // Written by hand, not by the encoder.
    write("fuzz_password_file", "bad_digit", "[Accesso]\r\nValore=55C7G0A\r\n");

    // One picture per format, the bitmap twice: as 24-bit colour and as one bit per pixel.
    write("fuzz_picture", "tiny.jpg", picture("jpeg", QImage::Format_RGB32));
    write("fuzz_picture", "tiny.bmp", picture("bmp", QImage::Format_RGB888));
    write("fuzz_picture", "tiny_mono.bmp", picture("bmp", QImage::Format_Mono));
    write("fuzz_picture", "tiny.png", picture("png", QImage::Format_ARGB32));

    // The first byte names the file (see fuzz_sheet_csv.cpp).
    write("fuzz_sheet_csv", "semicolons_quotes",
          "\x00Nome;Citt\xC3\xA0;Quota\r\n\"Rossi; Mario\";\"Via \"\"Roma\"\"\r\n1\";12,50\r\n\r\n");
    // First byte 1 makes it foglio.txt; comma separated, in Windows-1252, with mixed line ends and
    // a row of empty cells.
    write("fuzz_sheet_csv", "cp1252_commas", "\x01Nome,Citt\xE0\nRossi,Forl\xEC\r\n,,\n");
    // First byte 0 makes it foglio.csv, followed by a UTF-16 little-endian byte order mark and
    // text. The length is given because the bytes hold NULs.
    write("fuzz_sheet_csv", "utf16_tabs", QByteArray("\x00\xFF\xFEN\0o\0\t\0C\0\xE0\0\r\0\n\0", 17));
    // First byte 3 makes it foglio.xls, holding the program's own HTML export.
    write("fuzz_sheet_csv", "own_export", "\x03" + ownExport());
    // First byte 2 makes it foglio.htm; unclosed tags, character references, a line break and a
    // comment inside a cell.
    write("fuzz_sheet_csv", "html_table",
          "\x02<html><meta charset=utf-8><table><tr><th>a<td>b&amp;&#937;<br>c<!-- x --></table>");

    // The first byte chooses how the package is made (see fuzz_sheet_zip.cpp).
    write("fuzz_sheet_zip", "xlsx_parts",
          QByteArray("\x01<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" "
                     "s=\"1\"><v>45000.5</v></c><c t=\"inlineStr\"><is><t>x</t></is></c></row><row><c "
                     "t=\"b\"><v>1</v></c><c><v>25.5</v></c></row></sheetData></worksheet>") +
              '\0' + "<sst><si><r><t>Citt</t></r><r><t>\xC3\xA0</t></r></si></sst>" + '\0' +
              "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
              "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>");
    // First byte 2 puts this into an .ods package as content.xml. It has large row and column
    // repeat counts and a text:s run of spaces inside a cell.
    write("fuzz_sheet_zip", "ods_content",
          "\x02<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
          "<table:table table:name=\"Soci\"><table:table-row "
          "table:number-rows-repeated=\"2\"><table:table-cell "
          "office:value-type=\"string\"><text:p>a<text:s text:c=\"2\"/>b</text:p></table:table-cell>"
          "<table:table-cell office:value-type=\"float\" office:value=\"7\" "
          "table:number-columns-repeated=\"2\"/><table:table-cell office:value-type=\"date\" "
          "office:date-value=\"2024-03-15\"/><table:table-cell table:number-columns-repeated=\"16379\"/>"
          "</table:table-row><table:table-row table:number-rows-repeated=\"1048574\"><table:table-cell/>"
          "</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>");
    return 0;
}
