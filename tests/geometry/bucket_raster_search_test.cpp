#include "geometry/bucket_raster_search.h"

#include "geometry/utilities.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// A barrier mask of outlined and filled ellipses and rectangles of many sizes, some cut open,
// over scattered pixels, in the format given. Clicks inside a small closed outline give regions
// much smaller than the mask, whose bounds the scattered specks and other outlines cross.
QImage searchTestMask(std::mt19937& rng, int w, int h, QImage::Format format)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1);
        std::uniform_int_distribution<int> size(2, std::max(3, std::min(w, h) / 2));
        const int shapes = 3 + int(rng() % 8);
        for (int i = 0; i < shapes; ++i) {
            p.setPen(rng() % 4 ? QPen(Qt::black, 1 + rng() % 3) : QPen(Qt::NoPen));
            p.setBrush(rng() % 4 == 0 ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            if (rng() % 2)
                p.drawEllipse(QPoint(x(rng), y(rng)), size(rng), size(rng));
            else
                p.drawRect(x(rng), y(rng), size(rng), size(rng));
        }
    }
    std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1);
    const int specks = w * h / (20 + int(rng() % 200));
    for (int i = 0; i < specks; ++i)
        image.setPixel(x(rng), y(rng), qRgba(0, 0, 0, 255));
    return image.convertToFormat(format);
}

// What the image steps give for one click, the way the bucket used them one after another.
struct SearchTestExpected
{
    bool found = false;
    bool touches = false;
    std::vector<QPoint> outer;
    std::vector<std::vector<QPoint>> holes;
};

SearchTestExpected searchTestByImageSteps(const QImage& barrier, QPoint seed, int radius)
{
    const Utilities& u = Utilities::instance();
    SearchTestExpected out;
    const QImage region = u.floodFillRegionMask(barrier, seed);
    if (region.isNull())
        return out;
    out.found = true;
    out.touches = u.regionTouchesBoundary(region);
    out.outer = u.traceRegionContour(u.dilateRegionMask(region, radius));
    out.holes = u.collectEnclosedHoleContours(region, barrier, out.outer);
    return out;
}

} // namespace

// The one-plane search against the image steps it replaces, on random masks of several formats
// and sizes, clicks anywhere (on barriers, at the border, inside small outlines) and several
// growth radii: the same region found or not, the same border contact, the same outline point by
// point and the same holes in the same order. Masks of changing sizes follow one another, so the
// planes kept from one click meet a click of another size.
TEST(BucketRasterSearch, MatchesTheImageStepsOnRandomMasks)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32,
                                      QImage::Format_Alpha8, QImage::Format_Mono,
                                      QImage::Format_Indexed8};
    int found = 0, small = 0, touching = 0, withHoles = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        const int w = 12 + int(rng() % (seed % 4 == 0 ? 300 : 90));
        const int h = 10 + int(rng() % (seed % 5 == 0 ? 200 : 70));
        const QImage barrier = searchTestMask(rng, w, h, formats[seed % 5]);
        for (int click = 0; click < 6; ++click) {
            QPoint at(int(rng() % unsigned(w)), int(rng() % unsigned(h)));
            if (click == 5)
                at = QPoint(int(rng() % 2) * (w - 1), int(rng() % unsigned(h)));
            const int radius = std::array<int, 5>{0, 1, 2, 3, 9}[rng() % 5];
            SCOPED_TRACE(testing::Message() << "seed " << seed << " click " << at.x() << ","
                                            << at.y() << " radius " << radius);
            const SearchTestExpected expected = searchTestByImageSteps(barrier, at, radius);
            BucketRasterSearch search;
            ASSERT_EQ(search.flood(barrier, at), expected.found);
            EXPECT_EQ(search.touchesBoundary(), expected.touches);
            const std::vector<QPoint> outer = search.outerContour(radius);
            ASSERT_EQ(outer, expected.outer);
            EXPECT_EQ(search.holeContours(outer), expected.holes);
            if (!expected.found)
                continue;
            ++found;
            touching += expected.touches ? 1 : 0;
            withHoles += expected.holes.empty() ? 0 : 1;
            int x0 = w, x1 = -1;
            for (const QPoint& p : expected.outer) {
                x0 = std::min(x0, p.x());
                x1 = std::max(x1, p.x());
            }
            small += x1 - x0 < w / 2 ? 1 : 0;
        }
    }
    // The cases that matter came up: regions well inside the mask, regions at the border and
    // regions with holes.
    EXPECT_GE(found, 150);
    EXPECT_GE(small, 20);
    EXPECT_GE(touching, 20);
    EXPECT_GE(withHoles, 20);
}

