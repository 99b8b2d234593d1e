#pragma once

#include "text/Failure.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Reports {
struct PreparedReport;
}

// The A4 landscape list page on which the list windows print their lines: title band with
// txtTitolo, data band MasterData with txtRiepilogo (one text line per list line, continuing on the
// next page when it does not fit), footer txtPagina ("Stampa eseguita in data [DATE]" unless the
// list says otherwise; [DATE] and [TIME] become the moment of printing).
namespace ListReportPage {

// What a list puts on the page besides its lines.
struct Page
{
    QString title;
    QString footer = QStringLiteral("Stampa eseguita in data [DATE]");
    QString reportName; // the print job's name; the title when empty
};

// The laid-out pages that print() (reports/windows/ListReportPrint.h) sends to the printer, with `now` as the
// date of printing.
Result<> prepare(const QString &title, const QStringList &lines, Reports::PreparedReport *out,
                 const QDateTime &now = QDateTime::currentDateTime());
Result<> prepare(const Page &page, const QStringList &lines, Reports::PreparedReport *out,
                 const QDateTime &now = QDateTime::currentDateTime());

} // namespace ListReportPage
