// Handles of the selected Particles or Light emitter on the canvas: where they sit, how they are
// drawn, and how a drag of one edits the emitter as one undoable step.
#include "director/core/director.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "viewer/viewer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Where a ring handle sits until it is dragged: on a ring of radius 100 it is about (70.7, -70.7)
// from the centre, with y pointing down.
constexpr double kFxQuarterTurn = -0.7853981633974483; // up and to the right of the centre
const QColor kFxAccent(0, 220, 255, 255);
const QColor kFxGroundOrange(255, 170, 40, 255);
const QColor kFxMarkerFill(20, 30, 40, 200);
const QColor kFxKeyFill(20, 30, 40, 220);
const QColor kFxOutline(0, 0, 0, 170);
const QColor kFxLabelFill(0, 200, 240, 230);
const QColor kFxLabelText(4, 34, 43, 255);

bool isFxEmitter(const SceneFx& fx)
{
    return isSceneFxEmitterType(fx.type);
}

// Looks at the whole stack: one enabled entry in range is enough, whether or not it is an emitter.
bool anyEnabledAndActive(const std::vector<SceneFx>& stack)
{
    return std::any_of(stack.begin(), stack.end(),
                       [](const SceneFx& fx) { return fx.enabled && fx.inRange; });
}

// The keyed value at a frame, or the emitter's plain value while the list is empty.
template <typename Key, typename Value>
Value keyedValueAt(const std::vector<Key>& keys, int frame, Value fallback,
                   Value (*valueOf)(const Key&))
{
    // Once a single key exists the stored value is no longer read, so an edit of a keyed emitter
    // has to go into its keys. applyFxHandleDrag follows the same rule.
    return keys.empty() ? fallback : valueOf(sampleEmitterKeys(keys, frame));
}

QPointF motionStartOf(const EmitterMotionKey& k)
{
    return QPointF(k.startX, k.startY);
}
QPointF motionEndOf(const EmitterMotionKey& k)
{
    return QPointF(k.endX, k.endY);
}
QPointF areaOf(const EmitterAreaKey& k)
{
    return QPointF(k.width, k.height);
}

// A stored mode outside 0 to 3 is treated as the nearest valid one, such as 7 as 3. Handles,
// guides and drawing use this value, so they agree on the shape.
int clampedLightMode(const SceneFx& fx)
{
    return std::clamp(fx.lightMode, 0, 3);
}

// Lightning, and the electric arc when it runs to an end point, have a bolt end.
bool lightHasEndPoint(const SceneFx& fx)
{
    const int mode = clampedLightMode(fx);
    return mode == 0 || (mode == 1 && !fx.lightArcCircle);
}

// Left squared to save a root. Limits compared with it are squares too: 121 stands for 11 pixels
// and 196 for 14.
double squaredDistance(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// Projects the point onto the line and clamps the result to the segment's ends. For a segment from
// (0, 0) to (10, 0), the point (5, 3) gives 9, and (13, 4) is measured from the end and gives 9 +
// 16 = 25. A segment of almost no length counts as a point, which avoids dividing by zero.
double squaredSegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF v = b - a;
    const double len2 = v.x() * v.x() + v.y() * v.y();
    if (len2 < 0.00000001)
        return squaredDistance(p, a);
    const double t =
        std::clamp(((p.x() - a.x()) * v.x() + (p.y() - a.y()) * v.y()) / len2, 0.0, 1.0);
    return squaredDistance(p, a + v * t);
}

} // namespace

// --- Emitter values at a frame ----------------------------------------------------------------

namespace {

// The result is normalised: 1 is half the scene's width or height away from the origin. In a scene
// 1920 wide, 0.5 means 480.
QPointF emitterLocationAt(const SceneFx& fx, int frame)
{
    const QPointF stored = fx.type == SceneFxLightEffects
                               ? QPointF(fx.lightStartX, fx.lightStartY)
                               : QPointF(fx.particlePosX, fx.particlePosY);
    return keyedValueAt(fx.emitterMotion, frame, stored, &motionStartOf);
}

QPointF emitterEndPointAt(const SceneFx& fx, int frame)
{
    // Particles have no stored end point, so without keys theirs is zero. With keys, the end held
    // in the keys is returned for either type.
    const QPointF stored =
        fx.type == SceneFxLightEffects ? QPointF(fx.lightEndX, fx.lightEndY) : QPointF(0.0, 0.0);
    return keyedValueAt(fx.emitterMotion, frame, stored, &motionEndOf);
}

// An area of 1 spans the whole scene. In a scene 1920 wide, 0.5 reaches 480 to each side of the
// centre, 960 in all.
QPointF emitterAreaAt(const SceneFx& fx, int frame)
{
    return keyedValueAt(fx.emitterArea, frame, QPointF(fx.particleAreaWidth, fx.particleAreaHeight),
                        &areaOf);
}

} // namespace

