/*
 * Draws the active layer's keyframes as a horizontal strip of thumbnails and turns pointer, wheel
 * and key input on it into calls on Director. Three numberings meet here: a key's position in the
 * layer, its absolute frame, and its visual slot, which runs one ahead of the position from the
 * stop-motion camera's slot onward. A press arms a drag, moves update its target or value, and the
 * release applies it, except that play ranges and scrubbing take effect while the pointer moves.
 * Painting and hit-testing share cellWidth, so a change to the drawn geometry has to be repeated
 * in the press tests.
 */
#include "timeline/frame_viewer.h"
#include "timeline/physics_marker_paint.h"

#include "capture/stop_motion.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/clipboard.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/frame_command_menus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Space before the first cell and between cells. Hit-testing subtracts it before dividing by the
// pitch, and paintEvent repeats it as a literal 10 when it places the camera picture, so both must
// change together.
constexpr int kStripGap = 10;

// Integer widget coordinates from an event position, halves away from zero.
QPoint stripEventPoint(const QPointF& p)
{
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

// The selection is a list of absolute frames, so a key position has to be converted before it is
// passed here.
bool stripFrameSelected(const Director& d, int frame)
{
    return std::find(d.selectedFrames.begin(), d.selectedFrames.end(), frame) !=
           d.selectedFrames.end();
}

// The absolute frame of the active layer's key at a strip position. Director's camera and sound
// calls read a value that is one of the layer's key frames as that frame and any other value as a
// position, so a position is right only while the keys are consecutive: the strip passes frames.
int stripKeyFrameAt(const Director& d, int index)
{
    return d.keyframeAbsFromSeqIndex(d.activeLayer, index);
}

// Whether the camera key on this absolute frame tweens into the next one.
bool stripCameraTweensAt(const Director& d, int frame)
{
    // A frame without a camera key answers false, and so does a key whose tweenType is 0.
    const auto it = d.sceneKeys.cameraKeys.find(frame);
    return it != d.sceneKeys.cameraKeys.end() && it->second.tweenType != 0;
}

// The icon is scaled into a 12 by 12 box, the size the press tests in mousePressEvent use for the
// sound and camera icons. A resource that does not load draws nothing.
void drawStripIcon(QPainter& p, const char* path, QPoint topLeft)
{
    QSvgRenderer svg{QString::fromLatin1(path)};
    if (!svg.isValid())
        return;
    svg.render(&p, QRectF(topLeft, QSizeF(12, 12)));
}

} // namespace

// Each connection names this widget as its context, so Qt drops it when the widget is destroyed,
// although the singletons that send the signals may live on.
FrameViewer::FrameViewer(QScrollArea* area) : QWidget(area), scrollArea(area)
{
    setObjectName(QStringLiteral("filmStripFrames"));
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(kStripHeight);
    // Without a scroll area the strip starts at width 0; updateSize sets the real width later.
    setFixedWidth(std::max(area ? area->width() : 0, 0));
    setFocusPolicy(Qt::StrongFocus);
    // Needed for move events with no button held: the resize cursor over the range handles and the
    // detection of a lost left release both depend on them.
    setMouseTracking(true);
    setAccessibleName(tr("Frame timeline"));
    setAccessibleDescription(
        tr("Timeline showing frame thumbnails, selection, and playback position."));
    director = &Director::instance();
    auto& session = StopMotionSession::instance();
    // The signals' arguments are ignored, because the handler reads the current state again from
    // the session; all four signals can therefore share it.
    connect(&session, &StopMotionSession::cameraAtChanged, this,
            [this](int) { onStopMotionChanged(); });
    connect(&session, &StopMotionSession::workspaceActiveChanged, this,
            [this](bool) { onStopMotionChanged(); });
    connect(&StopMotion::instance(), &StopMotion::liveViewChanged, this,
            [this](bool) { onStopMotionChanged(); });
    connect(&StopMotion::instance(), &StopMotion::liveViewStopped, this,
            [this] { onStopMotionChanged(); });
}

// The size comes first: the camera's slot adds one cell, and the strip has to be wide enough
// before it can be scrolled to that slot.
void FrameViewer::onStopMotionChanged()
{
    updateSize();
    const int c = stopMotionCameraStripIndex();
    if (c >= 0)
        ensureVisualIndexVisible(c);
    update();
}

// Counts keys, not frames: in-betweens are not included. An active layer index outside the layer
// list counts as an empty strip, which lets callers test for 0 alone.
int FrameViewer::activeStripKeyframeCount() const
{
    const int layer = director->activeLayer;
    if (layer < 0 || layer >= static_cast<int>(director->layers.size()))
        return 0;
    return static_cast<int>(director->layers[static_cast<std::size_t>(layer)].frames.size());
}

// Visual slot of the capture camera, or -1 when it has none: the workspace and the live view must
// both be on, and the stop-motion layer must be the active one.
int FrameViewer::stopMotionCameraStripIndex() const
{
    const auto& session = StopMotionSession::instance();
    if (!session.isWorkspaceActive() || !session.isLiveViewActive())
        return -1;
    int stopMotionLayer = -1;
    for (std::size_t i = 0; i < director->layers.size(); ++i) {
        // The first layer with role 1 is taken; a later one with the same role is not looked at.
        if (director->layers[i].role == 1) {
            stopMotionLayer = static_cast<int>(i);
            break;
        }
    }
    if (stopMotionLayer < 0 || stopMotionLayer != director->activeLayer)
        return -1;
    const auto& frames = director->layers[static_cast<std::size_t>(stopMotionLayer)].frames;
    const int camera = session.cameraAtAbs();
    // The slot equals the number of keys before the camera's frame. With keys on 1, 5 and 9 and
    // the camera at 6 it is 2, so key 9 is drawn in slot 3. With the camera at 5 it is 1, ahead of
    // the key on that same frame.
    return static_cast<int>(std::distance(frames.begin(), frames.lower_bound(camera)));
}

