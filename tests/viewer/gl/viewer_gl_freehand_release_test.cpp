// A person draws a wavy stroke with a stamp brush and with the lively ink brush on the shown
// canvas: the release keeps every recorded point, and the finished stroke shows where the stroke
// being drawn showed (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "model/figure.h"
#include "seams/manual_clock.h"
#include "viewer/ink_gl_state.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Pixels inked in a blue of the stroke's hue (stamps and jitter vary lightness, not hue).
bool releaseInked(QColor c)
{
    return c.blue() > 120 && c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}

} // namespace

class CanvasFreehandRelease : public CanvasDrawFixture
{};

TEST_F(CanvasFreehandRelease, StampAndLivelyInkStrokesKeepTheirPointsAndDoNotJumpAtTheRelease)
{
    struct Case
    {
        const char* name;
        int brush;
    };
    for (const Case& c : {Case{"stamp", 100}, Case{"lively ink", 52}}) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0] = Frame();
        d.selectedFigures.clear();
        d.setActiveTool(Viewer::kDrawTool);
        ToolSettingsProfile& profile = d.activeProfile();
        profile.brush.thickness = 12.0;
        profile.brush.color = QColor(0, 0, 220);
        profile.brush.filled = false;
        profile.ink.brush = StrokeBrushSettings();
        profile.ink.brush.index = c.brush;
        ASSERT_TRUE(paint());
        const QImage paper = image;

        // A straight run, then a wave: a plain stroke would be simplified to a few points, the
        // straight run to its two ends.
        const int buildsBefore = viewer.freehandBuildCount;
        const QPoint start(460, 400);
        QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, start);
        for (int k = 1; k <= 36; ++k) {
            const int y = k <= 18 ? 400 : int(std::lround(400 + 30 * std::sin((k - 18) * 0.35)));
            QTest::mouseMove(&viewer, QPoint(460 + 10 * k, y));
        }
        const std::vector<QPointF> recorded = viewer.drawing->points;
        ASSERT_GE(recorded.size(), 20u);
        vktest::clock().advance(16);
        ASSERT_TRUE(paint());
        const QImage live = image;

        QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(820, 400));
        ASSERT_EQ(viewer.freehandBuildCount, buildsBefore + 1);
        EXPECT_EQ(viewer.lastFreehandBuild.kind, Viewer::FreehandBuild::Points);
        // Nothing recorded is simplified away: a stamp stroke is built from the points as they
        // were before the release, lively ink from them and what the release adds.
        const std::vector<QPointF>& built = viewer.lastFreehandBuild.points;
        if (c.brush == 100) {
            EXPECT_EQ(built, recorded);
        } else {
            ASSERT_GE(built.size(), recorded.size());
            EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), built.begin()));
        }
        ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        const Figure& figure = d.layers[0].frames[0].figures[0];
        const DrawingStroke* stroke = nullptr;
        for (const Segment& s : figure.segments)
            if (!s.drawingStrokes.empty())
                stroke = &s.drawingStrokes[0];
        ASSERT_NE(stroke, nullptr);
        // Every point built from is kept: one span between each two of them.
        ASSERT_EQ(stroke->curves.size(), built.size() - 1);
        // The ink is kept relative to its figure: each span runs as the pointer did.
        for (std::size_t i = 0; i < stroke->curves.size(); ++i) {
            const QPointF span = stroke->curves[i].p3 - stroke->curves[i].p0;
            const QPointF drawn = built[i + 1] - built[i];
            EXPECT_NEAR(span.x(), drawn.x(), 1e-6) << i;
            EXPECT_NEAR(span.y(), drawn.y(), 1e-6) << i;
        }

        ASSERT_TRUE(paint());
        const QImage finished = image;
        // What the stroke inks, live and finished, pixel by pixel over the drawn band.
        int liveInk = 0, finishedInk = 0, moved = 0;
        for (int y = 300; y < 500; ++y) {
            for (int x = 420; x < 860; ++x) {
                const bool a = releaseInked(live.pixelColor(x, y));
                const bool b = releaseInked(finished.pixelColor(x, y));
                liveInk += a;
                finishedInk += b;
                moved += a != b;
                ASSERT_FALSE(releaseInked(paper.pixelColor(x, y)));
            }
        }
        EXPECT_GT(liveInk, 1000);
        EXPECT_GT(finishedInk, 1000);
        // The stamps and the jitter lie where they lay under the pointer: at most the edges'
        // antialiasing differs.
        EXPECT_LT(moved, liveInk / 20) << "live " << liveInk << ", finished " << finishedInk;
    }
}

