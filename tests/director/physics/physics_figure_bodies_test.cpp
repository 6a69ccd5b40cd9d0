// Figure bodies and joints: the colliders a figure gets from what it shows, the rounding and
// shrinking of thin pieces, ragdoll springs and groups, pins of several roots, shared anchors
// and the ragdoll speed limit.
#include "director/physics/physics_figure_bodies.h"

#include "director/physics_sim_scene.h"

#include <cmath>

using namespace physim;

namespace {

// The bodies are built in a Box2D world that these tests never step, so each check reads what the
// builders put there: shapes, joints and positions. Figures are given in pixels and the world
// holds metres at 100 px to the metre, so 2 px of drawing reads back as 0.02. GoogleTest makes a
// new fixture for every test, so shape and joint counts start from a world holding nothing but the
// ground body.
struct PhysicsFigureBodies : SimulationScene
{
    Box2DWorld world{QPointF(0, 9.8)};
    // Must stay below world: members are initialised in the order they are declared, and this one
    // calls createBody on the world.
    PhysicsBodyId ground = world.createBody(PhysicsBodyDef());

    // The shapes of the body built for the figure, as the simulation builds it.
    std::vector<PhysicsShapeInfo> shapesOf(const Figure& f)
    {
        Frame start = keyWith({f});
        const auto body = buildFigureBody(&d, world, ground, paramsOf(0, f), f, start);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and can't be
        // used in a function that returns one. A figure without a body therefore comes back as an
        // empty list, and callers check the size before they index into it.
        EXPECT_TRUE(body.has_value());
        return body ? world.shapes(body->body) : std::vector<PhysicsShapeInfo>();
    }

