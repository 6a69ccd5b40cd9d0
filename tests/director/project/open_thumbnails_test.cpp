// Thumbnails of keys a project file keeps none for: which are drawn at open, which later, their
// size, and that a save still stores one for every key.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "project/project_container.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace {

// Saves the scene to `name` in the test folder and takes the thumbnails out of the file.
QString saveWithoutThumbnails(Director& d, const QString& name)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(d.saveProjectTo(path));
    std::map<QString, QByteArray> assets;
    QByteArray scene = Director::decodeProjectSceneXml(path, &assets);
    const qsizetype begin = scene.indexOf("<Thumbnails>");
    if (begin >= 0) {
        const QByteArray endTag("</Thumbnails>");
        const qsizetype end = scene.indexOf(endTag, begin);
        EXPECT_GT(end, begin);
        scene.remove(begin, end + endTag.size() - begin);
    }
    std::vector<ProjectContainerPart> parts{{QStringLiteral("scene"), 0, scene}};
    for (const auto& [key, bytes] : assets)
        parts.push_back({key, 0, bytes});
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray container = writeProjectContainer(parts);
    EXPECT_EQ(file.write(container), container.size());
    return path;
}

std::vector<int> sortedRenders(const vktest::DirectorRig& rig)
{
    std::vector<int> frames = rig.viewer.renderedFrames;
    std::sort(frames.begin(), frames.end());
    return frames;
}

} // namespace

// Forty keys without thumbnails and a strip showing five of them: the open draws the first key
// (the strip's cells take its width) and the current one, the event loop the others in view, a
// scroll brings the next ones, and a save draws the rest once so that the file has them all.
TEST(OpenedThumbnails, KeysWithoutAThumbnailAreDrawnAsTheStripShowsThemAndAllForASave)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    ManualClock& clock = vktest::clock();
    constexpr int kKeys = 40;
    d.layers.assign(1, Layer());
    for (int i = 0; i < kKeys; ++i)
        d.layers[0].frames[2 * i] = vktest::frameOf({vktest::inkFigure(7, 1)});
    d.activeLayer = 0;
    d.thumbnails.clear();
    const QString path = saveWithoutThumbnails(d, QStringLiteral("keys_without_thumbnails.vkproj"));
    ASSERT_EQ(Director::decodeProjectSceneXml(path, nullptr).indexOf("<Thumb_"), -1);

    rig.frameViewer.shows = [](int index) { return index >= 0 && index < 5; };
    d.clearProject(1920, 1080);
    rig.viewer.renderedFrames.clear();
    ASSERT_TRUE(d.openProject(path));
    const int last = 2 * (kKeys - 1);
    ASSERT_EQ(d.currentFrame, last);
    EXPECT_EQ(sortedRenders(rig), (std::vector<int>{0, last}));

    clock.advance(0);
    EXPECT_EQ(sortedRenders(rig), (std::vector<int>{0, 2, 4, 6, 8, last}));

    // Scrolled on to keys 10 to 14.
    rig.frameViewer.shows = [](int index) { return index >= 10 && index < 15; };
    d.updateViews(false);
    clock.advance(0);
    EXPECT_EQ(sortedRenders(rig), (std::vector<int>{0, 2, 4, 6, 8, 20, 22, 24, 26, 28, last}));

    const QString saved = vktest::testTempDir() + QStringLiteral("/keys_thumbnails_saved.vkproj");
    ASSERT_TRUE(d.saveProjectTo(saved));
    const std::vector<int> drawn = sortedRenders(rig);
    const QByteArray scene = Director::decodeProjectSceneXml(saved, nullptr);
    for (int i = 0; i < kKeys; ++i) {
        const int key = 2 * i;
        EXPECT_TRUE(std::binary_search(drawn.begin(), drawn.end(), key)) << key;
        EXPECT_GE(scene.indexOf("<Thumb_" + QByteArray::number(key) + ">"), 0) << key;
    }
}

