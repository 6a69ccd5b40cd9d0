#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class Canon;
class QPainter;
class StopMotion;

// What the stop-motion workspace paints on the canvas: the camera's live view in place of the
// stop-motion layer (with the previous capture over it as an onion skin, or the difference of
// the two), the review picture held after a capture, the capture heads-up display (the area
// outside the canvas dimmed, the DSLR's focus-check box, a red live dot), and the test shot with
// its title and dismiss cross. The canvas creates it as its child and calls the virtual members
// from its paint and mouse handlers.
class StopMotionViewportOverlay : public QObject
{
    Q_OBJECT
public:
    explicit StopMotionViewportOverlay(QObject* parent = nullptr);
    ~StopMotionViewportOverlay() override;

    // The rectangle a picture of `imageSize` covers on the canvas: scaled to fill the canvas
    // rect, keeping its shape, centred on it (what overflows lies outside the canvas).
    static QRectF liveViewDisplayRect(const QRectF& canvasRect, const QSize& imageSize);
    // The area of a view that dismisses the test shot, in widget pixels.
    static QRectF testShotDismissRect(const QSize& viewSize);
    // Opaque grey of the largest channel difference per pixel; `b` is scaled to `a`'s size.
    static QImage makeDifferenceImage(const QImage& a, const QImage& b);
    // The title rectangle of the test shot on a view, in widget pixels.
    static QRect testShotTitleRect(const QSize& viewSize);

    // Whether the live view takes the place of the stop-motion layer; never while playing.
    virtual bool replacesStopMotionLayer(bool playing) const;
    // Draws the test shot over the view and answers true; false (drawing nothing) when no test
    // shot is shown.
    virtual bool paintCapture(QPainter& painter, const QRectF& cameraRect, const QSize& widgetSize,
                              bool playing);
    virtual void paintCaptureHud(QPainter& painter, const QRectF& cameraRect,
                                 const QSize& widgetSize);
    // A click on the canvas that dismisses the test shot; true when it was taken.
    virtual bool handleTestShotDismissClick(const QPointF& widgetPos, const QSize& widgetSize);
    // A click that picks the camera's focus point inside the camera frame; true when taken.
    virtual bool handleFocusPickClick(const QPointF& scenePoint, const QRectF& cameraFrame);
    // The live view (or the review picture) drawn into the rectangle, in scene units.
    virtual void paintStopMotionLayer(QPainter& painter, const QRectF& rect);

    void drawFitted(QPainter& painter, const QRectF& canvasRect, const QImage& image,
                    double opacity) const;
    void darkenOutsideCanvas(QPainter& painter, const QRectF& canvasRect) const;
    void drawFocusPickRect(QPainter& painter, const QRectF& canvasRect) const;
    void drawLiveViewFrameDot(QPainter& painter, const QSize& viewSize) const;
    void drawTestShotHud(QPainter& painter, const QSize& viewSize, const QString& title) const;

    // The difference of the line-up and the live view, made once per pair of pictures (the
    // line-up scaled to the live view's size once per line-up).
    const QImage& differenceFor(const QImage& lineUp, const QImage& live);

protected:
    // The test shot shown over the canvas: the host's.
    virtual bool testShotShown() const;
    virtual QImage testShotImage() const;
    virtual QString testShotName() const;
    virtual void clearTestShot();
    // Hands a picked focus point to the DSLR.
    virtual void makeZoomPoint(Canon& camera, const QPointF& point);

private:
    StopMotion* hub() const;
    bool liveViewShown() const;
    bool lineUpAvailable() const;
    bool reviewShown() const;

    qint64 m_scaledLineUpKey = 0;
    QImage m_scaledLineUp;
    qint64 m_differenceLiveKey = 0;
    qint64 m_differenceLineUpKey = 0;
    QImage m_difference;
};
