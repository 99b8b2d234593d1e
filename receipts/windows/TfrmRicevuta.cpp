#include "receipts/windows/TfrmRicevuta.h"

#include "receipts/AmountInWords.h"
#include "receipts/ReceiptLogo.h"
#include "receipts/ReceiptRules.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/windows/ReceiptWindows.h"
#include "receipts/windows/TfrmLogo.h"
#include "receipts/windows/TfrmNumerazione.h"
#include "receipts/windows/TfrmTrovaRic.h"
#include "records/YearFile.h"
#include "text/Formats.h"
#include "text/HelpTopics.h"
#include "text/SystemError.h"
#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/MsgBox.h"
#include "widgets/OneUseWindow.h"
#include "widgets/TfrmCodFisc.h"
#include "widgets/TfrmGuida.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace Receipt;

const QString kDigits = QStringLiteral("0123456789");
const QString kHelpTopic = QStringLiteral("App Stampa Ricevute");

enum class Kind
{
    Text,
    Upper,  // upper-cased while typing
    Date,   // filled only by the date picker
    Digits, // digits only, however the text arrives
};

// Where an entry field sits: the heading beside the logo, the body of the receipt, the amount.
enum class Area
{
    Heading,
    Body,
    Amount
};

// The receipt's entry fields, one row each, in the order of the Enter ring. Names and maximum
// lengths come from the record layout; this table adds how each field behaves and where it sits.
struct EntryRow
{
    Field field;
    Field next; // where Enter goes
    Kind kind;
    const char *label; // the label beside the field (UTF-8), nullptr for none
    bool restsWhite;   // the amount boxes rest white, the others in the optional-field colour
    Area area;
    int row, column, span; // place in the area's grid of label-and-field cells
    int chars;             // a narrow field's width in characters (0: as wide as its cell)
    const char *button;    // picture button right of the field
};

// clang-format off
const EntryRow kEntries[] = {
    {Ricevente01, Ricevente02, Kind::Text,   nullptr,                   false, Area::Heading, 0, 0, 1, 0,  nullptr},
    {Ricevente02, Ricevente03, Kind::Text,   nullptr,                   false, Area::Heading, 1, 0, 1, 0,  nullptr},
    {Ricevente03, Ricevente04, Kind::Text,   nullptr,                   false, Area::Heading, 2, 0, 1, 0,  nullptr},
    {Ricevente04, NumRic,      Kind::Text,   nullptr,                   false, Area::Heading, 3, 0, 1, 0,  nullptr},
    {NumRic,      Data,        Kind::Text,   "RICEVUTA n.",             false, Area::Heading, 0, 1, 1, 10, nullptr},
    {Data,        Pagatore,    Kind::Date,    "Data:",                   false, Area::Heading, 1, 1, 1, 10, nullptr},
    {Pagatore,    CodFisc,     Kind::Text,   "Riceviamo da",            false, Area::Body,    0, 0, 2, 0,  "impPagatore"},
    {CodFisc,     Sport,       Kind::Upper,  "C.F.",                    false, Area::Body,    0, 2, 1, 0,  "btnCodFisc"},
    {Sport,       Dal,         Kind::Text,   "per l'attività sportiva", false, Area::Body,    1, 0, 3, 0,  nullptr},
    {Dal,         Al,          Kind::Date,     "dal",                     false, Area::Body,    2, 0, 1, 10, nullptr},
    {Al,          Praticante,  Kind::Date,      "al",                      false, Area::Body,    2, 1, 1, 10, nullptr},
    {Praticante,  LuogoNasc,   Kind::Text,   "Praticante:",             false, Area::Body,    4, 0, 3, 0,  nullptr},
    {LuogoNasc,   DataNasc,    Kind::Text,   "Luogo di nascita:",       false, Area::Body,    5, 0, 2, 0,  nullptr},
    {DataNasc,    Indirizzo,   Kind::Text,   "Data di nascita:",        false, Area::Body,    5, 2, 1, 10, nullptr},
    {Indirizzo,   Importo,     Kind::Text,   "Indirizzo:",              false, Area::Body,    6, 0, 3, 0,  nullptr},
    {Importo,     Cents,       Kind::Digits, "TOTALE :",                true,  Area::Amount,  0, 0, 1, 9,  nullptr},
    {Cents,       Ricevente01, Kind::Digits, nullptr,                   true,  Area::Amount,  0, 1, 1, 3,  nullptr},
};
// clang-format on
constexpr int kEntryCount = int(std::size(kEntries));
static_assert(kEntryCount == FieldCount - 3, "every receipt field but the words, cents copy and whole "
                                             "amount is an entry field");