// Gives a slot that counts the camera's cell and has no upper limit, so callers must check it
// against the key count. At a pitch of 74, x = 160 gives (160 - 10) / 74 = 2. It is -1 while no
// cell width is known.
int FrameViewer::visualStripIndexAtX(int x) const
{
    if (cellWidth <= 0)
        return -1;
    return std::max((x - kStripGap) / getOneFrameWidth(), 0);
}

// Gives the position of the key nearest to x, held within the layer, or -1 when the layer has no
// keys. Drags rely on this to keep a target when the pointer leaves either end of the strip.
int FrameViewer::clampFrameIndex(int x) const
{
    const int count = activeStripKeyframeCount();
    if (count <= 0)
        return -1;
    const int raw = (x - kStripGap) / getOneFrameWidth();
    int v = std::max(raw, 0);
    const int c = stopMotionCameraStripIndex();
    // Slots after the camera's map back by one, and the camera's own slot stands for the key that
    // follows it. With 5 keys and the camera in slot 2, slots 2 and 3 both give key 2 and slot 4
    // gives key 3. A camera behind the last key gives that last key.
    if (c >= 0) {
        if (v == c)
            v = std::min(v, count - 1);
        else if (raw > c)
            --v;
    }
    return std::clamp(v, 0, count - 1);
}

// Stricter than clampFrameIndex while the camera is shown: a press past the last key then gives -1
// instead of the last key. With 3 keys and the camera in slot 1, slot 3 gives key 2 and slot 4
// gives -1. Without the camera, the press is clamped.
int FrameViewer::keyIndexUnderPress(int x) const
{
    const int count = activeStripKeyframeCount();
    const int v = visualStripIndexAtX(x);
    const int c = stopMotionCameraStripIndex();
    if (v >= 0 && c >= 0) {
        const int e = v > c ? v - 1 : v;
        return (count == 0 || e >= count) ? -1 : e;
    }
    return count == 0 ? -1 : clampFrameIndex(x);
}

// While this holds, the sound, camera and tween handles are neither painted nor hit, and the
// context menu leaves out its camera key commands. Painting and pressing must test the same
// condition, or hidden handles would react.
bool FrameViewer::restricted() const
{
    return director->editingClip || director->characterWorkspaceActive;
}

namespace {

// Keyframe index of a play-range end: the ends are stored as key positions of the active layer,
// kept on the strip.
int stripRangeIndex(int value, int count)
{
    // std::clamp needs an upper bound that is not below the lower one, hence the max for an empty
    // layer. A stored end of 12 on a layer with 5 keys becomes 4.
    return std::clamp(value, 0, std::max(count, 1) - 1);
}

} // namespace

// Left edge of the first cell in the play range. A result of -1 means there is no range, which
// callers detect with a test for xs >= 0.
int FrameViewer::rangeStartX() const
{
    const int start = director->playRangeStart;
    const int end = director->playRangeEnd;
    if (start < 0 || end < start)
        return -1;
    return kStripGap + stripRangeIndex(start, activeStripKeyframeCount()) * getOneFrameWidth();
}

// Right edge of the last cell in the range, without the gap after it. With 64-pixel cells at a
// pitch of 74, a range of 1 to 3 runs from 10 + 74 = 84 to 10 + 222 + 64 = 296.
int FrameViewer::rangeEndX() const
{
    const int start = director->playRangeStart;
    const int end = director->playRangeEnd;
    if (start < 0 || end < start)
        return -1;
    return kStripGap + stripRangeIndex(end, activeStripKeyframeCount()) * getOneFrameWidth() +
           cellWidth;
}

// When the playhead stands at the camera it takes the camera's slot; otherwise its key's slot is
// used, moved by one if the key sits at or behind the camera.
int FrameViewer::currentFrameX() const
{
    const int k = director->keyframeSeqIndexFromAbs(director->activeLayer, director->currentFrame);
    int slot = k;
    const int c = stopMotionCameraStripIndex();
    if (c >= 0) {
        if (StopMotionSession::instance().isPlayheadAtCamera())
            slot = c;
        else
            slot = k >= c ? k + 1 : k;
    }
    return index2x(slot);
}

void FrameViewer::updateSize()
{
    const int count = activeStripKeyframeCount();
    const int slotCount = count + (stopMotionCameraStripIndex() >= 0 ? 1 : 0);
    // The strip is made at least as wide as its parent, so that a short layer still fills the
    // visible area and takes the mouse there.
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    if (slotCount <= 0) {
        setFixedWidth(parentWidth);
        return;
    }
    // Reset first, so that a layer with narrow thumbnails does not keep the width of the layer
    // shown before. The first key's thumbnail then decides for all cells, and a missing one leaves
    // 64.
    cellWidth = 64;
    if (count > 0) {
        const QPixmap first = director->getThumbnail(0);
        if (!first.isNull() && first.width() >= 65)
            cellWidth = first.width();
    }
    // With 3 keys, no camera and a first thumbnail 120 wide, this is 130 * 3 + 10 = 400, or the
    // parent's width if that is larger.
    setFixedWidth(std::max((cellWidth + kStripGap) * slotCount + kStripGap, parentWidth));
    setFixedHeight(kStripHeight);
}

// Takes a key position and scrolls its slot into view. While the playhead is at the camera, the
// camera's slot is shown whatever the index. Negative results are ignored, so -1 from
// clampFrameIndex may be passed in.
void FrameViewer::showFrame(int index)
{
    int target = index;
    const int c = stopMotionCameraStripIndex();
    if (c >= 0) {
        if (StopMotionSession::instance().isPlayheadAtCamera())
            target = c;
        else
            target = index >= c ? index + 1 : index;
    }
    if (target < 0)
        return;
    ensureVisualIndexVisible(target);
}

