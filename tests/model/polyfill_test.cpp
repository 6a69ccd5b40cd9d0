/*
 * Checks how a fill keeps its paint in step with the plain colour fields beside it. The gradient's
 * first stop is the fill colour, and a second stop exists while the gradient is in use. A fill or
 * stroke may also be linked to a project swatch, whose paint is then shown in place of the stored
 * one. Materializing ends the link and writes a given paint into the fill itself. The swatch tests
 * depend on the shared palette being empty at the start.
 */
#include "model/polyfill.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

using modeltest::addProjectSwatch;

TEST(PolyfillTest, Defaults)
{
    const Polyfill p;
    EXPECT_EQ(p.getColor(), QColor(0, 100, 200));
    EXPECT_EQ(p.color, QColor(0, 100, 200));
    EXPECT_EQ(p.strokeGradient, GradientData(QColor(0, 0, 0)));
    EXPECT_EQ(p.strokeWidth, 3);
    EXPECT_EQ(p.drawOrder, 0);
    EXPECT_FALSE(p.strokePath);
    EXPECT_EQ(p.id, -1);
    EXPECT_FALSE(p.getUseGradient());
    EXPECT_EQ(p.getGradientDirection(), 0);
}

TEST(PolyfillTest, SetColorTouchesOnlyTheFirstStop)
{
    Polyfill p;
    p.setColor(Qt::red);
    EXPECT_EQ(p.getColor(), QColor(Qt::red));

    p.setGradient(GradientData::twoColor(Qt::black, Qt::white, 0));
    p.setColor(Qt::red);
    ASSERT_EQ(p.gradient.stops.size(), 2u);
    EXPECT_EQ(p.gradient.stops[0].color, QColor(Qt::red));
    EXPECT_EQ(p.gradient.stops[1].color, QColor(Qt::white));

    Polyfill bare;
    // With no stops left there is nothing to recolour, so setColor has to create the stop.
    bare.gradient.stops.clear();
    bare.setColor(Qt::green);
    ASSERT_EQ(bare.gradient.stops.size(), 1u);
    EXPECT_EQ(bare.getColor(), QColor(Qt::green));
}

TEST(PolyfillTest, UseGradientOnThenOffKeepsTheLastStop)
{
    Polyfill p;
    // While the gradient is off, this field remembers the colour its last stop will take. Turning
    // the gradient on reads it, and turning it off saves the last stop back: yellow goes in, cyan
    // comes out.
    p.gradientColor = Qt::yellow;
    p.setUseGradient(true);
    ASSERT_TRUE(p.getUseGradient());
    EXPECT_EQ(p.getGradientColor(), QColor(Qt::yellow));
    p.setGradientColor(Qt::cyan);
    p.setUseGradient(false);
    EXPECT_FALSE(p.getUseGradient());
    EXPECT_EQ(p.gradientColor, QColor(Qt::cyan));
    EXPECT_EQ(p.getColor(), QColor(0, 100, 200));
}

TEST(PolyfillTest, CopiesKeepEveryField)
{
    Polyfill p;
    // -1 is kept in the list like any other id, and the copy must preserve both it and the order.
    p.addSegmentId(-1);
    p.addSegmentId(3);
    p.points << QPointF(1, 2);
    p.startPoint = QPointF(5, 5);
    p.path.addRect(0, 0, 2, 2);
    p.id = 7;
    p.gradientColor = Qt::magenta;
    p.strokePath = true;
    p.strokeWidth = 9;
    p.drawOrder = 3;
    p.applyLinkedStrokeOutline("s", GradientData(Qt::red));

    Polyfill copy(p);
    EXPECT_EQ(copy.getSegmentIds(), (QList<int>{-1, 3}));
    EXPECT_EQ(copy.points, p.points);
    EXPECT_EQ(copy.startPoint, QPointF(5, 5));
    EXPECT_EQ(copy.path, p.path);
    EXPECT_EQ(copy.id, 7);
    EXPECT_EQ(copy.gradientColor, QColor(Qt::magenta));
    EXPECT_TRUE(copy.strokePath);
    EXPECT_EQ(copy.strokeWidth, 9);
    EXPECT_EQ(copy.drawOrder, 3);
    EXPECT_EQ(copy.strokeLink, p.strokeLink);
    EXPECT_EQ(copy.strokeColor, QColor(Qt::red));

    // Switching the copy's gradient on builds what the source would.
    Polyfill source(p);
    // The gradient colour is not visible in the stops until the gradient is switched on, so a copy
    // that lost it would look right until this point.
    source.setUseGradient(true);
    copy.setUseGradient(true);
    EXPECT_EQ(copy.gradient, source.gradient);
    EXPECT_EQ(copy.gradient.stops.back().color, QColor(Qt::magenta));

    Polyfill assigned;
    assigned = p;
    EXPECT_EQ(assigned.id, 7);
    Polyfill& self = assigned;
    // Assigning a fill to itself must not empty it: both segment ids have to survive.
    assigned = self;
    EXPECT_EQ(assigned.getSegmentIds().size(), 2);
}

TEST(PolyfillTest, LinkedFillPaint)
{
    Polyfill p;
    p.setColor(Qt::red);
    GradientData empty;
    empty.stops.clear();
    // An empty paint still sets the link but does not replace the stored gradient, so red remains
    // to fall back on.
    p.applyLinkedFillPaint("sw", empty);
    EXPECT_TRUE(p.gradientLink.linked);
    ASSERT_EQ(p.gradient.stops.size(), 1u);
    EXPECT_EQ(p.gradient.primaryColor(), QColor(Qt::red));

    // The swatch is looked up by id on each read, so adding it after the link was made is enough
    // to turn the fill blue.
    addProjectSwatch("sw", GradientData(Qt::blue));
    EXPECT_EQ(p.getColor(), QColor(Qt::blue));
    LinkedColorResolver::activeProjectPalette()->swatches.clear();
    EXPECT_EQ(p.getColor(), QColor(Qt::red)); // the swatch is gone: the stored paint shows

    // The colour fields are refreshed from the new paint: the first stop gives color and the last
    // gives gradientColor.
    p.materializeFillPaint(GradientData::twoColor(Qt::green, Qt::black, 1));
    EXPECT_FALSE(p.gradientLink.linked);
    EXPECT_EQ(p.color, QColor(Qt::green));
    EXPECT_EQ(p.gradientColor, QColor(Qt::black));

    p.applyLinkedStrokeOutline("o", GradientData(Qt::white));
    addProjectSwatch("o", GradientData(Qt::gray));
    // The outline was stored as white, yet the swatch's gray wins for as long as the link holds.
    EXPECT_EQ(p.getStrokeGradient().primaryColor(), QColor(Qt::gray));
    p.materializeStrokeOutline(GradientData(Qt::darkRed));
    EXPECT_FALSE(p.strokeLink.linked);
    EXPECT_EQ(p.strokeColor, QColor(Qt::darkRed));

    p.setGradientDirection(4);
    EXPECT_EQ(p.getGradientDirection(), 4);
}
