// A whole canvas frame of a generated scene: 5 layers of one figure with 300 drawing strokes
// each, a third of them filled with a two-colour gradient, painted through the canvas's real
// paint path at 1280 x 800, against a bare GL program that draws the same stroke and fill meshes
// (one solid colour per mesh, each mesh in its own buffers uploaded once) in the same run. Needs
// OpenGL: run with QT_QPA_PLATFORM=xcb and a display (Mesa's software renderer under Xvfb here).
// Steady state: the first frames, which build the meshes and, a few items per paint, the cached
// picture of the layers other than the current one, are left out.
//
// What each figure includes:
// - CanvasFrameRealPaint, the time per iteration ("real frame"): one canvas.update() until the
//   canvas's end-of-frame hook has run and the event that painted it has returned, that is the
//   whole paint event (surround, background, cached layers, the current layer live, overlays, the
//   interactive framebuffer onto the widget) and the window system showing the frame (Qt
//   composing the widget's framebuffer into its window and swapping), and any GL work the driver
//   still had queued. Its "paint_ms" counter is the paint event alone, from the paint event's
//   arrival to the end-of-frame hook: GL work queued by then and not yet executed is not in it.
// - CanvasFrameBareGl: the bare program drawing every mesh into a 1280 x 800 framebuffer object
//   of the canvas's context, then glFinish; nothing is shown.
// - CanvasFrameBareShown: the same bare draw in the paintGL of a 1280 x 800 GL widget of its own
//   with the canvas's surface format (multisampled as the canvas is), shown like the canvas: one
//   update() until its end-of-frame hook has run and the event that painted it has returned, so it
//   pays the same composing and swapping as the real frame. Its counters give the two ratios:
//   "paint_vs_bare" (paint_ms against CanvasFrameBareGl) and "frame_vs_shown" (the real frame
//   against this one), when the three benchmarks ran in order.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QOpenGLWidget>
#include <QPainter>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kCanvasFrameLayers = 5;
constexpr int kStrokesPerLayer = 300;

DrawingStroke frameStroke(int layer, int i)
{
    DrawingStroke s;
    const double x0 = 40.0 + (i % 20) * 90.0 + layer * 7.0;
    const double y0 = 40.0 + (i / 20) * 65.0 + layer * 5.0;
    ThickCubic c;
    c.p0 = {x0, y0};
    c.cp1 = {x0 + 30.0, y0 - 25.0};
    c.cp2 = {x0 + 60.0, y0 + 25.0};
    c.p3 = {x0 + 80.0, y0 + 10.0};
    s.curves = {c};
    s.id = QStringLiteral("frame-%1-%2").arg(layer).arg(i);
    s.thickness = 3.0;
    s.hasThickness = true;
    s.color = QColor::fromHsv((i * 7 + layer * 50) % 360, 200, 180);
    s.hasColor = true;
    if (i % 3 == 0) {
        // A closed, filled loop with a gradient.
        ThickCubic back;
        back.p0 = c.p3;
        back.cp1 = {x0 + 60.0, y0 + 50.0};
        back.cp2 = {x0 + 20.0, y0 + 50.0};
        back.p3 = c.p0;
        s.curves.push_back(back);
        s.closed = true;
        s.filled = true;
        s.fillGradient.stops = {{0.0, QColor(255, 200, 0)}, {1.0, QColor(0, 120, 255)}};
        s.hasFillGradient = true;
        s.fillPaintMode = 1;
        s.hasFillPaintMode = true;
    }
    return s;
}

const char* const kBareVertex = R"(#version 150
in vec2 aPos;
uniform mat4 uSceneToNdc;
void main() { gl_Position = uSceneToNdc * vec4(aPos, 0.0, 1.0); }
)";
const char* const kBareFragment = R"(#version 150
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb * uColor.a, uColor.a); }
)";

// One mesh as the bare program draws it: the canvas's cached vertices (x, y floats) and 32-bit
// indices, with a colour of its own.
struct BareMeshData
{
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    QColor colour;
};

