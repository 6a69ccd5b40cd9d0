// Joining a figure into another figure at a point of it, and ripping a branch off a figure into
// a new figure, with everything that referred to the moved points following them.

#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_scene.h"

#include "model/figure.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/following_diamonds.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

using namespace geometry_edit;

namespace {

double mergeManhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// Figures of the frame other than `except` attached to `host` at `segment` move to `newHost`
// at `newSegment`.
void repointAttachments(Frame& frame, int except, int host, int segment, int newHost,
                        int newSegment)
{
    for (Figure& f : frame.figures)
        if (f.id != except && f.attachedFigure == host && f.attachedSegment == segment) {
            f.attachedFigure = newHost;
            f.attachedSegment = newSegment;
        }
}

// The target refuses the join when it hangs below the joined figure, directly or through other
// figures: the join would leave the two attached to each other.
bool targetHangsBelow(const Frame& frame, int targetId, int joinedId)
{
    return hangsBelow(frame, targetId, joinedId);
}

// Each polyfill of `piece`, a part cut from `whole`, is drawn where its marker stood among the
// bones that went with it; a polyfill without a marker draws where it did, above them all.
void placeCutPolyfills(const Figure& whole, Figure& piece)
{
    std::vector<int> pieceBones;
    for (const Segment& e : piece.segments)
        if (!e.polyfillMarker)
            pieceBones.push_back(e.id);
    std::sort(pieceBones.begin(), pieceBones.end());
    const int boneCount = static_cast<int>(pieceBones.size());
    for (Polyfill& p : piece.polyfills) {
        const int marker = whole.getPolyfillMarkerPosition(p.id);
        if (marker < 0) {
            p.drawOrder = 1;
            continue;
        }
        int before = 0;
        for (int i = 0; i < marker; ++i) {
            const Segment& e = whole.segments[static_cast<std::size_t>(i)];
            if (!e.polyfillMarker && std::binary_search(pieceBones.begin(), pieceBones.end(), e.id))
                ++before;
        }
        p.drawOrder = before == 0 ? 0 : before >= boneCount ? 1 : before + 2;
    }
    piece.syncPolyfillMarkersFromDrawOrder();
}

// The clip changes on the clip-only frames that follow the current key, up to the next content
// frame, name their segments by figure: when segments change figure, `repoint` moves each record
// that names one of them and says whether it did. The changed frames join the open undo step.
template <typename Repoint>
void repointFollowingClipChanges(Utilities& utilities, Layer& layer, Repoint repoint)
{
    UtilitiesScene* scene = sceneOf(utilities);
    if (!scene)
        return;
    const int layerIndex = scene->sceneCurrentLayer();
    const int current = currentFrameNumber(utilities);
    const RepointedDiamonds changed = repointClipChangesOnFollowingDiamonds(
        layer, current, scene->nextContentKeyframeAbs(layerIndex, current), repoint);
    if (!changed.keys.empty())
        scene->appendExtraChangedFramesToPending(changed.keys, changed.before, changed.after);
}

} // namespace

bool Utilities::findFigureMergeTarget(int figureId, const QPointF& point, int& targetFigureId,
                                      int& targetSegmentId)
{
    targetFigureId = -1;
    targetSegmentId = -1;
    const Frame* stored = keyframe(*this, -1);
    if (!stored)
        return false;
    const Frame frame = *stored;
    const double tipRadius = sceneOf(*this)->sceneLengthFromScreenPixels(12.0);
    const double rootRadius = sceneOf(*this)->sceneLengthFromScreenPixels(10.0);
    double best = 1e9;
    for (const Figure& f : frame.figures) {
        if (f.id == figureId)
            continue;
        for (const Segment& s : f.getSegments()) {
            const double d = mergeManhattan(point, getOffset(f, s, false));
            if (d < tipRadius && d < best) {
                targetFigureId = f.id;
                targetSegmentId = s.id;
                best = d;
            }
        }
    }
    for (const Figure& f : frame.figures) {
        if (f.id == figureId)
            continue;
        const double d = mergeManhattan(point, f.location);
        if (d < rootRadius && d < best) {
            targetFigureId = f.id;
            targetSegmentId = -1;
            best = d;
        }
    }
    return !(targetFigureId == -1 && targetSegmentId == -1);
}

