// Particle batch records, the sprite registry's built-in sets and grids, and tinted frames.
#include "model/scene_fx.h"
#include "particles/particle_batch.h"
#include "particles/particle_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

TEST(ParticleRecords, AnInstanceIsTwelveFloatsInUploadOrder)
{
    // Twelve 4-byte floats make 48 bytes with no padding. One more field, or one of another size,
    // changes the step from one instance to the next.
    EXPECT_EQ(sizeof(ParticleInstance), 48u);
    // The shader reads them as three four-float attributes, so every field has its place.
    const std::size_t offsets[12] = {offsetof(ParticleInstance, x),
                                     offsetof(ParticleInstance, y),
                                     offsetof(ParticleInstance, halfWidth),
                                     offsetof(ParticleInstance, halfHeight),
                                     offsetof(ParticleInstance, rotation),
                                     offsetof(ParticleInstance, frame),
                                     offsetof(ParticleInstance, lifeFraction),
                                     offsetof(ParticleInstance, reserved),
                                     offsetof(ParticleInstance, red),
                                     offsetof(ParticleInstance, green),
                                     offsetof(ParticleInstance, blue),
                                     offsetof(ParticleInstance, alpha)};
    // Field i must start at byte 4 * i, so halfWidth is at 8 and alpha at 44. The size check alone
    // would still pass if two fields changed places.
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(offsets[i], 4 * i) << "field " << i;

    const ParticleBatch batch;
    EXPECT_FLOAT_EQ(batch.mergeThreshold, 0.45f);
    EXPECT_FLOAT_EQ(batch.mergeSoftness, 0.06f);
    // A default QColor is invalid, which is a different state from black, so code reading the
    // batch has to test isValid() before using the colour.
    EXPECT_FALSE(batch.outlineColor.isValid());
    EXPECT_TRUE(batch.instances.empty());
}

