/*
 * Keeps one row per entry field of the member sheet, giving how the field takes its text and, for
 * required fields, the message a save shows when the field is empty. A compile-time check ties the
 * table to Member::kFields, so entryOf and typed can index it by the field's number.
 * requiredFields lists the rows that carry a message, in table order, and builds that list only
 * once.
 */
#include "members/MemberFields.h"

#include "text/TextUtil.h"

#include <array>

namespace MemberFields {

namespace {

struct FieldRule
{
    // Must equal the row's position in kRules, because entryOf indexes the table by it.
    Member::Field field;
    Entry entry;
    const char *missing; // the message when a save finds the field empty; nullptr when optional
};

// One row per entry field, in record order (the order in which a save checks the required ones).
// clang-format off
constexpr std::array<FieldRule, Member::kSheetFieldCount> kRules = {{
    {Member::Tiratore,            Entry::Text,
     "Attenzione: per salvare la scheda è necessario indicare cognome e nome dell'iscritto."},
    {Member::Sesso,               Entry::Upper,  nullptr},
    {Member::DataNasc,            Entry::Text,   nullptr},
    {Member::Cittadinanza,        Entry::Text,   nullptr},
    {Member::LuogoNasc,           Entry::Text,   nullptr},
    {Member::Indirizzo,           Entry::Text,   nullptr},
    {Member::Citta,               Entry::Text,   nullptr},
    {Member::Cap,                 Entry::Text,   nullptr},
    {Member::Nazione,             Entry::Text,   nullptr},
    {Member::CodFisc,             Entry::Upper,  nullptr},
    {Member::Gruppo,              Entry::Text,   nullptr},
    {Member::Professione,         Entry::Text,   nullptr},
    {Member::ScadenzaCertificato, Entry::Date,
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del certificato medico."},
    {Member::Attivita,            Entry::Text,
     "Attenzione: per salvare la scheda è necessario indicare l'attività sportiva praticata."},
    {Member::Email,               Entry::Trim,   nullptr},
    {Member::Tel,                 Entry::Text,   nullptr},
    {Member::Cel,                 Entry::Text,   nullptr},
    {Member::Tessera,             Entry::Text,
     "Attenzione: per salvare la scheda è necessario indicare il numero di tessera dell'iscritto."},
    {Member::Quota,               Entry::Amount,
     "Attenzione: per salvare la scheda è necessario indicare la quota versata dall'iscritto."},
    {Member::InizioTes,           Entry::Date,
     "Attenzione: per salvare la scheda è necessario indicare la data di rilascio della tessera."},
    {Member::FineTes,             Entry::Date,
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della tessera."},
    {Member::Praticante,          Entry::Text,   nullptr},
    {Member::LuogoNascPraticante, Entry::Text,   nullptr},
    {Member::DataNascPraticante,  Entry::Text,   nullptr},
    {Member::IndirizzoPraticante, Entry::Text,   nullptr},
    {Member::Note,                Entry::Text,   nullptr},
}};
// clang-format on

constexpr bool inRecordOrder()
{
    // Fails the build when a row is out of place, or when a row's message disagrees with the
    // required flag in Member::kFields, e.g. a message on Sesso or none on Tessera.
    for (size_t i = 0; i < kRules.size(); ++i)
        if (size_t(kRules[i].field) != i || (kRules[i].missing != nullptr) != Member::kFields[i].required)
            return false;
    return true;
}
static_assert(inRecordOrder(), "one row per entry field, in record order, a message for each required one");

} // namespace

Entry entryOf(Member::Field field)
{
    // Only the 26 entry fields have a row, so field must be below Member::kSheetFieldCount.
    return kRules[size_t(field)].entry;
}

QString typed(Member::Field field, QStringView text)
{
    switch (entryOf(field)) {
    case Entry::Upper:
        return upperAZ(trimBlanks(text));
    case Entry::Trim:
        return trimBlanks(text);
    default:
        return text.toString();
    }
}

const std::vector<RecordRules::RequiredField> &requiredFields()
{
    // Built on the first call and kept for the program's life; it holds the seven rows with a
    // message, from Tiratore to FineTes, in record order.
    static const std::vector<RecordRules::RequiredField> required = [] {
        std::vector<RecordRules::RequiredField> rows;
        for (const FieldRule &row : kRules)
            if (row.missing)
                rows.push_back({row.field, row.missing});
        return rows;
    }();
    return required;
}

} // namespace MemberFields
