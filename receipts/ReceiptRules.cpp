/*
 * Keeps the receipt window's rules apart from any widget: completing a typed amount into the
 * receipt's amount fields, the ordered table of save checks, and the maker that may renumber a new
 * receipt at write time. completeAmount's result feeds setAmount. checkForSave walks kChecks in
 * order and stops at the first failure. newReceipt returns a closure that the archive calls with
 * the current receipt count, and that closure can replace the number Nuovo gave with one worked
 * out by ReceiptSettings.
 */
#include "receipts/ReceiptRules.h"

#include "receipts/ReceiptSettings.h"

#include "receipts/AmountInWords.h"
#include "text/Formats.h"
#include "text/TextUtil.h"

#include <array>

namespace Receipt {

namespace {

enum class Test
{
    Blank,       // the field is empty after trimming
    InvalidDate, // the field is not a real date dd/mm/yyyy
    NotEuros,    // the field is not 1 to 8 decimal digits
    NotCents,    // the field is not exactly 2 decimal digits
};

// Shared by both amount checks, so a bad euros field and a bad cents field show the same warning.
const char *const kBadAmount =
    "Attenzione: l'importo indicato non è valido.\n\r\n\rPer poter salvare la scheda è necessario indicare "
    "gli euro con al massimo otto cifre e i centesimi con due cifre.";

// True only when every character is an ASCII digit and the length is within [minLength,
// maxLength]. An empty text passes only when minLength is 0.
bool isDigits(const QString &text, qsizetype minLength, qsizetype maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

struct Check
{
    Field field;
    Test test;
    const char *message; // UTF-8
};

// clang-format off
const std::array<Check, 10> kChecks = {{
    {NumRic,   Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare il numero progressivo della ricevuta."},
    {Data,     Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare la data di emissione della ricevuta."},
    {Data,     Test::InvalidDate, "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/anno."},
    {Pagatore, Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare il nome del pagatore."},
    {CodFisc,  Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare il codice fiscale del pagatore."},
    {Sport,    Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare l'attività sportiva praticata."},
    {Dal,      Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare la data di inizio del periodo a cui il pagamento si riferisce."},
    {Al,       Test::Blank,       "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del periodo a cui il pagamento si riferisce."},
    // The boxes take digits only, so only a receipt read from a damaged year file fails these:
    // its figures could not be stated in words.
    {Importo,  Test::NotEuros,    kBadAmount},
    {Cents,    Test::NotCents,    kBadAmount},
}};
// clang-format on

bool fails(const Check &check, const QString &text)
{
    // Each test gets its own trimming: Blank trims without copying, while the digit tests check
    // the trimmed text, so " 12 " counts as two digits.
    switch (check.test) {
    case Test::Blank:
        return trimBlanksView(text).isEmpty();
    case Test::InvalidDate:
        return !Formats::parseDateText(text).isValid();
    case Test::NotEuros:
        // The upper length comes from the stored width of the Importo field, so the check and the
        // record format cannot disagree.
        return !isDigits(trimBlanks(text), 1, fieldWidth(Importo));
    case Test::NotCents:
        return !isDigits(trimBlanks(text), 2, 2);
    }
    // Reached only for a Test value outside the switch, which then counts as a failure.
    return true;
}

} // namespace

QString accessMessage()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
        "possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

// Trace: "" gives "00", " 7" gives "70", "45" stays "45", and "123" stays "123" because cutting to
// two characters is left to completeAmount.
QString completeCents(const QString &cents)
{
    const QString t = trimBlanks(cents);
    if (t.isEmpty())
        return QStringLiteral("00");
    if (t.size() == 1)
        return t + QLatin1Char('0');
    return t;
}

// Trace: euros " 12 " and cents "5" give euros "12", cents "50", whole "12,50" and the words of
// "12".
Amount completeAmount(const QString &euros, const QString &cents)
{
    Amount a;
    a.euros = trimBlanks(euros);
    if (a.euros.isEmpty())
        a.euros = QStringLiteral("0");
    // Trimming comes before left(2), so leading blanks cannot take the place of digits; "123"
    // becomes "12".
    a.cents = completeCents(trimBlanks(cents).left(2));
    a.whole = a.euros + QLatin1Char(',') + a.cents;
    // The words come from the euros only, so the cents never appear in them.
    a.words = amountInWords(a.euros);
    return a;
}

void setAmount(Record &receipt, const Amount &amount)
{
    receipt[Importo] = amount.euros;
    receipt[Cents] = amount.cents;
    // CentLettere holds the same two characters as Cents.
    receipt[CentLettere] = amount.cents;
    receipt[Intero] = amount.whole;
    receipt[ImpLettere] = amount.words;
}

// Only the first failing check in kChecks order is reported; later failures stay hidden until that
// one is fixed.
std::optional<CheckFailure> checkForSave(const Record &receipt)
{
    for (const Check &check : kChecks)
        if (fails(check, receipt[check.field]))
            return CheckFailure{check.field, QString::fromUtf8(check.message)};
    return std::nullopt;
}

RecordArchive::Maker newReceipt(Record receipt, const QString &givenNumber, QString *taken)
{
    // The receipt is captured by value and the lambda is mutable, so renumbering changes only this
    // copy. `taken`, when given, must still be valid when the archive calls the maker.
    return [receipt, givenNumber, taken](qint64 count) mutable {
        // An empty givenNumber turns renumbering off. The stored number is trimmed before the
        // comparison, but givenNumber is not.
        if (!givenNumber.isEmpty() && trimBlanks(receipt[NumRic]) == givenNumber) {
            // When receiptNumber cannot work out a number (bad start setting), the number Nuovo
            // gave is kept.
            if (const std::optional<qint64> number =
                    ReceiptSettings::receiptNumber(ReceiptSettings::startNumber(), count))
                receipt[NumRic] = QString::number(*number);
        }
        if (taken)
            *taken = trimBlanks(receipt[NumRic]);
        return encode(receipt);
    };
}

} // namespace Receipt
