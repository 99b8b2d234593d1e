// The text spreadsheet files: the input is the whole file, after a first byte that names it
// .csv, .txt, .htm or .xls (a text file saved as .xls is read as what it holds: an HTML workbook
// like the program's export, or separated values).
//
// Properties: those of SheetChecks.h.

#include "SheetChecks.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const char *const kNames[] = {"foglio.csv", "foglio.txt", "foglio.htm", "foglio.xls"};
    const QString path = QDir(Fuzz::programFolder()).filePath(QLatin1String(kNames[data[0] % 4]));
    Fuzz::writeFile(path, Fuzz::bytes(data + 1, size - 1));
    SheetChecks::readEverySheet(path);
    Fuzz::removeFile(path);
    return 0;
}
