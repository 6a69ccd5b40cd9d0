/*
 * Checks the raster steps of a bucket fill: flooding a clear area, growing it, tracing and
 * simplifying its contour, and finding the holes inside. The early tests use small masks whose
 * results can be counted by hand and often pass one method's result to the next. The last test
 * draws seeded random masks and compares flood, dilation and holes with slow pixel-by-pixel
 * versions built from componentOf and regionImage. A pixel counts as set when its alpha is not
 * zero, whatever its colour.
 */
#include "geometry/utilities.h"

#include "common/test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// An empty list gives a wholly clear mask. The format has to hold direct colours, since on an
// indexed image setPixel would take the value as a colour-table index.
QImage maskOf(int w, int h, const std::vector<QPoint>& set,
              QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::transparent);
    for (const QPoint& p : set)
        image.setPixel(p, qRgba(0, 0, 0, 255));
    return image;
}

int countSet(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

// Collects the debug output written while it lives.
class DebugCapture
{
public:
    DebugCapture()
    {
        s_lines.clear();
        // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing
        // and has to write to a static list. That list outlives the object, which is why it is
        // emptied first.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& msg) { s_lines << msg; });
    }
    ~DebugCapture() { qInstallMessageHandler(m_previous); }
    static inline QStringList s_lines;

private:
    QtMessageHandler m_previous;
};

const Utilities& util()
{
    return Utilities::instance();
}

} // namespace

// A refusal is a null image. The seeds are one on the barrier, one left of the image and x = 5,
// the first column past a width of 5.
TEST(UtilitiesRaster, FloodFillRefusesBadSeeds)
{
    const QImage barrier = maskOf(5, 5, {{2, 2}});
    EXPECT_TRUE(util().floodFillRegionMask(barrier, QPoint(2, 2)).isNull());
    EXPECT_TRUE(util().floodFillRegionMask(barrier, QPoint(-1, 0)).isNull());
    EXPECT_TRUE(util().floodFillRegionMask(barrier, QPoint(5, 0)).isNull());
    EXPECT_TRUE(util().floodFillRegionMask(QImage(), QPoint(0, 0)).isNull());
}

// The barrier pixels meet only at corners, so a fill that also stepped diagonally would slip
// between them. Of the 25 pixels 5 are barrier, which leaves 10 on each side; a leak would give
// 20.
TEST(UtilitiesRaster, FloodFillStopsAtCornerTouchingBarrier)
{
    // A diagonal barrier from (0,4) to (4,0) splits a 5 x 5 image into two triangles.
    std::vector<QPoint> diagonal;
    for (int i = 0; i < 5; ++i)
        diagonal.push_back(QPoint(i, 4 - i));
    const QImage region = util().floodFillRegionMask(maskOf(5, 5, diagonal), QPoint(0, 0));
    ASSERT_FALSE(region.isNull());
    EXPECT_EQ(region.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(countSet(region), 10);
    EXPECT_EQ(region.pixel(0, 0), 0xffffffffu);
    EXPECT_EQ(qAlpha(region.pixel(4, 4)), 0);
}

// The brush is a square reaching radius pixels each way: radius 2 turns one pixel into 5 x 5 = 25,
// and at the corner (0, 0) only columns and rows 0 to 2 remain, 3 x 3 = 9.
TEST(UtilitiesRaster, Dilation)
{
    const QImage one = maskOf(9, 9, {{4, 4}});
    const QImage grown = util().dilateRegionMask(one, 2);
    EXPECT_EQ(countSet(grown), 25);
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 6; ++x)
            EXPECT_NE(qAlpha(grown.pixel(x, y)), 0) << x << "," << y;
    // Clipped at the border.
    EXPECT_EQ(countSet(util().dilateRegionMask(maskOf(9, 9, {{0, 0}}), 2)), 9);
    // Radius 0: an unchanged copy in its own format.
    const QImage same = util().dilateRegionMask(one, 0);
    EXPECT_EQ(same.format(), one.format());
    EXPECT_EQ(same, one);
    EXPECT_TRUE(util().dilateRegionMask(QImage(), 2).isNull());
}

