// A filled drawing stroke between two keys, read from the frame the canvas shows at an
// in-between: whether it is filled and closed, its fill colour, its fill texture and its holes.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "geometry/geometry_test_figures.h"
#include "model/drawing_stroke.h"
#include "model/fill_texture_settings.h"
#include "model/gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int kLinearTween = 1;

ThickCubic straightCubic(QPointF from, QPointF to)
{
    ThickCubic c;
    c.p0 = from;
    c.cp1 = from + (to - from) / 3.0;
    c.cp2 = from + (to - from) * (2.0 / 3.0);
    c.p3 = to;
    return c;
}

// The outline of the square of `side` centred on `centre`, clockwise from its top left corner,
// as straight cubics: one per side, and with `splitFirstSide` the first side in two halves.
std::vector<ThickCubic> squareChain(QPointF centre, double side, bool splitFirstSide = false)
{
    const double h = side / 2.0;
    const QPointF corners[] = {centre + QPointF(-h, -h), centre + QPointF(h, -h),
                               centre + QPointF(h, h), centre + QPointF(-h, h)};
    std::vector<ThickCubic> chain;
    for (int k = 0; k < 4; ++k) {
        const QPointF from = corners[k];
        const QPointF to = corners[(k + 1) % 4];
        if (k == 0 && splitFirstSide) {
            const QPointF middle = (from + to) / 2.0;
            chain.push_back(straightCubic(from, middle));
            chain.push_back(straightCubic(middle, to));
        } else {
            chain.push_back(straightCubic(from, to));
        }
    }
    return chain;
}

// The stroke both keys hold: the outline of the square 0..100, filled with its own solid paint.
DrawingStroke filledSquare(const QColor& fill)
{
    DrawingStroke stroke;
    stroke.id = QStringLiteral("fill");
    stroke.curves = squareChain(QPointF(50, 50), 100);
    stroke.filled = true;
    stroke.closed = true;
    stroke.fillGradient = GradientData::solid(fill);
    stroke.hasFillGradient = true;
    return stroke;
}

// A figure whose root bone carries the stroke; the bone is the same at both keys, so only the
// drawing changes between them.
Figure figureHolding(const DrawingStroke& stroke)
{
    Figure figure = geomtest::figureWith({geomtest::bone(1, -1, QPointF(100, 0))}, QPointF(0, 0));
    figure.id = 1;
    Segment& ink = figure.segments[0];
    ink.drawingStrokes.push_back(stroke);
    ink.inkLocalSpace = true;
    ink.inkRestBounds = QRectF(0, 0, 500, 500);
    return figure;
}

Frame keyHolding(const DrawingStroke& stroke)
{
    Frame key;
    key.figures.push_back(figureHolding(stroke));
    key.tweenType = kLinearTween;
    return key;
}

// The centroid of the chain's centre line, each short chord weighted by its length: the centre
// of a square outline.
QPointF outlineCentroid(const std::vector<ThickCubic>& chain)
{
    const auto at = [](const ThickCubic& c, double u) {
        const double v = 1.0 - u;
        return v * v * v * c.p0 + 3 * v * v * u * c.cp1 + 3 * v * u * u * c.cp2 + u * u * u * c.p3;
    };
    QPointF sum;
    double length = 0.0;
    for (const ThickCubic& c : chain) {
        for (int i = 0; i < 256; ++i) {
            const QPointF a = at(c, i / 256.0);
            const QPointF b = at(c, (i + 1) / 256.0);
            const double chord = std::hypot(b.x() - a.x(), b.y() - a.y());
            sum += (a + b) / 2.0 * chord;
            length += chord;
        }
    }
    return length > 0.0 ? sum / length : QPointF();
}

