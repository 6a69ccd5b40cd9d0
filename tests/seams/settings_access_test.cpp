/*
 * Checks the rules for writing and reading settings against two backings, one over the QSettings
 * object from openSettingsStore() and one held in memory. The typed suite runs its tests once per
 * backing and reaches the accessor only through the SettingsAccess reference, so a difference
 * between the two shows as a failure under one type. The last test stands apart, because it reads
 * the sync counters of MemorySettingsAccess.
 */
#include "seams/memory_settings_access.h"
#include "seams/settings_store.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <memory>

namespace {

// The same accessor rules must hold over the real store and the in-memory one.
class StoreBacked
{
public:
    StoreBacked() : m_store(openSettingsStore()), m_access(m_store.get()) {}
    SettingsAccess& access() { return m_access; }

private:
    // Must stay declared before m_access: members are built in this order, and m_access takes the
    // raw pointer. Destruction runs in reverse, so the store outlives its accessor.
    std::unique_ptr<QSettings> m_store;
    SettingsStoreAccess m_access;
};

class MemoryBacked
{
public:
    SettingsAccess& access() { return m_access; }

private:
    MemorySettingsAccess m_access;
};

template <typename Backing> class SettingsAccessTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the backing is constructed anew each time.
    Backing backing;
    SettingsAccess& settings() { return backing.access(); }
};

using Backings = ::testing::Types<StoreBacked, MemoryBacked>;
TYPED_TEST_SUITE(SettingsAccessTest, Backings);

TYPED_TEST(SettingsAccessTest, MissingKeyReadsAsZeroValues)
{
    SettingsAccess& s = this->settings();
    EXPECT_FALSE(s.hasSettingValue(QStringLiteral("never/written")));
    EXPECT_FALSE(s.getSettingValueBool(QStringLiteral("never/written")));
    EXPECT_EQ(s.getSettingValueInt(QStringLiteral("never/written")), 0);
    EXPECT_EQ(s.getSettingValueDouble(QStringLiteral("never/written")), 0.0);
    EXPECT_EQ(s.getSettingValueString(QStringLiteral("never/written")), QString());
}

TYPED_TEST(SettingsAccessTest, FalseIsStoredAndReadsAsFalseText)
{
    SettingsAccess& s = this->settings();
    s.updateSetting(QStringLiteral("viewer/ruleofthirds"), false);
    // A missing key also reads as false; only this check tells a stored false from no value.
    EXPECT_TRUE(s.hasSettingValue(QStringLiteral("viewer/ruleofthirds")));
    EXPECT_FALSE(s.getSettingValueBool(QStringLiteral("viewer/ruleofthirds")));
    EXPECT_EQ(s.getSettingValueString(QStringLiteral("viewer/ruleofthirds")),
              QStringLiteral("false"));
}

TYPED_TEST(SettingsAccessTest, UnflushedValueIsReadAtOnce)
{
    SettingsAccess& s = this->settings();
    s.setSettingValue(QStringLiteral("draw/precision"), 12.5);
    EXPECT_EQ(s.getSettingValueDouble(QStringLiteral("draw/precision")), 12.5);
}

TYPED_TEST(SettingsAccessTest, IntReadsBackAsTextAndDouble)
{
    SettingsAccess& s = this->settings();
    s.updateSettingInt(QStringLiteral("settings/lastfps"), 24);
    EXPECT_EQ(s.getSettingValueString(QStringLiteral("settings/lastfps")), QStringLiteral("24"));
    EXPECT_EQ(s.getSettingValueDouble(QStringLiteral("settings/lastfps")), 24.0);
}

TYPED_TEST(SettingsAccessTest, TextConvertsLikeTheStoreFile)
{
    struct Case
    {
        QString text;
        bool asBool;
        int asInt;
        double asDouble;
    };
    // Text reads as true here unless it is empty, 0 or FALSE, so even abc is true. 2.5 gives the
    // int 0, not a truncated 2.
    const Case cases[] = {
        {QStringLiteral("true"), true, 0, 0.0}, {QStringLiteral("FALSE"), false, 0, 0.0},
        {QStringLiteral("0"), false, 0, 0.0},   {QString(), false, 0, 0.0},
        {QStringLiteral("12"), true, 12, 12.0}, {QStringLiteral("2.5"), true, 0, 2.5},
        {QStringLiteral("abc"), true, 0, 0.0},
    };
    SettingsAccess& s = this->settings();
    for (const Case& c : cases) {
        s.updateSettingString(QStringLiteral("test/value"), c.text);
        EXPECT_EQ(s.getSettingValueBool(QStringLiteral("test/value")), c.asBool)
            << c.text.toStdString();
        EXPECT_EQ(s.getSettingValueInt(QStringLiteral("test/value")), c.asInt)
            << c.text.toStdString();
        EXPECT_EQ(s.getSettingValueDouble(QStringLiteral("test/value")), c.asDouble)
            << c.text.toStdString();
    }
}

TEST(MemorySettingsAccess, TypedUpdatesSyncAndUntypedOnesWaitForFlush)
{
    MemorySettingsAccess s;
    s.setSettingValue(QStringLiteral("a/one"), 1);
    s.setSettingValue(QStringLiteral("a/two"), 2);
    EXPECT_EQ(s.syncCount(), 0);
    EXPECT_EQ(s.unsyncedCount(), 2);
    // One flush covers both pending values, so the sync count rises by one, not two.
    s.flushSettings();
    EXPECT_EQ(s.syncCount(), 1);
    EXPECT_EQ(s.unsyncedCount(), 0);
    // A typed update syncs by itself, taking the count from 1 to 2 without a flush.
    s.updateSettingDouble(QStringLiteral("a/three"), 3.0);
    EXPECT_EQ(s.syncCount(), 2);
}

} // namespace
