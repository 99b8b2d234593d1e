/*
 * Turns the access password into and out of its stored hexadecimal form, and reads or writes that
 * form in the password file. encode and decode run the same key sequence from kStartKey. Each step
 * xors a byte with the key's high byte, then advances the key from the scrambled byte, so decoding
 * retraces exactly the keys that encoding used. readStoredPassword and writeStoredPassword wrap
 * them around the INI file and turn a refusal or an unreadable value into a Failure naming the
 * file.
 */
#include "app/Crypt.h"

#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "text/Cp1252.h"
#include "text/TextUtil.h"

namespace Crypt {

namespace {
constexpr quint16 kStartKey = 7391;
constexpr quint16 kMultiplier = 37117;
constexpr quint16 kIncrement = 30871;

// The key always advances with the scrambled byte, whichever way the text goes.
inline quint16 nextKey(quint16 key, quint8 scrambled)
{
    // The sum and product are worked in 32 bits, and the cast keeps the low 16, so the key wraps
    // modulo 65536.
    return quint16((quint32(scrambled) + key) * kMultiplier + kIncrement);
}

// Value of one hexadecimal digit in either case, or -1: 'b' gives 11, 'G' gives -1.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
} // namespace

std::optional<QString> encode(QStringView text)
{
    // The limit counts QChars and is checked before any conversion, so an over-long text produces
    // no output at all.
    if (text.size() > kMaxPasswordLength)
        return std::nullopt;
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size() * 2);
    quint16 key = kStartKey;
    for (const QChar c : text) {
        // A negative result means the character has no Windows-1252 byte; the whole text is then
        // refused, never partly encoded.
        const int byte = cp1252Byte(c.unicode());
        if (byte < 0)
            return std::nullopt;
        // Only the key's high byte scrambles; a scrambled byte 0xA7 becomes "A7", high nibble
        // first.
        const auto s = quint8(byte ^ (key >> 8));
        out += QLatin1Char(digits[s >> 4]);
        out += QLatin1Char(digits[s & 0x0F]);
        // The key is advanced from the scrambled byte, which is all decode sees, so both
        // directions stay in step.
        key = nextKey(key, s);
    }
    return out;
}

std::optional<QString> decode(QStringView hex)
{
    // An odd count drops the last digit: five digits give two characters, and an empty value gives
    // an empty text.
    const qsizetype n = hex.size() / 2;
    // Leaving the buffer uninitialised is harmless: every slot is written before it is returned,
    // and on a bad pair it is dropped.
    QByteArray out(n, Qt::Uninitialized);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexValue(hex[2 * i]);
        const int lo = hexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        const auto s = quint8(hi * 16 + lo);
        // The same xor with the same key undoes the scrambling of encode.
        out[i] = char(s ^ (key >> 8));
        key = nextKey(key, s);
    }
    return fromCp1252(out);
}

QString normalisePassword(QStringView typed)
{
    return upperAZ(trimBlanks(typed));
}

QString passwordFilePath()
{
    return programFolder() + QStringLiteral("unins000.dll");
}

Result<QString> readStoredPassword()
{
    // A missing file reads as an empty password; a file that is there but cannot be read is an error.
    const Result<QString> stored = Ini::readExisting(passwordFilePath(), kSection, kKey);
    if (!stored)
        return stored;
    const std::optional<QString> plain = decode(*stored);
    if (!plain)
        return Failure::of(QStringLiteral("Il file della password è danneggiato"), passwordFilePath());
    // Trimmed because typed passwords are trimmed by normalisePassword before they are compared
    // with this.
    return trimBlanks(*plain);
}

Result<> writeStoredPassword(const QString &password)
{
    // A refused password fails here, before the file is touched.
    const std::optional<QString> hex = encode(password);
    if (!hex)
        return Failure::of(
            QStringLiteral("La password è troppo lunga o contiene caratteri che non si possono salvare"),
            passwordFilePath());
    return Ini::write(passwordFilePath(), kSection, kKey, *hex);
}

} // namespace Crypt
