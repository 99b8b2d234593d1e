#pragma once

#include "sheets/SheetReader.h"
#include "sheets/TextFile.h"

#include <memory>

// Texts of separated values (.csv, .txt), as spreadsheet programs save them: the separator is the
// semicolon, the comma or the tab, whichever the first lines use consistently outside quotes (the
// semicolon when in doubt, as an Italian Excel writes); fields in double quotes may hold
// separators, line breaks and doubled quotes; lines end with CR LF, LF or CR. Every cell is a text,
// as written: the importer reads dates and amounts from it. One sheet, named after the file.
class CsvReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path);

    QString kind() const override { return QStringLiteral("csv"); }
    QStringList sheetNames() const override { return {m_name}; }
    Result<> read(int index, const RowSink &row) const override;

    // The separator of a text whose first lines are `head`.
    static QChar separatorOf(QStringView head);

private:
    CsvReader() = default;

    QString m_path;
    QString m_name;
    TextFile::Encoding m_encoding = TextFile::Encoding::Utf8;
};
