#pragma once

#include "text/Failure.h"

#include <QString>

// The program's record of what went wrong: every failure a window tells the user is also written
// to Corvalla.log in the program folder, one line each, so that when a secretary reports "it said
// it could not print" the reason can still be read afterwards: moment, window, operation, the file
// or folder it failed on ("-" for none) and the reason.
//
//   2026-12-12 10:41:07 | TfrmRicevuta | salvataggio del logo | Logo.bmp | Permesso negato (errore 13)
//
// The log is UTF-8 text. It is kept under 1 MB: a line that would take it past that first moves
// the log to Corvalla.log.1 (replacing an older one), so the two never hold more than 2 MB.
// When the program folder takes no writing (a read-only folder or disk, which is often the very
// failure being told), the line goes to the same log in the user's own data folder instead,
// ~/.local/share/Corvalla/Corvalla.log; so does a line for a full log that cannot be moved aside
// (a writable log in a folder that takes no new file), which stays as it is.
namespace FailureLog {

// programFolder() + "Corvalla.log".
QString filePath();
// The log in the user's data folder, for a program folder that takes no writing.
QString userFilePath();

// The size the log is kept under, in bytes.
constexpr qint64 kLimit = 1024 * 1024;

// A failure's file or folder as the log names it: relative to the program folder when inside it,
// else the whole path, with the system's own separators; "-" for none.
QString shownPath(const QString &path);

// The line written for a failure of `operation` in `window` at the present moment, without its
// line end.
QString lineFor(const QString &window, const QString &operation, const Failure &failure);

// Appends the failure's line. Copies of the program sharing the folder write under the folder's
// lock, so their lines never mix and only one of them moves a full log aside. A line that neither
// log can take (a full disk) is passed over: the user has been told already.
void write(const QString &window, const QString &operation, const Failure &failure);

} // namespace FailureLog
