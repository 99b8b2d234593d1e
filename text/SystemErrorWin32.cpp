// Error numbers on Windows: the system's error codes (GetLastError()). Where only the C library
// reported a failure (errno), its number is told as the system's code of the same condition.
#include "text/SystemError.h"
#include "text/SystemErrorTable.h"

#include <cerrno>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace SystemError {

namespace {

// A disk quota reached; MinGW's headers lack its name.
constexpr int kDiskQuotaExceeded = 1295;

// One row of the Windows code table: the system error code and its Italian cause.
struct Cause
{
    int number;
    const char *text; // UTF-8
};

// The causes a file operation of this program can meet on Windows, in the words the Linux
// program gives the same conditions. ERROR_LOCK_VIOLATION comes from the program's own file locks,
// which give up after a wait while another copy of the program holds the file.
const Cause kCauses[] = {
    {ERROR_DISK_FULL, "Spazio esaurito sul disco"},
    {ERROR_HANDLE_DISK_FULL, "Spazio esaurito sul disco"},
    {kDiskQuotaExceeded, "Quota del disco superata"},
    {ERROR_FILE_TOO_LARGE, "File troppo grande"},
    {ERROR_ACCESS_DENIED, "Permesso negato"},
    {ERROR_PRIVILEGE_NOT_HELD, "Operazione non permessa"},
    {ERROR_WRITE_PROTECT, "Disco in sola lettura"},
    {ERROR_FILE_NOT_FOUND, "File o cartella inesistente"},
    {ERROR_PATH_NOT_FOUND, "File o cartella inesistente"},
    {ERROR_INVALID_DRIVE, "File o cartella inesistente"},
    {ERROR_DIRECTORY, "Un elemento del percorso non è una cartella"},
    {ERROR_FILE_EXISTS, "Il file esiste già"},
    {ERROR_ALREADY_EXISTS, "Il file esiste già"},
    {ERROR_DIR_NOT_EMPTY, "La cartella non è vuota"},
    {ERROR_CRC, "Errore di lettura o scrittura sul disco"},
    {ERROR_READ_FAULT, "Errore di lettura o scrittura sul disco"},
    {ERROR_WRITE_FAULT, "Errore di lettura o scrittura sul disco"},
    {ERROR_GEN_FAILURE, "Errore di lettura o scrittura sul disco"},
    {ERROR_IO_DEVICE, "Errore di lettura o scrittura sul disco"},
    {ERROR_NOT_ENOUGH_MEMORY, "Memoria insufficiente"},
    {ERROR_OUTOFMEMORY, "Memoria insufficiente"},
    {ERROR_NO_SYSTEM_RESOURCES, "Risorse del sistema insufficienti"},
    {ERROR_TOO_MANY_OPEN_FILES, "Troppi file aperti"},
    {ERROR_FILENAME_EXCED_RANGE, "Nome del file troppo lungo"},
    {ERROR_INVALID_NAME, "Nome del file non valido"},
    {ERROR_NOT_SAME_DEVICE, "Il file si trova su un altro disco"},
    {ERROR_SHARING_VIOLATION, "Il file è aperto in un altro programma"},
    {ERROR_USER_MAPPED_FILE, "Il file è in uso"},
    {ERROR_BUSY, "Il file o il disco è occupato"},
    {ERROR_LOCK_VIOLATION, "Il file è occupato da un'altra copia del programma"},
    {ERROR_OPERATION_ABORTED, "Operazione interrotta"},
    {ERROR_INVALID_PARAMETER, "Operazione non valida per questo file"},
    {ERROR_INVALID_FUNCTION, "Operazione non valida per questo file"},
    {ERROR_INVALID_HANDLE, "File non aperto correttamente"},
    {ERROR_NOT_READY, "Il disco non è pronto"},
    {ERROR_DEV_NOT_EXIST, "Dispositivo inesistente"},
    {ERROR_NOT_SUPPORTED, "Operazione non supportata dal disco"},
    {ERROR_SEM_TIMEOUT, "Il disco non ha risposto in tempo"},
    {ERROR_NETNAME_DELETED, "Il disco di rete non è più disponibile"},
    {ERROR_BAD_NETPATH, "Il disco di rete non è collegato"},
    {ERROR_BAD_NET_NAME, "Il disco di rete non è collegato"},
    {ERROR_UNEXP_NET_ERR, "Errore imprevisto sul disco di rete"},
    {ERROR_NETWORK_ACCESS_DENIED, "Permesso negato sul disco di rete"},
    {ERROR_FILE_CORRUPT, "La struttura del disco è danneggiata"},
    {ERROR_DISK_CORRUPT, "La struttura del disco è danneggiata"},
};

// The C library's numbers, for the failures only it reported.
struct FromErrno
{
    // The errno value as the C library sets it.
    int errnoValue;
    // The Windows code told in its place.
    DWORD code;
};
// Turns a C-library errno into a Windows code so that text() and is() see a single numbering.
// Several errno values map to the same code: EACCES, EPERM and EISDIR all become
// ERROR_ACCESS_DENIED, so all three read as Denied.
const FromErrno kFromErrno[] = {
    {ENOSPC, ERROR_DISK_FULL},
    {EFBIG, ERROR_FILE_TOO_LARGE},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_WRITE_PROTECT},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_DIRECTORY},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EEXIST, ERROR_FILE_EXISTS},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EIO, ERROR_IO_DEVICE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EBUSY, ERROR_BUSY},
    {EINTR, ERROR_OPERATION_ABORTED},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EBADF, ERROR_INVALID_HANDLE},
};

} // namespace

