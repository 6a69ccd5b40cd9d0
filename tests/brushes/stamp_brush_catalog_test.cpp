/*
 * Checks how a brush index leads to a picker tab and how a tab key leads back to brushes. Three
 * questions are put to StampBrushCatalog side by side: the tab a brush opens in, whether a brush
 * matches a given key, and which brushes a tab lists. Their answers may differ for the same brush,
 * so the tests ask them separately. Stamps and tiles made here go into the registry behind
 * BrushTextures, and the catalogue reads them from there. The exact lists expected below therefore
 * hold only while no other registrations are present.
 */
#include "brushes/stamp_brush_catalog.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A new QPixmap of a given size starts with undefined pixels, so the fill gives it definite
// content. The picture itself plays no part in these checks, which look at indices, names and
// folders.
QPixmap catalogTip()
{
    QPixmap tip(8, 8);
    tip.fill(Qt::white);
    return tip;
}

// Looks in the tab's list instead of asking indexMatchesTabKey, since a brush can match a tab that
// does not list it. The list is held in a local so that begin() and end() belong to the same
// vector.
bool catalogLists(const QString& key, int index)
{
    const std::vector<int> listed = StampBrushCatalog::indicesForTabKey(key);
    return std::find(listed.begin(), listed.end(), index) != listed.end();
}

// There is no "builtin:3" here: the numbering has a gap, and that key is expected to list nothing.
const QStringList kBuiltinKeys = {"builtin:0", "builtin:1", "builtin:2", "builtin:4"};

} // namespace

TEST(StampBrushCatalogTest, BuiltInBrushesTakeTheirCategoryTabs)
{
    struct Case
    {
        int index;
        const char* key;
    };
    // 100..110 follow the category table of the generated stamps; later generated stamps and
    // everything outside the stamp range take the ink tab, 1..49 the tile tab.
    const Case cases[] = {
        {0, "builtin:0"},   {52, "builtin:0"},  {50, "builtin:0"},  {99, "builtin:0"},
        {5, "builtin:1"},   {1, "builtin:1"},   {49, "builtin:1"},  {-3, "builtin:0"},
        {100, "builtin:2"}, {101, "builtin:0"}, {102, "builtin:4"}, {103, "builtin:2"},
        {104, "builtin:4"}, {105, "builtin:2"}, {106, "builtin:4"}, {107, "builtin:4"},
        {108, "builtin:4"}, {109, "builtin:2"}, {110, "builtin:2"}, {111, "builtin:0"},
        {112, "builtin:0"},
    };
    // The tab a built-in brush opens in must also be one it matches. The index is streamed because
    // all cases share the same two source lines.
    for (const Case& c : cases) {
        EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(c.index), QString::fromLatin1(c.key))
            << c.index;
        EXPECT_TRUE(StampBrushCatalog::indexMatchesTabKey(c.index, QString::fromLatin1(c.key)))
            << c.index;
    }
    EXPECT_EQ(StampBrushCatalog::displayName(0), QStringLiteral("Ink"));
    EXPECT_EQ(StampBrushCatalog::displayName(5), QStringLiteral("Stripes"));
    EXPECT_EQ(StampBrushCatalog::displayName(100), QStringLiteral("Foliage"));
}

// Listing is narrower than matching: 49 matches "builtin:1" in the test above, yet that tab's list
// stops at 8, and 107 matches "builtin:4" without being listed.
TEST(StampBrushCatalogTest, BuiltInTabsListListedBrushesInListOrder)
{
    // Ink Splat (101), Charcoal (107), Tracks (111) and Charcoal2 (112) are not offered.
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("builtin:0"), (std::vector<int>{0, 50, 51, 52}));
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("builtin:1"),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("builtin:2"),
              (std::vector<int>{100, 103, 105, 109, 110}));
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("builtin:4"),
              (std::vector<int>{102, 104, 106, 108}));
    // Built-in keys are compared with regard to case, so "Builtin:0" lists nothing. "custom" is
    // empty as long as no user or project stamp is registered.
    for (const char* key : {"favorites", "custom", "builtin:3", "Builtin:0", "other", ""})
        EXPECT_TRUE(StampBrushCatalog::indicesForTabKey(QString::fromLatin1(key)).empty()) << key;
}

