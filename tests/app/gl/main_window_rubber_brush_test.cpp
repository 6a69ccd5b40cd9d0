// An arm drawn with its figure's brush bent as a rubber limb in the shown window: switching Rubber
// on for the upper bone lays the brush along the limb's curve, and every step of the Rubber Bend
// slider lays it along the new curve at once, for an ink brush and for a stamp brush. The canvas
// grabs are kept as test artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QSlider>
#include <QTest>

#include <ostream>

namespace rubber_brush_window {

const QColor kBrushInk(220, 20, 20);

// The lively-ink brush with no jitter lays a band of even width; the first stamp brush, with
// stamps neither scattered, turned, resized nor tinted at random and close enough to overlap,
// lays one too.
StrokeBrushSettings evenBrush(int index)
{
    StrokeBrushSettings brush = StrokeBrushSettings::defaultsForIndex(index);
    brush.hasWidthJitterAmount = true;
    brush.widthJitterAmount = 0.0;
    brush.hasSpacing = true;
    brush.spacing = 0.2;
    brush.hasScatterAmount = true;
    brush.scatterAmount = 0.0;
    brush.hasScaleJitter = true;
    brush.scaleJitter = 0.0;
    brush.hasAngleJitter = true;
    brush.angleJitter = 0.0;
    brush.hasOrientationMode = true;
    brush.orientationMode = 1;
    brush.hasHueJitter = true;
    brush.hueJitter = 0.0;
    brush.hasLightnessJitter = true;
    brush.lightnessJitter = 0.0;
    brush.hasSaturationJitter = true;
    brush.saturationJitter = 0.0;
    brush.hasAlphaJitter = true;
    brush.alphaJitter = 0.0;
    brush.hasEndFade = true;
    brush.endFade = 0.0;
    return brush;
}

Segment boneAlong(int id, int parent, const QPointF& vector)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.setLengthAndAngle();
    return bone;
}

// An upper arm from the figure's location (0, -150) down to the elbow at (0, 0) and a forearm on
// to the hand at (150, 0), 12 wide in the brush, the upper arm selected so that the panel's
// Rubber controls act on it.
int putBrushArm(Director& d, int brush)
{
    Figure figure;
    figure.setLocation(QPointF(0.0, -150.0));
    figure.thickness = 12.0;
    figure.setColor(kBrushInk);
    figure.figureBrush = evenBrush(brush);
    figure.addSegment(boneAlong(1, -1, {0.0, 150.0}));
    figure.addSegment(boneAlong(2, 1, {150.0, 0.0}));
    const int id = d.addFigure(figure, false, -1, false, false, false, false, -1);
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.updateProperties();
    d.setSceneDirty();
    return id;
}

