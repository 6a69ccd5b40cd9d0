// A clip whose ink lies on two bones, saved with the second bone turned and opened again through
// the window, is drawn bent round the joint: the strokes on the turned bone follow it while those
// on the host stay, with either solver, for vector ink and for stamp-brush strokes alike.
#include "app/main_window.h"

#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "project/project_container.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <cmath>
#include <ostream>

namespace {

QAction* skinnedClipCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

const QColor kHostInk(220, 20, 20);
const QColor kChildInk(20, 20, 220);

// A straight line of one colour drawn with the first stamp brush, its stamps neither scattered,
// turned, resized nor tinted at random, each facing along the line, and close enough to overlap
// into one band.
DrawingStroke stampInkLine(const QPointF& a, const QPointF& b, double thickness,
                           const QColor& colour)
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
    stroke.color = colour;
    stroke.hasBrush = true;
    stroke.brush.index = 100;
    stroke.brush.hasSpacing = true;
    stroke.brush.spacing = 0.2;
    stroke.brush.hasScatterAmount = true;
    stroke.brush.scatterAmount = 0.0;
    stroke.brush.hasScaleJitter = true;
    stroke.brush.scaleJitter = 0.0;
    stroke.brush.hasAngleJitter = true;
    stroke.brush.angleJitter = 0.0;
    stroke.brush.hasOrientationMode = true;
    stroke.brush.orientationMode = 1;
    stroke.brush.hasHueJitter = true;
    stroke.brush.hueJitter = 0.0;
    stroke.brush.hasLightnessJitter = true;
    stroke.brush.lightnessJitter = 0.0;
    stroke.brush.hasSaturationJitter = true;
    stroke.brush.saturationJitter = 0.0;
    stroke.brush.hasAlphaJitter = true;
    stroke.brush.alphaJitter = 0.0;
    stroke.brush.hasEndFade = true;
    stroke.brush.endFade = 0.0;
    return stroke;
}

// The side of the clip's art square. The host's binding line runs from the square's top centre
// to its centre, 200 units, as long as the host bone: the content is placed one to one.
constexpr double kClipSide = 400.0;

// A clip of one frame whose figure keeps two filled rectangles as ink on one segment running
// down the art square's middle line, from (0, -200) to (0, 200). The ink's rest space of 40 x 40
// spans that segment ten to one, so the red rectangle covers (-20, -200)-(20, -10), the upper
// half of the clip, and the blue one (-20, 10)-(20, 200), the lower half; the gap between them
// keeps their outlines apart. Ink kept in clip space instead (`localInk` false) is stored at
// those places themselves; it gives the clip no mesh, so the skin bends it through its grid.
// With `stamps` the two halves are stamp-brush lines 40 units thick down the same middle line
// instead, red from (0, -190) to (0, -30) and blue from (0, 30) to (0, 190).
Group inkClip(int id, bool localInk, bool stamps)
{
    Figure content;
    content.id = 1;
    content.thickness = 2.0;
    content.setLocation(QPointF(0.0, -kClipSide / 2.0));
    Segment line;
    line.id = 1;
    line.angle = M_PI / 2.0;
    line.length = kClipSide;
    line.buildLocation();
    if (stamps && localInk) {
        line.inkLocalSpace = true;
        line.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
        line.drawingStrokes.push_back(stampInkLine({20.0, 1.0}, {20.0, 17.0}, 4.0, kHostInk));
        line.drawingStrokes.push_back(stampInkLine({20.0, 23.0}, {20.0, 39.0}, 4.0, kChildInk));
    } else if (stamps) {
        line.drawingStrokes.push_back(stampInkLine({0.0, -190.0}, {0.0, -30.0}, 40.0, kHostInk));
        line.drawingStrokes.push_back(stampInkLine({0.0, 30.0}, {0.0, 190.0}, 40.0, kChildInk));
    } else if (localInk) {
        line.inkLocalSpace = true;
        line.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
        line.drawingStrokes.push_back(
            vktest::filledInkRect(QRectF(18.0, 0.0, 4.0, 19.0), kHostInk));
        line.drawingStrokes.push_back(
            vktest::filledInkRect(QRectF(18.0, 21.0, 4.0, 19.0), kChildInk));
    } else {
        line.drawingStrokes.push_back(
            vktest::filledInkRect(QRectF(-20.0, -200.0, 40.0, 190.0), kHostInk));
        line.drawingStrokes.push_back(
            vktest::filledInkRect(QRectF(-20.0, 10.0, 40.0, 190.0), kChildInk));
    }
    // Strokes carry ids, as every file this program writes has them (opening gives ids to
    // strokes that come without).
    for (std::size_t k = 0; k < line.drawingStrokes.size(); ++k)
        line.drawingStrokes[k].id = QStringLiteral("clip-stroke-%1").arg(k);
    content.addSegment(line);

    Group clip;
    clip.id = id;
    clip.name = QStringLiteral("Bent ink");
    clip.length = kClipSide;
    clip.width = kClipSide;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(content);
    return clip;
}

