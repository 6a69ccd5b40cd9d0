#pragma once

#include "director/director_links.h"
#include "viewer/viewer_caches.h"
#include "viewer/viewer_gl.h"

#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointF>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class Director;
class Drawing;
class DrawBrushOverlay;
class QOpenGLFramebufferObject;
class QPushButton;
class QTimer;

// The canvas: the one OpenGL widget in the middle of the main window. It shows the scene through
// its own view transform (zoom, pan, rotation, with the scene camera on top in the camera and
// frame previews), carries the on-canvas session buttons and owns the GL resources and caches
// the drawing passes use. Its behaviour is split by concern over viewer_*.cpp.
class Viewer : public QOpenGLWidget, protected QOpenGLFunctions, public ViewerLink
{
    Q_OBJECT

public:
    explicit Viewer(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Viewer() override;

    // --- ViewerLink -------------------------------------------------------------------------
    int sceneWidth() const override { return m_sceneWidth; }
    int sceneHeight() const override { return m_sceneHeight; }
    void setSceneSize(int width, int height) override;
    // A new scene image of the scene size; the fit is computed again at the next paint.
    void updateImageSize() override;
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    // Shows, hides and places the "Add Strokes", "Finish" and "End Live Dynamics" buttons.
    void syncViewerDrawingSessionButtons() override;
    // Schedules a repaint and refreshes the brush overlay; every scene change comes this way.
    void repaintCanvas() override;
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool rendering) override { renderingThumbnail = rendering; }
    void drawFrameOnImage(int frame, bool forThumbnail, bool withOnions,
                          bool withOverlays) override;
    QImage sceneImage() const override { return m_sceneImage; }
    double sceneLengthFromScreenPixels(double px) const override;
    void rebuildInteractiveGlResources() override;
    void clearStampGlCache() override;
    void clearStampGlCacheForFigure(int figureId) override;

    // --- Scene and export sizes ---------------------------------------------------------------
    // Stored as given when above 0.01, else 0.01 (also for a value that is not a number).
    void setExportPixelScale(double scale);
    // The scene size times the export pixel scale, to the nearest integer, at least 1.
    int exportOutputWidth() const;
    int exportOutputHeight() const;
    // The export size during an image pass, the scene size otherwise.
    int imagePassPixelWidth() const;
    int imagePassPixelHeight() const;

    // Prepares the offscreen rendering used for thumbnails and export.
    void ensureOffscreenGlReady() {}

    // --- View transform ---------------------------------------------------------------------
    // Widget position (with panOffset already subtracted) to scene point.
    QPointF translateClickPos(const QPointF& p) const;
    // Scene point to widget position: the exact inverse of translateClickPos plus panOffset.
    QPointF canvasPointToWidget(const QPointF& scenePoint) const;
    double canvasLengthToWidget(double sceneLength) const;
    double currentPointerSceneScale() const;
    // zoom, times the camera zoom while the camera view is active.
    double effectiveZoom() const;
    // The camera preview or the frame preview shows the scene through the scene camera.
    bool cameraViewActive() const { return cameraPreviewShown || previewFrameShown; }
    // The view rotation, or 0 where it does not apply (camera view, playback, image passes).
    double appliedViewRotation() const;
    // Scene x is mirrored while the stop-motion workspace shows a flipped live view.
    bool stopMotionFlipApplies() const;

    void setOriginAndScale();
    // Records the widget size and computes the zoom that fits the scene into it.
    void getScale();
    void applyCanvasPanDelta(const QPointF& delta);
    void beginTabletViewPan(const QPointF& widgetPos);
    void updateTabletViewPan(const QPointF& widgetPos);
    void endTabletViewPan();
    void applyViewRotation(double degrees, const QPointF& pivot, bool settle);
    void setViewRotation(double degrees);
    void rotateViewBy(double degrees);
    QPointF currentViewRotationPivot() const;
    void setCameraScale(double value, bool unused = false);
    void clearTransform();
    void setCameraRotation() {}
    void setCameraOrigin() {}

    // The zoom steps of the wheel and the zoom commands never go below this (nor raise a zoom
    // that already is below it): at 0 the scene vanishes and the pan is lost.
    static constexpr double kMinimumZoom = 0.01;

