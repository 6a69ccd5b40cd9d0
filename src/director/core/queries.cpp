// Read-only questions about the scene: the content in use, frames, colours and the convex hull.
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"

#include "director/drawing/convex_hull.h"
#include "model/figure.h"

#include <algorithm>
#include <set>

namespace {

// Works out what the scene reaches by walking layers, frames, figures and segments down to the
// clip and image group ids the segments hold. The scene is not always in layers: while a clip or
// character is edited it sits in a stash, and mainLayers picks the right one. clipShownBy follows
// clips nested in clips, and the thumbnail functions use it to tell whether a changed clip makes
// kept pictures outdated. The two getUsed methods rebuild their result lists from scratch at each
// call. The hull functions at the end work on bare points and touch no Director state.
template <typename Pred> bool anySegment(const std::vector<Layer>& layers, Pred pred)
{
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            for (const Figure& figure : frame.figures)
                for (const Segment& segment : figure.segments)
                    if (pred(segment))
                        return true;
    return false;
}

} // namespace

// Returns a reference to a member, so it must not be held across entering or leaving a workspace.
// The character test comes first: it wins when a clip edit is flagged as well.
const std::vector<Layer>& Director::mainLayers() const
{
    if (characterWorkspaceActive && stageLayersSetAside)
        return stashedStageLayers;
    if (editingClip)
        return stashedSceneLayers;
    return layers;
}

const std::map<int, QPixmap>& Director::sceneThumbnails() const
{
    if (sceneSetAsideForCharacter())
        return stashedStageThumbnails;
    // The scene's level is the first one a clip edit left.
    if (editingClip && !clipEditStack.empty())
        return clipEditStack.front().thumbnails;
    return thumbnails;
}

namespace {

// Whether the layers show the clip, directly or inside another clip they show.
bool clipShownBy(const Director& d, const std::vector<Layer>& stage, int clipId)
{
    if (clipId < 0)
        return false;
    // The clips the layers show, and those shown inside them, until no new one turns up.
    std::set<int> shown;
    // A worklist instead of recursion. The pointers into d.groups hold because nothing here
    // changes that vector.
    std::vector<const std::vector<Layer>*> pending{&stage};
    while (!pending.empty()) {
        const std::vector<Layer>* next = pending.back();
        pending.pop_back();
        for (const Layer& layer : *next)
            for (const auto& [key, frame] : layer.frames)
                for (const Figure& figure : frame.figures)
                    for (const Segment& segment : figure.segments) {
                        const int id = segment.segGroupId;
                        // An id is followed once only, so a clip placed many times costs one walk
                        // and clips that contain each other cannot loop forever.
                        if (id < 0 || !shown.insert(id).second)
                            continue;
                        // Tested before the position lookup, so a segment naming the clip counts
                        // even when no group is found for that id.
                        if (id == clipId)
                            return true;
                        const int position = d.getGroupPosition(id);
                        if (position >= 0)
                            pending.push_back(&d.groups[static_cast<std::size_t>(position)].layers);
                    }
    }
    return false;
}

} // namespace

// Only raises the flag. Once it is up, the walk through the stashed stage is skipped for further
// changes.
void Director::noteClipChangedWhileSceneAside(int clipId)
{
    if (sceneSetAsideForCharacter() && !stashedStageThumbnailsStale &&
        clipShownBy(*this, stashedStageLayers, clipId))
        stashedStageThumbnailsStale = true;
}

bool sceneShowsEditedClip(const Director& d)
{
    if (d.sceneSetAsideForCharacter() || !d.editingClip || d.clipEditStack.empty())
        return false;
    // Leaving the edit draws every key that shows the clip (or a clip around it) again: until
    // then their kept pictures show it as it was when the edit began.
    if (clipShownBy(d, d.stashedSceneLayers, d.editedClipGroupId))
        return true;
    // With nested edits, the scene may hold only an outer clip. A level with a negative parent id
    // matches nothing, as clipShownBy answers false for it.
    return std::any_of(d.clipEditStack.begin(), d.clipEditStack.end(),
                       [&d](const ClipEditStackEntry& level) {
                           return clipShownBy(d, d.stashedSceneLayers, level.parentClipId);
                       });
}

void Director::renderThumbnailsShowingClipAgain(int clipId)
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()) ||
        !clipShownBy(*this, layers, clipId))
        return;
    // Which keys show the clip at which moment is the renderer's business: every key's picture
    // is made again.
    deferThumbnailUpdates(layers[static_cast<std::size_t>(activeLayer)].getKeyframePositions());
}