void FrameViewer::ensureVisualIndexVisible(int v)
{
    if (v < 0)
        return;
    const int pitch = getOneFrameWidth();
    const int centre = v * pitch + pitch / 2;
    // The slot may lie beyond the current width if the strip has not been resized yet. The scroll
    // range follows the widget's size, so the strip is widened before it is scrolled.
    if (width() < centre)
        setFixedWidth(centre + pitch / 2);
    // A margin of half a pitch on each side of the centre brings the whole slot into view, not
    // just its middle.
    if (scrollArea)
        scrollArea->ensureVisible(centre, 40, pitch / 2, 20);
}

// True if any part of the key's slot is inside the viewport; a slot that merely touches an edge
// does not count. Without a scroll area the whole widget counts as visible.
bool FrameViewer::showsKey(int sequenceIndex) const
{
    if (sequenceIndex < 0)
        return false;
    const int c = stopMotionCameraStripIndex();
    const int slot = c >= 0 && sequenceIndex >= c ? sequenceIndex + 1 : sequenceIndex;
    int left = 0;
    int right = width();
    if (scrollArea && scrollArea->viewport()) {
        left = scrollArea->horizontalScrollBar()->value();
        right = left + scrollArea->viewport()->width();
    }
    const int x = index2x(slot);
    return x < right && x + getOneFrameWidth() > left;
}

void FrameViewer::newImage()
{
    // The first thumbnail sets the cell width, so a new picture can change the size of the whole
    // strip and not just one cell.
    updateSize();
    update();
}

// Pointer position in strip coordinates, read from the cursor and not from an event: after
// autoScrollForDrag has moved the strip, the event's position is out of date. A pointer at 30 in
// the viewport with the bar at 500 gives 530.
int FrameViewer::cursorContentX() const
{
    if (!scrollArea)
        return mapFromGlobal(QCursor::pos()).x();
    return scrollArea->viewport()->mapFromGlobal(QCursor::pos()).x() +
           scrollArea->horizontalScrollBar()->value();
}