// The bare program and its buffers in one context: made with that context current, drawn the
// same way into whatever framebuffer is bound.
class BareMeshDraw
{
public:
    bool build(const std::vector<BareMeshData>& source)
    {
        program = std::make_unique<QOpenGLShaderProgram>();
        if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kBareVertex) ||
            !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kBareFragment) ||
            !program->link()) {
            program.reset();
            return false;
        }
        vao = std::make_unique<QOpenGLVertexArrayObject>();
        vao->create();
        for (const BareMeshData& m : source) {
            Uploaded u;
            u.vertices = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
            u.indices = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::IndexBuffer);
            u.vertices->create();
            u.vertices->bind();
            u.vertices->allocate(m.vertices.data(), int(m.vertices.size() * sizeof(float)));
            u.indices->create();
            u.indices->bind();
            u.indices->allocate(m.indices.data(), int(m.indices.size() * sizeof(std::uint32_t)));
            u.count = int(m.indices.size());
            u.colour = m.colour;
            meshes.push_back(std::move(u));
        }
        return true;
    }

    // Clears the bound framebuffer to white and draws every mesh over it.
    void draw(QOpenGLFunctions* f, const QMatrix4x4& sceneToNdc)
    {
        f->glViewport(0, 0, 1280, 800);
        f->glClearColor(1, 1, 1, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glEnable(GL_BLEND);
        f->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        vao->bind();
        program->bind();
        program->setUniformValue("uSceneToNdc", sceneToNdc);
        const int pos = program->attributeLocation("aPos");
        for (Uploaded& m : meshes) {
            m.vertices->bind();
            m.indices->bind();
            program->enableAttributeArray(pos);
            program->setAttributeBuffer(pos, GL_FLOAT, 0, 2, 8);
            program->setUniformValue("uColor", m.colour);
            f->glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        }
        program->release();
        vao->release();
    }

    std::size_t meshCount() const { return meshes.size(); }

private:
    struct Uploaded
    {
        std::unique_ptr<QOpenGLBuffer> vertices;
        std::unique_ptr<QOpenGLBuffer> indices;
        int count = 0;
        QColor colour;
    };
    std::unique_ptr<QOpenGLShaderProgram> program;
    std::unique_ptr<QOpenGLVertexArrayObject> vao;
    std::vector<Uploaded> meshes;
};

// The bare draw in a GL widget of its own, painted and shown the way the canvas is.
class BareShownWidget : public QOpenGLWidget
{
public:
    BareShownWidget(const std::vector<BareMeshData>& source, const QMatrix4x4& sceneToNdc)
        : source(source), sceneToNdc(sceneToNdc)
    {}
    std::function<void()> paintFinishedHook;
    bool built = false;

protected:
    void initializeGL() override { built = bare.build(source); }
    void paintGL() override
    {
        if (built)
            bare.draw(context()->functions(), sceneToNdc);
        if (paintFinishedHook)
            paintFinishedHook();
    }

private:
    const std::vector<BareMeshData>& source;
    QMatrix4x4 sceneToNdc;
    BareMeshDraw bare;
};

// Stamps the start of each paint event of the canvas, so the paint can be timed apart from
// showing the frame.
class PaintStartStamp : public QObject
{
public:
    QElapsedTimer clock;
    qint64 startNs = 0;
    PaintStartStamp() { clock.start(); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            startNs = clock.nsecsElapsed();
        return false;
    }
};

struct FrameBenchCanvas
{
    Viewer viewer;
    int paints = 0;
    PaintStartStamp paintStart;
    qint64 paintNsTotal = 0;
    int timedPaints = 0;
    bool ready = false;
    std::vector<BareMeshData> meshes;
    BareMeshDraw bare;
    bool bareBuilt = false;
    std::unique_ptr<QOpenGLFramebufferObject> bareTarget;
    QMatrix4x4 sceneToNdc;
    std::unique_ptr<BareShownWidget> bareShown;
    int bareShownPaints = 0;
    // Milliseconds per iteration of the last run of each benchmark, for the ratios.
    double realFrameMs = 0.0;
    double paintMs = 0.0;
    double bareFboMs = 0.0;

