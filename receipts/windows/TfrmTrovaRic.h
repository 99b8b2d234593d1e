#pragma once

#include "records/ReceiptRecord.h"
#include "reports/windows/SearchWindow.h"

// The receipt search over the year file open in the receipt window: up to ten criteria, the
// receipts found listed in file order, and a double click that says exactly which receipt of the
// year file was chosen (receiptChosen) while the search stays open.
class TfrmTrovaRic : public SearchWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaRic(QWidget *parent = nullptr);

    void setYearFilePath(const QString &path) { m_yearFile = path; }
    const QString &yearFilePath() const { return m_yearFile; }

protected:
    Result<> findRows(const QStringList &texts, KeptRows &rows) override;
    QString archivePath() const override;
    // Reads the receipt at `index` and says it was chosen; a receipt that cannot be read opens
    // nothing.
    void openRow(qint64 index) override;

signals:
    // The receipt chosen: its 0-based index in the year file and its fields.
    void receiptChosen(qint64 index, const Receipt::Record &receipt);

private:
    QString m_yearFile;
};