    // A bare body for the tests that hand a polygon straight to addConvexColliderShape. Each
    // outline whose shapes are counted or read on their own takes another body, so that
    // shapes(body) holds nothing from an earlier call.
    PhysicsBodyId dynamicBody()
    {
        PhysicsBodyDef def;
        def.type = PhysicsBodyKind::Dynamic;
        return world.createBody(def);
    }
};

// Lowest and highest y of the points, in whatever unit they are in. The test pieces lie along x,
// so hi − lo is their thickness. An empty list throws from at(0) instead of reading past the end.
std::pair<double, double> yRange(const std::vector<QPointF>& points)
{
    double lo = points.at(0).y(), hi = lo;
    for (const QPointF& p : points) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    return {lo, hi};
}

// A slanted piece 2 px wide (its horizontal edges 2 px apart), 40 px long.
const std::vector<QPointF> kThinPiece{{0, 0}, {40, 0}, {60, 2}, {20, 2}};

// The width is measured across every edge direction and the smallest counts. For the slanted piece
// the horizontal edges are 2 px apart, while the slanted pair is 80 / √404 ≈ 3.98 px apart, so the
// answer is 2. The 10 x 4 rectangle gives 4, not 10. Two points span no area, and coincident
// points have no edge to measure across; both give 0.
TEST_F(PhysicsFigureBodies, MinimumWidthIsTheNarrowestSpanOverTheEdges)
{
    EXPECT_NEAR(polygonMinimumWidth(kThinPiece), 2.0, 1e-12);
    EXPECT_NEAR(polygonMinimumWidth({{0, 0}, {10, 0}, {10, 4}, {0, 4}}), 4.0, 1e-12);
    EXPECT_EQ(polygonMinimumWidth({{0, 0}, {10, 0}}), 0.0);
    EXPECT_EQ(polygonMinimumWidth({{1, 1}, {1, 1}, {1, 1}}), 0.0) << "no edge has a length";
}

TEST_F(PhysicsFigureBodies, AThinPieceIsRoundedByItsMissingWidthOrShrunkToAboutAPixel)
{
    const PhysicsBodyId body = dynamicBody();
    const PhysicsShapeDef def;
    // Padding 0: the drawing strategy asks for (4 − 2) / 2 = 1 px more, a radius of 1 px.
    const double extra = (4.0 - polygonMinimumWidth(kThinPiece)) / 2.0;
    ASSERT_TRUE(addConvexColliderShape(world, body, def, kThinPiece, 0.0, extra, 0.0, {0, 0}));
    ASSERT_EQ(world.shapes(body).size(), 1u);
    // Rounding leaves the corner points where they were, so y still runs from 0 to 0.02 m. The
    // 0.01 m radius is added outside them on both sides, which brings the collider to 1 + 2 + 1 =
    // 4 px across.
    EXPECT_NEAR(world.shapes(body)[0].radius, 0.01, 1e-9);
    const auto [lo0, hi0] = yRange(world.shapes(body)[0].points);
    EXPECT_NEAR(lo0, 0.0, 1e-6);
    EXPECT_NEAR(hi0, 0.02, 1e-6);

    // Padding −3: shrunk by min(2 / 2 − 0.5, 3) = 0.5 px on every side, not rounded. The
    // 1-px sliver left is then narrower than the hull's 2-px welding: no shape.
    const auto [outline, radius] = convexColliderOutline(kThinPiece, -3.0, 0.0);
    EXPECT_EQ(radius, 0.0);
    ASSERT_GE(outline.size(), 3u);
    // The outline is still in pixels here, unlike the points read back from the world, hence 0.5
    // and 1.5 rather than hundredths.
    const auto [lo, hi] = yRange(outline);
    EXPECT_NEAR(lo, 0.5, 1e-3);
    EXPECT_NEAR(hi, 1.5, 1e-3);
    EXPECT_NEAR(polygonMinimumWidth(outline), 1.0, 1e-3);
    const PhysicsBodyId sliver = dynamicBody();
    EXPECT_FALSE(addConvexColliderShape(world, sliver, def, kThinPiece, -3.0, 0.0, 0.0, {0, 0}));

    // A 10-px piece keeps 4 px of it: shrunk by the whole 3 px, unrounded, and added.
    const std::vector<QPointF> wide{{0, 0}, {40, 0}, {40, 10}, {0, 10}};
    const PhysicsBodyId shrunk = dynamicBody();
    ASSERT_TRUE(addConvexColliderShape(world, shrunk, def, wide, -3.0, 0.0, 0.0, {0, 0}));
    // The shrink is again the smaller of two limits: min(10 / 2 − 0.5, 3) = min(4.5, 3) = 3 px.
    // The long sides move from 0 and 10 to 3 and 7 px, which is 0.03 and 0.07 m.
    const PhysicsShapeInfo s = world.shapes(shrunk).at(0);
    EXPECT_EQ(s.radius, 0.0);
    const auto [wideLo, wideHi] = yRange(s.points);
    EXPECT_NEAR(wideLo, 0.03, 1e-5);
    EXPECT_NEAR(wideHi, 0.07, 1e-5);
}

// Box2D polygons hold at most eight vertices. A longer outline is refused as a whole, with false
// as the result, rather than cut down to eight points, so a caller has to split it beforehand.
TEST_F(PhysicsFigureBodies, APolygonOfNineOrMorePointsAddsNoShape)
{
    std::vector<QPointF> nine;
    for (int k = 0; k < 9; ++k)
        nine.emplace_back(50 * std::cos(k * 2 * M_PI / 9), 50 * std::sin(k * 2 * M_PI / 9));
    const PhysicsBodyId body = dynamicBody();
    EXPECT_FALSE(addConvexColliderShape(world, body, PhysicsShapeDef(), nine, 0.0, 0.0, 0.0, {}));
    // The eight points left run from 0 to 280 degrees on the same circle and are still convex. The
    // number of points is thus the only thing that differs between the refused and the accepted
    // call.
    nine.pop_back();
    EXPECT_TRUE(addConvexColliderShape(world, body, PhysicsShapeDef(), nine, 0.0, 0.0, 0.0, {}));
}

TEST_F(PhysicsFigureBodies, ADrawingWithoutAnyPieceGetsItsBoundsBoxOfAtLeastOnePixel)
{
    // The stroke below has no curves, so the drawing yields no piece and the body falls back on
    // the bounds in its parameters. Those are set by hand to 0.2 x 0.3 px, which would give a box
    // of 0.002 x 0.003 m if each side were not raised to one pixel.
    Figure f = physicsFigure(1, {100, 50}, {boneOf(1, -1, {40, 0})});
    f.segments[0].drawingStrokes.push_back(DrawingStroke()); // ink without a curve
    Frame start = keyWith({f});
    PhysicsBodyParams p = paramsOf(0, f);
    p.bounds = QRectF(110, 60, 0.2, 0.3);
    const auto body = buildFigureBody(&d, world, ground, p, f, start);
    ASSERT_TRUE(body.has_value());
    const auto shapes = world.shapes(body->body);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].kind, PhysicsShapeKind::Polygon);
    // 1 x 1 px about the bounds centre (110.1, 60.15), in metres from the location.
    double minX = 1e9, maxX = -1e9;
    for (const QPointF& q : shapes[0].points) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
    }
    EXPECT_NEAR(maxX - minX, 0.01, 1e-6);
    const auto [lo, hi] = yRange(shapes[0].points);
    EXPECT_NEAR(hi - lo, 0.01, 1e-6);
    // The box grows about its centre, not from a corner: (110.1 − 100) / 100 = 0.101 across and
    // (60.15 − 50) / 100 = 0.1015 down, both relative to the figure's location.
    EXPECT_NEAR((minX + maxX) / 2, 0.101, 1e-6);
    EXPECT_NEAR((lo + hi) / 2, 0.1015, 1e-6);
}

