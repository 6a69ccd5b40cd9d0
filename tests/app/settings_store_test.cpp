/*
 * Checks the settings file from its first seeding to later runs, where a run is imitated by
 * opening the store again or building another MainWindow. Seeding fills in absent keys and leaves
 * existing ones alone, and it derives the eraser mode from older keys when no mode is stored.
 * Later tests write through the window or a SettingsStoreAccess and read back through a separately
 * opened store, so a value held only by the writer would not pass.
 */
#include "app/main_window.h"
#include "app/settings_store.h"
#include "model/scene_defaults.h"
#include "seams/settings_store.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

// Opens a store of its own for each read, so the result does not depend on the object that wrote
// the value.
QVariant stored(const QString& key)
{
    return openSettingsStore()->value(key);
}

TEST(SettingsStore, OpensOneIniFileInTheSettingsFolder)
{
    const auto store = openSettingsStore();
    EXPECT_EQ(store->format(), QSettings::IniFormat);
    EXPECT_EQ(store->scope(), QSettings::UserScope);
    EXPECT_EQ(store->organizationName(), QStringLiteral("Vellumkin"));
    EXPECT_EQ(store->applicationName(), QStringLiteral("Vellumkin"));
    EXPECT_EQ(settingsFolder(), QFileInfo(store->fileName()).absolutePath());
    // Keeps the tests off the settings of the person running them: the file must lie under the
    // test's temporary folder.
    EXPECT_TRUE(store->fileName().startsWith(vktest::testTempDir()));
}

TEST(SettingsStore, FirstRunSeedsEveryKey)
{
    {
        // The inner scope destroys the store after seeding, which makes QSettings write out
        // pending changes before the file is opened again below.
        const auto store = openSettingsStore();
        seedSettingsStore(*store);
    }
    // The desktop folder differs between machines, so the expected value is asked of Qt in the
    // same way rather than written out.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("viewer/highquality"), QStringLiteral("true")},
        {QStringLiteral("viewer/nextonion"), QStringLiteral("false")},
        {QStringLiteral("viewer/prevonion"), QStringLiteral("true")},
        {QStringLiteral("viewer/prevonions"), QStringLiteral("3")},
        {QStringLiteral("viewer/nextonions"), QStringLiteral("3")},
        {QStringLiteral("viewer/ruleofthirds"), QStringLiteral("false")},
        {QStringLiteral("viewer/drawmiddledots"), QStringLiteral("true")},
        {QStringLiteral("viewer/showdots"), QStringLiteral("true")},
        {QStringLiteral("viewer/dotdisplaymode"), QStringLiteral("0")},
        {QStringLiteral("director/lastsavefolder"), desktop},
        {QStringLiteral("director/lastexportfolder"), desktop},
        {QStringLiteral("director/lastbrowsefolder"), desktop},
        {QStringLiteral("settings/rememberlastframerate"), QStringLiteral("false")},
        {QStringLiteral("settings/lastfps"), QStringLiteral("12")},
        {QStringLiteral("draw/precision"), QStringLiteral("40")},
        {QStringLiteral("draw/stabilization"), QStringLiteral("20")},
        {QStringLiteral("draw/eraserstabilization"), QStringLiteral("20")},
        {QStringLiteral("draw/erasermode"), QStringLiteral("5")},
        {QStringLiteral("timeline/advancedmode"), QStringLiteral("true")},
        {QStringLiteral("workspace/mode"), QStringLiteral("0")},
        {QStringLiteral("scene/defaultcanvasgradient"),
         QStringLiteral("<BackgroundGradient type=\"0\" angle=\"90.000\" direction=\"0\">"
                        "<Stop position=\"0.000\" color=\"#fff2f2f0\"/></BackgroundGradient>")},
        {QStringLiteral("scene/defaultcanvascolor"), QStringLiteral("#f2f2f0")},
        {QStringLiteral("scene/defaultinterpolation"), QStringLiteral("1")},
    };
    // Read back from the file by a fresh opener, as the next run would.
    const auto store = openSettingsStore();
    // The equal count rules out extra keys, which the loop below cannot notice since it looks up
    // only the expected ones. A newly seeded key therefore needs a row in the table.
    EXPECT_EQ(store->allKeys().size(), int(std::size(expected)));
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(store->contains(key)) << key.toStdString();
        EXPECT_EQ(store->value(key).toString(), value) << key.toStdString();
    }
    // With an empty desktop path the three folder rows would compare empty text with empty text
    // and prove nothing.
    EXPECT_FALSE(desktop.isEmpty());
}

