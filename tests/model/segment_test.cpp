/*
 * Pins down how Segment keeps paired state in step: location against length and angle, colours
 * against gradient stops, and stored paint against linked palette swatches. The tests build a
 * Segment, call a setter or write fields directly, then read both sides back. Linked paints
 * resolve through the palette held by LinkedColorResolver, which lives outside the segment, so a
 * swatch has to be registered with addProjectSwatch before a link to it can be followed.
 */
#include "model/segment.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using modeltest::addProjectSwatch;

TEST(SegmentTest, Defaults)
{
    const Segment s;
    EXPECT_EQ(s.length, -1.0);
    EXPECT_EQ(s.id, -1);
    EXPECT_EQ(s.parent, -1);
    EXPECT_EQ(s.gradient, GradientData(QColor(0, 0, 0)));
    EXPECT_EQ(s.getGradientColor(), QColor(0, 0, 0));
    EXPECT_EQ(s.imageStartPoint, QPointF(0.5, 0.0));
    EXPECT_EQ(s.imageEndPoint, QPointF(0.5, 1.0));
    EXPECT_EQ(s.meshEdge, 24.0);
    EXPECT_EQ(s.rubberBend, 3.0);
    EXPECT_EQ(s.dynamicsWeight, 8.0);
    EXPECT_EQ(s.markerPolyfillId, -1);
    EXPECT_FALSE(s.polyfillMarker);
    EXPECT_EQ(s.renderItem.startPoint, QPointF(-1, -1));
}

TEST(SegmentTest, ClampedSetters)
{
    struct Case
    {
        int in;
        int stored;
    };
    // Both setters clamp into 0..2: 5 is stored as 2, -3 as 0, and 1 passes through unchanged.
    for (const Case& c : {Case{5, 2}, Case{-3, 0}, Case{1, 1}}) {
        Segment s;
        s.setCurveGeometry(c.in);
        s.setBezierHandleMode(c.in);
        EXPECT_EQ(s.curveGeometry, c.stored);
        EXPECT_EQ(s.bezierHandleMode, c.stored);
    }
}

TEST(SegmentTest, LengthAndAngleRoundTrip)
{
    Segment s;
    s.setLocation(QPointF(0, 2));
    s.setLengthAndAngle();
    EXPECT_DOUBLE_EQ(s.angle, M_PI / 2);
    EXPECT_DOUBLE_EQ(s.length, 2.0);
    // Wiping the location shows that buildLocation works from length and angle: 2 at pi/2 gives
    // (0, 2) again. The cosine of pi/2 is not exactly zero in floating point, hence the tolerance.
    s.location = QPointF();
    s.buildLocation();
    EXPECT_NEAR(s.location.x(), 0.0, 1e-12);
    EXPECT_NEAR(s.location.y(), 2.0, 1e-12);

    s.location = QPointF(-1, 0);
    // The call returns degrees but also refreshes the angle field in radians, both taken from the
    // current location: (-1, 0) gives 180 and pi.
    EXPECT_NEAR(s.getUpdatedAngleDegrees(), 180.0, 1e-6);
    EXPECT_DOUBLE_EQ(s.angle, M_PI);
}

TEST(SegmentTest, RotateSkinPictureOnlyWithAPicture)
{
    Segment s;
    s.picture = QPointF(1, 0);
    s.pictureOrigin = QPointF(0, 2);
    s.rotateSkinPicture(M_PI / 2);
    // hasPicture is still false, so the call changed nothing and the next rotation starts from the
    // original points.
    EXPECT_EQ(s.picture, QPointF(1, 0));
    s.hasPicture = true;
    s.rotateSkinPicture(M_PI / 2);
    // A quarter turn maps (x, y) to (-y, x): picture (1, 0) becomes (0, 1) and pictureOrigin (0,
    // 2) becomes (-2, 0).
    EXPECT_NEAR(s.picture.x(), 0.0, 1e-12);
    EXPECT_NEAR(s.picture.y(), 1.0, 1e-12);
    EXPECT_NEAR(s.pictureOrigin.x(), -2.0, 1e-12);
    EXPECT_NEAR(s.pictureOrigin.y(), 0.0, 1e-12);
}

