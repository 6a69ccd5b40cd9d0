/*
 * Checks how the store builds capture paths from its root, creates its folders, and writes and
 * reads its XML block of root and camera position. The root is kept with one trailing slash, and
 * the paths and the written block both rely on that form. Reading goes through a helper that
 * presets a root, which shows what a block leaves untouched. The camera position is held between 0
 * and ten million however it arrives.
 */
#include "stopmotion/capture_store.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

TEST(CaptureStore, RootAndPaths)
{
    CaptureStore store;
    store.setRootPath("/tmp/caps");
    EXPECT_EQ(store.rootPath, "/tmp/caps/");
    store.setRootPath("/tmp/caps/");
    EXPECT_EQ(store.rootPath, "/tmp/caps/");
    // An empty root stays empty; adding the slash here would turn it into "/", the top of the file
    // system.
    store.setRootPath(QString());
    EXPECT_EQ(store.rootPath, QString());

    store.setRootPath("/p/caps/");
    EXPECT_EQ(store.pathFor("stopmo_0003.jpg", CaptureStore::Thumbs),
              "/p/caps/Thumbs/stopmo_0003.jpg");
    EXPECT_EQ(store.pathFor("stopmo_0003.jpg", CaptureStore::FullRes),
              "/p/caps/FullRes/stopmo_0003.jpg");
    // A value outside the enum falls back to the Images folder.
    EXPECT_EQ(store.pathFor("stopmo_0003.jpg", static_cast<CaptureStore::Variant>(7)),
              "/p/caps/Images/stopmo_0003.jpg");

    store.setCameraAtAbs(-4);
    EXPECT_EQ(store.cameraAtAbs, 0);
    // Moved off 0 first, otherwise the check after clear would pass even if clear left the camera
    // alone.
    store.setCameraAtAbs(12);
    store.clear();
    EXPECT_EQ(store.cameraAtAbs, 0);
    EXPECT_TRUE(store.rootPath.isEmpty());
}

TEST(CaptureStore, MakesItsFolders)
{
    CaptureStore store;
    // Without a root there is nowhere to create folders, so the call reports failure.
    EXPECT_FALSE(store.ensureFolders());
    // Two levels deep, so the parent folder has to be made as well.
    const QString root = QDir(vktest::testTempDir()).filePath("project/caps");
    store.setRootPath(root);
    ASSERT_TRUE(store.ensureFolders());
    // Sorted by name, so the comparison does not depend on the order in which the folders were
    // made.
    EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"FullRes", "Images", "LiveView", "Tests", "TestsThumbs", "Thumbs"}));
}

namespace {

void readBlock(CaptureStore& store, const QString& xml)
{
    // Set before reading, so a block without a Root element must leave "/kept/" in place.
    store.setRootPath("/kept/");
    QXmlStreamReader reader(xml);
    // readRefsXml expects the reader to stand on the block's own start element already.
    reader.readNextStartElement();
    EXPECT_TRUE(store.readRefsXml(reader));
}

} // namespace

TEST(CaptureStore, RefsBlockReadsBackAndOlderForms)
{
    CaptureStore written;
    written.setRootPath("/a b/caps");
    written.setCameraAtAbs(17);
    QString xml;
    QXmlStreamWriter writer(&xml);
    written.writeRefsXml(writer);
    EXPECT_EQ(xml, "<StopMotionCaptures><Root>/a b/caps/</Root><CameraAt>17</CameraAt>"
                   "</StopMotionCaptures>");
    CaptureStore read;
    readBlock(read, xml);
    EXPECT_EQ(read.rootPath, "/a b/caps/");
    EXPECT_EQ(read.cameraAtAbs, 17);

    // In the older form the camera lands at AbsFrame plus HoldFrames of the last capture, a
    // missing hold counting as 1: the captures 0 + 2 and 5 + 1 give 6. A capture without AbsFrame
    // leaves the camera at 0, unknown elements are skipped with their children, and text that is
    // no number reads as 0.
    const struct
    {
        const char* xml;
        const char* root;
        int camera;
    } cases[] = {
        {"<StopMotionCaptures><CameraAt>-3</CameraAt></StopMotionCaptures>", "/kept/", 0},
        {"<StopMotionCaptures><CameraAt>x</CameraAt><Root>/r</Root></StopMotionCaptures>", "/r/",
         0},
        // Without "CameraAt" the camera goes after the last of the older capture elements.
        {"<StopMotionCaptures><Capture><AbsFrame>0</AbsFrame><HoldFrames>2</HoldFrames></Capture>"
         "<Capture><AbsFrame>5</AbsFrame></Capture><Other><x/></Other></StopMotionCaptures>",
         "/kept/", 6},
        {"<StopMotionCaptures><Capture><HoldFrames>9</HoldFrames></Capture></StopMotionCaptures>",
         "/kept/", 0},
        // The camera stays within the frames a document's keys may take (ten million), so that
        // the frame arithmetic after it cannot overflow.
        {"<StopMotionCaptures><Capture><AbsFrame>2147483647</AbsFrame><HoldFrames>9</HoldFrames>"
         "</Capture></StopMotionCaptures>",
         "/kept/", 10000000},
        {"<StopMotionCaptures><CameraAt>2147483647</CameraAt></StopMotionCaptures>", "/kept/",
         10000000},
        {"<StopMotionCaptures><CameraAt>10000000</CameraAt></StopMotionCaptures>", "/kept/",
         10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        CaptureStore store;
        readBlock(store, QString::fromUtf8(c.xml));
        EXPECT_EQ(store.rootPath, QString::fromUtf8(c.root));
        EXPECT_EQ(store.cameraAtAbs, c.camera);
    }
}
