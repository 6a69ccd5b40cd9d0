#include "motion/library_thumbnails.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kThumbPi = 3.14159265358979323846;

TEST(LibraryThumbnailsTest, PartColours)
{
    EXPECT_EQ(motionPartColor(15), QColor(243, 243, 243));
    EXPECT_EQ(motionPartColor(-1), QColor(243, 243, 243));
    EXPECT_EQ(motionPartColor(0), QColor(255, 214, 90));
    EXPECT_EQ(motionPartColor(14), QColor(120, 145, 180));
}

TEST(LibraryThumbnailsTest, ZeroSampleIsAnUprightTorsoAndHead)
{
    const LibraryStick stick = buildLibraryStick(MotionLibrarySample{}, 0, false, 0.82f);
    ASSERT_EQ(stick.lines.size(), 2u);
    EXPECT_NEAR(stick.lines[0].from.x(), 0.0, 1e-9);
    EXPECT_NEAR(stick.lines[0].from.y(), 0.0, 1e-9);
    EXPECT_NEAR(stick.lines[0].to.x(), 0.0, 1e-9);
    EXPECT_NEAR(stick.lines[0].to.y(), -52.0, 1e-9);
    EXPECT_EQ(stick.lines[0].colour, QColor(176, 190, 210));
    EXPECT_NEAR(stick.lines[1].to.y(), -60.0, 1e-9);
    EXPECT_EQ(stick.lines[1].colour, QColor(255, 214, 90));
    ASSERT_TRUE(stick.hasHead);
    EXPECT_NEAR(stick.headCentre.y(), -60.0, 1e-9);
    ASSERT_TRUE(stick.hasBounds);
    EXPECT_NEAR(stick.bounds[0], -11.0f, 1e-5);
    EXPECT_NEAR(stick.bounds[1], -71.0f, 1e-5);
    EXPECT_NEAR(stick.bounds[2], 11.0f, 1e-5);
    EXPECT_NEAR(stick.bounds[3], 0.0f, 1e-5);
}

TEST(LibraryThumbnailsTest, LimbScalesShortenSegments)
{
    struct Case
    {
        float scale;
        double length;
    };
    for (const Case c : {Case{0.0f, 42.0}, Case{0.01f, 42.0}, Case{0.5f, 21.0}}) {
        MotionLibrarySample s;
        s.angleValid[0][8] = true;
        s.angle[0][8] = float(kThumbPi / 2); // straight down
        s.limbScale[8] = c.scale;
        const LibraryStick stick = buildLibraryStick(s, 0, false, 0.82f);
        ASSERT_GE(stick.lines.size(), 1u);
        EXPECT_NEAR(stick.lines[0].to.y() - stick.lines[0].from.y(), c.length, 1e-5) << c.scale;
        EXPECT_EQ(stick.lines[0].colour, motionPartColor(8));
    }
}

// An end without an angle of its own: the foot drawn 16 long a quarter turn up from the lower
// leg, the hand 14 long along the lower arm, neither scaled; and a lower back drawn 28 scaled by
// its own scale, then 24 up to the neck.
TEST(LibraryThumbnailsTest, EndsWithoutAnglesAndTheLowerBack)
{
    MotionLibrarySample s;
    s.angleValid[0][8] = s.angleValid[0][9] = true;
    s.angle[0][8] = s.angle[0][9] = float(kThumbPi / 2); // the left leg straight down
    s.limbScale[10] = 0.5f;                               // no angle: the scale is not used
    s.angleValid[0][2] = s.angleValid[0][3] = true;
    s.angle[0][2] = float(kThumbPi / 2); // the left upper arm down
    s.angle[0][3] = 0.0f;                // the lower arm straight across
    s.limbScale[4] = 0.5f;
    s.lowerTorsoValid[0] = true;
    s.lowerTorsoAngle[0] = float(-kThumbPi / 2);
    s.lowerTorsoScale = 0.5f;
    const LibraryStick stick = buildLibraryStick(s, 0, false, 0.82f);
    const auto lineOf = [&](int part, int nth = 0) -> const LibraryStickLine* {
        for (const LibraryStickLine& line : stick.lines)
            if (line.colour == motionPartColor(part) && nth-- == 0)
                return &line;
        return nullptr;
    };
    const LibraryStickLine* foot = lineOf(10);
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(foot->to.x() - foot->from.x(), 16.0, 1e-5);
    EXPECT_NEAR(foot->to.y() - foot->from.y(), 0.0, 1e-5);
    EXPECT_NEAR(foot->from.y(), 42.0 + 40.0, 1e-5);
    const LibraryStickLine* hand = lineOf(4);
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->to.x() - hand->from.x(), 14.0, 1e-5);
    EXPECT_NEAR(hand->to.y() - hand->from.y(), 0.0, 1e-5);

    const LibraryStickLine* lower = lineOf(MotionPartTorso);
    const LibraryStickLine* upper = lineOf(MotionPartUpperTorso);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NEAR(lower->to.y(), -14.0, 1e-5);
    EXPECT_NEAR(upper->from.y(), -14.0, 1e-5);
    EXPECT_NEAR(upper->to.y(), -14.0 - 24.0, 1e-5);
    EXPECT_NEAR(stick.headCentre.y(), -14.0 - 24.0 - 8.0, 1e-5);
    // The arm hangs from the neck.
    EXPECT_NEAR(lineOf(2)->from.y(), -38.0, 1e-5);
}

