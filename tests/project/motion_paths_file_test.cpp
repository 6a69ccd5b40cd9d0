// The timing paths travel in the project file: written by the Director's own save after the
// capture block, read back when the project is opened, and gone with a new project.
#include "director/core/director.h"
#include "model/interpolation_options.h"
#include "project/project_container.h"
#include "project/scene_snapshot.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include "common/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, so the searches in the tests fail instead of
// working on unread data.
QByteArray savedSceneXml(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? decodeProjectSceneBytes(file, nullptr) : QByteArray();
}

// Opened as another file (the Director does not reopen the project it has open).
bool openPathsAsAPersonDoes(const QString& path)
{
    const QString copy = path + QStringLiteral(".copy.vkproj");
    // QFile::copy() does not overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return false;
    // Sets the reply to the save question, since some tests add a path just before opening and
    // leave the scene modified. Assigning the list also replaces answers left from an earlier
    // call.
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    return Director::instance().openProject(copy);
}

StopMotionHost& host()
{
    return StopMotionHost::instance();
}

// The freehand path sets the fields that expectSamePaths() compares, apart from its type. The
// ellipse sets only type, points and step count, so the defaults of the others are carried through
// the file too.
std::vector<MotionPath> somePaths()
{
    MotionPath freehand;
    freehand.points = {QPointF(1, 2),   QPointF(10.5, 20.25), QPointF(30, 40),
                       QPointF(50, 60), QPointF(70, 80),      QPointF(90, 100)};
    freehand.rawPoints = {QPointF(10.5, 20.25), QPointF(40, 50), QPointF(70, 80)};
    freehand.color = QColor(12, 34, 56);
    freehand.width = 4;
    freehand.stepCount = 24;
    // The angle brackets force the writer to escape the text.
    freehand.text = QStringLiteral("arm <swing>");
    freehand.interpolationPoints =
        InterpolationOptions::motionPathInterpolationPoints(InterpolationOptions::BounceOut);
    MotionPath ellipse;
    ellipse.type = MotionPath::Ellipse;
    ellipse.points = {QPointF(-100, -50), QPointF(1920, 1080)};
    ellipse.stepCount = 0;
    return {freehand, ellipse};
}

// ASSERT_* leaves only this function, so a caller goes on after a mismatch.
void expectSamePaths(const std::vector<MotionPath>& got, const std::vector<MotionPath>& want)
{
    // Equal sizes come first, because the loop indexes both lists.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, want[i].type);
        // Compared directly, unlike the interpolation points: the sample coordinates have at most
        // four significant digits (20.25, 1920), so rounding to six does not change them.
        EXPECT_EQ(got[i].points, want[i].points);
        EXPECT_EQ(got[i].rawPoints, want[i].rawPoints);
        EXPECT_EQ(got[i].color, want[i].color);
        EXPECT_EQ(got[i].width, want[i].width);
        EXPECT_EQ(got[i].stepCount, want[i].stepCount);
        EXPECT_EQ(got[i].text, want[i].text);
        ASSERT_EQ(got[i].interpolationPoints.size(), want[i].interpolationPoints.size());
        for (qsizetype k = 0; k < got[i].interpolationPoints.size(); ++k) {
            // Six significant digits in the file.
            EXPECT_NEAR(got[i].interpolationPoints[k].x(), want[i].interpolationPoints[k].x(),
                        0.01);
            EXPECT_NEAR(got[i].interpolationPoints[k].y(), want[i].interpolationPoints[k].y(),
                        0.01);
        }
    }
}

// The Director, the capture session and the host are shared instances that outlive a single test,
// so each test starts by resetting them. The host is cleared again afterwards, so that its paths
// do not reach tests outside this fixture.
class MotionPathsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        StopMotionSession::instance().resetForNewProject();
        host().reset();
        host().resetMotionPaths();
    }
    void TearDown() override
    {
        host().reset();
        host().resetMotionPaths();
    }
};