// Column 4 is the last of 5, so one pixel there is enough. A null mask reports true, so code that
// rejects regions reaching the edge rejects it as well.
TEST(UtilitiesRaster, TouchesBoundary)
{
    EXPECT_TRUE(util().regionTouchesBoundary(maskOf(5, 5, {{4, 2}})));
    EXPECT_FALSE(util().regionTouchesBoundary(maskOf(5, 5, {{1, 1}, {2, 2}, {3, 3}})));
    EXPECT_TRUE(util().regionTouchesBoundary(QImage()));
}

// The trace starts at the first set pixel in row order and runs clockwise on screen, without
// repeating the start at the end. It follows diagonal neighbours too, so squares meeting at a
// corner form one contour. A pixel passed on the way out and back is listed twice, such as (0, 1)
// in the vertical line.
TEST(UtilitiesRaster, TraceShapes)
{
    struct Case
    {
        const char* name;
        std::vector<QPoint> set;
        std::vector<QPoint> expected;
    };
    const std::vector<Case> cases = {
        {"single pixel", {{3, 3}}, {{3, 3}}},
        {"3x3 square",
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
        {"squares touching at a corner",
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {2, 3}, {3, 3}},
         {{0, 0}, {1, 0}, {1, 1}, {2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 2}, {1, 1}, {0, 1}}},
        {"vertical line", {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}, {0, 1}}},
    };
    for (const Case& c : cases) {
        const auto contour = util().traceRegionContour(maskOf(6, 6, c.set));
        EXPECT_EQ(contour, c.expected) << c.name;
    }
    EXPECT_TRUE(util().traceRegionContour(maskOf(4, 4, {})).empty());
    EXPECT_TRUE(util().traceRegionContour(QImage()).empty());
}

// Unlike the vertical line above, these lines make the walk cycle. The result is an empty contour
// and one message, so callers have to expect an empty trace even from a mask with pixels.
TEST(UtilitiesRaster, ThinShapesThatCycleAreReportedNotTraced)
{
    const std::vector<std::vector<QPoint>> shapes = {
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {1, 1}, {2, 2}},
    };
    for (const auto& shape : shapes) {
        DebugCapture capture;
        EXPECT_TRUE(util().traceRegionContour(maskOf(6, 6, shape)).empty());
        ASSERT_EQ(DebugCapture::s_lines.size(), 1);
        EXPECT_TRUE(DebugCapture::s_lines[0].startsWith(
            "[BucketFill] traceRegionContour: cycle detected, aborting trace. start="));
        EXPECT_TRUE(DebugCapture::s_lines[0].contains("stepsTaken="));
    }
}

TEST(UtilitiesRaster, AnyMaskFormatReadsAlpha)
{
    // Mono with a transparent background and an opaque foreground; RGB32 has no alpha, so every
    // pixel is set.
    QImage mono(6, 6, QImage::Format_Mono);
    // On a mono image fill and setPixel take table indices: 0 is the clear entry and 1 the opaque
    // one. Both entries are black, so only their alpha tells them apart.
    mono.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    mono.fill(0);
    mono.setPixel(2, 3, 1);
    EXPECT_EQ(util().traceRegionContour(mono), (std::vector<QPoint>{{2, 3}}));
    QImage rgb(4, 4, QImage::Format_RGB32);
    rgb.fill(Qt::black);
    EXPECT_TRUE(util().regionTouchesBoundary(rgb));
    EXPECT_TRUE(util().floodFillRegionMask(rgb, QPoint(1, 1)).isNull());
}

TEST(UtilitiesRaster, StepBudgetDoesNotOverflowOnLargeMasks)
{
    // Eight steps a pixel would give 800 here; the budget has a floor of 1000.
    EXPECT_EQ(Utilities::traceStepBudget(10, 10), 1000);
    // The cast comes first so that the whole product is 64-bit: 8 x 16400 x 16400 is 2151680000,
    // just over 2147483647.
    EXPECT_EQ(Utilities::traceStepBudget(16400, 16400), int64_t(8) * 16400 * 16400);
    // 8 x w x h is past 2^31 here: a 32-bit budget would wrap and cut the trace at 1000 steps.
    QImage huge(16400, 16400, QImage::Format_Mono);
    // QImage is null when its memory can't be had. One bit a pixel keeps this size near 34 MB; 32
    // bits would need over 1 GB.
    ASSERT_FALSE(huge.isNull());
    huge.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    huge.fill(0);
    for (int y = 100; y < 500; ++y)
        for (int x = 15900; x < 16300; ++x)
            huge.setPixel(x, y, 1);
    const auto contour = util().traceRegionContour(huge);
    // The block is 400 x 400, so its border has 4 x 399 = 1596 pixels, more than 1000 steps could
    // cover.
    ASSERT_EQ(contour.size(), 1596u);
    EXPECT_EQ(contour.front(), QPoint(15900, 100));
    for (const QPoint& p : contour)
        EXPECT_TRUE(p.x() == 15900 || p.x() == 16299 || p.y() == 100 || p.y() == 499);
}

