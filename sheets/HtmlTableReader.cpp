/*
 * Reads the table cells of an HTML file as sheet rows, one character at a time.
 * HtmlTableReader::open reads the first 64 KiB to settle the encoding and the sheet name. read
 * streams the decoded text through HtmlParser: feed routes each character by state (text, tag,
 * comment, reference, raw text), and endTag opens and closes cells and rows. A cell's text
 * collects in m_cell; endCell turns it into a SheetCell, padding skipped empty cells, and endRow
 * hands the row to the RowFeed. Any false return, from a limit or from the feed, stops reading at
 * once.
 */
#include "sheets/HtmlTableReader.h"

#include "sheets/SheetLimits.h"
#include "text/Cp1252.h"

#include "text/SystemError.h"
#include <QFile>
#include <QFileInfo>

using namespace SheetLimits;

namespace {

// Only the text of a tag beyond this length is dropped; the tag is still followed for quotes and
// its closing ">".
constexpr qsizetype kMaxTagChars = 4096;
constexpr qsizetype kMaxReferenceChars = 32;

// A small tolerant reader of an HTML document's tables, piece by piece: a machine that keeps its
// place between pieces.
class HtmlParser
{
public:
    explicit HtmlParser(RowFeed &feed) : m_feed(feed) {}

    // False when reading must stop (the sink asked to, or a limit was passed).
    bool feed(QStringView text);
    bool finish();

private:
    enum class State
    {
        Text,
        Tag,
        Comment,
        Reference,
        RawText // the content of <style> or <script>, up to its end tag
    };

    bool text(QChar c);
    void add(QStringView s);
    bool tag(QChar c);
    bool comment(QChar c);
    bool rawText(QChar c);
    bool endTag();
    bool endCell();
    bool endRow();

    RowFeed &m_feed;
    State m_state = State::Text;
    QString m_tag; // between "<" and ">"
    QChar m_quote; // the quote of the attribute value the tag is in, if any
    bool m_afterEquals = false;
    QString m_reference; // after "&"
    // Always lowercase, since it is built from a lowercased name; rawText compares lowercased
    // input against it.
    QString m_rawEnd;    // the end tag RawText waits for, as "</style"
    // How many leading characters of m_rawEnd the latest input has matched.
    qsizetype m_rawMatched = 0;
    int m_dashes = 0; // dashes just seen in a comment
    // True just after "<!--", so that a "[" right there is seen as a conditional comment.
    bool m_commentStart = false;

    SheetRow m_row;
    // Empty cells seen since the last non-empty one. They become padding only when a non-empty
    // cell follows, so trailing empty cells never enter the row.
    int m_pendingEmpty = 0;
    bool m_inRow = false;
    bool m_inCell = false;
    QString m_cell;
    bool m_space = false; // blanks seen in the cell since its last character
    bool m_full = false;  // the cell passed the size limit
};

bool HtmlParser::feed(QStringView input)
{
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        bool go = true;
        switch (m_state) {
        case State::Text:
            go = text(c);
            break;
        case State::Tag:
            go = tag(c);
            break;
        case State::Comment:
            go = comment(c);
            break;
        case State::RawText:
            go = rawText(c);
            break;
        case State::Reference:
            // Letters, digits and "#" gather the reference up to kMaxReferenceChars; any other
            // character ends it. With ";" it is decoded, and an unknown name is kept as written
            // with its ";". Otherwise "&" and the gathered text go to the cell and the ending
            // character is read as text in its turn, so in "&x<td>" the "<" still opens a tag.
            if ((c.isLetterOrNumber() || c == QLatin1Char('#')) && m_reference.size() < kMaxReferenceChars) {
                m_reference += c;
                break;
            }
            m_state = State::Text;
            if (c == QLatin1Char(';')) {
                const QString decoded = HtmlTableReader::decodeReference(m_reference);
                add(decoded.isEmpty() ? QStringLiteral("&") + m_reference + QLatin1Char(';') : decoded);
            } else {
                add(QStringLiteral("&") + m_reference); // not a reference: its text
                go = text(c);
            }
            break;
        }
        if (!go)
            return false;
        // Checked after every character, so a cell over kMaxCellChars stops the whole read as soon
        // as it passes the limit.
        if (m_full) {
            m_feed.fail(cellTooBig());
            return false;
        }
    }
    return true;
}

