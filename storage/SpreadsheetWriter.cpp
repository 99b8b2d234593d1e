/*
 * Streams the workbook into a QIODevice through one byte buffer. Every piece first reserves its
 * worst-case size through room(), which flushes the buffer to the device when the piece does not
 * fit and enlarges it only for a piece bigger than the whole buffer; texts are encoded by
 * encodeInto straight into the reserved bytes. After the first failed device write m_ok stays
 * false and later flushes drop their bytes, so a caller learns of it from ok() or finish(). Calls
 * go writeHead, then beginRow, writeCell and endRow for each row, then finish.
 */
#include "storage/SpreadsheetWriter.h"

#include "text/SystemError.h"

#include "text/Cp1252.h"
#include "text/TextUtil.h"

#include <QIODevice>

#include <cstdio>
#include <cstring>

namespace {
// Bytes gathered before one device write; the buffer starts at this size and grows only for one
// piece larger than it.
constexpr qsizetype kBufferSize = 256 * 1024;
// Room kept for each UTF-16 unit of a text: a unit becomes at most "&#65533;" (a pair at most
// "&#1114111;"), plus the closing NUL that snprintf writes.
constexpr qsizetype kMaxBytesPerUnit = 10;

// Writes the Windows-1252 form of `text`, as markup text, at `out`; returns the new end.
// `out` has room for kMaxBytesPerUnit bytes per unit of `text`.
char *encodeInto(QStringView text, char *out)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p < end) {
        // Most texts are plain letters, digits and punctuation: copy those runs straight.
        while (p < end && *p >= 0x20 && *p < 0x7F && *p != '&' && *p != '<' && *p != '>')
            *out++ = char(*p++);
        // A run that reaches the end of the text leaves nothing to escape.
        if (p == end)
            break;
        // The unit that stopped the run: a markup character, a control character, or anything from
        // 0x7F up.
        char32_t cp = *p++;
        // Within printable ASCII only "&", "<" and ">" stop the run, and each becomes its entity.
        if (cp >= 0x20 && cp < 0x7F) {
            switch (cp) {
            case '&':
                std::memcpy(out, "&amp;", 5);
                out += 5;
                break;
            case '<':
                std::memcpy(out, "&lt;", 4);
                out += 4;
                break;
            case '>':
                std::memcpy(out, "&gt;", 4);
                out += 4;
                break;
            default:
                *out++ = char(cp);
                break;
            }
            continue;
        }
        if (QChar::isHighSurrogate(cp) && p < end && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(char16_t(cp), *p++);
        else if (QChar::isSurrogate(cp))
            cp = 0xFFFD; // a broken surrogate pair
        // From 0xA0 up, cp1252Byte gives the code page's byte or a negative value; below it
        // (controls, 0x7F and 0x80 to 0x9F) no byte is looked up. So "é" (U+00E9) becomes one
        // byte, while U+03A9 and a line break (U+000A) become "&#937;" and "&#10;".
        const int b = cp >= 0xA0 ? cp1252Byte(cp) : -1;
        if (b >= 0) {
            *out++ = char(b);
        } else {
            // Control characters (a line break above all) and characters outside the code page.
            out += std::snprintf(out, kMaxBytesPerUnit + 1, "&#%u;", unsigned(cp));
        }
    }
    // The caller works out the written length as the returned end minus the start it passed.
    return out;
}
} // namespace

// Uninitialized, since only the first m_used bytes are ever read.
SpreadsheetWriter::SpreadsheetWriter(QIODevice *device)
    : m_device(device), m_buffer(kBufferSize, Qt::Uninitialized)
{
}

SpreadsheetWriter::~SpreadsheetWriter() = default;

// After a flush m_used is 0, so the whole buffer is free. A cell of 30000 units reserves 300000
// bytes, more than the 262144 of the buffer, so the buffer grows to 300000 and keeps that size for
// the rest of the export.
void SpreadsheetWriter::room(qsizetype bytes)
{
    if (m_used + bytes <= m_buffer.size())
        return;
    flush();
    if (bytes > m_buffer.size())
        m_buffer.resize(bytes); // one very long text
}

