// Re-parenting: making the tip of a segment the root point of its figure. The bones on the path
// from the old root point to that tip are turned round; every point keeps its place in the scene
// and everything that referred to a point of the figure keeps referring to the same point.

#include "geometry/centerline_samples.h"
#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_internal.h"
#include "geometry/utilities_scene.h"

#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_rubber_anchors.h"
#include "geometry/drawing_spine.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/gradient.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace geometry_edit;

namespace {

bool reparentIsBent(const Segment& s)
{
    return s.bendy && s.curve != 0.0;
}

// What a bone's look needs when it is drawn from its other end: the arc bends the other way, the
// flips and the tapers swap ends and the gradient runs back, its first colour still the stroke
// colour. The paint setter also switches the bone to a colour of its own, which would turn a bone
// drawn in the figure's colour black: that switch stays as the bone had it.
void turnBoneLookRound(Segment& bone)
{
    bone.curve = -bone.curve;
    bone.flippedV = !bone.flippedV;
    bone.flippedH = !bone.flippedH;
    std::swap(bone.taperStart, bone.taperEnd);
    if (bone.gradient.hasGradient()) {
        const bool ownColor = bone.useSegmentColor;
        bone.setGradient(reverseGradient(bone.gradient));
        bone.useSegmentColor = ownColor;
    }
}

// What travels with a bone when its direction is turned round.
void receiveBoneAttributes(Segment& to, const Segment& from, bool carryBoneFlags)
{
    to.type = from.type;
    to.setFillColor(from.fillColor);
    if (std::isfinite(from.thickness))
        to.thickness = from.thickness;
    to.ratio = from.ratio;
    to.curve = from.curve;
    to.bendy = from.bendy;
    to.filled = from.filled;
    to.imageGroupId = from.imageGroupId;
    to.imageIndex = from.imageIndex;
    to.segGroupId = from.segGroupId;
    to.segGroupFrame = from.segGroupFrame;
    to.imageStartPoint = from.imageStartPoint;
    to.imageEndPoint = from.imageEndPoint;
    to.flippedV = from.flippedV;
    to.flippedH = from.flippedH;
    to.capStyle = from.capStyle;
    to.stretch = from.stretch;
    if (carryBoneFlags) {
        to.setStatic(from.isStatic);
        to.anchor = from.anchor;
        to.smart = from.smart;
    }
    to.taperStart = from.taperStart;
    to.taperEnd = from.taperEnd;
    to.taperMiddle = from.taperMiddle;
    // The stroke paint goes with the bone, so that each bone is drawn in the colour it had.
    to.setGradient(from.gradient);
    to.color = from.color;
    to.colorLink = from.colorLink;
    to.useSegmentColor = from.useSegmentColor;
    turnBoneLookRound(to);
}

Segment* entryById(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<size_t>(at)];
}

} // namespace

GradientData reverseGradient(const GradientData& gradient)
{
    GradientData reversed = gradient;
    if (!gradient.hasGradient())
        return reversed;
    std::vector<GradientStop> stops;
    for (auto it = gradient.stops.rbegin(); it != gradient.stops.rend(); ++it)
        stops.push_back(GradientStop{1.0 - it->position, it->color});
    reversed.setStops(stops);
    return reversed;
}

std::vector<int> Utilities::findKids(Figure figure, int segmentId)
{
    std::vector<int> kids;
    for (const Segment& s : figure.segments) {
        if (s.polyfillMarker)
            continue;
        if (s.parent == segmentId) {
            kids.push_back(s.id);
            continue;
        }
        // Walk up from the parent; a parent cycle from a damaged file ends the walk.
        std::vector<int> seen;
        for (int parent = s.parent; parent >= 0;) {
            if (std::find(seen.begin(), seen.end(), parent) != seen.end())
                break;
            seen.push_back(parent);
            const int at = figure.getSegmentPosition(parent);
            if (at < 0)
                break;
            const int next = figure.segments[static_cast<size_t>(at)].parent;
            if (next == segmentId) {
                kids.push_back(s.id);
                break;
            }
            parent = next;
        }
    }
    return kids;
}

