/*
 * Checks how a paint that may be linked to a palette swatch becomes the paint to use: a link that
 * is on and whose id is found takes the swatch's paint, otherwise the stored one stands. Lookup by
 * id comes first, then resolving against a palette passed in, then against the project palette
 * when none is passed. That palette belongs to Director and outlives a single test, so tests that
 * fill it depend on the reset registered below.
 */
#include "color/linked_color_resolver.h"

#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

namespace {

// The constant exists so that the registration runs during static initialisation. The palette is
// looked up inside the inner lambda, so Director is not touched until a reset runs.
const bool kResetRegistered = [] {
    vktest::addSingletonReset(
        [] { LinkedColorResolver::activeProjectPalette()->swatches.clear(); });
    return true;
}();

PaletteSwatch swatch(const QString& id, const GradientData& paint)
{
    PaletteSwatch s;
    s.id = id;
    s.paint = paint;
    return s;
}

} // namespace

TEST(ColorLinkTest, Equality)
{
    EXPECT_EQ(ColorLink(), ColorLink());
    // The id counts even when both links are off.
    EXPECT_NE((ColorLink{false, "a"}), (ColorLink{false, "b"}));
    EXPECT_NE((ColorLink{true, "a"}), (ColorLink{false, "a"}));
    EXPECT_EQ((ColorLink{true, "a"}), (ColorLink{true, "a"}));
}

TEST(ColorPaletteTest, DefaultsAndEquality)
{
    const PaletteSwatch s;
    EXPECT_EQ(s.paint, GradientData::solid(QColor(0, 0, 0)));
    EXPECT_EQ(s.kind, PaletteSwatch::Preset);
    PaletteSwatch t = s;
    t.kind = PaletteSwatch::Linked;
    EXPECT_NE(s, t);

    ColorPalette a;
    a.swatches << s;
    ColorPalette b = a;
    EXPECT_EQ(a, b);
    b.swatches[0].name = "N";
    EXPECT_NE(a, b);
    // Back to an equal copy first, so that builtIn alone must make the two differ.
    b = a;
    b.builtIn = true;
    EXPECT_NE(a, b);
}

TEST(LinkedColorResolverTest, FindsTheFirstExactMatch)
{
    ColorPalette palette;
    // Two swatches share the id "a" so that order decides: red must win over blue. "B" is there to
    // show that "b" does not match it.
    palette.swatches << swatch("a", GradientData(Qt::red)) << swatch("a", GradientData(Qt::blue))
                     << swatch("B", GradientData(Qt::green));
    ASSERT_NE(LinkedColorResolver::findSwatch("a", palette), nullptr);
    EXPECT_EQ(LinkedColorResolver::findSwatch("a", palette)->paint.primaryColor(), QColor(Qt::red));
    EXPECT_EQ(LinkedColorResolver::findSwatch("b", palette), nullptr);
    EXPECT_EQ(LinkedColorResolver::findSwatch("", palette), nullptr);
}

TEST(LinkedColorResolverTest, ResolvesAgainstTheGivenPalette)
{
    GradientData swatchPaint = GradientData::twoColor(Qt::red, Qt::blue, 0);
    swatchPaint.stops[1].position = 1.5; // not normalised in the palette
    ColorPalette palette;
    palette.swatches << swatch("s", swatchPaint);
    GradientData stored(Qt::green);
    stored.angle = 400.0; // not normalised either

    const ColorLink on{true, "s"};
    const GradientData resolved = LinkedColorResolver::resolveGradient(on, stored, &palette);
    // The by-value call returns a normalised copy, with 1.5 brought down to 1.0. The reference
    // call below returns the palette's own paint, so it is not normalised and lasts only as long
    // as that swatch stays in place.
    EXPECT_EQ(resolved.stops[1].position, 1.0);
    EXPECT_EQ(&LinkedColorResolver::resolveGradientRef(on, stored, &palette),
              &palette.swatches[0].paint);
    EXPECT_EQ(LinkedColorResolver::resolveColor(on, Qt::green, &palette), QColor(Qt::red));

    const ColorLink off{false, "s"};
    // With the link off the stored paint comes back untouched: 400 is not wrapped to 40.
    EXPECT_EQ(LinkedColorResolver::resolveGradient(off, stored, &palette).angle, 400.0);
    EXPECT_EQ(&LinkedColorResolver::resolveGradientRef(off, stored, &palette), &stored);
    EXPECT_FALSE(LinkedColorResolver::resolveColor(off, QColor(), &palette).isValid());

    // A link that is on but has no id falls back to the stored colour, as does one whose id is not
    // found.
    const ColorLink empty{true, ""};
    EXPECT_EQ(LinkedColorResolver::resolveColor(empty, Qt::green, &palette), QColor(Qt::green));
    const ColorLink wrongCase{true, "S"};
    EXPECT_EQ(LinkedColorResolver::resolveColor(wrongCase, Qt::green, &palette), QColor(Qt::green));

    ColorPalette noStops;
    GradientData bare;
    bare.stops.clear();
    // The id matches, so the link does resolve; a swatch without stops then gives white, not the
    // stored green.
    noStops.swatches << swatch("s", bare);
    EXPECT_EQ(LinkedColorResolver::resolveColor(on, Qt::green, &noStops), QColor(Qt::white));
}

// There is one project palette: the scene controller's, which a new project resets.
TEST(LinkedColorResolverTest, TheProjectPaletteIsTheScenesOwn)
{
    EXPECT_EQ(LinkedColorResolver::activeProjectPalette(), &Director::instance().projectPalette);
    Director::instance().projectPalette.swatches << swatch("d", GradientData(Qt::blue));
    EXPECT_EQ(LinkedColorResolver::resolveColor(ColorLink{true, "d"}, Qt::green), QColor(Qt::blue));
}

TEST(LinkedColorResolverTest, NullPaletteMeansTheProjectPalette)
{
    ColorPalette* project = LinkedColorResolver::activeProjectPalette();
    ASSERT_NE(project, nullptr);
    project->swatches << swatch("p", GradientData(Qt::red));
    const ColorLink link{true, "p"};
    EXPECT_EQ(LinkedColorResolver::resolveColor(link, Qt::green), QColor(Qt::red));

    // A given palette is searched alone.
    ColorPalette other;
    other.swatches << swatch("q", GradientData(Qt::blue));
    // "p" is still in the project palette as red, yet green comes back: a miss in the given
    // palette does not go on to the project's.
    EXPECT_EQ(LinkedColorResolver::resolveColor(link, Qt::green, &other), QColor(Qt::green));

    // A swatch edit shows on the next read.
    project->swatches[0].paint = GradientData(Qt::yellow);
    // The link holds an id and no colour, so the same link now gives yellow.
    EXPECT_EQ(LinkedColorResolver::resolveColor(link, Qt::green), QColor(Qt::yellow));
}
