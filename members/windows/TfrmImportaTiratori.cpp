/*
 * Imports members from a worksheet. Sfoglia... opens the file and reads the members already in the
 * archive. loadSheet reads a sheet's rows and guesses each column's field and whether the first
 * row is a header. fillGrids shows up to kPreviewRows rows under one field combo per column.
 * refresh runs MemberImport::prepare after any change of header, field or option and colours each
 * previewed row by its outcome. Importa copies the program's data and only then writes the rows.
 * All of these share m_state, which a new file replaces whole, keeping only the two options.
 */
#include "members/windows/TfrmImportaTiratori.h"

#include "records/DataCopies.h"
#include "records/MemberArchive.h"
#include "storage/ProgramFolder.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/Placement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Widths in pixels of the outcome column, each sheet column and the row-number header. Both grids
// use the same widths, so the combos line up with the columns below them.
constexpr int kOutcomeWidth = 320;
constexpr int kColumnWidth = 180;
constexpr int kRowNumberWidth = 52;

// refresh picks these colours in order: skipped first, then incomplete, then repeated.
const QColor kIncompleteColour(0xFD, 0xE2, 0xE2);
const QColor kRepeatedColour(0xFF, 0xF3, 0xC4);
const QColor kSkippedColour(0xE6, 0xE6, 0xE6);

// The letters of a sheet's column: A, B, ... Z, AA, AB, ...
QString columnName(int column)
{
    // Works like counting in base 26 with no zero digit. Column 0 gives n=1 and "A". Column 25
    // gives n=26 and "Z". Column 26 gives n=27: 26%26=0 is 'A', then n=(27-1)/26=1 adds another
    // 'A', giving "AA". Column 27 gives "AB".
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString cellText(const SheetCell &cell)
{
    // Dates are shown as dd/MM/yyyy, and every other kind of cell shows its text.
    return cell.kind == SheetCell::Kind::Date ? cell.date.toString(QStringLiteral("dd/MM/yyyy")) : cell.text;
}

QPushButton *pushButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With auto-default off, Enter does not press the button as the focus moves around the form.
    b->setAutoDefault(false);
    return b;
}

QRadioButton *option(const QString &name, const QString &text, const QString &spoken, QWidget *parent)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(name);
    // The accessible name carries the group's subject, since both groups' buttons read only
    // "Importa" or "Salta".
    b->setAccessibleName(spoken);
    return b;
}

// The pointer busy while the data is copied and written.
struct BusyPointer
{
    // The cursor is restored when the object goes out of scope, on every path out of the block.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmImportaTiratori::TfrmImportaTiratori(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmImportaTiratori"));
    setWindowTitle(QStringLiteral(" Importazione iscritti da foglio di lavoro"));
    resize(1000, 640);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    // makeFileRow, makeGrids and makeOptions create the widgets that the connections and tab order
    // below use, so they must run first.
    layout->addLayout(makeFileRow());
    chkIntestazioni =
        new QCheckBox(QStringLiteral("La prima riga contiene le intestazioni delle colonne"), this);
    chkIntestazioni->setObjectName(QStringLiteral("chkIntestazioni"));
    layout->addWidget(chkIntestazioni);
    makeGrids();
    auto *grids = new QVBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(grdCampi);
    grids->addWidget(grdAnteprima, 1);
    layout->addLayout(grids, 1);
    layout->addLayout(makeOptions());

    lblRiepilogo =
        new QLabel(QStringLiteral("Scegliere il foglio di lavoro con il pulsante Sfoglia..."), this);
    lblRiepilogo->setObjectName(QStringLiteral("lblRiepilogo"));
    btnAnnulla = pushButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnImporta = pushButton(QStringLiteral("btnImporta"), QStringLiteral("Importa"), this);
    auto *foot = new QHBoxLayout;
    foot->addWidget(lblRiepilogo, 1);
    foot->addWidget(btnAnnulla);
    foot->addWidget(btnImporta);
    layout->addLayout(foot);

