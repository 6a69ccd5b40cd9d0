#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRect>

#include <cstdint>

class Figure;
class RenderItem;
class Utilities;
struct Segment;

// Helpers shared by the geometry sources of Utilities; not part of its interface.
namespace geometry_detail {

// Set while this thread builds a centre line from a segment's own render path: the path
// builders then leave the rubber cache alone (they would recurse into it).
bool& rubberCenterlineBuildFlag();

// The segment's base: its parent's tip, or the figure's location for a root segment (and for a
// parent id that names no segment).
QPointF segmentBase(Utilities& utilities, const Figure& figure, const Segment& segment);

// A line or line-like segment: type 0, not a draw-order marker, not bendy and curve exactly 0.
bool isPlainSegment(const Segment& segment);

// What the renderer draws of an item: the filled outline when there is one, else the stroked
// centre line (or a circle's ellipse).
const QPainterPath& renderItemDrawnPath(const RenderItem& item);

// The centre line of an item: its stroked path, else its outline, else the line start to end.
QPainterPath renderItemCenterLine(const RenderItem& item);

// The font of a text figure: its family at 36 points per unit of scale (at least 1 point, which
// is the smallest size a font takes), bold and italic by its style.
QFont textFigureFont(const Figure& figure);

// The text's box in whole pixels: its metrics box moved by the figure's location truncated.
QRect textFigurePixelBox(const Figure& figure);

// The corners of a text box (bottom-left, top-left, top-right, bottom-right) turned by the
// figure's rotation about the point the text is drawn from, as the canvas turns it.
QPolygonF turnedTextBox(const Figure& figure, const QRectF& box);
// The same for a box in whole pixels, whose right and bottom are its last pixel's.
QPolygonF turnedTextBox(const Figure& figure, const QRect& box);

} // namespace geometry_detail
