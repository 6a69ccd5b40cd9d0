// Which segment each body and face part drives: arming a part and picking its segment on the
// stage, automatic binding from clip names and from the shape of the standard stick, and
// swapping sides.
#include "director/core/director.h"
#include "director/motion/motion_queries.h"

#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The clip names each body part is bound by, first name first; a clip named in the interface's
// language is bound too, so the names are marked for translation.
const std::array<std::vector<const char*>, kMotionPartCount> kMotionPartNames{{
    {QT_TRANSLATE_NOOP("Director", "Head")},
    {QT_TRANSLATE_NOOP("Director", "Torso"), QT_TRANSLATE_NOOP("Director", "Lower Torso"),
     QT_TRANSLATE_NOOP("Director", "Lower Back"), QT_TRANSLATE_NOOP("Director", "Body"),
     QT_TRANSLATE_NOOP("Director", "Chest")},
    {QT_TRANSLATE_NOOP("Director", "Left Upper Arm")},
    {QT_TRANSLATE_NOOP("Director", "Left Lower Arm"),
     QT_TRANSLATE_NOOP("Director", "Left Forearm")},
    {QT_TRANSLATE_NOOP("Director", "Left Hand")},
    {QT_TRANSLATE_NOOP("Director", "Right Upper Arm")},
    {QT_TRANSLATE_NOOP("Director", "Right Lower Arm"),
     QT_TRANSLATE_NOOP("Director", "Right Forearm")},
    {QT_TRANSLATE_NOOP("Director", "Right Hand")},
    {QT_TRANSLATE_NOOP("Director", "Left Upper Leg"), QT_TRANSLATE_NOOP("Director", "Left Thigh")},
    {QT_TRANSLATE_NOOP("Director", "Left Lower Leg"), QT_TRANSLATE_NOOP("Director", "Left Shin")},
    {QT_TRANSLATE_NOOP("Director", "Left Foot")},
    {QT_TRANSLATE_NOOP("Director", "Right Upper Leg"),
     QT_TRANSLATE_NOOP("Director", "Right Thigh")},
    {QT_TRANSLATE_NOOP("Director", "Right Lower Leg"), QT_TRANSLATE_NOOP("Director", "Right Shin")},
    {QT_TRANSLATE_NOOP("Director", "Right Foot")},
    {QT_TRANSLATE_NOOP("Director", "Upper Torso"), QT_TRANSLATE_NOOP("Director", "Upper Back"),
     QT_TRANSLATE_NOOP("Director", "Mid Spine"), QT_TRANSLATE_NOOP("Director", "Upper Spine"),
     QT_TRANSLATE_NOOP("Director", "Spine")},
}};

// Left and right part indices, in the order of the name table above: 2 and 5 are the upper arms,
// 10 and 13 the feet. Head, torso and upper torso have no opposite, so they are missing here.
constexpr std::array<std::pair<int, int>, 6> kSidePairs{
    {{2, 5}, {3, 6}, {4, 7}, {8, 11}, {9, 12}, {10, 13}}};

// Does nothing while no panel exists, so the editing functions below can call it unconditionally.
void refreshMotionPanel(Director& d)
{
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
}

// Expects a real segment id: an unbound part holds -1, so asking for -1 would find any empty part.
bool partHolds(const MotionBinding& binding, int segmentId)
{
    return std::find(binding.partSegment.begin(), binding.partSegment.end(), segmentId) !=
           binding.partSegment.end();
}

// The pointers lead into the given figure, so it must outlive the list and its segments must not
// be added or removed meanwhile.
std::vector<const Segment*> bonesOf(const Figure& figure)
{
    std::vector<const Segment*> bones;
    for (const Segment& s : figure.segments)
        if (!s.polyfillMarker)
            bones.push_back(&s);
    return bones;
}

const Segment* boneWithId(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[std::size_t(at)];
}

