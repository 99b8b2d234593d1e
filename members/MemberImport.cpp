/*
 * Turns the rows of a spreadsheet into member records and appends them to the member archive.
 * guessTargets maps each header cell to a target through headerKey. convert gathers a row's cells
 * by target, reads dates and amounts, fits texts to field widths and notes what it found. Known,
 * seeded from the archive by ofArchive and grown row by row, marks repeated people. The calls fit
 * together as readRows, guessTargets (or targets the user picks), Known::ofArchive and prepare,
 * then summarise, outcomeText and write with the same Options.
 */
#include "members/MemberImport.h"

#include "members/MemberFields.h"
#include "sheets/SheetFile.h"
#include "text/Cp1252.h"
#include "text/Formats.h"
#include "text/TaxCode.h"
#include "text/TextUtil.h"

#include <QRegularExpression>

namespace MemberImport {

namespace {

using Member::Field;

// The targets, in the order the window offers them, with the headers that name each one (as
// headerKey gives them, separated by "|"). A header named by two targets goes to the first that no
// earlier column took.
struct TargetRow
{
    // An entry field's number, or kSkip, kSurname or kGivenName; gather treats any value below
    // Member::kSheetFieldCount as a field.
    Target target;
    const char *caption;
    // Each name is compared whole with a header's key, so names are written as headerKey returns
    // them: lower case, no accents, words split by single blanks, e.g. "E-mail" as "e mail".
    const char *headers;
};

// clang-format off
const TargetRow kTargets[] = {
    {kSkip,                       "(non importare)",               ""},
    {Member::Tiratore,            "Cognome e nome",                "cognome e nome|cognome nome|nominativo|iscritto|socio|tiratore"},
    {kSurname,                    "Cognome",                       "cognome"},
    {kGivenName,                  "Nome",                          "nome"},
    {Member::Sesso,               "Sesso",                         "sesso|m f"},
    {Member::DataNasc,            "Data di nascita",               "data di nascita|data nascita|nato il|nata il|nato a il|data nasc"},
    {Member::Cittadinanza,        "Cittadinanza",                  "cittadinanza|nazionalita"},
    {Member::LuogoNasc,           "Luogo di nascita",              "luogo di nascita|luogo nascita|nato a|nata a|comune di nascita"},
    {Member::Indirizzo,           "Indirizzo di residenza",        "indirizzo di residenza|indirizzo residenza|indirizzo|residenza|via"},
    {Member::Citta,               "Città",                         "citta|comune|comune di residenza|citta di residenza|localita"},
    {Member::Cap,                 "CAP",                           "cap|c a p|codice postale"},
    {Member::Nazione,             "Nazione",                       "nazione|paese"},
    {Member::CodFisc,             "Codice fiscale",                "codice fiscale|cod fisc|cod fiscale|c f|cf"},
    {Member::Gruppo,              "Gruppo sanguigno",              "gruppo sanguigno"},
    {Member::Professione,         "Professione",                   "professione|occupazione"},
    {Member::ScadenzaCertificato, "Scadenza certificato medico",   "scad certificato medico|scadenza certificato medico|scadenza certificato|certificato medico|scadenza visita medica"},
    {Member::Attivita,            "Attività sportiva",             "attivita sportiva|attivita|disciplina|sport"},
    {Member::Email,               "E-mail",                        "e mail|email|posta elettronica|indirizzo e mail|mail"},
    {Member::Tel,                 "Telefono",                      "tel casa|telefono|tel|telefono casa|telefono fisso"},
    {Member::Cel,                 "Cellulare",                     "tel cellulare|cellulare|cell|telefono cellulare"},
    {Member::Tessera,             "Numero di tessera",             "tessera n|tessera|n tessera|numero tessera|tessera numero|numero di tessera"},
    {Member::Quota,               "Quota",                         "quota|quota versata|importo|quota associativa"},
    {Member::InizioTes,           "Data di rilascio della tessera", "data di rilascio|data rilascio|rilascio tessera|data rilascio tessera"},
    {Member::FineTes,             "Data di scadenza della tessera", "data di scadenza|data scadenza|scadenza tessera|data scadenza tessera"},
    {Member::Praticante,          "Praticante",                    "praticante|praticante cognome e nome"},
    {Member::LuogoNascPraticante, "Luogo di nascita del praticante", "luogo di nascita|praticante luogo di nascita"},
    {Member::DataNascPraticante,  "Data di nascita del praticante", "data di nascita|praticante data di nascita"},
    {Member::IndirizzoPraticante, "Indirizzo del praticante",      "indirizzo|praticante indirizzo"},
    {Member::Note,                "Note",                          "note|annotazioni|osservazioni"},
};
// clang-format on
static_assert(std::size(kTargets) == Member::kSheetFieldCount + 3,
              "every entry field, the two halves of the name, none");

// How a field's value is read from a cell.
enum class Value
{
    Text,
    Date,
    Amount
};

Value valueOf(Field field)
{
    // The birth dates are free texts on the sheet; an import writes them as the date fields.
    if (field == Member::DataNasc || field == Member::DataNascPraticante)
        return Value::Date;
    switch (MemberFields::entryOf(field)) {
    case MemberFields::Entry::Date:
        return Value::Date;
    case MemberFields::Entry::Amount:
        return Value::Amount;
    default:
        return Value::Text;
    }
}

// A cell's text as a text field takes it: line breaks and other control characters become blanks,
// a date cell its day, a whole number of a CAP column its five digits.
QString cellText(const SheetCell &cell, Field field)
{
    // A date cell gives its formatted day whatever the field, so even a text field such as Note
    // receives it.
    if (cell.kind == SheetCell::Kind::Date)
        return Formats::formatDate(cell.date);
    QString text = cell.text;
    // A line break inside a cell, as in an address typed on two lines, becomes a blank.
    for (QChar &c : text)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    // A CAP stored as a number has lost its leading zeros, so a number cell with text "123"
    // becomes "00123"; fractions, negatives and texts of five or more characters are left as they
    // are.
    if (cell.kind == SheetCell::Kind::Number && field == Member::Cap && !text.contains(QLatin1Char('.')) &&
        text.size() < 5 && cell.number >= 0)
        text = text.rightJustified(5, QLatin1Char('0'));
    return trimBlanks(text);
}

// The texts of the row's columns gathered by target, in column order.
QHash<Target, QStringList> gather(const SheetRow &cells, const QList<Target> &targets)
{
    QHash<Target, QStringList> texts;
    // Cells past the last target are ignored, and targets past the last cell get nothing.
    for (qsizetype c = 0; c < targets.size() && c < cells.size(); ++c) {
        const Target t = targets[c];
        if (t == kSkip || cells[c].isEmpty())
            continue;
        const Field field = t < Member::kSheetFieldCount ? Field(t) : Member::Tiratore;
        // A date cell in a date field is formatted directly. A number cell in the Quota field
        // keeps its own text with the full stop made a comma, e.g. "25.5" becomes "25,5", without
        // passing through cellText.
        if (valueOf(field) == Value::Date && cells[c].kind == SheetCell::Kind::Date) {
            texts[t] << Formats::formatDate(cells[c].date);
            continue;
        }
        // A number's full stop is its decimal point.
        const QString text = cells[c].kind == SheetCell::Kind::Number && valueOf(field) == Value::Amount
                                 ? QString(cells[c].text).replace(QLatin1Char('.'), QLatin1Char(','))
                                 : cellText(cells[c], field);
        // A cell that trims to nothing adds no text, so texts holds only targets that got some;
        // convert relies on this to drop blank rows.
        if (!text.isEmpty())
            texts[t] << text;
    }
    return texts;
}

// The characters of `text` that Windows-1252 cannot hold, each once.
QString unstorable(const QString &text)
{
    QString found;
    // toUcs4 lets a character outside the basic plane be checked whole rather than as two halves;
    // a negative cp1252Byte means the code page has no byte for it.
    for (const char32_t c : text.toUcs4())
        if (cp1252Byte(c) < 0) {
            const QString one = QString::fromUcs4(&c, 1);
            if (!found.contains(one))
                found += one;
        }
    return found;
}

// A text put into its field: cut to the field's width, with a note; a note for characters the
// archive cannot hold.
QString fitted(Field field, const QString &text, QStringList &notes)
{
    const QString caption = captionOf(field);
    const int width = Member::kFields[size_t(field)].layout.width;
    QList<uint> codePoints = text.toUcs4();
    QString kept = text;
    // Widths count code points, not UTF-16 units. A width of 2 turns "Rossi" into "Ro" with a note
    // that ends "tagliato a 2 caratteri". The cut text is trimmed again, so a cut ending on a
    // blank keeps fewer characters.
    if (codePoints.size() > width) {
        codePoints.resize(width);
        kept =
            trimBlanks(QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), width));
        notes << QStringLiteral("%1 tagliato a %2")
                     .arg(caption, width == 1 ? QStringLiteral("1 carattere")
                                              : QStringLiteral("%1 caratteri").arg(width));
    }
    if (const QString odd = unstorable(kept); !odd.isEmpty())
        notes << QStringLiteral("%1: %2 non memorizzabile, diventa ?").arg(caption, odd);
    return kept;
}

