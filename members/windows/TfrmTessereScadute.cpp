/*
 * The expired-card list: ExpiryListWindow with the kExpiredCards search and this window's own name
 * and title.
 */
#include "members/windows/TfrmTessereScadute.h"

TfrmTessereScadute::TfrmTessereScadute(QWidget *parent)
    : ExpiryListWindow(MemberSearch::kExpiredCards, QStringLiteral("TfrmTessereScadute"),
                       QStringLiteral(" Riepilogo tessere scadute"), parent)
{
}
