/*
 * Builds the dialog from three picture buttons, a grid over a RecordTable built from the column
 * list, and an info bar. Each non-spontaneous show centres the window and reads the archive given
 * by archive(), inline or through BackgroundWork above kReadInBackground. Non-empty results
 * replace the model's rows. An export hands the model's current texts to runSpreadsheetExport
 * through callbacks that read the RecordTable while the export runs.
 */
#include "widgets/ExportWindow.h"

#include "storage/RecordTable.h"
#include "text/HelpTopics.h"
#include "text/SystemError.h"
#include "widgets/BackgroundWork.h"
#include "widgets/FieldConventions.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"
#include "widgets/TfrmGuida.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Blank rows the table starts with before any record is read, and the fixed row height in pixels.
constexpr int kInitialRows = 10;
constexpr int kRowHeight = 21;

// A 56-pixel square button showing the 48-pixel picture ":/pictures/<picture>.svg", with `spoken`
// as its clickable name.
PictureButton *toolButton(const QString &name, const QString &picture, const QString &spoken, QWidget *parent)
{
    auto *b = new PictureButton(QStringLiteral(":/pictures/") + picture + QStringLiteral(".svg"),
                                QSize(48, 48), parent);
    b->setObjectName(name);
    b->setClickable(true, spoken);
    b->setFixedSize(56, 56);
    return b;
}

} // namespace

