/*
 * Pins the value behaviour of RenderItem: what a fresh item holds, that copies and assignments do
 * not follow later edits, and how mapToCanvas places a local point using center and angle.
 */
#include "model/render_item.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(RenderItemTest, Defaults)
{
    const RenderItem item;
    EXPECT_EQ(item.startPoint, QPointF(-1, -1));
    EXPECT_EQ(item.endPoint, QPointF(0, 0));
    EXPECT_TRUE(item.strokedPath.isEmpty());
    EXPECT_TRUE(item.filledPath.isEmpty());
    EXPECT_FALSE(item.hasBrushOutline);
    EXPECT_FALSE(item.hasStampCenterline);
    EXPECT_TRUE(item.stampCenterline.empty());
    EXPECT_FALSE(item.rubberChain);
}

TEST(RenderItemTest, CopiesAreIndependent)
{
    RenderItem item;
    for (int i = 0; i < 12; ++i)
        item.stampCenterline.push_back(StampCenterlineSample{QPointF(i, 0), 2.0});
    item.hasStampCenterline = true;
    item.strokedPath.lineTo(10, 10);
    item.radius = 4.0;

    RenderItem copy(item);
    ASSERT_EQ(copy.stampCenterline.size(), 12u);
    copy.stampCenterline[3].width = 9.0;
    copy.stampCenterline.pop_back();
    // The copy has lost a sample and had sample 3 widened, so a shared buffer would show up here.
    EXPECT_EQ(item.stampCenterline.size(), 12u);
    EXPECT_EQ(item.stampCenterline[3].width, 2.0);
    EXPECT_EQ(copy.strokedPath, item.strokedPath);

    RenderItem assigned;
    assigned = item;
    EXPECT_EQ(assigned.radius, 4.0);
    EXPECT_TRUE(assigned.hasStampCenterline);
    EXPECT_EQ(assigned.stampCenterline.size(), 12u);

    RenderItem& self = assigned;
    // An operator= that released its storage before reading the source would lose the twelve
    // samples here.
    assigned = self;
    EXPECT_EQ(assigned.stampCenterline.size(), 12u);
    EXPECT_EQ(assigned.strokedPath, item.strokedPath);
}

TEST(RenderItemTest, LocalPathsArePlacedAtTheCentreAndTurned)
{
    RenderItem item;
    item.center = QPointF(10, 20);
    item.angle = 90.0;
    // Turning (1, 0) by 90 degrees gives (0, 1), and adding the centre gives (10, 21); the
    // tolerance absorbs rounding in the rotation.
    const QPointF p = item.mapToCanvas(QPointF(1, 0));
    EXPECT_NEAR(p.x(), 10.0, 1e-12);
    EXPECT_NEAR(p.y(), 21.0, 1e-12);

    const RenderItem canvas;
    EXPECT_EQ(RenderItem().mapToCanvas(QPointF(3, 4)), QPointF(3, 4));
    EXPECT_TRUE(canvas.localToCanvas().isIdentity());
}
