// How a character's parts fit together, worked out from where their clip handles lie (which part
// hangs from which, which unattached parts form one figure), and the rigged figures that placing
// the character on the animation frame builds from it. Nothing is cached: every query recomputes
// from the current parts, so the canvas overlay always shows what placing would build.
#include "director/clips/character_handles_preview.h"
#include "director/clips/character_stage_edits.h"
#include "director/core/director.h"
#include "director/project/clip_edits_finish.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

// Distances closer than this count as equal, so rounding noise cannot decide between two
// candidates.
constexpr double kCharacterTieTolerance = 1e-6;
// A gap narrower than this is not worth a connector segment.
constexpr double kMinConnectorGap = 1.0;
// A clip segment is never shorter than this.
constexpr double kMinClipSegment = 8.0;

// How a part's start meets its target: on the target's end within snap distance, near that end but
// beyond snap, or by the target's start. The enum is unscoped because links store the kind as a
// plain int.
enum CharacterLinkKind { None = 0, EndSnapped = 1, EndNear = 2, StartShared = 3 };

// One entry per part, at the same index as the part. Parts that cannot take part keep their slot
// with valid false, so that links, roots and parts can share indices.
struct CharacterBone
{
    int partIndex = -1;
    int groupId = -1;
    QPointF start{0.0, 0.0};
    QPointF end{0.0, 0.0};
    // These two stay in the clip's own coordinates, without the part's offset, and become the
    // image points of the placed segment; start and end above include the offset.
    QPointF handleStart{0.0, 0.0};
    QPointF handleEnd{0.0, 0.0};
    double extent = 10.0;
    bool valid = false;
};

double characterHandleDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The smaller clip sets the reach, with a floor of 40 before scaling. Extents 200 and 300 give 60
// at scale 1; extents 100 and 300 give 30, raised to 40.
double characterPairReach(const CharacterBone& a, const CharacterBone& b, double scale)
{
    return std::max(0.3 * std::min(a.extent, b.extent), 40.0) * scale;
}

// Unlike the reach, the snap distance ignores the scale. Extents 200 and 300 give 16, and a
// smaller extent below 150 gives the floor of 12. At a small scale the reach can be shorter than
// this, and then each end link counts as snapped.
double characterPairSnap(const CharacterBone& a, const CharacterBone& b)
{
    return std::max(0.08 * std::min(a.extent, b.extent), 12.0);
}

double characterClipExtent(const Group& clip)
{
    // A clip without a measurable size gets 10, the same as the default of a bone, so distances
    // derived from it never collapse to zero.
    const double size = std::max(clip.length, clip.width);
    return size <= 1e-9 ? 10.0 : size;
}

// Cuts one cycle per starting part: the member whose link spans the largest gap loses it.
void breakCharacterLinkCycles(const std::vector<CharacterBone>& bones,
                              std::vector<CharacterHandleLink>& links)
{
    const int n = static_cast<int>(links.size());
    // Each part has at most one target, so following links from a part gives a single path. It
    // either ends at an unlinked part or comes back to one already visited, which closes a cycle.
    for (int s = 0; s < n; ++s) {
        std::vector<int> path;
        std::vector<char> visited(static_cast<std::size_t>(n), 0);
        int at = s;
        int repeated = -1;
        while (at >= 0 && at < n) {
            if (visited[static_cast<std::size_t>(at)]) {
                repeated = at;
                break;
            }
            visited[static_cast<std::size_t>(at)] = 1;
            path.push_back(at);
            const CharacterHandleLink& link = links[static_cast<std::size_t>(at)];
            if (link.kind == None)
                break;
            at = link.target;
        }
        if (repeated < 0)
            continue;
        // Only the path from the repeated part onward is the cycle; parts that merely lead into it
        // keep their links. For 0 to 1 to 2 to 1, the path is 0, 1, 2 and the cycle is 1, 2.
        const auto first = std::find(path.begin(), path.end(), repeated);
        int loser = -1;
        double largest = -1.0;
        for (auto it = first; it != path.end(); ++it) {
            const int w = *it;
            const CharacterHandleLink& link = links[static_cast<std::size_t>(w)];
            const int t = link.target;
            if (t < 0 || t >= n)
                continue;
            const CharacterBone& from = bones[static_cast<std::size_t>(w)];
            const CharacterBone& to = bones[static_cast<std::size_t>(t)];
            if (!from.valid || !to.valid)
                continue;
            // The gap is measured to the handle the link really joins, the target's start for a
            // shared start and its end otherwise.
            const double gap =
                characterHandleDistance(from.start, link.kind == StartShared ? to.start : to.end);
            // Starting from -1 lets a gap of zero be chosen too, and the strict comparison means
            // that the first member walked loses among equals.
            if (gap > largest) {
                largest = gap;
                loser = w;
            }
        }
        if (loser >= 0)
            links[static_cast<std::size_t>(loser)] = CharacterHandleLink();
    }
}

