/*
 * The member-sheet window: a RecordWindow that shows one archive record as a grid of line edits,
 * plus three attachments and a photo. Two tables drive it: kSheet gives each field's place, Enter
 * target and extra pictures, and kButtons gives every toolbar, photo and beside-field button with
 * its handler. A private Ui object owns the controls and the click handlers. The window's
 * overrides (showRecord, startVisit, sheetRecord) route browsing, clearing and saving through Ui.
 * Print, preview, expiry-list, import and attachment windows open as one-use windows with the
 * sheet as parent, and chosen members come back through takeMember.
 */
#include "members/windows/TfrmTiratori.h"

#include "members/FrameSource.h"
#include "members/MemberFields.h"
#include "members/windows/TfrmAllegaCartella.h"
#include "members/windows/TfrmAnteprimaTiratori.h"
#include "members/windows/TfrmCertScaduti.h"
#include "members/windows/TfrmExpTiratori.h"
#include "members/windows/TfrmImportaTiratori.h"
#include "members/windows/TfrmStampaTiratori.h"
#include "members/windows/TfrmTessereScadute.h"
#include "members/windows/TfrmTrovaTiratori.h"
#include "members/windows/TfrmWebCam.h"
#include "members/windows/TfrmZoom.h"
#include "records/MemberArchive.h"
#include "records/MemberPhoto.h"
#include "storage/RecordRules.h"
#include "text/Formats.h"
#include "text/HelpTopics.h"
#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"
#include "widgets/FileDialogs.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/MsgBox.h"
#include "widgets/OneUseWindow.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureBox.h"
#include "widgets/PictureButton.h"
#include "widgets/TfrmCodFisc.h"
#include "widgets/TfrmGuida.h"
#include "widgets/TfrmPartitaIva.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Member::Field;

// savePhoto shows this when writing fails but a photo file for that position already exists, so
// the disk still holds the earlier picture.
const QString kPhotoNotSaved =
    QStringLiteral("Attenzione: non è stato possibile salvare la foto dell'iscritto; "
                   "il file della foto è rimasto quello precedente.\n\r\n\r"
                   "Accertarsi che il disco non sia pieno e di possedere i privilegi "
                   "di scrittura nella cartella di installazione del programma.");
// The same for a member who had no photo file: there is none on the disk now either.
const QString kFirstPhotoNotSaved =
    QStringLiteral("Attenzione: non è stato possibile salvare la foto dell'iscritto, "
                   "che per ora non ha una foto sul disco.\n\r\n\r"
                   "Accertarsi che il disco non sia pieno e di possedere i privilegi "
                   "di scrittura nella cartella di installazione del programma.");

// The sheet's entry fields, one row each, in record order. Names, labels, widths and the required
// flag come from the record layout, how each field takes its text and the message of a missing one
// from the sheet's field rules (MemberFields); this table adds where each field sits.
struct SheetField
{
    // Indexes both the record and Ui::fields. Each of the 26 rows names a different field, and the
    // static_assert checks only the count.
    Field field;
    // Also sets the Tab order in applyConventions. The one row whose next is Tiratore closes the
    // Enter ring, and it is left out of the Tab chain.
    Field next; // where Enter goes
    // fieldCell combines this with AlignVCenter.
    Qt::Alignment align;
    // row is a logical row from 0 to 9. makeSheet doubles it and adds one from kPractitionerRow
    // on, so a rule can sit between: row 6 lands on grid row 12, row 7 on grid row 15.
    int row, column, span; // place in the four-column grid
    // Width is the font's advance of 'W' times chars, plus 12 pixels. A fixed-width field gets no
    // stretch and is pushed left by a trailing stretch. Only Sesso uses this.
    int chars;             // a narrow field's width in characters (0: as wide as its cell)
    // Object name of a kButtons entry placed BesideField. fieldCell fetches it with q->button and
    // moves it into the field's row.
    const char *button;    // button beside the field
    // Resource name under :/pictures/ without the .svg suffix. It is shown as a 14×14
    // PictureButton before the label.
    const char *labelIcon; // picture beside the label
};

// One-letter aliases so each kSheet row fits on one line.
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment R = Qt::AlignRight;

