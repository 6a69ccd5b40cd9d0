// The editing overlays and head-up displays drawn over the painted frame: the outside-camera
// mask, rubber band, selected segment points, rule of thirds, dots, the tween handle, camera
// frames, the camera tool's controls, status borders and the clip breadcrumb; and the emitter
// gizmos drawn just before the effect handles. Everything is redrawn from the Director's state
// in every paint; nothing here is cached.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "particles/particle_sim.h"
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "viewer/rect_outline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// Marks a point that is not set. Locations equal to it are skipped below, so (-1, -1) cannot be
// used as a real position.
const QPointF kUnsetOverlayPoint(-1.0, -1.0);

// The value of a non-empty key list at a frame.
template <typename Key, typename Value>
Value interpolateEmitterKeys(const std::vector<Key>& keys, int frame, Value (*read)(const Key&))
{
    // The sampling yields one whole key for the frame and the reader picks a pair of numbers from
    // it, so start, end and size all go through the same sampling. An empty list must be handled
    // by the caller.
    return read(sampleEmitterKeys(keys, frame));
}

QPointF motionKeyStart(const EmitterMotionKey& key)
{
    return QPointF(key.startX, key.startY);
}

QPointF motionKeyEnd(const EmitterMotionKey& key)
{
    return QPointF(key.endX, key.endY);
}

QPointF areaKeySize(const EmitterAreaKey& key)
{
    return QPointF(key.width, key.height);
}

// Adds a turn about the middle of the rectangle to the painter's current transform. The centre is
// moved to the origin, turned there and moved back, so it stays in place. Nothing is saved here:
// the caller has to restore the painter or set the transform again.
void rotateAboutCentre(QPainter& painter, const QRectF& rect, double degrees)
{
    const QPointF centre = rect.center();
    painter.translate(centre);
    painter.rotate(degrees);
    painter.translate(-centre);
}

// A path that cannot be loaded gives a null pixmap, which draws nothing.
QPixmap overlayResourcePixmap(const QString& path)
{
    QPixmap pixmap(path);
    return pixmap;
}

} // namespace

// Turns the stored scale value into a zoom factor. Values within about one of zero give exactly
// 1.0. Beyond that the base grows with the value up to 1.0064, reached at 6.4, and is raised to
// the value's size: 3 gives 1.003 cubed, about 1.009, and 100 gives 1.0064 to the power 100, about
// 1.89. A negative value makes the base less than one and so zooms out: -10 gives about 0.904.
double Viewer::cameraZoomForScale(double value)
{
    const double v = std::abs(value);
    return v < 1.00001 ? 1.0 : std::pow(std::min(1.0064, 1.0 + 0.001 * value), v);
}

// The part of the scene the camera covers at a frame, with the offset as its centre. The rotation
// is handed back separately, if asked for, and is not applied to the rectangle; the caller turns
// the painter instead.
QRectF Viewer::cameraFrameRectAt(int frame, double* rotation) const
{
    const Director& d = *director;
    const QPointF offset = d.getCameraOffset(frame, true);
    const double zoom = cameraZoomForScale(d.getCameraScale(frame, true));
    if (rotation)
        *rotation = d.getCameraRotation(frame, true);
    const double w = m_sceneWidth;
    const double h = m_sceneHeight;
    // The exact comparison works because cameraZoomForScale returns the literal 1.0 for small
    // values. Otherwise the size is divided by the zoom: a 1920 by 1080 scene at zoom 2 and offset
    // zero gives a 960 by 540 rectangle starting at (-480, -270).
    if (zoom == 1.0)
        return QRectF(offset.x() - m_sceneWidth / 2, offset.y() - m_sceneHeight / 2, w, h);
    return QRectF(offset.x() - w / (2 * zoom), offset.y() - h / (2 * zoom), w / zoom, h / zoom);
}

