// The marks the shown canvas draws for the edit tool in each of its selection modes: a drawing
// made with the draw tool and picked with the edit tool, then the mode switched from the tool
// options bar's slot. "All" shows the figure's location dot and the drawing's anchors,
// "Segments" only the location dot, "Drawings" only the anchors; a clip's look pad shows, and
// takes presses, only where the clip's point shows.
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace {

bool editMarkOrange(const QColor& c)
{
    // The location dot's fill, rgb(255, 127, 0).
    return c.red() > 230 && std::abs(c.green() - 127) < 25 && c.blue() < 40;
}

bool editMarkPurple(const QColor& c)
{
    // An anchor's fill, rgb(168, 106, 221).
    return std::abs(c.red() - 168) < 25 && std::abs(c.green() - 106) < 25 &&
           std::abs(c.blue() - 221) < 25;
}

} // namespace

class EditMarksGl : public CanvasDrawFixture
{
protected:
    QPoint widgetPoint(QPointF scene) const
    {
        const QPointF w = viewer.origin + viewer.quantizedZoom * scene;
        return QPoint(int(std::lround(w.x())), int(std::lround(w.y())));
    }
    // Whether a pixel near the widget point passes the test: the dot is 7 screen pixels wide
    // on each side of its centre, so a 3-pixel neighbourhood lies inside it.
    template <typename Test> bool near(QPoint p, Test test) const
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (test(image.pixelColor(p + QPoint(dx, dy))))
                    return true;
        return false;
    }
};

TEST_F(EditMarksGl, EachSelectionModeShowsOnlyTheMarksItCanPick)
{
    // A wavy stroke across the lower half of the canvas with the draw tool.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(400, 560));
    for (int k = 1; k <= 60; ++k)
        QTest::mouseMove(&viewer, QPoint(400 + 8 * k, 560 + int(30 * std::sin(k * 0.2))));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(880, 560));
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    const Figure drawn = d.layers[0].frames.at(0).figures.front();

    // Picked with the edit tool where the stroke began.
    d.setActiveTool(Viewer::kEditTool);
    d.topBarEditSelectionModeChanged(0);
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(400, 560));
    ASSERT_EQ(d.selectedFigures, std::vector<int>{drawn.id});

    const QPoint location = widgetPoint(drawn.location);
    struct Case
    {
        int mode;
        bool locationDot;
        bool anchors;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        d.topBarEditSelectionModeChanged(c.mode);
        ASSERT_TRUE(paint());
        EXPECT_EQ(!viewer.locationDots.empty(), c.locationDot) << c.mode;
        EXPECT_EQ(!viewer.strokeAnchorDotsPurple.empty() || !viewer.strokeAnchorDotsLilac.empty(),
                  c.anchors)
            << c.mode;
        // What the person sees: the orange location dot, and purple anchors along the stroke
        // away from the location.
        EXPECT_EQ(near(location, editMarkOrange), c.locationDot) << c.mode;
        int purpleAnchors = 0;
        for (const QPointF& anchor : viewer.strokeAnchorDotsPurple)
            if (QLineF(anchor, drawn.location).length() * viewer.quantizedZoom > 20.0 &&
                near(widgetPoint(anchor), editMarkPurple))
                ++purpleAnchors;
        if (c.anchors) {
            EXPECT_GT(purpleAnchors, 0) << c.mode;
        } else {
            // None collected: nothing purple anywhere along the stroke either.
            bool purpleSeen = false;
            for (int x = 380; x <= 900 && !purpleSeen; ++x)
                for (int y = 500; y <= 620 && !purpleSeen; ++y)
                    purpleSeen = editMarkPurple(image.pixelColor(x, y));
            EXPECT_FALSE(purpleSeen) << c.mode;
        }
    }
}

