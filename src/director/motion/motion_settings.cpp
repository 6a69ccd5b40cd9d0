// The face, mouth and key settings of the selected figure's motion binding, and the keys a
// binding claims from the keyboard while it drives.
#include "director/core/director.h"
#include "director/motion/motion_queries.h"

#include "model/figure.h"
#include "model/group.h"
#include "model/image_group.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The selected figure's binding for writing, or null when no figure is selected. It goes through
// motionBindingFor, which makes a missing binding, so merely calling this can add one; readers use
// motionBinding and the panel's repairs use storedSelectedBinding instead.
MotionBinding* selectedBinding(Director& d)
{
    const int id = selectedMotionFigureId(d);
    return id < 0 ? nullptr : &d.motionBindingFor(id);
}

// Shared by the turn and nod speed setters, which name their field through a member pointer. The
// speed is clamped before it is compared, so asking for 130 on a field that already holds 100
// changes nothing and leaves the scene clean.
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

bool samePosition(double a, double b)
{
    return std::abs(a - b) <= 0.0001;
}

// The Qt key codes a source value claims.
void addClaimedKeys(int source, std::vector<int>& keys)
{
    // The negative codes stand for groups of two or four keys that act as one source. A source
    // from 32 up is itself a Qt key code, 32 being the space bar, so 65 claims just the A key.
    // Everything else, such as -1, claims no key. Keys are appended without checking for
    // duplicates, which a membership test does not mind.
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
        if (source >= 32)
            keys.push_back(source);
    }
}

} // namespace

// Read-only lookup that leaves a figure without a binding as it is. Null means either that no
// figure is selected or that the selected one has no binding yet.
const MotionBinding* motionBinding(const Director& d)
{
    const int id = selectedMotionFigureId(d);
    const auto found = d.motionBindings.find(id);
    return id < 0 || found == d.motionBindings.end() ? nullptr : &found->second;
}

namespace {

// Called after edits that change what the panel lists, such as adding or removing an expression.
// The panel pointer can be null, and the edit then stands without a refresh.
void refreshSettingsPanel(Director& d)
{
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
}

// Sets a face channel name; the scene turns dirty even when the name is the same.
void setFaceChannel(Director& d, QString MotionBinding::*field, const QString& channel)
{
    if (MotionBinding* binding = selectedBinding(d)) {
        binding->*field = channel;
        d.setSceneDirty();
    }
}

// The expression at `index` of the selected figure's binding (made when missing).
MotionExpression* selectedExpression(Director& d, int index)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding || index < 0 || index >= int(binding->expressions.size()))
        return nullptr;
    // Points into the vector, so adding or removing an expression invalidates it: use it at once
    // and don't keep it.
    return &binding->expressions[std::size_t(index)];
}

} // namespace

namespace {

// The selected figure's stored binding, never made for the asking: the panel's repairs leave a
// figure without one as it is.
MotionBinding* storedSelectedBinding(Director& d)
{
    const auto found = d.motionBindings.find(selectedMotionFigureId(d));
    return found == d.motionBindings.end() ? nullptr : &found->second;
}

} // namespace

// Target numbers match those of armedFace: 3 blink, 4 turn, 5 nod; others are ignored. Unlike the
// setMotion... setters, this neither creates a binding nor marks the scene dirty, so a repair made
// while the panel is shown does not count as an edit.
void replaceMissingMotionFaceChannel(Director& d, int target, const QString& channel)
{
    MotionBinding* binding = storedSelectedBinding(d);
    if (!binding)
        return;
    if (target == 3)
        binding->blinkChannel = channel;
    else if (target == 4)
        binding->turnChannel = channel;
    else if (target == 5)
        binding->nodChannel = channel;
}

void replaceMissingMotionExpressionChannel(Director& d, int index, const QString& channel)
{
    MotionBinding* binding = storedSelectedBinding(d);
    if (binding && index >= 0 && index < int(binding->expressions.size()))
        binding->expressions[std::size_t(index)].channel = channel;
}

// Writes the part's source as a repair: no automatic assignment runs first, no binding is made and
// the scene stays clean. An edit by the user goes through setMotionPartSource.
void foldMotionPartSource(Director& d, int part, int source)
{
    MotionBinding* binding = storedSelectedBinding(d);
    if (binding && part >= 0 && part < kMotionPartCount)
        binding->partPad[std::size_t(part)] = source;
}

void setMotionBlinkChannel(Director& d, const QString& channel)
{
    setFaceChannel(d, &MotionBinding::blinkChannel, channel);
}

void setMotionTurnChannel(Director& d, const QString& channel)
{
    setFaceChannel(d, &MotionBinding::turnChannel, channel);
}

void setMotionNodChannel(Director& d, const QString& channel)
{
    setFaceChannel(d, &MotionBinding::nodChannel, channel);
}

void setMotionBlinkSkew(Director& d, int skew)
{
    if (MotionBinding* binding = selectedBinding(d)) {
        binding->blinkSkew = std::clamp(skew, -100, 100);
        d.setSceneDirty();
    }
}

