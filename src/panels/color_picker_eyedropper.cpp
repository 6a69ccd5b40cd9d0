// The colour picker's eyedropper: while it runs, one application-wide event filter keeps every
// pointer, key, wheel, hover, tablet and touch event from the rest of the program, and a left
// press picks the colour that our own windows show under the pointer (the canvas through its own
// read of what it displays, other widgets through a one-pixel grab).
#include "panels/color_picker_popup.h"

#include "director/core/links.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QPointer>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>

namespace {

// At most one eyedropper is reachable by the pen router; a newer start takes it over.
QPointer<ColorPickerPopup> s_activeEyeDropperPopup;

// Pixels this transparent pick nothing: they show what lies behind our windows, not a colour.
constexpr int kMaxTransparentAlpha = 8;

// A premultiplied sample made opaque: the colour that was painted, not the colour it left
// over nothing. Invalid for (nearly) transparent pixels.
QColor opaqueSampleColor(const QColor& sample)
{
    if (!sample.isValid() || sample.alpha() <= kMaxTransparentAlpha)
        return QColor();
    float red = sample.redF();
    float green = sample.greenF();
    float blue = sample.blueF();
    const float alpha = sample.alphaF();
    if (sample.alpha() <= 254 && alpha > 1e-5f) {
        red = std::min(1.0f, red / alpha);
        green = std::min(1.0f, green / alpha);
        blue = std::min(1.0f, blue / alpha);
    }
    return QColor::fromRgbF(red, green, blue, 1.0f);
}

// Pixel (x, y) of an image as stored premultiplied, whatever the image's own format.
QColor premultipliedPixel(const QImage& image, int x, int y)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // pixel() hands back the stored premultiplied value for this format.
    return QColor::fromRgba(premultiplied.pixel(x, y));
}

// One pixel of the widget's own painting (children included) at a widget position.
QColor grabbedPixel(QWidget* widget, const QPoint& local)
{
    const QPixmap pixel = widget->grab(QRect(local, local));
    if (pixel.isNull())
        return QColor();
    return opaqueSampleColor(premultipliedPixel(pixel.toImage(), 0, 0));
}

QColor sampleGlWidgetColorAt(const QPoint& globalPos, QOpenGLWidget* widget)
{
    if (!widget || !widget->isVisible())
        return QColor();
    const QPoint local = widget->mapFromGlobal(globalPos);
    if (!widget->rect().contains(local))
        return QColor();
    // The canvas knows what it displays (its multisampled frame buffer, its overlays); a grab
    // would paint it again.
    if (auto* canvas = dynamic_cast<ViewerLink*>(widget))
        return opaqueSampleColor(canvas->sampleDisplayedColorAt(local));

    const QColor grabbed = grabbedPixel(widget, local);
    if (grabbed.isValid())
        return grabbed;

    widget->makeCurrent();
    const QImage image = widget->grabFramebuffer();
    widget->doneCurrent();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return QColor();
    const double scale =
        std::max(1.0, double(image.width()) / double(std::max(1, widget->width())));
    const int x = std::clamp(int(std::lround(local.x() * scale)), 0, image.width() - 1);
    const int y = std::clamp(int(std::lround(local.y() * scale)), 0, image.height() - 1);
    return opaqueSampleColor(premultipliedPixel(image, x, y));
}

QColor sampleWidgetColorAt(const QPoint& globalPos, QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return QColor();
    const QPoint local = widget->mapFromGlobal(globalPos);
    if (!widget->rect().contains(local))
        return QColor();
    if (auto* gl = qobject_cast<QOpenGLWidget*>(widget))
        return sampleGlWidgetColorAt(globalPos, gl);
    for (QWidget* w = widget->childAt(local); w && w != widget; w = w->parentWidget()) {
        if (auto* gl = qobject_cast<QOpenGLWidget*>(w)) {
            const QColor colour = sampleGlWidgetColorAt(globalPos, gl);
            if (colour.isValid())
                return colour;
            break;
        }
    }
    return grabbedPixel(widget, local);
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Every kind of input the eyedropper keeps from the rest of the program (presses are handled
// apart, before the first one).
bool isSwallowedInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

bool isEscapePress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

} // namespace

QIcon ColorPickerPopup::eyeDropperIcon()
{
    return QIcon(QStringLiteral(":/Resources/colorpicker_eyedropper.svg"));
}

ColorPickerPopup* ColorPickerPopup::activeEyeDropperPopup()
{
    return s_activeEyeDropperPopup.data();
}

void ColorPickerPopup::startEyeDropper()
{
    beginEyeDropper(false);
}

void ColorPickerPopup::startStandaloneEyeDropper()
{
    beginEyeDropper(true);
}

void ColorPickerPopup::beginEyeDropper(bool standalone)
{
    if (m_eyeDropperActive)
        return;
    m_eyeDropperActive = true;
    m_eyeDropperAwaitingRelease = false;
    m_eyeDropperAccept = false;
    m_eyeDropperStandalone = standalone;
    s_activeEyeDropperPopup = this;
    m_eyeDropperReturnPos = standalone ? QPoint(0, 0) : frameGeometry().topLeft();
    m_eyeDropperSavedPaint = fillPaint();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    // The owner of a standalone popup (an effect card, say) may go away while the user picks;
    // the cursor must not stay a cross. The filter leaves with the object by itself.
    m_eyeDropperCursorGuard =
        connect(this, &QObject::destroyed, qApp, [] { QApplication::restoreOverrideCursor(); });
}

void ColorPickerPopup::stopEyeDropper(bool keep)
{
    if (!m_eyeDropperActive)
        return;
    const bool standalone = m_eyeDropperStandalone;
    m_eyeDropperActive = false;
    m_eyeDropperAwaitingRelease = false;
    m_eyeDropperAccept = false;
    m_eyeDropperStandalone = false;
    if (s_activeEyeDropperPopup == this)
        s_activeEyeDropperPopup = nullptr;
    qApp->removeEventFilter(this);
    disconnect(m_eyeDropperCursorGuard);
    QApplication::restoreOverrideCursor();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);

    if (!keep)
        setFillPaint(m_eyeDropperSavedPaint);
    if (standalone)
        return;
    // On X11 a press on another of our windows asks for that window's activation before the
    // eyedropper sees the press, and the popup's deactivation may arrive only after the pick
    // ended: it must not close the popup that the pick just came back to. Until the popup is
    // active again, for a moment at most, deactivations are ignored.
    if (!m_options.embedded && !m_eyeDropperRefocusing) {
        m_eyeDropperRefocusing = true;
        installEventFilter(this);
    }
    m_eyeDropperRefocusTimer.start();
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    syncLinkedColorHeader();
    refreshPopupSize();
    move(clampTopLeft(m_eyeDropperReturnPos));
    show();
    raise();
    activateWindow();
}

