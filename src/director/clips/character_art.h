#pragma once

#include "director/clips/clip_preview_state.h"

#include <QRectF>

#include <vector>

class Director;
class Figure;
class Group;
class Layer;
class Utilities;
struct Segment;

// Measuring the art (the visible ink) of figures and clips, for character parts whose clip box
// follows its art.

// Usable art: both sides above 0 and at least one above 4 units; anything smaller counts as no art.
bool isUsableArtRect(const QRectF& rect);

// A segment whose local ink cannot be placed yet becomes a straight downward bone as long as its
// ink, so that it can be measured and placed; needs the geometry service.
void normalizeUnplacedLocalInkSegment(const Figure& figure, Segment& segment, Utilities* utilities);

// The rectangle of the figure's ink (strokes, fill region; the bounding box for images and text
// with the geometry service); (0, 0, 0, 0) when there is no usable art.
QRectF figureArtBounds(const Figure& figure, Utilities* utilities);

// The union of the usable art of every figure of every key of the layers, measured on copies;
// (0, 0, 0, 0) when there is none.
QRectF clipArtBounds(const std::vector<Layer>& layers, Utilities* utilities);

// Whether usable art, in the clip's coordinates, calls for re-centring the clip's box on it: its
// size differs from the clip's by more than 1, it leaves the box widened by 1, its centre lies
// more than 1 from the origin, the box has no size, or `force`.
bool characterArtCallsForRefit(const Group& clip, const QRectF& art, bool force);

// What switching the clip handles tool on would do to the active character's parts (fit each
// clip to its art, lay handles on the parts that have none worth keeping), worked out without
// changing anything.
CharacterHandlesPreview workOutCharacterHandles(const Director& director);
