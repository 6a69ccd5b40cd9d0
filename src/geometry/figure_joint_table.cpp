#include "geometry/figure_joint_table.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>

FigureJointTable::FigureJointTable(const Utilities& utilities, const Figure& figure)
{
    const std::size_t n = figure.segments.size();

    // Id lookup: bones sorted by id, ties by position so the first one wins as in the scan.
    std::vector<int> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!figure.segments[i].polyfillMarker)
            order.push_back(int(i));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return figure.segments[std::size_t(a)].id < figure.segments[std::size_t(b)].id;
    });
    ids_.reserve(order.size());
    idIndex_.reserve(order.size());
    for (int i : order) {
        const int id = figure.segments[std::size_t(i)].id;
        if (!ids_.empty() && ids_.back() == id)
            continue;
        ids_.push_back(id);
        idIndex_.push_back(i);
    }

    std::vector<QPointF> steps(n);
    parents_.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const Segment& s = figure.segments[i];
        // Utilities::segmentStep, not straightened.
        steps[i] = s.bendy ? utilities.getBendyPoints(figure, s).first : figure.scale * s.location;
        if (s.parent >= 0)
            parents_[i] = indexOf(s.parent);
    }

    // The walk of getOffset, step for step: the same guard keeps a cyclic parent chain finite
    // and ends it after as many steps as the figure has segments.
    tips_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        QPointF sum = figure.location + steps[i];
        int at = int(i);
        for (std::size_t guard = 0; guard < n; ++guard) {
            const int parent = parents_[std::size_t(at)];
            if (parent < 0)
                break;
            sum += steps[std::size_t(parent)];
            at = parent;
        }
        tips_[i] = sum;
    }
}

int FigureJointTable::indexOf(int segmentId) const
{
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), segmentId);
    if (found == ids_.end() || *found != segmentId)
        return -1;
    return idIndex_[std::size_t(found - ids_.begin())];
}