// A closed, filled stroke of straight spans through `corners`, with `holes` cut out, its ink too
// thin to add anything to the fill.
DrawingStroke filledPolygonStroke(const std::vector<QPointF>& corners,
                                  const std::vector<std::vector<QPointF>>& holes = {})
{
    // Turns a ring of corners into one cubic per side, the modulo joining the last corner to the
    // first. Control points at one and two thirds of a side keep the cubic on the straight line:
    // from (0, 0) to (30, 0) they lie at (10, 0) and (20, 0). Both ends are marked as corners.
    // Outer contour and holes go through the same code.
    const auto spans = [](const std::vector<QPointF>& ring) {
        std::vector<ThickCubic> chain;
        for (size_t i = 0; i < ring.size(); ++i) {
            const QPointF a = ring[i];
            const QPointF b = ring[(i + 1) % ring.size()];
            ThickCubic c;
            c.p0 = a;
            c.cp1 = a + (b - a) / 3.0;
            c.cp2 = a + (b - a) * 2.0 / 3.0;
            c.p3 = b;
            c.cornerP0 = c.cornerP3 = true;
            chain.push_back(c);
        }
        return chain;
    };
    DrawingStroke stroke;
    stroke.curves = spans(corners);
    for (const auto& hole : holes)
        stroke.holeContours.push_back(spans(hole));
    stroke.filled = true;
    stroke.closed = true;
    stroke.thickness = 0.0;
    stroke.hasThickness = true;
    return stroke;
}

// Area by the shoelace sum. The absolute value makes the winding irrelevant, so pieces may run
// either way round. The result is in the square of the points' unit: a square of 0.4 m a side
// gives 0.32 / 2 = 0.16 m².
double shoelaceArea(const std::vector<QPointF>& points)
{
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % points.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(sum) / 2.0;
}

// The point is inside unless it lies to the left of one edge and to the right of another, which
// works for either winding but only for convex polygons. A point on an edge, within the 1e-9
// margin, counts as inside, and so does any point for an empty polygon.
bool convexContains(const std::vector<QPointF>& polygon, QPointF q)
{
    bool left = false, right = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        const double cross = (b.x() - a.x()) * (q.y() - a.y()) - (b.y() - a.y()) * (q.x() - a.x());
        left = left || cross > 1e-9;
        right = right || cross < -1e-9;
    }
    return !(left && right);
}

