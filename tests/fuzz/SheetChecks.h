#pragma once

// What the sheet fuzz targets check on any file: opening and reading never crash, hang or take
// unbounded memory; a failure always has a reason; the rows keep the promised shape (within the
// limits, no empty cell at the end, a number's text reads back as its value, a date valid); reading
// twice gives the same rows; and reading stops at once when asked to.

#include "FuzzSupport.h"

#include "sheets/SheetFile.h"

#include <QList>
#include <cmath>

namespace SheetChecks {

constexpr int kMaxColumns = 1000;
constexpr qsizetype kMaxCellChars = 1024 * 1024;

inline void checkRow(const SheetRow &row, const QString &kind)
{
    FUZZ_CHECK(row.size() <= kMaxColumns);
    FUZZ_CHECK(row.isEmpty() || !row.last().isEmpty());
    for (const SheetCell &cell : row) {
        FUZZ_CHECK(cell.text.size() <= kMaxCellChars);
        switch (cell.kind) {
        case SheetCell::Kind::Empty:
            FUZZ_CHECK(cell.text.isEmpty());
            break;
        case SheetCell::Kind::Text:
            FUZZ_CHECK(!cell.text.isEmpty());
            break;
        case SheetCell::Kind::Number: {
            FUZZ_CHECK(kind != QLatin1String("csv") && kind != QLatin1String("html"));
            bool ok = false;
            const double shown = cell.text.toDouble(&ok);
            FUZZ_CHECK(ok || !std::isfinite(cell.number));
            // Fifteen significant digits: the text is the value to within its last digit.
            FUZZ_CHECK(!ok || shown == cell.number ||
                       std::fabs(shown - cell.number) <= 1e-14 * std::fabs(cell.number));
            break;
        }
        case SheetCell::Kind::Date:
            FUZZ_CHECK(kind != QLatin1String("csv") && kind != QLatin1String("html"));
            FUZZ_CHECK(cell.date.isValid() && cell.text.isEmpty());
            break;
        }
    }
}

// At most this many rows are looked at in a sheet, so that one input stays quick; the rest of
// the sheet is left unread, which checks the early stop as well.
constexpr int kRowsLooked = 2000;

inline QList<SheetRow> rowsOf(const SheetFile &file, int index, Result<> *result)
{
    QList<SheetRow> rows;
    *result = file.read(index, [&](const SheetRow &row) {
        checkRow(row, file.kind());
        rows.append(row);
        return rows.size() < kRowsLooked;
    });
    FUZZ_CHECK(result->ok() || !result->failure().reason.isEmpty());
    return rows;
}

inline void readEverySheet(const QString &path)
{
    const Result<SheetFile> file = SheetFile::open(path);
    if (!file) {
        FUZZ_CHECK(!file.failure().reason.isEmpty());
        return;
    }
    const QStringList names = file->sheetNames();
    FUZZ_CHECK(!names.isEmpty() || file->kind() == QLatin1String("xlsx") ||
               file->kind() == QLatin1String("ods") || file->kind() == QLatin1String("xls"));
    for (int i = 0; i < names.size() && i < 4; ++i) {
        Result<> first, second;
        const QList<SheetRow> rows = rowsOf(*file, i, &first);
        FUZZ_CHECK(rowsOf(*file, i, &second) == rows);
        FUZZ_CHECK(first.ok() == second.ok() && first.failure().reason == second.failure().reason);
        int handed = 0;
        const Result<> stopped = file->read(i, [&handed](const SheetRow &) { return ++handed < 1; });
        FUZZ_CHECK(handed <= 1 && (rows.isEmpty() || handed == 1));
        FUZZ_CHECK(stopped.ok() || !first.ok() || rows.size() >= kRowsLooked);
    }
}

} // namespace SheetChecks
