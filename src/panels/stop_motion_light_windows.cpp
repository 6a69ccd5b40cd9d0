/*
 * Opens, fills and closes up to three full-screen dialogs, one for each screen index. A dialog is
 * created the first time its index is shown, then kept and reused with a new style sheet until the
 * set is destroyed. Each showing puts the window on its screen first and goes full screen second.
 */
#include "panels/stop_motion_light_windows.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QWindow>

// The prefix test also matches platform names such as "wayland-egl".
StopMotionLightWindowSet::StopMotionLightWindowSet(ScreenList screens)
    : placement(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
                    ? Placement::NativeScreen
                    : Placement::Geometry),
      m_screens(std::move(screens))
{}

StopMotionLightWindowSet::~StopMotionLightWindowSet() = default;

// Asked anew on each call, so a screen plugged in or removed is noticed at the next showing.
QList<StopMotionLightWindowSet::Screen> StopMotionLightWindowSet::screens() const
{
    if (m_screens)
        return m_screens();
    QList<Screen> list;
    for (QScreen* screen : QGuiApplication::screens())
        list.push_back({screen, screen->geometry()});
    return list;
}

int StopMotionLightWindowSet::screenCount() const
{
    return int(screens().size());
}

QDialog* StopMotionLightWindowSet::window(int index) const
{
    // Null for an index outside 0 to 2 and for a slot whose window has not been shown yet.
    return index >= 0 && index < 3 ? m_windows[std::size_t(index)].get() : nullptr;
}

void StopMotionLightWindowSet::showWindow(int index, const QString& styleSheet)
{
    const QList<Screen> list = screens();
    // A screen removed since the lights were set up gets no window.
    if (index < 0 || index >= 3 || index >= list.size())
        return;
    std::unique_ptr<QDialog>& window = m_windows[std::size_t(index)];
    if (!window) {
        window = std::make_unique<QDialog>();
        window->setModal(false);
        auto* layout = new QHBoxLayout(window.get());
        layout->setSpacing(0);
        // The layout hands the label to the dialog, which deletes it.
        layout->addWidget(new QLabel);
    }
    window->setStyleSheet(styleSheet);
    const Screen& target = list[index];
    const QString n = QString::number(index);
    if (placement == Placement::NativeScreen) {
        // windowHandle() is null until the native window exists, and setScreen() needs that
        // handle.
        window->winId(); // the native window exists from here on
        if (window->windowHandle() && target.screen)
            window->windowHandle()->setScreen(target.screen);
        placementSteps << QStringLiteral("screen ") + n;
    } else {
        window->setGeometry(target.geometry);
        placementSteps << QStringLiteral("geometry ") + n;
    }
    window->showFullScreen();
    placementSteps << QStringLiteral("fullscreen ") + n;
}

// Closing leaves the dialog in its slot, so window() still returns it. An index never shown is
// ignored.
void StopMotionLightWindowSet::closeWindow(int index)
{
    QDialog* w = window(index);
    if (!w)
        return;
    w->showNormal();
    w->close();
    if (w->windowHandle())
        w->windowHandle()->close();
}
