/*
 * The main menu: a white, maximised window of picture buttons built by picture(). A title and
 * subtitle sit above four tiles, a web banner below them, and four corner buttons fill the corners
 * of a three-by-three grid. Each tile's picture and caption share one handler that emits
 * workAreaChosen with that tile's area; what happens next is up to the window set. The corners
 * open the information and credits windows modally, show a help topic, or end the run, and closing
 * the window ends the run too. The tab order is gathered in a list while widgets are built and
 * chained at the end of the constructor.
 */
#include "app/windows/TfrmAvvio.h"

#include "app/ProgramInfo.h"
#include "app/windows/Application.h"
#include "app/windows/TfrmInfo.h"
#include "app/windows/TfrmSplash.h"
#include "text/HelpTopics.h"
#include "widgets/OpenURL.h"
#include "widgets/PictureButton.h"
#include "widgets/TfrmGuida.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QSize kTileSize(260, 200);
const QSize kCaptionSize(300, 46);
const QSize kCornerSize(64, 64);
} // namespace

// The resource name becomes ":/pictures/<resource>.svg", so "tile01" loads
// ":/pictures/tile01.svg". Only a picture given a handler becomes clickable and named for screen
// readers; the title and subtitle stay plain.
PictureButton *TfrmAvvio::picture(const QString &name, const QString &resource, const QSize &size,
                                  void (TfrmAvvio::*click)(), const QString &spoken)
{
    auto *p =
        new PictureButton(QStringLiteral(":/pictures/") + resource + QStringLiteral(".svg"), size, this);
    p->setObjectName(name);
    if (click) {
        p->setClickable(true, spoken);
        connect(p, &PictureButton::clicked, this, click);
    }
    return p;
}

namespace {
using Handler = void (TfrmAvvio::*)();

// What a screen reader calls the four tiles, left to right and top to bottom.
const char *const kTileNames[4] = {"Archivio Iscritti", "Stampa Tessere", "Stampa Ricevute",
                                   "Riepilogo Incassi"};
} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Corvalla"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The maximised state is set now and takes effect when the window is first shown.
    setWindowState(Qt::WindowMaximized);

    // Tab goes tile by tile, then round the corners, then to the banner.
    QList<QWidget *> tabOrder;
    // The tiles are made first so they open the tab order, ahead of the corners and the banner.
    QLayout *tiles = makeTiles(tabOrder);

    auto *centre = new QVBoxLayout;
    centre->addWidget(picture(QStringLiteral("imgTitolo"), QStringLiteral("title"), QSize(900, 110)), 0,
                      Qt::AlignHCenter);
    centre->addWidget(picture(QStringLiteral("imgSottotitolo"), QStringLiteral("subtitle"), QSize(1100, 60)),
                      0, Qt::AlignHCenter);
    centre->addStretch(1);
    auto *tilesRow = new QHBoxLayout; // keeps the four tiles together in the middle
    tilesRow->addStretch(1);
    tilesRow->addLayout(tiles);
    tilesRow->addStretch(1);
    centre->addLayout(tilesRow);
    centre->addStretch(1);
    PictureButton *banner = picture(QStringLiteral("icoSito"), QStringLiteral("banner"), QSize(1100, 40),
                                    &TfrmAvvio::icoSitoClick, QStringLiteral("Sito web di Corvalla"));
    centre->addWidget(banner, 0, Qt::AlignHCenter | Qt::AlignBottom);

    // Row and column place a corner in the outer three-by-three grid; the centre takes column 1 of
    // all three rows, leaving (0,0), (0,2), (2,0) and (2,2) to the corners.
    struct Corner
    {
        const char *name;
        const char *resource;
        Handler click;
        const char *spoken;
        int row, column;
        Qt::Alignment alignment;
    };
    static const Corner kCorners[] = {
        {"imgInfo", "info", &TfrmAvvio::imgInfoClick, "Informazioni su Corvalla", 0, 0,
         Qt::AlignLeft | Qt::AlignTop},
        {"imgGuida", "help", &TfrmAvvio::imgGuidaClick, "Guida", 0, 2, Qt::AlignRight | Qt::AlignTop},
        {"imgCrediti", "credits", &TfrmAvvio::imgCreditiClick, "Crediti", 2, 0,
         Qt::AlignLeft | Qt::AlignBottom},
        {"imgEsci", "exit", &TfrmAvvio::imgEsciClick, "Esci", 2, 2, Qt::AlignRight | Qt::AlignBottom},
    };
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    for (const Corner &c : kCorners) {
        PictureButton *corner = picture(QLatin1String(c.name), QLatin1String(c.resource), kCornerSize,
                                        c.click, QString::fromUtf8(c.spoken));
        layout->addWidget(corner, c.row, c.column, c.alignment);
        tabOrder.append(corner);
    }
    tabOrder.append(banner);
    layout->addLayout(centre, 0, 1, 3, 1);
    // Stretching the middle column and row pushes the corners out to the window's edges.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    // Links each widget to the next: four tiles, four corners and the banner make nine widgets and
    // eight links.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// The four tiles in a two-by-two grid: a picture above its caption picture, one handler for both;
