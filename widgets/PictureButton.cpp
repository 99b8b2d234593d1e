/*
 * Draws a resource picture as a button, and a text link that such a picture can join.
 * PictureButton renders only when painted, at the size the widget allows, and caches the result
 * until that size or the pixel ratio changes. Mouse presses are tracked with m_down, while keys
 * and screen readers go through press(), which emits the same three signals. LinkLabel follows an
 * attached icon's signals to change its colour and forward the icon's click.
 */
#include "widgets/PictureButton.h"

#include "storage/ResourceImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Rendered at the device pixel size and tagged with the ratio, so it draws at its logical size and
// stays sharp on dense screens: 32x32 at ratio 2 renders 64x64 pixels.
QPixmap renderPicture(const QString &resource, const QSize &size, qreal ratio)
{
    QPixmap pixmap = QPixmap::fromImage(resourceImage(resource, size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
} // namespace

PictureButton::PictureButton(const QString &resource, const QSize &size, QWidget *parent)
    : QWidget(parent), m_resource(resource), m_size(size)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PictureButton::setClickable(bool clickable, const QString &name)
{
    m_clickable = clickable;
    Keyboard::setPressable(this, clickable, name);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    if (m_size.isEmpty())
        return;
    // Shrinks but never enlarges: a 64x64 picture in a 40x50 widget gets a 40x40 target, and in a
    // 100x100 widget it stays 64x64.
    const QSize target = m_size.scaled(size().boundedTo(m_size), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.deviceIndependentSize().toSize() != target ||
        !qFuzzyCompare(m_cache.devicePixelRatio(), ratio))
        m_cache = renderPicture(m_resource, target, ratio);
    if (m_cache.isNull())
        return; // a missing picture leaves the place empty
    QPainter p(this);
    const QRect area(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2), target);
    p.drawPixmap(area, m_cache);
    Keyboard::paintFocusFrame(p, this);
}

void PictureButton::press()
{
    // A non-clickable or disabled button ignores keys and screen-reader presses.
    if (!m_clickable || !isEnabled())
        return;
    emit pressed();
    emit released();
    emit clicked();
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable && Keyboard::isPressKey(event))
        return press();
    QWidget::keyPressEvent(event);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    // Other mouse buttons, and every button on a non-clickable picture, go to QWidget, so the
    // event can still reach the parent.
    if (!m_clickable || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_down = true;
    emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press started here, such as a drag that began elsewhere, is passed on and
    // emits nothing.
    if (!m_clickable || event->button() != Qt::LeftButton || !m_down)
        return QWidget::mouseReleaseEvent(event);
    m_down = false;
    emit released();
    // released always follows a press, but clicked is emitted only when the button is let go over
    // the widget.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    QFont f(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setLinkColour(kRestColour);
    Keyboard::setPressable(this, true, text);
}

QColor LinkLabel::linkColour() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setLinkColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void LinkLabel::attachIcon(PictureButton *icon)
{
    icon->setClickable(true, text());
    // Focus given to the icon goes to the label, which is where the focus frame is drawn.
    icon->setFocusProxy(this);
    connect(icon, &PictureButton::pressed, this, [this] { pressDown(); });
    connect(icon, &PictureButton::released, this, [this] { release(); });
    connect(icon, &PictureButton::clicked, this, &LinkLabel::clicked);
}

void LinkLabel::press()
{
    pressDown();
    release();
    emit clicked();
}

void LinkLabel::pressDown()
{
    m_down = true;
    setLinkColour(kPressedColour);
}

void LinkLabel::release()
{
    m_down = false;
    setLinkColour(kRestColour);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    pressDown();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_down)
        return QLabel::mouseReleaseEvent(event);
    release();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (Keyboard::isPressKey(event))
        return press();
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    Keyboard::paintFocusFrame(p, this);
}
