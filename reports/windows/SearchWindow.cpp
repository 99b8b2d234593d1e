/*
 * Base dialog for record searches: a criteria page with one labelled line edit per
 * SearchCriterion, and a results page, a ListPanel with an optional title picture, that takes the
 * same place. search() collects the field texts in order and calls the subclass's findRows. It
 * does so at once, or through BackgroundWork when the archive file is larger than
 * kReadInBackground. showRows then either shows the access failure and keeps the criteria page, or
 * fills the list and swaps the pages. Subclasses supply findRows, archivePath and openRow. done
 * asks any running search to stop and clears the list.
 */
#include "reports/windows/SearchWindow.h"

#include "storage/ResourceImage.h"
#include "widgets/BackgroundWork.h"
#include "widgets/FieldConventions.h"
#include "widgets/MsgBox.h"
#include "widgets/Placement.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Shown at the top of the criteria page.
const char *const kCriteriaInstruction =
    "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere "
    "il "
    "pulsante Cerca.\n"
    "Lasciare in bianco tutti gli altri campi.\n"
    "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.";

} // namespace

SearchWindow::SearchWindow(const Texts &texts, const std::vector<SearchCriterion> &criteria, QWidget *parent)
    : QDialog(parent), m_accessMessage(texts.accessMessage), m_titleResource(texts.resultsTitle)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    // Criteria page.
    m_panAvvio = new QWidget(this);
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    QLabel *instruction = makeInstructionNote(QString::fromUtf8(kCriteriaInstruction), m_panAvvio);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    for (const SearchCriterion &c : criteria) {
        // The grid row equals the field's index in m_criteria, which the second loop relies on to
        // pair fields with their criteria.
        const int row = int(m_criteria.size());
        auto *label = new QLabel(QString::fromUtf8(c.label), m_panAvvio);
        auto *field = new QLineEdit(m_panAvvio);
        // Each field is named after entryField, which is what another criterion's enterTarget
        // looks up.
        field->setObjectName(QString::fromLatin1(c.entryField));
        // As the label's buddy, the field takes focus through the label's shortcut.
        label->setBuddy(field);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(field, row, 1);
        m_criteria.push_back(field);
    }
    grid->setColumnStretch(1, 1);
    QList<QPair<QWidget *, QWidget *>> ring;
    // This runs after every field exists, so an enterTarget can name a field further down the
    // table.
    for (size_t i = 0; i < criteria.size(); ++i) {
        Conventions::attachHighlightBand(m_criteria[i], QString::fromLatin1(criteria[i].band));
        QWidget *next = m_panAvvio->findChild<QLineEdit *>(QString::fromLatin1(criteria[i].enterTarget));
        ring.append({m_criteria[i], next});
    }
    Conventions::setEnterRing(ring);

    // Sits at the left of the button row and stays hidden until "Cerca" is pressed.
    m_lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), m_panAvvio);
    m_lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    m_lblAttendere->setStyleSheet(QStringLiteral("QLabel { color: #8B0000; font-weight: bold; }"));
    m_lblAttendere->hide();
    m_btnAnnulla = new QPushButton(QStringLiteral("Chiudi"), m_panAvvio);
    m_btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_btnCerca = new QPushButton(QStringLiteral("Cerca"), m_panAvvio);
    m_btnCerca->setObjectName(QStringLiteral("btnCerca"));
    for (QPushButton *b : {m_btnAnnulla, m_btnCerca}) {
        b->setMinimumWidth(110);
        pressOnEnter(b);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblAttendere);
    buttons->addStretch(1);
    buttons->addWidget(m_btnAnnulla);
    buttons->addWidget(m_btnCerca);

    auto *criteriaLayout = new QVBoxLayout(m_panAvvio);
    criteriaLayout->setContentsMargins(0, 0, 0, 0);
    criteriaLayout->addWidget(instruction);
    criteriaLayout->addSpacing(6);
    criteriaLayout->addLayout(grid);
    criteriaLayout->addStretch(1);
    criteriaLayout->addLayout(buttons);

    // Results page, in the same place.
    if (m_titleResource) {
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("imgTitolo"));
        m_title->setFixedHeight(60);
        m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_title->hide();
    }
    m_panContainer = new ListPanel(texts.list, this);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panContainer->hide();
    m_panContainer->setOpenRow([this](qint64 index) { openRow(index); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    // Both pages take stretch 1, and only one of them is visible at a time.
    layout->addWidget(m_panAvvio, 1);
    if (m_title)
        layout->addWidget(m_title);
    layout->addWidget(m_panContainer, 1);
    resize(1000, 640);

    // pressed shows the wait text as soon as the mouse goes down, before clicked starts the
    // search.
    connect(m_btnCerca, &QPushButton::pressed, m_lblAttendere, &QWidget::show);
    connect(m_btnCerca, &QPushButton::clicked, this, &SearchWindow::search);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
    connect(m_panContainer, &ListPanel::closeRequested, this, &QDialog::close);
}

void SearchWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from the task bar, keep the window's placement and
    // focus.
    if (event->spontaneous())
        return;
    Placement::centreOn(this, parentWidget());
    m_panContainer->resetFind();
    // The first field gets focus only while the criteria page is still the one showing.
    if (!m_panAvvio->isHidden() && !m_criteria.empty())
        m_criteria.front()->setFocus();
}

