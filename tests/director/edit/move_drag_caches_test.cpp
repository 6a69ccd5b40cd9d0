// A whole-figure move drag shifts what was built for the moved figures (fill paths, polyfill
// paths, stamp layouts) instead of building it again, and what it keeps is what a fresh build
// gives: the canvas shows the same stamps and fills during and after the drag.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/undo/undo.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

StrokeBrushSettings moveDragStampBrush()
{
    StrokeBrushSettings brush;
    brush.index = 150;
    brush.hasSpacing = true;
    brush.spacing = 0.25;
    brush.hasScatterAmount = true;
    brush.scatterAmount = 0.0;
    return brush;
}

ThickCubic moveDragStraightSpan(const QPointF& a, const QPointF& b)
{
    ThickCubic span;
    span.p0 = a;
    span.p3 = b;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + (b - a) * 2.0 / 3.0;
    return span;
}

// A filled drawing at `at`: three stamp-brush lines in scene space on segment 1, each bent once,
// 100 wide, from at + (10, 10 + 8k); bones 2 to 4 run down, right and up by 60 and bound a
// polyfill with the root joint.
Figure stampedDrawing(int id, const QPointF& at)
{
    Figure f;
    f.id = id;
    f.location = at;
    f.thickness = 6.0;
    f.filled = true;
    f.figureBrush = moveDragStampBrush();
    Segment ink;
    ink.id = 1;
    ink.location = QPointF(30.0, 30.0);
    ink.setLengthAndAngle();
    for (int k = 0; k < 3; ++k) {
        DrawingStroke stroke;
        const QPointF a = at + QPointF(10.0, 10.0 + 8.0 * k);
        stroke.curves = {moveDragStraightSpan(a, a + QPointF(50.0, 5.0)),
                         moveDragStraightSpan(a + QPointF(50.0, 5.0), a + QPointF(100.0, 0.0))};
        stroke.id = QStringLiteral("line%1").arg(k);
        ink.drawingStrokes.push_back(stroke);
    }
    f.addSegment(ink);
    const QPointF bones[3] = {{0.0, 60.0}, {60.0, 0.0}, {0.0, -60.0}};
    for (int b = 2; b <= 4; ++b) {
        Segment bone;
        bone.id = b;
        bone.parent = b == 2 ? -1 : b - 1;
        bone.location = bones[b - 2];
        bone.setLengthAndAngle();
        f.addSegment(bone);
    }
    Polyfill patch;
    patch.id = 1;
    patch.segmentIds = {-1, 2, 3, 4};
    f.polyfills.push_back(patch);
    f.insertPolyfillMarker(1, 0);
    return f;
}

// An arm of four 40-unit bones from `at` to the right; with `brushed` drawn with the stamp brush.
Figure moveDragArm(int id, const QPointF& at, bool brushed)
{
    Figure f = vktest::armFigure(id, at);
    if (brushed)
        f.figureBrush = moveDragStampBrush();
    return f;
}

struct AnchorAt
{
    double x;
    double y;
    double diameter;
    double tangent;
};

std::vector<AnchorAt> anchorsOf(const StampPlacementEntry* entry)
{
    std::vector<AnchorAt> out;
    if (entry && entry->hasAnchors)
        for (const StampAnchorGpu& a : entry->anchors)
            out.push_back({a.anchorPosX, a.anchorPosY, a.tipDiameter, a.tangentDeg});
    return out;
}

