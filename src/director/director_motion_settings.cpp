// The face, mouth and key settings of the selected figure's motion binding, and the keys a
// binding claims from the keyboard while it drives.
#include "director/director.h"
#include "director/motion_queries.h"

#include "model/figure.h"
#include "model/group.h"
#include "model/image_group.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Gives the setters below the binding they edit, or null when no figure is selected for motion.
// The pointer refers to the Director's own binding, so writing through it changes the scene's
// data.
MotionBinding* selectedBinding(Director& d)
{
    const int id = selectedMotionFigureId(d);
    return id < 0 ? nullptr : &d.motionBindingFor(id);
}

// Shared by the turn and nod speeds; the member pointer says which field to write. The value is
// clamped before it is compared, so asking for 130 when 100 is stored changes nothing and does not
// mark the scene dirty.
void setSpeed(Director& d, int MotionBinding::*field, int speed)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    const int value = std::clamp(speed, 0, 100);
    if (binding->*field == value)
        return;
    binding->*field = value;
    d.setSceneDirty();
}

// Mouth positions are doubles, so they are matched within a small tolerance instead of exactly.
bool samePosition(double a, double b)
{
    return std::abs(a - b) <= 0.0001;
}

// The Qt key codes a source value claims.
void addClaimedKeys(int source, std::vector<int>& keys)
{
    switch (source) {
    case -10:
        keys.insert(keys.end(), {Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D});
        return;
    case -11:
        keys.insert(keys.end(), {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
        return;
    case -12:
        keys.insert(keys.end(), {Qt::Key_W, Qt::Key_S});
        return;
    case -13:
        keys.insert(keys.end(), {Qt::Key_Up, Qt::Key_Down});
        return;
    case -14:
        keys.insert(keys.end(), {Qt::Key_A, Qt::Key_D});
        return;
    case -15:
        keys.insert(keys.end(), {Qt::Key_Left, Qt::Key_Right});
        return;
    default:
        // From 32 up, the source value is itself the key code. Any other value not listed above,
        // such as -1 or 5, claims no key.
        if (source >= 32)
            keys.push_back(source);
    }
}

} // namespace

void setMotionTurnSpeed(Director& d, int speed)
{
    setSpeed(d, &MotionBinding::turnSpeed, speed);
}

void setMotionNodSpeed(Director& d, int speed)
{
    setSpeed(d, &MotionBinding::nodSpeed, speed);
}

// Assigns a pad button to a mouth position; button 0 only clears the position. A position has one
// button and a button has one position.
void setMotionMouthButton(Director& d, double position, int button)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    std::vector<MotionMouthButton> list;
    // Drops both the position's old button and the button's old position. With button 3 at 0.2 and
    // button 4 at 0.5, giving 3 to 0.5 removes both entries and leaves just 3 at 0.5.
    for (const MotionMouthButton& entry : binding->mouthButtons)
        if (!samePosition(entry.pos, position) && !(button != 0 && entry.pad == button))
            list.push_back(entry);
    if (button != 0)
        list.push_back({position, button});
    if (list == binding->mouthButtons)
        return;
    binding->mouthButtons = std::move(list);
    d.setSceneDirty();
}

// Works like the button setter, with key 0 clearing the position, but a key must also be unique
// across mouthKeys and frameKeys.
void setMotionMouthKey(Director& d, double position, int key)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    std::vector<MotionMouthKey> list;
    for (const MotionMouthKey& entry : binding->mouthKeys)
        if (!samePosition(entry.pos, position) && !(key != 0 && entry.key == key))
            list.push_back(entry);
    if (key != 0) {
        list.push_back({position, key});
        // Takes the key away from any mouth frame that used it, so that one key press never asks
        // for both a position and a frame. setMotionMouthFrameKey does the same in the other
        // direction.
        std::erase_if(binding->frameKeys, [key](const MotionFrameKey& e) { return e.key == key; });
    }
    binding->mouthKeys = std::move(list);
    d.setSceneDirty();
}

