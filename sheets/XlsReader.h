#pragma once

#include "sheets/SheetReader.h"

#include <memory>

// How XlsReader starts the helper program that reads .xls files.
struct XlsHelper
{
    QString program;
    // When the helper writes nothing for this long, it is stopped and the reading fails.
    int silenceMs = 120 * 1000;

    // corvalla_xls beside the program, or else in the build folder it was built in.
    static XlsHelper standard();
};

// Excel workbooks of Excel 5 and Excel 97 to 2003 (.xls, BIFF 5 and 8), read with the FreeXL
// library. Texts come as FreeXL gives them, in UTF-8 from the workbook's code page.
//
// FreeXL (1.0.6, Debian 12's) is not safe on damaged files: it reads past its buffers and frees
// what it never allocated. So it runs in a helper program of its own, corvalla_xls, which writes
// the sheet names, or a sheet's rows, to its standard output (sheets/XlsStream.h): a damaged file
// ends the helper, never the program, and is told as a damaged file.
class XlsReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path,
                                                           const XlsHelper &helper = XlsHelper::standard());

    QString kind() const override { return QStringLiteral("xls"); }
    QStringList sheetNames() const override { return m_names; }
    Result<> read(int index, const RowSink &row) const override;

private:
    XlsReader() = default;

    QString m_path;
    XlsHelper m_helper;
    QStringList m_names;
};