bool HtmlParser::text(QChar c)
{
    if (c == QLatin1Char('<')) {
        m_state = State::Tag;
        m_tag.clear();
        m_quote = QChar();
        m_afterEquals = false;
    } else if (c == QLatin1Char('&')) {
        m_state = State::Reference;
        m_reference.clear();
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\f')) {
        // Blanks only set m_space instead of adding text, so a run of them becomes at most one
        // space in add.
        m_space = true;
    } else {
        add(QStringView(&c, 1));
    }
    return true;
}

// Adds text to the open cell: blanks before it become one space, unless the cell is empty so far.
void HtmlParser::add(QStringView s)
{
    if (!m_inCell)
        return;
    // Example: " a \n b" gives "a b": the leading blanks find the cell empty, and the run between
    // the letters becomes one space. After a <br> (a trailing "\n") no space is put either.
    if (m_space && !m_cell.isEmpty() && !m_cell.endsWith(QLatin1Char('\n')))
        m_cell += QLatin1Char(' ');
    m_space = false;
    m_cell += s;
    m_full = m_cell.size() > kMaxCellChars;
}

bool HtmlParser::tag(QChar c)
{
    // Only a letter, "/", "!" or "?" right after "<" starts a tag. In "a < b" the "<" is added as
    // text and the blank after it is read as text, giving "a < b".
    if (m_tag.isEmpty() && !c.isLetter() && c != QLatin1Char('/') && c != QLatin1Char('!') &&
        c != QLatin1Char('?')) {
        // A "<" that opens no tag is text.
        m_state = State::Text;
        add(QStringLiteral("<"));
        return text(c);
    }
    // A quote opens an attribute value only after "=" (blanks between are allowed), and inside the
    // value a ">" does not end the tag.
    if (!m_quote.isNull()) {
        if (c == m_quote)
            m_quote = QChar();
    } else if (c == QLatin1Char('>')) {
        m_state = State::Text;
        return endTag();
    } else if ((c == QLatin1Char('"') || c == QLatin1Char('\'')) && m_afterEquals) {
        m_quote = c;
    } else if (c == QLatin1Char('=')) {
        m_afterEquals = true;
    } else if (!c.isSpace()) {
        m_afterEquals = false;
    }
    // Appended after the checks above, so the closing ">" never enters m_tag.
    if (m_tag.size() < kMaxTagChars)
        m_tag += c;
    // Only the exact start "<!--" enters Comment. Other "<!" tags, such as a doctype, end at their
    // ">" as tags whose names endTag ignores.
    if (m_tag == QLatin1String("!--")) {
        m_state = State::Comment;
        m_commentStart = true;
        m_dashes = 0;
    }
    return true;
}

bool HtmlParser::comment(QChar c)
{
    if (m_commentStart && c == QLatin1Char('[')) {
        // A conditional comment, "<!--[if gte mso 9]>": only its opening is skipped, as a tag,
        // and what it holds is read.
        m_state = State::Tag;
        // The tag text becomes "!--[", so endTag meets a name it does not know and the content
        // after the ">" is read as usual.
        m_tag += c;
        return true;
    }
    m_commentStart = false;
    // The ">" is tested against the dashes seen before it, and only then is the count updated. So
    // "<!-- a -->" ends at its ">", while a ">" after fewer than two dashes stays inside the
    // comment.
    if (c == QLatin1Char('>') && m_dashes >= 2)
        m_state = State::Text;
    m_dashes = c == QLatin1Char('-') ? m_dashes + 1 : 0;
    return true;
}

bool HtmlParser::rawText(QChar c)
{
    // The match is case-insensitive, so "</STYLE" also ends <style>. On a mismatch the match
    // restarts at 1 when the character is "<", the first of m_rawEnd, so "<</style" still matches.
    if (c.toLower() == m_rawEnd[m_rawMatched]) {
        if (++m_rawMatched == m_rawEnd.size()) {
            // From here the rest of the end tag up to ">" is read as a tag, with m_tag already
            // holding "/style" or "/script".
            m_state = State::Tag;
            m_tag = m_rawEnd.mid(1);
            m_quote = QChar();
            m_afterEquals = false;
        }
    } else {
        m_rawMatched = c == QLatin1Char('<') ? 1 : 0;
    }
    return true;
}

