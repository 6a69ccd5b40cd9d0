#pragma once

#include "director/core/links.h"
#include "director/core/resolve_caches.h"
#include "library/library_icons.h"
#include "model/figure_fx.h"
#include "model/render_item.h"
#include "model/scene_fx.h"
#include "platform/pen_input.h"
#include "seams/clock.h"
#include "skin/group_warp.h"
#include "tools/tool.h"
#include "viewer/clip_silhouette_key.h"
#include "viewer/group_warp_gl.h"
#include "viewer/rubber_image_mesh.h"
#include "viewer/viewer_caches.h"
#include "viewer/viewer_gl.h"
#include "viewer/viewer_live_meshes.h"

#include "model/image.h"
#include "model/image_group.h"

#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGenericMatrix>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Director;
class GradientData;
#include <QMatrix4x4>
struct DrawingInkPlacement;
struct DrawingInkSampleOptions;
struct DrawingStroke;
struct StrokeWobbleParams;
struct FillPaintData;
struct FillTextureSettings;
struct StrokeBrushSettings;
struct StampPlacementEntry;
struct ToolSettingsProfile;
struct InkGlState;
class Drawing;
class DrawBrushOverlay;
class Figure;
class Frame;
class Group;
class QOpenGLBuffer;
class QOpenGLFramebufferObject;
class QOpenGLPaintDevice;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QPaintDevice;
class QOpenGLVertexArrayObject;
class QPainter;
class QKeyEvent;
class QMouseEvent;
class QGestureEvent;
class QTouchEvent;
class QPointingDevice;
class QTabletEvent;
class QPixmap;
class QPushButton;
class QTimer;
class StopMotionViewportOverlay;
class MotionPathViewport;
struct DisplayPropKeyframe;
struct FigureFx;
struct FillPaintData;
class QTransform;
class QVector2D;
struct LayerFxResolved;
struct ClipLayersContext;
struct SceneFx;
struct ParticleBatch;
struct Segment;

// A scene background picture centred on the scene origin at the scene's height (its aspect
// kept); stretched over the scene rectangle when either size is not positive. A null pixmap
// draws nothing.
void drawSceneBackgroundPixmap(QPainter& painter, const QPixmap& pixmap, int sceneWidth,
                               int sceneHeight);

