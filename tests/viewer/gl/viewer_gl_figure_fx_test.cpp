// A figure with effects on the shown canvas: the figure pass composites it through its effect
// stack, and the same figure without effects draws as before.
#include "canvas_draw_fixture.h"
#include "line_figure.h"

#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/segment.h"

#include <cmath>

class CanvasFigureEffects : public CanvasDrawFixture
{
protected:
    // A white line 20 units thick from scene (-80, 0) to (80, 0): widget y 374 to 426.
    void addLine(const std::vector<FigureFx>& effects)
    {
        Figure line = horizontalLineFigure(Qt::white);
        line.fxStack = effects;
        d.layers[0].frames[0].figures = {line};
        d.currentTool = Viewer::kMoveTool;
    }
};

TEST_F(CanvasFigureEffects, AGlowShowsAroundTheFigureAndNothingWithoutIt)
{
    addLine({});
    ASSERT_TRUE(paint());
    const QColor plainBelow = at(QPoint(640, 440));
    const QColor plainInside = at(QPoint(640, 400));
    EXPECT_GT(plainInside.red(), 200);

    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowBlurRadius = 10.0;
    glow.glowGradient = GradientData(QColor(255, 0, 0));
    addLine({glow});
    ASSERT_TRUE(paint());
    const QColor glowBelow = at(QPoint(640, 440));
    // Red light beside the line where there was none, the line itself still white.
    EXPECT_GT(glowBelow.red() - glowBelow.green(), 20)
        << glowBelow.name().toStdString() << " was " << plainBelow.name().toStdString();
    EXPECT_EQ(at(QPoint(640, 400)), plainInside);

    // Switched off, the figure draws as it did without effects.
    d.layers[0].frames[0].figures[0].fxStack[0].enabled = false;
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 440)), plainBelow);
}

TEST_F(CanvasFigureEffects, AGlowClipDrawsOnlyWhileItCoversTheFrame)
{
    addLine({});
    ASSERT_TRUE(paint());
    const QColor plainBelow = at(QPoint(640, 440));

    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowBlurRadius = 10.0;
    Figure& line = d.layers[0].frames[0].figures[0];
    line.id = 5;
    line.fxStack = {glow};
    d.layers[0].fxClips = {makeFigureFxClip(1, 0, line.id, 0, glow)};
    d.invalidateFinalFrameCache();
    ASSERT_TRUE(paint());
    const QColor glowBelow = at(QPoint(640, 440));
    EXPECT_GT(glowBelow.red() - glowBelow.green(), 20) << glowBelow.name().toStdString();

    // Trimmed to start at frame 10, the clip leaves frame 0 without its glow.
    d.layers[0].fxClips[0].in = 10;
    d.invalidateFinalFrameCache();
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 440)), plainBelow);
}

// A figure coloured from a translucent swatch shows at the swatch's own alpha: the figure pass
// draws it opaque and composites it once, not at the alpha twice over.
TEST_F(CanvasFigureEffects, ATranslucentSwatchColourShowsAtItsOwnAlpha)
{
    addLine({});
    ASSERT_TRUE(paint());
    const QColor background = at(QPoint(640, 400 - 100));
    const QString swatch =
        d.addProjectLinkedSwatch(GradientData(QColor(0, 0, 0, 128)), QStringLiteral("Shade"));
    Figure& line = d.layers[0].frames[0].figures[0];
    line.colorLink = ColorLink{true, swatch};
    ASSERT_EQ(line.getColor().alpha(), 128);
    ASSERT_TRUE(paint());
    // Black at 128/255 over the background: each channel keeps 127/255 of it.
    const QColor inside = at(QPoint(640, 400));
    EXPECT_NEAR(inside.red(), background.red() * 127.0 / 255.0, 6.0)
        << inside.name().toStdString() << " over " << background.name().toStdString();
    EXPECT_NEAR(inside.green(), background.green() * 127.0 / 255.0, 6.0);
}

namespace {

// How many pixels of the rectangle differ between the two canvas images.
int canvasPixelsChanged(const QImage& before, const QImage& after, const QRect& area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return changed;
}

} // namespace

// An Energy aura follows the line it is cast from: its light lies around the figure on the canvas,
// not a figure buffer's margin away from it.
TEST_F(CanvasFigureEffects, AnEnergyAuraLiesAroundTheFigure)
{
    addLine({});
    ASSERT_TRUE(paint());
    const QImage plain = image;

    FigureFx energy;
    energy.type = FigureFxEnergy;
    energy.auraMode = 0; // charge: glow points and particles along the segment
    addLine({energy});
    ASSERT_TRUE(paint());

    // The line spans widget x 432-848 and y 374-426; the aura's glow points reach about 11
    // scene units (29 px) from its centre line, the particles a little further.
    const QRect aroundLine(420, 340, 440, 120);
    const int near = canvasPixelsChanged(plain, image, aroundLine);
    EXPECT_GT(near, 200) << "pixels changed around the line";
    // The same area one margin (256 px) up and left stays as it was.
    const QRect shifted = aroundLine.translated(-256, -256);
    EXPECT_EQ(canvasPixelsChanged(plain, image, shifted), 0);
    // Most of what changed took the aura's light blue (the background and the line have no more
    // blue than red; the rest are the line's edges, composited through the effect pass).
    int bluish = 0;
    for (int y = aroundLine.top(); y <= aroundLine.bottom(); ++y)
        for (int x = aroundLine.left(); x <= aroundLine.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            bluish += c != plain.pixelColor(x, y) && c.blue() > c.red() ? 1 : 0;
        }
    EXPECT_GT(bluish, near / 2);
}

