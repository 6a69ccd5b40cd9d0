// The figure draw pass with the painter, on an image: bones in their colours, gradients, caps and
// tapers; text figures with their outline; fills made of pieces; pictures placed on their bones.
// The scene origin sits at image pixel (100, 100) at zoom 1, so scene (x, y) is pixel
// (100 + x, 100 + y).
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"

#include "common/ink_shapes.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

const QColor kRed(220, 20, 20);
const QColor kGreen(20, 200, 40);
const QColor kBlue(20, 40, 220);
const QColor kYellow(230, 220, 20);

} // namespace

class FigureRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.origin = QPointF(100, 100);
        viewer.quantizedZoom = 1.0;
        viewer.zoom = 1.0;
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        image = QImage(240, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }

    void draw(Figure& figure)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.drawFigure(painter, figure, false, false, false, false, -1);
    }

    QColor at(double sceneX, double sceneY) const
    {
        return image.pixelColor(int(std::floor(100 + sceneX)), int(std::floor(100 + sceneY)));
    }

    static Segment& addLine(Figure& figure, int id, int parent, QPointF step, double thickness)
    {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.location = step;
        s.thickness = thickness;
        s.setLengthAndAngle();
        return figure.addSegment(s);
    }

    static Figure lineFigure(QPointF start, QPointF step, double thickness)
    {
        Figure f;
        f.id = 1;
        f.location = start;
        f.thickness = 1.0;
        f.color = kRed;
        addLine(f, 1, -1, step, thickness);
        return f;
    }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image;
};

namespace {

bool colourNear(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

std::string describeColour(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha())
        .toStdString();
}

} // namespace

TEST_F(FigureRender, ALineTakesTheFigureColourOrItsOwn)
{
    Figure figure = lineFigure({-60, 0}, {120, 0}, 20);
    draw(figure);
    EXPECT_TRUE(colourNear(at(0, 0), kRed)) << describeColour(at(0, 0));
    EXPECT_TRUE(colourNear(at(0, 8), kRed)) << describeColour(at(0, 8));
    EXPECT_EQ(at(0, 14).alpha(), 0); // beyond half the width

    image.fill(Qt::transparent);
    figure.segments[0].useSegmentColor = true;
    figure.segments[0].color = kBlue;
    draw(figure);
    EXPECT_TRUE(colourNear(at(0, 0), kBlue)) << describeColour(at(0, 0));
}

TEST_F(FigureRender, ASegmentGradientRunsAlongTheBone)
{
    Figure figure = lineFigure({-60, 0}, {120, 0}, 20);
    Segment& s = figure.segments[0];
    s.useSegmentColor = true;
    s.color = kRed;
    GradientData paint;
    paint.stops = {GradientStop{0.0, kRed}, GradientStop{1.0, kBlue}};
    paint.angle = 0.0;
    s.gradient = paint;
    draw(figure);
    const QColor start = at(-55, 0);
    const QColor end = at(55, 0);
    // Linear from left to right: red at the start, blue at the end, opaque throughout.
    EXPECT_GT(start.red(), start.blue()) << describeColour(start);
    EXPECT_GT(end.blue(), end.red()) << describeColour(end);
    EXPECT_EQ(at(0, 0).alpha(), 255);
}

TEST_F(FigureRender, CapsFollowTheCapStyle)
{
    // A 40 wide bone ending at scene x = 40: points beyond the tip at (0.6, 0.6) and (0.8, 0.8)
    // half-widths lie inside a round cap only for the first, inside a square cap for both and
    // inside a flat cap for neither.
    struct Case
    {
        int capStyle;
        bool nearCovered;
        bool cornerCovered;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, false}};
    for (const Case& c : cases) {
        image.fill(Qt::transparent);
        Figure figure = lineFigure({-40, 0}, {80, 0}, 40);
        figure.segments[0].capStyle = c.capStyle;
        draw(figure);
        EXPECT_EQ(at(40 + 12, 12).alpha() > 200, c.nearCovered) << "cap " << c.capStyle;
        EXPECT_EQ(at(40 + 16, 16).alpha() > 200, c.cornerCovered) << "cap " << c.capStyle;
    }
}

