/*
 * Checks the defaults for background paint, canvas colour and interpolation: a gradient survives
 * encoding and decoding, damaged text is repaired or replaced by a fallback, and stored settings
 * take precedence over built-in values. The decode helper passes solid blue as its fallback, which
 * differs from the built-in paint, so the two outcomes cannot be confused.
 */
#include "model/scene_defaults.h"

#include "common/test_support.h"
#include "seams/memory_settings_access.h"

#include <gtest/gtest.h>

namespace {

const QString kBuiltInText =
    "<BackgroundGradient type=\"0\" angle=\"90.000\" direction=\"0\"><Stop position=\"0.000\" "
    "color=\"#fff2f2f0\"/></BackgroundGradient>";

GradientData decode(const QString& text)
{
    return SceneDefaults::decodeDefaultBackgroundGradient(text, GradientData::solid(Qt::blue));
}

} // namespace

TEST(SceneDefaults, BuiltInBackgroundRoundTrips)
{
    const GradientData builtIn = SceneDefaults::builtInDefaultBackgroundGradient();
    EXPECT_EQ(SceneDefaults::builtInDefaultCanvasColor(), QColor(242, 242, 240));
    EXPECT_EQ(SceneDefaults::encodeDefaultBackgroundGradient(builtIn), kBuiltInText);
    EXPECT_TRUE(decode(kBuiltInText) == builtIn);
    // A gradient without stops has no text form; its empty result would decode to the fallback,
    // not to an empty gradient.
    GradientData none;
    none.stops.clear();
    EXPECT_TRUE(SceneDefaults::encodeDefaultBackgroundGradient(none).isEmpty());

    const GradientData twoStops = GradientData::twoColor(QColor(10, 20, 30), QColor(1, 2, 3, 4), 4);
    EXPECT_TRUE(decode(SceneDefaults::encodeDefaultBackgroundGradient(twoStops)) == twoStops);
}

TEST(SceneDefaults, DecodingFallsBackOrRepairs)
{
    const GradientData fallback = GradientData::solid(Qt::blue);
    // Empty text, a foreign root element, a right root without stops and text that is not XML all
    // count as holding no gradient.
    for (const QString& text : {QString(), QString("<Other type=\"1\"><Stop/></Other>"),
                                QString("<BackgroundGradient type=\"1\"/>"), QString("garbage")})
        EXPECT_TRUE(decode(text) == fallback) << text.toStdString();

    const GradientData radial = decode(
        "<BackgroundGradient type=\"1\" angle=\"45\"><Stop position=\"0\" color=\"#ff0000\"/>"
        "</BackgroundGradient>");
    EXPECT_EQ(radial.type, 1);
    EXPECT_DOUBLE_EQ(radial.angle, 45.0);
    // No direction is given in the text, so it has to follow from the angle.
    EXPECT_EQ(radial.direction(), 4);

    const GradientData byDirection =
        decode("<BackgroundGradient direction=\"3\"><Stop position=\"0\" color=\"red\"/>"
               "</BackgroundGradient>");
    EXPECT_EQ(byDirection.type, 0);
    EXPECT_DOUBLE_EQ(byDirection.angle, 180.0);

    // Several repairs meet here. The angle nan becomes 0, positions 1.5 and -1 are limited to 1
    // and 0, and an unreadable colour turns white. The stops come out ordered by position, so the
    // second in the text is first, and the stop nested in Other is not counted.
    const GradientData messy = decode(
        "<BackgroundGradient type=\"0\" angle=\"nan\"><Stop position=\"1.5\" color=\"#00ff00\"/>"
        "<Other><Stop position=\"0.5\"/></Other><Stop position=\"-1\" color=\"nonsense\"/>"
        "</BackgroundGradient>");
    ASSERT_EQ(messy.stops.size(), 2u);
    EXPECT_DOUBLE_EQ(messy.angle, 0.0);
    EXPECT_EQ(messy.stops[0].position, 0.0);
    EXPECT_EQ(messy.stops[0].color, QColor(255, 255, 255));
    EXPECT_EQ(messy.stops[1].position, 1.0);
    EXPECT_EQ(messy.stops[1].color, QColor(0, 255, 0));

    // Damaged text keeps the stops read before the damage.
    const GradientData cut =
        decode("<BackgroundGradient type=\"0\"><Stop position=\"0.2\" color=\"#ff0000\"/><Stop");
    ASSERT_EQ(cut.stops.size(), 1u);
    EXPECT_EQ(cut.stops[0].color, QColor(255, 0, 0));
}

TEST(SceneDefaults, SettingsChooseTheDefaults)
{
    EXPECT_TRUE(SceneDefaults::defaultBackgroundGradient(nullptr) ==
                SceneDefaults::builtInDefaultBackgroundGradient());
    EXPECT_EQ(SceneDefaults::defaultInterpolation(nullptr), 1);

    MemorySettingsAccess settings;
    EXPECT_EQ(SceneDefaults::defaultCanvasColor(&settings), QColor(242, 242, 240));
    EXPECT_EQ(SceneDefaults::defaultInterpolation(&settings), 1);

    // Unreadable gradient text does not lead straight to the built-in paint: the stored canvas
    // colour is tried before that.
    settings.setSettingValue(SceneDefaults::defaultCanvasGradientSettingKey(), "not a paint");
    settings.setSettingValue(SceneDefaults::defaultCanvasColorSettingKey(), "#ff0000");
    EXPECT_TRUE(SceneDefaults::defaultBackgroundGradient(&settings) ==
                GradientData::solid(QColor(255, 0, 0)));
    EXPECT_EQ(SceneDefaults::defaultCanvasColor(&settings), QColor(255, 0, 0));

    const GradientData paint = GradientData::twoColor(Qt::black, Qt::white, 2);
    // A readable gradient wins over the red canvas colour, which is still stored.
    settings.setSettingValue(SceneDefaults::defaultCanvasGradientSettingKey(),
                             SceneDefaults::encodeDefaultBackgroundGradient(paint));
    EXPECT_TRUE(SceneDefaults::defaultBackgroundGradient(&settings) == paint);

    struct Case
    {
        QVariant stored;
        int expected;
    };
    // Numbers are limited to 0 to 16. Text that is no number gives 0, not the 1 used when nothing
    // is stored.
    for (const Case& c : {Case{40, 16}, Case{-2, 0}, Case{"abc", 0}, Case{"7", 7}}) {
        settings.setSettingValue(SceneDefaults::defaultInterpolationSettingKey(), c.stored);
        EXPECT_EQ(SceneDefaults::defaultInterpolation(&settings), c.expected);
    }
}
