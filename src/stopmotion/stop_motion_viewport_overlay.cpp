/*
 * Paints the camera's pictures and the capture marks on the canvas, and turns clicks there into a
 * focus pick or the dismissal of a test shot. Apart from the pictures cached by differenceFor, no
 * state is kept between calls: the session, the host and the StopMotion object from hub() are
 * asked afresh. Painting and picking both place the picture with liveViewDisplayRect, so a click
 * is mapped back by the rule that drew it. A shown test shot takes precedence:
 * replacesStopMotionLayer then answers false and paintCapture does the drawing.
 */
#include "stopmotion/stop_motion_viewport_overlay.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Width of the live picture in view units, whatever its pixel width. Picked points are given to
// the camera in these units and drawn back from them, so both directions must use the same value.
constexpr double kReferenceWidth = 1920.0;

// Both formats store a pixel as one QRgb with colours not multiplied by alpha, which is what the
// scan-line casts in makeDifferenceImage rely on. Premultiplied pictures fail the test and get
// converted.
bool isPaintable32(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
}

} // namespace

StopMotionViewportOverlay::StopMotionViewportOverlay(QObject* parent) : QObject(parent)
{}

StopMotionViewportOverlay::~StopMotionViewportOverlay() = default;

// May be null, so each caller checks it before use.
StopMotion* StopMotionViewportOverlay::hub() const
{
    return StopMotionSession::instance().captureOptions().hub();
}

bool StopMotionViewportOverlay::liveViewShown() const
{
    const StopMotion* h = hub();
    return h && (h->liveViewState == 1 || h->liveViewState == 2) && h->liveFrameValid &&
           !h->liveFrame.isNull();
}

bool StopMotionViewportOverlay::lineUpAvailable() const
{
    const StopMotion* h = hub();
    return h && h->lineUpOverlayAllowed && h->lineUpFrameValid && !h->lineUpFrame.isNull();
}

bool StopMotionViewportOverlay::reviewShown() const
{
    const StopMotion* h = hub();
    return h && !h->capturedImage.isNull() && h->liveViewState == 3;
}

// The larger of the two scale factors is used, so the canvas has no empty bars. A 960x640 picture
// on a 1920x1080 canvas at the origin becomes 1920x1280 with its top at 540 - 640 = -100, so 100
// units stick out above and below. An empty canvas or picture returns the canvas rectangle
// unchanged, which lets callers test the result for a positive size.
QRectF StopMotionViewportOverlay::liveViewDisplayRect(const QRectF& canvasRect,
                                                      const QSize& imageSize)
{
    if (canvasRect.width() <= 0 || canvasRect.height() <= 0 || imageSize.width() <= 0 ||
        imageSize.height() <= 0)
        return canvasRect;
    const QSize target(int(std::round(canvasRect.width())), int(std::round(canvasRect.height())));
    const QSize scaled = imageSize.scaled(target, Qt::KeepAspectRatioByExpanding);
    const double left = canvasRect.left() + canvasRect.width() / 2.0 - scaled.width() / 2.0;
    const double top = canvasRect.top() + canvasRect.height() / 2.0 - scaled.height() / 2.0;
    return QRectF(left, top, scaled.width(), scaled.height());
}

// On a view 800 wide this covers x from 760 to 800 and y from 0 to 40. It encloses the cross that
// drawTestShotHud paints, so moving one means moving the other.
QRectF StopMotionViewportOverlay::testShotDismissRect(const QSize& viewSize)
{
    return QRectF(viewSize.width() - 40, 0, 40, 40);
}

QRect StopMotionViewportOverlay::testShotTitleRect(const QSize& viewSize)
{
    // Leaves 60 pixels free beside the title, but never goes under 100; the two cases meet at a
    // width of 160, where 160 - 60 is 100 as well.
    const int width = viewSize.width() <= 160 ? 100 : viewSize.width() - 60;
    return QRect(10, 10, width, 500);
}

