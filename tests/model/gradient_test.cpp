/*
 * Pins down how a gradient paint repairs its own fields and what it yields from them: sampled
 * colours, Qt brushes and integer signatures. Fields written directly stay raw until normalize()
 * clamps, sorts and merges them, while setAngle(), setDirection(), setType() and setStops() leave
 * consistent values at once. Type, angle and direction preset depend on each other, so the setter
 * tests check how a change to one moves the others. Later tests read the paint through sample(),
 * toBrush(), equality and signature(), which must also cope with raw fields such as an empty stop
 * list or an angle outside one turn.
 */
#include "model/gradient.h"

#include "common/test_support.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Assigns the list straight to the field, so unsorted, out-of-range or empty stops reach the test
// as written, which setStops() would not allow.
GradientData paintWithStops(std::vector<GradientStop> stops)
{
    GradientData g;
    g.stops = std::move(stops);
    return g;
}

} // namespace

TEST(GradientDataTest, DefaultAndColourConstructor)
{
    const GradientData def;
    // The fatal assertion ends the test when the count is wrong, so the indexing below cannot read
    // past the vector.
    ASSERT_EQ(def.stops.size(), 1u);
    EXPECT_EQ(def.stops[0].position, 0.0);
    EXPECT_EQ(def.stops[0].color, kWhite);
    EXPECT_EQ(def.type, 0);
    EXPECT_EQ(def.angle, 90.0);
    EXPECT_EQ(def.directionPreset, 0);

    const GradientData red(kRed);
    ASSERT_EQ(red.stops.size(), 1u);
    EXPECT_EQ(red.primaryColor(), kRed);
    EXPECT_EQ(GradientData::solid(kRed), red);

    // An invalid colour stays until the paint is normalised.
    GradientData invalid{QColor()};
    EXPECT_FALSE(invalid.stops[0].color.isValid());
    invalid.normalize();
    EXPECT_EQ(invalid.stops[0].color, kWhite);
}

TEST(GradientDataTest, NormaliseEmptyPaint)
{
    GradientData g = paintWithStops({});
    // Three repairs at once: -30 + 360 = 330, the unknown type 3 becomes 1, and the preset follows
    // the repaired type to 4 rather than being derived from the angle.
    g.angle = -30.0;
    g.type = 3;
    g.normalize();
    ASSERT_EQ(g.stops.size(), 1u);
    EXPECT_EQ(g.stops[0].position, 0.0);
    EXPECT_EQ(g.stops[0].color, kWhite);
    EXPECT_EQ(g.angle, 330.0);
    EXPECT_EQ(g.type, 1);
    EXPECT_EQ(g.directionPreset, 4);
}

TEST(GradientDataTest, NormaliseClampsSortsAndMerges)
{
    // Clamping turns 1.7 into 1.0 and -0.5 into 0.0, and sorting then gives red, black, blue.
    GradientData g = paintWithStops({{1.7, kBlue}, {-0.5, kRed}, {0.3, kBlack}});
    g.normalize();
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[0].position, 0.0);
    EXPECT_EQ(g.stops[0].color, kRed);
    EXPECT_EQ(g.stops[1].position, 0.3);
    EXPECT_EQ(g.stops[2].position, 1.0);
    EXPECT_EQ(g.stops[2].color, kBlue);

    // The stops lie 0.0000005 apart and become one, which keeps the position of the first and the
    // colour of the last.
    GradientData close = paintWithStops({{0.5, kRed}, {0.5000005, kBlue}});
    close.normalize();
    ASSERT_EQ(close.stops.size(), 1u);
    EXPECT_EQ(close.stops[0].position, 0.5);
    EXPECT_EQ(close.stops[0].color, kBlue);

    // A run is measured from its first stop, not from its neighbour.
    GradientData run = paintWithStops({{0.0, kRed}, {0.0000008, kBlue}, {0.0000016, kBlack}});
    // Blue is 0.0000008 from the start of the run and merges into it; black is 0.0000016 from that
    // start and opens a new stop. Measured from neighbour to neighbour, both gaps would be
    // 0.0000008 and one stop would be left.
    run.normalize();
    ASSERT_EQ(run.stops.size(), 2u);
    EXPECT_EQ(run.stops[0].position, 0.0);
    EXPECT_EQ(run.stops[0].color, kBlue);
    EXPECT_EQ(run.stops[1].position, 0.0000016);
}

TEST(GradientDataTest, NormaliseSurvivesNanPosition)
{
    // NaN compares false with every number, so it has no place in a sorted order and must be
    // replaced before sorting. It becomes 0, which puts blue ahead of red at 0.5.
    GradientData g = paintWithStops({{0.5, kRed}, {std::nan(""), kBlue}, {1.0, kBlack}});
    g.normalize();
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[0].position, 0.0);
    EXPECT_EQ(g.stops[0].color, kBlue);
}

