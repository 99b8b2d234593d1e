#pragma once

#include "members/windows/MemberSheetDialog.h"
#include "members/windows/TfrmAllegaCartella.h"
#include "records/MemberChoice.h"
#include "records/MemberRecord.h"
#include "widgets/RecordWindow.h"

#include <QImage>

class QLabel;
class QLineEdit;

// The member sheet: the "Archivio Iscritti" work area. Shows one member record with its photo;
// the only window that writes the member archive. Long-lived: created at start, shown from the
// main menu, which it shows again when it closes.
class TfrmTiratori : public RecordWindow, public MemberSheetSource
{
    Q_OBJECT
public:
    explicit TfrmTiratori(QWidget *parent = nullptr);

    // The 26 entry fields and the three attachments as a record.
    Member::Record sheetRecord() const override;
    // The photo on the sheet, at the size it was loaded or captured (null before the first visit).
    QImage photo() const override;

    // A member chosen in the member search or an expiry list goes on the sheet, with its position
    // and photo.
    void takeMember(const ChosenMember &member);

    // The entry field called `name` (txtTiratore ... txtNote).
    QLineEdit *field(const QString &name) const;
    // The attachments of the member on show, as the attachments window shows them.
    TfrmAllegaCartella::Attachments attachments() const;

private:
    RecordArchive archive() const override;
    void showRecord(qint64 index, const QByteArray &record) override;
    void startVisit() override;

    struct Ui;
    Ui *ui; // owned by the window (a child object)
};