// Targets 1 to 5 each pick one source field: left eye, right eye, blink, turn, nod. Any other
// target, the mouth's 6 included, returns before anything is written.
void setMotionFaceSource(Director& d, int target, int source)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    int* field = nullptr;
    switch (target) {
    case 1:
        field = &binding->leftEyePad;
        break;
    case 2:
        field = &binding->rightEyePad;
        break;
    case 3:
        field = &binding->blinkPad;
        break;
    case 4:
        field = &binding->turnPad;
        break;
    case 5:
        field = &binding->nodPad;
        break;
    default:
        return;
    }
    if (*field == source)
        return;
    *field = source;
    d.setSceneDirty();
}

// The range check comes first because the part indexes partPad directly.
void setMotionPartSource(Director& d, int part, int source)
{
    if (part < 0 || part >= kMotionPartCount)
        return;
    // An edit acts on the binding the panel shows, the automatic one included.
    ensureMotionAutoAssign(d);
    MotionBinding* binding = selectedBinding(d);
    if (!binding || binding->partPad[std::size_t(part)] == source)
        return;
    binding->partPad[std::size_t(part)] = source;
    d.setSceneDirty();
}

// The new entry goes to the end, so with two expressions present it gets index 2, and that index
// is armed for the next segment pick. The part and face are disarmed along with it, as at most one
// of the three may be armed.
void addMotionExpression(Director& d)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    binding->expressions.push_back({-1, QString(), -1, 90});
    d.motion.armedExpression = int(binding->expressions.size()) - 1;
    d.motion.armedPart = -1;
    d.motion.armedFace = 0;
    d.setSceneDirty();
    refreshSettingsPanel(d);
}

void removeMotionExpression(Director& d, int index)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding || index < 0 || index >= int(binding->expressions.size()))
        return;
    binding->expressions.erase(binding->expressions.begin() + index);
    int& armed = d.motion.armedExpression;
    // Keeps the armed index on the same expression after the list closes up. With expression 2
    // armed, removing 0 makes it 1, removing 2 disarms it, and removing 3 leaves it alone.
    if (armed == index)
        armed = -1;
    else if (armed > index)
        --armed;
    // The eased levels run parallel to the expressions by index. Without this erase, each later
    // expression would take over its predecessor's level. The list may be shorter than the
    // expressions, hence the size check.
    std::vector<float>& eased = d.motion.filter.expressionValues;
    if (index < int(eased.size()))
        eased.erase(eased.begin() + index);
    d.setSceneDirty();
    refreshSettingsPanel(d);
}

// Clears the segment and the channel together, and does nothing when both are already unset.
void clearMotionExpressionSegment(Director& d, int index)
{
    MotionExpression* e = selectedExpression(d, index);
    if (!e || (e->segment < 0 && e->channel.isEmpty()))
        return;
    e->segment = -1;
    e->channel.clear();
    d.setSceneDirty();
    refreshSettingsPanel(d);
}

// An empty name is ignored here; clearMotionExpressionSegment is the way to unset a channel.
void setMotionExpressionChannel(Director& d, int index, const QString& channel)
{
    MotionExpression* e = selectedExpression(d, index);
    if (!e || channel.isEmpty() || e->channel == channel)
        return;
    e->channel = channel;
    d.setSceneDirty();
}

void setMotionExpressionSource(Director& d, int index, int source)
{
    MotionExpression* e = selectedExpression(d, index);
    if (!e || e->source == source)
        return;
    e->source = source;
    d.setSceneDirty();
}

void setMotionExpressionSpeed(Director& d, int index, int speed)
{
    MotionExpression* e = selectedExpression(d, index);
    const int value = std::clamp(speed, 0, 100);
    if (!e || e->speed == value)
        return;
    e->speed = value;
    d.setSceneDirty();
}

void setMotionMouthOpenButton(Director& d, int button)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding || binding->mouthOpenButton == button)
        return;
    binding->mouthOpenButton = button;
    d.setSceneDirty();
}

void setMotionMouthOpenClosed(Director& d, bool openClosed)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding || binding->mouthOpenClosed == openClosed)
        return;
    binding->mouthOpenClosed = openClosed;
    d.setSceneDirty();
}

void setMotionMouthMode(Director& d, bool drawings)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    binding->mouthClip = drawings;
    d.setSceneDirty();
    refreshSettingsPanel(d);
}

// Adds the channel's entry or overwrites the one it has; the scene turns dirty either way.
void setMotionMorphSource(Director& d, const QString& channel, int source)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    binding->morphSources[channel] = source;
    d.setSceneDirty();
}

void setMotionTurnSpeed(Director& d, int speed)
{
    setSpeed(d, &MotionBinding::turnSpeed, speed);
}

void setMotionNodSpeed(Director& d, int speed)
{
    setSpeed(d, &MotionBinding::nodSpeed, speed);
}