// Linear search, returning the first match. Several codes share one text; for example
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND and ERROR_INVALID_DRIVE all read "File o cartella
// inesistente".
const char *causeOf(int number)
{
    for (const Cause &cause : kCauses)
        if (cause.number == number)
            return cause.text;
    return nullptr;
}

// The system's own code takes priority: when GetLastError() is non-zero, errno is not looked at at
// all.
int last()
{
    if (const DWORD code = GetLastError(); code != ERROR_SUCCESS)
        return int(code);
    // Only when the system reported nothing is errno translated through kFromErrno, so the caller
    // always receives a Windows code.
    for (const FromErrno &entry : kFromErrno)
        if (entry.errnoValue == errno)
            return int(entry.code);
    // An errno value with no row, such as ENFILE, becomes ERROR_INVALID_FUNCTION, which reads
    // "Operazione non valida per questo file". Only errno 0 gives 0.
    return errno == 0 ? 0 : int(ERROR_INVALID_FUNCTION);
}

// Both sources are reset because last() reads both. A stale GetLastError() value would otherwise
// hide a fresh errno failure.
void clear()
{
    SetLastError(ERROR_SUCCESS);
    errno = 0;
}

// As on POSIX, one representative code per condition. Exists uses ERROR_ALREADY_EXISTS, and is()
// also accepts ERROR_FILE_EXISTS.
int number(Condition condition)
{
    switch (condition) {
    case Condition::DiskFull:
        return ERROR_DISK_FULL;
    case Condition::Denied:
        return ERROR_ACCESS_DENIED;
    case Condition::Exists:
        return ERROR_ALREADY_EXISTS;
    case Condition::NotFound:
        return ERROR_FILE_NOT_FOUND;
    case Condition::NotFolder:
        return ERROR_DIRECTORY;
    case Condition::IsFolder:
        return ERROR_ACCESS_DENIED; // what Windows answers when a file is opened on a folder
    case Condition::LockedByAnotherCopy:
        return ERROR_LOCK_VIOLATION;
    case Condition::LocksUnsupported:
        return ERROR_NOT_SUPPORTED;
    case Condition::Interrupted:
        return ERROR_OPERATION_ABORTED;
    case Condition::Invalid:
        return ERROR_INVALID_PARAMETER;
    case Condition::DiskError:
        return ERROR_IO_DEVICE;
    }
    // Reached only for a value outside the enumerators.
    return ERROR_INVALID_PARAMETER;
}

// Broader than number() for five conditions. For instance, kDiskQuotaExceeded and
// ERROR_FILE_TOO_LARGE count as DiskFull, and NotFound covers both file and path codes.
bool is(int number, Condition condition)
{
    switch (condition) {
    case Condition::DiskFull:
        return number == ERROR_DISK_FULL || number == ERROR_HANDLE_DISK_FULL ||
               number == kDiskQuotaExceeded || number == ERROR_FILE_TOO_LARGE;
    case Condition::Denied:
        return number == ERROR_ACCESS_DENIED || number == ERROR_WRITE_PROTECT;
    case Condition::Exists:
        return number == ERROR_ALREADY_EXISTS || number == ERROR_FILE_EXISTS;
    case Condition::NotFound:
        return number == ERROR_FILE_NOT_FOUND || number == ERROR_PATH_NOT_FOUND;
    case Condition::LocksUnsupported:
        return number == ERROR_NOT_SUPPORTED || number == ERROR_INVALID_FUNCTION;
    default:
        // All remaining conditions accept only their representative code.
        return number == SystemError::number(condition);
    }
}

} // namespace SystemError
