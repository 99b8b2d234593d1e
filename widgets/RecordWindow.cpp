/*
 * Base for the record windows. Subclasses register buttons with addButton under numbered places,
 * then layToolbar turns each place into a group on a toolbar strip, and layOut puts that toolbar
 * and the content in one scroll area above an info bar. The order matters: layToolbar creates the
 * position label and fills the toolbar list that layOut's tab ordering reads, and showEvent and
 * changeEvent use the scroller and info bar that layOut makes. Browsing and saving go through
 * RecordRules with m_shownPosition, which is 0 when no record is on show, and failures reach the
 * user through MsgBox.
 */
#include "widgets/RecordWindow.h"

#include "text/Formats.h"
#include "text/TextUtil.h"
#include "widgets/FieldConventions.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set on the toolbar rather than on the window, so that the looks do not reach the one-use windows
// and message boxes that have the window as parent.
const char *const kToolbarStyle = R"(
QFrame#shpContainer {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE5F7);
    border-bottom: 1px solid #9FB4E3;
}
QFrame[toolbarGroup="true"] {
    background: rgba(255, 255, 255, 150);
    border: 1px solid #C3D1F0;
    border-radius: 6px;
}
QLabel#lblPosizione {
    background: #FFFFFF;
    border: 1px solid #9FB4E3;
    border-radius: 4px;
    font-weight: bold;
    padding: 2px 6px;
}
QToolButton { border: 1px solid transparent; border-radius: 5px; padding: 2px; }
QToolButton:hover { background: #FFF6C8; border-color: #E2C75A; }
QToolButton:pressed { background: #FFE98A; }
)";

// The keys of the buttons every record window shares, written at the end of their hints.
struct Shortcut
{
    // Object name of the button, matched by addButton; `written` is the keys as the user reads
    // them, added to the hint.
    const char *button;
    QKeyCombination keys;
    const char *written;
};
// A button whose name is not listed gets no shortcut and a hint without keys.
const Shortcut kShortcuts[] = {
    {"cmdNuovo", Qt::CTRL | Qt::Key_N, "Ctrl+N"},
    {"cmdSalva", Qt::CTRL | Qt::Key_S, "Ctrl+S"},
    {"cmdDuplica", Qt::CTRL | Qt::Key_D, "Ctrl+D"},
    {"cmdTrova", Qt::CTRL | Qt::Key_F, "Ctrl+F"},
    {"cmdStampa", Qt::CTRL | Qt::Key_P, "Ctrl+P"},
    {"cmdIndietro", Qt::ALT | Qt::Key_Left, "Alt+Freccia sinistra"},
    {"cmdAvanti", Qt::ALT | Qt::Key_Right, "Alt+Freccia destra"},
    {"cmdPrimo", Qt::ALT | Qt::Key_Home, "Alt+Inizio"},
    {"cmdUltimo", Qt::ALT | Qt::Key_End, "Alt+Fine"},
    {"cmdImporta", Qt::ALT | Qt::Key_I, "Alt+I"},
    {"cmdGuida", QKeyCombination(Qt::Key_F1), "F1"},
    {"imgGuida", QKeyCombination(Qt::Key_F1), "F1"},
};

const Shortcut *shortcutOf(const char *button)
{
    for (const Shortcut &s : kShortcuts)
        if (qstrcmp(s.button, button) == 0)
            return &s;
    return nullptr;
}

bool isButton(const QWidget *w)
{
    // Counts Qt buttons and the program's Pressable widgets alike, so picture buttons and links go
    // with the buttons in the tab order.
    return qobject_cast<const QAbstractButton *>(w) || dynamic_cast<const Pressable *>(w);
}

// The controls of `panel` that Tab reaches, in the order Tab reaches them now.
QList<QWidget *> tabStops(QWidget *panel)
{
    // Walks the focus chain until it comes back to `panel` or ends; a widget with a focus proxy is
    // left out, since its focus goes elsewhere.
    QList<QWidget *> stops;
    for (QWidget *w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain())
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.append(w);
    return stops;
}

const char *const kInfoStyle = "QLabel#panInfo { background: #1F4AB8; color: #FFFFFF; padding: 5px 12px; }";

} // namespace

