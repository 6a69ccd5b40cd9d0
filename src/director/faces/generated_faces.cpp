// Generated faces in the scene: a generated mouth drawn onto the timeline from lip-sync cues, the
// mouth and eye clips that replace a segment's content, and the four basic shapes made from one
// drawn mouth. Every change is one undo step; a failure changes nothing.
#include "director/faces/generated_faces.h"
#include "director/motion/motion_queries.h"

#include "director/clips/clip_pose.h"
#include "director/core/director.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "face/generated_eye_clip.h"
#include "face/mouth_setup_rules.h"
#include "face/mouth_strokes.h"
#include "geometry/utilities.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

// Looks text up in the "Director" context. The literals passed in are marked with
// QT_TRANSLATE_NOOP under that same context, and a different context on either side would leave
// the messages untranslated.
QString facesTr(const char* text)
{
    return QCoreApplication::translate("Director", text);
}

// Returns false on every path, so a failing caller can set its message and leave in one statement.
// A null `error` means the caller doesn't want the text.
bool facesFail(QString* error, const char* text)
{
    if (error)
        *error = facesTr(text);
    return false;
}

bool facesLayerValid(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

// Averages the two poses field by field. The result is filled by position, so the order here has
// to follow the order in which MouthPose declares its fields.
MouthPose halfwayPose(const MouthPose& a, const MouthPose& b)
{
    const auto mid = [](double x, double y) { return (x + y) / 2.0; };
    return MouthPose{mid(a.open, b.open),         mid(a.smile, b.smile),   mid(a.round, b.round),
                     mid(a.smirk, b.smirk),       mid(a.tongue, b.tongue), mid(a.press, b.press),
                     mid(a.lowerLip, b.lowerLip), mid(a.wide, b.wide)};
}

// Finds the segment by ids inside one key. The pointer leads into the frame's own segment list, so
// it goes stale once that list grows or shrinks. `figureOut` is written on success and left
// untouched otherwise.
Segment* facesSegment(Frame& frame, int figureId, int segmentId, Figure** figureOut = nullptr)
{
    Figure* figure = frame.findFigureMutable(figureId);
    if (!figure)
        return nullptr;
    const int at = figure->getSegmentPosition(segmentId);
    if (at < 0)
        return nullptr;
    if (figureOut)
        *figureOut = figure;
    return &figure->segments[static_cast<std::size_t>(at)];
}

// The last content key at or before the frame; null when there is none.
const Frame* heldContentKey(const Director& d, int layer, int frame)
{
    // The layer index is used unchecked, so callers validate it first. upper_bound gives the first
    // key after `frame`; walking back from there passes over keys that change just the clips and
    // stops at one with content.
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    for (auto it = frames.upper_bound(frame); it != frames.begin();) {
        --it;
        if (!it->second.clipOnlyChange)
            return &it->second;
    }
    return nullptr;
}

// What the frame shows: the in-between inside the layer, the held content after its last key.
std::optional<Frame> contentShownAt(const Director& d, int layer, int frame)
{
    const Frame* held = heldContentKey(d, layer, frame);
    if (!held)
        return std::nullopt;
    // `held` points into the layer's map, so the frame is built as a separate value: later steps
    // may add keys or alter it without touching the layer.
    Frame shown =
        frame < d.getTotalLayerFrameCount(layer) ? d.getFinalFrame(frame, layer, true) : *held;
    // The key made of it goes on showing the clips as the keys and diamonds set them there.
    keepWhatTheFrameShows(d, layer, frame, shown);
    return shown;
}

// The keys of a generated mouth: every cue `mouthPoseForCue` knows, stretched onto the sound's
// body, a later cue on the same frame replacing the earlier one.
std::vector<GeneratedMouthKey> generatedMouthKeys(const Director::LipSyncCues& cues,
                                                  bool openClosed, int start, int body)
{
    // The cues' own length is the last cue frame above 1, less one, because tool frames count from
    // 1. Cues at 1, 13 and 25 give 24. Starting at 1 keeps the division below valid when no cue
    // lies past frame 1.
    int datDuration = 1;
    for (auto it = cues.rbegin(); it != cues.rend(); ++it) {
        if (it->first > 1) {
            datDuration = it->first - 1;
            break;
        }
    }
    std::vector<GeneratedMouthKey> keys;
    for (const auto& [toolFrame, name] : cues) {
        // A name mouthPoseForCue doesn't know makes no key, so the previous pose runs on through
        // it. Its frame still counted towards the length measured above.
        const QString cue = name.trimmed().toLower();
        MouthPose pose;
        if (!mouthPoseForCue(cue, &pose))
            continue;
        // In open/closed mode just the first field is kept: 0.0 for a closed cue, 0.85 for the
        // others. The remaining fields fall back to their defaults.
        if (openClosed)
            pose = MouthPose{mouthCueIsClosed(cue) ? 0.0 : 0.85};
        // With a cue length of 24 and a body of 48, the cue at 13 lands 12 * 48 / 24 = 24 frames
        // into the sound. Tool frames below 1 are treated as 1, the sound's start.
        const double off = (std::max(1, toolFrame) - 1) * double(body) / double(datDuration);
        // The upper clamp is `body`, not body - 1, so the last cue can land on the frame just past
        // the sound. The pose track stops before that frame.
        const int frame = start + std::clamp(int(std::lround(off)), 0, body);
        // Rounding can put neighbouring cues on one frame when the sound is shorter than the cue
        // length. Overwriting the last pose keeps key frames strictly rising, which
        // generatedMouthTrack depends on.
        if (!keys.empty() && keys.back().frame == frame)
            keys.back().pose = pose;
        else
            keys.push_back({frame, pose});
    }
    return keys;
}

// Every clip id the segments of the layers show.
void collectShownClips(const std::vector<Layer>& layers, std::vector<int>& out)
{
    // Ids are appended as found, repeats included; removeReplacedClips filters them. A negative id
    // means the segment shows no clip.
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            for (const Figure& figure : frame.figures)
                for (const Segment& segment : figure.segments)
                    if (segment.segGroupId >= 0)
                        out.push_back(segment.segGroupId);
}

bool layersShowClip(const std::vector<Layer>& layers, int clipId)
{
    // Hidden layers and keys at any frame count too, since a clip they show must still exist when
    // they come into view.
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            for (const Figure& figure : frame.figures)
                for (const Segment& segment : figure.segments)
                    if (segment.segGroupId == clipId)
                        return true;
    return false;
}

// Whether anything but the clips themselves still needs the clip: the clip being edited, a
// segment on the stage or in the scene layers set aside, a character part, another clip.
bool replacedClipStillUsed(const Director& d, int clipId, int newClipId)
{
    // The new clip counts as used from the start, so the clean-up can't delete what the segments
    // were just pointed at.
    if (clipId == newClipId || (d.editingClip && d.editedClipGroupId == clipId))
        return true;
    if (layersShowClip(d.layers, clipId))
        return true;
    // While a clip or a character is being edited, `layers` isn't the whole picture: the scene's
    // own layers sit in mainLayers() and may still show this clip.
    if ((d.editingClip || d.characterWorkspaceActive) && layersShowClip(d.mainLayers(), clipId))
        return true;
    for (const Character& character : d.characters)
        for (const CharacterPart& part : character.parts)
            if (part.groupId == clipId)
                return true;
    // The clip's references to itself are left out, otherwise they alone would keep it in the
    // list.
    for (const Group& clip : d.groups)
        if (clip.id != clipId && clip.referencesGroup(clipId))
            return true;
    return false;
}

// Deletes the clips the switched segments showed that nothing uses any more. With `nested`, the
// clips a deleted clip showed are examined in turn.
void removeReplacedClips(Director& d, std::vector<int> work, int newClipId, bool nested)
{
    // The work list holds one entry per switched key, so the same id often comes up several times.
    // `seen` lets each id through once, which also ends the walk when clips refer to one another.
    std::set<int> seen;
    while (!work.empty()) {
        const int id = work.back();
        work.pop_back();
        if (id < 0 || !seen.insert(id).second)
            continue;
        // The position is looked up afresh for each id because every erase shifts the clips behind
        // it.
        const int at = d.getGroupPosition(id);
        if (at < 0 || replacedClipStillUsed(d, id, newClipId))
            continue;
        // The clip is moved out before the erase so its layers can still be read for nested ids.
        // With it gone from the list, its own references no longer make those nested clips look
        // used.
        const Group removed = std::move(d.groups[static_cast<std::size_t>(at)]);
        d.groups.erase(d.groups.begin() + at);
        if (nested)
            collectShownClips(removed.layers, work);
    }
}

// The segment in every key of the active layer that holds it, switched to show the new clip.
struct SwitchedKeys
{
    // The two lists run in parallel: before[i] is a full copy of the frame at keys[i], taken
    // before the switch, and undo restores from it.
    std::vector<int> keys;
    std::vector<Frame> before;
};

SwitchedKeys keysHolding(const Director& d, int layer, int figureId, int segmentId)
{
    // Keys that change just the clips are collected as well, so every key holding the segment ends
    // up showing the same new clip. This has to run before the segments are altered.
    SwitchedKeys found;
    for (const auto& [key, frame] : d.layers[static_cast<std::size_t>(layer)].frames) {
        const Figure* figure = frame.findFigure(figureId);
        if (figure && figure->getSegmentPosition(segmentId) >= 0) {
            found.keys.push_back(key);
            found.before.push_back(frame);
        }
    }
    return found;
}

// The segment of the active layer's current key, when the clip builders may act on it.
const Segment* clipBuilderSegment(const Director& d, int figureId, int segmentId)
{
    // A key must sit exactly on the current frame; a held or in-between drawing isn't enough. The
    // returned pointer leads into the layer's map and is meant for reading values before the
    // switch starts.
    if (!facesLayerValid(d, d.activeLayer))
        return nullptr;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto key = frames.find(d.currentFrame);
    if (frames.empty() || key == frames.end())
        return nullptr;
    const Figure* figure = key->second.findFigure(figureId);
    if (!figure)
        return nullptr;
    const int at = figure->getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &figure->segments[static_cast<std::size_t>(at)];
}

// Points every collected key's segment at the new clip, then records the keys and the clip list
// as one step.
void switchSegmentsToClip(Director& d, SwitchedKeys& switched, int figureId, int segmentId,
                          int clipId, int clipFrame, const std::vector<Group>& groupsBefore,
                          bool nestedRemoval)
{
    // The active layer must be the one keysHolding searched. The keys and the segment are then
    // known to exist, which is why at() and the facesSegment result are used below without a
    // check.
    const int layer = d.activeLayer;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    std::vector<int> replaced;
    std::vector<Frame> after;
    Utilities& u = Utilities::instance();
    for (int key : switched.keys) {
        Frame& frame = frames.at(key);
        Figure* figure = nullptr;
        Segment* segment = facesSegment(frame, figureId, segmentId, &figure);
        // The old clip id is noted before it is overwritten, since it is the one trace of which
        // clips may have become unused. Segments without a clip contribute a negative id, which
        // the removal skips.
        replaced.push_back(segment->segGroupId);
        segment->segGroupId = clipId;
        segment->segGroupFrame = clipFrame;
        // Any image group and drawn strokes are dropped so that nothing of the old content remains
        // beside the clip.
        segment->imageGroupId = -1;
        segment->drawingStrokes.clear();
        segment->imageStartPoint = QPointF(0.5, 0.0);
        segment->imageEndPoint = QPointF(0.5, 1.0);
        // The rubber chain test looks at the whole figure, which is why facesSegment hands the
        // figure back along with the segment.
        segment->thickness =
            (segment->bendy || u.segmentIsRubberChainMember(*figure, *segment)) ? 1.0 : 0.0;
        // Render items are built after the fields above are set, and the frame is copied after
        // that, so redo brings back a finished frame.
        d.buildRenderItems(frame, layer, figureId, false);
        after.push_back(frame);
    }
    // Unused clips go before the clip list is recorded, so the removal belongs to the same undo
    // step. Undoing returns them through `groupsBefore`, which callers must copy before appending
    // the new clip.
    removeReplacedClips(d, replaced, clipId, nestedRemoval);

    Undo& undo = Undo::instance();
    undo.addChangedFramesUndo(switched.keys, switched.before, after, layer, -1, QPointF(),
                              QPointF());
    // Follows addChangedFramesUndo because it adds the clip lists to the step that call opened.
    undo.addGroups(groupsBefore, d.groups);
    for (int key : switched.keys)
        d.updateThumbnail(key);
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.setSceneDirty();
}

// The control-point box of every drawing stroke in the figures.
QRectF drawnPointBox(const std::vector<Figure>& figures, bool* any)
{
    // Control points count, so the box can be larger than the visible curves; hole contours and
    // stroke thickness don't. Without a stroke point the result is an empty box at the origin and
    // `any` is false.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    *any = false;
    const auto add = [&](const QPointF& p) {
        // The first point sets both corners. Starting from the zeros instead would stretch the box
        // to the origin whenever the drawing lies away from it.
        if (!*any) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            *any = true;
            return;
        }
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    };
    for (const Figure& figure : figures)
        for (const Segment& segment : figure.segments)
            for (const DrawingStroke& stroke : segment.drawingStrokes)
                for (const ThickCubic& c : stroke.curves) {
                    add(c.p0);
                    add(c.cp1);
                    add(c.cp2);
                    add(c.p3);
                }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

} // namespace

