#pragma once

#include "records/MemberRecord.h"
#include "storage/RecordRules.h"

#include <QString>
#include <QStringView>
#include <vector>

// How the member sheet takes each of its entry fields, whoever fills them: the sheet while the
// user types, or an import from a spreadsheet.
namespace MemberFields {

enum class Entry
{
    Text,   // kept as typed (trimmed when stored)
    Upper,  // trimmed and upper-cased (A-Z only) while typing
    Trim,   // trimmed while typing
    Date,   // a day, dd/mm/yyyy, filled only by the date picker
    Amount, // the fee, digits and a decimal comma, normalised on leaving (Formats::normaliseAmount)
};

// The entry of `field` (one of the sheet's 26 entry fields).
Entry entryOf(Member::Field field);

// `text` as the entry field of `field` keeps it after typing: trimmed and upper-cased for Upper,
// trimmed for Trim, as it is otherwise.
QString typed(Member::Field field, QStringView text);

// The required fields in the order a save checks them, with the message a save shows when one is
// empty.
const std::vector<RecordRules::RequiredField> &requiredFields();

} // namespace MemberFields
