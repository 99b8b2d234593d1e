#pragma once

#include "sheets/SheetCell.h"
#include "text/Failure.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class SheetReader;

// A spreadsheet file opened for reading its sheets row by row: an Excel workbook (.xlsx, or .xls
// from Excel 97 on, or Excel 5), an OpenDocument spreadsheet (.ods), the program's own exported
// ".xls" (an HTML workbook), or a text file of separated values (.csv, .txt).
//
// The kind is recognised by the content first: a zip holding xl/workbook.xml is an Excel workbook,
// a zip holding content.xml whose mimetype is the OpenDocument spreadsheet's is one, an OLE2 file
// an Excel 97 or Excel 5 workbook, an HTML document a workbook like the program's export, and any
// other text separated values. The extension comes second: it tells a text file named .htm from a
// CSV, and a file that claims to be a workbook but holds text from a CSV.
//
// Limits against damaged or hostile files, each a Failure with its reason: a file over 200 MB, a
// part of a zip workbook that expands past 100 MB, more than 1,000,000 rows or 1,000 columns in a
// sheet, a single cell over 1 MB of text.
class SheetFile
{
public:
    // A failure, to open or to read, names the file.
    static Result<SheetFile> open(const QString &path);

    // The names of the sheets, in the workbook's order; one name for a CSV or HTML file.
    QStringList sheetNames() const;

    // Reads the rows of sheet `index` in order, handing each to `row`; stops early, without a
    // failure, when `row` returns false. Empty rows between rows with cells are handed as empty
    // lists; empty rows after the last one with cells are not handed.
    Result<> read(int index, const std::function<bool(const SheetRow &)> &row) const;

    // The kind found, for messages and logs: "xlsx", "ods", "xls", "html" or "csv".
    QString kind() const;

private:
    SheetFile(std::shared_ptr<const SheetReader> reader, QString path)
        : m_reader(std::move(reader)), m_path(std::move(path))
    {
    }
    static Result<std::shared_ptr<const SheetReader>> readerFor(const QString &path);

    std::shared_ptr<const SheetReader> m_reader;
    QString m_path;
};