TEST(GradientDataTest, SetAngleWrapsAndDerivesPreset)
{
    struct Case
    {
        double angle;
        double stored;
        int direction;
    };
    // Diagonals are ties between two presets: 45 and 315 go to preset 2 (0 degrees), 135 to preset
    // 0 (90 degrees) and 225 to preset 3 (180 degrees). The tiny negative angle is a rounding
    // trap: -1e-20 + 360 is exactly 360.0 in a double, which must still be stored as 0.
    const Case cases[] = {
        {-90.0, 270.0, 1}, {720.0, 0.0, 2},   {45.0, 45.0, 2}, {135.0, 135.0, 0}, {225.0, 225.0, 3},
        {315.0, 315.0, 2}, {180.0, 180.0, 3}, {91.0, 91.0, 0}, {-1e-20, 0.0, 2},
    };
    for (const Case& c : cases) {
        GradientData g;
        g.setAngle(c.angle);
        EXPECT_EQ(g.angle, c.stored) << c.angle;
        EXPECT_EQ(g.directionPreset, c.direction) << c.angle;
        EXPECT_EQ(g.direction(), c.direction) << c.angle;
        EXPECT_GE(g.angle, 0.0);
        EXPECT_LT(g.angle, 360.0);
    }
    GradientData radial;
    radial.setType(1);
    // An angle of 0 would give preset 2 on a linear paint; a radial one stays at preset 4 whatever
    // its angle says.
    radial.setAngle(0.0);
    EXPECT_EQ(radial.directionPreset, 4);
}

TEST(GradientDataTest, SetDirectionClampsAndSetsTypeAndAngle)
{
    struct Case
    {
        int in;
        int stored;
        int type;
        double angle;
    };
    // Out-of-range input is clamped to 0..5, so 9 is stored as 5 and -3 as 0. Presets 0 to 3 make
    // the paint linear and overwrite its angle; 4 and 5 make it radial and leave the angle alone.
    const Case cases[] = {
        {0, 0, 0, 90.0}, {1, 1, 0, 270.0}, {2, 2, 0, 0.0},   {3, 3, 0, 180.0},
        {4, 4, 1, 33.0}, {9, 5, 1, 33.0},  {-3, 0, 0, 90.0},
    };
    for (const Case& c : cases) {
        GradientData g;
        // No linear preset uses 33, so finding it afterwards proves that the angle was left alone.
        g.angle = 33.0;
        g.setDirection(c.in);
        EXPECT_EQ(g.directionPreset, c.stored) << c.in;
        EXPECT_EQ(g.type, c.type) << c.in;
        EXPECT_EQ(g.angle, c.angle) << c.in;
    }
    // Unlike setDirection(), which can store 5, twoColor() ends on 4 when asked for 5.
    const GradientData two = GradientData::twoColor(kRed, kBlue, 5);
    EXPECT_EQ(two.directionPreset, 4);
    EXPECT_EQ(two.type, 1);
    ASSERT_EQ(two.stops.size(), 2u);
    EXPECT_EQ(two.stops[1].position, 1.0);
    EXPECT_EQ(two.stops[1].color, kBlue);
}

TEST(GradientDataTest, SetTypeKeepsAngle)
{
    GradientData g;
    g.setType(7);
    EXPECT_EQ(g.type, 1);
    EXPECT_EQ(g.directionPreset, 4);

    GradientData h;
    // Written directly, so the preset is still the default one here. The way back to linear
    // derives it from the kept angle: 200 is nearest to 180, hence preset 3.
    h.angle = 200.0;
    h.setType(1);
    h.setType(0);
    EXPECT_EQ(h.type, 0);
    EXPECT_EQ(h.directionPreset, 3);
    EXPECT_EQ(h.angle, 200.0);
}

TEST(GradientDataTest, PrimaryAndSecondaryColours)
{
    GradientData empty = paintWithStops({});
    EXPECT_EQ(empty.primaryColor(), kWhite);
    EXPECT_EQ(empty.secondaryColor(), kWhite);
    empty.setPrimaryColor(kRed);
    ASSERT_EQ(empty.stops.size(), 1u);
    EXPECT_EQ(empty.primaryColor(), kRed);

    GradientData one(kRed);
    EXPECT_EQ(one.secondaryColor(), kRed);
    // A single stop serves as both colours, so setting the second one has to add a stop at 1.0
    // instead of recolouring the first.
    one.setSecondaryColor(kBlue);
    ASSERT_EQ(one.stops.size(), 2u);
    EXPECT_EQ(one.stops[0].position, 0.0);
    EXPECT_EQ(one.stops[0].color, kRed);
    EXPECT_EQ(one.stops[1].position, 1.0);
    EXPECT_EQ(one.stops[1].color, kBlue);
    EXPECT_TRUE(one.hasGradient());

    GradientData three = paintWithStops({{0.0, kRed}, {0.5, kBlack}, {1.0, kWhite}});
    three.setSecondaryColor(kBlue);
    EXPECT_EQ(three.stops.size(), 3u);
    EXPECT_EQ(three.secondaryColor(), kBlue);
    three.setPrimaryColor(kBlack);
    EXPECT_EQ(three.primaryColor(), kBlack);

    // With no stops at all, a white first stop is supplied as well, so the result is still a pair.
    GradientData noStops = paintWithStops({});
    noStops.setSecondaryColor(kBlue);
    ASSERT_EQ(noStops.stops.size(), 2u);
    EXPECT_EQ(noStops.stops[0].color, kWhite);
}

