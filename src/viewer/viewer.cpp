// The canvas widget as a whole: construction, the session buttons, scene and export sizes, and
// teardown.
#include "viewer/viewer.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "widgets/draw_brush_overlay.h"

#include <QApplication>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPainter>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const char* const kPurpleButtonStyle =
    "QPushButton {  background-color: rgba(72, 44, 98, 235);  color: #ffffff;  border: 1px solid "
    "rgba(168, 108, 228, 255);  border-radius: 6px;  padding: 6px 16px;  font-weight: "
    "bold;}QPushButton:hover { background-color: rgba(108, 68, 148, 245); "
    "}QPushButton:pressed { background-color: rgba(52, 32, 72, 245); }";

const char* const kTealButtonStyle =
    "QPushButton {  background-color: rgba(0, 92, 108, 235);  color: #ffffff;  border: 1px solid "
    "rgba(0, 220, 220, 255);  border-radius: 6px;  padding: 6px 16px;  font-weight: "
    "bold;}QPushButton:hover { background-color: rgba(0, 124, 144, 245); "
    "}QPushButton:pressed { background-color: rgba(0, 64, 80, 245); }";

constexpr int kButtonSpacing = 8;
constexpr int kButtonTop = 10;
constexpr int kButtonMinimumHeight = 30;

// The parent widget owns the button, so nothing here deletes it. Without a focus policy a click
// leaves keyboard focus on the canvas, and its key handling goes on. The button starts hidden;
// syncViewerDrawingSessionButtons decides when it shows. The text in `style` is read as Latin-1,
// so it has to stay within that set.
QPushButton* makeSessionButton(QWidget* parent, const QString& text, const QString& tooltip,
                               const QString& accessibleName, const char* style, int minWidth)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(tooltip);
    button->setAccessibleName(accessibleName);
    button->setStyleSheet(QString::fromLatin1(style));
    button->setMinimumWidth(minWidth);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

// These are requests: the driver may grant another version or fewer samples, so code that depends
// on them has to look at what the context really got.
QSurfaceFormat canvasSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(4, 1);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setSamples(8);
    format.setStencilBufferSize(8);
    return format;
}

} // namespace

// The order matters towards the end: `director` and the three session buttons have to exist before
// syncViewerDrawingSessionButtons runs, because it reads the session state from one and places the
// others.
Viewer::Viewer(QWidget* parent, Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags), drawing(std::make_unique<Drawing>()),
      settleTimer(new ClockTimer())
{
    setObjectName(QStringLiteral("Viewer"));
    // A null device counts as a failed begin through the short circuit, so QPainter::begin is not
    // reached with it.
    exportPainterBegin = [](QPainter& painter, QPaintDevice* device) {
        return device && painter.begin(device);
    };
    director = &Director::instance();

    // QOpenGLWidget takes its format when its context is created, so this has to come before the
    // widget is first shown.
    setFormat(canvasSurfaceFormat());
    setMinimumSize(600, 350);
    setAcceptDrops(true);
    grabGesture(Qt::PinchGesture);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Together with mouse tracking this delivers moves while no button or pen tip is down, which
    // hovering needs.
    setAttribute(Qt::WA_TabletTracking);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    setAccessibleName(tr("Animation canvas"));
    setAccessibleDescription(tr("Main drawing canvas. Use the toolbar, menus, and keyboard "
                                "shortcuts to edit the current frame."));

    settleTimer->setSingleShot(true);
    connect(settleTimer, &ClockTimer::timeout, this, &Viewer::scrollFinished);
    // Pictures decoded in the background were left out of the paints (and the pictures cached
    // from them) until now.
    connect(&ImageDecodeNotifier::instance(), &ImageDecodeNotifier::pixelsDecoded, this, [this] {
        invalidateOnions();
        invalidateClipEditContextCache();
        clearEffectCache();
        update();
    });

    brushOverlay = new DrawBrushOverlay(this);
    brushOverlay->hide();
    motionPathViewport = new MotionPathViewport(this);
    motionPathViewport->setCanvas(
        {[this](const QPointF& widgetPos) { return eventScenePoint(widgetPos); },
         [this] { update(); }, [this] { return renderingToImage || renderingThumbnail; }});
    stopMotionOverlay = new StopMotionViewportOverlay(this);

    addStrokesButton = makeSessionButton(
        this, tr("Add Strokes"), tr("Add strokes to selected segment (Alt/Option+click a drawing)"),
        tr("Add strokes to segment"), kPurpleButtonStyle, 100);
    finishButton =
        makeSessionButton(this, tr("Finish"), tr("Stop adding strokes to this figure (Esc)"),
                          tr("Finish combining strokes"), kPurpleButtonStyle, 80);
    endLiveDynamicsButton =
        makeSessionButton(this, tr("End Live Dynamics"), tr("Turn off live dynamics preview (Esc)"),
                          tr("End live dynamics preview"), kTealButtonStyle, 140);
    connect(addStrokesButton, &QPushButton::clicked, this,
            [this] { director->resumeDrawingStrokesOnSelectedSegment(); });
    connect(finishButton, &QPushButton::clicked, this,
            [this] { director->endMultiStrokeFigureBuild(); });
    connect(endLiveDynamicsButton, &QPushButton::clicked, this,
            [this] { director->setLiveDynamicsEnabled(false); });

    connect(director, &Director::multiStrokeBuildSessionChanged, this,
            &Viewer::syncViewerDrawingSessionButtons);
    // The signal connected above reports changes only, so the state the buttons start in is read
    // once here.
    syncViewerDrawingSessionButtons();

    // Live view, a new capture, the chroma key and the test shot under review show as they
    // change, not at the next repaint something else asks for.
    const auto repaint = [this] { update(); };
    // Passing `this` as the context object ends each connection when the canvas is destroyed; the
    // lambda would otherwise be called on a dead widget.
    connect(&StopMotion::instance(), &StopMotion::newLiveViewImageReady, this, repaint);
    connect(&StopMotion::instance(), &StopMotion::newImageReady, this, repaint);
    connect(&StopMotionSession::instance().captureOptions(),
            &StopMotionCaptureOptions::chromaKeySettingsChanged, this, repaint);
    connect(&StopMotionHost::instance(), &StopMotionHost::testShotChanged, this, repaint);
    // The DSLR's focus-pick box shows or goes as picking is switched, also while live view is
    // held on a capture and no new frame comes to repaint the canvas.
    if (Canon* camera = StopMotion::instance().canon()) {
        connect(camera, &Canon::pickFocusCheckToggled, this, [this] { repaintCanvas(); });
        connect(camera, &Canon::focusCheckToggled, this, [this] { repaintCanvas(); });
    }
}

