/*
 * Builds and shows the takings summary dialog: a heading with the payer, a ListPanel with the
 * receipts' lines, and a footer with the interval and the total. setRequest must be called before
 * the dialog is shown, because a show asked for by the program reads m_request. That show clears
 * the previous results and builds the summary, either at once or, for a year file larger than
 * kReadInBackground bytes, through BackgroundWork. showSummary then fills the list, the footer and
 * the print trailer, or reports why the summary failed. done stops any background build still
 * running and empties the list before the dialog ends.
 */
#include "takings/windows/TfrmRiepCosti.h"

#include "reports/windows/ListPanel.h"
#include "text/Formats.h"
#include "text/HelpTopics.h"
#include "text/TextUtil.h"
#include "widgets/BackgroundWork.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureButton.h"
#include "widgets/TfrmGuida.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Labels whose caption property is true (see caption()) share one colour and weight. The other
// labels are picked by object name, so the setObjectName calls below must keep these names.
const char *const kStyle = R"(
TfrmRiepCosti { background: #FFFFFF; }
QLabel[caption="true"] { color: #1E2A4A; font-weight: bold; }
QLabel#titTipologia, QLabel#lblIntervallo { color: #00008B; font-weight: bold; }
QLabel#lblTotCosti { color: #8B0000; font-weight: bold; font-size: 14pt; }
)";

const QString kInitialInterval = QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa");
const QString kInitialTotal = QStringLiteral("0,00");

// The last find text outlives each summary window: a new summary finds on from where the user
// left the previous one.
QString &lastFind()
{
    // A function-local static is made on the first call and kept until the program ends, so the
    // pointer given to each ListPanel stays valid after its window is destroyed.
    static QString text;
    return text;
}

// These are the texts the list panel uses for its page, its two buttons and its print messages;
// the close button gets the object name btnEsci.
ListPanel::Texts panelTexts()
{
    ListPanel::Texts t;
    t.page.title = QStringLiteral("Riepilogo incassi");
    t.page.reportName = QStringLiteral("Riepilogo incassi");
    t.page.footer = QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]");
    t.printButton = QStringLiteral("Stampa riepilogo");
    t.closeButton = QStringLiteral("Esci");
    t.closeButtonName = QStringLiteral("btnEsci");
    t.emptyPrintWarning =
        QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce.");
    t.printQuestion = QStringLiteral("Si vuole stampare il presente riepilogo?");
    return t;
}

QLabel *caption(const char *text, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    // This property is what the QLabel[caption="true"] rule of kStyle matches.
    l->setProperty("caption", true);
    return l;
}

} // namespace

TfrmRiepCosti::TfrmRiepCosti(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmRiepCosti"));
    setWindowTitle(QStringLiteral(" Corvalla - Riepilogo Incassi"));
    Formats::applyProcessFormats();
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QLatin1String(kStyle));

    titTipologia = new QLabel(QStringLiteral("- - -"), this);
    titTipologia->setObjectName(QStringLiteral("titTipologia"));
    panContainer = new ListPanel(panelTexts(), this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setLastFindStore(&lastFind());
    // Made after the list, so that Tab reaches it last: the window starts in the list's find field.
    imgGuida = new PictureButton(QStringLiteral(":/pictures/help.svg"), QSize(40, 40), this);
    imgGuida->setObjectName(QStringLiteral("imgGuida"));
    imgGuida->setClickable(true, QStringLiteral("Guida"));

    auto *foot = new QWidget;
    lblIntervallo = new QLabel(kInitialInterval, foot);
    lblIntervallo->setObjectName(QStringLiteral("lblIntervallo"));
    lblTotCosti = new QLabel(kInitialTotal, foot);
    lblTotCosti->setObjectName(QStringLiteral("lblTotCosti"));
    auto *footLayout = new QGridLayout(foot);
    footLayout->setContentsMargins(0, 4, 0, 4);
    footLayout->addWidget(caption("Intervallo selezionato:", foot), 0, 0);
    footLayout->addWidget(lblIntervallo, 0, 1);
    footLayout->addWidget(caption("Totale importi incassati:", foot), 1, 0);
    footLayout->addWidget(lblTotCosti, 1, 1);
    // The empty third column takes the spare width, so each caption and its value stay side by
    // side at the left.
    footLayout->setColumnStretch(2, 1);
    panContainer->setFooter(foot);

    auto *top = new QHBoxLayout;
    top->addWidget(caption("Pagatore:", this));
    top->addWidget(titTipologia, 1);
    top->addWidget(imgGuida);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(top);
    layout->addWidget(panContainer, 1);

    connect(imgGuida, &PictureButton::clicked, this, &TfrmRiepCosti::imgGuidaClick);
    // QDialog::close rejects the dialog and so reaches done(), where a running build is stopped.
    connect(panContainer, &ListPanel::closeRequested, this, &QDialog::close);
    setWindowState(Qt::WindowMaximized);
}