TEST(UtilitiesRaster, HoleContours)
{
    // A barrier ring with three islands inside its region: a 3 x 3 hole (reported), a 2-pixel
    // hole (too small) and the outside of the ring (touches the border).
    QImage barrier(40, 40, QImage::Format_ARGB32_Premultiplied);
    barrier.fill(Qt::transparent);
    {
        QPainter p(&barrier);
        // Without a pen drawRect covers exactly width x height pixels; an outline would thicken
        // the walls and shrink the holes.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(5, 5, 30, 2);
        p.drawRect(5, 33, 30, 2);
        p.drawRect(5, 5, 2, 30);
        p.drawRect(33, 5, 2, 30);
        // Island barriers inside the ring, each enclosing a hole.
        p.drawRect(10, 10, 5, 1);
        p.drawRect(10, 14, 5, 1);
        p.drawRect(10, 10, 1, 5);
        p.drawRect(14, 10, 1, 5);
        p.drawRect(20, 20, 4, 1);
        p.drawRect(20, 22, 4, 1);
        p.drawRect(20, 20, 1, 3);
        p.drawRect(23, 20, 1, 3);
    }
    // The seed lies between the ring's wall, which ends at column 6, and the first island at
    // column 10, so the flood goes round the islands and not into them.
    const QImage region = util().floodFillRegionMask(barrier, QPoint(8, 20));
    ASSERT_FALSE(region.isNull());
    EXPECT_FALSE(util().regionTouchesBoundary(region));
    const auto outer = util().traceRegionContour(region);
    ASSERT_FALSE(outer.empty());
    const auto holes = util().collectEnclosedHoleContours(region, barrier, outer);
    ASSERT_EQ(holes.size(), 1u);
    // The walls at 10 and 14 leave columns and rows 11 to 13. The contour is those 9 pixels less
    // the centre, starting at the top left.
    EXPECT_EQ(holes[0].front(), QPoint(11, 11));
    EXPECT_EQ(holes[0].size(), 8u);

    // Without an outer contour nothing lies inside it.
    EXPECT_TRUE(util().collectEnclosedHoleContours(region, barrier, {}).empty());
    EXPECT_TRUE(
        util()
            .collectEnclosedHoleContours(region, QImage(10, 10, QImage::Format_ARGB32), outer)
            .empty());
}

TEST(UtilitiesRaster, BucketClickOnFullHdMask)
{
    // The bucket's order: flood, dilate by 2, trace, simplify.
    const QImage barrier = [] {
        QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 3));
        p.drawRect(100, 100, 1700, 880);
        return image;
    }();
    const QImage region = util().floodFillRegionMask(barrier, QPoint(960, 540));
    ASSERT_FALSE(region.isNull());
    EXPECT_FALSE(util().regionTouchesBoundary(region));
    // Growing by 2 carries the region under the drawn line. The square brush keeps a rectangle a
    // rectangle, so four sharp corners are left for the simplifier.
    const QImage grown = util().dilateRegionMask(region, 2);
    const auto contour = util().traceRegionContour(grown);
    ASSERT_GT(contour.size(), 1000u);
    std::vector<QPointF> outline(contour.begin(), contour.end());
    const auto simple = util().simplifyClosedContour(outline, 1.0);
    EXPECT_EQ(simple.size(), 4u);
}

