// Scene access and ink steps shared by the figure editing operations of Utilities.

#include "geometry/director_utilities_scene.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_internal.h"
#include "geometry/utilities_scene.h"

#include "drawing/drawing_ink_placement.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace geometry_edit {

UtilitiesScene* sceneOf(Utilities& utilities)
{
    if (utilities.scene)
        return utilities.scene;
    if (!utilities.director)
        return nullptr;
    static DirectorUtilitiesScene directorScene;
    directorScene.director = utilities.director;
    return &directorScene;
}

void invalidateInk(Utilities& utilities, Figure& figure)
{
    invalidateFigureDrawingCaches(figure, utilities.director);
    if (UtilitiesScene* scene = sceneOf(utilities))
        scene->invalidateFigureInkCaches(scene->sceneCurrentLayer(), figure.id);
}

Layer* currentLayer(Utilities& utilities)
{
    UtilitiesScene* scene = sceneOf(utilities);
    if (!scene)
        return nullptr;
    std::vector<Layer>& layers = scene->sceneLayers();
    const int index = scene->sceneCurrentLayer();
    if (index < 0 || index >= static_cast<int>(layers.size()))
        return nullptr;
    return &layers[static_cast<size_t>(index)];
}

int currentFrameNumber(Utilities& utilities)
{
    UtilitiesScene* scene = sceneOf(utilities);
    return scene ? scene->sceneCurrentFrame() : 0;
}

Frame* keyframe(Utilities& utilities, int frameNumber)
{
    Layer* layer = currentLayer(utilities);
    if (!layer)
        return nullptr;
    const int key = frameNumber == -1 ? currentFrameNumber(utilities) : frameNumber;
    auto it = layer->frames.find(key);
    return it == layer->frames.end() ? nullptr : &it->second;
}

bool figureHasInk(const Figure& figure)
{
    return std::any_of(figure.segments.begin(), figure.segments.end(),
                       [](const Segment& s) { return !s.drawingStrokes.empty(); });
}

bool segmentHasRubberWarp(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    DrawingRubberWarpParams params;
    return utilities.buildDrawingRubberWarpParams(figure, segment, params);
}

bool segmentHasPlainWorldInk(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    return !segment.drawingStrokes.empty() && !segmentUsesLocalInk(segment) &&
           !segmentHasRubberWarp(utilities, figure, segment);
}

QPointF arcTip(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    return utilities.getBendyPoints(figure, segment).first;
}