Segment Utilities::flipBendy(Figure figure, Segment segment)
{
    const QPointF tip = getOffset(figure, segment, false);
    const QPointF base = geometry_detail::segmentBase(*this, figure, segment);
    const double length = getDistance(getOffset(figure, segment, true), base);
    const QPointF centre = makeBendyInfo(figure, segment).center;
    const double slope = getSlope(tip, centre);
    const double g = slope == 0.0 ? 1e7 : 1.0 / slope;
    const double d = ((centre.x() >= tip.x()) == (segment.curve >= 0.0)) ? length : -length;
    const QPointF p = getPointAtDistance(tip, g, d);
    Segment flipped = segment;
    flipped.setLocation(p - tip);
    return flipped;
}

Figure Utilities::reparent(Figure figure, int segmentId, bool carryBoneFlags)
{
    if (figure.attachedFigure != -1) {
        if (sceneOf(*this))
            sceneOf(*this)->showMessage(tr("Can't change the root node of a figure\n"
                                           "while it is attached to another figure."));
        return figure;
    }
    // A new root that names no bone is never asked for; the figure stays as it is.
    if (figure.getSegmentPosition(segmentId) < 0)
        return figure;
    const Segment s = figure.getSegment(segmentId);
    // How each drawing segment's ink sits before its bone may turn round.
    std::vector<DrawingReparentInkSnapshot> snapshots;
    for (const Segment& e : figure.segments) {
        if (e.polyfillMarker || e.drawingStrokes.empty())
            continue;
        DrawingReparentInkSnapshot snapshot;
        snapshot.segmentId = e.id;
        snapshot.spineRoot = drawingSpineRoot(figure, e, this);
        snapshot.spineTip = drawingSegmentHandleWorldPoint(figure, e, false);
        snapshot.imageStartPoint = e.imageStartPoint;
        snapshot.imageEndPoint = e.imageEndPoint;
        snapshot.inkRestBounds = e.inkRestBounds;
        snapshot.inkLocalSpace = e.inkLocalSpace;
        snapshot.thickness = e.thickness;
        snapshots.push_back(snapshot);
    }

    const QPointF newRoot = getOffset(figure, s, false);
    const double scale = figure.scale;
    figure.scale = 1.0;

    // A lone bent bone keeps its id, its handles and its ink: it is only turned round, its look
    // with it, so that each end keeps its width, its colour and its ink.
    if (figure.segments.size() == 1 && reparentIsBent(s)) {
        Segment& only = figure.segments.front();
        only.setLocation(flipBendy(figure, s).location);
        turnBoneLookRound(only);
        only.setLengthAndAngle();
        figure.location = newRoot;
        figure.scale = scale;
        if (!snapshots.empty())
            invalidateInk(*this, figure);
        return figure;
    }

    // The chain from S up to the old root; a parent cycle from a damaged file ends it.
    std::vector<Segment> chain{s};
    for (int parent = s.parent; parent >= 0;) {
        const bool seen = std::any_of(chain.begin(), chain.end(),
                                      [parent](const Segment& c) { return c.id == parent; });
        const int at = figure.getSegmentPosition(parent);
        if (seen || at < 0)
            break;
        chain.push_back(figure.segments[static_cast<size_t>(at)]);
        parent = chain.back().parent;
    }
    const size_t n = chain.size() - 1;
    std::vector<int> order;
    for (const Segment& e : figure.segments)
        order.push_back(e.id);

    // Everything the reversal reads, taken before any entry changes.
    std::vector<QPointF> tips, flips;
    for (const Segment& c : chain) {
        tips.push_back(getOffset(figure, c, false));
        flips.push_back(reparentIsBent(c) ? flipBendy(figure, c).location : QPointF());
    }

    Segment w;
    if (n == 0 && reparentIsBent(s))
        w.location = flips[0];
    else
        w.location = figure.location - getOffset(figure, chain[n], true);
    w.id = getNextSegmentId(figure);
    w.setLengthAndAngle();
    w.parent = chain[n].id;

    if (Frame* frame = keyframe(*this, -1)) {
        for (Figure& other : frame->figures)
            if (other.id != figure.id && other.attachedFigure == figure.id &&
                other.attachedSegment == -1)
                other.attachedSegment = w.id;
    }
    for (Polyfill& p : figure.polyfills)
        for (int& e : p.segmentIds)
            if (e == -1)
                e = w.id;

    // Each entry up the chain takes over the bone below it, turned round.
    Segment carried = chain[0];
    for (size_t k = 1; k <= n; ++k) {
        Segment* entry = entryById(figure, chain[k].id);
        if (!entry)
            break;
        if (reparentIsBent(chain[k - 1]))
            entry->setLocation(flips[k - 1]);
        else
            entry->setLocation(tips[k] - tips[k - 1]);
        receiveBoneAttributes(*entry, carried, carryBoneFlags);
        entry->setLengthAndAngle();
        entry->parent = chain[k - 1].id;
        // The next entry up receives this bone; a drawing segment hands on what it was just
        // given, since its own handles and thickness are restored with its ink.
        carried = chain[k];
        if (!chain[k].drawingStrokes.empty()) {
            carried.thickness = entry->thickness;
            carried.imageStartPoint = entry->imageStartPoint;
            carried.imageEndPoint = entry->imageEndPoint;
        }
    }
    receiveBoneAttributes(w, carried, carryBoneFlags);
    if (n >= 1 && reparentIsBent(chain[n])) {
        w.setLocation(flips[n]);
        w.setLengthAndAngle();
    }

    for (Segment& e : figure.segments)
        if (!e.polyfillMarker && e.parent == -1)
            e.parent = w.id;
    figure.addSegment(w);
    for (Segment& e : figure.segments)
        if (!e.polyfillMarker && e.parent == s.id)
            e.parent = -1;

    if (Frame* frame = keyframe(*this, -1)) {
        for (Figure& other : frame->figures)
            if (other.id != figure.id && other.attachedFigure == figure.id &&
                other.attachedSegment == s.id)
                other.attachedSegment = -1;
    }
    for (Polyfill& p : figure.polyfills)
        for (int& e : p.segmentIds)
            if (e == s.id)
                e = -1;

    std::map<int, CowVector<DrawingStroke>> strokesById;
    for (const Segment& e : figure.segments)
        if (!e.drawingStrokes.empty())
            strokesById[e.id] = e.drawingStrokes;
    const int sAt = figure.getSegmentPosition(s.id);
    if (sAt >= 0)
        figure.segments.erase(figure.segments.begin() + sAt);

    std::map<int, int> idMap;
    for (size_t k = 0; k < n; ++k)
        idMap[chain[k].id] = chain[k + 1].id;
    idMap[chain[n].id] = w.id;
    std::map<int, CowVector<DrawingStroke>> moved;
    for (auto& [id, strokes] : strokesById) {
        auto it = idMap.find(id);
        CowVector<DrawingStroke>& target = moved[it == idMap.end() ? id : it->second];
        target.insert(target.end(), strokes.begin(), strokes.end());
    }

    // Each bone keeps its place in the drawing order and its ink.
    std::vector<Segment> reordered;
    for (int id : order) {
        auto it = idMap.find(id);
        const int mapped = it == idMap.end() ? id : it->second;
        const auto entry = std::find_if(figure.segments.begin(), figure.segments.end(),
                                        [mapped](const Segment& e) { return e.id == mapped; });
        if (entry != figure.segments.end())
            reordered.push_back(*entry);
    }
    figure.segments = reordered;
    for (Segment& e : figure.segments) {
        e.drawingStrokes.clear();
        auto it = moved.find(e.id);
        if (it != moved.end())
            e.drawingStrokes = it->second;
    }

    figure.location = newRoot;
    figure.scale = scale;
    if (!snapshots.empty()) {
        syncDrawingInkAfterReparent(figure, this, snapshots, idMap);
        invalidateInk(*this, figure);
    }
    return figure;
}
