/*
 * Reads .xlsx workbooks in two phases. open() follows the package relationships to the workbook
 * part, reads its sheet list and 1904 flag, maps each sheet's relationship id to a worksheet part,
 * then loads the date flag of each cell style and every shared string into the reader; the zip is
 * closed when open() returns. read() reopens the package by path and streams one worksheet part:
 * each <row> goes through readRow and readCell, which look up the shared strings and date styles
 * through a SheetContext of references to the reader's members. Skipped row numbers become empty
 * rows before the rows reach the sink.
 */
#include "sheets/XlsxReader.h"

#include "sheets/SheetLimits.h"
#include "sheets/XmlParts.h"
#include "sheets/ZipPackage.h"

#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

using namespace SheetLimits;
using XmlParts::attribute;

namespace {

// The highest column a reference may spell: columnOf returns 0 past it, so a long run of letters
// cannot overflow the int.
constexpr int kMaxExcelColumn = 16384;

// A part's target in a relationship part, as a path inside the package: relative to the folder of
// the part that points to it, or from the package's root when it starts with "/".
QString resolvePart(const QString &folder, QStringView target)
{
    // For example, folder "xl/worksheets" with target "../styles.xml" gives "xl/styles.xml", and
    // target "/xl/a.xml" ignores the folder.
    QStringList parts = target.startsWith(QLatin1Char('/'))
                            ? QStringList()
                            : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &piece : target.toString().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." above the package root is dropped instead of failing.
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(QLatin1Char('/'));
}

QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    // "xl/workbook.xml" gives "xl"; a name without a slash, or the empty package name, gives an
    // empty folder.
    return slash < 0 ? QString() : part.left(slash);
}

struct Relationship
{
    // `part` already resolved to a path inside the package.
    QString id, type, part;
};

// The relationships of `part` (from its .rels part, when there is one).
Result<QList<Relationship>> relationshipsOf(ZipPackage &zip, const QString &part)
{
    const QString folder = folderOf(part);
    // Part "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name of the package
    // itself gives "_rels/.rels".
    const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                         QStringLiteral("_rels/") + part.mid(folder.isEmpty() ? 0 : folder.size() + 1) +
                         QStringLiteral(".rels");
    // A part without a .rels part has no relationships; callers then fall back to the conventional
    // part names.
    if (!zip.contains(rels))
        return QList<Relationship>();
    const Result<QByteArray> bytes = zip.readPart(rels);
    if (!bytes)
        return bytes.failure();
    QList<Relationship> found;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        // External targets name no part inside the package, so they are left out.
        if (attribute(xml, QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        found.append({attribute(xml, QLatin1String("Id")).toString(),
                      attribute(xml, QLatin1String("Type")).toString(),
                      resolvePart(folder, attribute(xml, QLatin1String("Target")))});
    }
    if (xml.hasError())
        return brokenXml();
    return found;
}

QString partOfType(const QList<Relationship> &rels, QLatin1StringView typeEnd, const QString &fallback)
{
    // The first relationship whose type ends with `typeEnd` wins; the fallback is used when none
    // matches.
    for (const Relationship &r : rels)
        if (r.type.endsWith(typeEnd))
            return r.part;
    return fallback;
}

// Excel writes a character XML cannot hold, or a line end it must keep, as "_xHHHH_".
QString unescapeExcel(QString text)
{
    qsizetype at = text.indexOf(QLatin1String("_x"));
    // A full escape needs seven characters from `at`, so a trailing "_x12" is left as it is.
    while (at >= 0 && at + 7 <= text.size()) {
        bool ok = false;
        const uint code = QStringView(text).mid(at + 2, 4).toUInt(&ok, 16);
        if (ok && text[at + 6] == QLatin1Char('_')) {
            text.replace(at, 7, QChar(char16_t(code)));
            // The search resumes after the inserted character, so "_x005F_x0041_" becomes
            // "_x0041_": the escaped underscore does not start a new escape.
            at = text.indexOf(QLatin1String("_x"), at + 1);
        } else {
            // Not four hex digits followed by "_": skip past this "_x" only.
            at = text.indexOf(QLatin1String("_x"), at + 2);
        }
    }
    return text;
}

// The text of a shared or inline text (<si> or <is>, just started): its <t> texts, those of rich
// text runs included, and not the phonetic hints of <rPh>.
Result<QString> richText(QXmlStreamReader &xml)
{
    QString text;
    // Depth starts at 1 for the element already started; elementText and skipCurrentElement
    // consume their own end tags, so only other children such as <r> change it.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                const Result<QString> t = XmlParts::elementText(xml);
                if (!t)
                    return t.failure();
                text += *t;
                // The limit is checked as runs accumulate, so many small runs cannot build a text
                // past it.
                if (text.size() > kMaxCellChars)
                    return cellTooBig();
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // The escape scan only runs when "_x" appears at all.
    return text.contains(QLatin1String("_x")) ? unescapeExcel(text) : text;
}

} // namespace

