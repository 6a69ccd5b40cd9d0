// A selection turned into a picture through the canvas's own drawing: the figures keep their order
// (the later one over the earlier), and what they leave uncovered stays transparent.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <cmath>

class SelectionToPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        d.setViewer(&viewer);
        viewer.resize(400, 300);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.images.clear();
        d.imageGroups.clear();
    }
    void TearDown() override { d.setViewer(nullptr); }

    static QImage solid(const QColor& colour)
    {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(SelectionToPicture, TheLaterFigureIsDrawnOverTheEarlierOne)
{
    // Each picture hangs from its point by the middle of its top edge: red covers x -10..10,
    // y 0..20; blue x 0..20, y 10..30. They overlap in x 0..10, y 10..20.
    d.imageDragged(solid(Qt::red), QPointF(0, 0));
    d.imageDragged(solid(Qt::blue), QPointF(10, 10));
    Frame& key = d.layers[0].frames[0];
    ASSERT_EQ(key.figures.size(), 2u);
    QRectF bounds;
    for (const Figure& figure : std::as_const(key.figures))
        bounds =
            bounds.united(Utilities::instance().getBoundingBox(figure, Utilities::Geometry).rect);
    d.selectedFigures = {key.figures[1].id, key.figures[0].id};
    d.convertSelectionToImage(false);

    ASSERT_EQ(key.figures.size(), 1u);
    ASSERT_EQ(d.images.size(), 3u);
    const QImage picture = d.images.back().pixmap.toImage();
    ASSERT_EQ(picture.width(), int(std::ceil(2 * bounds.width())));
    // Scene point to picture pixel: twice the offset from the bounds' corner.
    const auto at = [&](double x, double y) {
        return picture.pixelColor(int((x - bounds.x()) * 2), int((y - bounds.y()) * 2));
    };
    const QColor red = at(-5, 5);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.blue(), 50);
    const QColor overlap = at(5, 15);
    EXPECT_GT(overlap.blue(), 200) << "blue, the later figure, is on top";
    EXPECT_LT(overlap.red(), 50);
    // The bounds measure the figures' bones (x -5..15, y -5..35 here), so the sample points lie
    // inside them.
    ASSERT_TRUE(bounds.contains(12, 5) && bounds.contains(-3, -3));
    EXPECT_EQ(at(12, 5).alpha(), 0) << "nothing drawn there";
    EXPECT_EQ(at(-3, -3).alpha(), 0);
}

// A picture made from the same drawing again is the picture already stored; a drawing of the same
// size that looks different is a picture of its own.
TEST_F(SelectionToPicture, TheSameDrawingTwiceSharesOnePictureAnotherOfItsSizeDoesNot)
{
    const auto convertPictureOf = [this](const QColor& colour) {
        d.imageDragged(solid(colour), QPointF(0, 0));
        Frame& key = d.layers[0].frames[0];
        d.selectedFigures = {key.figures.back().id};
        d.convertSelectionToImage(false);
    };
    convertPictureOf(Qt::red);
    ASSERT_EQ(d.images.size(), 2u) << "the dragged picture and the converted one";
    const int firstConverted = d.images.back().ImageId;
    Undo::instance().undoIt();
    Frame& key = d.layers[0].frames[0];
    ASSERT_EQ(key.figures.size(), 1u);
    d.selectedFigures = {key.figures.back().id};
    d.convertSelectionToImage(false);
    EXPECT_EQ(d.images.size(), 2u) << "the same drawing is stored once";
    ASSERT_EQ(key.figures.size(), 1u);
    const int group = d.getImageGroupPosition(key.figures[0].segments[0].imageGroupId);
    ASSERT_GE(group, 0);
    EXPECT_EQ(d.imageGroups[std::size_t(group)].ImageIds, std::vector<int>{firstConverted});

    // Blue in the same place, the same size: another picture.
    convertPictureOf(Qt::blue);
    EXPECT_EQ(d.images.size(), 4u) << "the blue picture and the picture made of it";
}
