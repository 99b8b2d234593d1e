#pragma once

#include "sheets/SheetReader.h"

#include <memory>

// Excel workbooks of Excel 5 and Excel 97 to 2003 (.xls, BIFF 5 and 8), read with the FreeXL
// library. Texts come as FreeXL gives them, in UTF-8 from the workbook's code page.
//
// FreeXL (1.0.6, Debian 12's) is not safe on damaged files: it reads past its buffers and frees
// what it never allocated. So it runs in a child process of its own, which sends the sheet names,
// then a sheet's rows, back through a pipe: a damaged file ends the child, never the program, and
// is told as a damaged file.
class XlsReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path);

    QString kind() const override { return QStringLiteral("xls"); }
    QStringList sheetNames() const override { return m_names; }
    Result<> read(int index, const RowSink &row) const override;

private:
    XlsReader() = default;

    QString m_path;
    QStringList m_names;
};
