#pragma once

#include "sheets/SheetReader.h"

#include <memory>

// Excel workbooks of Excel 5 and Excel 97 to 2003 (.xls, BIFF 5 and 8), read with the FreeXL
// library, which reads the whole workbook when it opens it. Texts come as FreeXL gives them, in
// UTF-8 from the workbook's code page.
class XlsReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path);
    ~XlsReader() override;

    QString kind() const override { return QStringLiteral("xls"); }
    QStringList sheetNames() const override { return m_names; }
    Result<> read(int index, const RowSink &row) const override;

private:
    XlsReader() = default;

    const void *m_handle = nullptr;
    QStringList m_names;
};
