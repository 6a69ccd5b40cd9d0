// Where each polyfill is drawn among the bones (marker entries in the segment list), and the
// groups of segments that move together.
#include "model/figure.h"

#include <algorithm>
#include <climits>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

std::vector<int> sortedUnique(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool isMarkerOf(const Segment& s, int polyfillId)
{
    return s.polyfillMarker && s.markerPolyfillId == polyfillId;
}

Segment polyfillMarkerFor(int polyfillId)
{
    Segment marker;
    marker.polyfillMarker = true;
    marker.markerPolyfillId = polyfillId;
    marker.id = Figure::polyfillMarkerSegmentId(polyfillId);
    marker.parent = -1;
    marker.type = 0;
    marker.length = 0.0;
    marker.thickness = 0.0;
    return marker;
}

} // namespace

int Figure::polyfillMarkerSegmentId(int polyfillId)
{
    // Any negative id keeps a marker apart from the bones (whose ids are 0 or more), but -1 also
    // means "no segment" (a root's parent, no clip target): the first polyfill's marker must not
    // answer to it. Markers are never saved, so their id is free to choose.
    if (polyfillId < 0)
        return INT_MIN;
    const long long markerId = -2LL - polyfillId;
    return markerId < INT_MIN ? INT_MIN : static_cast<int>(markerId);
}

int Figure::getPolyfillPosition(int polyfillId) const
{
    for (std::size_t i = 0; i < polyfills.size(); ++i) {
        if (polyfills[i].id == polyfillId)
            return static_cast<int>(i);
    }
    return -1;
}

int Figure::getPolyfillMarkerPosition(int polyfillId) const
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (isMarkerOf(segments[i], polyfillId))
            return static_cast<int>(i);
    }
    return -1;
}

void Figure::insertPolyfillMarker(int polyfillId, int index)
{
    removePolyfillMarker(polyfillId);
    const int at = std::clamp(index, 0, static_cast<int>(segments.size()));
    segments.insert(segments.begin() + at, polyfillMarkerFor(polyfillId));
}

void Figure::removePolyfillMarker(int polyfillId)
{
    erase_if(segments, [polyfillId](const Segment& s) { return isMarkerOf(s, polyfillId); });
}

int Figure::getPolyfillDrawOrder(int polyfillId) const
{
    if (segments.empty())
        return 1;
    const int marker = getPolyfillMarkerPosition(polyfillId);
    if (marker < 0)
        return 1;
    int bones = 0;
    int bonesBefore = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].polyfillMarker)
            continue;
        ++bones;
        if (static_cast<int>(i) < marker)
            ++bonesBefore;
    }
    if (bonesBefore == 0)
        return 0;
    if (bonesBefore >= bones)
        return 1;
    return bonesBefore + 2;
}

void Figure::syncPolyfillMarkersFromDrawOrder()
{
    // The list is built again in one pass: a figure read from a file may hold many thousands of
    // polyfills, and placing each marker by insertion (a scan and a shift of all segments per
    // polyfill) would cost their square every time a key is read or edited.
    erase_if(segments, [](const Segment& s) { return s.polyfillMarker; });
    const int boneCount = static_cast<int>(segments.size());
    // A polyfill's marker stands after this many bones.
    const auto bonesBefore = [boneCount](const Polyfill& polyfill) {
        if (polyfill.drawOrder == 1)
            return boneCount;
        if (polyfill.drawOrder >= 2)
            return std::min(polyfill.drawOrder - 2, boneCount);
        return 0;
    };
    // One marker per id, the last polyfill of that id placing it. Polyfills that share a place
    // keep their list order.
    std::vector<std::size_t> placed;
    placed.reserve(polyfills.size());
    std::unordered_set<int> seen;
    for (std::size_t i = polyfills.size(); i-- > 0;) {
        if (seen.insert(polyfills[i].id).second)
            placed.push_back(i);
    }
    std::reverse(placed.begin(), placed.end());
    std::stable_sort(placed.begin(), placed.end(), [&](std::size_t a, std::size_t b) {
        return bonesBefore(polyfills[a]) < bonesBefore(polyfills[b]);
    });
    std::vector<Segment> ordered;
    ordered.reserve(segments.size() + placed.size());
    std::size_t next = 0;
    for (int bone = 0; bone <= boneCount; ++bone) {
        while (next < placed.size() && bonesBefore(polyfills[placed[next]]) == bone)
            ordered.push_back(polyfillMarkerFor(polyfills[placed[next++]].id));
        if (bone < boneCount)
            ordered.push_back(std::move(segments[static_cast<std::size_t>(bone)]));
    }
    segments = std::move(ordered);
}