TEST_F(FigureRender, ATaperedBoneNarrowsTowardsItsThinEnd)
{
    Figure figure = lineFigure({-80, 0}, {160, 0}, 30);
    figure.segments[0].taperEnd = 0.1;
    draw(figure);
    auto columnHeight = [&](double x) {
        int covered = 0;
        for (int y = -40; y <= 40; ++y)
            covered += at(x, y).alpha() > 128 ? 1 : 0;
        return covered;
    };
    const int wide = columnHeight(-70);
    const int narrow = columnHeight(70);
    EXPECT_NEAR(wide, 30, 3);
    EXPECT_LT(narrow, wide / 2);
    EXPECT_GT(narrow, 0);
}

TEST_F(FigureRender, AZeroThicknessBoneIsNotDrawn)
{
    Figure figure = lineFigure({-60, 0}, {120, 0}, 0);
    draw(figure);
    EXPECT_EQ(at(0, 0).alpha(), 0);
}

TEST_F(FigureRender, BoldItalicTextIsOutlinedUnderItsFill)
{
    Figure figure;
    figure.id = 2;
    figure.location = QPointF(-80, 40);
    figure.text = QStringLiteral("IH");
    figure.fontStyle = 3;
    figure.scale = 1.5;
    figure.strokeText = true;
    figure.textStrokeWidth = 6;
    figure.setTextStrokeGradient(GradientData::solid(kGreen));
    figure.setTextGradient(GradientData::solid(kBlue));
    draw(figure);

    // The glyphs as the pass should lay them out: point size int(1.5 x 36) = 54, bold, italic.
    QFont font(figure.font, 54);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), font, figure.text);
    glyphs.translate(figure.location + QPointF(100, 100));
    // Stroke width int(6 x 1.5) = 9: a band of 4.5 about the outline. Keep a pixel clear of it.
    QPainterPathStroker inner;
    inner.setWidth(9 + 3);
    const QPainterPath farBand = inner.createStroke(glyphs);
    QPainterPathStroker outer;
    outer.setWidth(9 - 3);
    const QPainterPath nearBand = outer.createStroke(glyphs);
    // The glyphs' own antialiased edge blends fill and stroke: leave its pixel out.
    QPainterPathStroker edge;
    edge.setWidth(2.5);
    const QPainterPath edgeBand = edge.createStroke(glyphs);

    int interior = 0;
    int interiorBlue = 0;
    int rim = 0;
    int rimGreen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            const QColor c = image.pixelColor(x, y);
            if (glyphs.contains(p) && !farBand.contains(p)) {
                ++interior;
                interiorBlue += colourNear(c, kBlue, 20) ? 1 : 0;
            } else if (!glyphs.contains(p) && nearBand.contains(p) && !edgeBand.contains(p)) {
                ++rim;
                rimGreen += colourNear(c, kGreen, 20) ? 1 : 0;
            }
        }
    }
    ASSERT_GT(interior, 50);
    ASSERT_GT(rim, 50);
    EXPECT_GT(interiorBlue, interior * 95 / 100); // the fill lies over the stroke
    EXPECT_GT(rimGreen, rim * 95 / 100);          // the stroke shows outside the glyphs
}

// A half-transparent text figure in high quality is drawn opaque and composited once at its
// colour's alpha: the glyphs' inside shows alpha 128, not 128 x 128 / 255.
TEST_F(FigureRender, TranslucentTextIsCompositedAtItsAlphaOnce)
{
    Figure figure;
    figure.id = 2;
    figure.location = QPointF(-80, 40);
    figure.text = QStringLiteral("IH");
    figure.scale = 1.5;
    figure.setColor(QColor(20, 40, 220, 128));
    ASSERT_EQ(figure.getTextGradient().primaryColor().alpha(), 128);
    d.highQuality = true;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.prepareDrawFigure(painter, figure, false, 0, false, false);
    }
    d.highQuality = false;
    EXPECT_EQ(figure.getTextGradient().primaryColor().alpha(), 128) << "the paint is put back";

    QFont font(figure.font, 54);
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), font, figure.text);
    glyphs.translate(figure.location + QPointF(100, 100));
    QPainterPathStroker edge;
    edge.setWidth(4);
    const QPainterPath edgeBand = edge.createStroke(glyphs);
    int inside = 0;
    int atHalf = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            if (!glyphs.contains(p) || edgeBand.contains(p))
                continue;
            ++inside;
            atHalf += std::abs(image.pixelColor(x, y).alpha() - 128) <= 3 ? 1 : 0;
        }
    }
    ASSERT_GT(inside, 50);
    EXPECT_GT(atHalf, inside * 95 / 100) << describeColour(at(-70, 20));
}

