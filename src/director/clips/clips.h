#pragma once

// Helpers of the clip operations that need no Director state.

class Figure;
class QPointF;

// Two points equal within a relative 1e-12 on each axis (1e-12 absolutely where one is 0): a
// value that went through a file or an undo record compares equal to the one it came from.
bool clipPointsFuzzyEqual(const QPointF& a, const QPointF& b);

// A figure worth keeping: it has a segment or some text.
bool figureHasContent(const Figure& figure);

// The segment of `figure` that the clip and segment commands act on: the selected segment when
// the figure has it; with none selected (-1), the figure's only segment when that shows a clip.
// A click on a clip's picture grabs its one-segment figure whole, so no segment is selected, yet
// the clip is what the person picked. -1 when there is no such segment.
int clipCommandSegmentId(const Figure& figure, int selectedSegment);
