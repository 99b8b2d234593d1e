/*
 * Reads and writes the membership card settings kept in Tesserini.ini in the program folder: the
 * association's texts, the top and left print margins and the page orientation. It also checks
 * margin text. load starts from a default CardSettings and takes only association texts that are
 * not blank, reads a blank margin as 0, and switches to landscape only for the exact word
 * "Orizzontale". The margin helpers accept whole or decimal numbers with an optional sign and give
 * nothing for any other text.
 */
#include "cards/CardSettings.h"

#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "text/TextUtil.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

const QString kAssociationSection = QStringLiteral("Associazione");
const QString kMarginSection = QStringLiteral("Margini Stampa");
const QString kTopKey = QStringLiteral("Superiore");
const QString kLeftKey = QStringLiteral("Sinistro");
const QString kPrintSection = QStringLiteral("Stampa Tesserino");
const QString kOrientationKey = QStringLiteral("Orientamento");
const QString kPortrait = QStringLiteral("Verticale");
const QString kLandscape = QStringLiteral("Orizzontale");

QString marginOrZero(const QString &text)
{
    // A blank margin, for example two spaces, reads as "0". Any other text is kept trimmed but is
    // not checked here.
    const QString t = trimBlanks(text);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

QString CardSettings::filePath()
{
    return programFolder() + QStringLiteral("Tesserini.ini");
}

CardSettings::Association CardSettings::defaultAssociation()
{
    Association texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString::fromUtf8(kAssociationKeys[i].defaultText);
    return texts;
}

QString CardSettings::orientationText(Orientation orientation)
{
    return orientation == Orientation::Portrait ? kPortrait : kLandscape;
}

CardSettings CardSettings::load(const QString &path)
{
    const Ini::Snapshot file(path);
    CardSettings s;
    for (size_t i = 0; i < s.association.size(); ++i) {
        const QString text = file.read(kAssociationSection, QString::fromLatin1(kAssociationKeys[i].key));
        // A blank or missing entry keeps the text the settings start with, so an emptied key
        // cannot blank a line of the card.
        if (!trimBlanks(text).isEmpty())
            s.association[i] = text;
    }
    s.topMargin = marginOrZero(file.read(kMarginSection, kTopKey));
    s.leftMargin = marginOrZero(file.read(kMarginSection, kLeftKey));
    const QString orientation = trimBlanks(file.read(kPrintSection, kOrientationKey));
    // Any other value, a missing key included, leaves the orientation the settings start with.
    if (orientation == kLandscape)
        s.orientation = Orientation::Landscape;
    return s;
}

Result<> CardSettings::saveAssociation(const QString &path) const
{
    QList<Ini::Entry> entries;
    // Each text is saved trimmed, in key order.
    for (size_t i = 0; i < association.size(); ++i)
        entries.append(
            {kAssociationSection, QString::fromLatin1(kAssociationKeys[i].key), trimBlanks(association[i])});
    return Ini::write(path, entries);
}

Result<> CardSettings::savePrintSettings(const QString &path) const
{
    const QString orientationValue = orientationText(orientation);
    return Ini::write(path, {{kMarginSection, kTopKey, trimBlanks(topMargin)},
                             {kPrintSection, kOrientationKey, orientationValue},
                             {kMarginSection, kLeftKey, trimBlanks(leftMargin)},
                             {kPrintSection, kOrientationKey, orientationValue}});
}

std::optional<int> CardSettings::wholeMargin(const QString &text)
{
    // Only digits, with an optional sign: "+12" and "-3" pass, while "1.5" and an empty text fail.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = trimBlanks(text);
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    // The pattern allows any number of digits. toInt fails for values outside the int range, for
    // example "99999999999".
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> CardSettings::stepMargin(const QString &text, int step)
{
    const std::optional<int> value = wholeMargin(text);
    if (!value)
        return std::nullopt;
    // Added in 64 bits so the range check sees the true sum: 2147483647 plus a step of 1 gives
    // nothing instead of wrapping.
    const qint64 next = qint64(*value) + step;
    if (next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max())
        return std::nullopt;
    return QString::number(next);
}

std::optional<double> CardSettings::marginMillimetres(const QString &text)
{
    // A dot or a comma is the decimal mark, with digits on at least one side: "3,5", "3." and ".5"
    // pass, while "1.2.3" and "1e3" fail.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    QString t = trimBlanks(text);
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The comma has already become a dot, and the C locale reads a dot whatever the system locale
    // is, so "3,5" gives 3.5. A result that is not finite is refused as well.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