void FrameViewer::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int H = height();
    const int W = width();
    const int count = activeStripKeyframeCount();
    QPixmap first;
    if (count > 0) {
        first = director->getThumbnail(0);
        thumbnailWidth = first.width();
        // The same rule as in updateSize, repeated because the thumbnail may have changed since
        // then. Later presses are tested against the width stored here.
        cellWidth = std::max(first.width(), 64);
    } else {
        cellWidth = std::max(cellWidth, 64);
        thumbnailWidth = cellWidth;
    }
    const QRect exposed = event->rect();
    // Slots outside the exposed rectangle are skipped further down, so a partial repaint does not
    // fetch the thumbnails of the whole layer.
    const int firstSlot = x2index(exposed.left());
    const int lastSlot = x2index(exposed.right() + 1);

    p.fillRect(exposed, QColor(20, 20, 20));
    p.fillRect(QRect(0, 0, W, kBandHeight), QColor(30, 30, 30));
    p.setPen(QColor(55, 55, 55));
    p.drawLine(0, 21, W, 21);

    const int start = director->playRangeStart;
    const int end = director->playRangeEnd;
    if (start >= 0 && end >= start && cellWidth > 0) {
        const int xs = rangeStartX();
        const int xe = rangeEndX();
        // A QRect built from two points includes the second one, so xe - 1 makes the tint end on
        // the last pixel of the last cell.
        p.fillRect(QRect(QPoint(xs, 0), QPoint(xe - 1, 17)), QColor(255, 140, 0, 55));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 30, 210));
        // Each handle is 10 pixels wide and centred on its end of the range; the mouse handlers
        // accept 7 pixels to either side.
        p.drawRoundedRect(QRect(xs - 5, 1, 10, 16), 3, 3);
        p.drawRoundedRect(QRect(xe - 5, 1, 10, 16), 3, 3);
        p.setBrush(Qt::NoBrush);
    }

    const QPen stemPen(QColor(0, 128, 128), 1);
    const bool playing = director->playing;
    const int c = stopMotionCameraStripIndex();
    if (count > 0) {
        const int h = first.height();
        if (thumbnailWidth <= 0 || h <= 0)
            return;
        const int layer = director->activeLayer;
        const int lastSelected =
            director->selectedFrames.empty()
                ? -1
                : director->keyframeSeqIndexFromAbs(layer, director->selectedFrames.back());
        const int yt = kBandHeight + h + 12;
        bool thumbnailsOwed = false;
        for (int n = 0; n < count; ++n) {
            // n is the key's position and v the slot it is drawn in. Everything asked of Director
            // uses n or F, while v serves for coordinates and the exposure test.
            const int v = (c >= 0 && n >= c) ? n + 1 : n;
            if (v < firstSlot || v > lastSlot)
                continue;
            const int xv = index2x(v) + cellGap;
            // Thumbnails, sound files and flag markers are asked for by position n; camera keys,
            // physics markers and in-betweens by absolute frame F. Both are plain ints, so the
            // compiler will not notice a mix-up.
            const int F = director->keyframeAbsFromSeqIndex(layer, n);
            thumbnailsOwed = thumbnailsOwed || director->thumbnailPending(F);
            const int R = xv + cellWidth;
            const bool selected = !playing && stripFrameSelected(*director, F);
            if (selected)
                p.fillRect(QRect(xv, kBandHeight, cellWidth, H - kBandHeight), QColor(80, 80, 80));
            if (!playing && dragFrames && n == dropIndex) {
                const int half = cellWidth / 2;
                // The bar shows the side of the cell the frames will land on: the right half for a
                // key behind the selection, where dropDestination aims one position further, and
                // the left half otherwise.
                const int x0 = n > lastSelected ? xv + half : xv;
                p.fillRect(QRect(x0, kBandHeight, half, H - kBandHeight), QColor(180, 30, 180));
            }
            const QPixmap thumb = director->getThumbnail(n);
            // Centres a thumbnail narrower than its cell: 48 pixels in a cell of 64 start 8 pixels
            // in.
            const int tx = xv + (cellWidth > thumbnailWidth ? (cellWidth - thumbnailWidth) / 2 : 0);
            if (!thumb.isNull())
                p.drawPixmap(QRect(tx, kBandHeight, thumbnailWidth, h), thumb, first.rect());
            p.setPen(Qt::white);
            // The label is the key's position counted from 1, not its absolute frame.
            p.drawText(QPoint(xv + 5, yt), QString::number(n + 1));

            if (!restricted()) {
                const int iconY = kBandHeight + h + 2;
                if (!director->getSoundFile(n).isEmpty()) {
                    drawStripIcon(p, ":/Resources/sound.svg", {R - 48, iconY});
                    if (!playing && dragSound && n == dropIndex)
                        drawStripIcon(p, ":/Resources/yellow_sound.svg", {R - 48, iconY});
                }
                if (director->getCameraSet(F)) {
                    drawStripIcon(p, ":/Resources/smallCamera.svg", {R - 32, iconY});
                    if (!playing && dragCamera && n == dropIndex)
                        drawStripIcon(p, ":/Resources/yellowSmallCamera.svg", {R - 32, iconY});
                }
                p.setPen(Qt::green);
                if (director->getCameraSet(F) && director->getTweenCamera(F)) {
                    p.drawLine(xv, 17, R, 17);
                } else {
                    // Between two camera keys whose earlier one tweens. The camera queries take
                    // absolute frames, so the key's own frame is asked, not its position.
                    const int prev = director->getPreviousCameraFrame(F);
                    const int next = director->getNextCameraFrame(F);
                    // Starting 9 pixels to the left bridges the gap to the cell before, so the
                    // line looks continuous across the keys between the two camera keys.
                    if (prev != -1 && next != -1 && stripCameraTweensAt(*director, prev))
                        p.drawLine(xv - 9, 17, R, 17);
                }
            }

            if (director->getMarkerSet(n)) {
                QPainterPath flag;
                flag.moveTo(xv + 5, 22);
                flag.lineTo(xv + 15, 22);
                flag.lineTo(xv + 15, 36);
                flag.lineTo(xv + 10, 32);
                flag.lineTo(xv + 5, 36);
                flag.closeSubpath();
                p.setPen(Qt::black);
                p.setBrush(director->getMarkerColor(n));
                p.drawPath(flag);
                p.setBrush(Qt::NoBrush);
            }
            if (director->getPhysicsStartMarkerAtAbs(F))
                drawPhysicsMarker(p, xv, R, 1, kBandHeight - 3, true);
            if (director->getPhysicsEndMarkerAtAbs(F))
                drawPhysicsMarker(p, xv, R, 1, kBandHeight - 3, false);

            if (!restricted()) {
                const int t = director->getTweenFrames(F, layer);
                const int s = R + 4;
                const int yr = H - 5;
                // The dragged key is remembered by absolute frame, so it is compared with F and
                // not with n.
                const bool draggingThis = dragTweens && tweenDragFrame == F;
                // A 6 by 6 box around the stem, d pixels above its foot. The press test in
                // mousePressEvent allows 3 more pixels above and below it.
                auto knob = [&](int d) {
                    return QRect(QPoint(s - 3, yr - d - 3), QPoint(s + 2, yr - d + 2));
                };
                if (t > 0 || draggingThis) {
                    p.setPen(stemPen);
                    p.drawLine(s, H - 5, s, 17);
                    p.setPen(Qt::white);
                }
                p.setBrush(Qt::cyan);
                if (draggingThis) {
                    p.drawEllipse(knob(tweenDragHeight));
                    p.setPen(Qt::cyan);
                    p.drawText(QPoint(R - 16, yt), QString::number(tweenDragHeight / 2));
                } else if (t > 0) {
                    p.setPen(QColor(150, 150, 150));
                    // Two pixels stand for one in-between, and the height stops at 45 of them. A
                    // key with 60 has its knob at 90 pixels, while the label still reads 60.
                    p.drawEllipse(knob(2 * std::min(t, 45)));
                    p.setPen(selected ? QColor(180, 180, 180) : QColor(150, 150, 150));
                    // A third digit needs room, so the label starts 4 pixels further left from 100
                    // on.
                    p.drawText(QPoint(t >= 100 ? R - 20 : R - 16, yt), QString::number(t));
                } else {
                    // With no in-betweens a grey knob without a stem stays at the foot, which
                    // gives the user something to drag up.
                    p.setPen(QColor(80, 80, 80));
                    p.setBrush(QColor(80, 80, 80));
                    p.drawEllipse(knob(2 * t));
                }
                p.setBrush(Qt::NoBrush);
            }
        }
        // Keys come into view whose thumbnails are still to be drawn: they are drawn over the
        // next turns of the event loop, not in this paint.
        if (thumbnailsOwed)
            director->deferThumbnailUpdates({});
    }

    if (c >= 0) {
        const QPixmap camera(QStringLiteral(":/Resources/camera.svg"));
        if (!camera.isNull()) {
            // The picture is centred in its cell and narrowed to it if need be. This also runs for
            // a layer without keys, where the camera's cell is the only one.
            const int w = cellWidth <= 0 ? 64 : cellWidth;
            const int dw = std::min(w, camera.width());
            p.drawPixmap(QRect(10 + (w + 10) * c + (w - dw) / 2, kBandHeight, dw, 72), camera);
        }
    }

    // Drawn after the cells, so that the playhead is not hidden by thumbnails or selection fills.
    const int px = currentFrameX() + kStripGap;
    p.setPen(Qt::yellow);
    p.drawLine(px, 0, px, H);
    QPainterPath head;
    head.moveTo(px - 4, 0);
    head.lineTo(px + 5, 0);
    head.lineTo(px + 0.5, 10);
    head.closeSubpath();
    p.fillPath(head, QColor(QStringLiteral("yellow")));

    if (hasFocus()) {
        QPen focusPen(QColor(83, 133, 166), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        p.setPen(focusPen);
        p.drawLine(2, 2, W - 3, 2);
        p.drawLine(2, 2, 2, 20);
        p.drawLine(W - 3, 2, W - 3, 20);
    }
}