TEST_F(MotionPathsFile, SaveAndReopenKeepEveryPath)
{
    Director& d = Director::instance();
    const std::vector<MotionPath> paths = somePaths();
    for (const MotionPath& p : paths)
        host().addMotionPath(p);
    EXPECT_TRUE(d.sceneModified) << "a new path is saved with the scene";
    const QString path = vktest::testTempDir() + QStringLiteral("/Paths.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));

    const QByteArray xml = savedSceneXml(path);
    // Points are stored as one flat list of x,y pairs: the six freehand points give twelve
    // numbers.
    EXPECT_TRUE(xml.contains("<Path_0><Points>1,2,10.5,20.25,30,40,50,60,70,80,90,100</Points>"))
        << xml.right(2000).constData();
    EXPECT_TRUE(xml.contains("<Text>arm &lt;swing&gt;</Text>"));

    // Another scene's paths in between, then the saved one again.
    host().replacePaths({paths[1]}, 0);
    // Cleared by hand, so that a true value after opening points to the load itself.
    d.sceneModified = false;
    int cleared = 0;
    // Adds 1 for a signal carrying -1 and 0 for any other index. The check below asks for at least
    // one, since opening may clear the selection more than once.
    QObject::connect(&host(), &StopMotionHost::newPathSelected, &d,
                     [&](int index) { cleared += index == -1; });
    ASSERT_TRUE(openPathsAsAPersonDoes(path));
    expectSamePaths(host().motionPaths, paths);
    EXPECT_EQ(host().selectedMotionPathIndex, -1);
    EXPECT_GE(cleared, 1);
    EXPECT_FALSE(d.sceneModified) << "reading the paths is no edit";
    EXPECT_EQ(host().motionPaths[0].stepPoints.size(), 0u)
        << "steps are derived by the canvas, not stored";
}

TEST_F(MotionPathsFile, TheBlockFollowsTheCaptureBlockAndIsAlwaysWritten)
{
    Director& d = Director::instance();
    const QString plain = vktest::testTempDir() + QStringLiteral("/Plain.vkproj");
    ASSERT_TRUE(d.saveProjectTo(plain));
    EXPECT_TRUE(savedSceneXml(plain).contains("<Drawings/>")) << "empty without paths";

    // The order check needs a capture block to compare with, so the capture store gets a root path
    // first.
    StopMotionSession::instance().captureStore()->setRootPath(vktest::testTempDir() +
                                                              QStringLiteral("/caps"));
    host().addMotionPath(somePaths()[1]);
    // The block is built on the GUI thread, into the snapshot the save thread writes.
    const SceneSnapshot snapshot = d.buildSceneSnapshot(d.layers, false, QString(), false, nullptr);
    const QByteArray sections = snapshot.stopMotionSectionsXml;
    const qsizetype captures = sections.indexOf("<StopMotionCaptures>");
    const qsizetype drawings = sections.indexOf("<Drawings>");
    // indexOf() gives -1 for missing text. With captures known to be 0 or more, the next check
    // also fails when the Drawings block is missing.
    ASSERT_GE(captures, 0);
    EXPECT_GT(drawings, captures);
    // The ellipse is the only path added here, so 2 is the number its type has in the file.
    EXPECT_TRUE(sections.contains("<Type>2</Type>"));

    const QString withCaptures = vktest::testTempDir() + QStringLiteral("/Captures.vkproj");
    ASSERT_TRUE(d.saveProjectTo(withCaptures));
    const QByteArray xml = savedSceneXml(withCaptures);
    // Measured from the closing tag, so the paths must start after the capture block has ended,
    // not inside it.
    EXPECT_GT(xml.indexOf("<Drawings>"), xml.indexOf("</StopMotionCaptures>"));
}

// A file whose points say "nan" or "inf" (written here as the writer spells them) opens with
// those coordinates at 0, nothing the canvas cannot draw.
TEST_F(MotionPathsFile, NonFiniteCoordinatesInTheFileOpenAsZero)
{
    Director& d = Director::instance();
    MotionPath path;
    path.points = {QPointF(qQNaN(), 5), QPointF(qInf(), -qInf()), QPointF(3, 4)};
    host().addMotionPath(path);
    const QString file = vktest::testTempDir() + QStringLiteral("/NotFinite.vkproj");
    ASSERT_TRUE(d.saveProjectTo(file));
    // Makes sure the file really holds these spellings; if the writer had already replaced them,
    // the read below would prove nothing.
    ASSERT_TRUE(savedSceneXml(file).contains("<Points>nan,5,inf,-inf,3,4</Points>"));
    ASSERT_TRUE(openPathsAsAPersonDoes(file));
    ASSERT_EQ(host().motionPaths.size(), 1u);
    // Coordinates are replaced one by one and no point is dropped: (nan, 5) becomes (0, 5) and
    // keeps its 5, while (inf, -inf) becomes (0, 0).
    EXPECT_EQ(host().motionPaths[0].points,
              (QList<QPointF>{QPointF(0, 5), QPointF(0, 0), QPointF(3, 4)}));
}

TEST_F(MotionPathsFile, AProjectWithoutTheBlockOrANewProjectHasNoPaths)
{
    Director& d = Director::instance();
    const QString path = vktest::testTempDir() + QStringLiteral("/Old.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    // Added after the save, so the file holds no paths and opening it has to remove this one from
    // memory.
    host().addMotionPath(somePaths()[0]);
    ASSERT_TRUE(openPathsAsAPersonDoes(path));
    EXPECT_TRUE(host().motionPaths.empty());

    // Adds a path again, because the open above has emptied the list and clearProject() would
    // otherwise have nothing to remove.
    host().addMotionPath(somePaths()[0]);
    d.clearProject(1920, 1080);
    EXPECT_TRUE(host().motionPaths.empty());
}

} // namespace
