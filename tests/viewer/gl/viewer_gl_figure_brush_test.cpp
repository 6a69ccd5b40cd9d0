// Figures drawn with a brush on the shown canvas: an ink brush fills each bone's brush outline,
// a stamp brush places stamps along the bones. The grabs are kept with the build (in
// "artefacts") for a person to look at.
#include "canvas_draw_fixture.h"
#include "line_figure.h"

#include "drawing/figure_brush_geometry.h"
#include "geometry/utilities.h"
#include "model/gradient.h"
#include "textures/brush_textures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainterPath>

#include <utility>
#include <vector>

namespace {

void keepFigureBrushGrab(const QImage& image, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name)) << name.toStdString();
}

bool reddish(const QColor& c)
{
    return c.red() - std::max(c.green(), c.blue()) > 50;
}

} // namespace

class CanvasFigureBrush : public CanvasDrawFixture
{
protected:
    QPoint widget(double x, double y) const
    {
        return QPoint(int(640 + 2.6 * x), int(400 + 2.6 * y));
    }
    // Red pixels in the widget square of `radius` around scene (x, y).
    int redAround(double x, double y, int radius) const
    {
        const QPoint c = widget(x, y);
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                n += reddish(at(c + QPoint(dx, dy))) ? 1 : 0;
        return n;
    }
    // Pixels unlike the empty canvas in the widget square of `radius` around scene (x, y).
    int drawnAround(double x, double y, int radius) const
    {
        const QPoint c = widget(x, y);
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                n += at(c + QPoint(dx, dy)) != blank.pixelColor(c + QPoint(dx, dy)) ? 1 : 0;
        return n;
    }
    QImage blank;
    void show(const Figure& figure)
    {
        if (blank.isNull())
            blank = image;
        d.currentTool = Viewer::kMoveTool;
        d.selectedFigures.clear();
        d.layers[0].frames[0].figures = {figure};
        d.buildRenderItems(d.layers[0].frames[0], 0, figure.id, false);
        ASSERT_TRUE(paint());
    }
};

TEST_F(CanvasFigureBrush, AnInkBrushFigureShowsItsBrushOutline)
{
    show(brushedL(3));
    keepFigureBrushGrab(image, QStringLiteral("figure_brush_3.png"));
    const Figure& f = d.layers[0].frames[0].figures[0];
    ASSERT_TRUE(f.segments[0].renderItem.hasBrushOutline);
    // Texture 3 paints part of the outline along both bones, and nothing beyond it.
    int alongFirst = 0;
    int alongSecond = 0;
    for (int k = 0; k < 8; ++k) {
        alongFirst += redAround(-90 + 20 * k, -40, 8);
        alongSecond += redAround(60, -35 + 10 * k, 8);
    }
    EXPECT_GT(alongFirst, 0);
    EXPECT_GT(alongSecond, 0);
    EXPECT_EQ(redAround(-20, -25, 8), 0); // 15 units off the first bone
    EXPECT_EQ(redAround(40, 10, 8), 0);   // 20 units off the second
    // The strong taper brush narrows to its ends: thinner near the start than in the middle.
    show(brushedL(51));
    keepFigureBrushGrab(image, QStringLiteral("figure_brush_51.png"));
    int nearStart = 0;
    int middle = 0;
    for (int dy = -20; dy <= 20; ++dy) {
        nearStart += reddish(at(widget(-98, -40) + QPoint(0, dy))) ? 1 : 0;
        middle += reddish(at(widget(-20, -40) + QPoint(0, dy))) ? 1 : 0;
    }
    EXPECT_GT(middle, 20); // about 10 units, 26 pixels
    EXPECT_LT(nearStart, middle / 2);
}

