// What is drawn on top of what: one step of the selected drawing stroke, polyfill marker, segment
// or figures in their list, on every selected keyframe.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "model/figure.h"

#include <utility>

namespace {

// Where an entry at p of a list of n goes for a z-order mode (0 forward, 1 backward, 2 front,
// 3 back); -1 when it cannot move. The position counts in the list with the entry taken out.
int zOrderDestination(int mode, int p, int n)
{
    switch (mode) {
    case 0:
        return p == n - 1 ? -1 : p + 1;
    case 1:
        return p == 0 ? -1 : p - 1;
    case 2:
        return p == n - 1 ? -1 : n - 1;
    case 3:
        return p == 0 ? -1 : 0;
    default:
        return -1;
    }
}

template <typename T> bool zOrderMoveEntry(CowVector<T>& list, int mode, int p)
{
    const int n = static_cast<int>(list.size());
    if (p < 0 || p >= n)
        return false;
    const int to = zOrderDestination(mode, p, n);
    if (to < 0)
        return false;
    T entry = std::as_const(list)[static_cast<std::size_t>(p)];
    list.erase(list.cbegin() + p);
    list.insert(list.cbegin() + to, std::move(entry));
    return true;
}

} // namespace

Frame* Director::activeLayerKeyframe(int key)
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return nullptr;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(key);
    return it == frames.end() ? nullptr : &it->second;
}

const Frame* Director::activeLayerKeyframe(int key) const
{
    return const_cast<Director*>(this)->activeLayerKeyframe(key);
}

void Director::reorderSelection(int mode)
{
    if (selectedFigures.empty())
        return;
    if (hasActiveDrawingStrokeReorderSelection()) {
        tryReorderActiveDrawingStroke(mode);
        return;
    }
    const Frame* current = currentKeyframeFrame();
    const int first = selectedFigures.front();
    if (!current || !current->findFigure(first))
        return;

    enum class Target { Polyfill, Segment, Figures };
    const Target target = selectedPolyfill >= 0  ? Target::Polyfill
                          : selectedSegment >= 0 ? Target::Segment
                                                 : Target::Figures;
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : selectedFrames) {
        Frame* frame = activeLayerKeyframe(key);
        if (!frame)
            continue;
        if (target == Target::Figures) {
            const auto order = [](const Frame& f) {
                std::vector<int> ids;
                for (const Figure& figure : f.figures)
                    ids.push_back(figure.id);
                return ids;
            };
            Frame unchanged = *frame;
            for (int id : selectedFigures)
                zOrderMoveEntry(frame->figures, mode, frame->getFigurePosition(id));
            // Already at the front or back (or alone): nothing moved, nothing to record.
            if (order(*frame) == order(unchanged)) {
                *frame = std::move(unchanged);
                continue;
            }
            before.push_back(std::move(unchanged));
        } else {
            const Figure* figure = frame->findFigure(first);
            if (!figure)
                continue;
            const int p = target == Target::Polyfill
                              ? figure->getPolyfillMarkerPosition(selectedPolyfill)
                              : figure->getSegmentPosition(selectedSegment);
            if (p < 0 || zOrderDestination(mode, p, static_cast<int>(figure->segments.size())) < 0)
                continue;
            before.push_back(*frame);
            Figure& moved = *frame->findFigureMutable(first);
            zOrderMoveEntry(moved.segments, mode, p);
            // The polyfills' draw-order codes follow their markers, or the next rebuild of the
            // markers from the codes would put every polyfill back where it was.
            for (Polyfill& polyfill : moved.polyfills)
                polyfill.drawOrder = moved.getPolyfillDrawOrder(polyfill.id);
        }
        updateThumbnail(key);
        after.push_back(*frame);
        numbers.push_back(key);
    }

    if (before.empty())
        return;
    setSceneDirty();
    if (!selectedFrames.empty() && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    if (!before.empty())
        Undo::instance().addChangedFramesUndo(std::move(numbers), std::move(before),
                                              std::move(after), activeLayer, -1, QPointF(),
                                              QPointF());
    recordMorphEditAfterGesture();
}