// clang-format off
const SheetField kSheet[] = {
    {Member::Tiratore,             Member::Sesso,                L, 0, 0, 3, 0, nullptr,      nullptr},
    {Member::Sesso,                Member::DataNasc,             C, 0, 3, 1, 3, nullptr,      nullptr},
    {Member::DataNasc,             Member::Cittadinanza,         L, 1, 0, 1, 0, nullptr,      nullptr},
    {Member::Cittadinanza,         Member::LuogoNasc,            L, 1, 1, 1, 0, nullptr,      nullptr},
    {Member::LuogoNasc,            Member::Indirizzo,            L, 1, 2, 2, 0, nullptr,      nullptr},
    {Member::Indirizzo,            Member::Citta,                L, 2, 0, 2, 0, nullptr,      nullptr},
    {Member::Citta,                Member::Cap,                  L, 2, 2, 1, 0, nullptr,      nullptr},
    {Member::Cap,                  Member::Nazione,              L, 2, 3, 1, 0, nullptr,      nullptr},
    {Member::Nazione,              Member::CodFisc,              L, 3, 0, 1, 0, nullptr,      nullptr},
    {Member::CodFisc,              Member::Gruppo,               L, 3, 1, 1, 0, "btnCodFisc", nullptr},
    {Member::Gruppo,               Member::Professione,          L, 3, 2, 1, 0, nullptr,      nullptr},
    {Member::Professione,          Member::ScadenzaCertificato,  L, 3, 3, 1, 0, nullptr,      nullptr},
    {Member::ScadenzaCertificato,  Member::Attivita,             L, 4, 0, 1, 0, nullptr,      "croce_rossa"},
    {Member::Attivita,             Member::Email,                L, 4, 1, 3, 0, nullptr,      nullptr},
    {Member::Email,                Member::Tel,                  L, 5, 0, 2, 0, "btnEmail",   nullptr},
    {Member::Tel,                  Member::Cel,                  L, 5, 2, 1, 0, nullptr,      nullptr},
    {Member::Cel,                  Member::Tessera,              L, 5, 3, 1, 0, nullptr,      nullptr},
    {Member::Tessera,              Member::Quota,                L, 6, 0, 1, 0, nullptr,      nullptr},
    {Member::Quota,                Member::InizioTes,            R, 6, 1, 1, 0, nullptr,      nullptr},
    {Member::InizioTes,            Member::FineTes,              L, 6, 2, 1, 0, nullptr,      nullptr},
    {Member::FineTes,              Member::Praticante,           L, 6, 3, 1, 0, nullptr,      nullptr},
    {Member::Praticante,           Member::LuogoNascPraticante,  L, 7, 0, 2, 0, nullptr,      nullptr},
    {Member::LuogoNascPraticante,  Member::DataNascPraticante,   L, 7, 2, 1, 0, nullptr,      nullptr},
    {Member::DataNascPraticante,   Member::IndirizzoPraticante,  L, 7, 3, 1, 0, nullptr,      nullptr},
    {Member::IndirizzoPraticante,  Member::Note,                 L, 8, 0, 4, 0, nullptr,      nullptr},
    {Member::Note,                 Member::Tiratore,             L, 9, 0, 4, 0, nullptr,      nullptr},
};
// clang-format on
static_assert(std::size(kSheet) == Member::kSheetFieldCount, "one row per entry field");

// In every kSheet row, column plus span adds up to at most 4. Each column gets stretch 1 and a
// minimum width of 180, and the practitioner rule spans all four.
constexpr int kGridColumns = 4;
// The row after which the practitioner's fields begin: a rule separates them from the member's.
constexpr int kPractitionerRow = 7;

// Where the buttons go: the toolbar's groups, left to right, then the sheet's own places.
enum class Place
{
    // The first seven values index kToolbarGroups, so both lists must keep the same order. Photo
    // and BesideField buttons are placed by makePhotoPanel and fieldCell instead.
    Group1,
    Group2,
    Group3,
    Record,
    Group4,
    Group5,
    Group6,
    Photo,
    BesideField
};

// The panels of the toolbar's groups, in the order of the places above.
const char *const kToolbarGroups[] = {"shpPulsanti01", "shpPulsanti02", "shpPulsanti03", "shpRecord",
                                      "shpPulsanti04", "shpPulsanti05", "shpPulsanti06"};

