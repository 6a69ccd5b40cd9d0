// The brush texture registry: one index space, its kind tests, lists, names, reference ids,
// registration and removal. Every test starts from a fresh registry (the shared test reset).
#include "textures/brush_textures.h"

#include "model/stroke_brush_settings.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// Makes a flat pixmap. White serves where a test looks only at indexes and names; the tests on
// strips and fixed pixels pass a colour.
QPixmap registryPixmap(int width, int height, const QColor& colour = Qt::white)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Registers one shipped stamp in the category "Nature" and returns its index. The reference id has
// a default, so a test that needs two stamps to be told apart by id has to pass its own.
int shippedStamp(const QString& name = QStringLiteral("Leaf"),
                 const QString& refId = QStringLiteral("ref"))
{
    return BrushTextures::registerBundledStampVariants({registryPixmap(8, 8)}, name,
                                                       QStringLiteral("Nature"), refId);
}

// True when no pixel has any alpha. A null pixmap has no pixels and counts as clear too, so the
// size has to be checked separately where it matters.
bool registryTipIsClear(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

TEST(BrushTextureRegistry, EmptyRegistryHoldsTheGeneratedStampsOnly)
{
    // The generated stamps fill 100 to 112, which makes 13 of them and leaves 113 as the first
    // free index. User tiles count from 5000 in a range of their own.
    EXPECT_EQ(BrushTextures::allocateNextStampBrushIndex(), 113);
    EXPECT_EQ(BrushTextures::stampCount(), 13);
    EXPECT_EQ(BrushTextures::allocateNextUserTileBrushIndex(), 5000);
    EXPECT_TRUE(BrushTextures::userStampIndices().empty());
    EXPECT_TRUE(BrushTextures::projectEmbeddedStampIndices().empty());
    EXPECT_EQ(BrushTextures::builtinTileTextureIndices(),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // With nothing registered, the full tile list is just the eight generated textures.
    EXPECT_EQ(BrushTextures::tileTextureIndices(), BrushTextures::builtinTileTextureIndices());
    for (int index = 100; index <= 112; ++index) {
        EXPECT_FALSE(BrushTextures::isBundledStamp(index));
        EXPECT_FALSE(BrushTextures::isUserStamp(index));
        EXPECT_FALSE(BrushTextures::stampTipPixmap(index).isNull()) << index;
    }
}

TEST(BrushTextureRegistry, UserStampsTakeNewIndexesAndLeaveTransparentHoles)
{
    const int first = BrushTextures::registerUserStampVariants({registryPixmap(10, 10)}, -1, "A");
    const int second = BrushTextures::registerUserStampVariants({registryPixmap(10, 10)}, -1, "B");
    EXPECT_EQ(first, 113);
    EXPECT_EQ(second, 114);
    EXPECT_TRUE(BrushTextures::isUserStamp(first));
    EXPECT_EQ(BrushTextures::userStampIndices(), (std::vector<int>{113, 114}));

    EXPECT_TRUE(BrushTextures::unregisterUserStamp(first));
    // The second removal finds no user stamp at that index any more and reports it.
    EXPECT_FALSE(BrushTextures::unregisterUserStamp(first));
    EXPECT_FALSE(BrushTextures::isUserStamp(first));
    // The removed stamp leaves its slot behind with a transparent tip of 64 by 64. It does not
    // turn into foliage, as an index without a slot does, so strokes that still use it draw
    // nothing instead of leaves.
    const QPixmap hole = BrushTextures::stampTipPixmap(first);
    EXPECT_EQ(hole.size(), QSize(64, 64));
    EXPECT_TRUE(registryTipIsClear(hole));
    // The new stamp gets 115 and not the free slot 113. If freed indexes were handed out again, a
    // stroke that still refers to "A" would suddenly show "C".
    EXPECT_EQ(BrushTextures::registerUserStampVariants({registryPixmap(10, 10)}, -1, "C"), 115);
    // Holes are counted as well: slots 100 to 115 make 16, although only two user stamps are left.
    EXPECT_EQ(BrushTextures::stampCount(), 16);
    // Indexes below 100 and indexes of shipped stamps mean "a new one".
    const int shipped = shippedStamp();
    // The shipped stamp sits at 116. Asking for that index must not replace it, so "D" goes to
    // 117, and "E", asked for at 7, goes to 118.
    EXPECT_EQ(BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, shipped, "D"),
              shipped + 1);
    EXPECT_EQ(BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, 7, "E"),
              shipped + 2);
    // Empty or null variants register nothing.
    EXPECT_EQ(BrushTextures::registerUserStampVariants({}, -1, "F"), -1);
    EXPECT_EQ(BrushTextures::registerUserStampVariants({QPixmap()}, -1, "F"), -1);
    // The next index is still 119, so the two refused registrations used up no slot.
    EXPECT_EQ(BrushTextures::allocateNextStampBrushIndex(), shipped + 3);
}

