// Movie clips: the fit and default handles that the history writes back.
#include "director/director.h"

#include <cmath>

namespace {

bool fuzzyEqual(double a, double b)
{
    // Zero gets an absolute test because the relative one below scales with the smaller magnitude,
    // which would be 0 and demand exact equality. Against 0, a value of 1e-13 matches and 1e-11
    // does not.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    // The allowed gap is one part in 10^12 of the smaller magnitude: near 1000, values up to about
    // 1e-9 apart count as equal.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

} // namespace

// Returns an index into groups, not an id, so it holds only while the order of groups is
// unchanged. The first match wins, and callers must test for -1 before indexing.
int Director::getGroupPosition(int clipId) const
{
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].id == clipId)
            return static_cast<int>(i);
    return -1;
}

void Director::setClipFit(int clipId, double length, double width, const QPointF& origin)
{
    const int index = getGroupPosition(clipId);
    if (index < 0)
        return;
    Group& clip = groups[static_cast<std::size_t>(index)];
    // Writing back values the clip already holds returns here, so it neither marks the scene dirty
    // nor redraws. Length and width must match exactly; only the origin has a tolerance.
    if (clip.length == length && clip.width == width && samePoint(QPointF(clip.x, clip.y), origin))
        return;
    clip.length = length;
    clip.width = width;
    clip.x = origin.x();
    clip.y = origin.y();
    setSceneDirty();
    updateViews(false);
}

void Director::setClipDefaultHandles(int clipId, const QPointF& start, const QPointF& end)
{
    const int index = getGroupPosition(clipId);
    if (index < 0)
        return;
    Group& clip = groups[static_cast<std::size_t>(index)];
    if (samePoint(clip.handleStart, start) && samePoint(clip.handleEnd, end))
        return;
    clip.handleStart = start;
    clip.handleEnd = end;
    setSceneDirty();
    updateViews(false);
}

void Director::clearMorphCache()
{
    resolvedClipFrames.clear();
    // The count moves on with every clear, so a generation number noted earlier no longer matches.
    ++resolvedClipFramesGeneration;
}

// Placeholders: making, editing, splitting and unlinking clips arrive with groups and clips.

void Director::createGroupCommand(bool)
{}

void Director::createBlankClipCommand(bool)
{}

void Director::editGroupCommand(bool)
{}

void Director::splitClipCommand(bool)
{}

void Director::makeUniqueClipCommand(bool)
{}

void Director::finalizeEditGroupCommand(bool)
{}

void Director::cancelEditGroupCommand(bool)
{}

// Clip commands: making clips and library items arrives with the clips subsystem.
void Director::saveToLibraryCommand(bool)
{}
void Director::replaceWithClipCommand(bool)
{}
void Director::frameRangeMovieClip(bool)
{}
void Director::allFrameMovieClip(bool)
{}
