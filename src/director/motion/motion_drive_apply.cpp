// Writing a motion drive into a figure. Segment angles are absolute, so a bone the drive turns
// leaves its undriven descendants behind unless they are turned with it; they turn by the delta
// of their nearest driven ancestor, around that ancestor's root joint.
#include "director/motion/motion_drive_apply.h"

#include "face/mouth_strokes.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "motion/motion_drive.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

// Turns a motion drive into changes on one figure's segments. The pose comes first: driven bones
// take their absolute angles, and the angle changes are then handed down to the undriven bones
// below them. Looks, morph weights, the mouth and the drawing order follow, and render items are
// built from the result. Bones are looked up by id throughout, because a drive may name a segment
// the figure lacks and the depth step moves segments to other positions.
constexpr double kApplyPi = 3.14159265358979323846;
constexpr double kApplyEpsilon = 1e-9;

// Brings a difference of two angles into the range from -pi to pi, so a bone turns the short way
// round. From 3.0 to -3.0 the raw difference is -6.0, which becomes about 0.28.
double wrapDelta(double angle)
{
    while (angle > kApplyPi)
        angle -= 2.0 * kApplyPi;
    while (angle < -kApplyPi)
        angle += 2.0 * kApplyPi;
    return angle;
}

Segment* boneById(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[std::size_t(at)];
}

const Segment* boneById(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[std::size_t(at)];
}

bool showsClip(const Segment& segment)
{
    return segment.segGroupId != -1;
}

// The neck rule: an eleven-bone stick whose head hangs from a neck with two arms, standing on a
// torso beside two legs, gets the torso's angle on an undriven neck.
void applyNeckRule(Figure& figure, const std::map<int, double>& angles)
{
    std::vector<const Segment*> bones;
    for (const Segment& s : std::as_const(figure.segments))
        if (!s.polyfillMarker)
            bones.push_back(&s);
    if (bones.size() != 11)
        return;
    const Segment* head = nullptr;
    for (const Segment* s : bones) {
        if (s->type != 1)
            continue;
        if (head)
            return;
        head = s;
    }
    if (!head)
        return;
    const Segment* neck = boneById(std::as_const(figure), head->parent);
    if (!neck)
        return;
    const Segment* torso = boneById(std::as_const(figure), neck->parent);
    if (!torso)
        return;
    int neckChildren = 0;
    int otherRoots = 0;
    // The head is left out of the neck's children and the torso out of the roots, so the two
    // counts stand for the arms and the legs.
    for (const Segment* s : bones) {
        if (s->parent == neck->id && s->id != head->id)
            ++neckChildren;
        if (s->parent < 0 && s->id != torso->id)
            ++otherRoots;
    }
    if (neckChildren != 2 || otherRoots != 2)
        return;
    const auto torsoAngle = angles.find(torso->id);
    // A neck with its own driven angle keeps it, and without a driven torso there is no angle to
    // copy.
    if (angles.count(neck->id) || torsoAngle == angles.end())
        return;
    Segment* target = boneById(figure, neck->id);
    target->angle = torsoAngle->second;
    target->buildLocation();
}

struct PoseTurn
{
    Figure& figure;
    Utilities* utilities;
    const std::map<int, double>& deltas; // the driven bones

    // Carries one delta down a whole undriven subtree around a single pivot. The recursion stops
    // at a bone found in deltas, since that bone has its own change and its descendants are turned
    // in its own pass. Turning them here as well would apply two deltas to them.
    void turnChildren(int parentId, const QPointF& pivot, double delta)
    {
        for (std::size_t i = 0; i < figure.segments.size(); ++i) {
            const Segment& child = std::as_const(figure.segments)[i];
            if (child.polyfillMarker || child.parent != parentId || deltas.count(child.id))
                continue;
            // The id is copied out before the writable access below, so the recursion does not
            // rest on the const reference staying valid.
            const int childId = child.id;
            Segment& s = figure.segments[i];
            s.angle += delta;
            s.rotateSkinPicture(delta);
            s.buildLocation();
            if (utilities && !s.drawingStrokes.empty() && !segmentUsesLocalInk(s) &&
                !utilities->drawingSegmentHasRubberWarp(figure, s)) {
                // The bone has just been turned: the ink turns with its handles, so re-seating
                // the bone on them would pull it off the turn.
                rotateSegmentDrawingStrokes(figure, s, pivot, delta);
            }
            turnChildren(childId, pivot, delta);
        }
    }

    // A bone without a parent pivots on the figure's location, and so does any bone when there are
    // no utilities to compute the joint.
    QPointF pivotOf(const Segment& segment) const
    {
        const Segment* parent =
            segment.parent < 0 ? nullptr : boneById(std::as_const(figure), segment.parent);
        if (!parent || !utilities)
            return figure.location;
        return utilities->getOffset(figure, *parent, false);
    }
};