// The value of `field` from its texts, as the sheet stores it, with what was found on the way.
QString fieldValue(Field field, const QString &text, Row &row)
{
    const QString caption = captionOf(field);
    switch (valueOf(field)) {
    // An unreadable date leaves the field empty and adds a problem; dates are not cut to the
    // field's width.
    case Value::Date: {
        const QDate date = readDate(text);
        if (!date.isValid()) {
            row.problems << QStringLiteral("%1: data non leggibile (%2)").arg(caption, text);
            return QString();
        }
        return Formats::formatDate(date);
    }
    // readAmount gives an empty text when it cannot read the amount; that empty text is the value
    // the field receives.
    case Value::Amount: {
        const QString amount = readAmount(text);
        if (amount.isEmpty())
            row.problems << QStringLiteral("%1: importo non leggibile (%2)").arg(caption, text);
        return amount;
    }
    case Value::Text:
        break;
    }
    // Upper and Trim fields are shaped as the sheet shapes typing, then cut to the field's width.
    return fitted(field, MemberFields::typed(field, text), row.notes);
}

// What the sheet would refuse: the required fields left empty (one that could not be read is told
// already) and a wrong tax code.
void checkRow(Row &row, const QList<Field> &unreadable)
{
    // A required field whose value could not be read already has its problem, so it gets no second
    // "manca" line. This check runs before an empty fee is set to "0,00", so a row without a fee
    // still reports the fee as missing.
    for (const RecordRules::RequiredField &required : MemberFields::requiredFields())
        if (trimBlanks(row.record[required.field]).isEmpty() && !unreadable.contains(Field(required.field)))
            row.problems << QStringLiteral("manca %1").arg(captionOf(required.field));
    const QString code = row.record[Member::CodFisc];
    // Checked only when present; typed has already upper-cased the code, since CodFisc is an Upper
    // field.
    if (!code.isEmpty() && TaxCode::check(code) != TaxCode::Result::Valid)
        row.problems << QStringLiteral("codice fiscale non valido (%1)").arg(code);
    // An empty fee is stored as the sheet shows it.
    if (trimBlanks(row.record[Member::Quota]).isEmpty())
        row.record[Member::Quota] = QStringLiteral("0,00");
}

