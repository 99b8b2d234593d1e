/*
 * Turns raw fixed-width records into the text lines of a result list, tests search texts against
 * records, orders rows and finds text in built lines. A LineBuilder walks its pieces: fixed texts
 * are copied, and fields are trimmed and fitted through Piece::shownOf, then decoded byte by byte
 * through a Windows-1252 table. KeptRows stores per row only the bytes keep() copies. It reads
 * them back through a second builder from kept(), whose pieces point into those bytes, so a line
 * is rebuilt only when asked for. Ordering uses LineChars to walk characters without building
 * strings.
 */
#include "storage/ListLines.h"

#include "storage/NativeFile.h"
#include "text/Cp1252.h"
#include "text/TextUtil.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Windows-1252 byte to character, built once from the shared converter.
const std::array<char16_t, 256> &cp1252Table()
{
    // All 256 byte values are decoded in one call on first use, so decoding a character later is a
    // table lookup.
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = fromCp1252(all);
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = text[i].unicode();
        return t;
    }();
    return table;
}

// The room a field takes among the kept bytes: its length byte and what its line shows of it.
int keptWidth(int width, int fit)
{
    // Width 30 with fit 10 takes 11 bytes (a length byte and at most 10 shown bytes); fit 0 keeps
    // the whole width, 31 bytes.
    return (fit > 0 ? std::min(width, fit) : width) + 1;
}

} // namespace

FieldBytes trimmedFieldBytes(const char *record, const FieldSpec &field)
{
    // The field's text starts one byte past its offset, with its length given by fixedTextLength;
    // an all-blank field gives size 0.
    const char *f = record + field.offset;
    const char *b = f + 1;
    const char *e = b + fixedTextLength(f, field.width);
    while (b < e && static_cast<unsigned char>(*b) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(e[-1]) <= 32)
        --e;
    return {b, int(e - b)};
}

// Fixed texts are decoded from UTF-8 once here. Each field adds its kept room to m_keptSize, the
// bytes keep() writes per row.
LineBuilder::LineBuilder(const RecordLayout &layout, const std::vector<LinePiece> &pieces)
{
    for (const LinePiece &p : pieces) {
        if (p.field < 0) {
            m_pieces.push_back({0, 0, 0, QString::fromUtf8(p.fixed), false});
        } else {
            const FieldSpec &f = layout.field(p.field);
            m_pieces.push_back({f.offset, f.width, p.width, QString(), true});
            m_keptSize += keptWidth(f.width, p.width);
        }
    }
}

// The characters of a record's line one by one, as LineBuilder::append writes them, without
// writing them anywhere.
class LineChars
{
public:
    LineChars(const std::vector<LineBuilder::Piece> &pieces, const char *record)
        : m_piece(pieces.data()), m_end(pieces.data() + pieces.size()), m_record(record)
    {
        // Sets up the first piece; with no pieces m_piece equals m_end, the size stays 0 and
        // next() returns -1 at once.
        enter();
    }

    // The next character, or -1 after the last one (so that a line sorts before its longer
    // continuations).
    int next()
    {
        // Skips pieces that show nothing (an empty fixed text, a blank field with fit 0). At the
        // end it keeps returning -1 without moving past m_end.
        while (m_at == m_size) {
            if (m_piece == m_end || ++m_piece == m_end)
                return -1;
            enter();
        }
        const int i = m_at++;
        if (!m_piece->isField)
            return m_piece->fixed[i].unicode();
        // Positions past `take` are the padding spaces up to the fitted size.
        return i < m_take ? (*m_table)[static_cast<unsigned char>(m_bytes[i])] : u' ';
    }

private:
    void enter()
    {
        m_at = 0;
        m_size = 0;
        if (m_piece == m_end)
            return;
        if (!m_piece->isField) {
            m_size = int(m_piece->fixed.size());
            return;
        }
        const LineBuilder::Piece::Shown shown = m_piece->shownOf(m_record);
        m_bytes = shown.data;
        m_take = shown.take;
        m_size = shown.size;
    }

    const std::array<char16_t, 256> *m_table = &cp1252Table();
    const LineBuilder::Piece *m_piece;
    const LineBuilder::Piece *m_end;
    const char *m_record;
    const char *m_bytes = nullptr;
    int m_take = 0;
    int m_size = 0;
    int m_at = 0;
};

// Equal codes go on. On the first differing pair (or a line's end), codes are folded and compared.
// If they still match ('a' against 'A'), the walk goes on. So "ab" against "AB" gives 0, and "ab"
// against "abc" is negative, because -1 sorts first.
int LineBuilder::compare(const char *a, const char *b) const
{
    LineChars x(m_pieces, a), y(m_pieces, b);
    for (;;) {
        const int cx = x.next(), cy = y.next();
        if (cx < 0 || cy < 0 || cx != cy) {
            const int fx = cx < 0 ? -1 : foldUpAZ(char16_t(cx)), fy = cy < 0 ? -1 : foldUpAZ(char16_t(cy));
            if (fx != fy || cx < 0)
                return fx - fy;
        }
    }
}

