#pragma once

// Stand-ins for the face, mouth, controller and key drive tests: a document context answering
// from fields, a scripted controller, and sample builders.

#include "model/group.h"
#include "motion/motion_drive_context.h"
#include "motion/pose_sample.h"
#include "platform/gamepad.h"

#include <QPointF>
#include <QString>

#include <map>
#include <set>
#include <vector>

namespace vkmotiondrive {

struct FakeDriveContext final : MotionDriveContext
{
    std::set<int> held;
    QPointF lookRange{120.0, 120.0};
    MouthSetup setup;
    double rest = 0.0;
    bool choosesFrames = false;
    int frames = 0;
    const Group* group = nullptr;

    bool keyHeld(int key) const override { return held.count(key) > 0; }
    QPointF clipLookHalfRange(int) const override { return lookRange; }
    MouthSetup mouthSetupForSegment(const Figure&, int) const override { return setup; }
    double morphChannelRest(int, const QString&) const override { return rest; }
    bool morphChannelChoosesFrames(int, const QString&) const override { return choosesFrames; }
    int frameCount(int) const override { return frames; }
    const Group* clip(int) const override { return group; }
};

// Installs itself as the controller for its lifetime; `raw` is what the controller reports.
struct ScriptedGamepad final : GamepadSource
{
    GamepadRaw raw;
    GamepadSource* before = nullptr;

    explicit ScriptedGamepad(bool connected = true)
    {
        raw.connected = connected;
        raw.mapped = true;
        before = installGamepadSource(this);
    }
    ~ScriptedGamepad() override { installGamepadSource(before); }
    GamepadRaw read() override { return raw; }

    // The raw axis that reads `value` after the dead zone.
    static float axisFor(float value)
    {
        if (value == 0.0f)
            return 0.0f;
        const float magnitude = 0.18f + std::abs(value) * 0.82f;
        return value < 0.0f ? -magnitude : magnitude;
    }
    void leftStick(float x, float y)
    {
        raw.axes[0] = axisFor(x);
        raw.axes[1] = axisFor(y);
    }
    void rightStick(float x, float y)
    {
        raw.axes[2] = axisFor(x);
        raw.axes[3] = axisFor(y);
    }
    // Buttons by source id 9..18.
    void press(int id, bool down = true) { raw.buttons[std::size_t(id - 9)] = down; }
};

inline PoseSample faceSample(std::map<QString, float> blendshapes = {})
{
    PoseSample sample;
    sample.poseValid = true;
    sample.faceValid = true;
    sample.blendshapes = std::move(blendshapes);
    return sample;
}

// A lip contour of `n` points around an ellipse centred at `centre`, point 0 the left corner,
// point n/2 the right corner and point n/4 the top middle (image y grows downwards).
inline std::vector<QPointF> ellipseContour(int n, QPointF centre, double halfWidth,
                                           double halfHeight)
{
    std::vector<QPointF> points;
    for (int i = 0; i < n; ++i) {
        const double t = 3.14159265358979323846 * 2.0 * i / n;
        points.emplace_back(centre.x() - halfWidth * std::cos(t),
                            centre.y() - halfHeight * std::sin(t));
    }
    return points;
}

} // namespace vkmotiondrive
