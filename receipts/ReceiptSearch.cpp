/*
 * Ties the receipt search to the record layout. kCriteria pairs each criterion control with its
 * receipt field, and its last column names the next row's control, with the last row wrapping to
 * the first. A single LineBuilder turns a raw record into the fixed-column result line. search
 * scans the year file and keeps each record that the criteria match. The KeptRows form stores the
 * records; the ListRows form runs it and converts the result.
 */
#include "receipts/ReceiptSearch.h"

#include "records/YearFile.h"

#include <QFileInfo>

namespace ReceiptSearch {

using namespace Receipt;

// clang-format off
const std::array<SearchCriterion, kCriterionCount> kCriteria = {{
    {"txtNumRic",     "Ricevuta n.",                  NumRic,     "effNumRic",     "txtData"},
    {"txtData",       "Data emissione (gg/mm/aaaa):", Data,       "effData",       "txtPagatore"},
    {"txtPagatore",   "Pagatore:",                    Pagatore,   "effPagatore",   "txtCodFisc"},
    {"txtCodFisc",    "Codice fiscale:",              CodFisc,    "effCodFisc",    "txtSport"},
    {"txtSport",      "Attività sportiva:",           Sport,      "effSport",      "txtDal"},
    {"txtDal",        "Data inizio (gg/mm/aaaa):",    Dal,        "effDal",        "txtPraticante"},
    {"txtPraticante", "Praticante:",                  Praticante, "effPraticante", "txtDataNasc"},
    {"txtDataNasc",   "Data di nascita:",             DataNasc,   "effDataNasc",   "txtLuogoNasc"},
    {"txtLuogoNasc",  "Luogo di nascita:",            LuogoNasc,  "effLuogoNasc",  "txtIndirizzo"},
    {"txtIndirizzo",  "Indirizzo:",                   Indirizzo,  "effIndirizzo",  "txtNumRic"},
}};
// clang-format on

namespace {

constexpr RecordLayout kLayout(kFields);

// Built on first use from the layout and linePieces, and then shared by every call to buildLine
// and by every KeptRows.
const LineBuilder &builder()
{
    static const LineBuilder lines(kLayout, linePieces());
    return lines;
}

} // namespace

// Pieces with field -1 carry fixed text. The lengths before the amount add up to
// 8+12+8+10+2+26+9+30+6+10+5+10+9 = 145 characters.
const std::vector<LinePiece> &linePieces()
{
    // clang-format off
    static const std::vector<LinePiece> pieces = {
        {-1, 0, "Ric. n. "},
        {NumRic, 12, nullptr},
        {-1, 0, "  Data: "},
        {Data, 10, nullptr},
        {-1, 0, "  "},
        {Pagatore, 26, nullptr},
        {-1, 0, "  Sport: "},
        {Sport, 30, nullptr},
        {-1, 0, "  Dal "},
        {Dal, 10, nullptr},
        {-1, 0, "  Al "},
        {Al, 10, nullptr},
        {-1, 0, "  Tot. € "},
        {Intero, 0, nullptr},
    };
    // clang-format on
    return pieces;
}

QString buildLine(const char *record)
{
    return builder().line(record);
}

// Encoding first makes the line match the one built for the same receipt read back from the file.
QString buildLine(const Record &receipt)
{
    return buildLine(encode(receipt).constData());
}

// The field list follows the order of kCriteria, so texts[i] applies to the field of row i.
TextCriteria criteria(const QStringList &texts)
{
    std::vector<int> fields;
    for (const SearchCriterion &c : kCriteria)
        fields.push_back(c.field);
    return TextCriteria(kLayout, fields, texts);
}

Result<> search(const YearFile &file, const QStringList &texts, KeptRows &rows)
{
    rows = KeptRows(builder());
    // The file size divided by the record size estimates the record count, so appends seldom
    // reallocate.
    rows.reserve(QFileInfo(file.path()).size() / kRecordSize);
    const TextCriteria matching = criteria(texts);
    // Returning true makes the scan continue to the end of the file.
    Result<> ok = file.scan([&](qint64 index, const char *record) {
        if (matching.matches(record))
            rows.append(index, record);
        return true;
    });
    // On a failed scan, any rows already gathered are dropped, so the caller never sees a partial
    // result.
    if (!ok)
        rows.clear();
    return ok;
}

Result<> search(const YearFile &file, const QStringList &texts, ListRows &rows)
{
    KeptRows kept;
    Result<> ok = search(file, texts, kept);
    // Conversion runs even after a failure and then yields an empty list.
    rows = kept.toListRows();
    return ok;
}

} // namespace ReceiptSearch
