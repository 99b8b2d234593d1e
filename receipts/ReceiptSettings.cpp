/*
 * Reads and writes the receipt settings kept in an ini file in the program folder: the heading
 * lines in section "Ricevente" and the start number for receipt numbering. Every write trims its
 * text first. receiptNumber accepts only an optional sign and up to kMaxDigits digits, and it adds
 * the year's receipt count to the start number. normaliseStartNumber turns any typed text into a
 * whole number written as a string, rounding a decimal comma figure.
 */
#include "receipts/ReceiptSettings.h"

#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "text/TextUtil.h"

#include <QRegularExpression>

namespace ReceiptSettings {

namespace {

const QString kHeadingSection = QStringLiteral("Ricevente");
const QString kNumberingSection = QStringLiteral("Numerazione Ricevute");
const QString kStartKey = QStringLiteral("Inizio");

// Digits enough for any start number, few enough that the sum cannot overflow.
constexpr int kMaxDigits = 15;

QString headingKey(int line)
{
    return QStringLiteral("Rigo %1").arg(line + 1);
}

} // namespace

QString filePath()
{
    return programFolder() + QStringLiteral("Ricevute_Generiche.ini");
}

HeadingLines headingLines()
{
    // A single snapshot serves every heading line read.
    const Ini::Snapshot file(filePath());
    HeadingLines lines;
    for (int i = 0; i < kHeadingLineCount; ++i)
        lines[size_t(i)] = file.read(kHeadingSection, headingKey(i));
    return lines;
}

Result<> writeHeadingLines(const HeadingLines &lines)
{
    // The four lines are one unit: all of them reach the file, or none.
    QList<Ini::Entry> entries;
    for (int i = 0; i < kHeadingLineCount; ++i)
        entries.append({kHeadingSection, headingKey(i), trimBlanks(lines[size_t(i)])});
    return Ini::write(filePath(), entries);
}

QString startNumber()
{
    return Ini::read(filePath(), kNumberingSection, kStartKey);
}

Result<> writeStartNumber(const QString &text)
{
    return Ini::write(filePath(), kNumberingSection, kStartKey, trimBlanks(text));
}

std::optional<qint64> receiptNumber(const QString &startNumber, qint64 receiptsInYear)
{
    // A negative count cannot give a number.
    if (receiptsInYear < 0)
        return std::nullopt;
    const QString t = trimBlanks(startNumber);
    // A blank start number means numbering starts at 1; with 3 receipts already in the year, the
    // next is 4.
    if (t.isEmpty())
        return 1 + receiptsInYear;
    // Compiled once. It accepts "+100" or "-5" but not "1,5" or a number with 16 digits.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,%1}$").arg(kMaxDigits));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    // Trace: start "100" with 3 receipts gives 103.
    return t.toLongLong() + receiptsInYear;
}

QString normaliseStartNumber(const QString &text)
{
    const QString t = trimBlanks(text);
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)([0-9]{0,%1})(?:,([0-9]*))?$").arg(kMaxDigits));
    const QRegularExpressionMatch m = number.match(t);
    // A text that does not match, or a lone sign with no digits, becomes "1".
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return QStringLiteral("1");
    const bool negative = m.captured(1) == QLatin1String("-");
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    // The fraction against one half: below, exactly or above.
    const QString fraction = m.captured(3);
    // half is -1 below .5, 0 at exactly .5, and 1 above it. ",5" and ",50" stay at 0, while ",51"
    // becomes 1.
    int half = fraction.isEmpty() || fraction[0] < QLatin1Char('5') ? -1 : 0;
    if (half == 0)
        for (qsizetype i = 1; i < fraction.size(); ++i)
            if (fraction[i] != QLatin1Char('0'))
                half = 1;
    // Nearest whole number, halves towards the larger one.
    qint64 value;
    // Trace: "3,5" gives 4, "3,4" gives 3, "-3,5" gives -3 and "-3,51" gives -4.
    if (!negative)
        value = half >= 0 ? whole + 1 : whole;
    else
        value = half > 0 ? -(whole + 1) : -whole;
    return QString::number(value);
}

} // namespace ReceiptSettings
