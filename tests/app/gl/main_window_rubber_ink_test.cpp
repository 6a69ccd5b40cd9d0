// Ink on a rubber limb in the shown window: switching Rubber on for the upper bone of an arm with
// an inked forearm bends the ink along the limb's curve, and switching it off lays the ink back
// along the forearm; the Edit tool's highlight of a piece of the bent ink lies on it. The canvas
// grabs are kept as test artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"
#include "panels/properties.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

const QColor kArmInk(220, 20, 20);

// An upper arm from the figure's location (0, -150) down to the elbow at (0, 0), and a forearm
// on to (150, 0) carrying a red band as ink in its own rest space: 40 x 40 with the spine down
// its middle from (20, 0) to (20, 40), the band 8 wide along the whole spine. Laid on the
// forearm the band runs from the elbow to the hand, 30 units thick (8 x 150 / 40).
int putRubberInkArm(Director& d, const QColor& ink = kArmInk)
{
    Figure figure;
    figure.setLocation(QPointF(0.0, -150.0));
    figure.addSegment(vktest::boneAlong(1, -1, {0.0, 150.0}));
    Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
    forearm.inkLocalSpace = true;
    forearm.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    forearm.drawingStrokes.push_back(vktest::filledInkRect(QRectF(16.0, 0.0, 8.0, 40.0), ink));
    figure.addSegment(forearm);
    const int id = d.addFigure(figure, false, -1, false, false, false, false, -1);
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.updateProperties();
    d.setSceneDirty();
    return id;
}

QImage rubberInkCanvas(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

bool rubberInkAt(const QImage& grab, const canvaswin::CanvasMap& map, const QPointF& scene)
{
    const QPoint p = map.toWidget(scene);
    return grab.rect().contains(p) && canvaswin::isHostRed(grab.pixelColor(p));
}

const Segment* rubberUpperArm(Director& d, int figureId)
{
    const Frame* frame = d.currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
    const int at = figure ? figure->getSegmentPosition(1) : -1;
    return at < 0 ? nullptr : &figure->segments[std::size_t(at)];
}

TEST(MainWindowRubberInk, RubberOnBendsTheForearmsInkRoundTheElbowAndRubberOffLaysItBack)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    const int id = putRubberInkArm(d);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QCheckBox* rubber = window.propertiesPanel()->controls().rubberBox;
    ASSERT_NE(rubber, nullptr);
    ASSERT_TRUE(rubber->isEnabled());
    ASSERT_FALSE(rubber->isChecked());

    const canvaswin::CanvasMap map(*viewer);
    const QImage straight = rubberInkCanvas(*viewer, QStringLiteral("rubber-ink-straight.png"));
    // Straight: the band lies along the forearm, nothing of it beside the upper arm.
    EXPECT_TRUE(rubberInkAt(straight, map, {75.0, 0.0}));
    EXPECT_TRUE(rubberInkAt(straight, map, {115.0, 0.0}));
    EXPECT_FALSE(rubberInkAt(straight, map, {-12.6, -78.2}));
    EXPECT_FALSE(rubberInkAt(straight, map, {-3.2, -128.0}));

    rubber->click();
    ASSERT_NE(rubberUpperArm(d, id), nullptr);
    ASSERT_TRUE(rubberUpperArm(d, id)->rubber);
    const QImage bent = rubberInkCanvas(*viewer, QStringLiteral("rubber-ink-bent.png"));
    // The limb's centre line runs from the shoulder (0, -150) through the elbow (0, 0) to the
    // hand (150, 0), its spans Hermite curves with the elbow's handles 0.95 x 150 long along
    // the diagonal: the first span's control points are (0, -125) and (-33.6, -33.6), so its
    // middle lies at (-12.6, -78.2) and its point at a fifth at (-3.2, -128). The band, spread
    // over the whole line from the shoulder on, covers both.
    EXPECT_TRUE(rubberInkAt(bent, map, {-12.6, -78.2}));
    EXPECT_TRUE(rubberInkAt(bent, map, {-3.2, -128.0}));
    // The second span, drawn in a pass of its own, runs from the elbow through its control
    // points (33.6, 33.6) and (125, 0) to the hand: its middle lies at (78.2, 12.6).
    EXPECT_TRUE(rubberInkAt(bent, map, {78.2, 12.6}));

    rubber->click();
    ASSERT_FALSE(rubberUpperArm(d, id)->rubber);
    EXPECT_TRUE(d.rubberSpineSnapshots.find(id) == d.rubberSpineSnapshots.end())
        << "switching rubber off forgets the spines recorded when it went on";
    const QImage back = rubberInkCanvas(*viewer, QStringLiteral("rubber-ink-back.png"));
    EXPECT_TRUE(rubberInkAt(back, map, {75.0, 0.0}));
    EXPECT_TRUE(rubberInkAt(back, map, {115.0, 0.0}));
    EXPECT_FALSE(rubberInkAt(back, map, {-12.6, -78.2}));
    EXPECT_FALSE(rubberInkAt(back, map, {-3.2, -128.0}));
}

} // namespace