// Only the first `size` characters are written; a line shorter than that is padded with 0, which
// keeps it before its longer continuations, as compare does.
void LineBuilder::sortKey(const char *record, char16_t *key, int size) const
{
    LineChars chars(m_pieces, record);
    for (int i = 0; i < size; ++i) {
        const int c = chars.next();
        key[i] = c < 0 ? u'\0' : foldUpAZ(char16_t(c));
    }
}

LineBuilder::Piece::Shown LineBuilder::Piece::shownOf(const char *record) const
{
    // Kept bytes were trimmed when keep() stored them, so they are taken as they are rather than
    // trimmed again.
    const FieldBytes f = isKept ? FieldBytes{record + offset + 1, fixedTextLength(record + offset, width)}
                                : trimmedFieldBytes(record, FieldSpec{nullptr, offset, width});
    // With fit 10 and 4 bytes, take is 4 and size 10 (six padding spaces); with fit 0 and 7 bytes,
    // both are 7.
    const int take = fit > 0 ? std::min(f.size, fit) : f.size;
    return {f.data, take, std::max(take, fit)};
}

// Each field gets a fixed slot of keptWidth bytes whatever it takes, so the slots line up with the
// offsets kept() gives. The returned length counts fixed texts and fitted sizes: " - " plus a
// field fitted to 10 gives 13.
int LineBuilder::keep(const char *record, char *kept) const
{
    int length = 0;
    for (const Piece &p : m_pieces) {
        if (!p.isField) {
            length += int(p.fixed.size());
            continue;
        }
        const Piece::Shown f = p.shownOf(record);
        kept[0] = char(f.take);
        std::memcpy(kept + 1, f.data, size_t(f.take));
        kept += keptWidth(p.width, p.fit);
        length += f.size;
    }
    return length;
}

LineBuilder LineBuilder::kept() const
{
    // Moves each field to its slot among the kept bytes, in the same piece order keep() writes
    // them. Fields with fit 10 and fit 0 over width 30 get offsets 0 and 11, widths 10 and 30, and
    // keptSize 42. The fit is unchanged, so take is still cut the same way.
    LineBuilder over = *this;
    int offset = 0;
    for (Piece &p : over.m_pieces) {
        if (!p.isField)
            continue;
        p.offset = offset;
        p.width = keptWidth(p.width, p.fit) - 1;
        p.isKept = true;
        offset += p.width + 1;
    }
    over.m_keptSize = offset;
    return over;
}

void LineBuilder::append(const char *record, QString &out) const
{
    const std::array<char16_t, 256> &table = cp1252Table();
    for (const Piece &p : m_pieces) {
        if (!p.isField) {
            out += p.fixed;
            continue;
        }
        const auto [data, take, size] = p.shownOf(record);
        const qsizetype at = out.size();
        // The string grows once per field, and the decoded characters and padding are written
        // straight into it.
        out.resize(at + size);
        char16_t *d = reinterpret_cast<char16_t *>(out.data()) + at;
        for (int i = 0; i < take; ++i)
            d[i] = table[static_cast<unsigned char>(data[i])];
        std::fill(d + take, d + size, u' ');
    }
}

QString LineBuilder::line(const char *record) const
{
    QString line;
    line.reserve(200);
    append(record, line);
    return line;
}

TextCriteria::TextCriteria(const RecordLayout &layout, const std::vector<int> &fields,
                           const QStringList &texts)
{
    // Texts and fields pair by index, and extra entries of the longer list are ignored. A text of
    // only codes 32 or below adds no criterion.
    for (size_t i = 0; i < fields.size() && qsizetype(i) < texts.size(); ++i) {
        const QString &text = texts[qsizetype(i)];
        bool filled = false;
        for (const QChar c : text)
            filled = filled || c.unicode() > 32;
        if (!filled)
            continue;
        const FieldSpec &s = layout.field(fields[i]);
        Prepared p{s.offset, s.width, QByteArray(), true};
        // Records hold only Windows-1252 text: a character outside the page can never occur in
        // a field, so such a text matches nothing.
        for (qsizetype k = 0; k < text.size(); ++k) {
            const int b = cp1252Byte(text[k].unicode());
            if (b < 0 || text[k].isSurrogate()) {
                p.possible = false;
                break;
            }
            // The pattern is folded once here, so matching folds only the record side.
            p.pattern.append(foldDownAZ(char(b)));
        }
        m_filled.push_back(std::move(p));
    }
}

