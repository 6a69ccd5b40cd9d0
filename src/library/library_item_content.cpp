/*
 * Answers what a loaded item shows, from its first frame and first clip, with empty frames or zero
 * in place of missing content, and lets a figure be put into a frame.
 */
#include "library/library_item_content.h"

#include "model/figure.h"

#include <algorithm>

bool LibraryItemContent::isMovieClip() const
{
    if (frames.empty() || frames.front().figures.empty())
        return false;
    const Figure& first = frames.front().figures.front();
    // One segment that refers to a clip is enough, but only the first figure is looked at.
    return std::any_of(first.segments.begin(), first.segments.end(),
                       [](const Segment& s) { return s.segGroupId != -1; });
}

Frame LibraryItemContent::getFirstFrame() const
{
    return frames.empty() ? Frame() : frames.front();
}

Frame LibraryItemContent::getFirstGroupFrame() const
{
    if (groups.empty())
        return Frame();
    Frame held = groups.front().poseHeld(0);
    return held.figures.empty() ? groups.front().firstPose() : held;
}

int LibraryItemContent::getGroupFrameCount() const
{
    return groups.empty() ? 0 : groups.front().duration();
}

// A valid position replaces the figure there; any other appends, so position 5 among 2 figures
// lands at index 2. A frame is created only for index 0 of an item without frames, and other
// indices out of range change nothing.
void LibraryItemContent::setFigure(const Figure& figure, int frameIndex, int position)
{
    if (frameIndex >= 0 && frameIndex < int(frames.size())) {
        auto& figures = frames[size_t(frameIndex)].figures;
        if (position >= 0 && position < int(figures.size()))
            figures[size_t(position)] = figure;
        else
            figures.push_back(figure);
        return;
    }
    if (frameIndex == 0 && frames.empty()) {
        Frame frame;
        frame.figures.push_back(figure);
        frames.push_back(std::move(frame));
    }
}

bool LibraryItemContent::showsSingleClipInstance() const
{
    // isMovieClip must be tested first: it proves that a first frame with a figure exists before
    // front() is used.
    if (!isMovieClip() || groups.size() >= 2 || frames.front().figures.size() != 1)
        return false;
    const Figure& figure = frames.front().figures.front();
    return figure.text.isEmpty() && figure.segments.size() == 1 &&
           figure.segments.front().segGroupId != -1;
}