// The stamps laid out from the pen's own polyline at the release are the ones the canvas draws:
// the first paint after it finds them in the cache and lays out nothing anew.
TEST_F(CanvasFreehandRelease, TheFirstPaintAfterAStampStrokeDrawsTheStampsSeededAtTheRelease)
{
    d.setActiveTool(Viewer::kDrawTool);
    ToolSettingsProfile& profile = d.activeProfile();
    profile.brush.thickness = 12.0;
    profile.brush.color = QColor(0, 0, 220);
    profile.brush.filled = false;
    profile.ink.brush = StrokeBrushSettings();
    profile.ink.brush.index = 100;
    ASSERT_TRUE(paint());

    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(460, 400));
    for (int k = 1; k <= 24; ++k)
        QTest::mouseMove(&viewer,
                         QPoint(460 + 12 * k, int(std::lround(400 + 25 * std::sin(k * 0.4)))));
    vktest::clock().advance(16);
    ASSERT_TRUE(paint());
    const std::uint64_t beforeRelease = d.stampPlacementUseTick;
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(748, 400));
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    // The release lays the new stroke's stamps out once, from the polyline drawn.
    const std::uint64_t seeded = d.stampPlacementUseTick;
    ASSERT_GT(seeded, beforeRelease);

    ASSERT_TRUE(paint());
    EXPECT_EQ(d.stampPlacementUseTick, seeded) << "the canvas laid the stamps out again";
    int inked = 0;
    for (int y = 300; y < 500; ++y)
        for (int x = 420; x < 800; ++x)
            inked += releaseInked(image.pixelColor(x, y));
    EXPECT_GT(inked, 1000) << "the seeded stamps are drawn";
}

// Each stroke a Draw Connected session adds to its figure keeps the stamps seeded at its release
// too: the paint after it lays none of the new stroke's stamps out anew.
TEST_F(CanvasFreehandRelease, AStampStrokeAddedToItsFigureDrawsTheStampsSeededAtTheRelease)
{
    d.setActiveTool(Viewer::kDrawTool);
    ToolSettingsProfile& profile = d.activeProfile();
    profile.brush.thickness = 12.0;
    profile.brush.color = QColor(0, 0, 220);
    profile.brush.filled = false;
    profile.ink.brush = StrokeBrushSettings();
    profile.ink.brush.index = 100;
    d.topBarDrawTogetherClicked();
    ASSERT_TRUE(d.drawTogether);
    ASSERT_TRUE(paint());

    // Three wavy strokes one above the other, all going into the first one's figure.
    for (int stroke = 0; stroke < 3; ++stroke) {
        SCOPED_TRACE(stroke);
        const int y0 = 330 + 70 * stroke;
        QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(460, y0));
        for (int k = 1; k <= 24; ++k)
            QTest::mouseMove(&viewer,
                             QPoint(460 + 12 * k, int(std::lround(y0 + 25 * std::sin(k * 0.4)))));
        vktest::clock().advance(16);
        ASSERT_TRUE(paint());
        const std::uint64_t beforeRelease = d.stampPlacementUseTick;
        QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(748, y0));
        ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        // The release lays the new stroke's stamps out once, from the polyline drawn.
        const std::uint64_t seeded = d.stampPlacementUseTick;
        ASSERT_GT(seeded, beforeRelease);

        // The paint lays out none of the added stroke's stamps again. The earlier strokes' stamps
        // may be: they were kept under the figure's shape before this stroke joined it. (The
        // session's first stroke makes the figure: the test above covers that case.)
        ASSERT_TRUE(paint());
        if (stroke > 0) {
            EXPECT_LE(d.stampPlacementUseTick - seeded, std::uint64_t(stroke))
                << "the canvas laid the new stroke's stamps out again";
        }
        int inked = 0;
        for (int y = y0 - 60; y < y0 + 60; ++y)
            for (int x = 420; x < 800; ++x)
                inked += releaseInked(image.pixelColor(x, y));
        EXPECT_GT(inked, 1000) << "the seeded stamps are drawn";
    }
    int strokes = 0;
    for (const Segment& s : d.layers[0].frames[0].figures[0].segments)
        strokes += int(s.drawingStrokes.size());
    EXPECT_EQ(strokes, 3);
    d.topBarDrawTogetherClicked();
}

