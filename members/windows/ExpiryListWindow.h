#pragma once

#include "members/MemberSearch.h"
#include "records/MemberChoice.h"

#include <QDialog>

class ListPanel;
class QLabel;

// An expiry list window: the banner, the member list built from today's date each time it is
// shown, and a double click that says which member was chosen (memberChosen) while the list stays
// open.
class ExpiryListWindow : public QDialog
{
    Q_OBJECT
public:
    ExpiryListWindow(const MemberSearch::ExpiryListInfo &list, const QString &objectName,
                     const QString &caption, QWidget *parent);

    ListPanel *panel() const { return m_panel; }
    // Builds the list for `today` (the window does it with the local date when shown).
    void buildList(const QDate &today);

    void done(int result) override;

signals:
    // A member double-clicked (or opened with Enter) in the list, as read from the archive then.
    void memberChosen(const ChosenMember &member);

protected:
    void showEvent(QShowEvent *event) override;

private:
    const MemberSearch::ExpiryListInfo &m_list;
    QLabel *m_banner;
    ListPanel *m_panel;
};
