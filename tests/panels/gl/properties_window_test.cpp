// The properties panel in the shown main window: a selected circle segment shows the circle page.
#include "app/main_window.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/numeric_line_edit.h"

#include "common/test_support.h"
#include "properties_window_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace {

// The window as drawn, kept with the build (in "artefacts") for a person to look at.
QImage keptGrab(MainWindow& window, const QString& name)
{
    const QImage grab = window.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(grab.save(folder + QLatin1Char('/') + name)) << name.toStdString();
    return grab;
}

TEST(PropertiesWindow, ASelectedCircleSegmentShowsTheCirclePage)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    propwin::selectOnlyFigure(d, propwin::boneAndCircle(1), 2);
    d.updateTopBar();
    QTest::qWait(50);

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    const Properties::Controls& c = panel->controls();
    EXPECT_TRUE(c.filled->isVisible());
    EXPECT_TRUE(c.segmentColor->isVisible());
    EXPECT_TRUE(c.lengthField->isVisible());
    EXPECT_TRUE(c.angleField->isVisible());
    EXPECT_FALSE(c.xField->isVisible());
    EXPECT_FALSE(c.background->isVisible());
    EXPECT_FALSE(c.capRow->isVisible());
    EXPECT_TRUE(c.pose->isVisible());
    EXPECT_EQ(c.lengthField->text(), QLocale().toString(40.0, 'f', 1));
    EXPECT_TRUE(panel->circleFillFlag());

    const QImage grab = keptGrab(window, QStringLiteral("properties_circle_page.png"));
    ASSERT_FALSE(grab.isNull());
    // The "Filled" group is painted where the panel lays it out.
    const QRect filled(c.filled->mapTo(&window, QPoint(0, 0)), c.filled->size());
    ASSERT_TRUE(grab.rect().contains(filled));
    EXPECT_GT(filled.height(), 10);
}

// A clip segment selected shows its "Pose", "Deform" and "Clipping" groups with the stored
// values; the grab is kept for a person to look at.
TEST(PropertiesWindow, ASelectedClipSegmentShowsItsBehaviourGroups)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    Group clip;
    clip.id = 40;
    d.groups.push_back(clip);
    Figure figure = propwin::boneAndCircle(1);
    figure.segments[0].segGroupId = 40;
    figure.segments[0].isStatic = true;
    figure.segments[0].clipToParent = true;
    figure.segments[0].clipTargetId = 7;
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {figure};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.updateProperties();
    QTest::qWait(50);

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    const Properties::Controls& c = panel->controls();
    for (QGroupBox* group : {c.pose, c.deform, c.clipping})
        EXPECT_TRUE(group->isVisible()) << group->title().toStdString();
    EXPECT_EQ(c.pose->title(), QStringLiteral("Pose"));
    EXPECT_EQ(c.deform->title(), QStringLiteral("Deform"));
    EXPECT_EQ(c.clipping->title(), QStringLiteral("Clipping"));
    EXPECT_TRUE(c.staticBox->isChecked());
    EXPECT_FALSE(c.smartBox->isEnabled());
    EXPECT_TRUE(c.clipTargetRow->isVisible());
    EXPECT_EQ(c.clipTarget->currentText(), QStringLiteral("Segment 7"));
    EXPECT_FALSE(c.drawOverBox->isVisible()) << "no clip is being edited";

    EXPECT_FALSE(keptGrab(window, QStringLiteral("properties_clip_segment_page.png")).isNull());
}

// Clicks on the canvas with the Move tool: a text figure shows the text page without the X and Y
// fields, a bone of another figure shows its Length and Angle, and the text figure clicked again
// hides them again.
TEST(PropertiesWindow, ATextFigureClickedOnTheCanvasShowsNoTransformRow)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    QAction* move = Commands::instance().getActionById(QStringLiteral("move_tool"));
    ASSERT_NE(move, nullptr);
    move->trigger();
    Director& d = Director::instance();
    Figure text;
    text.id = 2;
    text.location = QPointF(-150, 0);
    text.setText(QStringLiteral("Hello"));
    Figure bones = propwin::boneAndCircle(1);
    bones.location = QPointF(100, 0);
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {bones, text};
    d.selectedFrames = {d.currentFrame};
    d.updateProperties();
    QApplication::processEvents();

    auto* viewer = qobject_cast<Viewer*>(window.viewerWidget());
    ASSERT_NE(viewer, nullptr);
    const QPointF origin = viewer->eventScenePoint(QPointF(0, 0));
    const double unitsPerPixel = (viewer->eventScenePoint(QPointF(100, 0)).x() - origin.x()) / 100;
    const auto click = [&](const QPointF& scene) {
        const QPointF at = (scene - origin) / unitsPerPixel;
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QApplication::processEvents();
    };
    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    const Properties::Controls& c = panel->controls();
    // Inside the text's box: a few units right of its start and above its baseline.
    const QPointF onText(-146, -4);

    click(onText);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{2});
    EXPECT_TRUE(c.text->isVisible()) << "the text page";
    EXPECT_FALSE(c.transformRow->isVisible());
    EXPECT_FALSE(c.xField->isVisible());

    click(QPointF(120, 0)); // the middle of figure 1's first bone
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 1);
    EXPECT_TRUE(c.lengthField->isVisible());
    EXPECT_EQ(c.lengthField->text(), QLocale().toString(40.0, 'f', 1));

    click(onText);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{2});
    EXPECT_FALSE(c.transformRow->isVisible());
    EXPECT_FALSE(c.lengthField->isVisible());
}