// the caption hands the focus to its picture, so that Tab stops once at each tile.
QLayout *TfrmAvvio::makeTiles(QList<QWidget *> &tabOrder)
{
    // Index i matches kTileNames[i] and the order of WorkArea.
    const Handler tileHandlers[4] = {&TfrmAvvio::imgApp01Click, &TfrmAvvio::imgApp02Click,
                                     &TfrmAvvio::imgApp03Click, &TfrmAvvio::imgApp04Click};
    auto *tiles = new QGridLayout;
    tiles->setHorizontalSpacing(80);
    tiles->setVerticalSpacing(24);
    for (int i = 0; i < 4; ++i) {
        // i + 1 in "0%1" gives "01" to "04", so names such as imgApp01 and btnApp01 and resources
        // such as tile01 and caption01.
        const QString n = QStringLiteral("0%1").arg(i + 1);
        const QString spoken = QString::fromUtf8(kTileNames[i]);
        PictureButton *tile = picture(QStringLiteral("imgApp") + n, QStringLiteral("tile") + n, kTileSize,
                                      tileHandlers[i], spoken);
        PictureButton *caption = picture(QStringLiteral("btnApp") + n, QStringLiteral("caption") + n,
                                         kCaptionSize, tileHandlers[i], spoken);
        // The caption is left out of the tab order; focus given to it goes to its picture.
        caption->setFocusProxy(tile);
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(tile, 0, Qt::AlignHCenter);
        column->addWidget(caption, 0, Qt::AlignHCenter);
        // i / 2 and i % 2 fill the grid row by row: i = 2 lands at row 1, column 0.
        tiles->addLayout(column, i / 2, i % 2);
        tabOrder.append(tile);
    }
    return tiles;
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The base handler accepts the close; ending the run only makes the event loop return.
    QWidget::closeEvent(event);
    Corvalla::endProgram();
}

void TfrmAvvio::imgApp01Click()
{
    emit workAreaChosen(WorkArea::Members);
}
void TfrmAvvio::imgApp02Click()
{
    emit workAreaChosen(WorkArea::Cards);
}
void TfrmAvvio::imgApp03Click()
{
    emit workAreaChosen(WorkArea::Receipts);
}
void TfrmAvvio::imgApp04Click()
{
    emit workAreaChosen(WorkArea::Takings);
}

void TfrmAvvio::imgInfoClick()
{
    // A modal dialog on the stack: exec blocks until it is closed, and it is destroyed on return.
    TfrmInfo window(this);
    window.exec();
}

void TfrmAvvio::imgGuidaClick()
{
    showHelpTopic(this, QStringLiteral("Uno sguardo a Corvalla"));
}

void TfrmAvvio::imgCreditiClick()
{
    TfrmSplash window(this);
    window.exec();
}

void TfrmAvvio::icoSitoClick()
{
    TMisc::Open(ProgramInfo::webAddress());
}

void TfrmAvvio::imgEsciClick()
{
    Corvalla::endProgram();
}