QImage canvasGrab(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

bool redAt(const QImage& grab, const canvaswin::CanvasMap& map, const QPointF& scene)
{
    const QPoint p = map.toWidget(scene);
    return grab.rect().contains(p) && canvaswin::isHostRed(grab.pixelColor(p));
}

void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The limb's centre line runs from the shoulder (0, -150) through the elbow (0, 0) to the hand
// (150, 0) as two cubic spans. The shoulder's and the hand's handles are half their bone, the
// elbow's lies along the diagonal, min(0.35 b + 0.15, 0.95) x 150 long for a bend b up to 3 and
// 0.1125 x (b - 3) longer above it (its bones meet square on). With a third of each handle the
// spans' control points are (0, -125) and -(h, h), and (h, h) and (125, 0), h = 35.36 x that
// factor: 33.59 at the default bend 3, 5.30 at bend 0 and 45.52 at bend 6. The middle of each
// span, (P0 + 3 C1 + 3 C2 + P3) / 8, is then
//   bend 3: (-12.60, -78.22) and (78.22, 12.60)
//   bend 0: (-1.99, -67.61) and (67.61, 1.99)
//   bend 6: (-17.07, -82.69) and (82.69, 17.07)
// The middles of bend 0 lie 11.8 from the bend-3 line and 17.3 from the bend-6 line, those of
// bend 6 15.4 from the bend-0 line; the band reaches 6 off its line.
struct SpanMiddles
{
    QPointF first;
    QPointF second;
};
const SpanMiddles kBend3{{-12.60, -78.22}, {78.22, 12.60}};
const SpanMiddles kBend0{{-1.99, -67.61}, {67.61, 1.99}};
const SpanMiddles kBend6{{-17.07, -82.69}, {82.69, 17.07}};

struct BrushCase
{
    const char* name;
    int brush;
};

void PrintTo(const BrushCase& c, std::ostream* os)
{
    *os << c.name;
}

class RubberBrushWindow : public ::testing::TestWithParam<BrushCase>
{};

TEST_P(RubberBrushWindow, TheBrushFollowsEveryStepOfTheRubberBend)
{
    const BrushCase& c = GetParam();
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    const int id = putBrushArm(d, c.brush);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QCheckBox* rubber = window.propertiesPanel()->controls().rubberBox;
    SliderEdit* bend = window.propertiesPanel()->controls().rubberBend;
    ASSERT_NE(rubber, nullptr);
    ASSERT_NE(bend, nullptr);
    const canvaswin::CanvasMap map(*viewer);
    const QString prefix = QStringLiteral("rubber-brush-") + c.name;
    const auto shownBend = [&] {
        return d.currentKeyframeFrame()->findFigure(id)->segments[0].rubberBend;
    };

    const QImage straight = canvasGrab(*viewer, prefix + QStringLiteral("-straight.png"));
    EXPECT_TRUE(redAt(straight, map, {0.0, -40.0}));
    EXPECT_TRUE(redAt(straight, map, {40.0, 0.0}));
    EXPECT_FALSE(redAt(straight, map, kBend3.first));

    clickBox(rubber);
    ASSERT_TRUE(rubber->isChecked());
    const QImage bent = canvasGrab(*viewer, prefix + QStringLiteral("-bent.png"));
    EXPECT_TRUE(redAt(bent, map, kBend3.first));
    EXPECT_TRUE(redAt(bent, map, kBend3.second));
    EXPECT_FALSE(redAt(bent, map, {0.0, -40.0})) << "the bent line passes 14.7 from it";
    EXPECT_FALSE(redAt(bent, map, {40.0, 0.0}));

    // The slider at its low end (a key press on it, as a person steps it): the brush follows the
    // flatter line at once, with no joint moved.
    bend->slider()->setFocus();
    QTest::keyClick(bend->slider(), Qt::Key_Home);
    ASSERT_NEAR(shownBend(), 0.0, 1e-9);
    const QImage flat = canvasGrab(*viewer, prefix + QStringLiteral("-bend-0.png"));
    EXPECT_TRUE(redAt(flat, map, kBend0.first));
    EXPECT_TRUE(redAt(flat, map, kBend0.second));
    EXPECT_FALSE(redAt(flat, map, kBend6.first));
    EXPECT_FALSE(redAt(flat, map, kBend6.second));

    // And at its high end: out along the rounder line.
    QTest::keyClick(bend->slider(), Qt::Key_End);
    ASSERT_NEAR(shownBend(), 6.0, 1e-9);
    const QImage round = canvasGrab(*viewer, prefix + QStringLiteral("-bend-6.png"));
    EXPECT_TRUE(redAt(round, map, kBend6.first));
    EXPECT_TRUE(redAt(round, map, kBend6.second));
    EXPECT_FALSE(redAt(round, map, kBend0.first));
    EXPECT_FALSE(redAt(round, map, kBend0.second));
}

INSTANTIATE_TEST_SUITE_P(InkAndStamps, RubberBrushWindow,
                         ::testing::Values(BrushCase{"ink", 52}, BrushCase{"stamps", 100}),
                         [](const ::testing::TestParamInfo<BrushCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace rubber_brush_window
