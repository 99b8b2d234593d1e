#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One cell of a sheet read from a spreadsheet file, as the sheet holds it.
struct SheetCell
{
    enum class Kind
    {
        Empty,
        Text,
        Number,
        Date
    };

    Kind kind = Kind::Empty;
    // Text: the text as stored. Number: the number as the sheet shows it, without grouping and with
    // a full stop before the decimals ("25", "25.5", "-0.125"). Date: empty.
    QString text;
    // Number: the value.
    double number = 0;
    // Date: the date of a date cell, or of a date-and-time cell.
    QDate date;

    static SheetCell ofText(QString text) { return {Kind::Text, std::move(text), 0, {}}; }
    static SheetCell ofNumber(double value); // a finite value
    static SheetCell ofDate(QDate date) { return {Kind::Date, {}, 0, date}; }

    bool isEmpty() const { return kind == Kind::Empty; }
    friend bool operator==(const SheetCell &a, const SheetCell &b)
    {
        return a.kind == b.kind && a.text == b.text && a.number == b.number && a.date == b.date;
    }
    friend bool operator!=(const SheetCell &a, const SheetCell &b) { return !(a == b); }
};

// The cells of one row, from the first column up to the last cell that is not empty: a row with no
// cell is an empty list.
using SheetRow = QList<SheetCell>;