// GL names can only be deleted while their context is current, so the release is bracketed by
// makeCurrent and doneCurrent when the context is still valid. The settle timer was created
// without a parent, which is why it is deleted by hand.
Viewer::~Viewer()
{
    // The application's override cursor outlives the canvas: one pushed here would stay blank
    // over every other window.
    if (overrideCursorPushed) {
        QApplication::restoreOverrideCursor();
        overrideCursorPushed = false;
    }
    if (context() && context()->isValid()) {
        makeCurrent();
        releaseGlObjects();
        doneCurrent();
    } else {
        // Without a context only the CPU side is freed; the GL names died with the context.
        releaseGlObjects();
    }
    effectCache.clear();
    stampGlCache = StampGlCache();
    delete settleTimer;
    settleTimer = nullptr;
}

// Pointers deleted here are also set to null, so a second call deletes nothing twice and a later
// build can tell that they are missing.
void Viewer::releaseGlObjects()
{
    // The second operand matters when there is no context at all: currentContext() and context()
    // are then both null and compare equal, and only `&& context()` keeps that from counting as
    // current.
    const bool current = QOpenGLContext::currentContext() == context() && context();
    if (current) {
        destroyCachedOpenGlTextures();
    } else {
        stampTipTextures.clear();
        tileBrushTextures.clear();
        rubberImageTextures.clear();
        rubberImageTextureOrder.clear();
        imageMaskTextures.clear();
        fillTextures.clear();
    }
    deleteCanvasTargets();
    releaseExportGlResources();
    destroyParticleGlResources();
    releaseOffscreenPreviewTarget();
    delete quadVao;
    quadVao = nullptr;
    delete quadVbo;
    quadVbo = nullptr;
    delete imageMeshVao;
    imageMeshVao = nullptr;
    delete imageMeshBuffer;
    imageMeshBuffer = nullptr;
    rubberImageMeshCache = RubberImageMeshCache();
    delete alphaBlendProgram;
    alphaBlendProgram = nullptr;
    alphaBlendSampleMaskCapable = false;
    // The list holds the addresses of the members, not their values, so the loop can null each
    // member after deleting its program.
    for (QOpenGLShaderProgram** program :
         {&blurCopyProgram, &glowProgram, &bloomProgram, &outlineProgram, &shadowProgram,
          &spreadProgram, &colorizeProgram, &chromaKeyProgram, &motionBlurProgram, &zoomBlurProgram,
          &spinBlurProgram, &lightProgram, &turbulenceProgram, &waveProgram, &pixelateProgram,
          &gaussianBlurProgram, &frameFxProgram, &inkProgram}) {
        delete *program;
        *program = nullptr;
    }
    releaseInkGlObjects();
    destroyStampGlObjects();
}

