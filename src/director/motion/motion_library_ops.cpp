// The pose and action library on the Director's side: the viewing settings, the live preview on
// the selected figure, writing a pose or an action onto the timeline, placing a captured clip as
// a stick figure and saving keyed frames as a personal action.
#include "director/motion/motion_library_ops.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "director/undo/undo.h"

#include "geometry/utilities.h"
#include "motion/library_drive.h"
#include "motion/library_thumbnails.h"
#include "motion/motion_library.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Previews library motion on the selected figure, writes it onto the active layer, and reads keyed
// frames back into a library clip. A preview builds a drive from a clip sample, the binding the
// panel shows and the authored figure, and keeps it in the session; a timer advances actions, and
// the viewing setters restart a running preview. Placing stops the preview, writes one key per
// frame and records the frames together for undo. Saving runs the other way, from segment angles
// to samples. Previewing and placing are refused while a take is recording or counting down.
constexpr double kHalfPi = 1.5707963267948966;

// Playback rate as a factor from 0.25 to 4.0, with 100 percent giving 1.0. The clamp keeps it
// above zero, which matters because placement divides by it.
double speedFactor(const Director& d)
{
    return std::clamp(d.motionLibrarySpeedPercent, 25, 400) / 100.0;
}

// At least 1, because callers divide by it.
int previewFps(const Director& d)
{
    return std::max(d.fps, 1);
}

void repaintLibraryCanvas(Director& d)
{
    if (d.viewer) {
        d.viewer->invalidateOnions();
        d.viewer->repaintCanvas();
    }
}

// Looks at stored bindings only, unlike shownMotionBinding, which can also return an automatic
// one. The pointer leads into the map, so it must not be used after the map is replaced.
const MotionBinding* selectedBinding(const Director& d)
{
    const int id = selectedMotionFigureId(d);
    const auto found = id < 0 ? d.motionBindings.end() : d.motionBindings.find(id);
    return found == d.motionBindings.end() ? nullptr : &found->second;
}

bool bindsAPart(const MotionBinding& binding)
{
    return std::any_of(binding.partSegment.begin(), binding.partSegment.end(),
                       [](int id) { return id >= 0; });
}

// Fills the unassigned parts of the selected figure when it is the one motion drives.
void autoBindSelected(Director& d)
{
    const int id = selectedMotionFigureId(d);
    if (id < 0)
        return;
    Figure figure = authoredMotionFigure(d);
    if (figure.id == id)
        d.applyAutoMotionBinding(figure);
}

bool takeRunning(const Director& d)
{
    return d.motionRecording() || d.motionCountdown();
}

// What a library row resolves to before sampling. The fields are filled by plannedClip and mean
// nothing when that returns false.
struct PlannedClip
{
    QString name;
    bool atEnd = false;
    bool loop = false;
    bool rootMotion = false;
    double duration = 0.0;
};

// The clip a pose or action row names; false for an index outside its list.
bool plannedClip(const Director& d, bool pose, int index, PlannedClip& out)
{
    MotionLibrary& library = MotionLibrary::instance();
    int count = 0;
    if (pose) {
        const LibraryPoseRow* rows = libraryPoses(&count);
        if (index < 0 || index >= count)
            return false;
        out.name = QString::fromUtf8(rows[index].clip);
        out.atEnd = rows[index].atEnd;
        // Poses are measured on the in-place variant of the clip, so the "moves figure" setting
        // has no effect on them.
        out.duration = library.clipDuration(false, out.name);
        return true;
    }
    const LibraryActionRow* rows = libraryActions(&count);
    if (index < 0 || index >= count)
        return false;
    out.name = QString::fromUtf8(rows[index].clip);
    out.loop = rows[index].loop;
    // The travelling variant is chosen only if the setting is on and the library reports a length
    // for it. Otherwise the in-place variant is used, and the duration below is read from
    // whichever was chosen.
    out.rootMotion = d.motion.libraryMovesFigure && library.clipDuration(true, out.name) > 0.0f;
    out.duration = library.clipDuration(out.rootMotion, out.name);
    return true;
}

// The time matters for actions only. A pose is taken from one end of its clip, chosen by atEnd.
MotionLibrarySample sampleClip(const Director& d, bool pose, const PlannedClip& clip, double time)
{
    MotionLibrary& library = MotionLibrary::instance();
    const double yaw = d.motionLibraryYaw;
    const double pitch = d.motion.libraryPitch;
    const bool foreshorten = d.motion.libraryForeshorten;
    if (pose)
        return library.samplePose(clip.name, clip.atEnd, yaw, foreshorten, pitch);
    return library.sampleAction(clip.rootMotion, clip.name, time, clip.loop, yaw, foreshorten,
                                pitch);
}

// Tells buildLibraryDrive how to treat the root: 0 for a pose, 1 for an action in place, 2 for an
// action that travels.
LibraryRootMode rootModeOf(bool pose, const PlannedClip& clip)
{
    return pose ? 0 : (clip.rootMotion ? 2 : 1);
}

} // namespace

// ---- viewing settings ------------------------------------------------------------------------

