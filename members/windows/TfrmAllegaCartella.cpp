/*
 * Attachment dialog with three slots, each a read-only file name, a description and buttons to
 * browse, open and clear. Browsing turns the chosen file's name into one that both the member
 * field and the folder can hold, shows it in the slot, and copies the file into the attachments
 * folder, asking before replacing a different file of the same name. The opener passes the
 * attachments in through setAttachments and reads them back through attachments() once the dialog
 * is accepted, trimmed both ways.
 */
#include "members/windows/TfrmAllegaCartella.h"

#include "records/MemberArchive.h"
#include "storage/FileReplace.h"
#include "text/Cp1252.h"
#include "text/TextUtil.h"
#include "widgets/FileDialogs.h"
#include "widgets/MsgBox.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureButton.h"
#include "widgets/Placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QVBoxLayout>

#include "text/SystemError.h"

namespace {

constexpr int kFieldWidth = 250; // the width of the member fields that keep them

// The controls of slot n (1-based) and the member sheet labels it belongs to.
QString slotName(const char *prefix, int n)
{
    // The "0" is fixed before the number, so slot 2 of "txtFile" gives "txtFile02".
    return QString::fromLatin1(prefix) + QStringLiteral("0%1").arg(n);
}

// The name under which a chosen document is kept: one that the 250-character Windows-1252 name
// field can hold and that the folder can take as a file name (at most 255 bytes here), so that
// "Apri" always finds the copy. Characters the field cannot hold become '_'; a name too long is
// shortened before its extension.
QString storableName(const QString &chosen)
{
    QString name;
    // The name is walked by code point rather than by UTF-16 unit, so a character outside the BMP
    // becomes a single '_', not two.
    const QList<uint> codePoints = chosen.toUcs4();
    for (const uint cp : codePoints) {
        // A character is kept only when cp1252Byte gives it a byte, it is not a control character
        // (below 0x20, or 0x7F to 0x9F) and it is not '/', the path separator.
        const bool storable =
            cp1252Byte(char32_t(cp)) >= 0 && cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0) && cp != '/';
        name += storable ? QChar(char16_t(cp)) : QLatin1Char('_'); // every storable character is in the BMP
    }
    name = trimBlanks(name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension is set apart only when the dot is not the first character and the extension,
    // dot included, is at most 16 characters: "report.pdf" gives ".pdf", while ".bashrc" gives
    // none and is treated as a stem only.
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - extension.size());
    const auto fits = [&] {
        const QString whole = stem + extension;
        return whole.size() <= kFieldWidth && QFile::encodeName(whole).size() <= 255;
    };
    // The stem loses one character at a time from its end until the whole name fits both the 250
    // characters and 255 bytes in the file-system encoding. For example, 300 'a' characters plus
    // ".pdf" keep 246 'a' characters, giving 250 in all.
    while (!stem.isEmpty() && !fits())
        stem.chop(1);
    // The name is trimmed again because shortening can leave blanks at the new end of the stem.
    name = trimBlanks(stem + extension);
    // An empty name, or "." or "..", which name a folder rather than a file, becomes "allegato".
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
               ? QStringLiteral("allegato")
               : name;
}

// Copies `from` over `to`. The copy is written beside the target and renamed over it, so a copy
// that fails half-way leaves the previous document whole.
Result<> copyReplacing(const QString &from, const QString &to)
{
    QFile source(from);
    // The system error is cleared before each step, so SystemError::last() reports the reason for
    // that step alone.
    SystemError::clear();
    if (!source.open(QIODevice::ReadOnly))
        return Failure::ofSystem(SystemError::last(), from);
    QSaveFile target(to);
    SystemError::clear();
    if (!target.open(QIODevice::WriteOnly))
        return Failure::ofSystem(SystemError::last(), to);
    QByteArray chunk;
    SystemError::clear();
    // The file is read 1 MiB (1 << 20 bytes) at a time. An empty read ends the loop both at end of
    // file and on a read error, and the check after the loop tells these apart.
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            const int reason = SystemError::last();
            // Cancelling makes QSaveFile drop its temporary file, so the target is left untouched.
            target.cancelWriting();
            return Failure::ofSystem(reason, to);
        }
    }
    if (source.error() != QFileDevice::NoError) {
        const int reason = SystemError::last();
        target.cancelWriting();
        return Failure::ofSystem(reason, from);
    }
    // The target is replaced only here, and the result of FileReplace::commit is the result of the
    // copy.
    return FileReplace::commit(target);
}

} // namespace