TEST(GradientDataTest, SetStopsNormalises)
{
    GradientData g;
    g.setStops({{0.9, kRed}, {0.1, kBlue}});
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[0].color, kBlue);
    // The argument is the member being replaced: clearing the list before reading the argument
    // would lose both stops.
    g.setStops(g.stops); // its own list
    EXPECT_EQ(g.stops.size(), 2u);
}

TEST(GradientDataTest, Sample)
{
    const GradientData bw = GradientData::twoColor(kBlack, kWhite, 0);
    EXPECT_EQ(bw.sample(-2.0), kBlack);
    EXPECT_EQ(bw.sample(0.0), kBlack);
    EXPECT_EQ(bw.sample(1.0), kWhite);
    EXPECT_EQ(bw.sample(3.0), kWhite);
    // 127.5 rounds away from zero.
    EXPECT_EQ(bw.sample(0.5), QColor(128, 128, 128, 255));

    const GradientData alpha = GradientData::twoColor(QColor(0, 0, 0, 0), QColor(0, 0, 0, 255), 0);
    EXPECT_EQ(alpha.sample(0.5).alpha(), 128);

    EXPECT_EQ(GradientData(kRed).sample(0.7), kRed);
    EXPECT_EQ(paintWithStops({}).sample(0.5), kWhite);

    // The stops do not reach 0 or 1, so positions outside them take the nearest end colour. At
    // 0.5, halfway from red to blue, red and blue are both 127.5, rounded to 128; 0.8125 is
    // halfway from blue to black and gives blue 128.
    GradientData three = paintWithStops({{0.25, kRed}, {0.75, kBlue}, {0.875, kBlack}});
    EXPECT_EQ(three.sample(0.1), kRed);
    EXPECT_EQ(three.sample(0.75), kBlue);
    EXPECT_EQ(three.sample(0.9), kBlack);
    EXPECT_EQ(three.sample(0.5), QColor(128, 0, 128));
    EXPECT_EQ(three.sample(0.8125), QColor(0, 0, 128));
}

TEST(GradientDataTest, EqualityIgnoresDirectionButNotAngle)
{
    GradientData a = GradientData::twoColor(kRed, kBlue, 0);
    GradientData b = a;
    // The preset is left out of the comparison, so paints that differ just there are equal.
    b.directionPreset = 3;
    EXPECT_TRUE(a == b);

    b = a;
    // Angles and positions are compared with a tolerance: a difference of 0.000002 counts, one of
    // 0.0000005 does not. Colours must match exactly, down to one step of alpha.
    b.angle += 0.000002;
    EXPECT_FALSE(a == b);
    b.angle = a.angle + 0.0000005;
    EXPECT_TRUE(a == b);

    b = a;
    b.stops[1].position -= 0.0000005;
    EXPECT_TRUE(a == b);
    b.stops[1].position = 1.0 - 0.000002;
    EXPECT_FALSE(a == b);

    b = a;
    b.type = 1;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == GradientData(kRed));
    b = a;
    b.stops[0].color = QColor(255, 0, 0, 254);
    EXPECT_TRUE(a != b);

    // The meta-type equality is the same operator.
    EXPECT_TRUE(QVariant::fromValue(a) == QVariant::fromValue(a));
    EXPECT_FALSE(QVariant::fromValue(a) == QVariant::fromValue(GradientData(kRed)));
}

