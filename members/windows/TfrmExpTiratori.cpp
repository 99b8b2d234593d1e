/*
 * Export window for the member archive. The texts give its name, titles and the MemberExport file
 * and sheet names. The grid columns come from MemberExport::kColumns, and the records come from
 * MemberArchive::archive().
 */
#include "members/windows/TfrmExpTiratori.h"

#include "members/MemberExport.h"
#include "records/MemberArchive.h"

namespace {
ExportWindow::Texts texts()
{
    return {QStringLiteral("TfrmExpTiratori"),
            QStringLiteral(" Esportazione archivio iscritti in Microsoft Excel"),
            QStringLiteral("Esportazione archivio iscritti in Microsoft Excel"), MemberExport::kFileName,
            MemberExport::kSheetName};
}
} // namespace

TfrmExpTiratori::TfrmExpTiratori(QWidget *parent)
    : ExportWindow(texts(), Member::layout(), {MemberExport::kColumns.begin(), MemberExport::kColumns.end()},
                   parent)
{
}

RecordArchive TfrmExpTiratori::archive() const
{
    return MemberArchive::archive();
}