// Only the numbers change here. A blank scene image follows them at once, since sceneImage builds
// it from them, but a rendered one keeps its old size until updateImageSize drops it or another
// replaces it.
void Viewer::setSceneSize(int width, int height)
{
    m_sceneWidth = std::max(1, width);
    m_sceneHeight = std::max(1, height);
}

// The blank picture is made afresh on each call and not stored, so repeated calls before the first
// render each pay for a full allocation and fill.
QImage Viewer::sceneImage() const
{
    if (!m_sceneImageBlank)
        return m_sceneImage;
    QImage blank(m_sceneWidth, m_sceneHeight, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    return blank;
}

// Dropping the canvas's own reference leaves the caller's QImage unshared, so painting into a
// rendered image does not copy its pixels first. Afterwards sceneImage returns a null image, not
// the white one, until setSceneImage or updateImageSize runs.
QImage Viewer::takeSceneImage()
{
    QImage image = sceneImage();
    setSceneImage(QImage());
    return image;
}

// The blank flag is cleared even for a null image: "nothing held" and "white until rendered" are
// separate states.
void Viewer::setSceneImage(QImage image)
{
    m_sceneImage = std::move(image);
    m_sceneImageBlank = false;
}

void Viewer::updateImageSize()
{
    m_sceneImage = QImage();
    m_sceneImageBlank = true;
    clearEffectCache();
    scaleKnown = false;
    repaintCanvas();
}

// The counter counts requests, not paints: Qt merges several update() calls into one paint event.
void Viewer::repaintCanvas()
{
    // Every change of frame or selection ends with a repaint.
    endAuraSegmentPickIfItsTargetMoved();
    ++repaintRequests;
    update();
    refreshDrawBrushOverlay();
}

void Viewer::repaintCanvasNow()
{
    ++repaintRequests;
    // QWidget::repaint() puts the paint of a GL widget off to the window's next frame when the
    // window composed one moments ago, and a run can show its next frame (or end) sooner than
    // that. The window is brought up to date here, on the spot, instead.
    update();
    // A hidden or minimised window has nothing to show now: painting it would only wait.
    if (isVisible() && !window()->isMinimized()) {
        // sendEvent delivers before it returns, so the event can live on the stack. The update()
        // above marked the canvas as needing paint, which gives the window something to bring up
        // to date.
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window(), &request);
    }
    refreshDrawBrushOverlay();
}

// Visibility is set first, then the visible buttons are measured, then the row is placed centred.
// In a canvas 1000 wide, buttons of 110 and 80 make a row of 110 + 8 + 80 = 198, so the first
// starts at (1000 - 198) / 2 = 401 and the second at 401 + 110 + 8 = 519. The result depends on
// the current width, so a resize calls for another run.
void Viewer::syncViewerDrawingSessionButtons()
{
    const bool finishVisible = director->multiStrokeFigureId != -1;
    const bool addVisible = director->canOfferAddStrokesToSelectedSegment();
    const bool endVisible = director->liveDynamicsActive;

    struct Row
    {
        QPushButton* button;
        bool visible;
        int minWidth;
    };
    // The array order is the order from left to right. The minimum widths repeat those given to
    // makeSessionButton in the constructor; change both together.
    const Row rows[] = {{addStrokesButton, addVisible, 100},
                        {finishButton, finishVisible, 80},
                        {endLiveDynamicsButton, endVisible, 140}};
    for (const Row& row : rows) {
        if (row.button)
            row.button->setVisible(row.visible);
    }

    std::vector<std::pair<QPushButton*, QSize>> placed;
    int rowWidth = 0;
    for (const Row& row : rows) {
        if (!row.button || !row.visible)
            continue;
        row.button->adjustSize();
        const QSize hint = row.button->sizeHint();
        const QSize size(std::max(hint.width(), row.minWidth),
                         std::max(hint.height(), kButtonMinimumHeight));
        // The gap is added before every button but the first, so the row has no trailing space
        // that would push it off centre.
        if (!placed.empty())
            rowWidth += kButtonSpacing;
        rowWidth += size.width();
        placed.emplace_back(row.button, size);
    }
    if (placed.empty())
        return;

    // A row wider than the canvas gives a negative start; it is pinned to the left edge and runs
    // over on the right, so the first button stays reachable.
    int x = (width() - rowWidth) / 2;
    if (x < 1)
        x = 0;
    for (const auto& [button, size] : placed) {
        button->setGeometry(x, kButtonTop, size.width(), size.height());
        // The overlays are child widgets too; raising keeps the buttons on top of their siblings.
        button->raise();
        x += size.width() + kButtonSpacing;
    }
}

