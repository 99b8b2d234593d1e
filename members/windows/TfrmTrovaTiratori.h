#pragma once

#include "members/MemberSearch.h"
#include "reports/windows/SearchWindow.h"

#include "records/MemberChoice.h"

// The member search: up to ten criteria on the first page, the members found on the second.
// Opened by the member sheet, the card window and the receipt window; a double click on a member
// says which member was chosen (memberChosen) and the opener shows it.
class TfrmTrovaTiratori : public SearchWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaTiratori(QWidget *parent = nullptr);

protected:
    Result<> findRows(const QStringList &texts, KeptRows &rows) override;
    QString archivePath() const override;
    // Reads the record at `index` and says it was chosen.
    void openRow(qint64 index) override;

signals:
    void memberChosen(const ChosenMember &member);
};

// The member search as the windows open it: a fresh one over `opener`, shown modally, handing each
// chosen member to `take`, and destroyed when it closes.
void openMemberSearch(QWidget *opener, const MemberTaker &take);