// Returns a copy, so callers can change the emitter freely without touching the director's data.
// Empty without a director, for a negative id, when nothing in the stack is active, or when no
// enabled emitter has the id. The first match wins.
std::optional<SceneFx> findEmitterAtFrame(const Director* director, int emitterId, int frame)
{
    if (!director || emitterId < 0)
        return std::nullopt;
    const std::vector<SceneFx> stack = director->getDisplayPropKeyframe(frame).sceneFx;
    if (!anyEnabledAndActive(stack))
        return std::nullopt;
    for (const SceneFx& fx : stack)
        if (isFxEmitter(fx) && fx.enabled && fx.particleEmitterId == emitterId)
            return fx;
    return std::nullopt;
}

// Tells whether a press would land on a figure of the active layer. Only a key exactly at the
// current frame counts. Joints are tried first with a tolerance of 12 screen pixels, then the body
// of the segments.
bool hitTestFigureAt(const Director* director, const QPointF& p)
{
    if (!director || director->activeLayer < 0 ||
        director->activeLayer >= static_cast<int>(director->layers.size()))
        return false;
    // The index was checked against both ends above, so the cast to an unsigned type cannot turn a
    // negative layer into a huge index.
    const Layer& layer = director->layers[static_cast<std::size_t>(director->activeLayer)];
    const auto key = layer.frames.find(director->currentFrame);
    if (key == layer.frames.end())
        return false;
    Utilities& utilities = Utilities::instance();
    const double tolerance =
        director->viewer ? director->viewer->sceneLengthFromScreenPixels(12.0) : 12.0;
    // Adds the horizontal and vertical distances, so the zone is a diamond. With a tolerance of
    // 12, an offset of (5, 6) counts as near and (8, 8) does not.
    auto near = [&](const QPointF& q) {
        return std::abs(q.x() - p.x()) + std::abs(q.y() - p.y()) < tolerance;
    };
    for (const Figure& figure : key->second.figures) {
        if (near(figure.location))
            return true;
        for (const Segment& segment : figure.segments)
            if (near(utilities.getOffset(figure, segment, false)))
                return true;
    }
    return utilities.findClosestSegment(p, false).segmentId != -1;
}

// --- Collection and hit tests -------------------------------------------------------------------

bool Viewer::fxHandlesInteractive() const
{
    return director && !paintPlaying && !pickLocationMode && !director->characterWorkspaceActive &&
           !director->editingClip && director->viewerFxVisible &&
           (fxPreviewShown || previewFrameShown);
}

