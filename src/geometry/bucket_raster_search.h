#pragma once

// The raster search of one bucket click, done as one job: the region flooded from the clicked
// pixel, its grown outline, the holes it encloses and whether it reaches the border. It gives
// what the image steps of `Utilities` give one after another (floodFillRegionMask, then
// traceRegionContour of dilateRegionMask, collectEnclosedHoleContours and
// regionTouchesBoundary), but works on one byte per pixel and only within the bounds of the
// region, instead of writing and reading back a full four-byte image at every step. Its planes
// are kept per thread and reused by the next click.
#include <QImage>
#include <QPoint>

#include <memory>
#include <vector>

class BucketRasterSearch
{
public:
    BucketRasterSearch();
    ~BucketRasterSearch();
    BucketRasterSearch(const BucketRasterSearch&) = delete;
    BucketRasterSearch& operator=(const BucketRasterSearch&) = delete;

    // Floods the 4-connected clear pixels around the seed (a pixel is a barrier when its alpha
    // is not zero). False, with no region, when the mask is null, the seed lies outside it or on
    // a barrier.
    bool flood(const QImage& barrierMask, const QPoint& seed);

    // The region reaches the first or last row or column of the mask.
    bool touchesBoundary() const;

    // The outer boundary of the region grown by `radius` pixels (Chebyshev), as
    // traceRegionContour gives it for the grown mask.
    std::vector<QPoint> outerContour(int radius);

    // The holes the region encloses, as collectEnclosedHoleContours gives them for the region,
    // its barrier mask and `outer`. Call it once per flood: it marks the pixels it has looked at.
    std::vector<std::vector<QPoint>> holeContours(const std::vector<QPoint>& outer);

private:
    struct Planes;
    Planes* m_planes = nullptr;
    std::unique_ptr<Planes> m_own; // when another search on this thread holds the shared ones
    int m_width = 0;
    int m_height = 0;
    bool m_found = false;
    bool m_touches = false;
    // The rows and columns the region spans.
    int m_left = 0, m_top = 0, m_right = -1, m_bottom = -1;
};
