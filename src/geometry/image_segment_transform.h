#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

class RenderItem;
struct Segment;

// How an image segment places its picture: points of the picture taken relative to the pivot
// (the start handle in pixels, written to `pivot`) map through `transform` onto the segment's
// axis from the item's start point to its end point, stretched across it by the segment's
// thickness and mirrored by its flips. False when the picture is empty or the handle axis or the
// segment's axis has no length.
bool imageSegmentPictureTransform(const RenderItem& item, const Segment& segment,
                                  const QSizeF& pictureSize, QTransform& transform, QPointF& pivot);
