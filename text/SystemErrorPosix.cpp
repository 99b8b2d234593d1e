// Error numbers on Linux and other POSIX systems: errno values.
#include "text/SystemError.h"
#include "text/SystemErrorTable.h"

#include <cerrno>

namespace SystemError {

namespace {

// One row of the errno table: the number and its Italian cause.
struct Cause
{
    int number;
    const char *text; // UTF-8
};

// The causes a file operation of this program can meet. EWOULDBLOCK comes only from the program's
// own file locks, which give up after a wait while another copy of the program holds the file.
const Cause kCauses[] = {
    {ENOSPC, "Spazio esaurito sul disco"},
    {EDQUOT, "Quota del disco superata"},
    {EFBIG, "File troppo grande"},
    {EACCES, "Permesso negato"},
    {EPERM, "Operazione non permessa"},
    {EROFS, "Disco in sola lettura"},
    {ENOENT, "File o cartella inesistente"},
    {ENOTDIR, "Un elemento del percorso non è una cartella"},
    {EISDIR, "Al posto del file c'è una cartella"},
    {EEXIST, "Il file esiste già"},
    {ENOTEMPTY, "La cartella non è vuota"},
    {EIO, "Errore di lettura o scrittura sul disco"},
    {ENOMEM, "Memoria insufficiente"},
    {EMFILE, "Troppi file aperti"},
    {ENFILE, "Troppi file aperti nel sistema"},
    {ENAMETOOLONG, "Nome del file troppo lungo"},
    {ELOOP, "Troppi collegamenti simbolici nel percorso"},
    {EMLINK, "Troppi collegamenti al file"},
    {EXDEV, "Il file si trova su un altro disco"},
    {EBUSY, "Il file o il disco è occupato"},
    {ETXTBSY, "Il file è in uso"},
    {EWOULDBLOCK, "Il file è occupato da un'altra copia del programma"},
    {ENOLCK, "Il sistema non ha più blocchi dei file disponibili"},
    {EINTR, "Operazione interrotta"},
    {EINVAL, "Operazione non valida per questo file"},
    {EBADF, "File non aperto correttamente"},
    {ENODEV, "Dispositivo inesistente"},
    {ENXIO, "Dispositivo inesistente"},
    {ESTALE, "Il file non è più disponibile sul disco di rete"},
    {ETIMEDOUT, "Il disco non ha risposto in tempo"},
    {EOPNOTSUPP, "Operazione non supportata dal disco"},
    {ENOTCONN, "Il disco di rete non è collegato"},
    {EUCLEAN, "La struttura del disco è danneggiata"},
};

} // namespace

// Linear search of kCauses, returning the first match. Some numbers have no row, such as ENOSYS,
// EAGAIN where it differs from EWOULDBLOCK, or EOPNOTSUPP's alternatives, and text() then reports
// them by value.
const char *causeOf(int number)
{
    for (const Cause &cause : kCauses)
        if (cause.number == number)
            return cause.text;
    return nullptr;
}

// Returns whatever errno holds, even a value left by an earlier call. That is why clear() must run
// before the call whose failure is read.
int last()
{
    return errno;
}

void clear()
{
    errno = 0;
}

// Picks one representative number per condition, for failures the program detects itself. For each
// of these, is(number(c), c) holds.
int number(Condition condition)
{
    switch (condition) {
    case Condition::DiskFull:
        return ENOSPC;
    case Condition::Denied:
        return EACCES;
    case Condition::Exists:
        return EEXIST;
    case Condition::NotFound:
        return ENOENT;
    case Condition::NotFolder:
        return ENOTDIR;
    case Condition::IsFolder:
        return EISDIR;
    case Condition::LockedByAnotherCopy:
        return EWOULDBLOCK;
    case Condition::LocksUnsupported:
        return ENOLCK;
    case Condition::Interrupted:
        return EINTR;
    case Condition::Invalid:
        return EINVAL;
    case Condition::DiskError:
        return EIO;
    }
    // Reached only for a value outside the enumerators, since the switch covers them all.
    return EINVAL;
}

// For four conditions more numbers qualify than number() returns. For example, EDQUOT and EFBIG
// count as DiskFull although number(DiskFull) is ENOSPC.
bool is(int number, Condition condition)
{
    switch (condition) {
    case Condition::DiskFull:
        return number == ENOSPC || number == EDQUOT || number == EFBIG;
    case Condition::Denied:
        return number == EACCES || number == EROFS;
    case Condition::LockedByAnotherCopy:
        return number == EWOULDBLOCK || number == EAGAIN;
    case Condition::LocksUnsupported:
        return number == ENOLCK || number == EOPNOTSUPP || number == ENOSYS;
    default:
        // The other conditions accept only their representative, so Exists matches EEXIST alone.
        return number == SystemError::number(condition);
    }
}

} // namespace SystemError
