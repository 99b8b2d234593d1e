/*
 * Builds the card print window on the shared print window: a panel with the portrait or landscape
 * choice and two margin rows, each a read-only field between "-" and "+" buttons. Each time the
 * window is shown it refills the panel from Tesserini.ini, and the buttons step a margin by one
 * millimetre through CardSettings::stepMargin. Preparing the print first writes the margins and
 * orientation back to the file, then reads both margins as decimal millimetres, bounds them to
 * plus or minus 1000 and lays out the card handed over by setCard on the chosen orientation.
 */
#include "cards/windows/TfrmStampaTessera.h"

#include "cards/CardSettings.h"
#include "widgets/MsgBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const PrintWindow::Texts kTexts = {
    "TfrmStampaTessera",
    " Stampa tesserino",
    "Stampa",
    "Margini di stampa",
    "I margini superiore e sinistro servono ad adattare la stampa del tesserino al modello della propria "
    "stampante: i valori giusti si trovano per tentativi.",
    "I valori sono espressi in millimetri: valori maggiori spostano la stampa verso il basso e verso destra, "
    "valori minori, anche negativi se necessario, la spostano verso l'alto e verso sinistra.",
    ":/pictures/stampa_grande.svg",
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che la stampante sia configurata "
    "correttamente.",
};

// The margins are the user's trials with the printer: a failure to keep them is said, not hidden.
const QString kSettingsNotSaved = QStringLiteral(
    "Attenzione: non è stato possibile memorizzare i margini e l'orientamento di stampa nel file "
    "Tesserini.ini.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma.");

// Beyond this distance the card lies wholly off any page; larger margins print the same empty
// page, so they are taken as this one.
constexpr double kFarOffPageMm = 1000.0;

// The error shown when "-" or "+" meets a margin that stepMargin rejects, quoting that margin's
// text as it stands.
QString notWholeNumber(const QString &text)
{
    return QStringLiteral("'%1' non è un valore intero valido.").arg(text);
}

// One row per margin: the label, "-", the value, "+" and the unit; what a screen reader calls the
// two buttons.
struct MarginRow
{
    const char *label;
    const char *minus;
    const char *field;
    const char *plus;
    const char *minusSpoken;
    const char *plusSpoken;
};
// The starting width of a margin field, and its floor: the width-growing slot never makes a field
// narrower than this.
constexpr int kMarginFieldWidth = 70;
constexpr int kMarginFieldPadding = 16; // frame and inner margins of the field

// Row i of this table goes on grid row i + 1, since grid row 0 holds the orientation choice.
constexpr MarginRow kMargins[] = {
    {"Margine superiore:", "btnTopMinus", "txtTop", "btnTopPlus", "Diminuisci il margine superiore",
     "Aumenta il margine superiore"},
    {"Margine sinistro:", "btnLeftMinus", "txtLeft", "btnLeftPlus", "Diminuisci il margine sinistro",
     "Aumenta il margine sinistro"},
};

// The controls of one margin's row.
struct MarginControls
{
    QLineEdit *field;
    QPushButton *minus;
    QPushButton *plus;
};

// One margin's row of `grid`: its label, "-", the value, "+" and the unit.
MarginControls addMarginRow(const MarginRow &m, int row, QGridLayout *grid, QWidget *panel)
{
    auto *field = new QLineEdit(QStringLiteral("0"), panel);
    field->setObjectName(QLatin1String(m.field));
    // Read-only, so on screen only the buttons change a margin; other text can still arrive from
    // Tesserini.ini, which is why stepping can fail.
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    field->setFixedWidth(kMarginFieldWidth);
    // A margin edited by hand may be longer than any the buttons make: the field grows to show it.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        // For example, a text 80 pixels wide gives 80 + 16 = 96, wider than 70, so the field
        // becomes 96 pixels; "0" gives far less than 70 and the field stays at 70.
        const int text = field->fontMetrics().horizontalAdvance(field->text()) + kMarginFieldPadding;
        field->setFixedWidth(qMax(kMarginFieldWidth, text));
    });
    auto *minus = new QPushButton(QStringLiteral("-"), panel);
    minus->setObjectName(QLatin1String(m.minus));
    minus->setAccessibleName(QString::fromUtf8(m.minusSpoken));
    auto *plus = new QPushButton(QStringLiteral("+"), panel);
    plus->setObjectName(QLatin1String(m.plus));
    plus->setAccessibleName(QString::fromUtf8(m.plusSpoken));
    for (QPushButton *b : {minus, plus}) {
        b->setFixedWidth(34);
        b->setAutoDefault(false);
    }
    // Each button is described by its field: the margin it changes, as it stands now.
    const auto describe = [field, minus, plus, label = QString::fromUtf8(m.label)] {
        // For example "Margine superiore: 12 mm" for a top margin of 12.
        const QString said = QStringLiteral("%1 %2 mm").arg(label, field->text());
        minus->setAccessibleDescription(said);
        plus->setAccessibleDescription(said);
    };
    // The minus button is the connection's context, so the update stops once that button is gone;
    // the direct call below sets the first description for the starting "0".
    QObject::connect(field, &QLineEdit::textChanged, minus, describe);
    describe();
    auto *label = new QLabel(QLatin1String(m.label), panel);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(minus, row, 1);
    grid->addWidget(field, row, 2);
    grid->addWidget(plus, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("mm"), panel), row, 4);
    return {field, minus, plus};
}

} // namespace

