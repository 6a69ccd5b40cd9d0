#pragma once

#include <QPointF>

struct Segment;

// The controls of a segment drawn as a cubic (its skin-guide curve): its stored controls, kept in
// the bone's own frame, turned and scaled onto the line from `base` to `tip`. A bone or a chord
// without length leaves them as offsets from `base`.
void segmentCubicControls(const Segment& segment, const QPointF& base, const QPointF& tip,
                          QPointF& c1, QPointF& c2);

class QPainterPath;

// The middle of a segment drawn as a cubic, where its bend dot stands: the point at half the
// curve's length (not at the curve parameter one half, which slides towards the tighter end).
QPointF segmentCubicMiddle(const Segment& segment, const QPointF& base, const QPointF& tip);
// The same for the cubic path already built.
QPointF cubicPathMiddle(const QPainterPath& cubic);