// Keys the open left for the strip to show are drawn before the scene waits aside for the
// character workspace: a save there stores a thumbnail for every key too.
TEST(OpenedThumbnails, ASaveInTheCharacterWorkspaceStoresAThumbnailForEveryKey)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    constexpr int kKeys = 12;
    d.layers.assign(1, Layer());
    for (int i = 0; i < kKeys; ++i)
        d.layers[0].frames[3 * i] = vktest::frameOf({vktest::inkFigure(7, 1)});
    d.activeLayer = 0;
    d.thumbnails.clear();
    const QString path = saveWithoutThumbnails(d, QStringLiteral("aside_thumbnails.vkproj"));

    rig.frameViewer.shows = [](int index) { return index == 0; };
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    vktest::clock().advance(0);
    d.enterCharacterWorkspace();
    ASSERT_TRUE(d.characterWorkspaceActive);
    const QString saved = vktest::testTempDir() + QStringLiteral("/aside_thumbnails_saved.vkproj");
    ASSERT_TRUE(d.saveProjectTo(saved));
    const QByteArray scene = Director::decodeProjectSceneXml(saved, nullptr);
    for (int i = 0; i < kKeys; ++i)
        EXPECT_GE(scene.indexOf("<Thumb_" + QByteArray::number(3 * i) + ">"), 0) << 3 * i;
    d.leaveCharacterWorkspace();
}

// A scene about a hundred times wider than tall gets thumbnails ten of their heights wide at
// most, of the scene's shape, not 72 high and 7,200 wide.
TEST(OpenedThumbnails, AFarWiderSceneGetsThumbnailsOfABoundedWidth)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.clearProject(9999, 100);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(7, 1)});
    d.activeLayer = 0;
    d.thumbnails.clear();
    const QString path = saveWithoutThumbnails(d, QStringLiteral("wide_scene.vkproj"));

    // What the canvas draws of the scene: its shape.
    rig.viewer.image = QImage(1000, 10, QImage::Format_ARGB32);
    rig.viewer.image.fill(Qt::white);
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    ASSERT_EQ(rig.viewer.sceneWidth(), 9999);
    ASSERT_TRUE(d.thumbnails.count(0));
    EXPECT_EQ(d.thumbnails.at(0).size(), QSize(720, 7));
}

// The cover a save writes is the thumbnail of the key the playhead stands on; on a key without
// one, the thumbnail of the first key that has one.
TEST(OpenedThumbnails, TheCoverIsTheCurrentKeysThumbnailElseTheLowestOne)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    for (int key : {0, 4, 8})
        d.layers[0].frames[key] = vktest::frameOf({vktest::inkFigure(7, 1)});
    d.activeLayer = 0;
    QPixmap green(4, 3);
    green.fill(Qt::green);
    QPixmap blue(4, 3);
    blue.fill(Qt::blue);
    d.thumbnails = {{0, green}, {8, blue}};
    const QString path = vktest::testTempDir() + QStringLiteral("/cover.vkproj");

    d.setPlayheadAt(8, true, false);
    ASSERT_TRUE(d.saveProjectTo(path));
    EXPECT_EQ(Director::loadCoverThumbnail(path).toImage().pixelColor(1, 1), QColor(Qt::blue));

    d.setPlayheadAt(4, true, false);
    ASSERT_EQ(d.thumbnails.count(4), 0u);
    ASSERT_TRUE(d.saveProjectTo(path));
    EXPECT_EQ(Director::loadCoverThumbnail(path).toImage().pixelColor(1, 1), QColor(Qt::green));
}

// A clip edit opened on a scene that kept no thumbnails: a save writes none of the clip's and no
// cover, and its reel is the scene's six frames drawn at the scene's own size.
TEST(OpenedThumbnails, ASaveDuringAClipEditOfASceneWithoutThumbnailsDrawsTheScenesReel)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    for (int key : {0, 5})
        d.layers[0].frames[key] = vktest::frameOf({vktest::inkFigure(7, 1)});
    d.activeLayer = 0;
    rig.viewer.setSceneSize(640, 480);
    d.thumbnails.clear();
    d.createBlankClipCommand();
    ASSERT_TRUE(d.editingClip);
    ASSERT_FALSE(d.thumbnails.empty()) << "the clip's key has a thumbnail of its own";
    rig.viewer.renderedFrames.clear();
    rig.viewer.renderedSizes.clear();
    const QString path = vktest::testTempDir() + QStringLiteral("/clip_edit_no_thumbnails.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));

    EXPECT_TRUE(Director::loadCoverThumbnail(path).isNull());
    EXPECT_EQ(Director::decodeProjectSceneXml(path, nullptr).indexOf("<Thumbnails>"), -1);
    EXPECT_EQ(Director::loadPreviewFrameImages(path, 10).size(), 6u);
    EXPECT_EQ(sortedRenders(rig), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (const QSize& size : rig.viewer.renderedSizes)
        EXPECT_EQ(size, QSize(640, 480));
    EXPECT_TRUE(d.editingClip);
}