// Without utilities every joint falls on the figure's location; comparisons by x then tie and the
// segment order decides.
QPointF jointOf(const Director& d, const Figure& figure, const Segment& segment)
{
    return d.utilities ? d.utilities->getOffset(figure, segment, false) : figure.location;
}

// Fills empty parts in index order. The first segment in figure order whose clip bears one of the
// part's names wins, and bindings already present are kept.
void bindByName(const Director& d, MotionBinding& binding, const Figure& figure)
{
    for (int part = 0; part < kMotionPartCount; ++part) {
        if (binding.partSegment[part] >= 0)
            continue;
        for (const Segment* s : bonesOf(figure)) {
            // A segment without a clip has no name to match, and one that already drives a part is
            // passed over, so two parts sharing a clip name get different segments.
            if (s->segGroupId < 0 || partHolds(binding, s->id))
                continue;
            const QString shown = d.clipDisplayName(s->segGroupId).trimmed();
            if (shown.isEmpty())
                continue;
            const bool matches = std::any_of(
                kMotionPartNames[part].begin(), kMotionPartNames[part].end(), [&](const char* n) {
                    // Both the English name and its translation count, so a project named in
                    // English still binds under another interface language. Case and outer spaces
                    // are ignored: " left hand " matches "Left Hand".
                    return shown.compare(QLatin1String(n), Qt::CaseInsensitive) == 0 ||
                           shown.compare(Director::tr(n), Qt::CaseInsensitive) == 0;
                });
            if (matches) {
                binding.partSegment[part] = s->id;
                break;
            }
        }
    }
}

// Recognises one skeleton: head, neck, torso, two arms and two legs of two bones each, which makes
// 1 + 1 + 1 + 4 + 4 = 11. Any mismatch found before the first assignment leaves the binding
// untouched.
void bindByShape(const Director& d, MotionBinding& binding, const Figure& figure)
{
    const std::vector<const Segment*> bones = bonesOf(figure);
    if (bones.size() != 11)
        return;
    const Segment* head = nullptr;
    int circles = 0;
    for (const Segment* s : bones)
        if (s->type == 1) {
            head = s;
            ++circles;
        }
    // The circle is the anchor from which neck and torso are found through the parents, so none or
    // several of them would make the reading ambiguous.
    if (circles != 1)
        return;
    const Segment* neck = boneWithId(figure, head->parent);
    if (!neck || neck->parent < 0)
        return;
    const int torso = neck->parent;
    std::vector<const Segment*> arms;
    std::vector<const Segment*> legs;
    for (const Segment* s : bones) {
        // The head hangs from the neck as the arms do, so it has to be left out here.
        if (s->parent == neck->id && s->id != head->id)
            arms.push_back(s);
        // The legs start at the figure's root, and so may the torso, which is excluded by id.
        if (s->parent < 0 && s->id != torso)
            legs.push_back(s);
    }
    if (arms.size() != 2 || legs.size() != 2)
        return;
    // The smaller x becomes the left side, judged by where the joints lie in this pose. Equal x
    // values keep the segment order because the sort is stable.
    auto byX = [&](const Segment* a, const Segment* b) {
        return jointOf(d, figure, *a).x() < jointOf(d, figure, *b).x();
    };
    std::stable_sort(arms.begin(), arms.end(), byX);
    std::stable_sort(legs.begin(), legs.end(), byX);
    // Gives -1 for no child or several. Eleven bones can still be spread unevenly: if one arm has
    // two children and the other none, both lower arms stay unbound.
    auto onlyChild = [&](const Segment* parent) {
        int found = -1;
        int count = 0;
        for (const Segment* s : bones)
            if (s->parent == parent->id) {
                found = s->id;
                ++count;
            }
        return count == 1 ? found : -1;
    };
    // Skips the -1 of a missing child and leaves parts that are already bound, so a match by name
    // takes precedence over the shape.
    auto set = [&](int part, int id) {
        if (id >= 0 && binding.partSegment[part] < 0)
            binding.partSegment[part] = id;
    };
    set(MotionPartHead, head->id);
    set(MotionPartTorso, torso);
    set(MotionPartUpperTorso, neck->id);
    set(MotionPartLeftUpperArm, arms[0]->id);
    set(MotionPartRightUpperArm, arms[1]->id);
    set(MotionPartLeftLowerArm, onlyChild(arms[0]));
    set(MotionPartRightLowerArm, onlyChild(arms[1]));
    set(MotionPartLeftUpperLeg, legs[0]->id);
    set(MotionPartRightUpperLeg, legs[1]->id);
    set(MotionPartLeftLowerLeg, onlyChild(legs[0]));
    set(MotionPartRightLowerLeg, onlyChild(legs[1]));
}

