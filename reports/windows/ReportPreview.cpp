/*
 * Shows a PreparedReport in a resizable dialog: a toolbar row above a scroll area whose PageView
 * paints the pages stacked at the current zoom. The dialog keeps its own copy of the report, and
 * the view points at that copy. Every zoom change goes through setZoom, which bounds the factor,
 * resizes the view and updates the percentage label. Fit mode starts on and recomputes the zoom at
 * show and on each resize, until zoom in or zoom out turns it off. Printing from the toolbar
 * stores Reports::print's result for printResult and closes the dialog on failure.
 */
#include "reports/windows/ReportPreview.h"

#include "reports/windows/ReportOutput.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reports {

namespace {
// Zoom is clamped between 25% and 400%; each step multiplies or divides by 1.25, so two steps from
// 100% give 1.5625, labelled 156%.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;
// A 16 px gap sits on the left and right of the pages, above the first page, and below every page.
constexpr int kGap = 16; // pixels around and between pages
} // namespace

// Paints the pages at the chosen zoom, one below the other; only the pages in view are painted.
class PageView : public QWidget
{
public:
    // The report is not owned and must outlive the view; ReportPreview passes the address of its
    // own member.
    PageView(const PreparedReport *report, QWidget *parent) : QWidget(parent), m_report(report)
    {
        setObjectName(QStringLiteral("pagine"));
        // paintEvent fills the whole exposed rectangle itself, so Qt need not erase the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Size in pixels of a page at zoom 1 on this widget's screen.
    QSizeF pageSize100() const
    {
        const QSizeF mm = m_report->pageSizeMm();
        // The page size in millimetres is converted to inches with kMmPerInch, then to pixels with
        // the screen's logical DPI on each axis.
        return QSizeF(mm.width() / kMmPerInch * logicalDpiX(), mm.height() / kMmPerInch * logicalDpiY());
    }

    void setZoom(double zoom)
    {
        m_zoom = zoom;
        const QSizeF page = pageSize100() * zoom;
        const int n = int(m_report->pages.size());
        // Sizing the view to every page lets the scroll area's scroll bars cover them; for
        // example, pages of 800×1100 px and 3 pages give 832×3364.
        resize(qCeil(page.width()) + 2 * kGap, n * (qCeil(page.height()) + kGap) + kGap);
        update();
    }

    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        const QSizeF page = pageSize100() * m_zoom;
        // The page height is rounded up as in setZoom, so the frames line up with the size the
        // widget was given.
        const int pageHeight = qCeil(page.height());
        for (int i = 0; i < m_report->pages.size(); ++i) {
            const QRect frame(kGap, kGap + i * (pageHeight + kGap), qCeil(page.width()), pageHeight);
            // Pages outside the exposed rectangle are skipped, so a scroll paints only the pages
            // that became visible.
            if (!frame.intersects(event->rect()))
                continue;
            // The dark copy, offset by 3 px, is painted before the white page and shows as its
            // shadow.
            painter.fillRect(frame.translated(3, 3), QColor(0x50, 0x50, 0x50));
            painter.fillRect(frame, Qt::white);
            // save and restore keep each page's clip, translation and scale from carrying over to
            // the next page.
            painter.save();
            painter.setClipRect(frame);
            painter.translate(frame.topLeft());
            // Once translated and scaled, the painter draws the page in its zoom-1 pixel
            // coordinates from the frame's corner.
            painter.scale(m_zoom, m_zoom);
            paintPage(painter, *m_report, i);
            painter.restore();
        }
    }

private:
    const PreparedReport *m_report;
    double m_zoom = 1.0;
};