// The canvas: the one OpenGL widget in the middle of the main window. It shows the scene through
// its own view transform (zoom, pan, rotation, with the scene camera on top in the camera and
// frame previews), carries the on-canvas session buttons and owns the GL resources and caches
// the drawing passes use. Its behaviour is split by concern over viewer_*.cpp.
class Viewer : public QOpenGLWidget,
               protected QOpenGLFunctions,
               public ViewerLink,
               public LibraryCanvas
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
    // Forgets what the layer accumulator holds; the next paint rebuilds it.
    void invalidateOnions() override;
    void clearOnionImages() override {}
    // Shows, hides and places the "Add Strokes", "Finish" and "End Live Dynamics" buttons.
    void syncViewerDrawingSessionButtons() override;
    // Schedules a repaint and refreshes the brush overlay; every scene change comes this way.
    void repaintCanvas() override;
    // Paints before returning, as repaintCanvas otherwise would later: a run shows each frame
    // this way, so no frame it moves past (the last one least of all) goes unpainted.
    void repaintCanvasNow() override;
    // How often repaintCanvas or repaintCanvasNow ran, so that the rate of repaints can be
    // checked.
    int repaintRequests = 0;
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override { clipBodyHitCache.clear(); }
    bool clipSegmentInkContains(const Figure& figure, const Segment& segment,
                                const QPointF& point) const override;
    void setRenderingThumbnail(bool rendering) override { renderingThumbnail = rendering; }
    void drawFrameOnImage(int frame, bool forThumbnail, bool withOnions,
                          bool withOverlays) override;
    QImage sceneImage() const override;
    QImage takeSceneImage() override;
    double sceneLengthFromScreenPixels(double px) const override;
    void rebuildInteractiveGlResources() override;
    void clearStampGlCache() override;
    void clearStampGlCacheForFigure(int figureId) override;
    // Frame `frame` of a clip as a size x size picture, fitted to the clip's length and width;
    // null for a clip without poses or a figure without segments.
    QPixmap renderGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame,
                                     int size) override;
    // The same with morph values: the clip's frame as those values shape it.
    QPixmap renderGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame, int size,
                                     const std::map<QString, double>& morphValues);
    QPixmap renderMorphedGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame,
                                            int size,
                                            const std::map<QString, double>& weights) override
    {
        return renderGroupFrameToPixmap(clip, figure, frame, size, weights);
    }
    // The stage behind an edited clip is drawn again at the next paint.
    void invalidateClipEditContextCache() override { clipEditContextValid = false; }

    // --- Scene and export sizes ---------------------------------------------------------------
    // Stored as given when above 0.01, else 0.01 (also for a value that is not a number).
    void setExportPixelScale(double scale) override;
    double currentExportPixelScale() const override { return exportPixelScale; }
    // The scene size times the export pixel scale, to the nearest integer, at least 1.
    int exportOutputWidth() const override;
    int exportOutputHeight() const override;
    QString imageExportError() const override { return lastExportError; }
    bool fillsDimmed() const override { return dimFills; }
    // Dim Fills is a view of the canvas while one edits: a run shows the fills as they are, and
    // so does a picture made for a file (an export, a background, a thumbnail, an icon).
    bool fillsShownDimmed() const { return dimFills && !renderingToImage && !paintPlaying; }
    void setFillsDimmed(bool on) override { dimFills = on; }
    bool cameraPreviewOn() const override { return cameraPreviewShown; }
    void setCameraPreviewOn(bool on) override { showCameraPreview(on); }
    // The export size during an image pass, the scene size otherwise.
    int imagePassPixelWidth() const;
    int imagePassPixelHeight() const;

    // --- Offscreen previews and colour sampling (viewer_offscreen_preview.cpp) ----------------
    // True when the context can be made current, framebuffer blits exist and the composite
    // program is built (building it when missing); false, never a crash, without OpenGL.
    bool ensureOffscreenGlReady();
    // Makes the preview target match the size (each side at least 1) and the quality's samples.
    void ensureOffscreenPreviewFbo(int width, int height);
    // Paints through the callback into the preview target and reads it into `out` (top row
    // first); false with a null image when anything on the way fails.
    bool renderOffscreenToImage(int width, int height, const QColor& clear,
                                const std::function<void(QPainter&)>& paint, QImage& out);
    int offscreenPreviewWidth = -1;
    int offscreenPreviewHeight = -1;
    int offscreenPreviewSamples = -1;
    // The samples the target was asked for, beside those it got: a driver that refuses
    // multisampling gives 0 for 8, and the target is kept while the same is asked again.
    int offscreenPreviewAskedSamples = -1;
    // Makes the preview target in place of the built-in maker (tests play a driver here).
    std::function<QOpenGLFramebufferObject*(const QSize&, int samples)> offscreenPreviewTargetMaker;

    // --- View transform ---------------------------------------------------------------------
    // Widget position (with panOffset already subtracted) to scene point.
    QPointF translateClickPos(const QPointF& p) const;
    // Scene point to widget position: the exact inverse of translateClickPos plus panOffset.
    QPointF canvasPointToWidget(const QPointF& scenePoint) const override;
    double canvasLengthToWidget(double sceneLength) const override;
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
    // The size in scene units of the stop-motion camera picture laid over the scene, when the
    // canvas shows one (the workspace open, live view on, the playhead at the camera); empty
    // otherwise. The fit takes it in whole.
    QSizeF stopMotionLiveViewFitSize() const;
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
    // Empty operations offered to callers: the camera lives in cameraOffset and cameraRotation.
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
    // The size-dependent canvas targets are made on first use, not when the context comes up or
    // the widget is resized: an empty scene never needs the multisampled figure targets, and a
    // window that settles through several sizes makes them once. The figure targets (main,
    // group, their resolved copies, the layer composite, the main and group painters) come
    // with the first figure pass (effects, clips, translucent layers); the onion accumulator's
    // with the first frame it draws; the whole-scene one of low quality with the first paint.
    void ensureFigureTargets();
    void ensureViewTargets();
    // Frees the size-dependent targets; their next use makes them at the new size.
    void releaseSizedCanvasTargets();
    void ensureInteractiveFxFbos();
    void releaseInteractiveFxFbos();

    // --- Caches -----------------------------------------------------------------------------
    void clearEffectCache();
    void invalidateStampTipTexture(int tipIndex) override;

    // --- Keys, tool eyedropper and brush overlay (viewer_input_keys.cpp) ----------------------
    // Recomputes the brush overlay of the freehand tools (a circle of the brush size at the
    // pointer with the line and snap guides) and shows or hides it with its blank cursor.
    void refreshDrawBrushOverlay() override;
    bool shouldShowDrawBrushOverlay() const;
    void syncDrawBrushOverlayCursor(bool show);
    // The keyboard's modifiers merged with those of the last pointer event.
    Qt::KeyboardModifiers currentStrokeModifiers() const;
    // Control with Alt over the canvas samples the displayed colour into the active tool.
    bool toolEyedropperModifierActive(Qt::KeyboardModifiers mods) const;
    bool tryBeginToolEyedropper(const QPoint& widgetPos, Qt::KeyboardModifiers mods);
    void applyToolEyedropperAt(const QPoint& widgetPos);
    void endToolEyedropper();
    void syncToolEyedropperCursor();
    // The colour shown at a widget position (the nearest edge pixel outside the widget),
    // un-premultiplied and opaque; invalid where nothing was drawn or without OpenGL.
    QColor sampleDisplayedColorAt(const QPoint& widgetPos) override;
    // Stands in for the sampling of the displayed canvas where nothing is displayed (tests).
    std::function<QColor(const QPoint&)> sampleColorOverride;
    // The colour the eyedropper sampled last.
    QColor lastEyedropperColor;
    bool eyedropperCursorShown = false;
    // Keys held during an eraser drag.
    static constexpr quint8 kEraserShiftBit = 2;
    static constexpr quint8 kEraserControlBit = 4;
    quint8 eraserKeyBits = 0;
    // The width tool's overlay is recomputed at most about once per 16 ms; a burst of refreshes
    // collapses into one deferred refresh.
    Stopwatch overlayThrottle;
    bool overlayRefreshScheduled = false;
    ClockTimer* overlayRefreshTimer = nullptr;
    bool overlayCursorActive = false;
    QCursor cursorBeforeOverlay;
    bool overrideCursorPushed = false;
    // Drops the cached meshes of the stroke being drawn; the next paint builds them again.
    void invalidateLiveInkPreviewGlCache() override;
    LiveInkPreviewCache liveInkPreviewCache;
    // The stroke being drawn, the lasso outline and the stabiliser's string, with the painter in
    // scene units.
    void drawFreehandStrokePreview(QPainter& painter);
    void drawFreehandInk(QPainter& painter, const std::vector<QPointF>& points,
                         const std::vector<double>& pressures, bool pressureOn,
                         const ToolSettingsProfile& profile, const QColor& color);
    // The painter's form of the stroke being drawn: one round line per segment, its width from
    // the pressures, the taper or the width jitter of the brush.
    void drawFreehandStrokePainterForm(QPainter& painter, const std::vector<QPointF>& points,
                                       const std::vector<double>& pressures, bool pressureOn,
                                       double width, const QColor& color,
                                       const StrokeBrushSettings& brush);
    // A live fill mesh through the ink renderer, or with the painter when that fails.
    bool drawLiveFillMesh(QPainter& painter, const DrawingStrokeMesh& fill,
                          const FillPaintData& paint, const QColor& fillColor,
                          const QRectF& fallbackBounds, double thickness, quint64 key);
    // Whether the stroke being drawn may go through the ink renderer; not while strokes are
    // being bent (`strokesBent`).
    static bool canUseLiveInkGlPreview(int brushIndex, bool blocked, bool strokesBent);
    // Draws a triangle mesh with the ink shader; false (nothing drawn) when it cannot.
    bool drawInkMeshGl(QPainter& painter, const DrawingStrokeMesh& mesh, const QColor& color,
                       qint64 figureId, int partKey, quint64 signatureA, quint64 signatureB,
                       const QMatrix4x4* modelMatrix, const DrawingInkPlacement* placement,
                       const Segment* segment, int brushIndex,
                       const StrokeBrushSettings* brushSettings, bool skipGroupWarp,
                       const GradientData* gradient, const QRectF* gradientRect,
                       const FillTextureSettings* fillTexture, const QColor* fillTextureColor,
                       const QPointF* fillTexturePivot, bool gradientUsesLocalPos);

    // --- Ink mesh renderer (viewer_ink_gl.cpp) ------------------------------------------------
    // One cached set of stroke meshes: all strokes in `mesh`, one ribbon and one fill per stroke,
    // and the keys they were built under.
    struct DrawingStrokeGlCacheEntry
    {
        DrawingStrokeMesh mesh;
        std::vector<DrawingStrokeMesh> strokeMeshes;
        std::vector<DrawingStrokeMesh> fillMeshes;
        std::vector<quint8> strokeMeshInWorld;
        std::vector<QString> strokeIds;
        quint64 appendSignature = 0;
        quint64 geometrySignature = 0;
        quint64 wobbleSignature = 0;
        quint64 curvesSignature = 0;
        double smoothing = 0.0;
        bool figureLocal = false;
        bool placementSpace = false;
        // The on-screen detail the meshes were built for (stroke_mesh_detail.h): 0 full.
        int detailBucket = 0;
    };
    // Segment entries under a 64-bit key (figure id in the high half, segment id in the low
    // half; segment -1 for a whole figure), and figure fills under -(figure id) - 100000, in 64
    // bits so that no figure id wraps onto another owner.
    static quint64 drawingStrokeGlCacheKey(int figureId, int segmentId);
    static qint64 figureFillGlCacheKey(int figureId) { return -qint64(figureId) - 100000; }
    // The owner of the resident meshes of the stroke being drawn and of the shape tool's outline,
    // and that of the handle dialog's picture of a segment.
    static constexpr int kLiveInkGlOwner = -9999;
    static constexpr int kSegmentPreviewGlOwner = -9998;
    QHash<quint64, DrawingStrokeGlCacheEntry> drawingStrokeGlCache;
    // The same segments meshed thinner for a view zoomed out, under the same keys: a segment
    // drawn both at full detail and zoomed out (the canvas and a preview) keeps both.
    QHash<quint64, DrawingStrokeGlCacheEntry> drawingStrokeGlCacheThin;
    QHash<qint64, DrawingStrokeGlCacheEntry> figureFillGlCache;
    // Meshes stay on the GPU between frames, each in buffers of its own, with the ink program's
    // uniform locations and last values (ink_gl_state.h); made on first use.
    std::shared_ptr<InkGlState> inkGlState;
    InkGlState& inkGl();
    // How often meshes were uploaded to the GPU (diagnostics and tests).
    int inkMeshUploads = 0;
    void buildInkProgram();
    // The ink program is built with the first stroke or fill drawn, with the canvas's context
    // current: an empty scene never needs it. Tried once (`inkProgramTried`) so that a driver
    // that refuses it is not asked again on every draw.
    void ensureInkProgram();
    bool inkProgramTried = false;
    // Looks up the ink program's locations once per link; false when it lacks one it needs.
    bool setupInkGlObjects();
    // Makes the mesh resident under its key (uploading it unless it already is) and gives its
    // vertex array; false when it cannot. Needs the canvas's context current.
    bool ensureInkMeshGpuBuffers(const DrawingStrokeMesh& mesh, qint64 figureId, int partKey,
                                 quint64 signatureA, quint64 signatureB,
                                 unsigned* vertexArray = nullptr);
    // Deletes the resident meshes (or forgets them when the context is already gone).
    void releaseInkGlObjects();
    // Sets the ink placement uniforms; on the ink program only when they changed.
    void applyDrawingInkPlacementGlUniforms(QOpenGLShaderProgram* program, bool active,
                                            const DrawingInkPlacement& placement,
                                            const Segment* segment);
    // From a painter's scene coordinates to the normalised device coordinates of the current GL
    // viewport (y up), through the painter's device transform.
    QMatrix4x4 stampSceneToNdcMatrix(QPainter& painter);
    QPointF inkScenePointToNdc(QPainter& painter, const QPointF& scenePoint);
    // Fills a figure's fill path through the figure fill cache; false when the painter must.
    // `skipGroupWarp`: the path is already mapped through the active group warp.
    bool drawFigureFillGl(QPainter& painter, const Figure& figure, const QPainterPath& path,
                          const FillPaintData& paint, const QRectF& gradientRect,
                          bool skipGroupWarp = false);
    // The GL renderers can draw for this painter: an export or offscreen render, or a painter
    // whose device is neither a pixmap nor an image.
    bool stampGlSupportedForPainter(QPainter& painter) const;
    void invalidateDrawingStrokeGlCacheForFigure(int figureId) override;
    void invalidateDrawingStrokeGlCacheForSegment(int figureId, int segmentId) override;
    // Keeps the meshes of ink kept in a segment's rest space (placed on the bone or bent along a
    // rubber limb by the shader, and signed by all they are built from).
    void invalidatePosedDrawingStrokeGlCacheForFigure(int figureId) override;
    void invalidateFigureFillGlCacheForFigure(int figureId) override;
    // "[InkGL]" lines: each distinct failure once per run; a figure's first successful draw
    // only while the ink diagnostics are on.
    static void logInkGlFailure(const char* stage, qint64 figureId, const QString& detail);
    static void logInkGlSuccess(qint64 figureId, const DrawingStrokeMesh& mesh,
                                const QColor& color);
    // Native painting was begun on a painter by a GL renderer and not ended yet.
    bool inkNativePaintingBegun() const { return stampNativePaintingOpen; }

    // --- Stamp renderer (viewer_stamp_gl.cpp) ------------------------------------------------
    // Three GL paths draw a stamp entry: anchors expanded in the vertex stage, one instance per
    // finished stamp, or six CPU-computed corners per stamp; the painter draws what they cannot.
    enum class StampGlPath { GpuAnchors = 0, Instanced = 1, Legacy = 2 };
    using StampGlCacheEntry = ::StampGlCacheEntry;
    static quint64 stampGlCacheKey(int figureId, int segmentId, int warpFlag, int brushIndex);
    // True when the entry was drawn or had nothing to draw; false when the painter must draw
    // it (drawStampPlacementsCpu). On success native painting stays open.
    bool drawStampsGl(QPainter& painter, const StampPlacementEntry& entry, int brushIndex,
                      int figureId, int segmentId, int warpFlag);
    void drawStampPlacementsCpu(QPainter& painter, const StampPlacementEntry& entry, int brushIndex,
                                const QColor& colour);
    // Closes native painting after a GL draw and forgets the brush it was open for.
    void closeStampNativePainting(QPainter& painter);
    // Builds the stamp programs (instanced, else legacy; then the anchor program). Tests pass
    // false to get the legacy program where instancing works.
    void buildStampPrograms(bool instancedAllowed = true);
    // Likewise the stamp programs, with the first stamped stroke (`stampProgramsTried`).
    void ensureStampPrograms();
    bool stampProgramsTried = false;
    void destroyStampGlObjects();
    bool setupStampInstancedGlObjects();
    bool setupStampLegacyGlObjects();
    bool setupStampGpuAnchorGlObjects();
    void uploadStampInstances(const std::vector<StampPlacement>& placements,
                              StampGlCacheEntry& cacheEntry, bool rebuild);
    void uploadStampLegacyVertices(const StampPlacementEntry& entry, int brushIndex,
                                   const std::vector<StampPlacement>& placements,
                                   StampGlCacheEntry& cacheEntry, bool rebuild);
    void applyStampBrushParamsUniforms(const StampBrushParamsGpu& params);
    QOpenGLShaderProgram* stampProgram = nullptr;
    QOpenGLShaderProgram* stampAnchorProgram = nullptr;
    QOpenGLVertexArrayObject* stampVao = nullptr;
    QOpenGLVertexArrayObject* stampAnchorVao = nullptr;
    QOpenGLBuffer* stampCornerBuffer = nullptr;
    QOpenGLBuffer* stampInstanceBuffer = nullptr;
    QOpenGLBuffer* stampAnchorBuffer = nullptr;
    QOpenGLBuffer* stampLegacyBuffer = nullptr;
    bool stampInstancedSupported = false;
    bool stampGpuAnchorsSupported = false;
    // What the last GL stamp draw did, and how often entries were rebuilt (tests and benches).
    StampGlPath stampLastPath = StampGlPath::Legacy;
    int stampGlRebuilds = 0;
    int stampGlDraws = 0;

    // --- Brush picker preview (viewer_brush_picker_preview.cpp) -------------------------------
    // A brush panel row's sample stroke drawn by the canvas's ink and stamp renderers, or the
    // raster preview when GL is not available.
    QPixmap renderStrokeBrushPickerPreview(const StrokeBrushSettings& brush, const QColor& colour,
                                           const QSize& size) override;
    void drawStrokeBrushPickerPreview(QPainter& painter, const StrokeBrushSettings& brush,
                                      const QColor& colour, const QSize& size);

    // --- Pointer input (viewer_input.cpp) -----------------------------------------------------
    // Tool ids the canvas routes by.
    static constexpr int kMoveTool = 0;
    static constexpr int kEditTool = 1;
    static constexpr int kDrawTool = 4;
    static constexpr int kCameraTool = 7;
    static constexpr int kIkTool = 9;
    static constexpr int kPanTool = 8;
    static constexpr int kEraserTool = 12;
    static constexpr int kBlobTool = 13;
    static constexpr int kSculptTool = 14;
    static constexpr int kPencilTool = 16;
    static constexpr int kPenTool = 17;
    static constexpr int kClipHandlesTool = kClipHandlesToolId;
    static constexpr int kWidthTool = 19;
    // Draw, eraser, blob, sculpt, pencil and width record strokes on the canvas themselves.
    static bool isFreehandTool(int tool);

    // The modifiers of an event merged with those held on the keyboard now (as the Director
    // reads them, so tests can hold keys without a keyboard).
    Qt::KeyboardModifiers mergedModifiers(Qt::KeyboardModifiers eventModifiers) const;
    // The current layer has a frame at the playhead, and neither it nor the active character
    // part is locked.
    bool canvasGatePasses() const;
    QPointF eventScenePoint(const QPointF& widgetPos) const;

    void startPickLocationMode() override;
    void cancelPickLocationMode() override;
    struct ClipSwapDot
    {
        QPointF position;
        int figureId = -1;
        int segmentId = -1;
        bool diamond = false;
    };
    std::vector<ClipSwapDot> clipSwapDots;
    // An in-between frame is shown and a pose tool is active, outside playback and scrubbing:
    // segments of clips can be picked through their dots.
    bool clipSwapSelectMode() const;
    // Image count labels of the paint: a scene position and its text.
    struct ImageCountLabel
    {
        QPointF position;
        QString text;
    };
    std::vector<ImageCountLabel> imageCountLabels;
    // Labels and diamonds for a painter that carries the scene transform; sizes stay constant
    // on screen.
    void drawImageCounts(QPainter& painter);
    void drawDiamondMarker(QPainter& painter, const QPointF& centre, const QColor& fill,
                           const QPen& outline, double halfSize);
    // Index of the dot nearest to the scene point within 12 widget pixels; -1 when none.
    int clipSwapDotHitTest(const QPointF& point) const;

    bool pointerPressed = false;
    int currentModifiers = 0;
    QPointF pressScenePoint;
    QPointF pressGlobalPos;
    QPoint lastWidgetPos;
    double rightDragDistance = 0.0;
    bool rightDragActive = false;
    bool ctrlLasso = false;
    bool shiftLasso = false;
    bool freehandHover = false;
    QPointF cameraDragAnchor;
    // The camera as the press found it: a release that leaves it so records nothing.
    QPointF cameraPressOffset;
    double cameraPressScale = 1.0;
    double cameraPressRotation = 0.0;
    QRectF cameraScaleHandleRect;
    QRectF cameraRotateHandleRect;
    QRectF cameraControlsRect;
    QRect resetCameraRect;
    QRect resetCameraScaleRect;
    QRect resetCameraRotationRect;
    bool pickLocationMode = false;
    QCursor savedCursor;
    // The look pad of generated eyes (set when it is painted) and its drag.
    QPointF lookPadCenter;
    QPointF lookPadRadii;
    QPointF lookPadRange{120.0, 120.0};
    int lookPadFigureId = -1;
    int lookPadSegmentId = -1;
    bool lookDragActive = false;
    // Two fingers rest on a touch surface (touch and pinch gestures).
    bool twoFingerTouch = false;
    QPointF lookOffsetAt(const QPointF& point) const;
    // On-canvas effect and Energy handles see the mouse before the tools; true when taken.
    bool auraHandleMousePress(QMouseEvent* event);
    bool fxHandleMousePress(QMouseEvent* event);
    bool fxHandleMouseMove(QMouseEvent* event);
    bool auraHandleMouseMove(QMouseEvent* event);
    bool auraHandleMouseRelease(QMouseEvent* event);
    bool fxHandleMouseRelease(QMouseEvent* event);

    // --- Effect handles of the selected emitter (viewer_fx_handles.cpp) ------------------------
    enum FxHandleKind {
        LightStart = 0,
        LightEnd = 1,
        LightArcRing = 2,
        LightPulseRing = 3,
        LightOrbRing = 4,
        ParticlePosition = 5,
        ParticleArea = 6,
        ParticleGround = 7,
    };
    struct FxHandle
    {
        int emitterId = -1;
        int kind = LightStart;
        QPointF position; // scene point
        QPointF anchor;   // the emitter's location
    };
    struct FxHandleDrag
    {
        bool active = false;
        bool changed = false;
        int emitterId = -1;
        int kind = 0;
        QPointF grabOffset; // handle position minus the pressed scene point
        SceneFx dragStartFx;
        SceneFx dragFx;
    };
    struct HoveredFxHandle
    {
        int emitterId = -1;
        int kind = -1;
        bool operator==(const HoveredFxHandle&) const = default;
    };
    FxHandleDrag fxHandleDrag;
    QPointF lastDragPoint;
    HoveredFxHandle hoveredFxHandle;
    // A handle cursor replaces the canvas's own; shared by the effect and Energy handles.
    bool handleCursorSet = false;
    QCursor handleSavedCursor;

    // Effect handles are live: effects shown, the effect preview or preview frame on, no
    // playback, clip edit, character workspace or location pick.
    bool fxHandlesInteractive() const;
    std::vector<FxHandle> collectFxHandles() const;
    // Index of the nearest handle within 11 widget pixels (the later of equals); -1 for none.
    int fxHandleHitTest(const std::vector<FxHandle>& handles, const QPointF& widgetPos) const;
    // Emitter id of the emitter guide under the widget position; -1 for none.
    int fxGuideHitTest(const QPointF& widgetPos) const;
    void applyFxHandleDrag(const QPointF& target);
    void setFxHandleCursor(Qt::CursorShape shape);
    void clearFxHandleCursor();
    // The name label of an emitter, in widget pixels, for the text font given.
    QRectF fxEmitterLabelRect(const SceneFx& emitter, const QFont& font, QString* text) const;
    void drawFxHandles(QPainter& painter);
    // An emitter is selected and no handle drag holds it: what Escape lets go of.
    bool emitterDeselectableOnEscape() const;
    // Escape: deselects the emitter when no handle drag is under way; true when it did.
    bool deselectEmitterOnEscape();
    // Whether Escape is the canvas's own now: a segment pick to end or an emitter to let go of.
    bool canvasTakesEscape() const;

    // --- Energy handles and segment pick modes (viewer_aura_handles.cpp) ----------------------
    struct AuraHandle
    {
        int fxIndex = -1;
        int kind = 0; // 0 origin, 1 target
        QPointF position;
    };
    struct AuraHandleDrag
    {
        bool active = false;
        bool changed = false;
        int fxIndex = -1;
        int kind = 0;
        QPointF grabOffset;
        FigureFx dragStartFx;
        FigureFx dragFx;
    };
    AuraHandleDrag auraHandleDrag;
    bool auraSegmentPickActive = false;
    int auraSegmentPickFxIndex = -1;
    // What the running Energy pick writes into: the frame, layer and figure it was started for.
    struct AuraPickTarget
    {
        int frame = -1;
        int layer = -1;
        int figure = -1;
        bool operator==(const AuraPickTarget&) const = default;
    };
    AuraPickTarget auraSegmentPickTarget;
    AuraPickTarget currentAuraPickTarget() const;
    // Ends the Energy pick once the frame or the selected figure is no longer the one it was
    // started for: the next click would otherwise write into another figure's effect.
    void endAuraSegmentPickIfItsTargetMoved();
    bool clipWindowPickActive = false;
    int clipWindowPickExcludedSegment = -1;

    bool auraHandlesInteractive() const;
    // The selected figure as the current layer shows it at the playhead, with its effect stack.
    bool auraTargetFigure(Figure& figure, std::vector<FigureFx>& stack) const;
    std::vector<AuraHandle> collectAuraHandles(const Figure& figure,
                                               const std::vector<FigureFx>& stack) const;
    void drawAuraHandles(QPainter& painter);
    void startAuraSegmentPick(int fxIndex) override;
    void cancelAuraSegmentPick();
    void startClipWindowPick(int excludedSegmentId) override;
    void cancelClipWindowPick() override;
    bool figureForClipWindowPick(Figure& figure) const;

    // --- Drawing segment preview (viewer_segment_preview.cpp) -----------------------------------
    // The segment's ink in its rest space, `size` pixels on its longer side, over a dark
    // background; null when there is nothing to show.
    QPixmap renderDrawingSegmentToPixmap(const Figure& figure, const Segment& segment,
                                         int size) override;
    // The GL drawing step of that preview.
    void drawDrawingSegmentInkAdjustHandlesPreview(QPainter& painter, const Figure& figure,
                                                   const Segment& segment);
    // Output and render sizes of a preview of ink bounds of the given size.
    static QSize segmentPreviewOutputSize(const QSizeF& ink, int size);
    static QSize segmentPreviewRenderSize(const QSize& output);

    // --- Drops (viewer_drop.cpp) ---------------------------------------------------------------
    // Where a drop goes. Empty members reach the Director and its library panel; tests put
    // recorders in their place.
    struct DropCalls
    {
        std::function<void(const QImage&, const QPointF&)> imageDragged;
        std::function<void(const QString&)> openProject;
        std::function<bool(const QString&, QString*)> importLibraryFile;
        std::function<void(const QString&, const QPointF&)> addFigureFromLibrary;
        std::function<void(const QStringList&, const QPointF&, bool)> imageDropped;
    };
    DropCalls dropCalls;
    // The folders whose library item files a drop may place; the user library folder when empty.
    QStringList libraryItemFolders;
    void setLibraryItemFolders(const QStringList& folders) override
    {
        libraryItemFolders = folders;
    }
    // The local library item file a dropped reference names, when it lies inside the library
    // folders; empty otherwise.
    QString acceptedLibraryReference(const QString& text) const;
    // The same for a plain path, as a library tile's drag carries it.
    QString acceptedLibraryItemPath(const QString& path) const;
    // Pen input (tablet processing): a pen stroke is being drawn; pen samples drive the
    // freehand tools instead of mouse moves.
    bool penStrokeActive = false;
    bool penDrivesFreehand = false;
    bool toolEyedropperActive = false;

    // --- Pen input (viewer_input_tablet.cpp) --------------------------------------------------
    // The one path of tablet input: press, move and release with a pressure and a timestamp in
    // microseconds. True when the sample was used.
    bool processPointer(QEvent::Type type, const QPointF& widgetPos, const QPointF& globalPos,
                        double pressure, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers, const QPointingDevice* device,
                        unsigned long long timestamp);
    // The pen left the canvas.
    void clearPenHoverIndicator();
    // Native pen samples of a stroke that began over the canvas; barrel buttons become the
    // right and middle buttons.
    void deliverPenSample(const PointerSample& sample, Qt::KeyboardModifiers modifiers);
    bool prevPenSecondaryButton = false;
    bool prevPenTertiaryButton = false;

    // --- Freehand strokes (viewer_input_freehand.cpp) -----------------------------------------
    void beginFreehandStroke(const QPointF& point, double pressure, unsigned long long timestamp);
    void continueFreehandStroke(const QPointF& point, double pressure,
                                unsigned long long timestamp);
    void finalizeFreehandStroke(const QPointF& point, double pressure,
                                unsigned long long timestamp);
    // Two widget pixels in scene units, at least 0.75.
    double currentRawPointMinDistanceScene() const;
    QPointF applyDrawLineSnap(const QPointF& point, bool enabled);
    bool drawSnapEnabled() const;
    double drawSnapRadiusScene() const;
    void clearDrawSnapState();
    QPointF drawGestureStartPoint() const;
    void updateDrawSelfSnapPreview(const QPointF& endPoint);
    // Shift (without Alt) draws a straight line; Shift and Control snap it to 15 degree steps.
    bool straightLineMode() const;
    bool angleSnapHeld() const;
    // The end point turned about the start to the nearest multiple of 15 degrees.
    static QPointF snapTo15Degrees(const QPointF& start, const QPointF& end);

    double strokeStartPressure = 1.0;
    double strokePeakPressure = 1.0;
    QString liveStrokeId;
    int strokeTargetFigureId = -1;
    bool gestureStartRecorded = false;
    QPointF gestureStartPoint;
    bool endSnapHit = false;
    QPointF endSnapPoint;
    bool selfSnapHit = false;
    QPointF selfSnapPoint;
    // The eraser's straight line (Shift held) and its 15 degree steps (Shift and Control).
    bool eraserStraightLine = false;
    bool eraserAngleSnap = false;
    // Erases from the press point to `end` (in 15 degree steps when the angle snap is held).
    void commitEraserStraightStroke(const QPointF& end, double pressure);
    // The width tool follows the pointer at most every 16 ms; the point held back meanwhile.
    Stopwatch widthThrottle;
    bool widthPointPending = false;
    QPointF pendingWidthPoint;
    double pendingWidthPressure = 1.0;

    // What the last freehand release handed to the Director, kept so that it can be checked.
    struct FreehandBuild
    {
        enum Kind { None, Curves, Points, Blob, ReplaceToggle, AddStrokes } kind = None;
        std::vector<QPointF> points;
        int curveCount = 0;
        bool closed = false;
    };
    FreehandBuild lastFreehandBuild;
    int freehandBuildCount = 0;

    // --- Paint (viewer_paint.cpp) -----------------------------------------------------------
    // The steps of one paint, in the order a paint may take them; recorded while
    // `paintTraceEnabled` is set, so the order can be checked.
    enum class PaintStep {
        Surround,           // the widget filled with the surround colour
        InteractiveTarget,  // painting goes into the interactive framebuffer
        WidgetTarget,       // painting goes straight onto the widget
        Fit,                // the view fitted once the widget size is known
        BlankBackground,    // the scene rectangle filled white (background hidden)
        CaptureFillsCanvas, // a stop-motion still ends the paint early
        CameraClip,         // clipped to the camera rectangle
        SceneContext,       // the clip-edit scene context drawn behind the clip
        Background,         // the background paint (and image) of the scene rectangle
        ParticlesBehind,
        AllLayers,         // every layer drawn directly
        NoLayers,          // the direct path with nothing to show
        AccumulatorBehind, // the layers behind the current one, from the accumulator
        CurrentLayer,      // the current layer drawn live
        AccumulatorFront,  // the layers in front of the current one, from the accumulator
        LayerParticles,
        FrontParticles,
        FrameFx,  // frame effects applied within the paint (high quality)
        FxGizmos, // emitter gizmos and effect handles
        AuraHandles,
        Overlays,
        FinishTarget,    // the interactive framebuffer blitted onto the widget
        DeferredFrameFx, // frame effects applied after the blit
        MotionOverlays,  // motion capture countdown and pose feedback
    };
    bool paintTraceEnabled = false;
    std::vector<PaintStep> paintTrace;
    // Runs at the very end of every paint with the widget's context current and its frame
    // buffer bound: the place to read the finished canvas back.
    std::function<void()> paintFinishedHook;

    // The surround colour of the current editing mode.
    QColor surroundColor() const;
    // The integer scene rectangle centred on the scene origin.
    QRect sceneRect() const;
    // The camera frame in scene units (integer halves when the camera zoom is exactly 1).
    QRectF cameraRect() const;
    // Resets the painter and applies the canvas transform: without the camera when `canvasOnly`,
    // else the scene transform (camera included while the view looks through it).
    void setPainterTransform(QPainter& painter, bool viewOnly);
    // The shift of an offscreen figure buffer's effect margin, and the placement of the clip
    // being drawn (viewer_figure_transform.cpp).
    void applyGlOffscreenEffectMarginTranslate(QPainter& painter);
    void applyActiveGroupTransform(QPainter& painter);
    // A figure drawn into a figure buffer is drawn inside the buffer's effect margin: enter
    // records the drawing device (and returns the one recorded before), leave puts that back.
    QPaintDevice* enterGlFigurePassWithEffectMargin(QPaintDevice* device);
    void leaveGlFigurePassWithEffectMargin(QPaintDevice* previous);
    // The shift a painter on `device` takes for the effect margin (0 outside a margin pass).
    double glEffectMarginShift(const QPaintDevice* device) const;
    // Effect margin of the offscreen figure buffers, device pixels on every side; 0 or less: none.
    // Room for effects (shadows, glows) of figures that lie partly outside the visible area.
    int glOffscreenEffectMargin = 256;
    int glFigurePassDepth = 0;
    QPaintDevice* glFigurePassDevice = nullptr;

    bool paintInProgress = false;
    QOpenGLFramebufferObject* previewSceneFbo = nullptr;
    QOpenGLPaintDevice* previewScenePaintDevice = nullptr;
    int currentDrawFrame = 0;
    bool displayFrameMode = false;
    int currentDrawLayer = 0;
    QPointF fillHoverPoint{-1.0, -1.0};
    bool cameraMoveDrag = false;
    bool cameraRotateDrag = false;
    bool cameraScaleDrag = false;
    bool particleRedrawActive = false;
    bool lookPadShown = false;
    StopMotionViewportOverlay* stopMotionOverlay = nullptr;
    // The motion path editor drawn over the canvas; none until the stop-motion paths exist.
    MotionPathViewport* motionPathViewport = nullptr;
    // The program of the frame (scene) effects; built with the effect renderers.
    QOpenGLShaderProgram* frameFxProgram = nullptr;

    // Services of the effect renderers, particles and overlays the paint calls in order. Until
    // those land they draw nothing: particles report nothing drawn, frame effects leave the
    // picture as it is.
    // The scene emitters of one layer slot (placement 0 below all layers, 1 between layers at
    // `layerIndex`, 2 above all layers); a null stack means the scene effects of `keys`. True when
    // at least one batch was produced (viewer_particles.cpp).
    bool drawSceneParticles(QPainter& painter, const DisplayPropKeyframe& keys, int frame,
                            int placement, int layerIndex, const std::vector<SceneFx>* stack);
    // The same in an image render: always clipped to the camera.
    bool drawSceneParticlesOnImage(QPainter& painter, const DisplayPropKeyframe& keys, int frame,
                                   int placement, int layerIndex,
                                   const std::vector<SceneFx>* stack);
    // The frame effects over what the widget shows, written back inside the scene rectangle
    // united with `extraRect` (device pixels) (viewer_frame_fx.cpp).
    void applyFrameFxToScreen(const DisplayPropKeyframe& keys, QPainter& painter,
                              const QRectF& extraRect);
    // One pass per active scene filter from `source`, ping-ponging with `work`; returns the
    // framebuffer holding the result (the source when no pass ran).
    QOpenGLFramebufferObject*
    applyFrameFxShaderChain(QOpenGLFramebufferObject* source, QOpenGLFramebufferObject* work,
                            QOpenGLFramebufferObject* spare, int width, int height,
                            const DisplayPropKeyframe& keys, int frame, double effectScale,
                            const QMatrix3x3& uvToCanvas, const QMatrix3x3& canvasToUv,
                            const QVector2D& canvasPixels);
    // How many frame effect passes ran (tests).
    int frameFxPassCount = 0;
    void drawClipSwapDots(QPainter& painter);

    // --- Clip-edit scene context (viewer_clip_edit_context.cpp) -------------------------------
    // The stage as it was when the clip edit began, fitted to the widget, without the edited
    // instance; rendered once per clip edit and widget size.
    void ensureClipEditSceneContextCache();
    void drawClipEditSceneContextContent(QPainter& painter);
    QPixmap clipEditContextPixmap;
    QSize clipEditContextSize{-1, -1};
    // Keeps the overlay point lists of the paint out of reach while something else is drawn
    // (the stage behind a clip), and puts them back as they were.
    class ClipEditOverlayDotGuard
    {
    public:
        explicit ClipEditOverlayDotGuard(Viewer& viewer);
        ~ClipEditOverlayDotGuard();
        ClipEditOverlayDotGuard(const ClipEditOverlayDotGuard&) = delete;
        ClipEditOverlayDotGuard& operator=(const ClipEditOverlayDotGuard&) = delete;

    private:
        Viewer& viewer;
        std::vector<std::vector<QPointF>> points;
        std::vector<ImageCountLabel> labels;
        std::vector<ClipSwapDot> swapDots;
    };
    // The point lists the guard keeps, in one fixed order.
    std::vector<std::vector<QPointF>*> guardedOverlayPointLists();

    // --- Character workspace overlays (viewer_character_overlays.cpp) --------------------------
    // The other parts of the character around the part being edited: those before it under the
    // scene (`above` false), those after it over the scene.
    void drawCharacterNeighborClips(QPainter& painter, bool above);
    // The brush outlines of those parts' figures per (clip, figure), built again only when the
    // part's figure or offset changed, and dropped when the figure, its clip or the part is gone
    // or the workspace is closed.
    std::map<std::pair<int, int>, BrushOutlineCacheEntry> neighborClipBrushOutlines;
    // With the clip handles tool: each part's bone, handle dots, and the inferred links.
    void drawCharacterClipHandleOverlays(QPainter& painter);

    // --- Overlay pass and dots (viewer_overlay_pass.cpp, viewer_dots.cpp) --------------------
    // The zoom of the scene camera at a scale value: 1 below a magnitude of 1.00001, else
    // min(1.0064, 1 + 0.001 s) to the power |s|. Every camera rectangle uses this one rule.
    static double cameraZoomForScale(double value);
    // The camera frame of another frame in scene units and its rotation in degrees.
    QRectF cameraFrameRectAt(int frame, double* rotation) const;
    // The editing overlays and head-up displays drawn over the frame at the end of a paint.
    void drawOverlayPass(QPainter& painter);
    // The motion path editor over the canvas, in scene units and unclipped.
    void paintMotionPaths(QPainter& painter);
    // Particle and light emitter positions, areas and floors, over the frame.
    void drawEmitterGizmos(QPainter& painter, const std::vector<SceneFx>& emitters);
    static QColor emitterGizmoColor(bool selected, bool anySelected);
    // "timeline -> clip -> clip ..." for a clip edit stack of that depth.
    static QString clipBreadcrumbText(int depth);
    void drawClipBreadcrumb(QPainter& painter, int depth);
    // The draggable points collected while the frame was drawn, above all figures, the same
    // size on screen at every zoom.
    void drawDots(QPainter& painter);
    // The dot radius in scene units: 7 widget pixels, halved or quartered by the dot mode.
    double dotRadiusScene() const;
    // Empties every per-paint overlay point list.
    void clearOverlayPointLists();
    // How deep clip editing goes: 1 while a clip is edited (clips open one level deep), else 0.
    int clipEditStackDepth() const;
    // The tween tool's drag: its two key locations, the figure's location and the blend.
    struct TweenHandleState
    {
        bool active = false;
        QPointF previousLocation;
        QPointF nextLocation;
        QPointF figureLocation;
        double blend = 0.0;
    };
    TweenHandleState tweenHandleState() const;
    // The emitter selected in the effect panels (-1 none).
    int selectedEmitterId() const;
    // The segment a figure turns about: its temporary root while one is set.
    int figurePivotSegmentId(const Figure& figure) const;
    // The bind tool's rig, painted rigidity and brush, and the pose guides of skinned pictures,
    // with line widths and dots that stay the same on screen (viewer_skin_overlays.cpp).
    void drawSkinBindOverlay(QPainter& painter);
    void drawSkinPoseGuides(QPainter& painter);
    // The bind tool's figure, and its link while one is dragged to a new bone.
    int bindToolFigureId() const;
    bool bindToolPendingLink(QPointF* start, QPointF* end) const;
    // Per-paint overlay points (scene units), emptied at the start of every paint.
    std::vector<QPointF> orangeDots;
    std::vector<QPointF> cyanDots;
    std::vector<QPointF> redDots;
    std::vector<QPointF> selectedSegmentDots;
    std::vector<QPointF> smallBlueDots;
    std::vector<QPointF> blueDots;
    std::vector<QPointF> selectedClipDiamonds;
    std::vector<QPointF> blueDiamonds;
    std::vector<QPointF> middleDotsGreen;
    std::vector<QPointF> middleDotsMagenta;
    std::vector<QPointF> greyDots;
    std::vector<QPointF> strokeAnchorDotsPurple;
    std::vector<QPointF> strokeAnchorDotsLilac;
    std::vector<QLineF> strokeHandleLines;
    std::vector<QPointF> polyfillCyanDots;
    std::vector<QPointF> polyfillMagentaDiamonds;
    std::vector<QPointF> polyfillPinkDots;
    std::vector<QPointF> polyfillOrangeDiamonds;
    // The pointer is over the camera head-up display's reset button (hover moves with the
    // camera tool set it; leaving the canvas clears it).
    bool cameraResetHovered = false;
    void setCameraResetHovered(bool hovered);

    // --- Figure, clip and mask images (viewer_images.cpp) --------------------------------------
    // What one layer covers at a frame, at the scene size: opaque white where anything is drawn,
    // transparent elsewhere; null for an empty scene. `finalFrame` reads the resolved frame.
    QImage drawBucketMaskOnImage(int frame, int layer, bool finalFrame);
    QImage bucketMaskImage(int frame, int layer) override
    {
        return drawBucketMaskOnImage(frame, layer, true);
    }
    // The figures of a frame drawn from outside the scene (library items, previews) onto the
    // painter's whole device, with the count badges of library thumbnails. `images` and
    // `imageGroups` are where the figures' pictures are looked up.
    // `clear` is what the device shows behind the figures when the canvas draws them itself.
    void drawFigureOnImage(QPainter& painter, const Frame& frame, const std::vector<Image>& images,
                           const std::vector<ImageGroup>& imageGroups, int count, bool movieBadge,
                           const std::vector<Group>& clips, double scale,
                           const QColor& clear = QColor(220, 220, 220)) override;
    // The figures on a transparent device (a selection turned into a picture).
    bool drawFiguresOnImage(QPainter& painter, const Frame& frame, const std::vector<Image>& images,
                            const std::vector<ImageGroup>& imageGroups) override;
    // drawFigureOnImage with the clips it names standing in for the scene's while it draws; with
    // none given (null), clip instances show the scene's clips.
    void drawFigureOnImageWithClips(QPainter& painter, const Frame& frame,
                                    const std::vector<Image>& images,
                                    const std::vector<ImageGroup>& imageGroups, int count,
                                    bool movieBadge, const std::vector<Group>* clips,
                                    const QColor& clear);
    // The movie, count and image-count badges of a 140 x 140 library thumbnail.
    void drawFigureImageBadges(QPainter& painter, const Frame& frame,
                               const std::vector<ImageGroup>& imageGroups, int count,
                               bool movieBadge);

    // --- Motion capture overlays (viewer_motion_overlays.cpp) ----------------------------------
    // What motion capture reports for the two head-up displays.
    struct MotionOverlayState
    {
        bool countdown = false;
        int countdownNumber = 0;
        bool recording = false;
        double recordProgress = 0.0;
        bool followPosition = false;
        double homeProgress = 0.0;
        bool homeJustSet = false;
    };
    MotionOverlayState motionOverlayState() const;
    // Stands in for motion capture's state in tests.
    std::function<MotionOverlayState()> motionOverlayStateOverride;
    // The large countdown number before a take, in widget pixels.
    void drawMotionCountdown(QPainter& painter);
    // The ring at the top centre that fills while a gesture is held.
    void drawMotionPoseFeedback(QPainter& painter);

    // --- Touch and pinch (viewer_touch.cpp) ---------------------------------------------------
    bool touchEvent(QTouchEvent* event);
    bool gestureEvent(QGestureEvent* event);
    // Drops the pointer gesture in progress: camera drags, lasso, pen stroke, pen pan and the
    // stroke being drawn, without building anything.
    void cancelMouseInteractionForTouchGesture();
    // A hover move the system made from a two-finger touch: consumed, and true.
    bool suppressMouseEventForTouchGesture(QMouseEvent* event);
    void resetPointerGestureState() override;
    // One step of a pinch as the gesture reports it, positions in global screen coordinates.
    struct PinchStep
    {
        bool scaleChanged = false;
        double scaleFactor = 1.0;
        bool rotationChanged = false;
        double rotationAngle = 0.0;
        double lastRotationAngle = 0.0;
        QPointF centre;
        QPoint cursor;
        bool ended = false;
    };
    // Zooms about the cursor and turns the view about the pinch centre; a pinch that ends less
    // than 3 degrees from upright snaps back to upright.
    void applyPinchStep(const PinchStep& step);
    // --- Particles (viewer_particles.cpp) ------------------------------------------------------
    // The camera rectangle as a clip: a scene point is inside when both coordinates of
    // sceneToCamera applied to it lie in 0..1.
    struct ParticleClip
    {
        bool enabled = false;
        QTransform sceneToCamera;
    };
    ParticleClip particleCameraClip(bool enabled) const;
    // Draws the batches in order, each instanced on the GPU when the painter paints into this
    // widget's context, else with the painter.
    void drawParticleBatches(QPainter& painter, const std::vector<ParticleBatch>& batches,
                             const ParticleClip& clip);
    bool particleGlSupportedForPainter(const QPainter& painter) const;
    bool ensureParticleGl();
    void destroyParticleGlResources();
    QOpenGLTexture* particleAtlasTexture(const QString& ref);
    bool drawParticleBatchGl(QPainter& painter, const ParticleBatch& batch,
                             const ParticleClip& clip);
    void drawParticleBatchCpu(QPainter& painter, const ParticleBatch& batch);
    // Set while the paint draws scene particles.
    bool sceneParticlePass = false;
    QOpenGLShaderProgram* particleProgram = nullptr;
    QOpenGLVertexArrayObject* particleVao = nullptr;
    QOpenGLShaderProgram* particleMergeProgram = nullptr;
    QOpenGLVertexArrayObject* particleMergeVao = nullptr;
    QOpenGLBuffer* particleQuadBuffer = nullptr;
    QOpenGLBuffer* particleInstanceBuffer = nullptr;
    QOpenGLFramebufferObject* particleMergeFbo = nullptr;
    struct ParticleAtlasEntry
    {
        std::shared_ptr<QOpenGLTexture> texture;
        qint64 serial = 0;
    };
    QHash<QString, ParticleAtlasEntry> particleAtlas;
    bool particleGlAttempted = false;
    bool particleGlReady = false;

    // --- Layer accumulator ------------------------------------------------------------------
    // Layers behind and in front of the current layer, kept between paints in framebuffers of
    // the paint's target size.
    QOpenGLFramebufferObject* onionBackFbo = nullptr;
    QOpenGLFramebufferObject* onionFrontFbo = nullptr;
    QOpenGLFramebufferObject* onionScratchFbo = nullptr;
    bool onionCacheComplete = false;
    // Whether anything was composited into each framebuffer since it was last cleared: an empty
    // one is not blended over the canvas at all.
    bool onionBackHasContent = false;
    bool onionFrontHasContent = false;
    int onionCacheFrame = -1;
    int onionCacheLayer = -1;
    bool onionCacheScrubbing = false;
    bool onionCacheDimmed = false;
    // The effects eye and the camera (through Camera Preview; the identity otherwise) the
    // accumulated layers were drawn with: switching either draws them again.
    bool onionCacheFxVisible = true;
    QPointF onionCacheCameraOffset;
    double onionCacheCameraRotation = 0.0;
    double onionCacheCameraZoom = 1.0;
    // Where an interrupted rebuild goes on: 0 start, 1 other layers, 2 previous onion skins,
    // 3 next onion skins; the cursor is the next layer, or the next onion slot counting down.
    int onionRebuildPhase = 0;
    int onionRebuildCursor = 0;
    bool onionContinueQueued = false;
    double onionLastRebuildMs = 0.0;
    // Set while an onion frame is drawn in its tint.
    bool onionTintActive = false;
    // How many continuation repaints ran, so that tests can see them.
    int onionContinueRuns = 0;
    // Suspends the accumulator for the settle period of a navigation.
    void deferOnionRebuild() override;
    // Ends the settle period at once and forgets the accumulator; no repaint.
    void requestOnionRebuild() override;
    void resetOnionRebuildProgress();
    // Posts one repaint that goes on with an unfinished rebuild; none while one is pending.
    void queueOnionRebuildContinue();
    bool accumulateOnionSlot(bool previous, int slot);
    void compositeOnionScratch(QOpenGLFramebufferObject* target, float alpha);
    // How often the accumulator targets were made (at start-up, on resize, on a new pixel ratio).
    int onionTargetBuildCount = 0;
    // The size the accumulator and layer targets have in a paint: the widget size times the
    // device pixel ratio with high quality on (else 1), each side at least 1.
    QSize paintTargetSize() const;
    // Makes the accumulator targets anew at that size and forgets what they held.
    void rebuildOnionTargets(const QSize& size);
    // Makes them, cleared, without touching the accumulator's state (a rebuild may be under way:
    // the first frame it draws makes them).
    void makeOnionTargets(const QSize& size);
    bool rebuildOnionAccumulator(QPainter& painter, int frame, int layer, bool scrubbing,
                                 int budget);
    bool renderOnionFrameToScratch(int frame, int layer, bool ghost);

    // --- Drawing a frame (viewer_frame.cpp) ---------------------------------------------------
    struct SkinWarmLayer
    {
        int layer = -1;
        std::vector<Figure> figures;
    };
    // Draws the frame's layers (all for -1, else that one) with the painter.
    void drawFrame(int frame, QPainter& painter, bool onionSkin, int layer);
    // While motion capture records: the camera's picture in widget pixels at the top left.
    void drawMotionCameraInset(QPainter& painter);
    bool shouldPaintStopMotionLiveView(int layer, bool onion) const;
    int firstOpaqueStopMotionLiveViewLayer(int frame, bool onion) const;
    // Solves, before a frame is drawn, the skinned pictures and clips of its layers that are out
    // of date (viewer_skinned_image_gl.cpp).
    void warmSkinnedFigures(const std::vector<SkinWarmLayer>& layers);
    // The paint is the canvas a person looks at: not a picture, thumbnail or offscreen render,
    // which must show every change solved.
    bool paintsLiveCanvas() const
    {
        return !renderingImageWithOpenGl && !renderingThumbnail && !offscreenRenderInUse;
    }
    // A picture's pixels for this paint: the live canvas never waits for a decode (it repaints
    // when the pixels are ready); a rendered picture, thumbnail or export frame does.
    QPixmap imagePixelsForPaint(const ImagePixels& pixels) const
    {
        return paintsLiveCanvas() && !renderingToImage ? pixels.forDrawing() : pixels.get();
    }
    // Ends the native painting a stamp or ink renderer left open on the painter and restores
    // premultiplied blending (viewer_figure_draw.cpp).
    void endStampNativePainting(QPainter& painter);

    bool renderingImageWithOpenGl = false;
    std::vector<int> selectionSnapshot;
    int hiddenFigureId = -1;
    bool layerFxCallbackActive = false;
    QPen linePreviewPen;
    QPen circlePreviewPen;
    // --- Tool previews (viewer_tool_previews.cpp) ---------------------------------------------
    // The line and circle tools over a selected figure, drawn right after that figure.
    void drawLineCirclePreviewOnFigure(QPainter& painter, const Figure& figure, bool onionSkin);
    // The line and circle tools without a selection, and the shape tool, over the frame.
    void drawToolPreviews(QPainter& painter);
    // The stroke colour is the tool's unless `stroke` is valid.
    void drawLineCirclePreview(QPainter& painter, double width, double figureScale,
                               bool integerWidth, const QColor& stroke = QColor());
    void drawShapePreview(QPainter& painter, const QPointF& start, const QPointF& end);
    // The pen path under construction: its curves, the band to the pointer, anchors and handles.
    void drawPenPreview(QPainter& painter);
    // Escape, Backspace/Delete, Return/Enter and the Shift and Alt previews of the pen tool;
    // true when the key was taken.
    bool handlePenToolKey(QKeyEvent* event, bool pressed);

    // --- Figure bounds (viewer_figure_bounds.cpp) ---------------------------------------------
    QRectF getImageBounds(const Figure& figure, const Segment& segment, bool useViewerImages);
    QRectF getFigureBounds(const Figure& figure, bool useViewerImages);
    // The device rectangle of a figure's offscreen pixmap: its extent grown by its effects, cut
    // to the device; empty when it misses the device. `cutCorner` gets the corner of the part
    // kept within the whole picture, non-zero only when something was cut off.
    QRect getFigurePixmapBounds(QPainter& painter, const Figure& figure, bool useViewerImages,
                                QPointF* cutCorner = nullptr);
    // A transparent pixmap over `bounds` (at the screen's pixel ratio in high quality) with
    // `draw` painted into it, the figure shifted so the bounds' corner is its origin.
    QPixmap renderFigurePixmap(const QRect& bounds, const std::function<void(QPainter&)>& draw);
    std::vector<Image> previewImages;
    std::vector<ImageGroup> previewImageGroups;

    // --- Figure pass (viewer_figure_pass.cpp) -------------------------------------------------
    void prepareDrawFigure(QPainter& painter, Figure& figure, bool plain, int layer, bool clipChild,
                           bool previewLists);
    // Draws one figure with the painter under the scene transform: its text, location dot,
    // outline pass, fill, then its segments in stored order (viewer_figure_draw.cpp). An onion
    // skin takes the onion colour and leaves no marks; the outline pass strokes every segment
    // wider in the text stroke colour; `fromSnapshot` reads pictures from the preview lists;
    // `onlySegmentId` (not -1) draws that one segment without the figure-level stages.
    void drawFigure(QPainter& painter, Figure& figure, bool onionSkin, bool onActiveLayer,
                    bool outlinePass, bool fromSnapshot, int onlySegmentId);
    // The figure's Energy aura as particles over it; nothing when `skip` is set.
    void drawFigureAura(QPainter& painter, const Figure& figure, bool skip);
    // An MD5 text of everything a figure's cached image depends on; with `relative` the figure's
    // place in the scene takes no part.
    QString buildEffectCacheKey(const Figure& figure, const QRect& bounds, bool onImage,
                                bool relative, double scale);
    QPointF renderShift;
    // Inside a figure's offscreen pixmap (nested depth), and the thumbnail centre of the device
    // the pixmap will be drawn onto: a thumbnail is centred on that device, not on the pixmap.
    int figurePixmapDepth = 0;
    QPointF thumbnailDeviceCentre;

    // --- Native paint targets and GL texture lifetime (viewer_native_targets.cpp) -------------
    // The framebuffer a painter draws into (0: the context's default one) and its device size.
    struct NativePaintTarget
    {
        unsigned int framebuffer = 0;
        int width = 1;
        int height = 1;
    };
    NativePaintTarget nativePaintTargetForPainter(QPainter& painter);
    // Binds the target, sets the viewport where the painter's own device needs it and arms the
    // clip stencil when the target is the stencil clip's framebuffer.
    void bindNativePaintTarget(const NativePaintTarget& target, QPainter& painter);
    // Where the drawing code draws during a GL export when not into the scene's framebuffer:
    // the destination a figure pass or a clip's scratch set, else the figure buffer inside a
    // figure pass; null otherwise and outside a GL export.
    QOpenGLFramebufferObject* exportGlDrawDestination() const;
    // Native target tracking: while on (depth 1 and more, set by a GL image render), a scope may
    // name the paint device whose painters the native renderers resolve to before any other rule
    // (a clip's isolation buffer inside a layer redirect).
    class NativeTargetOverride
    {
    public:
        NativeTargetOverride(Viewer& viewer, QPaintDevice* device);
        ~NativeTargetOverride();
        NativeTargetOverride(const NativeTargetOverride&) = delete;
        NativeTargetOverride& operator=(const NativeTargetOverride&) = delete;

    private:
        Viewer& viewer;
        QPaintDevice* previous = nullptr;
        bool entered = false;
    };
    int nativeTargetTrackingDepth = 0;
    QPaintDevice* nativeTargetOverrideDevice = nullptr;
    // During GL export: the framebuffer the painting in progress lands in, and a free buffer of
    // exactly its size to isolate clip content in (null when none qualifies).
    QOpenGLFramebufferObject* currentExportTarget() const;
    QOpenGLFramebufferObject* sameSizeExportScratch(const QOpenGLFramebufferObject* target) const;
    // Export scratch buffers holding isolated clip content not yet composited (nested clips).
    std::vector<const QOpenGLFramebufferObject*> exportScratchesInUse;
    // The painter ended for an export clip isolation, begun again after the composite.
    struct GroupCompositeReopen
    {
        QPainter* painter = nullptr;
        QOpenGLFramebufferObject* framebuffer = nullptr;
        int figureId = -1;
    };
    // False, with the export error recorded and the frame marked as lost content, when the
    // painter cannot be begun again.
    bool reopenPainterAfterGroupComposite(const GroupCompositeReopen& context,
                                          QPaintDevice* device);
    // The screen's pixel ratio in high quality, else 1.
    double interactiveDevicePixelRatio() const;
    // Changes whenever the painter's device transform, the widget's device size or the viewport
    // changes; the image mesh caches reuse vertices only while it holds.
    quint64 rubberImageViewSignature(QPainter& painter);
    // Drops the least recently used rubber image textures beyond the last 48.
    void trimRubberImageTextureCache();
    // Destroys every cached GL texture; the context must be current.
    void destroyCachedOpenGlTextures();
    static constexpr int kRubberImageTextureLimit = 48;
    struct RubberImageTextureEntry
    {
        std::shared_ptr<QOpenGLTexture> texture;
        qint64 cacheKey = 0;
        int width = 0;
        int height = 0;
    };
    QHash<quint64, RubberImageTextureEntry> rubberImageTextures;
    // Keys in order of use, least recent first, as decimal text.
    QStringList rubberImageTextureOrder;
    // --- Texture caches (viewer_texture_caches.cpp) -------------------------------------------
    // Each picture is uploaded once and reused; the caller makes the context current. Null when
    // the index names no picture of that kind; nothing is cached for a null result.
    struct ImageMaskTextureEntry
    {
        qint64 pixmapKey = 0;
        std::shared_ptr<QOpenGLTexture> texture;
    };
    QHash<int, ImageMaskTextureEntry> imageMaskTextures;
    // Tile and fill textures remember which picture of the tile slot they were made from
    // (BrushTextures::tileRevision), so a tile put at a reused index is uploaded afresh.
    struct TileTextureEntry
    {
        quint64 tileRevision = 0;
        std::shared_ptr<QOpenGLTexture> texture;
    };
    QHash<int, TileTextureEntry> tileBrushTextures;
    // Fill textures by texture index, colour mode and (mode 0 only) fill colour.
    QHash<quint64, TileTextureEntry> fillTextures;
    std::shared_ptr<QOpenGLTexture> getOrUploadImageMaskTexture(int imageIndex);
    std::shared_ptr<QOpenGLTexture> getOrUploadStampTipTexture(int brushIndex);
    // The tip revision (BrushTextures::stampTipRevision) each uploaded tip was made from, so a
    // stamp put back at an index with other pixels is uploaded afresh.
    QHash<int, quint64> stampTipRevisions;
    std::shared_ptr<QOpenGLTexture> getOrUploadTileBrushTexture(int brushIndex);
    std::shared_ptr<QOpenGLTexture> getOrUploadFillTexture(int textureIndex, const QColor& colour,
                                                           bool tintWithFillColor);
    static quint64 fillTextureCacheKey(int textureIndex, int colourMode, const QColor& colour);
    // Where a tile, fill or stamp picture comes from when the registry has none for the index
    // (tests give tiles and tips their pictures here; the registry holds none yet).
    enum class TextureSourceKind { TileBrush, FillTexture, StampTip };
    std::function<QPixmap(TextureSourceKind, int)> textureSourceOverride;
    QPixmap textureSourcePixmap(TextureSourceKind kind, int index) const;
    // Targets other passes register while they paint: an effect pass, the clip coverage painter
    // with its plain and nested buffers, the clip redirect buffer, the onion frame being drawn and
    // the offscreen render buffer.
    QOpenGLFramebufferObject* fxPaintTargetFbo = nullptr;
    QPaintDevice* fxPaintTargetDevice = nullptr;
    QPainter* clipCoveragePainter = nullptr;
    QOpenGLFramebufferObject* clipCoverageFbo = nullptr;
    QOpenGLFramebufferObject* nestedClipCoverageFbo = nullptr;
    bool paintingNestedCoverage = false;
    QOpenGLFramebufferObject* clipChildRedirectFbo = nullptr;
    QPainter* clipChildRedirectPainter = nullptr;
    QOpenGLFramebufferObject* onionFrameTarget = nullptr;
    QOpenGLFramebufferObject* offscreenRenderFbo = nullptr;
    bool offscreenRenderInUse = false;
    // During GL export: where the figure pass draws and composites, and how deep it is nested.
    QOpenGLFramebufferObject* exportDrawDestination = nullptr;
    QOpenGLFramebufferObject* exportCompositeDestination = nullptr;
    int exportFigurePassDepth = 0;
    // The clip stencil and the clip mask bookkeeping.
    bool stencilClipActive = false;
    unsigned int stencilClipFramebuffer = 0;
    // Inclusive device pixels x0, y0, x1, y1, rows from the top, the stencil clip was written in.
    std::array<int, 4> stencilClipRect{0, 0, -1, -1};
    bool clipMaskActive = false;
    unsigned int clipMaskTexture = 0;
    int clipMaskGeneration = 0;
    bool clipSampleCoverageValid = false;
    int clipSampleCoverageGeneration = 0;

    // --- Segment clip (viewer_segment_clip.cpp) -------------------------------------------------
    // A copy of the published mask, saved while a segment clip is open.
    struct ClipMaskStackEntry
    {
        bool maskActive = false;
        unsigned int maskTexture = 0;
        int maskGeneration = 0;
    };
    std::vector<ClipMaskStackEntry> clipMaskStack;
    // The segment is clipped to its clip parent from here to `endSegmentClip`: through the
    // group buffer (clip segments), soft isolation into the redirect buffer, or the stencil.
    // False when it is drawn unclipped; then nothing is left open.
    bool beginSegmentClip(QPainter& painter, Figure& figure, const Segment& segment, double unused,
                          bool fromSnapshot);
    void endSegmentClip(QPainter& painter);
    bool beginClipChildRedirect(QPainter& painter);
    void finishClipChildRedirect(QPainter& painter);
    // Arms the stencil test for drawing when the framebuffer holds the stencil clip.
    void applyClipStencilState(unsigned int framebuffer);
    void restoreClipMask(const ClipMaskStackEntry& entry);
    void teardownClipMask();
    ClipMaskStackEntry currentClipMask() const
    {
        return {clipMaskActive, clipMaskTexture, clipMaskGeneration};
    }
    // The pixel ratio of the isolation and coverage paint devices for a painter's target.
    double isolationPaintDevicePixelRatio(QPainter& painter, unsigned int targetFramebuffer) const;
    // Why the last `beginSegmentClip` ended as it did (tests).
    enum class SegmentClipOutcome {
        None,
        RefusedInClippedContent,
        RefusedWhileNesting,
        RefusedInCoveragePass,
        NoClipParent,
        ParentIsPaintedRegion,
        NoCoverage,
        NoIsolationWithoutInk,
        StencilFailed,
        GroupPath,
        SoftIsolation,
        StencilPath
    };
    SegmentClipOutcome lastSegmentClipOutcome = SegmentClipOutcome::None;
    bool clipAllowNested = false;
    bool buildingNestedCoverageMask = false;
    int clipCoverageRegionId = -1;
    QOpenGLPaintDevice* clipChildRedirectDevice = nullptr;
    QSize clipChildRedirectSize;

    // --- Coverage masks (viewer_coverage_masks.cpp) ---------------------------------------------
    // Builds and publishes the mask of the clip parent: the product of the coverages of the
    // parent and every clipping ancestor (nested buffers while a coverage pass runs).
    bool buildParentCoverageMask(QPainter& painter, Figure& figure, const Segment& parent,
                                 double unused, bool fromSnapshot, bool ignoreFillOnly);
    bool buildNestedParentCoverageMask(QPainter& painter, Figure& figure, const Segment& parent,
                                       bool fromSnapshot, bool ignoreFillOnly);
    // The mask of an image parent from its picture's alpha.
    bool buildImageParentClipMask(QPainter& painter, const Figure& figure, const Segment& segment,
                                  const RenderItem& item);
    bool writeStencilFromCoverageMask(QPainter& painter, const QRectF& sceneRect,
                                      bool leaveNativePaintingOpen);
    void paintClipRegionCoverage(Figure& figure, const Segment& region, bool fromSnapshot,
                                 bool fillOnly);
    std::vector<int> collectClipRegionAncestorChain(const Figure& figure, int segmentId) const;
    bool multiplyScratchOntoClipMask();
    bool accumulateClipSampleCoverage(unsigned int framebuffer, int width, int height, bool first);
    bool ensureClipSampleTargets(int width, int height, int samples, int count);
    void releaseClipSampleTargets();
    bool clipSampleStencilAvailable() const;
    bool armSampleCoverageStencil(const std::array<int, 4>& deviceRect);
    void publishClipMask(unsigned int texture, bool sampleCoverageValid);
    // Samples of the coverage buffers: 8 in GL export, else 8 in high quality and 0 without.
    int interactiveFboSamples() const;
    bool ensureCoverageMultiplyShader();
    bool ensureCoverageStencilShader();
    bool ensureMaskImageShader();
    bool ensureClipSampleShader();
    // Makes the coverage and mask buffers of one set (nested or plain), the scratch buffer and
    // the coverage painter for a target size, leaving the other set as it is; false when one
    // cannot be made.
    bool ensureClipCoverageResources(const QSize& size, double pixelRatio, bool nested);
    void releaseClipCoverageResources();
    QOpenGLFramebufferObject* clipMaskFbo = nullptr;
    QOpenGLFramebufferObject* nestedClipMaskFbo = nullptr;
    QOpenGLFramebufferObject* clipScratchFbo = nullptr;
    QOpenGLPaintDevice* clipCoverageDevice = nullptr;
    double clipCoverageRatio = 1.0;
    int clipCoverageSamples = -1;
    int nestedClipCoverageSamples = -1;
    std::array<unsigned int, 3> clipSampleTextures{0, 0, 0};
    std::array<unsigned int, 3> clipSampleFramebuffers{0, 0, 0};
    QSize clipSampleSize;
    int clipSampleCount = 0;
    int clipSampleAccumIndex = 0;
    bool clipSampleUnsupported = false;
    std::array<int, 3> clipSampleFailedSize{0, 0, 0};
    QOpenGLShaderProgram* coverageMultiplyProgram = nullptr;
    QOpenGLShaderProgram* coverageStencilProgram = nullptr;
    QOpenGLShaderProgram* maskImageProgram = nullptr;
    unsigned int clipSampleProgram = 0;
    QOpenGLBuffer* maskImageBuffer = nullptr;
    // How many masks were published with a texture, for tests.
    int clipMasksPublished = 0;

    // --- Figure draw pass state (viewer_figure_draw.cpp, viewer_figure_segments.cpp) ----------
    struct FigurePass;
    // The pen every segment is drawn with; its colour follows the figure outside onion skins.
    QPen figurePen;
    // Onion skins keep the figures' own colours instead of the onion colour.
    bool onionKeepsOwnColors = false;
    // The figure drawn last had a temporary root.
    bool tempRootShown = false;
    // The lists the figure pass appends its grab points to, by what they hold. Each is one of
    // the coloured lists drawDots draws (no copy): the name says what a point is, the list it
    // stands for how it looks. The paint empties them with the coloured lists.
    std::vector<QPointF>& locationDots{orangeDots};
    std::vector<QPointF>& attachedLocationDots{orangeDots};
    std::vector<QPointF>& strokeAnchorDots{strokeAnchorDotsPurple};
    std::vector<QPointF>& selectedStrokeAnchorDots{strokeAnchorDotsLilac};
    std::vector<QPointF>& handleDots{blueDots};
    std::vector<QPointF>& selectedJointDots{cyanDots};
    std::vector<QPointF>& smartJointDots{greyDots};
    std::vector<QPointF>& anchorJointDots{redDots};
    std::vector<QPointF>& unselectedJointDots{smallBlueDots};
    std::vector<QPointF>& clipPoints{blueDiamonds};
    std::vector<QPointF>& bendHandleDots{middleDotsGreen};
    std::vector<QPointF>& ratioHandleDots{middleDotsMagenta};
    // Picture and clip markers (position, figure, segment, diamond flag) and the counters.
    std::vector<ClipSwapDot>& pictureMarkers{clipSwapDots};
    std::vector<ImageCountLabel>& overlayLabels{imageCountLabels};
    QPointF polyfillStartPoint{-1.0, -1.0};
    // A stamp renderer left the painter in native painting for this brush (-1: none).
    bool stampNativePaintingOpen = false;
    int stampNativePaintingBrush = -1;
    // Clip passes: coverage painting, clipped content redirected into a buffer, the pass after a
    // clip's children, and the fill-only coverage of a clip region.
    bool clipCoveragePass = false;
    bool inClipChildContentPass = false;
    bool clipChildRedirectActive = false;
    bool postChildrenOverlayPass = false;
    bool fillOnlyCoveragePass = false;
    // Clip instance content being drawn, and where its overlays go.
    bool inGroupContent = false;
    bool deferGroupOverlays = false;
    bool groupOverlaysLocal = false;
    bool rubberSlabRepeatPass = false;
    // Strokes wobble when rendering to an image or with the effects preview on; otherwise in the
    // preview-frame mode.
    bool shouldApplyWobble() const override;
    // The pen scale of the active group warp layers; 1 while none is active.
    double groupWarpPenScale() const;
    // Whether a group warp bends the geometry drawn now.
    bool groupWarpBendsGeometry() const { return clipGroupInkWarpActive(); }
    // The thickness scale of the clip instance drawn now, 1 outside clip content.
    double groupInstanceThicknessScale() const
    {
        return inGroupContent ? groupInstanceTransform.thicknessScale : 1.0;
    }

    // --- Group warps (viewer_group_warp.cpp; the mapping itself is GroupWarp's) -----------------
    using GroupWarpData = ::GroupWarpData;
    // The warp bending what is drawn now; inactive outside warped content.
    GroupWarpData groupWarp;
    // The clip content drawn now is bent by `groupWarp`.
    bool groupContentWarped = false;
    // `groupWarp` is the rubber warp of the drawing segment whose ink is drawn now.
    bool drawingRubberWarpOn = false;
    // The clip instance drawn now and those enclosing it, outermost first.
    GroupInstanceTransform groupInstanceTransform;
    std::vector<GroupInstanceTransform> groupInstanceOuterStack;
    // Geometry already mapped through the active warp; emptied whenever the warp is cleared.
    QHash<quint64, RenderItem> warpedRenderItemCache;
    QHash<quint64, QPainterPath> warpedPolyfillPathCache;
    // The GPU side of the warp: the spine texture, the key of what it holds, the source sample
    // total, the texel pairs in it, each layer's (first sample, count) and the staging texels.
    std::shared_ptr<QOpenGLTexture> groupWarpSpineTexture;
    quint64 groupWarpSpineStoredKey = 0;
    int groupWarpSpineSampleTotal = 0;
    int groupWarpSpineTexelPairs = 0;
    std::vector<std::pair<int, int>> groupWarpSpineLayers;
    std::vector<GroupWarpGl::SpineTexel> groupWarpSpineStaging;
    int groupWarpSpineUploads = 0; // uploads made, for tests
    // The key of the active chain's spine content; 0 while the warp is inactive.
    quint64 groupWarpSpineUploadKey() const;
    // Whether the active chain can be bent on the GPU (active, no skin layer, at most three
    // layers).
    bool groupWarpChainGpuEligible() const;
    // True when the active chain can be drawn on the GPU and its samples are in the texture.
    bool ensureGroupWarpSpineTexture();
    // Sets the warp uniforms of the active chain on a bound program, or turns warping off.
    void applyGroupWarpGlUniforms(QOpenGLShaderProgram* program, bool enabled);
    GroupWarpMoment groupWarpMoment() const;
    void clearGroupWarp();
    QPointF mapWarpPoint(const GroupWarpData& layer, const QPointF& p) const;
    QPointF mapGroupWarpPoint(const QPointF& p) const;
    WarpFrame mapGroupWarpFrame(const QPointF& p) const;
    StampPlacement mapGroupWarpStampPlacement(const StampPlacement& placement) const;
    QPainterPath mapGroupWarpPath(const QPainterPath& path) const;
    QPainterPath mapGroupWarpFilledPath(const QPainterPath& path, bool coarse, double step) const;
    RenderItem mapGroupWarpRenderItem(const RenderItem& item) const;
    bool groupWarpInteractivePass() const;
    bool clipGroupInkWarpActive() const;
    // Whether the strokes drawn now (ink meshes, stamps, figure brushes) are bent point by point
    // through the warp: clip content under a chain the shaders cannot bend, as a skinned clip's.
    bool clipStrokesBentOnCpu() const;
    // The size factor of effects inside unbent clip content; 1 elsewhere.
    double currentGroupEffectScale() const;
    QTransform outerGroupMatrix() const;
    QPixmap clipMeshImage(const Director* director, const Figure& figure,
                          const Segment& segment) const;
    // Warp builders: each clears the warp first (the drawing one only once it has parameters).
    bool beginSkinWarpForGroupSegment(const Figure& figure, const Segment& segment,
                                      const Group& group);
    bool beginRubberWarpForGroupSegment(const Figure& figure, const Segment& segment,
                                        const Group& group);
    bool beginRubberWarpForDrawingSegment(const Figure& figure, const Segment& segment);
    void applyDrawingRubberWarpParams(const DrawingRubberWarpParams& params);
    void applyRubberWarpSlab(const RubberClipSlab& slab, bool repeatPass);
    void clearRubberWarpSlab();
    // The thumbnail being drawn is this much smaller than the scene (1 otherwise).
    double thumbnailScale = 1.0;

    // --- Clip silhouettes and the clip body hit test (viewer_clip_hit.cpp) --------------------
    // The shape of a clip segment's content placed rigidly on the segment; false when the clip
    // is missing, the segment bends its content, or nothing is placed.
    bool buildRigidGroupParentClipSilhouette(const Figure& figure, const Segment& segment,
                                             double scale, QPainterPath& out, bool coarse);
    // The same content carried through the segment's skin or rubber warp.
    bool buildWarpedGroupParentClipSilhouette(const Figure& figure, const Segment& segment,
                                              QPainterPath& out, bool coarse);
    ClipSilhouetteKey clipParentSilhouetteKey(const Figure& figure, const Segment& segment,
                                              double scale) const;
    // At most eight silhouettes, keyed by figure id << 32 | segment id; emptied by the scene.
    QHash<quint64, ClipBodyHitEntry> clipBodyHitCache;
    // The pieces of the figure draw pass that live in files of their own.
    // One polyfill of the figure at its draw-order marker, or (preview) the fill tool's polyfill
    // under construction (viewer_polyfills.cpp).
    void drawPolyfill(QPainter& painter, const Figure& figure, bool onion, int index, bool preview);
    // Runs with each polyfill's path as it is filled, in canvas space (tests read it here).
    std::function<void(int figureId, int polyfillId, const QPainterPath&)> polyfillPathHook;
    // A figure painted with its figure brush: ink outlines of its segments, or stamps
    // (viewer_figure_brush.cpp).
    void drawFigureBrushStrokes(QPainter& painter, Figure& figure, const QColor& colour,
                                bool outline, int onlySegment);
    // Runs with each brush outline as it is filled, in canvas space (tests read it here).
    std::function<void(int figureId, int segmentId, const QPainterPath&)> figureBrushOutlineHook;
    // The anchors, handle lines and highlighted curve of the drawing edit target of a selected
    // drawing (viewer_edit_overlays.cpp).
    void drawFigureDrawingEditOverlays(QPainter& painter, const Figure& figure);
    // The grab points of an ordinary segment (joint dots, extra handles of the selected one,
    // picture markers and counter) and the yellow highlight of the selected segment.
    void collectSegmentEditOverlays(QPainter& painter, const Figure& figure, const Segment& segment,
                                    const RenderItem& item, const FigurePass& pass);
    // The clip point and counter of a clip segment; the look pad too when asked.
    void collectClipSegmentEditOverlays(Figure& figure, const Segment& segment,
                                        const FigurePass& pass, bool withLookPad);
    // Shows the look pad of a clip segment to the right of a point, sized for the view.
    void placeLookPad(const Figure& figure, const Segment& segment, const QPointF& point);
    // The clip a segment shows, placed on the segment (or bent by its warp) and drawn directly
    // or through the group buffer when it is translucent or masked (viewer_clip_instance.cpp).
    // `wholeFigure`: drawn by the figure's ordinary pass, not as one segment drawn alone.
    void drawClipInstance(QPainter& painter, Figure& figure, const Segment& segment, bool onionSkin,
                          bool onActiveLayer, bool fromSnapshot, bool wholeFigure);
    // Draws a clip's content onto the painter. A clip with several layers, one of which is
    // translucent or carries effects, is drawn layer by layer so that each such layer is
    // composited on its own; otherwise the resolved frame's figures are drawn in order
    // (viewer_clip_layers.cpp).
    void drawClipLayers(const ClipLayersContext& context, QPainter& painter, bool onionSkin,
                        bool outlineOrThumbnail);
    // A clip layer carries effects when it is translucent or one of its effects is switched on.
    static bool clipLayerHasEffects(const LayerFxResolved& state);
    // During GL export: the content drawn into `scratch` (the painter handed over meanwhile) and
    // composited onto the painter's target at the alpha.
    void drawClipContentInExportScratch(QPainter& painter, int figureId, int alpha,
                                        QOpenGLFramebufferObject* target,
                                        QOpenGLFramebufferObject* scratch, bool clipped,
                                        const std::function<void(QPainter&)>& drawContent);
    // Clip content isolated in a pixmap, composited onto a GL painter through the clip mask or
    // stencil in force (which a pixmap drawn by the painter would not meet). False when the
    // painter's framebuffer is not known or no buffer could be made: the caller draws the pixmap.
    bool compositeClipPixmapThroughClip(QPainter& painter, const QPixmap& isolated,
                                        const QSizeF& logical, int alpha);
    // The single-sample buffer of the painter's target size that such a pixmap is copied into.
    QOpenGLFramebufferObject* clipPixmapCompositeFbo = nullptr;
    // While a clip's content is drawn: the clip frame it shows and the clip.
    int heldClipFrame = -1;
    const Group* clipContentGroup = nullptr;
    // The ids of the clips whose content is being drawn, outermost first. A clip already on the
    // walk is not drawn again inside itself: a damaged file can make a clip contain itself.
    std::vector<int> clipDrawWalk;
    // While a clip's content is drawn into a buffer of its own (the group buffer or an export
    // scratch): the mask texture that buffer is composited through afterwards (0 none) and the
    // buffer. What is composited into that buffer skips that mask, so the content meets it once.
    unsigned int maskAppliedToGroupContent = 0;
    unsigned int maskedGroupContentFramebuffer = 0;
    // How often clip content went through the group buffer, for tests; of those, how often
    // through an export scratch buffer.
    int clipGroupBufferComposites = 0;
    int clipExportScratchComposites = 0;
    // --- Clip overlays (viewer_clip_overlays.cpp) -----------------------------------------------
    // Content that must show over what a clip host clips although it comes earlier in the stored
    // order: draw-over segments, the outline of a fill-only host, the ignore-fill-only children
    // of such a host, and the overlays of the figures inside a nested clip instance.
    struct DeferredGroupOverlay
    {
        std::shared_ptr<Figure> figure; // a copy, owned by the record
        GroupWarpData warp;
        bool groupContentWarped = false;
        bool lastFlag = false;
        bool activeLayer = false;
        bool hostFillOnly = false;
        int key = -1;
        double opacity = 255.0;
        GroupInstanceTransform instance;
        std::vector<GroupInstanceTransform> outerStack;
        std::vector<int> clipWalk; // the clips the overlay's figure was drawn inside
    };
    bool figureHasPostChildrenOverlay(const Figure& figure) const;
    bool segmentContentDeferredToClipOverlay(const Figure& figure, const Segment& segment) const;
    void finishDueClipSubtreeOverlays(QPainter& painter, Figure& figure, int position, bool onion,
                                      bool activeLayer, bool lastFlag);
    void drawClipSubtreeOverlay(QPainter& painter, Figure& figure, int hostId, bool onion,
                                bool activeLayer, bool lastFlag);
    void paintIgnoreFillOnlyForHost(QPainter& painter, Figure& figure, int hostId, bool onion,
                                    bool activeLayer, bool lastFlag);
    void paintClipOverlaySegment(QPainter& painter, Figure& figure, const Segment& segment,
                                 bool onion, bool activeLayer, bool lastFlag);
    void paintOrphanDrawOvers(QPainter& painter, Figure& figure, bool onion, bool activeLayer,
                              bool lastFlag);
    void drawPostChildrenOverlay(QPainter& painter, Figure& figure, bool onion, bool activeLayer,
                                 bool lastFlag);
    void queueDeferredGroupOverlay(const Figure& figure, bool lastFlag, bool activeLayer);
    void flushDeferredGroupOverlays(QPainter& painter, bool onion, bool activeLayer, int key);
    // The outline of a host over its clipped children (no fill).
    void paintHostOutlineOverlay(QPainter& painter, Figure& figure, int hostId, bool onion,
                                 bool lastFlag);
    bool groupHostFillOnly = false;
    int deferredOverlayKey = -1;
    double groupOverlayOpacity = 255.0;
    std::vector<int> finishedOverlayHosts;
    std::vector<int> paintedOverlaySegments;
    int overlaySegmentId = -1;
    std::vector<DeferredGroupOverlay> deferredGroupOverlays;
    bool flushingIntoGroupBuffer = false;
    int groupBufferHostId = -1;
    // A plain picture inside warped clip content, as a grid mapped through the active warp.
    bool drawGroupWarpedImageGl(QPainter& painter, const QPixmap& picture,
                                const QTransform& pictureToGroup, const QColor& tint);
    // A picture bound to skin bones as a mesh the solver bends; false (nothing drawn) when the
    // segment is not skinned or the mesh cannot be drawn (viewer_skinned_image_gl.cpp).
    bool drawSkinnedImageMeshGl(QPainter& painter, const Figure& figure, const Segment& segment,
                                const QPixmap& picture, const QColor& tint);
    // A picture bent along its rubber chain as a textured mesh; false (nothing drawn) when it
    // cannot, and the painter draws the picture unbent.
    bool drawRubberImageMeshGl(QPainter& painter, const Figure& figure, const Segment& segment,
                               const QPixmap& picture, const QPointF& imageStart,
                               const QPointF& imageEnd, const QPointF& imageAxis,
                               const QPointF& root, const QPointF& tip, double rotation,
                               double scale, double axisAngle, double axisLength,
                               const QColor& tint);
    // The GL texture of a picture, uploaded once per picture; null without one.
    QOpenGLTexture* rubberImageTextureForPixmap(const QPixmap& picture);
    // The vertex buffer and vertex array every image mesh is drawn through.
    void ensureImageRubberMeshGlObjects();
    QOpenGLBuffer* imageMeshBuffer = nullptr;
    QOpenGLVertexArrayObject* imageMeshVao = nullptr;
    bool imageMeshVaoFailed = false;
    // The last rubber mesh drawn; a byte count of 0 means empty.
    struct RubberImageMeshCache
    {
        quint64 key = 0;
        quint64 centerlineSignature = 0;
        quint64 meshSignature = 0;
        quint64 viewSignature = 0;
        std::vector<float> vertexStream;
        int byteCount = 0;
        std::vector<RubberImageDrawRange> ranges;
    };
    RubberImageMeshCache rubberImageMeshCache;
    int rubberImageMeshUploads = 0; // uploads made, for tests
    int rubberImageMeshBuilds = 0;  // meshes built row by row, for tests
    int groupWarpedImageCells = 0;  // grid cells of the last group-warped picture, for tests
    // Whether the user is drawing a freehand stroke or dragging on the canvas.
    bool canvasInteractionActive() const;
    // --- Drawing strokes of a segment (viewer_drawing_strokes.cpp) ----------------------------
    // The segment's strokes: meshed once per segment and drawn by the ink renderer, or outlined
    // and filled with the painter where GL cannot draw.
    void drawSegmentDrawingStrokes(QPainter& painter, Figure& figure, const Segment& segment,
                                   const FigurePass& pass);
    struct StrokeMeshRequest;
    // The segment's cache entry, current: reused while its signatures hold, one inserted stroke
    // meshed alone, anything else meshed again.
    DrawingStrokeGlCacheEntry* getOrBuildSegmentStrokeMeshes(const StrokeMeshRequest& request);
    static quint64 strokeMeshContentSignature(const StrokeMeshRequest& request,
                                              const std::vector<std::size_t>& order);
    static void buildStrokeCacheMeshes(const StrokeMeshRequest& request, std::size_t stroke,
                                       DrawingStrokeMesh& outline, DrawingStrokeMesh& fill,
                                       bool& worldSpace);
    void drawStrokeWithPainter(QPainter& painter, const Figure& figure, const Segment& segment,
                               const StrokeMeshRequest& request, std::size_t stroke,
                               const StrokeBrushSettings& figureBrush, bool withFill,
                               bool withOutline = true);
    // The Director's stamps of stroke i; the GL path keys them by how the stroke is placed.
    const StampPlacementEntry* stampEntryForStroke(Figure& figure, const Segment& segment,
                                                   const StrokeMeshRequest& request, std::size_t i,
                                                   bool glPath);
    // How many stroke mesh pairs were built (tests and benchmarks).
    int strokeMeshPairBuilds = 0;
    // The painter's fill region of one stroke (its fill rings, holes cut out), before it is
    // placed or bent; kept by everything the rings depend on.
    QPainterPath painterFillRegion(const Figure& figure, const Segment& segment,
                                   const DrawingStroke& stroke, const StrokeWobbleParams* wobble,
                                   const DrawingInkSampleOptions& options);
    struct PainterFillRegionEntry
    {
        int figureId = 0;
        QPainterPath region;
    };
    static constexpr qsizetype kPainterFillRegionCacheLimit = 2048;
    QHash<quint64, PainterFillRegionEntry> painterFillRegionCache;
    // How many painter fill regions were built from their rings (tests).
    int painterFillRegionBuilds = 0;
    void dropPainterFillRegionsOfFigure(int figureId);
    // One ordinary segment: its ink, then its picture or bone shape.
    void drawFigureSegment(QPainter& painter, Figure& figure, const Segment& segment,
                           const FigurePass& pass);
    bool drawSegmentPicture(QPainter& painter, Figure& figure, const Segment& segment,
                            const RenderItem& item, const FigurePass& pass);
    QSize compositeSourceSize{0, 0};
    QOpenGLFramebufferObject* mainResolvedFbo = nullptr;
    QOpenGLFramebufferObject* currentLayerFxTarget = nullptr;
    QOpenGLPaintDevice* layerFxPaintDevice = nullptr;
    QOpenGLPaintDevice* exportPaintDevice = nullptr;
    // The last error of an image render, and whether that render lost content to it.
    QString lastExportError;
    bool exportRenderLostContent = false;
    void setOpenGlImageExportError(const QString& text);

    // --- Layer composite (viewer_layer_composite.cpp) -----------------------------------------
    bool compositeLayerWithGlFx(QPainter& painter, int frame, int layer, bool plain,
                                const std::function<void(QPainter&)>& draw,
                                const LayerFxResolved* resolved);
    bool layerGlFxStackSupported(const std::vector<FigureFx>& stack) const;
    QOpenGLFramebufferObject* layerCompositeFbo = nullptr;
    QOpenGLFramebufferObject* exportLayerCompositeFbo = nullptr;
    QOpenGLFramebufferObject* exportSceneFbo = nullptr;
    QOpenGLFramebufferObject* exportSceneResolvedFbo = nullptr;
    QOpenGLFramebufferObject* exportFigureFbo = nullptr;
    QOpenGLFramebufferObject* exportFigureResolvedFbo = nullptr;
    // The export set beyond the scene and figure targets (viewer_export_gl.cpp): the frame
    // effect chain's work target, and the effect targets at figure, half and quarter size.
    QOpenGLFramebufferObject* exportSceneFxWorkFbo = nullptr;
    QOpenGLFramebufferObject* exportFxPingFbo = nullptr;
    // A figure-size target of its own for a figure pass inside isolated clip content, so that it
    // leaves the outer figure's buffers alone.
    QOpenGLFramebufferObject* exportFigureSpareFbo = nullptr;
    QOpenGLFramebufferObject* exportFxChainAFbo = nullptr;
    QOpenGLFramebufferObject* exportFxChainBFbo = nullptr;
    QOpenGLFramebufferObject* exportFxBlurFbo = nullptr;
    QOpenGLFramebufferObject* exportFxGlowFbo = nullptr;
    QOpenGLFramebufferObject* exportFxAlphaFbo = nullptr;
    QOpenGLFramebufferObject* exportFxPingHalfFbo = nullptr;
    QOpenGLFramebufferObject* exportFxBlurHalfFbo = nullptr;
    QOpenGLFramebufferObject* exportFxGlowHalfFbo = nullptr;
    QOpenGLFramebufferObject* exportFxAlphaHalfFbo = nullptr;
    QOpenGLFramebufferObject* exportFxPingQuarterFbo = nullptr;
    QOpenGLFramebufferObject* exportFxBlurQuarterFbo = nullptr;
    QOpenGLFramebufferObject* exportFxGlowQuarterFbo = nullptr;
    QOpenGLFramebufferObject* exportFxAlphaQuarterFbo = nullptr;
    // The samples obtained (8 or 0) and the sizes the set was made for.
    int exportSceneSamples = 0;
    int exportFigureSamples = 0;
    QSize exportSceneSize;
    QSize exportFigureSize;
    // Every framebuffer of the export set, for making, checking and freeing it whole.
    std::vector<QOpenGLFramebufferObject**> exportGlFramebufferSlots();
    // A set of export targets kept aside, with the samples and sizes it was made for.
    struct ExportGlTargetSet
    {
        std::vector<QOpenGLFramebufferObject*> framebuffers;
        int sceneSamples = 0;
        int figureSamples = 0;
        QSize sceneSize;
        QSize figureSize;
    };
    // The thumbnails' own set: a thumbnail renders at its small size into it and keeps it, so
    // that neither thumbnails nor a full-size render make the other's targets again. Swapped
    // into the export slots for a thumbnail render.
    ExportGlTargetSet thumbnailGlTargets;
    void swapExportGlTargets(ExportGlTargetSet& set);
    // Runs for each export target made, with the context current (tests count them here).
    std::function<void(const QOpenGLFramebufferObject&)> exportTargetMadeHook;
    // --- Image renders (viewer_offscreen.cpp) ---------------------------------------------------
    DisplayPropKeyframe prepareFrameForImageRender(int frame, bool finalFrame, bool applyCamera);
    // False with the reason in `lastExportError` when the frame could not be rendered whole.
    // Null emitters: no particles at all.
    bool renderCurrentFrameToImageWithOpenGl(const DisplayPropKeyframe& keys, bool transparent,
                                             const std::vector<SceneFx>* emitters = nullptr);
    // Background, emitters and layers in depth order.
    void drawOrderedFrameOnImage(QPainter& painter, const DisplayPropKeyframe& keys, int frame,
                                 bool transparent, const std::vector<SceneFx>* emitters);
    void drawFrameBackgroundOnImage(QPainter& painter, const DisplayPropKeyframe& keys,
                                    bool transparent);
    // In bucket-mask mode without layer effects, strokes over 2 units drawn one unit thinner.
    void drawFrameLayersOnImage(QPainter& painter, int frame, int firstLayer, int endLayer,
                                bool bucketMask = false);
    // The figures an image pass draws for a layer at a frame: the final frame's in display
    // mode, else those of the layer's key at the frame.
    std::vector<Figure> figuresForImagePass(int frame, int layer) const;
    // A frame whose image would show nothing but its plain, opaque background colour is filled
    // without OpenGL: the same pixels, and no export framebuffers (hundreds of MB in a software
    // renderer) for the empty keys of a new scene. False, the scene image untouched, otherwise.
    bool fillPlainFrameImage(const DisplayPropKeyframe& keys, bool transparent);
    void ensureExportGlResources(const QSize& exportSize);
    // Frees the export set in the slots and the thumbnails' set.
    void releaseExportGlResources();
    void releaseExportGlSlots();
    // Begins a painter again on the export or layer target after framebuffer work in between;
    // tests put a failing begin here.
    std::function<bool(QPainter&, QPaintDevice*)> exportPainterBegin;

    // --- Composite (viewer_composite_gl.cpp) --------------------------------------------------
    // The program that composites a premultiplied texture at an alpha, and its quad.
    QOpenGLShaderProgram* alphaBlendProgram = nullptr;
    QOpenGLBuffer* quadVbo = nullptr;
    QOpenGLVertexArrayObject* quadVao = nullptr;
    bool compositeProgramLinked() const;
    // Composites the texture over the framebuffer the painter draws into.
    void blitFboWithAlpha(QPainter& painter, unsigned int texture, float alpha);
    // The same through the figure's effect stack (viewer_fx_gl.cpp).
    void blitFboWithFx(QPainter& painter, unsigned int texture, float alpha, const Figure& figure);
    // Composites a texture into a framebuffer (0: none) of that size.
    void compositeTextureInto(unsigned int targetFbo, const QSize& targetSize, unsigned int texture,
                              const QSize& textureSize, float alpha);
    // The framebuffer a painter draws into and its size; false when it is not a GL target.
    bool framebufferOfPainter(const QPainter& painter, unsigned int* fbo, QSize* size) const;
    void buildCompositeProgram();

    // --- Figure and layer effects (viewer_fx_gl.cpp) ------------------------------------------
    // The framebuffers one effect stack works in: the export set during GL export, else the
    // interactive set (made on demand).
    struct FxFramebufferSet
    {
        QOpenGLFramebufferObject* chainA = nullptr;
        QOpenGLFramebufferObject* chainB = nullptr;
        QOpenGLFramebufferObject* ping[3] = {};  // blur scratch: full, half, quarter
        QOpenGLFramebufferObject* blur[3] = {};  // blurred colour (Blur)
        QOpenGLFramebufferObject* glow[3] = {};  // blurred glow, bloom or spread
        QOpenGLFramebufferObject* alpha[3] = {}; // blurred shadow alpha
    };
    FxFramebufferSet activeFxFramebuffers();
    // Camera-framed: the canvas shows the scene through the camera (playback, the camera and
    // frame previews, image renders).
    bool fxCameraFramed() const;
    // Degrees by which effect angles turn so that they stay fixed on screen.
    double fxAngleOffset(bool cameraFramed) const;
    // A layer texture through a resolved layer stack onto the painter's target.
    void blitTextureWithFxStack(QPainter& painter, unsigned int texture, float alpha,
                                const std::vector<FigureFx>& stack, int textureWidth,
                                int textureHeight, double effectScale);
    // One full-screen pass per enabled effect, ping-ponging between two framebuffers, then the
    // result composited onto the target (0: the context's default framebuffer).
    void runGlFxStackPassesAndFinalAlphaBlend(unsigned int targetFbo, int targetWidth,
                                              int targetHeight, unsigned int texture, float alpha,
                                              const std::vector<FigureFx>& stack, int textureWidth,
                                              int textureHeight, double effectScale,
                                              bool cameraFramed, const Figure* figure,
                                              QPainter* painter);
    // The texture of the image blurred by `radius` pixels (half size above 64, quarter above
    // 128, at most 256), or the input texture when no blur was made.
    unsigned int buildGaussianBlurTexture(unsigned int texture, double radius,
                                          QOpenGLFramebufferObject* full,
                                          QOpenGLFramebufferObject* half,
                                          QOpenGLFramebufferObject* quarter, bool alphaOnly,
                                          bool directional, double angleDegrees);
    void runGaussianBlurPass(QOpenGLFramebufferObject* target, unsigned int texture,
                             const QVector2D& direction, double radius, bool alphaOnly);
    // The Energy pass of a figure: the input copied into the target with the aura painted over
    // it; false (the target untouched) when there is no aura to draw.
    bool compositeSegmentAuraPass(QPainter& painter, QOpenGLFramebufferObject* target,
                                  unsigned int texture, const Figure& figure, const FigureFx& fx,
                                  int width, int height);
    // How often an effect pass ran, and the framebuffer the last gaussian blur wrote (tests).
    int fxPassCount = 0;
    QOpenGLFramebufferObject* lastGaussianTarget = nullptr;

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
    bool ignoreNextRelease = false;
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
    ClockTimer* settleTimer = nullptr;
    // Limits repaints of pen strokes and the pen moves passed to other tools; on the installed
    // clock so that tests can move time on.
    Stopwatch repaintThrottle;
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
    bool dimLayers = false;
    bool dimFills = false;

    // GL resources. The main framebuffer is the target the interactive effect tiers follow.
    int mainFboSamples = 8;
    QOpenGLFramebufferObject* mainFbo = nullptr;
    // Group and clip painting, with its single-sample copy (viewer_gl_resources.cpp).
    QOpenGLFramebufferObject* groupFbo = nullptr;
    QOpenGLFramebufferObject* groupResolvedFbo = nullptr;
    // A multisampled onion frame; absent without framebuffer blits or when the driver refuses.
    // Made with the first onion frame drawn; `onionScratchMsaaTried` keeps a refusal from being
    // asked again until the targets are made anew.
    QOpenGLFramebufferObject* onionScratchMsaaFbo = nullptr;
    bool onionScratchMsaaTried = false;
    // How often the figure targets were made (on first use, after a resize or quality change).
    int figureTargetBuildCount = 0;
    // The frame effect chain on screen; made on first use.
    QOpenGLFramebufferObject* frameFxScreenFboA = nullptr;
    QOpenGLFramebufferObject* frameFxScreenFboB = nullptr;
    // Painters aimed at the main and group framebuffers (bind the framebuffer first).
    QOpenGLPaintDevice* mainPaintDevice = nullptr;
    QOpenGLPaintDevice* groupPaintDevice = nullptr;
    QPainter* mainPainter = nullptr;
    QPainter* groupPainter = nullptr;
    // The composite program's GLSL 1.50 form linked: it can mask by a multisample texture.
    bool alphaBlendSampleMaskCapable = false;
    // Programs of the figure effects, the separable blur and stroke meshes; null when neither
    // GLSL form linked. Built once and kept (viewer_gl_programs.cpp).
    QOpenGLShaderProgram* blurCopyProgram = nullptr;
    QOpenGLShaderProgram* glowProgram = nullptr;
    QOpenGLShaderProgram* bloomProgram = nullptr;
    QOpenGLShaderProgram* outlineProgram = nullptr;
    QOpenGLShaderProgram* shadowProgram = nullptr;
    QOpenGLShaderProgram* spreadProgram = nullptr;
    QOpenGLShaderProgram* colorizeProgram = nullptr;
    QOpenGLShaderProgram* chromaKeyProgram = nullptr;
    QOpenGLShaderProgram* motionBlurProgram = nullptr;
    QOpenGLShaderProgram* zoomBlurProgram = nullptr;
    QOpenGLShaderProgram* spinBlurProgram = nullptr;
    QOpenGLShaderProgram* lightProgram = nullptr;
    QOpenGLShaderProgram* turbulenceProgram = nullptr;
    QOpenGLShaderProgram* waveProgram = nullptr;
    QOpenGLShaderProgram* pixelateProgram = nullptr;
    QOpenGLShaderProgram* gaussianBlurProgram = nullptr;
    QOpenGLShaderProgram* inkProgram = nullptr;
    // Builds the effect, blur, frame effect and ink programs that are still missing.
    void buildFigurePassPrograms();
    // The effect, blur and frame effect programs alone. The context's bring-up leaves them out:
    // a scene without effects never compiles them; the first effect drawn, with the canvas's
    // context current, builds them all (once: `effectProgramsBuilt`).
    void buildEffectPrograms();
    void ensureEffectPrograms();
    bool effectProgramsBuilt = false;
    // Draws the full-screen quad with a program the caller bound and fed; nothing when the
    // program or the quad is missing, or the program lacks aPosition or aTexCoord.
    void drawFullScreenQuad(QOpenGLShaderProgram* program);
    // Sets the composite program's texture crop for a texture drawn onto a target: a padded
    // figure texture loses its margin, anything else is centred on the target.
    void setAlphaBlendTexCropForComposite(int targetWidth, int targetHeight, int textureWidth,
                                          int textureHeight);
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
    // The location and Energy segment picks report through pickSignals().

