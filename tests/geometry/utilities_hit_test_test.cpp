#include "director/core/director.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/frame.h"
#include "model/layer.h"

#include "common/test_support.h"
#include "geometry_test_figures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using geomtest::bone;
using geomtest::figureWith;

// The hit tests read the current keyframe of a fresh scene.
class HitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        Director::resetInstance();
        director().currentTool = 0;
        ASSERT_EQ(Utilities::instance().host, &director());
    }
    // The Director installs this link itself; a test that cut it puts it back.
    void TearDown() override { Utilities::instance().host = &director(); }

    static Director& director() { return Director::instance(); }
    static Utilities& u() { return Utilities::instance(); }
    static CowVector<Figure>& figures()
    {
        return director().layers[0].frames.at(director().currentFrame).figures;
    }
    static Figure& add(Figure f, int id)
    {
        f.id = id;
        figures().push_back(f);
        return figures().back();
    }
};

TEST_F(HitTest, SegmentBodyRadiiDiffer)
{
    add(figureWith({bone(1, -1, {100, 0})}), 1);
    const FigureHit near = u().findClosestSegment({50, 11.9});
    EXPECT_EQ(near.figureId, 1);
    EXPECT_EQ(near.segmentId, 1);
    EXPECT_EQ(near.distance, 20000);
    EXPECT_EQ(u().findClosestSegmentInFigure({50, 11.9}, figures()[0]), -1);
    EXPECT_EQ(u().findClosestSegment({-5, 0}).segmentId, 1);
    EXPECT_EQ(u().findClosestSegmentInFigure({-5, 0}, figures()[0]), 1);
    EXPECT_EQ(u().findClosestSegment({50, 12.1}).segmentId, -1);
}

TEST_F(HitTest, ClosestPointTieBreaksAndRoots)
{
    add(figureWith({bone(1, -1, {100, 0})}), 1);
    add(figureWith({bone(1, -1, {100, 0})}, {0, 10}), 2);
    director().selectedSegment = 4;
    // Both tips are 5 away: the figure later in the list (drawn on top) wins.
    FigureHit hit = u().findClosestPoint({100, 5});
    EXPECT_EQ(hit.figureId, 2);
    EXPECT_EQ(hit.segmentId, 1);
    EXPECT_EQ(hit.distance, 5);
    EXPECT_EQ(director().selectedSegment, -1);

    // A root as near as a tip does not win over it.
    figures().clear();
    add(figureWith({bone(1, -1, {10, 0})}), 1);
    hit = u().findClosestPoint({5, 0});
    EXPECT_EQ(hit.segmentId, 1);
    hit = u().findClosestPoint({1, 1});
    EXPECT_EQ(hit.segmentId, -1);
    EXPECT_EQ(hit.figureId, 1);
    figures()[0].attachedFigure = 9; // roots of attached figures are never hit here
    EXPECT_EQ(u().findClosestPoint({-1, -1}).figureId, -1);
}

TEST_F(HitTest, MiddleHandlesPreferTheEarlierFigure)
{
    add(figureWith({bone(1, -1, {100, 0})}), 1);
    add(figureWith({bone(1, -1, {100, 0})}, {0, 10}), 2);
    director().drawMiddleDots = true;
    FigureHit hit = u().middlePointClicked({50, 5});
    EXPECT_EQ(hit.figureId, 1);
    EXPECT_TRUE(hit.onMiddleHandle);
    EXPECT_EQ(hit.distance, 5);
    director().drawMiddleDots = false;
    hit = u().middlePointClicked({50, 5});
    EXPECT_EQ(hit.figureId, -1);
    EXPECT_FALSE(hit.onMiddleHandle);
}

// A bone drawn as the cubic of its skin-guide curve is picked along that cubic, and its middle
// handle stands at the point at half the cubic's length: controls (33, 60) and (66, 60) over the
// chord (0, 0) to (100, 0) put it at (49.870, 44.999) (measured along the curve by summing 200000
// chords), 45 units off the chord.
TEST_F(HitTest, ABoneDrawnAsACubicIsPickedAlongIt)
{
    Segment s = bone(1, -1, {100, 0});
    s.curveGeometry = 2;
    s.bezierCp1 = {33, 60};
    s.bezierCp2 = {66, 60};
    add(figureWith({s}), 1);
    const QPointF onTheBow(49.870, 44.999);
    EXPECT_EQ(u().findClosestSegment(onTheBow).segmentId, 1);
    EXPECT_EQ(u().findClosestSegment({49.625, 60.0}).segmentId, -1) << "past the bow";
    director().drawMiddleDots = true;
    const FigureHit handle = u().middlePointClicked(onTheBow);
    EXPECT_EQ(handle.figureId, 1);
    EXPECT_TRUE(handle.onMiddleHandle);
    EXPECT_LT(handle.distance, 0.01);
    EXPECT_EQ(u().middlePointClicked({50, 0}).figureId, -1) << "the chord's middle is no handle";
}