// A figure of two bones of 200 hanging the clip from its host: the red half on the host, the
// blue half on its child. Both bones are bound; the child points `childAngle` radians from the
// x axis (pi/2 carries on straight down).
void buildBentClipFigure(Director& d, double childAngle, bool flexi, bool localInk, bool stamps)
{
    const int clipId = d.getNextGroupId();
    d.groups.push_back(inkClip(clipId, localInk, stamps));

    Figure figure;
    figure.setLocation(QPointF(-60.0, -200.0));
    Segment host;
    host.id = 1;
    host.angle = M_PI / 2.0;
    host.length = 200.0;
    host.buildLocation();
    host.segGroupId = clipId;
    host.imageStartPoint = QPointF(0.5, 0.0);
    host.imageEndPoint = QPointF(0.5, 0.5);
    host.flexiSolver = flexi;
    Segment child;
    child.id = 2;
    child.parent = host.id;
    child.angle = childAngle;
    child.length = 200.0;
    child.buildLocation();
    SkinBone upper;
    upper.id = host.id;
    upper.start = QPointF(0.5, 0.0);
    upper.end = QPointF(0.5, 0.5);
    SkinBone lower;
    lower.id = child.id;
    lower.start = QPointF(0.5, 0.5);
    lower.end = QPointF(0.5, 1.0);
    host.skinBones = {upper, lower};
    figure.addSegment(host);
    figure.addSegment(child);
    ASSERT_GE(d.addFigure(figure, false, -1, false, false, false, false, -1), 0);
    // Bound as the bind tool binds: the picture frame set with the bones.
    d.skinGivePictureFrames();
    d.setSceneDirty();
}

struct SkinnedClipCase
{
    const char* name;
    bool flexi;
    double childAngle; // radians from the x axis
    bool localInk = true;
    bool stamps = false; // stamp-brush lines instead of filled vector rectangles
};

