#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "common/test_support.h"
#include "director/bucket_clip_scene.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/utilities.h"
#include "model/group.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPen>

#include <cmath>
#include <random>

namespace {

using drawingtest::lineSpan;
using drawingtest::strokeOf;

// A square contour of side s at (x, y) with a point every unit.
std::vector<QPointF> denseSquare(double x, double y, double s)
{
    std::vector<QPointF> out;
    const int n = int(s);
    for (int i = 0; i < n; ++i)
        out.emplace_back(x + i, y);
    for (int i = 0; i < n; ++i)
        out.emplace_back(x + s, y + i);
    for (int i = 0; i < n; ++i)
        out.emplace_back(x + s - i, y + s);
    for (int i = 0; i < n; ++i)
        out.emplace_back(x, y + s - i);
    return out;
}

// Ink samples along the outside of the square: line centres `offset` out, half width `half`.
std::vector<BucketInkWidthSample> inkAround(double x, double y, double s, double offset,
                                            double half)
{
    std::vector<BucketInkWidthSample> out;
    for (double t = 0; t <= s; t += 1.0) {
        out.push_back({QPointF(x + t, y - offset), half});
        out.push_back({QPointF(x + t, y + s + offset), half});
        out.push_back({QPointF(x - offset, y + t), half});
        out.push_back({QPointF(x + s + offset, y + t), half});
    }
    return out;
}

TEST(BucketOutset, FollowsTheMedianHalfWidthWithinItsLimits)
{
    const std::vector<QPointF> big = denseSquare(0, 0, 200);
    // Lines 6 wide whose inner edge is the contour: centres 3 out, half width 3.
    EXPECT_NEAR(bucketOutsetDistance(big, inkAround(0, 0, 200, 3.0, 3.0)), 3.0, 1e-9);
    // Lines 2 wide: 1, raised to the lower clamp.
    EXPECT_DOUBLE_EQ(bucketOutsetDistance(big, inkAround(0, 0, 200, 1.0, 1.0)), 1.25);
    // Very wide ink far away: held at 280 (the cap 0.45 × 2000 does not bind).
    const std::vector<QPointF> huge = denseSquare(0, 0, 2000);
    EXPECT_DOUBLE_EQ(bucketOutsetDistance(huge, inkAround(0, 0, 2000, 400.0, 500.0)), 280.0);
    // No ink, or too few points: the default.
    EXPECT_DOUBLE_EQ(bucketOutsetDistance(big, {}), 1.25);
    EXPECT_DOUBLE_EQ(bucketOutsetDistance({{0, 0}, {1, 1}}, inkAround(0, 0, 1, 3, 3)), 1.25);
    // Ink beyond half width + 4 is not near: nothing recorded.
    EXPECT_DOUBLE_EQ(bucketOutsetDistance(big, inkAround(0, 0, 200, 8.0, 3.0)), 1.25);
}

TEST(BucketOutset, ASmallRegionGrowsByAtMostNearlyHalfItsSide)
{
    // Side 10: the cap is 4.5, below the median 6.
    EXPECT_NEAR(bucketOutsetDistance(denseSquare(0, 0, 10), inkAround(0, 0, 10, 6.0, 6.0)), 4.5,
                1e-9);
    // Side 2 (cap 0.9, not above 1.25): the median rule alone decides.
    std::vector<QPointF> tiny{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    EXPECT_NEAR(bucketOutsetDistance(tiny, inkAround(0, 0, 2, 3.0, 3.0)), 3.0, 1e-9);
}

Figure lineFigure(int id)
{
    Figure f;
    f.id = id;
    Segment ink;
    ink.drawingStrokes.push_back(drawingtest::lineStroke(QPointF(0, 0), QPointF(10, 0)));
    f.segments.push_back(ink);
    return f;
}

Figure fillOnlyFigure(int id)
{
    Figure f;
    f.id = id;
    Segment ink;
    DrawingStroke s = strokeOf(
        {lineSpan({0, 0}, {10, 0}), lineSpan({10, 0}, {0, 10}), lineSpan({0, 10}, {0, 0})});
    s.filled = true;
    ink.drawingStrokes.push_back(s);
    f.segments.push_back(ink);
    return f;
}

TEST(BucketInsertIndex, AboveTheHitFillElseUnderTheLowestLineArt)
{
    Frame frame;
    frame.figures.push_back(fillOnlyFigure(1));
    frame.figures.push_back(lineFigure(2));
    frame.figures.push_back(lineFigure(3));
    Figure bare;
    bare.id = 4;
    frame.figures.push_back(bare);

    const std::vector<int> barriers{3, 1, 2};
    const std::vector<int> onlyFills{1};
    const std::vector<int> bareOnly{4};
    struct Case
    {
        int hit;
        const std::vector<int>* ids;
        int expected;
    } cases[] = {
        {1, &barriers, 1},    // just above the hit fill's figure
        {3, nullptr, 3},      // the hit wins even without barrier ids
        {99, &barriers, 1},   // a stale hit: the lowest line figure, index 1
        {-1, nullptr, -1},    // nothing known: on top
        {-1, &onlyFills, -1}, // only fills bound it: on top
        {-1, &bareOnly, 3},   // a figure with no segments and no polyfills has line content
    };
    for (const Case& c : cases)
        EXPECT_EQ(bucketFillInsertIndex(frame, c.hit, c.ids), c.expected) << c.hit;
}

} // namespace

namespace {

// Ink 6 wide along the points, one straight span between each two.
DrawingStroke inkPath(const std::vector<QPointF>& points, bool closed)
{
    std::vector<ThickCubic> spans;
    for (std::size_t i = 1; i < points.size(); ++i)
        spans.push_back(lineSpan(points[i - 1], points[i]));
    if (closed)
        spans.push_back(lineSpan(points.back(), points.front()));
    DrawingStroke s = strokeOf(spans);
    s.closed = closed;
    return s;
}

struct BucketClickFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    BucketClickFixture()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = 11;
        d.bucketGapSize = 0.0;
        d.bucketHoles = false;
        d.bucketHairlines = false;
        d.profile(BucketGroup).ink.behind = false;
        d.selectedFigures.clear();
        d.multiStrokeFigureId = -1;
        d.sceneModified = false;
        key().figures.clear();
    }
    Frame& key() { return d.layers[0].frames[0]; }
    void addInk(int id, DrawingStroke stroke)
    {
        Figure f;
        f.id = id;
        f.thickness = 6.0;
        f.drawingStrokeSmoothing = 0.0;
        Segment ink;
        ink.id = 1;
        ink.drawingStrokes.push_back(stroke);
        f.segments.push_back(ink);
        Utilities::instance().setUsedFigureId(id);
        key().figures.push_back(f);
    }
    double newFillArea(int index)
    {
        return drawingtest::fillRingsArea(
            key().figures[std::size_t(index)].segments[0].drawingStrokes[0]);
    }
};

