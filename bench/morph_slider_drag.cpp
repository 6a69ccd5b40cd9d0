// Dragging a channel's knob in the Morphs panel across its range in 60 steps, on an edited clip's
// drawing of 200 four-span strokes whose "Smile" stop bends every stroke (target: under 33 ms a
// step, a 30-fps drag). Each step goes through the stop bar's mouse handling and the panel's
// handler into the Director: the session drawing is materialised again and its stroke outlines,
// fills and render items rebuilt, and the panel's rows take the new value in place. The canvas
// here draws nothing, so the figure is the Director's and the panel's own work.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/group.h"
#include "panels/morphs_panel.h"
#include "widgets/morph_stop_bar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

namespace {

constexpr int kSliderBenchClip = 1;
constexpr int kSliderBenchStrokes = 200;
constexpr int kSliderBenchSteps = 60;

class QuietSliderCanvas : public ViewerLink
{
public:
    QImage picture{64, 36, QImage::Format_ARGB32_Premultiplied};

    int sceneWidth() const override { return 1920; }
    int sceneHeight() const override { return 1080; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override {}
    QImage sceneImage() const override { return picture; }
};

ThickCubic sliderBenchSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = 1.0;
    return c;
}

// 200 horizontal strokes of four spans, 4 units apart; Smile lifts the middle anchors of each.
void buildSliderBenchScene(QuietSliderCanvas& canvas)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.setViewer(&canvas);
    Figure figure;
    figure.id = 1;
    figure.thickness = 3.0;
    Segment ink;
    ink.id = 1;
    MorphSegmentDelta bend;
    bend.id = 1;
    for (int i = 0; i < kSliderBenchStrokes; ++i) {
        const double y = -400.0 + 4.0 * i;
        DrawingStroke stroke;
        for (int s = 0; s < 4; ++s)
            stroke.curves.push_back(
                sliderBenchSpan(QPointF(-400.0 + 200.0 * s, y), QPointF(-200.0 + 200.0 * s, y)));
        stroke.id = QStringLiteral("stroke-%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
        MorphStrokeDelta lift;
        lift.id = stroke.id;
        lift.cubicCount = 4;
        lift.cubics.resize(4);
        lift.cubics[1].p0 = lift.cubics[0].p3 = QPointF(0, -30);
        lift.cubics[2].p0 = lift.cubics[1].p3 = QPointF(0, -40);
        lift.cubics[3].p0 = lift.cubics[2].p3 = QPointF(0, -30);
        bend.strokes.push_back(lift);
    }
    figure.segments.push_back(ink);
    MorphFigureDelta figureDelta;
    figureDelta.id = 1;
    figureDelta.segments = {bend};
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    smile.stops = {MorphStop{1.0, MorphTarget{{figureDelta}, {}}}};

    Group clip;
    clip.id = kSliderBenchClip;
    clip.length = 800.0;
    clip.width = 800.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(figure);
    clip.layers[0].frames[0].morphChannels = {smile};
    d.groups = {clip};
    d.layers.assign(1, Layer());
    Figure instance;
    instance.id = 50;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 10.0);
    bone.setLengthAndAngle();
    bone.segGroupId = kSliderBenchClip;
    instance.segments.push_back(bone);
    d.layers[0].frames[0].figures.push_back(instance);
    d.beginEditMovieClipGroup(kSliderBenchClip, 50);
}

void sendHeldMove(MorphStopBar* bar, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), bar->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(bar, &move);
}

} // namespace

static void BM_MorphsPanelSliderDrag(benchmark::State& state)
{
    QuietSliderCanvas canvas;
    buildSliderBenchScene(canvas);
    Director& d = Director::instance();
    MorphsPanel panel;
    panel.resize(300, 400);
    d.setMorphsPanel(&panel);
    panel.show();
    panel.refreshFromSelection();
    const MorphsPanel::Row* row = panel.rowByName(QStringLiteral("Smile"));
    if (!row || !row->bar) {
        state.SkipWithError("no Smile row");
        return;
    }
    MorphStopBar* bar = row->bar;
    const int y = bar->trackRect().center().y();
    const int left = static_cast<int>(bar->xForPosition(0.0));
    const int right = static_cast<int>(bar->xForPosition(1.0));
    std::int64_t steps = 0;
    qint64 stepNanoseconds = 0;
    for (auto _ : state) {
        // Alt: every step lands where the pointer is, none snaps onto the previous one.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(left, y),
                          bar->mapToGlobal(QPointF(left, y)), Qt::LeftButton, Qt::LeftButton,
                          Qt::AltModifier);
        QApplication::sendEvent(bar, &press);
        QElapsedTimer timer;
        timer.start();
        for (int step = 1; step <= kSliderBenchSteps; ++step) {
            sendHeldMove(bar, QPoint(left + (right - left) * step / kSliderBenchSteps, y));
            ++steps;
        }
        stepNanoseconds += timer.nsecsElapsed();
        state.PauseTiming();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(right, y),
                            bar->mapToGlobal(QPointF(right, y)), Qt::LeftButton, Qt::NoButton,
                            Qt::AltModifier);
        QApplication::sendEvent(bar, &release);
        d.clearEditedClipMorphPreview();
        panel.refreshFromSelection();
        bar = panel.rowByName(QStringLiteral("Smile"))->bar;
        state.ResumeTiming();
    }
    if (!d.morphAuthoring.editedClipMorphPreview.empty() || d.morphSessionActive)
        state.SkipWithError("the reset did not bring the sliders back to rest");
    state.counters["ms_per_step"] =
        steps > 0 ? static_cast<double>(stepNanoseconds) / 1e6 / static_cast<double>(steps) : 0.0;
    state.counters["strokes"] = kSliderBenchStrokes;
    d.setMorphsPanel(nullptr);
    d.setViewer(nullptr);
}
BENCHMARK(BM_MorphsPanelSliderDrag)->Unit(benchmark::kMillisecond)->Iterations(5);