// Builds the handles of the selected emitter in scene coordinates; drawing and hit tests turn them
// into widget pixels. The anchor is the emitter's position, from which the ring is drawn. The list
// is empty when nothing is selected, the emitter is not found, or no key owns it at the edit
// frame.
std::vector<Viewer::FxHandle> Viewer::collectFxHandles() const
{
    std::vector<FxHandle> handles;
    if (!fxHandlesInteractive())
        return handles;
    const int id = director->selectedEmitterId;
    if (id < 0)
        return handles;
    const int t = director->emitterEditFrame();
    const std::optional<SceneFx> found = findEmitterAtFrame(director, id, t);
    if (!found || director->findFxKeyframeOwningParticle(id, t) < 0)
        return handles;
    const SceneFx& fx = *found;
    const double w = sceneWidth();
    const double h = sceneHeight();
    // 16 widget pixels in scene units, so the spacing looks the same at any zoom: 8 units when one
    // unit covers 2 pixels. The lower limit avoids a division by zero.
    const double s = 16.0 / std::max(canvasLengthToWidget(1.0), 0.000001);
    const QPointF loc = emitterLocationAt(fx, t);
    const QPointF c(loc.x() * w / 2.0, loc.y() * h / 2.0);

    if (fx.type == SceneFxParticles) {
        handles.push_back({id, ParticlePosition, c, c});
        const QPointF area = emitterAreaAt(fx, t);
        const double hx = std::abs(area.x()) * w / 2.0;
        const double hy = std::abs(area.y()) * h / 2.0;
        QPointF corner(c.x() + hx, c.y() + hy);
        // An area smaller than 16 pixels gets its corner pushed out to about 11.3 pixels in both
        // directions. At one pixel per unit, half sizes of 2 and 3 both become 11.3. This moves
        // the handle and leaves the emitter's area alone.
        if (std::hypot(hx, hy) < s) {
            // Keeps the corner off the position handle.
            const double m = s * 0.7071;
            corner = QPointF(c.x() + std::max(m, hx), c.y() + std::max(m, hy));
        }
        handles.push_back({id, ParticleArea, corner, c});
        // Placed 24 pixels to the right of the area at the height of the ground. The side position
        // is for reach only; a drag changes the height.
        if (fx.particleGroundEnabled)
            handles.push_back({id, ParticleGround,
                               QPointF(c.x() + hx + 1.5 * s, fx.particleGroundY * h / 2.0), c});
        return handles;
    }

    handles.push_back({id, LightStart, c, c});
    const int mode = clampedLightMode(fx);
    if (lightHasEndPoint(fx)) {
        const QPointF end = emitterEndPointAt(fx, t);
        handles.push_back({id, LightEnd, QPointF(end.x() * w / 2.0, end.y() * h / 2.0), c});
        // Mode 0 has no ring. Mode 1 with an end point goes on, finds no ring kind and returns the
        // same two handles further down.
        if (mode == 0)
            return handles;
    }
    // Arc and pulse radii are fractions of half the shorter side: in a 1920 by 1080 scene this is
    // 540, so a stored 0.5 is 270 units. The orb's radius is already in scene units and is not
    // multiplied.
    const double r0 = std::max(std::min(sceneWidth(), sceneHeight()), 1) / 2.0;
    int kind = -1;
    double r = 0.0;
    if (mode == 1 && fx.lightArcCircle) {
        kind = LightArcRing;
        r = r0 * fx.lightArcRadius;
    } else if (mode == 2) {
        kind = LightPulseRing;
        r = r0 * fx.lightPulseRadius;
    } else if (mode == 3) {
        kind = LightOrbRing;
        r = fx.lightOrbRadius;
    }
    if (kind < 0)
        return handles;
    r = std::max(r, 1.0);
    double angle = kFxQuarterTurn;
    if (fxHandleDrag.active && fxHandleDrag.emitterId == id && fxHandleDrag.kind == kind) {
        // The handle follows the pointer around the ring.
        const QPointF d = lastDragPoint - c;
        // On the centre itself there is no direction to take, so the default angle stays.
        if (std::hypot(d.x(), d.y()) > 0.000001)
            angle = std::atan2(d.y(), d.x());
    }
    // A tiny ring still has its handle 16 pixels out, so it does not cover the start handle.
    const double radius = std::max(s, r);
    handles.push_back(
        {id, kind, c + QPointF(radius * std::cos(angle), radius * std::sin(angle)), c});
    return handles;
}

// Returns the index of the nearest handle within 11 pixels, or -1. The limit shrinks with each
// hit, and on equal distances the later handle wins.
int Viewer::fxHandleHitTest(const std::vector<FxHandle>& handles, const QPointF& widgetPos) const
{
    int result = -1;
    double limit = 121.0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const double d = squaredDistance(canvasPointToWidget(handles[i].position), widgetPos);
        if (d <= limit) {
            result = static_cast<int>(i);
            limit = d;
        }
    }
    return result;
}

