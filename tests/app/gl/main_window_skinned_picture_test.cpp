// A picture bound to two bones, saved with the second bone turned and opened again through the
// window, is drawn bent round the joint: the part on the turned bone follows it while the part
// on the host stays, with either solver.
#include "app/main_window.h"

#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/segment.h"
#include "project/project_container.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

QAction* skinnedPictureCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

// A picture `width` x `height`, red above and blue below, hung down a figure of two bones of 200:
// the red half on the host, the blue half on its child. Both bones are bound; the child points
// `childAngle` radians from the x axis (pi/2 carries on straight down).
void buildBentFigure(Director& d, const QString& folder, int width, int height, double childAngle,
                     bool flexi)
{
    QImage art(width, height, QImage::Format_ARGB32);
    art.fill(QColor(20, 20, 220));
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x)
            art.setPixelColor(x, y, QColor(220, 20, 20));
    const QString path = folder + QStringLiteral("/strip.png");
    ASSERT_TRUE(art.save(path));
    ASSERT_EQ(d.importImageSequenceFromPaths({path}, QStringLiteral("Strip")), 1);
    Frame& frame = d.layers.back().frames.begin()->second;
    ASSERT_EQ(frame.figures.size(), 1u);
    Figure& figure = frame.figures.front();
    ASSERT_EQ(figure.segments.size(), 1u);
    figure.setLocation(QPointF(-60.0, -200.0));
    Segment& host = figure.segments.front();
    host.angle = M_PI / 2.0;
    host.length = 200.0;
    host.buildLocation();
    host.imageStartPoint = QPointF(0.5, 0.0);
    host.imageEndPoint = QPointF(0.5, 0.5);
    host.flexiSolver = flexi;
    Segment child;
    child.id = host.id + 1;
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
    figure.addSegment(child);
    // Bound as the bind tool binds: the picture's frame set with the bones.
    d.skinGivePictureFrames();
    d.setSceneDirty();
}

struct SkinnedPictureCase
{
    const char* name;
    bool flexi;
    int width; // of the picture
    int height;
    double childAngle; // radians from the x axis
};

class SkinnedPictureWindow : public ::testing::TestWithParam<SkinnedPictureCase>
{};

// Saved through the window, opened again from a copy with File > Open: what the canvas shows.
QImage openedCanvas(MainWindow& window, const SkinnedPictureCase& c, QString* savedCopy)
{
    Director& d = Director::instance();
    const QString folder = vktest::testTempDir() + QStringLiteral("/skinned-") + c.name;
    EXPECT_TRUE(QDir().mkpath(folder));
    buildBentFigure(d, folder, c.width, c.height, c.childAngle, c.flexi);
    const QString project = folder + QStringLiteral("/bent.vkproj");
    RecordingUserMessages& messages = vktest::userMessages();
    messages.fileAnswers = {project};
    skinnedPictureCommand("save_as")->trigger();
    EXPECT_EQ(d.getFilePath(), project);
    // A copy of the file, so that opening it reads it rather than finding it open already.
    const QString copy = folder + QStringLiteral("/bent-copy.vkproj");
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(project, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {copy};
    skinnedPictureCommand("open")->trigger();
    EXPECT_EQ(d.getFilePath(), copy);
    *savedCopy = copy;

    Viewer* viewer = window.viewerWidget();
    EXPECT_NE(viewer, nullptr);
    if (!viewer)
        return QImage();
    viewer->update();
    QTest::qWait(400);
    return vktest::screenGrab(*viewer,
                              QStringLiteral("skinned-picture-") + c.name + QStringLiteral(".png"));
}

TEST_P(SkinnedPictureWindow, ASavedBindingOpensBentRoundTheJointOrPlainWhenUnturned)
{
    const SkinnedPictureCase& c = GetParam();
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    QString copy;
    const QImage grab = openedCanvas(window, c, &copy);
    ASSERT_FALSE(grab.isNull());
    const canvaswin::ColourExtent red = canvaswin::extentOf(grab, canvaswin::isHostRed);
    const canvaswin::ColourExtent blue = canvaswin::extentOf(grab, canvaswin::isChildBlue);
    ASSERT_GT(red.count, 10) << "the host's half is not drawn";
    ASSERT_GT(blue.count, 10) << "the child's half is not drawn";
    // The host's half hangs down from the figure's location whatever the child does.
    EXPECT_GT(red.box.height(), red.box.width());
    const double shift = blue.box.center().x() - red.box.center().x();
    if (std::abs(c.childAngle - M_PI / 2.0) < 1e-9) {
        // Unturned: the child's half hangs straight on below the host's, as wide as it.
        EXPECT_LE(std::abs(shift), 2.0);
        EXPECT_LE(std::abs(blue.box.width() - red.box.width()), 2);
        EXPECT_GE(blue.box.top(), red.box.bottom() - 2);
    } else {
        // Turned: the child's half leaves the host's line towards the right, as the bone does.
        // Drawn whole with the host it would hang straight below the red half instead.
        EXPECT_GT(shift, 0.15 * blue.box.width()) << "the picture is not bent";
        EXPECT_GT(blue.box.right(), red.box.right() + 10) << "the picture is not bent";
    }
    // Saving the opened file again writes the document it read.
    const QByteArray before = canvaswin::savedDocument(copy);
    Director::instance().setSceneDirty();
    vktest::userMessages().fileAnswers = {copy};
    skinnedPictureCommand("save")->trigger();
    EXPECT_EQ(canvaswin::savedDocument(copy).toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    BothSolvers, SkinnedPictureWindow,
    ::testing::Values(SkinnedPictureCase{"plastic-90", false, 40, 200, 0.0},
                      SkinnedPictureCase{"flexi-90", true, 40, 200, 0.0},
                      SkinnedPictureCase{"plastic-45", false, 40, 200, M_PI / 4.0},
                      SkinnedPictureCase{"plastic-unturned", false, 40, 200, M_PI / 2.0},
                      // One pixel wide: no silhouette, so the masked grid carries it.
                      SkinnedPictureCase{"plastic-thin-45", false, 1, 100, M_PI / 4.0}),
    [](const ::testing::TestParamInfo<SkinnedPictureCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

} // namespace