// Only the opacity varies: the selected emitter stands out at 240, the others fade to 90 beside
// it, and with no selection they share 170.
QColor Viewer::emitterGizmoColor(bool selected, bool anySelected)
{
    return QColor(220, 255, 0, selected ? 240 : (anySelected ? 90 : 170));
}

// Depth 0 gives "timeline" alone and depth 2 gives "timeline -> clip -> clip", before translation.
QString Viewer::clipBreadcrumbText(int depth)
{
    QStringList parts{tr("timeline")};
    for (int i = 0; i < depth; ++i)
        parts << tr("clip");
    return parts.join(tr(" -> "));
}

// While a clip is being edited the depth is at least 1, even if the stack is empty.
int Viewer::clipEditStackDepth() const
{
    // One entry per open edit, a clip edited inside another included.
    if (!director->editingClip)
        return 0;
    return std::max(1, int(director->clipEditStack.size()));
}

// Copies the Director's drag values into one state. Without a director or a running drag preview
// the default state is returned, and callers must look at its active flag before using the points.
Viewer::TweenHandleState Viewer::tweenHandleState() const
{
    TweenHandleState state;
    if (!director || !director->tweenDragPreview)
        return state;
    const Director& d = *director;
    state.active = true;
    state.previousLocation = d.tweenDragPrevLocation;
    state.nextLocation = d.tweenDragNextLocation;
    state.figureLocation = d.tweenDragFigureLocation;
    state.blend = d.tweenDragBlend;
    return state;
}

// Minus one stands for no selection, and also for no director.
int Viewer::selectedEmitterId() const
{
    return director ? director->selectedEmitterId : -1;
}

int Viewer::figurePivotSegmentId(const Figure& figure) const
{
    // A figure turns about its temporary root while one is set.
    return figure.tempRootSegment;
}

