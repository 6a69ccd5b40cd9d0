/*
 * Checks the binary pack of captured actions from its bytes up to the library that lists, stores,
 * removes and draws them. The reading tests build packs by hand with PackWriter, independent of
 * writeActionPack, so a mistake shared by writer and reader would still show. The writing tests
 * send capturedClip data through a file and back. The library tests share one MotionLibrary
 * singleton and the pack files on disk, so the fixture has to clear the personal folder and reload
 * between tests. Captured actions are numbered after the 35 built-in ones, which is where indexes
 * such as 35 and 36 come from.
 */
#include "motion/action_pack.h"
#include "motion/library_thumbnails.h"
#include "motion/motion_library.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// A pack written by hand, field by field, as the format lays it out.
struct PackWriter
{
    // The buffer has to be declared before the stream, because members are initialised in this
    // order and the stream takes its address. What is streamed lands in bytes at once, so a test
    // can read them without closing or flushing anything.
    QByteArray bytes;
    QDataStream out{&bytes, QIODevice::WriteOnly};
    PackWriter(qint32 magic, qint32 format, qint32 count)
    {
        // QDataStream is big-endian unless told otherwise, so the byte order must be set before
        // the first number goes out. The fixed version keeps the bytes the same under later Qt
        // releases.
        out.setByteOrder(QDataStream::LittleEndian);
        out.setVersion(QDataStream::Qt_6_0);
        out << magic << format << count;
    }
    // The length counts UTF-8 bytes, not characters, and no terminator follows. writeRawData adds
    // no length of its own, so the one written here is the only one.
    void text(const QByteArray& utf8)
    {
        out << qint32(utf8.size());
        out.writeRawData(utf8.constData(), int(utf8.size()));
    }
    // Writes as many samples as it announces, even past the reader's limit. The fields before the
    // samples take 4 bytes plus the key, 9 each for Label and Group, then 1 for the loop flag, 8
    // for the duration and 4 for the count: 36 bytes with a key of one letter.
    void record(const QByteArray& key, qint32 samples, double duration = 1.0)
    {
        text(key);
        text("Label");
        text("Group");
        out << qint8(1) << duration << samples;
        for (qint32 i = 0; i < samples; ++i)
            sample(double(i) / 10.0);
    }
    // Six doubles come first (time, three root offsets, two travel values), 48 bytes. Each of the
    // five views then takes a 4-byte mask, 15 angles, a flag byte and the torso angle: 4 + 120 + 1
    // + 8 = 133. Together that is 48 + 5 * 133 = 713 bytes.
    void sample(double time, double travel = 0.75, double angle = 0.0)
    {
        out << time << 0.5 << 0.25 << 0.125 << 1.5 << travel;
        for (int v = 0; v < 5; ++v) {
            // The low 15 bits are set, one for each of the 15 angles that follow, so each of them
            // reads as valid.
            out << qint32(0x7fff);
            for (int k = 0; k < 15; ++k)
                out << double(v * 0.1 + k * 0.01) + angle;
            out << qint8(1) << 0.3;
        }
    }
};

constexpr qint32 kMagic = 0x56414354;

// Anything but the right magic, format 1 and a count from 0 to 10000 gives an empty list. A
// missing file does the same, without an error the caller has to handle.
TEST(ActionPackReadTest, HeaderAndLimitsDecideWhatIsRead)
{
    EXPECT_TRUE(readActionPackBytes(QByteArray()).empty());
    EXPECT_TRUE(readActionPackBytes(PackWriter(kMagic, 2, 0).bytes).empty());
    EXPECT_TRUE(readActionPackBytes(PackWriter(0x12345678, 1, 0).bytes).empty());
    EXPECT_TRUE(readActionPackBytes(PackWriter(kMagic, 1, 10001).bytes).empty());
    EXPECT_TRUE(readActionPackBytes(PackWriter(kMagic, 1, -1).bytes).empty());
    PackWriter most(kMagic, 1, 10000);
    // The reader keeps records without samples and records that repeat a key. Dropping those is
    // left to the library when it loads a pack.
    for (int i = 0; i < 10000; ++i)
        most.record("k", 0);
    EXPECT_EQ(readActionPackBytes(most.bytes).size(), 10000u);
    EXPECT_TRUE(readActionPack(QStringLiteral("/no/such/folder/actions.vact")).empty());
}