// The looks are set on the sheet area and the bar rather than on the window, so that they do not
// reach the one-use windows and message boxes that have the sheet as parent.
const char *const kSheetStyle = R"(
QFrame#shpSfondo, QFrame#shpFoto {
    background: #FFFFFF;
    border: 1px solid #B4C6EC;
    border-radius: 8px;
}
QFrame#bkgPulsantiFoto {
    background: #EEF3FD;
    border: 1px solid #C3D1F0;
    border-radius: 6px;
}
QFrame#rulePraticante { background: #C9D6F2; border: none; }
QLabel[fieldLabel="true"] { color: #1E2A4A; }
QLabel[fieldLabel="true"][required="true"] { color: #8B4513; }
QToolButton { border: 1px solid transparent; border-radius: 5px; padding: 2px; }
QToolButton:hover { background: #FFF6C8; border-color: #E2C75A; }
QToolButton:pressed { background: #FFE98A; }
)";

} // namespace

// The window's controls and behaviour; a child object of the window, so it goes with it.
struct TfrmTiratori::Ui : public QObject
{
    // Parented to the window, so Qt deletes Ui with it. q is kept so the handlers can call back
    // into the window.
    explicit Ui(TfrmTiratori *window) : QObject(window), q(window) {}

    TfrmTiratori *q;
    // One line edit per sheet field, indexed by Field. These stay null until makeFields runs.
    QLineEdit *fields[Member::kSheetFieldCount] = {};
    // The sheet's state beyond its entry fields: the three attachments (document file name and
    // description) of the member on show, which the attachments window shows and changes.
    TfrmAllegaCartella::Attachments attachments;
    // The photo on show. It is the one saved, zoomed and written out, and the one the print
    // windows read through TfrmTiratori::photo.
    PictureBox *imgFoto = nullptr;
    // Never shown; used only as a holder for the rendered placeholder image.
    PictureBox *imgBianco = nullptr;

    static const RecordWindow::Button<Ui, Place> kButtons[];

    // Field values index fields directly; the Field values used here come from kSheet or named
    // members.
    QLineEdit *entry(Field f) const { return fields[f]; }

    QImage placeholderPhoto()
    {
        // Rendered on first use rather than at start-up.
        if (imgBianco->image().isNull())
            imgBianco->setImage(MemberPhoto::placeholder());
        return imgBianco->image();
    }

    // Empty sheet: all fields empty but the fee ("0,00"), no attachments, placeholder photo, no
    // position, focus in txtTiratore.
    void clearSheet()
    {
        // Quota is among the fields cleared here, so its "0,00" has to be set afterwards.
        for (QLineEdit *f : fields)
            f->clear();
        // The same starting fee that applyConventions sets on a new window, so a cleared sheet
        // matches a fresh one.
        entry(Member::Quota)->setText(QStringLiteral("0,00"));
        attachments = {};
        imgFoto->setImage(placeholderPhoto());
        // An empty position is what cmdDuplicaClick reads as a sheet that is not in the archive.
        q->clearPosition();
        entry(Member::Tiratore)->setFocus(Qt::OtherFocusReason);
    }

    // A record from the archive on the sheet: its fields (the fee as stored), its position and
    // its photo (the placeholder when it cannot be read).
    void showMember(const Member::Record &record, qint64 position)
    {
        // The first kSheetFieldCount record entries map one-to-one onto the line edits. Each value
        // is passed through trimBlanks before it is shown.
        for (int i = 0; i < Member::kSheetFieldCount; ++i)
            fields[i]->setText(trimBlanks(record[i]));
        // Attachment slot i takes its file from File01 + i and its description from Desc01 + i.
        for (int i = 0; i < TfrmAllegaCartella::kSlots; ++i)
            attachments[size_t(i)] = {trimBlanks(record[Member::File01 + i]),
                                      trimBlanks(record[Member::Desc01 + i])};
        // The photo is looked up through q->position() rather than the argument, so setPosition
        // must come first.
        q->setPosition(position);
        imgFoto->setImage(MemberPhoto::load(q->position()));
    }

    void cmdNuovoClick() { clearSheet(); }

    void cmdDuplicaClick()
    {
        // Only a sheet that has a position, meaning one shown from or saved to the archive, can be
        // duplicated.
        if (trimBlanks(q->position()).isEmpty()) {
            MsgBox::warning(q,
                            QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                           "dopo che questa è stata inserita in archivio."));
            return;
        }
        // Duplicating keeps every entry field but drops the attachments, the position and the
        // photo, so the copy starts without the original's files.
        attachments = {};
        q->clearPosition();
        imgFoto->setImage(placeholderPhoto());
        entry(Member::Tiratore)->setFocus(Qt::OtherFocusReason);
        MsgBox::information(q, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                              "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                              "scheda in archivio."));
    }

    // The sheet as a record to save; nothing when a required field is empty (the user is told and
    // the focus goes to the field).
    std::optional<QByteArray> checkedRecord()
    {
        // firstMissingField is given the required-field rules and a lambda that reads each field's
        // current text. It returns the first rule whose field it finds missing, or null.
        if (const RecordRules::RequiredField *missing = RecordRules::firstMissingField(
                MemberFields::requiredFields(), [this](int field) { return entry(Field(field))->text(); })) {
            MsgBox::warning(q, QString::fromUtf8(missing->message));
            entry(Field(missing->field))->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        // The encoded record holds the raw, untrimmed field texts plus the attachment slots, as
        // built by sheetRecord.
        return Member::encode(q->sheetRecord());
    }

    // The sheet's photo to the photo file of a saved record; never stops a save. The photo file
    // keeps its previous picture, or stays missing, and the sheet keeps the new one, so that a
    // later save can try again. The warning says which of the two the disk holds.
    void savePhoto(qint64 position)
    {
        // The photo file is named after the decimal position, so position 12 gives "12".
        const QString named = QString::number(position);
        // hasFile is checked only after a failed save, to tell which of the two warnings describes
        // what is on disk.
        if (const Result<> saved = MemberPhoto::save(imgFoto->image(), named); !saved)
            MsgBox::failure(q, MsgBox::Kind::Warning,
                            MemberPhoto::hasFile(named) ? kPhotoNotSaved : kFirstPhotoNotSaved,
                            QStringLiteral("salvataggio della foto"), saved.failure());
    }

    void cmdSalvaClick()
    {
        // save receives both steps as callbacks. checkedRecord yields no bytes when a required
        // field is empty, and savePhoto is called with a position.
        q->save([this] { return checkedRecord(); }, [this](qint64 position) { savePhoto(position); });
    }

    void cmdPrimoClick() { q->browse(RecordRules::Step::First); }
    void cmdUltimoClick() { q->browse(RecordRules::Step::Last); }
    void cmdAvantiClick() { q->browse(RecordRules::Step::Next); }
    void cmdIndietroClick() { q->browse(RecordRules::Step::Previous); }

    void cmdTrovaClick()
    {
        // A member picked in the search window is shown on the sheet through takeMember.
        openMemberSearch(q, [this](const ChosenMember &member) { q->takeMember(member); });
    }
    void cmdFileClick()
    {
        // The attachments window edits a copy; only an accepted window replaces the sheet's
        // attachments.
        TfrmAllegaCartella window(q);
        window.setAttachments(attachments);
        if (showOneUse(window))
            attachments = window.attachments();
    }
    template <typename W> void openSheetPrint()
    {
        // setSheet hands the preview or print window the sheet itself, from which it can read
        // fields, attachments and photo.
        W window(q);
        window.setSheet(q);
        showOneUse(window);
    }
    void cmdAnteprimaClick() { openSheetPrint<TfrmAnteprimaTiratori>(); }
    void cmdStampaClick() { openSheetPrint<TfrmStampaTiratori>(); }
    // The expiry lists stay open while the sheet shows each member chosen in them.
    template <typename W> void openExpiryList()
    {
        W window(q);
        // The window lives on the stack, so this connection ends when showOneUse returns and the
        // window is destroyed.
        QObject::connect(&window, &ExpiryListWindow::memberChosen, q, &TfrmTiratori::takeMember);
        showOneUse(window);
    }
    void cmdScadCertClick() { openExpiryList<TfrmCertScaduti>(); }
    void cmdScaduteClick() { openExpiryList<TfrmTessereScadute>(); }
    void cmdEsportaClick()
    {
        TfrmExpTiratori window(q);
        showOneUse(window);
    }
    // Once members were imported, the sheet shows the first of them.
    void cmdImportaClick()
    {
        TfrmImportaTiratori window(q);
        if (!showOneUse(window))
            return;
        // firstImported is 1-based and readChosenMember takes a 0-based index, so a first imported
        // position of 41 reads index 40. If nothing can be read, the sheet is left as it was.
        if (const std::optional<ChosenMember> first = readChosenMember(window.firstImported() - 1))
            q->takeMember(*first);
    }
    void cmdGuidaClick() { showHelpTopic(q, QStringLiteral("App Archivio Iscritti")); }
    void cmdEsciClick() { q->close(); }

    void btnCaricaFotoClick()
    {
        const QString path = FileDialogs::getOpenFileName(
            q, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
            QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp"));
        // An empty path means the file dialog was cancelled.
        if (path.isEmpty())
            return;
        const QImage picture = MemberPhoto::readPicture(path);
        // A file that cannot be read as a picture puts the placeholder on the sheet.
        imgFoto->setImage(picture.isNull() ? placeholderPhoto() : picture);
    }

    void btnWebcamClick()
    {
        // Without camera support, the user is pointed to loading a file instead of opening the
        // webcam window.
        if (!FrameSources::hasCameraSupport()) {
            MsgBox::information(
                q, QStringLiteral("Questa copia di Corvalla è stata preparata senza la webcam.\n\r\n\r"
                                  "Per la foto dell'iscritto caricare un'immagine da un file "
                                  "con il pulsante Carica."));
            return;
        }
        TfrmWebCam window(q);
        // Only an accepted webcam window replaces the photo.
        if (showOneUse(window))
            imgFoto->setImage(window.photo());
    }

    void btnSalvaFotoClick()
    {
        const QString path = FileDialogs::getSaveFileName(
            q, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
            QStringLiteral("File Jpeg (*.jpg)|*.jpg"), QStringLiteral("Foto.jpg"));
        // An empty path means the save dialog was cancelled.
        if (path.isEmpty())
            return;
        if (const Result<> written = MemberPhoto::writeJpeg(imgFoto->image(), path); !written) {
            MsgBox::logFailure(q, QStringLiteral("salvataggio della foto su disco"), written.failure());
            imgFoto->setImage(placeholderPhoto());
        }
    }

    void btnCancFotoClick() { imgFoto->setImage(placeholderPhoto()); }

    void btnZoomFotoClick()
    {
        TfrmZoom zoom(q);
        zoom.setPhoto(imgFoto->image());
        showOneUse(zoom);
    }

    void btnEmailClick()
    {
        // The trimmed address goes into a mailto: URL wrapped in double quotes and is handed to
        // TMisc::Open.
        TMisc::Open(QStringLiteral("\"mailto:") + trimBlanks(entry(Member::Email)->text()) +
                    QLatin1Char('"'));
    }

    // openTaxIdCheck receives the field's text as typed, without trimming.
    void btnCodFiscClick() { openTaxIdCheck(q, entry(Member::CodFisc)->text()); }

    // Building the window, part by part.
    void build();
    void makeFields();
    QFrame *makeSheet(QWidget *parent);
    QLayout *fieldCell(const SheetField &row, QWidget *parent);
    QFrame *makePhotoPanel(QWidget *parent);
    void applyConventions();
};

// clang-format off
const RecordWindow::Button<TfrmTiratori::Ui, Place> TfrmTiratori::Ui::kButtons[] = {
    {"cmdNuovo",      "nuovo",         nullptr,  Place::Group1, &Ui::cmdNuovoClick,
     "Prepara la schermata per l'inserimento di una nuova scheda."},
    {"cmdDuplica",    "duplica",       nullptr,  Place::Group1, &Ui::cmdDuplicaClick,
     "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva",      "salva",         nullptr,  Place::Group1, &Ui::cmdSalvaClick,
     "Salva la scheda in archivio."},
    {"cmdTrova",      "trova",         nullptr,  Place::Group2, &Ui::cmdTrovaClick,
     "Trova una scheda in archivio."},
    {"cmdFile",       "allega",        nullptr,  Place::Group2, &Ui::cmdFileClick,
     "Allega file alla scheda."},
    {"cmdAnteprima",  "anteprima",     nullptr,  Place::Group3, &Ui::cmdAnteprimaClick,
     "Visualizza l'anteprima di stampa della scheda."},
    {"cmdStampa",     "stampa",        "Stampa", Place::Group3, &Ui::cmdStampaClick,
     "Stampa la scheda."},
    {"cmdPrimo",      "primo",         nullptr,  Place::Record, &Ui::cmdPrimoClick,
     "Visualizza la prima scheda in archivio."},
    {"cmdIndietro",   "indietro",      nullptr,  Place::Record, &Ui::cmdIndietroClick,
     "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti",     "avanti",        nullptr,  Place::Record, &Ui::cmdAvantiClick,
     "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo",     "ultimo",        nullptr,  Place::Record, &Ui::cmdUltimoClick,
     "Visualizza l'ultima scheda in archivio."},
    {"cmdScadCert",   "scadcert",      nullptr,  Place::Group4, &Ui::cmdScadCertClick,
     "Visualizza il riepilogo dei certificati medici scaduti."},
    {"cmdScadute",    "scadute",       nullptr,  Place::Group4, &Ui::cmdScaduteClick,
     "Visualizza il riepilogo delle tessere scadute."},
    {"cmdEsporta",    "esporta",       nullptr,  Place::Group5, &Ui::cmdEsportaClick,
     "Esporta l'archivio in un file di Microsoft Excel."},
    {"cmdImporta",    "importa",       nullptr,  Place::Group5, &Ui::cmdImportaClick,
     "Importa iscritti da un foglio di lavoro (xlsx, xls, ods, csv)."},
    {"cmdGuida",      "guida",         nullptr,  Place::Group5, &Ui::cmdGuidaClick,
     "Visualizza la guida in linea."},
    {"cmdEsci",       "esci",          nullptr,  Place::Group6, &Ui::cmdEsciClick,
     "Esci da questa schermata di lavoro."},
    {"btnCaricaFoto", "carica",        "Carica", Place::Photo,  &Ui::btnCaricaFotoClick,
     "Carica una foto esistente."},
    {"btnWebcam",     "webcam_icona",  nullptr,  Place::Photo,  &Ui::btnWebcamClick,
     "Cattura la foto con una webcam."},
    {"btnSalvaFoto",  "salvafoto",     nullptr,  Place::Photo,  &Ui::btnSalvaFotoClick,
     "Salva la foto su disco."},
    {"btnCancFoto",   "cancfoto",      nullptr,  Place::Photo,  &Ui::btnCancFotoClick,
     "Cancella la foto."},
    {"btnZoomFoto",   "zoom",          nullptr,  Place::Photo,  &Ui::btnZoomFotoClick,
     "Visualizza la foto nelle sue dimensioni reali."},
    {"btnEmail",      "email_icona",   nullptr,  Place::BesideField, &Ui::btnEmailClick,
     "Invia una e-mail all'indirizzo indicato."},
    {"btnCodFisc",    "codfisc",       nullptr,  Place::BesideField, &Ui::btnCodFiscClick,
     "Controlla il codice fiscale."},
};
// clang-format on

void TfrmTiratori::Ui::build()
{
    makeFields();
    // The toolbar creates every button in kButtons, including the photo and beside-field ones that
    // makeSheet and makePhotoPanel look up later, so it comes before them.
    q->makeToolbar(kButtons, this, kToolbarGroups, Place::Record);

    // The sheet beside its photo.
    auto *panContainer = q->panel("panContainer", q);
    panContainer->setStyleSheet(QLatin1String(kSheetStyle) + Keyboard::toolButtonFocusRule(2, 1));
    q->addBackgrounds({panContainer});
    // makeSheet reparents the line edits created by makeFields, so the fields must exist first.
    QFrame *shpSfondo = makeSheet(panContainer);
    QFrame *shpFoto = makePhotoPanel(panContainer);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->setSpacing(16);
    sheetRow->addStretch(0);
    sheetRow->addWidget(shpSfondo, 1, Qt::AlignTop);
    sheetRow->addWidget(shpFoto, 0, Qt::AlignTop);
    sheetRow->addStretch(0);
    auto *containerLayout = new QVBoxLayout(panContainer);
    containerLayout->setContentsMargins(16, 14, 16, 10);
    // On a tall screen the sheet sits a little below the toolbar rather than glued to it.
    containerLayout->addStretch(1);
    containerLayout->addLayout(sheetRow);
    containerLayout->addStretch(3);

    q->layOut("scrScheda", panContainer);
    // Run last because it reaches every field and its Enter target, and both must already be
    // created and placed.
    applyConventions();
}

// Entry fields, from the record layout.
void TfrmTiratori::Ui::makeFields()
{
    // Created with the window as parent; fieldCell later moves each one into the grid panel.
    // maxLength is the record layout's width, so typed text cannot exceed its column.
    for (int i = 0; i < Member::kSheetFieldCount; ++i) {
        const Member::FieldInfo &info = Member::kFields[size_t(i)];
        auto *f = new QLineEdit(q);
        f->setObjectName(QLatin1String(info.layout.name));
        f->setMaxLength(info.layout.width);
        fields[i] = f;
    }
    // Hidden; only its image is used, as the cache behind placeholderPhoto.
    imgBianco = new PictureBox(q);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->hide();
}

// The sheet: heading picture over the grid of fields, with a rule before the practitioner's.
QFrame *TfrmTiratori::Ui::makeSheet(QWidget *parent)
{
    auto *shpSfondo = q->panel("shpSfondo", parent);
    // The sheet grows with the window up to 1180 pixels wide but keeps its natural height.
    shpSfondo->setMaximumWidth(1180);
    shpSfondo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *shpSezione01 = q->panel("shpSezione01", shpSfondo);
    q->addBackgrounds({shpSfondo, shpSezione01});

    auto *heading =
        new PictureButton(QStringLiteral(":/pictures/scheda_titolo.svg"), QSize(500, 60), shpSfondo);
    heading->setObjectName(QStringLiteral("imgTitolo"));
    heading->setFixedSize(400, 48);

    auto *grid = new QGridLayout(shpSezione01);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    for (int c = 0; c < kGridColumns; ++c) {
        grid->setColumnStretch(c, 1);
        grid->setColumnMinimumWidth(c, 180);
    }
    for (const SheetField &row : kSheet) {
        // Room for the separating rule before the practitioner's fields.
        const int gridRow = row.row * 2 + (row.row >= kPractitionerRow ? 1 : 0);
        grid->addLayout(fieldCell(row, shpSezione01), gridRow, row.column, 1, row.span);
    }
    auto *rule = new QFrame(shpSezione01);
    rule->setObjectName(QStringLiteral("rulePraticante"));
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Grid row 14 (kPractitionerRow × 2) is the one the shift leaves free. Its minimum height of
    // 14 puts space around the 1-pixel rule.
    grid->addWidget(rule, kPractitionerRow * 2, 0, 1, kGridColumns);
    grid->setRowMinimumHeight(kPractitionerRow * 2, 14);

    auto *sheetLayout = new QVBoxLayout(shpSfondo);
    sheetLayout->setContentsMargins(20, 14, 20, 18);
    sheetLayout->setSpacing(12);
    sheetLayout->addWidget(heading);
    sheetLayout->addWidget(shpSezione01);
    return shpSfondo;
}

// One cell of the grid: the field's label (with its picture, if any) over the field (with its
// button, if any).
QLayout *TfrmTiratori::Ui::fieldCell(const SheetField &row, QWidget *parent)
{
    const Member::FieldInfo &info = Member::kFields[size_t(row.field)];
    QLineEdit *f = entry(row.field);
    f->setParent(parent);
    f->setAlignment(row.align | Qt::AlignVCenter);
    f->setFixedHeight(24);
    if (row.chars > 0)
        f->setFixedWidth(QFontMetrics(q->font()).horizontalAdvance(QLatin1Char('W')) * row.chars + 12);

    auto *label = new QLabel(QString::fromUtf8(info.label), parent);
    // name + 3 skips the first three characters of the layout name, so the field txtTiratore gets
    // the label titTiratore. Names need at least three characters.
    label->setObjectName(QLatin1String("tit") + QLatin1String(info.layout.name + 3));
    label->setProperty("fieldLabel", true);
    // The style sheet's QLabel[required="true"] rule colours required fields' labels differently.
    label->setProperty("required", info.required);
    // The buddy lets the label's shortcut move focus to its field.
    label->setBuddy(f);

    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(4);
    if (row.labelIcon) {
        auto *icon = new PictureButton(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(row.labelIcon)),
                                       QSize(14, 14), parent);
        icon->setObjectName(QLatin1String("ico") + QLatin1String(info.layout.name + 3));
        icon->setFixedSize(14, 14);
        labelRow->addWidget(icon);
    }
    labelRow->addWidget(label);
    labelRow->addStretch(1);

    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(3);
    // Fields without a width fill the cell. Fixed-width ones take no stretch and are kept left by
    // the stretch added below.
    fieldRow->addWidget(f, row.chars > 0 ? 0 : 1);
    if (row.button) {
        // The button is taken from the toolbar's set, reparented into the cell, and sized to the
        // 24-pixel field height.
        QToolButton *button = q->button(row.button);
        button->setParent(parent);
        button->setFixedSize(24, 24);
        fieldRow->addWidget(button);
    }
    if (row.chars > 0)
        fieldRow->addStretch(1);

    auto *cell = new QVBoxLayout;
    cell->setSpacing(2);
    cell->addLayout(labelRow);
    cell->addLayout(fieldRow);
    return cell;
}

// The photo panel: the frame and its five tools.
QFrame *TfrmTiratori::Ui::makePhotoPanel(QWidget *parent)
{
    auto *shpFoto = q->panel("shpFoto", parent);
    imgFoto = new PictureBox(shpFoto);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(307, 394);
    imgFoto->setBackground(QColor(0xF2, 0xF6, 0xFE));
    auto *bkgPulsantiFoto = q->panel("bkgPulsantiFoto", shpFoto);
    auto *tools = new QHBoxLayout(bkgPulsantiFoto);
    tools->setContentsMargins(4, 3, 4, 3);
    tools->setSpacing(2);
    // Photo tools appear in their kButtons order: load, webcam, save, clear, zoom.
    for (QToolButton *b : q->buttons(Place::Photo)) {
        b->setIconSize(QSize(28, 28));
        tools->addWidget(b);
    }
    auto *photoLayout = new QVBoxLayout(shpFoto);
    photoLayout->setContentsMargins(12, 12, 12, 12);
    photoLayout->setSpacing(10);
    photoLayout->addWidget(imgFoto, 0, Qt::AlignHCenter);
    photoLayout->addWidget(bkgPulsantiFoto);
    q->addBackgrounds({shpFoto, imgFoto, bkgPulsantiFoto});
    return shpFoto;
}

// Entry conventions: colours, Enter ring, typing rules, date fields, the fee filter; Tab follows
// the Enter ring.
void TfrmTiratori::Ui::applyConventions()
{
    for (const SheetField &row : kSheet) {
        QLineEdit *f = entry(row.field);
        const bool required = Member::kFields[size_t(row.field)].required;
        const MemberFields::Entry kind = MemberFields::entryOf(row.field);
        // Only amount fields get an exit action, which rewrites the text through
        // Formats::normaliseAmount when the field is left.
        std::function<void()> onExit;
        if (kind == MemberFields::Entry::Amount)
            onExit = [f] { f->setText(Formats::normaliseAmount(f->text())); };
        // Required and optional fields get different colours, matching the required flag the
        // labels carry.
        Conventions::applyFieldColour(
            f, required ? Conventions::kRequiredColour : Conventions::kOptionalColour, onExit);
        QLineEdit *next = entry(row.next);
        switch (kind) {
        case MemberFields::Entry::Date:
            Conventions::makeDatePickerField(f, next);
            break;
        case MemberFields::Entry::Amount:
            Conventions::makeAmountField(f, next);
            break;
        case MemberFields::Entry::Upper:
            Conventions::setUpperCaseWhileTyping(f);
            Conventions::setEnterTarget(f, next);
            break;
        case MemberFields::Entry::Trim:
            Conventions::setTrimWhileTyping(f);
            Conventions::setEnterTarget(f, next);
            break;
        case MemberFields::Entry::Text:
            Conventions::setEnterTarget(f, next);
            break;
        }
    }
    // The fee starts at "0,00", as clearSheet sets it.
    entry(Member::Quota)->setText(QStringLiteral("0,00"));
    // Each field links Tab to its Enter target, forming one chain from Tiratore to Note. The
    // Note-to-Tiratore link is skipped so the chain is not closed back on itself.
    for (const SheetField &row : kSheet)
        if (row.next != Member::Tiratore)
            QWidget::setTabOrder(entry(row.field), entry(row.next));
}

// The texts are the window's name, title, new-record and empty-archive messages, and the archive's
// access message, in the order RecordWindow takes them.
TfrmTiratori::TfrmTiratori(QWidget *parent)
    : RecordWindow({"TfrmTiratori", " Corvalla - Archivio Iscritti",
                    "Pronto per archiviare una nuova scheda...", "L'archivio non contiene nessuna scheda.",
                    MemberArchive::accessMessage()},
                   parent)
{
    ui = new Ui(this);
    ui->build();
    // Maximised only after Ui has built all the controls.
    setWindowState(Qt::WindowMaximized);
}

// The raw line-edit texts, untrimmed, followed by each attachment's file and description in the
// File01/Desc01 columns.
Member::Record TfrmTiratori::sheetRecord() const
{
    Member::Record record;
    for (int i = 0; i < Member::kSheetFieldCount; ++i)
        record[i] = ui->fields[i]->text();
    for (int i = 0; i < TfrmAllegaCartella::kSlots; ++i) {
        record[Member::File01 + i] = ui->attachments[size_t(i)].file;
        record[Member::Desc01 + i] = ui->attachments[size_t(i)].description;
    }
    return record;
}

QImage TfrmTiratori::photo() const
{
    return ui->imgFoto->image();
}

void TfrmTiratori::takeMember(const ChosenMember &member)
{
    ui->showMember(member.record, member.position);
}

// Names that fieldIndex does not map to a sheet field, such as a negative result or an attachment
// column, give null.
QLineEdit *TfrmTiratori::field(const QString &name) const
{
    const int i = Member::fieldIndex(name);
    return i >= 0 && i < Member::kSheetFieldCount ? ui->fields[i] : nullptr;
}

TfrmAllegaCartella::Attachments TfrmTiratori::attachments() const
{
    return ui->attachments;
}

RecordArchive TfrmTiratori::archive() const
{
    return MemberArchive::archive();
}

// Archive indexes are 0-based and sheet positions 1-based: index 0 shows as position 1.
void TfrmTiratori::showRecord(qint64 index, const QByteArray &record)
{
    ui->showMember(Member::decode(record), index + 1);
}

// Starting a visit shows an empty sheet with no position and the placeholder photo.
void TfrmTiratori::startVisit()
{
    ui->clearSheet();
}