ReportPreview::ReportPreview(const PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    // Builds one auto-raised toolbar button with text beside its icon, loaded from
    // ":/pictures/<icon>.svg" in the resources.
    auto button = [this](const char *name, const QString &text, const QString &tip, const char *icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setIcon(QIcon(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(icon))));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        return b;
    };
    QToolButton *print =
        button("btnStampa", QStringLiteral("Stampa"), QStringLiteral("Stampa il documento"), "stampa");
    QToolButton *zoomIn = button("btnIngrandisci", QStringLiteral("Ingrandisci"),
                                 QStringLiteral("Ingrandisce la pagina"), "zoom");
    QToolButton *zoomOut =
        button("btnRiduci", QStringLiteral("Riduci"), QStringLiteral("Riduce la pagina"), "zoom");
    QToolButton *fit = button("btnAdatta", QStringLiteral("Pagina intera"),
                              QStringLiteral("Adatta la pagina alla finestra"), "anteprima");
    m_fullScreen = button("btnSchermoIntero", QStringLiteral("Schermo intero"),
                          QStringLiteral("Mostra l'anteprima a schermo intero"), "anteprima");
    // Checkable, so that the button shows the full-screen state that toggleFullScreen sets on it.
    m_fullScreen->setCheckable(true);
    QToolButton *close =
        button("btnChiudi", QStringLiteral("Chiudi"), QStringLiteral("Chiude l'anteprima"), "esci");

    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    auto *pages = new QLabel(this);
    pages->setObjectName(QStringLiteral("lblPagine"));
    const int count = int(m_report.pages.size());
    pages->setText(count == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagine").arg(count));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    // The casts give the initializer list a single element type.
    for (QWidget *w :
         {static_cast<QWidget *>(print), static_cast<QWidget *>(zoomIn), static_cast<QWidget *>(zoomOut),
          static_cast<QWidget *>(fit), static_cast<QWidget *>(m_fullScreen)})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(m_zoomLabel);
    bar->addSpacing(12);
    bar->addWidget(pages);
    bar->addStretch(1);
    bar->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagine"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(&m_report, m_scroll);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(print, &QToolButton::clicked, this, &ReportPreview::printReport);
    connect(zoomIn, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    connect(zoomOut, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(fit, &QToolButton::clicked, this, &ReportPreview::fitToWindow);
    connect(m_fullScreen, &QToolButton::clicked, this, &ReportPreview::toggleFullScreen);
    // Closing accepts; printResult then returns whatever m_printed holds, which is the default
    // success when nothing was printed.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    auto *in = new QShortcut(QKeySequence::ZoomIn, this);
    connect(in, &QShortcut::activated, this, &ReportPreview::zoomIn);
    auto *out = new QShortcut(QKeySequence::ZoomOut, this);
    connect(out, &QShortcut::activated, this, &ReportPreview::zoomOut);

    resize(1000, 760);
    // Sets the view size and label before the first show; fit mode is still on, so showEvent
    // replaces this zoom.
    setZoom(1.0);
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

Result<> ReportPreview::printResult() const
{
    return m_printed;
}

void ReportPreview::setZoom(double zoom)
{
    // Zoom in at 4.0 stays at 4.0, and zoom out at 0.25 stays at 0.25.
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    m_view->setZoom(zoom);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(zoom * 100)));
}

void ReportPreview::zoomIn()
{
    // Manual zoom leaves fit mode until "Pagina intera" is pressed again.
    m_fitting = false;
    setZoom(zoom() * kZoomStep);
}

void ReportPreview::zoomOut()
{
    m_fitting = false;
    setZoom(zoom() / kZoomStep);
}

void ReportPreview::fitToWindow()
{
    m_fitting = true;
    const QSizeF page = m_view->pageSize100();
    // The room is the viewport minus the gap on each side.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kGap, 2 * kGap);
    // When the viewport has no room yet, the zoom stays as it is; fit mode remains on, so the next
    // resize tries again.
    if (page.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return;
    // The smaller ratio makes one whole page fit; for example, a room of 800×600 and a page of
    // 794×1123 give min(1.007, 0.534), shown as 53%.
    setZoom(qMin(room.width() / page.width(), room.height() / page.height()));
}

void ReportPreview::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    // The check mark follows the state actually reached, whichever way it was toggled.
    m_fullScreen->setChecked(isFullScreen());
}

void ReportPreview::printReport()
{
    // The cancelled flag is not asked for, and a cancelled print dialog returns success, so the
    // preview stays open.
    m_printed = print(m_report, this);
    // On failure the dialog closes, and preview() returns this failure.
    if (!m_printed)
        reject();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_fitting) {
        // Activating the layout first gives the viewport its real size, which fitToWindow
        // measures.
        layout()->activate();
        fitToWindow();
    }
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizes before the window is visible, such as the constructor's, are skipped; showEvent does
    // that fit.
    if (m_fitting && isVisible())
        fitToWindow();
}

} // namespace Reports