protected:
    bool event(QEvent* event) override;
    void initializeGL() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The end of every left, right or pan gesture: nothing pressed, drags and lassos off.
    void endPointerGesture();
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Zooms about the widget centre to the new factor (pan scaled with it).
    void stepZoomTo(double newZoom);
    void releasePenToMouse(const QMouseEvent* event);
    // A press on an in-between frame; true when it goes on to the tools.
    bool routeInBetweenPress(const QPointF& point, Qt::MouseButton button);
    // What a press of a tool other than camera and pan meets before it reaches the tool: the
    // in-between frame routing, no key at the playhead, a locked layer, a locked character part.
    // True when the press goes on.
    bool pressPassesCanvasGate(const QPointF& point, Qt::MouseButton button);
    // Restarts the pen throttle and answers true when 12 ms passed since it last did.
    bool penThrottleAllows();
    // Hands a mouse event made from pen input straight to the mouse handlers.
    void sendSynthesizedMouse(QEvent::Type type, const QPointF& widgetPos, const QPointF& globalPos,
                              Qt::MouseButton button, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers, const QPointingDevice* device);
    void startSettleTimer();
    void releaseGlObjects();
    void deleteCanvasTargets();
    // The clip coverage, clip sample and clip redirect targets; the offscreen preview target.
    void releaseClipTargets();
    void releaseOffscreenPreviewTarget();
    // Frees the size-dependent targets without touching the context (the caller makes it
    // current when there is one).
    void freeSizedCanvasTargets();
    void buildGlPrograms();
    void buildDrawingPrograms();
    // The multisampled onion frame at that size, asked for once per set of view targets.
    void ensureOnionScratchMsaa(const QSize& size);

    int m_sceneHeight = 1080;
    int m_sceneWidth = 1920;
    QImage m_sceneImage;
    // Until a frame is rendered, the scene image is white at the scene size: made only when it
    // is asked for, not with every canvas and scene size (8 MB at 1920 x 1080).
    bool m_sceneImageBlank = true;
    void setSceneImage(QImage image);
};

