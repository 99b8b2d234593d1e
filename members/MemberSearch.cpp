/*
 * Implements member search and the expiry lists with one pass per request over the raw archive
 * records. search and expiredRows each fill KeptRows, which hold a record and build its line
 * through the cached builder for its LineKind, and sort them at the end. The ListRows and
 * QStringList overloads run that pass and then convert its result, so every layer reports the same
 * outcome. On failure, search empties its rows, while the expiry lists keep what was found before
 * it. findRecords rebuilds each record's line and compares it with a shown line.
 */
#include "members/MemberSearch.h"

#include "records/MemberArchive.h"
#include "text/Formats.h"
#include "text/TextUtil.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace MemberSearch {

using namespace Member;

// clang-format off
const std::array<CriterionInfo, kCriterionCount> kCriteria = {{
    {"txtTiratore",     "Cognome e nome:",               Tiratore,     "effCampo01", "txtDataNasc"},
    {"txtDataNasc",     "Data di nascita (gg/mm/aaaa):", DataNasc,     "effCampo02", "txtCittadinanza"},
    {"txtCittadinanza", "Cittadinanza:",                 Cittadinanza, "effCampo09", "txtLuogoNasc"},
    {"txtLuogoNasc",    "Luogo di nascita:",             LuogoNasc,    "effCampo10", "txtCodFisc"},
    {"txtCodFisc",      "Codice fiscale:",               CodFisc,      "effCampo05", "txtGruppo"},
    {"txtGruppo",       "Gruppo sanguigno:",             Gruppo,       "effCampo06", "txtTessera"},
    {"txtTessera",      "Tessera n.",                    Tessera,      "effCampo07", "txtArmi"},
    {"txtArmi",         "Praticante:",                   Praticante,         "effCampo08", "txtEnte"},
    {"txtEnte",         "Attività sportiva:",            Attivita,         "effCampo03", "txtNote"},
    {"txtNote",         "Note:",                         Note,         "effCampo04", "txtTiratore"},
}};

// A card expiry list tests the card end date and shows result lines; the certificate list tests
// the certificate date and shows certificate lines.
const ExpiryListInfo kExpiredCards = {FineTes, LineKind::Result, "Riepilogo tessere scadute"};
const ExpiryListInfo kExpiredCertificates = {ScadenzaCertificato, LineKind::Certificate,
                                             "Riepilogo certificati medici scaduti"};
// clang-format on

namespace {

// Both builders are function-local statics, built once on first use, and the returned reference
// stays valid for the life of the program; any kind other than Result gets the certificate
// builder.
const LineBuilder &builder(LineKind kind)
{
    static const LineBuilder result(layout(), linePieces(LineKind::Result));
    static const LineBuilder certificate(layout(), linePieces(LineKind::Certificate));
    return kind == LineKind::Result ? result : certificate;
}

// Fields are taken in table order, so text i passed to Criteria pairs with kCriteria[i].field.
std::vector<int> criterionFields()
{
    std::vector<int> fields;
    for (const CriterionInfo &c : kCriteria)
        fields.push_back(c.field);
    return fields;
}

// The texts are moved out, so `rows` is left holding empty strings afterwards.
QStringList textsOf(ListRows &&rows)
{
    QStringList lines;
    lines.reserve(qsizetype(rows.size()));
    for (ListRow &r : rows)
        lines.append(std::move(r.text));
    return lines;
}

} // namespace

bool isFilled(const QString &text)
{
    return !trimBlanks(text).isEmpty();
}

Criteria::Criteria(const QStringList &texts) : m_texts(layout(), criterionFields(), texts) {}

// A piece with field -1 is a fixed text; the last piece of each line has width 0, so the fee or
// certificate date is only trimmed and ends the line at whatever length it has.
const std::vector<LinePiece> &linePieces(LineKind kind)
{
    // clang-format off
    static const std::vector<LinePiece> result = {
        {Tiratore, 30, nullptr},
        {-1, 0, "  Tel. "},
        {Tel, 16, nullptr},
        {-1, 0, "  Cel. "},
        {Cel, 16, nullptr},
        {-1, 0, "  Tessera n. "},
        {Tessera, 24, nullptr},
        {-1, 0, "  Scad. "},
        {FineTes, 10, nullptr},
        {-1, 0, "  Quota: € "},
        {Quota, 0, nullptr},
    };
    static const std::vector<LinePiece> certificate = {
        {Tiratore, 32, nullptr},
        {-1, 0, "  Cel. "},
        {Cel, 20, nullptr},
        {-1, 0, "  C.F. "},
        {CodFisc, 16, nullptr},
        {-1, 0, "  Sport: "},
        {Attivita, 32, nullptr},
        {-1, 0, "  Scad. certificato: "},
        {ScadenzaCertificato, 0, nullptr},
    };
    // clang-format on
    return kind == LineKind::Result ? result : certificate;
}