// Reading has no way to skip a damaged record and find the next one, so it stops there, and the
// records already complete are returned. A record is added whole or not at all.
TEST(ActionPackReadTest, DamageEndsTheReadingKeepingEarlierRecords)
{
    PackWriter tooMany(kMagic, 1, 3);
    tooMany.record("first", 2);
    // The 200001 samples are really written, about 143 MB, so the data does not run out at this
    // record. The reader stops because of the count, and the intact third record after it stays
    // unread.
    tooMany.record("second", 200001);
    tooMany.record("third", 1);
    const auto kept = readActionPackBytes(tooMany.bytes);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key, QStringLiteral("first"));

    PackWriter whole(kMagic, 1, 3);
    whole.record("a", 2);
    whole.record("b", 3);
    whole.record("c", 1);
    // Cut the second record in the middle of its second sample.
    const qsizetype header = 12;
    const qsizetype record = 4 + 1 + 4 + 5 + 4 + 5 + 1 + 8 + 4;
    const qsizetype sample = 713;
    // Record a takes 36 + 2 * 713 = 1462 bytes. The cut leaves the fields of b, its first sample
    // and 100 bytes of its second, so b has one readable sample and is still dropped.
    const QByteArray cut = whole.bytes.left(header + (record + 2 * sample) + record + sample + 100);
    const auto truncated = readActionPackBytes(cut);
    ASSERT_EQ(truncated.size(), 1u);
    EXPECT_EQ(truncated[0].key, QStringLiteral("a"));
    EXPECT_EQ(readActionPackBytes(whole.bytes).size(), 3u);

    // A string longer than the limit stops the reading too.
    PackWriter longText(kMagic, 1, 2);
    longText.record("ok", 1);
    longText.out << qint32(1048577);
    EXPECT_EQ(readActionPackBytes(longText.bytes).size(), 1u);
}

// A number no sane pack holds is damage too: packs travel between installations, and an
// infinite or huge angle, time or duration would reach the drive, the angle wrapping and the
// placement as it is.
TEST(ActionPackReadTest, NumbersOutOfReasonEndTheReading)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        // A row departs from an ordinary record (time 0.1, travel 0.75, angle 0, duration 1) in
        // the value its name tells of. The row for a time past the longest take raises the
        // duration too, so that the two agree.
        const char* name;
        double time, travel, angle, duration;
    };
    const Case cases[] = {
        {"infinite angle", 0.1, 0.75, inf, 1.0},
        {"nan angle", 0.1, 0.75, nan, 1.0},
        {"infinite time", inf, 0.75, 0.0, 1.0},
        {"nan travel", 0.1, nan, 0.0, 1.0},
        {"nan duration", 0.1, 0.75, 0.0, nan},
        {"negative duration", 0.1, 0.75, 0.0, -1.0},
        {"huge duration", 0.1, 0.75, 0.0, 1e7},
        {"angle too large for a float", 0.1, 0.75, 1e300, 1.0},
        // Finite but past any take: a sample at a day's time with a duration to match would
        // have placing the action write keys for that long.
        {"time past the longest take", 100000.0, 0.75, 0.0, 100000.0},
        {"time long before the take", -100000.0, 0.75, 0.0, 1.0},
        {"travel past any stage", 0.1, 1e38, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackWriter pack(kMagic, 1, 3);
        pack.record("before", 1);
        pack.text("damaged");
        pack.text("Label");
        pack.text("Group");
        pack.out << qint8(0) << c.duration << qint32(2);
        // The first sample is sound, so the faulty times, travels and angles sit in the second.
        // The record must be dropped even though part of it was read well.
        pack.sample(0.0);
        pack.sample(c.time, c.travel, c.angle);
        // This record is intact, and its absence from the result shows that reading ended at the
        // damage instead of passing over it.
        pack.record("after", 1);
        const auto records = readActionPackBytes(pack.bytes);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].key, QStringLiteral("before"));
    }

    // A huge but finite angle is read as the same direction within one turn, so that blending
    // and drawing it end; a duration a little past the last sample is kept.
    PackWriter wide(kMagic, 1, 1);
    wide.text("wide");
    wide.text("Label");
    wide.text("Group");
    wide.out << qint8(0) << 0.5 << qint32(2);
    wide.sample(0.0);
    // 1e30 still fits a float, which reaches about 3.4e38, so it is reduced to one turn. The 1e300
    // in the cases above does not fit and counts as damage.
    wide.sample(0.1, 0.75, 1e30);
    const auto records = readActionPackBytes(wide.bytes);
    ASSERT_EQ(records.size(), 1u);
    const float angle = records[0].clip.samples.at(1).angle[0][0];
    EXPECT_TRUE(std::isfinite(angle));
    EXPECT_LE(std::abs(angle), float(M_PI) + 1e-6f);
    EXPECT_FLOAT_EQ(records[0].clip.duration, 0.5f);
}