// A null input gives a null result, which drawFitted later ignores. For one pixel with red 200
// against 50, green 10 against 30 and equal blue, the distances are 150, 20 and 0, so the output
// is the grey 150, stored as 0xFF969696.
QImage StopMotionViewportOverlay::makeDifferenceImage(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull())
        return QImage();
    const QImage first = isPaintable32(a) ? a : a.convertToFormat(QImage::Format_ARGB32);
    QImage second = b;
    // Sizes must match before the loops, because one x and y index both pictures.
    if (second.size() != first.size())
        second = second.scaled(first.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!isPaintable32(second))
        second = second.convertToFormat(QImage::Format_ARGB32);

    // Opaque: drawn straight onto the canvas, with no conversion at each paint.
    QImage result(first.size(), QImage::Format_RGB32);
    const int width = first.width();
    for (int y = 0; y < first.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, exactly as below: the channels' distances as saturated
        // differences both ways, their largest gathered into the lowest byte of each pixel (alpha's
        // distance never reaches it).
        const __m128i low = _mm_set1_epi32(0xFF);
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        // Takes whole groups of four only; with a width of 10 it covers pixels 0 to 7 and the
        // scalar loop finishes 8 and 9. Both loops have to give identical greys, or the right edge
        // would differ from the rest.
        for (; x + 4 <= width; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + x));
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + x));
            // Saturated subtraction yields 0 in the direction that would go negative, so joining
            // both directions with OR leaves the absolute distance in each byte.
            const __m128i dist = _mm_or_si128(_mm_subs_epu8(p, q), _mm_subs_epu8(q, p));
            const __m128i most = _mm_and_si128(
                _mm_max_epu8(_mm_max_epu8(dist, _mm_srli_epi32(dist, 8)), _mm_srli_epi32(dist, 16)),
                low);
            const __m128i grey = _mm_or_si128(_mm_or_si128(most, _mm_slli_epi32(most, 8)),
                                              _mm_or_si128(_mm_slli_epi32(most, 16), opaque));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), grey);
        }
#endif
        for (; x < width; ++x) {
            const QRgb p = pa[x];
            const QRgb q = pb[x];
            const int dr = std::abs(int(qRed(p)) - int(qRed(q)));
            const int dg = std::abs(int(qGreen(p)) - int(qGreen(q)));
            const int db = std::abs(int(qBlue(p)) - int(qBlue(q)));
            const quint32 d = quint32(std::max(dr, std::max(dg, db)));
            out[x] = 0xFF000000u | (d << 16) | (d << 8) | d;
        }
    }
    return result;
}