    // Changing the header box prepares the rows again. loadSheet blocks this signal while it sets
    // the box, and calls refresh itself.
    connect(chkIntestazioni, &QCheckBox::toggled, this, [this](bool on) {
        m_state.header = on;
        refresh();
    });
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmImportaTiratori::btnSfogliaClick);
    // activated is sent only for a choice made by the user, so filling the combo in
    // btnSfogliaClick does not load sheets; that method loads sheet 0 itself.
    connect(cboFoglio, qOverload<int>(&QComboBox::activated), this, &TfrmImportaTiratori::loadSheet);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImportaTiratori::btnImportaClick);
    // fillGrids later links the field combos between chkIntestazioni and grdAnteprima in this
    // chain.
    const QList<QWidget *> order = {btnSfoglia,         txtFile,
                                    cboFoglio,          chkIntestazioni,
                                    grdAnteprima,       optIncompleteImporta,
                                    optIncompleteSalta, optRipetuteImporta,
                                    optRipetuteSalta,   btnAnnulla,
                                    btnImporta};
    // Each widget is linked to the next one in the list.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QLayout *TfrmImportaTiratori::makeFileRow()
{
    btnSfoglia = pushButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."), this);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    auto *lblFile = new QLabel(QStringLiteral("File:"), this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setBuddy(txtFile);
    cboFoglio = new QComboBox(this);
    cboFoglio->setObjectName(QStringLiteral("cboFoglio"));
    cboFoglio->setMinimumWidth(180);
    // The sheet combo stays disabled until a file is opened, and also when the file has only one
    // sheet.
    cboFoglio->setEnabled(false);
    auto *lblFoglio = new QLabel(QStringLiteral("Foglio:"), this);
    lblFoglio->setObjectName(QStringLiteral("lblFoglio"));
    lblFoglio->setBuddy(cboFoglio);

    auto *row = new QHBoxLayout;
    row->addWidget(lblFile);
    row->addWidget(txtFile, 1);
    row->addWidget(btnSfoglia);
    row->addSpacing(12);
    row->addWidget(lblFoglio);
    row->addWidget(cboFoglio);
    return row;
}

// The two choices, each a pair of option buttons in a group of its own.
QLayout *TfrmImportaTiratori::makeOptions()
{
    auto *incomplete = new QGroupBox(QStringLiteral("Righe incomplete o con dati non validi"), this);
    incomplete->setObjectName(QStringLiteral("grpIncomplete"));
    optIncompleteImporta = option(QStringLiteral("optIncompleteImporta"), QStringLiteral("Importa"),
                                  QStringLiteral("Righe incomplete: importa"), incomplete);
    optIncompleteSalta = option(QStringLiteral("optIncompleteSalta"), QStringLiteral("Salta"),
                                QStringLiteral("Righe incomplete: salta"), incomplete);
    auto *repeated = new QGroupBox(QStringLiteral("Righe ripetute (già in archivio o nel foglio)"), this);
    repeated->setObjectName(QStringLiteral("grpRipetute"));
    optRipetuteImporta = option(QStringLiteral("optRipetuteImporta"), QStringLiteral("Importa"),
                                QStringLiteral("Righe ripetute: importa"), repeated);
    optRipetuteSalta = option(QStringLiteral("optRipetuteSalta"), QStringLiteral("Salta"),
                              QStringLiteral("Righe ripetute: salta"), repeated);

    // A QButtonGroup is exclusive by default, so each pair holds a single choice.
    grpIncomplete = new QButtonGroup(this);
    grpIncomplete->addButton(optIncompleteImporta);
    grpIncomplete->addButton(optIncompleteSalta);
    grpRipetute = new QButtonGroup(this);
    grpRipetute->addButton(optRipetuteImporta);
    grpRipetute->addButton(optRipetuteSalta);
    (m_state.options.importIncomplete ? optIncompleteImporta : optIncompleteSalta)->setChecked(true);
    (m_state.options.importRepeated ? optRipetuteImporta : optRipetuteSalta)->setChecked(true);
    // Tab enters each group at its chosen button, as the toolkit does once a button of the group
    // has had the focus; the arrows choose within it.
    for (QAbstractButton *b : grpIncomplete->buttons() + grpRipetute->buttons())
        b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);

    // findChildren finds the two option buttons created with this box as their parent.
    for (QGroupBox *box : {incomplete, repeated}) {
        auto *inside = new QHBoxLayout(box);
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            inside->addWidget(b);
        inside->addStretch(1);
    }
    // buttonToggled is sent both for the button turned off and for the one turned on. Reading
    // optIncompleteImporta each time gives the final choice either way.
    connect(grpIncomplete, &QButtonGroup::buttonToggled, this, [this] {
        m_state.options.importIncomplete = optIncompleteImporta->isChecked();
        refresh();
    });
    connect(grpRipetute, &QButtonGroup::buttonToggled, this, [this] {
        m_state.options.importRepeated = optRipetuteImporta->isChecked();
        refresh();
    });
    auto *row = new QHBoxLayout;
    row->addWidget(incomplete, 1);
    row->addWidget(repeated, 1);
    return row;
}