// Pins the size that the truncation test counts with: 12 bytes of header, 36 of record fields and
// 713 of sample make 761. The values are then taken from both ends of the sample, so a field
// shifted in the layout would show.
TEST(ActionPackReadTest, SampleLayoutIsSevenHundredThirteenBytes)
{
    PackWriter one(kMagic, 1, 1);
    one.record("x", 1);
    EXPECT_EQ(one.bytes.size(), 12 + (4 + 1) + (4 + 5) + (4 + 5) + 1 + 8 + 4 + 713);
    const auto records = readActionPackBytes(one.bytes);
    ASSERT_EQ(records.size(), 1u);
    const MotionLibrarySample& s = records[0].clip.samples.at(0);
    EXPECT_EQ(s.rootOffset[0], 0.5f);
    EXPECT_EQ(s.travel[1], 0.75f);
    EXPECT_TRUE(s.angleValid[4][14]);
    // View 4, limb 14 was written as 4 * 0.1 + 14 * 0.01 = 0.54, the last angle of the sample.
    EXPECT_FLOAT_EQ(s.angle[4][14], float(0.4 + 0.14));
    EXPECT_FALSE(s.hasSkeleton);
    EXPECT_TRUE(records[0].loop);
    // The pack has no separate clip name; the key is used for it.
    EXPECT_EQ(records[0].clip.name, QStringLiteral("x"));
}

// Makes a clip whose values differ by sample, view and limb, so that swapped fields or indexes are
// noticed. With the seeds used here the angles stay between about -1.86 and 3.0, inside half a
// turn, so reading them back does not wrap them. Zero samples give a clip without length, like a
// default one.
MotionLibraryClip capturedClip(int samples, float seed)
{
    MotionLibraryClip clip;
    clip.duration = 0.1f * float(samples);
    for (int i = 0; i < samples; ++i) {
        MotionLibrarySample s;
        s.time = 0.1f * float(i) + seed;
        // The third keeps this offset away from zero even with seed 0. The library tests rely on
        // that to tell root motion from the standard copy.
        s.rootOffset[0] = seed + 1.0f / 3.0f;
        s.rootOffset[1] = -seed;
        s.rootOffset[2] = 0.0625f * float(i);
        s.travel[0] = 2.0f / 7.0f;
        s.travel[1] = seed * 3.0f;
        for (int v = 0; v < kLibraryViewCount; ++v) {
            for (int k = 0; k < kLibraryLimbCount; ++k) {
                s.angle[v][k] = float(v) * 0.7f - float(k) / 9.0f + seed;
                // Invalid limbs fall at different places in each view and sample. In view 0 of
                // sample 0 they are limbs 0, 3, 6, 9 and 12; in view 1 they begin at limb 2.
                s.angleValid[v][k] = (v + k + i) % 3 != 0;
            }
            s.lowerTorsoAngle[v] = seed - float(v) / 11.0f;
            s.lowerTorsoValid[v] = (v % 2) == 0;
        }
        clip.samples.push_back(s);
    }
    return clip;
}