TEST(ParticleSpriteRegistry, BuiltInSetsHaveTheirSheetsAndGrids)
{
    struct Case
    {
        const QString& ref;
        int width, height, columns, rows, frames;
    };
    // One cell is the sheet size divided by the grid: the smoke puff has 256 / 2 = 128 pixel
    // cells, the snowflake 256 / 4 = 64, and the glow line two 64 x 64 cells, one above the other.
    for (const Case& c : {Case{ParticleSprites::kCircle, 64, 64, 1, 1, 1},
                          Case{ParticleSprites::kLine, 64, 16, 1, 1, 1},
                          Case{ParticleSprites::kRainStreak, 64, 8, 1, 1, 1},
                          Case{ParticleSprites::kSnowflake, 256, 64, 4, 1, 4},
                          Case{ParticleSprites::kSmokePuff, 256, 256, 2, 2, 4},
                          Case{ParticleSprites::kGlowLine, 64, 128, 1, 2, 2}}) {
        const ParticleSpriteSet* set = ParticleSprites::find(c.ref);
        // This has to stop the test, because find returns null for a ref with no set and the
        // checks below read through the pointer.
        ASSERT_NE(set, nullptr) << c.ref.toStdString();
        EXPECT_EQ(set->sheet.size(), QSize(c.width, c.height)) << c.ref.toStdString();
        EXPECT_EQ(set->sheet.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(set->columns, c.columns);
        EXPECT_EQ(set->rows, c.rows);
        EXPECT_EQ(set->frameCount, c.frames);
        // Registering gives a serial above zero.
        EXPECT_GT(set->serial, 0);
    }
    // The circle is white and covers its centre, not its corner; the square covers everything.
    const QImage& circle = ParticleSprites::find(ParticleSprites::kCircle)->sheet;
    EXPECT_EQ(circle.pixel(32, 32), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(circle.pixel(0, 0)), 0);
    EXPECT_EQ(ParticleSprites::find(ParticleSprites::kSquare)->sheet.pixel(0, 0),
              qRgba(255, 255, 255, 255));
    // An unknown reference draws with the circle.
    EXPECT_EQ(ParticleSprites::find(QStringLiteral("user:nothing")), nullptr);
    // The fallback returns the circle's own set, so its ref is the circle's and not the one asked
    // for. A caller that needs to know whether the ref exists must use find.
    EXPECT_EQ(ParticleSprites::findOrDefault(QStringLiteral("user:nothing")).ref,
              ParticleSprites::kCircle);
}

TEST(ParticleSpriteRegistry, RegisteringMakesTheGridValidAndRenumbers)
{
    ParticleSpriteSet set;
    set.ref = QStringLiteral("project:grid");
    // The sheet is deliberately not premultiplied here. Registering converts it, so code that
    // tints or draws can count on one pixel format.
    set.sheet = QImage(100, 50, QImage::Format_ARGB32);
    set.columns = 0;
    set.rows = -3;
    set.frameCount = 0;
    ParticleSprites::registerSet(set);
    const ParticleSpriteSet* stored = ParticleSprites::find(set.ref);
    ASSERT_NE(stored, nullptr);
    // Columns of 0 and rows of -3 are each raised to 1. A frame count of 0 becomes 1 too, so a
    // stored set has at least one frame and its cell size never divides by zero.
    EXPECT_EQ(stored->columns, 1);
    EXPECT_EQ(stored->rows, 1);
    EXPECT_EQ(stored->frameCount, 1);
    EXPECT_EQ(stored->sheet.format(), QImage::Format_ARGB32_Premultiplied);
    const qint64 first = stored->serial;

    set.columns = 4;
    set.rows = 2;
    // Twenty frames do not fit a 4 x 2 grid, so the stored count is held to 4 * 2 = 8.
    set.frameCount = 20;
    ParticleSprites::registerSet(set);
    // The set is looked up again after the second registration, so the test does not depend on the
    // old pointer still leading to the stored set.
    stored = ParticleSprites::find(set.ref);
    EXPECT_EQ(stored->frameCount, 8);
    // The same ref gets a higher serial when registered again. Code that remembers the serial can
    // tell from it that the sheet or grid may have changed.
    EXPECT_GT(stored->serial, first);
    // The registry is shared by all tests in the process, so project sets are cleared to keep them
    // out of later listings.
    ParticleSprites::clearProjectSets();
    EXPECT_EQ(ParticleSprites::find(set.ref), nullptr);
}

TEST(ParticleSpriteRegistry, FrameCellsAreClampedAndLeaveTheRemainderOut)
{
    // This set is never registered: frameRect works from the sheet size and the grid alone, and
    // clamps the frame number by itself.
    ParticleSpriteSet set;
    set.sheet = QImage(100, 50, QImage::Format_ARGB32_Premultiplied);
    set.columns = 3;
    set.rows = 1;
    set.frameCount = 3;
    // 100 / 3 gives cells 33 pixels wide, so frame 1 starts at x 33 and pixel column 99 belongs to
    // no cell. Frame 5 is clamped to the last frame, 2, at x 66, and frame -2 to frame 0.
    EXPECT_EQ(set.frameRect(1), QRect(33, 0, 33, 50));
    EXPECT_EQ(set.frameRect(5), QRect(66, 0, 33, 50));
    EXPECT_EQ(set.frameRect(-2), QRect(0, 0, 33, 50));
}

TEST(ParticleTint, ColoursShareEntriesByTheirTopFiveBits)
{
    // (200, 100, 50) and (207, 103, 55) quantise alike.
    const QImage a =
        ParticleSprites::tintedFrame(ParticleSprites::kSoftCircle, 0, QColor(200, 100, 50), 1);
    // Dropping the low three bits gives 200 and 207 the same value, 25, when divided by 8.
    // Likewise 100 and 103 give 12, and 50 and 55 give 6. A red of 208 would already be a new key.
    const QImage b =
        ParticleSprites::tintedFrame(ParticleSprites::kSoftCircle, 0, QColor(207, 103, 55), 1);
    EXPECT_EQ(a, b);

    // Fill mode: red at alpha 128 is (128, 0, 0, 128) premultiplied.
    ParticleSpriteSet half;
    half.ref = QStringLiteral("project:half");
    half.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    // For this format fill writes the stored value as it is and pixel returns it as it is. The
    // four 128s therefore mean white at half opacity, already premultiplied.
    half.sheet.fill(qRgba(128, 128, 128, 128));
    ParticleSprites::registerSet(half);
    const QImage red = ParticleSprites::tintedFrame(half.ref, 0, QColor(255, 0, 0), 0);
    // Full red must stay 255 after quantising: 248 | 7 = 255. With the low bits left at zero it
    // would be 248, and the result here would be about 124 instead of 128.
    EXPECT_EQ(red.pixel(0, 0), qRgba(128, 0, 0, 128));
    // 100 quantises to 96 | 3 = 99: a white pixel tints to 99 a channel.
    ParticleSpriteSet white;
    white.ref = QStringLiteral("project:white");
    white.sheet = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    white.sheet.fill(qRgba(255, 255, 255, 255));
    ParticleSprites::registerSet(white);
    EXPECT_EQ(ParticleSprites::tintedFrame(white.ref, 0, QColor(100, 100, 100), 1).pixel(0, 0),
              qRgba(99, 99, 99, 255));
    // Own colours: the frame unchanged whatever the colour.
    EXPECT_EQ(ParticleSprites::tintedFrame(white.ref, 0, QColor(0, 0, 255), 2).pixel(0, 0),
              qRgba(255, 255, 255, 255));
    // Both sets above are project sets, so one call removes them together with their tints.
    ParticleSprites::clearProjectSets();
}

TEST(ParticleTint, FramesBeyondTheSetUseItsLastOrFirstCell)
{
    ParticleSpriteSet strip;
    strip.ref = QStringLiteral("project:strip");
    strip.sheet = QImage(4, 1, QImage::Format_ARGB32_Premultiplied);
    // Pixel x holds red 10 * (x + 1), that is 10, 20, 30 and 40. With one-pixel cells, the red
    // value tells which cell a frame came from.
    for (int x = 0; x < 4; ++x)
        strip.sheet.setPixel(x, 0, qRgba(10 * (x + 1), 0, 0, 255));
    strip.columns = 4;
    strip.frameCount = 4;
    ParticleSprites::registerSet(strip);
    // Frame 99 is clamped to 3, whose red is 40, and frame -1 to 0, whose red is 10. The invalid
    // colour does no harm, because mode 2 returns the frame in its own colours.
    EXPECT_EQ(ParticleSprites::tintedFrame(strip.ref, 99, QColor(), 2).pixel(0, 0),
              qRgba(40, 0, 0, 255));
    EXPECT_EQ(ParticleSprites::tintedFrame(strip.ref, -1, QColor(), 2).pixel(0, 0),
              qRgba(10, 0, 0, 255));
    ParticleSprites::clearProjectSets();
}

TEST(ParticleSpriteRefs, PickerListLegacyShapesAndEffectiveRefs)
{
    const QStringList picker = ParticleSprites::pickerBuiltinRefs();
    // The whole list is compared, so the order counts as well as the members. A new built-in set
    // changes this list only if the chooser offers it.
    EXPECT_EQ(picker,
              QStringList({"builtin:circle", "builtin:softcircle", "builtin:square",
                           "builtin:diamond", "builtin:star", "builtin:line", "builtin:glow",
                           "builtin:spark", "builtin:rainstreak", "builtin:snowdot",
                           "builtin:snowflake", "builtin:smokepuff", "builtin:cartoonpuff"}));
    // The glow line is registered though the chooser does not offer it.
    EXPECT_FALSE(picker.contains(ParticleSprites::kGlowLine));
    // The ref is spelled out instead of taken from the constant. Saved emitters name their sprite
    // by this text, so changing the constant would leave them without their set.
    ASSERT_NE(ParticleSprites::find(QStringLiteral("builtin:glowline")), nullptr);
    EXPECT_EQ(ParticleSprites::find(QStringLiteral("builtin:glowline"))->name,
              QStringLiteral("Glow Line"));
    for (const QString& ref : picker)
        EXPECT_NE(ParticleSprites::find(ref), nullptr) << ref.toStdString();

    struct Case
    {
        int shape;
        const char* ref;
    };
    // Shapes 0 to 3 each have their own set. Any other number, negative ones included, gives the
    // circle, so an odd value still draws something.
    for (const Case& c :
         {Case{0, "builtin:circle"}, Case{1, "builtin:square"}, Case{2, "builtin:diamond"},
          Case{3, "builtin:line"}, Case{4, "builtin:circle"}, Case{7, "builtin:circle"},
          Case{-1, "builtin:circle"}})
        EXPECT_EQ(ParticleSprites::legacyShapeRef(c.shape), QString::fromLatin1(c.ref)) << c.shape;

    SceneFx fx;
    fx.particleShape = 2;
    fx.particleSpriteRef = QStringLiteral("user:deleted0000000");
    // The sprite ref counts only if it names a registered set. This one does not, so the older
    // shape number decides, and shape 2 is the diamond.
    EXPECT_EQ(ParticleSprites::effectiveRef(fx), QStringLiteral("builtin:diamond"));
    fx.particleSpriteRef = QStringLiteral("builtin:star");
    EXPECT_EQ(ParticleSprites::effectiveRef(fx), QStringLiteral("builtin:star"));
    // An empty ref takes the same path back to the shape number as a ref whose set is gone.
    fx.particleSpriteRef.clear();
    EXPECT_EQ(ParticleSprites::effectiveRef(fx), QStringLiteral("builtin:diamond"));
    // Prefixes are case-sensitive: this names no set.
    fx.particleSpriteRef = QStringLiteral("Builtin:star");
    EXPECT_EQ(ParticleSprites::effectiveRef(fx), QStringLiteral("builtin:diamond"));
}

TEST(ParticleSpriteRefs, RefsWithPrefixListInRefOrder)
{
    // The refs are registered out of order, so a listing in order of registration would fail the
    // check below.
    for (const char* ref : {"project:bbbb", "project:aaaa", "project:cccc"}) {
        ParticleSpriteSet set;
        set.ref = QString::fromLatin1(ref);
        set.sheet = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        ParticleSprites::registerSet(set);
    }
    EXPECT_EQ(ParticleSprites::refsWithPrefix(QStringLiteral("project:")),
              QStringList({"project:aaaa", "project:bbbb", "project:cccc"}));
    // Without a prefix the listing covers every kind of set in a single ascending order, not one
    // sorted group after another.
    const QStringList all = ParticleSprites::refsWithPrefix(QString());
    EXPECT_TRUE(all.contains(ParticleSprites::kGlowLine));
    EXPECT_TRUE(all.contains(QStringLiteral("project:bbbb")));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // These are the thirteen sets of the chooser plus the glow line, so adding a built-in set
    // means changing this number.
    EXPECT_EQ(ParticleSprites::refsWithPrefix(QStringLiteral("builtin:")).size(), 14);
    EXPECT_TRUE(ParticleSprites::refsWithPrefix(QStringLiteral("Project:")).isEmpty());

    ParticleSprites::clearProjectSets();
    EXPECT_TRUE(ParticleSprites::refsWithPrefix(QStringLiteral("project:")).isEmpty());

    // Sets embedded in a project are listed by their content refs, ascending.
    const auto packedSet = [](QRgb colour) {
        // Only the sheet is filled in. An embedded set needs no ref of its own, because
        // adoptEmbedded makes one from the packed bytes.
        ParticleSpriteSet set;
        set.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
        set.sheet.fill(colour);
        return ParticleSprites::packSet(set);
    };
    const QString one = ParticleSprites::adoptEmbedded(QString(), packedSet(qRgba(9, 0, 0, 255)));
    const QString two = ParticleSprites::adoptEmbedded(QString(), packedSet(qRgba(0, 9, 0, 255)));
    // Which of two content refs sorts first cannot be told from the colours, so the expected list
    // is sorted as well.
    QStringList expected{one, two};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ParticleSprites::refsWithPrefix(QStringLiteral("project:")), expected);
    ParticleSprites::clearProjectSets();
}

