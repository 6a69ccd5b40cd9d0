#include "model/clipboard.h"

#include <new>
#include <set>
#include <utility>

namespace {

// Storage of its own rather than a function-local static, whose destructor would run after the
// application object is gone; the fixed storage also keeps the address across a reset.
alignas(Clipboard) unsigned char g_clipboardStorage[sizeof(Clipboard)];
Clipboard* g_clipboard = nullptr;

} // namespace

Clipboard& Clipboard::instance()
{
    if (!g_clipboard)
        g_clipboard = new (g_clipboardStorage) Clipboard;
    return *g_clipboard;
}

void Clipboard::tearDownInstance()
{
    if (g_clipboard) {
        Clipboard* clipboard = g_clipboard;
        g_clipboard = nullptr;
        clipboard->~Clipboard();
    }
}

void Clipboard::resetInstance()
{
    tearDownInstance();
    instance();
}

void Clipboard::clearClipboard()
{
    figures.clear();
    frames.clear();
    frameAbsKeys.clear();
    figureFxClips.clear();
    fromEarlierDocument = false;
}

void Clipboard::addFigureFxClipsOf(const std::vector<FxClip>& layerClips, int figureId)
{
    for (const FxClip& clip : layerClips)
        if (clip.scope == FxClipScope::Figure && clip.figure == figureId)
            figureFxClips.push_back(clip);
}

void Clipboard::addFigure(Figure figure)
{
    figures.push_back(std::move(figure));
}

void Clipboard::addFrame(Frame frame)
{
    frames.push_back(std::move(frame));
}

void Clipboard::addFrameAbsKey(int frame)
{
    frameAbsKeys.push_back(frame);
}

namespace {

const std::vector<Layer>* layersOfClip(int clipId, const std::vector<Group>& clips,
                                       const std::vector<ClipLiveLayers>& liveLayers)
{
    for (const ClipLiveLayers& live : liveLayers)
        if (live.clipId == clipId && live.layers)
            return live.layers;
    for (const Group& clip : clips)
        if (clip.id == clipId)
            return &clip.layers;
    return nullptr;
}

} // namespace

bool clipWouldCycle(const std::vector<Group>& clips, int containerId, int placedId,
                    const std::vector<ClipLiveLayers>& liveLayers)
{
    if (containerId < 0 || placedId < 0)
        return false;
    if (containerId == placedId)
        return true;

    // Depth-first over the clips that the placed clip shows, with an explicit stack so that a
    // deeply nested project cannot exhaust the call stack.
    std::set<int> visited;
    std::vector<int> pending{placedId};
    while (!pending.empty()) {
        const int clipId = pending.back();
        pending.pop_back();
        if (clipId < 0)
            continue;
        if (clipId == containerId)
            return true;
        if (!visited.insert(clipId).second)
            continue;
        const std::vector<Layer>* layers = layersOfClip(clipId, clips, liveLayers);
        if (!layers)
            continue;
        std::vector<int> shown;
        for (const Layer& layer : *layers)
            for (const auto& entry : layer.frames)
                for (const Figure& figure : entry.second.figures)
                    for (const Segment& segment : figure.segments)
                        if (segment.segGroupId != -1)
                            shown.push_back(segment.segGroupId);
        // Reversed so that the first instance is explored first, as a recursive search would.
        pending.insert(pending.end(), shown.rbegin(), shown.rend());
    }
    return false;
}