    FrameBenchCanvas()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        Director& d = Director::instance();
        d.layers.assign(kCanvasFrameLayers, Layer());
        for (int l = 0; l < kCanvasFrameLayers; ++l) {
            Figure f;
            f.id = 100 + l;
            f.thickness = 3.0;
            Segment s;
            s.id = 1;
            s.parent = -1;
            s.thickness = 1.0;
            for (int i = 0; i < kStrokesPerLayer; ++i)
                s.drawingStrokes.push_back(frameStroke(l, i));
            f.segments.push_back(s);
            d.layers[std::size_t(l)].frames[0] = Frame();
            d.layers[std::size_t(l)].frames[0].figures.push_back(f);
        }
        d.setViewer(&viewer);
        viewer.setSceneSize(1920, 1080);
        viewer.resize(1280, 800);
        viewer.paintFinishedHook = [this] {
            ++paints;
            paintNsTotal += paintStart.clock.nsecsElapsed() - paintStart.startNs;
            ++timedPaints;
        };
        viewer.installEventFilter(&paintStart);
        if (!showAndWaitForExposure(viewer))
            return;
        if (!paintOnce())
            return;
        // The other layers' cached picture is built a few items per paint; measuring before it
        // is complete would time those rebuild paints instead of the frame.
        for (int i = 0; i < 100 && !viewer.onionCacheComplete; ++i)
            if (!paintOnce())
                return;
        if (!viewer.onionCacheComplete)
            return;
        buildBare();
        ready = bareBuilt && !meshes.empty();
    }

    bool paintOnce()
    {
        const int before = paints;
        viewer.update();
        QElapsedTimer wait;
        wait.start();
        while (paints == before && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return paints > before;
    }

    // The same meshes the canvas cached, each in its own buffers, drawn with one colour.
    void buildBare()
    {
        // The canvas's fit of the scene: scene to widget pixels, then to NDC.
        QImage probe(1280, 800, QImage::Format_ARGB32_Premultiplied);
        QTransform toWidget;
        {
            QPainter p(&probe);
            viewer.setPainterTransform(p, false);
            toWidget = p.transform();
        }
        QMatrix4x4 ndc;
        ndc.ortho(0.0f, 1280.0f, 800.0f, 0.0f, -1.0f, 1.0f);
        sceneToNdc = ndc * QMatrix4x4(toWidget);
        // Zoomed out, the canvas keeps its thinner meshes apart from the full ones.
        for (const auto* cache : {&viewer.drawingStrokeGlCache, &viewer.drawingStrokeGlCacheThin})
            for (auto it = cache->cbegin(); it != cache->cend(); ++it) {
                for (const auto* list : {&it->fillMeshes, &it->strokeMeshes})
                    for (const DrawingStrokeMesh& m : *list) {
                        if (m.indices.empty())
                            continue;
                        BareMeshData b;
                        b.vertices.assign(m.vertices.begin(), m.vertices.end());
                        b.indices.assign(m.indices.begin(), m.indices.end());
                        b.colour = QColor::fromHsv(int(meshes.size() * 13) % 360, 200, 180);
                        meshes.push_back(std::move(b));
                    }
            }
        viewer.makeCurrent();
        bareTarget = std::make_unique<QOpenGLFramebufferObject>(QSize(1280, 800));
        bareBuilt = bare.build(meshes);
    }

    void drawBare()
    {
        viewer.makeCurrent();
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        bareTarget->bind();
        bare.draw(f, sceneToNdc);
        bareTarget->release();
        f->glFinish();
    }

    // The bare widget, made and shown on first use; false when it cannot paint.
    bool showBare()
    {
        if (!bareShown) {
            bareShown = std::make_unique<BareShownWidget>(meshes, sceneToNdc);
            // The same kind of surface as the canvas: its version, samples, depth and stencil.
            bareShown->setFormat(viewer.format());
            bareShown->resize(1280, 800);
            bareShown->paintFinishedHook = [this] { ++bareShownPaints; };
            if (!showAndWaitForExposure(*bareShown) || !paintBareOnce())
                return false;
        }
        return bareShown->isVisible();
    }

    bool paintBareOnce()
    {
        const int before = bareShownPaints;
        bareShown->update();
        QElapsedTimer wait;
        wait.start();
        while (bareShownPaints == before && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return bareShownPaints > before;
    }
};

FrameBenchCanvas& frameBenchCanvas()
{
    // Left to the end of the process: the widget cannot outlive the application object.
    static FrameBenchCanvas* canvas = new FrameBenchCanvas;
    return *canvas;
}

// Milliseconds per iteration of a benchmark loop timed by the caller.
double msPerIteration(const QElapsedTimer& clock, const benchmark::State& state)
{
    return state.iterations() > 0
               ? double(clock.nsecsElapsed()) / 1.0e6 / double(state.iterations())
               : 0.0;
}

void BM_CanvasFrameRealPaint(benchmark::State& state)
{
    FrameBenchCanvas& c = frameBenchCanvas();
    if (!c.ready) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return;
    }
    c.paintNsTotal = 0;
    c.timedPaints = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        if (!c.paintOnce())
            state.SkipWithError("the canvas did not paint");
    c.realFrameMs = msPerIteration(clock, state);
    if (c.timedPaints > 0) {
        c.paintMs = double(c.paintNsTotal) / c.timedPaints / 1.0e6;
        state.counters["paint_ms"] = c.paintMs;
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = double(c.meshes.size());
}

void BM_CanvasFrameBareGl(benchmark::State& state)
{
    FrameBenchCanvas& c = frameBenchCanvas();
    if (!c.ready) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        c.drawBare();
    c.bareFboMs = msPerIteration(clock, state);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = double(c.meshes.size());
}

void BM_CanvasFrameBareShown(benchmark::State& state)
{
    FrameBenchCanvas& c = frameBenchCanvas();
    if (!c.ready || !c.showBare() || !c.bareShown->built) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        if (!c.paintBareOnce())
            state.SkipWithError("the bare widget did not paint");
    const double shownMs = msPerIteration(clock, state);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = double(c.bare.meshCount());
    if (c.paintMs > 0.0 && c.bareFboMs > 0.0)
        state.counters["paint_vs_bare"] = c.paintMs / c.bareFboMs;
    if (c.realFrameMs > 0.0 && shownMs > 0.0)
        state.counters["frame_vs_shown"] = c.realFrameMs / shownMs;
}

} // namespace

BENCHMARK(BM_CanvasFrameRealPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CanvasFrameBareGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CanvasFrameBareShown)->Unit(benchmark::kMillisecond)->UseRealTime();