TEST(ActionPackWriteTest, WrittenPackStartsWithItsHeaderAndReadsBackExactly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder nested does not exist yet, so writing has to create it.
    const QString path = dir.filePath(QStringLiteral("nested/actions.vact"));
    std::vector<CapturedActionRecord> records;
    records.push_back({QStringLiteral("mine/walk"), QStringLiteral("Walk"), QStringLiteral("Mine"),
                       true, capturedClip(3, 0.01f)});
    records.push_back({QStringLiteral("mine/été"), QStringLiteral("Été"), QString(), false,
                       capturedClip(1, 0.2f)});
    records.push_back({QStringLiteral("ship/x"), QString(), QStringLiteral("Fight"), true,
                       capturedClip(2, -0.3f)});
    QString error;
    ASSERT_TRUE(writeActionPack(path, records, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Magic, format 1 and count 3, each as four bytes with the lowest first.
    EXPECT_EQ(bytes.left(12).toHex(' '), QByteArray("54 43 41 56 01 00 00 00 03 00 00 00"));

    const auto back = readActionPack(path);
    ASSERT_EQ(back.size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        const CapturedActionRecord& a = records[r];
        const CapturedActionRecord& b = back[r];
        EXPECT_EQ(b.key, a.key);
        EXPECT_EQ(b.label, a.label);
        EXPECT_EQ(b.group, a.group);
        EXPECT_EQ(b.loop, a.loop);
        // Exact comparison is right for the floats here: a float widened to the pack's double and
        // narrowed again is the same number.
        EXPECT_EQ(b.clip.duration, a.clip.duration);
        EXPECT_EQ(b.clip.name, a.key);
        // The loop flag belongs to the record. The clip's own loops stays false, even for the two
        // records that were written with loop set.
        EXPECT_FALSE(b.clip.loops);
        ASSERT_EQ(b.clip.samples.size(), a.clip.samples.size());
        for (size_t i = 0; i < a.clip.samples.size(); ++i) {
            const MotionLibrarySample& x = a.clip.samples[i];
            const MotionLibrarySample& y = b.clip.samples[i];
            EXPECT_EQ(y.time, x.time);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(y.rootOffset[k], x.rootOffset[k]);
            EXPECT_EQ(y.travel[0], x.travel[0]);
            EXPECT_EQ(y.travel[1], x.travel[1]);
            for (int v = 0; v < kLibraryViewCount; ++v) {
                for (int k = 0; k < kLibraryLimbCount; ++k) {
                    // Angles are compared for invalid limbs too, so the pack must keep the number
                    // and its validity separately.
                    EXPECT_EQ(y.angle[v][k], x.angle[v][k]);
                    EXPECT_EQ(y.angleValid[v][k], x.angleValid[v][k]);
                }
                EXPECT_EQ(y.lowerTorsoAngle[v], x.lowerTorsoAngle[v]);
                EXPECT_EQ(y.lowerTorsoValid[v], x.lowerTorsoValid[v]);
            }
            // The pack has no fields for skeleton, planted feet or limb scale, so these are
            // expected at their empty values.
            EXPECT_FALSE(y.hasSkeleton);
            EXPECT_FALSE(y.leftPlanted);
            EXPECT_EQ(y.limbScale[3], 0.0f);
        }
    }
}

// Letters become lower case, each run of other characters becomes one hyphen, and hyphens at the
// ends go. When nothing remains, as with three exclamation marks, the slug is the word action.
TEST(ActionPackWriteTest, SlugsKeepDigitsLettersAndNonAsciiLetters)
{
    EXPECT_EQ(capturedActionSlug(QStringLiteral("My Walk!")), QStringLiteral("my-walk"));
    EXPECT_EQ(capturedActionSlug(QStringLiteral("!!!")), QStringLiteral("action"));
    EXPECT_EQ(capturedActionSlug(QStringLiteral("Été 2")), QStringLiteral("été-2"));
    EXPECT_EQ(capturedActionSlug(QStringLiteral("  a--b  ")), QStringLiteral("a-b"));
}

// The library's packs, through the singleton as the app uses it: the personal pack at the
// app-data location (Qt's test mode keeps it apart from the user's), the shipped pack in a
// development checkout made for the test.
class ActionPackLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Test mode has to be on before the path is asked for. Otherwise the path would be that of
        // the user's own pack, and the next line but one deletes its folder.
        QStandardPaths::setTestModeEnabled(true);
        personal = MotionLibrary::personalPackPath();
        QDir(QFileInfo(personal).absolutePath()).removeRecursively();
        ASSERT_TRUE(checkout.isValid());
        MotionLibrary::instance().setDevelopmentRoot(QString());
    }
    // The reload comes last, once the folder is gone and the root is cleared, so that the
    // singleton forgets this test's actions. Loading earlier would carry them into the next test.
    void TearDown() override
    {
        QDir(QFileInfo(personal).absolutePath()).removeRecursively();
        MotionLibrary::instance().setDevelopmentRoot(QString());
        MotionLibrary::instance().load();
    }
    QString shippedPath() const
    {
        return checkout.path() + QStringLiteral("/Resources/motion/shipped.actions");
    }
    // A file that cannot be opened gives a marker instead of empty bytes, so a missing pack is not
    // mistaken for an empty one.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QStringList extraKeys()
    {
        QStringList keys;
        for (const MotionLibraryExtra& e : MotionLibrary::instance().extras())
            keys << e.key;
        return keys;
    }

    QString personal;
    QTemporaryDir checkout;
};