TEST(SegmentTest, ClearImagesKeepsGroupAndSkinData)
{
    Segment s;
    s.imageGroupId = 4;
    s.imageIndex = 2;
    s.flippedH = s.flippedV = true;
    s.segGroupId = 9;
    s.skinBones.push_back(SkinBone{});
    s.clearImages();
    EXPECT_EQ(s.imageGroupId, -1);
    EXPECT_EQ(s.imageIndex, 0);
    EXPECT_FALSE(s.flippedH);
    EXPECT_FALSE(s.flippedV);
    // The reset covers the image reference and its flips; group membership and skin bones must
    // survive it.
    EXPECT_EQ(s.segGroupId, 9);
    EXPECT_EQ(s.skinBones.size(), 1u);
}

TEST(SegmentTest, UseGradientOnAndOff)
{
    Segment s;
    s.gradientColor = QColor(255, 255, 255);
    s.gradient.setAngle(30.0);
    s.setUseGradient(true);
    // Switching on builds two stops, with gradientColor as the last one, and keeps the angle that
    // was set beforehand.
    ASSERT_EQ(s.gradient.stops.size(), 2u);
    EXPECT_EQ(s.gradient.stops[0].color, QColor(0, 0, 0));
    EXPECT_EQ(s.gradient.stops[1].color, QColor(255, 255, 255));
    EXPECT_EQ(s.gradient.type, 0);
    EXPECT_EQ(s.gradient.angle, 30.0);

    s.gradient.stops[1].color = QColor(10, 20, 30);
    // Switching off copies the last stop into gradientColor before collapsing to one stop, so the
    // edited end colour (10, 20, 30) is not lost.
    s.setUseGradient(false);
    EXPECT_EQ(s.gradientColor, QColor(10, 20, 30));
    ASSERT_EQ(s.gradient.stops.size(), 1u);
    EXPECT_EQ(s.gradient.primaryColor(), QColor(0, 0, 0));
    EXPECT_EQ(s.gradient.angle, 30.0);

    Segment radial;
    radial.gradient.setType(1);
    radial.setUseGradient(true);
    EXPECT_EQ(radial.gradient.type, 1);
}

TEST(SegmentTest, GradientColorGoesWhereThePaintKeepsIt)
{
    Segment solid;
    solid.setGradientColor(Qt::red);
    EXPECT_EQ(solid.gradientColor, QColor(Qt::red));
    // With a single stop the end colour lives in the gradientColor field, and setting it must not
    // add a second stop.
    EXPECT_EQ(solid.gradient.stops.size(), 1u);

    Segment two;
    two.setGradient(GradientData::twoColor(Qt::black, Qt::white, 0));
    EXPECT_EQ(two.gradientColor, QColor(Qt::white));
    // The field is made to differ from the last stop so that the checks can tell which of the two
    // the setter writes and the getter reads. With two stops both use the stop, and the field
    // stays green.
    two.gradientColor = Qt::green;
    two.setGradientColor(Qt::red);
    EXPECT_EQ(two.gradient.stops.back().color, QColor(Qt::red));
    EXPECT_EQ(two.gradientColor, QColor(Qt::green));
    EXPECT_EQ(two.getGradientColor(), QColor(Qt::red));
}

TEST(SegmentTest, SetColorKeepsTheFirstStopAndUnlinks)
{
    addProjectSwatch("sw", GradientData(Qt::blue));
    Segment s;
    s.applyLinkedStrokeColor("sw", GradientData(Qt::blue));
    EXPECT_TRUE(s.colorLink.linked);
    EXPECT_EQ(s.color, QColor(Qt::blue));
    EXPECT_EQ(s.gradient.primaryColor(), QColor(Qt::blue));
    EXPECT_EQ(s.getColor(), QColor(Qt::blue));

    // A direct colour overrides the link: the flag and the swatch id are both cleared, otherwise
    // getColor would go on answering with the swatch's blue. The first gradient stop follows the
    // new colour.
    s.setColor(Qt::red);
    EXPECT_FALSE(s.colorLink.linked);
    EXPECT_TRUE(s.colorLink.swatchId.isEmpty());
    EXPECT_EQ(s.getColor(), QColor(Qt::red));
    EXPECT_EQ(s.gradient.primaryColor(), QColor(Qt::red));
    EXPECT_FALSE(s.useSegmentColor);
}