// A square of ink, outlined black 8 wide and filled blue, from scene (-60, -60) to (60, 60),
// on a bone without a picture.
namespace {
Figure inkSquareFigure()
{
    Figure f;
    f.id = 3;
    f.thickness = 1.0;
    f.setColor(QColor(0, 0, 0));
    Segment s;
    s.id = 1;
    s.thickness = 1.0;
    DrawingStroke ink = vktest::filledInkRect(QRectF(-60, -60, 120, 120), QColor(0, 0, 0));
    ink.fillGradient = GradientData::solid(kBlue);
    ink.hasThickness = true;
    ink.thickness = 8.0;
    s.drawingStrokes = {ink};
    f.segments = {s};
    return f;
}
} // namespace

// Drawn by the painter as an onion skin that does not keep its colours, the fill takes the onion
// tint as its outline does; a fill-only clipping host shows its fill under its child, a red bar
// across its left edge from x = -90 to -30, and its outline over it, as on the GL canvas.
TEST_F(FigureRender, PainterInkFillsTakeTheOnionTintAndAFillOnlyHostsOutlineLiesOverItsChildren)
{
    viewer.onionTintColor = QColor(60, 160, 60);
    viewer.onionKeepsOwnColors = false;
    {
        Figure figure = inkSquareFigure();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.drawFigure(painter, figure, true, false, false, false, -1);
    }
    EXPECT_TRUE(colourNear(at(0, 0), QColor(60, 160, 60), 20)) << describeColour(at(0, 0));

    image.fill(Qt::transparent);
    Figure host = inkSquareFigure();
    host.segments[0].clipsChildren = true;
    host.segments[0].clipMaskMode = 1;
    Segment child;
    child.id = 2;
    child.parent = 1;
    child.thickness = 1.0;
    child.clipToParent = true;
    child.drawingStrokes = {vktest::filledInkRect(QRectF(-90, -10, 60, 20), kRed)};
    child.drawingStrokes[0].fillGradient = GradientData::solid(kRed);
    host.segments.push_back(child);
    draw(host);
    EXPECT_TRUE(colourNear(at(0, 0), kBlue, 20)) << describeColour(at(0, 0));
    EXPECT_TRUE(colourNear(at(-40, 0), kRed, 20)) << describeColour(at(-40, 0));
    // The outline, 8 wide on the fill's edge at x = -60, over the child on both sides of it.
    EXPECT_TRUE(colourNear(at(-62, 0), QColor(0, 0, 0), 30)) << describeColour(at(-62, 0));
    EXPECT_TRUE(colourNear(at(-58, 0), QColor(0, 0, 0), 30)) << describeColour(at(-58, 0));
}

// The painter keeps a stroke's fill region between paints: drawn again unchanged, the region is
// not built again; a moved fill or a hole cut into it is drawn as it now is.
TEST_F(FigureRender, PainterFillRegionsAreKeptUntilTheStrokeChanges)
{
    Figure figure = inkSquareFigure();
    viewer.painterFillRegionCache.clear();
    const int builds = viewer.painterFillRegionBuilds;
    draw(figure);
    EXPECT_EQ(viewer.painterFillRegionBuilds, builds + 1);
    EXPECT_TRUE(colourNear(at(0, 0), kBlue, 20)) << describeColour(at(0, 0));
    image.fill(Qt::transparent);
    draw(figure);
    EXPECT_EQ(viewer.painterFillRegionBuilds, builds + 1) << "the same stroke is not rebuilt";
    EXPECT_TRUE(colourNear(at(0, 0), kBlue, 20)) << describeColour(at(0, 0));

    // The square moved 40 to the right, to x -20..100: its middle at x = -40 is bare now.
    DrawingStroke& ink = figure.segments[0].drawingStrokes[0];
    for (ThickCubic& c : ink.curves)
        for (QPointF* p : {&c.p0, &c.cp1, &c.cp2, &c.p3})
            *p += QPointF(40.0, 0.0);
    image.fill(Qt::transparent);
    draw(figure);
    EXPECT_EQ(viewer.painterFillRegionBuilds, builds + 2);
    EXPECT_EQ(at(-40, 0).alpha(), 0) << describeColour(at(-40, 0));
    EXPECT_TRUE(colourNear(at(70, 0), kBlue, 20)) << describeColour(at(70, 0));

    // A hole from (30, -20) to (50, 20), without an outline of its own: bare in its middle.
    ink.holeContours = {vktest::filledInkRect(QRectF(30, -20, 20, 40), QColor(0, 0, 0)).curves};
    image.fill(Qt::transparent);
    draw(figure);
    EXPECT_EQ(viewer.painterFillRegionBuilds, builds + 3);
    EXPECT_TRUE(colourNear(at(20, 0), kBlue, 20)) << describeColour(at(20, 0));
    EXPECT_EQ(at(40, 0).alpha(), 0) << describeColour(at(40, 0));
}