namespace {

// The yellow of the Edit tool's highlight of the target's curve on a main contour, also seen
// through one or two layers of translucent ink; that ink over the paper; and the dots of the
// anchors the tool may pick.
bool isHighlightYellow(QColor c)
{
    return c.red() > 170 && c.green() > 140 && c.blue() < 90;
}

bool isTranslucentInk(QColor c)
{
    return c.red() > 200 && c.red() - c.green() > 25 && c.blue() > 150;
}

bool isAnchorPurple(QColor c)
{
    return std::abs(c.red() - 168) < 30 && std::abs(c.green() - 106) < 30 &&
           std::abs(c.blue() - 221) < 30;
}

} // namespace

// The Edit tool picks a corner of the bent band where the canvas shows it, at the shoulder, and
// the curve it highlights lies on the bent ink: up the upper arm, where only the bend takes the
// band, and nowhere off the ink. The curve is drawn before the ink over it, so the band is
// translucent here.
TEST(MainWindowRubberInk, TheEditToolHighlightsTheCurveOfBentInkWhereTheInkIsDrawn)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    const int id = putRubberInkArm(d, QColor(220, 20, 20, 51));
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QCheckBox* rubber = window.propertiesPanel()->controls().rubberBox;
    ASSERT_NE(rubber, nullptr);
    rubber->click();
    ASSERT_TRUE(rubberUpperArm(d, id)->rubber);
    for (const char* command : {"actual_size", "edit_tool"}) {
        QAction* action = Commands::instance().getActionById(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    ASSERT_EQ(d.currentTool, Viewer::kEditTool);

    const canvaswin::CanvasMap map(*viewer);
    const QImage bent = rubberInkCanvas(*viewer, QStringLiteral("rubber-ink-edit-bent.png"));
    // The band's root corners lie at the shoulder (0, -150), where the bend begins: the anchor
    // dot on the shoulder's left.
    const QPoint shoulder = map.toWidget({0.0, -150.0});
    const int upperArmBottom = map.toWidget({0.0, -40.0}).y();
    QPointF sum;
    int dots = 0;
    for (int y = 0; y < upperArmBottom; ++y)
        for (int x = 0; x < shoulder.x() - 3; ++x)
            if (isAnchorPurple(bent.pixelColor(x, y))) {
                sum += QPointF(x, y);
                ++dots;
            }
    ASSERT_GT(dots, 4) << "an anchor dot left of the shoulder";
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, (sum / dots).toPoint());
    ASSERT_TRUE(d.drawingStrokeEditTarget.isValid());

    const QImage picked = rubberInkCanvas(*viewer, QStringLiteral("rubber-ink-edit-picked.png"));
    int yellow = 0, yellowUpperArm = 0, yellowOffInk = 0;
    for (int y = 0; y < picked.height(); ++y) {
        for (int x = 0; x < picked.width(); ++x) {
            // What the pick turned yellow (the figure's orange location dot was there before).
            if (!isHighlightYellow(picked.pixelColor(x, y)) ||
                isHighlightYellow(bent.pixelColor(x, y)))
                continue;
            ++yellow;
            yellowUpperArm += y < upperArmBottom;
            // On the band: its ink within a few pixels.
            bool nearInk = false;
            for (int dy = -4; dy <= 4 && !nearInk; ++dy)
                for (int dx = -4; dx <= 4 && !nearInk; ++dx)
                    nearInk = picked.rect().contains(x + dx, y + dy) &&
                              isTranslucentInk(picked.pixelColor(x + dx, y + dy));
            yellowOffInk += !nearInk;
        }
    }
    ASSERT_GT(yellow, 10) << "the picked curve is highlighted";
    EXPECT_GT(yellowUpperArm, yellow / 2) << "the highlight follows the bend up the upper arm";
    EXPECT_LE(yellowOffInk, yellow / 20) << "the highlight lies on the bent ink";
}