// ---- interaction --------------------------------------------------------------------------------

bool FrameViewer::jumpToStopMotionCameraIfHit(int v)
{
    // Returns true when slot v was the camera's and the click is dealt with; callers must then
    // stop, since that slot belongs to no key.
    const int c = stopMotionCameraStripIndex();
    if (c < 0 || v != c)
        return false;
    auto& session = StopMotionSession::instance();
    // No key is under the camera, so the selection is emptied before the playhead moves there.
    director->setFrameSelectionAbsKeys({}, false);
    director->setPlayheadAt(session.cameraAtAbs(), true, false);
    // The stop-motion host has a current frame of its own, which is set to the same frame as the
    // playhead.
    StopMotionHost::instance().currentFrame = session.cameraAtAbs();
    return true;
}

// Runs for the press, each move and the release of a scrub. With the camera shown, positions past
// the last key are ignored; without it they clamp to the last key.
void FrameViewer::scrubToX(int x)
{
    const int v = visualStripIndexAtX(x);
    if (jumpToStopMotionCameraIfHit(v))
        return;
    const int count = activeStripKeyframeCount();
    const int c = stopMotionCameraStripIndex();
    int e = -1;
    if (c >= 0 && v >= 0) {
        e = v > c ? v - 1 : v;
        if (count == 0 || e < 0 || e >= count)
            return;
    } else {
        e = clampFrameIndex(x);
        if (count == 0)
            return;
    }
    // Read before frameClicked, which can move the playhead. Comparing the two keeps the sound
    // from starting again on each small move within one cell.
    const int before =
        director->keyframeSeqIndexFromAbs(director->activeLayer, director->currentFrame);
    director->frameClicked(e, false);
    if (e != before)
        director->playTimelineSound(e);
}

// Scrolls by 24 pixels when the pointer is within 24 pixels of a viewport edge. With the bar at
// 500 and a viewport 600 wide, an x above 1076 scrolls to 524. It runs once per move event, so
// scrolling stops when the pointer rests.
void FrameViewer::autoScrollForDrag(int x)
{
    if (!scrollArea)
        return;
    QScrollBar* bar = scrollArea->horizontalScrollBar();
    const int value = bar->value();
    const int w = scrollArea->viewport()->width();
    if (x < value + 24)
        bar->setValue(std::max(bar->minimum(), value - 24));
    else if (x > value + w - 24)
        bar->setValue(std::min(bar->maximum(), value + 24));
}

// Counterpart of the suspension made when a scrub starts. The early return makes it harmless to
// call from any path that ends a press, and leaves the live view alone if no scrub was running.
void FrameViewer::endStripScrub()
{
    if (!scrubbing)
        return;
    scrubbing = false;
    StopMotionSession::instance().setLiveViewSuspended(false);
}

// Turns the key dropped on into an insert position and its absolute frame. With keys on frames 0
// to 3 and key 1 selected, a drop on key 2 gives position 3 and frame 3, while a drop on key 0
// gives position 0 and frame 0. The layer must have at least one key.
void FrameViewer::dropDestination(int dropAt, int& target, int& frame) const
{
    const int count = activeStripKeyframeCount();
    const int layer = director->activeLayer;
    int last = -1;
    for (int key : selectedFrameKeys(*director))
        last = std::max(last, director->keyframeSeqIndexFromAbs(layer, key));
    target = dropAt > last ? dropAt + 1 : dropAt;
    if (target < count) {
        frame = director->keyframeAbsFromSeqIndex(layer, target);
    } else {
        // Behind the last key there is no key frame to read, so the frame is the first one after
        // that key's in-betweens: a last key on 20 with 3 of them gives 24.
        const int lastKey = director->keyframeAbsFromSeqIndex(layer, count - 1);
        frame = lastKey + director->getTweenFrames(lastKey, layer) + 1;
    }
}