TEST_F(FigureRender, OverlappingFillPiecesAddUp)
{
    // Two overlapping squares kept as separate pieces of a path whose own rule (odd-even) would
    // leave their overlap empty: the fill is painted with the winding rule, so the overlap is
    // covered whether or not the pieces were united.
    QPainterPath pieces;
    pieces.addRect(QRectF(-60, -40, 60, 60));
    pieces.addRect(QRectF(-30, -10, 60, 60));
    ASSERT_EQ(pieces.fillRule(), Qt::OddEvenFill);

    for (const bool notUnified : {true, false}) {
        image.fill(Qt::transparent);
        // The bone lies away from the squares: the figure needs a line to be filled.
        Figure figure = lineFigure({80, -80}, {20, 0}, 2);
        figure.filled = true;
        figure.setFillColor(kGreen);
        figure.fillPath = pieces;
        figure.fillPathNotUnified = notUnified;
        draw(figure);
        EXPECT_TRUE(colourNear(at(-50, -30), kGreen)) << notUnified;
        EXPECT_TRUE(colourNear(at(20, 40), kGreen)) << notUnified;
        EXPECT_TRUE(colourNear(at(-15, 5), kGreen))
            << notUnified << " " << describeColour(at(-15, 5));
        EXPECT_EQ(at(10, -30).alpha(), 0) << notUnified; // outside both
    }
}

TEST_F(FigureRender, DimmedFillsCapTheirAlpha)
{
    QPainterPath square;
    square.addRect(QRectF(-40, -40, 80, 80));
    struct Case
    {
        int alpha;
        int expected;
    } cases[] = {{255, 128}, {100, 100}};
    for (const Case& c : cases) {
        image.fill(Qt::transparent);
        Figure figure = lineFigure({80, -80}, {20, 0}, 2);
        figure.filled = true;
        QColor fill = kGreen;
        fill.setAlpha(c.alpha);
        figure.setFillColor(fill);
        figure.fillPath = square;
        viewer.dimFills = true;
        draw(figure);
        viewer.dimFills = false;
        EXPECT_NEAR(at(0, 0).alpha(), c.expected, 1) << c.alpha;
    }
}

