// What a figure's effect stack costs on the GPU: one figure texture of 512 x 512 device pixels
// through each effect type alone and through a typical stack of five, ending with glFinish so
// that the figure is really drawn. Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display
// (Mesa's software renderer under Xvfb here; a real GPU is far faster).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "model/figure_fx.h"
#include "viewer/viewer.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QWindow>

#include <memory>

namespace {

struct FxBenchCanvas
{
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> source;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    bool ready = false;

    FxBenchCanvas()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        Director::instance().highQuality = false;
        Director::instance().setViewer(&viewer);
        viewer.resize(512, 512);
        viewer.show();
        QElapsedTimer wait;
        wait.start();
        while (!(viewer.windowHandle() && viewer.windowHandle()->isExposed()) &&
               wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!viewer.windowHandle() || !viewer.windowHandle()->isExposed())
            return;
        viewer.makeCurrent();
        viewer.initGL();
        if (!viewer.mainFbo)
            return;
        const QSize size = viewer.mainFbo->size();
        QOpenGLFramebufferObjectFormat format;
        format.setInternalTextureFormat(GL_RGBA8);
        source = std::make_unique<QOpenGLFramebufferObject>(size, format);
        target = std::make_unique<QOpenGLFramebufferObject>(size, format);
        {
            ViewerFboPaintDevice device(source.get(), 1.0);
            QPainter p(&device);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(220, 120, 40));
            p.setPen(QPen(Qt::black, 6));
            p.drawEllipse(QRectF(96, 96, 320, 320));
        }
        ready = true;
    }

    void run(const std::vector<FigureFx>& stack)
    {
        const QSize size = source->size();
        viewer.runGlFxStackPassesAndFinalAlphaBlend(target->handle(), size.width(), size.height(),
                                                    source->texture(), 1.0f, stack, size.width(),
                                                    size.height(), 1.0, false, nullptr, nullptr);
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
};

FxBenchCanvas& fxBenchCanvas()
{
    // Left to the end of the process: the widget cannot outlive the application object.
    static FxBenchCanvas* canvas = new FxBenchCanvas;
    return *canvas;
}

FigureFx benchEffect(int type)
{
    FigureFx fx;
    fx.type = type;
    return fx;
}

void runStack(benchmark::State& state, const std::vector<FigureFx>& stack)
{
    FxBenchCanvas& canvas = fxBenchCanvas();
    if (!canvas.ready) {
        state.SkipWithError("no OpenGL canvas: run with QT_QPA_PLATFORM=xcb and a display");
        return;
    }
    canvas.viewer.makeCurrent();
    canvas.run(stack); // the framebuffers of the effect set are made on first use
    for (auto _ : state)
        canvas.run(stack);
}

void BM_FigureFxType(benchmark::State& state)
{
    runStack(state, {benchEffect(int(state.range(0)))});
}
BENCHMARK(BM_FigureFxType)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FigureFxTypicalStack(benchmark::State& state)
{
    FigureFx blur = benchEffect(FigureFxBlur);
    blur.blurRadius = 200.0; // quarter size
    runStack(state, {benchEffect(FigureFxGlow), benchEffect(FigureFxOutline),
                     benchEffect(FigureFxDropShadow), benchEffect(FigureFxColorize), blur});
}
BENCHMARK(BM_FigureFxTypicalStack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FigureWithoutEffects(benchmark::State& state)
{
    runStack(state, {});
}
BENCHMARK(BM_FigureWithoutEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