void SearchWindow::search()
{
    // The wait text also shows when the search is started from the keyboard.
    m_lblAttendere->show();
    // Repainting at once makes the text appear before a search on this thread blocks the event
    // loop.
    m_lblAttendere->repaint();

    QStringList texts;
    for (QLineEdit *field : m_criteria)
        texts.append(field->text());
    // The size is in bytes, and a file that is missing gives 0, so such a search runs on this
    // thread.
    if (QFileInfo(archivePath()).size() <= kReadInBackground) {
        KeptRows rows;
        const Result<> found = findRows(texts, rows);
        showRows(found, std::move(rows));
        return;
    }
    // A very large archive is searched on a thread of its own: the window keeps answering, and
    // the search can be stopped (the criteria page then stays, with nothing said).
    if (m_searching)
        return;
    struct Search
    {
        Result<> found;
        bool stopped = false;
        KeptRows rows;
    };
    // The shared result lives as long as either lambda holds it, so the thread's writes outlast
    // this call.
    auto result = std::make_shared<Search>();
    m_searching = new BackgroundWork(
        this, QStringLiteral("Ricerca in corso..."),
        [this, texts, result](ReadProgress &progress) {
            result->found = findRows(texts, result->rows);
            // The stop request is read only after findRows returns, so a stopped search still runs
            // to its end before this flag is set.
            result->stopped = progress.cancelled;
        },
        [this, result] {
            // Deleted later, after this callback returns; the pointer then becomes null, which
            // allows the next search.
            m_searching->deleteLater();
            // A stopped search only hides the wait text and leaves the criteria page.
            if (result->stopped)
                m_lblAttendere->hide();
            else
                showRows(result->found, std::move(result->rows));
        });
}

void SearchWindow::showRows(const Result<> &found, KeptRows rows)
{
    // The wait text goes on every outcome.
    m_lblAttendere->hide();
    if (!found) {
        // On failure the criteria page stays, with its texts, for another try.
        MsgBox::failure(this, MsgBox::Kind::Plain, m_accessMessage, QStringLiteral("ricerca in archivio"),
                        found.failure());
        return;
    }
    // The rows go into the list before the pages swap.
    m_panContainer->setRows(std::move(rows));
    m_panAvvio->hide();
    if (m_title) {
        // The title picture is loaded once and then kept.
        if (m_title->pixmap().isNull())
            m_title->setPixmap(resourcePixmap(QString::fromLatin1(m_titleResource)));
        m_title->show();
    }
    m_panContainer->show();
    m_panContainer->resetFind();
    // The list's find field takes focus, after resetFind has cleared the find state.
    m_panContainer->findField()->setFocus();
}

// Runs when the dialog finishes, and asks a running background search to stop before the window
// goes.
void SearchWindow::done(int result)
{
    if (m_searching)
        m_searching->cancel();
    // Clears the list's rows.
    m_panContainer->clearList();
    m_lblAttendere->hide();
    QDialog::done(result);
}
