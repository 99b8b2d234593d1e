/*
 * Builds the member search on the generic search window, with its own captions and list texts, the
 * member criteria and the member archive as the rows it searches. A double-clicked row is read
 * back as a chosen member and signalled through memberChosen. openMemberSearch keeps one search on
 * its stack frame and routes each choice to the caller's taker.
 */
#include "members/windows/TfrmTrovaTiratori.h"

#include "records/MemberArchive.h"
#include "widgets/OneUseWindow.h"

namespace {

SearchWindow::Texts texts()
{
    SearchWindow::Texts t;
    t.objectName = QStringLiteral("TfrmTrovaTiratori");
    t.caption = QStringLiteral(" Trova schede iscritti in archivio");
    t.list.doubleClick = QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda");
    t.list.countLine = QStringLiteral("Il presente riepilogo contiene %1 schede");
    t.list.page.title = QStringLiteral("Riepilogo schede iscritti");
    t.accessMessage = MemberArchive::accessMessage();
    t.resultsTitle = nullptr;
    return t;
}

} // namespace

TfrmTrovaTiratori::TfrmTrovaTiratori(QWidget *parent)
    : SearchWindow(
          texts(),
          std::vector<SearchCriterion>(MemberSearch::kCriteria.begin(), MemberSearch::kCriteria.end()),
          parent)
{
}

Result<> TfrmTrovaTiratori::findRows(const QStringList &texts, KeptRows &rows)
{
    // The texts entered on the criteria page become member criteria, and the rows found go into
    // `rows` for the results page.
    return MemberSearch::search(MemberSearch::Criteria(texts), rows);
}

QString TfrmTrovaTiratori::archivePath() const
{
    return MemberArchive::filePath();
}

void TfrmTrovaTiratori::openRow(qint64 index)
{
    // A row that cannot be read as a member is passed over, and no signal is sent.
    if (const auto member = readChosenMember(index))
        emit memberChosen(*member);
}

void openMemberSearch(QWidget *opener, const MemberTaker &take)
{
    // The search lives on this stack frame, so it and its connection to `opener` are destroyed
    // when showOneUse returns.
    TfrmTrovaTiratori search(opener);
    QObject::connect(&search, &TfrmTrovaTiratori::memberChosen, opener, take);
    showOneUse(search);
}
