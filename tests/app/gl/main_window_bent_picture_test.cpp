// A picture on a tapered bone in the shown window follows the bone's shape: made a circle with
// Change Segment Type it runs round the circle, and flattened with the circle's side handle it
// runs round the flatter ellipse. The canvas grabs are kept as test artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cmath>

namespace {

// A bone from (-100, 0) to (100, 0), narrowing to half at its end, carrying a red picture whose
// middle line runs along the bone. A twentieth of the usual thickness keeps the picture a band
// narrow enough to tell the lines below apart, which lie 20 units or more from each other where
// they are checked.
int putTaperedPicture(Director& d)
{
    QPixmap picture(40, 40);
    picture.fill(QColor(220, 20, 20));
    Image image;
    image.ImageId = 5;
    image.pixmap = picture;
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 0;
    group.ImageIds = {5};
    d.imageGroups.push_back(group);

    Figure figure;
    figure.setLocation(QPointF(-100.0, 0.0));
    Segment bone = vktest::boneAlong(1, -1, {200.0, 0.0});
    bone.imageGroupId = 0;
    bone.thickness = 0.05;
    bone.taperEnd = 0.5;
    figure.addSegment(bone);
    const int id = d.addFigure(figure, false, -1, false, false, false, false, -1);
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.invalidateFinalFrameCache();
    d.updateProperties();
    return id;
}

QImage pictureCanvas(Viewer& viewer, const QString& name)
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

Segment pictureBone(Director& d, int figureId)
{
    return d.currentKeyframeFrame()->findFigure(figureId)->getSegment(1);
}

TEST(MainWindowBentPicture, APictureFollowsItsBoneMadeACircleAndFlattened)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    cmdtest::command("move_tool")->trigger();
    const int id = putTaperedPicture(d);
    const canvaswin::CanvasMap map(*viewer);

    // Straight: the band lies along the bone.
    const QImage straight = pictureCanvas(*viewer, QStringLiteral("bent-picture-straight.png"));
    EXPECT_TRUE(redAt(straight, map, {-50.0, 0.0}));
    EXPECT_TRUE(redAt(straight, map, {0.0, 0.0}));
    EXPECT_FALSE(redAt(straight, map, {70.7, -70.7}));

    // A circle on the bone as its diameter: centre (0, 0), radius 100. The band runs round it,
    // through the points at 45 degrees (100 cos 45 = 70.7), and leaves the bone's line.
    cmdtest::command("change_segment_type")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(pictureBone(d, id).type, 1);
    const QImage circle = pictureCanvas(*viewer, QStringLiteral("bent-picture-circle.png"));
    for (const QPointF& p :
         {QPointF(70.7, -70.7), QPointF(-70.7, -70.7), QPointF(70.7, 70.7), QPointF(-70.7, 70.7)})
        EXPECT_TRUE(redAt(circle, map, p)) << p.x() << ", " << p.y();
    EXPECT_FALSE(redAt(circle, map, {-50.0, 0.0}));
    EXPECT_FALSE(redAt(circle, map, {0.0, 0.0}));

    // The side handle sits on the circle across the bone's middle, at (0, -100); dragged to
    // (0, -50) it halves the height: an ellipse of half-axes 100 and 50, through (70.7, 35.4)
    // at 45 degrees of its parameter, 21 units inside the circle there.
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({0.0, -100.0}));
    QTest::mouseMove(viewer, map.toWidget({0.0, -75.0}));
    QTest::mouseMove(viewer, map.toWidget({0.0, -50.0}));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({0.0, -50.0}));
    QCoreApplication::processEvents();
    ASSERT_NEAR(pictureBone(d, id).ratio, 0.5, 0.03);
    const QImage flat = pictureCanvas(*viewer, QStringLiteral("bent-picture-flat.png"));
    for (const QPointF& p :
         {QPointF(70.7, -35.4), QPointF(-70.7, -35.4), QPointF(70.7, 35.4), QPointF(-70.7, 35.4)})
        EXPECT_TRUE(redAt(flat, map, p)) << p.x() << ", " << p.y();
    // The circle it was: 32 units from the ellipse at 45 degrees, 50 at the top and bottom.
    for (const QPointF& p : {QPointF(70.7, -70.7), QPointF(-70.7, -70.7), QPointF(70.7, 70.7),
                             QPointF(-70.7, 70.7), QPointF(0.0, -100.0), QPointF(0.0, 100.0)})
        EXPECT_FALSE(redAt(flat, map, p)) << p.x() << ", " << p.y();
}

} // namespace
