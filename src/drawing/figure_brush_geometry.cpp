#include "drawing/figure_brush_geometry.h"

#include "drawing/drawing_ink_placement.h"
#include "drawing/drawing_stroke_samples.h"
#include "drawing/stroke_overrides.h"
#include "model/figure.h"

#include <bit>

namespace {

struct BrushSignatureFold
{
    std::uint64_t h = 0x14650FB0739D0383ull;

    void add(std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
    void addInt(long long v) { add(static_cast<std::uint64_t>(v)); }
    void addDouble(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void addPoint(const QPointF& p)
    {
        addDouble(p.x());
        addDouble(p.y());
    }
};

} // namespace

namespace StrokeGeometry {

std::uint64_t figureBrushGeometrySignature(const Figure& figure, Utilities* utilities)
{
    BrushSignatureFold fold;
    fold.addInt(figure.figureBrush.index);
    fold.addDouble(figure.thickness);
    fold.addDouble(figure.scale);
    fold.addDouble(figure.drawingStrokeSmoothing);
    fold.addDouble(figure.location.x());
    fold.addDouble(figure.location.y());
    if (figureHasDrawingStrokes(figure)) {
        for (const Segment& segment : figure.segments) {
            if (segmentUsesLocalInk(segment)) {
                fold.addInt(segment.id);
                fold.addDouble(segment.thickness);
                const DrawingInkPlacement placement =
                    computeDrawingInkPlacement(figure, segment, utilities);
                fold.addPoint(placement.targetRoot);
                fold.addPoint(placement.targetTip);
                fold.addDouble(placement.uniformScale);
                fold.addDouble(0.0);
                fold.addInt(placement.flipH ? 1 : 0);
                fold.addInt(placement.flipV ? 1 : 0);
            }
            for (const DrawingStroke& stroke : segment.drawingStrokes) {
                fold.addDouble(segment.thickness);
                fold.addDouble(segment.taperStart);
                fold.addDouble(segment.taperMiddle);
                fold.addDouble(segment.taperEnd);
                fold.addInt(drawingStrokeResolvedBrushTexture(stroke, figure.figureBrush));
                fold.addDouble(drawingStrokeResolvedThickness(stroke, figure.thickness));
                for (const ThickCubic& c : stroke.curves) {
                    fold.addPoint(c.p0);
                    fold.addPoint(c.p3);
                    fold.addDouble(c.pressure0);
                    fold.addDouble(c.pressureCp1);
                    fold.addDouble(c.pressureCp2);
                    fold.addDouble(c.pressure1);
                }
            }
        }
        return fold.h;
    }
    for (const Segment& segment : figure.segments) {
        if (!segmentContributesToFigureBrush(figure, segment, utilities))
            continue;
        fold.addInt(segment.id);
        fold.addInt(segment.type);
        fold.addPoint(segment.location);
        fold.addDouble(segment.angle);
        fold.addDouble(segment.length);
        fold.addDouble(segment.thickness);
        fold.addDouble(segment.curve);
        fold.addDouble(segment.ratio);
        fold.addDouble(segment.taperStart);
        fold.addDouble(segment.taperMiddle);
        fold.addDouble(segment.taperEnd);
        fold.addInt(segment.rubber ? 1 : 0);
        fold.addDouble(segment.rubberBend);
        fold.addInt(segment.parent);
        fold.addInt(segment.curveGeometry);
        fold.addPoint(segment.bezierCp1);
        fold.addPoint(segment.bezierCp2);
    }
    return fold.h;
}

// Placeholder: which segments a figure brush strokes arrives with the figure-brush geometry;
// until then every bone takes part.
bool segmentContributesToFigureBrush(const Figure&, const Segment& segment, Utilities*)
{
    return !segment.polyfillMarker;
}

// Placeholder: the brushed segment's centre line arrives with the figure-brush geometry; until
// then a brushed segment places no stamps.
void buildStampCenterlineSamples(const Figure&, const Segment&, double, Utilities*,
                                 std::vector<StampCenterlineSample>& samples)
{
    samples.clear();
}

} // namespace StrokeGeometry
