// Stamp strokes and fills bent along a rubber limb in the shown window: switching Rubber on for
// the upper bone of an arm lays the forearm's stamp-brush ink along the limb's curve, and moving
// the Rubber Bend slider places the stamps again along the new curve; a clip hung on the forearm
// bends the stamps and the fill of its content with it. The canvas grabs are kept as test
// artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <ostream>

namespace rubber_stamps_window {

const QColor kStampInk(220, 20, 20);

// A straight line drawn with the first stamp brush, its stamps neither scattered, turned,
// resized nor tinted at random, each facing along the line, and close enough to overlap into
// one band as wide as the line is thick.
DrawingStroke stampLine(const QPointF& a, const QPointF& b, double thickness)
{
    DrawingStroke stroke;
    ThickCubic span;
    span.p0 = a;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + 2.0 * (b - a) / 3.0;
    span.p3 = b;
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    stroke.curves.push_back(span);
    stroke.hasThickness = true;
    stroke.thickness = thickness;
    stroke.hasColor = true;
    stroke.color = kStampInk;
    stroke.hasBrush = true;
    StrokeBrushSettings& brush = stroke.brush;
    brush.index = 100;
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
    return stroke;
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
// to the hand at (150, 0), the upper arm selected so that the panel's Rubber controls act on it.
Figure armFigure()
{
    Figure figure;
    figure.setLocation(QPointF(0.0, -150.0));
    figure.addSegment(boneAlong(1, -1, {0.0, 150.0}));
    figure.addSegment(boneAlong(2, 1, {150.0, 0.0}));
    return figure;
}

int addSelected(Director& d, const Figure& figure)
{
    const int id = d.addFigure(figure, false, -1, false, false, false, false, -1);
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.updateProperties();
    d.setSceneDirty();
    return id;
}

// The forearm keeps a stamp line in its own rest space of 40 x 40, down the spine's middle from
// (20, 1) to (20, 39), 1.5 thick. Laid on the forearm it runs from x = 3.75 to 146.25 along
// y = 0, 5.6 wide (1.5 x 150 / 40).
int putStampArm(Director& d)
{
    Figure figure = armFigure();
    Segment& forearm = figure.segments[1];
    forearm.inkLocalSpace = true;
    forearm.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    forearm.drawingStrokes.push_back(stampLine({20.0, 1.0}, {20.0, 39.0}, 1.5));
    return addSelected(d, figure);
}

// The side of the clip's art square, about as long as the limb's centre line (300 to 315), so
// that the clip keeps its width when bent.
constexpr double kClipSide = 320.0;

// A clip hung on the forearm, its axis from the art square's top middle (0, -160) to its bottom
// middle (0, 160). Its one figure is either an outline of four black bones round the axis from
// y = -150 to 150, 8 wide, with a red fill that the fill builder makes (edged to 11 wide), or a
// bone down the same stretch of the axis with a red stamp line 12 thick drawn on it in clip
// space.
int putClipArm(Director& d, bool stamps)
{
    Figure content;
    content.id = 1;
    content.thickness = 2.0;
    if (stamps) {
        content.setLocation(QPointF(0.0, -150.0));
        Segment bone = boneAlong(1, -1, {0.0, 300.0});
        bone.drawingStrokes.push_back(stampLine({0.0, -150.0}, {0.0, 150.0}, 12.0));
        content.addSegment(bone);
    } else {
        content.setLocation(QPointF(-4.0, -150.0));
        content.addSegment(boneAlong(1, -1, {8.0, 0.0}));
        content.addSegment(boneAlong(2, 1, {0.0, 300.0}));
        content.addSegment(boneAlong(3, 2, {-8.0, 0.0}));
        content.addSegment(boneAlong(4, 3, {0.0, -300.0}));
        content.filled = true;
        content.setFillColor(kStampInk);
    }

    // Added to the scene first, so that the figure gets its fill as any figure does, and then
    // moved into the clip.
    Frame* scene = d.currentKeyframeFrame();
    EXPECT_NE(scene, nullptr);
    const int builtId = d.addFigure(content, false, -1, false, false, false, false, -1);
    const Figure* built = scene ? scene->findFigure(builtId) : nullptr;
    EXPECT_NE(built, nullptr);
    if (built) {
        content = *built;
        for (auto it = scene->figures.begin(); it != scene->figures.end(); ++it)
            if (it->id == builtId) {
                scene->figures.erase(it);
                break;
            }
    }
    EXPECT_EQ(content.filled, !stamps);
    EXPECT_EQ(content.fillPath.isEmpty(), stamps);

    Group clip;
    clip.id = d.getNextGroupId();
    clip.name = QStringLiteral("Band");
    clip.length = kClipSide;
    clip.width = kClipSide;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(content);
    d.groups.push_back(clip);

    Figure figure = armFigure();
    Segment& forearm = figure.segments[1];
    forearm.segGroupId = clip.id;
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    return addSelected(d, figure);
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

// A click on the box, where a person clicks it.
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
// at a fifth to a quarter of the line's length from either end. The middle of a bend-0 span lies
// 17.3 from the bend-6 line and the middle of a bend-6 span 15.4 from the bend-0 line. At the
// middle of the second span the line heads along 0.75 (P3 + C2 - C1 - P0) = (241.41, -33.59):
// across it is the unit normal (0.138, 0.990).
struct SpanMiddles
{
    QPointF first;
    QPointF second;
};
const SpanMiddles kBend3{{-12.60, -78.22}, {78.22, 12.60}};
const SpanMiddles kBend0{{-1.99, -67.61}, {67.61, 1.99}};
const SpanMiddles kBend6{{-17.07, -82.69}, {82.69, 17.07}};
const QPointF kBend3Across(0.1378, 0.9905);

TEST(MainWindowRubberStamps, StampsBendWithTheLimbAndArePlacedAgainWhenTheBendChanges)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putStampArm(d);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QCheckBox* rubber = window.propertiesPanel()->controls().rubberBox;
    SliderEdit* bend = window.propertiesPanel()->controls().rubberBend;
    ASSERT_NE(rubber, nullptr);
    ASSERT_NE(bend, nullptr);
    ASSERT_TRUE(rubber->isEnabled());
    ASSERT_FALSE(rubber->isChecked());
    const canvaswin::CanvasMap map(*viewer);

    const QImage straight = canvasGrab(*viewer, QStringLiteral("rubber-stamps-straight.png"));
    EXPECT_TRUE(redAt(straight, map, {40.0, 0.0}));
    EXPECT_TRUE(redAt(straight, map, {110.0, 0.0}));
    EXPECT_FALSE(redAt(straight, map, kBend3.first));

    clickBox(rubber);
    ASSERT_TRUE(rubber->isChecked());
    const QImage bent = canvasGrab(*viewer, QStringLiteral("rubber-stamps-bent.png"));
    // The stamps run along the whole centre line, from 1/40 to 39/40 of its length: through
    // the middle of both spans, and no longer where the straight forearm or the ink's own rest
    // space (20, 1)-(20, 39) would hold them.
    EXPECT_TRUE(redAt(bent, map, kBend3.first));
    EXPECT_TRUE(redAt(bent, map, kBend3.second));
    EXPECT_FALSE(redAt(bent, map, {40.0, 0.0})) << "the bent line passes 14.7 from it";
    EXPECT_FALSE(redAt(bent, map, {20.0, 20.0}));
    // As wide as the line is stretched: 1.5 x 309.7 / 40 = 11.6 across. So 3 units off the
    // line either way (1.5 pixels at the canvas's zoom) is inside and 12 is not.
    for (double off : {3.0, -3.0})
        EXPECT_TRUE(redAt(bent, map, kBend3.second + off * kBend3Across)) << off;
    for (double off : {12.0, -12.0})
        EXPECT_FALSE(redAt(bent, map, kBend3.second + off * kBend3Across)) << off;

    // The slider at its low end (a key press on it, as a person steps it): the stamps follow
    // the flatter line, off the middles of the bend-6 spans.
    bend->slider()->setFocus();
    QTest::keyClick(bend->slider(), Qt::Key_Home);
    ASSERT_NEAR(d.currentKeyframeFrame()->figures.back().segments[0].rubberBend, 0.0, 1e-9);
    const QImage flat = canvasGrab(*viewer, QStringLiteral("rubber-stamps-bend-0.png"));
    EXPECT_TRUE(redAt(flat, map, kBend0.first));
    EXPECT_TRUE(redAt(flat, map, kBend0.second));
    EXPECT_FALSE(redAt(flat, map, kBend6.first));
    EXPECT_FALSE(redAt(flat, map, kBend6.second));

    // And at its high end: out along the rounder line.
    QTest::keyClick(bend->slider(), Qt::Key_End);
    ASSERT_NEAR(d.currentKeyframeFrame()->figures.back().segments[0].rubberBend, 6.0, 1e-9);
    const QImage round = canvasGrab(*viewer, QStringLiteral("rubber-stamps-bend-6.png"));
    EXPECT_TRUE(redAt(round, map, kBend6.first));
    EXPECT_TRUE(redAt(round, map, kBend6.second));
    EXPECT_FALSE(redAt(round, map, kBend0.first));
    EXPECT_FALSE(redAt(round, map, kBend0.second));

    // Rubber off lays them back along the forearm.
    clickBox(rubber);
    ASSERT_FALSE(rubber->isChecked());
    const QImage back = canvasGrab(*viewer, QStringLiteral("rubber-stamps-back.png"));
    EXPECT_TRUE(redAt(back, map, {40.0, 0.0}));
    EXPECT_TRUE(redAt(back, map, {110.0, 0.0}));
    EXPECT_FALSE(redAt(back, map, kBend6.first));
}

struct BentClipCase
{
    const char* name;
    bool stamps;
};

void PrintTo(const BentClipCase& c, std::ostream* os)
{
    *os << c.name;
}

class BentClipWindow : public ::testing::TestWithParam<BentClipCase>
{};

TEST_P(BentClipWindow, TheClipsContentBendsAlongTheLimbWithIt)
{
    const BentClipCase& c = GetParam();
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putClipArm(d, c.stamps);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QCheckBox* rubber = window.propertiesPanel()->controls().rubberBox;
    ASSERT_NE(rubber, nullptr);
    ASSERT_TRUE(rubber->isEnabled());
    const canvaswin::CanvasMap map(*viewer);
    const QString prefix = QStringLiteral("bent-clip-") + c.name;

    // Straight, the clip's axis lies along the forearm: its content runs along y = 0.
    const QImage straight = canvasGrab(*viewer, prefix + QStringLiteral("-straight.png"));
    EXPECT_TRUE(redAt(straight, map, {75.0, 0.0}));
    EXPECT_FALSE(redAt(straight, map, kBend3.first));

    clickBox(rubber);
    ASSERT_TRUE(rubber->isChecked());
    const QImage bent = canvasGrab(*viewer, prefix + QStringLiteral("-bent.png"));
    // Bent, the axis from (0, -160) to (0, 160) lies along the whole centre line and the content
    // from 10/320 to 310/320 of it: through the middles of both spans, and the axis's middle on
    // the elbow. Drawn as stored it would stand at x = 0 from y = -150 to 150.
    EXPECT_TRUE(redAt(bent, map, kBend3.first));
    EXPECT_TRUE(redAt(bent, map, kBend3.second));
    EXPECT_FALSE(redAt(bent, map, {0.0, 100.0}));
    EXPECT_FALSE(redAt(bent, map, {75.0, 0.0})) << "the bent line passes 12.9 from it";
    // 11 or 12 wide across the line, a little less once the axis's 320 are laid on the line's
    // 309.7: 12 units off the line is outside, and for the stamps 3 is inside (the fill's
    // black bones lie 4 off).
    if (c.stamps) {
        for (double off : {3.0, -3.0})
            EXPECT_TRUE(redAt(bent, map, kBend3.second + off * kBend3Across)) << off;
    }
    for (double off : {12.0, -12.0})
        EXPECT_FALSE(redAt(bent, map, kBend3.second + off * kBend3Across)) << off;
}

INSTANTIATE_TEST_SUITE_P(FillAndStamps, BentClipWindow,
                         ::testing::Values(BentClipCase{"fill", false},
                                           BentClipCase{"stamps", true}),
                         [](const ::testing::TestParamInfo<BentClipCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace rubber_stamps_window
