// Polyfills drawn with the painter: colour, opacity rules, dimming and the outline.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/polyfill.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <tuple>

namespace {

// The polyfill is opaque red, so any translucency in the picture comes from the figure's alpha. It
// names two segment ids because a polyfill with fewer is not drawn; the figure itself needs no
// segments, as the path is given directly as the square from 20 to 80.
Figure polyfillFigure(int figureAlpha)
{
    Figure f;
    f.id = 4;
    f.setColor(QColor(0, 0, 0, figureAlpha));
    Polyfill p;
    p.id = 1;
    p.addSegmentId(1);
    p.addSegmentId(2);
    p.setColor(QColor(255, 0, 0, 255));
    p.path.addRect(20, 20, 60, 60);
    f.polyfills.push_back(p);
    return f;
}

QImage drawPolyfillOn(Viewer& viewer, const Figure& figure)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it to transparent makes each alpha read later
    // the polyfill's own.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    viewer.drawPolyfill(painter, figure, false, 0, false);
    painter.end();
    return image;
}

} // namespace

TEST(PolyfillDrawing, TheFigureOpacityAppliesInEitherQuality)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    // Both quality settings must give the same result: 255 * 128 / 255 = 128, with the red channel
    // kept at 255.
    for (bool highQuality : {false, true}) {
        d.highQuality = highQuality;
        const QImage image = drawPolyfillOn(viewer, polyfillFigure(128));
        EXPECT_NEAR(image.pixelColor(50, 50).alpha(), 128, 1) << highQuality;
        EXPECT_EQ(image.pixelColor(50, 50).red(), 255) << highQuality;
    }
    // The Director outlives this test while the viewer is local, so its pointer is cleared before
    // the viewer goes.
    d.setViewer(nullptr);
}

TEST(PolyfillDrawing, DimFillsHalveTheAlphaAndFewerThanTwoSegmentsDrawNothing)
{
    Viewer viewer;
    viewer.dimFills = true;
    // Half of 255 is 127.5; the tolerance of 1 accepts either rounding.
    EXPECT_NEAR(drawPolyfillOn(viewer, polyfillFigure(255)).pixelColor(50, 50).alpha(), 127, 1);
    viewer.dimFills = false;
    Figure lone = polyfillFigure(255);
    // Only the id list shrinks. The path is still there, so the empty pixel shows that the count
    // of segments decides.
    lone.polyfills[0].segmentIds = {1};
    EXPECT_EQ(drawPolyfillOn(viewer, lone).pixelColor(50, 50).alpha(), 0);
}

TEST(PolyfillDrawing, AnOutlineIsStrokeWidthTimesFigureScaleWide)
{
    Viewer viewer;
    Figure f = polyfillFigure(255);
    f.scale = 2.0;
    f.polyfills[0].strokePath = true;
    f.polyfills[0].strokeWidth = 3;
    f.polyfills[0].setStrokeGradient(GradientData::solid(QColor(0, 0, 255)));
    const QImage image = drawPolyfillOn(viewer, f);
    // A 6-unit outline centred on x = 20 reaches from 17 to 23.
    EXPECT_EQ(image.pixelColor(18, 50), QColor(0, 0, 255));
    // This pixel also lies inside the filled square, so blue here means the outline is painted
    // over the fill.
    EXPECT_EQ(image.pixelColor(22, 50), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(15, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(40, 50), QColor(255, 0, 0));
}

TEST(PolyfillDrawing, AnOnionSkinKeepsAGradientButTintsASolidFill)
{
    Viewer viewer;
    viewer.onionTintColor = QColor(60, 60, 60);
    Figure f = polyfillFigure(255);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        viewer.drawPolyfill(painter, f, true, 0, false);
    }
    EXPECT_EQ(image.pixelColor(50, 50), QColor(60, 60, 60));
    f.polyfills[0].setGradient(GradientData::twoColor(Qt::red, Qt::blue, 2));
    f.polyfills[0].setUseGradient(true);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        viewer.drawPolyfill(painter, f, true, 0, false);
    }
    // The tint would give a red of 60. A value above 150 near the left edge can only be the
    // gradient's own colour.
    EXPECT_GT(image.pixelColor(25, 50).red(), 150);
}

namespace {

// Figure 4 standing at (10, 10): bone 1 reaches (70, 10), bone 2 on from it to (70, 70).
Figure cornerFigure()
{
    Figure f;
    f.id = 4;
    f.setLocation(QPointF(10, 10));
    // A segment's location is its step from the parent's tip, not a canvas position; the one with
    // parent -1 starts from the figure's location. Parents are added before their children.
    for (const auto& [id, parent, step] :
         {std::tuple{1, -1, QPointF(60, 0)}, std::tuple{2, 1, QPointF(0, 60)}}) {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.location = step;
        s.setLengthAndAngle();
        f.addSegment(s);
    }
    return f;
}

} // namespace