void applyPose(Figure& figure, const MotionDrive& drive, Utilities* utilities)
{
    // The angles are recorded before anything is written, because each delta is the new angle
    // minus the one found here.
    std::map<int, double> before;
    for (const Segment& s : std::as_const(figure.segments))
        if (!s.polyfillMarker)
            before.emplace(s.id, s.angle);

    std::map<int, double> deltas;
    for (const auto& [id, angle] : drive.angles) {
        Segment* s = boneById(figure, id);
        if (!s)
            continue;
        s->angle = angle;
        if (const auto length = drive.lengths.find(id); length != drive.lengths.end())
            s->length = length->second;
        s->buildLocation();
        deltas[id] = wrapDelta(angle - before[id]);
    }
    applyNeckRule(figure, drive.angles);
    // The neck rule writes an angle without recording a delta. This pass finds bones that changed
    // that way and adds them, so that the head and arms turn with the neck.
    for (const Segment& s : std::as_const(figure.segments)) {
        if (s.polyfillMarker || deltas.count(s.id))
            continue;
        const auto was = before.find(s.id);
        if (was == before.end())
            continue;
        const double change = wrapDelta(s.angle - was->second);
        if (std::abs(change) > kApplyEpsilon)
            deltas[s.id] = change;
    }

    PoseTurn turn{figure, utilities, deltas};
    std::vector<int> remaining;
    for (const auto& [id, delta] : deltas)
        remaining.push_back(id);
    auto isRemaining = [&](int id) {
        return std::find(remaining.begin(), remaining.end(), id) != remaining.end();
    };
    // A bone goes first when its direct parent is not waiting, so the parent's own turn is done
    // before the pivot is read from it. If no bone qualifies, as in a parent cycle, the front one
    // is taken. One id leaves the list per pass, so the loop ends.
    while (!remaining.empty()) {
        auto pick = remaining.begin();
        for (auto it = remaining.begin(); it != remaining.end(); ++it) {
            const Segment* s = boneById(std::as_const(figure), *it);
            if (!s || s->parent < 0 || !isRemaining(s->parent)) {
                pick = it;
                break;
            }
        }
        const int id = *pick;
        remaining.erase(pick);
        const double delta = deltas[id];
        const Segment* s = boneById(std::as_const(figure), id);
        if (!s || std::abs(delta) < kApplyEpsilon)
            continue;
        turn.turnChildren(id, turn.pivotOf(*s), delta);
    }
}

// Channels the drive does not mention keep the weight they had, and an unnamed channel is skipped.
void applyMorphWeights(Figure& figure, const MotionDrive& drive)
{
    for (const auto& [id, channels] : drive.morphWeights) {
        Segment* s = boneById(figure, id);
        if (!s)
            continue;
        for (const auto& [channel, weight] : channels)
            if (!channel.isEmpty())
                s->morphWeights[channel] = weight;
    }
}

void applyMouth(Figure& figure, const MotionDrive& drive, bool withClipMouth)
{
    // A generated mouth takes precedence: the function returns even when its segment is not in the
    // figure, so a clip frame is not written in its place.
    if (drive.generatedMouth) {
        if (Segment* s = boneById(figure, drive.mouthSegment)) {
            const QList<QPointF> outer(drive.outerLips.begin(), drive.outerLips.end());
            const QList<QPointF> inner(drive.innerLips.begin(), drive.innerLips.end());
            applyGeneratedMouthToSegment(*s, outer, inner, drive.mouthStyle, drive.mouthPose,
                                         drive.mouthLook);
        }
        return;
    }
    if (!withClipMouth || drive.mouthSegment < 0 || drive.mouthFrame < 0)
        return;
    Segment* s = boneById(figure, drive.mouthSegment);
    if (!s)
        return;
    if (drive.mouthFrameIsImage)
        s->imageIndex = drive.mouthFrame;
    else
        s->segGroupFrame = drive.mouthFrame;
}

struct DepthRecord
{
    // Index of the bone in the figure's segments when the record was made, which is where its copy
    // is fetched from later.
    int position;
    double depth;
    int keyPosition;
    bool inherited;
};

// The depth key of a segment: its own, the one it is led by, or its nearest keyed ancestor's.
int depthKeyOf(const Figure& figure, int id, const MotionDrive& drive)
{
    // Bounds the climb through the parents, so a cycle ends with -1 instead of looping forever.
    const int limit = int(figure.segments.size()) + 2;
    int l = id;
    for (int step = 0; step < limit; ++step) {
        // The exclusion is tested at each step of the climb, so an excluded ancestor also blocks
        // descendants that found no key below it. A link to a bone with a depth is tried before
        // the bone's own depth.
        if (drive.excludedSegments.count(l))
            return -1;
        if (const auto lead = drive.depthLinks.find(l);
            lead != drive.depthLinks.end() && drive.depths.count(lead->second))
            return lead->second >= 0 ? lead->second : -1;
        if (drive.depths.count(l))
            return l;
        const Segment* s = boneById(figure, l);
        if (!s || s->parent < 0)
            return -1;
        l = s->parent;
    }
    return -1;
}

