// Replays a recorded pen stroke through capture, simplification, fitting and the stroke builder
// the way the canvas drives them, and checks the stroke that comes out.
#include "drawing/curve_fitting.h"
#include "drawing/drawing.h"
#include "drawing/stroke_builders.h"
#include "geometry/point_simplification.h"
#include "geometry/stroke_model.h"

#include "common/test_support.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PointerSample
{
    QString event;
    QPointF point;
    double pressure = 0;
    quint64 time = 0;
};

std::vector<PointerSample> loadPointerLog(const QString& name)
{
    std::vector<PointerSample> samples;
    QFile file(vktest::fixturePath("drawing/" + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return samples;
    QTextStream in(&file);
    in.readLine(); // header
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(',');
        if (f.size() != 5)
            continue;
        samples.push_back(
            {f[0], QPointF(f[1].toDouble(), f[2].toDouble()), f[3].toDouble(), f[4].toULongLong()});
    }
    return samples;
}

struct Replay
{
    std::vector<QPointF> points;
    std::vector<double> pressures;
    DrawingStroke stroke;
};

// The canvas at zoom 1 with the draw tool: filter on, kept points 2 px apart, cleanup with pen
// pressure, then simplification and fitting from the precision, then the stroke builder.
Replay replay(const std::vector<PointerSample>& log, int stabilizationType, double strength,
              bool pressureCleanup, double precision = 40)
{
    Drawing drawing;
    drawing.liveFilterEnabled = true;
    drawing.setLiveStabilization(stabilizationType, strength);
    for (const PointerSample& s : log) {
        drawing.setRawPointMinDistance(std::max(0.75, 2.0 / 1.0));
        if (s.event == "press")
            drawing.leftButtonDown(s.point, s.pressure, s.time);
        else if (s.event == "move")
            drawing.leftButtonDrag(s.point, s.pressure, s.time);
        else
            drawing.leftButtonUp(s.point, s.pressure, pressureCleanup, s.time);
    }
    Replay r;
    r.points = drawing.points;
    r.pressures = drawing.pressures;
    const DrawStrokeFitParams params = drawStrokeFitParamsForTool(4, precision);
    drawing.simplifyPoints(params.simplifyTolerance);
    const std::vector<CubicCurve> curves = fitDrawingStrokeBezierCurves(drawing.points, params);
    r.stroke = curves.empty() ? drawingStrokeFromPoints(drawing.points, drawing.pressures)
                              : drawingStrokeFromCurves(curves, drawing.pressures);
    return r;
}

double turnDegrees(const QPointF& a, const QPointF& b)
{
    const double c =
        (a.x() * b.x() + a.y() * b.y()) / (std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y()));
    return std::acos(std::clamp(c, -1.0, 1.0)) * 180 / M_PI;
}

} // namespace

TEST(PointerLogReplay, FixtureLoads)
{
    const auto log = loadPointerLog("pointer_log_line_hook_spike.csv");
    ASSERT_EQ(log.size(), 103u);
    EXPECT_EQ(log.front().event, "press");
    EXPECT_EQ(log.back().event, "release");
}

TEST(PointerLogReplay, LineWithHookAndSpike)
{
    const auto log = loadPointerLog("pointer_log_line_hook_spike.csv");
    ASSERT_FALSE(log.empty());
    struct Case
    {
        const char* name;
        int type;
        double strength;
        // A stabiliser draws the pen home to the release point along a smooth catch-up curve,
        // which a hook cut (meant for a sharp flick on the last sample) leaves alone.
        bool hookCut;
    };
    for (const Case& c : {Case{"no stabiliser", 0, 0, true}, Case{"string", 1, 10, false},
                          Case{"follow", 0, 30, false}}) {
        SCOPED_TRACE(c.name);
        const Replay r = replay(log, c.type, c.strength, true);
        ASSERT_GE(r.points.size(), 20u);
        ASSERT_EQ(r.points.size(), r.pressures.size());
        // The touch-down spike is gone: the stroke starts at the pen's real pressure.
        EXPECT_LT(r.pressures.front(), 0.5);
        // (A first step shorter than 0.75 is cut as part of a start hook.)
        EXPECT_LT(std::hypot(r.points.front().x() - 120, r.points.front().y() - 300), 1.0);
        const size_t n = r.points.size();
        const QPointF lastStep = r.points[n - 1] - r.points[n - 2];
        if (c.hookCut) {
            // The hook is gone: the stroke ends moving right, not curling back.
            EXPECT_LT(turnDegrees(lastStep, QPointF(1, 0)), 35.0);
            EXPECT_GT(r.points.back().x(), 415.0);
            EXPECT_LT(r.points.back().y(), 312.0);
        } else {
            EXPECT_EQ(r.points.back(), log.back().point);
        }
        // Lift-off pressure (0.95) is not trusted.
        EXPECT_LT(r.pressures.back(), 0.7);
        for (double p : r.pressures) {
            EXPECT_GE(p, 0.05);
            EXPECT_LE(p, 1.0);
        }

        // The built stroke: a continuous chain from the first to the last kept point, with an
        // id and pressures that start low.
        const DrawingStroke& s = r.stroke;
        ASSERT_FALSE(s.curves.empty());
        EXPECT_LT(s.curves.size(), 12u);
        EXPECT_EQ(s.id.size(), 36);
        EXPECT_EQ(s.curves.front().p0, r.points.front());
        EXPECT_EQ(s.curves.back().p3, r.points.back());
        for (size_t i = 1; i < s.curves.size(); ++i)
            EXPECT_EQ(s.curves[i].p0, s.curves[i - 1].p3);
        EXPECT_LT(s.curves.front().pressure0, 0.5);
        for (const ThickCubic& cubic : s.curves) {
            EXPECT_GE(thickCubicMaxPressure(cubic), 0.05);
            EXPECT_LE(thickCubicMaxPressure(cubic), 1.0);
        }
        // The chain stays on the drawn line (within the fit error plus the filter's smoothing).
        for (const ThickCubic& cubic : s.curves) {
            for (int k = 0; k <= 8; ++k) {
                const QPointF p = evalThickCubic(cubic, k / 8.0);
                if (p.x() > 412.0)
                    continue; // the end, with or without its hook
                const double t = (p.x() - 120.0) / 300.0;
                const double lineY = 300.0 + 10.0 * t + 4.0 * std::sin(t * M_PI);
                EXPECT_NEAR(p.y(), lineY, 1.5) << p.x();
            }
        }
    }
}

TEST(PointerLogReplay, WithoutCleanupTheHookStays)
{
    const auto log = loadPointerLog("pointer_log_line_hook_spike.csv");
    ASSERT_FALSE(log.empty());
    const Replay r = replay(log, 0, 0, false);
    EXPECT_EQ(r.points.back(), log.back().point);
    const size_t n = r.points.size();
    EXPECT_GT(turnDegrees(r.points[n - 1] - r.points[n - 2], QPointF(1, 0)), 90.0);
}