// What a screen reader says of a field that has no label beside it.
QString spokenName(Field field)
{
    if (field == Cents)
        return QStringLiteral("Centesimi");
    return QStringLiteral("Intestazione, riga %1").arg(int(field) - int(Ricevente01) + 1);
}

// The grid row before which a rule separates the practitioner from the payer.
constexpr int kPractitionerRow = 3;

// Where the buttons go: the toolbar's groups, left to right, then beside the fields.
enum class Place
{
    Group1,
    Group2,
    Group3,
    Record,
    Group4,
    Group5,
    Group6,
    BesideField
};

// The panels of the toolbar's groups, in the order of the places.
const char *const kToolbarGroups[] = {"shpPulsanti01", "shpPulsanti02", "shpPulsanti03", "shpRecord",
                                      "shpPulsanti04", "shpPulsanti05", "shpPulsanti06"};

// The looks are set on the receipt and the bar rather than on the window, so that they do not
// reach the one-use windows and message boxes that have the receipt window as parent.
const char *const kReceiptStyle = R"(
QFrame#shpRicevuta {
    background: #FFFFFF;
    border: 1px solid #B4C6EC;
    border-radius: 8px;
}
QFrame#shpImporto {
    background: #EEF3FD;
    border: 1px solid #C3D1F0;
    border-radius: 6px;
}
QFrame#bkgLettere { background: #FFFFFF; border: 1px solid #C3D1F0; border-radius: 3px; }
QFrame#rulePraticante, QFrame#ruleIntestazione { background: #C9D6F2; border: none; }
QLabel[fieldLabel="true"] { color: #1E2A4A; }
QLabel#titNumRic { color: #00008B; font-size: 15pt; font-weight: bold; }
QLabel#txtImpLettere, QLabel#txtCentLettere { color: #00008B; }
QLabel[amountSign="true"] { color: #00008B; font-size: 13pt; font-weight: bold; }
QLabel[amountCaption="true"] { color: #5A6B8C; font-size: 8pt; }
QToolButton { border: 1px solid transparent; border-radius: 5px; padding: 2px; }
QToolButton:hover { background: #FFF6C8; border-color: #E2C75A; }
QToolButton:pressed { background: #FFE98A; }
)";

QLabel *amountText(const QString &text, const char *property, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty(property, true);
    return label;
}

QString today()
{
    return Formats::formatDate(QDate::currentDate());
}

// Puts an entry field of the heading or the body in its cell of `grid`, in the panel `parent`: its
// label (if any) in the cell's label column, the field with its button (if any) beside it. Each
// cell is a label column and a field column; a field without a label takes both. A narrow field
// is measured in the window's type, `metrics`.
void placeEntry(const EntryRow &row, QLineEdit *f, QToolButton *button, QWidget *parent, QGridLayout *grid,
                const QFontMetrics &metrics)
{
    f->setParent(parent);
    f->setFixedHeight(24);
    if (row.chars > 0)
        f->setFixedWidth(metrics.horizontalAdvance(QLatin1Char('W')) * row.chars + 12);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(3);
    fieldRow->addWidget(f, row.chars > 0 ? 0 : 1);
    if (button) {
        button->setParent(parent);
        button->setFixedSize(26, 26);
        fieldRow->addWidget(button);
    }
    if (row.chars > 0)
        fieldRow->addStretch(1);

    const int column = row.column * 2;
    if (row.label) {
        auto *label = new QLabel(QString::fromUtf8(row.label), parent);
        label->setObjectName(QLatin1String("tit") + fieldName(row.field).mid(3));
        label->setProperty("fieldLabel", true);
        label->setBuddy(f);
        grid->addWidget(label, row.row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addLayout(fieldRow, row.row, column + 1, 1, row.span * 2 - 1);
    } else {
        grid->addLayout(fieldRow, row.row, column, 1, row.span * 2);
        f->setAccessibleName(spokenName(row.field));
    }
}

} // namespace

// The window's controls and behaviour; a child object of the window, so it goes with it.
struct TfrmRicevuta::Ui : public QObject
{
    explicit Ui(TfrmRicevuta *window) : QObject(window), q(window) {}

    TfrmRicevuta *q;
    std::array<QLineEdit *, Receipt::FieldCount> entries{}; // nullptr for the three label fields
    std::array<QLabel *, Receipt::FieldCount> labels{};     // the words, cents copy, whole amount
    QWidget *bkgLettere = nullptr;
    QToolButton *cmdLogo = nullptr;
    MemberSearchOpener memberSearch;

    // Building the window, part by part.
    void build();
    void makeFields();
    void makeButtons();
    QFrame *makeReceipt(QWidget *parent);
    void layHeadingAndBody(QFrame *heading, QFrame *body);
    void makeAmount(QFrame *parent);
    void applyConventions();

    QString textOf(int field) const;
    void setTextOf(int field, const QString &text);
    // Empties the receipt as a new one (receiver lines and number aside): issue date today,
    // cents "00", whole amount `whole`, no position; the focus goes to the payer.
    void clearReceipt(const QString &whole);
    // The receipt to save, its amount completed first; nothing when a check fails.
    std::optional<Receipt::Record> checkedReceipt();
    void showLogo();
    void fitWords();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsportaClick();
    void cmdNumerazioneClick();
    void cmdLogoClick();
    void impPagatoreClick();
    void btnCodFiscClick();
    void cmdGuidaClick();
    void cmdEsciClick();
};

TfrmRicevuta::TfrmRicevuta(QWidget *parent)
    : RecordWindow({"TfrmRicevuta", " Corvalla - Stampa Ricevute",
                    "Pronto per archiviare una nuova ricevuta...",
                    "L'archivio non contiene nessuna ricevuta.", accessMessage()},
                   parent)
{
    ui = new Ui(this);
    ui->build();
    setWindowState(Qt::WindowMaximized);
}

void TfrmRicevuta::Ui::build()
{
    makeFields();
    makeButtons();

    auto *panContainer = q->panel("panContainer", q);
    panContainer->setStyleSheet(QLatin1String(kReceiptStyle) + Keyboard::toolButtonFocusRule(2, 1));
    q->addBackgrounds({panContainer});
    QFrame *shpRicevuta = makeReceipt(panContainer);
    auto *receiptRow = new QHBoxLayout;
    receiptRow->addStretch(0);
    receiptRow->addWidget(shpRicevuta, 1, Qt::AlignTop);
    receiptRow->addStretch(0);
    auto *containerLayout = new QVBoxLayout(panContainer);
    if (lowScreen())
        containerLayout->setContentsMargins(8, 4, 8, 4);
    else
        containerLayout->setContentsMargins(16, 14, 16, 10);
    containerLayout->addStretch(1);
    containerLayout->addLayout(receiptRow);
    containerLayout->addStretch(3);

    q->layOut("scrRicevuta", panContainer);
    applyConventions();

    // The words follow the euros and the cents copy the cents, whatever changes them.
    connect(entries[Importo], &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString t = trimBlanks(text);
        labels[ImpLettere]->setText(t.isEmpty() ? QString() : amountInWords(t));
        fitWords();
    });
    connect(entries[Cents], &QLineEdit::textChanged, this,
            [this](const QString &text) { labels[CentLettere]->setText(trimBlanks(text)); });
    entries[Cents]->setText(QStringLiteral("00"));
}

// Entry fields from the record layout; the words, the cents copy and the whole amount are labels.
void TfrmRicevuta::Ui::makeFields()
{
    for (const EntryRow &row : kEntries) {
        auto *f = new QLineEdit(q);
        f->setObjectName(fieldName(row.field));
        f->setMaxLength(fieldWidth(row.field));
        entries[size_t(row.field)] = f;
    }
    for (const Field f : {ImpLettere, CentLettere, Intero}) {
        auto *l = new QLabel(q);
        l->setObjectName(fieldName(f));
        labels[size_t(f)] = l;
    }
    labels[Intero]->hide();
}

// The buttons, with the hint each shows in the information bar, and the toolbar.
void TfrmRicevuta::Ui::makeButtons()
{
    // clang-format off
    static const Button<Ui, Place> kButtons[] = {
        {"cmdNuovo",       "nuovo",         nullptr,  Place::Group1, &Ui::cmdNuovoClick,
         "Prepara la schermata per l'emissione di una nuova ricevuta."},
        {"cmdDuplica",     "duplica",       nullptr,  Place::Group1, &Ui::cmdDuplicaClick,
         "Prepara la schermata per l'emissione di una nuova ricevuta duplicando i dati correnti."},
        {"cmdSalva",       "salva",         nullptr,  Place::Group1, &Ui::cmdSalvaClick,
         "Salva o aggiorna la ricevuta corrente."},
        {"cmdTrova",       "trova",         nullptr,  Place::Group2, &Ui::cmdTrovaClick,
         "Trova una ricevuta in archivio."},
        {"cmdAnteprima",   "anteprima",     nullptr,  Place::Group3, &Ui::cmdAnteprimaClick,
         "Visualizza l'anteprima di stampa della ricevuta corrente."},
        {"cmdStampa",      "stampa",        "Stampa", Place::Group3, &Ui::cmdStampaClick,
         "Stampa la ricevuta corrente."},
        {"cmdPrimo",       "primo",         nullptr,  Place::Record, &Ui::cmdPrimoClick,
         "Visualizza la prima ricevuta in archivio."},
        {"cmdIndietro",    "indietro",      nullptr,  Place::Record, &Ui::cmdIndietroClick,
         "Visualizza la ricevuta precedente in archivio."},
        {"cmdAvanti",      "avanti",        nullptr,  Place::Record, &Ui::cmdAvantiClick,
         "Visualizza la ricevuta successiva in archivio."},
        {"cmdUltimo",      "ultimo",        nullptr,  Place::Record, &Ui::cmdUltimoClick,
         "Visualizza l'ultima ricevuta in archivio."},
        {"cmdEsporta",     "esporta",       nullptr,  Place::Group4, &Ui::cmdEsportaClick,
         "Esporta l'archivio annuale delle ricevute in un foglio di lavoro di Microsoft Excel."},
        {"cmdNumerazione", "numerazione",   nullptr,  Place::Group4, &Ui::cmdNumerazioneClick,
         "Imposta il numero iniziale per la numerazione automatica delle ricevute."},
        {"cmdGuida",       "guida",         nullptr,  Place::Group5, &Ui::cmdGuidaClick,
         "Visualizza la guida in linea sensibile al contesto."},
        {"cmdEsci",        "esci",          nullptr,  Place::Group6, &Ui::cmdEsciClick,
         "Esci da questo ambiente di lavoro."},
        {"cmdLogo",        "logo_ricevuta", nullptr,  Place::BesideField, &Ui::cmdLogoClick,
         "Carica il logo dell'Associazione Sportiva Dilettantistica."},
        {"impPagatore",    "freccia_rossa", nullptr,  Place::BesideField, &Ui::impPagatoreClick,
         "Importa i dati dall'archivio degli iscritti."},
        {"btnCodFisc",     "codfisc",       nullptr,  Place::BesideField, &Ui::btnCodFiscClick,
         "Controlla il codice fiscale."},
    };
    // clang-format on
    q->makeToolbar(kButtons, this, kToolbarGroups, Place::Record);
    cmdLogo = q->button("cmdLogo");
}

// The receipt: heading (logo, receiver lines, number, date), body, amount.
QFrame *TfrmRicevuta::Ui::makeReceipt(QWidget *parent)
{
    auto *shpRicevuta = q->panel("shpRicevuta", parent);
    shpRicevuta->setMaximumWidth(1180);
    shpRicevuta->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *shpIntestazione = q->panel("shpIntestazione", shpRicevuta);
    auto *shpCorpo = q->panel("shpCorpo", shpRicevuta);
    auto *shpImporto = q->panel("shpImporto", shpRicevuta);
    q->addBackgrounds({shpRicevuta, shpIntestazione, shpCorpo, shpImporto});

    layHeadingAndBody(shpIntestazione, shpCorpo);
    makeAmount(shpImporto);

    auto *ruleHeading = new QFrame(shpRicevuta);
    ruleHeading->setObjectName(QStringLiteral("ruleIntestazione"));
    ruleHeading->setFixedHeight(1);
    ruleHeading->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *receiptLayout = new QVBoxLayout(shpRicevuta);
    if (lowScreen()) {
        receiptLayout->setContentsMargins(14, 8, 14, 8);
        receiptLayout->setSpacing(5);
    } else {
        receiptLayout->setContentsMargins(20, 16, 20, 18);
        receiptLayout->setSpacing(12);
    }
    receiptLayout->addWidget(shpIntestazione);
    receiptLayout->addWidget(ruleHeading);
    receiptLayout->addWidget(shpCorpo);
    receiptLayout->addWidget(shpImporto);
    return shpRicevuta;
}

// The heading: the logo button beside the four receiver lines, the number and date on the right.
// The body: payer, activity and period, a rule, the practitioner.
void TfrmRicevuta::Ui::layHeadingAndBody(QFrame *heading, QFrame *body)
{
    auto *headingGrid = new QGridLayout;
    headingGrid->setHorizontalSpacing(10);
    headingGrid->setVerticalSpacing(lowScreen() ? 2 : 4);
    auto *bodyGrid = new QGridLayout;
    bodyGrid->setHorizontalSpacing(10);
    bodyGrid->setVerticalSpacing(lowScreen() ? 3 : 8);
    const QFontMetrics metrics(q->font());
    for (const EntryRow &row : kEntries) {
        if (row.area == Area::Amount)
            continue;
        const bool inHeading = row.area == Area::Heading;
        placeEntry(row, entries[size_t(row.field)], row.button ? q->button(row.button) : nullptr,
                   inHeading ? heading : body, inHeading ? headingGrid : bodyGrid, metrics);
    }
    for (int c = 1; c < 6; c += 2)
        bodyGrid->setColumnStretch(c, 1);
    headingGrid->setColumnStretch(0, 1);
    auto *rule = new QFrame(body);
    rule->setObjectName(QStringLiteral("rulePraticante"));
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    bodyGrid->addWidget(rule, kPractitionerRow, 0, 1, 6);
    bodyGrid->setRowMinimumHeight(kPractitionerRow, lowScreen() ? 6 : 12);

    cmdLogo->setParent(heading);
    cmdLogo->setIconSize(QSize(148, 92));
    // A frame of its own, so the place to click shows even when the logo is the white dot
    // ("Nessun logo").
    cmdLogo->setStyleSheet(
        QStringLiteral("QToolButton#cmdLogo { background: #FFFFFF; border: 1px solid #87A2D8; "
                       "border-radius: 3px; padding: 2px; }") +
        Keyboard::toolButtonFocusRule(2, 1, QStringLiteral("QToolButton#cmdLogo")));
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(14);
    headingRow->addWidget(cmdLogo, 0, Qt::AlignTop);
    headingRow->addLayout(headingGrid, 1);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(bodyGrid);
}

// The amount: the words with the cents copy over the figures.
void TfrmRicevuta::Ui::makeAmount(QFrame *parent)
{
    const QFontMetrics metrics(q->font());
    QLabel *words = labels[ImpLettere];
    QLabel *centsCopy = labels[CentLettere];
    bkgLettere = q->panel("bkgLettere", parent);
    words->setParent(bkgLettere);
    words->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    words->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    words->setMinimumHeight(26);
    words->setCursor(Qt::PointingHandCursor);
    bkgLettere->setCursor(Qt::PointingHandCursor);
    auto *wordsBox = new QHBoxLayout(bkgLettere);
    wordsBox->setContentsMargins(6, 0, 6, 0);
    wordsBox->addWidget(words);
    centsCopy->setParent(parent);
    centsCopy->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00")) + 8);
    words->installEventFilter(this);
    bkgLettere->installEventFilter(this);
    QFont bold = q->font();
    bold.setBold(true);
    words->setFont(bold);
    centsCopy->setFont(bold);

    QLineEdit *euros = entries[Importo];
    QLineEdit *cents = entries[Cents];
    for (QLineEdit *box : {euros, cents}) {
        box->setParent(parent);
        box->setFixedHeight(26);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    euros->setFixedWidth(metrics.horizontalAdvance(QLatin1Char('9')) * 9 + 16);
    cents->setFixedWidth(metrics.horizontalAdvance(QLatin1Char('9')) * 2 + 16);
    cents->setAccessibleName(spokenName(Cents));
    auto *total = new QLabel(QStringLiteral("TOTALE :"), parent);
    total->setObjectName(QStringLiteral("titImporto"));
    total->setProperty("amountSign", true);
    total->setBuddy(euros);

    auto *amount = new QGridLayout(parent);
    amount->setContentsMargins(12, 8, 12, 6);
    amount->setHorizontalSpacing(6);
    amount->setVerticalSpacing(0);
    amount->addWidget(amountText(QStringLiteral("€"), "amountSign", parent), 0, 0);
    amount->addWidget(bkgLettere, 0, 1);
    amount->addWidget(amountText(QStringLiteral("/"), "amountSign", parent), 0, 2);
    amount->addWidget(centsCopy, 0, 3);
    amount->addWidget(amountText(QStringLiteral("(IN LETTERE)"), "amountCaption", parent), 1, 1,
                      Qt::AlignRight);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(6);
    figures->addStretch(1);
    figures->addWidget(total);
    figures->addWidget(amountText(QStringLiteral("€"), "amountSign", parent));
    figures->addWidget(euros);
    figures->addWidget(amountText(QStringLiteral("/"), "amountSign", parent));
    figures->addWidget(cents);
    amount->addLayout(figures, 2, 0, 1, 4);
    amount->addWidget(amountText(QStringLiteral("(IN CIFRE)"), "amountCaption", parent), 3, 0, 1, 4,
                      Qt::AlignRight);
    amount->setColumnStretch(1, 1);
}

// Entry conventions: colours, Enter ring, typing rules, date fields, the digit boxes; Tab follows
// the Enter ring.
void TfrmRicevuta::Ui::applyConventions()
{
    for (const EntryRow &row : kEntries) {
        QLineEdit *f = entries[size_t(row.field)];
        QLineEdit *next = entries[size_t(row.next)];
        std::function<void()> onExit;
        if (row.field == Cents)
            onExit = [f] { f->setText(completeCents(f->text())); };
        Conventions::applyFieldColour(f, row.restsWhite ? QColor(Qt::white) : Conventions::kOptionalColour,
                                      onExit);
        switch (row.kind) {
        case Kind::Date:
            Conventions::makeDatePickerField(f, next);
            break;
        case Kind::Digits:
            Conventions::setCharacterFilter(f, kDigits, next);
            Conventions::refuseOtherCharacters(f, kDigits);
            break;
        case Kind::Upper:
            Conventions::setUpperCaseWhileTyping(f);
            Conventions::setEnterTarget(f, next);
            break;
        case Kind::Text:
            Conventions::setEnterTarget(f, next);
            break;
        }
        if (row.next != kEntries[0].field)
            QWidget::setTabOrder(f, next);
    }
}

QString TfrmRicevuta::Ui::textOf(int field) const
{
    if (const QLineEdit *f = entries[size_t(field)])
        return f->text();
    return labels[size_t(field)]->text();
}

void TfrmRicevuta::Ui::setTextOf(int field, const QString &text)
{
    if (QLineEdit *f = entries[size_t(field)])
        f->setText(text);
    else
        labels[size_t(field)]->setText(text);
}

void TfrmRicevuta::openYear(const QString &year)
{
    const QString y = trimBlanks(year);
    m_state.yearFile = YearFile::pathFor(y);
    setWindowTitle(QStringLiteral(" Corvalla - Archivio ricevute anno ") + y);
}

Receipt::Record TfrmRicevuta::currentReceipt() const
{
    Receipt::Record r;
    for (int i = 0; i < FieldCount; ++i)
        r[i] = ui->textOf(i);
    return r;
}

void TfrmRicevuta::showReceipt(qint64 index, const Receipt::Record &receipt)
{
    m_state.givenNumber.clear();
    // The words and the cents copy are those of the amount shown (see the class comment).
    for (int i = 0; i < FieldCount; ++i)
        if (i != ImpLettere && i != CentLettere)
            ui->setTextOf(i, trimBlanks(receipt[i]));
    setPosition(index + 1);
}

QLineEdit *TfrmRicevuta::field(const QString &name) const
{
    const int i = fieldIndex(name);
    return i >= 0 ? ui->entries[size_t(i)] : nullptr;
}

QLabel *TfrmRicevuta::label(const QString &name) const
{
    if (name == positionLabel()->objectName())
        return positionLabel();
    const int i = fieldIndex(name);
    return i >= 0 ? ui->labels[size_t(i)] : nullptr;
}

RecordArchive TfrmRicevuta::archive() const
{
    return YearFile(yearFilePath()).archive();
}

void TfrmRicevuta::showRecord(qint64 index, const QByteArray &record)
{
    showReceipt(index, decode(record));
}

MsgBox::Kind TfrmRicevuta::accessErrorKind(std::optional<RecordRules::Step> step) const
{
    // A save and "first" warn of a failure, the other three moves report it as an error.
    return !step || *step == RecordRules::Step::First ? MsgBox::Kind::Warning : MsgBox::Kind::Error;
}

void TfrmRicevuta::Ui::clearReceipt(const QString &whole)
{
    q->m_state.givenNumber.clear();
    for (const Field f :
         {NumRic, Importo, Pagatore, CodFisc, Sport, Dal, Al, Praticante, LuogoNasc, DataNasc, Indirizzo})
        entries[size_t(f)]->clear();
    entries[Data]->setText(today());
    entries[Cents]->setText(QStringLiteral("00"));
    labels[ImpLettere]->clear();
    labels[CentLettere]->setText(QStringLiteral("00"));
    labels[Intero]->setText(whole);
    q->clearPosition();
    entries[Pagatore]->setFocus(Qt::OtherFocusReason);
}

void TfrmRicevuta::Ui::fitWords()
{
    // The longest amounts take some 80 letters: on a narrow screen they get a smaller type rather
    // than lose their first words.
    QLabel *words = labels[ImpLettere];
    QFont type = words->font();
    const qreal full = q->font().pointSizeF();
    const int room = bkgLettere->contentsRect().width() - 12;
    type.setPointSizeF(full);
    while (type.pointSizeF() > 6 && QFontMetrics(type).horizontalAdvance(words->text()) > room)
        type.setPointSizeF(type.pointSizeF() - 0.5);
    words->setFont(type);
}

void TfrmRicevuta::Ui::showLogo()
{
    cmdLogo->setIcon(QIcon(QPixmap::fromImage(ReceiptLogo::load())));
}

void TfrmRicevuta::startVisit()
{
    const ReceiptSettings::HeadingLines lines = ReceiptSettings::headingLines();
    for (int i = 0; i < ReceiptSettings::kHeadingLineCount; ++i)
        ui->entries[size_t(Ricevente01 + i)]->setText(lines[size_t(i)]);
    ui->clearReceipt(QString());
    ui->showLogo();
}

void TfrmRicevuta::endVisit()
{
    ReceiptSettings::HeadingLines lines;
    for (int i = 0; i < ReceiptSettings::kHeadingLineCount; ++i)
        lines[size_t(i)] = ui->entries[size_t(Ricevente01 + i)]->text();
    if (const Result<> written = ReceiptSettings::writeHeadingLines(lines); !written)
        MsgBox::failure(this, MsgBox::Kind::Warning,
                        QStringLiteral("Attenzione: non è stato possibile salvare l'intestazione delle "
                                       "ricevute nel file Ricevute_Generiche.ini.\n\r\n\rAccertarsi di "
                                       "possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma."),
                        QStringLiteral("salvataggio dell'intestazione delle ricevute"), written.failure());
}

bool TfrmRicevuta::Ui::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bkgLettere && event->type() == QEvent::Resize)
        fitWords();
    // A click on the amount in words explains where the amount is typed.
    if ((watched == labels[ImpLettere] || watched == bkgLettere) &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        MsgBox::information(q, QStringLiteral("Digitare l'importo in cifre nella casella del Totale.\n\r\n\r"
                                              "L'importo in lettere apparirà in automatico."));
        entries[Importo]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TfrmRicevuta::Ui::cmdNuovoClick()
{
    const QString start = ReceiptSettings::startNumber();
    const Result<qint64> count = YearFile(q->yearFilePath()).count();
    if (!count) {
        q->showAccessError(MsgBox::Kind::Error, QStringLiteral("numerazione della nuova ricevuta"),
                           count.failure());
        return;
    }
    clearReceipt(QStringLiteral("0,00"));
    // A start number that is not a whole number gives no number: the user is told, the number
    // stays empty.
    const std::optional<qint64> number = ReceiptSettings::receiptNumber(start, *count);
    if (!number) {
        q->showAccessError(
            MsgBox::Kind::Error, QStringLiteral("numerazione della nuova ricevuta"),
            Failure::of(QStringLiteral("Il numero iniziale \"%1\" non è un numero intero").arg(start),
                        ReceiptSettings::filePath()));
        return;
    }
    entries[NumRic]->setText(QString::number(*number));
    q->m_state.givenNumber = QString::number(*number);
}

void TfrmRicevuta::Ui::cmdDuplicaClick()
{
    if (trimBlanks(q->position()).isEmpty()) {
        MsgBox::warning(q, QStringLiteral("Attenzione: questa funzione serve a duplicare una ricevuta che è "
                                          "già stata salvata in archivio.\n\r\n\rVisualizzare la ricevuta "
                                          "da duplicare e fare clic sul pulsante Duplica."));
        return;
    }
    q->clearPosition();
    if (const Result<qint64> count = YearFile(q->yearFilePath()).count(); !count) {
        q->showAccessError(MsgBox::Kind::Error, QStringLiteral("duplicazione della ricevuta"),
                           count.failure());
        return;
    }
    entries[NumRic]->clear();
    entries[Data]->setText(today());
    entries[NumRic]->setFocus(Qt::OtherFocusReason);
    MsgBox::information(q, QStringLiteral("E' ora possibile apportare le proprie modifiche alla ricevuta "
                                          "corrente.\n\r\n\rAl termine premere Salva per registrare i dati "
                                          "in archivio."));
}

void TfrmRicevuta::Ui::cmdSalvaClick()
{
    std::optional<Receipt::Record> receipt;
    QString taken; // the number the stored receipt carries, when it was appended
    const auto checked = [this, &receipt]() -> std::optional<QByteArray> {
        receipt = checkedReceipt();
        return receipt ? std::optional<QByteArray>(encode(*receipt)) : std::nullopt;
    };
    // A new receipt whose number is still the one Nuovo gave takes its number as it is written, so
    // that a receipt saved meanwhile by another copy of the program never shares it.
    const RecordArchive::Maker makeNew = [this, &receipt, &taken](qint64 count) {
        return Receipt::newReceipt(*receipt, q->m_state.givenNumber, &taken)(count);
    };
    const auto written = [this, &receipt, &taken](qint64) {
        q->m_state.givenNumber.clear();
        const QString typed = trimBlanks((*receipt)[NumRic]);
        if (taken.isEmpty() || taken == typed)
            return;
        setTextOf(NumRic, taken);
        MsgBox::information(q, QStringLiteral("Attenzione: il numero %1 è stato assegnato nel frattempo a "
                                              "un'altra ricevuta.\n\r\n\rLa ricevuta corrente è stata "
                                              "archiviata con il numero %2.")
                                   .arg(typed, taken));
    };
    q->save(checked, written, makeNew);
}

std::optional<Receipt::Record> TfrmRicevuta::Ui::checkedReceipt()
{
    // The amount is completed first and stays completed even when a check fails.
    const Amount amount = completeAmount(textOf(Importo), textOf(Cents));
    setTextOf(Importo, amount.euros);
    setTextOf(Cents, amount.cents);
    setTextOf(CentLettere, amount.cents);
    setTextOf(Intero, amount.whole);
    setTextOf(ImpLettere, amount.words);

    const Receipt::Record receipt = q->currentReceipt();
    if (const std::optional<CheckFailure> failure = checkForSave(receipt)) {
        MsgBox::warning(q, failure->message);
        entries[size_t(failure->field)]->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return receipt;
}

void TfrmRicevuta::Ui::cmdPrimoClick()
{
    q->browse(RecordRules::Step::First);
}
void TfrmRicevuta::Ui::cmdIndietroClick()
{
    q->browse(RecordRules::Step::Previous);
}
void TfrmRicevuta::Ui::cmdAvantiClick()
{
    q->browse(RecordRules::Step::Next);
}
void TfrmRicevuta::Ui::cmdUltimoClick()
{
    q->browse(RecordRules::Step::Last);
}

void TfrmRicevuta::Ui::cmdTrovaClick()
{
    // Each receipt chosen in the search's list is shown here, as stored, while the search stays open.
    TfrmTrovaRic search(q);
    search.setYearFilePath(q->yearFilePath());
    connect(&search, &TfrmTrovaRic::receiptChosen, q, &TfrmRicevuta::showReceipt);
    showOneUse(search);
}
void TfrmRicevuta::Ui::cmdAnteprimaClick()
{
    openReceiptPreview(q, q->currentReceipt());
}
void TfrmRicevuta::Ui::cmdStampaClick()
{
    openReceiptPrint(q, q->currentReceipt());
}
void TfrmRicevuta::Ui::cmdEsportaClick()
{
    openReceiptExport(q, q->yearFilePath());
}

void TfrmRicevuta::Ui::cmdNumerazioneClick()
{
    TfrmNumerazione window(q);
    window.setStartNumber(ReceiptSettings::startNumber());
    window.setWindowTitle(QStringLiteral(" Impostazione inizio numerazione ricevute"));
    // A start number that cannot be kept is said, and the window comes back as it was left.
    while (showOneUse(window)) {
        const Result<> written = ReceiptSettings::writeStartNumber(window.startNumber());
        if (written)
            return;
        MsgBox::failure(q, MsgBox::Kind::Warning,
                        QStringLiteral("Attenzione: non è stato possibile salvare il numero iniziale "
                                       "nel file Ricevute_Generiche.ini.\n\r\n\rAccertarsi di "
                                       "possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma."),
                        QStringLiteral("salvataggio del numero iniziale"), written.failure());
    }
}

void TfrmRicevuta::Ui::cmdLogoClick()
{
    TfrmLogo window(q);
    window.setLogo(ReceiptLogo::load());
    // A logo that cannot be saved keeps the earlier file whole; the window comes back as it was
    // left, to try again or give up with Annulla.
    while (showOneUse(window)) {
        const Result<> saved = ReceiptLogo::save(window.logo());
        if (saved)
            break;
        // The advice already follows from the reason.
        MsgBox::failure(
            q, MsgBox::Kind::Warning,
            QStringLiteral("Attenzione: non è stato possibile salvare il logo nel file "
                           "Logo.bmp.\n\r\n\r") +
                SystemError::writeAdvice(saved.failure().errorNumber, QStringLiteral("l'operazione")),
            QStringLiteral("salvataggio del logo"), saved.failure(), MsgBox::Reason::LoggedOnly);
    }
    showLogo();
}

void TfrmRicevuta::Ui::impPagatoreClick()
{
    if (memberSearch)
        memberSearch(q, [this](const ChosenMember &member) { q->takeMember(member); });
}

void TfrmRicevuta::setMemberSearch(MemberSearchOpener open)
{
    ui->memberSearch = std::move(open);
}

void TfrmRicevuta::takeMember(const ChosenMember &member)
{
    for (const Receipt::PayerField &f : Receipt::kPayerImport)
        ui->setTextOf(f.receipt, trimBlanks(member.record[f.member]));
}

void TfrmRicevuta::Ui::btnCodFiscClick()
{
    openTaxIdCheck(q, trimBlanks(textOf(CodFisc)));
}

void TfrmRicevuta::Ui::cmdGuidaClick()
{
    showHelpTopic(q, kHelpTopic);
}

void TfrmRicevuta::Ui::cmdEsciClick()
{
    q->close();
}
