/*
 * Implements the window rules as plain decisions: each function takes what the window read and
 * returns what to do. They touch the archive only through the count callback or the RecordArchive
 * calls in save. Positions in and out are 1-based, while browse indexes and archive calls are
 * 0-based, so the edges add or subtract one.
 */
#include "storage/RecordRules.h"

#include "text/SystemError.h"
#include "text/TextUtil.h"

namespace RecordRules {

qint64 positionNumber(QStringView text)
{
    const QStringView t = trimBlanksView(text);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 p = t.toLongLong(&ok);
    // Zero, negative numbers and text that does not parse all come out as -1, so only a blank
    // label means a new record.
    return ok && p > 0 ? p : -1;
}

Browse browse(Step step, qint64 position, const std::function<qint64()> &count)
{
    using O = Browse::Outcome;
    if (position < 0 && (step == Step::Next || step == Step::Previous))
        return {O::NoMove, -1, false};
    if (step == Step::Previous && position == 1)
        return {O::NoMove, -1, false};

    const qint64 n = count();
    if (n < 0)
        return {O::AccessError, -1, false};
    if (n == 0)
        return {O::EmptyArchive, -1, step == Step::Next};

    switch (step) {
    case Step::First:
        return {O::Show, 0, false};
    case Step::Last:
        return {O::Show, n - 1, false};
    // The 1-based position p is the 0-based index p-1, so the next record's index is p itself, and
    // p >= n means the last record or beyond.
    case Step::Next:
        // From a new record the first one; from the last one nowhere.
        return position < n ? Browse{O::Show, position, false} : Browse{O::NoMove, -1, false};
    case Step::Previous:
        // From a new record the first one; from a position past the end (the archive shrank
        // meanwhile) the last one.
        if (position == 0)
            return {O::Show, 0, false};
        // The previous of position p is index p-2. With n = 5 and position 9, qMin gives 6 and the
        // index is 4, the last record.
        return {O::Show, qMin(position, n + 1) - 2, false};
    }
    return {O::NoMove, -1, false};
}

const RequiredField *firstMissingField(const RequiredField *begin, const RequiredField *end,
                                       const std::function<QString(int field)> &textOf)
{
    for (const RequiredField *row = begin; row != end; ++row)
        if (trimBlanksView(textOf(row->field)).isEmpty())
            return row;
    return nullptr;
}

Save save(const RecordArchive &archive, qint64 position, const QByteArray &record,
          const RecordArchive::Maker &makeNew)
{
    Save result;
    if (position < 0) {
        result.failure = Failure::of(QStringLiteral("La scheda sullo schermo non ha una posizione valida"),
                                     archive.path());
        return result;
    }
    if (position > 0) {
        // The 1-based position becomes the 0-based index here.
        if (const Result<> written = archive.writeBytes(position - 1, record); !written) {
            result.failure = written.failure();
            return result;
        }
        result.outcome = Save::Outcome::Updated;
        result.position = position;
        return result;
    }
    // appendMade lets the new record depend on the record count at that moment. The 0-based index
    // it returns becomes the 1-based position by adding one.
    const Result<qint64> index = makeNew ? archive.appendMade(makeNew) : archive.appendBytes(record);
    if (!index) {
        result.failure = index.failure();
        return result;
    }
    result.outcome = Save::Outcome::Appended;
    result.position = *index + 1;
    return result;
}

QString saveFailureMessage(const Save &failed, const QString &accessMessage)
{
    if (!failed.failure.isDiskFull())
        return accessMessage;
    return QStringLiteral("Attenzione: il sistema non permette di salvare i dati in archivio.\n\r\n\r") +
           SystemError::diskFullAdvice(QStringLiteral("il salvataggio"));
}

} // namespace RecordRules