// The distance from a point to a bone between two joints, the bone's length beside it.
std::pair<double, double> boneDistance(const QPointF& p, const QPointF& from, const QPointF& to)
{
    const QPointF v = to - from;
    const double lengthSquared = QPointF::dotProduct(v, v);
    // A bone shorter than one unit is treated as a point, which also keeps the division below away
    // from zero.
    if (lengthSquared < 1.0) {
        const QPointF off = p - to;
        return {std::hypot(off.x(), off.y()), std::sqrt(lengthSquared)};
    }
    // The clamp keeps the nearest point on the bone. From (0,0) to (10,0), the point (4,3) gives t
    // = 0.4 and distance 3; (13,4) gives 1.3, cut to 1, and distance 5.
    const double t = std::clamp(QPointF::dotProduct(p - from, v) / lengthSquared, 0.0, 1.0);
    const QPointF off = p - (from + t * v);
    return {std::hypot(off.x(), off.y()), std::sqrt(lengthSquared)};
}

} // namespace

// Arming the part that is already armed clears its segment and disarms it. Arming another part
// drops an armed face target or expression, since one pick on the stage serves one target.
void armMotionPart(Director& d, int part)
{
    MotionSession& m = d.motion;
    if (part == m.armedPart) {
        const int id = selectedMotionFigureId(d);
        if (id >= 0 && part >= 0) {
            ensureMotionAutoAssign(d);
            MotionBinding& binding = d.motionBindingFor(id);
            if (part < kMotionPartCount && binding.partSegment[part] >= 0) {
                binding.partSegment[part] = -1;
                // The offset belonged to the segment just removed and must not carry over to the
                // next one.
                binding.partOffset[part] = 0.0;
                d.setSceneDirty();
            }
        }
        m.armedPart = -1;
    } else {
        m.armedPart = part;
        m.armedFace = 0;
        m.armedExpression = -1;
    }
    refreshMotionPanel(d);
}

// Zero means no target; 1 to 6 are the cases in assignMotionSegment. Choosing the armed target
// again just disarms it and, unlike a body part, keeps its segment.
void armMotionFace(Director& d, int target)
{
    MotionSession& m = d.motion;
    if (target == m.armedFace) {
        m.armedFace = 0;
    } else {
        m.armedFace = target;
        m.armedPart = -1;
        m.armedExpression = -1;
    }
    refreshMotionPanel(d);
}

void armMotionExpression(Director& d, int index)
{
    MotionSession& m = d.motion;
    if (index == m.armedExpression) {
        m.armedExpression = -1;
    } else {
        m.armedExpression = index;
        m.armedPart = -1;
        m.armedFace = 0;
    }
    refreshMotionPanel(d);
}