namespace {

// Every control point of every span of the strokes, their hole contours included.
void forEachInkPoint(std::vector<DrawingStroke>& strokes, const std::function<QPointF(QPointF)>& f)
{
    auto chain = [&f](std::vector<ThickCubic>& cubics) {
        for (ThickCubic& c : cubics) {
            c.p0 = f(c.p0);
            c.cp1 = f(c.cp1);
            c.cp2 = f(c.cp2);
            c.p3 = f(c.p3);
        }
    };
    for (DrawingStroke& stroke : strokes) {
        chain(stroke.curves);
        for (std::vector<ThickCubic>& hole : stroke.holeContours)
            chain(hole);
    }
}

QPointF turned(const QPointF& p, double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

double direction(const QPointF& v)
{
    return std::atan2(v.y(), v.x());
}

double magnitude(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Interim stand-ins for the stroke transforms of the drawing spine code, with the same effect on
// the control points: they go when those land.
void transformForSpineMapping(std::vector<DrawingStroke>& strokes, const QPointF& oldRoot,
                              const QPointF& oldTip, const QPointF& newRoot, const QPointF& newTip)
{
    const double c = magnitude(oldTip - oldRoot);
    if (c <= 1e-6) {
        const QPointF d = newRoot - oldRoot;
        if (std::abs(d.x()) <= 1e-6 && std::abs(d.y()) <= 1e-6)
            return;
        forEachInkPoint(strokes, [d](QPointF p) { return p + d; });
        return;
    }
    const double theta = direction(newTip - newRoot) - direction(oldTip - oldRoot);
    const double s = magnitude(newTip - newRoot) / c;
    forEachInkPoint(strokes, [&](QPointF p) { return newRoot + s * turned(p - oldRoot, theta); });
}

void transformForSpineChange(std::vector<DrawingStroke>& strokes, const QPointF& root,
                             const QPointF& oldTip, const QPointF& newTip)
{
    const double g = magnitude(oldTip - root);
    const double h = magnitude(newTip - root);
    if (g <= 1e-6 || h <= 1e-6)
        return;
    const double theta = direction(newTip - root) - direction(oldTip - root);
    const double s = h / g;
    forEachInkPoint(strokes, [&](QPointF p) { return root + s * turned(p - root, theta); });
}

void rotateAround(std::vector<DrawingStroke>& strokes, const QPointF& root, double theta)
{
    if (std::abs(theta) <= 1e-9)
        return;
    forEachInkPoint(strokes, [&](QPointF p) { return root + turned(p - root, theta); });
}

} // namespace

void translateWorldInk(Utilities& utilities, Figure& figure, const QPointF& delta)
{
    (void)utilities;
    if (delta.x() == 0.0 && delta.y() == 0.0)
        return;
    for (Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
            continue;
        forEachInkPoint(segment.drawingStrokes, [delta](QPointF p) { return p + delta; });
    }
}

void mapSegmentInkForSpineChange(Utilities& utilities, Figure& figure, Segment& segment,
                                 const QPointF& base, const QPointF& oldTip, const QPointF& newTip)
{
    if (!segmentHasPlainWorldInk(utilities, figure, segment))
        return;
    transformForSpineChange(segment.drawingStrokes, base, oldTip, newTip);
}

void mapSegmentInkForSpineMapping(Utilities& utilities, Figure& figure, Segment& segment,
                                  const QPointF& fromRoot, const QPointF& fromTip,
                                  const QPointF& toRoot, const QPointF& toTip)
{
    if (!segmentHasPlainWorldInk(utilities, figure, segment))
        return;
    transformForSpineMapping(segment.drawingStrokes, fromRoot, fromTip, toRoot, toTip);
}

void rotateDescendantInk(Utilities& utilities, Figure& figure, int segmentId, double turn)
{
    if (std::abs(turn) <= 1e-9)
        return;
    const int index = figure.getSegmentPosition(segmentId);
    QPointF pivot = figure.location;
    if (index >= 0)
        pivot = geometry_detail::segmentBase(utilities, figure,
                                             figure.segments[static_cast<size_t>(index)]);
    else if (segmentId != -1)
        return;
    // Descendants, each once (a damaged parent cycle cannot make this loop).
    std::set<int> below{segmentId};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const Segment& s : figure.segments) {
            if (s.polyfillMarker || below.count(s.id) || !below.count(s.parent))
                continue;
            below.insert(s.id);
            grew = true;
        }
    }
    for (Segment& s : figure.segments) {
        if (s.polyfillMarker || s.id == segmentId || !below.count(s.id))
            continue;
        if (segmentHasPlainWorldInk(utilities, figure, s))
            rotateAround(s.drawingStrokes, pivot, turn);
    }
}

void rotateRootSegmentInk(Utilities& utilities, Figure& figure, Segment& segment, double turn)
{
    if (!segmentHasPlainWorldInk(utilities, figure, segment))
        return;
    rotateAround(segment.drawingStrokes, geometry_detail::segmentBase(utilities, figure, segment),
                 turn);
}

QPointF segmentEndHandleWorldPoint(Utilities& utilities, const Figure& figure,
                                   const Segment& segment)
{
    if (segment.drawingStrokes.empty())
        return figure.location;
    if (segmentUsesLocalInk(segment))
        return utilities.getOffset(figure, segment, false);
    // World ink: the end handle within the bounds of the ink's control points.
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool first = true;
    std::vector<DrawingStroke> copy = segment.drawingStrokes;
    forEachInkPoint(copy, [&](QPointF p) {
        minX = first ? p.x() : std::min(minX, p.x());
        maxX = first ? p.x() : std::max(maxX, p.x());
        minY = first ? p.y() : std::min(minY, p.y());
        maxY = first ? p.y() : std::max(maxY, p.y());
        first = false;
        return p;
    });
    if (first)
        return figure.location;
    const QRectF bounds(QPointF(minX, minY), QPointF(maxX, maxY));
    if (bounds.width() <= 1e-6 || bounds.height() <= 1e-6)
        return bounds.center();
    const QPointF h = segment.imageEndPoint;
    return bounds.topLeft() + QPointF(h.x() * bounds.width(), h.y() * bounds.height());
}

QRectF figureGeometryBounds(Utilities& utilities, const Figure& figure)
{
    double minX = figure.location.x(), maxX = minX;
    double minY = figure.location.y(), maxY = minY;
    for (const Segment& s : figure.segments) {
        if (s.polyfillMarker)
            continue;
        const QPointF tip = utilities.getOffset(figure, s, false);
        minX = std::min(minX, tip.x());
        maxX = std::max(maxX, tip.x());
        minY = std::min(minY, tip.y());
        maxY = std::max(maxY, tip.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

} // namespace geometry_edit