bool HtmlParser::endTag()
{
    qsizetype end = 0;
    // The name ends at the first blank, or at a "/" after its first character: "br/" gives "br",
    // while "/td" keeps its slash.
    while (end < m_tag.size() && !m_tag[end].isSpace() && (end == 0 || m_tag[end] != QLatin1Char('/')))
        ++end;
    const QString name = m_tag.left(end).toLower();
    if (name == QLatin1String("tr") || name == QLatin1String("/tr") || name == QLatin1String("/table") ||
        name == QLatin1String("table")) {
        // A tr or table tag, or the end of either, closes the open cell and row; only <tr> leaves
        // a row open for the cells that follow.
        if (!endRow())
            return false;
        m_inRow = name == QLatin1String("tr");
    } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
        // A <td> or <th> first ends any cell still open, so "<td>a<td>b" gives two cells; it also
        // opens a row even without a <tr>.
        if (!endCell())
            return false;
        m_inRow = true;
        m_inCell = true;
    } else if (name == QLatin1String("/td") || name == QLatin1String("/th")) {
        return endCell();
    } else if (name == QLatin1String("br") && m_inCell) {
        m_cell += QLatin1Char('\n');
        m_space = false;
    } else if ((name == QLatin1String("style") || name == QLatin1String("script")) &&
               !m_tag.endsWith(QLatin1Char('/'))) {
        m_state = State::RawText;
        m_rawEnd = QStringLiteral("</") + name;
        m_rawMatched = 0;
    }
    return true;
}

bool HtmlParser::endCell()
{
    if (!m_inCell)
        return true;
    m_inCell = false;
    m_space = false;
    if (m_cell.isEmpty()) {
        // Capped at kMaxColumns + 1 so the count stays bounded however many empty cells follow.
        m_pendingEmpty = std::min(m_pendingEmpty + 1, kMaxColumns + 1);
        return true;
    }
    // Example: with row [a] and 2 pending, a cell "b" makes [a, empty, empty, b]. The check fails
    // once the new cell would land beyond column kMaxColumns.
    if (m_row.size() + m_pendingEmpty >= kMaxColumns) {
        m_feed.fail(tooManyColumns());
        return false;
    }
    m_row.resize(m_row.size() + m_pendingEmpty);
    m_pendingEmpty = 0;
    m_row.append(SheetCell::ofText(m_cell));
    m_cell.clear();
    return true;
}

bool HtmlParser::endRow()
{
    if (!endCell())
        return false;
    // Without an open row nothing is sent, so "</tr></table>" yields one row, not a second empty
    // one.
    if (!m_inRow)
        return true;
    m_inRow = false;
    m_pendingEmpty = 0;
    const bool go = m_feed.add(std::move(m_row));
    m_row = SheetRow();
    return go;
}

bool HtmlParser::finish()
{
    // A reference cut off by the end of the text is kept as its text; endRow then sends the last
    // row if one is still open.
    if (m_state == State::Reference) {
        m_state = State::Text;
        add(QStringLiteral("&") + m_reference);
    }
    return endRow();
}

// Names compare case-sensitively, so "Eacute" and "eacute" are separate entries. "nbsp" gives a
// plain space that add puts straight into the cell, not through m_space, so "&nbsp;&nbsp;" keeps
// two spaces, even at a cell's start.
struct NamedEntity
{
    const char *name;
    char16_t character;
};