TEST(PolyfillDrawing, TheFillToolsPolyfillUnderConstructionShowsItsCornersAndFillsFromTwo)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    d.currentTool = 5;
    d.selectedFigures = {4};
    d.pendingFillActive = true;
    const Figure figure = cornerFigure();
    const auto preview = [&] {
        // Both lists are emptied first so that they hold the corners of this one drawing.
        viewer.polyfillOrangeDiamonds.clear();
        viewer.polyfillPinkDots.clear();
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.drawPolyfill(painter, figure, false, -1, true);
        return image;
    };
    // One corner picked, the figure's root: its dot, no fill yet.
    d.fillPoints = {-1};
    QImage image = preview();
    EXPECT_EQ(viewer.polyfillOrangeDiamonds, (std::vector<QPointF>{QPointF(10, 10)}));
    EXPECT_TRUE(viewer.polyfillPinkDots.empty());
    EXPECT_EQ(image.pixelColor(55, 30).alpha(), 0);
    // Both tips too, and a tip the figure no longer has: the triangle fills in cyan.
    d.fillPoints = {-1, 1, 9, 2};
    // The root, id -1, goes to the diamonds and the tips of 1 and 2 go to the dots in the order
    // picked. Id 9 matches no segment and is skipped without spoiling the fill.
    image = preview();
    EXPECT_EQ(viewer.polyfillOrangeDiamonds, (std::vector<QPointF>{QPointF(10, 10)}));
    EXPECT_EQ(viewer.polyfillPinkDots, (std::vector<QPointF>{QPointF(70, 10), QPointF(70, 70)}));
    EXPECT_EQ(image.pixelColor(55, 30), QColor(Qt::cyan));
    EXPECT_EQ(image.pixelColor(20, 60).alpha(), 0) << "outside the triangle";
    // An onion skin shows no corners.
    viewer.polyfillOrangeDiamonds.clear();
    {
        // Left unfilled because only the corner list is checked, not the pixels.
        QImage onion(100, 100, QImage::Format_ARGB32);
        QPainter painter(&onion);
        viewer.drawPolyfill(painter, figure, true, -1, true);
    }
    EXPECT_TRUE(viewer.polyfillOrangeDiamonds.empty());
    // The Director is shared by the whole test process, so the tool, selection and pending fill
    // are put back for later tests.
    d.fillPoints.clear();
    d.pendingFillActive = false;
    d.selectedFigures.clear();
    d.currentTool = 0;
    d.setViewer(nullptr);
}

TEST(PolyfillDrawing, WithTheFillToolEachStartPointAndTheSelectedPolyfillsCornersAreGrabbable)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    Figure figure = polyfillFigure(255);
    // One start point and two further points give the counts expected below: one cyan dot and two
    // magenta diamonds.
    figure.polyfills[0].startPoint = QPointF(20, 20);
    figure.polyfills[0].points = {QPointF(80, 20), QPointF(80, 80)};
    struct Case
    {
        int tool;
        int selected;
        int selectedFigure;
        int layer;   // the layer being drawn; the active one is 0
        bool inClip; // drawn as a clip's content
        // Start points show with tool 5 on the active layer outside a clip, whatever is selected.
        // Corners need all that and also both polyfill 1 and figure 4 selected, as the second and
        // fourth cases show.
        std::size_t starts;
        std::size_t corners;
    };
    d.activeLayer = 0;
    // Polyfill ids are the figure's own: another figure's polyfill 1 shows no corners.
    for (const Case c : {Case{5, 1, 4, 0, false, 1, 2}, Case{5, 7, 4, 0, false, 1, 0},
                         Case{0, 1, 4, 0, false, 0, 0}, Case{5, 1, 9, 0, false, 1, 0},
                         Case{5, 1, 4, 1, false, 0, 0}, Case{5, 1, 4, 0, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tool << " " << c.selected << " " << c.selectedFigure
                                        << " " << c.layer << " " << c.inClip);
        d.currentTool = c.tool;
        d.selectedPolyfill = c.selected;
        d.selectedFigures = {c.selectedFigure};
        viewer.currentDrawLayer = c.layer;
        viewer.inGroupContent = c.inClip;
        // One viewer serves all cases, so handles from the case before would otherwise be counted
        // again.
        viewer.polyfillCyanDots.clear();
        viewer.polyfillMagentaDiamonds.clear();
        drawPolyfillOn(viewer, figure);
        EXPECT_EQ(viewer.polyfillCyanDots.size(), c.starts);
        EXPECT_EQ(viewer.polyfillMagentaDiamonds.size(), c.corners);
    }
    viewer.inGroupContent = false;
    viewer.currentDrawLayer = 0;
    d.currentTool = 0;
    d.selectedPolyfill = -1;
    d.selectedFigures.clear();
    d.setViewer(nullptr);
}