// ---- the generated mouth's pose track --------------------------------------------------------

std::vector<MouthPose> generatedMouthTrack(const std::vector<GeneratedMouthKey>& keys, int first,
                                           int end, int hold)
{
    std::vector<MouthPose> track;
    if (keys.empty() || end <= first)
        return track;
    const int held = std::clamp(hold, 1, 3);
    track.reserve(static_cast<std::size_t>(end - first));
    std::size_t j = 0;
    std::size_t shown = 0;
    int lastChange = first;
    for (int i = first; i < end; ++i) {
        // Moves j to the last key at or before i. It is a loop because the track may start well
        // into the sound, with several keys already past.
        while (j + 1 < keys.size() && keys[j + 1].frame <= i)
            ++j;
        if (hold > 1) {
            // The first frame shows the key in force there at once, without waiting out a hold.
            if (i == first) {
                shown = j;
                lastChange = i;
            } else if (shown != j && i - lastChange >= held) {
                // Picks the next pose after a hold, passing over keys whose successor began at
                // least `held` frames ago. With a key on every frame from 0 and a hold of 2,
                // frames 0 to 7 show keys 0, 0, 1, 1, 2, 2, 4, 4: at frame 6, key 4 began at 6 -
                // 2, so key 3 is skipped. The k < j test keeps k + 1 inside the list.
                std::size_t k = shown + 1;
                while (k < j && keys[k + 1].frame <= i - held)
                    ++k;
                shown = k;
                lastChange = i;
            }
            track.push_back(keys[shown].pose);
        } else if (j > 0 && i == keys[j].frame) {
            // With closed (open 0) at frame 10 and open (0.85) at 14, frame 14 shows 0.425 and
            // frame 15 the full 0.85. A key followed by another on the very next frame is
            // therefore seen just as a blend.
            track.push_back(halfwayPose(keys[j - 1].pose, keys[j].pose));
        } else {
            track.push_back(keys[j].pose);
        }
    }
    return track;
}