// Finds which emitter a press selects, without needing a selection first. It goes through the
// whole stack and keeps the closest guide within 14 pixels: position, bolt, ring, area, ground
// line or motion key.
int Viewer::fxGuideHitTest(const QPointF& widgetPos) const
{
    if (!fxHandlesInteractive())
        return -1;
    const int t = director->emitterEditFrame();
    const std::vector<SceneFx> stack = director->getDisplayPropKeyframe(t).sceneFx;
    if (!anyEnabledAndActive(stack))
        return -1;
    const double w = sceneWidth();
    const double h = sceneHeight();
    auto toWidget = [&](const QPointF& normalised) {
        return canvasPointToWidget(QPointF(normalised.x() * w / 2.0, normalised.y() * h / 2.0));
    };
    double best = 196.0;
    int result = -1;
    for (const SceneFx& fx : stack) {
        if (!isFxEmitter(fx) || !fx.enabled)
            continue;
        const int id = fx.particleEmitterId;
        auto candidate = [&](double d) {
            // An equal distance also replaces the earlier hit, so of two emitters in the same
            // place the later one in the stack is chosen.
            if (best >= d) {
                result = id;
                best = d;
            }
        };
        const QPointF loc = emitterLocationAt(fx, t);
        const QPointF c = toWidget(loc);
        candidate(squaredDistance(widgetPos, c));
        if (fx.type == SceneFxLightEffects) {
            const int mode = clampedLightMode(fx);
            if (lightHasEndPoint(fx)) {
                const QPointF e = toWidget(emitterEndPointAt(fx, t));
                candidate(squaredDistance(widgetPos, e));
                candidate(squaredSegmentDistance(widgetPos, c, e));
            } else {
                const double r0 = std::max(std::min(sceneWidth(), sceneHeight()), 1) / 2.0;
                const double r = mode == 1   ? r0 * fx.lightArcRadius
                                 : mode == 2 ? r0 * fx.lightPulseRadius
                                             : fx.lightOrbRadius;
                const double rw = canvasLengthToWidget(std::max(r, 1.0));
                const double g = std::sqrt(squaredDistance(widgetPos, c));
                // The whole disc and a band outside the ring select the light.
                if (g <= rw + 14.0) {
                    // The id is taken without a comparison, so a press inside the disc chooses
                    // this light over emitters earlier in the stack. best can only go down here:
                    // with a ring of 50 pixels and a press 40 from the centre it becomes at most
                    // 100.
                    result = id;
                    best = std::min(best, (g - rw) * (g - rw));
                }
            }
            for (const EmitterMotionKey& key : fx.emitterMotion)
                candidate(squaredDistance(widgetPos, toWidget(motionStartOf(key))));
            continue;
        }
        const QPointF area = emitterAreaAt(fx, t);
        const QPointF sceneC(loc.x() * w / 2.0, loc.y() * h / 2.0);
        const QPointF half(std::abs(area.x()) * w / 2.0, std::abs(area.y()) * h / 2.0);
        // Turning the view can swap the two mapped corners, so the rectangle is normalised before
        // it is tested. The 6 extra pixels make a very small area easier to hit.
        const QRectF rect =
            QRectF(canvasPointToWidget(sceneC - half), canvasPointToWidget(sceneC + half))
                .normalized()
                .adjusted(-6.0, -6.0, 6.0, 6.0);
        if (rect.contains(widgetPos)) {
            // A press inside the area counts as distance 0, so a later emitter has to be hit just
            // as directly to replace it.
            result = id;
            best = 0.0;
        }
        for (const EmitterMotionKey& key : fx.emitterMotion)
            candidate(squaredDistance(widgetPos, toWidget(motionStartOf(key))));
        if (fx.particleGroundEnabled) {
            const double g = fx.particleGroundY * h / 2.0;
            // The ground line reaches a full scene width to each side of the origin, so it can
            // also be picked outside the scene.
            candidate(squaredSegmentDistance(widgetPos, canvasPointToWidget(QPointF(-w, g)),
                                             canvasPointToWidget(QPointF(w, g))));
        }
    }
    return result;
}

// --- Drawing ------------------------------------------------------------------------------------

QRectF Viewer::fxEmitterLabelRect(const SceneFx& emitter, const QFont& font, QString* text) const
{
    QString label = emitter.type == SceneFxLightEffects ? tr("Light") : tr("Particles");
    // The diamond marks an emitter whose motion is keyed.
    if (!emitter.emitterMotion.empty())
        label += QStringLiteral("  ") + QChar(0x25C6);
    QFont bold = font;
    bold.setPixelSize(11);
    bold.setWeight(QFont::Bold);
    const int textWidth = QFontMetrics(bold).boundingRect(label).width();
    const QPointF loc = emitterLocationAt(emitter, director ? director->emitterEditFrame() : 0);
    const QPointF l =
        canvasPointToWidget(QPointF(loc.x() * sceneWidth() / 2.0, loc.y() * sceneHeight() / 2.0));
    if (text)
        *text = label;
    return QRectF(l.x() + 12.0, l.y() - 22.0, textWidth + 14, 18.0);
}

