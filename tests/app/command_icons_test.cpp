/*
 * Draws command icons at 20 x 20 and judges them by pixel opacity alone, as summed ink or as the
 * bottom-right pixel.
 */
#include "app/command_icons.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

bool hasVariantCorner(const QIcon& icon)
{
    const QImage image = icon.pixmap(20, 20).toImage();
    // The size is compared first, so a null or smaller image gives false and pixel (19, 19) is
    // never read out of range.
    return image.size() == QSize(20, 20) && qAlpha(image.pixel(19, 19)) > 0;
}

} // namespace

TEST(CommandIcons, DotHandleIconsShrinkWithTheSizeMode)
{
    // Ink of the four dots (summed opacity): normal dots hold the most, tiny ones the least,
    // and an unknown mode draws normal dots.
    auto coverage = [](int mode) {
        const QImage image = makeDotHandlesIcon(mode, false).pixmap(20, 20).toImage();
        // At most 20 x 20 x 255 = 102000, well within an int.
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                covered += qAlpha(image.pixel(x, y));
        return covered;
    };
    EXPECT_GT(coverage(0), coverage(1));
    EXPECT_GT(coverage(1), coverage(2));
    // Without this, a blank icon for mode 2 would still pass the comparison above.
    EXPECT_GT(coverage(2), 0);
    EXPECT_EQ(coverage(7), coverage(0));
    EXPECT_TRUE(hasVariantCorner(makeDotHandlesIcon(0, true)));
    EXPECT_FALSE(hasVariantCorner(makeDotHandlesIcon(0, false)));
}

TEST(CommandIcons, ShapeIconsCarryTheCornerOnlyInTheirToolBarForm)
{
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_TRUE(hasVariantCorner(makeShapeToolIcon(nullptr, kind, true))) << kind;
        // Shows that the corner pixel comes from the flag and not from the shape's own drawing.
        EXPECT_FALSE(hasVariantCorner(makeShapeToolIcon(nullptr, kind, false))) << kind;
    }
}