ExportWindow::ExportWindow(const Texts &texts, const RecordLayout &recordLayout,
                           std::vector<ExportColumn> columns, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_columns(std::move(columns))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    resize(1000, 620);

    cmdEsporta =
        toolButton(QStringLiteral("cmdEsporta"), QStringLiteral("esporta"), QStringLiteral("Esporta"), this);
    cmdGuida = toolButton(QStringLiteral("cmdGuida"), QStringLiteral("guida"), QStringLiteral("Guida"), this);
    cmdEsci = toolButton(QStringLiteral("cmdEsci"), QStringLiteral("esci"), QStringLiteral("Esci"), this);

    // One table column per ExportColumn, in the same order, so grid column c is m_columns[c],
    // which the width loop below relies on.
    QList<RecordTable::Column> tableColumns;
    for (const ExportColumn &col : m_columns)
        tableColumns.append({QString::fromUtf8(col.gridHeader), col.field, col.editable});
    m_table = new RecordTable(recordLayout, tableColumns, kInitialRows, this);
    grdRecords = new QTableView(this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setAccessibleName(QStringLiteral("Archivio da esportare"));
    // The arrows move from cell to cell; Tab leaves the grid for the buttons.
    grdRecords->setTabKeyNavigation(false);
    grdRecords->setModel(m_table);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->verticalHeader()->hide(); // column 0 numbers the rows
    grdRecords->verticalHeader()->setMinimumSectionSize(10);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Any key starts editing, so typing over a cell in an editable column replaces it.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < int(m_columns.size()); ++c)
        grdRecords->setColumnWidth(c, m_columns[size_t(c)].gridWidth);

    panInfo = new QLabel(this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFrameShape(QFrame::StyledPanel);
    panInfo->setMinimumHeight(26);
    panInfo->setStyleSheet(
        QStringLiteral("QLabel#panInfo { background: %1; color: %2; padding-left: 6px; }")
            .arg(Conventions::kInfoBarColour.name(), Conventions::kInfoBarTextColour.name()));

    auto *tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addWidget(cmdEsporta);
    tools->addWidget(cmdGuida);
    tools->addStretch(1);
    tools->addWidget(cmdEsci);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(grdRecords, 1);
    layout->addWidget(panInfo);

    // Each listed widget shows its hint in panInfo under the pointer; moving over the window,
    // grid, viewport or bar itself empties it.
    Conventions::setupInfoBar(
        panInfo, QStringLiteral("Esportazione archivio in Microsoft Excel."),
        {{cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
         {cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
         {cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro.")}},
        {this, grdRecords, grdRecords->viewport(), panInfo});

    connect(cmdEsporta, &PictureButton::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, &ExportWindow::cmdGuidaClick);
    connect(cmdEsci, &PictureButton::clicked, this, &ExportWindow::cmdEsciClick);
}

void ExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring from minimised; only the
    // program's own show centres the window and reads the archive again.
    if (event->spontaneous())
        return;
    Placement::centreOn(this, parentWidget());
    // The limit is 256 MiB: for example, a 110 MB archive is read inline and a 300 MB one in the
    // background.
    if (QFileInfo(archive().path()).size() > kReadInBackground)
        fillGridInBackground();
    else
        fillGrid();
}

void ExportWindow::fillGrid()
{
    RecordBlock records;
    readRecords(archive(), records);
    showRecords(records);
}

void ExportWindow::fillGridInBackground()
{
    // A reading already under way is not started twice.
    if (m_filling)
        return;
    // The block is shared by the thread's lambda, which fills it, and the done lambda, which hands
    // it to the grid. archive() is called here on the window's thread and its value is captured.
    auto records = std::make_shared<RecordBlock>();
    const RecordArchive source = archive();
    m_filling = new BackgroundWork(
        this, QStringLiteral("Lettura dell'archivio in corso..."),
        [source, records](ReadProgress &progress) { readRecords(source, *records, &progress); },
        [this, records] {
            // deleteLater, not delete, because this runs inside BackgroundWork::finish(). The
            // QPointer clears itself once the object is gone.
            m_filling->deleteLater();
            // After a cancel, the records read so far are shown.
            showRecords(std::move(*records));
        });
}

bool ExportWindow::isFilling() const
{
    // Between finish() and the deferred deletion, m_filling is still set but isRunning() is
    // already false.
    return m_filling && m_filling->isRunning();
}

void ExportWindow::showRecords(RecordBlock records)
{
    // An archive that cannot be read, or has no records, leaves the grid as it was.
    if (!records.isEmpty())
        m_table->setRecords(std::move(records));
}

SpreadsheetExport ExportWindow::exportTable() const
{
    SpreadsheetExport table;
    table.fileName = m_texts.fileName;
    table.sheetName = m_texts.sheetName;
    table.columns = exportedColumns(m_columns.data(), int(m_columns.size()));
    // An empty archive exports the header row only, not the grid's empty starting rows.
    table.rowCount = m_table->recordCount();
    // Maps each exported column i to the grid column the cell callback must read.
    QList<int> gridColumns;
    for (int i = 0; i < table.columns.size(); ++i)
        gridColumns << gridColumnOf(m_columns.data(), int(m_columns.size()), i);
    const RecordTable *grid = m_table;
    // The texts are read when the export asks for them, through the grid pointer, which stays
    // valid while the window lives.
    table.cell = [grid, gridColumns](qsizetype row, int column) {
        return grid->text(int(row), gridColumns[column]);
    };
    // Checked when called, so a read failure found while exporting is reported as the system's
    // disk error text; otherwise empty.
    table.readError = [grid] {
        return grid->unreadable() ? SystemError::text(SystemError::number(SystemError::Condition::DiskError))
                                  : QString();
    };
    table.source = archive().path();
    return table;
}

void ExportWindow::cmdEsportaClick()
{
    // Refused while a background read is under way.
    if (isFilling())
        return; // the grid is not whole yet
    // A cell still being typed in is taken as it stands: moving the focus commits its editor.
    const QWidget *focus = QApplication::focusWidget();
    // Focus inside the grid but not on the grid itself means a cell editor is open. Moving focus
    // to the grid commits its text before the export reads it.
    if (focus && focus != grdRecords && grdRecords->isAncestorOf(focus))
        grdRecords->setFocus();
    runSpreadsheetExport(this, exportTable());
}

void ExportWindow::cmdGuidaClick()
{
    showHelpTopic(this, m_texts.helpTopic);
}

void ExportWindow::cmdEsciClick()
{
    close();
}