int libraryView(const Director& d)
{
    return d.motion.libraryView;
}

double libraryYaw(const Director& d)
{
    return d.motionLibraryYaw;
}

double libraryPitch(const Director& d)
{
    return d.motion.libraryPitch;
}

bool libraryForeshorten(const Director& d)
{
    return d.motion.libraryForeshorten;
}

bool libraryMovesFigure(const Director& d)
{
    return d.motion.libraryMovesFigure;
}

int librarySpeedPercent(const Director& d)
{
    return d.motionLibrarySpeedPercent;
}

bool libraryPreviewing(const Director& d)
{
    return d.motion.libraryPreview;
}

void setLibraryView(Director& d, int view)
{
    const int v = std::clamp(view, 0, 4);
    const double yaw = libraryViewYaw(v);
    // The yaw is compared as well as the view. A yaw set through setLibraryYaw can fall under view
    // v without being that view's own angle, and choosing v again must then still snap to it.
    if (v == d.motion.libraryView && std::abs(yaw - d.motionLibraryYaw) < 1e-4)
        return;
    d.motion.libraryView = v;
    d.motionLibraryYaw = yaw;
    restartLibraryPreview(d);
}

void setLibraryYaw(Director& d, double yaw)
{
    // NaN would pass through the clamp and fail the comparison below, so it would end up stored.
    // Finite values are limited to a quarter turn either way.
    if (!std::isfinite(yaw))
        return;
    const double y = std::clamp(yaw, -kHalfPi, kHalfPi);
    if (std::abs(y - d.motionLibraryYaw) < 1e-4)
        return;
    d.motionLibraryYaw = y;
    // The named view follows the angle, so the view selector and the yaw agree after a free turn.
    d.motion.libraryView = libraryViewForYaw(y);
    restartLibraryPreview(d);
}

void setLibraryPitch(Director& d, double pitch)
{
    if (!std::isfinite(pitch))
        return;
    const double p = std::clamp(pitch, -kHalfPi, kHalfPi);
    if (std::abs(p - d.motion.libraryPitch) < 1e-4)
        return;
    d.motion.libraryPitch = p;
    restartLibraryPreview(d);
}

void setLibraryForeshorten(Director& d, bool on)
{
    if (on == d.motion.libraryForeshorten)
        return;
    d.motion.libraryForeshorten = on;
    restartLibraryPreview(d);
}

void setLibraryMovesFigure(Director& d, bool on)
{
    if (on == d.motion.libraryMovesFigure)
        return;
    d.motion.libraryMovesFigure = on;
    restartLibraryPreview(d);
}

void setLibrarySpeedPercent(Director& d, int percent)
{
    const int p = std::clamp(percent, 25, 400);
    if (p == d.motionLibrarySpeedPercent)
        return;
    d.motionLibrarySpeedPercent = p;
    restartLibraryPreview(d);
}

bool libraryLimbIncluded(const Director& d, int limb)
{
    // A limb counts as included unless a stored binding says otherwise, so a limb out of range or
    // a figure with no stored binding gives true.
    if (limb < 0 || limb >= kMotionLimbCount)
        return true;
    const MotionBinding* binding = selectedBinding(d);
    return !binding || binding->limbHoldFlags[std::size_t(limb)];
}

void setLibraryLimbIncluded(Director& d, int limb, bool on)
{
    const int id = selectedMotionFigureId(d);
    if (limb < 0 || limb >= kMotionLimbCount || id < 0)
        return;
    MotionBinding& binding = d.motionBindingFor(id);
    // An unchanged flag returns here, before the scene is marked modified and the preview
    // restarted.
    if (binding.limbHoldFlags[std::size_t(limb)] == on)
        return;
    binding.limbHoldFlags[std::size_t(limb)] = on;
    d.setSceneDirty();
    restartLibraryPreview(d);
}

// ---- the live preview ------------------------------------------------------------------------

// The binding the panel shows counts, the automatic one included: it is stored only when the
// library writes onto the timeline, so looking at the library leaves the scene unchanged.
bool libraryFigureMapped(const Director& d)
{
    const std::optional<MotionBinding> binding = shownMotionBinding(d, selectedMotionFigureId(d));
    return binding && bindsAPart(*binding);
}

// Runs the current item through setLibraryPreview again, which resets the time: an action starts
// over from its first frame after a setting changes.
void restartLibraryPreview(Director& d)
{
    if (d.motion.libraryPreview)
        setLibraryPreview(d, true, d.motion.libraryPreviewPose, d.motion.libraryPreviewIndex);
}

// The timer is created on first use and then reused. The Director is the context of the
// connection, so the lambda's reference to it is not used once the Director is gone.
void ensureLibraryTimer(Director& d)
{
    if (d.motion.libraryTimer)
        return;
    d.motion.libraryTimer = new ClockTimer(&d);
    QObject::connect(d.motion.libraryTimer, &ClockTimer::timeout, &d, [&d] { onLibraryTick(d); });
}