bool ColorPickerPopup::handleEyeDropperButton(const QPoint& globalPos, Qt::MouseButton button,
                                              bool fromFilter)
{
    if (!m_eyeDropperActive || m_eyeDropperAwaitingRelease)
        return true;
    bool accept = false;
    if (button == Qt::LeftButton) {
        QColor colour = sampleScreenColorAt(globalPos);
        if (colour.isValid()) {
            colour.setAlpha(selectedStopColor().alpha());
            setStopColor(m_selectedStop, colour, true);
        }
        // A press over nothing readable still ends the pick as a left press.
        accept = true;
    } else if (button != Qt::RightButton) {
        return true;
    }
    if (fromFilter) {
        m_eyeDropperAwaitingRelease = true;
        m_eyeDropperAccept = accept;
    } else {
        stopEyeDropper(accept);
    }
    return true;
}

bool ColorPickerPopup::tryConsumeEyeDropperPress(const QPoint& globalPos, Qt::MouseButton button)
{
    ColorPickerPopup* popup = s_activeEyeDropperPopup.data();
    if (!popup || !popup->m_eyeDropperActive)
        return false;
    return popup->handleEyeDropperButton(globalPos, button, false);
}

bool ColorPickerPopup::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_eyeDropperActive) {
        if (watched == this && m_eyeDropperRefocusing &&
            (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)) {
            const bool pickOwn = type == QEvent::WindowDeactivate &&
                                 m_eyeDropperRefocusTimer.elapsed() < kEyeDropperRefocusGraceMs;
            if (pickOwn)
                return true;
            m_eyeDropperRefocusing = false;
            removeEventFilter(this);
        }
        return QFrame::eventFilter(watched, event);
    }
    // Accepted, so that a consumed shortcut override also keeps shortcuts from firing.
    const auto consume = [event] {
        event->accept();
        return true;
    };
    if (m_eyeDropperAwaitingRelease) {
        if (type == QEvent::MouseButtonRelease || type == QEvent::TabletRelease ||
            isEscapePress(event)) {
            stopEyeDropper(m_eyeDropperAccept);
            return consume();
        }
        return isSwallowedInput(type) ? consume() : false;
    }
    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        handleEyeDropperButton(press->globalPosition().toPoint(), press->button(), true);
        return consume();
    }
    case QEvent::TabletPress: {
        const auto* press = static_cast<QTabletEvent*>(event);
        const Qt::MouseButton button =
            press->button() == Qt::NoButton ? Qt::LeftButton : press->button();
        handleEyeDropperButton(press->globalPosition().toPoint(), button, true);
        return consume();
    }
    case QEvent::KeyPress:
        if (isEscapePress(event))
            stopEyeDropper(false);
        return consume();
    default:
        return isSwallowedInput(type) ? consume() : false;
    }
}

QColor ColorPickerPopup::sampleScreenColorAt(const QPoint& globalPos) const
{
    auto* self = const_cast<ColorPickerPopup*>(this);
    // The popup's own pixels come first: it does not take the pointer while picking, so the
    // toolkit would look through it.
    if (isVisible() && globalRect(this).contains(globalPos)) {
        const QColor own = sampleWidgetColorAt(globalPos, self);
        if (own.isValid())
            return own;
    }
    // An OpenGL widget (the canvas above all) is asked for what it shows; any other widget is
    // read from its window's pixels.
    const auto sampleFound = [&globalPos](QWidget* found) {
        for (QWidget* w = found; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto* gl = qobject_cast<QOpenGLWidget*>(w))
                return sampleGlWidgetColorAt(globalPos, gl);
        }
        return sampleWidgetColorAt(globalPos, found->window());
    };
    if (QWidget* found = QApplication::widgetAt(globalPos))
        return sampleFound(found);
    // The window system may name another program's window over ours at that point; our own
    // windows there are then searched down to the widget under the point, so the canvas is still
    // asked rather than its window's pixels read.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window == this || !window->isVisible() || !globalRect(window).contains(globalPos))
            continue;
        QWidget* child = window->childAt(window->mapFromGlobal(globalPos));
        const QColor colour = sampleFound(child ? child : window);
        if (colour.isValid() || child)
            return colour;
    }
    return QColor();
}