TEST(ParticleSpriteRefs, UnregisteringSparesBuiltInsAndTheirTints)
{
    // The images are not needed; the calls are made to put two entries in the cache. Earlier tests
    // may have left others there, so the size is remembered and compared instead of expecting
    // exactly two.
    ParticleSprites::tintedFrame(ParticleSprites::kCircle, 0, QColor(10, 20, 30), 0);
    ParticleSprites::tintedFrame(ParticleSprites::kStar, 0, QColor(200, 20, 30), 1);
    const int cached = ParticleSprites::tintCacheSize();
    ASSERT_GE(cached, 2);
    const ParticleSpriteSet* circle = ParticleSprites::find(ParticleSprites::kCircle);
    const qint64 serial = circle->serial;

    ParticleSprites::unregisterSet(ParticleSprites::kCircle);
    // The same pointer and the same serial show that the circle was never taken out, not even to
    // be put back at once. The unchanged cache size shows that the call did nothing at all.
    ASSERT_EQ(ParticleSprites::find(ParticleSprites::kCircle), circle);
    EXPECT_EQ(circle->serial, serial);
    EXPECT_EQ(ParticleSprites::tintCacheSize(), cached);

    ParticleSpriteSet own;
    own.ref = QStringLiteral("project:own");
    own.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    ParticleSprites::registerSet(own);
    // Registering the set has just emptied the cache, so this adds the entry that unregistering
    // must drop.
    ParticleSprites::tintedFrame(own.ref, 0, QColor(1, 2, 3), 0);
    ParticleSprites::unregisterSet(own.ref);
    EXPECT_EQ(ParticleSprites::find(own.ref), nullptr);
    EXPECT_EQ(ParticleSprites::tintCacheSize(), 0);
    // Removing what is not there still empties the cache.
    ParticleSprites::tintedFrame(ParticleSprites::kCircle, 0, QColor(10, 20, 30), 0);
    ParticleSprites::unregisterSet(QStringLiteral("user:never"));
    EXPECT_EQ(ParticleSprites::tintCacheSize(), 0);
}

