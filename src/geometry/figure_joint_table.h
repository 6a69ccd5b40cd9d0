#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

class Figure;
class Utilities;

// Every segment's tip of one figure as it stands, worked out once. Utilities::getOffset finds
// each ancestor by a scan over the segment records, so asking it for every joint of a deep chain
// costs the cube of the depth; this table resolves the parent links once and then sums the same
// steps in the same order (the segment's own step first, then each ancestor's), so every tip
// equals getOffset(figure, segment, false) to the last bit. Holds no reference to the figure.
class FigureJointTable
{
public:
    FigureJointTable(const Utilities& utilities, const Figure& figure);

    std::size_t size() const { return tips_.size(); }
    // Figure::getSegmentPosition: the first segment of that id that is no polyfill marker, or -1.
    int indexOf(int segmentId) const;
    // The index of the segment's parent, -1 for a root or a parent the figure does not hold.
    int parentIndex(std::size_t index) const { return parents_[index]; }
    // getOffset(figure, figure.segments[index], false).
    const QPointF& tip(std::size_t index) const { return tips_[index]; }

private:
    std::vector<int> ids_;     // sorted ids of the bones
    std::vector<int> idIndex_; // their first positions, beside ids_
    std::vector<int> parents_;
    std::vector<QPointF> tips_;
};
