#pragma once

#include "sheets/SheetReader.h"

#include <QDate>
#include <QList>
#include <memory>

// Excel workbooks of Excel 2007 on (.xlsx, .xlsm): a zip package of XML parts. The shared texts
// and the cell styles are read when the file is opened; a sheet is read streaming, as it inflates.
class XlsxReader : public SheetReader
{
public:
    static Result<std::shared_ptr<const SheetReader>> open(const QString &path);

    QString kind() const override { return QStringLiteral("xlsx"); }
    QStringList sheetNames() const override { return m_names; }
    Result<> read(int index, const RowSink &row) const override;

    // The day of an Excel date serial number, or an invalid date outside year 1 to 9999. In the
    // 1900 date system Excel counts the 29th of February 1900 that never was (serial 60, taken as
    // the 28th); in the 1904 system serial 0 is the 1st of January 1904.
    static QDate dateOfSerial(double serial, bool date1904);
    // Whether an Excel number format code shows a date: it holds a day, month or year code
    // outside quoted texts and [...] brackets (a minute code "m" beside hours or seconds, elapsed
    // ones such as "[h]" included, is not a month).
    static bool isDateFormat(QStringView code);

    // The shared texts: one block of text and where each one starts, so that many short texts
    // cost little.
    struct SharedStrings
    {
        QString text;
        QList<qsizetype> starts; // with the end of the last one after it
        qsizetype count() const { return starts.isEmpty() ? 0 : starts.size() - 1; }
        QString at(qsizetype i) const { return text.mid(starts[i], starts[i + 1] - starts[i]); }
    };

private:
    XlsxReader() = default;

    QString m_path;
    QStringList m_names;
    QStringList m_parts;      // the part of each sheet
    QList<bool> m_dateStyles; // for each cell style, whether it shows a date
    SharedStrings m_strings;
    bool m_date1904 = false;
};
