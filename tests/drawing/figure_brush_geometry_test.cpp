#include "drawing/figure_brush_geometry.h"

#include "brushes/stroke_brush_xml.h"
#include "brushes/stroke_geometry.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QPolygonF>

#include <cmath>

namespace {

Utilities* brushGeometryUtilities()
{
    return &Utilities::instance();
}

Segment brushBone(int id, int parent, QPointF step, double thickness = 1.0)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = step;
    s.thickness = thickness;
    s.setLengthAndAngle();
    return s;
}

// A figure of the given bones at `location`, thickness 4 and scale 1 (bone width 4 x its own).
Figure brushFigure(std::vector<Segment> bones, QPointF location = QPointF(0, 0))
{
    Figure f;
    f.id = 7;
    f.location = location;
    f.thickness = 4.0;
    f.scale = 1.0;
    for (const Segment& s : bones)
        f.addSegment(s);
    return f;
}

StrokeBrushSettings defaultBrushOfIndex(int index)
{
    return StrokeBrushSettings::defaultsForIndex(index);
}

// The half extent of the outline across the x axis at x (scanned in steps of 0.01).
double halfHeightAt(const QPainterPath& outline, double x)
{
    double y = 0.0;
    while (y < 100.0 && outline.contains(QPointF(x, y + 0.01)))
        y += 0.01;
    return y;
}

} // namespace

TEST(FigureBrushGeometry, WhichSegmentsTakePart)
{
    struct Case
    {
        const char* name;
        void (*change)(Segment&);
        bool takesPart;
    };
    const Case cases[] = {
        {"plain line", [](Segment&) {}, true},
        {"ellipse", [](Segment& s) { s.type = 1; }, true},
        {"type 2", [](Segment& s) { s.type = 2; }, false},
        {"type 3", [](Segment& s) { s.type = 3; }, false},
        {"picture", [](Segment& s) { s.imageGroupId = 0; }, false},
        {"clip", [](Segment& s) { s.segGroupId = 4; }, false},
        {"polyfill marker", [](Segment& s) { s.polyfillMarker = true; }, false},
    };
    for (const Case& c : cases) {
        Segment s = brushBone(1, -1, {0, -40});
        c.change(s);
        const Figure f = brushFigure({s});
        EXPECT_EQ(StrokeGeometry::segmentSupportsFigureBrush(s), c.takesPart) << c.name;
        EXPECT_EQ(StrokeGeometry::segmentContributesToFigureBrush(f, f.segments[0],
                                                                  brushGeometryUtilities()),
                  c.takesPart)
            << c.name;
    }

    // A rubber upper arm is drawn by its chain: only the segment ending the chain takes part.
    Segment upper = brushBone(1, -1, {0, -50});
    upper.rubber = true;
    const Figure arm = brushFigure({upper, brushBone(2, 1, {40, 0})}, {10, 100});
    EXPECT_TRUE(StrokeGeometry::segmentSupportsFigureBrush(arm.segments[0]));
    EXPECT_FALSE(StrokeGeometry::segmentContributesToFigureBrush(arm, arm.segments[0],
                                                                 brushGeometryUtilities()));
    EXPECT_TRUE(StrokeGeometry::segmentContributesToFigureBrush(arm, arm.segments[1],
                                                                brushGeometryUtilities()));
    // Its brush follows the whole chain, from the figure's location round to the tip.
    const QPainterPath chain =
        StrokeGeometry::buildBrushCenterlinePath(arm, arm.segments[1], brushGeometryUtilities());
    EXPECT_LT(QLineF(chain.pointAtPercent(0.0), QPointF(10, 100)).length(), 1e-6);
    EXPECT_LT(QLineF(chain.pointAtPercent(1.0), QPointF(50, 50)).length(), 1e-6);
}

TEST(FigureBrushGeometry, AMissingParentGivesNothing)
{
    Segment orphan = brushBone(2, 9, {30, 0});
    for (int type : {0, 1}) {
        orphan.type = type;
        const Figure f = brushFigure({brushBone(1, -1, {0, -20}), orphan});
        const Segment& s = f.segments[1];
        EXPECT_TRUE(
            StrokeGeometry::buildSegmentCenterlinePath(f, s, brushGeometryUtilities()).isEmpty());
        EXPECT_TRUE(StrokeGeometry::buildBrushSegmentOutline(f, s, defaultBrushOfIndex(3), 0.0,
                                                             brushGeometryUtilities(), 2.0)
                        .isEmpty())
            << type;
        std::vector<StampCenterlineSample> stamps{{QPointF(1, 1), 1.0}};
        StrokeGeometry::buildStampCenterlineSamples(f, s, 0.0, brushGeometryUtilities(), stamps);
        EXPECT_TRUE(stamps.empty()) << type;
    }
}