namespace {

Result<XlsxReader::SharedStrings> readSharedStrings(ZipPackage &zip, const QString &part)
{
    XlsxReader::SharedStrings strings;
    if (!zip.contains(part))
        return strings;
    // Streamed through the device rather than read whole, since this part can be large.
    Result<std::unique_ptr<ZipPartDevice>> device = zip.openPart(part);
    if (!device)
        return device.failure();
    QXmlStreamReader xml(device.value().get());
    // Offsets into the single text block: the texts "ab", "" and "c" give text "abc" and starts
    // [0, 2, 2, 3], so count() is 3. A missing part leaves starts empty and count() 0.
    strings.starts.append(0);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si"))
            continue;
        const Result<QString> text = richText(xml);
        if (!text)
            return text.failure();
        strings.text += *text;
        strings.starts.append(strings.text.size());
    }
    if (xml.hasError())
        return XmlParts::failureOf(xml, device.value().get());
    return strings;
}

// For each cell style (<cellXfs>), whether its number format shows a date.
Result<QList<bool>> readDateStyles(ZipPackage &zip, const QString &part)
{
    QList<bool> dateStyles;
    if (!zip.contains(part))
        return dateStyles;
    const Result<QByteArray> bytes = zip.readPart(part);
    if (!bytes)
        return bytes.failure();
    // Custom formats are collected first and resolved only after the whole part is read, so their
    // order relative to <cellXfs> does not matter.
    QHash<int, bool> customIsDate;
    QList<int> styleFormats;
    bool inCellXfs = false;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.name() == QLatin1String("numFmt")) {
            customIsDate.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                                XlsxReader::isDateFormat(attribute(xml, QLatin1String("formatCode"))));
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            styleFormats.append(attribute(xml, QLatin1String("numFmtId")).toInt());
        }
    }
    if (xml.hasError())
        return brokenXml();
    for (int id : styleFormats) {
        // Built-in format ids 14 to 22 and 45 to 47 count as dates unless a <numFmt> redefines the
        // same id.
        const bool builtInDate = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
        dateStyles.append(customIsDate.contains(id) ? customIsDate.value(id) : builtInDate);
    }
    return dateStyles;
}

struct Workbook
{
    QStringList names;
    QStringList ids;
    bool date1904 = false;
};

Result<Workbook> readWorkbook(ZipPackage &zip, const QString &part)
{
    const Result<QByteArray> bytes = zip.readPart(part);
    if (!bytes)
        return bytes.failure();
    Workbook book;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView d = attribute(xml, QLatin1String("date1904"));
            // Both "1" and "true" turn on the 1904 system; any other value, or no attribute,
            // leaves the 1900 system.
            book.date1904 = d == QLatin1String("1") || d == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            // The relationship id is the "id" attribute in a namespace whose URI contains
            // "relationships", whatever prefix it uses.
            QString id;
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == QLatin1String("id") &&
                    a.namespaceUri().contains(QLatin1String("relationships")))
                    id = a.value().toString();
            book.names.append(attribute(xml, QLatin1String("name")).toString());
            // names and ids stay parallel: one entry per <sheet>, with an empty id when none is
            // found.
            book.ids.append(id);
        }
    }
    if (xml.hasError())
        return brokenXml();
    return book;
}

} // namespace