TEST_F(BucketClickFixture, AClickInsideARingFillsUnderTheInkAsOneUndoStep)
{
    addInk(5, inkPath({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true));
    const std::size_t undos = undo.undos().size();
    ASSERT_TRUE(d.bucketFillAt(QPointF(100, 100)));
    ASSERT_EQ(key().figures.size(), 2u);
    // Under the ring's figure, which has line content.
    EXPECT_EQ(key().figures[1].id, 5);
    const DrawingStroke& fill = key().figures[0].segments[0].drawingStrokes[0];
    EXPECT_TRUE(fill.filled);
    // The inner edge of the ink is 194 wide; grown by the half width 3 it reaches the centre
    // line: about 200 × 200.
    EXPECT_NEAR(newFillArea(0), 200.0 * 200.0, 0.02 * 200.0 * 200.0);
    EXPECT_EQ(undo.undos().size(), undos + 1);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(BucketClickFixture, AnOpeningWiderThanTheGapFindsNothingANarrowerOneFills)
{
    // Round a square from (105, 0) back to (95, 0): the ends are 10 apart.
    addInk(5, inkPath({{105, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}, {95, 0}}, false));
    const std::size_t undos = undo.undos().size();
    d.bucketGapSize = 8.0;
    EXPECT_FALSE(d.bucketFillAt(QPointF(100, 100)));
    EXPECT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(undo.undos().size(), undos);
    EXPECT_FALSE(d.sceneModified);

    d.bucketGapSize = 12.0;
    EXPECT_TRUE(d.bucketFillAt(QPointF(100, 100)));
    EXPECT_EQ(key().figures.size(), 2u);
}

// The click is searched around itself first; on random keys (rings small and large, open shapes
// with gaps, crossing lines, islands, two figures) it makes the fill that the search of the whole
// rectangle makes, in the same place in the frame: the same region to a hundredth of a percent
// of its area.
TEST_F(BucketClickFixture, TheSearchAroundTheClickFillsWhatTheWholeSearchFills)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(-450.0, 450.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int filled = 0;
    for (int scene = 0; scene < 8; ++scene) {
        key().figures.clear();
        for (int f = 0; f < 2; ++f) {
            Figure figure;
            figure.id = 10 + f;
            figure.thickness = 2.0 + 6.0 * unit(rng);
            Segment ink;
            ink.id = 1;
            for (int k = 0; k < 40; ++k) {
                const QPointF c(at(rng), at(rng));
                const double r = k % 9 == 0 ? 250.0 + 300.0 * unit(rng) : 10.0 + 90.0 * unit(rng);
                const int sides = 3 + int(rng() % 6);
                // An open ring leaves a gap of up to a tenth of a side between its ends.
                const bool closed = rng() % 3 != 0;
                std::vector<QPointF> ring;
                for (int i = 0; i <= sides; ++i) {
                    const double a = 2.0 * M_PI * (i + (closed ? 0.0 : 0.1 * unit(rng))) / sides;
                    ring.push_back(c + r * QPointF(std::cos(a), std::sin(a)));
                }
                if (closed)
                    ring.pop_back();
                ink.drawingStrokes.push_back(inkPath(ring, closed));
                if (k % 5 == 0)
                    ink.drawingStrokes.push_back(inkPath({c, QPointF(at(rng), at(rng))}, false));
            }
            figure.segments.push_back(ink);
            Utilities::instance().setUsedFigureId(figure.id);
            key().figures.push_back(figure);
        }
        const Frame before = key();
        for (int n = 0; n < 12; ++n) {
            const QPointF p(at(rng), at(rng));
            d.bucketGapSize = double(rng() % 3) * 4.0;
            d.bucketHoles = rng() % 2 == 0;
            SCOPED_TRACE(testing::Message() << scene << " " << n << " " << p.x() << "," << p.y()
                                            << " gap " << d.bucketGapSize);
            const auto reset = [&]() {
                key() = before;
                d.selectedFigures.clear();
                d.multiStrokeFigureId = -1;
            };
            reset();
            const bool clicked = d.bucketFillAt(p);
            const Frame afterClick = key();
            reset();

            // The whole search: the first barrier pass over the grown scene rectangle, the
            // second over everything when that found nothing and left strokes out.
            const int w = d.viewer->sceneWidth(), h = d.viewer->sceneHeight();
            const double m = std::max(400.0, 0.25 * std::max(w, h));
            const QRectF click(p.x(), p.y(), 1.0, 1.0);
            const QRectF initial =
                QRectF(-w / 2.0, -h / 2.0, w, h).united(click).adjusted(-m, -m, m, m);
            QRectF search = initial;
            QPainterPath barriers;
            std::vector<Director::BucketInkOpenEndpoint> ends;
            std::vector<BlobContourSet> chains, regions;
            std::vector<int> ids;
            bool skipped = false;
            auto* endsOut = d.bucketGapSize > 0.0 ? &ends : nullptr;
            ASSERT_FALSE(d.gatherVectorBucketBarriers(key(), 0, barriers, endsOut, &chains, &ids,
                                                      &initial, &skipped));
            std::optional<BlobContourSet> region = findBucketRegion(
                barriers, endsOut, d.bucketGapSize, click, search, chains, p, regions);
            if (!region && skipped) {
                d.gatherVectorBucketBarriers(key(), 0, barriers, endsOut, &chains, &ids, nullptr,
                                             nullptr);
                search = initial;
                region = findBucketRegion(barriers, endsOut, d.bucketGapSize, click, search, chains,
                                          p, regions);
            }
            bool whole = false;
            if (region) {
                std::vector<std::vector<QPointF>> contours{region->outer};
                if (d.bucketHoles)
                    contours.insert(contours.end(), region->holes.begin(), region->holes.end());
                whole = d.addFilledFigureFromContours(contours, -1, &ids) != -1;
            }
            ASSERT_EQ(clicked, whole);
            ASSERT_EQ(afterClick.figures.size(), key().figures.size());
            if (!clicked)
                continue;
            ++filled;
            for (std::size_t i = 0; i < key().figures.size(); ++i) {
                const Figure& a = afterClick.figures[i];
                const Figure& b = key().figures[i];
                ASSERT_EQ(a.segments.size(), b.segments.size()) << i;
                if (a.id == 10 || a.id == 11) {
                    EXPECT_EQ(a.id, b.id);
                    continue;
                }
                // The new fill, at the same index.
                const DrawingStroke& fa = a.segments[0].drawingStrokes[0];
                const DrawingStroke& fb = b.segments[0].drawingStrokes[0];
                const double areaA = drawingtest::fillRingsArea(fa);
                const double areaB = drawingtest::fillRingsArea(fb);
                EXPECT_NEAR(areaA, areaB, 1e-4 * areaB);
                EXPECT_EQ(fa.holeContours.size(), fb.holeContours.size());
            }
        }
    }
    // Enough clicks land in closed regions for the comparison to mean something.
    EXPECT_GT(filled, 20);
}

TEST_F(BucketClickFixture, AClickOnAnUndividedFillRecoloursIt)
{
    addInk(5, inkPath({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true));
    ASSERT_TRUE(d.bucketFillAt(QPointF(100, 100)));
    ASSERT_EQ(key().figures.size(), 2u);
    d.selectedFigures.clear();
    d.multiStrokeFigureId = -1;
    d.profile(BucketGroup).brush.fillGradient = GradientData(QColor(200, 10, 10));
    const std::size_t undos = undo.undos().size();
    EXPECT_TRUE(d.bucketFillAt(QPointF(100, 100)));
    EXPECT_EQ(key().figures.size(), 2u);
    EXPECT_EQ(key().figures[0].segments[0].drawingStrokes[0].fillGradient.primaryColor(),
              QColor(200, 10, 10));
    EXPECT_EQ(undo.undos().size(), undos + 1);
}

TEST_F(BucketClickFixture, ARingOnALargeFillAddsAFigureJustAboveIt)
{
    DrawingStroke big = inkPath({{-300, -300}, {300, -300}, {300, 300}, {-300, 300}}, true);
    big.filled = true;
    Figure fill;
    fill.id = 2;
    fill.thickness = 0.0;
    Segment seg;
    seg.id = 1;
    seg.drawingStrokes.push_back(big);
    fill.segments.push_back(seg);
    key().figures.push_back(fill);
    Utilities::instance().setUsedFigureId(2);
    addInk(5, inkPath({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    ASSERT_TRUE(d.bucketFillAt(QPointF(50, 50)));
    ASSERT_EQ(key().figures.size(), 3u);
    EXPECT_EQ(key().figures[0].id, 2);
    EXPECT_EQ(key().figures[2].id, 5);
    // At least the ring's inner edge (94 wide) grown by the half width 3, at most its centre-line
    // region grown by 1.25: 100² + 4 × 100 × 1.25 + π × 1.25².
    EXPECT_GT(newFillArea(1), 94.0 * 94.0 + 4.0 * 94.0 * 3.0);
    EXPECT_LT(newFillArea(1), 10000.0 + 500.0 + 4.9 + 50.0);
}

TEST_F(BucketClickFixture, StampContentGoesToTheRasterSearch)
{
    addInk(5, inkPath({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true));
    Segment stamped;
    stamped.id = 2;
    stamped.renderItem.hasStampCenterline = true;
    stamped.renderItem.stampCenterline = {{QPointF(0, 0), 4.0}, {QPointF(10, 0), 4.0}};
    key().figures[0].segments.push_back(stamped);
    // Without a mask from the canvas the raster search finds nothing and nothing changes.
    EXPECT_FALSE(d.bucketFillAt(QPointF(100, 100)));
    EXPECT_EQ(key().figures.size(), 1u);

    // The canvas's mask of the layer: the ring as an opaque band 6 px wide around scene
    // (0, 0)–(200, 200), i.e. pixels offset by half the 1920 × 1080 scene.
    QImage mask(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setPen(QPen(Qt::white, 6.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(960.0, 540.0, 200.0, 200.0));
    }
    rig.viewer.bucketMask = mask;
    EXPECT_TRUE(d.bucketFillAt(QPointF(100, 100)));
    EXPECT_EQ(rig.viewer.count(QStringLiteral("bucketMaskImage")), 2);
    ASSERT_EQ(key().figures.size(), 2u);
    // The hole inside the band is 194 px across; the region grown under the ink stays between
    // that and the ring's outer edge, 206 px across.
    const int added = key().figures[0].id == 5 ? 1 : 0;
    EXPECT_GT(newFillArea(added), 190.0 * 190.0);
    EXPECT_LT(newFillArea(added), 206.0 * 206.0);
}

// The raster search runs when the key holds content the vector search cannot outline: here a
// segment drawn only with stamps. The mask the canvas answers is the scene then.
struct RasterBucketFixture : BucketClickFixture
{
    QImage mask{1920, 1080, QImage::Format_ARGB32_Premultiplied};

    RasterBucketFixture()
    {
        Figure stamps;
        stamps.id = 9;
        Segment stamped;
        stamped.id = 2;
        stamped.renderItem.hasStampCenterline = true;
        stamped.renderItem.stampCenterline = {{QPointF(-900, -500), 4.0},
                                              {QPointF(-890, -500), 4.0}};
        stamps.segments.push_back(stamped);
        key().figures.push_back(stamps);
        Utilities::instance().setUsedFigureId(9);
        mask.fill(Qt::transparent);
    }
    // Paints into the mask in pixels; pixel (px, py) is scene (px - 960, py - 540).
    template <typename Paint> void draw(Paint paint)
    {
        QPainter p(&mask);
        paint(p);
        p.end();
        rig.viewer.bucketMask = mask;
    }
    void drawRingBand()
    {
        draw([](QPainter& p) {
            p.setPen(QPen(Qt::white, 6.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(960.0, 540.0, 200.0, 200.0));
        });
    }
    int addedIndex() const
    {
        const Frame& k = const_cast<RasterBucketFixture*>(this)->key();
        for (std::size_t i = 0; i < k.figures.size(); ++i)
            if (k.figures[i].id != 9)
                return int(i);
        return -1;
    }
};

TEST_F(RasterBucketFixture, ARegionReachingTheCanvasEdgeIsNeverFilled)
{
    // A band across the whole canvas height: either side reaches the edge.
    draw([](QPainter& p) { p.fillRect(QRect(1000, 0, 6, 1080), Qt::white); });
    const std::size_t undos = undo.undos().size();
    EXPECT_FALSE(d.bucketFillAt(QPointF(-500, 0)));
    EXPECT_FALSE(d.bucketFillAt(QPointF(500, 0)));
    EXPECT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(undo.undos().size(), undos);
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(RasterBucketFixture, TheMaskIsDrawnWithTheMaskPassFlagUp)
{
    drawRingBand();
    std::vector<bool> seen;
    rig.viewer.whileDrawingBucketMask = [&] { seen.push_back(d.bucketMaskPass); };
    EXPECT_FALSE(d.bucketMaskPass);
    EXPECT_TRUE(d.bucketFillAt(QPointF(100, 100)));
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_FALSE(d.bucketMaskPass);
}

TEST_F(RasterBucketFixture, AnIslandIsCutOutOnlyWithHoles)
{
    // An island in the middle of the ring band: a square outline 40 px across drawn 4 px wide,
    // whose inside the flood never reaches.
    drawRingBand();
    draw([](QPainter& p) {
        p.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1040.0, 620.0, 40.0, 40.0));
    });
    EXPECT_TRUE(d.bucketFillAt(QPointF(20, 20)));
    const double whole = newFillArea(addedIndex());
    EXPECT_GT(whole, 190.0 * 190.0);
    EXPECT_LT(whole, 206.0 * 206.0);

    key().figures.erase(key().figures.begin() + addedIndex());
    d.selectedFigures.clear();
    d.multiStrokeFigureId = -1;
    d.bucketHoles = true;
    EXPECT_TRUE(d.bucketFillAt(QPointF(20, 20)));
    // The hole is the island's inside, 36 across, less the outset (1.25: no ink is sampled
    // from stamps) on each side: about 33.5 across.
    const double cut = whole - newFillArea(addedIndex());
    EXPECT_GT(cut, 28.0 * 28.0);
    EXPECT_LT(cut, 38.0 * 38.0);
}

// A click on random masks, with and without holes, adds the fill that the image steps of
// Utilities give when run one after another: flood, grow by 2 and trace, holes, edge test.
TEST_F(RasterBucketFixture, ClicksOnRandomMasksFillWhatTheImageStepsFind)
{
    const Utilities& u = Utilities::instance();
    const Frame start = key();
    int filled = 0, withHoles = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        mask.fill(Qt::transparent);
        // Most clicks go to the middle of a shape, inside its outline unless something crosses it.
        std::vector<QPointF> middles;
        draw([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, seed % 2 == 0);
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 14; ++i) {
                p.setPen(QPen(Qt::white, 1.0 + 4.0 * unit(rng)));
                const QPointF c(1920.0 * unit(rng), 1080.0 * unit(rng));
                const double r = i < 3 ? 200.0 + 300.0 * unit(rng) : 10.0 + 120.0 * unit(rng);
                if (i % 3 == 0) {
                    p.drawRect(QRectF(c, QSizeF(r, 0.7 * r)));
                    middles.push_back(c + QPointF(0.5 * r, 0.35 * r));
                } else {
                    p.drawEllipse(c, r, 0.6 * r + 5.0);
                    middles.push_back(c);
                }
            }
            for (int i = 0; i < 300; ++i)
                p.fillRect(QRectF(1920.0 * unit(rng), 1080.0 * unit(rng), 2, 2), Qt::white);
            // Small closed rings: islands whose insides are holes of a region around them.
            p.setPen(QPen(Qt::white, 2.0));
            for (int i = 0; i < 300; ++i)
                p.drawRect(QRectF(1920.0 * unit(rng), 1080.0 * unit(rng), 8.0 + 12.0 * unit(rng),
                                  8.0 + 12.0 * unit(rng)));
        });
        for (int n = 0; n < 8; ++n) {
            const QPointF middle = middles[rng() % middles.size()];
            const QPoint pixel = n % 4 == 3
                                     ? QPoint(int(1920.0 * unit(rng)), int(1080.0 * unit(rng)))
                                     : QPoint(std::clamp(int(middle.x()), 0, 1919),
                                              std::clamp(int(middle.y()), 0, 1079));
            const QPointF p(pixel.x() - 960.0, pixel.y() - 540.0);
            d.bucketHoles = n % 2 == 0;
            SCOPED_TRACE(testing::Message() << seed << " " << pixel.x() << "," << pixel.y());
            key() = start;
            d.selectedFigures.clear();
            d.multiStrokeFigureId = -1;
            const bool clicked = d.bucketFillAt(p);
            const Frame afterClick = key();
            key() = start;
            d.selectedFigures.clear();
            d.multiStrokeFigureId = -1;

            bool expected = false;
            std::size_t holes = 0;
            const QImage region = u.floodFillRegionMask(mask, pixel);
            const std::vector<QPoint> contour =
                region.isNull() ? std::vector<QPoint>()
                                : u.traceRegionContour(u.dilateRegionMask(region, 2));
            std::vector<QPointF> outer = maskContourToScene(contour, 1920, 1080);
            if (contour.size() >= 3 && simplifyBucketContour(outer, &u) &&
                !u.regionTouchesBoundary(region)) {
                std::vector<std::vector<QPointF>> contours{outer};
                if (d.bucketHoles) {
                    for (const std::vector<QPoint>& hole :
                         u.collectEnclosedHoleContours(region, mask, contour)) {
                        std::vector<QPointF> ring = maskContourToScene(hole, 1920, 1080);
                        if (simplifyBucketContour(ring, &u))
                            contours.push_back(std::move(ring));
                    }
                }
                holes = contours.size() - 1;
                expected = d.addFilledFigureFromContours(contours, -1, nullptr) != -1;
            }
            ASSERT_EQ(clicked, expected);
            ASSERT_EQ(afterClick.figures.size(), key().figures.size());
            if (!clicked)
                continue;
            ++filled;
            withHoles += holes > 0 ? 1 : 0;
            for (std::size_t i = 0; i < key().figures.size(); ++i) {
                if (key().figures[i].id == 9)
                    continue;
                const DrawingStroke& a = afterClick.figures[i].segments[0].drawingStrokes[0];
                const DrawingStroke& b = key().figures[i].segments[0].drawingStrokes[0];
                ASSERT_EQ(a.curves.size(), b.curves.size());
                for (std::size_t k = 0; k < a.curves.size(); ++k) {
                    EXPECT_EQ(a.curves[k].p0, b.curves[k].p0);
                    EXPECT_EQ(a.curves[k].p3, b.curves[k].p3);
                }
                ASSERT_EQ(a.holeContours.size(), b.holeContours.size());
                for (std::size_t h = 0; h < a.holeContours.size(); ++h) {
                    ASSERT_EQ(a.holeContours[h].size(), b.holeContours[h].size());
                    for (std::size_t k = 0; k < a.holeContours[h].size(); ++k)
                        EXPECT_EQ(a.holeContours[h][k].p0, b.holeContours[h][k].p0);
                }
            }
        }
    }
    // Enough clicks fill closed regions, some of them with holes cut out.
    EXPECT_GE(filled, 15);
    EXPECT_GE(withHoles, 4);
}

TEST_F(BucketClickFixture, AVectorIslandIsCutOutOnlyWithHoles)
{
    // A ring of side 200 with a ring of side 60 in its middle, ink 6 wide.
    addInk(5, inkPath({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true));
    addInk(6, inkPath({{70, 70}, {130, 70}, {130, 130}, {70, 130}}, true));
    ASSERT_TRUE(d.bucketFillAt(QPointF(30, 30)));
    ASSERT_EQ(key().figures.size(), 3u);
    // Inner edge 194, grown by 3: 200 × 200 over the island.
    EXPECT_NEAR(newFillArea(0), 200.0 * 200.0, 0.02 * 200.0 * 200.0);

    key().figures.erase(key().figures.begin());
    d.selectedFigures.clear();
    d.multiStrokeFigureId = -1;
    d.bucketHoles = true;
    ASSERT_TRUE(d.bucketFillAt(QPointF(30, 30)));
    // The island's outer edge, 66 across, shrinks by the same 3 on each side: 60 × 60 cut out.
    EXPECT_NEAR(newFillArea(0), 200.0 * 200.0 - 60.0 * 60.0, 0.02 * 200.0 * 200.0);
}

TEST_F(BucketClickFixture, AClipsContentBoundsAVectorFill)
{
    // A bone 200 long from (10, 10) down the canvas shows a clip 100 long, scaled by 2, whose key
    // holds a square ink ring of side 40 (ink 2 wide) round its origin: in the world the ring's
    // inner edge is 76 across, centred on (10, 110).
    d.groups.assign(1, buckettest::ringClip(7));
    key().figures.push_back(buckettest::clipHost(7, -1));
    Utilities::instance().setUsedFigureId(30);

    ASSERT_TRUE(d.bucketFillAt(QPointF(10, 110)));
    ASSERT_EQ(key().figures.size(), 2u);
    EXPECT_EQ(key().figures[1].id, 20); // under the clip, which is line content
    // No ink widths are sampled inside clips, so the region grows by the least outset, 1.25.
    EXPECT_NEAR(newFillArea(0), 78.5 * 78.5, 0.02 * 78.5 * 78.5);
    d.groups.clear();
}

// A clip that plays on (its keys store no clip frame) shows at the scene's key 10 the clip frame
// its first key walks it to, 10, where the clip's own key 10 holds the ring 60 further right: a
// bucket click there is fenced by that ring, the one the canvas draws, not by clip frame 0's.
TEST_F(BucketClickFixture, APlayingOnClipFencesTheFillWithTheFrameItShows)
{
    Group clip = buckettest::ringClip(7);
    Frame moved = clip.layers[0].frames[0];
    for (DrawingStroke& stroke : moved.figures[0].segments[0].drawingStrokes)
        for (ThickCubic& span : stroke.curves) {
            span.p0 += QPointF(60, 0);
            span.cp1 += QPointF(60, 0);
            span.cp2 += QPointF(60, 0);
            span.p3 += QPointF(60, 0);
        }
    clip.layers[0].frames[10] = moved;
    d.groups.assign(1, clip);
    d.layers[0].frames[0].figures.push_back(buckettest::clipHost(7, -1));
    d.layers[0].frames[10].figures.push_back(buckettest::clipHost(7, -1));
    Utilities::instance().setUsedFigureId(30);
    d.setActiveTool(11);
    d.currentFrame = 10;
    d.playhead = 10;

    struct Case
    {
        const char* name;
        QPointF at;
        bool fills;
    };
    // Under the host's map (10 + 2x, 110 + 2y): the shown ring's centre, local (60, 0), lies at
    // (130, 110); clip frame 0's, local (0, 0), at (10, 110), open at key 10.
    const Case cases[] = {{"inside the ring shown", {130, 110}, true},
                          {"inside the first frame's ring", {10, 110}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame& shownKey = d.layers[0].frames[10];
        shownKey.figures.clear();
        shownKey.figures.push_back(buckettest::clipHost(7, -1));
        d.handleMouseClick(c.at, false, false, false, false, false, false, false, false, false);
        d.handleMouseRelease(c.at, false, false, false, false);
        ASSERT_EQ(shownKey.figures.size(), c.fills ? 2u : 1u);
        if (!c.fills)
            continue;
        const DrawingStroke& fill = shownKey.figures[0].segments[0].drawingStrokes[0];
        // The ring's inner edge is 76 across, grown by the least outset 1.25 on each side.
        EXPECT_NEAR(drawingtest::fillRingsArea(fill), 78.5 * 78.5, 0.02 * 78.5 * 78.5);
        // It lies where it was clicked, and not over the first frame's ring.
        EXPECT_EQ(d.findExistingFillHitAt(QPointF(130, 110)).figureId, shownKey.figures[0].id);
        EXPECT_FALSE(d.findExistingFillHitAt(QPointF(10, 110)).isValid());
    }
    d.groups.clear();
}

// Fill strokes made straight into a figure's segment, as a running multi-stroke build does.
struct BucketMergeFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Figure figure;
    DrawingStroke templateStroke;

    BucketMergeFixture()
    {
        figure.id = 3;
        figure.thickness = 0.0;
        figure.drawingStrokeSmoothing = 0.0;
        Segment seg;
        seg.id = 1;
        figure.segments.push_back(seg);
        ::setDrawingStrokeThickness(templateStroke, 0.0);
    }
    // A filled closed fill of no line width over the rectangle.
    void addFill(const QRectF& r)
    {
        DrawingStroke s =
            inkPath({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, true);
        s.filled = true;
        ::setDrawingStrokeThickness(s, 0.0);
        figure.segments[0].drawingStrokes.push_back(s);
    }
    static BlobContourSet rect(const QRectF& r)
    {
        return BlobContourSet{{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, {}};
    }
    FillPaintData paint() const
    {
        return drawingStrokeResolvedFillPaintData(figure.segments[0].drawingStrokes[0], figure);
    }
};

TEST_F(BucketMergeFixture, ANewFillOverlappingOneOfTheSamePaintMergesWithIt)
{
    addFill(QRectF(0, 0, 100, 100));
    EXPECT_TRUE(addBucketFillStrokesToFigure(figure, 1, {rect(QRectF(80, 0, 100, 100))},
                                             templateStroke, paint(), 0.0, false,
                                             &Utilities::instance()));
    ASSERT_EQ(figure.segments[0].drawingStrokes.size(), 1u);
    EXPECT_NEAR(drawingtest::fillRingsArea(figure.segments[0].drawingStrokes[0]), 180.0 * 100.0,
                0.02 * 180.0 * 100.0);
}

TEST_F(BucketMergeFixture, AMergeThatMakesNoStrokePutsBackTheFillsItTookOut)
{
    // Two slivers 0.7 high overlapping over 10 (area 7): the merge takes the old one out, but
    // their union is thinner than the cleaning keeps, so no stroke comes of it.
    addFill(QRectF(0, 0, 20, 0.7));
    const CowVector<DrawingStroke> before = figure.segments[0].drawingStrokes;
    EXPECT_FALSE(addBucketFillStrokesToFigure(figure, 1, {rect(QRectF(10, 0, 20, 0.7))},
                                              templateStroke, paint(), 0.0, false,
                                              &Utilities::instance()));
    ASSERT_EQ(figure.segments[0].drawingStrokes.size(), 1u);
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].curves.size(), before[0].curves.size());
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].curves[0].p0, before[0].curves[0].p0);
}

TEST(BucketMaskContours, TheLastColumnAndRowReachTheCanvasEdge)
{
    const std::vector<QPointF> scene = maskContourToScene({{0, 0}, {9, 0}, {9, 5}, {3, 5}}, 10, 6);
    const std::vector<QPointF> expected{{-5, -3}, {5, -3}, {5, 3}, {-2, 3}};
    EXPECT_EQ(scene, expected);

    std::vector<QPointF> two{{0, 0}, {1, 1}};
    EXPECT_FALSE(simplifyBucketContour(two, nullptr));
    std::vector<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(simplifyBucketContour(square, nullptr));
}

} // namespace

namespace {

// A square of four bones 200 long from (0, 0) to (200, 200), `width` wide, drawn with brush 3.
void addBrushedSquare(Frame& key, double width)
{
    Figure square;
    square.id = 8;
    square.thickness = width;
    square.drawingStrokeSmoothing = 0.0;
    square.figureBrush = StrokeBrushSettings::defaultsForIndex(3);
    const QPointF steps[] = {{200, 0}, {0, 200}, {-200, 0}, {0, -200}};
    for (int i = 0; i < 4; ++i) {
        Segment s;
        s.id = i + 1;
        s.parent = i == 0 ? -1 : i;
        s.location = steps[i];
        s.setLengthAndAngle();
        square.addSegment(s);
    }
    Utilities::instance().setUsedFigureId(8);
    key.figures.push_back(square);
}

// The fill found inside the brush outline grows under the bones by the median of the nearby
// half widths, at most 0.45 of the region's smaller side. Bones w wide leave a free square of
// side 200 - w; their stamps' centres lie w / 2 beyond it, so every sampled point records w / 2.
// 12 wide: side 188, cap 84.6, grows by 6 to the centre lines. 100 wide: side 100, a = 50 above
// the cap 45, grows by 45, although the bones' centre lines lie 50 outside the free square.
TEST_F(BucketClickFixture, ABrushedFiguresFillSlidesUnderItsStamps)
{
    struct Case
    {
        double width, side, grow;
    };
    for (const Case& c : {Case{12.0, 188.0, 6.0}, Case{100.0, 100.0, 45.0}}) {
        SCOPED_TRACE(c.width);
        key().figures.clear();
        addBrushedSquare(key(), c.width);
        d.buildRenderItems(key(), 0, 8, false);
        ASSERT_TRUE(key().figures[0].segments[0].renderItem.hasBrushOutline);
        d.setActiveTool(11);
        d.handleMouseClick(QPointF(100, 100), false, false, false, false, false, false, false,
                           false, false);
        d.handleMouseRelease(QPointF(100, 100), false, false, false, false);
        ASSERT_EQ(key().figures.size(), 2u);
        ASSERT_EQ(key().figures[1].id, 8) << "the fill goes under the bones";
        // The grown square, its corners between rounded and square.
        const double grown = c.side + 2.0 * c.grow;
        const double area = newFillArea(0);
        EXPECT_GT(area, 0.98 * (grown * grown - (4.0 - M_PI) * c.grow * c.grow));
        EXPECT_LT(area, 1.02 * grown * grown);
    }
}

TEST_F(BucketClickFixture, ABrushedFiguresInkWidthsLieAlongItsStampCentreLines)
{
    // The same square of bones 12 wide: its line ink is its stamps.
    addBrushedSquare(key(), 12.0);
    d.buildRenderItems(key(), 0, 8, false);
    std::vector<BucketInkWidthSample> samples;
    collectInkWidthSamples(d, d.utilities, key().figures, 0, samples, nullptr);
    ASSERT_GE(samples.size(), 8u);
    for (const BucketInkWidthSample& sample : samples) {
        // On an edge of the square, at most half the bones' 12 width either side.
        const double x = sample.point.x(), y = sample.point.y();
        const double toEdge =
            std::min({std::abs(x), std::abs(x - 200.0), std::abs(y), std::abs(y - 200.0)});
        EXPECT_LT(toEdge, 1.0) << x << "," << y;
        EXPECT_GE(sample.halfWidth, 0.2);
        EXPECT_LE(sample.halfWidth, 12.0);
    }
}

} // namespace
