// corvalla_xls: reads an Excel 97-2003 workbook (.xls) with FreeXL and writes what it read to its
// standard output, for XlsReader, which starts it (the stream is told in sheets/XlsStream.h):
//
//   corvalla_xls names <file>
//   corvalla_xls rows <sheet index> <file>
//
// FreeXL (1.0.6, Debian 12's) is not safe on damaged files: it reads past its buffers and frees
// what it never allocated. Here such a file ends this program only, and XlsReader, seeing the
// stream stop short, tells a damaged file.

#include "sheets/SheetCell.h"
#include "sheets/SheetLimits.h"
#include "sheets/XlsStream.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <freexl.h>

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define CORVALLA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVALLA_ADDRESS_SANITIZER 1
#endif
#endif

using namespace SheetLimits;
using namespace XlsStream;

namespace {

// Far above what FreeXL needs for a real member list.
constexpr quint64 kMemoryLimit = 2048ULL << 20;

// The only part of the program that asks which system it runs on: a standard output that carries
// bytes unchanged, no crash report for a damaged file, and a memory limit that a damaged file
// cannot make this program pass.
void prepareSystem()
{
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdout), _O_BINARY);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // A job object of its own holds the limit; the system closes it when the program ends.
    if (HANDLE job = CreateJobObjectW(nullptr, nullptr)) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
        limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        limit.ProcessMemoryLimit = SIZE_T(kMemoryLimit);
        if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit) ||
            !AssignProcessToJobObject(job, GetCurrentProcess()))
            CloseHandle(job);
    }
#elif defined(Q_OS_UNIX) && !defined(CORVALLA_ADDRESS_SANITIZER)
    // (The address sanitizer's own reservations do not fit under such a limit.)
    const rlimit memory{rlim_t(kMemoryLimit), rlim_t(kMemoryLimit)};
    setrlimit(RLIMIT_AS, &memory);
#endif
}

// The standard output, written through a buffer.
class Output
{
public:
    ~Output() { flush(); }

    void write(const void *data, qsizetype size)
    {
        m_buffer.append(static_cast<const char *>(data), size);
        if (m_buffer.size() >= 64 * 1024)
            flush();
    }
    template <typename T> void put(T value) { write(&value, sizeof value); }
    void putText(const QString &text)
    {
        const QByteArray utf8 = text.left(kMaxCellChars + 1).toUtf8();
        put<quint32>(quint32(utf8.size()));
        write(utf8.constData(), utf8.size());
    }

    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        if (std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout) !=
                size_t(m_buffer.size()) ||
            std::fflush(stdout) != 0)
            std::_Exit(1); // the reader stopped reading
        m_buffer.clear();
    }

private:
    QByteArray m_buffer;
};

Outcome outcomeOf(int code)
{
    switch (code) {
    case FREEXL_OK:
        return kOk;
    case FREEXL_INSUFFICIENT_MEMORY:
        return kNoMemory;
    case FREEXL_FILE_NOT_FOUND:
        return kCannotOpen;
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return kNoWorkbook;
    case FREEXL_UNSUPPORTED_CHARSET:
        return kUnsupportedCharset;
    default:
        return kUnreadable;
    }
}

SheetCell cellOf(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return {SheetCell::Kind::Number, {}, double(value.value.int_value), {}};
    case FREEXL_CELL_DOUBLE:
        if (!std::isfinite(value.value.double_value)) // no number a sheet can hold
            return SheetCell();
        return {SheetCell::Kind::Number, {}, value.value.double_value, {}};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        // "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
        const QString text = QString::fromUtf8(value.value.text_value);
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? SheetCell::ofDate(date) : SheetCell::ofText(text);
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME: {
        const QString text = value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
        return text.isEmpty() ? SheetCell() : SheetCell::ofText(text);
    }
    default:
        return SheetCell();
    }
}

