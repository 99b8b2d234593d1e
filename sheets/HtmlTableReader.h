#pragma once

#include "sheets/SheetReader.h"
#include "sheets/TextFile.h"

#include <memory>

// HTML workbooks saved as ".xls": the program's own export, and the like from other programs. The
// cells of every <tr> row are its <td> and <th> elements, read tolerantly (an element left open
// ends where the next begins); every cell is a text, its character and entity references decoded,
// its runs of blanks and line ends one space, as a browser shows them, and <br> a line break. The
// sheet is named by the workbook's <x:Name>, else after the file. Windows-1252 unless the document
// names UTF-8 or is valid UTF-8.
class HtmlTableReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path);

    QString kind() const override { return QStringLiteral("html"); }
    QStringList sheetNames() const override { return {m_name}; }
    Result<> read(int index, const RowSink &row) const override;

    // The character of an entity or character reference without its "&" and ";" ("amp",
    // "#937", "#x3A9"), or an empty text when it is none.
    static QString decodeReference(QStringView reference);

private:
    HtmlTableReader() = default;

    QString m_path;
    QString m_name;
    TextFile::Encoding m_encoding = TextFile::Encoding::Cp1252;
};