// Draws the handles of light effects and particle emitters at the current draw frame, in scene
// units. It shows nothing during playback, or unless one of the two previews is on. The painter
// state is saved and restored, so the clip and transform set here do not leak out.
void Viewer::drawEmitterGizmos(QPainter& p, const std::vector<SceneFx>& emitters)
{
    if (emitters.empty() || paintPlaying || !(fxPreviewShown || previewFrameShown))
        return;
    const int frame = currentDrawFrame;
    const double w = m_sceneWidth;
    const double h = m_sceneHeight;
    p.save();
    setPainterTransform(p, false);
    const double z = cameraZoom;
    // The same geometry as cameraFrameRectAt, but from the viewer's own camera values rather than
    // the Director's values for a frame.
    const QRectF cameraFrame =
        z == 1.0
            ? QRectF(cameraOffset.x() - w / 2.0, cameraOffset.y() - h / 2.0, w, h)
            : QRectF(cameraOffset.x() - w / (2 * z), cameraOffset.y() - h / (2 * z), w / z, h / z);
    // The clip is an upright rectangle in scene units, so it is set only while the camera is not
    // rotated.
    if (cameraRotation == 0.0 && (paintPlaying || cameraPreviewShown || previewFrameShown))
        p.setClipRect(cameraFrame);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int selected = selectedEmitterId();
    // The test for a selection comes before the id comparison below, so an emitter whose id is -1
    // is not highlighted when nothing is selected.
    for (const SceneFx& fx : emitters) {
        const QColor colour =
            emitterGizmoColor(selected >= 0 && fx.particleEmitterId == selected, selected >= 0);
        QPen solid(colour, 2.0);
        // A cosmetic pen keeps its width in pixels whatever the zoom. The shapes themselves are in
        // scene units and do scale.
        solid.setCosmetic(true);
        QPen dashed = solid;
        dashed.setStyle(Qt::DashLine);
        p.setBrush(Qt::NoBrush);
        if (fx.type == SceneFxLightEffects) {
            QPointF from(fx.lightStartX, fx.lightStartY);
            QPointF to(fx.lightEndX, fx.lightEndY);
            // Motion keys, when there are any, replace both fixed end points. One motion key holds
            // the two ends, so they are sampled from the same list.
            if (!fx.emitterMotion.empty()) {
                from = interpolateEmitterKeys(fx.emitterMotion, frame, motionKeyStart);
                to = interpolateEmitterKeys(fx.emitterMotion, frame, motionKeyEnd);
            }
            const QPointF p0(ParticleSim::resolveAxis(from.x(), w),
                             ParticleSim::resolveAxis(from.y(), h));
            const QPointF p1(ParticleSim::resolveAxis(to.x(), w),
                             ParticleSim::resolveAxis(to.y(), h));
            // The line and the square at the far end appear for modes up to 0, and for mode 1
            // unless its arc is a circle. In the other cases only the round start handle is drawn.
            const bool connector = fx.lightMode <= 0 || (fx.lightMode == 1 && !fx.lightArcCircle);
            if (connector) {
                p.setPen(dashed);
                p.drawLine(p0, p1);
            }
            p.setPen(solid);
            p.drawEllipse(p0, 6.0, 6.0);
            if (connector)
                p.drawRect(QRectF(p1.x() - 5.0, p1.y() - 5.0, 10.0, 10.0));
        } else if (fx.type == SceneFxParticles) {
            QPointF at(fx.particlePosX, fx.particlePosY);
            // A particle emitter has one position, so only the start of its motion keys is used.
            if (!fx.emitterMotion.empty())
                at = interpolateEmitterKeys(fx.emitterMotion, frame, motionKeyStart);
            QPointF size(fx.particleAreaWidth, fx.particleAreaHeight);
            // Size has its own key list, independent of the motion keys: either can be animated
            // while the other stays fixed.
            if (!fx.emitterArea.empty())
                size = interpolateEmitterKeys(fx.emitterArea, frame, areaKeySize);
            const QPointF c(ParticleSim::resolveAxis(at.x(), w),
                            ParticleSim::resolveAxis(at.y(), h));
            // Sizes go through resolveExtent and positions through resolveAxis; the two are not
            // interchangeable. The area is then centred on the resolved position.
            const double aw = ParticleSim::resolveExtent(size.x(), w);
            const double ah = ParticleSim::resolveExtent(size.y(), h);
            p.setPen(dashed);
            p.drawRect(QRectF(c.x() - aw / 2.0, c.y() - ah / 2.0, aw, ah));
            p.setPen(solid);
            p.drawLine(QPointF(c.x() - 12.0, c.y()), QPointF(c.x() + 12.0, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - 12.0), QPointF(c.x(), c.y() + 12.0));
            p.drawEllipse(c, 4.0, 4.0);
            if (fx.particleGroundEnabled) {
                QPen floor(QColor(255, 170, 40, 220), 1.5);
                floor.setCosmetic(true);
                floor.setStyle(Qt::DashDotLine);
                p.setPen(floor);
                // Only the height of the ground is stored. The line runs to 0.75 of the scene
                // width on both sides of zero, a quarter width past each edge of an unzoomed
                // camera frame at offset zero.
                const double y = ParticleSim::resolveAxis(fx.particleGroundY, h);
                p.drawLine(QPointF(-0.75 * w, y), QPointF(0.75 * w, y));
            }
        }
    }
    p.restore();
}

// A depth below 2 draws nothing, so editing a single clip shows no badge; it appears once a clip
// is opened inside another.
void Viewer::drawClipBreadcrumb(QPainter& p, int depth)
{
    if (depth < 2)
        return;
    const QString text = clipBreadcrumbText(depth);
    p.save();
    // The badge is laid out in widget pixels, so the scene transform and any clip are dropped
    // until the restore.
    p.resetTransform();
    p.setClipping(false);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const double tw = metrics.horizontalAdvance(text);
    const double fh = metrics.height();
    // The text gets 10 pixels of room at each side and 4 above and below. Truncating the left edge
    // puts it on a whole pixel: a 140 wide text in an 800 wide widget starts its badge at 320.
    const QRectF badge(int((widgetWidth - tw - 20) / 2), 8, tw + 20, fh + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 35, 35, 210));
    p.drawRoundedRect(badge, 6, 6);
    p.setPen(QColor(240, 240, 240));
    p.drawText(badge, Qt::AlignCenter, text);
    p.restore();
}