int characterClusterFind(std::vector<int>& parent, int i)
{
    while (parent[static_cast<std::size_t>(i)] != i) {
        // Points the entry at its grandparent while walking, which shortens later searches. The
        // list is therefore changed by a lookup, though no part changes cluster.
        parent[static_cast<std::size_t>(i)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
    }
    return i;
}

// Both outputs are rebuilt from scratch, with one entry per bone. Links are found first, cycles
// are cut, the parts still unlinked are clustered, each cluster gets a root, and distant co-roots
// are tied to it. A part linked by the parent search stays out of the clusters and names itself in
// roots.
void inferCharacterAssembly(const std::vector<CharacterBone>& bones,
                            std::vector<CharacterHandleLink>& links, std::vector<int>& roots,
                            double scale)
{
    const int n = static_cast<int>(bones.size());
    links.assign(static_cast<std::size_t>(n), CharacterHandleLink());
    roots.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        roots[static_cast<std::size_t>(i)] = i;
    // A scale of zero or less would leave no reach at all, so it is raised to a quarter, which
    // makes the shortest reach 10.
    scale = std::max(scale, 0.25);
    const auto bone = [&](int i) -> const CharacterBone& {
        return bones[static_cast<std::size_t>(i)];
    };

    // Parent search: the nearest handle in reach, a start preferred over an equally near end.
    for (int j = 0; j < n; ++j) {
        if (!bone(j).valid)
            continue;
        double best = std::numeric_limits<double>::max();
        int bestIndex = -1;
        int bestKind = None;
        for (int k = 0; k < n; ++k) {
            if (k == j || !bone(k).valid)
                continue;
            const double reach = characterPairReach(bone(j), bone(k), scale);
            const double snap = characterPairSnap(bone(j), bone(k));
            const double dEnd = characterHandleDistance(bone(j).start, bone(k).end);
            const double dStart = characterHandleDistance(bone(j).start, bone(k).start);
            const bool endIn = dEnd <= reach;
            const bool startIn = dStart <= reach;
            if (!endIn && !startIn)
                continue;
            bool startCandidate = startIn;
            // When both handles are in reach, the start wins if it is nearer or equal within the
            // tolerance. When only one is in reach, that one is the candidate, whatever the
            // other's distance.
            if (startIn && endIn)
                startCandidate = dStart < dEnd - kCharacterTieTolerance ||
                                 std::abs(dStart - dEnd) <= kCharacterTieTolerance;
            const double d = startCandidate ? dStart : dEnd;
            // A later part must be nearer by more than the tolerance, so among equally near parts
            // the one with the lowest index stays the target.
            if (!(d + kCharacterTieTolerance < best))
                continue;
            best = d;
            bestIndex = k;
            bestKind = startCandidate ? StartShared : (d <= snap ? EndSnapped : EndNear);
        }
        if (bestIndex < 0)
            continue;
        // Starts on top of each other are co-roots of one pivot, not parent and child.
        if (bestKind == StartShared && best <= characterPairSnap(bone(j), bone(bestIndex)))
            continue;
        links[static_cast<std::size_t>(j)] = {bestKind, bestIndex};
    }
    // Must run before the clustering, because a part that loses its link here becomes unattached
    // and has to be clustered with the others.
    breakCharacterLinkCycles(bones, links);

    // Unattached parts whose starts lie within reach of each other form one cluster.
    std::vector<int> parent = roots;
    for (int i = 0; i < n; ++i) {
        if (!bone(i).valid || links[static_cast<std::size_t>(i)].kind != None)
            continue;
        for (int l = i + 1; l < n; ++l) {
            if (!bone(l).valid || links[static_cast<std::size_t>(l)].kind != None)
                continue;
            // Nearness carries over through neighbours: if the first part reaches the second and
            // the second the third, all three share a cluster even when the first and third are
            // far apart.
            if (characterHandleDistance(bone(i).start, bone(l).start) >
                characterPairReach(bone(i), bone(l), scale))
                continue;
            const int a = characterClusterFind(parent, i);
            const int b = characterClusterFind(parent, l);
            // The higher index is hung under the lower, so a cluster is represented by its
            // smallest member.
            if (a != b)
                parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    for (int i = 0; i < n; ++i)
        roots[static_cast<std::size_t>(i)] = characterClusterFind(parent, i);

    // Each cluster's root: near the middle for small clusters, the topmost for larger ones.
    std::map<int, std::vector<int>> groupsByRepresentative;
    for (int i = 0; i < n; ++i)
        if (bone(i).valid && links[static_cast<std::size_t>(i)].kind == None)
            groupsByRepresentative[roots[static_cast<std::size_t>(i)]].push_back(i);
    for (const auto& [representative, members] : groupsByRepresentative) {
        int chosen = members.front();
        if (members.size() >= 2 && members.size() <= 3) {
            // The member nearest the mean of the starts is chosen. Starts at x = 0, 10 and 50 on
            // one height have their mean at 20, and the distances 20, 10 and 30 pick the second.
            QPointF centroid;
            for (int m : members)
                centroid += bone(m).start;
            centroid /= static_cast<double>(members.size());
            double best = std::numeric_limits<double>::max();
            for (int m : members) {
                const double d = characterHandleDistance(bone(m).start, centroid);
                if (d < best - kCharacterTieTolerance) {
                    best = d;
                    chosen = m;
                } else if (std::abs(d - best) <= kCharacterTieTolerance &&
                           bone(m).start.y() < bone(chosen).start.y() - kCharacterTieTolerance) {
                    chosen = m;
                }
            }
        } else if (members.size() >= 4) {
            for (int m : members)
                if (bone(m).start.y() < bone(chosen).start.y() - kCharacterTieTolerance)
                    chosen = m;
        }
        // Replaces the representative by the chosen root throughout the cluster. The chosen part
        // belongs to this same cluster, so the entries rewritten here cannot match the
        // representative of a later one.
        for (int i = 0; i < n; ++i)
            if (roots[static_cast<std::size_t>(i)] == representative)
                roots[static_cast<std::size_t>(i)] = chosen;
    }

    // Co-roots beyond the snap distance hang from the root's start.
    for (int i = 0; i < n; ++i) {
        if (!bone(i).valid || links[static_cast<std::size_t>(i)].kind != None)
            continue;
        const int u = roots[static_cast<std::size_t>(i)];
        if (u == i || u < 0 || u >= n || !bone(u).valid)
            continue;
        // A co-root within snap distance stays unlinked and is joined to the root only through its
        // entry in roots, which addActiveCharacterToStage reads to put both into one figure.
        if (characterHandleDistance(bone(i).start, bone(u).start) >
            characterPairSnap(bone(i), bone(u)))
            links[static_cast<std::size_t>(i)] = {StartShared, u};
    }
    breakCharacterLinkCycles(bones, links);
}

bool characterClipHasArt(const std::vector<Layer>& layers)
{
    // One figure with a segment or some text, on any layer and in any frame, is enough.
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                if (!figure.segments.empty() || !figure.text.isEmpty())
                    return true;
    return false;
}

// The overlay's queries pass false and so keep parts whose clip is still empty. Placing on the
// stage passes true, because an empty clip would give a segment with nothing to show.
std::vector<CharacterBone> characterBones(const Director& d, bool requireArt)
{
    std::vector<CharacterBone> bones;
    const Character* character = d.activeCharacter();
    if (!character)
        return bones;
    bones.resize(character->parts.size());
    for (std::size_t i = 0; i < character->parts.size(); ++i) {
        const CharacterPart& part = character->parts[i];
        // A hidden part is left out unless it is the character's active one.
        if (!part.visible && character->activePart != static_cast<int>(i))
            continue;
        CharacterBone& bone = bones[i];
        bone.partIndex = static_cast<int>(i);
        const int position = d.getGroupPosition(part.groupId);
        if (position < 0)
            continue;
        const Group& clip = d.groups[static_cast<std::size_t>(position)];
        if (requireArt && !characterClipHasArt(clip.layers))
            continue;
        bone.groupId = clip.id;
        bone.start = clip.handleLocalPoint(clip.handleStart) + part.offset;
        bone.end = clip.handleLocalPoint(clip.handleEnd) + part.offset;
        bone.handleStart = clip.handleStart;
        bone.handleEnd = clip.handleEnd;
        bone.extent = characterClipExtent(clip);
        // The links drawn while the clip handles tool shows worked-out handles join those; the
        // character put on the stage uses the handles the document holds.
        if (!requireArt)
            if (const WorkedOutPartHandles* worked =
                    shownWorkedOutHandles(d, static_cast<int>(i))) {
                workedOutHandleWorld(*worked, bone.start, bone.end);
                bone.handleStart = worked->handleStart;
                bone.handleEnd = worked->handleEnd;
                // The extent has to follow the worked-out size as well, or reach and snap would be
                // judged by a clip of another size than the handles shown.
                const double side = std::max(worked->length, worked->width);
                bone.extent = side <= 1e-9 ? 10.0 : side;
            }
        // Set last, so each early exit above leaves the slot invalid.
        bone.valid = true;
    }
    return bones;
}

double characterAssemblyScale(const Director& d)
{
    // The reach setting acts as a percentage: 100 gives a scale of 1, while 10 gives 0.1, which
    // inferCharacterAssembly raises to 0.25.
    return d.characterPlaceholderReach / 100.0;
}

// Builds the figures of one call of adding the character to the stage.
class CharacterStageBuilder
{
public:
    // The builder keeps references, so utilities, bones and links must outlive it, and links needs
    // an entry for each bone.
    CharacterStageBuilder(Utilities& utilities, const std::vector<CharacterBone>& bones,
                          const std::vector<CharacterHandleLink>& links)
        : utilities(utilities), bones(bones), links(links)
    {
        const int n = static_cast<int>(bones.size());
        // Stays -1 for an unlinked part and for one whose target is out of range or not valid;
        // such a part is built as if it had no parent.
        effectiveParent.assign(static_cast<std::size_t>(n), -1);
        for (int i = 0; i < n; ++i) {
            const CharacterHandleLink& link = links[static_cast<std::size_t>(i)];
            if (link.kind != None && link.target >= 0 && link.target < n &&
                bones[static_cast<std::size_t>(link.target)].valid)
                effectiveParent[static_cast<std::size_t>(i)] = link.target;
        }
    }

    // The topmost ancestor of the part; -1 when the walk repeats a part.
    int topAncestor(int i) const
    {
        std::set<int> seen;
        while (effectiveParent[static_cast<std::size_t>(i)] >= 0) {
            // A second visit means the links run in a circle, which has no top; the caller skips
            // such a part.
            if (!seen.insert(i).second)
                return -1;
            i = effectiveParent[static_cast<std::size_t>(i)];
        }
        return i;
    }

    // The segments map goes from part index to segment id and is shared by all calls for one
    // figure, so an ancestor is not built twice. The placing set is new for each call and only
    // stops a walk that comes back to itself.
    void placeCharacterPart(Figure& figure, int i, std::map<int, int>& segments)
    {
        std::set<int> placing;
        place(figure, i, segments, placing);
    }

    std::vector<int> effectiveParent;

private:
    void place(Figure& figure, int i, std::map<int, int>& segments, std::set<int>& placing)
    {
        if (segments.count(i) || !placing.insert(i).second)
            return;
        const CharacterBone& bone = bones[static_cast<std::size_t>(i)];
        const int p = effectiveParent[static_cast<std::size_t>(i)];
        int parentId = -1;
        if (p >= 0) {
            // The parent goes in first, since the child needs its segment id and measures its gap
            // from the segment as built.
            place(figure, p, segments, placing);
            const auto found = segments.find(p);
            const int pSegment = found == segments.end() ? -1 : found->second;
            const int kind = links[static_cast<std::size_t>(i)].kind;
            if (kind == EndSnapped) {
                // The small gap is dropped: the part hangs straight from the parent's segment,
                // without a connector.
                parentId = pSegment;
            } else if (kind == EndNear) {
                const int index = pSegment < 0 ? -1 : figure.getSegmentPosition(pSegment);
                // The anchor is read from the figure rather than from the bones, because a snapped
                // start or a lengthened short clip can put the parent's segment elsewhere than its
                // bone.
                const QPointF anchor =
                    index < 0
                        ? figure.location
                        : utilities.getOffset(
                              figure, figure.segments[static_cast<std::size_t>(index)], false);
                parentId = pSegment;
                // A gap of (3, 4) is 5 long and gets a connector with that vector, from which the
                // part then hangs. Below 1 the part is attached directly.
                if (characterHandleDistance(bone.start, anchor) >= kMinConnectorGap)
                    parentId = addCharacterConnectorSegment(figure, pSegment, bone.start - anchor);
            } else { // StartShared: start where the parent starts
                // The parent starts where its own parent segment ends, or at the figure's location
                // if it has none. The part is hung from that same place, so it becomes a sibling
                // of its parent part and not a child.
                QPointF anchor = figure.location;
                int anchorSegment = -1;
                const int index = pSegment < 0 ? -1 : figure.getSegmentPosition(pSegment);
                if (index >= 0) {
                    const int grand = figure.segments[static_cast<std::size_t>(index)].parent;
                    const int grandIndex = grand < 0 ? -1 : figure.getSegmentPosition(grand);
                    if (grandIndex >= 0) {
                        anchorSegment = grand;
                        anchor = utilities.getOffset(
                            figure, figure.segments[static_cast<std::size_t>(grandIndex)], false);
                    }
                }
                parentId = anchorSegment;
                if (characterHandleDistance(bone.start, anchor) >= kMinConnectorGap)
                    parentId =
                        addCharacterConnectorSegment(figure, anchorSegment, bone.start - anchor);
            }
        }
        Segment segment;
        // The id is drawn only after the parent and any connector have been added, because a
        // number taken earlier could be used by one of them.
        segment.id = utilities.getNextSegmentId(figure);
        segment.parent = parentId;
        QPointF vector = bone.end - bone.start;
        // Handles that nearly coincide give no usable direction, so the segment points straight
        // down instead. An extent of 300 gives a length of 12, and an extent of 100 gives 4,
        // raised to 8.
        if (std::hypot(vector.x(), vector.y()) < kMinClipSegment)
            vector = QPointF(0.0, std::max(0.04 * bone.extent, kMinClipSegment));
        segment.setLocation(vector);
        segment.setLengthAndAngle();
        // This also marks the segment as a clip segment. Connectors do not set it, and
        // orderCharacterSegments tells the two apart by whether it is negative.
        segment.segGroupId = bone.groupId;
        segment.imageStartPoint = bone.handleStart;
        segment.imageEndPoint = bone.handleEnd;
        segments[i] = segment.id;
        figure.addSegment(segment);
    }

    int addCharacterConnectorSegment(Figure& figure, int parentId, const QPointF& gap)
    {
        Segment connector;
        connector.id = utilities.getNextSegmentId(figure);
        connector.parent = parentId;
        connector.setLocation(gap);
        connector.setLengthAndAngle();
        connector.thickness = 0.0;
        connector.fixedAngle = true;
        figure.addSegment(connector);
        // The caller uses the id as the parent of the part's own segment, which puts the connector
        // between the two.
        return connector.id;
    }

    Utilities& utilities;
    const std::vector<CharacterBone>& bones;
    const std::vector<CharacterHandleLink>& links;
};

// Order key of a segment: its part's index, or for a connector the part it leads to.
int characterSegmentOrderKey(const Figure& figure, const std::map<int, int>& segmentPart,
                             int parentId, int id, int partCount)
{
    const auto own = segmentPart.find(id);
    if (own != segmentPart.end())
        return own->second;
    // A connector has no part of its own, so it takes the lowest part index among its direct
    // children. Failing that it takes its parent's part, and with neither it gets the part count,
    // which sorts after every part.
    int smallest = std::numeric_limits<int>::max();
    for (const Segment& segment : figure.segments) {
        if (segment.parent != id)
            continue;
        const auto child = segmentPart.find(segment.id);
        if (child != segmentPart.end())
            smallest = std::min(smallest, child->second);
    }
    if (smallest != std::numeric_limits<int>::max())
        return smallest;
    const auto parent = segmentPart.find(parentId);
    return parent != segmentPart.end() ? parent->second : partCount;
}

void orderCharacterSegments(Figure& figure, const Character& character)
{
    std::map<int, int> clipPart;
    // When two parts use the same clip, the later index overwrites the earlier, and the segments
    // of both sort under it.
    for (std::size_t i = 0; i < character.parts.size(); ++i)
        clipPart[character.parts[i].groupId] = static_cast<int>(i);
    std::map<int, int> segmentPart;
    for (const Segment& segment : figure.segments)
        if (segment.segGroupId >= 0 && clipPart.count(segment.segGroupId))
            segmentPart[segment.id] = clipPart[segment.segGroupId];
    const int partCount = static_cast<int>(character.parts.size());
    struct Keyed
    {
        int key;
        bool clip;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& segment = std::as_const(figure.segments)[i];
        keyed.push_back(
            {characterSegmentOrderKey(figure, segmentPart, segment.parent, segment.id, partCount),
             segment.segGroupId >= 0, i});
    }
    // On equal keys a connector comes before the clip segment it leads to, and the stable sort
    // keeps the build order for what is still equal. A connector to part 2 thus lands ahead of the
    // segment of part 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return !a.clip && b.clip;
    });
    CowVector<Segment> ordered;
    // Parents are named by id and not by position, so the segments can be rearranged without
    // touching their links.
    for (const Keyed& k : keyed)
        ordered.push_back(std::as_const(figure.segments)[k.index]);
    figure.segments = std::move(ordered);
}

} // namespace

