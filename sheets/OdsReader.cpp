/*
 * Reads the sheets of an OpenDocument spreadsheet from the content.xml part of its zip package
 * with a streaming XML reader. open lists the sheet names by visiting each table:table and
 * skipping its content. read reopens the package, skips to the table at the asked index and walks
 * it: readTable hands each row with its repeat count to a RowFeed, readRow expands repeated cells,
 * and readCell turns a cell's type attributes and paragraph text into a number, date or text. Each
 * call builds its own package and parser, so the reader keeps only the path and the names, in the
 * same document order that read counts.
 */
#include "sheets/OdsReader.h"

#include "sheets/SheetLimits.h"
#include "sheets/XmlParts.h"
#include "sheets/ZipPackage.h"

#include <QXmlStreamReader>
#include <cmath>

using namespace SheetLimits;

namespace {

const QLatin1StringView kContent("content.xml");
const QLatin1StringView kOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QLatin1StringView kTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1StringView kText("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

QStringView attribute(const QXmlStreamReader &xml, QLatin1StringView space, QLatin1StringView name)
{
    return xml.attributes().value(space, name);
}

bool isElement(const QXmlStreamReader &xml, QLatin1StringView space, QLatin1StringView name)
{
    return xml.name() == name && xml.namespaceUri() == space;
}

// The package's content.xml, opened for reading; a failure when the package is encrypted (its
// manifest tells) or content.xml is missing.
Result<std::unique_ptr<ZipPartDevice>> openContent(ZipPackage &zip)
{
    // The manifest is optional. When it is present, any "encryption-data" in it reports a
    // password-protected file before content.xml is opened.
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    if (zip.contains(manifest)) {
        const Result<QByteArray> bytes = zip.readPart(manifest);
        if (!bytes)
            return bytes.failure();
        if (bytes->contains("encryption-data"))
            return passwordProtected();
    }
    return zip.openPart(kContent);
}

qint64 repeatOf(const QXmlStreamReader &xml, QLatin1StringView space, QLatin1StringView name)
{
    const QStringView value = attribute(xml, space, name);
    // A missing, unparsable, zero or negative count reads as 1, so a bad attribute never drops a
    // cell or row.
    if (value.isEmpty())
        return 1;
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok && n > 0 ? n : 1;
}

// The text of a cell's paragraphs (<text:p>, <text:h>), the cell element just started: paragraphs
// joined with a line break, <text:s> as its count of spaces, <text:tab> a tab and
// <text:line-break> a line break; notes and annotations are left out.
Result<QString> cellText(QXmlStreamReader &xml)
{
    QString text;
    int paragraphs = 0;
    int inParagraph = 0;
    // depth counts open elements from the cell itself, so the loop stops at the cell's end tag.
    // Annotations and notes are consumed whole by skipCurrentElement, without touching depth.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("h"))
                --inParagraph;
        } else if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("annotation") || name == QLatin1String("note")) {
                xml.skipCurrentElement();
                continue;
            }
            ++depth;
            if (name == QLatin1String("p") || name == QLatin1String("h")) {
                // Only top-level paragraphs are separated. Example:
                // "<text:p>a</text:p><text:p>b<text:s text:c="2"/>c</text:p>" gives "a\nb  c".
                if (inParagraph == 0 && paragraphs++ > 0)
                    text += QLatin1Char('\n');
                ++inParagraph;
            } else if (name == QLatin1String("s")) {
                // The count is capped at kMaxCellChars + 1, so a huge c builds no huge string,
                // fits an int, and makes the check below fail at once.
                text += QString(
                    int(std::min<qint64>(repeatOf(xml, kText, QLatin1String("c")), kMaxCellChars + 1)),
                    QLatin1Char(' '));
            } else if (name == QLatin1String("tab")) {
                text += QLatin1Char('\t');
            } else if (name == QLatin1String("line-break")) {
                text += QLatin1Char('\n');
            }
        } else if (xml.isCharacters() && inParagraph > 0) {
            // Characters outside any paragraph, such as blanks between elements, are left out.
            text += xml.text();
        }
        if (text.size() > kMaxCellChars)
            return cellTooBig();
    }
    return text;
}

// A <table:table-cell> or <table:covered-table-cell>, just started.
Result<SheetCell> readCell(QXmlStreamReader &xml)
{
    // The attributes are read before cellText, since that call moves the reader off the cell's
    // start element.
    const QString type = attribute(xml, kOffice, QLatin1String("value-type")).toString();
    const QString value = attribute(xml, kOffice, QLatin1String("value")).toString();
    const QString date = attribute(xml, kOffice, QLatin1String("date-value")).toString();
    const QString boolean = attribute(xml, kOffice, QLatin1String("boolean-value")).toString();
    const QString stringValue = attribute(xml, kOffice, QLatin1String("string-value")).toString();
    const Result<QString> text = cellText(xml);
    if (!text)
        return text.failure();
    if (type == QLatin1String("float") || type == QLatin1String("currency") ||
        type == QLatin1String("percentage")) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that does not parse or is not finite falls through to the shown text below, as
        // does a date that is not valid or any other type.
        if (ok && std::isfinite(number))
            return SheetCell::ofNumber(number);
    } else if (type == QLatin1String("date")) {
        // Only the first ten characters, the YYYY-MM-DD part, are parsed, so a date-value that
        // carries a time still gives its day.
        const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
        if (day.isValid())
            return SheetCell::ofDate(day);
    } else if (type == QLatin1String("boolean")) {
        // Any boolean-value other than "true" gives FALSO.
        return SheetCell::ofText(boolean == QLatin1String("true") ? QStringLiteral("VERO")
                                                                  : QStringLiteral("FALSO"));
    }
    // A string cell prefers office:string-value over its paragraphs; an empty result becomes an
    // empty cell.
    const QString shown = type == QLatin1String("string") && !stringValue.isEmpty() ? stringValue : *text;
    return shown.isEmpty() ? SheetCell() : SheetCell::ofText(shown);
}

