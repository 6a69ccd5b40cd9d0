// A sculpt gesture that adds an anchor to a stroke of a drawing with morph stops: the stroke
// code asks the installed split propagator first, which splits the rest stroke with
// morphSplitStrokeSpan, and every stop's deltas follow so that each stop keeps its shape.
#include "drawing/sculpt_strokes.h"
#include "geometry/stroke_model.h"
#include "model/frame.h"
#include "morph/morph_chain_align.h"
#include "morph/morph_target_apply.h"

#include <gtest/gtest.h>

namespace {

// Clears the process-wide callbacks however the test ends.
struct PropagationCallbacks
{
    ~PropagationCallbacks()
    {
        setDrawingStrokeSplitPropagator({});
        setDrawingStrokeTopologyLock({});
    }
};

Frame propagationFrame(const DrawingStroke& stroke)
{
    Figure figure;
    figure.id = 1;
    Segment segment;
    segment.id = 2;
    segment.location = QPointF(10, 0);
    segment.setLengthAndAngle();
    segment.drawingStrokes.push_back(stroke);
    figure.addSegment(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

} // namespace

TEST(MorphSplitPropagation, SculptAnchorInsertionKeepsEveryStopsShape)
{
    // Span 0 bulges 45 units off its chord at its middle; span 1 is short and straight.
    DrawingStroke stroke;
    stroke.id = QStringLiteral("k");
    ThickCubic bulge;
    bulge.p0 = QPointF(0, 0);
    bulge.cp1 = QPointF(30, 60);
    bulge.cp2 = QPointF(70, 60);
    bulge.p3 = QPointF(100, 0);
    ThickCubic tail;
    tail.p0 = bulge.p3;
    tail.cp1 = QPointF(103, 0);
    tail.cp2 = QPointF(107, 0);
    tail.p3 = QPointF(110, 0);
    stroke.curves = {bulge, tail};

    MorphStrokeDelta k;
    k.id = stroke.id;
    k.cubicCount = 2;
    k.cubics.resize(2);
    k.cubics[0].p3 = QPointF(0, 15);
    k.cubics[0].cp1Angle = 0.4;
    k.cubics[0].cp2Length = 10;
    k.cubics[1].p0 = QPointF(0, 15);
    MorphSegmentDelta s;
    s.id = 2;
    s.strokes.push_back(k);
    MorphFigureDelta f;
    f.id = 1;
    f.segments.push_back(s);
    std::vector<MorphChannel> channels(1);
    channels[0].name = QStringLiteral("Smile");
    channels[0].stops.push_back({1.0, MorphTarget{{f}, {}}});
    const MorphTarget stopBefore = channels[0].stops[0].target;

    // The rest drawing and the drawing being edited start alike.
    DrawingStroke rest = stroke;
    const Frame live = propagationFrame(stroke);
    std::vector<ThickCubic> chain = stroke.curves;

    PropagationCallbacks callbacks;
    int propagated = 0;
    setDrawingStrokeTopologyLock([] { return true; });
    setDrawingStrokeSplitPropagator([&](int figureId, int segmentId, int, int contour, int span,
                                        double& t) {
        ++propagated;
        return morphSplitStrokeSpan(rest, channels, figureId, segmentId, contour, span, t, true);
    });

    DrawingStrokeEditTarget target;
    target.segmentId = 2;
    target.strokeIndex = 0;
    target.contourIndex = -1;
    ASSERT_TRUE(subdivideMostCurvedSculptCubic(live.figures[0], target, chain, QPointF(50, 40),
                                               true, 20.0, 5.0));
    EXPECT_EQ(propagated, 1);
    ASSERT_EQ(chain.size(), 3u);
    ASSERT_EQ(rest.curves.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(rest.curves[i].p3.x(), chain[i].p3.x(), 1e-12);
        EXPECT_NEAR(rest.curves[i].p3.y(), chain[i].p3.y(), 1e-12);
    }

    const MorphStrokeDelta& after = channels[0].stops[0].target.figures[0].segments[0].strokes[0];
    EXPECT_EQ(after.cubicCount, 3);
    ASSERT_EQ(after.cubics.size(), 3u);
    // The stop's shape, split where the anchor went in, is what the new deltas give.
    const Frame shapedBefore = morphMaterialize(propagationFrame(stroke), stopBefore);
    std::vector<ThickCubic> expected = shapedBefore.figures[0].segments[0].drawingStrokes[0].curves;
    // The anchor went in where the bulge peaks: the middle of span 0, the point (50, 45).
    constexpr double t = 0.5;
    EXPECT_NEAR(rest.curves[0].p3.x(), 50.0, 1e-9);
    EXPECT_NEAR(rest.curves[0].p3.y(), 45.0, 1e-9);
    ASSERT_TRUE(splitThickCubicChainSpanExact(expected, 0, t));
    const Frame shapedAfter = morphMaterialize(propagationFrame(rest), channels[0].stops[0].target);
    const std::vector<ThickCubic>& got =
        shapedAfter.figures[0].segments[0].drawingStrokes[0].curves;
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        for (const auto& [a, b] :
             {std::pair{got[i].p0, expected[i].p0}, std::pair{got[i].cp1, expected[i].cp1},
              std::pair{got[i].cp2, expected[i].cp2}, std::pair{got[i].p3, expected[i].p3}}) {
            EXPECT_NEAR(a.x(), b.x(), 1e-7) << "span " << i;
            EXPECT_NEAR(a.y(), b.y(), 1e-7) << "span " << i;
        }
    }
}