// ---- the dialogs' hooks ----------------------------------------------------------------------

FaceDialogOpener& createMouthDialogOpener()
{
    // Created on the first call and shared by later ones. The interface installs its window by
    // assigning through the returned reference.
    static FaceDialogOpener opener;
    return opener;
}

FaceDialogOpener& createEyesDialogOpener()
{
    static FaceDialogOpener opener;
    return opener;
}

MouthWindowOpener& mouthWindowOpener()
{
    static MouthWindowOpener opener;
    return opener;
}

namespace {
// Counts document replacements. It keeps two stages from comparing equal when a new document
// happens to reuse the old one's clip and character ids.
quint64 faceDocumentSerial = 0;
} // namespace

// The values are listed by position and must follow the member order of FaceStage. Several
// neighbours are plain ints or bools, so swapping two would still compile.
FaceStage currentFaceStage(const Director& d)
{
    return {faceDocumentSerial,         d.editingClip,       d.editedClipGroupId,
            d.characterWorkspaceActive, d.activeCharacterId, d.activeCharacterPart};
}

FaceDialogsCloser& faceDialogsCloser()
{
    static FaceDialogsCloser closer;
    return closer;
}

void faceDialogsDocumentReplaced()
{
    // Raised before the windows are closed, so a stage captured earlier already differs from the
    // current one while the closer runs.
    ++faceDocumentSerial;
    // Calling an empty std::function throws, so the closer is tested first; without an interface
    // nothing has been installed.
    if (faceDialogsCloser())
        faceDialogsCloser()();
}