std::vector<int> Figure::getPolyfillIndicesInDrawOrder() const
{
    // Each marker's place, found in one pass (the first marker of an id counts).
    std::unordered_map<int, int> markerAt;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].polyfillMarker)
            markerAt.emplace(segments[i].markerPolyfillId, static_cast<int>(i));
    }
    std::vector<int> indices(polyfills.size());
    std::vector<int> markers(polyfills.size());
    for (std::size_t i = 0; i < polyfills.size(); ++i) {
        indices[i] = static_cast<int>(i);
        const auto found = markerAt.find(polyfills[i].id);
        markers[i] = found == markerAt.end() ? -1 : found->second;
    }
    // Polyfills without a marker go last, in index order.
    std::stable_sort(indices.begin(), indices.end(), [&markers](int i, int j) {
        const int mi = markers[i];
        const int mj = markers[j];
        return mi != mj && mi >= 0 && (mj < 0 || mi < mj);
    });
    return indices;
}

std::optional<std::vector<int>> Figure::findCoMoveGroup(int segmentId) const
{
    for (const std::vector<int>& group : coMoveGroups) {
        if (std::find(group.begin(), group.end(), segmentId) != group.end())
            return group;
    }
    return std::nullopt;
}

void Figure::addCoMoveGroup(const std::vector<int>& ids)
{
    const std::vector<int> group = sortedUnique(ids);
    if (group.size() < 2)
        return;
    if (std::find(coMoveGroups.begin(), coMoveGroups.end(), group) != coMoveGroups.end())
        return;
    removeTipsFromCoMoveGroups(group);
    coMoveGroups.push_back(group);
}

void Figure::removeTipsFromCoMoveGroups(const std::vector<int>& ids)
{
    const std::set<int> removed(ids.begin(), ids.end());
    for (std::vector<int>& group : coMoveGroups) {
        group.erase(std::remove_if(group.begin(), group.end(),
                                   [&removed](int id) { return removed.count(id) > 0; }),
                    group.end());
    }
    coMoveGroups.erase(std::remove_if(coMoveGroups.begin(), coMoveGroups.end(),
                                      [](const std::vector<int>& g) { return g.size() < 2; }),
                       coMoveGroups.end());
}

bool Figure::removeCoMoveGroupsContaining(const std::vector<int>& ids)
{
    if (ids.empty() || coMoveGroups.empty())
        return false;
    const std::set<int> wanted(ids.begin(), ids.end());
    const std::size_t before = coMoveGroups.size();
    coMoveGroups.erase(std::remove_if(coMoveGroups.begin(), coMoveGroups.end(),
                                      [&wanted](const std::vector<int>& g) {
                                          return std::any_of(g.begin(), g.end(), [&](int id) {
                                              return wanted.count(id) > 0;
                                          });
                                      }),
                       coMoveGroups.end());
    return coMoveGroups.size() != before;
}

void Figure::normalizeCoMoveGroups()
{
    std::set<int> taken;
    std::vector<std::vector<int>> kept;
    for (const std::vector<int>& group : coMoveGroups) {
        std::vector<int> ids;
        for (int id : sortedUnique(group)) {
            if (taken.count(id) == 0)
                ids.push_back(id);
        }
        if (ids.size() < 2)
            continue;
        taken.insert(ids.begin(), ids.end());
        kept.push_back(std::move(ids));
    }
    coMoveGroups = std::move(kept);
}