TEST_F(EditMarksGl, TheSelectedBoneShowsOneMiddleHandleAtItsMiddle)
{
    // One bone from (60, -40) to (120, -40), away from the scene origin, picked at its tip with
    // the edit tool; plain and tapered. A straight bone has one side handle, at its middle
    // (90, -40), and nothing at the scene origin.
    const auto magenta = [](const QColor& c) {
        return c.red() > 220 && c.green() < 60 && c.blue() > 220;
    };
    for (const bool tapered : {false, true}) {
        Figure f;
        f.id = 3;
        f.location = QPointF(60, -40);
        f.thickness = 1.0;
        f.color = QColor(30, 30, 30);
        Segment s;
        s.id = 1;
        s.parent = -1;
        s.location = QPointF(60, 0);
        s.thickness = 6.0;
        if (tapered) {
            s.taperStart = 1.0;
            s.taperMiddle = 0.8;
            s.taperEnd = 0.3;
        }
        s.setLengthAndAngle();
        f.addSegment(s);
        d.layers[0].frames[0].figures = {f};
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        viewer.invalidateOnions();
        d.setActiveTool(Viewer::kEditTool);
        ASSERT_TRUE(paint());
        QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, widgetPoint(QPointF(120, -40)));
        ASSERT_EQ(d.selectedFigures, std::vector<int>{3}) << tapered;
        ASSERT_EQ(d.selectedSegment, 1) << tapered;
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.ratioHandleDots, std::vector<QPointF>{QPointF(90, -40)}) << tapered;
        EXPECT_TRUE(near(widgetPoint(QPointF(90, -40)), magenta)) << tapered;
        EXPECT_FALSE(near(widgetPoint(QPointF(0, 0)), magenta)) << tapered;
    }
}

// A clip whose content can look about shows its look pad beside its point, as long as the mode
// lets its point show: "Drawings" hides both, and a press where the pad would be leaves the look
// alone. The clip segment ends at the scene origin; at the fit zoom 2.6 the pad's half size is
// 28 / 2.6 = 10.77 scene units each way (the clip's look range is the default 120 by 120), and it
// sits 2.2 half sizes, 23.69, to the right. A press halfway out to its rim looks half the range,
// 60, that way; the pad's blue knob shows the look, at that fraction of the half size.
TEST_F(EditMarksGl, TheLookPadShowsAndTakesPressesOnlyWhereTheClipsPointShows)
{
    Group clip;
    clip.id = 7;
    clip.length = 40.0;
    clip.width = 40.0;
    clip.lookTargets = {1};
    d.groups = {clip};
    Figure f;
    f.id = 5;
    f.location = QPointF(-80, 0);
    f.thickness = 1.0;
    Segment bone;
    bone.id = 1;
    bone.parent = -1;
    bone.location = QPointF(40, 0);
    bone.setLengthAndAngle();
    f.addSegment(bone);
    Segment shown;
    shown.id = 2;
    shown.parent = 1;
    shown.location = QPointF(40, 0);
    shown.segGroupId = 7;
    shown.setLengthAndAngle();
    f.addSegment(shown);
    d.layers[0].frames[0].figures = {f};
    viewer.invalidateOnions();
    d.setActiveTool(Viewer::kEditTool);

    const double half = 28.0 / 2.6;
    const QPointF centre(2.2 * half, 0.0);
    const auto knobBlue = [](const QColor& c) {
        // rgb(30, 120, 220)
        return std::abs(c.red() - 30) < 30 && std::abs(c.green() - 120) < 30 &&
               std::abs(c.blue() - 220) < 30;
    };
    const auto look = [&] { return d.getLookOffsetAt(d.playhead, d.activeLayer, 5, 2); };
    struct Case
    {
        int mode;
        bool pad;
        double knobAt;  // where the knob shows, in half sizes right of the centre
        double pressAt; // where the press goes, likewise
        double lookAfter;
    } cases[] = {{2, false, 0.0, 0.5, 0.0}, {1, true, 0.0, 0.5, 60.0}, {0, true, 0.5, -0.5, -60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        d.topBarEditSelectionModeChanged(c.mode);
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.lookPadShown, c.pad);
        EXPECT_EQ(near(widgetPoint(centre + QPointF(c.knobAt * half, 0.0)), knobBlue), c.pad);
        QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier,
                          widgetPoint(centre + QPointF(c.pressAt * half, 0.0)));
        EXPECT_NEAR(look().x(), c.lookAfter, 2.5);
        EXPECT_NEAR(look().y(), 0.0, 2.5);
    }
    // A look twice the range to the right: the knob stops on the pad's rim, one half size out,
    // and does not show at two half sizes, outside the pad.
    d.topBarEditSelectionModeChanged(0);
    d.setLookOffsetAtPlayhead(d.activeLayer, 5, 2, QPointF(240.0, 0.0));
    ASSERT_TRUE(paint());
    ASSERT_TRUE(viewer.lookPadShown);
    EXPECT_TRUE(near(widgetPoint(centre + QPointF(0.9 * half, 0.0)), knobBlue));
    EXPECT_FALSE(near(widgetPoint(centre + QPointF(2.0 * half, 0.0)), knobBlue));
    d.groups.clear();
}