// "Pick" beside the clip target, as a person uses it on a figure of three bones in a row: the
// button reads "Picking…" and the canvas shows its cross until a click on the second bone makes
// that bone the target of the first; unchecking "Clip to Segment" ends a pick, and so does the
// selection moving to another bone, whose target a later canvas click leaves alone.
TEST(PropertiesWindow, PickOnTheCanvasChoosesTheClipTargetOfTheSelectedSegmentOnly)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    QAction* move = Commands::instance().getActionById(QStringLiteral("move_tool"));
    ASSERT_NE(move, nullptr);
    move->trigger();
    Director& d = Director::instance();
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(100, 0);
    for (int s = 1; s <= 3; ++s) {
        Segment segment;
        segment.id = s;
        segment.parent = s - 1 == 0 ? -1 : s - 1;
        segment.location = QPointF(60.0, 0.0);
        segment.setLengthAndAngle();
        segment.clipToParent = s == 1;
        figure.addSegment(segment);
    }
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {figure};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.updateProperties();
    QApplication::processEvents();

    auto* viewer = qobject_cast<Viewer*>(window.viewerWidget());
    ASSERT_NE(viewer, nullptr);
    const QPointF origin = viewer->eventScenePoint(QPointF(0, 0));
    const double unitsPerPixel = (viewer->eventScenePoint(QPointF(100, 0)).x() - origin.x()) / 100;
    // The middles of the second and third bones: the bones run 100 to 160, 160 to 220 and 220
    // to 280.
    const QPoint onSecondBone = ((QPointF(190, 0) - origin) / unitsPerPixel).toPoint();
    const QPoint onThirdBone = ((QPointF(250, 0) - origin) / unitsPerPixel).toPoint();
    const Properties::Controls& c = window.propertiesPanel()->controls();
    const auto stored = [&d](int segment) {
        return d.layers[std::size_t(d.activeLayer)]
            .frames.at(d.currentFrame)
            .figures[0]
            .getSegment(segment);
    };
    const auto picking = [&] {
        return c.clipPick->text() == QStringLiteral("Picking…") &&
               viewer->cursor().shape() == Qt::CrossCursor;
    };
    ASSERT_TRUE(c.clipPick->isVisible());

    QTest::mouseClick(c.clipPick, Qt::LeftButton);
    EXPECT_TRUE(picking());
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, onSecondBone);
    QApplication::processEvents();
    EXPECT_EQ(c.clipPick->text(), QStringLiteral("Pick"));
    EXPECT_NE(viewer->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(c.clipTarget->currentText(), QStringLiteral("Segment 2"));
    EXPECT_EQ(stored(1).clipTargetId, 2);

    QTest::mouseClick(c.clipPick, Qt::LeftButton);
    ASSERT_TRUE(picking());
    QTest::mouseClick(c.clipToParentBox, Qt::LeftButton);
    EXPECT_FALSE(stored(1).clipToParent);
    EXPECT_FALSE(picking()) << "unchecking the box ends the pick";
    EXPECT_EQ(c.clipPick->text(), QStringLiteral("Pick"));

    // The second bone clipped to its ancestor; a pick started on it, then the selection moves
    // on to the first bone, as a selection key or a click on the timeline moves it.
    d.selectedSegment = 2;
    d.updateProperties();
    QTest::mouseClick(c.clipToParentBox, Qt::LeftButton);
    ASSERT_TRUE(stored(2).clipToParent);
    const int secondTarget = stored(2).clipTargetId;
    QTest::mouseClick(c.clipPick, Qt::LeftButton);
    ASSERT_TRUE(picking());
    d.selectedSegment = 1;
    d.updateProperties();
    QApplication::processEvents();
    EXPECT_FALSE(picking()) << "the pick belonged to the second bone";
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, onThirdBone);
    QApplication::processEvents();
    EXPECT_EQ(stored(2).clipTargetId, secondTarget);
    EXPECT_EQ(stored(1).clipTargetId, 2) << "the first bone keeps its target";
}

} // namespace