// The stroke being drawn reaches the screen through the preview meshes: a tapering brush shows it
// narrow at both ends and full in the middle, and a translucent pencil shows one even wash along
// it, its overlapping pieces not darkening each other.
TEST_F(CanvasFreehandRelease, TheStrokeBeingDrawnShowsTaperedOrAsOneTranslucentWash)
{
    struct Case
    {
        const char* name;
        int tool;
        int brush;
        int alpha;
    };
    for (const Case& c : {Case{"taper", Viewer::kDrawTool, 50, 255},
                          Case{"translucent pencil", Viewer::kPencilTool, 0, 120}}) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0] = Frame();
        d.selectedFigures.clear();
        d.setActiveTool(c.tool);
        ToolSettingsProfile& profile = d.activeProfile();
        profile.brush.thickness = 16.0;
        profile.brush.color = QColor(0, 0, 220, c.alpha);
        profile.brush.filled = false;
        profile.ink.brush = StrokeBrushSettings();
        profile.ink.brush.index = c.brush;
        ASSERT_TRUE(paint());
        const QImage paper = image;

        QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(460, 400));
        for (int k = 1; k <= 36; ++k)
            QTest::mouseMove(&viewer, QPoint(460 + 10 * k, 400));
        vktest::clock().advance(16);
        ASSERT_TRUE(paint());
        const QImage live = image;
        QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(820, 400));

        // The inked height of the column at x, and the colour at its middle.
        const auto column = [&](int x) {
            int inked = 0;
            for (int y = 360; y < 440; ++y)
                inked += live.pixelColor(x, y) != paper.pixelColor(x, y);
            return inked;
        };
        const int middle = column(640);
        ASSERT_GT(middle, 8) << "the stroke shows";
        if (c.brush == 50) {
            EXPECT_LT(column(470), middle);
            EXPECT_LT(column(810), middle);
        } else {
            const QColor wash = live.pixelColor(640, 400);
            EXPECT_NE(wash, paper.pixelColor(640, 400));
            EXPECT_GT(wash.red(), 20) << "translucent: the paper shows through";
            for (int x = 500; x <= 780; x += 7)
                EXPECT_LE(std::abs(live.pixelColor(x, 400).red() - wash.red()), 3) << x;
        }
    }
    d.setActiveTool(Viewer::kDrawTool);
}

// Each move of a stroke being drawn meshes it anew: only the newest mesh may stay on the GPU, and
// none once the stroke is scene content, so a long stroke does not fill the store with meshes that
// are never drawn again and the next stroke cannot be shown one of them.
TEST_F(CanvasFreehandRelease, AStrokeBeingDrawnKeepsOnlyItsNewestMeshOnTheGpu)
{
    d.setActiveTool(Viewer::kDrawTool);
    ToolSettingsProfile& profile = d.activeProfile();
    profile.brush.thickness = 12.0;
    profile.brush.color = QColor(0, 0, 220);
    profile.brush.filled = false;
    profile.ink.brush = StrokeBrushSettings();
    ASSERT_TRUE(paint());

    for (int stroke = 0; stroke < 2; ++stroke) {
        SCOPED_TRACE(stroke);
        const int y = 360 + 80 * stroke;
        QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(460, y));
        int mostResident = 0;
        for (int x = 470; x <= 800; x += 15) {
            QTest::mouseMove(&viewer, QPoint(x, y + (x / 15) % 3));
            ASSERT_TRUE(paint());
            mostResident =
                std::max(mostResident, viewer.inkGl().meshes.ownerSize(Viewer::kLiveInkGlOwner));
        }
        // The stroke was shown through the GPU while it was drawn, one mesh at a time.
        EXPECT_EQ(mostResident, 1);
        QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(800, y));
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.inkGl().meshes.ownerSize(Viewer::kLiveInkGlOwner), 0);
        EXPECT_TRUE(releaseInked(at(QPoint(640, y))));
    }
}