Result<std::shared_ptr<const SheetReader>> XlsxReader::open(const QString &path)
{
    ZipPackage zip(path);
    if (Result<> opened = zip.open(); !opened)
        return opened.failure();
    // The package's own relationships, read from "_rels/.rels", locate the workbook part.
    const Result<QList<Relationship>> packageRels = relationshipsOf(zip, QString());
    if (!packageRels)
        return packageRels.failure();
    const QString bookPart =
        partOfType(*packageRels, QLatin1String("/officeDocument"), QStringLiteral("xl/workbook.xml"));
    const Result<Workbook> book = readWorkbook(zip, bookPart);
    if (!book)
        return book.failure();
    const Result<QList<Relationship>> rels = relationshipsOf(zip, bookPart);
    if (!rels)
        return rels.failure();

    // Built with new because the constructor is private, which make_shared cannot reach.
    std::shared_ptr<XlsxReader> reader(new XlsxReader);
    reader->m_path = path;
    reader->m_date1904 = book->date1904;
    const QString folder = folderOf(bookPart);
    for (qsizetype i = 0; i < book->names.size(); ++i) {
        // Without a matching relationship the sheet is assumed at "worksheets/sheetN.xml", N its
        // 1-based position in the workbook.
        QString part = QStringLiteral("%1/worksheets/sheet%2.xml").arg(folder).arg(i + 1);
        QString type;
        // The last relationship with the sheet's id wins.
        for (const Relationship &r : *rels)
            if (r.id == book->ids[i])
                part = r.part, type = r.type;
        // Chart sheets and dialog sheets hold no cells: they are not offered.
        if (type.endsWith(QLatin1String("/chartsheet")) || type.endsWith(QLatin1String("/dialogsheet")))
            continue;
        reader->m_names.append(book->names[i]);
        reader->m_parts.append(part);
    }
    // Styles and shared strings default to the workbook's folder when its relationships do not
    // name them.
    const QString prefix = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    const Result<QList<bool>> dates = readDateStyles(
        zip, partOfType(*rels, QLatin1String("/styles"), prefix + QStringLiteral("styles.xml")));
    if (!dates)
        return dates.failure();
    reader->m_dateStyles = *dates;
    Result<SharedStrings> strings =
        readSharedStrings(zip, partOfType(*rels, QLatin1String("/sharedStrings"),
                                          prefix + QStringLiteral("sharedStrings.xml")));
    if (!strings)
        return strings.failure();
    reader->m_strings = std::move(strings.value());
    // The ZipPackage closes here; read() reopens the file from m_path, so each read is
    // independent.
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

QDate XlsxReader::dateOfSerial(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return QDate();
    // The fraction (time of day) is dropped: 45000.75 is the day of 45000.
    const qint64 day = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(day);
    if (day == 60)
        return QDate(1900, 2, 28);
    // Serial 1 gives 1899-12-31 + 1 = 1900-01-01; serial 59 gives 1900-02-28; serial 61 gives
    // 1899-12-30 + 61 = 1900-03-01, the base moving back one day to absorb the phantom 29th.
    return QDate(1899, 12, day < 60 ? 31 : 30).addDays(day);
}

bool XlsxReader::isDateFormat(QStringView code)
{
    bool day = false, month = false, year = false, hourOrSecond = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        // Codes are compared lowercased, so "D" and "d" are the same.
        const QChar c = code[i].toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype close = code.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote swallows the rest of the code.
            i = close < 0 ? code.size() : close;
        } else if (c == QLatin1Char('[')) {
            // A locale, a colour or a condition; or elapsed hours, minutes or seconds ("[h]").
            const qsizetype close = code.indexOf(QLatin1Char(']'), i + 1);
            const QStringView inside = code.mid(i + 1, (close < 0 ? code.size() : close) - i - 1);
            // "[h]" or "[mm]" marks hours or seconds; "[Red]" or "[$-409]" are skipped without
            // setting any flag.
            hourOrSecond |= !inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [](QChar k) {
                return QStringView(u"hHmMsS").contains(k);
            });
            i = close < 0 ? code.size() : close;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // Escaped or width-setting characters are skipped, so "\d" shows a literal d and is no
            // day code.
            ++i; // the next character is shown as it is, or sets a width
        } else {
            day |= c == QLatin1Char('d');
            month |= c == QLatin1Char('m');
            year |= c == QLatin1Char('y');
            hourOrSecond |= c == QLatin1Char('h') || c == QLatin1Char('s');
        }
    }
    // "m/d/yyyy" is a date; "mm:ss" and "[h]:mm" are not, since "m" there counts as minutes; "mmm"
    // alone is a date.
    return day || year || (month && !hourOrSecond);
}

