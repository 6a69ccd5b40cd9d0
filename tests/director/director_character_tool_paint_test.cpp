// The character design column's picker writes into the current tool: what each tool keeps of a
// paint, and that tools without linked colours keep theirs.
#include "director/core/director.h"

#include "director_fakes.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPaintDrawTool = 4;
constexpr int kPaintFillTool = 5;
constexpr int kPaintBucketTool = 11;
constexpr int kPaintBlobTool = 13;
constexpr int kPaintMoveTool = 0;

GradientData redToBlue()
{
    GradientData gradient(QColor(Qt::red));
    gradient.stops.push_back(GradientStop{1.0, QColor(Qt::blue)});
    return gradient;
}

FillPaintData texturedGradient()
{
    FillPaintData paint;
    paint.gradient = redToBlue();
    paint.mode = FillPaintGradient;
    paint.texture.index = 3;
    paint.texture.scale = 64.0;
    return paint;
}

TEST(CharacterToolPaint, EachToolTakesWhatItCanHoldOfThePaint)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.selectedFigures.clear();
    d.selectedPolyfill = -1;

    // The blob tool keeps the whole paint as its fill.
    d.setActiveTool(kPaintBlobTool);
    d.applyCharacterToolFillPaint(texturedGradient());
    const ToolBrushSettings& blob = d.profile(BlobGroup).brush;
    EXPECT_EQ(blob.fillGradient.stops.size(), 2u);
    EXPECT_EQ(blob.fillTexture.index, 3);

    // The bucket fills with the first colour, solid, and keeps the paint's texture.
    d.setActiveTool(kPaintBucketTool);
    d.applyCharacterToolFillPaint(texturedGradient());
    const ToolBrushSettings& bucket = d.profile(BucketGroup).brush;
    EXPECT_EQ(bucket.fillGradient.stops.size(), 1u);
    EXPECT_EQ(bucket.fillGradient.primaryColor(), QColor(Qt::red));
    EXPECT_EQ(bucket.fillPaintMode, FillPaintSolid);
    EXPECT_EQ(bucket.fillTexture.index, 3);
    EXPECT_EQ(bucket.fillTexture.scale, 64.0);

    // The fill tool takes a gradient as a gradient and a plain colour as its colour.
    d.setActiveTool(kPaintFillTool);
    d.applyCharacterToolFillPaint(texturedGradient());
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillPaintMode, 1);
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillGradient.stops.size(), 2u);
    d.applyCharacterToolColor(QColor(0, 128, 0));
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillPaintMode, FillPaintSolid);
    EXPECT_EQ(d.polyfillToolColor, QColor(0, 128, 0));

    // The draw tool takes the first colour as its stroke colour.
    d.setActiveTool(kPaintDrawTool);
    d.applyCharacterToolFillPaint(texturedGradient());
    EXPECT_EQ(d.getDrawColor(), QColor(Qt::red));
    d.applyCharacterToolColor(QColor(1, 2, 3));
    EXPECT_EQ(d.getDrawColor(), QColor(1, 2, 3));

    // A tool without linked colours changes nothing.
    d.setActiveTool(kPaintMoveTool);
    d.applyCharacterToolColor(QColor(200, 200, 0));
    d.setActiveTool(kPaintDrawTool);
    EXPECT_EQ(d.getDrawColor(), QColor(1, 2, 3));
}

// The tools the picker writes into, held against the list a person meets: line, circle, draw,
// shape, pencil and pen take its colour as their stroke colour; eraser, sculpt, width and text
// keep every tool's colour as it was.
TEST(CharacterToolPaint, StrokeToolsTakeTheColourAndToolsWithoutLinkedColoursIgnoreIt)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    struct Tool
    {
        const char* name;
        int id;
    };
    const Tool strokeTools[] = {{"line", 2},   {"circle", 3}, {"draw", 4},
                                {"shape", 15}, {"pencil", 16}, {"pen", 17}};
    const Tool ignoring[] = {{"eraser", 12}, {"sculpt", 14}, {"width", 19}, {"text", 6}};
    int shade = 10;
    for (const Tool& tool : strokeTools) {
        SCOPED_TRACE(tool.name);
        d.setActiveTool(tool.id);
        const QColor colour(shade, 2 * shade, 3 * shade);
        shade += 10;
        d.applyCharacterToolColor(colour);
        EXPECT_EQ(d.profile(Director::settingsGroupForTool(tool.id)).brush.color, colour);
    }
    for (const Tool& tool : ignoring) {
        SCOPED_TRACE(tool.name);
        std::vector<QColor> before;
        for (const Tool& stroke : strokeTools)
            before.push_back(d.profile(Director::settingsGroupForTool(stroke.id)).brush.color);
        const QColor polyfill = d.polyfillToolColor;
        d.setActiveTool(tool.id);
        d.applyCharacterToolColor(QColor(250, 0, 250));
        std::vector<QColor> after;
        for (const Tool& stroke : strokeTools)
            after.push_back(d.profile(Director::settingsGroupForTool(stroke.id)).brush.color);
        EXPECT_EQ(after, before);
        EXPECT_EQ(d.polyfillToolColor, polyfill);
        EXPECT_NE(d.profile(Director::settingsGroupForTool(tool.id)).brush.color,
                  QColor(250, 0, 250));
    }
}

} // namespace