TEST(FigureBrushGeometry, CentrelinesFollowTheBoneShape)
{
    // A child starts at its parent's tip; a straight bone is one line to its own tip.
    const Figure f = brushFigure({brushBone(1, -1, {0, -20}), brushBone(2, 1, {30, 0})}, {5, 5});
    const QPainterPath line =
        StrokeGeometry::buildSegmentCenterlinePath(f, f.segments[1], brushGeometryUtilities());
    EXPECT_EQ(line.elementCount(), 2);
    EXPECT_EQ(line.pointAtPercent(0.0), QPointF(5, -15));
    EXPECT_EQ(line.pointAtPercent(1.0), QPointF(35, -15));

    // A cubic bone of rest length 30 stretched to 60: the control offsets scale by 2 along it.
    Segment cubic = brushBone(1, -1, {30, 0});
    cubic.curveGeometry = 2;
    cubic.bezierCp1 = QPointF(10, 5);
    cubic.bezierCp2 = QPointF(20, -5);
    Figure stretched = brushFigure({cubic});
    stretched.scale = 2.0;
    const QPainterPath curve = StrokeGeometry::buildSegmentCenterlinePath(
        stretched, stretched.segments[0], brushGeometryUtilities());
    ASSERT_EQ(curve.elementCount(), 4);
    EXPECT_NEAR(curve.elementAt(1).x, 20.0, 1e-9);
    EXPECT_NEAR(curve.elementAt(1).y, 10.0, 1e-9);
    EXPECT_NEAR(curve.elementAt(2).x, 40.0, 1e-9);
    EXPECT_NEAR(curve.elementAt(2).y, -10.0, 1e-9);

    // A translucent bendy bone is a polyline: start, 50 arc points, end.
    Segment bendy = brushBone(1, -1, {40, 0});
    bendy.curve = 60.0;
    bendy.bendy = true;
    Figure translucent = brushFigure({bendy});
    translucent.color = QColor(0, 0, 0, 128);
    const QPainterPath arc = StrokeGeometry::buildSegmentCenterlinePath(
        translucent, translucent.segments[0], brushGeometryUtilities());
    EXPECT_EQ(arc.elementCount(), 52);
}

TEST(FigureBrushGeometry, SamplesAlongAPath)
{
    QPainterPath ten(QPointF(0, 0));
    ten.lineTo(10, 0);
    std::vector<StrokeGeometry::StrokeSample> samples;
    // ceil(10 / 3.2) = 4 steps, raised to 8: nine samples, i / 8 of the way.
    StrokeGeometry::appendCenterlineSamples(ten, 2.0, 0.0, samples, false);
    ASSERT_EQ(samples.size(), 9u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].point.x(), 10.0 * double(i) / 8.0, 1e-9);
        EXPECT_EQ(samples[i].width, 2.0);
    }
    // Going on from (10, 0) with the end left out: its first point, equal to the last one held,
    // is not repeated.
    QPainterPath onwards(QPointF(10, 0));
    onwards.lineTo(20, 0);
    StrokeGeometry::appendCenterlineSamples(onwards, 2.0, 0.0, samples, true);
    ASSERT_EQ(samples.size(), 9u + 7u);
    EXPECT_NEAR(samples[9].point.x(), 11.25, 1e-9);
    EXPECT_NEAR(samples.back().point.x(), 18.75, 1e-9);

    // Quality 1 steps 1.2: ceil(100 / 1.2) = 84 steps.
    QPainterPath hundred(QPointF(0, 0));
    hundred.lineTo(0, 100);
    samples.clear();
    StrokeGeometry::appendCenterlineSamples(hundred, 1.0, 1.0, samples, false);
    EXPECT_EQ(samples.size(), 85u);
    // Never more than 196 steps: 197 samples.
    QPainterPath long_(QPointF(0, 0));
    long_.lineTo(5000, 0);
    samples.clear();
    StrokeGeometry::appendCenterlineSamples(long_, 1.0, 0.0, samples, false);
    EXPECT_EQ(samples.size(), 197u);
    // An empty path adds nothing.
    samples.clear();
    StrokeGeometry::appendCenterlineSamples(QPainterPath(), 1.0, 0.0, samples, false);
    EXPECT_TRUE(samples.empty());
}

