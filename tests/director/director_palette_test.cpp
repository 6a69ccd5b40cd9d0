#include "director/director.h"

#include "color/linked_color_resolver.h"
#include "director_fakes.h"

#include <gtest/gtest.h>

namespace {

// Linked slots follow the scene's palette; a new project brings a fresh palette, after which a
// slot whose swatch is gone shows its own colour again.
TEST(DirectorPalette, LinkedSlotsFollowTheScenesPaletteAcrossANewProject)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    ASSERT_EQ(LinkedColorResolver::activeProjectPalette(), &d.projectPalette);

    PaletteSwatch sky;
    sky.id = QStringLiteral("sky");
    sky.paint = GradientData(QColor(10, 20, 30));
    d.projectPalette.swatches << sky;
    Segment segment;
    segment.color = QColor(Qt::black);
    segment.colorLink = ColorLink{true, QStringLiteral("sky")};
    EXPECT_EQ(segment.getColor(), QColor(10, 20, 30));

    d.projectPalette.swatches[0].paint = GradientData(QColor(40, 50, 60));
    EXPECT_EQ(segment.getColor(), QColor(40, 50, 60));

    d.clearProject(640, 480);
    EXPECT_EQ(LinkedColorResolver::activeProjectPalette(), &d.projectPalette);
    EXPECT_TRUE(LinkedColorResolver::activeProjectPalette()->swatches.isEmpty());
    EXPECT_EQ(segment.getColor(), QColor(Qt::black));
}

} // namespace