// Gives the segment to whatever is armed, a body part before a face target before an expression,
// and then disarms it. Without a selected figure or an armed target nothing changes.
void assignMotionSegment(Director& d, int segmentId)
{
    MotionSession& m = d.motion;
    const int id = selectedMotionFigureId(d);
    if (id < 0 || (m.armedPart < 0 && m.armedFace == 0 && m.armedExpression < 0))
        return;
    // An edit acts on the binding the panel shows, the automatic one included.
    ensureMotionAutoAssign(d);
    MotionBinding& binding = d.motionBindingFor(id);
    const Figure figure = authoredMotionFigure(d);
    const Segment* picked = boneWithId(figure, segmentId);
    const bool imageSegment = picked && picked->imageGroupId >= 0;
    if (m.armedPart >= 0 && m.armedPart < kMotionPartCount) {
        // A segment drives one body part at a time, so its former part loses it: if part 3 holds
        // segment 7 and part 6 is armed, part 3 becomes -1 and part 6 gets 7.
        for (int& held : binding.partSegment)
            if (held == segmentId)
                held = -1;
        binding.partSegment[m.armedPart] = segmentId;
        binding.partOffset[m.armedPart] = 0.0;
        m.armedPart = -1;
    } else {
        switch (m.armedFace) {
        case 1:
            binding.leftEye = segmentId;
            break;
        case 2:
            binding.rightEye = segmentId;
            break;
        case 3:
        case 4:
        case 5: {
            const bool blink = m.armedFace == 3;
            const bool turn = m.armedFace == 4;
            (blink ? binding.blink : turn ? binding.turn : binding.nod) = segmentId;
            QString& channel = blink  ? binding.blinkChannel
                               : turn ? binding.turnChannel
                                      : binding.nodChannel;
            // A channel name already set is kept. An empty one takes the first channel the
            // segment's clip offers and stays empty if there is none.
            if (channel.isEmpty()) {
                const QStringList channels = motionMorphChannels(d, segmentId);
                if (!channels.isEmpty())
                    channel = channels.front();
            }
            break;
        }
        case 6:
            binding.mouth = segmentId;
            binding.mouthImage = imageSegment;
            // The mouth disarms, marks the scene and refreshes here, before its window opens, and
            // returns past the shared ending.
            m.armedFace = 0;
            d.setSceneDirty();
            refreshMotionPanel(d);
            d.openMouthWindow(false);
            return;
        default:
            // An armed index beyond the expression list binds nothing but is still disarmed below.
            if (m.armedExpression >= 0 && m.armedExpression < int(binding.expressions.size())) {
                MotionExpression& e = binding.expressions[std::size_t(m.armedExpression)];
                e.segment = segmentId;
                const QStringList channels = motionMorphChannels(d, segmentId);
                // The expression keeps its channel if the new clip offers one of that name;
                // otherwise it takes the clip's first, or none.
                if (!channels.contains(e.channel))
                    e.channel = channels.isEmpty() ? QString() : channels.front();
            }
            m.armedExpression = -1;
            break;
        }
        m.armedFace = 0;
    }
    d.setSceneDirty();
    refreshMotionPanel(d);
}

