/*
 * Builds the modal dialog that edits the four association texts. The constructor makes one line
 * edit per text from the kFields table and gives each its font and highlight band. It links the
 * edits in an Enter ring that wraps from the last back to the first and in a matching Tab order,
 * then wires the two buttons to accept and reject. setTexts fills the fields and texts reads them
 * back, both trimmed, so the opener sets the texts before showing the dialog and reads them once
 * it is accepted.
 */
#include "cards/windows/TfrmDatiEnte.h"

#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The four fields, in the order of the association texts and of the Enter ring, with their bands
// and the look of the card line they stand for.
struct FieldRow
{
    const char *name;
    const char *band;
    int pixelSize;
    bool bold;
    const char *spoken; // what a screen reader says of the field (UTF-8)
};
// Indexed by CardSettings::Line, so the rows must keep the order Name, Address, Contacts, Notes:
// row i becomes m_fields[i] and is paired with the association text i in setTexts and texts.
constexpr FieldRow kFields[CardSettings::LineCount] = {
    {"txtAssociazione", "effAssociazione", 17, true, "Denominazione dell'associazione"},
    {"txtSottotitolo01", "effSottotitolo01", 14, false, "Sottotitolo, prima riga"},
    {"txtSottotitolo02", "effSottotitolo02", 14, false, "Sottotitolo, seconda riga"},
    {"txtAnnotazioni", "effAnnotazioni", 15, true, "Annotazioni"},
};

// The QLineEdit rules sit under shpHeader, so they reach only the four fields inside the band; a
// focused field gets a lighter fill and a yellow border.
const char *const kStyle = R"(
QDialog#TfrmDatiEnte { background: #FFFFFF; }
QFrame#shpHeader { background: #000080; border-radius: 6px; }
QFrame#shpHeader QLineEdit {
    background: #0A1A8C;
    color: #FFFFFF;
    border: 1px solid #4169E1;
    padding: 2px 6px;
    selection-background-color: #FFD700;
    selection-color: #000080;
}
QFrame#shpHeader QLineEdit:focus { background: #14289E; border-color: #FFFF00; }
)";

} // namespace

TfrmDatiEnte::TfrmDatiEnte(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmDatiEnte"));
    setWindowTitle(QStringLiteral(" Dati Ente o Associazione"));
    setModal(true);
    setStyleSheet(QLatin1String(kStyle));

    auto *instruction = new QLabel(
        QStringLiteral("Inserire i dati e fare clic su Applica e chiudi per salvare le modifiche."), this);
    instruction->setObjectName(QStringLiteral("lblIstruzioni"));
    instruction->setWordWrap(true);

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("shpHeader"));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(16, 14, 16, 14);
    bandLayout->setSpacing(10);
    QList<QPair<QWidget *, QWidget *>> ring;
    for (int i = 0; i < CardSettings::LineCount; ++i) {
        const FieldRow &row = kFields[i];
        auto *field = new QLineEdit(band);
        field->setObjectName(QLatin1String(row.name));
        field->setAccessibleName(QString::fromUtf8(row.spoken));
        QFont font = field->font();
        font.setPixelSize(row.pixelSize);
        font.setBold(row.bold);
        field->setFont(font);
        field->setMinimumWidth(460);
        // Only the notes line is centred; the other three keep the default left alignment.
        if (i == CardSettings::Notes)
            field->setAlignment(Qt::AlignCenter);
        bandLayout->addWidget(field);
        if (i == CardSettings::Contacts)
            bandLayout->addSpacing(12); // the notes line stands apart, as at the foot of the card
        // Stored by index, so m_fields[i] holds the field for Line i, which setTexts, texts and
        // showEvent rely on.
        m_fields[size_t(i)] = field;
    }
    // A second pass, because each ring pair needs the next field, which the first loop has not yet
    // created; (i + 1) % LineCount sends the last field, index 3, back to index 0.
    for (int i = 0; i < CardSettings::LineCount; ++i) {
        Conventions::attachHighlightBand(m_fields[size_t(i)], QLatin1String(kFields[i].band));
        ring.append(qMakePair<QWidget *, QWidget *>(m_fields[size_t(i)],
                                                    m_fields[size_t((i + 1) % CardSettings::LineCount)]));
    }
    Conventions::setEnterRing(ring);
    // Tab runs through the fields in the same order, but there are only three pairs, 0 to 1, 1 to
    // 2 and 2 to 3, with no wrap back to the first.
    for (int i = 0; i + 1 < CardSettings::LineCount; ++i)
        QWidget::setTabOrder(m_fields[size_t(i)], m_fields[size_t(i + 1)]);

    m_btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    m_btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    m_btnApplica->setObjectName(QStringLiteral("btnApplica"));
    for (QPushButton *b : {m_btnAnnulla, m_btnApplica}) {
        // Enter belongs to the fields' ring, not to a default button.
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnAnnulla);
    buttons->addWidget(m_btnApplica);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(instruction);
    layout->addWidget(band);
    layout->addLayout(buttons);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnApplica, &QPushButton::clicked, this, &TfrmDatiEnte::btnApplicaClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDatiEnte::setTexts(const CardSettings::Association &texts)
{
    // texts.size() is LineCount, the size of m_fields too, so every field gets exactly one text.
    for (size_t i = 0; i < texts.size(); ++i)
        m_fields[i]->setText(trimBlanks(texts[i]));
}

CardSettings::Association TfrmDatiEnte::texts() const
{
    CardSettings::Association texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = trimBlanks(m_fields[i]->text());
    return texts;
}

void TfrmDatiEnte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asked for moves focus to the name field; a spontaneous show event
    // comes from the window system, for example on restoring the window, and leaves focus where it
    // was.
    if (!event->spontaneous())
        m_fields[CardSettings::Name]->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiEnte::btnApplicaClick()
{
    // The Accepted result is what tells the opener to read texts(); Annulla rejects, and the
    // fields are then not read.
    accept();
}