// The clip builders read the layer and key from activeLayer and currentFrame, so those are pointed
// at the request for the length of the call. The request's values aren't checked here. The views
// are refreshed last, once the user's own layer and frame are back, because a refresh inside
// `build` saw the captured ones.
void runOnCapturedKey(Director& d, const FaceDialogRequest& request,
                      const std::function<void()>& build)
{
    const int layer = d.activeLayer;
    const int key = d.currentFrame;
    d.activeLayer = request.layer;
    d.currentFrame = request.keyFrame;
    build();
    d.activeLayer = layer;
    d.currentFrame = key;
    d.updateViews(false);
}

// ---- Director ----------------------------------------------------------------------------------

bool Director::applyLipSyncGeneratedMouth(const LipSyncCues& cues, bool openClosed, int soundId,
                                          int fromAbs, GeneratedMouthStyle style,
                                          const GeneratedMouthLook& look, int hold, QString* error)
{
    int figureId = -1;
    int segmentId = -1;
    // This and the checks that follow run before the layer is touched, so a failure up to the
    // snapshot has nothing to restore.
    if (!lipSyncMouthTarget(&figureId, &segmentId) || figureId < 0 || segmentId < 0)
        return facesFail(
            error,
            QT_TRANSLATE_NOOP("Director", "Select the segment the mouth should be drawn on."));
    if (cues.size() < 2)
        return facesFail(error,
                         QT_TRANSLATE_NOOP("Director", "Rhubarb produced no usable mouth cues."));
    const SoundClip* sound = soundClips.find(soundId);
    if (!sound)
        return facesFail(error, QT_TRANSLATE_NOOP("Director", "Selected sound clip is missing."));
    const int layer = activeLayer;
    if (!facesLayerValid(*this, layer))
        return facesFail(error, QT_TRANSLATE_NOOP("Director", "Invalid layer for lip sync."));
    const int start = sound->start;
    const int body = soundClipBodyDurationFrames(soundId);
    if (body <= 0)
        return facesFail(error, QT_TRANSLATE_NOOP("Director", "Selected sound has zero duration."));
    // One past the sound's last frame; the loops below stop before it.
    const int end = start + body;
    const std::vector<GeneratedMouthKey> keys = generatedMouthKeys(cues, openClosed, start, body);
    if (keys.empty())
        return facesFail(error,
                         QT_TRANSLATE_NOOP("Director", "Rhubarb produced no usable mouth cues."));
    // Writing begins at the latest of frame 0, the requested frame and the first key. A sound at
    // 20 with a body of 48 and a request from 30 writes frames 30 to 67. Including the first key
    // guarantees a pose for `first`, as generatedMouthTrack requires.
    const int first = std::max({0, fromAbs, keys.front().frame});
    if (first >= end)
        return facesFail(
            error, QT_TRANSLATE_NOOP("Director",
                                     "No lip sync frames fall at or after the current frame."));

    // Serves twice: as the undo state when the run succeeds and as the source for putting the
    // layer back when nothing could be written.
    const LayerMapSnapshot before = captureLayerMapSnapshot(layer);
    GeneratedMouthLook clamped = look;
    clampGeneratedMouthLook(clamped);
    const std::vector<MouthPose> track = generatedMouthTrack(keys, first, end, hold);

    // What every frame showed before this run added keys: a new key changes the in-betweens
    // after it.
    std::vector<std::optional<Frame>> shown(track.size());
    {
        const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
        for (int i = first; i < end; ++i) {
            // A frame that has its own content key needs no copy; its entry stays empty and a null
            // pointer is passed on for it below.
            const auto at = frames.find(i);
            if (at == frames.end() || at->second.clipOnlyChange)
                shown[static_cast<std::size_t>(i - first)] = contentShownAt(*this, layer, i);
        }
    }

    Utilities& u = Utilities::instance();
    std::vector<int> written;
    for (int i = first; i < end; ++i) {
        const auto& was = shown[static_cast<std::size_t>(i - first)];
        // May add a key to the layer, which is why the shown content was gathered for the whole
        // range beforehand. A frame that yields no key or no mouth segment is skipped and the run
        // goes on.
        Frame* key = motionContentKey(*this, layer, i, figureId, was ? &*was : nullptr);
        if (!key)
            continue;
        Figure* figure = nullptr;
        Segment* mouth = facesSegment(*key, figureId, segmentId, &figure);
        if (!mouth)
            continue;
        const MouthPose& pose = track[static_cast<std::size_t>(i - first)];
        mouth->segGroupId = -1;
        mouth->imageGroupId = -1;
        QList<QPointF> outer;
        QList<QPointF> inner;
        // The contour style is the one that needs outlines computed here. For the others both
        // lists stay empty and the pose itself is passed along.
        if (style == GeneratedMouthContour)
            buildMouthContours(pose, outer, inner, 1.0, 1.0);
        applyGeneratedMouthToSegment(*mouth, outer, inner, style, pose, clamped);
        // Rebuilt last, since the render item is made from the segment's new content.
        mouth->renderItem = u.getRenderItem(*figure, *mouth);
        written.push_back(i);
    }
    invalidateFinalFrameCache();
    // Keys may have been added even though no mouth was written, for instance where the figure
    // lacks the segment. Refilling the map from the snapshot removes them, so the failure leaves
    // no trace. One written frame is enough to count as success.
    if (written.empty()) {
        auto& frames = layers[static_cast<std::size_t>(layer)].frames;
        frames.clear();
        for (std::size_t i = 0; i < before.keys.size(); ++i)
            frames.emplace(before.keys[i], before.frames[i]);
        return facesFail(
            error,
            QT_TRANSLATE_NOOP("Director", "Could not write the mouth onto the selected figure."));
    }
    commitLayerMapReplaceUndo(layer, before);
    // Four thumbnails an event-loop turn, as after a take: every frame of the sound, keys made
    // where the figure has no mouth segment included.
    QTimer::singleShot(
        0, this, [this, layer, first, end] { refreshMotionThumbnails(layer, first, end - 1); });
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
    return true;
}

