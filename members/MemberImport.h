#pragma once

#include "records/MemberRecord.h"
#include "sheets/SheetCell.h"
#include "storage/RecordArchive.h"
#include "text/Failure.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

class SheetFile;

// Importing members from a spreadsheet: each column of a sheet is given the member field it fills,
// guessed from the header row; each row after it becomes a member record as the member sheet would
// store it, checked as the sheet checks a save and against the members already in the archive; the
// rows chosen are appended to the archive in one step.
namespace MemberImport {

// What a column fills: one of the sheet's entry fields (0 to Member::kSheetFieldCount - 1), the
// surname or the given name (put together into "Cognome e nome", surname first), or nothing.
using Target = int;
constexpr Target kSkip = -1;
constexpr Target kSurname = Member::kSheetFieldCount;
constexpr Target kGivenName = Member::kSheetFieldCount + 1;

// A target with the words that name it, in the order the import window offers them, "(non
// importare)" first.
struct TargetChoice
{
    Target target;
    const char *caption; // UTF-8
};
const std::vector<TargetChoice> &targetChoices();
QString captionOf(Target target);

// A header as the guessing compares it: lower case, without accents, each run of other characters
// than letters and digits one blank, trimmed ("Scad. certificato" -> "scad certificato").
QString headerKey(QStringView header);

// The target of each column of a header row: the program's own export headers and the usual
// Italian ones, case and accents aside. A header that two columns share ("Luogo di nascita" of the
// member and of the practitioner) gives the second column the next target it may name; a "Nome"
// without a "Cognome" column is the whole name. kSkip for a column not recognised.
QList<Target> guessTargets(const SheetRow &header);
// Whether `targets` (from guessTargets) recognised any column, which makes the row a header row.
bool anyGuessed(const QList<Target> &targets);

// A date written in a cell of text: dd/mm/yyyy, d/m/yy (years 00-29 in the 2000s, 30-99 in the
// 1900s, as spreadsheet programs read them), yyyy-mm-dd; "/", "-" or "." between the numbers.
// An invalid date for anything else.
QDate readDate(QStringView text);
// An amount written in a cell of text, as the member sheet's fee ("25,00"): an optional euro sign,
// a decimal comma or point, full stops or commas between thousands. Empty when it is no amount.
QString readAmount(QStringView text);

// One row of the sheet made a member record, with what the import found on the way.
struct Row
{
    int line = 0;          // 1-based row number in the sheet
    Member::Record record; // as the member sheet would store it
    QStringList notes;     // what was changed: a text cut to its field, characters the archive
                           // cannot hold
    QStringList problems;  // what the sheet would refuse: a required field missing, a wrong tax code,
                           // a date or an amount that cannot be read
    QString repeats;       // the member or the earlier row it repeats; empty when none

    bool incomplete() const { return !problems.isEmpty(); }
    bool repeated() const { return !repeats.isEmpty(); }
};

// The cells of row `line` of the sheet given to the columns' targets; nothing (an empty row) when
// no column with a target holds anything.
std::optional<Row> convert(const SheetRow &cells, const QList<Target> &targets, int line);

// The members known to the import, which a row must not repeat: those of the archive, then each row
// checked. Same tax code, or same name and birth date (blanks, case and accents aside), is the same
// member.
class Known
{
public:
    // The members of `archive`.
    static Result<Known> ofArchive(const RecordArchive &archive);

    // Tells in row.repeats which member or earlier row it repeats, and adds the row to the known.
    void check(Row &row);

private:
    void add(const QString &taxCode, const QString &name, const QString &birthDate, const QString &who);
    QHash<QString, QString> m_byTaxCode;
    QHash<QString, QString> m_byNameAndBirth;
};

// What to do with rows that are incomplete or repeated.
struct Options
{
    bool importIncomplete = true;
    bool importRepeated = false;
};
bool isImported(const Row &row, const Options &options);

// The rows of the sheet made member records: `cells` are the rows of the sheet, from its first;
// the first is left out as a header row when `header`; empty rows are left out.
QList<Row> prepare(const QList<SheetRow> &cells, bool header, const QList<Target> &targets, Known known);

struct Summary
{
    int toImport = 0;
    int incomplete = 0;
    int repeated = 0;
    int skipped = 0;
};
Summary summarise(const QList<Row> &rows, const Options &options);
// The summary as one line: "12 righe da importare; 3 incomplete, 2 ripetute, 2 da saltare."
QString summaryLine(const Summary &summary);

// What becomes of a row, in a few words a screen reader can read: "Da importare", "Da saltare:
// ripetuta, già in archivio (scheda 3)", "Da importare: incompleta, manca Quota. Note tagliato a 250
// caratteri".
QString outcomeText(const Row &row, const Options &options);

// Every row of sheet `sheet` of `file`.
Result<QList<SheetRow>> readRows(const SheetFile &file, int sheet);

// Appends the records of the rows imported under `options` to `archive` in one step, all of them
// or none; gives the 0-based index of the first.
Result<qint64> write(const QList<Row> &rows, const Options &options, const RecordArchive &archive);

} // namespace MemberImport