// The grid of the sheet's rows, and above it the row of combos that give each column its field:
// one more grid, of one row, whose columns follow the grid's as it scrolls and as they are resized.
// It has no scroll bars; a last empty column as wide as the grid's upright scroll bar lets it
// scroll as far.
void TfrmImportaTiratori::makeGrids()
{
    grdAnteprima = new QTableWidget(this);
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setAccessibleName(QStringLiteral("Anteprima delle righe del foglio"));
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnteprima->setTabKeyNavigation(false); // the arrows move from cell to cell; Tab leaves
    // The upright scroll bar is always shown, so its width is steady and the spare column of
    // grdCampi can match it.
    grdAnteprima->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdAnteprima->verticalHeader()->setFixedWidth(kRowNumberWidth);

    // One row and no columns; fillGrids sets the columns for each sheet.
    grdCampi = new QTableWidget(1, 0, this);
    grdCampi->setObjectName(QStringLiteral("grdCampi"));
    grdCampi->setFocusPolicy(Qt::NoFocus); // its combos take the focus, and Tab goes from one to the next
    grdCampi->setTabKeyNavigation(false);
    grdCampi->horizontalHeader()->hide();
    grdCampi->setVerticalHeaderLabels({QStringLiteral("Campo")});
    grdCampi->verticalHeader()->setFixedWidth(kRowNumberWidth);
    grdCampi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdCampi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row height is a combo's size hint plus 4 px. The grid's fixed height adds the frame on
    // both sides, so its single row shows whole without scrolling.
    const int rowHeight = QComboBox().sizeHint().height() + 4;
    grdCampi->verticalHeader()->setDefaultSectionSize(rowHeight);
    grdCampi->setFixedHeight(rowHeight + 2 * grdCampi->frameWidth());

    // The link runs one way: grdAnteprima's scroll bar moves grdCampi, and grdCampi has no scroll
    // bar of its own.
    connect(grdAnteprima->horizontalScrollBar(), &QScrollBar::valueChanged, grdCampi->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Only the width of the resized column is copied, so each combo keeps the width of the column
    // below it.
    connect(grdAnteprima->horizontalHeader(), &QHeaderView::sectionResized, grdCampi,
            [this](int column, int, int width) { grdCampi->setColumnWidth(column, width); });
}

void TfrmImportaTiratori::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is centred only once, on the first show the program causes.
    if (event->spontaneous() || m_placed)
        return;
    m_placed = true;
    Placement::centreOn(this, parentWidget());
}

void TfrmImportaTiratori::btnSfogliaClick()
{
    const QString path = FileDialogs::getOpenFileName(
        this, QStringLiteral("Selezionare il foglio di lavoro da importare."),
        QStringLiteral(
            "Fogli di lavoro (*.xlsx; *.xls; *.ods; *.csv; *.txt)|*.xlsx;*.xls;*.ods;*.csv;*.txt"));
    if (path.isEmpty())
        return;
    Result<SheetFile> file = SheetFile::open(path);
    // A file that cannot be read leaves m_state as it was, so a file opened earlier stays loaded.
    if (!file) {
        MsgBox::failure(
            this, MsgBox::Kind::Warning,
            QStringLiteral("Attenzione: il file scelto non può essere letto come foglio di lavoro."),
            QStringLiteral("apertura del foglio di lavoro da importare"), file.failure());
        return;
    }
    // The members the rows must not repeat, as the archive holds them now.
    Result<MemberImport::Known> known = MemberImport::Known::ofArchive(MemberArchive::archive());
    // If the archive cannot be read, the new file is dropped, because without the known members
    // repeated rows could not be found.
    if (!known) {
        MsgBox::failure(this, MsgBox::Kind::Error, MemberArchive::accessMessage(),
                        QStringLiteral("lettura dell'archivio per l'importazione"), known.failure());
        return;
    }
    // Everything about the previous file is replaced by a fresh state holding the new file and the
    // known members; only the user's two options carry over.
    m_state = State{std::move(file.value()), {}, {}, false, std::move(known.value()), {}, m_state.options, 0};
    txtFile->setText(path);
    cboFoglio->clear();
    cboFoglio->addItems(m_state.file->sheetNames());
    // The combo is enabled only when there is more than one sheet to choose from.
    cboFoglio->setEnabled(cboFoglio->count() > 1);
    // The first sheet is loaded here, since filling the combo does not send activated.
    loadSheet(0);
}

