#pragma once

#include "text/Failure.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// Text files (CSV and HTML) read in pieces, in the encoding they are written in.
namespace TextFile {

enum class Encoding
{
    Utf8,
    Utf16LE,
    Utf16BE,
    Cp1252
};

// The encoding of the file at `path`: the one its byte-order mark names; else UTF-8 when every
// byte of the file is valid UTF-8 (which plain ASCII is), else Windows-1252, the code page of
// texts saved on an Italian Windows.
Result<Encoding> detect(const QString &path);

// The encoding named by an HTML document's <meta charset> in its first bytes `head`, if any.
std::optional<Encoding> declaredInHtml(QByteArrayView head);

// Reads the file at `path` as text in `encoding`, without its byte-order mark, handing it in
// pieces of about a megabyte to `piece` until it returns false.
Result<> read(const QString &path, Encoding encoding, const std::function<bool(QStringView)> &piece);

} // namespace TextFile