TEST(FigureBrushGeometry, WidthSmoothingAndTapers)
{
    using StrokeGeometry::StrokeSample;
    // Strength 0.1: reach 2, two passes, then the ends eased (worked out by hand).
    std::vector<StrokeSample> peak{
        {QPointF(0, 0), 0.0}, {QPointF(1, 0), 3.0}, {QPointF(2, 0), 0.0}};
    StrokeGeometry::smoothSampleWidths(peak, 0.1);
    EXPECT_NEAR(peak[0].width, 1.0196280991735538, 1e-12);
    EXPECT_NEAR(peak[1].width, 1.1454932851239668, 1e-12);
    EXPECT_NEAR(peak[2].width, 1.0196280991735538, 1e-12);
    // Even widths stay even; strength 0.001 and two samples are left alone.
    std::vector<StrokeSample> even(20, {QPointF(), 5.0});
    StrokeGeometry::smoothSampleWidths(even, 1.0);
    for (const StrokeSample& s : even)
        EXPECT_NEAR(s.width, 5.0, 1e-12);
    std::vector<StrokeSample> two{{QPointF(), 1.0}, {QPointF(), 9.0}};
    StrokeGeometry::smoothSampleWidths(two, 1.0);
    EXPECT_EQ(two[1].width, 9.0);
    peak = {{QPointF(), 0.0}, {QPointF(), 3.0}, {QPointF(), 0.0}};
    StrokeGeometry::smoothSampleWidths(peak, 0.001);
    EXPECT_EQ(peak[1].width, 3.0);

    // Tapers 0 / 1 / 0: nothing at both ends, full in the middle; all 1 leave the widths.
    Segment tapered;
    tapered.taperStart = 0.0;
    tapered.taperEnd = 0.0;
    std::vector<StrokeSample> run(5, {QPointF(), 4.0});
    StrokeGeometry::applySegmentTaperToSamples(run, tapered, false);
    EXPECT_NEAR(run[0].width, 0.0, 1e-12);
    EXPECT_NEAR(run[2].width, 4.0, 1e-12);
    EXPECT_NEAR(run[4].width, 0.0, 1e-12);
    // At a quarter: A t^2 + B t^3 + C t^4 with A = 16, B = -32, C = 16.
    EXPECT_NEAR(run[1].width, 4.0 * (16.0 / 16 - 32.0 / 64 + 16.0 / 256), 1e-12);
    std::vector<StrokeSample> ring(4, {QPointF(), 4.0});
    StrokeGeometry::applySegmentTaperToSamples(ring, tapered, true); // i / n: the last is at 3/4
    EXPECT_NEAR(ring[2].width, 4.0, 1e-12);
    EXPECT_GT(ring[3].width, 0.1);
    std::vector<StrokeSample> plain(5, {QPointF(), 4.0});
    StrokeGeometry::applySegmentTaperToSamples(plain, Segment(), false);
    for (const StrokeSample& s : plain)
        EXPECT_EQ(s.width, 4.0);

    // Preset taper over 10 samples: 2 eased at either end, widths pulled 60% to their mean.
    std::vector<StrokeSample> preset;
    for (int i = 0; i < 10; ++i)
        preset.push_back({QPointF(i, 0), i == 5 ? 14.0 : 4.0}); // mean 5
    StrokeGeometry::applyTaperToSamples(preset, 0.5, 0.15);
    EXPECT_NEAR(preset[0].width, (0.4 * 4 + 0.6 * 5) * 0.5, 1e-12);
    EXPECT_NEAR(preset[1].width, (0.4 * 4 + 0.6 * 5) * 0.75, 1e-12);
    EXPECT_NEAR(preset[5].width, 0.4 * 14 + 0.6 * 5, 1e-12);
    EXPECT_NEAR(preset[8].width, (0.4 * 4 + 0.6 * 5) * 0.75, 1e-12);
    EXPECT_NEAR(preset[9].width, (0.4 * 4 + 0.6 * 5) * 0.5, 1e-12);
}

