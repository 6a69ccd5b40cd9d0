#pragma once

#include "drawing/incremental_stabilizer.h"
#include "drawing/smooth_stroke.h"

#include <QObject>
#include <QPointF>

#include <vector>

struct CubicCurve;

// Collects the points and pressures of one freehand stroke while it is drawn: filters the pointer,
// stabilises it, drops points that add nothing, caps the point count and repairs the pressure
// artefacts of pen touch-down and lift-off. The canvas owns one and reads `points` and `pressures`
// (or `getLivePreviewPressures`) for the preview and at release.
class Drawing : public QObject
{
    Q_OBJECT

public:
    explicit Drawing(QObject* parent = nullptr);
    // Copies the collected lists only; every setting and stabiliser starts fresh.
    Drawing(const Drawing& other);
    ~Drawing() override;

    // Stabilisation type 1 is the string, any other the follow; strength < 1 turns it off.
    void setLiveStabilization(int type, double strength);
    void setRawPointMinDistance(double distance);

    void leftButtonDown(const QPointF& point, double pressure, quint64 timestamp);
    void leftButtonDrag(const QPointF& point, double pressure, quint64 timestamp);
    void leftButtonUp(const QPointF& point, double pressure, bool pressureCleanup,
                      quint64 timestamp);
    void updateStraightLineStroke(const QPointF& start, const QPointF& end, double startPressure,
                                  double endPressure);
    void clearPoints();

    std::vector<double> getLivePreviewPressures() const;
    void addRawPoint(const QPointF& point, double pressure);
    bool shouldKeepRawPoint(const QPointF& point) const;
    QPointF filterLiveInputPoint(const QPointF& point, double dt);
    void enforceRawPointBudget();

    void simplifyPoints(double tolerance);
    // Offered beside the live path, which fits through fitDrawingStrokeBezierCurves.
    std::vector<CubicCurve> fitBezierCurves(double error) const;

    // Batch smoothing of the collected lists, offered to callers: neither the freehand path nor
    // anything else in the program uses these.
    void stabilizePoints(double strength);
    void stabilizePointsString(double strength);
    void addTrackPoint(const QPointF& point, double pressure);
    void flushTrackPoint();
    void addPoint(const QPointF& point, double s);

    // The most points a stroke holds before it is thinned.
    static constexpr int kRawPointBudget = 2000;

    std::vector<QPointF> trackPoints;
    std::vector<QPointF> points;
    std::vector<double> pressures;
    bool pressuresSettled = false;
    SmoothStroke smoothStroke;
    StringStabilizer stringStabilizer;
    LerpStabilizer lerpStabilizer;
    int liveStabilizerKind = -1;
    double stringRadius = 0.0;
    double lerpFactor = 1.0;
    double rawPointMinDistance = 2.0;
    bool liveFilterEnabled = false;
    bool liveFilterPrimed = false;
    QPointF liveFilterPoint;
    quint64 lastTimestamp = 0;

private:
    IncrementalStabilizer* activeStabilizer();
    void suppressStartPressureSpike();
    void trimStrokeEndHook(bool atStart);
    void lowerPressureEndRuns();
};
