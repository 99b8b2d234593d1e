/*
 * Converts between Unicode text and Windows-1252 bytes. Bytes below 0x80 and from 0xA0 to 0xFF
 * equal their code points, so a 32-entry table covers only 0x80–0x9F. fromCp1252 indexes that
 * table directly, while toCp1252 searches it through cp1252Byte for each character.
 */
#include "text/Cp1252.h"

#include <array>

namespace {
// Code points of the bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

int cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    // A linear search over the 32 entries; the index found gives the byte, e.g. entry 5 yields
    // 0x85.
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[size_t(i)] == cp)
            return 0x80 + i;
    return -1;
}

QByteArray toCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        // A surrogate pair is joined first, so a character outside the BMP becomes one '?' rather
        // than two.
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = cp1252Byte(cp);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString fromCp1252(QByteArrayView bytes)
{
    // One character per byte, so the string is sized once and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        p[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}
