// Opening the Mouth window on a clip mouth of 10 drawings, each a filled stroke: the window is
// built, shown (it loads the mouth, its sounds, its setup, its ten Preston Blair tiles and ten
// custom tiles, every tile a thumbnail rendered by the canvas) and closed again (target < 0.5 s).
// Needs OpenGL for the thumbnails: run with QT_QPA_PLATFORM=xcb and a display (Mesa's software
// renderer under Xvfb here).
//
// BM_RebuildMorphPageTwelveStops: the Morph page's rows rebuilt for a channel of 12 stops on that
// clip, one 72-pixel preview rendered per row (target < 150 ms).
// BM_MouthMeterStep: one step of the Generated page's camera meter, shown for motion capture
// (target < 1 ms).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/group.h"
#include "motion/motion_binding.h"
#include "panels/lip_sync_popup.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"
#include "widgets/mouth_look_widgets.h"
#include "widgets/mouth_shape_slots.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>

#include <cmath>

namespace {

constexpr int kDrawings = 10;

// A closed filled oval that opens wider with each drawing.
DrawingStroke mouthOval(int drawing)
{
    DrawingStroke stroke;
    stroke.closed = true;
    stroke.filled = true;
    stroke.color = QColor(120, 20, 30);
    stroke.hasColor = true;
    const double w = 30.0;
    const double h = 2.0 + 3.0 * drawing;
    const QPointF pts[4] = {{w, 0.0}, {0.0, h}, {-w, 0.0}, {0.0, -h}};
    for (int i = 0; i < 4; ++i) {
        ThickCubic c;
        c.p0 = pts[i];
        c.p3 = pts[(i + 1) % 4];
        c.cp1 = c.p0 + (c.p3 - c.p0) / 3.0;
        c.cp2 = c.p0 + (c.p3 - c.p0) * 2.0 / 3.0;
        stroke.curves.push_back(c);
    }
    return stroke;
}

void buildClipMouth(Director& d)
{
    Group clip;
    clip.id = 7;
    clip.name = QStringLiteral("Mouth");
    clip.length = 80.0;
    clip.width = 80.0;
    clip.layers.assign(1, Layer());
    for (int k = 0; k < kDrawings; ++k) {
        Figure ink;
        ink.id = 20;
        Segment holder;
        holder.id = 1;
        holder.location = QPointF(0.0, 10.0);
        holder.setLengthAndAngle();
        holder.drawingStrokes.push_back(mouthOval(k));
        ink.segments.push_back(holder);
        clip.layers[0].frames[k].figures.push_back(ink);
    }
    d.groups = {clip};
    Segment mouth;
    mouth.id = 2;
    mouth.angle = M_PI / 2.0;
    mouth.length = 80.0;
    mouth.buildLocation();
    mouth.segGroupId = 7;
    Figure figure;
    figure.id = 1;
    figure.segments.push_back(mouth);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.selectedSegment = 2;
}

} // namespace

static void BM_OpenMouthWindowOnTenDrawingClip(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs QT_QPA_PLATFORM=xcb and a display");
        return;
    }
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.setSceneSize(1280, 720);
    viewer.resize(640, 400);
    if (!showAndWaitForExposure(viewer)) {
        state.SkipWithError("the canvas did not show");
        return;
    }
    buildClipMouth(d);
    int tiles = 0;
    int drawn = 0;
    for (auto _ : state) {
        LipSyncPopup popup(d);
        popup.setForSelection(true);
        popup.show();
        QCoreApplication::processEvents();
        tiles = popup.frameCount();
        // Tiles whose thumbnail shows the drawing, not a plain placeholder.
        drawn = 0;
        for (const auto& slot : popup.shapeSlots()->shapeSlots()) {
            const QImage image = slot.thumbLabel->pixmap().toImage();
            const QColor corner = image.pixelColor(1, 1);
            bool marked = false;
            for (int y = 0; y < image.height() && !marked; y += 4)
                for (int x = 0; x < image.width() && !marked; x += 4)
                    marked = image.pixelColor(x, y) != corner;
            drawn += marked ? 1 : 0;
        }
        popup.reject();
    }
    state.counters["drawings"] = double(tiles);
    state.counters["drawn_tiles"] = double(drawn);
    d.setViewer(nullptr);
}
BENCHMARK(BM_OpenMouthWindowOnTenDrawingClip)->Unit(benchmark::kMillisecond);

static void BM_RebuildMorphPageTwelveStops(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs QT_QPA_PLATFORM=xcb and a display");
        return;
    }
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.setSceneSize(1280, 720);
    viewer.resize(640, 400);
    if (!showAndWaitForExposure(viewer)) {
        state.SkipWithError("the canvas did not show");
        return;
    }
    buildClipMouth(d);
    MorphChannel channel;
    channel.name = QStringLiteral("Mouth");
    channel.minimum = 0.0;
    channel.maximum = 12.0;
    for (int i = 1; i <= 12; ++i) {
        MorphStop stop;
        stop.position = i;
        channel.stops.push_back(stop);
    }
    d.groups[0].layers[0].frames[0].morphChannels = {channel};
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Morph;
    setup.morphChannel = channel.name;
    d.groups[0].mouthSetup = setup;
    LipSyncPopup popup(d);
    popup.setForSelection(true);
    popup.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        popup.rebuildMorphStops();
        // The old rows go when control returns to the event loop, as in the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows"] = double(popup.morphStopRows().size());
    popup.reject();
    d.setViewer(nullptr);
}
BENCHMARK(BM_RebuildMorphPageTwelveStops)->Unit(benchmark::kMillisecond);

static void BM_MouthMeterStep(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    buildClipMouth(d);
    MotionBinding& binding = d.motionBindingFor(1);
    binding.figure = 1;
    binding.mouth = 2;
    binding.mouthLips = true;
    binding.mouthLipStyle = 1;
    LipSyncPopup popup(d);
    popup.setForSelection(false);
    popup.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        popup.updateMouthMeter();
    state.counters["meter_shown"] = popup.poseMeter()->isVisible() ? 1.0 : 0.0;
    popup.reject();
}
BENCHMARK(BM_MouthMeterStep)->Unit(benchmark::kMicrosecond);
