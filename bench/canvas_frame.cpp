// A whole canvas frame of a generated scene: 5 layers of one figure with 300 drawing strokes
// each, a third of them filled with a two-colour gradient, painted through the canvas's real
// paint path at 1280 x 800, against a bare GL program that draws the same stroke and fill meshes
// (one solid colour per mesh, buffers uploaded once) in the same run. Each frame ends with the
// canvas's own read-back hook or glFinish. Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a
// display (Mesa's software renderer under Xvfb here). Steady state: the first frames, which build
// the meshes and, a few items per paint, the cached picture of the layers other than the current
// one, are left out. "paint_ms" is the canvas's paint event alone; the rest of a real-paint
// iteration is the window system showing the finished frame, which the bare program never does.
#include <benchmark/benchmark.h>

#include "director/director.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QPainter>
#include <QWindow>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kLayers = 5;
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

struct BareMesh
{
    std::unique_ptr<QOpenGLBuffer> vertices;
    std::unique_ptr<QOpenGLBuffer> indices;
    int count = 0;
    QColor colour;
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
    std::unique_ptr<QOpenGLShaderProgram> bare;
    std::unique_ptr<QOpenGLVertexArrayObject> bareVao;
    std::unique_ptr<QOpenGLFramebufferObject> bareTarget;
    std::vector<BareMesh> meshes;
    QMatrix4x4 sceneToNdc;

    FrameBenchCanvas()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        Director& d = Director::instance();
        d.layers.assign(kLayers, Layer());
        for (int l = 0; l < kLayers; ++l) {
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
        ready = bare && !meshes.empty();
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
        viewer.makeCurrent();
        bare = std::make_unique<QOpenGLShaderProgram>();
        if (!bare->addShaderFromSourceCode(QOpenGLShader::Vertex, kBareVertex) ||
            !bare->addShaderFromSourceCode(QOpenGLShader::Fragment, kBareFragment) ||
            !bare->link()) {
            bare.reset();
            return;
        }
        bareVao = std::make_unique<QOpenGLVertexArrayObject>();
        bareVao->create();
        bareTarget = std::make_unique<QOpenGLFramebufferObject>(QSize(1280, 800));
        // The canvas's fit of the scene: scene to widget pixels, then to NDC.
        QImage probe(1280, 800, QImage::Format_ARGB32_Premultiplied);
        QTransform toWidget;
        {
            QPainter p(&probe);
            viewer.setPainterTransform(p, false);
            toWidget = p.transform();
        }
        viewer.makeCurrent();
        QMatrix4x4 ndc;
        ndc.ortho(0.0f, 1280.0f, 800.0f, 0.0f, -1.0f, 1.0f);
        sceneToNdc = ndc * QMatrix4x4(toWidget);
        for (auto it = viewer.drawingStrokeGlCache.cbegin();
             it != viewer.drawingStrokeGlCache.cend(); ++it) {
            for (const auto* list : {&it->fillMeshes, &it->strokeMeshes})
                for (const DrawingStrokeMesh& m : *list) {
                    if (m.indices.empty())
                        continue;
                    BareMesh b;
                    b.vertices = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
                    b.indices = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::IndexBuffer);
                    b.vertices->create();
                    b.vertices->bind();
                    b.vertices->allocate(m.vertices.data(), int(m.vertices.size() * sizeof(float)));
                    b.indices->create();
                    b.indices->bind();
                    b.indices->allocate(m.indices.data(),
                                        int(m.indices.size() * sizeof(std::uint32_t)));
                    b.count = int(m.indices.size());
                    b.colour = QColor::fromHsv(int(meshes.size() * 13) % 360, 200, 180);
                    meshes.push_back(std::move(b));
                }
        }
    }

    void drawBare()
    {
        viewer.makeCurrent();
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        bareTarget->bind();
        f->glViewport(0, 0, 1280, 800);
        f->glClearColor(1, 1, 1, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glEnable(GL_BLEND);
        f->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bareVao->bind();
        bare->bind();
        bare->setUniformValue("uSceneToNdc", sceneToNdc);
        const int pos = bare->attributeLocation("aPos");
        for (BareMesh& m : meshes) {
            m.vertices->bind();
            m.indices->bind();
            bare->enableAttributeArray(pos);
            bare->setAttributeBuffer(pos, GL_FLOAT, 0, 2, 8);
            bare->setUniformValue("uColor", m.colour);
            f->glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        }
        bare->release();
        bareVao->release();
        bareTarget->release();
        f->glFinish();
    }
};

FrameBenchCanvas& frameBenchCanvas()
{
    // Left to the end of the process: the widget cannot outlive the application object.
    static FrameBenchCanvas* canvas = new FrameBenchCanvas;
    return *canvas;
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
    for (auto _ : state)
        if (!c.paintOnce())
            state.SkipWithError("the canvas did not paint");
    if (c.timedPaints > 0)
        state.counters["paint_ms"] = double(c.paintNsTotal) / c.timedPaints / 1.0e6;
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
    for (auto _ : state)
        c.drawBare();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = double(c.meshes.size());
}

} // namespace

BENCHMARK(BM_CanvasFrameRealPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CanvasFrameBareGl)->Unit(benchmark::kMillisecond)->UseRealTime();
