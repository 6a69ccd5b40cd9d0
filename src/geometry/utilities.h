#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Director;
class Figure;
class RenderItem;
struct Segment;

// The process-wide service of figure geometry: where every segment of a figure lies in the scene,
// ids for segments, polyfills and figures, screen-to-scene lengths, the small plane operations the
// editing, hit-testing and rendering code share, and the raster region steps of the bucket fill.
// It reads the scene through `director`, which Director's constructor installs.
class Utilities : public QObject
{
    Q_OBJECT

public:
    static Utilities& instance();

    // True from the moment the application as a whole was asked to close or quit, until a
    // cancelled close clears it again. Panels read it to tell a quit from closing one window.
    static bool isApplicationQuitting();
    static void setApplicationQuitting(bool quitting);

    // A file inside the application's resource folder ("../Resources" next to the executable);
    // the folder itself for an empty name.
    static QString applicationResourcePath(const QString& name = QString());

    // Brings the service back to its state at start-up (tests only); `director` stays.
    void resetState();

    // Ids.
    int getNextSegmentId(const Figure& figure) const;
    int getNextPolyfillId(const Figure& figure) const;
    int getNextFigureId();
    void setUsedFigureId(int id);

    // Segment positions, in scene units. A segment's step runs from its base (its parent's tip,
    // or the figure's location for a root) to its tip: scale x location, or the arc tip of a
    // bendy segment. `straight` treats the given segment (not its ancestors) as straight.
    QPointF getOffset(const Figure& figure, const Segment& segment, bool straight) const;
    QPointF getDistanceFromRoot(const Figure& figure, const Segment& segment, bool straight) const;
    // Tip and midpoint of the segment's own shape, relative to its base.
    std::pair<QPointF, QPointF> getBendyPoints(const Figure& figure, const Segment& segment) const;
    double getCumulativeAngle(Figure figure, Segment segment) const;
    bool isChildOf(const Figure& figure, const Segment& ancestor, const Segment& segment) const;
    bool isStaticChildOf(const Figure& figure, const Segment& ancestor,
                         const Segment& segment) const;
    void changeLength(Figure& figure, Segment& segment, double length);
    void changeAngle(Figure& figure, Segment& segment, double angle);
    RenderItem getRenderItem(const Figure& figure, const Segment& segment);

    // Owned by the attaching, moving and render-path features; placeholders until they land.
    void moveAttached(Figure& host, int frameNumber);
    void moveChildren(int figureId, int segmentId, double turn, int frameNumber,
                      std::vector<int> skipIds);
    RenderItem buildSegmentPath(const Figure& figure, const Segment& segment);
    RenderItem buildEllipsePath(const Figure& figure, const Segment& segment);

    // Screen pixels to scene units through the canvas; unchanged without a canvas.
    double sceneLengthFromScreenPixels(double px) const;

    // Plane operations. Slopes are measured with y upwards and are never 0.
    static double getDistance(const QPointF& a, const QPointF& b);
    static QPointF getHalfway(const QPointF& a, const QPointF& b);
    static double getSlope(const QPointF& a, const QPointF& b);
    static QPointF getPointAtDistance(const QPointF& p, double slope, double distance);
    static QPointF getPointAtDistanceFromOrigin(const QPointF& v, double distance);
    static std::pair<QPointF, QPointF> getPerpendicularPoints(const QPointF& a, const QPointF& b,
                                                              double factor);
    static QPointF getPerpendicularIntersection(const QPointF& a, const QPointF& b,
                                                const QPointF& p);
    static QPointF rotatePoint(double angle, const QPointF& p);

    // Raster regions of the bucket fill. A pixel is set when its alpha is not zero; masks made
    // here are ARGB32 premultiplied, transparent with opaque white set pixels; a null image means
    // no region.
    QImage floodFillRegionMask(const QImage& barrierMask, const QPoint& seed) const;
    QImage dilateRegionMask(const QImage& mask, int radius) const;
    bool regionTouchesBoundary(const QImage& mask) const;
    // The outer boundary of the region, clockwise on screen from the first set pixel in row
    // order. Empty when there is none, or when the trace would run round in a cycle (some one
    // pixel wide shapes): that case is reported on the debug output.
    std::vector<QPoint> traceRegionContour(const QImage& mask) const;
    std::vector<std::vector<QPoint>>
    collectEnclosedHoleContours(const QImage& regionMask, const QImage& barrierMask,
                                const std::vector<QPoint>& outerContour) const;
    std::vector<QPointF> simplifyClosedContour(const std::vector<QPointF>& outline,
                                               double tolerance) const;

    // The most steps a contour trace of a width x height mask may take. 64-bit: the product
    // overflows 32 bits on very large masks.
    static int64_t traceStepBudget(int width, int height);

    Director* director = nullptr;
    int lastFigureId = 0;

private:
    Utilities() = default;
    QPointF segmentStep(const Figure& figure, const Segment& segment, bool straight) const;
};

// Drops a figure's ink caches after its ink moved, so the next paint rebuilds them; with a
// Director also its cached paths, stamps and GL meshes of that figure.
void invalidateFigureDrawingCaches(Figure& figure, Director* director);