TEST(GradientDataTest, ToBrush)
{
    const QRectF r(0, 0, 100, 50);
    // One stop cannot form a gradient, so the brush is solid even though the type says radial.
    GradientData radialSolid(kRed);
    radialSolid.type = 1;
    const QBrush solid = radialSolid.toBrush(r);
    EXPECT_EQ(solid.style(), Qt::SolidPattern);
    EXPECT_EQ(solid.color(), kRed);
    EXPECT_EQ(paintWithStops({}).toBrush(r).color(), kWhite);

    GradientData radial = GradientData::twoColor(kRed, kBlue, 4);
    const QBrush rb = radial.toBrush(r);
    ASSERT_EQ(rb.style(), Qt::RadialGradientPattern);
    // The cast is valid because the style was asserted first. The pointer belongs to the brush, so
    // the brush has to stay alive while it is used.
    const auto* rg = static_cast<const QRadialGradient*>(rb.gradient());
    EXPECT_EQ(rg->center(), QPointF(50, 25));
    EXPECT_EQ(rg->focalPoint(), QPointF(50, 25));
    // 0.65 * 100, the width and longer side of the rectangle.
    EXPECT_DOUBLE_EQ(rg->radius(), 65.0);
    EXPECT_EQ(rg->stops().size(), 2);

    const GradientData linear = GradientData::twoColor(kRed, kBlue, 2); // left to right
    const QBrush lb = linear.toBrush(r);
    ASSERT_EQ(lb.style(), Qt::LinearGradientPattern);
    const auto* lg = static_cast<const QLinearGradient*>(lb.gradient());
    // The line runs through the centre (50, 25) and reaches half the diagonal, about 55.9, to each
    // side. It therefore starts near x = -5.9 and ends near 105.9, outside the rectangle.
    const double h = 0.5 * std::hypot(100.0, 50.0);
    EXPECT_NEAR(lg->start().x(), 50.0 - h, 1e-9);
    EXPECT_NEAR(lg->start().y(), 25.0, 1e-9);
    EXPECT_NEAR(lg->finalStop().x(), 50.0 + h, 1e-9);
    EXPECT_EQ(lg->stops().first().second, kRed);
}

// The signature worked by hand: h = ((type * 131 + direction) * 131 + round(angle * 1000)) * 131
// + stop count, then h = (h * 131 + round(position * 1e6)) * 131 + ARGB for each stop, modulo
// 2^64.
TEST(GradientSignature, MatchesTheHandWorkedKeys)
{
    // Linear at 90 degrees (preset 0), one opaque red stop at 0:
    // (90000 * 131 + 1) * 131 * 131 + 0xFFFF0000.
    EXPECT_EQ(GradientData::solid(kRed).signature(), 206623108921ull);

    // Radial (preset 4) at -30 degrees, which wraps to 330; a translucent stop at a quarter and
    // opaque blue at the end.
    GradientData radial;
    // The fields are set directly and the preset is still 0, so the expected key comes out only if
    // the signature uses the repaired preset and angle. Before the stops, h = ((1 * 131 + 4) * 131
    // + 330000) * 131 + 2 = 45546737.
    radial.type = 1;
    radial.angle = -30.0;
    radial.stops = {{0.25, QColor(10, 20, 30, 40)}, {1.0, kBlue}};
    EXPECT_EQ(radial.signature(), 13425604767411262ull);
}

TEST(GradientSignature, EqualForPaintsThatDrawAlike)
{
    const auto withAngle = [](double angle) {
        GradientData g = GradientData::twoColor(kRed, kBlue, 0);
        g.angle = angle;
        return g;
    };
    const auto withStopAt = [](double position) {
        GradientData g = GradientData::twoColor(kRed, kBlue, 0);
        g.stops[1].position = position;
        return g;
    };
    const auto withDirection = [](int direction) {
        GradientData g = GradientData::twoColor(kRed, kBlue, 0);
        g.setDirection(direction);
        return g;
    };
    // Rounding decides the near cases: 45.0001 and 45.0002 both become 45000 thousandths, while
    // 45.01 becomes 45010. The stop count row shows that stops at the same position are counted as
    // they stand, without the merging that normalize() does.
    const struct
    {
        const char* what;
        GradientData a;
        GradientData b;
        bool equal;
    } cases[] = {
        {"angle wraps", withAngle(-30.0), withAngle(330.0), true},
        {"full turn", withAngle(360.0), withAngle(0.0), true},
        {"angle within a thousandth", withAngle(45.0001), withAngle(45.0002), true},
        {"angle apart", withAngle(45.0), withAngle(45.01), false},
        {"position within a millionth", withStopAt(0.2500001), withStopAt(0.2500003), true},
        {"position apart", withStopAt(0.25), withStopAt(0.251), false},
        {"colour", GradientData::solid(kRed), GradientData::solid(kBlack), false},
        {"alpha", GradientData::solid(kRed), GradientData::solid(QColor(255, 0, 0, 254)), false},
        {"stop count", paintWithStops({{0.0, kRed}}), paintWithStops({{0.0, kRed}, {0.0, kRed}}),
         false},
        {"radial flipped", withDirection(GradientData::Radial),
         withDirection(GradientData::RadialAlt), false},
        {"radial", withDirection(GradientData::Radial), withDirection(GradientData::Radial), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.signature() == c.b.signature(), c.equal) << c.what;
}
