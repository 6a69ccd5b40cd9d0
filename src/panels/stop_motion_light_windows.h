#pragma once

#include "capture/stop_motion_light.h"

#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QScreen;

// The screen lights' full-screen windows: one plain dialog per screen, up to three, filled by a
// style sheet. The screens come from the application unless a list is given (tests).
class StopMotionLightWindowSet : public StopMotionLightWindows
{
public:
    struct Screen
    {
        QScreen* screen = nullptr;
        QRect geometry;
    };
    using ScreenList = std::function<QList<Screen>()>;
    // How a window gets onto its screen: moved there before it goes full screen (X11 and most
    // platforms), or handed to the screen through its native window (Wayland, where a window
    // cannot place itself).
    enum class Placement { Geometry, NativeScreen };

    explicit StopMotionLightWindowSet(ScreenList screens = {});
    ~StopMotionLightWindowSet() override;

    int screenCount() const override;
    void showWindow(int index, const QString& styleSheet) override;
    void closeWindow(int index) override;

    QDialog* window(int index) const;
    Placement placement;
    // The steps of the last placements ("geometry 0", "screen 0", "fullscreen 0"), in order.
    QStringList placementSteps;

private:
    QList<Screen> screens() const;

    ScreenList m_screens;
    std::array<std::unique_ptr<QDialog>, 3> m_windows;
};
