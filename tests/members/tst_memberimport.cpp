// Importing members from a spreadsheet, without the window: the columns guessed from the header
// row, the cells made member fields as the member sheet stores them, the checks of each row, the
// one-step append to the archive, and the same member table saved by LibreOffice in every kind of
// file, and the program's own export, imported.
#include "LibreOffice.h"
#include "TestSupport.h"

#include "members/MemberExport.h"
#include "members/MemberImport.h"
#include "records/MemberArchive.h"
#include "sheets/SheetFile.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SpreadsheetExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace MemberImport;
using Member::Field;

namespace {

using Fields = QList<QPair<Field, QString>>;

// Builds a record from field–value pairs in list order, so a field named twice keeps its last
// value; every field not listed keeps whatever a default-constructed Member::Record holds.
Member::Record record(const Fields &fields)
{
    Member::Record r;
    for (const auto &f : fields)
        r[f.first] = f.second;
    return r;
}

// An empty string becomes an empty SheetCell, not a text cell holding "", so the import sees a
// blank cell. For example, texts({"", "x"}) gives a blank cell followed by a text cell "x". The
// required-field checks and the empty-row rule rely on this.
SheetRow texts(const QStringList &cells)
{
    SheetRow row;
    for (const QString &c : cells)
        row << (c.isEmpty() ? SheetCell() : SheetCell::ofText(c));
    return row;
}

// The fields of `r` that are not empty, for a readable comparison.
Fields filled(const Member::Record &r)
{
    Fields out;
    // Walks the fields by index from 0 to FieldCount - 1, so the pairs come out in field order.
    // Two records then compare equal through this list exactly when they hold the same non-empty
    // values in the same fields.
    for (int f = 0; f < Member::FieldCount; ++f)
        if (!r[f].isEmpty())
            out << qMakePair(Field(f), r[f]);
    return out;
}

// One small member table, as a spreadsheet program's own flat file: the usual Italian headers,
// names in two columns, a tax code in lower case and one with a wrong check character, dates as
// date cells shown day/month/year, amounts and card numbers as numbers, a postcode as a text with
// its leading zeros and another as a number, a missing fee, a note with markup characters.
const char kMemberTable[] = R"(<?xml version="1.0" encoding="UTF-8"?>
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
  <table:table table:name="Iscritti">
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Cognome</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Nome</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Codice Fiscale</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Data di nascita</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Luogo di nascita</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Indirizzo</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>CAP</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Città</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>E-mail</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Cellulare</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Tessera</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Quota</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Scadenza certificato</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Attività</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Data rilascio</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Data scadenza</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Note</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Rossi</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Niccolò</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>RSSNCC70B01C745H</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="1970-02-01"><text:p>01/02/1970</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Città di Castello</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Via dell'Unità d'Italia, 5</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>00100</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Roma</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>niccolo.rossi@example.it</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>333 1234567</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="42"><text:p>42</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="25.5"><text:p>25.5</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2026-03-31"><text:p>31/03/2026</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Tiro a volo</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2025-01-01"><text:p>01/01/2025</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2025-12-31"><text:p>31/12/2025</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Quota &lt; 60 € &amp; saldo</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Bianchi</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Lucia</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>bnclcu85t71d704y</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="1985-12-31"><text:p>31/12/1985</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Forlì</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Corso della Repubblica 10</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="47121"><text:p>47121</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Forlì</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>lucia@example.it</text:p></table:table-cell>
    <table:table-cell/>
    <table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="30"><text:p>30</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2026-01-15"><text:p>15/01/2026</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Tiro a segno</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2025-01-01"><text:p>01/01/2025</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2025-12-31"><text:p>31/12/2025</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Verdi</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Anna</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>VRDNNA90A41H501X</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="1990-01-01"><text:p>01/01/1990</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Roma</text:p></table:table-cell>
    <table:table-cell/>
    <table:table-cell/>
    <table:table-cell/>
    <table:table-cell/>
    <table:table-cell/>
    <table:table-cell office:value-type="float" office:value="8"><text:p>8</text:p></table:table-cell>
    <table:table-cell/>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2026-06-30"><text:p>30/06/2026</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Tiro a volo</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2025-01-01"><text:p>01/01/2025</text:p></table:table-cell>
    <table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2025-12-31"><text:p>31/12/2025</text:p></table:table-cell>
   </table:table-row>
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
)";