TEST(SegmentTest, LinkedPaintsFollowTheSwatch)
{
    addProjectSwatch("grad", GradientData::twoColor(Qt::red, Qt::blue, 2));
    addProjectSwatch("fill", GradientData(Qt::green));
    Segment s;
    s.applyLinkedStrokeGradient("grad", GradientData::twoColor(Qt::red, Qt::blue, 2));
    EXPECT_TRUE(s.gradientLink.linked);
    // Linking a stroke gradient turns useSegmentColor on and mirrors the first and last stops into
    // color and gradientColor.
    EXPECT_TRUE(s.useSegmentColor);
    EXPECT_EQ(s.color, QColor(Qt::red));
    EXPECT_EQ(s.gradientColor, QColor(Qt::blue));

    // The swatch changes; the segment shows it on the next read.
    LinkedColorResolver::activeProjectPalette()->swatches[0].paint =
        GradientData::twoColor(Qt::yellow, Qt::cyan, 2);
    // The getters resolve the link at read time, so yellow and cyan appear without another call on
    // the segment.
    EXPECT_EQ(s.getGradient().primaryColor(), QColor(Qt::yellow));
    EXPECT_EQ(s.getGradientColor(), QColor(Qt::cyan));

    s.applyLinkedFillColor("fill", GradientData(Qt::green));
    EXPECT_EQ(s.getFillColor(), QColor(Qt::green));
    LinkedColorResolver::activeProjectPalette()->swatches.clear();
    EXPECT_EQ(s.getFillColor(), QColor(Qt::green)); // stored value once the swatch is gone
    // Red rather than yellow: reading through the link did not write the swatch's newer paint
    // back, so the fallback is the paint passed in when the link was made.
    EXPECT_EQ(s.getGradient().primaryColor(), QColor(Qt::red));

    // Materializing stores the given paint as the segment's own and leaves the matching link off,
    // so later reads no longer depend on a swatch.
    s.materializeStrokeGradient(GradientData(Qt::magenta));
    EXPECT_FALSE(s.gradientLink.linked);
    EXPECT_EQ(s.color, QColor(Qt::magenta));
    s.materializeFillColor(GradientData(Qt::black));
    EXPECT_FALSE(s.fillColorLink.linked);
    EXPECT_EQ(s.fillColor, QColor(Qt::black));
    s.materializeStrokeColor(GradientData(Qt::gray));
    EXPECT_FALSE(s.colorLink.linked);
    EXPECT_EQ(s.gradient.primaryColor(), QColor(Qt::gray));
}

TEST(SegmentTest, LinkingAPaintWithoutStopsKeepsTheColour)
{
    Segment s;
    s.setColor(Qt::red);
    GradientData empty;
    empty.stops.clear();
    s.applyLinkedStrokeGradient("x", empty);
    // An empty stop list would leave no first stop to take a colour from, so the gradient ends up
    // as one stop holding the current red.
    ASSERT_EQ(s.gradient.stops.size(), 1u);
    EXPECT_EQ(s.gradient.primaryColor(), QColor(Qt::red));
    EXPECT_EQ(s.color, QColor(Qt::red));
}

TEST(SegmentTest, CopiesAreDeep)
{
    Segment s;
    s.drawingStrokes.resize(2);
    s.morphWeights["smile"] = 0.5;
    s.rigidity.assign(2304, 1);
    s.renderItem.stampCenterline.resize(3);
    // The containers are changed through the copy, both by element and by size, and the original
    // must keep its own values.
    Segment copy = s;
    copy.drawingStrokes[0].id = "changed";
    copy.morphWeights["smile"] = 1.0;
    copy.rigidity[0] = 0;
    copy.renderItem.stampCenterline.clear();
    EXPECT_TRUE(s.drawingStrokes[0].id.isEmpty());
    EXPECT_EQ(s.morphWeights["smile"], 0.5);
    EXPECT_EQ(s.rigidity[0], 1);
    EXPECT_EQ(s.renderItem.stampCenterline.size(), 3u);
}
