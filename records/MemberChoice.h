#pragma once

#include "records/MemberRecord.h"

#include <functional>
#include <optional>

class QWidget;

// A member chosen in a member list (the member search, the expiry lists): the lists say it with
// their memberChosen signal while they stay open, and the window that opened them shows it.
struct ChosenMember
{
    qint64 position = 0;   // the member's 1-based record position
    Member::Record record; // the member as read then
};

// The member at 0-based `index` of the archive, or nothing when it cannot be read.
std::optional<ChosenMember> readChosenMember(qint64 index);

// Opens a fresh member search over `opener`, modally; each member chosen from its list is handed
// to `take` while the search stays open. The work areas that are not the member archive get this
// from the program when it starts, since they cannot open the member archive's windows themselves.
using MemberTaker = std::function<void(const ChosenMember &member)>;
using MemberSearchOpener = std::function<void(QWidget *opener, const MemberTaker &take)>;
