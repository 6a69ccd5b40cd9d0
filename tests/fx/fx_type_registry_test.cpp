#include "fx/fx_property_names.h"
#include "fx/fx_type_registry.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <set>

TEST(FxTypeRegistry, LabelsFallBackToTheFirstType)
{
    EXPECT_EQ(FxTypeRegistry::figureFxTypeLabel(0), QStringLiteral("Blur"));
    EXPECT_EQ(FxTypeRegistry::figureFxTypeLabel(3), QStringLiteral("Shadow"));
    EXPECT_EQ(FxTypeRegistry::figureFxTypeLabel(13), QStringLiteral("Blur"));
    EXPECT_EQ(FxTypeRegistry::figureFxTypeLabel(-1), QStringLiteral("Blur"));
    EXPECT_EQ(FxTypeRegistry::sceneFxTypeLabel(0), QStringLiteral("Invert"));
    EXPECT_EQ(FxTypeRegistry::sceneFxTypeLabel(4), QStringLiteral("Old TV"));
    EXPECT_EQ(FxTypeRegistry::sceneFxTypeLabel(10), QStringLiteral("Invert"));
}

TEST(FxTypeRegistry, AccentsFollowThePickerGroups)
{
    const QColor light(251, 146, 60);
    const QColor edge(168, 106, 221);
    const QColor color(255, 77, 139);
    const QColor distort(0, 200, 240);
    EXPECT_EQ(figureFxAccent(FigureFxGlow), light);
    EXPECT_EQ(figureFxAccent(FigureFxDropShadow), edge);
    EXPECT_EQ(figureFxAccent(FigureFxChromaKey), color);
    EXPECT_EQ(figureFxAccent(FigureFxWave), distort);
    EXPECT_EQ(figureFxAccent(13), distort);
    EXPECT_EQ(sceneFxAccent(SceneFxInvert), color);
    EXPECT_EQ(sceneFxAccent(SceneFxParticles), light);
    EXPECT_EQ(sceneFxAccent(SceneFxVhs), edge);
    EXPECT_EQ(sceneFxAccent(-2), distort);
    EXPECT_EQ(windAccent(), QColor(61, 180, 230));
}

TEST(FxTypeRegistry, PickerListsHoldEveryTypeOnce)
{
    std::multiset<int> figure;
    for (const FxPickerGroup& group : FxTypeRegistry::figureFxPickerGroups())
        for (FigureFxType type : group.types)
            figure.insert(type);
    EXPECT_EQ(figure.size(), std::size_t(kFigureFxTypeCount));
    EXPECT_EQ(std::set<int>(figure.begin(), figure.end()).size(), std::size_t(kFigureFxTypeCount));
    const std::vector<SceneFxType> scene = FxTypeRegistry::sceneFxPickerTypes();
    EXPECT_EQ(std::set<int>(scene.begin(), scene.end()).size(), std::size_t(kSceneFxTypeCount));
    EXPECT_EQ(scene.front(), SceneFxGrain);
}

// The figure picker's four groups with their titles and members in display order, and the scene
// picker's order, as a person reads them down the list.
TEST(FxTypeRegistry, PickerGroupsAndOrderAreTheListsAPersonReads)
{
    const std::vector<std::pair<QString, std::vector<int>>> groups = {
        {"Light", {1, 10, 6, 11}},
        {"Edge", {2, 3}},
        {"Color", {4, 7}},
        {"Distort", {0, 5, 8, 12, 9}},
    };
    std::vector<std::pair<QString, std::vector<int>>> listed;
    for (const FxPickerGroup& group : FxTypeRegistry::figureFxPickerGroups()) {
        std::vector<int> types(group.types.begin(), group.types.end());
        listed.emplace_back(group.label, types);
    }
    EXPECT_EQ(listed, groups);
    const std::vector<SceneFxType> scene = FxTypeRegistry::sceneFxPickerTypes();
    EXPECT_EQ(std::vector<int>(scene.begin(), scene.end()),
              (std::vector<int>{1, 2, 0, 9, 3, 4, 8, 5, 6, 7}));
}