// The table's rows as the member sheet would store them.
QList<Member::Record> tableAsRecords()
{
    using namespace Member;
    // One record per data row of kMemberTable, in sheet order. The two name columns are joined
    // surname first. The lower-case tax code is upper-cased. The float fee 25.5 becomes "25,50".
    // The numeric postcode 47121 stays "47121". The markup entities in the note come out as "<"
    // and "&". Verdi's missing fee is stored as "0,00", and the blank phone cell in the Bianchi
    // row leaves Cel unset.
    return {
        record({{Tiratore, "Rossi Niccolò"},
                {DataNasc, "01/02/1970"},
                {LuogoNasc, "Città di Castello"},
                {Indirizzo, "Via dell'Unità d'Italia, 5"},
                {Citta, "Roma"},
                {Cap, "00100"},
                {CodFisc, "RSSNCC70B01C745H"},
                {ScadenzaCertificato, "31/03/2026"},
                {Attivita, "Tiro a volo"},
                {Email, "niccolo.rossi@example.it"},
                {Cel, "333 1234567"},
                {Tessera, "42"},
                {Quota, "25,50"},
                {InizioTes, "01/01/2025"},
                {FineTes, "31/12/2025"},
                {Note, "Quota < 60 € & saldo"}}),
        record({{Tiratore, "Bianchi Lucia"},
                {DataNasc, "31/12/1985"},
                {LuogoNasc, "Forlì"},
                {Indirizzo, "Corso della Repubblica 10"},
                {Citta, "Forlì"},
                {Cap, "47121"},
                {CodFisc, "BNCLCU85T71D704Y"},
                {ScadenzaCertificato, "15/01/2026"},
                {Attivita, "Tiro a segno"},
                {Email, "lucia@example.it"},
                {Tessera, "7"},
                {Quota, "30,00"},
                {InizioTes, "01/01/2025"},
                {FineTes, "31/12/2025"}}),
        record({{Tiratore, "Verdi Anna"},
                {DataNasc, "01/01/1990"},
                {LuogoNasc, "Roma"},
                {CodFisc, "VRDNNA90A41H501X"},
                {ScadenzaCertificato, "30/06/2026"},
                {Attivita, "Tiro a volo"},
                {Tessera, "8"},
                {Quota, "0,00"},
                {InizioTes, "01/01/2025"},
                {FineTes, "31/12/2025"}}),
    };
}

// fullMember picks one of these codes with n % 3, so members 1, 2 and 3 get the entries at index
// 1, 2 and 0. The three exported members therefore carry distinct tax codes.
const char *const kTaxCodes[] = {"RSSMRA70A01H501S", "PLLGPP60C15F205V", "RSSNCC70B01C745H"};

// A member with every entry field filled, as the member sheet stores it, and attachments.
Member::Record fullMember(int n)
{
    using namespace Member;
    // The number goes into the name, address, e-mail and card, so no two members built here share
    // a name.
    const QString i = QString::number(n);
    // Fills every entry field the member sheet stores, plus one attachment with its description.
    // The profession holds markup characters and the fee holds a value over a thousand with a
    // decimal comma. Both must come back through the export unchanged.
    return record({{Tiratore, "Rossi Mario " + i},
                   {DataNasc, "12/04/1970"},
                   {Cittadinanza, "Italiana"},
                   {LuogoNasc, "Forlì"},
                   {Indirizzo, "Via dell'Unità d'Italia, " + i},
                   {Citta, "Città di Castello"},
                   {Cap, "00100"},
                   {Nazione, "Italia"},
                   {CodFisc, kTaxCodes[n % 3]},
                   {Gruppo, "0 Rh+"},
                   {Professione, "Ingegnere <capo> & socio"},
                   {ScadenzaCertificato, "31/12/2025"},
                   {Attivita, "Tiro a segno"},
                   {Email, "socio" + i + "@example.it"},
                   {Tel, "0547 123456"},
                   {Cel, "333 1234567"},
                   {Tessera, "A-00" + i},
                   {Quota, "1234,50"},
                   {InizioTes, "01/01/2025"},
                   {FineTes, "31/12/2025"},
                   {Praticante, "Rossi Luca"},
                   {LuogoNascPraticante, "Cesena"},
                   {DataNascPraticante, "03/05/2010"},
                   {IndirizzoPraticante, "Via Emilia 1"},
                   {Note, "Quota € 60, saldo"},
                   {File01, "certificato.pdf"},
                   {Desc01, "Certificato medico"}});
}

} // namespace

// Runs the import logic without any window. Each test function gets its own program folder under
// one temporary directory, so archives never leak from one function to the next.
class TestMemberImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // MemberArchive::filePath() follows the program folder that init() sets, so the path differs
    // from one test function to the next.
    QString archivePath() const { return MemberArchive::filePath(); }