    // --- GL bring-up ------------------------------------------------------------------------
    // Whether the driver can draw and export; the reason goes to `error` when it cannot.
    bool verifyOpenGlCapabilities(QString* error = nullptr) const;
    bool interactiveHighQuality() const;
    // (Re)creates the canvas GL resources with the context current.
    void initGL();
    void ensureInteractiveFxFbos();
    void releaseInteractiveFxFbos();

    // --- Caches -----------------------------------------------------------------------------
    void clearEffectCache();
    void invalidateStampTipTexture(int tipIndex);

    // The brush overlay follows the view; it is drawn by the freehand tools.
    void refreshDrawBrushOverlay() {}

    // --- State ------------------------------------------------------------------------------
    double zoom = 1.0;
    double fitZoom = 1.0;
    bool previewFrameShown = false;
    bool fxPreviewShown = true;
    Director* director = nullptr;
    bool scaleKnown = false;
    bool tabletPanActive = false;
    QPointF tabletPanStartPos;
    QPointF tabletPanStartOffset;
    // Set by a pen pan: the next left press is swallowed and the next mouse release ignored.
    bool swallowNextLeftPress = false;
    bool ignoreNextMouseRelease = false;
    std::unique_ptr<Drawing> drawing;
    QPointF panOffset;
    QPointF scenePoint{200.0, 200.0};
    double pointerPressure = 1.0;
    QColor onionTintColor{60, 60, 60};
    QPointF origin;
    double quantizedZoom = 1.0;
    QPointF cameraOffset;
    double cameraZoom = 1.0;
    double exportPixelScale = 1.0;
    int widgetHeight = 0;
    int widgetWidth = 0;
    QTimer* settleTimer = nullptr;
    QElapsedTimer repaintThrottle;
    bool renderingToImage = false;
    bool renderingThumbnail = false;
    double cameraScaleValue = 1.0;
    double cameraRotation = 0.0;
    double viewRotation = 0.0;
    bool cameraPreviewShown = false;
    bool clipEditContextValid = false;
    // A copy of the Director's playing flag, taken at the start of every paint.
    bool paintPlaying = false;
    bool onionSettled = true;

    // Dimming of the layers other than the active one, and of fills.
    bool dimOtherLayers = false;
    bool dimFills = false;

    // GL resources. The main framebuffer is the target the interactive effect tiers follow.
    int mainFboSamples = 8;
    QOpenGLFramebufferObject* mainFbo = nullptr;
    std::array<QOpenGLFramebufferObject*, kInteractiveFxFboCount> interactiveFxFbos{};
    QSize interactiveFxSize{-1, -1};
    // How often the tiers were made (each time all fifteen at once).
    int interactiveFxBuildCount = 0;

    FigureEffectCache effectCache;
    StampGlCache stampGlCache;
    StampTipTextureCache stampTipTextures;

    DrawBrushOverlay* brushOverlay = nullptr;
    QPushButton* addStrokesButton = nullptr;
    QPushButton* finishButton = nullptr;
    QPushButton* endLiveDynamicsButton = nullptr;

public slots:
    void actualSize(bool ignore = false);
    void fitViewer(bool ignore = false);
    void zoomIn(bool ignore = false);
    void zoomOut(bool ignore = false);
    void rotateViewLeft(bool ignore = false);
    void rotateViewRight(bool ignore = false);
    void resetViewRotation(bool ignore = false);
    void showPreviewFrame(bool show);
    void showFxPreview(bool show);
    void showCameraPreview(bool show);
    // The settle timer's end: the view has been still for 150 ms.
    void scrollFinished();

signals:
    void locationPicked(QPointF canvasPos);
    void auraSegmentPickFinished();
    void clipWindowPickFinished();
    void clipWindowPicked(int segmentId);

protected:
    void initializeGL() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Zooms about the widget centre to the new factor (pan scaled with it).
    void stepZoomTo(double newZoom);
    void startSettleTimer();
    void releaseGlObjects();

    int m_sceneHeight = 1080;
    int m_sceneWidth = 1920;
    QImage m_sceneImage;
};

class QWheelEvent;
// Whether a scroll comes from a trackpad (it pans) rather than a mouse wheel (it zooms): a
// touchpad device, or a scroll that reports a gesture phase.
bool currentScrollIsTrackpad(const QWheelEvent& event);
