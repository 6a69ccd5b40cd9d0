// Icons of library items drawn by the canvas under Xvfb, compared with pictures kept with the
// tests: a stick figure on three keys (count badge) and one instance of a clip (clip badge).
#include "common/test_support.h"
#include "director/director.h"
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