void applyDepthOrder(Figure& figure, const MotionDrive& drive)
{
    if (drive.depths.empty() || figure.segments.size() < 2)
        return;
    std::vector<DepthRecord> records;
    std::vector<int> keyed;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& s = std::as_const(figure.segments)[i];
        if (s.id < 0)
            continue;
        const int key = depthKeyOf(figure, s.id, drive);
        const int keyPosition = key < 0 ? -1 : figure.getSegmentPosition(key);
        if (keyPosition < 0)
            continue;
        records.push_back({int(i), drive.depths.at(key), keyPosition, key != s.id});
        keyed.push_back(int(i));
    }
    if (records.size() < 2)
        return;
    // Greater depths come first. At equal depth, bones sharing a key stay together, with the key
    // bone ahead of those that inherit from it.
    std::sort(records.begin(), records.end(), [](const DepthRecord& a, const DepthRecord& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        if (a.keyPosition != b.keyPosition)
            return a.keyPosition < b.keyPosition;
        if (a.inherited != b.inherited)
            return !a.inherited;
        return a.position < b.position;
    });
    // The copy is needed because the slots are overwritten one by one. Only slots of keyed bones
    // are dealt out again, and the others keep their index. With keyed bones at 1 and 3 and depths
    // 0.2 and 0.8, the bone from 3 goes to slot 1 and the bone from 1 to slot 3.
    const CowVector<Segment> original = figure.segments;
    for (std::size_t k = 0; k < keyed.size(); ++k)
        figure.segments[std::size_t(keyed[k])] = original[std::size_t(records[k].position)];
}

} // namespace

QPointF plainLookRestTip(const Figure& figure, int segmentId, const Segment& segment,
                         bool useRestFrames, const std::vector<Frame>& restFrames)
{
    const Segment* rest = &segment;
    if (useRestFrames) {
        // Frames that lack the figure or the segment are passed over. If none has both, the
        // segment passed in serves as its own rest.
        for (const Frame& frame : restFrames) {
            const Figure* held = frame.findFigure(figure.id);
            const Segment* found = held ? boneById(*held, segmentId) : nullptr;
            if (found) {
                rest = found;
                break;
            }
        }
    }
    return QPointF(rest->length * std::cos(rest->angle), rest->length * std::sin(rest->angle));
}

void applyPlainLookOffsets(Figure& figure, const MotionDrive& drive, bool useRestFrames,
                           const std::vector<Frame>& restFrames)
{
    for (const auto& [id, offset] : drive.lookOffsets) {
        const int at = figure.getSegmentPosition(id);
        if (at < 0)
            continue;
        // A copy from before the change, since the rest tip may have to be measured from it while
        // the segment is being rewritten.
        const Segment current = std::as_const(figure.segments)[std::size_t(at)];
        Segment& s = figure.segments[std::size_t(at)];
        if (showsClip(current)) {
            s.lookOffset = offset;
            continue;
        }
        // Here the tip is set first and the length and angle are derived from it, the reverse of
        // the pose step. A look can therefore stretch the bone as well as turn it.
        s.setLocation(plainLookRestTip(figure, id, current, useRestFrames, restFrames) + offset);
        s.setLengthAndAngle();
    }
}

void writeMotionDrive(Figure& figure, const MotionDrive& drive, Utilities* utilities,
                      bool useRestFrames, const std::vector<Frame>& restFrames,
                      bool withMorphsAndClipMouth)
{
    // The location has to be in place before the pose, because pivotOf falls back on it for bones
    // without a parent.
    if (drive.hasLocation)
        figure.setLocation(drive.location);
    applyPose(figure, drive, utilities);
    applyPlainLookOffsets(figure, drive, useRestFrames, restFrames);
    if (withMorphsAndClipMouth)
        applyMorphWeights(figure, drive);
    applyMouth(figure, drive, withMorphsAndClipMouth);
    applyDepthOrder(figure, drive);
    if (!utilities)
        return;
    // Render items are made last, so that they are built from the final pose, mouth and order.
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& s = std::as_const(figure.segments)[i];
        if (s.polyfillMarker)
            continue;
        RenderItem item = utilities->getRenderItem(figure, s);
        figure.segments[i].renderItem = std::move(item);
    }
}