// The entities of markup and those an Italian text may carry.
constexpr NamedEntity kEntities[] = {
    {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
    {"nbsp", ' '},    {"agrave", 0xE0}, {"aacute", 0xE1}, {"egrave", 0xE8}, {"eacute", 0xE9},
    {"igrave", 0xEC}, {"iacute", 0xED}, {"ograve", 0xF2}, {"oacute", 0xF3}, {"ugrave", 0xF9},
    {"uacute", 0xFA}, {"Agrave", 0xC0}, {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Igrave", 0xCC},
    {"Ograve", 0xD2}, {"Ugrave", 0xD9}, {"euro", 0x20AC}, {"laquo", 0xAB},  {"raquo", 0xBB},
    {"deg", 0xB0},    {"ordm", 0xBA},   {"ordf", 0xAA},   {"copy", 0xA9},   {"middot", 0xB7},
    {"ccedil", 0xE7}, {"uuml", 0xFC},   {"ouml", 0xF6},   {"auml", 0xE4},   {"ntilde", 0xF1},
};

} // namespace

QString HtmlTableReader::decodeReference(QStringView reference)
{
    if (reference.startsWith(QLatin1Char('#'))) {
        // "#937" is read as decimal and "#x3A9" as hex. toUInt fails when no digits follow ("#",
        // "#x") or another character does, and the empty result makes callers keep the text as
        // written.
        const bool hex =
            reference.size() > 1 && (reference[1] == QLatin1Char('x') || reference[1] == QLatin1Char('X'));
        bool ok = false;
        const uint code = reference.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return QString();
        // Zero, codes beyond the Unicode range and surrogate halves give U+FFFD.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString(QChar(QChar::ReplacementCharacter));
        // Example: "#128" gives the euro sign.
        if (code >= 0x80 && code <= 0x9F) // as browsers do: the Windows-1252 character of that byte
            return fromCp1252(QByteArray(1, char(code)));
        const char32_t c32 = code;
        return QString::fromUcs4(&c32, 1);
    }
    // A linear, case-sensitive search of kEntities.
    for (const NamedEntity &e : kEntities)
        if (reference == QLatin1String(e.name))
            return QString(QChar(e.character));
    return QString();
}

namespace {

// The sheet name the workbook's head gives (<x:Name>), or an empty text.
QString nameIn(const QByteArray &head, TextFile::Encoding encoding)
{
    // The bytewise lowercase keeps every offset, so positions found in `lower` apply to `head`; 8
    // is the length of "<x:name>". At most 1000 bytes of the name are taken.
    const QByteArray lower = head.toLower();
    const qsizetype open = lower.indexOf("<x:name>");
    const qsizetype close = open < 0 ? -1 : lower.indexOf("</x:name>", open);
    if (close < 0)
        return QString();
    const QByteArray raw = head.mid(open + 8, std::min<qsizetype>(close - open - 8, 1000));
    const QString text = encoding == TextFile::Encoding::Cp1252 ? fromCp1252(raw) : QString::fromUtf8(raw);
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each "&" up to the next ";" is tried as a reference: "A&amp;B" gives "A&B". An "&" whose
        // text decodes to nothing is kept, and reading goes on at the next character.
        const qsizetype semicolon = text[i] == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        const QString decoded =
            semicolon > i ? HtmlTableReader::decodeReference(QStringView(text).mid(i + 1, semicolon - i - 1))
                          : QString();
        if (decoded.isEmpty()) {
            name += text[i];
        } else {
            name += decoded;
            i = semicolon;
        }
    }
    return name.trimmed();
}

} // namespace

Result<std::shared_ptr<const SheetReader>> HtmlTableReader::open(const QString &path)
{
    QFile file(path);
    // Cleared first, so that last() reports the error of this open.
    SystemError::clear();
    if (!file.open(QIODevice::ReadOnly))
        return Failure::ofSystem(SystemError::last());
    // This head serves both the encoding declaration and the <x:Name>; a name past the first 64
    // KiB is not found.
    const QByteArray head = file.read(64 * 1024);
    file.close();
    std::shared_ptr<HtmlTableReader> reader(new HtmlTableReader);
    reader->m_path = path;
    // An encoding the document declares wins; detect runs only when none is declared.
    if (const std::optional<TextFile::Encoding> declared = TextFile::declaredInHtml(head)) {
        reader->m_encoding = *declared;
    } else {
        const Result<TextFile::Encoding> found = TextFile::detect(path);
        if (!found)
            return found.failure();
        reader->m_encoding = *found;
    }
    reader->m_name = nameIn(head, reader->m_encoding);
    if (reader->m_name.isEmpty())
        reader->m_name = QFileInfo(path).completeBaseName();
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

Result<> HtmlTableReader::read(int, const RowSink &sink) const
{
    RowFeed feed(sink);
    HtmlParser parser(feed);
    const Result<> read =
        TextFile::read(m_path, m_encoding, [&](QStringView piece) { return parser.feed(piece); });
    if (!read)
        return read;
    // finish is skipped after a failure, so no row is sent after it. A failed file read returns
    // before this point.
    if (!feed.failed())
        parser.finish();
    return feed.result();
}