// The returned reference points at the cached member and its content changes with a later call for
// other pictures. QImage cache keys identify the content, so a new frame of the same size is
// noticed too.
const QImage& StopMotionViewportOverlay::differenceFor(const QImage& lineUp, const QImage& live)
{
    // The line-up is scaled to the live view's size once; the difference is made once per live
    // frame, however often the canvas paints it.
    if (lineUp.cacheKey() != m_scaledLineUpKey || m_scaledLineUp.size() != live.size()) {
        m_scaledLineUp =
            lineUp.size() == live.size()
                ? lineUp
                : lineUp.scaled(live.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The key of the unscaled line-up is remembered, not that of the scaled copy, since the
        // next call can only compare with what it is given.
        m_scaledLineUpKey = lineUp.cacheKey();
        // Forces the difference below to be rebuilt, even when the line-up is the same picture and
        // was only rescaled for another live size.
        m_differenceLineUpKey = 0;
    }
    if (live.cacheKey() != m_differenceLiveKey || m_differenceLineUpKey != m_scaledLineUpKey ||
        m_difference.isNull()) {
        m_difference = makeDifferenceImage(m_scaledLineUp, live);
        m_differenceLiveKey = live.cacheKey();
        m_differenceLineUpKey = m_scaledLineUpKey;
    }
    return m_difference;
}

// The test shot excludes the live layer here because paintCapture draws it over the canvas
// instead. Both the live view and the review picture belong to the camera's position, so elsewhere
// on the timeline the normal layer stays.
bool StopMotionViewportOverlay::replacesStopMotionLayer(bool playing) const
{
    const StopMotionSession& session = StopMotionSession::instance();
    if (!session.isWorkspaceActive() || testShotShown() || !hub() || playing)
        return false;
    return session.isPlayheadAtCamera() && (liveViewShown() || reviewShown());
}

// Live view and review cannot both apply, since they need different values of liveViewState. In
// difference mode without a usable line-up, control falls through to the plain live picture rather
// than leaving the layer empty.
void StopMotionViewportOverlay::paintStopMotionLayer(QPainter& painter, const QRectF& rect)
{
    StopMotion* h = hub();
    if (!h)
        return;
    StopMotionSession& session = StopMotionSession::instance();
    StopMotionCaptureOptions& options = session.captureOptions();
    const bool atCamera = session.isPlayheadAtCamera();
    if (liveViewShown() && atCamera) {
        if (StopMotionHost::instance().differenceMode() && lineUpAvailable()) {
            drawFitted(painter, rect,
                       differenceFor(options.lineUpDisplayImage(), options.liveViewDisplayImage()),
                       1.0);
            return;
        }
        // The live picture goes down opaque first; the line-up is then blended over it at the
        // user's opacity. The reverse order would hide the line-up.
        drawFitted(painter, rect, options.liveViewDisplayImage(), 1.0);
        if (lineUpAvailable())
            drawFitted(painter, rect, options.lineUpDisplayImage(), options.lineUpOpacity());
        return;
    }
    if (reviewShown() && atCamera)
        drawFitted(painter, rect, h->capturedImage, 1.0);
}

void StopMotionViewportOverlay::drawFitted(QPainter& painter, const QRectF& canvasRect,
                                           const QImage& image, double opacity) const
{
    if (image.isNull() || canvasRect.width() <= 0 || canvasRect.height() <= 0)
        return;
    const QImage converted =
        isPaintable32(image) ? image : image.convertToFormat(QImage::Format_ARGB32);
    const QRectF target = liveViewDisplayRect(canvasRect, converted.size());
    painter.save();
    painter.setOpacity(opacity);
    // The fitted picture may reach beyond the canvas, so clipping is lifted for it;
    // darkenOutsideCanvas shades that overflow afterwards. The surrounding save and restore give
    // the caller its clip and opacity back.
    painter.setClipping(false);
    painter.drawImage(target, converted, QRectF(0, 0, converted.width(), converted.height()));
    painter.setOpacity(1.0);
    painter.restore();
}

// The shade must come first, because the focus box and the dot may lie outside the canvas and
// would otherwise be dimmed with it.
void StopMotionViewportOverlay::paintCaptureHud(QPainter& painter, const QRectF& cameraRect,
                                                const QSize& widgetSize)
{
    darkenOutsideCanvas(painter, cameraRect);
    drawFocusPickRect(painter, cameraRect);
    drawLiveViewFrameDot(painter, widgetSize);
}

// Lays four translucent bands around the canvas, leaving the canvas itself untouched. At opacity
// 0.55 a white pixel outside drops to about 20 * 0.55 + 255 * 0.45 = 126.
void StopMotionViewportOverlay::darkenOutsideCanvas(QPainter& painter,
                                                    const QRectF& canvasRect) const
{
    if (canvasRect.width() <= 0 || canvasRect.height() <= 0)
        return;
    const QColor shade(20, 20, 20);
    const double left = canvasRect.left();
    const double top = canvasRect.top();
    const double w = canvasRect.width();
    const double h = canvasRect.height();
    painter.save();
    painter.setClipping(false);
    painter.setOpacity(0.55);
    // The bands above and below span a fixed width, whatever the canvas's left edge.
    painter.fillRect(QRectF(-4000, top - 4000, 8000, 4000), shade);
    painter.fillRect(QRectF(-4000, top + h, 8000, 4000), shade);
    // The side bands are only as tall as the canvas, so they do not overlap the upper and lower
    // ones; shaded twice, the corners would come out darker.
    painter.fillRect(QRectF(left - 4000, top, 4000, h), shade);
    painter.fillRect(QRectF(left + w, top, 4000, h), shade);
    painter.setOpacity(1.0);
    painter.restore();
}

// Converts the camera's zoom box to view units, centres it on the picked point and maps it onto
// the displayed picture. With coordinates 5760 wide and a box 1152 wide, hx is 576 * 1920 / 5760 =
// 192, so a point at x 960 gives a box from 768 to 1152 in view units.
void StopMotionViewportOverlay::drawFocusPickRect(QPainter& painter, const QRectF& canvasRect) const
{
    const StopMotion* h = hub();
    const Canon* canon = h ? h->canon() : nullptr;
    if (!canon || !canon->isPickingZoomPoint() ||
        !StopMotionSession::instance().isPlayheadAtCamera() || h->liveFrame.isNull() ||
        canon->evfCoordinates.width() <= 0)
        return;
    const QRectF d = liveViewDisplayRect(canvasRect, h->liveFrame.size());
    if (d.width() <= 0 || d.height() <= 0)
        return;
    // The floating-point factor comes first, so the ratio is not cut by integer division; a
    // 960x640 frame gives 1280.
    const double refHeight = kReferenceWidth * h->liveFrame.height() / h->liveFrame.width();
    const double coords = canon->evfCoordinates.width();
    const QRect& box = canon->zoomBox;
    // QRect::right() is left plus width minus 1, hence the added 1 to recover the full width;
    // bottom() behaves alike.
    const double hx = (box.right() - box.left() + 1) / 2.0 * kReferenceWidth / coords;
    const double hy = (box.bottom() - box.top() + 1) / 2.0 * kReferenceWidth / coords;
    // The picked point is in the same view units; the camera's own zoom position is the
    // rectangle's corner in its coordinates.
    const double zx = canon->pickPoint.x();
    const double zy = canon->pickPoint.y();
    const double x0 = d.left() + (zx - hx) / kReferenceWidth * d.width();
    const double x1 = d.left() + (zx + hx) / kReferenceWidth * d.width();
    const double y0 = d.top() + (zy - hy) / refHeight * d.height();
    const double y1 = d.top() + (zy + hy) / refHeight * d.height();
    painter.save();
    painter.setClipping(false);
    QPen pen(Qt::white);
    pen.setWidth(0);
    // A cosmetic pen keeps the outline thin at any canvas zoom.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    painter.drawPolygon(corners, 4);
    painter.restore();
}

void StopMotionViewportOverlay::drawLiveViewFrameDot(QPainter& painter, const QSize& viewSize) const
{
    if (viewSize.width() <= 0 || viewSize.height() <= 0)
        return;
    painter.save();
    // Drops the canvas transform, so the dot stays in the same corner and at the same size in
    // widget pixels while the user pans or zooms.
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(1.0);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRect(12, 12, 12, 12));
    painter.restore();
}