TEST(BrushTextureRegistry, ShapeVariantsBecomeAStripOfCellsOfTheFirstVariantsHeight)
{
    const int index = BrushTextures::registerBundledStampVariants(
        {registryPixmap(40, 40, Qt::red), registryPixmap(60, 30, Qt::blue)}, "Two", QString(),
        QString());
    const QPixmap tip = BrushTextures::stampTipPixmap(index);
    // The first variant's height of 40 sets the cell, and two cells side by side give 80 by 40.
    EXPECT_EQ(tip.size(), QSize(80, 40));
    EXPECT_EQ(BrushTextures::stampShapeVariantCount(index), 2);
    EXPECT_EQ(BrushTextures::stampTipCellSize(index), 40);
    // The second cell holds the second variant scaled to 40 by 40.
    const QImage strip = tip.toImage();
    // x = 20 is the middle of the first cell and x = 60 the middle of the second, well away from
    // the seam, where scaling could mix the colours.
    EXPECT_EQ(QColor(strip.pixel(20, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(strip.pixel(60, 20)), QColor(Qt::blue));
    // Single variants come back in their own size, not scaled to the cell. The number is clamped
    // to the existing ones: 7 gives the last variant and -3 the first.
    EXPECT_EQ(BrushTextures::stampTipPixmap(index, 7).size(), QSize(60, 30));
    EXPECT_EQ(BrushTextures::stampTipPixmap(index, -3).size(), QSize(40, 40));

    const int single = BrushTextures::registerBundledStampVariants({registryPixmap(30, 20)}, "One",
                                                                   QString(), QString());
    // A lone variant is not made into a strip, so it keeps its shape of 30 by 20 and is not forced
    // into a square.
    EXPECT_EQ(BrushTextures::stampTipPixmap(single).size(), QSize(30, 20));
    EXPECT_EQ(BrushTextures::stampShapeVariantCount(single), 1);
}

TEST(BrushTextureRegistry, BlankNamesTakeTheNameOfTheirKind)
{
    const QString blank = QStringLiteral("   ");
    const int stamp = BrushTextures::registerBundledStampVariants({registryPixmap(4, 4)}, blank,
                                                                  QString(), QString());
    const int tile = BrushTextures::registerBundledTile(registryPixmap(4, 4), blank, QString(), 0,
                                                        1, false, QString());
    const int user = BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, -1, blank);
    const int userTile =
        BrushTextures::registerUserTile(registryPixmap(4, 4), -1, blank, 0, 0, false);
    // A name made only of blanks is empty after trimming. Each of the four kinds then puts in its
    // own default, so lists never show an entry without a name.
    EXPECT_EQ(BrushTextures::bundledStampDisplayName(stamp), QStringLiteral("Brush"));
    EXPECT_EQ(BrushTextures::bundledTileDisplayName(tile), QStringLiteral("Texture"));
    EXPECT_EQ(BrushTextures::userStampDisplayName(user), QStringLiteral("Custom Stamp"));
    EXPECT_EQ(BrushTextures::userTileDisplayName(userTile), QStringLiteral("Custom Texture"));
    // Widths and heights of 0 or 1 are stored as 1.
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(tile), 1);
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(userTile), 1);
}