void Viewer::setExportPixelScale(double scale)
{
    // A NaN fails the comparison and takes the floor too.
    exportPixelScale = scale > 0.01 ? scale : 0.01;
}

int Viewer::exportOutputWidth() const
{
    // The product is rounded as a double and only then floored at 1: a width of 40 at scale 0.01
    // gives 0.4, which rounds to 0 and becomes 1, so an export never has an empty side.
    return std::max(1, int(std::lround(m_sceneWidth * exportPixelScale)));
}

int Viewer::exportOutputHeight() const
{
    return std::max(1, int(std::lround(m_sceneHeight * exportPixelScale)));
}

int Viewer::imagePassPixelWidth() const
{
    return renderingToImage ? exportOutputWidth() : m_sceneWidth;
}

int Viewer::imagePassPixelHeight() const
{
    return renderingToImage ? exportOutputHeight() : m_sceneHeight;
}

// The flag is set before the repaint, so the paint that follows finds the view settled and the
// accumulator already forgotten. Stopping the timer matters when this slot is called directly,
// before the time has run out.
void Viewer::scrollFinished()
{
    onionSettled = true;
    settleTimer->stop();
    invalidateOnions();
    repaintCanvas();
}

// Unlike deferOnionRebuild, this leaves `onionSettled` and the accumulator as they are.
void Viewer::startSettleTimer()
{
    settleTimer->start(150);
}

// No repaint is asked for here; the one that brings the layers back comes from scrollFinished when
// the timer ends.
void Viewer::deferOnionRebuild()
{
    onionSettled = false;
    settleTimer->start(150);
    invalidateOnions();
}

// Without the stop, a pending scrollFinished would throw away the accumulator again after it had
// been rebuilt.
void Viewer::requestOnionRebuild()
{
    onionSettled = true;
    settleTimer->stop();
    invalidateOnions();
}

void Viewer::resetOnionRebuildProgress()
{
    onionRebuildPhase = 0;
    onionRebuildCursor = 0;
}

// The queued call runs from the event loop, so input is handled between two portions of a long
// rebuild. The flag is cleared before the repaint, which lets that paint queue the next portion.
void Viewer::queueOnionRebuildContinue()
{
    if (onionContinueQueued)
        return;
    onionContinueQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            onionContinueQueued = false;
            ++onionContinueRuns;
            // Navigation may have started after this was posted; the repaint is then left to
            // scrollFinished.
            if (!onionSettled)
                return;
            update();
            refreshDrawBrushOverlay();
        },
        Qt::QueuedConnection);
}

// Stamp entries go along with the figure images; clearStampGlCache drops the stamps alone.
void Viewer::clearEffectCache()
{
    effectCache.clear();
    stampGlCache = StampGlCache();
}

void Viewer::clearStampGlCache()
{
    stampGlCache = StampGlCache();
}

void Viewer::clearStampGlCacheForFigure(int figureId)
{
    removeStampGlEntriesOfFigure(stampGlCache, figureId);
}

// Destroying an uploaded texture needs its context, so it is made current only when such a texture
// exists and the context is valid and not current already. Called during a paint, `madeCurrent`
// stays false and the context is left current for the painting that goes on. The entry itself is
// removed in every case.
void Viewer::invalidateStampTipTexture(int tipIndex)
{
    const bool needsContext = stampTipTextures.contains(tipIndex) &&
                              stampTipTextures.value(tipIndex) &&
                              stampTipTextures.value(tipIndex)->isCreated();
    const bool madeCurrent = needsContext && context() && context()->isValid() &&
                             QOpenGLContext::currentContext() != context();
    if (madeCurrent)
        makeCurrent();
    removeStampTipTexture(stampTipTextures, tipIndex);
    if (madeCurrent)
        doneCurrent();
}
