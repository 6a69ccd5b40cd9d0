/*
 * Finds or recolours the connected area of similar pixels around a seed in a 32-bit image.
 * GetPoints walks the area pixel by pixel and just lists it; FloodFill then clears the listed
 * pixels. usePaintBucket does its own search by vertical runs and writes while it searches, so it
 * keeps a mask of written pixels. Both searches compare with the seed's original colour, not with
 * the neighbouring pixel, so a gradual shading stops the spread once it drifts too far.
 */
#include "model/paint_bucket.h"

#include <QDebug>

#include <cstdlib>
#include <vector>

// The comparison is strict, unlike areColorsAlmostEqual: with tolerance 15 a difference of 14
// passes here and 15 fails, while there 15 still passes.
bool areAlmostEqual(int a, int b, int tolerance)
{
    return std::abs(a - b) < tolerance;
}

bool areColorsAlmostEqual(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

std::deque<QPoint> GetPoints(QImage& image, QPoint seed, bool* ok)
{
    std::deque<QPoint> result;
    if (image.format() != QImage::Format_ARGB32 || !image.rect().contains(seed)) {
        // A wrong format is a caller error; it is reported instead of thrown so that it cannot
        // escape across the library boundary.
        qWarning() << "[PaintBucket] GetPoints needs an ARGB32 image and a seed inside it";
        if (ok)
            *ok = false;
        return result;
    }
    if (ok)
        *ok = true;

    const int w = image.width();
    const int h = image.height();
    const QRgb reference = image.pixel(seed);
    std::vector<unsigned char> visited(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::deque<QPoint> queue{seed};
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        // Neighbours are queued without a bounds check, so this test must come before the scan
        // line is read.
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(p.y()));
        if (!areColorsAlmostEqual(line[p.x()], reference, 15))
            continue;
        // Pixels are marked when taken from the queue, not when added, so one pixel may wait there
        // several times; the flag lets it into the result just once.
        unsigned char& flag = visited[static_cast<size_t>(p.y()) * w + p.x()];
        if (flag)
            continue;
        flag = 1;
        result.push_back(p);
        queue.emplace_back(p.x() - 1, p.y());
        queue.emplace_back(p.x(), p.y() - 1);
        queue.emplace_back(p.x() + 1, p.y());
        queue.emplace_back(p.x(), p.y() + 1);
    }
    return result;
}

void FloodFill(QImage& image, QPoint seed)
{
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    // The whole region is listed before the first pixel is cleared, so clearing cannot alter which
    // pixels match.
    const std::deque<QPoint> points = GetPoints(image, seed);
    for (const QPoint& p : points)
        reinterpret_cast<QRgb*>(image.scanLine(p.y()))[p.x()] = qRgba(0, 0, 0, 0);
}

void usePaintBucket(QImage& image, int x, int y, int red, int green, int blue, int alpha)
{
    if (image.isNull() || image.format() != QImage::Format_ARGB32 || x < 0 || y < 0 ||
        x >= image.width() || y >= image.height())
        return;

    const int w = image.width();
    const int h = image.height();
    const QRgb seedPixel = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    const int refR = qRed(seedPixel);
    const int refG = qGreen(seedPixel);
    const int refB = qBlue(seedPixel);
    const QRgb fill = qRgba(red, green, blue, alpha);

    // A written pixel never matches again, so a fill colour close to the reference cannot make
    // the fill loop over its own work.
    std::vector<unsigned char> written(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    auto pixelAt = [&](int px, int py) -> QRgb& {
        return reinterpret_cast<QRgb*>(image.scanLine(py))[px];
    };
    auto matches = [&](int px, int py) {
        if (written[static_cast<size_t>(py) * w + px])
            return false;
        const QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(py))[px];
        return areAlmostEqual(qRed(c), refR, 15) && areAlmostEqual(qGreen(c), refG, 15) &&
               areAlmostEqual(qBlue(c), refB, 15);
    };

    std::deque<QPoint> work{QPoint(x, y)};
    while (!work.empty()) {
        const QPoint p = work.front();
        work.pop_front();
        const int cx = p.x();
        int cy = p.y();
        // The pixel may have been filled since it was queued.
        if (!matches(cx, cy))
            continue;
        // Climbing to the top of the run first lets one downward pass cover it: if rows 2 to 8
        // match and the pixel is at 5, cy goes to 2.
        while (cy > 0 && matches(cx, cy - 1))
            --cy;
        bool leftQueued = false;
        bool rightQueued = false;
        for (; cy < h && matches(cx, cy); ++cy) {
            pixelAt(cx, cy) = fill;
            written[static_cast<size_t>(cy) * w + cx] = 1;
            if (cx >= 1) {
                // Queues one pixel for each unbroken matching run beside this column: if the left
                // column matches on rows 2 to 4 and 6 to 8, rows 2 and 6 are queued, and the miss
                // on row 5 resets the flag.
                if (matches(cx - 1, cy)) {
                    if (!leftQueued) {
                        work.emplace_back(cx - 1, cy);
                        leftQueued = true;
                    }
                } else {
                    leftQueued = false;
                }
            }
            if (cx <= w - 2) {
                if (matches(cx + 1, cy)) {
                    if (!rightQueued) {
                        work.emplace_back(cx + 1, cy);
                        rightQueued = true;
                    }
                } else {
                    rightQueued = false;
                }
            }
        }
    }
    // Pixels of the reference colour on the first row that the region does not reach stay as they
    // are: filling them too would punch holes into a picture wherever its top edge happens to
    // share the background colour.
}