void PrintTo(const SkinnedClipCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinnedClipWindow : public ::testing::TestWithParam<SkinnedClipCase>
{};

// The host segment of the opened scene: the one segment that shows a clip.
const Segment* openedClipHost(const Director& d)
{
    for (const Layer& layer : d.layers)
        for (const auto& [key, frame] : layer.frames)
            for (const Figure& figure : frame.figures)
                for (const Segment& s : figure.segments)
                    if (s.segGroupId >= 0)
                        return &s;
    return nullptr;
}

// Where every control point of the ink of every clip lies in its clip, clip by clip in list
// order: ink kept in clip space where it is stored, ink in a bone's space placed on its bone.
std::vector<QPointF> placedClipInk(const std::vector<Group>& clips)
{
    std::vector<QPointF> points;
    for (const Group& clip : clips)
        for (const Layer& layer : clip.layers)
            for (const auto& [key, frame] : layer.frames)
                for (const Figure& figure : frame.figures)
                    for (const Segment& segment : figure.segments) {
                        const DrawingInkPlacement placement =
                            computeDrawingInkPlacement(figure, segment, &Utilities::instance());
                        for (const DrawingStroke& stroke : segment.drawingStrokes)
                            for (const ThickCubic& span : stroke.curves)
                                for (const QPointF& q : {span.p0, span.cp1, span.cp2, span.p3})
                                    points.push_back(
                                        segmentUsesLocalInk(segment)
                                            ? drawingInkLocalToWorld(placement, q, &segment)
                                            : q);
                    }
    return points;
}

// Opens the file through File > Open after it is copied to `copy`, so that opening reads it
// rather than finding it open already.
void openThroughWindow(const QString& file, const QString& copy)
{
    Director& d = Director::instance();
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(file, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    RecordingUserMessages& messages = vktest::userMessages();
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {copy};
    skinnedClipCommand("open")->trigger();
    EXPECT_EQ(d.getFilePath(), copy);
}

// Saves the open project over its own file through File > Save; the document written.
QByteArray saveThroughWindow()
{
    Director& d = Director::instance();
    d.setSceneDirty();
    vktest::userMessages().fileAnswers = {d.getFilePath()};
    skinnedClipCommand("save")->trigger();
    return canvaswin::savedDocument(d.getFilePath());
}

// The clip ink of a project file as it is stored there, placed on the bones the file holds.
std::vector<QPointF> storedClipInk(const QString& path)
{
    std::map<QString, QByteArray> assets;
    const QByteArray document = Director::decodeProjectSceneXml(path, &assets);
    SceneLoad load;
    EXPECT_TRUE(readSceneLoad(document, assets, load, nullptr)) << path.toStdString();
    return placedClipInk(load.groups);
}

// Saved through the window, opened again from a copy with File > Open: what the canvas shows.
QImage openedClipCanvas(MainWindow& window, const SkinnedClipCase& c, QString* savedCopy)
{
    Director& d = Director::instance();
    const QString folder = vktest::testTempDir() + QStringLiteral("/skinned-clip-") + c.name;
    EXPECT_TRUE(QDir().mkpath(folder));
    buildBentClipFigure(d, c.childAngle, c.flexi, c.localInk, c.stamps);
    const QString project = folder + QStringLiteral("/bent.vkproj");
    RecordingUserMessages& messages = vktest::userMessages();
    messages.fileAnswers = {project};
    skinnedClipCommand("save_as")->trigger();
    EXPECT_EQ(d.getFilePath(), project);
    // Nothing of the built scene is left to draw before the copy is opened.
    d.groups.clear();
    for (Layer& layer : d.layers)
        for (auto& [key, frame] : layer.frames)
            frame.figures.clear();
    const QString copy = folder + QStringLiteral("/bent-copy.vkproj");
    openThroughWindow(project, copy);
    *savedCopy = copy;

    Viewer* viewer = window.viewerWidget();
    EXPECT_NE(viewer, nullptr);
    if (!viewer)
        return QImage();
    viewer->update();
    QTest::qWait(400);
    return vktest::screenGrab(*viewer,
                              QStringLiteral("skinned-clip-") + c.name + QStringLiteral(".png"));
}

TEST_P(SkinnedClipWindow, ASavedBindingOpensWithTheStrokesBentRoundTheJointOrPlainWhenUnturned)
{
    const SkinnedClipCase& c = GetParam();
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    QString copy;
    const QImage grab = openedClipCanvas(window, c, &copy);
    ASSERT_FALSE(grab.isNull());

    // The file names the solver, and opening it brought the binding back.
    const QByteArray document = canvaswin::savedDocument(copy);
    EXPECT_EQ(document.contains("<SkinSolver>flexi</SkinSolver>"), c.flexi);
    const Segment* host = openedClipHost(Director::instance());
    ASSERT_NE(host, nullptr) << "the clip segment was not read back";
    EXPECT_EQ(host->flexiSolver, c.flexi);
    EXPECT_EQ(host->skinBones.size(), 2u);
    EXPECT_EQ(Director::instance().groups.size(), 1u);

    const canvaswin::ColourExtent red = canvaswin::extentOf(grab, canvaswin::isHostRed);
    const canvaswin::ColourExtent blue = canvaswin::extentOf(grab, canvaswin::isChildBlue);
    ASSERT_GT(red.count, 10) << "the host's strokes are not drawn";
    ASSERT_GT(blue.count, 10) << "the child's strokes are not drawn";
    // The host's strokes hang down from the figure's location whatever the child does.
    EXPECT_GT(red.box.height(), 2 * red.box.width());
    const double shift = blue.box.center().x() - red.box.center().x();
    if (std::abs(c.childAngle - M_PI / 2.0) < 1e-9) {
        // Unturned: the child's strokes hang straight on below the host's, as wide as them.
        EXPECT_LE(std::abs(shift), 2.0);
        EXPECT_LE(std::abs(blue.box.width() - red.box.width()), 2);
        EXPECT_GT(blue.box.height(), 2 * blue.box.width());
        // Below the red ones: the red joint handle drawn over their gap reaches a little into
        // the blue box, so the blue box's top is held against the red box's middle.
        EXPECT_GT(blue.box.top(), red.box.center().y());
        EXPECT_GT(blue.box.center().y(), red.box.bottom());
    } else {
        // Turned: the child's strokes leave the host's line towards the right, as the bone does.
        // Turned whole with the host they would hang straight below the red ones instead.
        EXPECT_GT(shift, 0.15 * blue.box.width()) << "the clip is not bent";
        EXPECT_GT(blue.box.right(), red.box.right() + 10) << "the clip is not bent";
        if (std::abs(c.childAngle) < 1e-9) {
            // A quarter turn lays them across: wider than tall, their top near the joint.
            EXPECT_GT(blue.box.width(), blue.box.height()) << "the clip is not bent";
            EXPECT_LE(blue.box.bottom(), red.box.bottom() + red.box.width() * 2);
        }
    }
    // Ink kept in clip space was moved into its bone's space on opening, and every stroke of the
    // clip still lies where the file has it.
    const std::vector<QPointF> storedInk = storedClipInk(copy);
    const std::vector<QPointF> openedInk = placedClipInk(Director::instance().groups);
    ASSERT_FALSE(storedInk.empty());
    ASSERT_EQ(openedInk.size(), storedInk.size());
    for (std::size_t k = 0; k < storedInk.size(); ++k) {
        EXPECT_NEAR(openedInk[k].x(), storedInk[k].x(), 1e-9) << "point " << k;
        EXPECT_NEAR(openedInk[k].y(), storedInk[k].y(), 1e-9) << "point " << k;
    }
    for (const Layer& layer : Director::instance().groups.at(0).layers) {
        for (const auto& [key, frame] : layer.frames) {
            for (const Figure& figure : frame.figures) {
                for (const Segment& segment : figure.segments) {
                    EXPECT_TRUE(segment.drawingStrokes.empty() || segmentUsesLocalInk(segment));
                }
            }
        }
    }

    // Saving the opened file again writes the document it read, but for the ink that opening
    // moved; from then on what is written opens and saves again to the same bytes.
    const QByteArray resaved = saveThroughWindow();
    if (c.localInk) {
        EXPECT_EQ(resaved.toStdString(), document.toStdString());
    }
    openThroughWindow(copy, QFileInfo(copy).absolutePath() + QStringLiteral("/bent-again.vkproj"));
    EXPECT_EQ(placedClipInk(Director::instance().groups).size(), storedInk.size());
    EXPECT_EQ(saveThroughWindow().toStdString(), resaved.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    BothSolvers, SkinnedClipWindow,
    ::testing::Values(SkinnedClipCase{"plastic-90", false, 0.0},
                      SkinnedClipCase{"flexi-90", true, 0.0},
                      SkinnedClipCase{"plastic-45", false, M_PI / 4.0},
                      SkinnedClipCase{"plastic-unturned", false, M_PI / 2.0},
                      SkinnedClipCase{"flexi-unturned", true, M_PI / 2.0},
                      SkinnedClipCase{"plastic-90-clip-space-ink", false, 0.0, false},
                      SkinnedClipCase{"flexi-90-clip-space-ink", true, 0.0, false},
                      SkinnedClipCase{"plastic-unturned-clip-space-ink", false, M_PI / 2.0, false},
                      SkinnedClipCase{"plastic-90-stamps", false, 0.0, true, true},
                      SkinnedClipCase{"flexi-90-stamps", true, 0.0, true, true},
                      SkinnedClipCase{"plastic-45-stamps", false, M_PI / 4.0, true, true},
                      SkinnedClipCase{"plastic-unturned-stamps", false, M_PI / 2.0, true, true},
                      SkinnedClipCase{"plastic-90-clip-space-stamps", false, 0.0, false, true},
                      SkinnedClipCase{"flexi-unturned-clip-space-stamps", true, M_PI / 2.0, false,
                                      true}),
    [](const ::testing::TestParamInfo<SkinnedClipCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

} // namespace
