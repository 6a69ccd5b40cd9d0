/*
 * Checks the edits that give one stroke its own colour, fill, brush, thickness and shape, and the
 * lookups that turn the stored values into what is drawn. An edit stores a value and raises its
 * flag; a lookup uses the stroke's value when the flag is up and otherwise the fallback passed in.
 * A linked paint goes through the active project palette first and falls back on the copy stored
 * at linking. That palette is shared between tests, so a test that adds swatches has to empty it
 * again.
 */
#include "drawing/stroke_paint_edits.h"

#include "color/linked_color_resolver.h"
#include "geometry/stroke_overrides.h"
#include "model/figure.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Appends without looking for an existing swatch of the same id, so callers clear the palette
// first.
void addSwatch(const QString& id, const GradientData& paint)
{
    PaletteSwatch swatch;
    swatch.id = id;
    swatch.paint = paint;
    LinkedColorResolver::activeProjectPalette()->swatches.append(swatch);
}

// The order of the colours matters: where a single colour is needed, a gradient is reduced to its
// first stop, here a.
GradientData twoStops(const QColor& a, const QColor& b)
{
    GradientData g = GradientData::solid(a);
    g.setStops({GradientStop{0.0, a}, GradientStop{1.0, b}});
    return g;
}

} // namespace

TEST(StrokePaintEdits, OwnColourReplacesLink)
{
    DrawingStroke s;
    // A new stroke has no colour of its own, so the fallback shows.
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::red));
    applyDrawingStrokeColorLink(s, "sw-gone", GradientData::solid(Qt::blue));
    EXPECT_TRUE(s.colorLink.linked);
    EXPECT_TRUE(s.hasColor);
    // The swatch is not in the palette: the colour stored at linking shows.
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::blue));
    setDrawingStrokeColor(s, Qt::green);
    EXPECT_FALSE(s.colorLink.linked);
    // The id is reset to a null string, not just an empty one, so no trace of the old swatch stays
    // on the stroke.
    EXPECT_TRUE(s.colorLink.swatchId.isNull());
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::green));
}

TEST(StrokePaintEdits, MaterializeColour)
{
    DrawingStroke s;
    applyDrawingStrokeColorLink(s, "sw", GradientData::solid(Qt::blue));
    // A stroke's colour is a single value, so a gradient leaves only its first stop, yellow, which
    // also replaces the blue stored at linking.
    materializeDrawingStrokeColor(s, twoStops(Qt::yellow, Qt::black));
    EXPECT_FALSE(s.colorLink.linked);
    EXPECT_EQ(s.color, QColor(Qt::yellow));
    EXPECT_TRUE(s.hasColor);
}

TEST(StrokePaintEdits, FillGradients)
{
    DrawingStroke s;
    GradientData empty = GradientData::solid(Qt::red);
    empty.stops.clear();
    // A paint without stops becomes one opaque black stop, so later reads of the primary colour
    // have a stop to use.
    setDrawingStrokeFillGradient(s, empty);
    EXPECT_TRUE(s.hasFillGradient);
    ASSERT_EQ(s.fillGradient.stops.size(), 1u);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(0, 0, 0, 255));

    // Green is set first so that linking a paint without stops has a fill to fall back on; black
    // would mean the earlier default was used instead.
    setDrawingStrokeFillGradient(s, GradientData::solid(Qt::green));
    applyDrawingStrokeFillPaintLink(s, "sw", empty);
    EXPECT_TRUE(s.fillLink.linked);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(Qt::green)); // the previous fill's colour

    // Unlike the stroke colour, a fill keeps the whole gradient when its link is dissolved.
    materializeDrawingStrokeFillPaint(s, twoStops(Qt::red, Qt::blue));
    EXPECT_FALSE(s.fillLink.linked);
    EXPECT_TRUE(s.fillGradient.hasGradient());
}

TEST(StrokePaintEdits, ResolvedFillGradientOfUnfilledAndFilled)
{
    const GradientData fallback = twoStops(Qt::red, Qt::blue);
    DrawingStroke s;
    // Without a fill the fallback is ignored and the answer is plain black, so callers should ask
    // drawingStrokeHasFill first.
    EXPECT_EQ(drawingStrokeResolvedFillGradient(s, fallback), GradientData::solid(Qt::black));
    setDrawingStrokeFilled(s, true);
    EXPECT_TRUE(drawingStrokeHasFill(s));
    // Filled but without a gradient of its own, the stroke takes over the fallback with both its
    // stops.
    EXPECT_EQ(drawingStrokeResolvedFillGradient(s, fallback), fallback);
}