TfrmStampaTessera::TfrmStampaTessera(QWidget *parent) : PrintWindow(Output::Print, kTexts, parent)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panMargini"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);

    m_optVerticale = new QRadioButton(QStringLiteral("Verticale"), panel);
    m_optVerticale->setObjectName(QStringLiteral("optVerticale"));
    m_optOrizzontale = new QRadioButton(QStringLiteral("Orizzontale"), panel);
    m_optOrizzontale->setObjectName(QStringLiteral("optOrizzontale"));
    auto *options = new QButtonGroup(panel);
    options->addButton(m_optVerticale);
    options->addButton(m_optOrizzontale);
    // The button group is exclusive, so checking one button unchecks the other; portrait is the
    // choice until the settings are loaded.
    m_optVerticale->setChecked(true);
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(m_optVerticale);
    optionRow->addWidget(m_optOrizzontale);
    optionRow->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Orientamento:"), panel), 0, 0);
    // The two orientation buttons span columns 1 to 4, over the "-", field, "+" and unit columns
    // of the margin rows.
    grid->addLayout(optionRow, 0, 1, 1, 4);

    // Pointers to the members, so the loop stores each row's field in m_txtTop or m_txtLeft in the
    // order of kMargins: top first, then left.
    QLineEdit **fields[] = {&m_txtTop, &m_txtLeft};
    for (int row = 0; row < int(std::size(kMargins)); ++row) {
        const MarginControls c = addMarginRow(kMargins[row], row + 1, grid, panel);
        // Each lambda captures its own row's field, so a button steps only the margin beside it,
        // by -1 or +1.
        connect(c.minus, &QPushButton::clicked, this, [this, field = c.field] { stepMargin(field, -1); });
        connect(c.plus, &QPushButton::clicked, this, [this, field = c.field] { stepMargin(field, +1); });
        *fields[row] = c.field;
    }
    // The empty column 5 takes any extra width, keeping the controls packed to the left.
    grid->setColumnStretch(5, 1);

    // Saving the margins is a step of printing, never a button of the user's.
    for (const char *name : {"btnApplicaTop", "btnApplicaLeft"}) {
        auto *apply = new QPushButton(panel);
        apply->setObjectName(QLatin1String(name));
        apply->hide();
        connect(apply, &QPushButton::clicked, this, &TfrmStampaTessera::saveSettings);
    }

    setContent(panel);
    setBusyText(QStringLiteral("Elaborazione in corso. Attendere..."));
    // Runs on each showing and replaces whatever the fields held; a missing file or key gives "0"
    // margins and portrait, as CardSettings::load documents.
    setOnShow([this] {
        const CardSettings settings = CardSettings::load();
        m_txtTop->setText(settings.topMargin);
        m_txtLeft->setText(settings.leftMargin);
        (settings.orientation == CardSettings::Orientation::Landscape ? m_optOrizzontale : m_optVerticale)
            ->setChecked(true);
    });
    setPrepare([this](Reports::PreparedReport *out) { return prepareCard(out); });
}

void TfrmStampaTessera::stepMargin(QLineEdit *field, int step)
{
    // For example "12" stepped by -1 gives "11"; a text such as "2,5" is no whole number, so
    // nothing comes back and the field keeps its text.
    const std::optional<QString> next = CardSettings::stepMargin(field->text(), step);
    if (!next) {
        MsgBox::error(this, notWholeNumber(field->text()));
        return;
    }
    field->setText(*next);
}

void TfrmStampaTessera::saveSettings()
{
    // Only the margins and orientation are set, the fields that savePrintSettings writes.
    CardSettings settings;
    settings.topMargin = m_txtTop->text();
    settings.leftMargin = m_txtLeft->text();
    // Any state other than Verticale checked counts as landscape, which the exclusive group makes
    // the one other choice.
    settings.orientation = m_optVerticale->isChecked() ? CardSettings::Orientation::Portrait
                                                       : CardSettings::Orientation::Landscape;
    // A failed save is only reported: saveSettings returns nothing, so the print that called it
    // goes on.
    if (const Result<> saved = settings.savePrintSettings(); !saved)
        MsgBox::failure(this, MsgBox::Kind::Warning, kSettingsNotSaved,
                        QStringLiteral("salvataggio delle impostazioni di stampa"), saved.failure());
}

Result<> TfrmStampaTessera::prepareCard(Reports::PreparedReport *out)
{
    // The settings on show are kept whatever becomes of the print.
    saveSettings();
    // Here the margins are decimals with a comma or a point, unlike the whole numbers that
    // stepping needs, so a value such as " -2,5 " reads as -2.5.
    const std::optional<double> top = CardSettings::marginMillimetres(m_txtTop->text());
    const std::optional<double> left = CardSettings::marginMillimetres(m_txtLeft->text());
    // When both margins fail, the message quotes the top one, because top is checked first.
    if (!top || !left)
        return Failure::of(QStringLiteral("Il margine \"%1\" non è un numero")
                               .arg(top ? m_txtLeft->text() : m_txtTop->text()));
    // QMarginsF takes left before top; right and bottom stay 0. For example a top of 2500 becomes
    // 1000 and a left of -1500 becomes -1000.
    const QMarginsF margins(qBound(-kFarOffPageMm, *left, kFarOffPageMm),
                            qBound(-kFarOffPageMm, *top, kFarOffPageMm), 0, 0);
    // The orientation comes from the radio buttons on show, the same state saveSettings has just
    // written.
    return CardPage::prepare(CardPage::Copy::Print, m_card,
                             m_optVerticale->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape,
                             margins, out);
}
