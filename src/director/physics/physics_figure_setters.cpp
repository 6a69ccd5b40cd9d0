// The figure physics settings of the Physics tab. Every setter writes one field into the target
// figures (the selected figures, else the owners of the selected segments) on every selected
// keyframe of the active layer, as one undo step: a slider drag from its first step to its
// release, every other change on its own. A figure absent from a selected keyframe leaves that
// keyframe as it is, but the keyframe is still recorded.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"

#include <algorithm>
#include <functional>

namespace {

using FigureWrite = std::function<void(Figure&)>;

// Writes into the target figures of one keyframe; says the keyframe is to be recorded.
bool writeTargets(Frame& frame, const std::vector<int>& targets, const FigureWrite& write)
{
    for (int id : targets)
        if (Figure* figure = frame.findFigureMutable(id))
            write(*figure);
    return true;
}

// Switches, the body type: one complete step per call.
void oneShotPhysicsEdit(Director& d, const FigureWrite& write)
{
    const std::vector<int> targets = d.physicsTargetFigureIds();
    if (targets.empty())
        return;
    propedit::FrameRecord record;
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (!frame)
            continue;
        record.before.push_back(*frame);
        writeTargets(*frame, targets, write);
        record.after.push_back(*frame);
        record.frames.push_back(n);
    }
    d.setSceneDirty();
    d.bumpLivePhysicsAfterAuthoredPhysicsEdit();
    d.updateViews(false);
    propedit::addFrameRecord(d, record);
}

// Sliders: the first step of a drag opens the record, the steps while dragging only write, and
// the release (or a lone final value) closes it and refreshes.
void sliderPhysicsEdit(Director& d, int slider, bool dragging, const FigureWrite& write)
{
    const std::vector<int> targets = d.physicsTargetFigureIds();
    if (targets.empty())
        return;
    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, propedit::PhysicsSettingDrag + slider, dragging, d.selectedFrames,
        [&](Frame& frame, int) { return writeTargets(frame, targets, write); }, true, false);
    if (dragging)
        return;
    if (outcome.closed && d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.bumpLivePhysicsAfterAuthoredPhysicsEdit();
    d.updateViews(false);
    d.setSceneDirty();
}

// The order of the sliders, which tells their drags apart.
enum PhysicsSlider {
    RagdollSlider,
    DensitySlider,
    PaddingSlider,
    FrictionSlider,
    RestitutionSlider,
    LinearDampingSlider,
    AngularDampingSlider,
    GravityScaleSlider,
    MotorSpeedSlider,
    MotorTorqueSlider,
    VelocityXSlider,
    VelocityYSlider,
    SpinSlider,
};

void sliderField(Director& d, int slider, double Figure::*field, double value, bool dragging)
{
    sliderPhysicsEdit(d, slider, dragging, [field, value](Figure& f) { f.*field = value; });
}

void switchField(Director& d, bool Figure::*field, bool on)
{
    oneShotPhysicsEdit(d, [field, on](Figure& f) { f.*field = on; });
}

} // namespace

void Director::physicsEnabledChanged(bool on)
{
    switchField(*this, &Figure::physicsEnabled, on);
}

void Director::physicsBodyTypeChanged(int type)
{
    // Stored as given: the simulation maps the known types and treats the rest itself.
    oneShotPhysicsEdit(*this, [type](Figure& f) { f.physicsBodyType = type; });
}

void Director::physicsLockRotationChanged(bool on)
{
    switchField(*this, &Figure::physicsLockedRotation, on);
}

void Director::physicsPinnedChanged(bool on)
{
    switchField(*this, &Figure::physicsPinned, on);
}

void Director::physicsAllowSleepChanged(bool on)
{
    switchField(*this, &Figure::physicsAllowSleep, on);
}

void Director::physicsRagdollAmountChanged(double value, bool dragging)
{
    sliderField(*this, RagdollSlider, &Figure::physicsRagdollAmount,
                std::min(1.0, std::max(0.0, value)), dragging);
}

void Director::physicsDensityChanged(double value, bool dragging)
{
    sliderField(*this, DensitySlider, &Figure::physicsDensity, value, dragging);
}

void Director::physicsColliderPaddingChanged(double value, bool dragging)
{
    sliderField(*this, PaddingSlider, &Figure::physicsColliderPadding, value, dragging);
}

void Director::physicsFrictionChanged(double value, bool dragging)
{
    sliderField(*this, FrictionSlider, &Figure::physicsFriction, value, dragging);
}

void Director::physicsRestitutionChanged(double value, bool dragging)
{
    sliderField(*this, RestitutionSlider, &Figure::physicsRestitution, value, dragging);
}

void Director::physicsLinearDampingChanged(double value, bool dragging)
{
    sliderField(*this, LinearDampingSlider, &Figure::physicsLinearDamping, value, dragging);
}

void Director::physicsAngularDampingChanged(double value, bool dragging)
{
    sliderField(*this, AngularDampingSlider, &Figure::physicsAngularDamping, value, dragging);
}

void Director::physicsGravityScaleChanged(double value, bool dragging)
{
    sliderField(*this, GravityScaleSlider, &Figure::physicsGravityScale, value, dragging);
}

void Director::physicsMotorSpeedChanged(double value, bool dragging)
{
    sliderField(*this, MotorSpeedSlider, &Figure::physicsMotorSpeed, value, dragging);
}

void Director::physicsMotorTorqueChanged(double value, bool dragging)
{
    sliderField(*this, MotorTorqueSlider, &Figure::physicsMotorTorque, value, dragging);
}

void Director::physicsLinearVelocityXChanged(double value, bool dragging)
{
    sliderPhysicsEdit(*this, VelocityXSlider, dragging,
                      [value](Figure& f) { f.physicsLinearVelocity.setX(value); });
}

void Director::physicsLinearVelocityYChanged(double value, bool dragging)
{
    sliderPhysicsEdit(*this, VelocityYSlider, dragging,
                      [value](Figure& f) { f.physicsLinearVelocity.setY(value); });
}

void Director::physicsAngularVelocityChanged(double value, bool dragging)
{
    sliderField(*this, SpinSlider, &Figure::physicsAngularVelocity, value, dragging);
}
