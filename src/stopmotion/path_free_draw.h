#pragma once

#include <QList>
#include <QPointF>

#include <vector>

// An incremental smoother of pointer positions: the input is resampled with Catmull-Rom pieces
// and averaged over a moving window; every new position may change the tail of the output, and
// only the part that stopped changing is handed on.
struct PathSmoothStroke
{
    int smooth = 4;
    // End of the part of outputPoints that has stopped changing.
    int outputIndex = 0;
    // Last output point already handed on.
    int readIndex = -1;
    std::vector<QPointF> inputPoints;
    std::vector<QPointF> outputPoints;
    // First input segment whose resampling is not final, and the final pieces before it.
    int resampledIndex = 0;
    std::vector<QPointF> resampledPoints;
    // Long strokes are smoothed on their tail alone (the same points, far less work); off, every
    // input point smooths the whole stroke again.
    bool tailOnly = true;

    void begin(int smoothing);
    // Adds a position (an exact repeat of the last one is ignored) and smooths again.
    void addPoint(const QPointF& p);
    void generatePoints();
    // Appends the output points that became stable since the last read.
    void getSmoothPoints(std::vector<QPointF>& out);
};

// One freehand drag of the timing-path tool: positions are smoothed as they arrive into samples
// at least 2 units apart, and the release fits a chain of cubic segments to the samples.
class PathFreeDraw
{
public:
    // The stroke: smoothed, thinned points.
    std::vector<QPointF> samples;
    // The fit: three entries per knot (handle before, knot, handle after).
    QList<QPointF> fittedPoints;
    PathSmoothStroke stroke;
    double smoothing = 4.0;

    void leftButtonDown(const QPointF& pos);
    void leftButtonDrag(const QPointF& pos);
    // Ends the stroke and fits it; the release position itself is not added.
    void leftButtonUp(const QPointF& pos);
    void clearPoints();

    void addTrackPoint(const QPointF& p, double weight);
    void flushTrackPoint();
    // Appends a smoothed point unless it lies closer than 2 * sqrt(weight) to the last sample.
    void addPoint(const QPointF& p, double weight);
};

// Sample indices where the stroke turns by more than `angleThreshold` radians, measured against
// neighbours at most `maxRadius` away and at most `maxSamples` samples along.
std::vector<int> detectPathCorners(const std::vector<QPointF>& samples, double minRadius,
                                   double maxRadius, int maxSamples, double angleThreshold);
// Fits cubic segments within `error` to the samples, split at the corners; the knot chain as
// three entries per knot (handle before, knot, handle after). Empty for fewer than two samples.
QList<QPointF> fitPathKnotChain(const std::vector<QPointF>& samples,
                                const std::vector<int>& corners, double error);