// Folds a name as headerKey folds a header, so "ROSSÌ, Mario" and "rossi mario" give the same key.
QString nameKey(const QString &name)
{
    return headerKey(name);
}

// A readable birth date is rewritten by formatDate, so "1/2/1980" and "01-02-1980" give the same
// key; otherwise the trimmed text itself is the key.
QString birthKey(const QString &birthDate)
{
    const QDate date = readDate(trimBlanks(birthDate));
    return date.isValid() ? Formats::formatDate(date) : trimBlanks(birthDate);
}

} // namespace

const std::vector<TargetChoice> &targetChoices()
{
    static const std::vector<TargetChoice> choices = [] {
        std::vector<TargetChoice> rows;
        for (const TargetRow &row : kTargets)
            rows.push_back({row.target, row.caption});
        return rows;
    }();
    return choices;
}

// A target with no row gives an empty text; the captions are read as UTF-8 because several have
// accented letters.
QString captionOf(Target target)
{
    for (const TargetRow &row : kTargets)
        if (row.target == target)
            return QString::fromUtf8(row.caption);
    return QString();
}

QString headerKey(QStringView header)
{
    // Decomposition splits an accented letter into its base letter and a non-spacing mark, and the
    // loop drops the mark.
    const QString decomposed = header.toString().normalized(QString::NormalizationForm_D).toLower();
    QString key;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Any run of other characters becomes one blank between words and none at the ends: "
        // Cod. Fisc." gives "cod fisc", and "Città" gives "citta".
        if (c.isLetterOrNumber()) {
            if (gap && !key.isEmpty())
                key += QLatin1Char(' ');
            key += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return key;
}

QList<Target> guessTargets(const SheetRow &header)
{
    QList<Target> targets;
    QList<Target> taken;
    for (const SheetCell &cell : header) {
        // Header cells that are not text, such as numbers or dates, get an empty key and stay
        // kSkip.
        const QString key = cell.kind == SheetCell::Kind::Text ? headerKey(cell.text) : QString();
        Target guess = kSkip;
        for (const TargetRow &row : kTargets) {
            // A target already given to an earlier column is passed over. Two "Data di nascita"
            // columns therefore become DataNasc and then DataNascPraticante, and a third one stays
            // kSkip.
            if (key.isEmpty() || taken.contains(row.target))
                continue;
            const QStringList names = QString::fromLatin1(row.headers).split(QLatin1Char('|'));
            // The whole key must equal one of the names: "data nascita" matches DataNasc, while
            // "data nascita socio" matches nothing.
            if (names.contains(key)) {
                guess = row.target;
                break;
            }
        }
        if (guess != kSkip)
            taken << guess;
        targets << guess;
    }
    // A given name alone is the whole name.
    if (taken.contains(kGivenName) && !taken.contains(kSurname) && !taken.contains(Member::Tiratore))
        targets[targets.indexOf(kGivenName)] = Member::Tiratore;
    return targets;
}

bool anyGuessed(const QList<Target> &targets)
{
    for (const Target t : targets)
        if (t != kSkip)
            return true;
    return false;
}

QDate readDate(QStringView text)
{
    // The backreference makes both separators the same: "1/2/80" and "01.02.1980" match, but
    // "01/02-1980" does not. Year-first texts such as "1980-02-01" are tried before this form.
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = trimBlanks(text);
    if (const QRegularExpressionMatch m = yearFirst.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QRegularExpressionMatch m = dayFirst.match(t);
    if (!m.hasMatch())
        return QDate();
    int year = m.captured(4).toInt();
    // Two-digit years below 30 fall in the 2000s and the rest in the 1900s, so "29" gives 2029 and
    // "30" gives 1930.
    if (m.captured(4).size() == 2)
        year += year < 30 ? 2000 : 1900;
    // Numbers that make no day, such as 31/02, give an invalid QDate, which fieldValue reports as
    // unreadable.
    return QDate(year, m.captured(3).toInt(), m.captured(1).toInt());
}

QString readAmount(QStringView text)
{
    QString t = text.toString();
    // Currency marks and every kind of blank go first, so "€ 1 234,50" becomes "1234,50".
    t.remove(QChar(0x20AC)).remove(QStringLiteral("EUR"), Qt::CaseInsensitive);
    t.remove(QChar(0xA0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    const qsizetype comma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype point = t.lastIndexOf(QLatin1Char('.'));
    static const QRegularExpression thousands(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+$"));
    // A full stop counts as a thousands mark when a comma follows it or when the text is only
    // digit groups of three; "1.5" and "1.2345" take the decimal branch.
    if (point >= 0 && (comma > point || thousands.match(t).hasMatch()))
        t.remove(QLatin1Char('.')); // "1.234,50", "1.000": full stops between thousands
    else if (point >= 0) {
        t.remove(QLatin1Char(','));                    // "1,234.50": commas between thousands
        t.replace(QLatin1Char('.'), QLatin1Char(',')); // "25.5": a decimal point
    }
    // What is left must be a sign, digits and at most one decimal comma. Texts such as "abc" or
    // "1,2,3" give an empty text, which fieldValue reports as unreadable.
    static const QRegularExpression amount(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    if (!amount.match(t).hasMatch())
        return QString();
    return Formats::normaliseAmount(t);
}

std::optional<Row> convert(const SheetRow &cells, const QList<Target> &targets, int line)
{
    const QHash<Target, QStringList> texts = gather(cells, targets);
    // A row none of whose mapped cells holds text is not a member and is dropped.
    if (texts.isEmpty())
        return std::nullopt;
    Row row;
    row.line = line;
    // The whole name: a column of it, then the surname and the given name.
    const QStringList name = texts.value(Member::Tiratore) + texts.value(kSurname) + texts.value(kGivenName);
    QList<Field> unreadable;
    // Each entry field is handled in record order. The name joins its pieces with blanks,
    // whole-name columns first, so a "Rossi" surname and a "Mario" given name become "Rossi
    // Mario".
    for (int f = 0; f < Member::kSheetFieldCount; ++f) {
        const Field field = Field(f);
        const QString text =
            field == Member::Tiratore ? name.join(QLatin1Char(' ')) : texts.value(f).join(QLatin1Char(' '));
        if (text.isEmpty())
            continue;
        // Comparing the problem count before and after tells whether this field's text was
        // unreadable, which checkRow needs to avoid a second message.
        const qsizetype problems = row.problems.size();
        row.record[f] = fieldValue(field, text, row);
        if (row.problems.size() > problems)
            unreadable << field;
    }
    checkRow(row, unreadable);
    return row;
}

Result<Known> Known::ofArchive(const RecordArchive &archive)
{
    Known known;
    // Each stored card is known by its tax code and by its name and birth date, and is marked with
    // its 1-based card number. The callback returns true for every card.
    const Result<> scanned = archive.scan([&known](qint64 index, const char *record) {
        known.add(Member::decodeField(record, Member::CodFisc), Member::decodeField(record, Member::Tiratore),
                  Member::decodeField(record, Member::DataNasc),
                  QStringLiteral("già in archivio (scheda %1)").arg(index + 1));
        return true;
    });
    if (!scanned)
        return scanned.failure();
    return known;
}

void Known::add(const QString &taxCode, const QString &name, const QString &birthDate, const QString &who)
{
    const QString code = upperAZ(trimBlanks(taxCode));
    // An empty code is never stored, so rows without a tax code can match only by name and birth
    // date.
    if (!code.isEmpty())
        m_byTaxCode.insert(code, who);
    const QString person = nameKey(name);
    const QString born = birthKey(birthDate);
    // Both the name and the birth date are needed. QHash::insert replaces an existing entry, so
    // when two archive cards share a key, the later one is reported.
    if (!person.isEmpty() && !born.isEmpty())
        m_byNameAndBirth.insert(person + QLatin1Char('|') + born, who);
}

void Known::check(Row &row)
{
    const QString code = upperAZ(trimBlanks(row.record[Member::CodFisc]));
    const QString person = nameKey(row.record[Member::Tiratore]);
    const QString born = birthKey(row.record[Member::DataNasc]);
    // The tax code decides first; name and birth date are tried only when the code is empty or
    // unknown. A row whose code matches card 12 gets "già in archivio (scheda 12)".
    if (!code.isEmpty() && m_byTaxCode.contains(code))
        row.repeats = m_byTaxCode.value(code);
    else if (!person.isEmpty() && !born.isEmpty() &&
             m_byNameAndBirth.contains(person + QLatin1Char('|') + born))
        row.repeats = m_byNameAndBirth.value(person + QLatin1Char('|') + born);
    // The first of its kind stands for the rows after it.
    if (!row.repeated())
        add(row.record[Member::CodFisc], row.record[Member::Tiratore], row.record[Member::DataNasc],
            QStringLiteral("ripete la riga %1").arg(row.line));
}

bool isImported(const Row &row, const Options &options)
{
    // Incomplete rows go in only with importIncomplete, and repeated ones only with
    // importRepeated; a row that is both needs both options.
    return (options.importIncomplete || !row.incomplete()) && (options.importRepeated || !row.repeated());
}

QList<Row> prepare(const QList<SheetRow> &cells, bool header, const QList<Target> &targets, Known known)
{
    QList<Row> rows;
    for (qsizetype i = header ? 1 : 0; i < cells.size(); ++i) {
        std::optional<Row> row = convert(cells[i], targets, int(i + 1));
        if (!row)
            continue;
        // known is a copy: rows add themselves to it, so the caller's Known stays as it was and
        // prepare can be run again from the same start.
        known.check(*row);
        rows << std::move(*row);
    }
    return rows;
}

Summary summarise(const QList<Row> &rows, const Options &options)
{
    Summary s;
    // A row may count as both incomplete and repeated, while toImport and skipped together always
    // equal the number of rows.
    for (const Row &row : rows) {
        s.incomplete += row.incomplete() ? 1 : 0;
        s.repeated += row.repeated() ? 1 : 0;
        (isImported(row, options) ? s.toImport : s.skipped) += 1;
    }
    return s;
}

QString summaryLine(const Summary &summary)
{
    return QStringLiteral("%1 righe da importare; %2 incomplete, %3 ripetute, %4 da saltare.")
        .arg(summary.toImport)
        .arg(summary.incomplete)
        .arg(summary.repeated)
        .arg(summary.skipped);
}

// The text reads, for example, "Da saltare: incompleta, manca Quota; ripetuta, ripete la riga 4",
// followed by the row's notes after a full stop.
QString outcomeText(const Row &row, const Options &options)
{
    QStringList why;
    if (row.incomplete())
        why << QStringLiteral("incompleta, ") + row.problems.join(QStringLiteral(", "));
    if (row.repeated())
        why << QStringLiteral("ripetuta, ") + row.repeats;
    QString text = isImported(row, options) ? QStringLiteral("Da importare") : QStringLiteral("Da saltare");
    if (!why.isEmpty())
        text += QStringLiteral(": ") + why.join(QStringLiteral("; "));
    if (!row.notes.isEmpty())
        text += QStringLiteral(". ") + row.notes.join(QStringLiteral(". "));
    return text;
}

Result<QList<SheetRow>> readRows(const SheetFile &file, int sheet)
{
    QList<SheetRow> rows;
    // Every row of the sheet is held in memory; a failed read returns only the failure.
    const Result<> read = file.read(sheet, [&rows](const SheetRow &row) {
        rows << row;
        return true;
    });
    if (!read)
        return read.failure();
    return rows;
}

Result<qint64> write(const QList<Row> &rows, const Options &options, const RecordArchive &archive)
{
    QList<QByteArray> records;
    // Only rows that isImported accepts are encoded, in list order, and handed to the archive in
    // one appendAll call; with the Options given to summarise, their number equals its toImport.
    for (const Row &row : rows)
        if (isImported(row, options))
            records << Member::encode(row.record);
    return archive.appendAll(records);
}

} // namespace MemberImport