bool Director::createMouthClip(int figureId, int segmentId, GeneratedMouthStyle style,
                               const GeneratedMouthLook& look)
{
    if (style == GeneratedMouthContour)
        return false;
    const Segment* segment = clipBuilderSegment(*this, figureId, segmentId);
    if (!segment)
        return false;
    // The length is copied out while the segment is still untouched. The floor of 1 gives a
    // zero-length segment a clip with a real size.
    const double length = std::max(1.0, segment->length);
    SwitchedKeys switched = keysHolding(*this, activeLayer, figureId, segmentId);
    // Copied before the clip is appended, so undo takes the new clip out again.
    const std::vector<Group> groupsBefore = groups;

    Utilities& u = Utilities::instance();
    Figure mouthFigure;
    // One figure id and one segment id serve all the shapes, so every frame of the clip holds the
    // same figure in a different pose.
    mouthFigure.id = u.getNextFigureId();
    const int mouthSegmentId = u.getNextSegmentId(mouthFigure);
    Group clip;
    clip.id = getNextGroupId();
    clip.name = facesTr(QT_TRANSLATE_NOOP("Director", "Mouth"));
    clip.x = 0.0;
    clip.y = 0.0;
    clip.length = length;
    clip.width = length;
    // The handles run along the middle of the square from edge to edge, matching the image start
    // and end points that switchSegmentsToClip gives the segment.
    clip.handleStart = QPointF(0.5, 0.0);
    clip.handleEnd = QPointF(0.5, 1.0);
    Layer clipLayer;
    clipLayer.name = QStringLiteral("Layer 1");
    clip.mouthSetup.configured = true;
    clip.mouthSetup.kind = MouthSetupKind::Cues;
    clip.mouthSetup.shapeSet = 0;

    GeneratedMouthLook clamped = look;
    clampGeneratedMouthLook(clamped);
    // The ink box has a floor of 24 a side: a segment 10 long gets a 24 by 24 box, one 100 long
    // gets 100 by 100. The strokes are still generated for the real length.
    const double ink = std::max(24.0, length);
    for (int i = 0; i < kMouthClipShapeCount; ++i) {
        const MouthClipShape& row = mouthClipShapes[i];
        // The row index is also the clip frame, so the table's order fixes which frame each cue
        // shows. Reordering the rows also changes what frame 9, passed to the switch below,
        // displays.
        clip.mouthSetup.cueFrames[QString::fromUtf8(row.setupKey)] = i;
        MouthPose pose;
        mouthPoseForCue(QString::fromUtf8(row.poseCue), &pose);
        Segment drawn;
        drawn.id = mouthSegmentId;
        drawn.angle = M_PI / 2.0;
        drawn.length = length;
        drawn.buildLocation();
        drawn.thickness = 0.0;
        drawn.imageStartPoint = QPointF(0.5, 0.0);
        drawn.imageEndPoint = QPointF(0.5, 1.0);
        drawn.inkLocalSpace = true;
        drawn.inkRestBounds = QRectF(0.0, 0.0, ink, ink);
        drawn.drawingStrokes = generatedMouthStrokes(style, pose, clamped, length);
        Figure figure = mouthFigure;
        // Offsets the figure by half the segment's length: 80 long gives y = -40.
        figure.setLocation(QPointF(0.0, -length / 2.0));
        figure.segments.push_back(drawn);
        Frame frame;
        frame.figures.push_back(figure);
        clipLayer.frames[i] = frame;
    }
    clip.layers.push_back(clipLayer);
    const int clipId = clip.id;
    // The clip joins the list before the switch, because the switched segments refer to it by id
    // and the list recorded for undo must contain it.
    groups.push_back(clip);

    // The segments start on clip frame 9, so the shape table needs at least ten rows. The false
    // leaves clips nested in a removed clip alone.
    switchSegmentsToClip(*this, switched, figureId, segmentId, clipId, 9, groupsBefore, false);
    return true;
}

