/*
 * Sets up the receipt search over one year file. texts() fills the captions and list lines that
 * the generic SearchWindow shows, and the constructor passes in the receipt criteria. SearchWindow
 * then calls findRows to fill the list and openRow for a chosen row. Both open the year file
 * afresh from the path given by setYearFilePath.
 */
#include "receipts/windows/TfrmTrovaRic.h"

#include "receipts/ReceiptRules.h"
#include "receipts/ReceiptSearch.h"
#include "records/YearFile.h"

namespace {

SearchWindow::Texts texts()
{
    SearchWindow::Texts t;
    t.objectName = QStringLiteral("TfrmTrovaRic");
    t.caption = QStringLiteral(" Trova ricevute in archivio");
    t.list.doubleClick = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda");
    t.list.initialCountLine = QStringLiteral("Il presente riepilogo contiene 0 schede");
    t.list.countLine = QStringLiteral("Il presente elenco contiene %1 schede.");
    t.list.page.title = QStringLiteral("Riepilogo ricevute emesse");
    t.accessMessage = Receipt::accessMessage();
    t.resultsTitle = ":/pictures/banner_liste.svg";
    return t;
}

} // namespace

TfrmTrovaRic::TfrmTrovaRic(QWidget *parent)
    : SearchWindow(
          texts(),
          std::vector<SearchCriterion>(ReceiptSearch::kCriteria.begin(), ReceiptSearch::kCriteria.end()),
          parent)
{
}

Result<> TfrmTrovaRic::findRows(const QStringList &texts, KeptRows &rows)
{
    return ReceiptSearch::search(YearFile(m_yearFile), texts, rows);
}

QString TfrmTrovaRic::archivePath() const
{
    return m_yearFile;
}

void TfrmTrovaRic::openRow(qint64 index)
{
    Receipt::Record receipt;
    if (YearFile(m_yearFile).read(index, receipt))
        emit receiptChosen(index, receipt);
}