TEST(FigureBrushGeometry, OutlinesOfBrushedBones)
{
    // A bone 40 long and 4 wide along x, drawn with brush 3 at smoothing 0.
    const Figure f = brushFigure({brushBone(1, -1, {40, 0})});
    const QPainterPath outline = StrokeGeometry::buildBrushSegmentOutline(
        f, f.segments[0], defaultBrushOfIndex(3), 0.0, brushGeometryUtilities(), 0.0);
    EXPECT_EQ(outline.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(outline.contains(QPointF(20, 1.9)));
    EXPECT_FALSE(outline.contains(QPointF(20, 2.2)));
    EXPECT_TRUE(outline.contains(QPointF(-1.9, 0))); // round caps
    EXPECT_TRUE(outline.contains(QPointF(41.9, 0)));

    // No width and no fallback: nothing; a fallback width draws that.
    Figure thin = f;
    thin.segments[0].thickness = 0.0;
    EXPECT_TRUE(StrokeGeometry::buildBrushSegmentOutline(thin, thin.segments[0],
                                                         defaultBrushOfIndex(3), 0.0,
                                                         brushGeometryUtilities(), 0.0)
                    .isEmpty());
    const QPainterPath hairline = StrokeGeometry::buildBrushSegmentOutline(
        thin, thin.segments[0], defaultBrushOfIndex(3), 0.0, brushGeometryUtilities(), 0.5);
    EXPECT_NEAR(hairline.boundingRect().height(), 0.5, 1e-6);

    // The strong taper brush narrows both ends to 0.2 of the (evened) width.
    const QPainterPath strong = StrokeGeometry::buildBrushSegmentOutline(
        f, f.segments[0], defaultBrushOfIndex(51), 0.0, brushGeometryUtilities(), 0.0);
    EXPECT_NEAR(halfHeightAt(strong, 20.0), 2.0, 0.02);
    EXPECT_LT(halfHeightAt(strong, 0.5), 1.0);

    // Brush 52 at jitter 0.5: every width within 0.5..1.5 of its own, and they vary.
    StrokeBrushSettings lively = defaultBrushOfIndex(52);
    lively.hasWidthJitterAmount = true;
    lively.widthJitterAmount = 0.5;
    Figure long_ = brushFigure({brushBone(1, -1, {200, 0})});
    const QPainterPath jittered = StrokeGeometry::buildBrushSegmentOutline(
        long_, long_.segments[0], lively, 0.0, brushGeometryUtilities(), 0.0);
    double least = 100.0;
    double most = 0.0;
    for (double x = 5.0; x <= 195.0; x += 2.5) {
        const double h = halfHeightAt(jittered, x);
        least = std::min(least, h);
        most = std::max(most, h);
    }
    EXPECT_GE(least, 0.25 * 4.0 - 0.02);
    EXPECT_LE(most, 0.75 * 4.0 + 0.02);
    EXPECT_GT(most - least, 0.2);
    // Jitter 0 leaves the widths as brush 3 has them.
    lively.widthJitterAmount = 0.0;
    const QPainterPath steady = StrokeGeometry::buildBrushSegmentOutline(
        long_, long_.segments[0], lively, 0.0, brushGeometryUtilities(), 0.0);
    EXPECT_EQ(steady, StrokeGeometry::buildBrushSegmentOutline(long_, long_.segments[0],
                                                               defaultBrushOfIndex(3), 0.0,
                                                               brushGeometryUtilities(), 0.0));
}

// Brush 52's jitter worked by hand for segment Id 1, amount 0.5 and spacing 4 on a straight bone
// of width 4 without smoothing: spans of 4 samples, so samples 0, 4 and 8 take J(0), J(1) and
// J(2) whole, J(s) = 1 + 2 * 0.5 * (H(1 XOR s) / 65535 - 0.5). H(1) = 20276, H(0) = 0 and
// H(3) = 34424 give half widths 2 * J of 1.61878, 1 and 2.05055. The outline starts at the right
// offset of sample 0 and, past the 6 lines of its start cap, reaches the left offset of each
// inner sample with a line.
TEST(FigureBrushGeometry, TheWidthJitterOfEachSpanIsItsHashOfTheSegmentId)
{
    Figure bone = brushFigure({brushBone(1, -1, {200, 0})});
    StrokeBrushSettings lively = defaultBrushOfIndex(52);
    lively.hasWidthJitterAmount = true;
    lively.widthJitterAmount = 0.5;
    lively.hasWidthJitterSpacing = true;
    lively.widthJitterSpacing = 4.0;
    const QPainterPath outline = StrokeGeometry::buildBrushSegmentOutline(
        bone, bone.segments[0], lively, 0.0, brushGeometryUtilities(), 0.0);
    ASSERT_GT(outline.elementCount(), 40);
    const auto half = [](int hash) { return 2.0 * (1.0 + (hash / 65535.0 - 0.5)); };
    EXPECT_TRUE(outline.elementAt(0).isMoveTo());
    EXPECT_NEAR(-outline.elementAt(0).y, half(20276), 1e-9);
    // The left offsets of the inner samples, in order: the lines past the cap (a joint between
    // spans of one direction adds no curve).
    std::vector<double> left;
    for (int i = 7; i < outline.elementCount(); ++i) {
        if (outline.elementAt(i).isLineTo())
            left.push_back(outline.elementAt(i).y);
    }
    ASSERT_GT(left.size(), 8u);
    for (const auto& [sample, hash] : {std::pair{4, 0}, std::pair{8, 34424}}) {
        SCOPED_TRACE(sample);
        EXPECT_NEAR(left[std::size_t(sample - 1)], half(hash), 1e-9);
    }
    // The figure's own id plays no part: another figure with the same bone jitters alike.
    Figure other = bone;
    other.id = 12345;
    EXPECT_EQ(StrokeGeometry::buildBrushSegmentOutline(other, other.segments[0], lively, 0.0,
                                                       brushGeometryUtilities(), 0.0),
              outline);
}

// A width-jitter spacing a file gives beyond any int counts as its whole part: one span for the
// whole bone, as a spacing of a hundred million gives, not the span of 2 of the smallest.
TEST(FigureBrushGeometry, AVastJitterSpacingFromAFileIsOneSpanForTheBone)
{
    Figure bone = brushFigure({brushBone(1, -1, {200, 0})});
    const auto outlineAt = [&bone](const QString& spacing) {
        StrokeBrushSettings brush = defaultBrushOfIndex(52);
        EXPECT_TRUE(
            applyStrokeBrushOverrideElement(brush, u"FigureBrushWidthJitterAmount", u"0.5"));
        EXPECT_TRUE(
            applyStrokeBrushOverrideElement(brush, u"FigureBrushWidthJitterSpacing", spacing));
        return StrokeGeometry::buildBrushSegmentOutline(bone, bone.segments[0], brush, 0.0,
                                                        brushGeometryUtilities(), 0.0);
    };
    const QPainterPath vast = outlineAt(QStringLiteral("5e9"));
    EXPECT_EQ(vast, outlineAt(QStringLiteral("100000000")));
    EXPECT_NE(vast, outlineAt(QStringLiteral("2")));
    // Below 3 every spacing is a span of 2; above, the whole part counts.
    EXPECT_EQ(outlineAt(QStringLiteral("2.9")), outlineAt(QStringLiteral("2")));
    EXPECT_EQ(outlineAt(QStringLiteral("-7")), outlineAt(QStringLiteral("2")));
    EXPECT_EQ(outlineAt(QStringLiteral("4.9")), outlineAt(QStringLiteral("4")));
    EXPECT_NE(outlineAt(QStringLiteral("4")), outlineAt(QStringLiteral("2")));
}

TEST(FigureBrushGeometry, AHairpinJointStaysWithinThreeHalfWidths)
{
    using StrokeGeometry::StrokeSample;
    // Nearly doubling back at (30, 0): the outer mitre would reach far out; it is held to three
    // half widths (6) from the sample.
    const std::vector<StrokeSample> sharp{
        {QPointF(0, 0), 4.0}, {QPointF(30, 0), 4.0}, {QPointF(0, 6), 4.0}};
    const QPainterPath outline = StrokeGeometry::buildOutlineFromSamples(sharp, false);
    EXPECT_LE(outline.controlPointRect().right(), 30.0 + 3.0 * 2.0 + 1e-9);
    EXPECT_GT(outline.controlPointRect().right(), 30.0 + 2.0 * 2.0);
    // Fully doubling back: the joint falls back to the mean of the two offsets.
    const std::vector<StrokeSample> hairpin{
        {QPointF(0, 0), 4.0}, {QPointF(30, 0), 4.0}, {QPointF(0, 0.5), 4.0}};
    const QPainterPath folded = StrokeGeometry::buildOutlineFromSamples(hairpin, false);
    EXPECT_LE(folded.controlPointRect().right(), 30.0 + 3.0 * 2.0 + 1e-9);
    EXPECT_TRUE(folded.contains(QPointF(29.0, 0.25)));
    EXPECT_TRUE(folded.contains(QPointF(15.0, 2.0)));
}

TEST(FigureBrushGeometry, AnEllipseMakesABandAllTheWayRound)
{
    // A circle bone of diameter 100 (ratio 1) with width 8 (the ellipse's centre at (50, 0)).
    Segment circle = brushBone(1, -1, {100, 0}, 2.0);
    circle.type = 1;
    const Figure f = brushFigure({circle});
    const QPainterPath band = StrokeGeometry::buildBrushSegmentOutline(
        f, f.segments[0], defaultBrushOfIndex(3), 0.0, brushGeometryUtilities(), 0.0);
    ASSERT_FALSE(band.isEmpty());
    EXPECT_EQ(band.fillRule(), Qt::WindingFill);
    for (int k = 0; k < 360; k += 3) {
        const double a = k * M_PI / 180.0;
        const QPointF dir(std::cos(a), std::sin(a));
        for (double r : {46.5, 50.0, 53.5})
            EXPECT_TRUE(band.contains(QPointF(50, 0) + r * dir)) << k << " " << r;
        EXPECT_FALSE(band.contains(QPointF(50, 0) + 40.0 * dir)) << k;
        EXPECT_FALSE(band.contains(QPointF(50, 0) + 60.0 * dir)) << k;
    }
    EXPECT_FALSE(band.contains(QPointF(50, 0)));
}

TEST(FigureBrushGeometry, StampSamplesAlongBones)
{
    const Figure f = brushFigure({brushBone(1, -1, {100, 0})});
    std::vector<StampCenterlineSample> samples;
    StrokeGeometry::buildStampCenterlineSamples(f, f.segments[0], 0.0, brushGeometryUtilities(),
                                                samples);
    // Every 0.055 of the way from 0 to 0.99; the end itself is not reached.
    ASSERT_EQ(samples.size(), 19u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].position.x(), 100.0 * 0.055 * double(i), 1e-6);
        EXPECT_EQ(samples[i].width, 4.0);
    }
    // Full smoothing steps 0.015: 0 .. 0.99, 67 samples.
    StrokeGeometry::buildStampCenterlineSamples(f, f.segments[0], 100.0, brushGeometryUtilities(),
                                                samples);
    EXPECT_EQ(samples.size(), 67u);
    // Tapered bones taper their stamps.
    Figure tapered = f;
    tapered.segments[0].taperEnd = 0.0;
    StrokeGeometry::buildStampCenterlineSamples(tapered, tapered.segments[0], 0.0,
                                                brushGeometryUtilities(), samples);
    EXPECT_EQ(samples.front().width, 4.0);
    EXPECT_LT(samples.back().width, 0.2);

    // An ellipse of circumference 100 pi at width 4: ceil(314.2 / 3) = 105 samples round it.
    Segment circle = brushBone(1, -1, {100, 0});
    circle.type = 1;
    const Figure ring = brushFigure({circle});
    StrokeGeometry::buildStampCenterlineSamples(ring, ring.segments[0], 0.0,
                                                brushGeometryUtilities(), samples);
    EXPECT_EQ(samples.size(), 105u);
    for (const StampCenterlineSample& s : samples)
        EXPECT_NEAR(QLineF(s.position, QPointF(50, 0)).length(), 50.0, 0.05);
    // No width: no stamps.
    Figure none = f;
    none.thickness = 0.0;
    StrokeGeometry::buildStampCenterlineSamples(none, none.segments[0], 0.0,
                                                brushGeometryUtilities(), samples);
    EXPECT_TRUE(samples.empty());
}
