#pragma once

#include "records/MemberChoice.h"
#include "records/ReceiptRecord.h"
#include "widgets/RecordWindow.h"

class QLabel;
class QLineEdit;

// The receipt window: the "Stampa Ricevute" work area. Shows one receipt of the year file that the
// year menu opened; the only window that writes a year file. Long-lived: created at start, shown
// by the year menu, it shows the main menu again when it closes.
//
// The amount in words and the cents copy always follow the euros and cents boxes, however their
// text changes (typing, paste, drop, a loaded receipt), so figures and words never disagree.
class TfrmRicevuta : public RecordWindow
{
    Q_OBJECT
public:
    explicit TfrmRicevuta(QWidget *parent = nullptr);

    // The year menu's hand-over: the year file becomes program folder + year + ".ric" and the
    // caption names the year.
    void openYear(const QString &year);
    // What the window holds besides the texts on show and the position (RecordWindow): the year
    // file of the receipts on show and the number "Nuovo" gave the receipt on show, until it is
    // stored. The caption shows the year.
    struct State
    {
        QString yearFile;
        QString givenNumber;
    };
    const State &state() const { return m_state; }
    const QString &yearFilePath() const { return m_state.yearFile; }

    // The receipt on show, saved or not: the window's 20 receipt texts as they stand.
    Receipt::Record currentReceipt() const;
    // Shows the receipt at 0-based `index` of the year file: its 20 texts, trimmed, and the record
    // position index + 1.
    void showReceipt(qint64 index, const Receipt::Record &receipt);

    // How the red arrow opens the member search; given by the program when it starts.
    void setMemberSearch(MemberSearchOpener open);
    // The payer import: a member chosen in the member search fills the payer and practitioner
    // fields (Receipt::kPayerImport), trimmed; nothing else changes.
    void takeMember(const ChosenMember &member);

    // The entry field (txtNumRic ... txtCents) or label (txtImpLettere, txtCentLettere, txtIntero,
    // lblPosizione) called `name`; nullptr for any other name.
    QLineEdit *field(const QString &name) const;
    QLabel *label(const QString &name) const;

private:
    RecordArchive archive() const override;
    void showRecord(qint64 index, const QByteArray &record) override;
    MsgBox::Kind accessErrorKind(std::optional<RecordRules::Step> step) const override;
    void startVisit() override;
    void endVisit() override;

    struct Ui;
    Ui *ui; // owned by the window (a child object)
    State m_state;
};