TEST_F(CanvasFigureBrush, AStampBrushFigurePlacesStampsAlongItsBones)
{
    show(brushedL(100));
    keepFigureBrushGrab(image, QStringLiteral("figure_brush_100.png"));
    const Figure& f = d.layers[0].frames[0].figures[0];
    ASSERT_TRUE(f.segments[0].renderItem.hasStampCenterline);
    EXPECT_EQ(f.segments[0].renderItem.stampCenterline.size(), 19u);
    // Stamps along both bones, none far from them.
    int alongFirst = 0;
    for (double x = -90; x <= 50; x += 20)
        alongFirst += drawnAround(x, -40, 12) > 0 ? 1 : 0;
    EXPECT_GE(alongFirst, 6);
    EXPECT_GT(drawnAround(60, 0, 12), 0);
    EXPECT_EQ(drawnAround(-20, 20, 10), 0);
    // Drawn again unchanged, the figure keeps its placements.
    ASSERT_EQ(d.stampFigurePlacementCache.size(), 1u);
    const std::uint64_t built = d.stampFigurePlacementCache.begin()->second.useTick;
    d.buildRenderItems(d.layers[0].frames[0], 0, f.id, false);
    ASSERT_TRUE(paint());
    ASSERT_EQ(d.stampFigurePlacementCache.size(), 1u);
    EXPECT_EQ(d.stampFigurePlacementCache.begin()->second.geometrySignature,
              StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance()));
    EXPECT_EQ(d.stampFigurePlacementCache.begin()->second.useTick, built);
}

// Stamp figures of one brush share the GL state they set up; a translucent figure between them is
// drawn through a figure buffer of its own. Each figure still shows as it does alone, whatever
// comes before it.
TEST_F(CanvasFigureBrush, AStampFigureAfterATranslucentOneShowsAsItDoesAlone)
{
    d.toggleHighQuality(true);
    auto placed = [](int id, double dy, int alpha, int brush) {
        Figure f = brushedL(brush);
        f.id = id;
        f.location += QPointF(0.0, dy);
        QColor c = f.getColor();
        c.setAlpha(alpha);
        f.setColor(c);
        return f;
    };
    auto showAll = [&](const std::vector<Figure>& list) {
        if (blank.isNull())
            blank = image;
        d.currentTool = Viewer::kMoveTool;
        d.selectedFigures.clear();
        d.layers[0].frames[0].figures = {};
        for (const Figure& f : list)
            d.layers[0].frames[0].figures.push_back(f);
        for (const Figure& f : list)
            d.buildRenderItems(d.layers[0].frames[0], 0, f.id, false);
        viewer.invalidateOnions();
        EXPECT_TRUE(paint());
        return image;
    };
    // The translucent figure with the same stamp brush, or a plain one.
    for (const int middleBrush : {100, 0}) {
        SCOPED_TRACE(middleBrush);
        const std::vector<Figure> figures = {placed(21, -60.0, 255, 100),
                                             placed(22, 0.0, 128, middleBrush),
                                             placed(23, 60.0, 255, 100)};
        const QImage together = showAll(figures);
        for (const Figure& f : figures) {
            SCOPED_TRACE(f.id);
            const QImage alone = showAll({f});
            // The figure's own band: its first bone and the stamps round it, left of the others'
            // upright bones.
            const QRect band(widget(-115, f.location.y() - 15), widget(40, f.location.y() + 15));
            int drawn = 0;
            int differing = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x) {
                    const QColor a = alone.pixelColor(x, y);
                    const QColor t = together.pixelColor(x, y);
                    drawn += a != blank.pixelColor(x, y) ? 1 : 0;
                    const int gap = std::abs(a.red() - t.red()) + std::abs(a.green() - t.green()) +
                                    std::abs(a.blue() - t.blue());
                    differing += gap > 6 ? 1 : 0;
                }
            EXPECT_GT(drawn, 200);
            EXPECT_EQ(differing, 0);
        }
    }
}

// The brush chosen in the figure colour popup: a bone set to its own colour is drawn in it, the
// others in the figure's colour.
TEST_F(CanvasFigureBrush, TheChosenBrushPaintsEachBoneInItsOwnColourOrNone)
{
    Figure figure = brushedL(1);
    figure.segments[1].useSegmentColor = true;
    figure.segments[1].setColor(QColor(20, 20, 220));
    show(figure);
    d.selectedFrames = {0};
    d.selectedFigures = {figure.id};
    d.setFigureBrushSettings(StrokeBrushSettings::defaultsForIndex(3));
    d.selectedFigures.clear();
    ASSERT_TRUE(paint());
    const Figure& shown = d.layers[0].frames[0].figures[0];
    ASSERT_EQ(shown.figureBrush.index, 3);
    ASSERT_TRUE(shown.segments[0].renderItem.hasBrushOutline);
    const auto blueAround = [&](double x, double y) {
        const QPoint c = widget(x, y);
        int n = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const QColor p = at(c + QPoint(dx, dy));
                n += p.blue() - std::max(p.red(), p.green()) > 50 ? 1 : 0;
            }
        return n;
    };
    int firstRed = 0, firstBlue = 0, secondRed = 0, secondBlue = 0;
    for (int k = 0; k < 8; ++k) {
        firstRed += redAround(-90 + 20 * k, -40, 8);
        firstBlue += blueAround(-90 + 20 * k, -40);
        secondRed += redAround(60, -20 + 10 * k, 8);
        secondBlue += blueAround(60, -20 + 10 * k);
    }
    EXPECT_GT(firstRed, 0);
    EXPECT_EQ(firstBlue, 0);
    EXPECT_GT(secondBlue, 0);
    EXPECT_EQ(secondRed, 0);
}