// Draws in widget pixels after dropping the painter's transform, so marks and lines keep their
// size at any zoom. The motion path goes first, then rings, handles and the label, each covering
// what came before.
void Viewer::drawFxHandles(QPainter& painter)
{
    if (!fxHandlesInteractive())
        return;
    const int id = director->selectedEmitterId;
    if (id < 0)
        return;
    const int t = director->emitterEditFrame();
    const std::optional<SceneFx> found = findEmitterAtFrame(director, id, t);
    if (!found)
        return;
    const SceneFx& fx = *found;
    // This may be empty although the emitter was found, when no key owns it at this frame. The
    // path and the label are drawn all the same.
    const std::vector<FxHandle> handles = collectFxHandles();
    const double w = sceneWidth();
    const double h = sceneHeight();
    auto toWidget = [&](const QPointF& normalised) {
        return canvasPointToWidget(QPointF(normalised.x() * w / 2.0, normalised.y() * h / 2.0));
    };
    auto pen = [](QColor color, double width, Qt::PenStyle style = Qt::SolidLine) {
        QPen p(color, width, style);
        p.setCapStyle(Qt::SquareCap);
        p.setJoinStyle(Qt::BevelJoin);
        return p;
    };
    auto withAlpha = [](QColor c, int alpha) {
        c.setAlpha(alpha);
        return c;
    };

    painter.save();
    painter.resetTransform();
    // A clip left on the painter would cut off handles that lie outside it.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, true);

    if (!fx.emitterMotion.empty()) {
        QPolygonF path;
        QPolygonF ends;
        const bool withEnds = fx.type == SceneFxLightEffects && lightHasEndPoint(fx);
        for (const EmitterMotionKey& key : fx.emitterMotion) {
            path << toWidget(emitterLocationAt(fx, key.frame));
            if (withEnds)
                ends << toWidget(emitterEndPointAt(fx, key.frame));
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen(withAlpha(kFxAccent, 200), 1.6, Qt::DotLine));
        if (path.size() >= 2)
            painter.drawPolyline(path);
        painter.setPen(pen(withAlpha(kFxAccent, 130), 1.6, Qt::DotLine));
        if (ends.size() >= 2)
            painter.drawPolyline(ends);

        for (const EmitterMotionKey& key : fx.emitterMotion) {
            const QPointF k = toWidget(emitterLocationAt(fx, key.frame));
            // setTransform replaces the previous transform instead of adding to it, so the keys do
            // not pile up their offsets. The quarter-pi turn makes the square a diamond: with a
            // half side of 5.5 its tips lie about 7.8 pixels from the key.
            painter.setTransform(QTransform().translate(k.x(), k.y()).rotate(45.0));
            const bool current = key.frame == t;
            const double half = current ? 5.5 : 4.0;
            painter.setBrush(current ? kFxAccent : kFxKeyFill);
            painter.setPen(pen(current ? QColor(Qt::white) : kFxAccent, 1.4));
            painter.drawRect(QRectF(-half, -half, 2.0 * half, 2.0 * half));
        }
        // The lines, handles and label below are given in widget pixels, so the last diamond's
        // transform has to go first.
        painter.resetTransform();
    }

    for (const FxHandle& handle : handles) {
        if (handle.kind != LightArcRing && handle.kind != LightPulseRing &&
            handle.kind != LightOrbRing)
            continue;
        const QPointF a = canvasPointToWidget(handle.anchor);
        const QPointF p = canvasPointToWidget(handle.position);
        // The radius is measured to the handle, so the ring passes through it even where the
        // handle was pushed out to its smallest distance.
        const double r = std::hypot(p.x() - a.x(), p.y() - a.y());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen(withAlpha(kFxAccent, 170), 1.5, Qt::DashLine));
        painter.drawEllipse(a, r, r);
        painter.setPen(pen(withAlpha(kFxAccent, 120), 1.0));
        painter.drawLine(a, p);
    }

    for (const FxHandle& handle : handles) {
        // During a drag the hover is ignored, so the dragged handle stays lit even when the
        // pointer runs ahead of it.
        const bool lit = fxHandleDrag.active ? fxHandleDrag.emitterId == handle.emitterId &&
                                                   fxHandleDrag.kind == handle.kind
                                             : hoveredFxHandle.emitterId == handle.emitterId &&
                                                   hoveredFxHandle.kind == handle.kind;
        const QColor color = handle.kind == ParticleGround ? kFxGroundOrange : kFxAccent;
        const double half = lit ? 7.5 : 6.0;
        const QPointF p = canvasPointToWidget(handle.position);
        const QRectF shape(p.x() - half, p.y() - half, 2.0 * half, 2.0 * half);
        const bool round =
            handle.kind == LightStart || handle.kind == LightEnd || handle.kind == ParticlePosition;
        auto drawShape = [&] {
            if (round)
                painter.drawEllipse(shape);
            else
                painter.drawRect(shape);
        };
        painter.setBrush(Qt::NoBrush);
        // Each marker is drawn twice: a wide dark outline first, then the coloured shape on top,
        // which keeps it visible on light and dark drawings.
        painter.setPen(pen(kFxOutline, 3.0));
        drawShape();
        painter.setPen(pen(color, 1.5));
        painter.setBrush(lit ? color : kFxMarkerFill);
        drawShape();
    }

    QString text;
    const QRectF label = fxEmitterLabelRect(fx, painter.font(), &text);
    QFont font = painter.font();
    // Size and weight have to match the ones fxEmitterLabelRect measured with, or the text would
    // not fit its box.
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    QPainterPath box;
    box.addRoundedRect(label, 8.0, 8.0, Qt::AbsoluteSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFxLabelFill);
    painter.drawPath(box);
    painter.setPen(kFxLabelText);
    painter.drawText(label, Qt::AlignCenter, text);
    painter.restore();
}

// --- Pressing and dragging ---------------------------------------------------------------------