RecordWindow::RecordWindow(const Texts &texts, QWidget *parent)
    : QWidget(parent), m_resting(QString::fromUtf8(texts.resting)),
      m_emptyArchive(QString::fromUtf8(texts.emptyArchive)), m_access(texts.access), m_backgrounds{this}
{
    setObjectName(QLatin1String(texts.name));
    setWindowTitle(QString::fromUtf8(texts.title));
    Formats::applyProcessFormats();
}

QString RecordWindow::position() const
{
    return m_shownPosition > 0 ? QString::number(m_shownPosition) : QString();
}

bool RecordWindow::lowScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Judged on the primary screen, not on the window's own; with no screen at all the window
    // counts as tall.
    return screen && screen->availableGeometry().height() < kLowScreenHeight;
}

QFrame *RecordWindow::panel(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// Only creates the button and files it under `place`; it stays parented to the window until
// layToolbar moves it into its group, so every call must come before layToolbar.
void RecordWindow::addButton(const char *name, const char *icon, const char *text, const char *hint,
                             int place, bool inToolbar, QObject *owner, std::function<void()> click)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(icon))));
    // Toolbar icons are 28 pixels on a low screen and 36 otherwise; buttons outside the toolbar
    // keep 20.
    const int toolbarIcon = lowScreen() ? 28 : 36;
    button->setIconSize(inToolbar ? QSize(toolbarIcon, toolbarIcon) : QSize(20, 20));
    if (text) {
        button->setText(QString::fromUtf8(text));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    QString said = QString::fromUtf8(hint);
    // For example, a hint "Salva" on cmdSalva becomes "Salva (Ctrl+S)", both for the screen reader
    // and in the info bar.
    if (const Shortcut *key = shortcutOf(name)) {
        said += QStringLiteral(" (%1)").arg(QString::fromUtf8(key->written));
        auto *shortcut = new QShortcut(QKeySequence(key->keys), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            // Checked at each press, so a button the window has disabled or hidden does not act
            // through its keys either.
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
    button->setAccessibleName(said);
    // Reached with Tab; a click on it still leaves the focus in the field being typed.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // `owner` is the receiver context, so clicks stop being delivered once `owner` is destroyed.
    connect(button, &QToolButton::clicked, owner, std::move(click));
    m_placed[place].append(button);
    addHint(button, said);
}

QToolButton *RecordWindow::button(const char *name) const
{
    for (const QList<QToolButton *> &placed : m_placed)
        for (QToolButton *b : placed)
            if (b->objectName() == QLatin1String(name))
                return b;
    return nullptr;
}

// `groups[g]` names the frame for the buttons of place g, in the order they were added. In group
// `record` the position label goes before the third button, so First, Back, Forward, Last reads
// First, Back, position, Forward, Last.
QFrame *RecordWindow::layToolbar(const QList<const char *> &groups, int record)
{
    m_toolbar = panel("shpContainer", this);
    m_toolbar->setStyleSheet(QLatin1String(kToolbarStyle) + Keyboard::toolButtonFocusRule(2, 1));
    m_backgrounds.append(m_toolbar);
    auto *toolbar = new QHBoxLayout(m_toolbar);
    if (lowScreen()) {
        toolbar->setContentsMargins(6, 3, 6, 3);
        toolbar->setSpacing(5);
    } else {
        toolbar->setContentsMargins(10, 6, 10, 6);
        toolbar->setSpacing(8);
    }
    for (int g = 0; g < groups.size(); ++g) {
        QFrame *group = panel(groups[g], m_toolbar);
        group->setProperty("toolbarGroup", true);
        m_backgrounds.append(group);
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(3, 2, 3, 2);
        row->setSpacing(1);
        const QList<QToolButton *> buttons = m_placed.value(g);
        for (int i = 0; i < buttons.size(); ++i) {
            if (g == record && i == 2) {
                m_position = new QLabel(group);
                m_position->setObjectName(QStringLiteral("lblPosizione"));
                m_position->setAlignment(Qt::AlignCenter);
                m_position->setMinimumWidth(64);
                row->addWidget(m_position);
            }
            buttons[i]->setParent(group);
            row->addWidget(buttons[i]);
            // Kept in left-to-right order, which orderTabStops appends to the tab chain.
            m_toolbarButtons.append(buttons[i]);
        }
        // The last group sits at the right end of the toolbar.
        if (g == groups.size() - 1)
            toolbar->addStretch(1);
        toolbar->addWidget(group);
    }
    return m_toolbar;
}

// Needs the content's widgets in place and layToolbar already run. Within each kind the current
// order is kept: field A, button B, field C become A, C, B, then the toolbar buttons.
void RecordWindow::orderTabStops(QWidget *content)
{
    // The entry fields first, then the buttons beside them, then the toolbar.
    QList<QWidget *> order;
    QList<QWidget *> buttons;
    for (QWidget *w : tabStops(content))
        (isButton(w) ? buttons : order).append(w);
    order += buttons;
    for (QToolButton *b : m_toolbarButtons)
        order.append(b);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void RecordWindow::addHint(QWidget *control, const QString &hint)
{
    m_hints.append({control, hint});
}

void RecordWindow::addBackgrounds(std::initializer_list<QWidget *> panels)
{
    m_backgrounds.append(QList<QWidget *>(panels));
}

void RecordWindow::layOut(const char *scrollerName, QWidget *content)
{
    // The window paints the pale blue itself; the viewport and inner widget are made transparent
    // below so that it shows through.
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(0xE8, 0xEE, 0xFA));
    setPalette(windowPalette);

    auto *scroller = new QScrollArea(this);
    scroller->setFocusPolicy(Qt::NoFocus); // it follows the focus from field to field
    scroller->setObjectName(QLatin1String(scrollerName));
    scroller->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the viewport's size, so scroll bars appear only when the content
    // needs more room than the window gives.
    scroller->setWidgetResizable(true);
    auto *inner = new QWidget(scroller);
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    // The toolbar sits inside the scrolled area, above the content, and scrolls away with it.
    innerLayout->addWidget(m_toolbar);
    innerLayout->addWidget(content, 1);
    scroller->setWidget(inner);
    scroller->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    addBackgrounds({inner, scroller->viewport()});
    m_scroller = scroller;
    // The view follows the focus as the user moves it; a window taking the focus back (a one-use
    // window closing, a new visit) keeps its view.
    connect(qApp, &QApplication::focusChanged, scroller, [this](QWidget *old, QWidget *now) {
        // Only focus landing inside the scrolled content is remembered or followed.
        if (!now || !m_scroller->widget()->isAncestorOf(now))
            return;
        m_lastFocus = now;
        // Focus arriving from another window, or from none, only updates m_lastFocus and leaves
        // the view where it is.
        if (old && old->window() == this)
            m_scroller->ensureWidgetVisible(now);
    });
    orderTabStops(content);

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("panInfo"));
    m_info->setStyleSheet(QLatin1String(kInfoStyle));

    auto *windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);
    windowLayout->addWidget(scroller, 1);
    windowLayout->addWidget(m_info);

    Conventions::setupInfoBar(m_info, m_resting, m_hints, m_backgrounds);
}