class MoveDragCaches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        d = &Director::instance();
        Utilities::instance().host = d;
        d->setActiveTool(0);
        d->toolModifiersOverride = ToolModifiers{};
    }

    Frame& frame() { return d->layers[0].frames.at(0); }

    void setFigures(const std::vector<Figure>& figures)
    {
        frame().figures = figures;
        for (Figure& f : frame().figures) {
            Utilities::instance().setUsedFigureId(f.id);
            // The ink bone runs along its ink, as drawing gives it.
            if (figureHasDrawingStrokes(f))
                d->syncDrawingFigureSpineSegment(f);
        }
        for (const Figure& f : figures)
            d->buildRenderItems(frame(), 0, f.id, false);
    }

    // The stamps of each stamp-brushed figure, asked for as the canvas asks while it paints:
    // stroke by stroke for a drawing, once for a brushed figure without ink.
    std::vector<std::vector<AnchorAt>> paint()
    {
        std::vector<std::vector<AnchorAt>> stamps;
        for (Figure& f : frame().figures) {
            if (f.figureBrush.index != 150)
                continue;
            if (!figureHasDrawingStrokes(f)) {
                stamps.push_back(
                    anchorsOf(d->getOrBuildStampPlacements(0, 0, f.id, f, f.getColor())));
                continue;
            }
            const std::uint64_t geometry =
                StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
            const Segment& ink = f.getSegment(1);
            for (int k = 0; k < int(ink.drawingStrokes.size()); ++k)
                stamps.push_back(anchorsOf(d->getOrBuildStampPlacementsForDrawingStroke(
                    0, 0, f.id, 1, k, f, f.getColor(), geometry)));
        }
        return stamps;
    }

    // What a fresh build shows: the stamps laid out again, and the fills of a rebuilt copy.
    void expectSameAsFreshBuild(const std::vector<std::vector<AnchorAt>>& shown, const char* when)
    {
        SCOPED_TRACE(when);
        // The stamps held are put back afterwards: the next check must find them as they were.
        const auto figureCache = d->stampFigurePlacementCache;
        const auto segmentCache = d->stampSegmentPlacementCache;
        const auto figureIndex = d->stampFigurePlacementIndex;
        const auto segmentIndex = d->stampSegmentPlacementIndex;
        Frame rebuilt = frame();
        for (const Figure& f : rebuilt.figures)
            d->buildRenderItems(rebuilt, 0, f.id, false);
        for (const Figure& f : frame().figures) {
            const Figure& fresh = *rebuilt.findFigure(f.id);
            for (std::size_t i = 0; i < f.polyfills.size(); ++i) {
                ASSERT_FALSE(fresh.polyfills[i].path.isEmpty());
                const QRectF a = f.polyfills[i].path.boundingRect();
                const QRectF b = fresh.polyfills[i].path.boundingRect();
                EXPECT_NEAR(a.left(), b.left(), 1e-6) << "figure " << f.id;
                EXPECT_NEAR(a.top(), b.top(), 1e-6) << "figure " << f.id;
                EXPECT_NEAR(a.right(), b.right(), 1e-6) << "figure " << f.id;
                EXPECT_NEAR(a.bottom(), b.bottom(), 1e-6) << "figure " << f.id;
                EXPECT_EQ(f.polyfills[i].startPoint, fresh.polyfills[i].startPoint);
            }
            if (f.filled) {
                const QRectF a = f.fillPath.boundingRect();
                const QRectF b = fresh.fillPath.boundingRect();
                EXPECT_NEAR(a.left(), b.left(), 1e-6) << "figure " << f.id;
                EXPECT_NEAR(a.top(), b.top(), 1e-6) << "figure " << f.id;
                EXPECT_NEAR(a.width(), b.width(), 1e-6) << "figure " << f.id;
                EXPECT_NEAR(a.height(), b.height(), 1e-6) << "figure " << f.id;
            }
            d->invalidateStampPlacementCacheForFigure(0, f.id);
        }
        const std::vector<std::vector<AnchorAt>> laidOut = paint();
        d->stampFigurePlacementCache = figureCache;
        d->stampSegmentPlacementCache = segmentCache;
        d->stampFigurePlacementIndex = figureIndex;
        d->stampSegmentPlacementIndex = segmentIndex;
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.size(), laidOut.size());
        for (std::size_t e = 0; e < shown.size(); ++e) {
            ASSERT_FALSE(laidOut[e].empty());
            ASSERT_EQ(shown[e].size(), laidOut[e].size()) << "entry " << e;
            for (std::size_t i = 0; i < shown[e].size(); ++i) {
                // The anchors are held as floats: a shifted one may differ from one laid out
                // again by the rounding of a float near 300.
                EXPECT_NEAR(shown[e][i].x, laidOut[e][i].x, 1e-3)
                    << "entry " << e << " stamp " << i;
                EXPECT_NEAR(shown[e][i].y, laidOut[e][i].y, 1e-3)
                    << "entry " << e << " stamp " << i;
                EXPECT_NEAR(shown[e][i].diameter, laidOut[e][i].diameter, 1e-4);
                EXPECT_NEAR(shown[e][i].tangent, laidOut[e][i].tangent, 1e-3);
            }
        }
    }

    Director* d = nullptr;
};

