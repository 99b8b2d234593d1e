#include "sheets/CsvReader.h"

#include "sheets/SheetLimits.h"

#include <QFileInfo>
#include <array>
#include <optional>

using namespace SheetLimits;

namespace {

constexpr int kSampleLines = 20;

// The fields and rows of a text, piece by piece: a small machine that keeps its place between
// pieces, so that a quoted field may span them.
class CsvParser
{
public:
    CsvParser(QChar separator, RowFeed &feed) : m_separator(separator), m_feed(feed) {}

    // False when reading must stop (the sink asked to, or a limit was passed).
    bool feed(QStringView text);
    bool finish();

private:
    bool endField();
    bool endRow();

    const QChar m_separator;
    RowFeed &m_feed;
    SheetRow m_row;
    QString m_field;
    int m_pendingEmpty = 0;   // empty fields not yet added to m_row
    bool m_quoted = false;    // inside a quoted field
    bool m_quoteSeen = false; // a quote just closed a quoted part, or doubles one
    bool m_lineStarted = false;
    bool m_skipLf = false; // a CR just ended a line
};

bool CsvParser::endField()
{
    if (m_field.isEmpty()) {
        m_pendingEmpty = std::min(m_pendingEmpty + 1, kMaxColumns + 1);
    } else {
        if (m_row.size() + m_pendingEmpty >= kMaxColumns) {
            m_feed.fail(tooManyColumns());
            return false;
        }
        m_row.resize(m_row.size() + m_pendingEmpty);
        m_pendingEmpty = 0;
        m_row.append(SheetCell::ofText(m_field));
        m_field.clear();
    }
    m_quoteSeen = false;
    return true;
}

bool CsvParser::endRow()
{
    if (!endField())
        return false;
    const bool go = m_feed.add(std::move(m_row));
    m_row = SheetRow();
    m_pendingEmpty = 0;
    m_lineStarted = false;
    return go;
}

bool CsvParser::feed(QStringView text)
{
    for (const QChar c : text) {
        if (m_skipLf) {
            m_skipLf = false;
            if (c == QLatin1Char('\n'))
                continue;
        }
        if (m_quoted) {
            if (c == QLatin1Char('"')) {
                m_quoted = false;
                m_quoteSeen = true;
            } else if (c == QLatin1Char('\r')) {
                m_field += QLatin1Char('\n'); // a line break inside a field is kept as LF
                m_skipLf = true;
            } else {
                m_field += c;
            }
        } else if (c == QLatin1Char('"') && (m_quoteSeen || m_field.isEmpty())) {
            // Opens a quoted field, or continues it after a doubled quote.
            if (m_quoteSeen)
                m_field += c;
            m_quoted = true;
            m_quoteSeen = false;
        } else if (c == m_separator) {
            if (!endField())
                return false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            m_skipLf = c == QLatin1Char('\r');
            if (!endRow())
                return false;
            continue;
        } else {
            m_field += c; // text after a closing quote, or a quote inside an unquoted field
            m_quoteSeen = false;
        }
        m_lineStarted = true;
        if (m_field.size() > kMaxCellChars) {
            m_feed.fail(cellTooBig());
            return false;
        }
    }
    return true;
}

bool CsvParser::finish()
{
    return m_lineStarted || m_quoted ? endRow() : true;
}

} // namespace

QChar CsvReader::separatorOf(QStringView head)
{
    // For each candidate, its count outside quotes on each of the first lines.
    static const QChar candidates[] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    QList<std::array<int, 3>> lines(1, {0, 0, 0});
    bool quoted = false;
    for (qsizetype i = 0; i < head.size() && lines.size() <= kSampleLines; ++i) {
        const QChar c = head[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (c == QLatin1Char('\r') && i + 1 < head.size() && head[i + 1] == QLatin1Char('\n'))
                ++i;
            lines.append({0, 0, 0});
        } else if (!quoted) {
            for (int k = 0; k < 3; ++k)
                lines.last()[k] += c == candidates[k];
        }
    }
    // A last line cut short by the end of the sample, or left empty by the last line end, does not
    // count.
    if (lines.size() > 1)
        lines.removeLast();
    // The candidate found on the most lines with the first line's count wins; the first line's
    // count breaks a tie, then the order above.
    int best = 0, bestLines = 0, bestCount = 0;
    for (int k = 0; k < 3; ++k) {
        const int first = lines.first()[k];
        if (first == 0)
            continue;
        int same = 0;
        for (const auto &line : lines)
            same += line[k] == first;
        if (same > bestLines || (same == bestLines && first > bestCount)) {
            best = k;
            bestLines = same;
            bestCount = first;
        }
    }
    return candidates[best];
}

Result<std::shared_ptr<const SheetReader>> CsvReader::open(const QString &path)
{
    const Result<TextFile::Encoding> encoding = TextFile::detect(path);
    if (!encoding)
        return encoding.failure();
    std::shared_ptr<CsvReader> reader(new CsvReader);
    reader->m_path = path;
    reader->m_name = QFileInfo(path).completeBaseName();
    reader->m_encoding = *encoding;
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

Result<> CsvReader::read(int, const RowSink &sink) const
{
    RowFeed feed(sink);
    std::optional<CsvParser> parser;
    const Result<> read = TextFile::read(m_path, m_encoding, [&](QStringView piece) {
        if (!parser)
            parser.emplace(separatorOf(piece.left(64 * 1024)), feed);
        return parser->feed(piece);
    });
    if (!read)
        return read;
    if (parser && !feed.failed())
        parser->finish();
    return feed.result();
}