// Keys without a prefix get mine/ or ship/ according to the pack they come from. The personal walk
// thereby becomes mine/walk, the later record of that key is dropped, and so is the one without
// samples. Shipped actions are listed before personal ones.
TEST_F(ActionPackLibraryTest, PackKeysGetTheirPrefixes)
{
    MotionLibrary& library = MotionLibrary::instance();
    ASSERT_TRUE(writeActionPack(
        personal,
        {{QStringLiteral("walk"), QString(), QStringLiteral("X"), true, capturedClip(2, 0.0f)},
         {QStringLiteral("mine/run"), QStringLiteral("Run"), QString(), false,
          capturedClip(1, 0.0f)},
         {QStringLiteral("mine/walk"), QStringLiteral("Dup"), QString(), false,
          capturedClip(1, 0.0f)},
         {QStringLiteral("empty"), QString(), QString(), false, MotionLibraryClip{}}},
        nullptr));
    ASSERT_TRUE(QDir().mkpath(checkout.path() + QStringLiteral("/Resources/motion")));
    ASSERT_TRUE(writeActionPack(
        shippedPath(),
        {{QStringLiteral("walk"), QString(), QString(), true, capturedClip(2, 0.0f)}}, nullptr));
    library.setDevelopmentRoot(checkout.path());
    ASSERT_TRUE(library.load()) << library.error().toStdString();
    EXPECT_EQ(extraKeys(), (QStringList{QStringLiteral("ship/walk"), QStringLiteral("mine/walk"),
                                        QStringLiteral("mine/run")}));
    // The first captured action follows built-in actions 0 to 34. Its label and group were written
    // empty, so the key and Other stand in for them.
    const MotionLibraryExtra* shipped = library.extraAt(35);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->group, QStringLiteral("Other"));
    EXPECT_EQ(shipped->label, QStringLiteral("ship/walk"));
    EXPECT_FALSE(shipped->personal);
    // The file says group X, but a personal action is shown under Mine whatever its record holds.
    EXPECT_EQ(library.extraAt(36)->group, QStringLiteral("Mine"));
    EXPECT_TRUE(library.actionPersonal(36));
    EXPECT_TRUE(library.actionFlipOnly(36));
    EXPECT_EQ(library.actionClipName(37), QStringLiteral("mine/run"));
    EXPECT_EQ(library.shippedActionNames(), QStringList{QStringLiteral("ship/walk")});
    // The standard copy stays in place; the root-motion one keeps its travel.
    EXPECT_EQ(library.sampleAction(false, QStringLiteral("mine/walk"), 0.05, false, 0, false, 0)
                  .rootOffset[0],
              0.0f);
    EXPECT_NE(library.sampleAction(true, QStringLiteral("mine/walk"), 0.05, false, 0, false, 0)
                  .rootOffset[0],
              0.0f);
    // Pack clips never get a custom view.
    EXPECT_FALSE(
        library.sampleAction(true, QStringLiteral("mine/walk"), 0.05, false, 0.3, true, 0.2)
            .customView);
    int count = 0;
    const LibraryActionRow* rows = libraryActions(&count);
    // 35 built-in actions, one shipped and two personal, so the last row is index 37.
    ASSERT_EQ(count, 38);
    EXPECT_STREQ(rows[37].clip, "mine/run");
    EXPECT_TRUE(rows[37].flipOnly);
}

// The first three names give the same slug, so the second and third get -2 and -3. Spaces around a
// name are trimmed from its label as well.
TEST_F(ActionPackLibraryTest, StoredNamesBecomeUniqueKeysInThePersonalPack)
{
    MotionLibrary& library = MotionLibrary::instance();
    QString error;
    for (const char* name : {"My Walk!", " My Walk! ", "My Walk!", "!!!", "Été 2"})
        ASSERT_TRUE(library.storeCaptured(capturedClip(2, 0.0f), QString::fromUtf8(name),
                                          QStringLiteral("Fight"), true, false, QString(), &error))
            << error.toStdString();
    EXPECT_EQ(extraKeys(),
              (QStringList{QStringLiteral("mine/my-walk"), QStringLiteral("mine/my-walk-2"),
                           QStringLiteral("mine/my-walk-3"), QStringLiteral("mine/action"),
                           QStringLiteral("mine/été-2")}));
    EXPECT_EQ(library.extras()[1].label, QStringLiteral("My Walk!"));
    EXPECT_EQ(library.extras()[1].group, QStringLiteral("Mine"));
    // The pack on disk holds them all, and a fresh load reads them back.
    ASSERT_TRUE(
        QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                          QStringLiteral("/motion-library/actions.vact")));
    EXPECT_EQ(readActionPack(personal).size(), 5u);
    ASSERT_TRUE(library.load());
    EXPECT_EQ(extraKeys().size(), 5);
    // Replacing keeps the key.
    ASSERT_TRUE(library.storeCaptured(capturedClip(4, 0.0f), QStringLiteral("Other name"),
                                      QString(), false, false, QStringLiteral("mine/action"),
                                      &error));
    // The replaced action was fourth of five and is now last: it keeps its key but not its place,
    // and the new name does not change the key.
    EXPECT_EQ(extraKeys().last(), QStringLiteral("mine/action"));
    EXPECT_EQ(extraKeys().size(), 5);
    ASSERT_TRUE(library.removeCaptured(QStringLiteral("mine/my-walk-2"), &error));
    // The removal is written to disk at once, without a separate save.
    EXPECT_EQ(readActionPack(personal).size(), 4u);
}