TEST(UtilitiesRaster, SimplifyClosedContour)
{
    const std::vector<QPointF> outline{{0, 0}, {5, 0.3}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<QPointF> corners{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The point (5, 0.3) is 0.3 off the top edge and goes even at tolerances 0 and 0.25, so a tiny
    // tolerance is not taken at face value.
    for (double tolerance : {0.0, 0.25, 0.5})
        EXPECT_EQ(util().simplifyClosedContour(outline, tolerance), corners) << tolerance;
    // Each corner is about 7.07 from the diagonal joining its neighbours, so at 8 the square would
    // collapse; the outline comes back unchanged instead, with its extra point.
    EXPECT_EQ(util().simplifyClosedContour(outline, 8.0), outline);
    const std::vector<QPointF> two{{0, 0}, {4, 4}};
    EXPECT_EQ(util().simplifyClosedContour(two, 1.0), two);
    // Near-duplicates go first.
    const std::vector<QPointF> dup{{0, 0}, {0.2, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(util().simplifyClosedContour(dup, 0.5), corners);
}

TEST(UtilitiesRaster, HolesAtTheBorderOrOutsideTheOutlineAreSkipped)
{
    // The region fills a 12 x 12 image except a 3 x 3 pocket on the left border: the pocket
    // reaches the border through its own clear pixels, so it is not enclosed.
    std::vector<QPoint> regionPixels;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (!(x < 3 && y >= 4 && y < 7))
                regionPixels.push_back(QPoint(x, y));
    const QImage region = maskOf(12, 12, regionPixels);
    const QImage noBarrier = maskOf(12, 12, {});
    const auto outline = util().traceRegionContour(region);
    EXPECT_TRUE(util().collectEnclosedHoleContours(region, noBarrier, outline).empty());

    // An enclosed pocket that lies outside the outline given is not a hole of that outline.
    std::vector<QPoint> ring;
    for (int i = 6; i <= 10; ++i) {
        ring.push_back(QPoint(i, 6));
        ring.push_back(QPoint(i, 10));
        ring.push_back(QPoint(6, i));
        ring.push_back(QPoint(10, i));
    }
    const QImage barrier = maskOf(12, 12, ring);
    const QImage smallRegion = maskOf(12, 12, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    const auto smallOutline = util().traceRegionContour(smallRegion);
    EXPECT_TRUE(util().collectEnclosedHoleContours(smallRegion, barrier, smallOutline).empty());
    // The same pocket inside an outline that surrounds it is reported.
    const std::vector<QPoint> around{{5, 5}, {11, 5}, {11, 11}, {5, 11}};
    // The region is still the 2 x 2 square away from the pocket: the outline passed in decides
    // what counts as inside, not the region.
    const auto holes = util().collectEnclosedHoleContours(smallRegion, barrier, around);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0].front(), QPoint(7, 7));
}

namespace {

// A random mask: a few filled and outlined shapes and scattered pixels, in the format given.
QImage randomMask(std::mt19937& rng, int w, int h, QImage::Format format)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1), size(3, 25);
        for (int i = 0; i < 6; ++i) {
            // About half the shapes get an outline and a third a filling; one with neither draws
            // nothing.
            p.setPen(rng() % 2 ? QPen(Qt::black, 1 + rng() % 3) : QPen(Qt::NoPen));
            p.setBrush(rng() % 3 == 0 ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            if (rng() % 2)
                p.drawEllipse(QPoint(x(rng), y(rng)), size(rng), size(rng));
            else
                p.drawRect(x(rng), y(rng), size(rng), size(rng));
        }
    }
    std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1);
    for (int i = 0; i < w * h / 40; ++i)
        image.setPixel(x(rng), y(rng), qRgba(0, 0, 0, 255));
    return image.convertToFormat(format);
}

bool alphaSet(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) != 0;
}

// The 4-connected pixels of `inside` reachable from the seed.
std::vector<QPoint> componentOf(int w, int h, QPoint seed,
                                const std::function<bool(QPoint)>& inside, std::vector<char>& seen)
{
    // The output doubles as the queue of a breadth-first search. The seed goes in unchecked, so
    // the caller must have made sure that it is inside, unseen and within the image.
    std::vector<QPoint> out{seed};
    seen[std::size_t(seed.y() * w + seed.x())] = 1;
    // Walked by index because push_back may move the storage, which would break iterators.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const QPoint p = out[i];
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + d;
            if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h ||
                seen[std::size_t(n.y() * w + n.x())] || !inside(n))
                continue;
            seen[std::size_t(n.y() * w + n.x())] = 1;
            out.push_back(n);
        }
    }
    return out;
}

// Uses the format and the opaque white that the flood fill and the dilation return, because whole
// images are compared.
QImage regionImage(int w, int h, const std::vector<QPoint>& pixels)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    for (const QPoint& p : pixels)
        image.setPixel(p, 0xffffffffu);
    return image;
}

} // namespace