TEST(BrushTextureRegistry, NamesOfBuiltInAndRegisteredIndexes)
{
    EXPECT_EQ(BrushTextures::name(0), QStringLiteral("None"));
    EXPECT_EQ(BrushTextures::name(4), QStringLiteral("Grain"));
    EXPECT_EQ(BrushTextures::name(7), QStringLiteral("Big halftone"));
    // 12 lies between the generated tiles and the tapers, where nothing is defined, so it reads
    // like no texture at all.
    EXPECT_EQ(BrushTextures::name(12), QStringLiteral("None"));
    EXPECT_EQ(BrushTextures::name(52), QStringLiteral("Lively Ink"));
    EXPECT_EQ(BrushTextures::name(105), QStringLiteral("Dense Foliage"));
    EXPECT_EQ(BrushTextures::name(112), QStringLiteral("Charcoal2"));
    const int shipped = shippedStamp(QStringLiteral("  Fern "));
    // The name is stored without its outer blanks.
    EXPECT_EQ(BrushTextures::name(shipped), QStringLiteral("Fern"));
    const int user = BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, -1, "Mine");
    // name() does not know user stamps and answers "None" for them. Code that shows a name for any
    // stamp should ask userStampDisplayName, which answers for user and shipped stamps alike.
    EXPECT_EQ(BrushTextures::name(user), QStringLiteral("None"));
    EXPECT_EQ(BrushTextures::userStampDisplayName(user), QStringLiteral("Mine"));
    EXPECT_EQ(BrushTextures::userStampDisplayName(shipped), QStringLiteral("Fern"));
    // The shipped lookup is narrower: for a user stamp it gives an empty string and not a default
    // name.
    EXPECT_TRUE(BrushTextures::bundledStampDisplayName(user).isEmpty());
    const int fill = BrushTextures::registerBundledFillTexture(registryPixmap(4, 4), "Paper",
                                                               " Papers ", 4, 4, false, "paper-1");
    EXPECT_EQ(BrushTextures::name(fill), QStringLiteral("Paper"));
    // The category is trimmed in the same way as the name.
    EXPECT_EQ(BrushTextures::bundledFillTextureCategoryFolder(fill), QStringLiteral("Papers"));
    EXPECT_EQ(BrushTextures::bundledStampCategoryFolder(shipped), QStringLiteral("Nature"));
    // Asking for the stamp category of a fill texture gives an empty string, since each lookup
    // covers its own kind only.
    EXPECT_TRUE(BrushTextures::bundledStampCategoryFolder(fill).isEmpty());
}

TEST(BrushTextureRegistry, KindTestsDecideOverlaps)
{
    const int userTile =
        BrushTextures::registerUserTile(registryPixmap(4, 4), -1, "T", 4, 4, false);
    const int fill = BrushTextures::registerBundledFillTexture(registryPixmap(4, 4), "F", QString(),
                                                               4, 4, false, "f");
    const int shippedTile =
        BrushTextures::registerBundledTile(registryPixmap(4, 4), "S", QString(), 4, 4, false, "s");
    EXPECT_FALSE(isStampBrushIndex(99));
    EXPECT_TRUE(isStampBrushIndex(100));
    // Nothing is registered at 4999, yet it counts as a stamp index: the test goes by number and
    // does not say that a stamp exists.
    EXPECT_TRUE(isStampBrushIndex(4999));
    EXPECT_FALSE(isStampBrushIndex(userTile));
    EXPECT_FALSE(isStampBrushIndex(shippedTile));
    // A shipped fill texture also passes as a stamp index. Code that has to tell the two apart
    // needs isBundledFillTexture as well.
    EXPECT_TRUE(isStampBrushIndex(fill));
    EXPECT_TRUE(BrushTextures::isUserTile(userTile));
    EXPECT_FALSE(BrushTextures::isUserTile(fill));
    // Removal works for user tiles only; shipped tiles and fill textures are refused and stay
    // registered.
    EXPECT_FALSE(BrushTextures::unregisterUserTile(fill));
    EXPECT_FALSE(BrushTextures::unregisterUserTile(shippedTile));
    EXPECT_TRUE(BrushTextures::isBundledFillTexture(fill));

    // Being generated is not enough to be listed: 101 and 107 are left out, while 108 is in. Index
    // 0 is listed, as it stands for a brush without a texture.
    EXPECT_FALSE(BrushTextures::isListedStrokeBrushIndex(107));
    EXPECT_FALSE(BrushTextures::isListedStrokeBrushIndex(101));
    EXPECT_TRUE(BrushTextures::isListedStrokeBrushIndex(108));
    EXPECT_TRUE(BrushTextures::isListedStrokeBrushIndex(0));
    EXPECT_TRUE(BrushTextures::isListedStrokeBrushIndex(shippedTile));
    // User tiles and fill textures do not count as listed stroke brushes, although both appear in
    // the tile list below.
    EXPECT_FALSE(BrushTextures::isListedStrokeBrushIndex(userTile));
    EXPECT_FALSE(BrushTextures::isListedStrokeBrushIndex(fill));
    // Generated tiles come first, then shipped fill textures, then user tiles, whatever the order
    // of registration. The shipped tile for strokes is missing from this list.
    EXPECT_EQ(BrushTextures::tileTextureIndices(),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, fill, userTile}));
}

