// Icons of library items drawn by the canvas under Xvfb, compared with pictures kept with the
// tests: a stick figure on three keys (count badge) and one instance of a clip (clip badge).
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "panels/library.h"
#include "panels/library_item.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct LibraryIconGolden : ::testing::Test
{
    Director& d = Director::instance();
    Viewer viewer;
    Library library;

    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.setViewer(&viewer);
        viewer.setSceneSize(400, 300);
        viewer.resize(400, 300);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        ASSERT_TRUE(viewer.ensureOffscreenGlReady());
        library.setViewer(&viewer);
    }
    void TearDown() override { d.setViewer(nullptr); }

    QImage iconOf(LibraryItemContent content)
    {
        auto* tile = new LibraryItem(&library);
        static_cast<LibraryItemContent&>(*tile) = std::move(content);
        tile->setPath(QStringLiteral("/golden/item.vklib"));
        EXPECT_TRUE(library.addFigure(tile, false));
        return tile->getIcon().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Within a few levels per channel on all but a few pixels: the software renderer's
    // antialiasing may differ slightly from one Mesa release to the next.
    void expectMatches(const QImage& image, const QString& name)
    {
        image.save(vktest::artefactPath(name));
        const QImage golden(vktest::fixturePath(QStringLiteral("library/") + name));
        ASSERT_FALSE(golden.isNull())
            << "no golden picture; this run's is at " << vktest::artefactPath(name).toStdString();
        ASSERT_EQ(golden.size(), image.size());
        const QImage expected = golden.convertToFormat(QImage::Format_RGB32);
        int off = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                    std::abs(qBlue(a) - qBlue(b)) > 24)
                    ++off;
            }
        EXPECT_LE(off, image.width() * image.height() / 100) << name.toStdString();
    }
};

Figure stick(int id)
{
    Figure figure = Utilities::instance().makeVrel();
    figure.id = id;
    figure.setLocation(QPointF(200, 150));
    return figure;
}

} // namespace

TEST_F(LibraryIconGolden, AFigureOnThreeKeys)
{
    LibraryItemContent item;
    for (int k = 0; k < 3; ++k) {
        Frame frame;
        frame.figures.push_back(stick(1));
        item.frames.push_back(frame);
    }
    expectMatches(iconOf(item), QStringLiteral("icon_three_keys.png"));
}

TEST_F(LibraryIconGolden, OneInstanceOfAClip)
{
    LibraryItemContent item;
    Group clip;
    clip.id = 9;
    clip.layers.assign(1, Layer());
    for (int key : {0, 23}) {
        Frame pose;
        pose.figures.push_back(stick(50 + key));
        clip.layers[0].frames[key] = pose;
    }
    Figure instance;
    instance.id = 1;
    Segment shown;
    shown.id = 1;
    shown.location = QPointF(0, 40);
    shown.setLengthAndAngle();
    shown.segGroupId = 9;
    instance.segments.push_back(shown);
    Frame frame;
    frame.figures.push_back(instance);
    item.frames.push_back(frame);
    item.groups.push_back(clip);
    expectMatches(iconOf(item), QStringLiteral("icon_clip.png"));
}

namespace {

// A clip whose one pose is a thick stick of `color`.
Group colouredClip(int id, const QColor& color)
{
    Group clip;
    clip.id = id;
    clip.length = 300;
    clip.width = 300;
    clip.handleStart = QPointF(0.5, 0.0);
    clip.handleEnd = QPointF(0.5, 1.0);
    clip.layers.assign(1, Layer());
    Figure pose = stick(70);
    pose.setColor(color);
    pose.thickness = 30.0;
    for (Segment& segment : pose.segments)
        segment.setColor(color);
    clip.layers[0].frames[0].figures.push_back(pose);
    return clip;
}

int pixelsNear(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60 &&
                std::abs(c.blue() - color.blue()) < 60)
                ++n;
        }
    return n;
}

} // namespace

// An item from another project shows the parts of the clip it holds: whether the open scene has
// no clip of that id or a different clip under it, the icon shows the item's own red clip and
// never the scene's green one. The figure shows the clip beside a bone of its own, so the icon
// draws the clip instance rather than the clip alone.
TEST_F(LibraryIconGolden, AnItemIsDrawnWithItsOwnClipsNotTheScenes)
{
    const QColor red(230, 20, 20);
    const QColor green(20, 200, 20);
    LibraryItemContent item;
    Figure instance = stick(1);
    ASSERT_FALSE(instance.segments.empty());
    Segment shown = instance.segments.front();
    shown.id = 99;
    shown.segGroupId = 9;
    instance.segments.push_back(shown);
    Frame frame;
    frame.figures.push_back(instance);
    item.frames.push_back(frame);
    item.groups.push_back(colouredClip(9, red));
    ASSERT_FALSE(item.showsSingleClipInstance());

    for (const bool sceneHasOther : {false, true}) {
        SCOPED_TRACE(sceneHasOther ? "the scene's clip 9 is another" : "the scene has no clips");
        d.groups.clear();
        if (sceneHasOther)
            d.groups.push_back(colouredClip(9, green));
        const std::vector<Group> sceneClips = d.groups;
        const QImage icon = iconOf(item);
        icon.save(vktest::artefactPath(sceneHasOther ? QStringLiteral("icon_own_clip_other.png")
                                                     : QStringLiteral("icon_own_clip_none.png")));
        EXPECT_GT(pixelsNear(icon, red), 50);
        EXPECT_EQ(pixelsNear(icon, green), 0);
        // The scene keeps its own clips.
        ASSERT_EQ(d.groups.size(), sceneClips.size());
        if (sceneHasOther) {
            EXPECT_EQ(d.groups[0].id, 9);
            EXPECT_EQ(d.groups[0].layers[0].frames[0].figures[0].getColor(), green);
        }
    }
    d.groups.clear();
}

// A clip bent along a rubber limb is as wide in the icon as the same clip on a rigid limb: the
// figure is shrunk to the icon once, not once more through the limb's width.
TEST_F(LibraryIconGolden, AClipOnARubberLimbIsShrunkOnce)
{
    const QColor red(230, 20, 20);
    int counts[2] = {0, 0};
    for (const bool rubber : {false, true}) {
        SCOPED_TRACE(rubber ? "rubber" : "rigid");
        LibraryItemContent item;
        Figure instance = stick(1);
        ASSERT_FALSE(instance.segments.empty());
        Segment shown = instance.segments.front();
        shown.id = 99;
        shown.segGroupId = 9;
        shown.rubber = rubber;
        shown.bendy = rubber;
        instance.segments.push_back(shown);
        Frame frame;
        frame.figures.push_back(instance);
        item.frames.push_back(frame);
        item.groups.push_back(colouredClip(9, red));
        d.groups.clear();
        const QImage icon = iconOf(item);
        icon.save(vktest::artefactPath(rubber ? QStringLiteral("icon_clip_rubber.png")
                                              : QStringLiteral("icon_clip_rigid.png")));
        counts[rubber ? 1 : 0] = pixelsNear(icon, red);
    }
    ASSERT_GT(counts[0], 50);
    EXPECT_NEAR(double(counts[1]) / counts[0], 1.0, 0.1) << counts[1] << " of " << counts[0];
    d.groups.clear();
}
