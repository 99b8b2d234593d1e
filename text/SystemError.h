#pragma once

#include <QString>

// Why a read or a write of a file failed, in the user's words: the system's error number told in
// Italian. Every cause a message box gives comes from here, never the system's or the toolkit's
// own text (English, or "Errore sconosciuto" when the toolkit lost the number).
//
// An error number is the running system's own: an errno value on Linux, a system error code
// (GetLastError()) on Windows. Each system has its table of causes (SystemErrorPosix.cpp,
// SystemErrorWin32.cpp); the rest of the program tells numbers apart only through the
// conditions below, never by a system's constants.
namespace SystemError {

// The conditions the program acts on, whatever number each system gives them.
enum class Condition
{
    DiskFull,            // no space left, a disk quota reached, a file past its size limit
    Denied,              // no permission to write there, or a read-only disk
    Exists,              // the file or folder is there already
    NotFound,            // no such file or folder
    NotFolder,           // a file stands where a folder should be
    IsFolder,            // a folder stands where a file should be
    LockedByAnotherCopy, // another copy of the program held the file past the wait
    LocksUnsupported,    // the disk cannot lock files at all (some network shares)
    Interrupted,         // a call cut short by a signal, to be made again
    Invalid,             // an operation this file does not allow
    DiskError,           // the disk failed to read or write
};

// The number of the error the system reported last on this thread; 0 when it reported none.
int last();
// Forgets the last error, before a call whose failure is then read with last().
void clear();
// This system's number for `condition`, for a failure the program finds itself.
int number(Condition condition);
// Whether error number `number` is `condition`.
bool is(int number, Condition condition);

// The cause of error number `number`, an Italian sentence without the final full stop, such as
// "Spazio esaurito sul disco". A number the program has no words for is told by its value; 0 (a
// failure that left no number) says that the operation was not completed.
QString text(int number);

// A full disk, a disk quota reached or a file grown past its size limit: freeing space is the fix.
inline bool isDiskFull(int number)
{
    return is(number, Condition::DiskFull);
}

// The advice for a full disk, in the words every message of the program uses, ending with what
// to repeat: "Lo spazio sul disco è esaurito: liberare spazio e ripetere " + `again` + ".".
QString diskFullAdvice(const QString &again);

// The advice under a message about a file that could not be written: the full-disk advice
// (`again` as above) when `number` says the disk is full, else to make sure of the privileges to
// write in the program folder.
QString writeAdvice(int number, const QString &again);

} // namespace SystemError