// Each case is pressed with the move tool and dragged by (5, 2) a step, six steps. The canvas
// paints after every step. No stamp is laid out again during the drag, and what it shows at the
// last step and after the release is what building everything again shows.
TEST_F(MoveDragCaches, ADraggedFigureKeepsItsStampsAndFillsShiftedAsAFreshBuildPlacesThem)
{
    struct Case
    {
        const char* name;
        std::vector<Figure> figures;
        std::vector<int> selected; // before the press; empty for none
        QPointF press;
        std::vector<int> moved; // figures whose location the drag must move
        // Stamps laid out at the first step: none, as the drag changes no figure's bones.
        std::uint64_t firstStepLayouts;
    };
    Figure hanging = stampedDrawing(1, QPointF(140.0, 400.0));
    hanging.attachedFigure = 3;
    hanging.attachedSegment = 1;
    const Case cases[] = {
        {"a drawing", {stampedDrawing(1, {100.0, 100.0})}, {}, {100.0, 100.0}, {1}, 0},
        {"two selected drawings",
         {stampedDrawing(1, {100.0, 100.0}), stampedDrawing(2, {100.0, 300.0})},
         {1, 2},
         {100.0, 300.0},
         {1, 2},
         0},
        {"a drawing hanging on the dragged arm",
         {moveDragArm(3, {100.0, 400.0}, false), hanging},
         {},
         {100.0, 400.0},
         {3, 1},
         0},
        {"an arm drawn with the stamp brush",
         {moveDragArm(3, {100.0, 400.0}, true)},
         {},
         {100.0, 400.0},
         {3},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setFigures(c.figures);
        std::vector<QPointF> before;
        for (int id : c.moved)
            before.push_back(frame().findFigure(id)->location);
        paint();
        d->selectedFigures = c.selected;
        d->handleMouseClick(c.press, false, false, false, false, false, false, false, false, false);
        ASSERT_EQ(d->selectedSegment, -1) << "the whole figure is grabbed";
        QPointF at = c.press;
        std::vector<std::vector<AnchorAt>> shown;
        std::uint64_t layoutsBefore = d->stampPlacementUseTick;
        for (int step = 1; step <= 6; ++step) {
            vktest::clock().advance(20);
            at += QPointF(5.0, 2.0);
            d->handleMouseMove(at, false, false, false, false, false);
            shown = paint();
            if (step == 1) {
                EXPECT_EQ(d->stampPlacementUseTick, layoutsBefore + c.firstStepLayouts);
                layoutsBefore = d->stampPlacementUseTick;
            }
        }
        for (std::size_t i = 0; i < c.moved.size(); ++i)
            ASSERT_EQ(frame().findFigure(c.moved[i])->location, before[i] + QPointF(30.0, 12.0))
                << "figure " << c.moved[i];
        EXPECT_EQ(d->stampPlacementUseTick, layoutsBefore) << "no stamp was laid out again";
        expectSameAsFreshBuild(shown, "at the last drag step");

        d->handleMouseRelease(at, false, false, false, false);
        expectSameAsFreshBuild(paint(), "after the release");
    }
}

// The same figure on another key, elsewhere, keeps the stamps laid out for it there: a drag on
// key 0 shifts only what was laid out for the dragged shape.
TEST_F(MoveDragCaches, StampsOfTheFigureOnAnotherKeyStayAsThatKeyLaysThemOut)
{
    setFigures({stampedDrawing(1, {100.0, 100.0})});
    d->layers[0].frames[10].figures = {stampedDrawing(1, {300.0, 100.0})};
    Figure& other = *d->layers[0].frames[10].findFigureMutable(1);
    d->syncDrawingFigureSpineSegment(other);
    d->buildRenderItems(d->layers[0].frames[10], 0, 1, false);
    const auto stampsAtTen = [&] {
        Figure& f = *d->layers[0].frames[10].findFigureMutable(1);
        const std::uint64_t geometry =
            StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
        return anchorsOf(d->getOrBuildStampPlacementsForDrawingStroke(10, 0, 1, 1, 0, f,
                                                                      f.getColor(), geometry));
    };
    const std::vector<AnchorAt> laidOutAtTen = stampsAtTen();
    ASSERT_FALSE(laidOutAtTen.empty());
    paint();

    d->handleMouseClick({100.0, 100.0}, false, false, false, false, false, false, false, false,
                        false);
    QPointF at(100.0, 100.0);
    for (int step = 1; step <= 3; ++step) {
        vktest::clock().advance(20);
        at += QPointF(5.0, 2.0);
        d->handleMouseMove(at, false, false, false, false, false);
        paint();
    }
    ASSERT_EQ(frame().findFigure(1)->location, QPointF(115.0, 106.0));

    const std::vector<AnchorAt> shownAtTen = stampsAtTen();
    ASSERT_EQ(shownAtTen.size(), laidOutAtTen.size());
    for (std::size_t i = 0; i < shownAtTen.size(); ++i) {
        EXPECT_EQ(shownAtTen[i].x, laidOutAtTen[i].x) << "stamp " << i;
        EXPECT_EQ(shownAtTen[i].y, laidOutAtTen[i].y) << "stamp " << i;
    }
}

// A drawing hanging on a dragged arm goes along rigidly, on the tip of a bone as on the arm's root
// point: its ink bone and its ink seen from its root point stay as they were before the press,
// at every step and after the release, while its root point follows the drag.
TEST_F(MoveDragCaches, ADrawingHangingOnADraggedArmKeepsItsBoneAndInk)
{
    struct Case
    {
        const char* name;
        int hostSegment; // -1 for the arm's root point
        QPointF at;      // the host's point: the arm runs right from (100, 400) in 40-unit bones
    };
    const Case cases[] = {
        {"on the tip of the arm's first bone", 1, {140.0, 400.0}},
        {"on the arm's root point", -1, {100.0, 400.0}},
    };
    // Every control point of the ink, seen from the figure's root point.
    const auto inkFromRoot = [](const Figure& f) {
        std::vector<QPointF> points;
        for (const DrawingStroke& s : f.getSegment(1).drawingStrokes)
            for (const ThickCubic& c : s.curves)
                for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3})
                    points.push_back(p - f.location);
        return points;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Figure hanging = stampedDrawing(1, c.at);
        hanging.attachedFigure = 3;
        hanging.attachedSegment = c.hostSegment;
        setFigures({moveDragArm(3, {100.0, 400.0}, false), hanging});
        const Figure before = *frame().findFigure(1);
        const QPointF bone = before.getSegment(1).location;
        // The bone runs from the root point to the bottom centre of the ink: a real length.
        ASSERT_GT(std::hypot(bone.x(), bone.y()), 10.0);
        const std::vector<QPointF> ink = inkFromRoot(before);

        const auto expectCarriedRigidly = [&](const QPointF& moved, const char* when) {
            SCOPED_TRACE(when);
            const Figure& now = *frame().findFigure(1);
            ASSERT_EQ(now.location, before.location + moved);
            const QPointF nowBone = now.getSegment(1).location;
            EXPECT_NEAR(nowBone.x(), bone.x(), 1e-9);
            EXPECT_NEAR(nowBone.y(), bone.y(), 1e-9);
            const std::vector<QPointF> nowInk = inkFromRoot(now);
            ASSERT_EQ(nowInk.size(), ink.size());
            for (std::size_t i = 0; i < ink.size(); ++i) {
                EXPECT_NEAR(nowInk[i].x(), ink[i].x(), 1e-9) << "point " << i;
                EXPECT_NEAR(nowInk[i].y(), ink[i].y(), 1e-9) << "point " << i;
            }
        };

        // The arm's root point: the press takes the arm whole.
        d->handleMouseClick({100.0, 400.0}, false, false, false, false, false, false, false, false,
                            false);
        ASSERT_EQ(d->selectedFigures, std::vector<int>({3}));
        ASSERT_EQ(d->selectedSegment, -1) << "the whole arm is grabbed";
        QPointF at(100.0, 400.0);
        for (int step = 1; step <= 4; ++step) {
            vktest::clock().advance(20);
            at += QPointF(5.0, 2.0);
            d->handleMouseMove(at, false, false, false, false, false);
            expectCarriedRigidly(QPointF(5.0, 2.0) * step,
                                 QStringLiteral("step %1").arg(step).toUtf8().constData());
        }
        d->handleMouseRelease(at, false, false, false, false);
        expectCarriedRigidly({20.0, 8.0}, "after the release");
    }
}

} // namespace
