/*
 * Prints the list report page: the title-only overload wraps the title in a default Page, and the
 * Page overload lays the lines out, then prints them.
 */
#include "reports/windows/ListReportPrint.h"

#include "reports/windows/ReportOutput.h"

namespace ListReportPage {

using Reports::PreparedReport;

Result<> print(QWidget *parent, const QString &title, const QStringList &lines)
{
    Page page;
    page.title = title;
    return print(parent, page, lines);
}

Result<> print(QWidget *parent, const Page &page, const QStringList &lines)
{
    PreparedReport prepared;
    if (Result<> laid = prepare(page, lines, &prepared, QDateTime::currentDateTime()); !laid)
        return laid;
    return Reports::print(prepared, parent);
}

} // namespace ListReportPage