void appendLine(LineKind kind, const char *record, QString &out)
{
    builder(kind).append(record, out);
}

QString buildLine(LineKind kind, const char *record)
{
    return builder(kind).line(record);
}

Expiry expiryOf(const QString &dateText, const QDate &today)
{
    return expiryOf(Formats::parseDateText(dateText), today);
}

// The comparison is strict: a date equal to `today` is still Current, and it becomes Expired from
// the next day.
Expiry expiryOf(const QDate &date, const QDate &today)
{
    if (!date.isValid())
        return Expiry::Unreadable;
    return today > date ? Expiry::Expired : Expiry::Current;
}

Result<> search(const Criteria &criteria, KeptRows &rows)
{
    rows = KeptRows(builder(LineKind::Result));
    // The file size divided by the record size is the most records the scan can pass, so appends
    // never reallocate; a missing file gives size 0 and no reservation.
    rows.reserve(QFileInfo(MemberArchive::filePath()).size() / kRecordSize);
    Result<> ok = MemberArchive::scan([&](qint64 index, const char *record) {
        if (criteria.matches(record))
            rows.append(index, record);
        // Returning true keeps the scan going to the end of the archive.
        return true;
    });
    if (!ok) {
        // A partial result is dropped so that a failed search never shows a short list as if it
        // were complete.
        rows.clear();
        return ok;
    }
    rows.sort();
    return {};
}

// The overloads are layered KeptRows, then ListRows, then QStringList, and each hands on the
// result it was given.
Result<> search(const Criteria &criteria, ListRows &rows)
{
    KeptRows kept;
    Result<> ok = search(criteria, kept);
    rows = kept.toListRows();
    return ok;
}

Result<> search(const Criteria &criteria, QStringList &lines)
{
    ListRows rows;
    Result<> ok = search(criteria, rows);
    lines = textsOf(std::move(rows));
    return ok;
}

Result<> expiredRows(const ExpiryListInfo &list, const QDate &today, KeptRows &rows)
{
    rows = KeptRows(builder(list.line));
    rows.reserve(QFileInfo(MemberArchive::filePath()).size() / kRecordSize);
    Result<> ok = MemberArchive::scan([&](qint64 index, const char *record) {
        // A date that does not convert says nothing about expiry: the record is passed over
        // and the rest of the archive is still examined.
        const FieldBytes text = trimmedFieldBytes(record, layout().field(list.dateField));
        if (expiryOf(Formats::parseDateBytes(text.data, text.size), today) == Expiry::Expired)
            rows.append(index, record);
        return true;
    });
    // The sort also runs after a failure, because the rows found before it are kept and returned.
    rows.sort();
    return ok;
}

Result<> expiredRows(const ExpiryListInfo &list, const QDate &today, ListRows &rows)
{
    KeptRows kept;
    Result<> ok = expiredRows(list, today, kept);
    rows = kept.toListRows();
    return ok;
}

Result<> expiredLines(const ExpiryListInfo &list, const QDate &today, QStringList &lines)
{
    ListRows rows;
    Result<> ok = expiredRows(list, today, rows);
    lines = textsOf(std::move(rows));
    return ok;
}

Result<> findRecords(LineKind kind, const QString &line,
                     const std::function<void(qint64 index, const Member::Record &record)> &chosen)
{
    const QStringView wanted = trimBlanksView(line);
    QString buffer;
    // One buffer is reused for every record, so after the first few lines appendLine writes into
    // capacity already there.
    buffer.reserve(400);
    return MemberArchive::scan([&](qint64 index, const char *record) {
        buffer.clear();
        appendLine(kind, record, buffer);
        if (trimBlanksView(buffer) == wanted)
            chosen(index, decode(QByteArray::fromRawData(record, kRecordSize)));
        return true;
    });
}

} // namespace MemberSearch