namespace {

// With these tools a press on a figure takes precedence over position handles and guides in
// fxHandleMousePress.
bool isPoseTool(int tool)
{
    return tool == 0 || tool == 1 || tool == 9 || tool == 10;
}

// With these tools a press that hits no handle or guide leaves the emitter selected.
bool isDrawingTool(int tool)
{
    return tool == 4 || tool == 12 || tool == 13 || tool == 16 || tool == 17;
}

// Sets the key at the frame, replacing one at the same frame, keeping the keys in frame order.
template <typename Key> void setKeyAtFrame(std::vector<Key>& keys, const Key& key)
{
    // At most one key is replaced, in place. Otherwise the key is added and sorted in: 15 set into
    // 0, 10, 20 is first last and then moves between 10 and 20.
    for (Key& k : keys) {
        if (k.frame == key.frame) {
            k = key;
            return;
        }
    }
    keys.push_back(key);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

} // namespace

// Starts a drag for a handle or for the label. From here fxHandleMouseMove feeds applyFxHandleDrag
// until fxHandleMouseRelease ends it. If the emitter is not found nothing has been changed yet,
// and the press is not taken.
bool beginFxHandleDrag(Viewer& viewer, int editFrame, const QPointF& pressed, QMouseEvent* event,
                       const Viewer::FxHandle& handle)
{
    const std::optional<SceneFx> fx =
        findEmitterAtFrame(viewer.director, handle.emitterId, editFrame);
    if (!fx)
        return false;
    viewer.director->setSelectedEmitter(handle.emitterId);
    // Starting from a fresh value keeps anything of an earlier drag, such as its changed flag, out
    // of this one.
    viewer.fxHandleDrag = Viewer::FxHandleDrag{};
    viewer.fxHandleDrag.active = true;
    viewer.fxHandleDrag.emitterId = handle.emitterId;
    viewer.fxHandleDrag.kind = handle.kind;
    // The distance from the pointer to the handle is added back on each move, so the handle does
    // not jump to the pointer. A handle at (100, 50) pressed at (97, 52) gives (3, -2).
    viewer.fxHandleDrag.grabOffset = handle.position - pressed;
    // Two copies: this one stays as it was for the undo step, while dragFx takes each change.
    viewer.fxHandleDrag.dragStartFx = *fx;
    viewer.fxHandleDrag.dragFx = *fx;
    // A ring handle takes its angle from this point while dragging, so it must start at the
    // handle, not at the end of some earlier drag.
    viewer.lastDragPoint = handle.position;
    viewer.setFxHandleCursor(Qt::ClosedHandCursor);
    event->accept();
    viewer.repaintCanvas();
    return true;
}

// Tries the label first, then the handles, then the guides of any emitter. True means the press is
// used up; false lets the current tool have it.
bool Viewer::fxHandleMousePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !fxHandlesInteractive())
        return false;
    const QPointF w = event->position();
    // Two coordinate systems from here on: w in widget pixels for hit tests, p in scene units for
    // the drag.
    const QPointF p = translateClickPos(w - panOffset);
    const int tool = director->currentTool;
    // For other tools a figure under the pointer does not count, so it cannot hold back a handle
    // or a guide.
    const bool figureHit = isPoseTool(tool) && hitTestFigureAt(director, p);
    const int t = director->emitterEditFrame();
    const std::optional<SceneFx> emitter =
        findEmitterAtFrame(director, director->selectedEmitterId, t);
    if (emitter && fxEmitterLabelRect(*emitter, font(), nullptr).contains(w)) {
        // Before any key that holds the emitter there is no key to take the edit, and no handle
        // is offered: the press on the label keeps the selection and moves nothing.
        if (director->findFxKeyframeOwningParticle(emitter->particleEmitterId, t) < 0) {
            event->accept();
            return true;
        }
        // The label grabs the emitter by its position.
        const QPointF loc = emitterLocationAt(*emitter, t);
        const QPointF c(loc.x() * sceneWidth() / 2.0, loc.y() * sceneHeight() / 2.0);
        const int kind = emitter->type == SceneFxLightEffects ? LightStart : ParticlePosition;
        // Both points are the emitter's own position, so the grab offset spans from the label to
        // the emitter and the emitter does not jump under the pointer.
        return beginFxHandleDrag(*this, t, p, event,
                                 FxHandle{emitter->particleEmitterId, kind, c, c});
    }
    const std::vector<FxHandle> handles = collectFxHandles();
    const int hit = fxHandleHitTest(handles, w);
    if (hit >= 0) {
        const FxHandle& handle = handles[static_cast<std::size_t>(hit)];
        // Area, ground and ring handles are taken even over a figure; only the round position
        // handles give way to it.
        const bool positional =
            handle.kind == LightStart || handle.kind == LightEnd || handle.kind == ParticlePosition;
        // A pose tool pressed on a figure keeps the press, even under a position handle.
        if (positional && figureHit)
            return false;
        return beginFxHandleDrag(*this, t, p, event, handle);
    }
    if (!figureHit) {
        const int guide = fxGuideHitTest(w);
        if (guide >= 0) {
            // A guide only selects. The handles show up with the selection, and moving the emitter
            // takes another press.
            director->setSelectedEmitter(guide);
            event->accept();
            repaintCanvas();
            return true;
        }
    }
    // A press on empty canvas drops the selection but is not used up, so the tool still acts on
    // it.
    if (director->selectedEmitterId >= 0 && !isDrawingTool(tool)) {
        director->setSelectedEmitter(-1);
        clearFxHandleCursor();
        hoveredFxHandle = HoveredFxHandle{};
        repaintCanvas();
    }
    return false;
}