void setLibraryPreview(Director& d, bool on, bool pose, int index)
{
    // Switching off needs no valid pose or index. The drive is made inactive before the repaint,
    // so the canvas is redrawn without it.
    if (!on) {
        d.motion.libraryPreview = false;
        if (d.motion.libraryTimer)
            d.motion.libraryTimer->stop();
        d.motion.drive.active = false;
        repaintLibraryCanvas(d);
        return;
    }
    // A refusal here or just below returns before any preview state is written, so a preview that
    // was already running continues as it was.
    if (takeRunning(d) || !MotionLibrary::instance().ready())
        return;
    if (!libraryFigureMapped(d))
        return;
    if (d.motion.following)
        d.setMotionFollowing(false);
    d.motion.libraryPreview = true;
    d.motion.libraryPreviewPose = pose;
    d.motion.libraryPreviewIndex = index;
    d.motion.libraryPreviewSeconds = 0.0;
    // A pose stands still, so the timer is stopped. The time is set to the clip's end for a pose
    // taken from there, and stays at 0 for one taken from the start.
    if (pose) {
        PlannedClip clip;
        if (plannedClip(d, true, index, clip) && clip.atEnd)
            d.motion.libraryPreviewSeconds = clip.duration;
        if (d.motion.libraryTimer)
            d.motion.libraryTimer->stop();
    } else {
        ensureLibraryTimer(d);
        // Milliseconds per frame with a floor of 16: 24 fps gives 41, while 120 fps gives 16
        // rather than 8.
        d.motion.libraryTimer->start(std::max(1000 / previewFps(d), 16));
    }
    refreshLibraryDrive(d);
}

void onLibraryTick(Director& d)
{
    if (!d.motion.libraryPreview || d.motion.libraryPreviewPose)
        return;
    PlannedClip clip;
    if (!plannedClip(d, false, d.motion.libraryPreviewIndex, clip))
        return;
    // Advances by one frame of clip time scaled by the speed: at 24 fps and 200 percent a tick
    // adds 2 / 24, about 0.083 seconds. A looping clip may run past its duration here, as the loop
    // flag is handed to the sampler.
    d.motion.libraryPreviewSeconds += speedFactor(d) / previewFps(d);
    if (!clip.loop && clip.duration > 0.0 && d.motion.libraryPreviewSeconds >= clip.duration) {
        // A one-shot rests on its last pose; the preview stays on.
        d.motion.libraryPreviewSeconds = clip.duration;
        if (d.motion.libraryTimer)
            d.motion.libraryTimer->stop();
    }
    refreshLibraryDrive(d);
}

// Keeps reference bone lengths for one figure, so that foreshortening can work from lengths it has
// not itself shortened. The first length seen is kept. It grows only while foreshortening is off
// and the bone is over half a unit longer: with 80 stored, 60 and 80.3 change nothing, and 95
// replaces it.
void rememberLibraryBoneLengths(Director& d, const Figure& figure)
{
    MotionSession& m = d.motion;
    // The lengths are keyed by segment id, which says nothing across figures, so another figure
    // clears them.
    if (figure.id != m.libraryBoneLengthsFigure) {
        m.libraryBoneLengths.clear();
        m.libraryBoneLengthsFigure = figure.id;
    }
    for (const Segment& s : figure.segments) {
        if (s.polyfillMarker)
            continue;
        const auto [it, added] = m.libraryBoneLengths.try_emplace(s.id, s.length);
        if (!added && !m.libraryForeshorten && s.length > it->second + 0.5)
            it->second = s.length;
    }
}

void refreshLibraryDrive(Director& d)
{
    if (!d.motion.libraryPreview || !MotionLibrary::instance().ready())
        return;
    const Figure figure = authoredMotionFigure(d);
    const std::optional<MotionBinding> binding = shownMotionBinding(d, selectedMotionFigureId(d));
    // Without a binding or any segments the drive is switched off, but the preview itself stays
    // on, so a later tick or refresh can pick the figure up again.
    if (!binding || figure.segments.empty()) {
        d.motion.drive.active = false;
        if (d.viewer)
            d.viewer->repaintCanvas();
        return;
    }
    const bool pose = d.motion.libraryPreviewPose;
    PlannedClip clip;
    if (!plannedClip(d, pose, d.motion.libraryPreviewIndex, clip))
        return;
    const MotionLibrarySample sample = sampleClip(d, pose, clip, d.motion.libraryPreviewSeconds);
    rememberLibraryBoneLengths(d, figure);
    const bool foreshorten = d.motion.libraryForeshorten;
    // The drive is built from the authored figure each time, so preview steps do not add up. The
    // remembered lengths are handed over only when foreshortening is on.
    d.motion.drive =
        buildLibraryDrive(sample, rootModeOf(pose, clip), d.motionLibraryYaw, d.motion.libraryPitch,
                          foreshorten, d.motionSettings.strengthPercent / 100.0, *binding, figure,
                          MotionLibrary::instance().legLength(),
                          foreshorten ? &d.motion.libraryBoneLengths : nullptr);
    repaintLibraryCanvas(d);
}

// ---- writing onto the timeline ---------------------------------------------------------------