// Returns false when nothing is armed or no bone is near enough; a miss leaves the target armed
// for another try.
bool Director::tryMotionAssignAt(const QPointF& point)
{
    if (motion.armedPart < 0 && motion.armedFace == 0 && motion.armedExpression < 0)
        return false;
    Figure figure = authoredMotionFigure(*this);
    if (figure.segments.empty())
        return false;
    // While a drive is shown, the pick is measured against the driven pose. The figure is a local
    // copy, so the authored one stays unchanged.
    if ((motion.following || motion.recording) && motion.drive.active)
        applyDriveToFigure(figure, motion.drive);
    const std::vector<const Segment*> bones = bonesOf(figure);
    const double jointTolerance = utilities ? utilities->sceneLengthFromScreenPixels(14) : 14.0;
    int pick = -1;
    // Starting at the tolerance with a strict comparison means a joint exactly on the limit is not
    // picked, and the earlier of two equally near joints wins.
    double best = jointTolerance;
    for (const Segment* s : bones) {
        const QPointF off = point - jointOf(*this, figure, *s);
        const double distance = std::hypot(off.x(), off.y());
        if (distance < best) {
            best = distance;
            pick = s->id;
        }
    }
    // Bones are tried after every joint has missed, with a smaller tolerance, so a click near a
    // joint takes that joint's segment even if another bone passes closer.
    if (pick < 0) {
        const double boneTolerance = utilities ? utilities->sceneLengthFromScreenPixels(10) : 10.0;
        double bestLength = 0.0;
        for (const Segment* s : bones) {
            const Segment* parent = s->parent >= 0 ? boneWithId(figure, s->parent) : nullptr;
            const QPointF from = parent ? jointOf(*this, figure, *parent) : figure.location;
            const auto [distance, length] = boneDistance(point, from, jointOf(*this, figure, *s));
            if (distance > boneTolerance)
                continue;
            // Within half a unit the shorter bone wins: after distance 4.0 and length 60, a bone
            // at 4.3 with length 20 is taken. The first hit needs its own test because best still
            // holds the joint tolerance: with tolerances of 0.7 and 0.5, a distance of 0.4 would
            // fail the other two.
            if (pick < 0 || distance < best - 0.5 ||
                (std::abs(distance - best) <= 0.5 && length < bestLength)) {
                pick = s->id;
                best = distance;
                bestLength = length;
            }
        }
    }
    if (pick < 0)
        return false;
    assignMotionSegment(*this, pick);
    return true;
}

// Unbound parts all hold -1 and do not count as duplicates.
bool hasDuplicateMotionParts(const MotionBinding& binding)
{
    for (int a = 0; a < kMotionPartCount; ++a)
        for (int b = a + 1; b < kMotionPartCount; ++b)
            if (binding.partSegment[a] >= 0 && binding.partSegment[a] == binding.partSegment[b])
                return true;
    return false;
}

void fillUnassignedMotionParts(const Director& d, MotionBinding& binding, const Figure& figure)
{
    // Noted before binding, because afterwards a part filled here looks like one that was bound
    // already. Newly filled parts get their pad reset to -1; earlier bindings and parts that
    // follow the camera keep theirs.
    std::array<bool, kMotionPartCount> wasUnmapped{};
    for (int part = 0; part < kMotionPartCount; ++part)
        wasUnmapped[part] = !motionPartFollowsCamera(part) && binding.partSegment[part] < 0;
    // Names go first, since the shape pass fills what is still empty.
    bindByName(d, binding, figure);
    bindByShape(d, binding, figure);
    for (int part = 0; part < kMotionPartCount; ++part)
        if (wasUnmapped[part] && binding.partSegment[part] >= 0)
            binding.partPad[part] = -1;
}

void swapMotionSides(Director& d)
{
    const int id = selectedMotionFigureId(d);
    if (id < 0)
        return;
    // An edit acts on the binding the panel shows, the automatic one included.
    ensureMotionAutoAssign(d);
    MotionBinding& binding = d.motionBindingFor(id);
    // Segment, offset and pad move together, so each segment keeps its settings on the other side.
    // An empty part swaps too: 12 and -1 become -1 and 12.
    for (const auto& [left, right] : kSidePairs) {
        std::swap(binding.partSegment[left], binding.partSegment[right]);
        std::swap(binding.partOffset[left], binding.partOffset[right]);
        std::swap(binding.partPad[left], binding.partPad[right]);
    }
    // The flags at 2 and 3 and at 4 and 5 change places as pairs; those at 0 and 1 stay.
    std::swap(binding.limbHoldFlags[2], binding.limbHoldFlags[3]);
    std::swap(binding.limbHoldFlags[4], binding.limbHoldFlags[5]);
    std::swap(binding.leftEye, binding.rightEye);
    std::swap(binding.leftEyePad, binding.rightEyePad);
    // A fresh filter keeps values gathered under the old sides from running on into the swapped
    // parts.
    d.motion.filter = MotionFilter();
    d.setSceneDirty();
    refreshMotionPanel(d);
}