// A running drag uses up the move. Hovering only changes the highlight and the cursor and returns
// false, so the tool sees the move as well.
bool Viewer::fxHandleMouseMove(QMouseEvent* event)
{
    const QPointF w = event->position();
    if (fxHandleDrag.active) {
        applyFxHandleDrag(translateClickPos(w - panOffset) + fxHandleDrag.grabOffset);
        event->accept();
        return true;
    }
    // An Energy drag or a segment pick owns the cursor: the effect hover keeps its hands off.
    if (auraHandleDrag.active || auraSegmentPickActive || clipWindowPickActive)
        return false;
    HoveredFxHandle hovered;
    std::optional<Qt::CursorShape> cursorShape;
    // With a button held the pointer is busy with something else, so neither the hover nor its
    // cursor applies.
    if (event->buttons() == Qt::NoButton && fxHandlesInteractive()) {
        const std::vector<FxHandle> handles = collectFxHandles();
        const int hit = fxHandleHitTest(handles, w);
        if (hit >= 0) {
            hovered = {handles[static_cast<std::size_t>(hit)].emitterId,
                       handles[static_cast<std::size_t>(hit)].kind};
            cursorShape = Qt::OpenHandCursor;
        } else if (fxGuideHitTest(w) >= 0) {
            cursorShape = Qt::PointingHandCursor;
        }
    }
    // Repainting on a change alone keeps a plain pointer move from redrawing the canvas each time.
    if (!(hovered == hoveredFxHandle)) {
        hoveredFxHandle = hovered;
        repaintCanvas();
    }
    if (cursorShape)
        setFxHandleCursor(*cursorShape);
    else
        clearFxHandleCursor();
    return false;
}

// Works out the new value from where the handle should be, not from how far it moved since the
// last event, so rounding does not add up. The result goes to the director as a preview; the undo
// step is made on release.
void Viewer::applyFxHandleDrag(const QPointF& target)
{
    lastDragPoint = target;
    SceneFx fx = fxHandleDrag.dragFx;
    const int t = director->emitterEditFrame();
    const double w = sceneWidth();
    const double h = sceneHeight();
    const QPointF loc = emitterLocationAt(fx, t);
    const QPointF end = emitterEndPointAt(fx, t);
    const QPointF c(loc.x() * w / 2.0, loc.y() * h / 2.0);
    // Half the scene, at least 1, so that the divisions below are sound for an empty scene.
    const QPointF half(std::max(w / 2.0, 1.0), std::max(h / 2.0, 1.0));
    const double r0 = std::max(std::min(sceneWidth(), sceneHeight()), 1) / 2.0;
    // Normalised target, held to twice the half scene: in a scene 1920 wide, 480 gives 0.5 and
    // 3000 would give 3.125 but stops at 2.
    const QPointF u(std::clamp(target.x() / half.x(), -2.0, 2.0),
                    std::clamp(target.y() / half.y(), -2.0, 2.0));
    const double fromCentre = std::hypot(target.x() - c.x(), target.y() - c.y());
    // A motion key holds both points, so the one that is not dragged is written too, with its
    // value at this frame. That way a new key does not shift it.
    auto setMotion = [&](const QPointF& start, const QPointF& endPoint) {
        setKeyAtFrame(fx.emitterMotion,
                      EmitterMotionKey{t, start.x(), start.y(), endPoint.x(), endPoint.y()});
    };

    switch (fxHandleDrag.kind) {
    case LightStart:
    case ParticlePosition:
        // With keys present the stored position is not read, so the move has to go into a key at
        // the edit frame.
        if (!fx.emitterMotion.empty()) {
            setMotion(u, end);
        } else if (fx.type == SceneFxLightEffects) {
            fx.lightStartX = u.x();
            fx.lightStartY = u.y();
        } else {
            fx.particlePosX = u.x();
            fx.particlePosY = u.y();
        }
        break;
    case LightEnd:
        if (!fx.emitterMotion.empty()) {
            setMotion(loc, u);
        } else {
            fx.lightEndX = u.x();
            fx.lightEndY = u.y();
        }
        break;
    case ParticleArea: {
        // The area grows evenly around its centre, so the distance counts twice: 240 units from
        // the centre in a scene 1920 wide give 0.25. The size stops at three scenes.
        const double sw =
            std::clamp(2.0 * std::abs(target.x() - c.x()) / std::max(w, 1.0), 0.0, 3.0);
        const double sh =
            std::clamp(2.0 * std::abs(target.y() - c.y()) / std::max(h, 1.0), 0.0, 3.0);
        if (!fx.emitterArea.empty()) {
            setKeyAtFrame(fx.emitterArea, EmitterAreaKey{t, sw, sh});
        } else {
            fx.particleAreaWidth = sw;
            fx.particleAreaHeight = sh;
        }
        break;
    }
    case ParticleGround:
        // The ground height is measured from the scene's origin, not from the emitter, so moving
        // the emitter leaves the ground where it is.
        fx.particleGroundY = std::clamp(target.y() / std::max(h / 2.0, 1.0), -1.5, 1.5);
        break;
    case LightArcRing:
        // The reverse of the sum in collectFxHandles: 270 units with a half side of 540 give 0.5.
        // The lower limit keeps the ring from vanishing.
        fx.lightArcRadius = std::clamp(fromCentre / r0, 0.01, 2.0);
        break;
    case LightPulseRing:
        fx.lightPulseRadius = std::clamp(fromCentre / r0, 0.01, 3.0);
        break;
    case LightOrbRing:
        // In scene units, with no division by the scene's size, just as collectFxHandles reads it.
        fx.lightOrbRadius = std::clamp(fromCentre, 1.0, 600.0);
        break;
    default:
        break;
    }
    // A move that ends on the same value, for example beyond a limit, sends no preview.
    if (fx != fxHandleDrag.dragFx) {
        fxHandleDrag.dragFx = fx;
        fxHandleDrag.changed = true;
        director->previewParticleEmitterEdit(fx);
    }
    // Needed even without a change, since a ring handle follows the pointer round the ring while
    // its radius stays the same.
    repaintCanvas();
}