// Reads sheet `sheet` of the file and guesses its columns' fields from its first row.
void TfrmImportaTiratori::loadSheet(int sheet)
{
    // Guards against a sheet choice before any file is open.
    if (!m_state.file)
        return;
    Result<QList<SheetRow>> cells = MemberImport::readRows(*m_state.file, sheet);
    if (!cells) {
        MsgBox::failure(this, MsgBox::Kind::Warning,
                        QStringLiteral("Attenzione: il foglio scelto non può essere letto."),
                        QStringLiteral("lettura del foglio di lavoro da importare"), cells.failure());
        // A sheet that cannot be read is treated as empty, so the grids and state are cleared
        // instead of keeping the previous sheet's rows.
        cells = QList<SheetRow>();
    }
    m_state.cells = std::move(cells.value());
    // Rows can differ in length, so the column count is that of the widest row.
    qsizetype columns = 0;
    for (const SheetRow &row : m_state.cells)
        columns = qMax(columns, row.size());
    m_state.targets = m_state.cells.isEmpty() ? QList<MemberImport::Target>()
                                              : MemberImport::guessTargets(m_state.cells.constFirst());
    // The header box is ticked when any column's field was guessed from the first row.
    m_state.header = MemberImport::anyGuessed(m_state.targets);
    // The list is padded with kSkip up to the widest row. A first row of 3 cells in a sheet whose
    // widest row has 5 leaves columns D and E unassigned.
    m_state.targets.resize(columns, MemberImport::kSkip);
    fillGrids();
    // Signals are blocked so that setting the box does not run its toggled handler; refresh is
    // called once below.
    chkIntestazioni->blockSignals(true);
    chkIntestazioni->setChecked(m_state.header);
    chkIntestazioni->blockSignals(false);
    refresh();
}

// The grid's cells and the combos, for the sheet just read; refresh() adds what becomes of each row.
void TfrmImportaTiratori::fillGrids()
{
    const int columns = int(m_state.targets.size());
    // The preview shows at most kPreviewRows rows, while prepare in refresh works on every row of
    // the sheet.
    const int rows = int(qMin<qsizetype>(kPreviewRows, m_state.cells.size()));
    grdAnteprima->clear();
    grdAnteprima->setRowCount(rows);
    // Column 0 holds the outcome, so sheet column c is grid column c+1. grdCampi has one more
    // column at the end, the spacer as wide as the scroll bar.
    grdAnteprima->setColumnCount(columns + 1);
    grdCampi->setColumnCount(columns + 2);
    QStringList headers{QStringLiteral("Esito")};
    for (int c = 0; c < columns; ++c)
        headers << columnName(c);
    grdAnteprima->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows; ++r) {
        grdAnteprima->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        const SheetRow &row = m_state.cells[r];
        // A row shorter than the widest leaves its last cells without items, and refresh skips
        // those when colouring.
        for (int c = 0; c < row.size(); ++c)
            grdAnteprima->setItem(r, c + 1, new QTableWidgetItem(cellText(row[c])));
    }
    // Each new combo is linked after the previous one, starting from the header box and ending at
    // the grid.
    QWidget *previous = chkIntestazioni;
    for (int c = 0; c < columns; ++c) {
        auto *combo = new QComboBox(grdCampi);
        combo->setObjectName(QStringLiteral("cboCampo%1").arg(columnName(c)));
        // With a header row, the column's first cell is added to the spoken name. The size check
        // covers a first row shorter than the widest row.
        const QString header = m_state.header && c < m_state.cells.constFirst().size()
                                   ? cellText(m_state.cells.constFirst()[c])
                                   : QString();
        combo->setAccessibleName(
            QStringLiteral("Campo della colonna %1%2")
                .arg(columnName(c), header.isEmpty() ? QString() : QStringLiteral(", ") + header));
        for (const MemberImport::TargetChoice &choice : MemberImport::targetChoices()) {
            combo->addItem(QString::fromUtf8(choice.caption), choice.target);
            // The combo starts at the choice that matches the guessed field.
            if (choice.target == m_state.targets[c])
                combo->setCurrentIndex(combo->count() - 1);
        }
        // The connection is made after the items are added, so filling and preselecting the combo
        // do not call chooseTarget.
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, c](int choice) { chooseTarget(c, choice); });
        // The combo goes in column c+1, above sheet column c; column 0 stays empty above the
        // outcome.
        grdCampi->setCellWidget(0, c + 1, combo);
        setTabOrder(previous, combo);
        previous = combo;
    }
    setTabOrder(previous, grdAnteprima);
    grdAnteprima->setColumnWidth(0, kOutcomeWidth);
    for (int c = 1; c <= columns; ++c)
        grdAnteprima->setColumnWidth(c, kColumnWidth);
    grdCampi->setColumnWidth(0, kOutcomeWidth);
    // The last column is as wide as grdAnteprima's scroll bar, so both grids can scroll equally
    // far.
    grdCampi->setColumnWidth(columns + 1, grdAnteprima->verticalScrollBar()->sizeHint().width());
}

