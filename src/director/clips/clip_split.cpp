// Split Clip: one instance of a one-frame clip is dissolved into independent figures, placed
// where the clip showed them. The clip itself and its other instances stay as they are.
#include "director/core/director.h"

#include "director/clips/clips.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "seams/user_messages.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace {

constexpr double kDegreesPerRadian = 57.295779513;

bool differsFromOne(double value)
{
    return std::abs(value - 1.0) > 1e-6;
}

} // namespace

void Director::splitClip()
{
    if (selectedFigures.size() != 1 || activeLayer < 0 || activeLayer >= int(layers.size()))
        return;
    auto& frames = layers[size_t(activeLayer)].frames;
    const auto keyIt = frames.find(currentFrame);
    if (keyIt == frames.end())
        return;
    Frame& key = keyIt->second;
    const int figureId = selectedFigures.front();
    if (key.getFigurePosition(figureId) < 0)
        return;
    {
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(key, activeLayer, figureId, false, visited);
    }
    const Figure* holder = key.findFigure(figureId);
    const int segmentPosition =
        holder->getSegmentPosition(clipCommandSegmentId(*holder, selectedSegment));
    if (segmentPosition < 0)
        return;
    const Segment segment = holder->segments[size_t(segmentPosition)];
    if (segment.segGroupId == -1)
        return;
    const int clipPosition = getGroupPosition(segment.segGroupId);
    if (clipPosition < 0)
        return;
    const Group clip = groups[size_t(clipPosition)];
    if (clip.duration() != 1 || clip.layers.size() >= 2) {
        installedUserMessages().showMessage(tr("Only clips with a single frame can be split. Use "
                                               "Edit Clip for multi-frame clips."));
        return;
    }
    // The pose the instance shows on its key: its morph weights, the clip's morph links and its
    // look offset applied.
    Frame pose;
    int shownClipFrame = 0;
    if (!resolveClipInstanceDisplay(activeLayer, currentFrame, 0, figureId, segment.id, clip.id,
                                    pose, shownClipFrame, -1))
        pose = resolveGroupFrame(clip.id, 0, segment);
    if (pose.figures.empty())
        return;
    if (segment.bendy || differsFromOne(segment.taperStart) ||
        differsFromOne(segment.taperMiddle) || differsFromOne(segment.taperEnd) ||
        differsFromOne(segment.thickness)) {
        installedUserMessages().showMessage(
            tr("This clip can't be split with exact visual fidelity because it has been bent, "
               "tapered, or has a non-default thickness factor. Reset those on the clip's "
               "segment first, then split."));
        return;
    }
    const Frame before = key;

    // The placement: the instance's handle, in clip-local units, onto its bone on the frame.
    const double extent = std::max(clip.width, clip.length);
    const auto local = [extent](const QPointF& uv) {
        return QPointF((uv.x() - 0.5) * extent, (uv.y() - 0.5) * extent);
    };
    const QPointF hS = local(segment.imageStartPoint);
    const QPointF hE = local(segment.imageEndPoint);
    const QPointF bS = segment.renderItem.startPoint;
    const QPointF bE = segment.renderItem.endPoint;
    const QPointF hVec = hE - hS;
    const QPointF bVec = bE - bS;
    const double hLength = std::hypot(hVec.x(), hVec.y());
    const double bLength = std::hypot(bVec.x(), bVec.y());
    double s = 1.0;
    double hA = 90.0;
    double bA = 0.0;
    if (hLength > 0.001 && bLength > 0.001) {
        s = bLength / hLength;
        hA = std::atan2(hVec.y(), hVec.x()) * kDegreesPerRadian;
        bA = std::atan2(bVec.y(), bVec.x()) * kDegreesPerRadian;
    } else {
        // The segment's length is in the holder's own units: the canvas draws the clip at that
        // length times the holder's Scale.
        bA = segment.angle * kDegreesPerRadian;
        const double holderScale = std::abs(holder->scale) <= 1e-9 ? 1.0 : holder->scale;
        s = extent > 0.0 ? segment.length * holderScale / extent : 1.0;
    }
    const double sx = segment.flippedV ? -s : s;
    const double a = segment.flippedH ? -segment.thickness : segment.thickness;
    const QPointF anchor = segment.flippedV ? bE : bS;
    // Qt's rotate() turns the y-down frame by the angle in degrees: the order below applies the
    // last call first, so a point is turned by -hA, scaled, turned by hA, then by bA - hA.
    QTransform linear;
    linear.rotate(bA - hA);
    linear.rotate(hA);
    linear.scale(sx, a * std::abs(s));
    linear.rotate(-hA);
    const QPointF shift = anchor - linear.map(hS);
    const auto place = [&](const QPointF& p) { return linear.map(p) + shift; };
    // Text is drawn turned by its figure's rotation alone: the placement's turn joins it.
    const QPointF alongX = linear.map(QPointF(1.0, 0.0));
    const double turn = std::atan2(alongX.y(), alongX.x()) * kDegreesPerRadian;
    // The canvas composites the clip at the instance's opacity; apart, each figure carries it.
    const int instanceAlpha =
        std::clamp(segment.getColor().alpha() * holder->getColor().alpha() / 255, 0, 255);

    Utilities& u = utilities ? *utilities : Utilities::instance();
    std::map<int, int> newIds;
    for (const Figure& figure : pose.figures)
        newIds.emplace(figure.id, u.getNextFigureId());
    std::vector<Figure> made;
    const double scale = std::max(std::abs(s), 1e-9);
    for (const Figure& original : pose.figures) {
        Figure copy = original;
        copy.id = newIds.at(original.id);
        copy.setLocation(place(original.location));
        copy.scale = original.scale * scale;
        if (!copy.text.isEmpty())
            copy.rotation = original.rotation + turn;
        if (instanceAlpha < 255) {
            QColor colour = copy.getColor();
            colour.setAlpha(colour.alpha() * instanceAlpha / 255);
            copy.setColor(colour);
        }
        const double divisor = std::abs(copy.scale) <= 1e-9 ? 1.0 : copy.scale;
        for (std::size_t i = 0; i < copy.segments.size(); ++i) {
            const Segment& from = original.segments[i];
            if (from.polyfillMarker)
                continue;
            const int parentAt = from.parent >= 0 ? original.getSegmentPosition(from.parent) : -1;
            const QPointF p0 =
                parentAt >= 0 ? u.getOffset(original, original.segments[size_t(parentAt)], false)
                              : original.location;
            const QPointF p1 = u.getOffset(original, from, false);
            const QPointF w0 = place(p0);
            const QPointF w1 = place(p1);
            Segment& to = copy.segments[i];
            to.setLocation((w1 - w0) / divisor);
            to.setLengthAndAngle();
            const double span = std::hypot(p1.x() - p0.x(), p1.y() - p0.y());
            if (span > 1e-6) {
                const double placed = std::hypot(w1.x() - w0.x(), w1.y() - w0.y());
                const double thickness = placed / span / scale * from.thickness;
                if (std::isfinite(thickness))
                    to.thickness = thickness;
            }
        }
        // World ink is kept where it is drawn: it goes onto the frame through the same placement
        // as the figure. Local ink follows its bone by itself.
        const bool mirrored = (sx < 0.0) != (a < 0.0);
        const QPointF across = original.location + QPointF(100.0, 0.0);
        for (Segment& to : copy.segments) {
            if (to.drawingStrokes.empty() || segmentUsesLocalInk(to))
                continue;
            if (!mirrored) {
                // A turn and a uniform scale: the handles are carried along on the ink.
                mapSegmentDrawingStrokesForSpineMapping(original, to, original.location, across,
                                                        place(original.location), place(across));
                continue;
            }
            mapDrawingStrokePoints(to.drawingStrokes, place);
        }
        if (figureHasDrawingStrokes(copy)) {
            clearFigureRenderCaches(copy);
            syncDrawingFigureSpineSegment(copy);
            clearFigureRenderCaches(copy);
            copy.drawingStrokePath = QPainterPath();
        }
        made.push_back(std::move(copy));
    }
    for (Figure& figure : made) {
        if (figure.attachedFigure == -1)
            continue;
        const auto it = newIds.find(figure.attachedFigure);
        if (it != newIds.end()) {
            figure.attachedFigure = it->second;
        } else {
            figure.attachedFigure = -1;
            figure.attachedSegment = -1;
        }
    }

    int at = key.getFigurePosition(figureId);
    Figure& shown = key.figures[size_t(at)];
    shown.segments.erase(shown.segments.begin() + segmentPosition);
    const bool holderStays = !shown.segments.empty() || !shown.text.isEmpty();
    if (holderStays) {
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(key, activeLayer, figureId, false, visited);
        ++at;
    } else {
        key.figures.erase(key.figures.begin() + at);
    }
    // What hung on the clip's segment, or on the holder that goes, hangs on nothing now and
    // stays where it is.
    for (std::size_t i = 0; i < key.figures.size(); ++i) {
        const Figure& other = std::as_const(key.figures)[i];
        if (other.attachedFigure != figureId || other.id == figureId)
            continue;
        if (holderStays && other.attachedSegment != segment.id)
            continue;
        Figure& loose = key.figures[i];
        loose.attachedFigure = -1;
        loose.attachedSegment = -1;
    }
    key.figures.insert(key.figures.begin() + at, made.begin(), made.end());
    selectedFigures.clear();
    for (const Figure& figure : made) {
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(key, activeLayer, figure.id, false, visited);
        selectedFigures.push_back(figure.id);
    }
    selectedSegment = -1;
    activeFigureId = made.empty() ? -1 : made.back().id;

    Undo::instance().addChangedFramesUndo({currentFrame}, {before}, {key}, activeLayer, -1,
                                          QPointF(), QPointF());
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
    setSceneDirty();
}