// An impossible text rejects the record at once. Each pattern is searched by a plain scan of the
// trimmed field, and a pattern longer than the field finds nothing.
bool TextCriteria::matches(const char *record) const
{
    for (const Prepared &p : m_filled) {
        if (!p.possible)
            return false;
        const FieldBytes f = trimmedFieldBytes(record, FieldSpec{nullptr, p.offset, p.width});
        const int n = int(p.pattern.size());
        const char *pat = p.pattern.constData();
        bool found = false;
        for (int i = 0; i + n <= f.size && !found; ++i) {
            int j = 0;
            while (j < n && foldDownAZ(f.data[i + j]) == pat[j])
                ++j;
            found = j == n;
        }
        if (!found)
            return false;
    }
    return true;
}

// m_source reads whole records on append; m_line reads the kept bytes of each row.
KeptRows::KeptRows(const LineBuilder &builder) : m_source(builder), m_line(builder.kept()) {}

void KeptRows::reserve(qsizetype rows)
{
    // Capped, so that a file grown beyond any real archive never asks for more than some hundreds
    // of MB.
    const size_t capped = size_t(std::clamp<qsizetype>(rows, 0, 2000000));
    // At the cap with keptSize 42, this is about 84 MB of kept bytes.
    m_kept.reserve(capped * size_t(m_line.keptSize()));
    m_records.reserve(capped);
    NativeFiles::preferHugePages(m_kept.data(), m_kept.capacity());
}

void KeptRows::append(qint64 index, const char *record)
{
    const size_t at = m_kept.size();
    // Every row takes exactly keptSize bytes at the end, so entry e starts at e * keptSize, as
    // keptOf computes.
    m_kept.resize(at + size_t(m_line.keptSize()));
    m_longest = std::max(m_longest, m_source.keep(record, m_kept.data() + at));
    m_records.push_back(index);
}

// Rebuilds the object around the same builder, dropping rows, order and the longest width.
void KeptRows::clear()
{
    *this = KeptRows(m_source);
}

QString KeptRows::lineAt(qsizetype row) const
{
    // Once sorted, a row maps through m_order to the entry where its bytes were appended.
    return m_line.line(keptOf(entry(row)));
}

ListRows KeptRows::toListRows() const
{
    ListRows rows;
    rows.reserve(m_records.size());
    for (qsizetype row = 0; row < size(); ++row)
        rows.push_back({lineAt(row), recordAt(row)});
    return rows;
}

void KeptRows::sort()
{
    // Most pairs differ within their first characters: those, folded, are written once per row,
    // big-endian so that a byte compare orders them as their codes, and decide; only rows that
    // share them all compare further, character by character. The keys are dropped once the
    // rows are in order.
    constexpr int kKey = 64;
    const size_t count = m_records.size();
    std::vector<char16_t> keys;
    keys.reserve(count * kKey);
    NativeFiles::preferHugePages(keys.data(), keys.capacity() * sizeof(char16_t));
    keys.resize(count * kKey);
    for (size_t e = 0; e < count; ++e) {
        char16_t *key = keys.data() + e * kKey;
        m_line.sortKey(keptOf(e), key, kKey);
        // Big-endian codes make memcmp order keys code by code.
        qToBigEndian<quint16>(key, kKey, key);
    }
    std::vector<qint32> order(count);
    for (size_t e = 0; e < count; ++e)
        order[e] = qint32(e);
    // Row indices are sorted rather than the kept bytes, which stay where they were appended.
    // Full-length compare settles only keys that are equal.
    std::stable_sort(order.begin(), order.end(), [this, &keys](qint32 a, qint32 b) {
        const int byKey = std::memcmp(keys.data() + size_t(a) * kKey, keys.data() + size_t(b) * kKey,
                                      kKey * sizeof(char16_t));
        if (byKey != 0)
            return byKey < 0;
        return m_line.compare(keptOf(size_t(a)), keptOf(size_t(b))) < 0;
    });
    m_order = std::move(order);
}

bool containsFoldedAZ(QStringView line, QStringView needle)
{
    // Only the line side is folded; the caller passes the needle folded already.
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    for (qsizetype i = 0; i + n <= line.size(); ++i) {
        qsizetype j = 0;
        while (j < n && foldDownAZ(line[i + j].unicode()) == needle[j].unicode())
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

int findInList(int count, const std::function<QStringView(int row)> &lineAt, int selected,
               const QString &needle, bool repeated)
{
    if (count <= 0 || needle.isEmpty())
        return -1;
    // With count 5 and selected 2, a repeated text examines rows 3, 4, 0, 1, 2. With selected 4,
    // it starts again at 0.
    const int start = repeated ? (selected + 1) % count : 0;
    for (int k = 0; k < count; ++k) {
        const int row = (start + k) % count;
        if (containsFoldedAZ(lineAt(row), needle))
            return row;
    }
    return -1;
}
