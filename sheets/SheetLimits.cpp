/*
 * Builds the failure messages the readers return and implements RowFeed, which sits between a
 * reader and the caller's sink. A reader calls add once per row, or once with a count for a
 * repeated row. RowFeed trims the row, holds empty rows back as a count, checks the row and column
 * limits, and hands rows on. Once a limit fails or the sink returns false, later adds do nothing
 * and return false, and result reports the failure, if any.
 */
#include "sheets/SheetLimits.h"

#include <algorithm>

namespace SheetLimits {

Failure tooBigFile()
{
    return Failure::of(QStringLiteral("Il file è troppo grande: un foglio di lavoro da importare non può "
                                      "superare 200 MB"));
}

Failure emptyFile()
{
    return Failure::of(QStringLiteral("Il file è vuoto"));
}

Failure unknownFormat()
{
    return Failure::of(QStringLiteral("Il file non è un foglio di lavoro riconosciuto"));
}

Failure brokenXml()
{
    return Failure::of(QStringLiteral("Il file è danneggiato: contenuto XML non valido"));
}

Failure damaged(const QString &what)
{
    return Failure::of(QStringLiteral("Il file è danneggiato: ") + what);
}

Failure entryTooBig()
{
    return Failure::of(QStringLiteral("Il file è danneggiato o sospetto: una sua parte compressa, "
                                      "espansa, supera 100 MB"));
}

Failure tooManyRows()
{
    return Failure::of(QStringLiteral("Il foglio ha più di 1.000.000 di righe"));
}

Failure tooManyColumns()
{
    return Failure::of(QStringLiteral("Il foglio ha più di 1.000 colonne"));
}

Failure cellTooBig()
{
    return Failure::of(QStringLiteral("Il file ha una cella con più di 1 MB di testo"));
}

Failure passwordProtected()
{
    return Failure::of(QStringLiteral("Il file è protetto da password: salvarlo senza password e "
                                      "riprovare"));
}

void trimRow(SheetRow &row)
{
    qsizetype n = row.size();
    while (n > 0 && row[n - 1].isEmpty())
        --n;
    if (n < row.size())
        row.resize(n);
}

bool RowFeed::add(SheetRow row, qint64 count)
{
    // After a stop or a failure every add returns false; otherwise a count of zero or less adds
    // nothing and returns true.
    if (m_stopped || m_failed || count <= 0)
        return !(m_stopped || m_failed);
    trimRow(row);
    if (row.isEmpty()) {
        // Held back; saturates past the limit, so that a huge repeat cannot overflow the count.
        m_pendingEmpty = std::min(m_pendingEmpty + count, kMaxRows + 1);
        return true;
    }
    // Trimming comes first, so trailing empty cells past the limit do not count as columns.
    if (row.size() > kMaxColumns) {
        fail(tooManyColumns());
        return false;
    }
    // Held-back empty rows count only once a row with cells follows: with 999,990 handed, 5
    // pending and a count of 6, the total 1,000,001 fails.
    if (m_handed + m_pendingEmpty + count > kMaxRows) {
        fail(tooManyRows());
        return false;
    }
    const SheetRow empty;
    // The held-back empty rows go out before `row`, keeping the sheet's order.
    for (; m_pendingEmpty > 0; --m_pendingEmpty, ++m_handed) {
        if (!m_sink(empty)) {
            m_stopped = true;
            return false;
        }
    }
    for (qint64 i = 0; i < count; ++i) {
        ++m_handed;
        if (!m_sink(row)) {
            m_stopped = true;
            return false;
        }
    }
    return true;
}

void RowFeed::fail(Failure failure)
{
    // The first reason is kept; a failure after the sink asked to stop is ignored, so result stays
    // a success.
    if (m_failed || m_stopped)
        return;
    m_failed = true;
    m_failure = std::move(failure);
}

Result<> RowFeed::result() const
{
    if (m_failed)
        return m_failure;
    return {};
}

} // namespace SheetLimits