bool Utilities::hasFigureMergeTarget(int figureId, const QPointF& point)
{
    int target = -1, segment = -1;
    if (!findFigureMergeTarget(figureId, point, target, segment))
        return false;
    const Frame* frame = keyframe(*this, -1);
    return frame && !targetHangsBelow(*frame, target, figureId);
}

bool Utilities::addFigure(int figureId, const QPointF& point)
{
    Frame* frame = keyframe(*this, -1);
    Layer* layer = currentLayer(*this);
    if (!frame || !layer)
        return false;
    const int joinedIndex = frame->getFigurePosition(figureId);
    if (joinedIndex < 0)
        return false;
    Figure s = frame->getFigure(figureId);
    int targetId = -1, seg = -1;
    findFigureMergeTarget(figureId, point, targetId, seg);
    if (targetId == -1 && seg == -1)
        return false;
    if (targetHangsBelow(*frame, targetId, figureId))
        return false;
    Figure t = frame->getFigure(targetId);
    const int m = seg >= 0 ? seg : -1;

    repointAttachments(*frame, figureId, figureId, -1, t.id, m);

    int next = 1;
    for (const Segment& e : s.segments)
        next = std::max(next, e.id + 1);
    for (const Segment& e : t.segments)
        next = std::max(next, e.id + 1);

    // Polyfills arrive with fresh ids, so that no id names two polyfills of the target and the
    // draw-order markers that come along keep negative ids of their own.
    std::map<int, int> polyfillIds;
    int nextPolyfill = std::max(getNextPolyfillId(t), getNextPolyfillId(s));
    for (Polyfill& p : s.polyfills) {
        polyfillIds[p.id] = nextPolyfill;
        p.id = nextPolyfill++;
    }

    std::vector<std::pair<int, int>> idMap;
    const QColor targetColor = t.getColor();
    for (size_t i = 0; i < s.segments.size(); ++i) {
        Segment& e = s.segments[i];
        if (e.polyfillMarker) {
            auto it = polyfillIds.find(e.markerPolyfillId);
            if (it != polyfillIds.end()) {
                e.markerPolyfillId = it->second;
                e.id = Figure::polyfillMarkerSegmentId(it->second);
            }
            continue;
        }
        const int o = e.id;
        const int n = next++;
        e.id = n;
        idMap.emplace_back(o, n);
        repointAttachments(*frame, figureId, figureId, o, t.id, n);
        for (Segment& other : s.segments) {
            if (other.polyfillMarker)
                continue;
            if (other.parent == o)
                other.parent = n;
            if (other.clipTargetId == o)
                other.clipTargetId = n;
        }
        for (Polyfill& p : s.polyfills)
            for (int& element : p.segmentIds)
                if (element == o)
                    element = n;
        const QColor c = e.useSegmentColor ? e.getColor() : s.getColor();
        if (c != targetColor) {
            e.useSegmentColor = true;
            e.setColor(c);
        }
        if (e.imageGroupId == -1 && e.drawingStrokes.empty()) {
            const double a = s.thickness * s.scale * e.thickness;
            const double b = t.thickness * t.scale;
            if (a == b)
                e.thickness = 1.0;
            else if (std::isfinite(a / b))
                e.thickness = a / b;
        }
        if (s.scale != t.scale) {
            e.length = e.length * s.scale / t.scale;
            e.buildLocation();
        }
    }
    // The joined bones now start at the merge point: ink kept in scene coordinates moves with
    // them, as it does when a root is moved, so that it stays on its bones.
    const QPointF mergePoint = m >= 0 ? getOffset(t, t.getSegment(m), false) : t.location;
    const bool joinedInk = figureHasDrawingStrokes(s);
    if (joinedInk)
        translateFigureDrawingStrokes(s, mergePoint - s.location);
    for (Segment& e : s.segments)
        if (!e.polyfillMarker && e.parent == -1)
            e.parent = m;
    if (!idMap.empty()) {
        for (Segment& e : s.segments)
            for (SkinBone& bone : e.skinBones)
                for (const auto& [o, n] : idMap)
                    if (bone.id == o) {
                        bone.id = n;
                        break;
                    }
    }

    const int layerIndex = sceneOf(*this)->sceneCurrentLayer();
    std::vector<FxClip>& clips = layer->fxClips;
    if (!hasFigureFxClips(clips, t.id) && !hasFigureFxClips(clips, figureId)) {
        t.fxStack.insert(t.fxStack.end(), s.fxStack.begin(), s.fxStack.end());
    } else {
        if (!hasFigureFxClips(clips, t.id) && !t.fxStack.empty())
            stampFigureFxClipIds(t.fxStack, clips, layer->nextFxClipId, layerIndex, t.id, true);
        if (!hasFigureFxClips(clips, figureId) && !s.fxStack.empty()) {
            std::vector<FigureFx> copy = s.fxStack;
            stampFigureFxClipIds(copy, clips, layer->nextFxClipId, layerIndex, figureId, true);
        }
        int k = 0;
        for (const FxClip& c : clips)
            if (c.scope == FxClipScope::Figure && c.figure == t.id)
                k = std::max(k, c.stack + 1);
        for (FxClip& c : clips)
            if (c.scope == FxClipScope::Figure && c.figure == figureId)
                c.stack += k;
        remountFigureFxClips(clips, figureId, t.id);
        t.fxStack.clear();
    }

    for (Polyfill p : s.polyfills) {
        for (int& element : p.segmentIds)
            if (element == -1)
                element = m;
        t.polyfills.push_back(p);
    }
    for (const Segment& e : s.segments)
        t.addSegment(e);

    Figure& joined = *frame->findFigureMutable(t.id);
    joined = t;
    if (joinedInk)
        invalidateInk(*this, joined);
    sceneOf(*this)->setSceneSelectedFigureIds({t.id});
    sceneOf(*this)->setSceneSelectedSegmentId(-1);
    frame->figures.erase(frame->figures.begin() + frame->getFigurePosition(figureId));

    // Clip changes of the clip-only frames up to the next content frame follow the joined points.
    repointFollowingClipChanges(*this, *layer, [&](ClipChange& change) {
        if (change.figureId != figureId)
            return false;
        for (const auto& [o, n] : idMap)
            if (change.segmentId == o) {
                change.figureId = t.id;
                change.segmentId = n;
                return true;
            }
        return false;
    });
    return true;
}