TEST_F(FigureRender, APictureLiesOnItsBoneAlongItsReferenceLine)
{
    // A 40 x 20 picture in four colours; its reference line runs from the top centre to the
    // bottom centre (20 long). On a horizontal bone of 40 it is turned by -90 degrees and doubled:
    // its top lies at the root, its bottom at the tip, its right half above the bone.
    QImage art(40, 20, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&art);
        p.fillRect(0, 0, 20, 10, kRed);      // top left
        p.fillRect(20, 0, 20, 10, kGreen);   // top right
        p.fillRect(0, 10, 20, 10, kBlue);    // bottom left
        p.fillRect(20, 10, 20, 10, kYellow); // bottom right
    }
    Image picture;
    picture.ImageId = 7;
    picture.pixmap = QPixmap::fromImage(art);
    d.images.push_back(picture);
    ImageGroup group;
    group.GroupId = 3;
    group.ImageIds = {7};
    d.imageGroups.push_back(group);

    // Scene positions (along the bone from its root at x = -20, across it) of the four quarters.
    struct Case
    {
        const char* name;
        bool flipH;
        bool flipV;
        QColor rootBelow, rootAbove, tipBelow, tipAbove;
    } cases[] = {
        {"plain", false, false, kRed, kGreen, kBlue, kYellow},
        {"flipped across", true, false, kGreen, kRed, kYellow, kBlue},
        {"flipped along", false, true, kBlue, kYellow, kRed, kGreen},
        {"flipped both ways", true, true, kYellow, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        image.fill(Qt::transparent);
        Figure figure = lineFigure({-20, 0}, {40, 0}, 1);
        Segment& s = figure.segments[0];
        s.imageGroupId = 3;
        s.imageIndex = 0;
        s.imageStartPoint = QPointF(0.5, 0.0);
        s.imageEndPoint = QPointF(0.5, 1.0);
        s.flippedH = c.flipH;
        s.flippedV = c.flipV;
        d.layers[0].frames[0].figures.clear();
        d.layers[0].frames[0].figures.push_back(figure);
        draw(figure);
        EXPECT_TRUE(colourNear(at(-10, 20), c.rootBelow))
            << c.name << " " << describeColour(at(-10, 20));
        EXPECT_TRUE(colourNear(at(-10, -20), c.rootAbove))
            << c.name << " " << describeColour(at(-10, -20));
        EXPECT_TRUE(colourNear(at(10, 20), c.tipBelow))
            << c.name << " " << describeColour(at(10, 20));
        EXPECT_TRUE(colourNear(at(10, -20), c.tipAbove))
            << c.name << " " << describeColour(at(10, -20));
        // Doubled across: 40 each side of the bone, nothing beyond.
        EXPECT_GT(at(-10, 37).alpha(), 200) << c.name;
        EXPECT_EQ(at(-10, 43).alpha(), 0) << c.name;
        EXPECT_EQ(at(-25, 20).alpha(), 0) << c.name; // nothing before the root
    }

    // A translucent figure colour draws the picture at its opacity, once, also under an outline:
    // a picture has none of its own (laid down again in the outline's pass, in the outline's
    // opaque colour, it would show at full alpha).
    for (const bool outlined : {false, true}) {
        SCOPED_TRACE(outlined ? "outlined" : "plain");
        image.fill(Qt::transparent);
        Figure faint = lineFigure({-20, 0}, {40, 0}, 1);
        faint.color = QColor(0, 0, 0, 128);
        faint.strokeText = outlined;
        faint.textStrokeWidth = 0;
        faint.setTextStrokeGradient(GradientData::solid(kGreen));
        faint.segments[0].imageGroupId = 3;
        faint.segments[0].imageStartPoint = QPointF(0.5, 0.0);
        faint.segments[0].imageEndPoint = QPointF(0.5, 1.0);
        d.layers[0].frames[0].figures.clear();
        d.layers[0].frames[0].figures.push_back(faint);
        draw(faint);
        EXPECT_NEAR(at(-10, 20).alpha(), 128, 2);
        EXPECT_NEAR(at(-10, 20).red(), kRed.red(), 3); // the straight colour is the picture's
    }
}

