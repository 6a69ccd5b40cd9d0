/*
 * Feeds made-up pointer paths to the Director's buildFromBlobContour and inspects the filled ink
 * that lands in the key at frame 0. The helpers produce a straight or circular path, the blob tool
 * profile supplies width, paint and options, and inkOf flattens the resulting figure into a list
 * of strokes to count or measure. The profile and the session flags live in the shared Director,
 * so the fixture sets the profile values it relies on before each test.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "seams/recording_user_messages.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kBlobTool = 13;

// Returns steps + 1 evenly spaced points with both ends included: 20 steps from x = 0 to 100 give
// 21 points, 5 apart. steps must be at least 1, because 0 would divide zero by zero.
std::vector<QPointF> blobLine(QPointF from, QPointF to, int steps)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(from + (to - from) * (static_cast<double>(i) / steps));
    return points;
}

std::vector<QPointF> blobRing(QPointF centre, double radius, int steps)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= steps + 4; ++i) { // a little past the start, so the ends overlap
        // With 64 steps the loop ends at i = 68, which is 4/64 of a turn or 22.5 degrees past the
        // start.
        const double a = 2.0 * M_PI * i / steps;
        points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

struct BlobFixture : ::testing::Test
{
    // Members are initialised in the order they are declared, so the rig exists before the
    // Director is fetched and before the constructor body fills in the scene.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    BlobFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = kBlobTool;
        // A reference into the Director's own profile, so these writes are what the next blob is
        // built with. With pressure off, the width depends on the thickness alone.
        ToolSettingsProfile& blob = d.profile(BlobGroup);
        blob.brush.thickness = 10.0;
        blob.ink.pressure = false;
        blob.brush.fillGradient = GradientData::solid(QColor(200, 0, 0));
    }

    Frame& key() { return d.layers[0].frames[0]; }
    // Returns copies gathered over all segments, so the size counts strokes wherever they sit in
    // the figure, and the list stays usable after later edits.
    std::vector<DrawingStroke> inkOf(const Figure& f)
    {
        std::vector<DrawingStroke> all;
        for (const Segment& s : f.segments)
            for (const DrawingStroke& stroke : s.drawingStrokes)
                all.push_back(stroke);
        return all;
    }
};

TEST_F(BlobFixture, OnePointAddsNothing)
{
    // A single point has no extent to sweep: neither a figure nor an undo step comes of it, even
    // with a matching pressure.
    d.buildFromBlobContour({QPointF(10, 10)}, {1.0});
    EXPECT_TRUE(key().figures.empty());
    EXPECT_TRUE(Undo::instance().undos().empty());
}

TEST_F(BlobFixture, AStrokeBecomesAFilledFigureAsOneUndoStep)
{
    d.buildFromBlobContour(blobLine(QPointF(0, 0), QPointF(100, 0), 20), {});
    ASSERT_EQ(key().figures.size(), 1u);
    const std::vector<DrawingStroke> ink = inkOf(key().figures[0]);
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_TRUE(ink[0].filled);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{key().figures[0].id});
}

TEST_F(BlobFixture, ALoopKeepsTheHoleItEncloses)
{
    d.buildFromBlobContour(blobRing(QPointF(0, 0), 50.0, 64), {});
    ASSERT_EQ(key().figures.size(), 1u);
    const std::vector<DrawingStroke> ink = inkOf(key().figures[0]);
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_EQ(ink[0].holeContours.size(), 1u);
}

TEST_F(BlobFixture, BlobsOfOnePaintInTheBuildFigureMergeAndAnotherPaintAddsAStroke)
{
    d.drawTogether = true; // "Draw Connected"
    d.buildFromBlobContour(blobLine(QPointF(0, 0), QPointF(100, 0), 20), {});
    ASSERT_EQ(key().figures.size(), 1u);
    const int id = key().figures[0].id;
    // The first blob's figure is remembered as the one that later blobs join.
    EXPECT_EQ(d.multiStrokeFigureId, id);

    // This vertical blob crosses the first at (50, 0) in the same red, so the two fuse into one
    // stroke.
    d.buildFromBlobContour(blobLine(QPointF(50, -50), QPointF(50, 50), 20), {});
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(inkOf(key().figures[0]).size(), 1u);

    // Blue ink also overlaps the red but cannot fuse with it, so it becomes a second stroke in the
    // same figure. Each of the three blobs is its own undo step.
    d.profile(BlobGroup).brush.fillGradient = GradientData::solid(QColor(0, 0, 200));
    d.buildFromBlobContour(blobLine(QPointF(20, -50), QPointF(20, 50), 20), {});
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(inkOf(key().figures[0]).size(), 2u);
    EXPECT_EQ(Undo::instance().undos().size(), 3u);
}

TEST_F(BlobFixture, AHeldMorphSliderAddsNothing)
{
    // Empties the recorded messages first, so that the count of one below belongs to this call.
    vktest::userMessages().clear();
    d.morphSessionActive = true;
    d.buildFromBlobContour(blobLine(QPointF(0, 0), QPointF(100, 0), 20), {});
    EXPECT_TRUE(key().figures.empty());
    // The person is told why.
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title,
              QStringLiteral("Can't Add or Erase Strokes on a Morph"));
    // The flag sits on the shared Director and would keep later blobs from being added if it
    // stayed set.
    d.morphSessionActive = false;
}

TEST_F(BlobFixture, BehindPutsTheNewFigureFirst)
{
    Figure existing;
    existing.id = 77;
    Segment s;
    s.id = 1;
    s.location = QPointF(10, 0);
    existing.segments.push_back(s);
    key().figures.push_back(existing);
    d.profile(BlobGroup).ink.behind = true;
    d.buildFromBlobContour(blobLine(QPointF(0, 0), QPointF(100, 0), 20), {});
    ASSERT_EQ(key().figures.size(), 2u);
    // The figure that was there first has moved from index 0 to 1, so the new one was inserted
    // before it.
    EXPECT_EQ(key().figures[1].id, 77);
}

} // namespace

namespace {

// The height of the blob's ink: what a horizontal blob line is wide.
double blobInkHeight(const std::vector<DrawingStroke>& ink)
{
    // Sentinels far outside the drawing, replaced by the first point seen; empty ink would return
    // a large negative height. Only curve ends are measured, since control points can lie off the
    // outline.
    double top = 1e9;
    double bottom = -1e9;
    for (const DrawingStroke& stroke : ink)
        for (const ThickCubic& c : stroke.curves)
            for (const QPointF& p : {c.p0, c.p3}) {
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
    return bottom - top;
}

} // namespace

// The blob is as wide as the profile's thickness, 2 when that is 0; pressures count only with
// the pressure option on and one pressure per point, else the blob is as wide as without them.
TEST_F(BlobFixture, TheWidthComesFromTheThicknessAndPressuresOnePerPoint)
{
    const std::vector<QPointF> line = blobLine(QPointF(0, 0), QPointF(100, 0), 20);
    const auto paint = [&](double thickness, bool pressureOn, std::vector<double> pressures) {
        // A fresh frame and an empty selection keep each call apart from the blob painted before
        // it.
        d.layers[0].frames[0] = Frame();
        d.selectedFigures.clear();
        ToolSettingsProfile& blob = d.profile(BlobGroup);
        blob.brush.thickness = thickness;
        blob.ink.pressure = pressureOn;
        d.buildFromBlobContour(line, pressures);
        EXPECT_EQ(key().figures.size(), 1u);
        // EXPECT does not stop the lambda, so an empty key is caught here before figures[0] is
        // read. ASSERT is no option, as it returns without a value.
        return key().figures.empty() ? 0.0 : blobInkHeight(inkOf(key().figures[0]));
    };
    EXPECT_NEAR(paint(10.0, false, {}), 10.0, 1.0);
    EXPECT_NEAR(paint(0.0, false, {}), 2.0, 0.5);
    const std::vector<double> light(line.size(), 0.3);
    EXPECT_LT(paint(10.0, true, light), 6.0) << "one light pressure per point thins the blob";
    // Two pressures for 21 points do not match, so the blob keeps its full width of 10 although
    // the option is on.
    EXPECT_NEAR(paint(10.0, true, {0.3, 0.3}), 10.0, 1.0) << "too few pressures count for none";
    EXPECT_NEAR(paint(10.0, false, light), 10.0, 1.0) << "the option off ignores them";
    d.profile(BlobGroup).ink.pressure = false;
}