// A drawing picked with the edit tool shows its transform box: a blue outline through its four
// corners and white handles, drawn whether the dots are shown or not, and not at all in the
// "Segments" mode, which cannot pick strokes.
TEST_F(EditMarksGl, ThePickedDrawingShowsItsTransformBoxOutsideTheSegmentsMode)
{
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(400, 560));
    for (int k = 1; k <= 40; ++k)
        QTest::mouseMove(&viewer, QPoint(400 + 10 * k, 560 + int(40 * std::sin(k * 0.15))));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(800, 560));
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    d.setActiveTool(Viewer::kEditTool);
    d.topBarEditSelectionModeChanged(0);
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(400, 560));
    ASSERT_EQ(d.selectedFigures.size(), 1u);

    // The box's light blue, rgb(0, 160, 255), on its thin antialiased line; the stroke's own
    // dark blue has no green in it.
    const auto boxBlue = [](const QColor& c) {
        return c.blue() - c.red() > 80 && c.green() - c.red() > 30;
    };
    const auto white = [](const QColor& c) {
        return c.red() > 245 && c.green() > 245 && c.blue() > 245;
    };
    struct Case
    {
        const char* name;
        int mode;
        bool dots;
        bool box;
    } cases[] = {{"All", 0, true, true},
                 {"All, dots hidden", 0, false, true},
                 {"Segments", 1, true, false},
                 {"Drawings", 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.topBarEditSelectionModeChanged(c.mode);
        d.toggleShowDots(c.dots);
        ASSERT_TRUE(paint());
        const std::vector<QPointF> corners = d.strokeTransformBoxCorners();

        const std::vector<QPointF> handles = d.strokeTransformHandlePoints();
        ASSERT_EQ(corners.size(), 4u);
        ASSERT_EQ(handles.size(), 9u);
        // A quarter of the way along each edge, clear of the handles at corners and middles.
        int edgesShown = 0;
        for (int i = 0; i < 4; ++i) {
            const QPointF a = corners[std::size_t(i)];
            const QPointF b = corners[std::size_t((i + 1) % 4)];
            edgesShown += near(widgetPoint(a + (b - a) * 0.25), boxBlue) ? 1 : 0;
        }
        EXPECT_EQ(edgesShown, c.box ? 4 : 0);
        // The rotation handle's white middle and the line up to it from the top edge, away from
        // the stroke.
        EXPECT_EQ(white(image.pixelColor(widgetPoint(handles[8]))), c.box);
        EXPECT_EQ(near(widgetPoint((handles[4] + handles[8]) / 2.0), boxBlue), c.box);
    }
    d.toggleShowDots(true);
}
