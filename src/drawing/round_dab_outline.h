#pragma once

// A round eraser path as Qt's path clipper sees it, for answering "does a round dot meet the
// path" without building the dot's path and clipping it. The clipper flattens each cubic into
// straight pieces and reports the two paths as meeting when their pieces cross or when the start
// point of one lies in the other. The outline here keeps the eraser's flattened ring once per dab
// and works the same answer out for a dot with plain arithmetic. Where the answer hangs on a
// rounding (pieces that barely cross or barely miss, a start point on the other's rim), it says
// so, and the caller asks the clipper itself: the answer is always the clipper's.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <vector>

class RoundDabOutline
{
public:
    enum Answer { Misses = 0, Meets = 1, Unsure = -1 };

    // `path` must be the four-cubic ellipse QPainterPath::addEllipse builds on a square with the
    // given centre and radius; anything else leaves the outline invalid.
    RoundDabOutline(const QPainterPath& path, const QPointF& centre, double radius);

    bool isValid() const { return valid_; }

    // Whether QPainterPath::intersects would find the path and addEllipse(centre, r, r) meeting.
    Answer dotMeets(const QPointF& centre, double radius) const;

    struct PieceBox
    {
        double x0, y0, x1, y1;
    };

    // How many pieces Qt's clipper flattens a cubic into, from its control points' box.
    static int flatteningPoints(double boxWidth, double boxHeight);

private:
    bool valid_ = false;
    QPointF centre_;
    double radius_ = 0.0;
    QPainterPath path_;
    QRectF rect_;
    QPointF start_;
    std::vector<QPointF> ring_; // closed: the last point repeats the first
    std::vector<PieceBox> pieceBoxes_;
    struct Quarter
    {
        std::size_t first = 0;
        std::size_t end = 0;
        PieceBox box{0, 0, 0, 0};
    };
    Quarter quarters_[4];
};