TEST_F(ActionPackLibraryTest, RefusalsLeaveThePackOnDiskUnchanged)
{
    MotionLibrary& library = MotionLibrary::instance();
    QString error;
    // One stored action gives the refusals a real file and list to leave alone. Without it,
    // unchanged could just mean still empty.
    ASSERT_TRUE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("Keep"), QString(),
                                      true, false, QString(), &error));
    const QByteArray before = fileBytes(personal);
    const QStringList keys = extraKeys();

    EXPECT_FALSE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("   "), QString(),
                                       true, false, QString(), &error));
    EXPECT_EQ(error, QStringLiteral("Name the action before saving it."));
    EXPECT_FALSE(library.storeCaptured(MotionLibraryClip{}, QStringLiteral("Named"), QString(),
                                       true, false, QString(), &error));
    EXPECT_EQ(error, QStringLiteral("Name the action before saving it."));
    // Without a development checkout (a release build) nothing is shipped.
    EXPECT_TRUE(library.developmentPackPath().isEmpty());
    // The fifth argument asks for the shipped pack instead of the personal one, which needs a
    // development root.
    EXPECT_FALSE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("Ship"), QString(),
                                       true, true, QString(), &error));
    EXPECT_EQ(error, QStringLiteral("Ship from a development build of the app."));
    EXPECT_FALSE(library.writeShipped(&error));
    EXPECT_EQ(error, QStringLiteral("Ship from a development build of the app."));
    EXPECT_FALSE(library.removeCaptured(QStringLiteral("Walk_Loop"), &error));
    EXPECT_EQ(error, QStringLiteral("That action is not a captured one."));
    EXPECT_EQ(fileBytes(personal), before);
    EXPECT_EQ(extraKeys(), keys);

    // A pack that cannot be saved (its name is taken by a folder): the store is undone and what
    // is on disk stays.
    ASSERT_TRUE(QDir().mkpath(shippedPath()));
    library.setDevelopmentRoot(checkout.path());
    EXPECT_FALSE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("Ship"), QString(),
                                       true, true, QString(), &error));
    EXPECT_EQ(error, QStringLiteral("The captured actions could not be saved."));
    EXPECT_EQ(extraKeys(), keys);
    EXPECT_TRUE(QFileInfo(shippedPath()).isDir());
    EXPECT_EQ(fileBytes(personal), before);
}

// A removal whose pack cannot be written (its name is taken by a folder) keeps the action where
// it was, so the next save that succeeds still writes it.
TEST_F(ActionPackLibraryTest, ARemovalThatCannotBeSavedKeepsTheAction)
{
    MotionLibrary& library = MotionLibrary::instance();
    QString error;
    for (const char* name : {"First", "Second", "Third"})
        ASSERT_TRUE(library.storeCaptured(capturedClip(3, 0.0f), QString::fromUtf8(name), QString(),
                                          true, false, QString(), &error))
            << error.toStdString();
    const QStringList keys = extraKeys();
    // Rows are addressed from this count, so the second captured action is row builtIn + 1.
    const int builtIn = library.builtinActionCount();
    int count = 0;
    libraryActions(&count);
    ASSERT_EQ(count, builtIn + 3);
    // Taken before the failed removal and required to be above zero, so that finding the same
    // value afterwards means the clip is really there.
    const float seconds = library.clipDuration(false, QStringLiteral("mine/second"));
    ASSERT_GT(seconds, 0.0f);

    // The file has to go first, since a folder cannot be made while its name is in use. The three
    // actions now live only in memory.
    ASSERT_TRUE(QFile::remove(personal));
    ASSERT_TRUE(QDir().mkpath(personal));
    EXPECT_FALSE(library.removeCaptured(QStringLiteral("mine/second"), &error));
    EXPECT_EQ(error, QStringLiteral("The captured actions could not be saved."));
    EXPECT_EQ(extraKeys(), keys);
    const LibraryActionRow* rows = libraryActions(&count);
    ASSERT_EQ(count, builtIn + 3);
    // Still the middle of the three: the action has to return to its old row, not to the end of
    // the list.
    EXPECT_STREQ(rows[builtIn + 1].clip, "mine/second");
    EXPECT_TRUE(library.actionPersonal(builtIn + 1));
    EXPECT_EQ(library.actionClipName(builtIn + 1), QStringLiteral("mine/second"));
    EXPECT_EQ(library.clipDuration(false, QStringLiteral("mine/second")), seconds);
    // Both copies of the clip, standard and root-motion, have to survive the failed removal.
    EXPECT_EQ(library.clipDuration(true, QStringLiteral("mine/second")), seconds);

    // Once the pack can be written again, the next save holds all four.
    ASSERT_TRUE(QDir(personal).removeRecursively());
    ASSERT_TRUE(library.storeCaptured(capturedClip(3, 0.0f), QStringLiteral("Fourth"), QString(),
                                      true, false, QString(), &error))
        << error.toStdString();
    QStringList written;
    for (const CapturedActionRecord& record : readActionPack(personal))
        written << record.key;
    EXPECT_EQ(written, keys + QStringList{QStringLiteral("mine/fourth")});
}

