#pragma once

// The list page's printing, apart from its design so that the design needs no printer support.
#include "reports/ListReportPage.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace ListReportPage {

// Prints the lines with the given title, without preview. Fails when the report cannot be prepared
// or printed (a cancelled print dialog is not a failure).
Result<> print(QWidget *parent, const QString &title, const QStringList &lines);
Result<> print(QWidget *parent, const Page &page, const QStringList &lines);

} // namespace ListReportPage
