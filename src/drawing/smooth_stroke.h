#pragma once

#include <QPointF>

#include <vector>

// A windowed smoother that hands out points once they can no longer change: the input is
// densified with Catmull-Rom points, box-filtered, and the prefix on which two successive
// results agree becomes stable.
class SmoothStroke
{
public:
    void beginStroke(int radius);
    void clearPoints();
    void addPoint(const QPointF& point);
    // Appends the newly stable output points to `out`.
    void getSmoothPoints(std::vector<QPointF>& out);
    // Regenerates and makes the whole output stable.
    void endStroke();

    int windowRadius = 0;
    int stableIndex = 0;
    int emittedIndex = -1;
    std::vector<QPointF> input;
    std::vector<QPointF> output;
    int processedIndex = 0;
    std::vector<QPointF> committed;

private:
    void generatePoints();
};