TEST_F(HitTest, StaticSegmentsDependOnTheTool)
{
    Segment s = bone(1, -1, {100, 0});
    s.isStatic = true;
    add(figureWith({s}, {0, 0}), 1);
    struct Case
    {
        int tool;
        bool point, body;
    } cases[] = {{0, false, false}, {1, true, true},   {2, true, false}, {3, true, false},
                 {5, true, false},  {16, true, false}, {9, false, false}};
    for (const Case& c : cases) {
        director().currentTool = c.tool;
        EXPECT_EQ(u().findClosestPoint({100, 2}).segmentId == 1, c.point) << c.tool;
        EXPECT_EQ(u().findClosestSegment({50, 2}).segmentId == 1, c.body) << c.tool;
    }
}

TEST_F(HitTest, ClosedBendsAreNoPointCandidates)
{
    for (double curve : {355.0, 356.0, -356.0}) {
        figures().clear();
        Segment s = bone(1, -1, {100, 0});
        s.bendy = true;
        s.curve = curve;
        Figure& f = add(figureWith({s}, {500, 500}), 1);
        const QPointF tip = u().getOffset(f, f.segments[0], false);
        EXPECT_EQ(u().findClosestPoint(tip).segmentId == 1, curve == 355.0) << curve;
        EXPECT_EQ(u().findClosestFigureSegment(tip, -1).second == 1, curve == 355.0) << curve;
    }
}

TEST_F(HitTest, AttachedRootsComeFirst)
{
    add(figureWith({}, {1, 0}), 1);
    Figure& attached = add(figureWith({}, {9, 0}), 2);
    attached.attachedFigure = 1;
    const FigureHit hit = u().findClosestFigureRoot({0, 0});
    EXPECT_EQ(hit.figureId, 2);
    EXPECT_EQ(hit.segmentId, -1);
    EXPECT_EQ(hit.distance, 9);
    figures()[1].attachedFigure = -1;
    EXPECT_EQ(u().findClosestFigureRoot({0, 0}).figureId, 1);
}

// The points of one figure: tips within 12 and the root point within 10 (Manhattan), the root
// tested whether or not the figure hangs on another, a root as near as a tip losing to it, and a
// miss keeping the figure with the far distance 20000 that callers compare against.
TEST_F(HitTest, ClosestPointInOneFigure)
{
    struct Row
    {
        bool attached;
        QPointF point;
        int segment;
        double distance;
    };
    const Row rows[] = {
        {true, {3, 2}, -1, 5},        {false, {3, 2}, -1, 5},      {true, {104, 0}, 1, 4},
        {true, {103, 3}, 1, 6},       {true, {8, 2}, -1, 20000},   {true, {100, 12}, -1, 20000},
        {false, {50, 50}, -1, 20000}, {true, {108, 3.9}, 1, 11.9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "at " << row.point.x() << "," << row.point.y()
                                        << (row.attached ? ", attached" : ""));
        Figure f = figureWith({bone(1, -1, {100, 0})});
        f.id = 7;
        f.attachedFigure = row.attached ? 3 : -1;
        const FigureHit hit = u().findClosestPointInFigure(row.point, f);
        EXPECT_EQ(hit.figureId, 7);
        EXPECT_EQ(hit.segmentId, row.segment);
        EXPECT_DOUBLE_EQ(hit.distance, row.distance);
    }
    // Root and tip 3 from the point: the tip stays.
    const Figure shortBone = figureWith({bone(1, -1, {6, 0})});
    EXPECT_EQ(u().findClosestPointInFigure({3, 0}, shortBone).segmentId, 1);
}

TEST_F(HitTest, FigureSegmentForAttaching)
{
    add(figureWith({bone(1, -1, {100, 0})}), 1);
    add(figureWith({bone(1, -1, {50, 50})}, {100, 0}), 2);
    // The tip of figure 1 and the root of figure 2 coincide at (100, 0).
    EXPECT_EQ(u().findClosestFigureSegment({100, 0}, -1), std::make_pair(1, 1));
    EXPECT_EQ(u().findClosestFigureSegment({100, 0}, 1), std::make_pair(2, -1));
    EXPECT_EQ(u().findClosestFigureSegment({100, 0}, 2), std::make_pair(1, 1));
    EXPECT_EQ(u().findClosestFigureSegment({150, 50}, 2), std::make_pair(-1, -1));
}