void Director::getUsedImages()
{
    usedImageGroups.clear();
    for (const ImageGroup& group : imageGroups) {
        const int id = group.GroupId;
        const auto uses = [id](const Segment& s) { return s.imageGroupId == id; };
        // During a clip edit layers and mainLayers differ, and images used in either count.
        bool used = anySegment(layers, uses) || anySegment(mainLayers(), uses);
        // Every clip is searched, even one that getUsedGroups would leave out, so an image group
        // used only by an unplaced clip is still listed.
        for (std::size_t i = 0; !used && i < groups.size(); ++i)
            used = anySegment(groups[i].layers, uses);
        if (used)
            usedImageGroups.push_back(group);
    }
    // Must follow the loop above: an image counts as used through the groups just collected, or as
    // the background of a scene key.
    usedImages.clear();
    for (const Image& image : images) {
        const int id = image.ImageId;
        bool used = false;
        for (const ImageGroup& group : usedImageGroups) {
            if (std::find(group.ImageIds.begin(), group.ImageIds.end(), id) !=
                group.ImageIds.end()) {
                used = true;
                break;
            }
        }
        for (auto it = sceneKeys.backgroundKeys.begin();
             !used && it != sceneKeys.backgroundKeys.end(); ++it)
            used = it->second.backgroundId == id;
        if (used)
            usedImages.push_back(image);
    }
}

void Director::getUsedGroups()
{
    usedGroups.clear();
    std::vector<bool> marked(groups.size(), false);
    bool changed = true;
    // Repeats until a pass marks nothing, because a clip can be used through one that comes later
    // in the list. With A at 0 placed only inside B at 1, and B on the stage, the first pass marks
    // B, the second A, and the third ends the loop. Marks are never removed, so it terminates.
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (marked[i])
                continue;
            const int id = groups[i].id;
            const auto uses = [id](const Segment& s) { return s.segGroupId == id; };
            bool used = anySegment(mainLayers(), uses) || anySegment(layers, uses);
            for (std::size_t c = 0; !used && c < characters.size(); ++c)
                for (const CharacterPart& part : characters[c].parts)
                    if (part.groupId == id)
                        used = true;
            if (!used && editingClip && id == editedClipGroupId)
                used = true;
            // Only clips already marked pass usage on: two clips that merely contain each other
            // stay unused.
            for (std::size_t j = 0; !used && j < groups.size(); ++j)
                if (marked[j] && j != i)
                    used = anySegment(groups[j].layers, uses);
            if (used) {
                marked[i] = true;
                changed = true;
            }
        }
    }
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (marked[i])
            usedGroups.push_back(groups[i]);
}

// Counts keys in the layer that has the most, not timeline length: keys at 0 and 50 give 2.
int Director::getFrameCount() const
{
    std::size_t most = 0;
    for (const Layer& layer : layers)
        most = std::max(most, layer.frames.size());
    return static_cast<int>(most);
}

// Hands back a copy, so changing it leaves the scene alone. A bad layer index or no active frame
// gives an empty Frame.
Frame Director::getFrame(int frame, int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return Frame();
    const Frame* shown = layers[static_cast<std::size_t>(layer)].getActiveFrame(frame);
    return shown ? Frame(*shown) : Frame();
}

int Director::uniqueSelectedExistingKeyframeCount(int layer) const
{
    const int index = layer < 0 ? activeLayer : layer;
    if (index < 0 || index >= static_cast<int>(layers.size()) || selectedFrames.empty())
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(index)].frames;
    // Selected frames may repeat or lie where the layer has no key: a selection of 3, 3, 7 with
    // keys at 3 and 5 counts 1.
    std::set<int> distinct(selectedFrames.begin(), selectedFrames.end());
    return static_cast<int>(std::count_if(distinct.begin(), distinct.end(),
                                          [&](int key) { return frames.count(key) > 0; }));
}

QColor Director::getCurrentFrameColor()
{
    return getDisplayPropKeyframe(playhead).backgroundPaint.primaryColor();
}

// Positive when b lies to the left of the line from o to a with y pointing up, zero when the three
// are in line. For (0,0), (2,0), (2,2) it is 2*2 - 0*2 = 4. Coordinates are widened before
// subtracting, to keep the products from overflowing int.
long long cross(const Point& o, const Point& a, const Point& b)
{
    const long long ax = static_cast<long long>(a.x) - o.x;
    const long long ay = static_cast<long long>(a.y) - o.y;
    const long long bx = static_cast<long long>(b.x) - o.x;
    const long long by = static_cast<long long>(b.y) - o.y;
    return ax * by - ay * bx;
}

std::vector<Point> convexHull(std::vector<Point> points)
{
    if (points.size() <= 1)
        return points;
    // Both passes rely on this order, and ties on x must be broken by y.
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Point> hull;
    hull.reserve(points.size() * 2);
    for (const Point& p : points) {
        // Dropping on zero too leaves out points lying along an edge.
        while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    }
    const std::size_t lower = hull.size();
    // Walks back from the second-last point, as the last already ends the lower chain. The lower
    // bound keeps this pass from removing points of that chain.
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        const Point& p = points[i];
        while (hull.size() > lower && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    }
    // The way back ends on the first sorted point, so the outline is closed: the corners of a 2 by
    // 2 square give (0,0), (2,0), (2,2), (0,2), (0,0).
    return hull;
}
