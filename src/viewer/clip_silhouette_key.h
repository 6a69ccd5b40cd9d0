#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cstdint>

// What a clip segment's silhouette depends on: the placed axis and handle points, the segment's
// shape values, the clip and scene frames and the morph state. A cached silhouette is reused
// only while its key matches.
struct ClipSilhouetteKey
{
    QPointF start{0.0, 0.0};
    QPointF end{0.0, 0.0};
    QPointF pointA{0.0, 0.0};
    QPointF pointB{0.0, 0.0};
    double taperStart = 1.0;
    double taperMiddle = 1.0;
    double taperEnd = 1.0;
    double thickness = 1.0;
    double scale = 1.0;
    int segGroupFrame = -1;
    int frame = 0;
    bool bendy = false;
    bool flippedH = false;
    bool flippedV = false;
    std::uint64_t morphSignature = 0;

    // Points agree within a relative 1e-12; everything else exactly; a value that is not a
    // number never matches.
    bool matches(const ClipSilhouetteKey& other) const;
};

struct ClipBodyHitEntry
{
    ClipSilhouetteKey key;
    QPainterPath silhouette;
};