TEST(FxTypeRegistry, SwatchesAreTwiceTheLogicalSizeWithTheIconInside)
{
    const QPixmap swatch = figureFxSwatch(FigureFxGlow, QSize(16, 16));
    EXPECT_EQ(swatch.size(), QSize(32, 32));
    EXPECT_EQ(swatch.devicePixelRatio(), 2.0);
    const QImage image = swatch.toImage();
    // The icon box is 12.48 px centred: the outer 1.76 px (3 device pixels) stay transparent.
    bool drawn = false;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (x < 3 || y < 3 || x > 28 || y > 28) {
                EXPECT_EQ(alpha, 0) << x << "," << y;
            }
            drawn = drawn || alpha > 0;
        }
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(fxSwatchPixmap(QStringLiteral(":/no/such.svg"), QSize(0, 0)).size(), QSize(1, 1));
    EXPECT_EQ(windSwatch(QSize(16, 16)).size(), QSize(32, 32));
}

// Swatches are drawn once and shared: each is still the one of its own icon and size, and a
// caller that paints over its copy changes nothing for the next one.
TEST(FxTypeRegistry, SharedSwatchesKeepTheirIconAndSize)
{
    for (const QSize& size : {QSize(36, 18), QSize(16, 16), QSize(36, 18)})
        EXPECT_EQ(figureFxSwatch(FigureFxBlur, size).size(), size * 2) << size.width();
    const QImage blur = figureFxSwatch(FigureFxBlur, QSize(36, 18)).toImage();
    EXPECT_NE(figureFxSwatch(FigureFxGlow, QSize(36, 18)).toImage(), blur);
    EXPECT_NE(sceneFxSwatch(SceneFxVhs, QSize(36, 18)).toImage(), blur);

    QPixmap painted = figureFxSwatch(FigureFxBlur, QSize(36, 18));
    painted.fill(Qt::red);
    EXPECT_EQ(figureFxSwatch(FigureFxBlur, QSize(36, 18)).toImage(), blur);
}

// Out-of-range types draw the swatch of the first type of their table: Blur for figure effects,
// and Grain, not Invert, for scene effects, although the label of 10 is still "Invert".
TEST(FxTypeRegistry, SwatchesOfUnknownTypesAreBlurAndGrain)
{
    const QSize size(36, 18);
    const QImage grain = sceneFxSwatch(SceneFxGrain, size).toImage();
    ASSERT_NE(sceneFxSwatch(SceneFxInvert, size).toImage(), grain);
    for (const int type : {10, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(sceneFxSwatch(static_cast<SceneFxType>(type), size).toImage(), grain);
    }
    const QImage blur = figureFxSwatch(FigureFxBlur, size).toImage();
    for (const int type : {13, -1})
        EXPECT_EQ(figureFxSwatch(static_cast<FigureFxType>(type), size).toImage(), blur) << type;
}

// The ink of an image: the smallest rectangle holding every pixel that is not transparent.
QRect fxSwatchInk(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A wide swatch keeps its icon no wider than 1.35 times its height: at 40 by 16 the box is
// 16.848 by 12.48 logical pixels, centred (left 11.576, top 1.76), so in device pixels the ink
// stays within x 23..57 and y 3..29.
TEST(FxTypeRegistry, AWideSwatchKeepsTheIconBoxNarrow)
{
    const QPixmap swatch = figureFxSwatch(FigureFxBlur, QSize(40, 16));
    ASSERT_EQ(swatch.size(), QSize(80, 32));
    const QRect ink = fxSwatchInk(swatch.toImage());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 23);
    EXPECT_LE(ink.right(), 57);
    EXPECT_GE(ink.top(), 3);
    EXPECT_LE(ink.bottom(), 29);
    // Centred: as much room on either side, to a pixel.
    EXPECT_NEAR(ink.left(), 79 - ink.right(), 2);
}

TEST(FxPropertyNames, KnownIdsHaveNamesAndOthersComeBack)
{
    EXPECT_EQ(fxPropertyDisplayName(QStringLiteral("auraLength")), QStringLiteral("Speed"));
    EXPECT_EQ(fxPropertyDisplayName(QStringLiteral("colorSplit")), QStringLiteral("Split Tone"));
    EXPECT_EQ(fxPropertyDisplayName(QStringLiteral("location")), QStringLiteral("Position"));
    EXPECT_EQ(fxPropertyDisplayName(QStringLiteral("pixelateHardAlpha")),
              QStringLiteral("Hard Alpha"));
    EXPECT_EQ(fxPropertyDisplayName(QStringLiteral("lightPosX")), QStringLiteral("lightPosX"));
    EXPECT_EQ(fxPropertyDisplayName(QStringLiteral("nothing")), QStringLiteral("nothing"));
}