void FrameViewer::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the early returns, so that the flag tells the truth about the button even
    // during playback or on an empty strip.
    if (event->button() == Qt::LeftButton)
        leftHeld = true;
    if (director->playing)
        return;
    const int count = activeStripKeyframeCount();
    if (count == 0 && stopMotionCameraStripIndex() < 0)
        return;
    const QPoint pos = stripEventPoint(event->position());
    const int x = pos.x();
    const int y = pos.y();
    // The camera's slot is tested first, because keyIndexUnderPress would resolve it to the key
    // that follows.
    if (jumpToStopMotionCameraIfHit(visualStripIndexAtX(x))) {
        update();
        return;
    }
    const int e = keyIndexUnderPress(x);
    if (e < 0)
        return;
    const std::vector<int> selection = director->selectedFrames;
    const int layer = director->activeLayer;
    const int F = director->keyframeAbsFromSeqIndex(layer, e);
    // Height of the knob as paintEvent draws it, with the same limit of 45 in-betweens; the hit
    // tests below would miss the knob if the two differed.
    const int k = 2 * std::min(director->getTweenFrames(F, layer), 45);
    const int H = height();
    int v = e;
    const int camera = stopMotionCameraStripIndex();
    if (camera >= 0 && e >= camera)
        v = e + 1;
    const int cellStart = index2x(v);
    auto inside = [&](int x0, int x1, int y0, int y1) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    };
    const bool onKnob =
        inside(cellStart + cellWidth + 4, cellStart + cellWidth + 15, H - 11 - k, H - k);

    // Arming one drag clears the others, because the release handler checks several of the flags
    // in turn and would apply each one it finds set.
    if (!restricted() && event->button() == Qt::LeftButton && onKnob) {
        dragTweens = true;
        dragFrames = dragSound = dragCamera = scrubbing = false;
        tweenDragHeight = k;
        dropIndex = -1;
        pressedIndex = e;
        tweenDragFrame = F;
        update();
        return;
    }
    // Rows 0 to 21 form the scrub band, closed off by the line painted at y = 21. The start handle
    // is tested before the end handle, so it wins where the two overlap.
    if (event->button() == Qt::LeftButton && y <= 21) {
        const int xs = rangeStartX();
        const int xe = rangeEndX();
        const bool hasRange = xs >= 0;
        if (hasRange && x >= xs - 7 && x <= xs + 7) {
            dragRangeStart = true;
            scrubbing = false;
            update();
        } else if (hasRange && x >= xe - 7 && x <= xe + 7) {
            dragRangeEnd = true;
            scrubbing = false;
            update();
        } else {
            if (!scrubbing) {
                // The live view is suspended once per scrub, and endStripScrub resumes it.
                scrubbing = true;
                StopMotionSession::instance().setLiveViewSuspended(true);
            }
            dragFrames = dragSound = dragCamera = dragTweens = false;
            dropIndex = -1;
            scrubToX(x);
        }
        return;
    }
    if (event->button() == Qt::RightButton && y <= 21) {
        const int a = clampFrameIndex(x);
        if (a >= 0) {
            dragRangeRight = true;
            rangeAnchor = a;
            // The range shrinks to the pressed key at once; moving the pointer then widens it from
            // this anchor in either direction.
            director->setPlayRange(a, a);
            update();
        }
        return;
    }
    if (!restricted()) {
        if (inside(cellStart + cellWidth - 38, cellStart + cellWidth - 27, 96, 107) &&
            director->hasSound(e)) {
            director->playSound(F);
            dragSound = true;
            dragFrames = false;
            pressedIndex = e;
            update();
            return;
        }
        if (inside(cellStart + cellWidth - 22, cellStart + cellWidth - 11, 96, 107) &&
            director->getCameraSet(F)) {
            dragCamera = true;
            dragFrames = false;
            pressedIndex = e;
            update();
            return;
        }
        // The column beside the cell that holds the tween stem. A press here leaves the selection
        // as it is, and arms a tween drag if it falls within 3 pixels of the knob's height.
        if (inside(cellStart + cellWidth + 10, cellStart + cellWidth + 19, 22, H - 1)) {
            dragFrames = false;
            if (std::abs(y - (H - 5 - k)) <= 3) {
                dragTweens = true;
                tweenDragHeight = k;
                tweenDragFrame = F;
            }
            pressedIndex = e;
            update();
            return;
        }
    }
    // An exact comparison: Shift together with another modifier is handled as a press without
    // Shift.
    if (event->modifiers() == Qt::ShiftModifier) {
        director->frameClicked(e, true);
    } else if (std::find(selection.begin(), selection.end(), F) != selection.end()) {
        // A press on a selected key leaves the selection alone, so that several keys can be
        // dragged together. The click itself is made up for on release if the pointer is still on
        // this key.
        dragFrames = true;
        dragSound = false;
        pressedIndex = e;
    } else {
        director->frameClicked(e, false);
        // Stays fixed during the move, where it is handed to updateSelection along with the key
        // under the pointer.
        pressedIndex = e;
    }
    update();
}

void FrameViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (director->playing)
        return;
    const int count = activeStripKeyframeCount();
    if (count == 0 && stopMotionCameraStripIndex() < 0)
        return;
    const QPoint pos = stripEventPoint(event->position());
    int x = pos.x();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        x = cursorContentX();
        // A tween drag is vertical, so the strip must not scroll under it. For the other drags the
        // cursor is read again, since scrolling changed which key lies beneath it.
        if (!dragTweens) {
            autoScrollForDrag(x);
            x = cursorContentX();
        }
        if (scrubbing) {
            scrubToX(x);
            return;
        }
        if (dragRangeStart || dragRangeEnd) {
            if (count == 0)
                return;
            const int i = clampFrameIndex(x);
            const int other = dragRangeStart ? director->playRangeEnd : director->playRangeStart;
            // The two ends are put in order before they are set. With a range of 2 to 5 and the
            // start handle pulled to 7, the range becomes 5 to 7 and the handle goes on as the
            // end.
            director->setPlayRange(std::min(i, other), std::max(i, other));
            // Past the other handle the dragged one takes the other's role: the end it passed
            // stays where it was, instead of following the pointer on the next move.
            if (dragRangeStart && i > other) {
                dragRangeStart = false;
                dragRangeEnd = true;
            } else if (dragRangeEnd && i < other) {
                dragRangeEnd = false;
                dragRangeStart = true;
            }
            update();
            return;
        }
        x = pos.x();
    }
    if (buttons & Qt::RightButton) {
        if (dragRangeRight) {
            const int i = clampFrameIndex(cursorContentX());
            if (count == 0)
                return;
            // The anchor stays put and the ends are ordered: from anchor 4, moving to key 2 gives
            // the range 2 to 4.
            director->setPlayRange(std::min(i, rangeAnchor), std::max(i, rangeAnchor));
            update();
        }
        return;
    }
    // Reached through mouse tracking. No button is down, so a left press still on record means
    // that its release went elsewhere.
    if (buttons == Qt::NoButton) {
        if (leftHeld)
            dropLostPress();
        const int xs = rangeStartX();
        const int xe = rangeEndX();
        const bool onHandle =
            xs >= 0 && ((x >= xs - 7 && x <= xs + 7) || (x >= xe - 7 && x <= xe + 7));
        if (inScrubArea(pos) && onHandle)
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
        return;
    }
    // Other button combinations are ignored, so pressing a further button pauses the drag without
    // dropping it.
    if (buttons != Qt::LeftButton)
        return;
    int i = -1;
    if (!dragTweens) {
        i = clampFrameIndex(x);
        showFrame(i);
    }
    const int before = dropIndex;
    if (dragFrames) {
        const int frame = i < 0 ? -1 : director->keyframeAbsFromSeqIndex(director->activeLayer, i);
        // Dropping on the pressed key or on another selected key would move the frames onto
        // themselves, so neither is a target; -1 makes the release move nothing.
        dropIndex = (i != pressedIndex && !stripFrameSelected(*director, frame)) ? i : -1;
        if (dropIndex != before)
            update();
    } else if (dragSound || dragCamera) {
        dropIndex = i == pressedIndex ? -1 : i;
        if (dropIndex != before)
            update();
    } else if (dragTweens) {
        // Distance above the stem's foot, twice the number of in-betweens. A pointer 31 pixels up
        // gives 31 / 2 = 15, and the limit of 90 caps a drag at 45.
        tweenDragHeight = std::clamp(height() - 5 - pos.y(), 0, 90);
        update();
    } else {
        // No drag is armed, so the pointer sweeps out a selection from the pressed key.
        director->updateSelection(i, pressedIndex);
        update();
    }
}

void FrameViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftHeld = false;
    if (director->playing) {
        // Playback that started during the drag ends every drag unapplied: left armed, the next
        // plain click would set a tween count or move the play range.
        endStripScrub();
        dragRangeStart = dragRangeEnd = dragRangeRight = false;
        rangeAnchor = -1;
        dropArmedDrags();
        update();
        return;
    }
    const int x = cursorContentX();
    // The moves have already set the range, so the release merely lets go of the handle.
    if (dragRangeStart || dragRangeEnd) {
        dragRangeStart = dragRangeEnd = false;
        update();
        return;
    }
    if (dragRangeRight) {
        dragRangeRight = false;
        rangeAnchor = -1;
        update();
        return;
    }
    if (scrubbing) {
        // Scrubs once more to where the button was released, as the last move event may have come
        // from another key; the live view resumes after that.
        scrubToX(x);
        endStripScrub();
        dropIndex = -1;
        return;
    }
    const int count = activeStripKeyframeCount();
    if (count == 0)
        return;
    if (dragFrames) {
        // Released where it was pressed, the gesture was a click on a selected key, so the click
        // that the press held back is made now.
        if (clampFrameIndex(x) == pressedIndex)
            director->frameClicked(pressedIndex, false);
        if (dropIndex != -1) {
            int target = 0;
            int frame = 0;
            dropDestination(dropIndex, target, frame);
            director->moveFramesToTotalFrame(target, frame);
        }
    }
    if (dragSound && dropIndex != -1) {
        director->moveSound(stripKeyFrameAt(*director, pressedIndex),
                            stripKeyFrameAt(*director, dropIndex));
        update();
    }
    if (dragCamera && dropIndex != -1) {
        director->moveCameraFrame(stripKeyFrameAt(*director, pressedIndex),
                                  stripKeyFrameAt(*director, dropIndex));
        update();
    }
    if (dragTweens) {
        // The count is written once, here; during the drag just the painted knob and label
        // changed.
        if (tweenDragFrame >= 0)
            director->setTweenFrames(tweenDragFrame, director->activeLayer, tweenDragHeight / 2,
                                     true, true);
        dragTweens = false;
        update();
    }
    // Last, because the branches above still read the drop target and the tween frame.
    dropArmedDrags();
    endStripScrub();
}

// A double click in the scrub band removes the play range: -1 at both ends is the state that
// rangeStartX, rangeEndX and paintEvent take as no range.
void FrameViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (director->playing)
        return;
    if (event->button() == Qt::LeftButton && inScrubArea(stripEventPoint(event->position()))) {
        // Removing the range is not a range of its own, so the setter is bypassed.
        director->playRangeStart = -1;
        director->playRangeEnd = -1;
        update();
        return;
    }
    // Qt's default handler passes the event on to mousePressEvent, so a double click on a cell
    // acts as a second press.
    QWidget::mouseDoubleClickEvent(event);
}

void FrameViewer::wheelEvent(QWheelEvent* event)
{
    if (director->playing || !scrollArea)
        return;
    QScrollBar* bar = scrollArea->horizontalScrollBar();
    // Vertical wheel movement scrolls sideways. A usual notch of 120 moves the bar by 80 pixels,
    // to the left when the wheel turns up, and the bar itself keeps the value in range.
    bar->setValue(static_cast<int>(bar->value() + event->angleDelta().y() / -1.5));
}

// Home, End and the arrow keys trigger the registered commands instead of moving the playhead
// here, so they do the same as those commands do elsewhere.
void FrameViewer::keyPressEvent(QKeyEvent* event)
{
    const char* id = nullptr;
    switch (event->key()) {
    case Qt::Key_Home:
        id = "first_frame";
        break;
    case Qt::Key_End:
        id = "last_frame";
        break;
    case Qt::Key_Left:
        id = "prev_frame";
        break;
    case Qt::Key_Right:
        id = "next_frame";
        break;
    case Qt::Key_Tab:
        // Shift with Tab can also arrive as Backtab, which is why both cases can move the focus
        // backwards.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Backtab:
        focusNextPrevChild(false);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The key is accepted even when no command has the id, so it does not travel on to the parent
    // and scroll the area.
    if (QAction* action = commandAction(id))
        action->trigger();
    event->accept();
}

void FrameViewer::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The outline is painted according to hasFocus, so gaining the focus needs a repaint, as
    // losing it does.
    update();
}