int Utilities::ripItOff(int figureId, int segmentId)
{
    Frame* frame = keyframe(*this, -1);
    if (!frame)
        return -1;
    const int index = frame->getFigurePosition(figureId);
    if (index < 0)
        return -1;
    Figure d = frame->figures[static_cast<size_t>(index)];
    if (d.segments.size() < 2)
        return -1;
    const int xAt = d.getSegmentPosition(segmentId);
    if (xAt < 0)
        return -1;
    const Segment x = d.segments[static_cast<size_t>(xAt)];
    const Figure whole = d;

    QPointF location;
    if (x.parent == -1) {
        // The figure must keep a bone of its own: ripping off its only root would take
        // everything and leave an empty figure behind.
        const bool otherRoot =
            std::any_of(d.segments.begin(), d.segments.end(), [&](const Segment& e) {
                return !e.polyfillMarker && e.id != x.id && e.parent == -1;
            });
        if (!otherRoot)
            return -1;
        location = d.location;
    } else {
        location = getOffset(d, d.getSegment(x.parent), false);
    }

    Figure r = d;
    r.id = getNextFigureId();
    r.fxStack.clear();
    r.attachedFigure = -1;
    r.attachedSegment = -1;
    r.tempRootSegment = -1;
    r.segments.clear();
    r.location = location;

    for (Figure& f : frame->figures)
        if (f.id != figureId && f.attachedFigure == figureId && f.attachedSegment == x.id)
            f.attachedFigure = r.id;

    std::vector<int> kids = findKids(d, x.id);
    std::sort(kids.begin(), kids.end());
    kids.erase(std::unique(kids.begin(), kids.end()), kids.end());

    std::vector<Segment> moved;
    Segment root = x;
    root.parent = -1;
    moved.push_back(root);
    for (int id : kids) {
        moved.push_back(d.getSegment(id));
        for (Figure& f : frame->figures)
            if (f.id != figureId && f.attachedFigure == figureId && f.attachedSegment == id)
                f.attachedFigure = r.id;
    }

    std::vector<int> removeAt;
    for (size_t i = 0; i < d.segments.size(); ++i) {
        const Segment& e = d.segments[i];
        if (!e.polyfillMarker &&
            (e.id == x.id || std::binary_search(kids.begin(), kids.end(), e.id)))
            removeAt.push_back(static_cast<int>(i));
    }
    for (auto it = removeAt.rbegin(); it != removeAt.rend(); ++it)
        d.segments.erase(d.segments.begin() + *it);
    // A temporary root on a bone that left is no root of the old figure any more.
    if (d.tempRootSegment != -1 && d.getSegmentPosition(d.tempRootSegment) < 0)
        d.tempRootSegment = -1;
    for (const Segment& e : moved)
        r.addSegment(e);

    // The new figure's root point is the joint the branch hung from: a fill corner on that joint
    // is the new root point, and one on the old root point names a point the new figure lacks.
    if (x.parent != -1) {
        for (Polyfill& p : r.polyfills) {
            QList<int> elements;
            for (int element : p.segmentIds) {
                if (element == x.parent)
                    elements.append(-1);
                else if (element != -1)
                    elements.append(element);
            }
            p.segmentIds = elements;
        }
    }
    r.polyfills = cleanUpPolyfills(r);
    d.polyfills = cleanUpPolyfills(d);
    // The canvas draws a polyfill where its marker stands: the new figure needs markers of its
    // own, and the markers of polyfills the figure no longer holds go.
    placeCutPolyfills(whole, r);
    placeCutPolyfills(whole, d);
    eraseOrphanSkinBones(r);
    eraseOrphanSkinBones(d);

    frame->figures[static_cast<size_t>(index)] = d;
    frame->figures.push_back(r);
    // The image and clip changes on the following diamonds go with the segments they change.
    if (Layer* layer = currentLayer(*this))
        repointFollowingClipChanges(*this, *layer, [&](ClipChange& change) {
            if (change.figureId != figureId ||
                (change.segmentId != x.id &&
                 !std::binary_search(kids.begin(), kids.end(), change.segmentId)))
                return false;
            change.figureId = r.id;
            return true;
        });
    return r.id;
}

std::vector<Polyfill> Utilities::cleanUpPolyfills(Figure figure)
{
    std::vector<Polyfill> kept;
    for (const Polyfill& p : figure.polyfills) {
        QList<int> elements;
        for (int element : p.segmentIds) {
            if (element == -1) {
                elements.append(element);
                continue;
            }
            for (const Segment& e : figure.segments)
                if (e.id == element)
                    elements.append(element);
        }
        if (elements.size() >= 2) {
            Polyfill copy = p;
            copy.segmentIds = elements;
            kept.push_back(copy);
        }
    }
    return kept;
}

void eraseOrphanSkinBones(Figure& figure)
{
    std::vector<int> ids;
    for (const Segment& e : figure.segments)
        ids.push_back(e.id);
    for (Segment& e : figure.segments)
        e.skinBones.erase(std::remove_if(e.skinBones.begin(), e.skinBones.end(),
                                         [&ids](const SkinBone& bone) {
                                             return std::find(ids.begin(), ids.end(), bone.id) ==
                                                    ids.end();
                                         }),
                          e.skinBones.end());
}
