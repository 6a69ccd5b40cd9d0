#pragma once

#include "model/morph_channel.h"
#include "model/thick_cubic.h"

class Figure;
class Frame;
class GradientData;

// Measuring a reshape: the morph target that turns one version of a drawing (the base) into
// another (the edited one) when it is applied at full strength. Figures, segments and drawing
// strokes are paired by id; where the two versions differ in structure (an item on one side
// only, another number of spans, hole contours or paint stops) nothing is recorded for that item
// except, where there is one, the new draw order. Every number is edited minus base; colours
// differ in 8-bit channels; a colour or paint linked to a palette swatch on either side records
// no change. Identical drawings give an empty target.
MorphTarget morphComputeDelta(const Frame& base, const Frame& edited);

// True when the target changes nothing at all: no figure deltas and no figure order.
bool morphTargetIsEmpty(const MorphTarget& target);

// The pieces morphComputeDelta is made of.

// Two figures of the same id, with their segments and strokes (id taken from the base).
MorphFigureDelta morphFigureDeltaBetween(const Figure& base, const Figure& edited);

// Two paints: the angle change in degrees (not wrapped) and, when both have the same non-zero
// number of stops, one entry per stop (left empty when every entry is zero).
MorphGradientDelta morphGradientDeltaBetween(const GradientData& base, const GradientData& edited);

// One span to another: anchor offsets, handle turns (shortest way round) and stretches measured
// around each span's own anchors, pressure changes. The residual handle offsets stay zero, so
// applying the result to the base span rebuilds the edited one up to rounding.
MorphCubicDelta morphCubicDeltaBetween(const ThickCubic& base, const ThickCubic& edited);