void setMotionMouthFrameKey(Director& d, int frame, int key)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    std::vector<MotionFrameKey> list;
    // Keeps the entries of other frames, except one that already uses the new key. With key 0 the
    // second test is off, so only this frame's entry goes.
    for (const MotionFrameKey& entry : binding->frameKeys)
        if (entry.frame != frame && !(key != 0 && entry.key == key))
            list.push_back(entry);
    if (key != 0) {
        list.push_back({frame, key});
        std::erase_if(binding->mouthKeys, [key](const MotionMouthKey& e) { return e.key == key; });
    }
    binding->frameKeys = std::move(list);
    d.setSceneDirty();
}

// Counts the pictures or clip frames a segment can show, which is the range cycleMotionMouthFrame
// steps through. The result is 0 for an unknown segment, one that shows neither, or one whose
// group is not found.
int motionFrameCount(const Director& d, int segmentId)
{
    const Figure figure = authoredMotionFigure(d);
    const int at = figure.getSegmentPosition(segmentId);
    if (at < 0)
        return 0;
    const Segment& segment = figure.segments[std::size_t(at)];
    // An image group takes precedence: once the segment names one, its clip group is not looked
    // at, even if the image group cannot be found.
    if (segment.imageGroupId >= 0) {
        for (const ImageGroup& group : d.imageGroups)
            if (group.GroupId == segment.imageGroupId)
                return int(group.ImageIds.size());
        return 0;
    }
    if (segment.segGroupId == -1)
        return 0;
    for (const Group& clip : d.groups)
        if (clip.id == segment.segGroupId)
            return std::max(clip.duration(), 0);
    return 0;
}

void cycleMotionMouthFrame(Director& d, int slot)
{
    if (slot < 0 || slot >= kMouthShapeSlotCount)
        return;
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    const int count = motionFrameCount(d, binding->mouth);
    // Besides there being nothing to step through, a count of 0 would make the remainder below a
    // division by zero.
    if (count < 1)
        return;
    int& frame = binding->mouthFrames[std::size_t(slot)];
    // A negative value means that the slot has no frame yet, and the first step gives it frame 0.
    // With 3 frames it then goes 0, 1, 2 and back to 0. A stored 7 left from a longer clip becomes
    // 8 % 3 = 2, which is in range again.
    frame = frame < 0 ? 0 : (frame + 1) % count;
    d.setSceneDirty();
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
}

bool motionClaimsKey(const Director& d, int key)
{
    int figureId = -1;
    // A recording stays with the figure it was started for, whatever is selected meanwhile;
    // following uses the current selection. With neither active the id stays -1 and no key is
    // claimed.
    if (d.motion.recording)
        figureId = d.motion.recordFigure;
    else if (d.motion.following)
        figureId = selectedMotionFigureId(d);
    const auto found = d.motionBindings.find(figureId);
    if (figureId < 0 || found == d.motionBindings.end())
        return false;
    const MotionBinding& b = found->second;
    std::vector<int> keys;
    // One source can claim several keys: a turnPad of -14 claims both A and D. The list may hold
    // duplicates, which do not matter for the search at the end.
    for (const int source : {b.leftEyePad, b.rightEyePad, b.blinkPad, b.turnPad, b.nodPad})
        addClaimedKeys(source, keys);
    for (const MotionMouthKey& entry : b.mouthKeys)
        addClaimedKeys(entry.key, keys);
    for (const MotionFrameKey& entry : b.frameKeys)
        addClaimedKeys(entry.key, keys);
    for (const MotionExpression& e : b.expressions)
        addClaimedKeys(e.source, keys);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool motionKeyHeld(const Director& d, int key)
{
    return d.motion.heldKeys.count(key) > 0;
}

// Records a key going down or up and, while motion drives a figure, applies the change at once.
void setMotionKeyHeld(Director& d, int key, bool down)
{
    // The held set is updated before the check below, so a key pressed before following or
    // recording begins already counts as held when it does.
    if (down)
        d.motion.heldKeys.insert(key);
    else
        d.motion.heldKeys.erase(key);
    if (!d.motion.following && !d.motion.recording)
        return;
    d.recomputeMotionDrive();
    // The repaint comes after the drive has been recomputed so that it shows the new pose. It is
    // requested only while playback is stopped.
    if (!d.playing && d.viewer)
        d.viewer->repaintCanvas();
}