TEST(SettingsStore, ExistingValuesAreKeptWhateverTheirType)
{
    {
        const auto store = openSettingsStore();
        // The three values differ from the seeds 3, 3 and 0, and one is text where a number is
        // usual. Seeding must go by whether the key exists, not by whether its value makes sense.
        store->setValue(QStringLiteral("viewer/prevonions"), 7);
        store->setValue(QStringLiteral("viewer/nextonions"), QStringLiteral("many"));
        store->setValue(QStringLiteral("workspace/mode"), 2);
    }
    {
        const auto store = openSettingsStore();
        seedSettingsStore(*store);
        // The access object works on the store through a plain pointer, so the store is declared
        // first and outlives it.
        SettingsStoreAccess access(store.get());
        EXPECT_EQ(access.getSettingValueInt(QStringLiteral("viewer/prevonions")), 7);
        EXPECT_EQ(access.getSettingValueString(QStringLiteral("viewer/nextonions")),
                  QStringLiteral("many"));
        EXPECT_EQ(access.getSettingValueInt(QStringLiteral("workspace/mode")), 2);
    }
    EXPECT_EQ(stored(QStringLiteral("viewer/nextonions")).toString(), QStringLiteral("many"));
}

TEST(SettingsStore, RemovedKeyIsSeededAgainAndEditsSurvive)
{
    {
        // Building the window seeds the store, with 12 for this key; the update then replaces that
        // by 24. The second window must restore only the colour removed in between and leave the
        // 24 as it is.
        MainWindow window;
        window.updateSettingInt(QStringLiteral("settings/lastfps"), 24);
    }
    openSettingsStore()->remove(QStringLiteral("scene/defaultcanvascolor"));
    {
        MainWindow window;
        EXPECT_EQ(window.getSettingValueString(QStringLiteral("scene/defaultcanvascolor")),
                  QStringLiteral("#f2f2f0"));
        EXPECT_EQ(window.getSettingValueInt(QStringLiteral("settings/lastfps")), 24);
    }
}

TEST(SettingsStore, EraserModeComesFromOlderKeys)
{
    struct Case
    {
        const char* name;
        QVariant wholeSegments; // invalid: key absent
        QVariant precision;
        QVariant existingMode;
        int expected;
    };
    // A stored mode wins over everything: the last row keeps 3 although both older keys point to
    // 1. Otherwise whole segments switched on gives 1, and so does a numeric precision of 0.5 or
    // 1.0, even with whole segments off. A precision of 2.0, one that is not a number, or no older
    // key at all gives the usual 5.
    const Case cases[] = {
        {"whole segments", true, QVariant(), QVariant(), 1},
        {"whole segments off, fine precision", false, 0.5, QVariant(), 1},
        {"precision 0.5", QVariant(), 0.5, QVariant(), 1},
        {"precision 1.0", QVariant(), 1.0, QVariant(), 1},
        {"precision 2.0", QVariant(), 2.0, QVariant(), 5},
        {"precision not a number", QVariant(), QStringLiteral("fine"), QVariant(), 5},
        {"no legacy keys", QVariant(), QVariant(), QVariant(), 5},
        {"mode already set", true, 0.5, 3, 3},
    };
    for (const Case& c : cases) {
        auto store = openSettingsStore();
        // Without this the mode seeded for one row would count as already set in the next: the 1
        // from the first row would still be there for the precision 2.0 row, which expects 5.
        store->clear();
        if (c.wholeSegments.isValid())
            store->setValue(QStringLiteral("draw/erasewholesegments"), c.wholeSegments);
        if (c.precision.isValid())
            store->setValue(QStringLiteral("draw/eraserprecision"), c.precision);
        if (c.existingMode.isValid())
            store->setValue(QStringLiteral("draw/erasermode"), c.existingMode);
        seedSettingsStore(*store);
        EXPECT_EQ(store->value(QStringLiteral("draw/erasermode")).toInt(), c.expected) << c.name;
        // The older keys are only read, never removed.
        EXPECT_EQ(store->contains(QStringLiteral("draw/eraserprecision")), c.precision.isValid())
            << c.name;
    }
}

