#include "sheets/SheetCell.h"

#include <cmath>

SheetCell SheetCell::ofNumber(double value)
{
    // Fifteen significant digits, as spreadsheet programs show a number in a wide enough column:
    // 0.1 + 0.2 is "0.3", not "0.30000000000000004". Plain decimals up to 15 digits before the
    // point; only larger or tinier numbers get an exponent.
    QString text;
    const double magnitude = std::fabs(value);
    if (value == 0)
        text = QStringLiteral("0");
    else if (magnitude >= 1e-5 && magnitude < 1e15) {
        const int integerDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
        text = QString::number(value, 'f', std::max(0, 15 - integerDigits));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
    } else
        text = QString::number(value, 'g', 15);
    return {Kind::Number, text, value, {}};
}
