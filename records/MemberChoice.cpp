/*
 * Reads a chosen member and its 1-based position: index 4 gives position 5.
 */
#include "records/MemberChoice.h"

#include "records/MemberArchive.h"

std::optional<ChosenMember> readChosenMember(qint64 index)
{
    ChosenMember chosen;
    if (index < 0 || !MemberArchive::read(index, chosen.record))
        return std::nullopt;
    chosen.position = index + 1;
    return chosen;
}
