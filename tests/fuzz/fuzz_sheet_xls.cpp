// Excel 97-2003 workbooks through FreeXL, which reads only from a file: the input is the whole file,
// with the OLE2 signature put in front when it does not start with it, so that every input reaches
// FreeXL.
//
// Properties: those of SheetChecks.h.
// FreeXL runs in the helper program corvalla_xls (see XlsReader.h): a fault of FreeXL's ends the
// helper only, and the target checks that the program then tells a damaged file.

#include "SheetChecks.h"

#include "sheets/XlsReader.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Without its helper every input would fail alike, and the target would find nothing.
    static const bool helperFound = QFileInfo(XlsHelper::standard().program).isExecutable();
    FUZZ_CHECK(helperFound);
    QByteArray bytes = Fuzz::bytes(data, size);
    if (!bytes.startsWith(kSignature))
        bytes.prepend(kSignature);
    const QString path = QDir(Fuzz::programFolder()).filePath(QStringLiteral("foglio.xls"));
    Fuzz::writeFile(path, bytes);
    SheetChecks::readEverySheet(path);
    Fuzz::removeFile(path);
    return 0;
}