TEST(StrokePaintEdits, ResolvedFillPaintData)
{
    Figure figure;
    figure.setFillColor(QColor(10, 200, 30));
    figure.fillPaintMode = FillPaintAutomatic;
    DrawingStroke s;
    setDrawingStrokeFilled(s, true);
    FillPaintData data = drawingStrokeResolvedFillPaintData(s, figure);
    EXPECT_EQ(data.gradient.primaryColor(), QColor(10, 200, 30));
    EXPECT_EQ(data.gradient.stops.size(), 1u);
    EXPECT_EQ(data.mode, FillPaintSolid); // automatic over one stop

    setDrawingStrokeFillGradient(s, twoStops(Qt::red, Qt::blue));
    // The stroke's own gradient and mode now win over the figure's green and its automatic mode.
    setDrawingStrokeFillPaintMode(s, FillPaintGradient);
    data = drawingStrokeResolvedFillPaintData(s, figure);
    EXPECT_EQ(data.mode, FillPaintGradient);
    EXPECT_EQ(data.gradient.stops.size(), 2u);
}

TEST(StrokePaintEdits, BrushAndThickness)
{
    DrawingStroke s;
    StrokeBrushSettings figureBrush = StrokeBrushSettings::defaultsForIndex(51);
    // A stroke without a brush of its own whose stored brush holds a spacing: only the index
    // changes, the spacing stays.
    s.brush.hasSpacing = true;
    s.brush.spacing = 3;
    // The case depends on this: with a brush of its own already set, it would not show that the
    // edit raises the flag.
    ASSERT_FALSE(s.hasBrush);
    setDrawingStrokeBrushTexture(s, 120);
    EXPECT_TRUE(s.hasBrush);
    EXPECT_EQ(drawingStrokeResolvedBrushTexture(s, figureBrush), 120);
    EXPECT_TRUE(s.brush.hasSpacing);
    EXPECT_DOUBLE_EQ(s.brush.spacing, 3.0);
    StrokeBrushSettings own = StrokeBrushSettings::defaultsForIndex(52);
    own.hasSpacing = true;
    own.spacing = 3;
    // Replaces the brush as a whole, index 120 included, whereas the texture edit above changed
    // only the index.
    setDrawingStrokeBrushSettings(s, own);
    EXPECT_EQ(drawingStrokeResolvedBrushSettings(s, figureBrush), own);

    struct Case
    {
        double width;
        double stored;
    };
    // NaN needs its own case because every ordered comparison with it is false: a clamp written as
    // width < 0 ? 0 : width would let it through.
    for (const Case& c :
         {Case{4.5, 4.5}, Case{-3, 0}, Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        DrawingStroke t;
        setDrawingStrokeThickness(t, c.width);
        EXPECT_TRUE(t.hasThickness);
        // The fallback 10 must not appear: a stored 0 is a real width, not a sign that none was
        // set.
        EXPECT_DOUBLE_EQ(drawingStrokeResolvedThickness(t, 10), c.stored);
    }
}

TEST(StrokePaintEdits, ShapeFlags)
{
    DrawingStroke s;
    setDrawingStrokeClosed(s, true);
    setDrawingStrokeJoinStyle(s, StrokeJoinBevel);
    EXPECT_TRUE(drawingStrokeIsClosed(s));
    // Closing a stroke does not fill it; the two flags are independent.
    EXPECT_FALSE(drawingStrokeHasFill(s));
    EXPECT_EQ(s.joinStyle, StrokeJoinBevel);
}

TEST(StrokePaintEdits, Translucency)
{
    DrawingStroke opaque;
    setDrawingStrokeColor(opaque, QColor(0, 0, 0, 255));
    DrawingStroke half;
    setDrawingStrokeColor(half, QColor(0, 0, 0, 128));
    EXPECT_FALSE(drawingStrokeNeedsSilhouetteMesh(opaque, Qt::black));
    // Alpha 128 asks for the silhouette mesh, as translucent ink laid over itself would show
    // darker where it overlaps.
    EXPECT_TRUE(drawingStrokeNeedsSilhouetteMesh(half, Qt::black));
    // The exact number is pinned, so a change in how the strokes are folded into the signature
    // shows up here. An empty list gives 0.
    EXPECT_EQ(drawingStrokeSilhouetteCacheSignature({opaque, half}, Qt::black), 67855u);
    EXPECT_EQ(drawingStrokeSilhouetteCacheSignature({}, Qt::black), 0u);
}

TEST(StrokePaintEdits, LinkFollowsSwatch)
{
    LinkedColorResolver::activeProjectPalette()->swatches.clear();
    addSwatch("sw-live", twoStops(Qt::magenta, Qt::cyan));
    DrawingStroke s;
    applyDrawingStrokeFillPaintLink(s, "sw-live", GradientData::solid(Qt::gray));
    // The live swatch wins over both the grey stored at linking and the red fallback, and its
    // gradient gives its first stop, magenta.
    EXPECT_EQ(drawingStrokeResolvedFillColor(s, GradientData::solid(Qt::red)), QColor(Qt::magenta));
    applyDrawingStrokeColorLink(s, "sw-live", GradientData::solid(Qt::gray));
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::magenta));
    // The checks above are EXPECTs, which carry on after a failure, so this line still runs and
    // later tests find no swatch left behind.
    LinkedColorResolver::activeProjectPalette()->swatches.clear();
}
