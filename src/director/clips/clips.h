#pragma once

// Helpers of the clip operations that need no Director state.

class Figure;

// A figure worth keeping: it has a segment or some text.
bool figureHasContent(const Figure& figure);

// The segment of `figure` that the clip and segment commands act on: the selected segment when
// the figure has it; with none selected (-1), the figure's only segment when that shows a clip.
// A click on a clip's picture grabs its one-segment figure whole, so no segment is selected, yet
// the clip is what the person picked. -1 when there is no such segment.
int clipCommandSegmentId(const Figure& figure, int selectedSegment);