TEST_F(HitTest, CircleBodiesAreEllipses)
{
    for (QPointF loc : {QPointF(100, 0), QPointF(0, 100), QPointF(70.71, 70.71)}) {
        figures().clear();
        Segment s = bone(1, -1, loc);
        s.type = 1;
        s.ratio = 2;
        s.thickness = 0;
        add(figureWith({s}), 1);
        const QPointF c = loc / 2.0;
        const QPointF across = QPointF(-loc.y(), loc.x()) / 100.0; // unit, across the bone
        const QPointF along = loc / 100.0;
        // Half-axes: 50 along the bone and 100 across it.
        EXPECT_EQ(u().findClosestSegment(c + 90 * across).segmentId, 1);
        EXPECT_EQ(u().findClosestSegment(c + 45 * along).segmentId, 1);
        EXPECT_EQ(u().findClosestSegment(c + 60 * along + 1 * across).segmentId, -1);
    }
}

TEST_F(HitTest, CurvedBodiesUseTheirBox)
{
    Segment s = bone(1, -1, {100, 0});
    s.curve = 40; // bulges upwards by 20 at its middle
    add(figureWith({s}), 1);
    EXPECT_EQ(u().findClosestSegment({50, -22}).segmentId, 1);
    EXPECT_EQ(u().findClosestSegment({50, -40}).segmentId, -1);

    // A bendy quarter circle is hit along its arc, not along its chord's far side.
    figures().clear();
    Segment arc = bone(1, -1, {100, 0});
    arc.bendy = true;
    arc.curve = 90;
    add(figureWith({arc}), 1);
    EXPECT_EQ(u().findClosestSegment({45.016, -18.646}).segmentId, 1);
    EXPECT_EQ(u().findClosestSegment({63.662, -63.662}).segmentId, 1);
    EXPECT_EQ(u().findClosestSegment({0, -60}).segmentId, -1);
}

TEST_F(HitTest, TextFiguresAndTheSelection)
{
    Figure text;
    text.text = QStringLiteral("Hello");
    text.font = QStringLiteral("Inter");
    text.location = QPointF(100, 200);
    add(text, 1);
    add(text, 2);
    QFont font(text.font);
    font.setPointSize(36);
    const QRect r = QFontMetrics(font).boundingRect(text.text).translated(100, 200);
    const QPointF inside(r.center());
    EXPECT_EQ(u().checkTextClicked(inside, false).figureId, 1);
    director().selectedFigures = {1};
    EXPECT_EQ(u().checkTextClicked(inside, true).figureId, -1); // no second figure is tried
    EXPECT_EQ(u().checkTextClicked(inside, false).figureId, 1);

    // Turned by 90 degrees it is drawn turned about its location, (x, y) -> (-y, x) from there:
    // the middle of the box lands below the location and left of it.
    director().selectedFigures.clear();
    figures()[0].rotation = 90;
    figures()[1].rotation = 90;
    const QPointF fromLocation = r.center() - QPointF(100, 200);
    const QPointF below = QPointF(100, 200) + QPointF(-fromLocation.y(), fromLocation.x());
    EXPECT_FALSE(r.contains(below.toPoint()));
    EXPECT_EQ(u().checkTextClicked(below, false).figureId, 1);
    EXPECT_EQ(u().checkTextClicked(inside, false).figureId, -1);
    // Half a turn puts the text upside down to the left of its location, its baseline through
    // the location: a point just below the location is on the glyphs' box, turned there.
    figures()[0].rotation = 180;
    figures()[1].rotation = 180;
    EXPECT_EQ(u().checkTextClicked(QPointF(100 - fromLocation.x(), 202), false).figureId, 1);
}