TEST(ParticleSpriteRefs, AMissingUserRefReadsTheUserFolderOncePerProcess)
{
    int reads = 0;
    // Setting a loader also allows one more read, so lookups of user refs in earlier tests do not
    // matter. The loader returns nothing: it registers what it finds, and it runs inside the
    // lookup that needed it, which must then search again.
    ParticleSprites::setUserSetLoader([&reads] {
        ++reads;
        ParticleSpriteSet set;
        set.ref = QStringLiteral("user:0123456789abcdef");
        set.name = QStringLiteral("Leaf");
        set.sheet = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        ParticleSprites::registerSet(set);
    });
    // Built-ins and other prefixes never read the folder.
    ParticleSprites::find(QStringLiteral("project:nothing"));
    ParticleSprites::find(ParticleSprites::kCircle);
    EXPECT_EQ(reads, 0);

    const ParticleSpriteSet* leaf = ParticleSprites::find(QStringLiteral("user:0123456789abcdef"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->name, QStringLiteral("Leaf"));
    EXPECT_EQ(reads, 1);
    // A ref that stays missing after the read is not looked for in the folder again. Otherwise an
    // emitter with a deleted set would read the disk at each lookup.
    EXPECT_EQ(ParticleSprites::find(QStringLiteral("user:missing")), nullptr);
    EXPECT_EQ(ParticleSprites::find(QStringLiteral("user:missing")), nullptr);
    EXPECT_EQ(ParticleSprites::refsWithPrefix(QStringLiteral("user:")),
              QStringList({"user:0123456789abcdef"}));
    EXPECT_EQ(reads, 1);

    // A listing of user refs is a need too.
    reads = 0;
    // The new loader brings the one read back, and the listing uses it up. The find after it has
    // no set to return but does not read again, so the count stays at 1.
    ParticleSprites::setUserSetLoader([&reads] { ++reads; });
    ParticleSprites::refsWithPrefix(QStringLiteral("user:"));
    ParticleSprites::find(QStringLiteral("user:other"));
    EXPECT_EQ(reads, 1);

    // The leaf is a user set, so it is removed by its ref instead of with the project sets.
    ParticleSprites::unregisterSet(QStringLiteral("user:0123456789abcdef"));
    // The loader holds a reference to the local counter, so it must be gone before this test
    // returns.
    ParticleSprites::setUserSetLoader(nullptr);
}

TEST(ParticleTint, AnUnknownRefTintsTheCircleUnderItsKey)
{
    // This empties the tint cache too. The count below then starts small, and a single new entry
    // cannot set off the emptying at the limit.
    ParticleSprites::clearProjectSets();
    const QImage circle =
        ParticleSprites::tintedFrame(ParticleSprites::kCircle, 0, QColor(10, 200, 30), 0);
    const int cached = ParticleSprites::tintCacheSize();
    const QImage unknown =
        ParticleSprites::tintedFrame(QStringLiteral("user:nobody"), 0, QColor(10, 200, 30), 0);
    EXPECT_EQ(unknown, circle);
    // Served from the Circle's entry: nothing new was cached.
    EXPECT_EQ(ParticleSprites::tintCacheSize(), cached);
}

TEST(ParticleTint, TheCacheEmptiesPastItsEntriesAndOnEveryRegistryChange)
{
    ParticleSprites::clearProjectSets();
    // 1501 distinct colour keys fill the cache past its limit; the next new key empties it.
    for (int i = 0; ParticleSprites::tintCacheSize() < 1501; ++i)
        ParticleSprites::tintedFrame(ParticleSprites::kSquare, 0,
                                     QColor((i % 32) << 3, ((i / 32) % 32) << 3, (i / 1024) << 3),
                                     1);
    // The last step, i = 1500, gives the five-bit values 28, 14 and 1 for red, green and blue. The
    // shift by 3 keeps each step in a key of its own. The loop ends only because the cache may
    // hold 1501 entries, so a new limit needs a new number here.
    EXPECT_EQ(ParticleSprites::tintCacheSize(), 1501);
    const QImage held =
        ParticleSprites::tintedFrame(ParticleSprites::kSquare, 0, QColor(0, 0, 255), 0);
    // The old entries go first and the new frame is stored afterwards, which leaves one entry and
    // not none.
    EXPECT_EQ(ParticleSprites::tintCacheSize(), 1);
    // What a caller holds survives the cache being emptied.
    ParticleSprites::clearProjectSets();
    EXPECT_EQ(ParticleSprites::tintCacheSize(), 0);
    // The held QImage shares ownership of its pixels, so dropping the cache's copy does not free
    // them.
    EXPECT_EQ(held.pixel(32, 32), qRgba(0, 0, 255, 255));

    // After a registration a request cached before is computed again from the new sheet.
    ParticleSpriteSet dot;
    dot.ref = QStringLiteral("project:dot");
    dot.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    dot.sheet.fill(qRgba(255, 255, 255, 255));
    ParticleSprites::registerSet(dot);
    EXPECT_EQ(ParticleSprites::tintedFrame(dot.ref, 0, QColor(), 2).pixel(0, 0),
              qRgba(255, 255, 255, 255));
    // QImage copies share pixels until one is written to, so this changes only the local sheet.
    // The registry sees black after the next registerSet.
    dot.sheet.fill(qRgba(0, 0, 0, 255));
    ParticleSprites::registerSet(dot);
    // The ref, frame, colour and mode equal those of the call that gave white. If registering did
    // not empty the cache, the old white frame would come back.
    EXPECT_EQ(ParticleSprites::tintedFrame(dot.ref, 0, QColor(), 2).pixel(0, 0),
              qRgba(0, 0, 0, 255));

    // The cache keeps no more pixels than its byte budget: a sheet that alone exceeds it is
    // handed out without being kept.
    ParticleSpriteSet huge;
    huge.ref = QStringLiteral("project:huge");
    // 4200 x 4200 pixels at 4 bytes each are 70,560,000 bytes.
    huge.sheet = QImage(4200, 4200, QImage::Format_ARGB32_Premultiplied);
    huge.sheet.fill(qRgba(255, 255, 255, 255));
    ParticleSprites::registerSet(huge);
    // If the budget is ever raised above this sheet's size, the test stops here instead of
    // checking a frame that fits.
    ASSERT_GT(huge.sheet.sizeInBytes(), ParticleSprites::kTintCacheBudget);
    EXPECT_EQ(ParticleSprites::tintedFrame(huge.ref, 0, QColor(255, 0, 0), 0).pixel(9, 9),
              qRgba(255, 0, 0, 255));
    // Registering emptied the cache and the tint above added nothing, so the size is 0 although
    // the caller got a correct image.
    EXPECT_EQ(ParticleSprites::tintCacheSize(), 0);
    ParticleSprites::clearProjectSets();
}

TEST(ParticleTint, ThumbnailsKeepTheAspectAndColouredSetsTheirColours)
{
    ParticleSprites::clearProjectSets();
    // The 64 x 16 Streak at 32: drawn 32 x 8 at y 12 on transparent.
    const QImage streak =
        ParticleSprites::thumbnail(ParticleSprites::kLine, 32, QColor(255, 0, 0)).toImage();
    ASSERT_EQ(streak.size(), QSize(32, 32));
    // The scale is 32 / 64 = 0.5, so 16 rows become 8, and (32 - 8) / 2 = 12 puts them at rows 12
    // to 19. Rows 11 and 20 are the first ones outside.
    EXPECT_EQ(qAlpha(streak.pixel(16, 11)), 0);
    EXPECT_EQ(qAlpha(streak.pixel(16, 20)), 0);
    EXPECT_GT(qAlpha(streak.pixel(16, 15)), 200);
    EXPECT_EQ(qAlpha(streak.pixel(0, 0)), 0);
    // A monochrome set takes the colour.
    EXPECT_EQ(QColor::fromRgba(streak.pixel(16, 15)).red(), 255);
    EXPECT_EQ(QColor::fromRgba(streak.pixel(16, 15)).green(), 0);

    ParticleSpriteSet green;
    green.ref = QStringLiteral("project:green");
    green.sheet = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    green.sheet.fill(qRgba(0, 255, 0, 255));
    // This flag makes the thumbnail ignore the red passed in. Without it the green sheet would be
    // treated as a monochrome one and take that colour.
    green.hasColor = true;
    ParticleSprites::registerSet(green);
    const QImage own = ParticleSprites::thumbnail(green.ref, 16, QColor(255, 0, 0)).toImage();
    EXPECT_EQ(QColor::fromRgba(own.pixel(8, 8)), QColor(0, 255, 0));
    ParticleSprites::clearProjectSets();
}

namespace {

QByteArray adoptedTestBytes(QRgb colour)
{
    ParticleSpriteSet set;
    // The name is part of the packed bytes, so the registered sets in the next test use the same
    // one and differ from the carried set in no more than their colour.
    set.name = QStringLiteral("Dots");
    set.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    set.sheet.fill(colour);
    return ParticleSprites::packSet(set);
}

} // namespace

// A file names the sprite its emitter drew; opening it keeps that name while the set under it
// still holds what the file carried, so saving again writes the same reference, and otherwise
// falls back to the carried copy named by its content.
TEST(ParticleSpriteRefs, AnOpenedEmitterKeepsItsOwnSetOnlyWhileItHoldsTheCarriedPicture)
{
    const QByteArray carried = adoptedTestBytes(qRgba(0, 0, 200, 255));
    // The expected fallback ref comes from the bytes alone, before anything has been adopted.
    const QString byContent = ParticleSprites::embeddedRef(carried);
    ParticleSpriteSet same;
    same.name = QStringLiteral("Dots");
    same.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    same.sheet.fill(qRgba(0, 0, 200, 255));
    same.ref = QStringLiteral("user:samecontent00");
    ParticleSprites::registerSet(same);
    // The copy shares its pixels with the first set until the fill below, which gives it its own.
    // The first set stays blue.
    ParticleSpriteSet changed = same;
    changed.ref = QStringLiteral("user:changedsince0");
    changed.sheet.fill(qRgba(200, 0, 0, 255));
    ParticleSprites::registerSet(changed);

    // In order: a user set with the same picture, one whose picture has changed, one that is not
    // registered, no name at all, and a built-in set. The star keeps its name although its picture
    // is not the carried one, so a built-in ref is not compared by content.
    const struct
    {
        QString own;
        QString expected;
    } cases[] = {
        {QStringLiteral("user:samecontent00"), QStringLiteral("user:samecontent00")},
        {QStringLiteral("user:changedsince0"), byContent},
        {QStringLiteral("user:notonthismac"), byContent},
        {QString(), byContent},
        {ParticleSprites::kStar, ParticleSprites::kStar},
    };
    // The ref is asked for before the set is adopted, so both ways must agree even while the
    // carried copy is not yet registered, as in the second case. The later cases find the copy
    // that case added.
    for (const auto& c : cases) {
        EXPECT_EQ(ParticleSprites::adoptedRef(c.own, carried), c.expected) << c.own.toStdString();
        // Adopting gives what the reader named, and the name then finds a set.
        EXPECT_EQ(ParticleSprites::adoptEmbedded(c.own, carried), c.expected);
        EXPECT_NE(ParticleSprites::find(c.expected), nullptr);
    }
    // The two user sets are removed one by one by ref, and the last call takes the adopted copy,
    // which is a project set.
    ParticleSprites::unregisterSet(same.ref);
    ParticleSprites::unregisterSet(changed.ref);
    ParticleSprites::clearProjectSets();
}
