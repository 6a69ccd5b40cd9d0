// The Generated page's preview strip and camera meter, drawn offscreen.
#include "widgets/mouth_look_widgets.h"

#include "face/mouth_strokes.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The curves of each stroke of a mouth, to compare two builds.
std::vector<std::vector<ThickCubic>> curvesOf(const std::vector<DrawingStroke>& mouth)
{
    std::vector<std::vector<ThickCubic>> out;
    for (const DrawingStroke& stroke : mouth)
        out.push_back(std::vector<ThickCubic>(stroke.curves.begin(), stroke.curves.end()));
    return out;
}

int pixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) <
                30)
                ++count;
        }
    return count;
}

} // namespace

TEST(MouthLookPreview, OpenAndClosedShutsRestAndMbpAndOpensTheOthers)
{
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
    MouthLookPreview preview;
    preview.setLook(GeneratedMouthLine, look, true);
    ASSERT_EQ(preview.mouths().size(), 9u);
    MouthPose shut;
    MouthPose open;
    open.open = 0.85;
    const auto shutMouth = curvesOf(generatedMouthStrokes(GeneratedMouthLine, shut, look, 60.0));
    const auto openMouth = curvesOf(generatedMouthStrokes(GeneratedMouthLine, open, look, 60.0));
    ASSERT_NE(shutMouth, openMouth);
    for (int i = 0; i < 9; ++i) {
        const bool closed = i < 2; // "rest" and "mbp" lead the strip
        EXPECT_EQ(curvesOf(preview.mouths()[std::size_t(i)]), closed ? shutMouth : openMouth)
            << MouthLookPreview::kCues[i];
    }
    // Without it each sound has its own pose.
    preview.setLook(GeneratedMouthLine, look, false);
    MouthPose ah;
    ASSERT_TRUE(mouthPoseForCue(QStringLiteral("ai"), &ah));
    EXPECT_EQ(curvesOf(preview.mouths()[4]),
              curvesOf(generatedMouthStrokes(GeneratedMouthLine, ah, look, 60.0)));
    EXPECT_EQ(QString::fromLatin1(MouthLookPreview::kLabels[2]), QStringLiteral("K S T"));
}

TEST(MouthLookPreview, AClearLineDrawsNoOutlineAndTheFillStays)
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthBean);
    look.fill = QColor(30, 60, 220);
    look.line = QColor(20, 200, 40);
    look.thickness = 4.0;
    MouthLookPreview preview;
    preview.resize(540, 78);
    preview.setLook(GeneratedMouthBean, look, false);
    const QImage lined = preview.grab().toImage();
    EXPECT_GT(pixelsNear(lined, look.line), 20);
    EXPECT_GT(pixelsNear(lined, look.fill), 20);

    look.line.setAlpha(0);
    preview.setLook(GeneratedMouthBean, look, false);
    const QImage clear = preview.grab().toImage();
    EXPECT_EQ(pixelsNear(clear, QColor(20, 200, 40)), 0);
    EXPECT_GT(pixelsNear(clear, look.fill), 20);
}

TEST(MouthPoseMeter, ASignedRowGrowsFromTheCentreInTheColourOfItsSign)
{
    MouthPoseMeter meter;
    meter.resize(254, 72); // a track of 200 from x 52
    MouthPose pose;
    pose.smile = -0.5;
    pose.open = 0.25;
    meter.setPose(pose, true);
    const QImage image = meter.grab().toImage();
    const QColor track(60, 60, 60);
    // Smile (row 1, y 22..32): a quarter of the track to the left of the centre at 152.
    EXPECT_EQ(image.pixelColor(127, 27), QColor(200, 110, 100));
    EXPECT_EQ(image.pixelColor(107, 27), QColor(200, 110, 100));
    EXPECT_EQ(image.pixelColor(95, 27), track);
    EXPECT_EQ(image.pixelColor(170, 27), track);
    // Open (row 0): from the left edge, a quarter of the track, green while live.
    EXPECT_EQ(image.pixelColor(80, 9), QColor(110, 190, 120));
    EXPECT_EQ(image.pixelColor(120, 9), track);

    meter.setPose(pose, false);
    EXPECT_EQ(meter.grab().toImage().pixelColor(127, 27), QColor(110, 110, 110));
}