struct TweenedFillStrokes : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    void keys(const DrawingStroke& start, const DrawingStroke& end)
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = keyHolding(start);
        d.layers[0].frames[10] = keyHolding(end);
        d.invalidateFinalFrameCache();
    }

    // The one stroke the canvas shows at `frame`.
    std::optional<DrawingStroke> strokeAt(int frame)
    {
        const Frame shown = d.getFinalFrame(frame, 0, false);
        if (shown.figures.size() != 1 || shown.figures[0].segments.empty() ||
            shown.figures[0].segments[0].drawingStrokes.size() != 1)
            return std::nullopt;
        return shown.figures[0].segments[0].drawingStrokes[0];
    }
};

// Keys 0 and 10 with a linear tween: frame 4 is t = 4 / 10 = 0.4, frame 5 is t = 0.5, where the
// features that cannot be blended switch to the end key.
//
// Start: closed, red fill (200, 0, 0), fill texture 2, hole A = square of side 20 centred on
// (40, 40) in 4 cubics, hole C = square of side 6 centred on (13, 83).
// End: open, blue fill (0, 0, 100), no texture, hole B = square of side 20 centred on (60, 60)
// in 5 cubics.
// Pairing: A-B costs 0.35 * |80 - 80| + |(40, 40) - (60, 60)| + 4 * 0 = 28.3, C-B costs
// 0.35 * |24 - 80| + |(13, 83) - (60, 60)| + 4 * 1 = 75.9; A-B is taken first, so C stays
// unmatched: kept below t = 0.5, gone from 0.5 on.
TEST_F(TweenedFillStrokes, AnInBetweenBlendsTheFillAndSwitchesWhatCannotBeBlended)
{
    DrawingStroke start = filledSquare(QColor(200, 0, 0));
    start.hasFillTexture = true;
    start.fillTexture.index = 2;
    start.holeContours = {squareChain(QPointF(40, 40), 20), squareChain(QPointF(13, 83), 6)};
    DrawingStroke end = filledSquare(QColor(0, 0, 100));
    end.closed = false;
    end.holeContours = {squareChain(QPointF(60, 60), 20, true)};
    keys(start, end);

    const std::optional<DrawingStroke> at4 = strokeAt(4);
    ASSERT_TRUE(at4.has_value());
    EXPECT_TRUE(at4->filled);
    EXPECT_TRUE(at4->closed) << "the start key is nearer";
    ASSERT_TRUE(at4->hasFillTexture);
    EXPECT_EQ(at4->fillTexture.index, 2);
    // 200 + (0 - 200) * 0.4 = 120; 0 + (100 - 0) * 0.4 = 40.
    const QColor fill4 = at4->fillGradient.primaryColor();
    EXPECT_NEAR(fill4.red(), 120, 1);
    EXPECT_EQ(fill4.green(), 0);
    EXPECT_NEAR(fill4.blue(), 40, 1);
    ASSERT_EQ(at4->holeContours.size(), 2u) << "the blended hole, then the start-only one";
    // The blend of two rings is the blend of their centroids: (40, 40) + 0.4 * (20, 20).
    const QPointF blended4 = outlineCentroid(at4->holeContours[0]);
    EXPECT_NEAR(blended4.x(), 48.0, 1.0);
    EXPECT_NEAR(blended4.y(), 48.0, 1.0);
    const QPointF kept = outlineCentroid(at4->holeContours[1]);
    EXPECT_NEAR(kept.x(), 13.0, 1e-6);
    EXPECT_NEAR(kept.y(), 83.0, 1e-6);

    const std::optional<DrawingStroke> at5 = strokeAt(5);
    ASSERT_TRUE(at5.has_value());
    EXPECT_TRUE(at5->filled);
    EXPECT_FALSE(at5->closed) << "the end key is nearer";
    // The end key has no texture of its own: the default settings, whose index is 0.
    ASSERT_TRUE(at5->hasFillTexture);
    EXPECT_EQ(at5->fillTexture, FillTextureSettings());
    // 200 * 0.5 = 100; 100 * 0.5 = 50.
    const QColor fill5 = at5->fillGradient.primaryColor();
    EXPECT_NEAR(fill5.red(), 100, 1);
    EXPECT_NEAR(fill5.blue(), 50, 1);
    ASSERT_EQ(at5->holeContours.size(), 1u) << "the start-only hole is gone";
    const QPointF blended5 = outlineCentroid(at5->holeContours[0]);
    EXPECT_NEAR(blended5.x(), 50.0, 1.0);
    EXPECT_NEAR(blended5.y(), 50.0, 1.0);
}

