#include "model/clip_cycles.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/segment.h"

#include <set>
#include <unordered_map>
#include <utility>

namespace {

// Every clip reference of the clip, in walking order, as the index of the clip it names (-1 for
// a clip that does not exist).
std::vector<int> clipReferenceTargets(const Group& clip,
                                      const std::unordered_map<int, int>& indexById)
{
    std::vector<int> targets;
    for (const Layer& layer : clip.layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                for (const Segment& segment : figure.segments) {
                    if (segment.segGroupId == -1)
                        continue;
                    const auto found = indexById.find(segment.segGroupId);
                    targets.push_back(found == indexById.end() ? -1 : found->second);
                }
    return targets;
}

} // namespace

int cutClipCycles(std::vector<Group>& clips)
{
    // A clip id names the first clip that has it, as everywhere else.
    std::unordered_map<int, int> indexById;
    for (std::size_t i = 0; i < clips.size(); ++i)
        indexById.emplace(clips[i].id, static_cast<int>(i));
    std::vector<std::vector<int>> targets;
    targets.reserve(clips.size());
    for (const Group& clip : clips)
        targets.push_back(clipReferenceTargets(clip, indexById));

    // Depth first with an explicit stack (a long chain of clips must not exhaust the call
    // stack); a reference to a clip still on the path closes a ring.
    enum : char { kUnseen, kOnPath, kDone };
    std::vector<char> state(clips.size(), kUnseen);
    std::set<std::pair<int, int>> cut; // (clip index, reference ordinal)
    for (std::size_t root = 0; root < clips.size(); ++root) {
        if (state[root] != kUnseen)
            continue;
        std::vector<std::pair<int, std::size_t>> path{{static_cast<int>(root), 0}};
        state[root] = kOnPath;
        while (!path.empty()) {
            const int clip = path.back().first;
            const std::size_t ordinal = path.back().second;
            const std::vector<int>& refs = targets[static_cast<std::size_t>(clip)];
            if (ordinal >= refs.size()) {
                state[static_cast<std::size_t>(clip)] = kDone;
                path.pop_back();
                continue;
            }
            ++path.back().second;
            const int next = refs[ordinal];
            if (next < 0)
                continue;
            if (state[static_cast<std::size_t>(next)] == kOnPath) {
                cut.emplace(clip, static_cast<int>(ordinal));
            } else if (state[static_cast<std::size_t>(next)] == kUnseen) {
                state[static_cast<std::size_t>(next)] = kOnPath;
                path.emplace_back(next, 0);
            }
        }
    }
    if (cut.empty())
        return 0;

    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto first = cut.lower_bound({static_cast<int>(i), 0});
        if (first == cut.end() || first->first != static_cast<int>(i))
            continue;
        int ordinal = 0;
        for (Layer& layer : clips[i].layers)
            for (auto& entry : layer.frames)
                for (Figure& figure : entry.second.figures)
                    for (Segment& segment : figure.segments) {
                        if (segment.segGroupId == -1)
                            continue;
                        if (cut.count({static_cast<int>(i), ordinal++}))
                            segment.segGroupId = -1;
                    }
    }
    return static_cast<int>(cut.size());
}