namespace {

// The column (1 for A) of a cell reference such as "C5", or 0 when it is not one.
int columnOf(QStringView reference)
{
    // "C5" gives 3 and "AA1" gives 27; "XFE1" passes the maximum and gives 0, as does a reference
    // starting with a digit.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        // Letters outside A to Z, accented ones included, make the reference invalid.
        if (c < 'A' || c > 'Z')
            return 0;
        column = column * 26 + (c - 'A' + 1);
        if (column > kMaxExcelColumn)
            return 0;
    }
    return i > 0 ? column : 0;
}

// What reading the cells of a sheet needs from the rest of the workbook.
struct SheetContext
{
    // References into the reader's members: a context must not outlive the reader that built it.
    const XlsxReader::SharedStrings &strings;
    const QList<bool> &dateStyles;
    bool date1904;
};

// One <c> element, just started, with its attributes `cell`.
Result<SheetCell> readCell(QXmlStreamReader &xml, const QXmlStreamAttributes &cell, const SheetContext &sheet)
{
    const QString type = cell.value(QLatin1String("t")).toString();
    // A missing or unreadable "s" reads as 0, the default style.
    const qsizetype style = cell.value(QLatin1String("s")).toInt();
    QString value;
    bool hasValue = false;
    // Only the last <v> or <is> keeps its value; a formula's <f> is skipped.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
        } else if (xml.isStartElement()) {
            const bool v = xml.name() == QLatin1String("v");
            const bool is = xml.name() == QLatin1String("is");
            if (!v && !is) {
                xml.skipCurrentElement(); // a formula, or an extension
                continue;
            }
            const Result<QString> text = is ? richText(xml) : XmlParts::elementText(xml);
            if (!text)
                return text.failure();
            value = *text;
            hasValue = true;
        }
    }
    // A cell with no value, or an empty one, is empty whatever its type.
    if (!hasValue || value.isEmpty())
        return SheetCell();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const qsizetype index = value.toLongLong(&ok);
        // A shared string index past count() makes the whole sheet fail as damaged, rather than
        // the cell coming out empty.
        if (!ok || index < 0 || index >= sheet.strings.count())
            return damaged(QStringLiteral("una cella rimanda a un testo che non c'è"));
        const QString text = sheet.strings.at(index);
        return text.isEmpty() ? SheetCell() : SheetCell::ofText(text);
    }
    // Formula strings, inline strings and error codes such as "#N/A" are kept as text.
    if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e"))
        return SheetCell::ofText(value);
    if (type == QLatin1String("b"))
        return SheetCell::ofText(value == QLatin1String("1") ? QStringLiteral("VERO")
                                                             : QStringLiteral("FALSO"));
    if (type == QLatin1String("d")) {
        // Only the first ten characters are parsed, so "2024-03-01T10:00:00" gives its day; any
        // unparsable value stays as text.
        const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
        return date.isValid() ? SheetCell::ofDate(date) : SheetCell::ofText(value);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that is no finite number is kept as text, not dropped.
    if (!ok || !std::isfinite(number))
        return SheetCell::ofText(value);
    // A number becomes a date only when its style shows a date and the serial gives a valid day;
    // "45000" with such a style is a date, with style 0 and no date flag a number.
    if (style >= 0 && style < sheet.dateStyles.size() && sheet.dateStyles[style]) {
        const QDate date = XlsxReader::dateOfSerial(number, sheet.date1904);
        if (date.isValid())
            return SheetCell::ofDate(date);
    }
    return SheetCell::ofNumber(number);
}

