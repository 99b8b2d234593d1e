// Excel 97-2003 workbooks through FreeXL, which reads only from a file: the input is the whole file,
// with the OLE2 signature put in front when it does not start with it, so that every input reaches
// FreeXL.
//
// Properties: those of SheetChecks.h.
// FreeXL runs in a child process (see XlsReader.h): a fault of FreeXL's ends the child only, and
// the target checks that the program then tells a damaged file.

#include "SheetChecks.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QByteArray bytes = Fuzz::bytes(data, size);
    if (!bytes.startsWith(kSignature))
        bytes.prepend(kSignature);
    const QString path = QDir(Fuzz::programFolder()).filePath(QStringLiteral("foglio.xls"));
    Fuzz::writeFile(path, bytes);
    SheetChecks::readEverySheet(path);
    Fuzz::removeFile(path);
    return 0;
}
