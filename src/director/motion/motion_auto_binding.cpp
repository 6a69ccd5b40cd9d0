// The automatic motion binding of a figure put on the stage: duplicate parts dropped, then the
// unmapped parts filled from clip names and the standard stick's shape. A binding that gains
// nothing is left as it was.
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "model/figure.h"

#include <algorithm>

std::optional<MotionBinding> automaticMotionBinding(const Director& d, const Figure& figure)
{
    if (figure.id < 0 || figure.segments.empty())
        return std::nullopt;
    const auto stored = d.motionBindings.find(figure.id);
    MotionBinding binding = stored != d.motionBindings.end() ? stored->second : MotionBinding();
    binding.figure = figure.id;
    if (hasDuplicateMotionParts(binding))
        for (int p = 0; p < kMotionPartCount - 1; ++p) {
            if (binding.partSegment[p] < 0)
                continue;
            for (int q = p + 1; q < kMotionPartCount; ++q)
                if (binding.partSegment[q] == binding.partSegment[p])
                    binding.partSegment[q] = -1;
        }
    const auto before = binding.partSegment;
    fillUnassignedMotionParts(d, binding, figure);
    const bool changed = binding.partSegment != before;
    const bool mapped = std::any_of(binding.partSegment.begin(), binding.partSegment.end(),
                                    [](int id) { return id >= 0; });
    if (!changed || !mapped)
        return std::nullopt;
    return binding;
}

void Director::applyAutoMotionBinding(Figure& figure)
{
    std::optional<MotionBinding> binding = automaticMotionBinding(*this, figure);
    if (!binding)
        return;
    motionBindings[figure.id] = *binding;
    setSceneDirty();
}

void ensureMotionAutoAssign(Director& d)
{
    const int id = selectedMotionFigureId(d);
    if (id < 0)
        return;
    Figure figure = authoredMotionFigure(d);
    if (figure.id == id)
        d.applyAutoMotionBinding(figure);
}

std::optional<MotionBinding> shownMotionBinding(const Director& d, int figureId)
{
    if (figureId < 0)
        return std::nullopt;
    const auto stored = d.motionBindings.find(figureId);
    // Camera, Follow and Record store the automatic binding as they start, and the chips are
    // redrawn at every camera frame while they run: the stored binding is what they show then.
    const bool live = d.motion.cameraOn || d.motion.following || d.motion.recording;
    if (!live && figureId == selectedMotionFigureId(d)) {
        const Figure figure = authoredMotionFigure(d);
        if (figure.id == figureId)
            if (std::optional<MotionBinding> automatic = automaticMotionBinding(d, figure))
                return automatic;
    }
    if (stored == d.motionBindings.end())
        return std::nullopt;
    return stored->second;
}
