#pragma once

// Small spreadsheet files made in the tests: zip packages put together part by part (so that a
// test can hold exactly the fault it shows), and the rows a SheetFile reads, as texts easy to
// compare.

#include "ZipWriter.h"

#include "sheets/SheetFile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace SheetFixtures {

using Parts = QList<QPair<QString, QByteArray>>;

// Writes a zip package of `parts`, in their order; false when it could not be written.
inline bool writeZip(const QString &path, const Parts &parts)
{
    ZipWriter zip(path);
    for (const auto &part : parts)
        zip.add(part.first, part.second);
    return zip.close();
}

// The parts of an Excel workbook with one sheet "Foglio1", around the sheet's <sheetData> content
// and the workbook's shared texts and cell styles.
inline Parts xlsxParts(const QByteArray &sheetData, const QByteArray &sharedStrings = QByteArray(),
                       const QByteArray &cellFormats = QByteArray(), bool date1904 = false)
{
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rels = "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return {
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("_rels/.rels"), "<Relationships " + rels + "><Relationship Id=\"rId1\" Type=\"" +
                                            type +
                                            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<workbook " + main +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr" +
             (date1904 ? " date1904=\"1\"" : "") +
             "/><sheets><sheet name=\"Foglio1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships " + rels + "><Relationship Id=\"rId1\" Type=\"" + type +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + type +
             "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + type +
             "styles\" Target=\"/xl/styles.xml\"/></Relationships>"},
        {QStringLiteral("xl/sharedStrings.xml"), "<sst " + main + ">" + sharedStrings + "</sst>"},
        {QStringLiteral("xl/styles.xml"), "<styleSheet " + main + ">" + cellFormats + "</styleSheet>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet " + main + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
}

// The parts of an OpenDocument spreadsheet whose content.xml has `tables` in its body.
inline Parts odsParts(const QByteArray &tables)
{
    return {
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("content.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>" +
             tables + "</office:spreadsheet></office:body></office:document-content>"},
    };
}

// A cell as a short text: "T:Città" a text, "N:25.5" a number (with "!=<value>" after it when the
// value is not the number shown), "D:1970-02-01" a date, "" an empty cell.
inline QString describe(const SheetCell &cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::Text:
        return QStringLiteral("T:") + cell.text;
    case SheetCell::Kind::Number:
        return QStringLiteral("N:") + cell.text +
               (cell.text.toDouble() == cell.number ? QString()
                                                    : QStringLiteral("!=") + QString::number(cell.number));
    case SheetCell::Kind::Date:
        return QStringLiteral("D:") + cell.date.toString(Qt::ISODate);
    case SheetCell::Kind::Empty:
        break;
    }
    return QString();
}

// The rows of sheet `index` of the file at `path`, each cell described; on a failure *failure
// holds it.
inline QList<QStringList> readRows(const QString &path, int index = 0, Failure *failure = nullptr)
{
    QList<QStringList> rows;
    const Result<SheetFile> file = SheetFile::open(path);
    if (!file) {
        if (failure)
            *failure = file.failure();
        return rows;
    }
    const Result<> read = file->read(index, [&rows](const SheetRow &row) {
        QStringList cells;
        for (const SheetCell &cell : row)
            cells.append(describe(cell));
        rows.append(cells);
        return true;
    });
    if (!read && failure)
        *failure = read.failure();
    return rows;
}

// Why opening or reading the first sheet of the file at `path` failed; an empty text when it
// did not.
inline QString failureReading(const QString &path)
{
    Failure failure;
    readRows(path, 0, &failure);
    return failure.reason;
}

} // namespace SheetFixtures
