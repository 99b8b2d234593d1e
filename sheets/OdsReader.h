#pragma once

#include "sheets/SheetReader.h"

#include <memory>

// OpenDocument spreadsheets (.ods): a zip package whose content.xml holds every sheet. The names
// are read when the file is opened, the rows of a sheet streaming, as content.xml inflates.
//
// Repeated rows and cells (table:number-rows-repeated, table:number-columns-repeated) are
// expanded only when they hold something and something follows them: the empty space that
// spreadsheet programs write after the last cell, a million rows or 16,384 cells at a time, costs
// nothing.
class OdsReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path);

    QString kind() const override { return QStringLiteral("ods"); }
    QStringList sheetNames() const override { return m_names; }
    Result<> read(int index, const RowSink &row) const override;

private:
    OdsReader() = default;

    QString m_path;
    QStringList m_names;
};