bool Director::createEyesClip(int figureId, int segmentId, EyeStyle style, EyePlacement placement,
                              const GeneratedEyeLook& look)
{
    const Segment* segment = clipBuilderSegment(*this, figureId, segmentId);
    if (!segment)
        return false;
    const double length = std::max(1.0, segment->length);
    SwitchedKeys switched = keysHolding(*this, activeLayer, figureId, segmentId);
    const std::vector<Group> groupsBefore = groups;

    GeneratedEyeLook clamped = look;
    clamped.clampSettings();
    const int clipId = getNextGroupId();
    const int eyeFigureId = Utilities::instance().getNextFigureId();
    Group clip;
    // The builder fills the clip first; id and name are set afterwards, so they hold whatever the
    // builder writes.
    buildGeneratedEyeClip(clip, eyeFigureId, length, style, clamped,
                          placement == EyePlacement::Pair);
    clip.id = clipId;
    clip.name = facesTr(QT_TRANSLATE_NOOP("Director", "Eyes"));
    groups.push_back(clip);

    // Starts on frame 0. Unlike the mouth builder, it also examines the clips that a removed clip
    // was showing.
    switchSegmentsToClip(*this, switched, figureId, segmentId, clipId, 0, groupsBefore, true);
    return true;
}

bool Director::generateBuiltinMouth(int clipId, int variant, QString* error)
{
    const int at = getGroupPosition(clipId);
    if (at < 0)
        return facesFail(
            error,
            QT_TRANSLATE_NOOP(
                "Director",
                "Built-in mouths need a vector clip. An image mouth has no points to move."));
    Group& clip = groups[static_cast<std::size_t>(at)];
    if (clip.layers.empty() || !clip.hasPoses())
        return facesFail(error, QT_TRANSLATE_NOOP("Director", "This clip has no drawings."));

    // Each layer's drawing at frame 0, warped within its own layer; the box spans them all.
    std::vector<std::pair<std::size_t, Frame>> drawings;
    std::vector<Figure> allFigures;
    for (std::size_t l = 0; l < clip.layers.size(); ++l) {
        const Layer& layer = clip.layers[l];
        // Hidden layers neither widen the box nor receive shape keys.
        if (!layer.visible)
            continue;
        const Frame* key = layer.getActiveFrame(0);
        if (!key)
            continue;
        Frame drawing;
        // Just the figures are carried over; the frame's other settings start from their defaults.
        // The layer index is stored beside the drawing so each shape returns to the layer it came
        // from.
        drawing.figures = key->figures;
        allFigures.insert(allFigures.end(), key->figures.begin(), key->figures.end());
        drawings.emplace_back(l, std::move(drawing));
    }
    // Keys on hidden layers only (or none shown at frame 0) leave the clip nothing drawn to bend:
    // that is a clip without drawings, not a drawing without points.
    if (drawings.empty())
        return facesFail(error, QT_TRANSLATE_NOOP("Director", "This clip has no drawings."));
    bool any = false;
    const QRectF box = drawnPointBox(allFigures, &any);
    if (!any || (box.width() < 1.0 && box.height() < 1.0))
        return facesFail(error, QT_TRANSLATE_NOOP("Director", "This mouth has no points to move."));

    const QPointF c = box.center();
    // The half sizes divide the coordinates below, so the floor of 1 avoids a division by zero for
    // a flat drawing.
    const double hw = std::max(box.width() / 2.0, 1.0);
    const double hh = std::max(box.height() / 2.0, 1.0);
    const double teethWidth = std::max(0.08 * hh, 1.0);
    const double roundReach = variant == 2 ? 0.85 : 0.4675;
    const std::vector<Group> groupsBefore = groups;
    // Read once before any shape is added, because the new keys are placed from it and the roles
    // are set on the same frames.
    const int duration = std::max(clip.duration(), 1);

    const auto warp = [&](int shape, QPointF& p) {
        // Position relative to the box: 0 at the centre, 1 or -1 at its edges. Points outside it,
        // such as those of holes the box didn't count, are limited to 1.2.
        const double ux = std::clamp((p.x() - c.x()) / hw, -1.2, 1.2);
        const double uy = std::clamp((p.y() - c.y()) / hh, -1.2, 1.2);
        switch (shape) {
        case 0:
            // The shift in y grows with the square of the distance from the centre, so the middle
            // stays and the corners move. With hw 50 and hh 20, a corner at (50, 0) from the
            // centre goes to (54, 8.4).
            p += QPointF(0.08 * hw * ux, 0.42 * hh * ux * ux);
            break;
        case 1:
            // Stretches the half with the smaller y and leaves the other in place. With hh 20, a
            // point at -20 from the centre goes to -32.4.
            if (uy < 0)
                p.ry() += 0.62 * hh * uy;
            break;
        case 2: {
            // Brings points to one relative distance from the centre, forming an ellipse with the
            // box's proportions. The floor of 0.2 avoids dividing by zero and keeps inner points
            // further in: at ux 0.1, uy 0 the scale is 0.4675 / 0.2, about 2.34, so the point
            // lands at about 0.23.
            const double scale = roundReach / std::max(std::sqrt(ux * ux + uy * uy), 0.2);
            p = c + scale * QPointF(ux * hw, uy * hh);
            break;
        }
        default:
            // Keeps 22 percent of the height around the centre line: with hh 20, a point 20 away
            // ends 4.4 away. Widths don't change.
            p.setY(c.y() + 0.22 * hh * uy);
            break;
        }
    };
    const auto warpSpans = [&](int shape, std::vector<ThickCubic>& spans) {
        // The warp depends on a point's position alone, so where one span ends and the next begins
        // on the same point, the two stay joined.
        for (ThickCubic& span : spans) {
            warp(shape, span.p0);
            warp(shape, span.cp1);
            warp(shape, span.cp2);
            warp(shape, span.p3);
        }
    };

    // Declared outside both loops so that one segment in the whole clip gets the teeth, however
    // many layers and figures are drawn.
    bool teethAdded = false;
    for (int shape = 0; shape < 4; ++shape) {
        for (const auto& [layerIndex, drawing] : drawings) {
            // Each shape starts from the untouched drawing. Warping the previous result instead
            // would pile the shapes on top of one another.
            Frame copy = drawing;
            for (Figure& figure : copy.figures)
                for (Segment& segment : figure.segments)
                    for (DrawingStroke& stroke : segment.drawingStrokes) {
                        warpSpans(shape, stroke.curves);
                        // Holes take the same warp as the outline, or they would stay behind while
                        // the stroke around them moves.
                        for (auto& hole : stroke.holeContours)
                            warpSpans(shape, hole);
                    }
            if (shape == 1 && variant == 1 && !teethAdded) {
                for (Figure& figure : copy.figures) {
                    for (Segment& segment : figure.segments) {
                        if (teethAdded || segment.drawingStrokes.empty())
                            continue;
                        // With hw 50 and hh 20 the line runs from -21 to 21 at 3.6 from the
                        // centre. It is placed after the warp, in the half that the open shape
                        // leaves still.
                        const QPointF from(c.x() - 0.42 * hw, c.y() + 0.18 * hh);
                        const QPointF to(c.x() + 0.42 * hw, c.y() + 0.18 * hh);
                        DrawingStroke teeth;
                        ThickCubic span;
                        // Control points set on the end points make the cubic a straight line.
                        span.p0 = span.cp1 = from;
                        span.p3 = span.cp2 = to;
                        teeth.curves.push_back(span);
                        teeth.color = QColor(245, 245, 245);
                        teeth.hasColor = true;
                        teeth.thickness = teethWidth;
                        teeth.hasThickness = true;
                        teeth.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
                        segment.drawingStrokes.push_back(teeth);
                        teethAdded = true;
                    }
                }
            }
            // Shapes take the four frames from the old duration on: a clip of 5 frames gets them
            // on 5, 6, 7 and 8. The existing drawings remain as they were.
            clip.layers[layerIndex].frames[duration + shape] = std::move(copy);
        }
    }

    MouthSetup& setup = clip.mouthSetup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Roles;
    // Frame 0, the drawing the shapes were made from, becomes the rest mouth unless a frame
    // already has that role.
    if (setup.frameWithRole(MouthRole::Rest) < 0)
        setup.setRole(0, MouthRole::Rest);
    // The order must match the cases in `warp`: entry k names the role of the drawing at duration
    // + k.
    const int roles[4] = {MouthRole::Smile, MouthRole::Open, MouthRole::Round, MouthRole::Closed};
    for (int k = 0; k < 4; ++k) {
        // Several frames may hold one role, for example after an earlier run, so each is set to
        // Unused until none is found. The old drawings stay in the clip.
        for (int held = setup.frameWithRole(roles[k]); held >= 0;
             held = setup.frameWithRole(roles[k]))
            setup.setRole(held, MouthRole::Unused);
        setup.setRole(duration + k, roles[k]);
    }

    // A step of its own: the clip list alone changes.
    Undo& undo = Undo::instance();
    // Empty frame lists open a step without layer changes, and addGroups then has a step to attach
    // the clip lists to.
    undo.addChangedFramesUndo({}, {}, {}, activeLayer, -1, QPointF(), QPointF());
    undo.addGroups(groupsBefore, groups);
    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->repaintCanvas();
    updateViews(false);
    return true;
}