// The band of attachment slot `i`: the file name with its buttons, and the description.
QFrame *TfrmAllegaCartella::makeSlot(int i)
{
    // Slots are numbered from 1 in object names and captions, and from 0 in m_slots.
    const int n = i + 1;
    Slot &s = m_slots[i];
    auto *band = new QFrame(this);
    band->setObjectName(slotName("panAllegato", n));
    band->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(band);

    s.txtFile = new QLineEdit(band);
    s.txtFile->setObjectName(slotName("txtFile", n));
    // The name cannot be typed: it changes only through Sfoglia... or the clear button, and both
    // go through textChanged, which keeps Apri up to date.
    s.txtFile->setReadOnly(true);
    // Both fields are limited to the width of the member fields that keep them, so nothing shown
    // here is longer than what the sheet can store.
    s.txtFile->setMaxLength(kFieldWidth);
    s.txtFile->setStyleSheet(QStringLiteral("QLineEdit { background: #D4D0C8; }"));
    s.txtDesc = new QLineEdit(band);
    s.txtDesc->setObjectName(slotName("txtDesc", n));
    s.txtDesc->setMaxLength(kFieldWidth);

    auto *lblFile = new QLabel(QStringLiteral("Nome %1° file allegato:").arg(n), band);
    lblFile->setObjectName(slotName("lblNomeFile", n));
    lblFile->setBuddy(s.txtFile);
    auto *lblDesc = new QLabel(QStringLiteral("Descrizione %1° file allegato:").arg(n), band);
    lblDesc->setObjectName(slotName("lblDescrizione", n));
    lblDesc->setBuddy(s.txtDesc);

    s.btnSfoglia = new QPushButton(QStringLiteral("Sfoglia..."), band);
    s.btnSfoglia->setObjectName(slotName("btnSfoglia", n));
    // With auto-default off, Enter in a field does not press this button.
    s.btnSfoglia->setAutoDefault(false);
    s.btnApri = new QPushButton(QStringLiteral("Apri"), band);
    s.btnApri->setObjectName(slotName("btnApri", n));
    s.btnApri->setAutoDefault(false);
    // Apri starts disabled and is enabled by the textChanged connection below whenever the name is
    // not blank.
    s.btnApri->setEnabled(false);
    s.imgCancella = new PictureButton(QStringLiteral(":/pictures/cancella.svg"), QSize(24, 24), band);
    s.imgCancella->setObjectName(slotName("imgCancella", n));
    s.imgCancella->setClickable(true, QStringLiteral("Svuota il %1° allegato").arg(n));
    s.imgCancella->setFixedSize(28, 28);
    s.imgCancella->setToolTip(QStringLiteral("Svuota"));

    grid->addWidget(lblFile, 0, 0);
    grid->addWidget(s.txtFile, 0, 1);
    grid->addWidget(s.btnSfoglia, 0, 2);
    grid->addWidget(s.btnApri, 0, 3);
    grid->addWidget(s.imgCancella, 0, 4);
    grid->addWidget(lblDesc, 1, 0);
    grid->addWidget(s.txtDesc, 1, 1, 1, 4);
    grid->setColumnStretch(1, 1);

    // The button is the context object, so the connection ends when the button is destroyed.
    connect(s.txtFile, &QLineEdit::textChanged, s.btnApri,
            [btn = s.btnApri](const QString &text) { btn->setEnabled(!trimBlanks(text).isEmpty()); });
    // Each lambda captures the slot index, so one handler serves all three slots.
    connect(s.btnSfoglia, &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
    connect(s.btnApri, &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
    connect(s.imgCancella, &PictureButton::clicked, this, [this, i] { imgCancellaClick(i); });
    return band;
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    // Only the title hint is set, so the title bar offers no close button and the dialog ends
    // through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    auto *instructions = new QLabel(this);
    instructions->setObjectName(QStringLiteral("imgIstruzioni"));
    instructions->setWordWrap(true);
    instructions->setTextFormat(Qt::RichText);
    instructions->setStyleSheet(QStringLiteral(
        "QLabel#imgIstruzioni { background: #EAF2FD; border: 1px solid #87CEEB; border-radius: 6px;"
        " padding: 10px; color: #10305A; }"));
    instructions->setText(QStringLiteral(
        "<b>Come allegare documenti alla scheda dell'iscritto</b><br>"
        "1. Scegliere i documenti con il pulsante <b>Sfoglia...</b>: ogni documento viene copiato "
        "nella cartella dei documenti allegati del programma.<br>"
        "2. Premere <b>Applica e chiudi</b>, poi <b>Salva</b> nella scheda dell'iscritto.<br>"
        "Il pulsante <b>Apri</b> apre il documento con il programma associato."));
    layout->addWidget(instructions);

    // makeSlot fills m_slots[i], so every slot's controls exist once the constructor ends;
    // setAttachments and attachments() rely on that.
    for (int i = 0; i < kSlots; ++i)
        layout->addWidget(makeSlot(i));

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setAutoDefault(false);
    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    btnApplica->setAutoDefault(false);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(btnAnnulla);
    foot->addWidget(btnApplica);
    layout->addLayout(foot);

    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    setFixedWidth(760);
}

void TfrmAllegaCartella::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show the program causes sizes and centres the dialog; m_placed stops later
    // shows from moving it.
    if (event->spontaneous() || m_placed)
        return;
    m_placed = true;
    adjustSize(); // the wrapped instructions take the height they need at this width
    Placement::centreOnScreen(this);
}

void TfrmAllegaCartella::setAttachments(const Attachments &list)
{
    for (int i = 0; i < kSlots; ++i) {
        // The list is a std::array of kSlots entries, so index i is always in range.
        m_slots[i].txtFile->setText(trimBlanks(list[size_t(i)].file));
        m_slots[i].txtDesc->setText(trimBlanks(list[size_t(i)].description));
    }
}

TfrmAllegaCartella::Attachments TfrmAllegaCartella::attachments() const
{
    Attachments list;
    for (int i = 0; i < kSlots; ++i)
        list[size_t(i)] = {trimBlanks(m_slots[i].txtFile->text()), trimBlanks(m_slots[i].txtDesc->text())};
    return list;
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    // "*" rather than "*.*": the latter hides the files without a dot in their name.
    const QString chosen = FileDialogs::getOpenFileName(
        this, QStringLiteral("Selezionare il file da allegare:"), QStringLiteral("Tutti i file (*.*)|*"));
    if (chosen.isEmpty())
        return;
    // Only the file's own name is kept, made storable; the folder it came from is not recorded.
    const QString name = storableName(QFileInfo(chosen).fileName());
    // The slot takes the name before the copy is tried.
    m_slots[slot].txtFile->setText(name);

    // Failures from here on are not told: the slot keeps the name, and the log the reason.
    const QString operation = QStringLiteral("copia del documento allegato");
    SystemError::clear();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(MemberArchive::attachmentsFolder())) {
        MsgBox::logFailure(this, operation,
                           Failure::ofSystem(SystemError::last(), MemberArchive::attachmentsFolder()));
        return;
    }
    const QString target = MemberArchive::attachmentPath(name);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        // A document chosen from the attachments folder itself is already in place.
        if (targetInfo.canonicalFilePath() == QFileInfo(chosen).canonicalFilePath())
            return;
        if (!MsgBox::confirm(this,
                             QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente "
                                            "un file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il "
                                            "file esistente?")))
            return;
    }
    // A "no" to the overwrite question returns before this point, leaving the existing copy, while
    // the slot still shows the name.
    if (const Result<> copied = copyReplacing(chosen, target); !copied)
        MsgBox::logFailure(this, operation, copied.failure());
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    // An empty path means there is nothing to open, and the click does nothing.
    const QString path = MemberArchive::openableAttachment(trimBlanks(m_slots[slot].txtFile->text()));
    if (path.isEmpty())
        return;
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // Only the file name is cleared. The description stays, and the copy in the attachments folder
    // is not deleted.
    m_slots[slot].txtFile->clear();
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // Accepting is what tells the opener to read the slots back through attachments().
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    // Rejecting leaves the opener's attachments as they were, although files copied by Sfoglia...
    // stay in the folder.
    reject();
}