TEST_F(HitTest, PolyfillsCircleHandlesAndFigureOrigins)
{
    Figure f = figureWith({bone(1, -1, {100, 0}), bone(2, 1, {0, 100})});
    Polyfill fill;
    fill.id = 3;
    fill.segmentIds = {-1, 1, 2};
    f.polyfills.push_back(fill);
    f.insertPolyfillMarker(3, 0);
    Segment c = bone(4, -1, {0, -100});
    c.type = 1;
    c.ratio = 0.5;
    f.addSegment(c);
    add(f, 1);
    FigureHit hit = u().polyfillClicked({80, 30});
    EXPECT_EQ(hit.figureId, 1);
    EXPECT_EQ(hit.polyfillId, 3);
    EXPECT_EQ(hit.segmentId, -1);
    EXPECT_EQ(u().polyfillClicked({20, 80}).polyfillId, -1);

    // The circle's ratio handles sit 25 to either side of its centre (0, -50).
    hit = u().perpendicularCirclePointClicked({-25, -50});
    EXPECT_EQ(hit.segmentId, 4);
    EXPECT_EQ(hit.perpendicularHandle, 1);
    EXPECT_EQ(u().perpendicularCirclePointClicked({25, -50}).perpendicularHandle, 2);

    // The origin test measures |dx| + |dy|, truncated, against 29.
    struct Origin
    {
        QPointF point;
        int expected;
    };
    for (const Origin& o : {Origin{{14, 15}, 1},     // 29
                            Origin{{14.9, 14.9}, 1}, // 29.8 truncates to 29
                            Origin{{15, 15}, -1},    // 30
                            Origin{{-29, 0}, 1}, Origin{{0, 29.99}, 1}, Origin{{0, -30}, -1},
                            Origin{{20, 20}, -1},   // 40, though only 28.3 away in a line
                            Origin{{21, -21}, -1}}) // 42
        EXPECT_EQ(u().getClosestFigure(o.point), o.expected) << o.point.x() << "," << o.point.y();

    // Draw-order markers are never reported as segments.
    for (const QPointF& p : {QPointF(0, 0), QPointF(1, 1), QPointF(0, 5)}) {
        EXPECT_GE(u().findClosestPoint(p).segmentId, -1);
        EXPECT_GE(u().findClosestSegment(p).segmentId, -1);
    }
}

TEST_F(HitTest, ClosestFigureOriginLastQualifyingFigureWins)
{
    add(figureWith({}, {0, 0}), 1);
    add(figureWith({}, {10, 0}), 2);
    add(figureWith({}, {100, 0}), 3);
    director().selectedSegment = 4;
    EXPECT_EQ(u().getClosestFigure({5, 0}), 2); // 5 from both: the later one
    EXPECT_EQ(director().selectedSegment, -1);
    EXPECT_EQ(u().getClosestFigure({-10, 19}), 1); // 29 from 1, 39 from 2
    EXPECT_EQ(u().getClosestFigure({50, 0}), -1);
}

TEST_F(HitTest, MissingKeyframeHitsNothing)
{
    add(figureWith({bone(1, -1, {100, 0})}), 1);
    director().currentFrame = 7; // the active layer holds no such keyframe
    EXPECT_EQ(u().findClosestPoint({100, 0}).figureId, -1);
    EXPECT_EQ(u().findClosestSegment({50, 0}).figureId, -1);
    EXPECT_EQ(u().getClosestFigure({0, 0}), -1);
    director().currentFrame = 0;
    u().host = nullptr;
    EXPECT_EQ(u().findClosestPoint({100, 0}).figureId, -1);
}

namespace {

// Random figures for comparing the hit searches with a plain walk over Utilities::getOffset:
// parents earlier, later (cycles), missing or none, bendy bones, and markers that share an id.
CowVector<Figure> randomHitFigures(std::mt19937& rng)
{
    std::uniform_real_distribution<double> coord(-60.0, 60.0);
    CowVector<Figure> figures;
    for (int fi = 0; fi < 40; ++fi) {
        Figure f;
        f.id = fi + 1;
        f.location = QPointF(coord(rng) * 4.0, coord(rng) * 4.0);
        f.scale = 0.5 + (rng() % 4) * 0.5;
        f.attachedFigure = rng() % 5 == 0 ? 1 : -1;
        for (int si = 1; si <= 8; ++si) {
            const int roll = int(rng() % 10);
            const int parent = roll < 6 && si > 1 ? int(1 + rng() % (si - 1))
                               : roll < 7         ? 99
                               : roll < 8         ? 8
                                                  : -1;
            Segment s = bone(si, parent, QPointF(coord(rng), coord(rng)));
            if (rng() % 4 == 0) {
                // A bent bone is no body candidate here (static), but it moves its children.
                s.bendy = true;
                s.curve = 30.0 + rng() % 200;
                s.isStatic = true;
            } else if (rng() % 4 == 0) {
                // A circle, round or squashed, tested against its drawn ellipse.
                s.type = 1;
                s.ratio = 0.5 + (rng() % 3) * 0.5;
                s.thickness = 1.0 + rng() % 3;
            }
            f.segments.push_back(s);
        }
        if (rng() % 3 == 0) {
            Segment marker = bone(f.segments[2].id, -1, QPointF(500, 500));
            marker.polyfillMarker = true;
            f.segments.insert(f.segments.begin(), marker);
        }
        figures.push_back(f);
    }
    return figures;
}

} // namespace