// A <table:table-row>, just started: its cells, the repeated ones expanded unless they are empty
// and nothing follows them.
Result<SheetRow> readRow(QXmlStreamReader &xml)
{
    SheetRow row;
    qint64 pendingEmpty = 0;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (!isElement(xml, kTable, QLatin1String("table-cell")) &&
            !isElement(xml, kTable, QLatin1String("covered-table-cell"))) {
            // Any other child element is skipped whole.
            xml.skipCurrentElement();
            continue;
        }
        const qint64 repeat = repeatOf(xml, kTable, QLatin1String("number-columns-repeated"));
        const Result<SheetCell> cell = readCell(xml);
        if (!cell)
            return cell.failure();
        // Empty cells only add to the count, capped at kMaxColumns + 1, so trailing empties such
        // as a long repeat to the sheet's edge never enter the row. Example: "x", then an empty
        // cell repeated 3 times, then "y" repeated 2 times gives [x, empty, empty, empty, y, y].
        if (cell->isEmpty()) {
            pendingEmpty = std::min<qint64>(pendingEmpty + repeat, kMaxColumns + 1);
            continue;
        }
        // The limit covers the padding and every copy before anything is added.
        if (row.size() + pendingEmpty + repeat > kMaxColumns)
            return tooManyColumns();
        row.resize(row.size() + pendingEmpty);
        pendingEmpty = 0;
        for (qint64 i = 0; i < repeat; ++i)
            row.append(*cell);
    }
    return row;
}

// The rows of a <table:table>, just started, handed to `feed`; rows in header, group and
// row-set elements are read in their place.
Result<> readTable(QXmlStreamReader &xml, RowFeed &feed)
{
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (xml.namespaceUri() == kTable && name == QLatin1String("table-row")) {
            const qint64 repeat = repeatOf(xml, kTable, QLatin1String("number-rows-repeated"));
            Result<SheetRow> row = readRow(xml);
            if (!row)
                return row.failure();
            // The repeat count goes to the feed with one copy of the row, and a false return stops
            // the table with the feed's result.
            if (!feed.add(std::move(row.value()), repeat))
                return feed.result();
        } else if (xml.namespaceUri() == kTable &&
                   (name == QLatin1String("table-header-rows") || name == QLatin1String("table-row-group") ||
                    name == QLatin1String("table-rows"))) {
            // The container is entered: raising depth balances its end tag, and its rows are read
            // in place.
            ++depth;
        } else {
            // Columns and all other elements are skipped whole.
            xml.skipCurrentElement();
        }
    }
    return feed.result();
}

// Moves `xml` to the start of the next sheet (<table:table> of <office:spreadsheet>); false at
// the end of the document or on an error.
bool nextTable(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        // Any table:table start in document order counts.
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            isElement(xml, kTable, QLatin1String("table")))
            return true;
    }
    return false;
}

} // namespace

Result<std::shared_ptr<const SheetReader>> OdsReader::open(const QString &path)
{
    ZipPackage zip(path);
    if (Result<> opened = zip.open(); !opened)
        return opened.failure();
    Result<std::unique_ptr<ZipPartDevice>> device = openContent(zip);
    if (!device)
        return device.failure();
    std::shared_ptr<OdsReader> reader(new OdsReader);
    reader->m_path = path;
    QXmlStreamReader xml(device.value().get());
    while (nextTable(xml)) {
        reader->m_names.append(attribute(xml, kTable, QLatin1String("name")).toString());
        // The whole table is skipped, so only the start elements of sheets are listed.
        xml.skipCurrentElement();
    }
    // nextTable also returns false on an XML error, which this check tells apart from the end of
    // the document.
    if (xml.hasError())
        return XmlParts::failureOf(xml, device.value().get());
    return std::shared_ptr<const SheetReader>(std::move(reader));
}

Result<> OdsReader::read(int index, const RowSink &sink) const
{
    // The package and content.xml are opened again on each read.
    ZipPackage zip(m_path);
    if (Result<> opened = zip.open(); !opened)
        return opened.failure();
    Result<std::unique_ptr<ZipPartDevice>> device = openContent(zip);
    if (!device)
        return device.failure();
    QXmlStreamReader xml(device.value().get());
    for (int i = 0; nextTable(xml); ++i) {
        if (i < index) {
            xml.skipCurrentElement();
            continue;
        }
        RowFeed feed(sink);
        const Result<> result = readTable(xml, feed);
        // Checked before the result, since a parse error ends readTable's loop just as the table's
        // end does.
        if (xml.hasError())
            return XmlParts::failureOf(xml, device.value().get());
        return result;
    }
    if (xml.hasError())
        return XmlParts::failureOf(xml, device.value().get());
    // Fewer tables than `index` gives a failure for a damaged file.
    return damaged(QStringLiteral("manca un foglio"));
}