// Keeps positions and buttons one to one by rebuilding the list without any entry that shares
// either. With 0.2 on button 5 and 0.8 on button 7, giving 0.8 button 5 drops both old entries and
// leaves 0.8 on 5. Button 0 just clears the position.
void setMotionMouthButton(Director& d, double position, int button)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    std::vector<MotionMouthButton> list;
    for (const MotionMouthButton& entry : binding->mouthButtons)
        if (!samePosition(entry.pos, position) && !(button != 0 && entry.pad == button))
            list.push_back(entry);
    if (button != 0)
        list.push_back({position, button});
    // Clearing a position that had no button yields an equal list, so the scene stays clean.
    if (list == binding->mouthButtons)
        return;
    binding->mouthButtons = std::move(list);
    d.setSceneDirty();
}

// Same one-to-one rule as the buttons, with key 0 clearing the position.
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
        // The key lists for positions and for frames share one keyboard: a key given to a position
        // is taken from any frame, so one press cannot ask for two mouths. setMotionMouthFrameKey
        // does the reverse.
        std::erase_if(binding->frameKeys, [key](const MotionFrameKey& e) { return e.key == key; });
    }
    binding->mouthKeys = std::move(list);
    d.setSceneDirty();
}

// Frames are whole numbers and are compared exactly, without the tolerance that positions need.
// Key 0 clears the frame's key.
void setMotionMouthFrameKey(Director& d, int frame, int key)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding)
        return;
    std::vector<MotionFrameKey> list;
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

// Puts back all three lists in one step. They are stored as given, without the duplicate removal
// of the single setters, so pass lists that already keep a key to one use.
void restoreMotionMouthControls(Director& d, const std::vector<MotionMouthButton>& buttons,
                                const std::vector<MotionMouthKey>& keys,
                                const std::vector<MotionFrameKey>& frameKeys)
{
    MotionBinding* binding = selectedBinding(d);
    if (!binding || (binding->mouthButtons == buttons && binding->mouthKeys == keys &&
                     binding->frameKeys == frameKeys))
        return;
    binding->mouthButtons = buttons;
    binding->mouthKeys = keys;
    binding->frameKeys = frameKeys;
    d.setSceneDirty();
}

// Number of drawings the segment can show: the images of its image group, or else the duration of
// its clip. The image group decides first; when its id matches no group the answer is 0, and the
// clip is not tried. An unknown segment or one with neither also gives 0.
int motionFrameCount(const Director& d, int segmentId)
{
    const Figure figure = authoredMotionFigure(d);
    const int at = figure.getSegmentPosition(segmentId);
    if (at < 0)
        return 0;
    const Segment& segment = figure.segments[std::size_t(at)];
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
    // A count of 0 must stop here, as it is the divisor below.
    const int count = motionFrameCount(d, binding->mouth);
    if (count < 1)
        return;
    int& frame = binding->mouthFrames[std::size_t(slot)];
    // A negative frame means the slot has none, and the first step gives it frame 0. With three
    // drawings the steps then run 0, 1, 2, 0. A stored frame past the end comes back into range
    // too: 7 becomes 8 % 3 = 2.
    frame = frame < 0 ? 0 : (frame + 1) % count;
    d.setSceneDirty();
    refreshSettingsPanel(d);
}

// Tells whether a key belongs to the driven figure's binding at the moment. With neither a take
// nor following active, the figure id stays -1 and no key is claimed.
bool motionClaimsKey(const Director& d, int key)
{
    int figureId = -1;
    // Recording is tested before following, so a take keeps claiming the keys of the figure it
    // records even when another one is selected meanwhile.
    if (d.motion.recording)
        figureId = d.motion.recordFigure;
    else if (d.motion.following)
        figureId = selectedMotionFigureId(d);
    const auto found = d.motionBindings.find(figureId);
    if (figureId < 0 || found == d.motionBindings.end())
        return false;
    const MotionBinding& b = found->second;
    std::vector<int> keys;
    // Sources can be key groups, so each is expanded before the search: a turn source of -14
    // claims both A and D.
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

namespace {

// Applies a key change at once. The drive is recomputed before the repaint so that the canvas
// shows the new pose; during playback no repaint is requested here.
void followHeldKeys(Director& d)
{
    if (!d.motion.following && !d.motion.recording)
        return;
    d.recomputeMotionDrive();
    if (!d.playing && d.viewer)
        d.viewer->repaintCanvas();
}

} // namespace

// The key is recorded even while nothing follows, so one already down counts when following
// starts. Repeated presses leave a single entry in the set, and one release removes it.
void setMotionKeyHeld(Director& d, int key, bool down)
{
    if (down)
        d.motion.heldKeys.insert(key);
    else
        d.motion.heldKeys.erase(key);
    followHeldKeys(d);
}

// Releases every key with a single recompute, and skips that when none is held.
void clearMotionKeys(Director& d)
{
    if (d.motion.heldKeys.empty())
        return;
    d.motion.heldKeys.clear();
    followHeldKeys(d);
}