// A pen press closes the application's open popup unless it lands on that popup.
void dismissActivePopupUnlessPointerPressInside(const QPointF& globalPos);

// The Particles or Light emitter with that id in the scene effect stack shown at the frame.
std::optional<SceneFx> findEmitterAtFrame(const Director* director, int emitterId, int frame);
// A figure joint or segment lies under the scene point, on the current keyframe.
bool hitTestFigureAt(const Director* director, const QPointF& scenePoint);
// Starts a drag of the handle pressed at the scene point; false when its emitter is gone.
bool beginFxHandleDrag(Viewer& viewer, int editFrame, const QPointF& pressed, QMouseEvent* event,
                       const Viewer::FxHandle& handle);

class QWheelEvent;
// Whether a scroll comes from a trackpad (it pans) rather than a mouse wheel (it zooms): a
// touchpad device, or a scroll that reports a gesture phase.
bool currentScrollIsTrackpad(const QWheelEvent& event);

// A premultiplied pixel read back from the canvas as the colour a person sees there: invalid
// when almost nothing was drawn (alpha below 9), else un-premultiplied and opaque.
QColor displayedColorFromPremultiplied(int red, int green, int blue, int alpha);

// Two skin guide handles: a line from each anchor to its handle and a dot on each handle, one
// and 3.2 screen pixels at the view scale.
void drawSkinGuideHandlePair(QPainter& painter, const QPointF& anchorA, const QPointF& handleA,
                             const QPointF& anchorB, const QPointF& handleB, double viewScale);