TEST_F(ActionPackLibraryTest, ActionRowsKeptAcrossCallsStayReadable)
{
    MotionLibrary& library = MotionLibrary::instance();
    QString error;
    ASSERT_TRUE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("Kept Row"), QString(),
                                      true, false, QString(), &error));
    int count = 0;
    const LibraryActionRow* first = libraryActions(&count);
    ASSERT_EQ(count, 36);
    // Copies the row but not its texts, which are pointers into the table the library holds.
    const LibraryActionRow kept = first[35];
    for (int i = 0; i < 3; ++i)
        libraryActions(nullptr);
    // The texts a caller kept are those of the table it still reads.
    EXPECT_EQ(kept.label, libraryActions(nullptr)[35].label);
    EXPECT_STREQ(kept.label, "Kept Row");
    EXPECT_STREQ(kept.clip, "mine/kept-row");
    EXPECT_STREQ(kept.group, "Mine");
    EXPECT_TRUE(kept.personal);
    // A change of the captured actions rebuilds the table.
    ASSERT_TRUE(library.removeCaptured(QStringLiteral("mine/kept-row"), &error));
    libraryActions(&count);
    EXPECT_EQ(count, 35);
}

// A captured action facing left (negative yaw) is drawn from its view 4, one facing right from
// view 0; a huge angle in the pack is drawn without hanging.
TEST_F(ActionPackLibraryTest, ThumbnailsOfACapturedActionPickTheViewByYaw)
{
    MotionLibrary& library = MotionLibrary::instance();
    MotionLibraryClip clip = capturedClip(2, 0.0f);
    // The huge angles sit in the second sample, so the first stays ordinary and can serve as the
    // expected drawing. They are finite floats, which the reader accepts and wraps.
    clip.samples[1].angle[0][3] = 1e30f;
    clip.samples[1].angle[4][3] = -1e30f;
    ASSERT_TRUE(writeActionPack(
        personal, {{QStringLiteral("mine/turn"), QString(), QString(), false, clip}}, nullptr));
    ASSERT_TRUE(library.load()) << library.error().toStdString();
    int count = 0;
    libraryActions(&count);
    ASSERT_EQ(count, 36);

    // Reduces a stick to the end points of its lines, which can be compared as a list.
    auto linesOf = [](const LibraryStick& stick) {
        std::vector<std::pair<QPointF, QPointF>> lines;
        for (const LibraryStickLine& line : stick.lines)
            lines.emplace_back(line.from, line.to);
        return lines;
    };
    const float leg = library.legLength();
    const auto view0 = linesOf(buildLibraryStick(clip.samples[0], 0, false, leg));
    const auto view4 = linesOf(buildLibraryStick(clip.samples[0], 4, false, leg));
    // If the two views drew alike, the checks below could not tell which one was picked.
    ASSERT_NE(view0, view4);
    const auto left = buildLibraryThumbnailSticks(false, 35, -0.5, 0.0, false, nullptr);
    const auto right = buildLibraryThumbnailSticks(false, 35, 0.5, 0.0, false, nullptr);
    ASSERT_EQ(left.size(), 10u);
    ASSERT_EQ(right.size(), 10u);
    // The first of the ten sticks shows the clip's first sample, so it can be held against the
    // sticks built directly from that sample.
    EXPECT_EQ(linesOf(left[0]), view4);
    EXPECT_EQ(linesOf(right[0]), view0);
    EXPECT_EQ(renderLibraryThumbnails(false, 35, -0.5, 0.0, false, 1.0).size(), 10u);
}