// Colliders from a real filled drawing: a thin piece is rounded by the width it lacks of 4 px,
// a wide one is not, and a hole stays open.
TEST_F(PhysicsFigureBodies, AFilledDrawingGivesItsPiecesRoundedWhereThinAndKeepsItsHoles)
{
    struct Case
    {
        const char* name;
        std::vector<QPointF> outer;
        std::vector<std::vector<QPointF>> holes;
        double radiusM;    // (4 − minimum width) / 2 px when under 4 px wide, else 0
        double areaM2;     // the fill's area less its holes
        QPointF outsidePx; // a point of the figure's box the pieces must leave uncovered
    };
    // The bar's outside point (10, 1.9) is in the bounding box but beyond the slanted end, whose
    // edge from (0, 0) to (20, 2) reaches x = 19 at that height. A collider made from the box
    // would cover it. Areas are divided by 1e4 because a square metre holds 100 x 100 px².
    const Case cases[] = {
        // 2 px between its long edges: rounded by (4 − 2) / 2 = 1 px.
        {"slanted bar 40 x 2", kThinPiece, {}, 0.01, 40.0 * 2.0 / 1e4, {10, 1.9}},
        {"square 40 x 40", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {}, 0.0, 1600.0 / 1e4, {-1, -1}},
        // 1600 − 20 × 20 px² and nothing over the hole's centre.
        {"square with a square hole",
         {{0, 0}, {40, 0}, {40, 40}, {0, 40}},
         {{{10, 10}, {10, 30}, {30, 30}, {30, 10}}},
         0.0,
         (1600.0 - 400.0) / 1e4,
         {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f = physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})});
        // With no padding, the radius comes from the missing width alone and the piece corners
        // stay on the drawn outline, which the area check depends on.
        f.physicsColliderPadding = 0.0;
        f.segments[0].drawingStrokes.push_back(filledPolygonStroke(c.outer, c.holes));
        const auto shapes = shapesOf(f);
        ASSERT_FALSE(shapes.empty());
        double area = 0.0;
        for (const PhysicsShapeInfo& s : shapes) {
            ASSERT_EQ(s.kind, PhysicsShapeKind::Polygon);
            EXPECT_NEAR(s.radius, c.radiusM, 1e-6);
            // Summed over the pieces, since a fill may be cut into several convex ones. An overlap
            // would raise the sum and a gap would lower it; the tolerance of 1e-5 m² is a tenth of
            // a square pixel. Points exclude the rounding radius, so the thin bar still counts as
            // 80 px², or 0.008 m².
            area += shoelaceArea(s.points);
            // Tested against the corner points without the radius. For the slanted bar this
            // matters: its outside point is about 0.9 px from the edge, within the 1 px of
            // rounding.
            EXPECT_FALSE(convexContains(s.points, c.outsidePx / 100.0))
                << "a piece covers (" << c.outsidePx.x() << ", " << c.outsidePx.y() << ")";
        }
        EXPECT_NEAR(area, c.areaM2, 1e-5);
    }
}

TEST_F(PhysicsFigureBodies, ACircleSegmentIsACircleNearRatioOneElseAnEightPointEllipse)
{
    struct Case
    {
        double ratio;
        PhysicsShapeKind kind;
        size_t points;
    };
    // 0.95 and 1.05 still count as round, 0.5 and 1.5 do not; the table leaves open where between
    // them the change falls. A circle reports a single point, its centre. The ellipse uses eight
    // points, as many as a Box2D polygon takes.
    const Case cases[] = {{1.05, PhysicsShapeKind::Circle, 1},
                          {0.95, PhysicsShapeKind::Circle, 1},
                          {0.5, PhysicsShapeKind::Polygon, 8},
                          {1.5, PhysicsShapeKind::Polygon, 8}};
    for (const Case& c : cases) {
        Segment circle = boneOf(1, -1, {40, 0}, 1);
        circle.ratio = c.ratio;
        const auto shapes = shapesOf(physicsFigure(1, {0, 0}, {circle}));
        ASSERT_EQ(shapes.size(), 1u) << c.ratio;
        EXPECT_EQ(shapes[0].kind, c.kind) << c.ratio;
        EXPECT_EQ(shapes[0].points.size(), c.points) << c.ratio;
        if (c.kind == PhysicsShapeKind::Circle) {
            // Half the thickness (10 / 2) plus half the bone (20), at the bone's middle.
            EXPECT_NEAR(shapes[0].radius, 0.25, 1e-6);
            EXPECT_NEAR(shapes[0].points[0].x(), 0.2, 1e-6);
        }
    }
}