TEST(BrushTextureRegistry, ShippedItemsAreFoundByReferenceIdIgnoringCase)
{
    const int stamp = shippedStamp(QStringLiteral("Leaf"), QStringLiteral("Leaf-A"));
    const int tile = BrushTextures::registerBundledTile(registryPixmap(4, 4), "Canvas", QString(),
                                                        4, 4, false, "Canvas-Weave");
    // The case is ignored in the comparison only. The id comes back below in the spelling it was
    // registered with.
    EXPECT_EQ(BrushTextures::bundledTileIndexFromRef(QStringLiteral("canvas-WEAVE")), tile);
    EXPECT_EQ(BrushTextures::bundledStampIndexFromRef(QStringLiteral("leaf-a")), stamp);
    // An empty reference matches nothing and gives -1.
    EXPECT_EQ(BrushTextures::bundledTileIndexFromRef(QString()), -1);
    // Stamps and tiles are searched separately, so the id of a tile is not found among the stamps.
    EXPECT_EQ(BrushTextures::bundledStampIndexFromRef(QStringLiteral("canvas-weave")), -1);
    EXPECT_EQ(BrushTextures::bundledStampTextureRefId(stamp), QStringLiteral("Leaf-A"));
    EXPECT_EQ(BrushTextures::bundledTileTextureRefId(tile), QStringLiteral("Canvas-Weave"));
}

TEST(BrushTextureRegistry, TileSlotsGrowToARequestedIndexAndReRegistrationRenames)
{
    for (int i = 0; i < 3; ++i)
        BrushTextures::registerUserTile(registryPixmap(4, 4), -1, "T", 4, 4, false);
    // The three tiles before took 5000 to 5002. Asking for 5010 makes the slots grow up to it,
    // which leaves 5003 to 5009 empty.
    EXPECT_EQ(
        BrushTextures::registerUserTile(registryPixmap(300, 200), 5010, "Big", 300, 200, false),
        5010);
    // The next index follows the highest slot, so the gap below 5010 is not filled.
    EXPECT_EQ(BrushTextures::allocateNextUserTileBrushIndex(), 5011);
    for (int index = 5003; index <= 5009; ++index) {
        // The slots in the gap have no pixmap and are not user tiles, so a lookup there is
        // harmless but finds nothing.
        EXPECT_TRUE(BrushTextures::pixmap(index).isNull());
        EXPECT_FALSE(BrushTextures::isUserTile(index));
    }
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(5010), 300);
    // A generated tile repeats every 128 pixels, and an index with no tile behind it, such as
    // 7000, gets the same value.
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(3), 128);
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(7000), 128);
    // Registering a user tile again under its own index replaces the entry in place: 5010 stays in
    // the list once, under the new name.
    EXPECT_EQ(BrushTextures::registerUserTile(registryPixmap(4, 4), 5010, "Renamed", 4, 4, false),
              5010);
    EXPECT_EQ(BrushTextures::userTileIndices(), (std::vector<int>{5000, 5001, 5002, 5010}));
    EXPECT_EQ(BrushTextures::userTileDisplayName(5010), QStringLiteral("Renamed"));

    const QList<QPixmap> tips{registryPixmap(8, 8)};
    // Project stamps may ask for an index beyond the next free one, and may take the same index
    // again. The list still holds 140 once, with the later name.
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 140, "P"), 140);
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 140, "Q"), 140);
    EXPECT_EQ(BrushTextures::projectEmbeddedStampIndices(), (std::vector<int>{140}));
    EXPECT_EQ(BrushTextures::projectEmbeddedStampDisplayName(140), QStringLiteral("Q"));

    // A project tile registered again under its index is renamed, listed once.
    EXPECT_EQ(
        BrushTextures::registerProjectUserTile(registryPixmap(8, 8), 5020, "Linen", 8, 8, false),
        5020);
    EXPECT_EQ(
        BrushTextures::registerProjectUserTile(registryPixmap(8, 8), 5020, "Burlap", 8, 8, false),
        5020);
    EXPECT_EQ(BrushTextures::projectEmbeddedTileIndices(), (std::vector<int>{5020}));
    EXPECT_EQ(BrushTextures::name(5020), QStringLiteral("Burlap"));
}