namespace {

// The frames a placement wrote, for its one undo step.
struct PlacedFrames
{
    // The first three lists run in parallel: a frame that already had a key, its content before
    // and its content after. The two lists further down pair each new key's frame with its
    // content.
    std::vector<int> changed;
    std::vector<Frame> before;
    std::vector<Frame> after;
    std::vector<int> added;
    std::vector<Frame> addedKeys;

    bool empty() const { return changed.empty() && added.empty(); }
};

void recordPlacement(Director& d, const PlacedFrames& placed, int start)
{
    Undo& undo = Undo::instance();
    undo.addChangedFramesUndo(placed.changed, placed.before, placed.after, d.activeLayer, -1,
                              QPointF(), QPointF());
    undo.finishLibraryUndo(start, placed.added, placed.addedKeys);
}

void refreshPlacedFrame(Director& d, int frame)
{
    d.invalidateFinalFrameCacheForFrame(frame);
}

// Thumbnails of a long placement are drawn four per event-loop pass after it, so that the
// window answers at once.
void refreshPlacedThumbnails(Director& d, int layer, const PlacedFrames& placed)
{
    // Starting values that any frame number replaces. The range runs from the lowest to the
    // highest frame written, and last stays -1 when there is none.
    int first = INT_MAX;
    int last = -1;
    for (const std::vector<int>* frames : {&placed.changed, &placed.added})
        for (const int f : *frames) {
            first = std::min(first, f);
            last = std::max(last, f);
        }
    if (last >= 0)
        QTimer::singleShot(
            0, &d, [&d, layer, first, last] { d.refreshMotionThumbnails(layer, first, last); });
}

bool activeLayerUsable(const Director& d)
{
    return d.activeLayer >= 0 && d.activeLayer < int(d.layers.size());
}

} // namespace

bool applyLibraryItem(Director& d, bool pose, int index, int rangeStart, int rangeEnd)
{
    // The preview goes first, so its drive is not left active over the frames about to be written.
    setLibraryPreview(d, false, false, -1);
    if (takeRunning(d) || !MotionLibrary::instance().ready())
        return false;
    // The automatic mapping is stored at this point, since the frames are written from a stored
    // binding and not from the one merely shown.
    autoBindSelected(d);
    if (!libraryFigureMapped(d) || !activeLayerUsable(d) ||
        d.layers[std::size_t(d.activeLayer)].locked)
        return false;

    PlannedClip clip;
    if (!plannedClip(d, pose, index, clip))
        return false;
    if (!pose && clip.duration <= 0.0) {
        const double inPlace = MotionLibrary::instance().clipDuration(false, clip.name);
        if (inPlace <= 0.0)
            return false;
        clip.rootMotion = false;
        clip.duration = inPlace;
    }
    const int fps = previewFps(d);
    const double speed = speedFactor(d);
    int start = std::max(d.playhead, 0);
    int count = 1;
    // The frame count shrinks as the speed grows: a clip of 48 frames takes 24 at 200 percent and
    // 96 at 50 percent. Rounding could reach zero for a very short clip, hence the minimum of 1.
    if (!pose)
        count = std::max(1, int(std::lround(libraryFrameCount(float(clip.duration), fps) / speed)));
    // A looping action fills a given range instead of its natural length. The ends may come in
    // either order and both are included, so 10 to 33 gives 24 frames, and the total is capped at
    // 2000.
    if (!pose && clip.loop && rangeStart >= 0 && rangeEnd >= 0) {
        start = std::min(rangeStart, rangeEnd);
        count = std::min(std::abs(rangeEnd - rangeStart), 1999) + 1;
    }

    // The figure is read before any key is written and serves as the starting pose for frames that
    // have no key yet.
    const Figure working = authoredMotionFigure(d);
    rememberLibraryBoneLengths(d, working);
    const MotionBinding* binding = motionBinding(d);
    if (working.id < 0 || !binding)
        return false;
    const MotionBinding bindingCopy = *binding;
    const int layer = d.activeLayer;
    // The figure's place on the first frame is the origin for the whole action. It is taken from
    // the frame held at start, which need not be the frame the working figure came from.
    const Frame held = motionHeldFrame(d, layer, start, working.id);
    const Figure* heldFigure = held.findFigure(working.id);
    const QPointF origin = heldFigure ? heldFigure->location : working.location;
    const double yaw = d.motionLibraryYaw;
    const double pitch = d.motion.libraryPitch;
    const bool foreshorten = d.motion.libraryForeshorten;
    const double strength = d.motionSettings.strengthPercent / 100.0;
    const float legLength = MotionLibrary::instance().legLength();

    PlacedFrames placed;
    // The flag's earlier value is restored after the loop instead of plain false, so a caller that
    // had already set it keeps it. The loop is left by break and not by return, which keeps that
    // restore on the path.
    const bool suppressed = d.applyingMotionClip;
    d.applyingMotionClip = true;
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const int v = start + i;
        auto& frames = d.layers[std::size_t(layer)].frames;
        const auto existing = frames.find(v);
        const bool existed = existing != frames.end();
        // The copy is taken before motionContentKey can alter or create the key, because undo
        // needs the content as it was.
        const Frame before = existed ? existing->second : Frame();
        Frame* key = motionContentKey(d, layer, v, working.id);
        Figure* target = key ? key->findFigureMutable(working.id) : nullptr;
        // With no key or no figure to write to, the placement ends early. Frames written so far
        // stay and are recorded for undo, and the function returns false because written is below
        // count.
        if (!target)
            break;
        // A frame with its own key is driven from the figure on that key, so what the drive does
        // not touch keeps its drawn state. Other frames start from the working figure.
        Figure driven = working;
        if (existed)
            if (const Figure* was = before.findFigure(working.id))
                driven = *was;
        // Travel is measured from the common origin. Starting from each key's own location would
        // add the old movement to the new one.
        if (!pose)
            driven.location = origin;
        // Frame i shows clip time i / fps * speed, so at 24 fps and 200 percent frame 12 shows
        // second 1.0. This is the counterpart of dividing the frame count by the speed.
        const MotionLibrarySample sample = sampleClip(d, pose, clip, i / double(fps) * speed);
        const MotionDrive drive = buildLibraryDrive(
            sample, rootModeOf(pose, clip), yaw, pitch, foreshorten, strength, bindingCopy, driven,
            legLength, foreshorten ? &d.motion.libraryBoneLengths : nullptr);
        // An action sets the location on every frame, falling back on the origin when the drive
        // has none. A pose leaves the location to the drive.
        if (!pose)
            target->location = drive.hasLocation ? drive.location : origin;
        d.applyDriveToFigure(*target, drive);
        if (existed) {
            // The content is copied after the drive has been applied, so redo gets the finished
            // key.
            placed.changed.push_back(v);
            placed.before.push_back(before);
            placed.after.push_back(*key);
        } else {
            placed.added.push_back(v);
            placed.addedKeys.push_back(*key);
        }
        refreshPlacedFrame(d, v);
        ++written;
    }
    d.applyingMotionClip = suppressed;
    if (placed.empty())
        return false;
    recordPlacement(d, placed, start);
    refreshPlacedThumbnails(d, layer, placed);
    d.setPlayheadAt(start, true, false);
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.setSceneDirty();
    return written == count;
}

