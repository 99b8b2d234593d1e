/*
 * Reads CSV and HTML files as text. detect picks the encoding from a byte-order mark, or by trying
 * to decode the whole file as UTF-8. declaredInHtml reads a charset= declaration. read decodes the
 * file a megabyte at a time and hands each piece to a callback. Windows-1252 goes through
 * fromCp1252; the other encodings go through one QStringDecoder kept across pieces, so a character
 * split between two reads is decoded whole.
 */
#include "sheets/TextFile.h"

#include "text/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

namespace TextFile {

namespace {

constexpr qint64 kPieceBytes = 1024 * 1024;

std::optional<Encoding> byBom(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    if (head.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    // No mark gives nullopt, leaving the choice to the caller.
    return std::nullopt;
}

Result<> openFile(QFile &file)
{
    SystemError::clear();
    if (!file.open(QIODevice::ReadOnly))
        return Failure::ofSystem(SystemError::last());
    return {};
}

} // namespace

Result<Encoding> detect(const QString &path)
{
    QFile file(path);
    if (Result<> opened = openFile(file); !opened)
        return opened.failure();
    QByteArray piece = file.read(kPieceBytes);
    if (const std::optional<Encoding> bom = byBom(piece))
        return *bom;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // One decoder across all pieces keeps a sequence split between two reads from counting as an
    // error; the first invalid byte anywhere makes the file Windows-1252. An empty file skips the
    // loop and is UTF-8.
    while (!piece.isEmpty()) {
        const QString decoded = utf8(piece); // the decoder converts only when its result is taken
        if (utf8.hasError())
            return Encoding::Cp1252;
        piece = file.read(kPieceBytes);
    }
    return Encoding::Utf8;
}

std::optional<Encoding> declaredInHtml(QByteArrayView head)
{
    const QByteArray lower = head.toByteArray().toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0)
        return byBom(head);
    // Sixteen bytes after charset= cover every name below, quoted or not; an unknown name falls
    // back to the byte-order mark.
    const QByteArray name = lower.mid(at + 8, 16);
    const auto named = [&name](const char *prefix) {
        return name.startsWith(prefix) || name.startsWith(QByteArray("\"") + prefix);
    };
    if (named("utf-8") || named("utf8"))
        return Encoding::Utf8;
    if (named("windows-1252") || named("iso-8859-1") || named("latin1") || named("cp1252") ||
        named("us-ascii"))
        return Encoding::Cp1252;
    return byBom(head);
}

Result<> read(const QString &path, Encoding encoding, const std::function<bool(QStringView)> &piece)
{
    QFile file(path);
    if (Result<> opened = openFile(file); !opened)
        return opened.failure();
    std::optional<QStringDecoder> decoder;
    if (encoding == Encoding::Utf8)
        decoder.emplace(QStringDecoder::Utf8);
    else if (encoding == Encoding::Utf16LE)
        decoder.emplace(QStringDecoder::Utf16LE);
    else if (encoding == Encoding::Utf16BE)
        decoder.emplace(QStringDecoder::Utf16BE);
    bool first = true;
    for (;;) {
        const QByteArray bytes = file.read(kPieceBytes);
        if (bytes.isEmpty())
            break;
        QString text = decoder ? QString(decoder->decode(bytes)) : fromCp1252(bytes);
        // The decoders drop a byte-order mark; Windows-1252 has none to drop.
        if (first && !text.isEmpty() && text[0] == QChar(0xFEFF))
            text.remove(0, 1);
        // Only the start of the first piece can carry the mark, so a U+FEFF later in the text is
        // kept.
        first = false;
        // A false from the callback ends the reading as a success, leaving the rest of the file
        // unread.
        if (!piece(text))
            return {};
    }
    // A read error also ends the loop as an empty read; it is told apart from the end of the file
    // here.
    if (file.error() != QFileDevice::NoError)
        return Failure::of(QStringLiteral("Il file non si può leggere fino in fondo"));
    return {};
}

} // namespace TextFile