TEST(LibraryThumbnailsTest, ReviewFigureTravelsOppositeWaysInViewsZeroAndFour)
{
    MotionLibrarySample s;
    s.rootOffset[0] = 0.41f; // forward
    const StickBounds left = measureReviewStick(s, 0);
    const StickBounds right = measureReviewStick(s, 4);
    ASSERT_TRUE(left.valid);
    ASSERT_TRUE(right.valid);
    const double s82 = 82.0 / double(MotionLibrary::instance().legLength() < 0.001f
                                         ? 0.85f
                                         : MotionLibrary::instance().legLength());
    EXPECT_NEAR((left.minX + left.maxX) / 2, -0.41 * s82, 1e-3);
    EXPECT_NEAR((right.minX + right.maxX) / 2, 0.41 * s82, 1e-3);
}

TEST(LibraryThumbnailsTest, PaintedImagesAreSizedAndFramed)
{
    const QImage image = renderStickSample(MotionLibrarySample{}, 0, 4, 2.0);
    EXPECT_EQ(image.size(), QSize(128, 128)); // a size below 8 becomes 64
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The head disc sits at the top centre: bounds (-11, -71)-(11, 0) fill 52 units of height,
    // k = 52 / 71; the head centre maps to (32, 32 - 71k/2 + 11k) in a 64 unit frame.
    const double k = 52.0 / 71.0;
    const QPointF head(32.0, (64.0 - 71.0 * k) / 2 + 11.0 * k);
    EXPECT_EQ(QColor(image.pixel(int(head.x() * 2), int(head.y() * 2))), QColor(255, 214, 90));
}

TEST(LibraryThumbnailsTest, WalkStripSharesOneFraming)
{
    ASSERT_TRUE(MotionLibrary::instance().ready());
    StickBounds shared;
    const std::vector<LibraryStick> sticks =
        buildLibraryThumbnailSticks(false, 0, 0.6, 0.1, true, &shared);
    ASSERT_EQ(sticks.size(), 10u);
    ASSERT_TRUE(shared.valid);
    StickBounds all = libraryStickBounds(sticks[0]);
    bool differ = false;
    for (const LibraryStick& stick : sticks) {
        const StickBounds b = libraryStickBounds(stick);
        all.minX = std::min(all.minX, b.minX);
        all.minY = std::min(all.minY, b.minY);
        all.maxX = std::max(all.maxX, b.maxX);
        all.maxY = std::max(all.maxY, b.maxY);
        differ = differ || b.minX != sticks[0].bounds[0] || b.maxY != sticks[0].bounds[3];
    }
    EXPECT_TRUE(differ); // the walk moves, so each frame alone would be framed differently
    EXPECT_EQ(shared.minX, all.minX);
    EXPECT_EQ(shared.minY, all.minY);
    EXPECT_EQ(shared.maxX, all.maxX);
    EXPECT_EQ(shared.maxY, all.maxY);
    const std::vector<QImage> images = renderLibraryThumbnails(false, 0, 0.6, 0.1, true, 1.0);
    ASSERT_EQ(images.size(), 10u);
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i], paintLibraryStick(sticks[i], 64, shared, 1.0)) << i;
    EXPECT_EQ(renderLibraryThumbnails(true, 0, 0.0, 0.0, false, 1.0).size(), 1u);
}

TEST(LibraryThumbnailsTest, IndexPastTheTableGivesNothing)
{
    ASSERT_TRUE(MotionLibrary::instance().ready());
    int count = 0;
    libraryActions(&count);
    EXPECT_TRUE(renderLibraryThumbnails(false, count, 0.0, 0.0, false, 1.0).empty());
    EXPECT_TRUE(renderLibraryThumbnails(false, -1, 0.0, 0.0, false, 1.0).empty());
    EXPECT_TRUE(renderLibraryThumbnails(true, 10, 0.0, 0.0, false, 1.0).empty());
}

TEST(LibraryThumbnailsTest, NegativeYawPicksTheViewByClipKind)
{
    ASSERT_TRUE(MotionLibrary::instance().ready());
    // A built-in clip has skeleton data: its custom view is drawn in view 0, so the facing
    // follows the yaw. The stored view 4 (-pi/2) faces screen-right: a sword held forward
    // points right.
    StickBounds b;
    const std::vector<LibraryStick> right =
        buildLibraryThumbnailSticks(true, 6, -kThumbPi / 2, 0.0, false, &b);
    const std::vector<LibraryStick> left =
        buildLibraryThumbnailSticks(true, 6, kThumbPi / 2, 0.0, false, &b);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    const auto reach = [](const LibraryStick& stick) {
        return (stick.bounds[0] + stick.bounds[2]) / 2.0f;
    };
    EXPECT_GT(reach(right[0]), 0.0f);
    EXPECT_LT(reach(left[0]), 0.0f);
}

} // namespace