void TfrmImportaTiratori::chooseTarget(int column, int choice)
{
    // The combo's items were added in the order of targetChoices(), so its index picks the same
    // entry back.
    m_state.targets[column] = MemberImport::targetChoices()[size_t(choice)].target;
    refresh();
}

// The rows made member records again, after any change of file, sheet, field or choice: the
// outcome of each row in the grid's first column (and its colour), and the summary.
void TfrmImportaTiratori::refresh()
{
    // Every row of the sheet is prepared again, not only the ones on show.
    m_state.rows = MemberImport::prepare(m_state.cells, m_state.header, m_state.targets, m_state.known);
    // Row::line is the 1-based sheet row, and grid row r shows sheet row r+1. Rows that prepare
    // leaves out, such as the header, keep the default outcome.
    QHash<int, const MemberImport::Row *> byLine;
    for (const MemberImport::Row &row : m_state.rows)
        byLine.insert(row.line, &row);
    for (int r = 0; r < grdAnteprima->rowCount(); ++r) {
        const MemberImport::Row *row = byLine.value(r + 1);
        QString outcome = m_state.header && r == 0 ? QStringLiteral("Intestazioni delle colonne")
                                                   : QStringLiteral("Nessun dato da importare");
        QColor colour;
        if (row) {
            outcome = MemberImport::outcomeText(*row, m_state.options);
            // The colours take precedence in order: a skipped row is grey even when it is also
            // incomplete or repeated.
            if (!MemberImport::isImported(*row, m_state.options))
                colour = kSkippedColour;
            else if (row->incomplete())
                colour = kIncompleteColour;
            else if (row->repeated())
                colour = kRepeatedColour;
        }
        auto *item = new QTableWidgetItem(outcome);
        item->setToolTip(outcome);
        grdAnteprima->setItem(r, 0, item);
        // Every cell of the row that has an item is coloured. An invalid colour sets an empty
        // brush, so a row that is no longer marked loses its old colour.
        for (int c = 0; c < grdAnteprima->columnCount(); ++c)
            if (QTableWidgetItem *cell = grdAnteprima->item(r, c))
                cell->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
    }
    // Before any file is opened, the summary line keeps its prompt.
    if (!m_state.file)
        return;
    lblRiepilogo->setText(MemberImport::summaryLine(MemberImport::summarise(m_state.rows, m_state.options)));
}

void TfrmImportaTiratori::btnImportaClick()
{
    const MemberImport::Summary summary = MemberImport::summarise(m_state.rows, m_state.options);
    // With nothing to import, a warning is shown and the dialog stays open.
    if (summary.toImport == 0) {
        MsgBox::warning(this, QStringLiteral("Attenzione: non ci sono righe da importare."));
        return;
    }
    if (!importRows())
        return;
    // The counts come from the summary made before writing.
    MsgBox::information(this, QStringLiteral("Importazione completata: %1 iscritti inseriti in archivio, "
                                             "%2 righe saltate.")
                                  .arg(summary.toImport)
                                  .arg(summary.skipped));
    accept();
}

// A copy of the data as at start, then the rows to the archive; a failure is told and leaves the
// archive as it was.
bool TfrmImportaTiratori::importRows()
{
    // The busy pointer lives only inside the lambda, so it is gone before any message box appears.
    const DataCopies::CopyResult copy = [] {
        BusyPointer busy;
        return DataCopies::makeCopy(programFolder(), QDateTime::currentDateTime());
    }();
    // Only a failed copy stops the import; any other outcome lets it go on.
    if (copy.outcome == DataCopies::CopyResult::Outcome::Failed) {
        MsgBox::failure(this, MsgBox::Kind::Error,
                        QStringLiteral("Attenzione: non è stato possibile copiare i dati prima "
                                       "dell'importazione; nessun iscritto è stato importato."),
                        QStringLiteral("copia dei dati prima dell'importazione"),
                        Failure::of(copy.reason, copy.path));
        return false;
    }
    const Result<qint64> first = [this] {
        BusyPointer busy;
        return MemberImport::write(m_state.rows, m_state.options, MemberArchive::archive());
    }();
    // After a failed write the dialog stays open, and the data copy made above is kept.
    if (!first) {
        MsgBox::failure(this, MsgBox::Kind::Error,
                        QStringLiteral("Attenzione: l'importazione non è riuscita; l'archivio è rimasto "
                                       "com'era."),
                        QStringLiteral("importazione degli iscritti"), first.failure());
        return false;
    }
    m_state.firstImported = first.value() + 1;
    return true;
}