// The searches over many figures find what a walk over getOffset finds, to the same distance.
TEST_F(HitTest, SearchesAmongFiguresMatchAWalkOverEveryOffset)
{
    FigureHitOptions options;
    options.tipRadius = 30.0;
    options.rootRadius = 25.0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 rng(seed);
        const CowVector<Figure> figures = randomHitFigures(rng);
        std::uniform_real_distribution<double> coord(-300.0, 300.0);
        for (int k = 0; k < 200; ++k) {
            const QPointF p(coord(rng), coord(rng));
            SCOPED_TRACE(testing::Message() << seed << " " << p.x() << "," << p.y());
            // Nearest tip, then roots; the first met wins ties.
            FigureHit tip;
            double best = 20000.0;
            for (auto f = figures.rbegin(); f != figures.rend(); ++f)
                for (const Segment& s : f->segments) {
                    if (s.polyfillMarker || s.isStatic || (s.bendy && std::abs(s.curve) > 355.0))
                        continue;
                    const QPointF o = u().getOffset(*f, s, false);
                    const double d = std::abs(o.x() - p.x()) + std::abs(o.y() - p.y());
                    if (d < options.tipRadius && d < best) {
                        tip.figureId = f->id;
                        tip.segmentId = s.id;
                        best = d;
                    }
                }
            for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
                const double d =
                    std::abs(f->location.x() - p.x()) + std::abs(f->location.y() - p.y());
                if (f->attachedFigure == -1 && d < options.rootRadius && d < best) {
                    tip.figureId = f->id;
                    tip.segmentId = -1;
                    best = d;
                }
            }
            const FigureHit foundTip = u().findClosestPointAmong(figures, p, options);
            EXPECT_EQ(foundTip.figureId, tip.figureId);
            EXPECT_EQ(foundTip.segmentId, tip.segmentId);
            EXPECT_EQ(foundTip.distance, best);
            // Nearest straight body within 12 (base at the parent's tip or the location), or a
            // circle around the point.
            FigureHit body;
            double bestSq = 144.0;
            bool taken = false;
            for (auto f = figures.rbegin(); f != figures.rend(); ++f)
                for (const Segment& s : f->segments) {
                    if (s.polyfillMarker || s.isStatic)
                        continue;
                    const int pp = s.parent < 0 ? -1 : f->getSegmentPosition(s.parent);
                    const QPointF base =
                        pp < 0 ? f->location
                               : u().getOffset(*f, f->segments[std::size_t(pp)], false);
                    const QPointF step = f->scale * s.location;
                    if (s.type == 1) {
                        // Inside the ellipse drawn round the bone (turned with it), nearest centre.
                        const QPointF end = base + step;
                        const QPointF c = (base + end) / 2.0;
                        const double along = std::hypot(step.x(), step.y()) / 2.0 +
                                             s.thickness * f->thickness * f->scale / 2.0;
                        QPointF test = p;
                        if (s.ratio != 1.0) {
                            const double theta =
                                std::atan2(base.y() - end.y(), base.x() - end.x()) - 1.57079633;
                            const QPointF d = p - c;
                            const double cs = std::cos(-theta), sn = std::sin(-theta);
                            test = c + QPointF(d.x() * cs - d.y() * sn, d.x() * sn + d.y() * cs);
                        }
                        QPainterPath ellipse;
                        ellipse.addEllipse(c, s.ratio * along, along);
                        const double sq = QPointF::dotProduct(p - c, p - c);
                        if (ellipse.contains(test) && (!taken || sq < bestSq)) {
                            body.figureId = f->id;
                            body.segmentId = s.id;
                            bestSq = sq;
                            taken = true;
                        }
                        continue;
                    }
                    const double len2 = QPointF::dotProduct(step, step);
                    QPointF nearest = base + step;
                    if (len2 > 0.0)
                        nearest =
                            base +
                            std::clamp(QPointF::dotProduct(p - base, step) / len2, 0.0, 1.0) * step;
                    const double sq = QPointF::dotProduct(p - nearest, p - nearest);
                    if (sq < 144.0 && (!taken || sq < bestSq)) {
                        body.figureId = f->id;
                        body.segmentId = s.id;
                        bestSq = sq;
                        taken = true;
                    }
                }
            const FigureHit foundBody = u().findClosestSegmentAmong(figures, p, options);
            EXPECT_EQ(foundBody.figureId, body.figureId);
            EXPECT_EQ(foundBody.segmentId, body.segmentId);
        }
    }
}