// The steps paint in order, so later ones lie over earlier ones. Those inside the block for a
// stopped viewer are skipped during playback, while the physics readout, the session borders and
// the steps after them still run. A director must exist.
void Viewer::drawOverlayPass(QPainter& p)
{
    Director& d = *director;
    const int frame = currentDrawFrame;
    const QRectF camera = cameraRect();
    const int tool = d.currentTool;
    const bool playing = paintPlaying;
    // True only if the overlay exists, which is why the capture step near the end can use the
    // pointer without asking again.
    const bool liveViewReplacesLayer =
        stopMotionOverlay && stopMotionOverlay->replacesStopMotionLayer(paintPlaying);
    const auto sceneTransform = [&] { setPainterTransform(p, false); };

    // 1. What the camera does not see is darkened.
    if (!liveViewReplacesLayer && !d.editingClip && !d.characterWorkspaceActive &&
        (d.overlaysVisible || playing || previewFrameShown)) {
        p.setClipping(false);
        sceneTransform();
        // The mask is solid in playback and preview, as in the final picture, and translucent
        // while editing so that things outside the frame stay visible.
        p.setOpacity(playing || previewFrameShown ? 1.0 : 0.6);
        if (cameraRotation != 0.0)
            rotateAboutCentre(p, camera, cameraRotation);
        const QColor mask(20, 20, 20);
        // The upper and lower bands span the full width and the side bands are only as high as the
        // camera frame, so the four do not overlap. At 0.6 opacity an overlap would show as a
        // darker patch.
        p.fillRect(QRectF(-4000.0, camera.top() - 4000.0, 8000.0, 4000.0), mask);
        p.fillRect(QRectF(-4000.0, camera.bottom(), 8000.0, 4000.0), mask);
        p.fillRect(QRectF(camera.left() - 4000.0, camera.top(), 4000.0, camera.height()), mask);
        p.fillRect(QRectF(camera.right(), camera.top(), 4000.0, camera.height()), mask);
        // Takes off the camera rotation, which would otherwise turn everything drawn after it.
        sceneTransform();
        p.setOpacity(1.0);
    }

    if (!playing) {
        // Set again because the mask step, which also sets it, may have been skipped.
        sceneTransform();
        // The current key's frame, when the current layer has one there; the selection lookups
        // below find nothing without it.
        const Frame* keyFrame = d.currentKeyframeFrame();

        // 4. Rubber band of a selection drag on empty canvas.
        const bool bandTool = tool == kIkTool || tool == 10 || tool == kMoveTool ||
                              (tool == kEditTool && d.editSelectionMode != 2);
        // The band needs a drag that has begun and has moved away from the press point.
        // Normalizing gives a proper rectangle when the drag goes up or to the left.
        if (bandTool && d.selectedFigures.empty() && d.lastDragPoint != kUnsetOverlayPoint &&
            d.lastDragPoint != d.pressPoint) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(d.pressPoint, d.lastDragPoint).normalized());
        }

        // 5. Selected segments: a diamond where the segment shows a clip, else a dot.
        const std::vector<std::pair<int, int>> selection = d.selectedSegments;
        if (!(tool == kEditTool && d.editSelectionMode == 2)) {
            for (const auto& [figureId, segmentId] : selection) {
                // A segment without a location on this frame is left out.
                const QPointF at = d.getSegmentLocation(d.currentFrame, figureId, segmentId);
                if (at == kUnsetOverlayPoint)
                    continue;
                // Without a key frame or a matching figure the index stays -1, which keeps the
                // segment list from being read and makes the point a plain dot.
                const Figure* figure = keyFrame ? keyFrame->findFigure(figureId) : nullptr;
                const int index = figure ? figure->getSegmentPosition(segmentId) : -1;
                const bool showsClip =
                    index >= 0 && figure->segments[std::size_t(index)].segGroupId != -1;
                (showsClip ? selectedClipDiamonds : selectedSegmentDots).push_back(at);
            }
        }

        // 6. The segments that move together with the selected one.
        if (d.selectedSegment >= 0 && !d.selectedFigures.empty() && keyFrame) {
            // The group is looked up in the first selected figure only.
            if (const Figure* figure = keyFrame->findFigure(d.selectedFigures.front())) {
                if (const auto group = figure->findCoMoveGroup(d.selectedSegment)) {
                    for (int segmentId : *group) {
                        const QPointF at =
                            d.getSegmentLocation(d.currentFrame, figure->id, segmentId);
                        if (at != kUnsetOverlayPoint)
                            selectedSegmentDots.push_back(at);
                    }
                }
            }
        }

        // 7. Rule of thirds over the camera frame.
        if (!d.editingClip && d.ruleOfThirds) {
            // The guide lines turn with the camera frame, and the scene transform is set again
            // after them.
            if (cameraRotation != 0.0)
                rotateAboutCentre(p, camera, cameraRotation);
            const int left = int(camera.left());
            const int right = int(camera.left() + camera.width());
            const int top = int(camera.top());
            const int bottom = int(camera.top() + camera.height());
            // For a frame from -960 to 960 and -540 to 540 the lines fall at x = -320 and 320 and
            // at y = -180 and 180.
            const int y1 = int(camera.top() + camera.height() / 3);
            const int y2 = int(camera.top() + 2 * camera.height() / 3);
            const int x1 = int(camera.left() + camera.width() / 3);
            const int x2 = int(camera.left() + 2 * camera.width() / 3);
            // Each line is drawn in white and again in black one unit further on, so it shows on
            // both light and dark pictures.
            for (int shift = 0; shift < 2; ++shift) {
                p.setPen(shift == 0 ? QColor(255, 255, 255, 100) : QColor(0, 0, 0, 100));
                p.drawLine(left, y1 + shift, right, y1 + shift);
                p.drawLine(left, y2 + shift, right, y2 + shift);
                p.drawLine(x1 + shift, top, x1 + shift, bottom);
                p.drawLine(x2 + shift, top, x2 + shift, bottom);
            }
            sceneTransform();
        }

        // 8. Dots, the bind overlay, clip swap dots and skin pose guides.
        if (!previewFrameShown && !d.scrubbing) {
            // The active layer may be out of range; it is checked before the Director is asked
            // about it.
            const bool layerKnown = d.activeLayer >= 0 && d.activeLayer < int(d.layers.size());
            // On a key as the Director places the playhead: a clip-only change (a picture swap,
            // a lip-sync key) on an in-between frame leaves the frame in between.
            bool onKey = false;
            if (layerKnown) {
                const auto [base, offset] = d.getBaseFrameAndOffset(frame, d.activeLayer, true);
                onKey = base >= 0 && offset == 0;
            }
            // A tween bridge counts as a key here, so the dots stay available on an in-between
            // frame.
            const bool keyOrBridge = onKey || d.tweenBridgeMode;
            if (keyOrBridge && tool != kClipHandlesTool) {
                if (tool == 20)
                    drawSkinBindOverlay(p);
                else
                    drawDots(p);
            } else if (clipSwapSelectMode()) {
                // Under the condition that collects and hit-tests the dots.
                drawClipSwapDots(p);
            }
            if (keyOrBridge && d.showDots &&
                (tool == kMoveTool || tool == kEditTool || tool == kIkTool))
                drawSkinPoseGuides(p);
            sceneTransform();
        }

        // 9. The tween tool's handle.
        const TweenHandleState tween = tweenHandleState();
        if (tool == 10 && tween.active) {
            const QPointF a = tween.previousLocation;
            const QPointF b = tween.nextLocation;
            const QPointF m = tween.figureLocation;
            const double v = tween.blend;
            p.setPen(QPen(QColor(255, 255, 255, 130), 2.0));
            p.drawLine(a, b);
            // A negative blend leans towards the previous location in blue, a positive one towards
            // the next in green. At exactly zero no coloured line is drawn and the handle is
            // green.
            const QColor towards = v < 0.0 ? QColor(80, 160, 255, 230) : QColor(100, 220, 120, 230);
            p.setPen(QPen(towards, 3.0));
            if (v < 0.0)
                p.drawLine(m, a);
            else if (v > 0.0)
                p.drawLine(m, b);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 210));
            p.drawEllipse(a, 4.0, 4.0);
            p.drawEllipse(b, 4.0, 4.0);
            p.setBrush(towards);
            // The handle grows with the strength of the blend, from 5 at zero through 6.5 at one
            // half to 8 at one, and no further beyond that.
            const double radius = 3.0 * std::min(std::abs(v), 1.0) + 5.0;
            p.drawEllipse(m, radius, radius);
            p.setBrush(Qt::NoBrush);
        }

        // 10. Camera frames: the previous frame's with the camera tool, then the current one.
        if (!d.characterWorkspaceActive && !d.editingClip && !cameraPreviewShown &&
            !previewFrameShown) {
            // Frame 0 has no predecessor, so the grey frame starts at frame 1. It uses the
            // rotation of its own frame, not the current one.
            if (frame > 0 && tool == kCameraTool && d.previousOnionSkin) {
                double rotation = 0.0;
                const QRectF previous = cameraFrameRectAt(frame - 1, &rotation);
                p.save();
                if (rotation != 0.0)
                    rotateAboutCentre(p, previous, rotation);
                p.setPen(QPen(Qt::gray, 2.0));
                p.setBrush(Qt::NoBrush);
                p.drawRect(previous);
                p.restore();
            }
            p.save();
            // The frame is only a faint hint unless the camera tool is active.
            p.setOpacity(tool == kCameraTool ? 1.0 : 0.2);
            if (cameraRotation != 0.0)
                rotateAboutCentre(p, camera, cameraRotation);
            p.setPen(QPen(Qt::red, 2.0));
            p.setBrush(Qt::NoBrush);
            drawRectOutline(p, camera);
            p.restore();
            p.setOpacity(1.0);
        }
    }

    // 12. The camera tool's controls at the bottom of the canvas.
    if (!d.editingClip && !playing && tool == kCameraTool) {
        p.save();
        // From here the panel is in widget pixels. Its rectangles are stored in members and
        // refreshed on every paint, so they follow the size of the widget.
        p.resetTransform();
        const int cx = widgetWidth / 2;
        const int h = widgetHeight;
        cameraControlsRect = QRectF(cx - 220, h - 80, 460, 61);
        p.setPen(Qt::black);
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(cameraControlsRect, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::lightGray);
        p.drawRoundedRect(QRectF(cx - 180, h - 67, 360, 8), 5, 5);
        p.drawRoundedRect(QRectF(cx - 180, h - 40, 360, 8), 5, 5);
        // Both tracks run from cx - 180 for 360 pixels, and a handle is 8 wide, so its middle sits
        // 4 past its left edge. Scale 0 is the left end and 360 the right; rotation 0 is the
        // middle and -180 and 180 are the ends. With cx at 400, a scale value of 90 centres its
        // handle on 310.
        cameraScaleHandleRect = QRectF(cx - 184 + cameraScaleValue, h - 73, 8, 20);
        cameraRotateHandleRect = QRectF(cx - 4 + cameraRotation, h - 46, 8, 20);
        p.setPen(Qt::black);
        p.setBrush(Qt::darkGray);
        p.drawRoundedRect(cameraScaleHandleRect, 3, 3);
        p.drawRoundedRect(cameraRotateHandleRect, 3, 3);
        p.setPen(Qt::NoPen);
        resetCameraScaleRect = QRect(cx - 210, h - 73, 20, 20);
        resetCameraRotationRect = QRect(cx - 210, h - 46, 20, 20);
        // The two pictures are loaded the first time the panel is drawn and then shared by all
        // later paints.
        static const QPixmap resetKnob =
            overlayResourcePixmap(QStringLiteral(":/Resources/brush_reset.svg"));
        static const QPixmap resetCamera =
            overlayResourcePixmap(QStringLiteral(":/Resources/camera.svg"));
        p.drawPixmap(resetCameraScaleRect, resetKnob);
        p.drawPixmap(resetCameraRotationRect, resetKnob);
        // A QRect built from two points includes both corners, so this is 42 by 42 pixels; the
        // hover background leaves 2 pixels around it.
        resetCameraRect = QRect(QPoint(cx + 190, h - 70), QPoint(cx + 231, h - 29));
        if (cameraResetHovered) {
            p.setBrush(QColor(40, 40, 40));
            p.drawRoundedRect(QRectF(cx + 188, h - 72, 46, 46), 5, 5);
        }
        p.drawPixmap(resetCameraRect, resetCamera);
        p.restore();
    }

    // 13. The live physics readout.
    if (d.showLivePhysicsDebug) {
        p.save();
        p.resetTransform();
        // The minimums keep the text area at 100 by 80 pixels or more in a tiny widget, where the
        // corners would otherwise cross.
        const int right = std::max(widgetWidth, 116);
        const int bottom = std::max(widgetHeight, 96);
        p.fillRect(QRect(QPoint(4, 4), QPoint(right - 5, bottom - 5)), QColor(0, 0, 0, 185));
        p.setPen(QColor(210, 255, 210));
        QFont font = p.font();
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(12);
        p.setFont(font);
        p.drawText(QRect(QPoint(8, 8), QPoint(right - 9, bottom - 9)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   d.formatLivePhysicsDebugText(frame));
        p.restore();
    }

    // 14. Borders that say a live session runs.
    {
        p.save();
        p.resetTransform();
        p.setBrush(Qt::NoBrush);
        const QRect outer(QPoint(1, 1), QPoint(widgetWidth - 3, widgetHeight - 3));
        if (d.livePhysicsEnabled) {
            p.setPen(QPen(QColor(255, 140, 0), 3));
            p.drawRect(outer);
        }
        if (d.liveDynamicsActive) {
            p.setPen(QPen(QColor(0, 220, 220), 3));
            // With live physics on as well, this border moves 4 pixels inwards so that both
            // colours can be seen.
            p.drawRect(d.livePhysicsEnabled
                           ? QRect(QPoint(5, 5), QPoint(widgetWidth - 7, widgetHeight - 7))
                           : outer);
        }
        if (d.multiStrokeFigureId != -1) {
            p.setPen(QPen(QColor(168, 108, 228, 200), 2));
            p.drawRect(outer);
        }
        p.restore();
    }

    // 15. The motion path editor, in scene units and unclipped.
    paintMotionPaths(p);

    // 16. The capture head-up display over the first visible stop-motion layer.
    if (liveViewReplacesLayer) {
        // The loop stops at the first visible layer with role 1, so the display is painted at most
        // once.
        for (int i = 0; i < int(d.layers.size()); ++i) {
            if (d.layers[std::size_t(i)].role != 1 || !d.getLayerVisible(i))
                continue;
            sceneTransform();
            stopMotionOverlay->paintCaptureHud(p, camera, size());
            break;
        }
    }

    // 17. Where the clip being edited sits in the clip stack.
    if (d.editingClip)
        drawClipBreadcrumb(p, clipEditStackDepth());
}

// Does nothing without a motion path viewport. The scene transform and the removed clip last only
// for its paint call, and the caller's painter state comes back afterwards.
void Viewer::paintMotionPaths(QPainter& painter)
{
    if (!motionPathViewport)
        return;
    painter.save();
    setPainterTransform(painter, false);
    painter.setClipping(false);
    motionPathViewport->paint(painter);
    painter.restore();
}
