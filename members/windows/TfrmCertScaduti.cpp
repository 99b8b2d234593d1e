/*
 * The expiry list window over the expired medical certificates list, with its own object name and
 * title.
 */
#include "members/windows/TfrmCertScaduti.h"

TfrmCertScaduti::TfrmCertScaduti(QWidget *parent)
    : ExpiryListWindow(MemberSearch::kExpiredCertificates, QStringLiteral("TfrmCertScaduti"),
                       QStringLiteral(" Riepilogo certificati medici scaduti"), parent)
{
}
