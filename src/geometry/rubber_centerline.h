#pragma once

#include "geometry/centerline_samples.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <vector>

// The joints of a rubber limb: from the chain's root point through the tips of its rubber
// segments to the tip of the ordinary segment that ends it. A valid chain has at least three
// points and one point more than segment ids.
struct RubberChain
{
    std::vector<QPointF> points; // world, root first
    std::vector<double> bends;   // one per point; the two ends carry 1
    std::vector<int> segmentIds; // top of the chain first, the end segment last
};

// One cached centre line. Entries never change once built: a rebuild makes a new entry, so an
// entry handed out stays whole for as long as someone holds it.
struct RubberCenterlineCacheEntry
{
    std::uint64_t signature = 0;
    CenterlineSamples centerline;
    double length = 0.0; // of the polyline through centerline.points
};

using RubberCenterlineEntryPtr = std::shared_ptr<const RubberCenterlineCacheEntry>;

// How a segment's artwork, given in a straight source frame, bends onto a centre line.
struct DrawingRubberWarpParams
{
    bool active = false;
    QPointF sourceRoot{0.0, 0.0};
    QPointF sourceAxis{0.0, 1.0};
    QPointF sourceNormal{-1.0, 0.0};
    double sourceLength = 1.0;
    double lengthRatio = 1.0; // centre-line length over source length
    double crossFactor = 1.0;
    double centerlineLength = 0.0;
    bool flipH = false;
    bool flipV = false;
    double taperStart = 1.0;
    double taperMiddle = 1.0;
    double taperEnd = 1.0;
    double startFraction = 0.0; // where on the centre line the source root lands
    // Shared with the cache: the warp keeps its centre line alive even when the cache rebuilds
    // the entry of the same segment meanwhile.
    RubberCenterlineEntryPtr centerlineEntry;
};

// The stretch of a chain's centre line, by fraction, that belongs to one chain segment.
struct RubberClipSlab
{
    int segmentId = -1;
    double t0 = 0.0;
    double t1 = 0.0;
};