// The L at scale 2 (its bones given half their length) with the outline of a stroked text drawn
// under it: in the outline colour, each bone's brush outline widened by a round stroke of
// Scale x TextStrokeWidth; the second bone keeps its own colour only in the main pass.
TEST_F(CanvasFigureBrush, TheOutlinePassWidensEachBrushOutlineInTheOutlineColour)
{
    const QColor outlineGreen(20, 200, 20);
    auto isGreen = [](const QColor& c) { return c.green() - std::max(c.red(), c.blue()) > 80; };
    auto isBlue = [](const QColor& c) { return c.blue() - std::max(c.red(), c.green()) > 80; };
    for (const int strokeWidth : {5, 0}) {
        SCOPED_TRACE(strokeWidth);
        Figure figure = brushedL(51);
        figure.scale = 2.0;
        figure.segments[0].location = QPointF(80.0, 0.0);
        figure.segments[1].location = QPointF(0.0, 45.0);
        for (Segment& s : figure.segments)
            s.setLengthAndAngle();
        figure.segments[1].useSegmentColor = true;
        figure.segments[1].setColor(QColor(20, 20, 220));
        figure.strokeText = true;
        figure.textStrokeWidth = strokeWidth;
        figure.setTextStrokeGradient(GradientData::solid(outlineGreen));
        std::vector<std::pair<int, QPainterPath>> drawn;
        viewer.figureBrushOutlineHook = [&drawn](int figureId, int segmentId,
                                                 const QPainterPath& path) {
            if (figureId == 21)
                drawn.emplace_back(segmentId, path);
        };
        show(figure);
        viewer.figureBrushOutlineHook = nullptr;
        // The outline pass first, then the main pass, each bone in the figure's order.
        ASSERT_EQ(drawn.size(), 4u);
        const double grow = strokeWidth * 2.0 / 2.0;
        for (int bone = 0; bone < 2; ++bone) {
            SCOPED_TRACE(bone);
            ASSERT_EQ(drawn[bone].first, bone + 1);
            ASSERT_EQ(drawn[bone + 2].first, bone + 1);
            const QRectF main = drawn[bone + 2].second.boundingRect();
            const QRectF widened = drawn[bone].second.boundingRect();
            ASSERT_GT(main.width(), 1.0);
            const QRectF expected = main.adjusted(-grow, -grow, grow, grow);
            EXPECT_NEAR(widened.left(), expected.left(), 0.3);
            EXPECT_NEAR(widened.top(), expected.top(), 0.3);
            EXPECT_NEAR(widened.right(), expected.right(), 0.3);
            EXPECT_NEAR(widened.bottom(), expected.bottom(), 0.3);
        }
        // On the canvas: 3 units above the first bone's outline and 3 right of the second's lies
        // the outline colour, 8 units off nothing; the second bone itself is blue.
        const QRectF first = drawn[2].second.boundingRect();
        const QRectF second = drawn[3].second.boundingRect();
        const double midX = first.center().x();
        const double midY = second.center().y();
        EXPECT_EQ(isGreen(at(widget(midX, first.top() - 3.0))), strokeWidth > 0);
        EXPECT_EQ(isGreen(at(widget(second.right() + 3.0, midY))), strokeWidth > 0);
        EXPECT_FALSE(isGreen(at(widget(midX, first.top() - 8.0))));
        EXPECT_FALSE(isGreen(at(widget(second.right() + 8.0, midY))));
        EXPECT_TRUE(isBlue(at(widget(second.center().x(), midY))));
        EXPECT_FALSE(isBlue(at(widget(second.right() + 3.0, midY))));
        EXPECT_TRUE(reddish(at(widget(midX, first.center().y()))));
    }
}

