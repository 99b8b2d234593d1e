#pragma once

#include "sheets/SheetCell.h"
#include "text/Failure.h"

#include <QString>
#include <QStringList>
#include <functional>

// What every kind of spreadsheet file gives SheetFile: its sheet names and its rows.
using RowSink = std::function<bool(const SheetRow &)>;

class SheetReader
{
public:
    virtual ~SheetReader() = default;
    virtual QString kind() const = 0;
    virtual QStringList sheetNames() const = 0;
    // `index` is a valid sheet index.
    virtual Result<> read(int index, const RowSink &row) const = 0;
};