// A mask with a ring whose inside holds an island: the hole found is the island's inside ring of
// clear pixels, and a second search while the first still lives keeps to its own planes.
TEST(BucketRasterSearch, TwoSearchesAtOnceKeepTheirOwnResults)
{
    QImage ring(60, 50, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        QPainter p(&ring);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(5, 5, 40, 30);  // the outer wall, (5,5)-(45,35)
        p.drawRect(20, 15, 10, 8); // the island, (20,15)-(30,23)
    }
    QImage band(300, 200, QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::transparent);
    {
        QPainter p(&band);
        p.fillRect(QRect(150, 0, 3, 200), Qt::black);
    }

    BucketRasterSearch first;
    ASSERT_TRUE(first.flood(ring, QPoint(10, 10)));
    {
        BucketRasterSearch second;
        ASSERT_TRUE(second.flood(band, QPoint(10, 10)));
        EXPECT_TRUE(second.touchesBoundary());
        // The left part of the band, grown by 1: columns 0..150, every row.
        const std::vector<QPoint> outer = second.outerContour(1);
        ASSERT_FALSE(outer.empty());
        int right = 0, bottom = 0;
        for (const QPoint& p : outer) {
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
        }
        EXPECT_EQ(right, 150);
        EXPECT_EQ(bottom, 199);
    }
    EXPECT_FALSE(first.touchesBoundary());
    // The region is the inside of the wall less the island, (6,6)-(44,34): its outline grown by 2
    // runs from (4,4) to (46,36).
    const std::vector<QPoint> outer = first.outerContour(2);
    ASSERT_FALSE(outer.empty());
    EXPECT_EQ(outer.front(), QPoint(4, 4));
    int x0 = 99, y0 = 99, x1 = 0, y1 = 0;
    for (const QPoint& p : outer) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    EXPECT_EQ(QRect(QPoint(x0, y0), QPoint(x1, y1)), QRect(QPoint(4, 4), QPoint(46, 36)));
    // The island's inside, (21,16)-(29,22), is the one hole; its trace starts at its first pixel.
    const auto holes = first.holeContours(outer);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0].front(), QPoint(21, 16));
    for (const QPoint& p : holes[0]) {
        EXPECT_TRUE(QRect(QPoint(21, 16), QPoint(29, 22)).contains(p)) << p.x() << "," << p.y();
        EXPECT_TRUE(p.x() == 21 || p.x() == 29 || p.y() == 16 || p.y() == 22)
            << p.x() << "," << p.y();
    }
}

// Refused clicks report no region, even right after a search that found one.
TEST(BucketRasterSearch, RefusedClicksFindNothing)
{
    QImage mask(20, 20, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    mask.setPixel(5, 5, qRgba(0, 0, 0, 255));
    BucketRasterSearch search;
    ASSERT_TRUE(search.flood(mask, QPoint(0, 0)));
    EXPECT_TRUE(search.touchesBoundary());
    for (const QPoint at : {QPoint(5, 5), QPoint(-1, 0), QPoint(0, 20), QPoint(20, 3)}) {
        EXPECT_FALSE(search.flood(mask, at)) << at.x() << "," << at.y();
        EXPECT_FALSE(search.touchesBoundary());
        EXPECT_TRUE(search.outerContour(2).empty());
        EXPECT_TRUE(search.holeContours({QPoint(0, 0), QPoint(19, 0), QPoint(19, 19)}).empty());
    }
    EXPECT_FALSE(search.flood(QImage(), QPoint(0, 0)));
    // A mask without alpha is a barrier everywhere.
    EXPECT_FALSE(search.flood(QImage(20, 20, QImage::Format_RGB32), QPoint(3, 3)));
}
