/*
 * Reads and writes length-prefixed fixed text fields, trimming blanks in both directions and
 * converting through Windows-1252.
 */
#include "text/FixedText.h"

#include "text/Cp1252.h"
#include "text/TextUtil.h"

#include <cstring>

QString decodeFixedText(const char *field, int width)
{
    return trimBlanks(fromCp1252(QByteArrayView(field + 1, fixedTextLength(field, width))));
}

void encodeFixedText(char *field, int width, QStringView text)
{
    QByteArray bytes = toCp1252(trimBlanks(text));
    // Bytes equal characters in this single-byte page, so cutting at width bytes never splits a
    // character.
    if (bytes.size() > width)
        bytes.truncate(width);
    field[0] = char(bytes.size());
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
    std::memset(field + 1 + bytes.size(), 0, size_t(width - bytes.size()));
}
