// The zip workbooks, Excel's .xlsx and OpenDocument's .ods, through SheetFile. The first byte of
// the input chooses how the rest becomes a file:
//   0: the rest is the whole file, a zip package as it is;
//   1: an .xlsx package is built around the rest: its parts, separated by NUL bytes, are the
//      sheet, the shared texts, the styles and the workbook (a missing one is a small valid one);
//   2: an .ods package is built around the rest, which is its content.xml.
// Building the package lets the fuzzer change the XML itself instead of compressed bytes.
//
// Properties: those of SheetChecks.h.

#include "SheetChecks.h"
#include "ZipWriter.h"

#include <QDir>

namespace {

using Parts = QList<QPair<QString, QByteArray>>;

void writePackage(const QString &path, const Parts &parts)
{
    ZipWriter zip(path);
    // Stored without compression: the package is built for each input, and quickly.
    for (const auto &part : parts)
        zip.add(part.first, part.second, 0);
    if (!zip.close())
        std::abort();
}

Parts xlsxPackage(const QByteArray &rest)
{
    QList<QByteArray> pieces = rest.split('\0');
    while (pieces.size() < 4)
        pieces.append(QByteArray());
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray book =
        !pieces[3].isEmpty() ? pieces[3]
                             : "<workbook " + main + " xmlns:r=\"" + rel +
                                   "\"><sheets><sheet name=\"Foglio1\" r:id=\"rId1\"/></sheets></workbook>";
    return {
        {QStringLiteral("xl/workbook.xml"), book},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), pieces[0]},
        {QStringLiteral("xl/sharedStrings.xml"), pieces[1].isEmpty() ? "<sst " + main + "/>" : pieces[1]},
        {QStringLiteral("xl/styles.xml"), pieces[2].isEmpty() ? "<styleSheet " + main + "/>" : pieces[2]},
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest = Fuzz::bytes(data + 1, size - 1);
    const int mode = data[0] % 3;
    const QString path =
        QDir(Fuzz::programFolder())
            .filePath(mode == 2 ? QStringLiteral("foglio.ods") : QStringLiteral("foglio.xlsx"));
    if (mode == 0)
        Fuzz::writeFile(path, rest);
    else if (mode == 1)
        writePackage(path, xlsxPackage(rest));
    else
        writePackage(path, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                            {QStringLiteral("content.xml"), rest}});
    SheetChecks::readEverySheet(path);
    Fuzz::removeFile(path);
    return 0;
}