// One <row> element, just started: its cells in their columns, the gaps between them empty.
Result<SheetRow> readRow(QXmlStreamReader &xml, const SheetContext &sheet)
{
    SheetRow row;
    // A cell without "r" takes the column after the previous cell, so three such cells fill A, B,
    // C.
    int next = 1; // the column of a cell without a reference
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() != QLatin1String("c")) {
            // Children other than <c>, such as extensions, are skipped whole.
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes(); // one copy for the three read
        const QStringView reference = attributes.value(QLatin1String("r"));
        const int column = reference.isEmpty() ? next : columnOf(reference);
        if (column == 0)
            return damaged(QStringLiteral("una cella ha un riferimento non valido"));
        Result<SheetCell> cell = readCell(xml, attributes, sheet);
        if (!cell)
            return cell.failure();
        // Empty cells still move `next` on, so an unreferenced cell after them lands in the right
        // column.
        next = column + 1;
        if (cell->isEmpty())
            continue;
        // Checked only for non-empty cells, so empty cells far to the right do not fail the sheet.
        if (column > kMaxColumns)
            return tooManyColumns();
        // Cells at B and D give a row of four, A and C left empty.
        if (column > row.size())
            row.resize(column);
        row[column - 1] = std::move(cell.value());
    }
    return row;
}

} // namespace

Result<> XlsxReader::read(int index, const RowSink &sink) const
{
    ZipPackage zip(m_path);
    if (Result<> opened = zip.open(); !opened)
        return opened.failure();
    // `index` must be within the sheet list.
    Result<std::unique_ptr<ZipPartDevice>> device = zip.openPart(m_parts[index]);
    if (!device)
        return device.failure();
    const SheetContext sheet{m_strings, m_dateStyles, m_date1904};
    RowFeed feed(sink);
    QXmlStreamReader xml(device.value().get());
    // Starts at 0, so a first row without "r" is row 1 and an explicit "r" of 0 is refused.
    qint64 previous = 0; // the number of the last row read
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("row"))
            continue;
        const QStringView r = attribute(xml, QLatin1String("r"));
        bool ok = true;
        const qint64 number = r.isEmpty() ? previous + 1 : r.toLongLong(&ok);
        // Row numbers must rise strictly: a repeated, decreasing or unreadable "r" makes the sheet
        // damaged.
        if (!ok || number <= previous)
            return damaged(QStringLiteral("le righe di un foglio non sono in ordine"));
        Result<SheetRow> row = readRow(xml, sheet);
        if (!row)
            return xml.hasError() ? XmlParts::failureOf(xml, device.value().get()) : row.failure();
        // Skipped row numbers become empty rows first: previous 2 and row 5 add two empty rows,
        // then row 5. A false from the feed means it stopped, and its result is returned.
        if (!feed.add(SheetRow(), number - previous - 1) || !feed.add(std::move(row.value())))
            return feed.result();
        previous = number;
    }
    if (xml.hasError())
        return XmlParts::failureOf(xml, device.value().get());
    return feed.result();
}
