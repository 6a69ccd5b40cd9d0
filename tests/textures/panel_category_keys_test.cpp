/*
 * Checks how folder names of brushes and fills turn into the keys and labels of panel tabs, and
 * that the panel icons have paint in the expected places. Folders are registered into shared lists
 * from which the ordered tab keys are built, so those lists must be emptied between tests. Icons
 * are drawn to a 16 by 16 image and judged by single pixels or by sums of alpha.
 */
#include "textures/panel_category_keys.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// Initialising this constant hands the reset to the shared test support before main runs. Without
// it "wet_media" from the first test would show up in the tab list that the second one compares
// exactly.
const bool g_panelKeysResetRegistered = [] {
    vktest::addSingletonReset([] { PanelCategoryKeys::resetRegisteredFolders(); });
    return true;
}();

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// QRect's bottom and right are the last row and column inside it, hence the inclusive loops:
// QRect(11, 1, 4, 4) covers x 11 to 14 and y 1 to 4.
int alphaIn(const QImage& image, const QRect& area)
{
    int sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qAlpha(image.pixel(x, y));
    }
    return sum;
}

} // namespace

using K = PanelCategoryKeys;

TEST(PanelCategoryKeys, BuiltInBrushFoldersGetNoTabOfTheirOwn)
{
    const struct
    {
        const char* folder;
        const char* key;
    } cases[] = {
        {"Ink", "builtin:0"},  {"  standard ", "builtin:0"}, {"TEXTURE", "builtin:4"},
        {"tile", "builtin:1"}, {"Nature", "builtin:2"},      {" wet_media ", "bundled:wet_media"},
    };
    // Names are matched without regard to case and outer blanks. A folder that belongs to a
    // built-in category adds no tab, so the six calls leave one new tab.
    for (const auto& c : cases) {
        K::registerBrushFolder(c.folder);
        EXPECT_EQ(K::brushTabKeyForFolder(c.folder), c.key) << c.folder;
    }
    EXPECT_EQ(K::brushPanelTabKeys(),
              (QStringList{"favorites", "builtin:0", "builtin:1", "builtin:2", "builtin:4",
                           "bundled:wet_media", "custom"}));
    EXPECT_EQ(K::displayLabelForBrushTabKey("bundled:wet_media"), "Wet media");
}

TEST(PanelCategoryKeys, ShippedFoldersAreUniqueAndSorted)
{
    K::registerBrushFolder("Grunge");
    // A repeated name is dropped whatever its case or outer blanks, and the first spelling stays:
    // "Grunge" here and "paper" below. A blank name is ignored.
    K::registerBrushFolder("grunge ");
    K::registerBrushFolder("zeta");
    K::registerBrushFolder("Alpha");
    K::registerBrushFolder("   ");
    EXPECT_EQ(K::brushPanelTabKeys(),
              (QStringList{"favorites", "builtin:0", "builtin:1", "builtin:2", "builtin:4",
                           "bundled:Alpha", "bundled:Grunge", "bundled:zeta", "custom"}));

    K::registerFillFolder("paper");
    K::registerFillFolder(" Canvas");
    K::registerFillFolder("PAPER");
    K::registerFillFolder("ink"); // fills have no built-in folders
    EXPECT_EQ(K::fillPanelTabKeys(), (QStringList{"favorites", "builtin", "bundled:Canvas",
                                                  "bundled:ink", "bundled:paper", "custom"}));
    EXPECT_EQ(K::fillTabKeyForFolder(" Canvas "), "bundled:Canvas");
}

TEST(PanelCategoryKeys, KeysAndTheirLabels)
{
    const struct
    {
        const char* key;
        int category;
        const char* label;
    } brushKeys[] = {
        {"builtin:9", 5, "builtin:9"},     {"builtin:x", 0, "Ink"},
        {"builtin:3", 3, "Texture"},       {"builtin:-2", 0, "Ink"},
        {"custom", 0, "Custom"},           {"Bundled:Foo", 0, "Bundled:Foo"},
        {"favorites", 0, "★ Favs"},        {"bundled:old_oil", 0, "Old oil"},
        {"builtin:99999999999", 0, "Ink"},
    };
    // A number past the last category is held at 5 and a negative one at 0. Text that is no
    // number, or a number too large for an int, also gives 0, as do keys of other kinds. The
    // labels differ: "builtin:9" is shown as it stands, "builtin:-2" as "Ink".
    for (const auto& c : brushKeys) {
        EXPECT_EQ(K::builtInCategoryForBrushTabKey(c.key), c.category) << c.key;
        EXPECT_EQ(K::displayLabelForBrushTabKey(c.key), QString::fromUtf8(c.label)) << c.key;
    }
    EXPECT_FALSE(K::isBundledBrushTabKey("Bundled:Foo"));
    EXPECT_TRUE(K::bundledFolderForBrushTabKey("Bundled:Foo").isNull());
    EXPECT_EQ(K::bundledFolderForFillTabKey("bundled: pad "), " pad ");

    EXPECT_EQ(K::displayLabelForFillTabKey("builtin"), "Built-in");
    EXPECT_EQ(K::displayLabelForFillTabKey("builtin:1"), "builtin:1");
    EXPECT_TRUE(K::isSpecialFillTabKey("builtin"));
    EXPECT_FALSE(K::isSpecialBrushTabKey("builtin"));
    EXPECT_TRUE(K::isSpecialBrushTabKey("favorites"));
    EXPECT_TRUE(K::folderKeysEqual(" Ink", "iNK "));
    EXPECT_FALSE(K::builtInBrushCategoryForFolder("inks").has_value());

    // No fill texture is a user tile or a shipped one yet.
    EXPECT_EQ(K::fillTabKeyForTextureIndex(5001), "builtin");
}

TEST(PanelIcons, IconsArePaintedWhereTheyShouldBe)
{
    const QImage menu = iconImage(PanelIcons::menu());
    ASSERT_EQ(menu.size(), QSize(16, 16));
    EXPECT_GT(qAlpha(menu.pixel(8, 8)), 100);
    EXPECT_EQ(QColor(menu.pixel(8, 8)).rgb() & 0xffffff, QColor(215, 215, 215).rgb() & 0xffffff);
    EXPECT_EQ(qAlpha(menu.pixel(8, 6)), 0);
    EXPECT_EQ(qAlpha(menu.pixel(0, 8)), 0);

    // The refresh arc leaves a gap on the right between -45 and 25 degrees.
    const QImage refresh = iconImage(PanelIcons::refresh());
    // Seen from the middle of the image, this pixel lies to the right and about 15 degrees below
    // the horizontal, inside the gap. The next two lie at the left and the top, on the arc.
    EXPECT_EQ(qAlpha(refresh.pixel(13, 9)), 0);
    EXPECT_GT(qAlpha(refresh.pixel(2, 8)), 0);
    EXPECT_GT(qAlpha(refresh.pixel(8, 2)), 0);

    // Docked, the arrowhead sits at the outer end, top right; floating, at the box.
    const QImage docked = iconImage(PanelIcons::dockFloat(true));
    const QImage floating = iconImage(PanelIcons::dockFloat(false));
    const QRect outer(11, 1, 4, 4);
    const QRect inner(8, 5, 3, 3);
    // Sums over an area are compared between the two icons, so the test does not hang on how
    // single edge pixels are smoothed.
    EXPECT_GT(alphaIn(docked, outer), alphaIn(floating, outer));
    EXPECT_GT(alphaIn(floating, inner), alphaIn(docked, inner));
}