namespace {

struct StickPart
{
    int part;
    int parentPart; // -1: the figure's root
    double length;
    // Angles follow the canvas, where y grows downwards: 90 points down, -90 up and 0 to the
    // right.
    double degrees;
};

// The library's stick: legs from the root, the torso up, arms from the upper torso, the head.
constexpr StickPart kStickParts[] = {
    {MotionPartLeftUpperLeg, -1, 95, 90},
    {MotionPartLeftLowerLeg, MotionPartLeftUpperLeg, 90, 90},
    {MotionPartLeftFoot, MotionPartLeftLowerLeg, 34, 0},
    {MotionPartRightUpperLeg, -1, 95, 90},
    {MotionPartRightLowerLeg, MotionPartRightUpperLeg, 90, 90},
    {MotionPartRightFoot, MotionPartRightLowerLeg, 34, 0},
    {MotionPartTorso, -1, 80, -90},
    {MotionPartUpperTorso, MotionPartTorso, 64, -90},
    {MotionPartLeftUpperArm, MotionPartUpperTorso, 78, 135},
    {MotionPartLeftLowerArm, MotionPartLeftUpperArm, 72, 135},
    {MotionPartLeftHand, MotionPartLeftLowerArm, 28, 135},
    {MotionPartRightUpperArm, MotionPartUpperTorso, 78, 45},
    {MotionPartRightLowerArm, MotionPartRightUpperArm, 72, 45},
    {MotionPartRightHand, MotionPartRightLowerArm, 28, 45},
    {MotionPartHead, MotionPartUpperTorso, 56, -90},
};

Figure makeClipStick(Director& d, MotionBinding& binding)
{
    Figure figure;
    figure.location = QPointF(0.0, 0.0);
    figure.scale = 1.0;
    figure.thickness = 22.0;
    binding = MotionBinding();
    for (const StickPart& p : kStickParts) {
        Segment s;
        // The id is derived from the figure as built so far, so each segment has to be added
        // before the next id is asked for.
        s.id = d.utilities->getNextSegmentId(figure);
        // The parent's id comes from the parts already built, so the table must list a parent
        // before its children. The lower leg, for example, finds the id the upper leg stored one
        // row earlier.
        s.parent = p.parentPart < 0 ? -1 : binding.partSegment[std::size_t(p.parentPart)];
        s.useSegmentColor = true;
        s.setColor(motionPartColor(p.part));
        s.capStyle = 0;
        // The head is given by its tip, straight up from the neck, and its length and angle are
        // derived from that. The other bones go from length and angle to the tip.
        if (p.part == MotionPartHead) {
            s.location = QPointF(0.0, -p.length);
            s.setLengthAndAngle();
            s.type = 1;
            s.filled = true;
            s.fillColor = motionPartColor(p.part);
        } else {
            s.length = p.length;
            s.angle = p.degrees * 3.14159265358979323846 / 180.0;
            s.buildLocation();
        }
        figure.addSegment(s);
        binding.partSegment[std::size_t(p.part)] = s.id;
    }
    figure.id = d.utilities->getNextFigureId();
    binding.figure = figure.id;
    binding.partPad.fill(-1);
    return figure;
}

// Returns false so that a caller can report and leave in one statement. A null error pointer drops
// the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool sendClipToTimeline(Director& d, const MotionLibraryClip& clip, bool facesLeft, QString* error)
{
    // The refusals come before the preview is stopped, so a refused call leaves the preview and
    // the scene as they were.
    if (clip.samples.empty())
        return fail(error, QObject::tr("This action has no motion to place."));
    if (takeRunning(d))
        return fail(error, QObject::tr("Stop the timeline recording before placing an action."));
    if (d.playing)
        return fail(error, QObject::tr("Stop playback before placing an action."));
    if (!activeLayerUsable(d))
        return fail(error, QObject::tr("There is no layer to draw on."));
    if (d.layers[std::size_t(d.activeLayer)].locked)
        return fail(error, QObject::tr("This layer is locked."));
    setLibraryPreview(d, false, false, -1);

    MotionBinding binding;
    const Figure stick = makeClipStick(d, binding);
    const int fps = previewFps(d);
    const int count = std::min(libraryFrameCount(clip.duration, fps), 2000);
    const int start = std::max(d.playhead, 0);
    const int layer = d.activeLayer;
    // View 0 faces left and view 4 faces right, the same two views that saving an action fills.
    const double yaw = libraryViewYaw(facesLeft ? 0 : 4);
    float legLength = MotionLibrary::instance().legLength();
    // A missing or near-zero leg length is replaced, because buildLibraryDrive relates the clip's
    // size to the stick through this value.
    if (legLength < 0.001f)
        legLength = 0.85f;

    PlacedFrames placed;
    const bool suppressed = d.applyingMotionClip;
    d.applyingMotionClip = true;
    for (int i = 0; i < count; ++i) {
        const int v = start + i;
        auto& frames = d.layers[std::size_t(layer)].frames;
        auto existing = frames.find(v);
        const bool existed = existing != frames.end();
        Frame before;
        // The snapshot is taken before the flag is cleared, so undo brings the flag back too.
        if (existed) {
            before = existing->second;
            existing->second.clipOnlyChange = false;
        } else {
            // An offset above zero means the frame lies inside a stretch held from an earlier key,
            // so a key is inserted there. The call takes no layer, which is why the active layer
            // is set around it and put back.
            if (d.getBaseFrameAndOffset(v, layer, true).second > 0) {
                const int current = d.activeLayer;
                d.activeLayer = layer;
                d.insertKeyframeAtTotalFrame(v);
                d.activeLayer = current;
            }
            // If there is still no key, one is made from the nearest earlier key, so what the
            // layer was showing stays on it. The loop stops at v, and with no earlier key the new
            // one starts empty.
            if (!frames.count(v)) {
                Frame copy;
                for (auto it = frames.begin(); it != frames.end() && it->first < v; ++it)
                    copy = it->second;
                copy.clipOnlyChange = false;
                frames[v] = copy;
            }
        }
        Frame& key = frames[v];
        // Each frame poses a fresh copy of the rest stick, so no pose carries over into the next
        // frame.
        Figure posed = stick;
        const MotionLibrarySample sample = sampleLibraryClip(clip, i / double(fps));
        // A captured clip is placed with its travel, at full strength and without pitch or
        // foreshortening. The library's viewing and speed settings do not affect it.
        const MotionDrive drive =
            buildLibraryDrive(sample, 2, yaw, 0.0, false, 1.0, binding, posed, legLength, nullptr);
        d.applyDriveToFigure(posed, drive);
        // A key copied from the frame before already holds the stick, because the previous pass
        // put it there. It is replaced by id, as appending would leave two sticks on the frame.
        if (Figure* there = key.findFigureMutable(posed.id))
            *there = posed;
        else
            key.figures.push_back(posed);
        d.buildRenderItems(key, layer, posed.id, false);
        refreshPlacedFrame(d, v);
        if (existed) {
            placed.changed.push_back(v);
            placed.before.push_back(before);
            placed.after.push_back(key);
        } else {
            placed.added.push_back(v);
            placed.addedKeys.push_back(key);
        }
    }
    d.applyingMotionClip = suppressed;
    if (placed.empty())
        return fail(error, QObject::tr("The playhead has no frame to draw on."));
    // The binding is stored only once frames have been written, so a placement that produced
    // nothing leaves no mapping behind for a figure that is not there.
    d.motionBindings[stick.id] = binding;
    recordPlacement(d, placed, start);
    refreshPlacedThumbnails(d, layer, placed);
    // The new stick becomes the selection, so the motion panel works on it straight away.
    d.selectedFigures = {stick.id};
    d.setPlayheadAt(start, true, false);
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateProperties();
    d.updateViews(false);
    d.setSceneDirty();
    return true;
}

// ---- saving keyed frames as an action --------------------------------------------------------

namespace {

QString saveActionTitle()
{
    return QObject::tr("Save action");
}

QWidget* saveActionParent(Director& d)
{
    return d.mainWindow ? d.mainWindow->dialogParent() : nullptr;
}

void tellSaveAction(Director& d, const QString& text)
{
    installedUserMessages().showInformation(saveActionParent(d), saveActionTitle(), text);
}

// The dialog: a name, full or upper body, looping. False when cancelled.
bool askSaveAction(Director& d, QString& name, bool& fullBody, bool& loop)
{
    // An installed answer function stands in for the dialog and its result is returned as it is.
    if (d.motion.saveActionAnswer)
        return d.motion.saveActionAnswer(name, fullBody, loop);
    QDialog dialog(saveActionParent(d));
    dialog.setWindowTitle(saveActionTitle());
    auto* form = new QFormLayout(&dialog);
    auto* nameEdit = new QLineEdit(&dialog);
    nameEdit->setPlaceholderText(QObject::tr("Action name"));
    nameEdit->setMinimumWidth(220);
    form->addRow(QObject::tr("Name"), nameEdit);
    auto* body = new QComboBox(&dialog);
    // The item's data carries the full-body flag, so the result does not depend on the translated
    // label or the order of the items.
    body->addItem(QObject::tr("Full body"), true);
    body->addItem(QObject::tr("Upper body"), false);
    body->setToolTip(QObject::tr("Upper body keeps the head, torso, and arms. The legs and the "
                                 "figure's travel are left unchanged."));
    form->addRow(QObject::tr("Body"), body);
    auto* loopBox = new QCheckBox(QObject::tr("Loop"), &dialog);
    loopBox->setChecked(true);
    form->addRow(QString(), loopBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The outputs are written only after acceptance, so a cancelled dialog leaves the caller's
    // values alone.
    name = nameEdit->text();
    fullBody = body->currentData().toBool();
    loop = loopBox->isChecked();
    return true;
}

// Length on the canvas, with the figure's scale applied so that it can be set against distances
// between locations. An unmapped part or one missing from the figure gives 0.
double boundLength(const Figure& figure, const MotionBinding& binding, int part)
{
    const int id = binding.partSegment[std::size_t(part)];
    const int at = id < 0 ? -1 : figure.getSegmentPosition(id);
    return at < 0 ? 0.0 : figure.segments[std::size_t(at)].length * figure.scale;
}

// Reflects an angle left to right and brings it back into the range from -pi to pi. In degrees, 45
// becomes 135, while -90 becomes 270 and then -90 again, so vertical bones stay as they are.
double mirroredAngle(double a)
{
    double m = 3.14159265358979323846 - a;
    while (m > 3.14159265358979323846)
        m -= 2.0 * 3.14159265358979323846;
    while (m < -3.14159265358979323846)
        m += 2.0 * 3.14159265358979323846;
    return m;
}

// A range test, so it relies on the leg parts standing together in the enumeration, from the left
// upper leg to the right foot.
bool legPart(int part)
{
    return part >= MotionPartLeftUpperLeg && part <= MotionPartRightFoot;
}

} // namespace

void Director::saveTimelineAction()
{
    Director& d = *this;
    if (!activeLayerUsable(d))
        return tellSaveAction(d, tr("There is no layer to read."));
    if (layers[std::size_t(activeLayer)].locked)
        return tellSaveAction(d, tr("This layer is locked."));
    const int id = selectedMotionFigureId(d);
    if (id < 0)
        return tellSaveAction(d, tr("Select the figure to save."));
    // The limbs are mapped for the action being saved; an action that is not saved leaves the
    // scene's mapping, and its modified mark, as they were.
    const std::map<int, MotionBinding> bindingsBefore = motionBindings;
    const bool modifiedBefore = sceneModified;
    // Puts the bindings back and takes the modified mark off only if it was set since this save
    // began. An empty text restores silently, as a cancelled dialog needs.
    const auto refuse = [&](const QString& text) {
        motionBindings = bindingsBefore;
        if (!modifiedBefore && sceneModified) {
            sceneModified = false;
            emit updateTitle();
        }
        if (!text.isEmpty())
            tellSaveAction(d, text);
    };
    autoBindSelected(d);
    const MotionBinding* found = selectedBinding(d);
    if (!found || !bindsAPart(*found))
        return refuse(tr("Map this figure's limbs before saving an action."));
    // Copied because refuse replaces the whole map, which would leave a pointer into it dangling.
    const MotionBinding binding = *found;

    std::vector<int> chosen = selectedFrames;
    std::sort(chosen.begin(), chosen.end());
    // Duplicates are dropped before counting, so the same frame selected twice does not pass for
    // two.
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (chosen.size() < 2)
        return refuse(tr("Select the frames that make up the action."));
    std::vector<std::pair<int, Figure>> collected;
    // The whole span is read, not just the chosen frames: choosing 5 and 20 reads 16 frames.
    // Frames where the figure is not held are left out.
    for (int frame = chosen.front(); frame <= chosen.back(); ++frame) {
        const Frame held = motionHeldFrame(d, activeLayer, frame, id);
        if (const Figure* figure = held.findFigure(id))
            collected.emplace_back(frame, *figure);
    }
    if (collected.size() < 2)
        return refuse(tr("That figure is not on enough of the selected frames."));

    QString name;
    bool fullBody = true;
    bool loop = true;
    if (!askSaveAction(d, name, fullBody, loop))
        return refuse(QString());

    const Figure& first = collected.front().second;
    const double left = boundLength(first, binding, MotionPartLeftUpperLeg) +
                        boundLength(first, binding, MotionPartLeftLowerLeg);
    const double right = boundLength(first, binding, MotionPartRightUpperLeg) +
                         boundLength(first, binding, MotionPartRightLowerLeg);
    // With both legs measurable their mean is used, so 185 and 175 give 180. With one leg missing
    // the longer stands alone, because a mean of 185 and 0 would halve the size.
    const double leg = left > 1.0 && right > 1.0 ? (left + right) / 2.0 : std::max(left, right);
    const double libraryLeg = MotionLibrary::instance().legLength();
    // Canvas units per library unit: a leg of 170 against a library leg of 0.85 gives 200. Zero
    // means the size is unknown, and the travel is then not recorded.
    const double scale = leg > 0.0001 && libraryLeg > 0.0001 ? leg / libraryLeg : 0.0;

    const double dx = collected.back().second.location.x() - first.location.x();
    // The facing is inferred from the net movement. A figure that ends more than 4 units to the
    // right counts as facing right; one that stays put or moves left counts as facing left.
    const bool facesRight = dx > 4.0;
    const int drawnView = facesRight ? 4 : 0;
    const int mirrorView = facesRight ? 0 : 4;
    const int fps = previewFps(d);

    MotionLibraryClip clip;
    for (const auto& [frame, figure] : collected) {
        MotionLibrarySample sample;
        // Time comes from the frame number and not from the sample's index, so a skipped frame
        // leaves a gap instead of speeding the action up. At 24 fps, 12 frames after the first is
        // 0.5 seconds.
        sample.time = float(double(frame - collected.front().first) / fps);
        bool torsoStored = false;
        for (int part = 0; part < kMotionPartCount; ++part) {
            if (!fullBody && legPart(part))
                continue;
            const int segmentId = binding.partSegment[std::size_t(part)];
            const int at = segmentId < 0 ? -1 : figure.getSegmentPosition(segmentId);
            if (at < 0)
                continue;
            const double angle = figure.segments[std::size_t(at)].angle;
            sample.angle[drawnView][part] = float(angle);
            sample.angle[mirrorView][part] = float(mirroredAngle(angle));
            sample.angleValid[drawnView][part] = true;
            sample.angleValid[mirrorView][part] = true;
            torsoStored = torsoStored || part == MotionPartTorso;
        }
        // The lower torso angle is stored separately only when both torso parts are mapped and
        // this frame actually supplied the torso.
        if (binding.partSegment[MotionPartTorso] >= 0 &&
            binding.partSegment[MotionPartUpperTorso] >= 0 && torsoStored) {
            const double torso = sample.angle[drawnView][MotionPartTorso];
            sample.lowerTorsoAngle[drawnView] = float(torso);
            sample.lowerTorsoAngle[mirrorView] = float(mirroredAngle(torso));
            sample.lowerTorsoValid[drawnView] = true;
            sample.lowerTorsoValid[mirrorView] = true;
        }
        if (fullBody && scale > 0.0) {
            // Forward is positive whichever way the figure faces: at scale 200, moving 100 to the
            // left while facing left gives 0.5. The vertical offset is negated because y grows
            // downwards and a rise must come out positive.
            const double forward = (figure.location.x() - first.location.x()) / scale;
            sample.rootOffset[0] = float(facesRight ? forward : -forward);
            sample.rootOffset[2] = float(-(figure.location.y() - first.location.y()) / scale);
        }
        clip.samples.push_back(sample);
    }
    // The whole clip's travel is the last sample's forward offset. It can be copied into the
    // samples only after all of them have been collected.
    const float travel = clip.samples.back().rootOffset[0];
    for (MotionLibrarySample& sample : clip.samples)
        sample.travel[0] = travel;
    clip.duration = clip.samples.back().time;
    if (clip.duration <= 0.0f)
        clip.duration = float(1.0 / fps);

    QString error;
    if (!MotionLibrary::instance().storeCaptured(clip, name, QString(), loop, false, QString(),
                                                 &error)) {
        // The scene is restored before the message opens, and with an empty text, so the user sees
        // only the warning that carries the library's error.
        refuse(QString());
        installedUserMessages().showWarning(saveActionParent(d), saveActionTitle(), error);
        return;
    }
    // On success the bindings are not restored, so a mapping filled in automatically for this save
    // stays with the figure.
    if (motionPanel)
        motionPanel->reloadActionLibrary();
    tellSaveAction(d, tr("Saved to your library."));
}
