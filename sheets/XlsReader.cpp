#include "sheets/XlsReader.h"

#include "sheets/ChildProcess.h"
#include "sheets/SheetLimits.h"

#include <QFile>
#include <cerrno>
#include <cmath>
#include <freexl.h>

using namespace SheetLimits;

namespace {

// What the child tells besides FreeXL's own codes.
constexpr int kPasswordProtected = 1;
constexpr int kBadDirectory = 2;
constexpr quint32 kEndOfSheet = 0xFFFFFFFF;
constexpr quint32 kMaxTextBytes = 4 * kMaxCellChars;

Failure unreadable()
{
    return damaged(QStringLiteral("il formato Excel 97-2003 non si può leggere"));
}

Failure failureOf(int code)
{
    switch (code) {
    case kPasswordProtected:
        return passwordProtected();
    case FREEXL_INSUFFICIENT_MEMORY:
        return Failure::of(QStringLiteral("Memoria insufficiente per leggere il file"));
    case FREEXL_FILE_NOT_FOUND:
        return Failure::of(QStringLiteral("Il file non si può aprire"));
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return damaged(QStringLiteral("non contiene una cartella di lavoro di Excel"));
    case FREEXL_UNSUPPORTED_CHARSET:
        return Failure::of(QStringLiteral("Il file usa una codifica dei caratteri non supportata"));
    default:
        return unreadable();
    }
}

SheetCell cellOf(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return SheetCell::ofNumber(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        if (!std::isfinite(value.value.double_value)) // no number a sheet can hold
            return SheetCell();
        return SheetCell::ofNumber(value.value.double_value);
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

// In the child: opens the workbook, writes FreeXL's code (or one of ours), and on success gives
// the handle to `then`.
void openInChild(const QString &path, ChildOutput &out, const std::function<void(const void *)> &then)
{
    if (!directoryNamesFit(path)) {
        out.put<qint32>(kBadDirectory);
        return;
    }
    const void *handle = nullptr;
    int code = freexl_open(QFile::encodeName(path).constData(), &handle);
    unsigned int info = 0;
    if (code == FREEXL_OK && freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        code = kPasswordProtected;
    out.put<qint32>(code);
    if (code == FREEXL_OK)
        then(handle);
    // The child ends without closing the handle: its memory goes with it.
}

void writeText(ChildOutput &out, const QString &text)
{
    const QByteArray utf8 = text.left(kMaxCellChars + 1).toUtf8();
    out.put<quint32>(quint32(utf8.size()));
    out.write(utf8.constData(), utf8.size());
}

bool readText(ChildProcess &child, QString &text)
{
    quint32 size = 0;
    if (!child.get(size) || size > kMaxTextBytes)
        return false;
    QByteArray utf8(qsizetype(size), Qt::Uninitialized);
    if (!child.read(utf8.data(), utf8.size()))
        return false;
    text = QString::fromUtf8(utf8);
    return true;
}

// In the child: the sheet names, after their count.
void writeNames(const void *handle, ChildOutput &out)
{
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    sheets = std::min(sheets, 0xFFFFu);
    QStringList names;
    for (unsigned int i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) != FREEXL_OK)
            break;
        names.append(name ? QString::fromUtf8(name) : QString());
    }
    out.put<quint32>(quint32(names.size()));
    for (const QString &name : names)
        writeText(out, name);
}

// In the child: the rows of sheet `index`, each as its count of cells and the cells, then the
// end of the sheet and FreeXL's code. At most one row past the row limit is written: the parent
// fails on it when it holds something.
void writeRows(const void *handle, int index, ChildOutput &out)
{
    int code = freexl_select_active_worksheet(handle, (unsigned short)index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(handle, &rows, &columns);
    // Columns past the limit fail only when one of them holds something.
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
        for (const SheetCell &cell : row) {
            out.put<quint8>(quint8(cell.kind));
            if (cell.kind == SheetCell::Kind::Text)
                writeText(out, cell.text);
            else if (cell.kind == SheetCell::Kind::Number)
                out.put<double>(cell.number);
            else if (cell.kind == SheetCell::Kind::Date)
                out.put<qint64>(cell.date.toJulianDay());
        }
    }
    out.put<quint32>(kEndOfSheet);
    out.put<qint32>(code);
}

bool readCell(ChildProcess &child, SheetCell &cell)
{
    quint8 kind = 0;
    if (!child.get(kind))
        return false;
    switch (SheetCell::Kind(kind)) {
    case SheetCell::Kind::Text: {
        QString text;
        if (!readText(child, text))
            return false;
        cell = text.isEmpty() ? SheetCell() : SheetCell::ofText(text);
        return true;
    }
    case SheetCell::Kind::Number: {
        double number = 0;
        if (!child.get(number) || !std::isfinite(number))
            return false;
        cell = SheetCell::ofNumber(number);
        return true;
    }
    case SheetCell::Kind::Date: {
        qint64 day = 0;
        if (!child.get(day))
            return false;
        cell = SheetCell::ofDate(QDate::fromJulianDay(day));
        return cell.date.isValid();
    }
    case SheetCell::Kind::Empty:
        cell = SheetCell();
        return true;
    }
    return false;
}

// Starts the child on `path` and reads its code; a failure when FreeXL could not open the file.
Result<> startChild(ChildProcess &child, const QString &path,
                    const std::function<void(const void *, ChildOutput &)> &then)
{
    if (!child.start([&](ChildOutput &out) {
            openInChild(path, out, [&](const void *handle) { then(handle, out); });
        }))
        return Failure::ofSystem(errno);
    qint32 code = 0;
    if (!child.get(code))
        return unreadable();
    if (code != FREEXL_OK)
        return failureOf(code);
    return {};
}

} // namespace

Result<std::shared_ptr<const SheetReader>> XlsReader::open(const QString &path)
{
    ChildProcess child;
    if (Result<> started = startChild(child, path, writeNames); !started)
        return started.failure();
    std::shared_ptr<XlsReader> reader(new XlsReader);
    reader->m_path = path;
    quint32 count = 0;
    if (!child.get(count) || count > 0xFFFF)
        return unreadable();
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        if (!readText(child, name))
            return unreadable();
        reader->m_names.append(name);
    }
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

Result<> XlsReader::read(int index, const RowSink &sink) const
{
    ChildProcess child;
    const auto rows = [index](const void *handle, ChildOutput &out) { writeRows(handle, index, out); };
    if (Result<> started = startChild(child, m_path, rows); !started)
        return started;
    RowFeed feed(sink);
    for (;;) {
        quint32 size = 0;
        if (!child.get(size))
            return unreadable();
        if (size == kEndOfSheet) {
            qint32 code = 0;
            if (!child.get(code))
                return unreadable();
            return code == FREEXL_OK ? feed.result() : failureOf(code);
        }
        if (size > quint32(kMaxColumns) + 1)
            return unreadable();
        SheetRow row(size);
        for (SheetCell &cell : row)
            if (!readCell(child, cell))
                return unreadable();
        if (!feed.add(std::move(row)))
            return feed.result(); // the child is ended as `child` goes
    }
}