TEST_F(PhysicsFigureBodies, AStaticStickFigureGetsEdgesWhenClosedAndAnExtendedChainWhenOpen)
{
    // A square path back to within 1 px of its start: four edges.
    Figure closed = physicsFigure(1, {0, 0},
                                  {boneOf(1, -1, {100, 0}), boneOf(2, 1, {0, 100}),
                                   boneOf(3, 2, {-100, 0}), boneOf(4, 3, {0, -99})});
    // The body type has to be set before the shapes are built, because it picks the kind of
    // collider: a static stick figure becomes edges or a chain, while a dynamic one becomes
    // capsules.
    closed.physicsBodyType = 0;
    const auto edges = shapesOf(closed);
    ASSERT_EQ(edges.size(), 4u);
    for (const PhysicsShapeInfo& s : edges)
        EXPECT_EQ(s.kind, PhysicsShapeKind::Segment);

    // An L: a chain over the two bones, its ghost ends 4 px beyond both ends.
    Figure open = physicsFigure(1, {0, 0}, {boneOf(1, -1, {100, 0}), boneOf(2, 1, {0, 100})});
    open.physicsBodyType = 0;
    const auto chain = shapesOf(open);
    // Box2D gives an open chain no collision on its first and last links. The three points of the
    // L therefore need a ghost point at each end, and the five points then make 5 − 3 = 2 solid
    // segments, one for each bone.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].kind, PhysicsShapeKind::ChainSegment);
    EXPECT_NEAR(chain[0].points[0].x(), 0.0, 1e-6);
    EXPECT_NEAR(chain[0].ghostBefore.x(), -0.04, 1e-6);
    EXPECT_NEAR(chain[0].ghostBefore.y(), 0.0, 1e-6);
    EXPECT_NEAR(chain[1].points[1].y(), 1.0, 1e-6);
    EXPECT_NEAR(chain[1].ghostAfter.x(), 1.0, 1e-6);
    EXPECT_NEAR(chain[1].ghostAfter.y(), 1.04, 1e-6);

    // A bone of no length (or less than the engine's half-pixel slop) at either end or inside
    // the L is dropped from the chain, which keeps its two segments and its ghosts 4 px beyond
    // the real ends.
    const struct
    {
        const char* what;
        std::vector<Segment> bones;
    } degenerate[] = {
        {"at the end", {boneOf(1, -1, {100, 0}), boneOf(2, 1, {0, 100}), boneOf(3, 2, {0, 0})}},
        {"a fraction of a pixel at the end",
         {boneOf(1, -1, {100, 0}), boneOf(2, 1, {0, 100}), boneOf(3, 2, {0, 0.3})}},
        {"at the start", {boneOf(1, -1, {0, 0}), boneOf(2, 1, {100, 0}), boneOf(3, 2, {0, 100})}},
        {"inside", {boneOf(1, -1, {100, 0}), boneOf(2, 1, {0, 0}), boneOf(3, 2, {0, 100})}},
    };
    for (const auto& c : degenerate) {
        SCOPED_TRACE(c.what);
        Figure f = physicsFigure(1, {0, 0}, c.bones);
        f.physicsBodyType = 0;
        const auto shapes = shapesOf(f);
        ASSERT_EQ(shapes.size(), 2u);
        for (const PhysicsShapeInfo& s : shapes)
            EXPECT_EQ(s.kind, PhysicsShapeKind::ChainSegment);
        EXPECT_NEAR(shapes[0].points[0].x(), 0.0, 1e-6);
        EXPECT_NEAR(shapes[0].ghostBefore.x(), -0.04, 1e-6);
        EXPECT_NEAR(shapes[0].ghostBefore.y(), 0.0, 1e-6);
        // Wider tolerance than at the start, because of the 0.3 px bone: the path may end at 100
        // or at 100.3 px, and 0.004 m admits both. The ghost after it shifts by the same amount.
        EXPECT_NEAR(shapes[1].points[1].y(), 1.0, 0.004);
        EXPECT_NEAR(shapes[1].ghostAfter.x(), 1.0, 1e-6);
        EXPECT_NEAR(shapes[1].ghostAfter.y(), 1.04, 0.004);
    }

    // A gap of 30 px on a 400 px path is beyond 8 px: open, a chain.
    Figure gap = closed;
    // The last bone now runs from (0, 100) to (0, 30) instead of (0, 1), leaving 30 px to the root
    // at (0, 0). The static body type came along with the copy.
    gap.segments[3].setLocation(QPointF(0, -70));
    gap.segments[3].setLengthAndAngle();
    const auto gapShapes = shapesOf(gap);
    ASSERT_FALSE(gapShapes.empty());
    EXPECT_EQ(gapShapes[0].kind, PhysicsShapeKind::ChainSegment);
}

TEST_F(PhysicsFigureBodies, ADynamicStickFigureGetsCapsulesWithAtLeastHalfAPixelOfRadius)
{
    Figure f = physicsFigure(
        1, {0, 0}, {boneOf(1, -1, {100, 0}), boneOf(2, 1, {0.1, 0.1}), boneOf(3, 2, {0, 50})});
    // Half the thickness less this padding is 5 − 10 = −5 px, which is no radius at all, so the
    // floor of 0.5 px applies: 0.005 m. The middle bone is about 0.14 px long and gets no capsule,
    // leaving two of three.
    f.physicsColliderPadding = -10.0;
    const auto shapes = shapesOf(f);
    ASSERT_EQ(shapes.size(), 2u) << "the bone shorter than 0.25 px adds nothing";
    for (const PhysicsShapeInfo& s : shapes) {
        EXPECT_EQ(s.kind, PhysicsShapeKind::Capsule);
        EXPECT_NEAR(s.radius, 0.005, 1e-9);
    }
}

