/*
 * Builds an expiry list dialog: a banner label above a ListPanel whose rows come from
 * MemberSearch::expiredRows for the list given to the constructor. Each show that the program
 * itself causes centres the window and rebuilds the list from the current date. Opening a row
 * reads the chosen member and sends memberChosen, and the window stays open. done() empties the
 * panel before the dialog closes, so every show starts from a fresh list.
 */
#include "members/windows/ExpiryListWindow.h"

#include "records/MemberChoice.h"
#include "reports/windows/ListPanel.h"
#include "storage/ResourceImage.h"
#include "widgets/MsgBox.h"
#include "widgets/Placement.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

ExpiryListWindow::ExpiryListWindow(const MemberSearch::ExpiryListInfo &list, const QString &objectName,
                                   const QString &caption, QWidget *parent)
    : QDialog(parent), m_list(list)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("imgBanner"));
    m_banner->setFixedHeight(60);
    m_banner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ListPanel::Texts texts;
    texts.doubleClick = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda");
    texts.page.title = QString::fromUtf8(list.printTitle);
    m_panel = new ListPanel(texts, this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    // The panel gives the index of the opened row; when readChosenMember yields nothing for it, no
    // signal is sent.
    m_panel->setOpenRow([this](qint64 index) {
        if (const auto member = readChosenMember(index))
            emit memberChosen(*member);
    });
    connect(m_panel, &ListPanel::closeRequested, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_banner);
    layout->addWidget(m_panel, 1);
    resize(1000, 640);
}

void ExpiryListWindow::buildList(const QDate &today)
{
    // The find text and the old rows are cleared first, so a rebuild never mixes lines from an
    // earlier date with the new ones.
    m_panel->resetFind();
    m_panel->clearList();
    KeptRows rows;
    // A failing archive stops the list without a message (the log keeps the reason); the lines
    // read before it stay.
    if (const Result<> read = MemberSearch::expiredRows(m_list, today, rows); !read)
        MsgBox::logFailure(this, QStringLiteral("lettura dell'archivio"), read.failure());
    // The rows are handed over even after a failed read, so the panel shows the lines read before
    // the failure.
    m_panel->setRows(std::move(rows));
    m_panel->findField()->setFocus();
}

void ExpiryListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The banner is loaded on the first show only; later shows find the pixmap already set.
    if (m_banner->pixmap().isNull())
        m_banner->setPixmap(resourcePixmap(QStringLiteral(":/pictures/banner_liste.svg")));
    // A spontaneous show comes from the window system, as when the window is restored, so it
    // neither moves the window nor rebuilds the list.
    if (event->spontaneous())
        return;
    Placement::centreOnScreen(this);
    buildList(QDate::currentDate());
}

void ExpiryListWindow::done(int result)
{
    // The rows are dropped on every close; the next show builds them again.
    m_panel->clearList();
    QDialog::done(result);
}
