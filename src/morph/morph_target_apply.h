#pragma once

#include "model/morph_channel.h"
#include "model/thick_cubic.h"

#include <QColor>

#include <vector>

class Frame;
class GradientData;

// Writing a morph target into one drawing: the figures, segments and drawing strokes its deltas
// name by id get the numeric changes (clamped where a value must stay valid), colour and paint
// changes in 8-bit channels, moved spans, the discrete choices and the recorded draw orders. What
// an id does not find is skipped; a colour or paint linked to a palette swatch never changes.
void morphApplyTarget(Frame& frame, const MorphTarget& target);

// A copy of the frame (channels included) with the target applied; the frame stays as it is.
Frame morphMaterialize(const Frame& frame, const MorphTarget& target);

// The pieces morphApplyTarget is made of.

// The colour's 8-bit channels plus the delta, each clamped to 0..255.
QColor morphBlendColor(const QColor& color, const MorphColorDelta& delta);

// The paint with the angle change, and, when the delta has exactly one entry per stop, each
// stop moved (clamped to 0..1) and recoloured. Stops are not re-sorted.
GradientData morphApplyGradientDelta(const GradientData& paint, const MorphGradientDelta& delta);

// Moves the anchors, turns and stretches the handles around them (a handle keeps its own
// direction and length unless the delta changes them), adds the residual offsets and the
// pressure changes (pressures and handle lengths stay at or above 0).
void morphApplyCubicDelta(ThickCubic& cubic, const MorphCubicDelta& delta);

// Applies one delta per curve when the stroke still has the recorded number of curves; re-maps
// the deltas along the stroke when the counts differ by at most a factor of two; else nothing.
void morphApplyCubicDeltas(std::vector<ThickCubic>& curves,
                           const std::vector<MorphCubicDelta>& deltas, int recordedCount);
