#pragma once

#include "sheets/SheetLimits.h"

#include <QtGlobal>

// What the helper program corvalla_xls (sheets/xlsreader/) writes to its standard output and
// XlsReader reads: an Excel 97-2003 workbook as FreeXL reads it. Numbers are in the machine's own
// byte order, as the two programs run side by side; a text is its UTF-8 byte count (quint32) and
// the bytes.
//
//   corvalla_xls names <file>         the outcome of opening the file (qint32); when it is kOk, the
//                                     sheet count (quint32) and each sheet's name
//   corvalla_xls rows <index> <file>  the outcome of opening the file; when it is kOk, each row of
//                                     sheet <index> (0 the first): its cell count (quint32) and
//                                     its cells; then kEndOfSheet and the outcome of reading the
//                                     sheet
//
// A cell is its SheetCell::Kind (quint8) and its value: a text, a number (double), a date (its
// Julian day, qint64), nothing when it is empty. A row ends at its last cell that is not empty.
// Past the row and column limits one more row and column are written, no further: XlsReader fails
// on them when they hold something.
namespace XlsStream {

// The outcome of opening the file, or of reading a sheet.
enum Outcome : qint32
{
    kOk = 0,
    kPasswordProtected,
    kNoMemory,
    kCannotOpen,
    kNoWorkbook,
    kUnsupportedCharset,
    kUnreadable, // any other fault of the file
};

constexpr quint32 kEndOfSheet = 0xFFFFFFFF;
constexpr quint32 kMaxTextBytes = 4 * SheetLimits::kMaxCellChars;
constexpr quint32 kMaxSheets = 0xFFFF;

} // namespace XlsStream
