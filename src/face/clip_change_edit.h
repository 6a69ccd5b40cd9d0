#pragma once

#include "model/frame.h"

#include <QString>

// Writing the clip changes a clip-only key holds: one record per (figure, segment), created when
// the key has none for that segment yet.

// Sets each of the two values that is not -2 on the segment's record; a new record carries both
// as given.
void setClipChange(Frame& frame, int figureId, int segmentId, int groupFrame, int imageIndex);
// An empty channel changes nothing.
void setClipChangeMorphWeight(Frame& frame, int figureId, int segmentId, const QString& channel,
                              double weight);
// The record of the segment; null when the frame has none.
ClipChange* findClipChange(Frame& frame, int figureId, int segmentId);
const ClipChange* findClipChange(const Frame& frame, int figureId, int segmentId);