void FrameViewer::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void FrameViewer::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint pos = event->pos();
    // Accepted before any return, so that the parent does not open a menu of its own where the
    // strip opens none.
    event->accept();
    // In this band a right press draws a play range, so no menu may get in its way.
    if (inScrubArea(pos))
        return;
    // A right press while the left button drags would open a menu that takes the left release,
    // leaving the drag armed for the next plain click to apply.
    if (leftHeld)
        return;
    auto& session = StopMotionSession::instance();
    const int v = visualStripIndexAtX(pos.x());
    const int c = stopMotionCameraStripIndex();
    QWidget* menuParent = window();
    // The camera's slot gets the capture commands alone, since there is no key there for the frame
    // commands to work on.
    if (c >= 0 && v == c && session.isWorkspaceActive()) {
        jumpToStopMotionCameraIfHit(v);
        QMenu menu(menuParent);
        appendCaptureCameraMenuItems(menu);
        if (!menu.isEmpty())
            execStripMenu(menu, event->globalPos());
        return;
    }
    const int count = activeStripKeyframeCount();
    if (count == 0) {
        // An empty layer still offers the capture commands in the stop-motion workspace.
        if (session.isWorkspaceActive()) {
            QMenu menu(menuParent);
            appendCaptureCameraMenuItems(menu);
            if (!menu.isEmpty())
                execStripMenu(menu, event->globalPos());
        }
        return;
    }
    const int i = clampFrameIndex(pos.x());
    // The key under the pointer is clicked before the menu is built, because the commands are
    // shared actions that are not told which key the menu was opened on.
    director->frameClicked(i, false);
    director->setLastClicked(1);
    StopMotionHost::instance().deleteTarget = StopMotionHost::DeleteNothing;

    QMenu menu(menuParent);
    // Ids without a registered command are skipped. Adding an action does not pass ownership to
    // the menu, so the shared actions outlive this local one.
    auto add = [&menu](const char* id) {
        if (QAction* a = commandAction(id))
            menu.addAction(a);
    };
    add("copy");
    if (!Clipboard::instance().frames.empty()) {
        add("paste");
        add("paste_insert");
        add("paste_after");
    }
    menu.addSeparator();
    add("duplicate");
    const int layer = director->activeLayer;
    // In-betweens need a second key to lead to, so a layer with one key is not offered the tween
    // commands.
    if (count >= 2) {
        add("tween_frame");
        add("custom_tween_frame");
        add("insert_tweened_frames");
        // Offered when the clicked key has in-betweens to turn into frames of their own.
        if (director->getTweenFrames(director->keyframeAbsFromSeqIndex(layer, i), layer) > 0)
            add("explode_tweens");
    }
    menu.addSeparator();
    appendTimelineMoveMenuItems(&menu, *director);
    add("delete");
    menu.addSeparator();
    add("toggle_marker");
    QMenu* colours = menu.addMenu(tr("Set Marker Color"));
    for (const char* id :
         {"next_marker_color", "green_marker", "red_marker", "blue_marker", "yellow_marker",
          "cyan_marker", "magenta_marker", "gray_marker", "black_marker", "white_marker"}) {
        if (QAction* a = commandAction(id))
            colours->addAction(a);
    }
    if (director->checkHasMarkers()) {
        add("previous_marker");
        add("next_marker");
        add("clear_all_markers");
    }
    menu.addSeparator();
    if (!restricted()) {
        // A key with camera data can have its tween changed or the data cleared; one without can
        // have it set.
        if (director->getCameraSet(stripKeyFrameAt(*director, i))) {
            QMenu* tween = menu.addMenu(tr("Camera Tween"));
            for (const char* id :
                 {"set_camera_tween_none", "set_camera_tween_linear", "set_camera_tween_ease_in",
                  "set_camera_tween_ease_out", "set_camera_tween_ease_in_out"}) {
                if (QAction* a = commandAction(id))
                    tween->addAction(a);
            }
            add("clear_camera_frame");
        } else {
            add("set_camera_frame");
        }
    }
    appendCaptureCameraMenuItems(menu);
    execStripMenu(menu, event->globalPos());
}

// The pointer moves with no button held after a left press whose release never came (a message
// box the press opened, such as the one for a sound that cannot be played, took it): what the
// press armed is dropped, so that the next plain drag does not move that key's sound or set its
// in-betweens, and a scrub lets the live view go on.
void FrameViewer::dropLostPress()
{
    leftHeld = false;
    endStripScrub();
    // Only the left button's drags are dropped. A range that was already moved keeps its new ends,
    // since they were set as the pointer went.
    dragRangeStart = dragRangeEnd = false;
    dropArmedDrags();
    update();
}

// Leaves the scrub and range flags alone; callers that need those cleared do so themselves.
// pressedIndex also stays, and is not used on release unless a drag is armed.
void FrameViewer::dropArmedDrags()
{
    dragFrames = dragSound = dragCamera = dragTweens = false;
    tweenDragFrame = -1;
    dropIndex = -1;
}

void FrameViewer::execStripMenu(QMenu& menu, const QPoint& globalPos)
{
    execMenu(menu, globalPos);
    // The menu took the release of the press that opened it: what that press armed (a press on
    // an icon or in a tween column arms a drag with any button) must not wait for the next
    // plain click to apply it.
    dropArmedDrags();
    update();
}

// Blocks until the menu closes, so the menus that contextMenuEvent keeps on its stack stay alive
// while they are open.
void FrameViewer::execMenu(QMenu& menu, const QPoint& globalPos)
{
    menu.exec(globalPos);
}