// Whether the entries of the file's first directory sector have names of at most 32 UTF-16
// characters, as the OLE2 format wants. FreeXL 1.0.6 converts each entry's name with the length
// the file gives, unchecked, and so reads past its buffer when the length is larger: such a file is
// refused before FreeXL sees it.
bool directoryNamesFit(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(512);
    if (header.size() < 512)
        return false;
    const auto word16 = [](const QByteArray &bytes, int at) {
        return uint(uchar(bytes[at])) | uint(uchar(bytes[at + 1])) << 8;
    };
    const uint shift = word16(header, 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    const qint64 sectorSize = qint64(1) << shift;
    const qint64 first = qint64(word16(header, 0x30)) | qint64(word16(header, 0x32)) << 16;
    if (!file.seek((first + 1) * sectorSize))
        return false;
    const QByteArray directory = file.read(sectorSize);
    for (int entry = 0; entry + 128 <= directory.size(); entry += 128)
        if (word16(directory, entry + 64) > 64)
            return false;
    return true;
}

// The path FreeXL opens, in the system's 8-bit encoding. A path that this encoding cannot spell (a
// name outside the Windows code page) is read through a copy in the temporary folder.
QByteArray spelledPath(const QString &path, QTemporaryFile &copy)
{
    const QByteArray local = QFile::encodeName(path);
    if (QFile::decodeName(local) == path)
        return local;
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly) || !copy.open())
        return local;
    for (QByteArray piece; !(piece = original.read(1 << 20)).isEmpty();)
        if (copy.write(piece) != piece.size())
            return local;
    copy.close(); // the copy stays until the program ends
    return QFile::encodeName(copy.fileName());
}

// Opens the workbook at `path`: the outcome, and the handle when FreeXL opened it.
Outcome openWorkbook(const QString &path, const void **handle)
{
    if (!directoryNamesFit(path))
        return kUnreadable;
    static QTemporaryFile copy;
    const void *opened = nullptr;
    const int code = freexl_open(spelledPath(path, copy).constData(), &opened);
    if (code != FREEXL_OK)
        return outcomeOf(code);
    *handle = opened;
    unsigned int info = 0;
    if (freexl_get_info(*handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return kPasswordProtected;
    return kOk;
}

// The sheet names, after their count.
void writeNames(const void *handle, Output &out)
{
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    sheets = std::min(sheets, kMaxSheets);
    QStringList names;
    for (unsigned int i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) != FREEXL_OK)
            break;
        names.append(name ? QString::fromUtf8(name) : QString());
    }
    out.put<quint32>(quint32(names.size()));
    for (const QString &name : names)
        out.putText(name);
}

void writeCell(const SheetCell &cell, Output &out)
{
    out.put<quint8>(quint8(cell.kind));
    if (cell.kind == SheetCell::Kind::Text)
        out.putText(cell.text);
    else if (cell.kind == SheetCell::Kind::Number)
        out.put<double>(cell.number);
    else if (cell.kind == SheetCell::Kind::Date)
        out.put<qint64>(cell.date.toJulianDay());
}

// The rows of sheet `index`, then the end of the sheet and the outcome.
void writeRows(const void *handle, int index, Output &out)
{
    int code = freexl_select_active_worksheet(handle, (unsigned short)index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(handle, &rows, &columns);
    const unsigned int readColumns = std::min<unsigned int>(columns, kMaxColumns + 1);
    rows = std::min<unsigned int>(rows, kMaxRows + 1);
    SheetRow row;
    for (unsigned int r = 0; code == FREEXL_OK && r < rows; ++r) {
        row.clear();
        for (unsigned int c = 0; c < readColumns && code == FREEXL_OK; ++c) {
            FreeXL_CellValue value;
            code = freexl_get_cell_value(handle, r, (unsigned short)c, &value);
            SheetCell cell = code == FREEXL_OK ? cellOf(value) : SheetCell();
            if (cell.isEmpty())
                continue;
            row.resize(c);
            row.append(std::move(cell));
        }
        out.put<quint32>(quint32(row.size()));
        for (const SheetCell &cell : row)
            writeCell(cell, out);
    }
    out.put<quint32>(kEndOfSheet);
    out.put<qint32>(outcomeOf(code));
}

int usage()
{
    std::fputs("uso: corvalla_xls names <file> | corvalla_xls rows <indice del foglio> <file>\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareSystem();
    QCoreApplication app(argc, argv); // for the arguments in full on every system
    const QStringList arguments = QCoreApplication::arguments();
    const bool names = arguments.size() == 3 && arguments[1] == QLatin1String("names");
    bool ok = names;
    const int index =
        arguments.size() == 4 && arguments[1] == QLatin1String("rows") ? arguments[2].toInt(&ok) : -1;
    if (!ok || (!names && (index < 0 || index >= int(kMaxSheets))))
        return usage();

    Output out;
    const void *handle = nullptr;
    const Outcome opened = openWorkbook(arguments.last(), &handle);
    out.put<qint32>(opened);
    if (opened == kOk) {
        if (names)
            writeNames(handle, out);
        else
            writeRows(handle, index, out);
    }
    out.flush();
    if (handle)
        freexl_close(handle);
    return 0;
}