// The flood fill, the dilation and the hole search on random masks of both kinds of format
// against their plain definitions, pixel by pixel and contour by contour.
TEST(UtilitiesRaster, RandomMasksMatchThePlainDefinitions)
{
    int floods = 0;
    std::size_t holes = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int w = 40 + int(rng() % 50), h = 30 + int(rng() % 40);
        const QImage barrier = randomMask(
            rng, w, h, seed % 3 == 0 ? QImage::Format_Alpha8 : QImage::Format_ARGB32_Premultiplied);
        const QPoint click(int(rng() % unsigned(w)), int(rng() % unsigned(h)));
        const QImage region = util().floodFillRegionMask(barrier, click);
        if (alphaSet(barrier, click.x(), click.y())) {
            EXPECT_TRUE(region.isNull());
            continue;
        }
        std::vector<char> seen(std::size_t(w * h), 0);
        const std::vector<QPoint> flooded = componentOf(
            w, h, click, [&](QPoint p) { return !alphaSet(barrier, p.x(), p.y()); }, seen);
        ASSERT_EQ(region, regionImage(w, h, flooded));
        ++floods;

        for (const int radius : {1, 2, 3, 10}) {
            std::vector<QPoint> grown;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // A pixel is set when a region pixel lies at most radius away in both x and y;
                    // places outside the image count as clear.
                    bool any = false;
                    for (int dy = -radius; dy <= radius && !any; ++dy)
                        for (int dx = -radius; dx <= radius && !any; ++dx) {
                            const int sx = x + dx, sy = y + dy;
                            any =
                                sx >= 0 && sy >= 0 && sx < w && sy < h && alphaSet(region, sx, sy);
                        }
                    if (any)
                        grown.push_back(QPoint(x, y));
                }
            const QImage expected = regionImage(w, h, grown);
            EXPECT_EQ(util().dilateRegionMask(region, radius), expected) << radius;
            EXPECT_EQ(
                util().dilateRegionMask(region.convertToFormat(QImage::Format_Alpha8), radius),
                expected)
                << radius;
        }

        // Holes: components of pixels in neither mask that keep off the border, of three pixels
        // or more, whose first pixel lies inside the outline; each traced on its own.
        const std::vector<QPoint> outline =
            util().traceRegionContour(util().dilateRegionMask(region, 2));
        QPainterPath outer;
        // A trace can pass over the same pixels twice. Under the default odd-even rule an area it
        // goes round twice would count as outside.
        outer.setFillRule(Qt::WindingFill);
        // The outline and the tested point are both moved by 0.5 to pixel centres, so they stay
        // aligned. An empty outline gives a path that contains nothing, and so no expected holes.
        QPolygonF polygon;
        for (const QPoint& p : outline)
            polygon << QPointF(p.x() + 0.5, p.y() + 0.5);
        outer.addPolygon(polygon);
        outer.closeSubpath();
        std::vector<std::vector<QPoint>> expectedHoles;
        std::fill(seen.begin(), seen.end(), 0);
        const auto candidate = [&](QPoint p) {
            return !alphaSet(region, p.x(), p.y()) && !alphaSet(barrier, p.x(), p.y());
        };
        // Row order fixes the order of the expected list, which is compared element by element.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (seen[std::size_t(y * w + x)] || !candidate(QPoint(x, y)))
                    continue;
                const std::vector<QPoint> part = componentOf(w, h, QPoint(x, y), candidate, seen);
                const bool border = std::any_of(part.begin(), part.end(), [&](QPoint p) {
                    return p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1;
                });
                if (border || part.size() < 3 || !outer.contains(QPointF(x + 0.5, y + 0.5)))
                    continue;
                // Traced on its own image because the trace steps diagonally and would join two
                // holes that meet only at a corner.
                const std::vector<QPoint> contour =
                    util().traceRegionContour(regionImage(w, h, part));
                // Three pixels in a horizontal row pass the size test, yet their trace cycles and
                // comes back empty, so they are not expected.
                if (contour.size() >= 3)
                    expectedHoles.push_back(contour);
            }
        EXPECT_EQ(util().collectEnclosedHoleContours(region, barrier, outline), expectedHoles);
        holes += expectedHoles.size();
    }
    // Most clicks land on clear pixels, and some of the regions have holes.
    EXPECT_GE(floods, 8);
    // A lower bound, since standard libraries may draw different numbers from
    // uniform_int_distribution for the same seed.
    EXPECT_GE(holes, 3u);
}