TEST_F(PhysicsFigureBodies, RagdollSpringsWeakenWithTheAmountAndVanishNearOne)
{
    struct Case
    {
        double amount;
        bool spring;
        double hertz;
        double damping;
    };
    // The two springs fit hertz = 0.5 + 5 · (1 − amount) and damping = 0.35 + 0.6 · (1 − amount):
    // at 0.2 that is 0.5 + 4 = 4.5 and 0.35 + 0.48 = 0.83. At 0.99 the spring is already off, so
    // its zeros are fillers that are not compared.
    const Case cases[] = {
        {0.5, true, 3.0, 0.65}, {0.2, true, 4.5, 0.83}, {0.99, false, 0, 0}, {1.0, false, 0, 0}};
    for (const Case& c : cases) {
        // A world of its own for every case, since joints() lists all joints in the world and the
        // fixture's would still hold those of the cases before.
        Box2DWorld w({0, 9.8});
        const PhysicsBodyId g = w.createBody(PhysicsBodyDef());
        Figure f = physicsFigure(
            1, {0, 0}, {boneOf(1, -1, {0, 40}), boneOf(2, 1, {0, 40}), boneOf(3, 2, {30, 0})});
        f.physicsRagdollAmount = c.amount;
        const RagdollFigure r = buildRagdollFigure(&d, w, g, paramsOf(0, f), f);
        ASSERT_EQ(r.segments.size(), 3u);
        ASSERT_EQ(w.joints().size(), 2u) << "one per child, none for an unpinned root";
        for (const PhysicsJointInfo& j : w.joints()) {
            EXPECT_EQ(j.enableSpring, c.spring) << c.amount;
            if (c.spring) {
                EXPECT_NEAR(j.hertz, c.hertz, 1e-5) << c.amount;
                EXPECT_NEAR(j.dampingRatio, c.damping, 1e-5) << c.amount;
            }
        }
    }
}

TEST_F(PhysicsFigureBodies, ARagdollNeverTouchesItselfButTouchesAnotherRagdoll)
{
    Figure a = physicsFigure(1, {0, 0}, {boneOf(1, -1, {0, 40}), boneOf(2, 1, {0, 40})});
    a.physicsRagdollAmount = 0.5;
    // The copy lies exactly on top of the first ragdoll and differs only in its id, so position
    // can't be what separates the two groups.
    Figure b = a;
    b.id = 2;
    const RagdollFigure ra = buildRagdollFigure(&d, world, ground, paramsOf(0, a), a);
    const RagdollFigure rb = buildRagdollFigure(&d, world, ground, paramsOf(0, b), b);
    const int ga = world.shapes(ra.segments[0].body).at(0).groupIndex;
    const int gb = world.shapes(rb.segments[0].body).at(0).groupIndex;
    // In Box2D, shapes sharing a negative group index never collide, whereas different groups
    // leave the decision to the ordinary filter. Hence one negative number for all segments of a
    // ragdoll, and another for the next ragdoll. A positive shared number would force the segments
    // to collide with each other.
    EXPECT_LT(ga, 0);
    EXPECT_NE(ga, gb);
    for (const auto* r : {&ra, &rb})
        for (const RagdollSegmentBody& s : r->segments)
            EXPECT_EQ(world.shapes(s.body).at(0).groupIndex, r == &ra ? ga : gb);
    EXPECT_FALSE(Box2DWorld::groupsCollide(ga, ga));
    EXPECT_TRUE(Box2DWorld::groupsCollide(ga, gb));
}

TEST_F(PhysicsFigureBodies, APinnedRagdollIsPinnedAtEveryRoot)
{
    // Bones 1 and 2 have no parent, so both are roots starting at the figure's location; bone 3
    // hangs on bone 2.
    Figure f = physicsFigure(
        1, {30, 40}, {boneOf(1, -1, {0, 40}), boneOf(2, -1, {40, 0}), boneOf(3, 2, {40, 0})});
    f.physicsRagdollAmount = 0.5;
    f.physicsPinned = true;
    const RagdollFigure r = buildRagdollFigure(&d, world, ground, paramsOf(0, f), f);
    ASSERT_EQ(r.segments.size(), 3u);
    int pins = 0;
    for (const PhysicsJointInfo& j : world.joints()) {
        // A pin is recognised by the ground as its first body. The joint between bones 2 and 3 is
        // skipped here, as it has a spring at this ragdoll amount and no fixed place.
        if (!(j.bodyA == ground))
            continue;
        ++pins;
        // The anchor is stored in the segment's own frame, so it is taken back to world
        // coordinates before comparing: the location (30, 40) px must come out as (0.3, 0.4) m for
        // both roots.
        const QPointF at = world.worldPoint(j.bodyB, j.localAnchorB);
        EXPECT_NEAR(at.x(), 0.3, 1e-5);
        EXPECT_NEAR(at.y(), 0.4, 1e-5);
        EXPECT_FALSE(j.enableSpring);
    }
    EXPECT_EQ(pins, 2);
}