// Ends the drag and turns its previews into one undo step.
bool Viewer::fxHandleMouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !fxHandleDrag.active)
        return false;
    // Copied out because the drag is cleared before the director is called, so whatever the edit
    // sets off finds no drag in progress.
    const bool changed = fxHandleDrag.changed;
    const SceneFx start = fxHandleDrag.dragStartFx;
    const SceneFx edited = fxHandleDrag.dragFx;
    fxHandleDrag = FxHandleDrag{};
    // A drag brought back to its starting values leaves no undo step; its last preview already
    // showed those values.
    if (changed && edited != start && director) {
        // Back to the state before the drag without undo, so that the one undo record holds
        // the whole drag.
        director->previewParticleEmitterEdit(start);
        director->applyParticleEmitterEdit(edited);
    }
    // The pointer may still be over the lit handle, which then shows the open hand again.
    if (hoveredFxHandle.emitterId >= 0)
        setFxHandleCursor(Qt::OpenHandCursor);
    else
        clearFxHandleCursor();
    event->accept();
    repaintCanvas();
    return true;
}

// The cursor is saved on the first call alone. Going from open to closed hand would otherwise save
// the open hand, and clearFxHandleCursor would bring that back instead of the original.
void Viewer::setFxHandleCursor(Qt::CursorShape shape)
{
    if (!handleCursorSet) {
        handleSavedCursor = cursor();
        handleCursorSet = true;
    }
    setCursor(shape);
}

void Viewer::clearFxHandleCursor()
{
    // Does nothing unless a handle cursor is in place, so a cursor set by something else is left
    // alone.
    if (!handleCursorSet)
        return;
    handleCursorSet = false;
    setCursor(handleSavedCursor);
}

// False during a drag, so Escape cannot take the selection away from under it.
bool Viewer::emitterDeselectableOnEscape() const
{
    return director && !fxHandleDrag.active && director->selectedEmitterId >= 0;
}

// Only answers whether the canvas has a use for the key and changes nothing itself.
bool Viewer::canvasTakesEscape() const
{
    return auraSegmentPickActive || clipWindowPickActive || emitterDeselectableOnEscape();
}

// Does the same clean-up as a press on empty canvas: selection, cursor and hover go together, so
// no highlight stays behind for handles that are gone. The result tells whether the key was used.
bool Viewer::deselectEmitterOnEscape()
{
    if (!emitterDeselectableOnEscape())
        return false;
    director->setSelectedEmitter(-1);
    clearFxHandleCursor();
    hoveredFxHandle = HoveredFxHandle{};
    return true;
}