TEST(SettingsStore, MainWindowAccessorsWriteThroughToTheFile)
{
    MainWindow window;
    // Goes through the interface, as code that knows only SettingsAccess and not the window would.
    SettingsAccess& settings = window;
    // This update is looked up in the file at once, with no flush. The two plain sets below are
    // read back through the window first, and looked up in the file only after flushSettings.
    settings.updateSetting(QStringLiteral("viewer/ruleofthirds"), true);
    EXPECT_TRUE(stored(QStringLiteral("viewer/ruleofthirds")).toBool());

    settings.setSettingValue(QStringLiteral("tool/a"), 1);
    settings.setSettingValue(QStringLiteral("tool/b"), 2);
    EXPECT_EQ(settings.getSettingValueInt(QStringLiteral("tool/b")), 2);
    settings.flushSettings();
    EXPECT_EQ(stored(QStringLiteral("tool/a")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("tool/b")).toInt(), 2);
}

} // namespace

namespace {

// The scene defaults read back what the window seeded, through the window's accessors.
TEST(SettingsStore, SeededSceneDefaultsReadBackAsTheBuiltInValues)
{
    MainWindow window;
    EXPECT_EQ(SceneDefaults::defaultCanvasColor(&window),
              SceneDefaults::builtInDefaultCanvasColor());
    EXPECT_EQ(SceneDefaults::defaultBackgroundGradient(&window),
              SceneDefaults::builtInDefaultBackgroundGradient());
    EXPECT_EQ(SceneDefaults::defaultInterpolation(&window), 1);

    // The number is limited on its way through the setting: 40 goes in and 16 comes out.
    window.updateSettingInt(SceneDefaults::defaultInterpolationSettingKey(), 40);
    EXPECT_EQ(SceneDefaults::defaultInterpolation(&window), 16);
}

// A typed update reaches the file before it returns: another opener (or the next run) sees it,
// and after the restart the value comes back as text that the getters convert.
TEST(SettingsStoreAccess, TypedUpdateIsOnDiskForTheNextOpener)
{
    auto store = openSettingsStore();
    SettingsStoreAccess writer(store.get());
    writer.updateSetting(QStringLiteral("viewer/highquality"), true);
    // 33.5 has an exact binary form and survives the trip through text unchanged, so the reader's
    // value can be compared with plain equality.
    writer.updateSettingDouble(QStringLiteral("draw/precision"), 33.5);
    writer.updateSettingString(QStringLiteral("ui/language"), QStringLiteral("de"));

    // The first store is still open here and nothing has flushed it explicitly, so the values
    // cannot owe their arrival to its destructor.
    auto second = openSettingsStore();
    SettingsStoreAccess reader(second.get());
    EXPECT_TRUE(reader.getSettingValueBool(QStringLiteral("viewer/highquality")));
    EXPECT_EQ(reader.getSettingValueDouble(QStringLiteral("draw/precision")), 33.5);
    EXPECT_EQ(reader.getSettingValueString(QStringLiteral("ui/language")), QStringLiteral("de"));
}

} // namespace
