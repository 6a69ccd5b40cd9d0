#ifndef VK_GEOMETRY_BLOB_CONTOUR_SET_H
#define VK_GEOMETRY_BLOB_CONTOUR_SET_H

#include <QPointF>

#include <vector>

// One filled region: an outer boundary ring and the rings of its holes. Rings are closed
// implicitly (the first point is not repeated at the end). A region is usable only when its
// outer ring has at least three points.
struct BlobContourSet
{
    std::vector<QPointF> outer;
    std::vector<std::vector<QPointF>> holes;

    bool operator==(const BlobContourSet& other) const = default;
};

#endif // VK_GEOMETRY_BLOB_CONTOUR_SET_H