// Answers true only if a picture was really drawn; a test shot flagged as shown but holding a null
// image counts as not painted. The title and cross come last, so the shade does not dim them.
bool StopMotionViewportOverlay::paintCapture(QPainter& painter, const QRectF& cameraRect,
                                             const QSize& widgetSize, bool playing)
{
    (void)playing;
    if (!StopMotionSession::instance().isWorkspaceActive() || !testShotShown())
        return false;
    const QImage shot = testShotImage();
    if (shot.isNull())
        return false;
    drawFitted(painter, cameraRect, shot, 1.0);
    darkenOutsideCanvas(painter, cameraRect);
    drawTestShotHud(painter, widgetSize, testShotName());
    return true;
}

void StopMotionViewportOverlay::drawTestShotHud(QPainter& painter, const QSize& viewSize,
                                                const QString& title) const
{
    if (viewSize.width() < 1 || viewSize.height() < 1)
        return;
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(1.0);
    painter.setPen(Qt::white);
    painter.drawText(testShotTitleRect(viewSize), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     title);
    const QImage cross(QStringLiteral(":/Resources/red_x.png"));
    if (!cross.isNull())
        painter.drawImage(QRect(viewSize.width() - 40, 10, 30, 30), cross);
    painter.restore();
}

// The position is in widget pixels, like the cross, not in scene units. Without a test shot the
// click is refused at once, so that corner of the canvas stays usable.
bool StopMotionViewportOverlay::handleTestShotDismissClick(const QPointF& widgetPos,
                                                           const QSize& widgetSize)
{
    if (!testShotShown())
        return false;
    if (!testShotDismissRect(widgetSize).contains(widgetPos))
        return false;
    clearTestShot();
    return true;
}

// The inverse of the mapping in drawFocusPickRect. For a 960x640 frame shown at (0, -100) with
// size 1920x1280, a click at (960, 540) gives x = 960 and y = 640 / 1280 * 1920 * 640 / 960 = 640,
// the middle of the picture. False means that no pick was in progress or possible, and the click
// is left to the caller.
bool StopMotionViewportOverlay::handleFocusPickClick(const QPointF& scenePoint,
                                                     const QRectF& cameraFrame)
{
    const StopMotionSession& session = StopMotionSession::instance();
    StopMotion* h = hub();
    if (!session.isWorkspaceActive() || !session.isPlayheadAtCamera() || !h)
        return false;
    Canon* canon = h->canon();
    const QImage& live = h->liveFrame;
    if (!canon || !canon->isPickingZoomPoint() || live.isNull() || live.width() <= 0 ||
        live.height() <= 0)
        return false;
    const QRectF d = liveViewDisplayRect(cameraFrame, live.size());
    if (d.width() <= 0 || d.height() <= 0)
        return false;
    const double x = (scenePoint.x() - d.left()) / d.width() * kReferenceWidth;
    const double y =
        (scenePoint.y() - d.top()) / d.height() * kReferenceWidth * live.height() / live.width();
    makeZoomPoint(*canon, QPointF(x, y));
    return true;
}

void StopMotionViewportOverlay::makeZoomPoint(Canon& camera, const QPointF& point)
{
    camera.makeZoomPoint(point);
}

// Painting and dismissing both ask through these virtual members, so a subclass that supplies its
// own test shot must override them together.
bool StopMotionViewportOverlay::testShotShown() const
{
    return StopMotionHost::instance().testShotShown;
}

QImage StopMotionViewportOverlay::testShotImage() const
{
    return StopMotionHost::instance().testShotImage;
}

QString StopMotionViewportOverlay::testShotName() const
{
    return StopMotionHost::instance().testShotName;
}

void StopMotionViewportOverlay::clearTestShot()
{
    StopMotionHost::instance().clearTestShot();
}