void RecordWindow::setPosition(qint64 position)
{
    // Negative values become 0, so setPosition(-3) shows an empty label, as clearPosition does;
    // m_position exists only once layToolbar has made it.
    m_shownPosition = position > 0 ? position : 0;
    m_position->setText(this->position());
}

void RecordWindow::clearPosition()
{
    setPosition(0);
}

// The same kind for every browsing step and for saving, which passes no step.
MsgBox::Kind RecordWindow::accessErrorKind(std::optional<RecordRules::Step>) const
{
    return MsgBox::Kind::Error;
}

void RecordWindow::showAccessError(MsgBox::Kind kind, const QString &operation, const Failure &failure,
                                   const QString &message)
{
    // An empty `message` falls back to the window's access text; a full disk keeps the reason out
    // of the box and only logs it.
    MsgBox::failure(this, kind, message.isEmpty() ? m_access : message, operation, failure,
                    failure.isDiskFull() ? MsgBox::Reason::LoggedOnly : MsgBox::Reason::Shown);
}

void RecordWindow::browse(RecordRules::Step step)
{
    const RecordArchive records = archive();
    Failure failure;
    // Counting is handed over as a callback; a failed count returns -1 and leaves its failure in
    // `failure`, which the AccessError case reports.
    const RecordRules::Browse move = RecordRules::browse(step, m_shownPosition, [&records, &failure] {
        const Result<qint64> count = records.count();
        failure = count.failure();
        return count.valueOr(-1);
    });
    if (move.clearPosition)
        clearPosition();
    const QString reading = QStringLiteral("lettura dell'archivio");
    switch (move.outcome) {
    case RecordRules::Browse::Outcome::Show: {
        // A failed read leaves the record on show as it was.
        QByteArray record;
        if (const Result<> read = records.readBytes(move.index, record); !read) {
            showAccessError(accessErrorKind(step), reading, read.failure());
            return;
        }
        showRecord(move.index, record);
        break;
    }
    case RecordRules::Browse::Outcome::EmptyArchive:
        MsgBox::information(this, m_emptyArchive);
        break;
    case RecordRules::Browse::Outcome::AccessError:
        showAccessError(accessErrorKind(step), reading, failure);
        break;
    case RecordRules::Browse::Outcome::NoMove:
        break;
    }
}