TEST_F(PhysicsFigureBodies, FiguresHangingOnOnePointOfAnUnsimulatedFigureShareOneAnchor)
{
    // The host is in the start frame but gets neither parameters nor a body, which is what makes
    // it unsimulated. Its bone 2 ends at (10, 0) + (0, 50) = (10, 50), exactly where both hanging
    // figures have their location.
    Figure host;
    host.id = 1;
    host.location = QPointF(10, 0);
    host.addSegment(boneOf(2, -1, {0, 50}));
    Figure hinged = physicsFigure(5, {10, 50}, {boneOf(1, -1, {0, 30})});
    hinged.attachedFigure = 1;
    hinged.attachedSegment = 2;
    hinged.physicsPinned = true;
    Figure welded = hinged;
    welded.id = 6;
    welded.physicsPinned = false;
    const std::map<int, Frame> starts{{0, keyWith({host, hinged, welded})}};
    // Parameters and bodies are listed in the same order, hinged first, and the joints below are
    // expected in that order too.
    const std::vector<PhysicsBodyParams> params{paramsOf(0, hinged), paramsOf(0, welded)};
    std::vector<PhysicsFigureBody> bodies;
    for (const Figure& f : {hinged, welded})
        bodies.push_back(*buildFigureBody(&d, world, ground, paramsOf(0, f), f, starts.at(0)));
    const auto anchors = createAttachmentJoints(world, starts, {0}, params, bodies, {});
    ASSERT_EQ(anchors.size(), 1u);
    // Kinematic, so the pull of the figures hanging on it can't move the anchor. Both joints have
    // it as their first body, and a second anchor at the same point would show up in the count.
    EXPECT_EQ(world.bodyType(anchors[0].body), PhysicsBodyKind::Kinematic);
    EXPECT_NEAR(world.position(anchors[0].body).x(), 0.1, 1e-6);
    EXPECT_NEAR(world.position(anchors[0].body).y(), 0.5, 1e-6);
    ASSERT_EQ(world.joints().size(), 2u);
    EXPECT_EQ(world.joints()[0].kind, PhysicsJointKind::Revolute) << "pinned: a hinge";
    EXPECT_EQ(world.joints()[1].kind, PhysicsJointKind::Weld);
    for (const PhysicsJointInfo& j : world.joints())
        EXPECT_TRUE(j.bodyA == anchors[0].body);
}

TEST_F(PhysicsFigureBodies, ARagdollSegmentThrownTooFastIsSlowedToTheLimits)
{
    Figure f = physicsFigure(1, {0, 0}, {boneOf(1, -1, {0, 40})});
    f.physicsRagdollAmount = 0.5;
    const RagdollFigure r = buildRagdollFigure(&d, world, ground, paramsOf(0, f), f);
    const PhysicsBodyId body = r.segments.at(0).body;
    struct Case
    {
        QPointF velocity;
        double spin;
        double speed;
        double spinAfter;
    };
    // The first velocity has length √(24² + 32²) = 40, so both components are scaled by 18 / 40 to
    // (10.8, 14.4). Spin is limited separately and keeps its sign: −25 becomes −24. Clamping x and
    // y one by one would bend the direction, which the cross product below would show.
    const Case cases[] = {{{24, 32}, 30, 18, 24}, // 40 m/s, 30 rad/s
                          {{0, -40}, -25, 18, -24},
                          {{10, 0}, 5, 10, 5}}; // within the limits: untouched
    for (const Case& c : cases) {
        world.setLinearVelocity(body, c.velocity);
        world.setAngularVelocity(body, c.spin);
        limitRagdollSpeeds(world, {r});
        const QPointF v = world.linearVelocity(body);
        EXPECT_NEAR(std::hypot(v.x(), v.y()), c.speed, 1e-4);
        EXPECT_NEAR(v.x() * c.velocity.y() - v.y() * c.velocity.x(), 0.0, 1e-3) << "same way";
        EXPECT_NEAR(world.angularVelocity(body), c.spinAfter, 1e-5);
    }
}