// Keys whose strokes are alike in every other way still switch what cannot be blended at the
// middle of the span: the closed flag, the fill texture and the fill paint mode of the end key
// show from frame 5 on.
TEST_F(TweenedFillStrokes, AFeatureThatOnlyTheEndKeyChangesShowsFromTheMiddle)
{
    struct Case
    {
        const char* name;
        void (*changeEnd)(DrawingStroke&);
        bool (*endShown)(const DrawingStroke&);
    };
    const Case cases[] = {
        {"open at the end", [](DrawingStroke& s) { s.closed = false; },
         [](const DrawingStroke& s) { return !s.closed; }},
        {"a texture at the end",
         [](DrawingStroke& s) {
             s.hasFillTexture = true;
             s.fillTexture.index = 3;
         },
         [](const DrawingStroke& s) { return s.hasFillTexture && s.fillTexture.index == 3; }},
        {"a paint mode at the end",
         [](DrawingStroke& s) {
             s.hasFillPaintMode = true;
             s.fillPaintMode = 1;
         },
         [](const DrawingStroke& s) { return s.hasFillPaintMode && s.fillPaintMode == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawingStroke start = filledSquare(QColor(200, 0, 0));
        DrawingStroke end = start;
        c.changeEnd(end);
        keys(start, end);
        const std::optional<DrawingStroke> at4 = strokeAt(4);
        const std::optional<DrawingStroke> at5 = strokeAt(5);
        ASSERT_TRUE(at4.has_value());
        ASSERT_TRUE(at5.has_value());
        EXPECT_FALSE(c.endShown(*at4)) << "the start key is nearer at frame 4";
        EXPECT_TRUE(c.endShown(*at5)) << "the end key is nearer at frame 5";
        EXPECT_TRUE(at5->filled);
    }
}

// An outline ring without a fill: three sides of the square 0..100 drawn, the fourth closed by
// the stroke's closed flag. Frame 4 is nearer the start key, frame 5 already the end key; the
// flag that cannot be blended shows the nearer key's, filled or not.
TEST_F(TweenedFillStrokes, AnOutlineRingShowsTheClosedFlagOfTheNearerKey)
{
    const auto ring = [](QPointF centre, bool closed, bool splitFirstSide) {
        DrawingStroke stroke;
        stroke.id = QStringLiteral("ring");
        stroke.curves = squareChain(centre, 100, splitFirstSide);
        stroke.curves.pop_back();
        stroke.closed = closed;
        return stroke;
    };
    struct Case
    {
        const char* name;
        DrawingStroke start;
        DrawingStroke end;
        bool closedAt4;
        bool closedAt5;
    };
    const QPointF here(50, 50);
    const QPointF moved(80, 50);
    const Case cases[] = {
        {"closed at both keys, moved", ring(here, true, false), ring(moved, true, false), true,
         true},
        {"closed at both keys, moved, a side split at the end", ring(here, true, false),
         ring(moved, true, true), true, true},
        {"closed at the start, open at the end", ring(here, true, false), ring(here, false, false),
         true, false},
        {"open at the start, closed at the end", ring(here, false, false), ring(moved, true, false),
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.start, c.end);
        const std::optional<DrawingStroke> at4 = strokeAt(4);
        const std::optional<DrawingStroke> at5 = strokeAt(5);
        ASSERT_TRUE(at4.has_value());
        ASSERT_TRUE(at5.has_value());
        EXPECT_EQ(at4->closed, c.closedAt4);
        EXPECT_EQ(at5->closed, c.closedAt5);
        EXPECT_FALSE(at4->filled);
        EXPECT_FALSE(at5->filled);
    }
}

} // namespace