void SpreadsheetWriter::raw(const char *bytes, qsizetype size)
{
    room(size);
    std::memcpy(m_buffer.data() + m_used, bytes, size_t(size));
    m_used += size;
}

void SpreadsheetWriter::text(QStringView t)
{
    // Reserves the worst case, ten bytes a unit, and then counts only the bytes encodeInto
    // actually wrote.
    room(t.size() * kMaxBytesPerUnit);
    char *const start = m_buffer.data() + m_used;
    m_used += encodeInto(t, start) - start;
}

void SpreadsheetWriter::flush()
{
    if (m_used == 0)
        return;
    // Cleared so that SystemError::last() reports this write's error, not an older one.
    SystemError::clear();
    // After the first failure the bytes are dropped unwritten, so m_errorNumber keeps the first
    // error. m_used is reset in both cases, so later pieces still find room.
    if (m_ok && m_device->write(m_buffer.constData(), m_used) != m_used) {
        m_ok = false;
        m_errorNumber = SystemError::last();
    }
    m_used = 0;
}

void SpreadsheetWriter::writeHead(QStringView sheetName, const QList<SpreadsheetColumn> &columns)
{
    raw("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">");
    raw("<head>");
    raw("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    raw("<!--[if gte mso 9]><xml>");
    raw("<x:ExcelWorkbook>");
    raw("<x:ExcelWorksheets>");
    raw("<x:ExcelWorksheet>");
    raw("<x:Name>");
    text(sheetName);
    raw("</x:Name>");
    raw("<x:WorksheetOptions>");
    raw("<x:Selected/>");
    raw("<x:Panes>");
    raw("<x:Pane>");
    raw("<x:Number>1</x:Number>");
    raw("<x:ActiveRow>3</x:ActiveRow>");
    raw("</x:Pane>");
    raw("</x:Panes>");
    raw("<x:ProtectContents>False</x:ProtectContents>");
    raw("<x:ProtectObjects>False</x:ProtectObjects>");
    raw("<x:ProtectScenarios>False</x:ProtectScenarios>");
    raw("</x:WorksheetOptions>");
    raw("</x:ExcelWorksheet>");
    raw("</x:ExcelWorksheets>");
    raw("</x:ExcelWorkbook>");
    raw("</xml><![endif]-->");
    raw("</head>");
    raw("<body>");
    raw("<table x:str>");
    raw("<tr>");
    for (const SpreadsheetColumn &c : columns) {
        raw("<td style=\"text-align: left; font-weight: bold;\" width=");
        // The width goes into the header cell as plain decimal digits.
        const QByteArray width = QByteArray::number(c.width);
        raw(width.constData(), width.size());
        raw(">");
        text(c.header);
        raw("</td>");
    }
    raw("</tr>");
}

void SpreadsheetWriter::beginRow()
{
    raw("<tr>");
}

// Writes the opening tag, the encoded text and the closing tag after one reservation.
void SpreadsheetWriter::writeCell(QStringView t)
{
    // Trimmed as a view: a big export must not copy every cell.
    const QStringView cell = trimBlanksView(t);
    static constexpr char open[] = "<td style=\"text-align: left;\">";
    static constexpr char close[] = "</td>";
    constexpr qsizetype openSize = sizeof(open) - 1, closeSize = sizeof(close) - 1;
    // Worst case for the whole cell: both tags plus ten bytes a unit of the trimmed text.
    room(openSize + cell.size() * kMaxBytesPerUnit + closeSize);
    char *out = m_buffer.data() + m_used;
    std::memcpy(out, open, openSize);
    out = encodeInto(cell, out + openSize);
    std::memcpy(out, close, closeSize);
    // m_used becomes the position just after the closing tag, which depends on how long the
    // encoded text came out.
    m_used = out + closeSize - m_buffer.constData();
}

void SpreadsheetWriter::endRow()
{
    raw("</tr>");
}

// To be called after the last row: closes the table and the document, and flushes. Because a
// failed flush clears m_ok for good, the result covers every earlier write too.
bool SpreadsheetWriter::finish()
{
    raw("</table>");
    raw("</body>");
    raw("</html>");
    flush();
    return m_ok;
}