TEST(StampBrushCatalogTest, UserStampsAndTilesAndProjectStamps)
{
    const int user =
        BrushTextures::registerUserStampVariants({catalogTip()}, -1, QStringLiteral("Leaf"));
    const int userTile =
        BrushTextures::registerUserTile(catalogTip(), -1, QStringLiteral("Cloth"), 8, 8, false);
    // The built-in stamps end at 112. A lower index would make the checks below speak about a
    // built-in brush, so the test stops here.
    ASSERT_GE(user, 113);
    ASSERT_GE(userTile, BrushTextures::kFirstTileIndex);

    // Without a project, "custom" is exactly the user stamps.
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("custom"), (std::vector<int>{user}));
    EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(user), QStringLiteral("custom"));
    EXPECT_EQ(StampBrushCatalog::displayName(user), QStringLiteral("Leaf"));
    for (const QString& key : kBuiltinKeys) {
        EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(user, key)) << key.toStdString();
        EXPECT_FALSE(catalogLists(key, user)) << key.toStdString();
    }

    // A user tile would open in the tile tab, but no tab offers it.
    EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(userTile), QStringLiteral("builtin:1"));
    for (const QString& key : kBuiltinKeys + QStringList{"custom", "favorites"})
        EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(userTile, key)) << key.toStdString();
    EXPECT_FALSE(catalogLists("builtin:1", userTile));
    EXPECT_EQ(StampBrushCatalog::displayName(userTile), QStringLiteral("Cloth"));

    // The index is reserved first and then handed in; registration must give back that same index
    // and not pick another.
    const int project = BrushTextures::allocateNextStampBrushIndex();
    ASSERT_EQ(BrushTextures::registerProjectStampVariants({catalogTip()}, project,
                                                          QStringLiteral("Carried")),
              project);
    // A project stamp belongs to two tabs: it is listed in "custom" after the user stamp and also
    // in the ink tab, which is the one it opens in.
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("custom"), (std::vector<int>{user, project}));
    EXPECT_TRUE(StampBrushCatalog::indexMatchesTabKey(project, "custom"));
    EXPECT_TRUE(StampBrushCatalog::indexMatchesTabKey(project, "builtin:0"));
    EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(project), QStringLiteral("builtin:0"));
    EXPECT_TRUE(catalogLists("builtin:0", project));
    EXPECT_EQ(StampBrushCatalog::displayName(project), QStringLiteral("Carried"));
}

TEST(StampBrushCatalogTest, ShippedStampsFollowTheirFolders)
{
    // The folder is given in lower case with spaces around it and still lands in "builtin:2", so
    // folder names are trimmed and compared without case.
    const int nature = BrushTextures::registerBundledStampVariants(
        {catalogTip()}, QStringLiteral("Fern"), QStringLiteral(" nature "), QStringLiteral("fern"));
    const int charcoal = BrushTextures::registerBundledStampVariants(
        {catalogTip()}, QStringLiteral("Stick"), QStringLiteral("Charcoal"), QStringLiteral("st"));
    const int tile = BrushTextures::registerBundledTile(catalogTip(), QStringLiteral("Canvas"),
                                                        QStringLiteral("Paper"), 8, 8, false,
                                                        QStringLiteral("canvas"));
    ASSERT_GE(nature, 113);
    ASSERT_GE(charcoal, 113);
    ASSERT_GE(tile, BrushTextures::kFirstTileIndex);

    EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(nature), QStringLiteral("builtin:2"));
    EXPECT_TRUE(catalogLists("builtin:2", nature));
    EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(nature, "builtin:0"));
    // A "bundled:" key compares folders only, whatever tab the folder opens in.
    EXPECT_TRUE(StampBrushCatalog::indexMatchesTabKey(nature, "bundled:Nature"));

    // A folder without a built-in tab gets a tab of its own, although a built-in brush is also
    // called Charcoal. The key keeps the folder's registered spelling.
    EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(charcoal),
              QStringLiteral("bundled:Charcoal"));
    EXPECT_TRUE(StampBrushCatalog::indexMatchesTabKey(charcoal, "bundled: charcoal "));
    EXPECT_TRUE(StampBrushCatalog::indexMatchesTabKey(charcoal, "bundled:CHARCOAL"));
    // The whole folder name has to agree; a prefix is not enough.
    EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(charcoal, "bundled:Char"));
    EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(charcoal, "builtin:0"));
    EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(charcoal, "custom"));
    EXPECT_EQ(StampBrushCatalog::indicesForTabKey("bundled:charcoal"),
              (std::vector<int>{charcoal}));
    EXPECT_EQ(StampBrushCatalog::displayName(charcoal), QStringLiteral("Stick"));

    // A shipped tile is a brush of its folder's tab too; a built-in brush never is.
    EXPECT_EQ(StampBrushCatalog::categoryTabKeyForIndex(tile), QStringLiteral("bundled:Paper"));
    EXPECT_TRUE(catalogLists("bundled:paper", tile));
    EXPECT_FALSE(StampBrushCatalog::indexMatchesTabKey(5, "bundled:Paper"));
    EXPECT_EQ(StampBrushCatalog::displayName(tile), QStringLiteral("Canvas"));
    EXPECT_TRUE(StampBrushCatalog::indicesForTabKey("favorites").empty());
}