TEST_F(PhysicsFigureBodies, AnImageQuadIsThePicturesOpaqueRectangleLaidOnTheBone)
{
    // A 100 x 200 picture opaque in its left 20 columns, anchors (50, 0) to (50, 200), laid on
    // a bone from (0, 0) to (0, 100): half size, the start anchor on the bone's start.
    QImage picture(100, 200, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so everything is made transparent first; otherwise
    // leftover data could widen the opaque rectangle.
    picture.fill(Qt::transparent);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 255));
    Image image;
    image.ImageId = 5;
    image.pixmap = QPixmap::fromImage(picture);
    d.images.assign(1, image);
    ImageGroup group;
    group.GroupId = 9;
    group.ImageIds = {5};
    d.imageGroups.assign(1, group);
    struct Case
    {
        const char* name;
        bool flippedH;
        bool flippedV;
        double thickness;
        std::vector<QPointF> quad;
    };
    // The anchors are 200 px apart and the bone is 100 long, so the scale is 0.5: columns 0 to 20
    // become (0 − 50) / 2 = −25 to (20 − 50) / 2 = −15. Thickness doubles only the distance across
    // the bone. Mirroring moves the corners but keeps their order, so the quad's winding flips,
    // and the comparison goes corner by corner.
    const Case cases[] = {
        {"plain", false, false, 1.0, {{-25, 0}, {-15, 0}, {-15, 100}, {-25, 100}}},
        {"mirrored across", true, false, 1.0, {{25, 0}, {15, 0}, {15, 100}, {25, 100}}},
        {"mirrored along", false, true, 1.0, {{-25, 100}, {-15, 100}, {-15, 0}, {-25, 0}}},
        {"twice as thick", false, false, 2.0, {{-50, 0}, {-30, 0}, {-30, 100}, {-50, 100}}},
    };
    for (const Case& c : cases) {
        Segment s = boneOf(1, -1, {0, 100});
        s.imageGroupId = 9;
        s.flippedH = c.flippedH;
        s.flippedV = c.flippedV;
        s.thickness = c.thickness;
        const Figure f = physicsFigure(1, {0, 0}, {s});
        const auto quad = segmentImageQuad(&d, f, s, {0, 0}, {0, 100});
        ASSERT_TRUE(quad.has_value()) << c.name;
        ASSERT_EQ(quad->size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR((*quad)[k].x(), c.quad[k].x(), 1e-6) << c.name << " " << k;
            EXPECT_NEAR((*quad)[k].y(), c.quad[k].y(), 1e-6) << c.name << " " << k;
        }
    }
    // The group holds one picture, so index 1 is past its end and gives no quad, while −1 falls
    // back on the first. A bone without length gives none either, as it has no direction or scale
    // to lay the picture on.
    Segment past = boneOf(1, -1, {0, 100});
    past.imageGroupId = 9;
    past.imageIndex = 1;
    EXPECT_FALSE(segmentImageQuad(&d, Figure(), past, {0, 0}, {0, 100}).has_value());
    past.imageIndex = -1; // taken as the first picture
    EXPECT_TRUE(segmentImageQuad(&d, Figure(), past, {0, 0}, {0, 100}).has_value());
    EXPECT_FALSE(segmentImageQuad(&d, Figure(), past, {0, 0}, {0, 0}).has_value()) << "no bone";

    // A ragdoll segment showing the picture collides as that quad, centred on the bone.
    Segment shown = boneOf(1, -1, {0, 100});
    shown.imageGroupId = 9;
    Figure ragdoll = physicsFigure(1, {0, 0}, {shown});
    ragdoll.physicsRagdollAmount = 0.5;
    const RagdollFigure r = buildRagdollFigure(&d, world, ground, paramsOf(0, ragdoll), ragdoll);
    ASSERT_EQ(r.segments.size(), 1u);
    const auto shapes = world.shapes(r.segments[0].body);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, PhysicsShapeKind::Polygon);
    EXPECT_EQ(shapes[0].points.size(), 4u);
    for (const QPointF& q : shapes[0].points) {
        // Body-local, x along the bone from its middle: ±0.5 m along, −0.25 … −0.15 m across
        // (the bone points down, so the picture's left lies on the body's +y side).
        EXPECT_NEAR(std::abs(q.x()), 0.5, 1e-5);
        EXPECT_TRUE(std::abs(q.y() - 0.25) < 1e-5 || std::abs(q.y() - 0.15) < 1e-5) << q.y();
    }
}

} // namespace