void TfrmRiepCosti::setRequest(Takings::SummaryRequest request)
{
    m_request = std::move(request);
}

void TfrmRiepCosti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Only a show asked for by the program rebuilds the summary, so restoring the window keeps the
    // list as it was.
    if (!event->spontaneous()) {
        buildSummary();
        panContainer->findField()->setFocus();
    }
}

void TfrmRiepCosti::buildSummary()
{
    const QString payer = trimBlanks(m_request.filter.payer);
    titTipologia->setText(payer.isEmpty() ? QStringLiteral("- - -") : payer);
    // These are cleared first, so a build that is stopped or fails leaves nothing of a previous
    // summary on screen.
    panContainer->clearList();
    lblIntervallo->setText(kInitialInterval);
    lblTotCosti->setText(kInitialTotal);

    // A very large year file is read on a thread of its own, so that the window keeps answering
    // (and can stop it); an ordinary one at once.
    if (QFileInfo(m_request.yearFilePath).size() <= kReadInBackground) {
        // QFileInfo::size gives 0 for a file that does not exist, so a missing year file also
        // takes this direct path.
        showSummary(Takings::buildSummary(m_request.yearFilePath, m_request.filter));
        return;
    }
    // The worker writes into this shared object and the finish callback reads it afterwards. The
    // request is copied as well, so the worker reads nothing of the window while it runs.
    auto summary = std::make_shared<Takings::Summary>();
    const Takings::SummaryRequest request = m_request;
    m_building = new BackgroundWork(
        this, QStringLiteral("Calcolo del riepilogo in corso..."),
        [request, summary](ReadProgress &) {
            *summary = Takings::buildSummary(request.yearFilePath, request.filter);
        },
        [this, summary] {
            // deleteLater is used rather than delete because this runs inside the object's own
            // callback; once the object is deleted, the QPointer m_building reads null.
            m_building->deleteLater();
            showSummary(*summary);
        });
}

void TfrmRiepCosti::showSummary(const Takings::Summary &summary)
{
    if (summary.cancelled) {
        lblTotCosti->clear(); // stopped by the user: neither lines nor total
        return;
    }
    if (summary.error) {
        // No lines and no total: a part of the takings must never pass for all of them.
        lblTotCosti->clear();
        // A bad receipt is named by the message; a read that failed adds the system's reason.
        const Takings::SummaryError error = *summary.error;
        // The call is queued, so the message box opens from the event loop after the show event or
        // the finish callback has returned, not inside it; the error is copied into the lambda for
        // that reason.
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                MsgBox::failure(this, MsgBox::Kind::Error, error.message,
                                QStringLiteral("riepilogo degli incassi"), error.cause,
                                error.cause.errorNumber != 0 ? MsgBox::Reason::Shown
                                                             : MsgBox::Reason::LoggedOnly);
            },
            Qt::QueuedConnection);
        return;
    }
    // File order; each line is made when the list shows it.
    panContainer->setLazyLines(
        int(summary.lines.size()), [lines = summary.lines](int row) { return lines.at(row); },
        summary.lines.longest());
    lblIntervallo->setText(summary.interval);
    lblTotCosti->setText(summary.total);
    // These are the texts the panel is given for the end of a printout: a rule, then the interval
    // and the total as the footer shows them, with their blanks trimmed.
    panContainer->setPrintTrailer(
        {QStringLiteral("- - - - - - - - - - - - - - - -"),
         QStringLiteral("INTERVALLO SELEZIONATO:    ") + trimBlanks(summary.interval),
         QStringLiteral("TOTALE IMPORTI INCASSATI:  € ") + trimBlanks(summary.total)});
}

void TfrmRiepCosti::imgGuidaClick()
{
    showHelpTopic(this, QStringLiteral("App Riepilogo Incassi"));
}

void TfrmRiepCosti::done(int result)
{
    // m_building is a QPointer, so it is null when no background build was made or the finished
    // one has already been deleted.
    if (m_building)
        m_building->cancel();
    panContainer->clearList();
    QDialog::done(result);
}