// A picture that clips a child has its see-through edges cleaned before it is drawn, also when the
// child is clipped by its direct parent for want of a target or a clipping ancestor.
TEST_F(FigureRender, APictureThatClipsItsChildHasItsEdgesCleaned)
{
    QImage art(40, 20, QImage::Format_ARGB32_Premultiplied);
    art.fill(kRed);
    const struct
    {
        const char* name;
        bool childClips;
        int edgeState;
    } cases[] = {{"no clipped child", false, 0}, {"a child clipped by its parent", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.images.clear();
        d.imageGroups.clear();
        Image picture;
        picture.ImageId = 7;
        picture.pixmap = QPixmap::fromImage(art);
        d.images.push_back(picture);
        ImageGroup group;
        group.GroupId = 3;
        group.ImageIds = {7};
        d.imageGroups.push_back(group);
        Figure figure = lineFigure({-20, 0}, {40, 0}, 1);
        Segment& host = figure.segments[0];
        host.imageGroupId = 3;
        host.imageIndex = 0;
        host.imageStartPoint = QPointF(0.5, 0.0);
        host.imageEndPoint = QPointF(0.5, 1.0);
        Segment child;
        child.id = 2;
        child.parent = host.id;
        child.location = QPointF(0, 20);
        child.setLengthAndAngle();
        child.clipToParent = c.childClips;
        figure.addSegment(child);
        d.layers[0].frames[0].figures.clear();
        d.layers[0].frames[0].figures.push_back(figure);
        image.fill(Qt::transparent);
        draw(figure);
        EXPECT_EQ(d.images[0].alphaEdgeState, c.edgeState);
    }
}

TEST_F(FigureRender, APictureWithoutItsImageDrawsNothing)
{
    Figure figure = lineFigure({-20, 0}, {40, 0}, 1);
    figure.segments[0].imageGroupId = 99; // no such group
    d.layers[0].frames[0].figures.push_back(figure);
    draw(figure);
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << ", " << y;
}

TEST_F(FigureRender, AStrokeTextFigureIsOutlinedUnderItsBones)
{
    // A 20 wide red bone with a 10 wide green outline: the outline shows 5 beyond each side of
    // the bone, the bone itself stays red.
    Figure figure = lineFigure({-60, 0}, {120, 0}, 20);
    figure.strokeText = true;
    figure.textStrokeWidth = 10;
    figure.setTextStrokeGradient(GradientData::solid(kGreen));
    draw(figure);
    EXPECT_TRUE(colourNear(at(0, 0), kRed)) << describeColour(at(0, 0));
    EXPECT_TRUE(colourNear(at(0, 13), kGreen)) << describeColour(at(0, 13));
    EXPECT_TRUE(colourNear(at(0, -14), kGreen)) << describeColour(at(0, -14));
    EXPECT_EQ(at(0, 18).alpha(), 0);

    // A bone tapered to a point and flat-capped is a filled ribbon: its outline is a 10 wide
    // stroke along its centre line with a disc of radius 5 on each end, so green shows 4 beside
    // the thin end, where the ribbon itself is nearly gone, and 3 beyond either end, which the
    // flat cap does not reach; nothing lies 7 beside or 7 beyond.
    image.fill(Qt::transparent);
    Figure tapered = lineFigure({-60, 0}, {120, 0}, 20);
    tapered.segments[0].taperEnd = 0.0;
    tapered.segments[0].capStyle = 2;
    tapered.strokeText = true;
    tapered.textStrokeWidth = 10;
    tapered.setTextStrokeGradient(GradientData::solid(kGreen));
    draw(tapered);
    EXPECT_TRUE(colourNear(at(-30, 0), kRed)) << describeColour(at(-30, 0));
    EXPECT_TRUE(colourNear(at(56, 4), kGreen)) << describeColour(at(56, 4));
    EXPECT_TRUE(colourNear(at(56, -5), kGreen)) << describeColour(at(56, -5));
    EXPECT_TRUE(colourNear(at(63, 0), kGreen)) << describeColour(at(63, 0));
    EXPECT_TRUE(colourNear(at(-63, 0), kGreen)) << describeColour(at(-63, 0));
    EXPECT_EQ(at(56, 7).alpha(), 0);
    EXPECT_EQ(at(67, 0).alpha(), 0);
    EXPECT_EQ(at(-67, 0).alpha(), 0);
}

// A project's Scale is read as the file has it: finite, but as large as the file says. A text
// figure of Scale 1e12 (a font of 3.6e13 points asked for, far past what a font size holds) is
// still drawn and measured as large text: at least as large as the same text at Scale 100
// (3,600 points), and not as the few points a font falls back to. Drawn at a zoom of 0.005, at
// which text of Scale 100 stands some 20 pixels tall on the image.
TEST_F(FigureRender, TextOfAHugeScaleReadFromAFileIsStillLarge)
{
    Figure text;
    text.id = 3;
    text.location = QPointF(0, 0);
    text.text = QStringLiteral("IH");
    text.scale = 1e12;
    text.setTextGradient(GradientData::solid(kBlue));
    d.layers[0].frames[0].figures = {text};
    const QString path = vktest::testTempDir() + QStringLiteral("/huge_text.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.sceneModified = false;
    d.filePath = QStringLiteral("Untitled");
    ASSERT_TRUE(d.openProject(path));
    ASSERT_EQ(d.layers.at(0).frames.at(0).figures.size(), 1u);
    Figure huge = d.layers[0].frames.at(0).figures[0];
    ASSERT_EQ(huge.scale, 1e12);
    Figure ordinary = huge;
    ordinary.scale = 100.0;

    viewer.zoom = viewer.quantizedZoom = 0.005;
    // The rows of the image the text covers (alpha above a quarter), from a fresh image each.
    const auto rowsCovered = [&](Figure& figure) {
        image.fill(Qt::transparent);
        draw(figure);
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 64) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom < 0 ? 0 : bottom - top + 1;
    };
    const int ordinaryRows = rowsCovered(ordinary);
    ASSERT_GT(ordinaryRows, 10);
    EXPECT_GE(rowsCovered(huge), ordinaryRows);
    EXPECT_GE(viewer.getFigureBounds(huge, false).height(),
              viewer.getFigureBounds(ordinary, false).height());
}

TEST_F(FigureRender, OneSegmentAloneLeavesTheRestOfTheFigureOut)
{
    // Two bones and a fill: asked for the second bone only, neither the first bone nor the fill
    // is drawn.
    Figure figure = lineFigure({-80, -40}, {60, 0}, 10);
    addLine(figure, 2, -1, {0, 80}, 10);
    figure.filled = true;
    figure.setFillColor(kGreen);
    QPainterPath square;
    square.addRect(QRectF(40, 20, 40, 40));
    figure.fillPath = square;
    {
        QPainter painter(&image);
        viewer.drawFigure(painter, figure, false, false, false, false, 2);
    }
    EXPECT_TRUE(colourNear(at(-80, 0), kRed)) << describeColour(at(-80, 0)); // the second bone
    EXPECT_EQ(at(-50, -40).alpha(), 0);                                      // not the first
    EXPECT_EQ(at(60, 40).alpha(), 0);                                        // nor the fill
}

TEST_F(FigureRender, DrawOverAndFillOnlyContentWaitForTheirClip)
{
    // A draw-over bone is held back from the ordinary pass and painted after its clip's
    // children, and a bone that ignores a fill-only host is painted by that host's overlay:
    // both appear once the host's scope has ended, and neither in a coverage pass.
    Figure figure = lineFigure({-80, -40}, {60, 0}, 10);
    figure.segments[0].clipsChildren = true;
    figure.segments[0].clipMaskMode = 1;
    Segment& drawOver = addLine(figure, 2, 1, {0, 40}, 10);
    drawOver.drawOver = true;
    Segment& ignoring = addLine(figure, 3, 1, {40, 0}, 10);
    ignoring.clipToParent = true;
    ignoring.ignoreFillOnly = true;
    EXPECT_TRUE(viewer.segmentContentDeferredToClipOverlay(figure, figure.segments[2]));
    draw(figure);
    EXPECT_EQ(at(-20, -10).alpha(), 255); // the draw-over bone runs down from (-20, -40)
    EXPECT_EQ(at(0, -40).alpha(), 255);   // the ignoring bone runs right from (-20, -40)
    viewer.clipCoveragePass = true;
    EXPECT_FALSE(viewer.segmentContentDeferredToClipOverlay(figure, figure.segments[2]));
    viewer.clipCoveragePass = false;
}

TEST_F(FigureRender, ACircleIsOutlinedInTheFigureColourAndFilledInItsOwn)
{
    // A circle bone from (-40, 0) to (40, 0): a circle of radius 40 about the origin, with a
    // 4 wide outline.
    Figure figure;
    figure.id = 3;
    figure.location = QPointF(-40, 0);
    figure.thickness = 1.0;
    figure.color = kRed;
    Segment& circle = addLine(figure, 1, -1, {80, 0}, 4);
    circle.type = 1;
    circle.filled = true;
    circle.fillColor = kBlue;
    draw(figure);
    EXPECT_TRUE(colourNear(at(0, 0), kBlue)) << describeColour(at(0, 0));
    EXPECT_TRUE(colourNear(at(0, 39.5), kRed)) << describeColour(at(0, 39.5));
    EXPECT_EQ(at(0, 44).alpha(), 0);

    // As an onion skin both take the onion colour.
    image.fill(Qt::transparent);
    viewer.onionTintColor = kYellow;
    {
        QPainter painter(&image);
        viewer.drawFigure(painter, figure, true, false, false, false, -1);
    }
    EXPECT_TRUE(colourNear(at(0, 0), kYellow)) << describeColour(at(0, 0));
    EXPECT_TRUE(colourNear(at(0, 39.5), kYellow)) << describeColour(at(0, 39.5));
}