// A personal pack read short of what it holds is named once as it is read, and the next stored or
// removed action sets the file aside before writing its own list: what could not be read is
// never written over.
TEST_F(ActionPackLibraryTest, APackReadShortIsToldAndSetAsideBeforeTheNextWrite)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Packs are made in a folder of their own and returned as bytes, so the personal pack is
    // untouched until a case writes it.
    const auto packBytes = [&](const std::vector<QString>& keys) {
        std::vector<CapturedActionRecord> records;
        for (const QString& key : keys)
            records.push_back({key, key, QString(), false, capturedClip(2, 0.0f)});
        const QString path = scratch.filePath(QStringLiteral("made.vact"));
        EXPECT_TRUE(writeActionPack(path, records, nullptr));
        return fileBytes(path);
    };
    const QByteArray two = packBytes({QStringLiteral("mine/a"), QStringLiteral("mine/b")});
    QByteArray newer = two;
    newer[4] = 2; // the format number, little-endian after the magic
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QStringList listed; // what the library shows after reading it
        bool remove;        // remove "mine/a" instead of storing a new action
    };
    const std::vector<Case> cases = {
        {"cut in its second record", two.chopped(100), {"mine/a"}, false},
        {"of a newer format", newer, {}, false},
        {"with bytes past its records", two + QByteArray("more"), {"mine/a", "mine/b"}, false},
        {"holding one key twice",
         packBytes({QStringLiteral("mine/a"), QStringLiteral("mine/a")}),
         {"mine/a"},
         false},
        {"cut, then an action removed", two.chopped(100), {"mine/a"}, true},
    };
    MotionLibrary& library = MotionLibrary::instance();
    const QString aside = personal + QStringLiteral(".unreadable");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case set aside, so that the later comparison sees this case's
        // file. The messages are cleared for the same reason.
        QFile::remove(aside);
        vktest::userMessages().clear();
        QFile file(personal);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(personal).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        ASSERT_TRUE(library.load()) << library.error().toStdString();
        EXPECT_EQ(extraKeys(), c.listed);
        // A reference, not a copy, so the check at the end of the case also counts messages shown
        // while storing or removing.
        const auto& shown = vktest::userMessages().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(personal)))
            << shown[0].text.toStdString();
        EXPECT_EQ(fileBytes(personal), c.bytes) << "reading never changes the pack";

        QString error;
        // The new list starts from what could be read. For the newer format that is nothing, so
        // the pack then holds just mine/new, and in the removal case it ends up empty.
        QStringList expected = c.listed;
        if (c.remove) {
            ASSERT_TRUE(library.removeCaptured(QStringLiteral("mine/a"), &error))
                << error.toStdString();
            expected.removeAll(QStringLiteral("mine/a"));
        } else {
            ASSERT_TRUE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("New"),
                                              QString(), false, false, QString(), &error))
                << error.toStdString();
            expected << QStringLiteral("mine/new");
        }
        // The file set aside must equal the damaged one byte for byte, including the parts that
        // could not be read.
        EXPECT_EQ(fileBytes(aside), c.bytes);
        QStringList written;
        for (const CapturedActionRecord& record : readActionPack(personal))
            written << record.key;
        EXPECT_EQ(written, expected);
        EXPECT_EQ(shown.size(), 1u) << "told once, when read";
    }

    // A pack read whole, or an empty file, which holds nothing, is neither named nor set aside.
    const std::pair<const char*, QByteArray> wholeCases[] = {{"read whole", two},
                                                             {"empty", QByteArray()}};
    for (const auto& [what, bytes] : wholeCases) {
        SCOPED_TRACE(what);
        QFile::remove(aside);
        vktest::userMessages().clear();
        QFile file(personal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(library.load());
        QString error;
        ASSERT_TRUE(library.storeCaptured(capturedClip(2, 0.0f), QStringLiteral("New"), QString(),
                                          false, false, QString(), &error));
        EXPECT_TRUE(vktest::userMessages().shown.empty());
        EXPECT_FALSE(QFileInfo::exists(aside));
        bool readWhole = false;
        // Two actions read plus the new one make three; from the empty file there is just the new
        // one. The flag confirms that what was written is read in full.
        EXPECT_EQ(readActionPack(personal, &readWhole).size(), bytes.isEmpty() ? 1u : 3u);
        EXPECT_TRUE(readWhole);
    }
}

} // namespace
