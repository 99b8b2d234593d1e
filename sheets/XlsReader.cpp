#include "sheets/XlsReader.h"

#include "sheets/SheetLimits.h"

#include <QFile>
#include <freexl.h>

using namespace SheetLimits;

namespace {

Failure failureOf(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return Failure::of(QStringLiteral("Memoria insufficiente per leggere il file"));
    case FREEXL_FILE_NOT_FOUND:
        return Failure::of(QStringLiteral("Il file non si può aprire"));
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return damaged(QStringLiteral("non contiene una cartella di lavoro di Excel"));
    case FREEXL_UNSUPPORTED_CHARSET:
        return Failure::of(QStringLiteral("Il file usa una codifica dei caratteri non supportata"));
    default:
        return damaged(QStringLiteral("il formato Excel 97-2003 non si può leggere"));
    }
}

SheetCell cellOf(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return SheetCell::ofNumber(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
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

} // namespace

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

Result<std::shared_ptr<const SheetReader>> XlsReader::open(const QString &path)
{
    std::shared_ptr<XlsReader> reader(new XlsReader);
    const int opened = freexl_open(QFile::encodeName(path).constData(), &reader->m_handle);
    if (opened != FREEXL_OK)
        return failureOf(opened);
    unsigned int info = 0;
    if (freexl_get_info(reader->m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return passwordProtected();
    unsigned int sheets = 0;
    if (const int got = freexl_get_info(reader->m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets); got != FREEXL_OK)
        return failureOf(got);
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (const int got = freexl_get_worksheet_name(reader->m_handle, (unsigned short)i, &name);
            got != FREEXL_OK)
            return failureOf(got);
        reader->m_names.append(name ? QString::fromUtf8(name) : QString());
    }
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

Result<> XlsReader::read(int index, const RowSink &sink) const
{
    if (const int got = freexl_select_active_worksheet(m_handle, (unsigned short)index); got != FREEXL_OK)
        return failureOf(got);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int got = freexl_worksheet_dimensions(m_handle, &rows, &columns); got != FREEXL_OK)
        return failureOf(got);
    RowFeed feed(sink);
    // Columns past the limit fail only when one of them holds something.
    const unsigned int readColumns = std::min<unsigned int>(columns, kMaxColumns + 1);
    SheetRow row;
    for (unsigned int r = 0; r < rows; ++r) {
        row.clear();
        for (unsigned int c = 0; c < readColumns; ++c) {
            FreeXL_CellValue value;
            if (const int got = freexl_get_cell_value(m_handle, r, (unsigned short)c, &value);
                got != FREEXL_OK)
                return failureOf(got);
            SheetCell cell = cellOf(value);
            if (cell.isEmpty())
                continue;
            row.resize(c);
            row.append(std::move(cell));
        }
        if (!feed.add(row))
            return feed.result();
    }
    return feed.result();
}
