/*
 * Checks which source wins when a stroke's colour, fill, brush and thickness are resolved. For
 * colours and fills a link whose swatch exists comes first, then the stroke's own value if its
 * flag is set, then the owner's; brush and thickness are tested with the flag alone. Links are
 * looked up in the active project palette, which is shared between tests and emptied by a
 * registered reset. Each test alters one stroke step by step, so its assertions depend on the
 * order of the lines.
 */
#include "geometry/stroke_overrides.h"

#include "color/linked_color_resolver.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

namespace {

// A swatch left in the shared palette could resolve a link that another test expects to be
// missing.
const bool kResetRegistered = [] {
    vktest::addSingletonReset(
        [] { LinkedColorResolver::activeProjectPalette()->swatches.clear(); });
    return true;
}();

// Appends without looking for an existing id, so each test should use ids not yet in the palette.
void addProjectSwatch(const QString& id, const GradientData& paint)
{
    PaletteSwatch swatch;
    swatch.id = id;
    swatch.paint = paint;
    LinkedColorResolver::activeProjectPalette()->swatches.append(swatch);
}

} // namespace

TEST(StrokeOverridesTest, ColourFallsBackToTheOwner)
{
    DrawingStroke s;
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::red));
    s.color = Qt::blue; // without its flag the value means nothing
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::red));
    s.hasColor = true;
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::blue));

    // While the swatch is missing, the link falls back to the stroke's own blue, not straight to
    // the owner's red.
    s.colorLink = ColorLink{true, "sw"};
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::blue)); // swatch missing
    // The stroke itself is not touched here; the new swatch takes effect because the link is
    // looked up when the colour is asked for.
    addProjectSwatch("sw", GradientData(Qt::green));
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::green));
    s.hasColor = false; // the link alone decides
    EXPECT_EQ(drawingStrokeResolvedColor(s, Qt::red), QColor(Qt::green));
}

TEST(StrokeOverridesTest, BrushAndThickness)
{
    DrawingStroke s;
    const StrokeBrushSettings figureBrush = StrokeBrushSettings::defaultsForIndex(4);
    // Index 9 is ignored in favour of the owner's 4 until hasBrush is set.
    s.brush.index = 9;
    EXPECT_EQ(drawingStrokeResolvedBrushSettings(s, figureBrush), figureBrush);
    EXPECT_EQ(drawingStrokeResolvedBrushTexture(s, figureBrush), 4);
    s.hasBrush = true;
    EXPECT_EQ(drawingStrokeResolvedBrushSettings(s, figureBrush).index, 9);
    EXPECT_EQ(drawingStrokeResolvedBrushTexture(s, figureBrush), 9);

    s.thickness = 3.0;
    EXPECT_EQ(drawingStrokeResolvedThickness(s, 7.0), 7.0);
    s.hasThickness = true;
    EXPECT_EQ(drawingStrokeResolvedThickness(s, 7.0), 3.0);
}

// A filled stroke without a fill of its own shows its owner's paint, whether that is a gradient
// or a plain colour; only an unfilled one reports black.
TEST(StrokeOverridesTest, FillTakesTheOwnersPaintOnlyWhenFilled)
{
    const GradientData ownerGradient = GradientData::twoColor(Qt::red, Qt::blue, 0);
    const GradientData ownerSolid(Qt::red);
    DrawingStroke s;
    EXPECT_EQ(drawingStrokeResolvedFillGradient(s, ownerGradient), GradientData(Qt::black));
    EXPECT_EQ(drawingStrokeResolvedFillGradient(s, ownerSolid), GradientData(Qt::black));
    s.filled = true;
    EXPECT_EQ(drawingStrokeResolvedFillGradient(s, ownerGradient), ownerGradient);
    EXPECT_EQ(drawingStrokeResolvedFillGradient(s, ownerSolid), GradientData::solid(Qt::red));
    EXPECT_EQ(drawingStrokeResolvedFillColor(s, ownerSolid), QColor(Qt::red));

    s.fillGradient = GradientData(Qt::green);
    s.hasFillGradient = true;
    EXPECT_EQ(drawingStrokeResolvedFillColor(s, ownerGradient), QColor(Qt::green));

    s.fillLink = ColorLink{true, "fill"};
    addProjectSwatch("fill", GradientData::twoColor(Qt::yellow, Qt::white, 0));
    // Asked for a single colour, the two-colour swatch yields its first one, yellow, and it wins
    // over the stroke's own green.
    EXPECT_EQ(drawingStrokeResolvedFillColor(s, ownerGradient), QColor(Qt::yellow));
    s.hasFillGradient = false; // the link alone keeps the own fill
    EXPECT_EQ(drawingStrokeResolvedFillColor(s, ownerGradient), QColor(Qt::yellow));
}