// A user stamp's index is appended without a look at the list: registered twice it is listed
// twice, and one removal leaves it a user stamp still.
TEST(BrushTextureRegistry, AUserStampRegisteredTwiceIsListedTwice)
{
    const int index = BrushTextures::registerUserStampVariants({registryPixmap(10, 10)}, -1, "A");
    // A request for the index of an existing user stamp is granted, unlike one for a shipped
    // stamp, which leads to a new index.
    ASSERT_EQ(BrushTextures::registerUserStampVariants({registryPixmap(10, 10)}, index, "B"),
              index);
    EXPECT_EQ(BrushTextures::userStampIndices(), (std::vector<int>{index, index}));
    // One removal takes out one list entry. The other still makes the index a user stamp with the
    // name from the second registration, so a caller that registered twice has to remove twice.
    EXPECT_TRUE(BrushTextures::unregisterUserStamp(index));
    EXPECT_EQ(BrushTextures::userStampIndices(), (std::vector<int>{index}));
    EXPECT_TRUE(BrushTextures::isUserStamp(index));
    EXPECT_EQ(BrushTextures::userStampDisplayName(index), QStringLiteral("B"));
}

// The registry leaves stamp indexes running into the tile range; here they stop below it, so
// an index read from a project or registry file can never make a stamp of a tile's index.
TEST(BrushTextureRegistry, StampIndexesStopBelowTheTileRange)
{
    const QList<QPixmap> tips{registryPixmap(8, 8)};
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 6000, "Far"), -1);
    // 5000 is the first tile index and is refused just like 6000; 4999 is the last one a stamp can
    // have.
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 5000, "Far"), -1);
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(6000));
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 4999, "Last"), 4999);
    // The next index is now 5000, which no stamp may take. From here on each new stamp, user or
    // shipped, gets -1, so callers have to check the result.
    EXPECT_EQ(BrushTextures::allocateNextStampBrushIndex(), 5000);
    EXPECT_EQ(BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, -1, "None left"),
              -1);
    EXPECT_EQ(BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, 6000, "None left"),
              -1);
    EXPECT_EQ(BrushTextures::registerBundledStampVariants({registryPixmap(4, 4)}, "X", {}, {}), -1);
    // The slots run from 100 to 4999, which makes 4900, nearly all of them holes.
    EXPECT_EQ(BrushTextures::stampCount(), 4900);
}

