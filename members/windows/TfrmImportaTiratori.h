#pragma once

#include "members/MemberImport.h"
#include "sheets/SheetFile.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Importing members from a spreadsheet: "Sfoglia..." chooses the file (and cboFoglio its sheet),
// the grid grdAnteprima shows its first rows with what becomes of each, the combo above each column
// chooses the member field it fills, and "Importa" copies the data as at start, then appends the
// rows chosen to the member archive in one step. One-use window; once accepted, firstImported()
// tells where the members imported begin.
class TfrmImportaTiratori : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImportaTiratori(QWidget *parent = nullptr);

    // The 1-based position of the first member imported, once the window was accepted.
    qint64 firstImported() const { return m_state.firstImported; }

    // Rows of the sheet the grid shows at most.
    static constexpr int kPreviewRows = 200;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What the window works on; the controls only show it.
    struct State
    {
        std::optional<SheetFile> file;
        QList<SheetRow> cells; // every row of the chosen sheet
        QList<MemberImport::Target> targets;
        bool header = false;
        MemberImport::Known known;
        QList<MemberImport::Row> rows;
        MemberImport::Options options;
        qint64 firstImported = 0;
    };

    QLayout *makeFileRow();
    QLayout *makeOptions();
    void makeGrids();
    void btnSfogliaClick();
    void loadSheet(int sheet);
    void fillGrids();
    void chooseTarget(int column, int choice);
    void refresh();
    void btnImportaClick();
    bool importRows();

    State m_state;
    QPushButton *btnSfoglia;
    QLineEdit *txtFile;
    QComboBox *cboFoglio;
    QCheckBox *chkIntestazioni;
    QTableWidget *grdCampi;
    QTableWidget *grdAnteprima;
    QButtonGroup *grpIncomplete;
    QButtonGroup *grpRipetute;
    QRadioButton *optIncompleteImporta;
    QRadioButton *optIncompleteSalta;
    QRadioButton *optRipetuteImporta;
    QRadioButton *optRipetuteSalta;
    QLabel *lblRiepilogo;
    QPushButton *btnAnnulla;
    QPushButton *btnImporta;
    bool m_placed = false;
};