// The result has one link per part, in part order, and is empty when there is no active character.
std::vector<CharacterHandleLink> Director::inferActiveCharacterHandleLinks() const
{
    std::vector<CharacterHandleLink> links;
    std::vector<int> roots;
    inferCharacterAssembly(characterBones(*this, false), links, roots,
                           characterAssemblyScale(*this));
    return links;
}

// Gives each part the index of its cluster's root. The entry is meaningful for unattached parts
// and for co-roots tied to their root; other linked parts name themselves.
std::vector<int> Director::inferActiveCharacterRootClusters() const
{
    std::vector<CharacterHandleLink> links;
    std::vector<int> roots;
    inferCharacterAssembly(characterBones(*this, false), links, roots,
                           characterAssemblyScale(*this));
    return roots;
}

std::vector<int> Director::inferActiveCharacterPartParents() const
{
    std::vector<int> parents;
    // A shared start counts as a parent here too, although the placed segments end up as siblings.
    for (const CharacterHandleLink& link : inferActiveCharacterHandleLinks())
        parents.push_back(link.kind != None ? link.target : -1);
    return parents;
}

void Director::addActiveCharacterToStage()
{
    if (characterWorkspaceActive) {
        finishClipEditsForCharacterWorkspace();
        // Only a part edited on the stage is fitted again: the clip of one the user did not
        // touch stays as it is.
        packActiveCharacterPart(characterStageHoldsEdits(*this), false);
    } else {
        // The character goes onto the scene, not into a clip open for editing, which may be one
        // of its own parts' clips and would then hold itself.
        finishEveryClipEdit(*this);
    }
    // Looked up only after the edits are finished, so the pointer is not held across calls that
    // may change the characters.
    const Character* character = activeCharacter();
    if (!character || !utilities)
        return;

    std::vector<Layer>& scene = characterWorkspaceActive ? stashedStageLayers : layers;
    int layerIndex = -1;
    int frameNumber = 0;
    // Asks with count, because indexing the frames would create an empty frame. The indexing
    // further down therefore finds a key that already exists.
    const auto hasKey = [&scene](int layer, int frame) {
        return layer >= 0 && layer < static_cast<int>(scene.size()) &&
               scene[static_cast<std::size_t>(layer)].frames.count(frame) > 0;
    };
    // Inside the workspace the stage shows a part, so the scene frame is the one stood on when
    // the workspace was entered; once it has been left, the scene frame stood on now is the one
    // the person sees, wherever they moved since.
    if (characterWorkspaceActive && hasKey(savedSceneLayer, savedSceneFrame)) {
        layerIndex = savedSceneLayer;
        frameNumber = savedSceneFrame;
    } else if (hasKey(activeLayer, currentFrame)) {
        layerIndex = activeLayer;
        frameNumber = currentFrame;
    } else {
        // With no key frame at either place nothing is added, and no new key is made.
        return;
    }

    const std::vector<CharacterBone> bones = characterBones(*this, true);
    std::vector<CharacterHandleLink> links;
    std::vector<int> roots;
    inferCharacterAssembly(bones, links, roots, characterAssemblyScale(*this));
    CharacterStageBuilder builder(*utilities, bones, links);

    const int n = static_cast<int>(bones.size());
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    std::vector<Figure> figures;
    for (int p = 0; p < n; ++p) {
        // A figure is begun only by a part that has no parent and is the root of its own cluster.
        // The others wait for the inner loop of their root.
        if (!bones[static_cast<std::size_t>(p)].valid || placed[static_cast<std::size_t>(p)] ||
            builder.effectiveParent[static_cast<std::size_t>(p)] >= 0 ||
            roots[static_cast<std::size_t>(p)] != p)
            continue;
        Figure figure;
        figure.id = utilities->getNextFigureId();
        // The figure sits at the root part's start, from which the vectors of its segments are
        // laid out.
        figure.setLocation(bones[static_cast<std::size_t>(p)].start);
        std::map<int, int> segments;
        builder.placeCharacterPart(figure, p, segments);
        placed[static_cast<std::size_t>(p)] = 1;
        for (int u = 0; u < n; ++u) {
            if (!bones[static_cast<std::size_t>(u)].valid || placed[static_cast<std::size_t>(u)])
                continue;
            // Collects descendants as well as co-roots. An unlinked co-root becomes another root
            // segment at the figure's location, so its small distance from the root's start is
            // dropped. An ancestor already built on the way is met again here, and the builder
            // returns at once.
            const int top = builder.topAncestor(u);
            if (top < 0 || !bones[static_cast<std::size_t>(top)].valid ||
                builder.effectiveParent[static_cast<std::size_t>(top)] >= 0 ||
                roots[static_cast<std::size_t>(top)] != p)
                continue;
            builder.placeCharacterPart(figure, u, segments);
            placed[static_cast<std::size_t>(u)] = 1;
        }
        if (figure.segments.size() >= 2)
            orderCharacterSegments(figure, *character);
        if (!figure.segments.empty())
            figures.push_back(std::move(figure));
    }
    if (figures.empty())
        return;

    for (Figure& figure : figures)
        applyAutoMotionBinding(figure);
    Frame& frame = scene[static_cast<std::size_t>(layerIndex)].frames[frameNumber];
    // Inside the workspace the figures go to the scene put aside, which the workspace's history
    // does not cover: a record there would write the scene's frame into the part on the stage.
    const bool recorded = !characterWorkspaceActive;
    // The record is opened before the first figure is added and closed after the last has its
    // render items, so the whole character falls within one frame change.
    if (recorded)
        Undo::instance().startUndoChangeFrame(frame, frameNumber, layerIndex, 1);
    for (Figure& figure : figures) {
        // The id is read before the move, since the figure must not be relied on afterwards.
        const int id = figure.id;
        frame.figures.push_back(std::move(figure));
        buildRenderItems(frame, layerIndex, id, false);
    }
    if (recorded)
        Undo::instance().finalizeFrameChangeUndo(frame);

    selectedFigures.clear();
    // The new figures are the last ones in the frame. Moving them out left the length of the local
    // list unchanged, so it still gives their number: with 5 in the frame and 2 added, indices 3
    // and 4 are selected.
    for (std::size_t i = frame.figures.size() - figures.size(); i < frame.figures.size(); ++i)
        selectedFigures.push_back(frame.figures[i].id);
    activeFigureId = selectedFigures.back();
    setLastClicked(2);
    if (!characterWorkspaceActive)
        updateThumbnail(frameNumber);
    else
        stashedStageThumbnailsStale = true; // rendered again when the scene is back on the stage
    setSceneDirty();
    updateViews(false);
    updateProperties();
}