private slots:
    void initTestCase()
    {
        // Runs once before any test function, ahead of the per-function folder setup done in
        // init().
        corvallaTestInit();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // The folder is named after the test function, not the data row. All rows of a data-driven
        // function therefore share one folder, and mkpath still succeeds when the folder already
        // exists.
        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(QDir().mkpath(folder));
        setProgramFolder(folder);
        // Because the rows of one function share a folder, the archive left by an earlier row is
        // removed here. Every row then starts with no archive file.
        QFile::remove(archivePath());
    }

    // The columns given by a header row: the program's own export, the usual Italian headers in
    // any case and with or without accents, a name in two columns.
    void guessTargets_data()
    {
        // One string per header cell, turned into text cells by texts().
        QTest::addColumn<QStringList>("headers");
        // The expected target for each column, by position, so the list must be exactly as long as
        // the header list.
        QTest::addColumn<QList<Target>>("targets");
        using namespace Member;
        // The headers are taken from the export's own column list, so this row follows whatever
        // headers the export writes. Its expected list has one field per exported column, in the
        // export's order.
        QStringList exported;
        for (const SpreadsheetColumn &c : MemberExport::exportColumns())
            exported << c.header;
        // The expected list shows that every exported header maps back to its own field: 25
        // columns, 25 targets.
        QTest::newRow("the program's export") << exported
                                              << QList<Target>{Tiratore,
                                                               DataNasc,
                                                               Cittadinanza,
                                                               LuogoNasc,
                                                               Indirizzo,
                                                               Citta,
                                                               Cap,
                                                               Nazione,
                                                               CodFisc,
                                                               Gruppo,
                                                               Professione,
                                                               ScadenzaCertificato,
                                                               Attivita,
                                                               Email,
                                                               Tel,
                                                               Cel,
                                                               Tessera,
                                                               Quota,
                                                               InizioTes,
                                                               FineTes,
                                                               Praticante,
                                                               LuogoNascPraticante,
                                                               DataNascPraticante,
                                                               IndirizzoPraticante,
                                                               Note};
        // Covers upper case, a dropped "di", an apostrophe in place of an accent, and dotted
        // abbreviations. "Sesso" maps to its field even though the export has no such column.
        QTest::newRow("Italian headers, case and accents")
            << QStringList{"COGNOME E NOME",
                           "data nascita",
                           "Citta'",
                           "c.a.p.",
                           "E-Mail",
                           "Codice fiscale",
                           "SCADENZA CERTIFICATO MEDICO",
                           "Attivita sportiva",
                           "Telefono",
                           "Cellulare",
                           "N. tessera",
                           "Quota versata",
                           "Sesso",
                           "Indirizzo"}
            << QList<Target>{Tiratore, DataNasc, Citta, Cap,     Email, CodFisc, ScadenzaCertificato,
                             Attivita, Tel,      Cel,   Tessera, Quota, Sesso,   Indirizzo};
        // With the given name first, the columns get the separate given-name and surname targets
        // rather than the whole-name field.
        QTest::newRow("given name before the surname")
            << QStringList{"Nome", "Cognome", "Città"} << QList<Target>{kGivenName, kSurname, Citta};
        // With no surname column, a "Nome" column alone fills the whole-name field.
        QTest::newRow("a given name alone is the whole name")
            << QStringList{"Nome", "Tessera"} << QList<Target>{Tiratore, Tessera};
        // An unknown header and an empty one are both skipped. Of two "Quota" columns only the
        // first gets the field, and the second is skipped.
        QTest::newRow("headers not known, one taken twice")
            << QStringList{"Colore preferito", "", "Quota", "Quota"}
            << QList<Target>{kSkip, kSkip, Quota, kSkip};
    }
    void guessTargets()
    {
        QFETCH(QStringList, headers);
        QFETCH(QList<Target>, targets);
        // The whole target list is compared, order included.
        QCOMPARE(MemberImport::guessTargets(texts(headers)), targets);
    }

    // A first row of data, numbers and dates: no header row.
    void dataRowIsNoHeader()
    {
        // A first row holding text, a number and a date matches no header. anyGuessed being false
        // is what the callers take to mean there is no header row.
        const SheetRow row = {SheetCell::ofText(QStringLiteral("Rossi Mario")), SheetCell::ofNumber(42),
                              SheetCell::ofDate(QDate(1970, 2, 1))};
        QVERIFY(!anyGuessed(MemberImport::guessTargets(row)));
    }

    // One cell given to one field, as the member sheet would store it, with the notes and problems
    // of the row.
    void convertCell_data()
    {
        // The cell handed to the import; convertCell puts it in the last column of an otherwise
        // complete row.
        QTest::addColumn<SheetCell>("cell");
        QTest::addColumn<Target>("target");
        // The value expected in the record for this field; an empty string means the field stays
        // empty.
        QTest::addColumn<QString>("stored");
        // Notes are remarks that leave the row complete, such as a cut or a character replaced.
        QTest::addColumn<QStringList>("notes");
        // Problems make the row incomplete, such as an unreadable date or amount.
        QTest::addColumn<QStringList>("problems");
        using namespace Member;
        // The literal is read as UTF-8, so accented letters and symbols reach the cell as typed.
        const auto text = [](const char *t) { return SheetCell::ofText(QString::fromUtf8(t)); };
        const QStringList none;
        // A date cell is stored as dd/MM/yyyy whatever its display format.
        QTest::newRow("date cell") << SheetCell::ofDate(QDate(1970, 2, 1)) << Target(DataNasc) << "01/02/1970"
                                   << none << none;
        QTest::newRow("date d/m/yyyy")
            << text("1/2/1970") << Target(InizioTes) << "01/02/1970" << none << none;
        // A two-digit year: "70" is read as 1970 here, while "24" in the next row is read as 2024.
        QTest::newRow("date d/m/yy, 1900s")
            << text("1/2/70") << Target(DataNasc) << "01/02/1970" << none << none;
        QTest::newRow("date dd/mm/yy, 2000s")
            << text("05/03/24") << Target(FineTes) << "05/03/2024" << none << none;
        QTest::newRow("date yyyy-mm-dd")
            << text("2025-12-31") << Target(FineTes) << "31/12/2025" << none << none;
        // Blanks around the value are trimmed and full stops act as date separators, so "
        // 31.12.2025 " becomes 31/12/2025.
        QTest::newRow("date with full stops")
            << text(" 31.12.2025 ") << Target(FineTes) << "31/12/2025" << none << none;
        // 31 February does not exist. The field stays empty and the problem gives the field's
        // label and the raw text.
        QTest::newRow("date that is none") << text("31/02/1970") << Target(DataNasc) << "" << none
                                           << QStringList{"Data di nascita: data non leggibile (31/02/1970)"};
        QTest::newRow("date in words")
            << text("primo maggio") << Target(ScadenzaCertificato) << "" << none
            << QStringList{"Scadenza certificato medico: data non leggibile (primo "
                           "maggio)"};
        QTest::newRow("amount, whole number")
            << SheetCell::ofNumber(25) << Target(Quota) << "25,00" << none << none;
        // A number is stored with two decimals and a decimal comma: 2.125 becomes "2,13".
        QTest::newRow("amount, number with decimals")
            << SheetCell::ofNumber(2.125) << Target(Quota) << "2,13" << none << none;
        // The euro sign is dropped, the full stop is read as the thousands mark and the comma as
        // the decimal mark: "€ 1.234,5" becomes "1234,50".
        QTest::newRow("amount, Italian text")
            << text("€ 1.234,5") << Target(Quota) << "1234,50" << none << none;
        // A full stop with one digit after it is read as the decimal point ("25.5" becomes
        // "25,50"). With three digits after it, as in the next row, it is read as thousands
        // ("1.000" becomes "1000,00").
        QTest::newRow("amount, decimal point") << text("25.5") << Target(Quota) << "25,50" << none << none;
        QTest::newRow("amount, thousands") << text("1.000") << Target(Quota) << "1000,00" << none << none;
        // English separators with a currency word after the number: "1,234.50 EUR" becomes
        // "1234,50".
        QTest::newRow("amount, English text")
            << text("1,234.50 EUR") << Target(Quota) << "1234,50" << none << none;
        // An unreadable amount is stored as "0,00" and still reported as a problem, so the row
        // counts as incomplete.
        QTest::newRow("amount in words") << text("trenta") << Target(Quota) << "0,00" << none
                                         << QStringList{"Quota: importo non leggibile (trenta)"};
        // Outer blanks are trimmed and the inner line break becomes a single blank.
        QTest::newRow("text trimmed, line break a blank")
            << text("  Socio\nfondatore  ") << Target(Note) << "Socio fondatore" << none << none;
        QTest::newRow("tax code upper-cased")
            << text(" rssmra70a01h501s ") << Target(CodFisc) << "RSSMRA70A01H501S" << none << none;
        // One accented character fits the one-character sex field, so no cut note is given.
        QTest::newRow("accented letters stay as typed") << text("ò") << Target(Sesso) << "ò" << none << none;
        QTest::newRow("e-mail trimmed")
            << text("\tmario@example.it ") << Target(Email) << "mario@example.it" << none << none;
        // "maschio" is stored as "M". The cut is reported as a note, not a problem, so the row
        // stays complete.
        QTest::newRow("cut to its field")
            << text("maschio") << Target(Sesso) << "M" << QStringList{"Sesso tagliato a 1 carattere"} << none;
        // Sixty characters are cut to the fifty the field holds, and the note gives that length.
        QTest::newRow("cut to a long field")
            << SheetCell::ofText(QString(60, QLatin1Char('x'))) << Target(Cittadinanza)
            << QString(50, QLatin1Char('x')) << QStringList{"Cittadinanza tagliato a 50 caratteri"} << none;
        // The record keeps the text as typed. The note lists each character the archive cannot
        // hold once, in order of first appearance: "Ωmega ✓ € Ω" gives "Ω✓", since Ω repeats and €
        // is storable.
        QTest::newRow("characters the archive cannot hold")
            << text("Ωmega ✓ € Ω") << Target(Note) << "Ωmega ✓ € Ω"
            << QStringList{"Note: Ω✓ non memorizzabile, diventa ?"} << none;
        // A postcode given as a number is padded to five digits: 100 becomes "00100".
        QTest::newRow("postcode as a number")
            << SheetCell::ofNumber(100) << Target(Cap) << "00100" << none << none;
        // A card number given as a number is stored without decimals: 42 becomes "42", not
        // "42,00".
        QTest::newRow("card number as a number")
            << SheetCell::ofNumber(42) << Target(Tessera) << "42" << none << none;
        // A date cell in a free-text field is still written as dd/MM/yyyy.
        QTest::newRow("date cell in a text field")
            << SheetCell::ofDate(QDate(2024, 3, 5)) << Target(Note) << "05/03/2024" << none << none;
    }
    void convertCell()
    {
        QFETCH(SheetCell, cell);
        QFETCH(Target, target);
        QFETCH(QString, stored);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, problems);
        // Every required field filled, so that only the cell's own problems show.
        const SheetRow row = {
            SheetCell::ofText(QStringLiteral("Rossi Mario")), SheetCell::ofText(QStringLiteral("31/12/2025")),
            SheetCell::ofText(QStringLiteral("Tiro")),        SheetCell::ofText(QStringLiteral("1")),
            SheetCell::ofText(QStringLiteral("10")),          SheetCell::ofText(QStringLiteral("01/01/2025")),
            SheetCell::ofText(QStringLiteral("31/12/2025")),  cell};
        // Targets for those seven columns, in the same order as the cells in the row.
        QList<Target> targets = {
            Member::Tiratore, Member::ScadenzaCertificato, Member::Attivita, Member::Tessera,
            Member::Quota,    Member::InizioTes,           Member::FineTes};
        // The cell alone fills its field.
        if (const qsizetype same = targets.indexOf(target); same >= 0)
            targets[same] = kSkip;
        // The tested cell is the eighth column, so its target goes last.
        targets << target;
        // The 2 is the sheet line the row is said to come from. A row with nothing in its imported
        // columns gives no value, which is why the result is checked before use.
        const std::optional<Row> got = convert(row, targets, 2);
        QVERIFY(got);
        QCOMPARE(got->record[target], stored);
        QCOMPARE(got->notes, notes);
        QCOMPARE(got->problems, problems);
    }

    // The surname and the given name make the whole name, surname first, whatever their order.
    void nameFromTwoColumns()
    {
        // The surname is trimmed and placed first whatever the column order, and the line number
        // given to convert comes back unchanged on the row.
        const std::optional<Row> row = convert(texts({"Mario", " Rossi "}), {kGivenName, kSurname}, 5);
        QVERIFY(row);
        QCOMPARE(row->record[Member::Tiratore], QStringLiteral("Rossi Mario"));
        QCOMPARE(row->line, 5);
    }

    // What the member sheet would refuse to save, each told on the row; a row with nothing in the
    // columns imported is no row.
    void checks_data()
    {
        // Cells for the whole name, tax code, certificate expiry, activity, card number, fee, card
        // start date and card end date, in that order.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("complete") << QStringList{"Rossi Mario", "RSSMRA70A01H501S",
                                                 "31/12/2025",  "Tiro",
                                                 "A1",          "30",
                                                 "01/01/2025",  "31/12/2025"}
                                  << QStringList{};
        // An empty tax code gives no problem, so it is not a required field. The problems follow
        // field order: name, certificate, card, fee, card end date.
        QTest::newRow("required fields missing")
            << QStringList{"", "", "", "Tiro", "", "", "01/01/2025", ""}
            << QStringList{"manca Cognome e nome", "manca Scadenza certificato medico",
                           "manca Numero di tessera", "manca Quota", "manca Data di scadenza della tessera"};
        // Reading problems come before the tax-code check: the unreadable card date is listed
        // ahead of the invalid check character.
        QTest::newRow("wrong tax code, unreadable date")
            << QStringList{"Rossi Mario", "RSSMRA70A01H501X", "31/12/2025", "Tiro", "A1",
                           "30",          "1 gennaio",        "31/12/2025"}
            << QStringList{"Data di rilascio della tessera: data non leggibile (1 gennaio)",
                           "codice fiscale non valido (RSSMRA70A01H501X)"};
        // A tax code of the wrong length is reported the same way as one with a wrong check
        // character.
        QTest::newRow("tax code too short")
            << QStringList{"Rossi Mario", "RSSMRA70", "31/12/2025", "Tiro",
                           "A1",          "30",       "01/01/2025", "31/12/2025"}
            << QStringList{"codice fiscale non valido (RSSMRA70)"};
    }
    void checks()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, problems);
        using namespace Member;
        const QList<Target> targets = {Tiratore, CodFisc, ScadenzaCertificato, Attivita,
                                       Tessera,  Quota,   InizioTes,           FineTes};
        const std::optional<Row> row = convert(texts(cells), targets, 2);
        QVERIFY(row);
        QCOMPARE(row->problems, problems);
        // In each of these cases a row is incomplete exactly when it has problems.
        QCOMPARE(row->incomplete(), !problems.isEmpty());
    }
    void emptyRowIsNoRow()
    {
        // A row whose imported columns are all blank gives no row, even though a skipped column
        // holds text.
        QVERIFY(!convert(texts({"", "", "scartato"}), {Member::Tiratore, Member::Note, kSkip}, 3));
        // An empty row also gives no row.
        QVERIFY(!convert(SheetRow(), {Member::Tiratore}, 3));
    }

    // A row repeats a member of the archive or an earlier row: the same tax code, or the same name
    // (blanks, case and accents aside) and birth date (in any form read). The first of a kind is
    // not a repetition.
    void repeats()
    {
        using namespace Member;
        // The archive is written raw, one encoded record after another. Each record's position
        // from 1 is the number given in "scheda N".
        QFile archive(archivePath());
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.write(Member::encode(record({{Tiratore, "Rossi Mario"}, {CodFisc, "RSSMRA70A01H501S"}})));
        archive.write(Member::encode(record({{Tiratore, "Bianchi Niccolò"}, {DataNasc, "1/2/1970"}})));
        archive.write(Member::encode(record({{Tiratore, "Verdi Anna"}})));
        archive.close();
        // Known gathers the tax codes, names and birth dates of the archived members, which
        // prepare() checks against.
        const Result<Known> known = Known::ofArchive(MemberArchive::archive());
        QVERIFY_OK(known);

        const QList<SheetRow> cells = {
            texts({"Nome", "Codice fiscale", "Data di nascita"}),
            texts({"Rossi Giuseppe", "rssmra70a01h501s", ""}),       // 2: tax code of member 1
            texts({"BIANCHI  NICCOLO", "", "01/02/1970"}),           // 3: name and birth of member 2
            texts({"Verdi Anna", "", ""}),                           // 4: no birth date: not the same
            texts({"Neri Carla", "PLLGPP60C15F205V", "03/03/1960"}), // 5: new
            texts({}),                                               // 6: empty
            texts({"Neri Carla", "", "3/3/60"}),                     // 7: name and birth of row 5
            texts({"Gialli Ugo", "pllgpp60c15f205v", ""}),           // 8: tax code of row 5
        };
        // The true says the first row is a header: it is skipped but counted, so data lines are
        // numbered from 2. The empty row 6 gives no Row, so it is missing from the expected list.
        const QList<Row> rows = prepare(cells, true, {Tiratore, CodFisc, DataNasc}, known.value());
        QList<QPair<int, QString>> got;
        for (const Row &row : rows)
            got << qMakePair(row.line, row.repeats);
        // Row 4 shares its name with member 3, but neither has a birth date, so the name alone is
        // no repetition. Row 7's "3/3/60" reads as 03/03/1960 and matches row 5. Row 8's
        // lower-case tax code also matches row 5.
        const QList<QPair<int, QString>> expected = {
            {2, "già in archivio (scheda 1)"}, {3, "già in archivio (scheda 2)"}, {4, ""}, {5, ""},
            {7, "ripete la riga 5"},           {8, "ripete la riga 5"},
        };
        QCOMPARE(got, expected);
    }

    // The options choose the rows; the summary counts them and each row says what becomes of it.
    void optionsAndOutcome()
    {
        Row plain;
        plain.line = 2;
        Row incomplete = plain;
        incomplete.problems = QStringList{"manca Quota"};
        incomplete.notes = QStringList{"Note tagliato a 250 caratteri"};
        Row repeated = plain;
        repeated.repeats = QStringLiteral("già in archivio (scheda 3)");
        Row both = incomplete;
        both.repeats = QStringLiteral("ripete la riga 2");
        const QList<Row> rows = {plain, incomplete, repeated, both};

        // The counts show what the defaults do: incomplete rows are imported and repeated rows
        // skipped, the same as {false, true}. The first member imports repeated rows and the
        // second imports incomplete ones.
        const Options byDefault;
        // The incomplete and repeated counts do not depend on the options, and they overlap:
        // "both" is counted in each, so 2 + 2 exceeds the rows that have either trait.
        QCOMPARE(summaryLine(summarise(rows, byDefault)),
                 QStringLiteral("2 righe da importare; 2 incomplete, 2 ripetute, 2 da saltare."));
        QCOMPARE(summaryLine(summarise(rows, {false, true})),
                 QStringLiteral("2 righe da importare; 2 incomplete, 2 ripetute, 2 da saltare."));
        // With both options off only the plain row remains; with both on, in the next line, all
        // four rows are imported.
        QCOMPARE(summarise(rows, {false, false}).toImport, 1);
        QCOMPARE(summarise(rows, {true, true}).toImport, 4);

        QCOMPARE(outcomeText(plain, byDefault), QStringLiteral("Da importare"));
        // The format is the verdict, then ": incompleta, " with the problems, then ". " with the
        // notes.
        QCOMPARE(outcomeText(incomplete, byDefault),
                 QStringLiteral("Da importare: incompleta, manca Quota. Note tagliato a 250 caratteri"));
        QCOMPARE(outcomeText(repeated, byDefault),
                 QStringLiteral("Da saltare: ripetuta, già in archivio (scheda 3)"));
        // A repetition follows the problems after "; ripetuta, ", and the notes still come last.
        QCOMPARE(outcomeText(both, {true, true}),
                 QStringLiteral("Da importare: incompleta, manca Quota; ripetuta, ripete la riga 2. Note "
                                "tagliato a 250 caratteri"));
    }

    // The rows chosen go to the archive after its records, over an incomplete tail; a write that
    // fails part way (a file that may not grow past a size) leaves the archive byte for byte as it
    // was, the tail included, and no journal behind.
    void writeAllOrNothing()
    {
        using namespace Member;
        // 26 bytes, shorter than a record, so the archive ends in a partial record.
        const QByteArray tail("tail of a record cut short");
        const QByteArray before = Member::encode(record({{Tiratore, "Primo"}})) +
                                  Member::encode(record({{Tiratore, "Secondo"}})) + tail;
        writeFile(archivePath(), before);
        QList<Row> rows;
        // Four rows. Row 1 is marked as repeated, so the default options skip it and three records
        // are to be written.
        for (int i = 0; i < 4; ++i) {
            Row row;
            row.record[Tiratore] = QStringLiteral("Importato %1").arg(i);
            if (i == 1)
                row.repeats = QStringLiteral("ripete la riga 1");
            rows << row;
        }
        Failure failure;
        {
            // The limit lives only inside this block, so the second write below runs without it.
            // New records start at the end of the last whole record, over the tail: 2 + 3 = 5
            // records exceed the 4 allowed, so the write fails.
            const FileSizeLimit limit(4 * kRecordSize);
            const Result<qint64> written = write(rows, Options{}, MemberArchive::archive());
            QVERIFY(!written);
            failure = written.failure();
        }
        // The failure carries the system's reason for the refused growth.
        QCOMPARE(failure.reason, QStringLiteral("File troppo grande"));
        // The failed write leaves every byte as it was, including the partial tail.
        QCOMPARE(readAll(archivePath()), before);
        // No journal file is left behind by the failed write.
        QVERIFY(!QFile::exists(archivePath() + QStringLiteral(".journal")));

        const Result<qint64> written = write(rows, Options{}, MemberArchive::archive());
        QVERIFY_OK(written);
        QCOMPARE(written.value(), qint64(2));
        const QByteArray after = readAll(archivePath());
        // Five whole records: the tail is gone, overwritten by the first record written.
        QCOMPARE(after.size(), 5 * kRecordSize);
        QCOMPARE(after.left(2 * kRecordSize), before.left(2 * kRecordSize));
        // The written records are rows 0, 2 and 3 in their order, with the repeated row 1 left
        // out.
        QCOMPARE(after.mid(2 * kRecordSize), Member::encode(rows[0].record) + Member::encode(rows[2].record) +
                                                 Member::encode(rows[3].record));
        QVERIFY(!QFile::exists(archivePath() + QStringLiteral(".journal")));
    }

    // The same member table saved by LibreOffice as an Excel workbook (xlsx and xls), an
    // OpenDocument spreadsheet and a CSV: each imports to the same records.
    void savedByLibreOffice_data()
    {
        // The LibreOffice export filter; a format with no filter name after its extension is given
        // by extension alone.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::newRow("xlsx") << "xlsx:Calc MS Excel 2007 XML"
                              << "xlsx";
        QTest::newRow("xls") << "xls:MS Excel 97"
                             << "xls";
        QTest::newRow("ods") << "ods"
                             << "ods";
        // The CSV filter string comes from LibreOffice::csvFilter().
        QTest::newRow("csv") << LibreOffice::csvFilter() << "csv";
    }
    void savedByLibreOffice()
    {
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        // The conversion needs soffice, so without it the row is skipped, not failed.
        if (!LibreOffice::isInstalled())
            QSKIP("soffice is missing: scripts/install-deps.sh installs libreoffice-calc-nogui");
        // The source file is written to the temporary directory's root, not the per-function
        // folder. The converted copy goes to a subfolder named after the extension.
        const QString table = m_dir.filePath(QStringLiteral("iscritti.fods"));
        writeFile(table, kMemberTable);
        QString error;
        const QString saved =
            LibreOffice::convert(table, filter, m_dir.path(), m_dir.filePath(extension), &error);
        // convert returns an empty path on failure and fills in the error text shown here.
        QVERIFY2(!saved.isEmpty(), qPrintable(error));

        const Result<SheetFile> file = SheetFile::open(saved);
        QVERIFY_OK(file);
        // Only the first sheet (index 0) is read.
        const Result<QList<SheetRow>> cells = readRows(file.value(), 0);
        QVERIFY_OK(cells);
        const QList<Target> targets = MemberImport::guessTargets(cells->constFirst());
        // Whether the first row is a header is decided from the guess itself. The empty Known
        // means no row can repeat an archived member.
        const QList<Row> rows = prepare(cells.value(), anyGuessed(targets), targets, Known());
        const QList<Member::Record> expected = tableAsRecords();
        QCOMPARE(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(filled(rows[i].record), filled(expected[i]));
        QCOMPARE(rows[0].problems, QStringList());
        QCOMPARE(rows[1].problems, QStringList());
        // Verdi's row lacks the fee and has an invalid tax code, yet it is still written, because
        // the defaults import incomplete rows.
        QCOMPARE(rows[2].problems,
                 (QStringList{"manca Quota", "codice fiscale non valido (VRDNNA90A41H501X)"}));
        const Result<qint64> written = write(rows, Options{}, MemberArchive::archive());
        QVERIFY_OK(written);
        QByteArray bytes;
        for (const Member::Record &r : expected)
            bytes += Member::encode(r);
        // init() removed the archive, so after the write it must hold exactly the three expected
        // records.
        QCOMPARE(readAll(archivePath()), bytes);
    }

    // A full archive exported by the program and imported into an empty one: the same records,
    // byte for byte, but for the attachments, which the export leaves out, and the sex, which it
    // does not show either.
    void ownExportRoundTrip()
    {
        QList<Member::Record> members;
        for (int i = 1; i <= 3; ++i)
            members << fullMember(i);
        // The export is built as the program builds it: same file name, sheet name and columns.
        SpreadsheetExport table;
        table.fileName = MemberExport::kFileName;
        table.sheetName = MemberExport::kSheetName;
        table.columns = MemberExport::exportColumns();
        table.rowCount = members.size();
        // Maps each grid column to its field through kColumns, so the cells follow the export's
        // own column order.
        table.cell = [&members](qsizetype row, int column) {
            const int field = MemberExport::kColumns[size_t(MemberExport::gridColumnOf(column))].field;
            return members[row][field];
        };
        // The file goes in the temporary directory's root, apart from the program folder holding
        // the archive.
        const QString exported = m_dir.filePath(MemberExport::kFileName);
        QVERIFY_OK(writeSpreadsheetFile(exported, table));

        const Result<SheetFile> file = SheetFile::open(exported);
        QVERIFY_OK(file);
        const Result<QList<SheetRow>> cells = readRows(file.value(), 0);
        QVERIFY_OK(cells);
        const QList<Target> targets = MemberImport::guessTargets(cells->constFirst());
        // The export always writes a header row, so true is passed instead of being taken from the
        // guess.
        const QList<Row> rows = prepare(cells.value(), true, targets, Known());
        QCOMPARE(rows.size(), 3);
        // No problems or notes: every exported value reads back within its field and in its stored
        // form.
        for (const Row &row : rows) {
            QCOMPARE(row.problems, QStringList());
            QCOMPARE(row.notes, QStringList());
        }
        QVERIFY_OK(write(rows, Options{}, MemberArchive::archive()));
        QByteArray expected;
        // Each record is taken by value, so clearing the attachments leaves members untouched.
        // From File01 to Desc03, these are the fields the export leaves out.
        for (Member::Record r : members) {
            for (int f = Member::File01; f <= Member::Desc03; ++f)
                r[f].clear();
            expected += Member::encode(r);
        }
        // Byte for byte, the import of the export must equal the original records without their
        // attachments.
        QCOMPARE(readAll(archivePath()), expected);
    }
};

QTEST_MAIN(TestMemberImport)
#include "tst_memberimport.moc"
