// A drawing's fill with a fill texture on the shown canvas, read back pixel by pixel in each way
// the texture meets the fill colour: a plain tile multiplies the fill colour and keeps its
// alpha; a colour-keeping tile shows its own colours and alpha; tinted with the fill colour
// anyway, it multiplies the fill colour and keeps its own alpha.
#include "canvas_draw_fixture.h"

#include "common/ink_shapes.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "textures/brush_textures.h"

#include <QPixmap>

#include <cmath>
#include <vector>

class FillTextureOnCanvas : public CanvasDrawFixture
{
protected:
    void TearDown() override
    {
        for (int index : registered)
            BrushTextures::unregisterUserTile(index);
        d.showDots = true;
        CanvasDrawFixture::TearDown();
    }
    std::vector<int> registered;
};

TEST_F(FillTextureOnCanvas, AFillTextureMeetsTheFillColourAsItsKindSays)
{
    Utilities::instance().resetState();
    d.showDots = false;
    d.currentTool = Viewer::kMoveTool;
    // One texture colour all over, half transparent, so that every pixel of the fill is alike.
    QPixmap tile(16, 16);
    tile.fill(QColor(128, 255, 64, 128));
    const int plain =
        BrushTextures::registerUserTile(tile, -1, QStringLiteral("plain"), 16, 16, false);
    const int keeping =
        BrushTextures::registerUserTile(tile, -1, QStringLiteral("keeping"), 16, 16, true);
    registered = {plain, keeping};
    ASSERT_GE(plain, 5000);
    ASSERT_GE(keeping, 5000);
    const QColor fill(200, 100, 255);
    const QColor ground = at(QPoint(640, 400)); // the empty canvas
    // Fill colour times texture colour: (200 x 128/255, 100, 255 x 64/255).
    const QColor multiplied(100, 100, 64);
    const QColor texture(128, 255, 64);
    const auto over = [&](const QColor& c, double alpha) {
        return QColor(int(std::lround(c.red() * alpha + ground.red() * (1 - alpha))),
                      int(std::lround(c.green() * alpha + ground.green() * (1 - alpha))),
                      int(std::lround(c.blue() * alpha + ground.blue() * (1 - alpha))));
    };
    const double half = 128.0 / 255.0;
    const struct
    {
        const char* name;
        int index;
        bool tint;
        QColor expected;
    } cases[] = {
        {"plain tile: the fill colour multiplied, its alpha kept", plain, false, multiplied},
        {"colour-keeping tile: the texture's colour and alpha", keeping, false,
         over(texture, half)},
        {"colour-keeping tile tinted: multiplied, the texture's alpha", keeping, true,
         over(multiplied, half)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure;
        figure.id = 4;
        figure.thickness = 1.0;
        Segment bone = vktest::boneAlong(1, -1, {100.0, 0.0});
        DrawingStroke ink = vktest::filledInkRect(QRectF(-60, -40, 120, 80), fill);
        ink.hasFillTexture = true;
        ink.fillTexture.index = c.index;
        ink.fillTexture.tintWithFillColor = c.tint;
        bone.drawingStrokes = {ink};
        figure.addSegment(bone);
        d.layers[0].frames[0].figures = {figure};
        d.selectedFigures.clear();
        viewer.invalidateOnions();
        ASSERT_TRUE(paint());
        // Every pixel well inside the fill, clear of its outline.
        int looked = 0;
        int wrong = 0;
        for (int y = int(400 - 2.6 * 30); y <= int(400 + 2.6 * 30); ++y)
            for (int x = int(640 - 2.6 * 50); x <= int(640 + 2.6 * 50); ++x) {
                const QColor p = at(QPoint(x, y));
                ++looked;
                wrong += std::abs(p.red() - c.expected.red()) > 4 ||
                                 std::abs(p.green() - c.expected.green()) > 4 ||
                                 std::abs(p.blue() - c.expected.blue()) > 4
                             ? 1
                             : 0;
            }
        EXPECT_EQ(wrong, 0) << "of " << looked << "; in the middle "
                            << at(QPoint(640, 400)).name().toStdString() << ", expected "
                            << c.expected.name().toStdString();
    }
}