TEST(BrushTextureRegistry, ProjectItemsClearAndGiveTheirSlotsNewRevisions)
{
    const QList<QPixmap> tips{registryPixmap(8, 8)};
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 150, "P"), 150);
    // The revision tells whether the tip in a slot has changed. It is not 0 for a filled slot; an
    // index below the stamps, such as 99 at the end, gives 0.
    const quint64 before = BrushTextures::stampTipRevision(150);
    EXPECT_NE(before, 0u);
    // Generated, shipped and user stamps keep their pixels.
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, 105, "P"), -1);
    const int user = BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, -1, "U");
    // The index of a user stamp is refused outright with -1. Project stamps do not move to another
    // index, because the strokes of the project refer to the number they asked for.
    EXPECT_EQ(BrushTextures::registerProjectStampVariants(tips, user, "P"), -1);

    BrushTextures::clearProjectEmbeddedStamps();
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(150));
    EXPECT_TRUE(registryTipIsClear(BrushTextures::stampTipPixmap(150)));
    const quint64 cleared = BrushTextures::stampTipRevision(150);
    // Clearing swaps the tip for a transparent one, so the revision must change too, or a copy
    // kept under the old revision would go on being drawn.
    EXPECT_NE(cleared, before);
    EXPECT_EQ(
        BrushTextures::registerProjectStampVariants({registryPixmap(8, 8, Qt::red)}, 150, "P"),
        150);
    // Filling the cleared slot again gives another new revision, which separates the red tip from
    // the transparent one at the same index.
    EXPECT_NE(BrushTextures::stampTipRevision(150), cleared);
    EXPECT_EQ(BrushTextures::stampTipRevision(99), 0u);
}

TEST(BrushTextureRegistry, ShippedBrushDefaultsOnlyForShippedStampsAndTiles)
{
    const int shipped = shippedStamp();
    const int user = BrushTextures::registerUserStampVariants({registryPixmap(4, 4)}, -1, "U");
    // The settings carry the index they belong to, and that field decides where they are stored.
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(shipped);
    preset.hasSpacing = true;
    preset.spacing = 0.9;
    BrushTextures::setBundledBrushDefaultSettings(preset);
    StrokeBrushSettings forUser = preset;
    forUser.index = user;
    // Settings for a user stamp, and below for a negative index, are dropped without an error;
    // only the lookups further down show it.
    BrushTextures::setBundledBrushDefaultSettings(forUser);
    StrokeBrushSettings negative = preset;
    negative.index = -5;
    BrushTextures::setBundledBrushDefaultSettings(negative);

    StrokeBrushSettings out = StrokeBrushSettings::defaultsForIndex(3);
    EXPECT_FALSE(BrushTextures::bundledBrushDefaultSettings(out, user));
    EXPECT_FALSE(BrushTextures::bundledBrushDefaultSettings(out, -5));
    // Both failed lookups left the output alone, so it still holds the settings it started with.
    EXPECT_EQ(out.index, 3);
    ASSERT_TRUE(BrushTextures::bundledBrushDefaultSettings(out, shipped));
    // On success the whole object is replaced, index included: 3 becomes the index of the shipped
    // stamp.
    EXPECT_EQ(out.index, shipped);
    EXPECT_DOUBLE_EQ(out.spacing, 0.9);

    // Setting defaults for the same index again replaces the earlier ones, so 1.7 is found and not
    // 0.9.
    preset.spacing = 1.7;
    BrushTextures::setBundledBrushDefaultSettings(preset);
    ASSERT_TRUE(BrushTextures::bundledBrushDefaultSettings(out, shipped));
    EXPECT_DOUBLE_EQ(out.spacing, 1.7);
}

TEST(BrushTextureRegistry, ResetForgetsEverythingButTheGeneratedContent)
{
    const int shipped = shippedStamp();
    BrushTextures::registerUserTile(registryPixmap(4, 4), -1, "T", 4, 4, false);
    // After the reset the counters start again at 113 and 5000, so an index kept from before no
    // longer names its old item and may soon be given to another.
    BrushTextures::resetState();
    EXPECT_FALSE(BrushTextures::isBundledStamp(shipped));
    EXPECT_EQ(BrushTextures::allocateNextStampBrushIndex(), 113);
    EXPECT_EQ(BrushTextures::allocateNextUserTileBrushIndex(), 5000);
    // The generated tips are still available after the reset, without any call to set them up.
    EXPECT_FALSE(BrushTextures::stampTipPixmap(100).isNull());
}