namespace {

bool nearFxColour(const QColor& got, const QColor& want)
{
    return std::abs(got.red() - want.red()) <= 4 && std::abs(got.green() - want.green()) <= 4 &&
           std::abs(got.blue() - want.blue()) <= 4;
}

} // namespace

// A black outline 8 units (20.8 px) wide on the white line, whose top edge lies on widget row
// 374. Outside it darkens what lies beyond the edge, inside it darkens the line's own rim, and on
// the centre it does both, each at half the width (10.4 px, its inner samples 5.2 px out): row
// 371 (2.5 px above the edge) and row 377 (3.5 px below it) both turn black, while row 400, 26 px
// from either edge, stays white.
TEST_F(CanvasFigureEffects, AnOutlineOnTheCentreDarkensBothSidesOfTheEdge)
{
    addLine({});
    ASSERT_TRUE(paint());
    const QColor background = at(QPoint(640, 371));
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    ASSERT_TRUE(nearFxColour(at(QPoint(640, 377)), white));
    const struct
    {
        const char* name;
        int position;
        QColor above;
        QColor rim;
    } cases[] = {
        {"outside", 0, black, white},
        {"inside", 1, background, black},
        {"centre", 2, black, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FigureFx outline;
        outline.type = FigureFxOutline;
        outline.outlineWidth = 8.0;
        outline.outlinePosition = c.position;
        outline.outlineGradient = GradientData(black);
        addLine({outline});
        ASSERT_TRUE(paint());
        EXPECT_TRUE(nearFxColour(at(QPoint(640, 371)), c.above))
            << at(QPoint(640, 371)).name().toStdString();
        EXPECT_TRUE(nearFxColour(at(QPoint(640, 377)), c.rim))
            << at(QPoint(640, 377)).name().toStdString();
        EXPECT_TRUE(nearFxColour(at(QPoint(640, 400)), white))
            << at(QPoint(640, 400)).name().toStdString();
    }
}

// A chroma key of a grey colour keys by brightness alone (tolerance 0.25, softness 0.08): with a
// white key the white line (distance 0) goes; a mid grey line (distance |0.5 - 1| = 0.5) stays;
// an orange line stays too, its colourfulness (0.43, beyond 0.20) taking its distance to 1.
TEST_F(CanvasFigureEffects, AGreyKeyTakesOutOnlyWhatIsAsBrightAndAsGrey)
{
    d.layers[0].frames[0].figures.clear();
    ASSERT_TRUE(paint());
    const QColor background = at(QPoint(640, 400));
    const struct
    {
        const char* name;
        QColor line;
        QColor shown;
    } cases[] = {
        {"a white line", QColor(255, 255, 255), background},
        {"a grey line", QColor(128, 128, 128), QColor(128, 128, 128)},
        {"an orange line", QColor(200, 100, 50), QColor(200, 100, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FigureFx key;
        key.type = FigureFxChromaKey;
        key.chromaKeyColor = QColor(255, 255, 255);
        Figure line = horizontalLineFigure(c.line);
        line.fxStack = {key};
        d.layers[0].frames[0].figures = {line};
        d.currentTool = Viewer::kMoveTool;
        ASSERT_TRUE(paint());
        EXPECT_TRUE(nearFxColour(at(QPoint(640, 400)), c.shown))
            << at(QPoint(640, 400)).name().toStdString();
    }
}

// A drop shadow 20 units down lies 20 scene units below the figure whatever the zoom: on the
// canvas at zoom 2.6 that is 52 widget pixels. The line's band, scene y -10 to 10, casts its
// shadow over y 10 to 30.
TEST_F(CanvasFigureEffects, ADropShadowLiesItsOffsetInSceneUnitsBelowTheFigure)
{
    addLine({});
    ASSERT_TRUE(paint());
    const auto widgetY = [](double sceneY) { return int(std::lround(400 + 2.6 * sceneY)); };
    const QColor plainShadowed = at(QPoint(640, widgetY(24)));
    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropXOffset = 0.0;
    shadow.dropYOffset = 20.0;
    shadow.dropBlurRadius = 0.0;
    shadow.dropGradient = GradientData(QColor(255, 0, 0));
    shadow.dropColor = QColor(255, 0, 0);
    addLine({shadow});
    ASSERT_TRUE(paint());
    for (const double y : {14.0, 24.0}) {
        const QColor c = at(QPoint(640, widgetY(y)));
        EXPECT_GT(c.red() - c.green(), 100) << "scene y " << y << ": " << c.name().toStdString()
                                            << " was " << plainShadowed.name().toStdString();
    }
    const QColor beyond = at(QPoint(640, widgetY(36)));
    EXPECT_LT(beyond.red() - beyond.green(), 20) << beyond.name().toStdString();
    EXPECT_GT(at(QPoint(640, 400)).green(), 200) << "the line itself stays white";
}