// A texture brush (below 50) lays its texture through the brush's tile transform: four times
// the tile scale shows another picture inside the outline. A taper brush (50 to 99) fills its
// outline with the plain colour, whatever the tile scale says.
TEST_F(CanvasFigureBrush, OnlyTextureBrushesFollowTheTileScale)
{
    for (const int brush : {3, 51}) {
        SCOPED_TRACE(brush);
        Figure figure = brushedL(brush);
        show(figure);
        const QImage plain = image;
        figure.figureBrush.hasTileScale = true;
        figure.figureBrush.tileScale = 4.0 * BrushTextures::defaultTileWorldScale(brush);
        show(figure);
        int differing = 0;
        for (int x = -90; x <= 50; ++x)
            for (int dy = -12; dy <= 12; ++dy) {
                const QPoint p = widget(x, -40) + QPoint(0, dy);
                differing += plain.pixelColor(p) != image.pixelColor(p) ? 1 : 0;
            }
        if (brush < 50)
            EXPECT_GT(differing, 50);
        else
            EXPECT_EQ(differing, 0);
    }
}

// Brush 0 is no brush: the figure keeps its plain bones, a full 10 units wide from end to end,
// and no brush outline is built or filled for it.
TEST_F(CanvasFigureBrush, BrushZeroDrawsThePlainBonesAndNoOutline)
{
    int outlines = 0;
    viewer.figureBrushOutlineHook = [&outlines](int, int, const QPainterPath&) { ++outlines; };
    show(brushedL(0));
    viewer.figureBrushOutlineHook = nullptr;
    EXPECT_EQ(outlines, 0);
    const Figure& f = d.layers[0].frames[0].figures[0];
    EXPECT_FALSE(f.segments[0].renderItem.hasBrushOutline);
    const auto acrossFirst = [&](double x) {
        int n = 0;
        for (int dy = -20; dy <= 20; ++dy)
            n += reddish(at(widget(x, -40) + QPoint(0, dy))) ? 1 : 0;
        return n;
    };
    const auto acrossSecond = [&](double y) {
        int n = 0;
        for (int dx = -20; dx <= 20; ++dx)
            n += reddish(at(widget(60, y) + QPoint(dx, 0))) ? 1 : 0;
        return n;
    };
    // 10 units at 2.6 pixels a unit, near the start as in the middle: no taper.
    for (const int width :
         {acrossFirst(-90), acrossFirst(-20), acrossSecond(0), acrossSecond(40)}) {
        EXPECT_GE(width, 24);
        EXPECT_LE(width, 28);
    }
    EXPECT_EQ(redAround(-20, -25, 8), 0);
}

// A figure of one bone is its own chain: the taper brush narrows it towards both of its ends,
// and the texture brush fills one outline along the whole bone.
TEST_F(CanvasFigureBrush, AFigureOfOneBoneGetsOneOutlineAlongItsLength)
{
    for (const int brush : {51, 3}) {
        SCOPED_TRACE(brush);
        Figure figure = brushedL(brush);
        figure.segments.resize(1);
        std::vector<std::pair<int, QRectF>> drawn;
        viewer.figureBrushOutlineHook = [&drawn](int figureId, int segmentId,
                                                 const QPainterPath& path) {
            if (figureId == 21)
                drawn.emplace_back(segmentId, path.boundingRect());
        };
        show(figure);
        viewer.figureBrushOutlineHook = nullptr;
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].first, 1);
        // The bone runs from x -100 to 60 at y -40.
        EXPECT_GE(drawn[0].second.left(), -106.0);
        EXPECT_LE(drawn[0].second.left(), -98.0);
        EXPECT_GE(drawn[0].second.right(), 58.0);
        EXPECT_LE(drawn[0].second.right(), 66.0);
        EXPECT_LE(drawn[0].second.height(), 12.0);
        EXPECT_EQ(redAround(60, 20, 10), 0); // where the second bone was
        if (brush == 51) {
            const auto across = [&](double x) {
                int n = 0;
                for (int dy = -20; dy <= 20; ++dy)
                    n += reddish(at(widget(x, -40) + QPoint(0, dy))) ? 1 : 0;
                return n;
            };
            const int middle = across(-20);
            EXPECT_GT(middle, 20);
            EXPECT_LT(across(-98), middle / 2);
            EXPECT_LT(across(58), middle / 2);
        } else {
            int along = 0;
            for (int k = 0; k < 8; ++k)
                along += redAround(-90 + 20 * k, -40, 8) > 0 ? 1 : 0;
            EXPECT_GE(along, 6);
        }
    }
}