// `checked` returns no value to stop before anything is written; `written` may be empty and is
// then skipped; `makeNew` is only passed on to RecordRules::save.
void RecordWindow::save(const std::function<std::optional<QByteArray>()> &checked,
                        const std::function<void(qint64 position)> &written,
                        const RecordArchive::Maker &makeNew)
{
    // What is still being typed is completed before anything is read.
    QPointer<QWidget> focused = Conventions::endEditing(this);
    const std::optional<QByteArray> record = checked();
    if (!record)
        return;

    const RecordRules::Save saved = RecordRules::save(archive(), m_shownPosition, *record, makeNew);
    switch (saved.outcome) {
    case RecordRules::Save::Outcome::Failed:
        // The box text comes from saveFailureMessage, which is given the access text.
        showAccessError(accessErrorKind(std::nullopt), QStringLiteral("salvataggio in archivio"),
                        saved.failure, RecordRules::saveFailureMessage(saved, m_access));
        break;
    case RecordRules::Save::Outcome::Updated:
    case RecordRules::Save::Outcome::Appended:
        // The new position is shown before `written` runs and before the confirmation box opens.
        setPosition(saved.position);
        if (written)
            written(saved.position);
        MsgBox::information(this, saved.outcome == RecordRules::Save::Outcome::Updated
                                      ? QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                       "state salvate in archivio.")
                                      : QStringLiteral("La scheda corrente è stata inserita in archivio."));
        break;
    }
    // Back to where the user was typing.
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

// Spontaneous show events come from the window system, such as a restore from the task bar; only a
// show the program requests starts a visit and resets the info bar and the view.
void RecordWindow::showEvent(QShowEvent *event)
{
    // A window coming back from the task bar is not a new visit: the record stays as it is.
    if (!event->spontaneous()) {
        startVisit();
        m_info->setText(m_resting);
        // Each visit starts from the top left, the toolbar in view.
        m_scroller->horizontalScrollBar()->setValue(0);
        m_scroller->verticalScrollBar()->setValue(0);
    }
    QWidget::showEvent(event);
}

// The scroll values are saved and put back around setFocus, so that giving the focus back does not
// move the view.
void RecordWindow::changeEvent(QEvent *event)
{
    // Back from a one-use window: the focus returns to the control that opened it (or to the field
    // being typed, for a click), and the view stays where it was.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_lastFocus &&
        m_lastFocus->isVisible() && m_lastFocus->isEnabled() && QApplication::focusWidget() != m_lastFocus) {
        const int x = m_scroller->horizontalScrollBar()->value();
        const int y = m_scroller->verticalScrollBar()->value();
        m_lastFocus->setFocus(Qt::ActiveWindowFocusReason);
        m_scroller->horizontalScrollBar()->setValue(x);
        m_scroller->verticalScrollBar()->setValue(y);
    }
    QWidget::changeEvent(event);
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    endVisit();
    emit closed();
    event->accept(); // hides the window; it lives on for the next visit
}
