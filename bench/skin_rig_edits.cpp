// Two rig edits of the bind tool. One rigidity dab on a 4096 x 4096 image host with a flexi rig of
// four bones, posed bent: each dab changes the rigidity map, and so the solver's set-up, and the
// stroke's first dab also builds the lattice of the deformed picture; the repaint after it builds
// the painted cells' quads over the deformed picture again. Target: under 50 ms.
// The same dab on a plastic (and a flexi) rig, timed until the picture can be drawn again: the dab,
// the painted cells' quads and the solve of the picture's mesh with the new rigidity, which is what
// a person waits for before the canvas shows the stroke; the picture was drawn once before the
// stroke, with the map as it was. Target: under 50 ms. Applying a rig of four bones to the 99
// other keyframes of a 100-key layer, as one undo step.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "skin/skin_flexi_setup.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_pose.h"
#include "skin/skin_silhouette_mesh.h"
#include "viewer/skinned_image_mesh.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QThreadPool>

namespace {

constexpr int kSkinRigEditsKeys = 100;

SkinBone benchBone(int id, QPointF start, QPointF end)
{
    SkinBone bone;
    bone.id = id;
    bone.start = start;
    bone.end = end;
    bone.included = true;
    return bone;
}

Segment benchSegment(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

// Host 1 down the picture's centre line over its first quarter, then bones 2 to 4 on down the
// line; posed, the chain bends to the right.
Figure flexiFigure()
{
    Figure figure;
    figure.id = 1;
    Segment host = benchSegment(1, -1, {0, 100});
    host.imageGroupId = 0;
    host.hasPicture = true;
    host.picture = QPointF(0, 400);
    host.flexiSolver = true;
    host.skinBones = {benchBone(1, {0.5, 0}, {0.5, 0.25}), benchBone(2, {0.5, 0.25}, {0.5, 0.5}),
                      benchBone(3, {0.5, 0.5}, {0.5, 0.75}), benchBone(4, {0.5, 0.75}, {0.5, 1})};
    figure.addSegment(host);
    figure.addSegment(benchSegment(2, 1, {40, 90}));
    figure.addSegment(benchSegment(3, 2, {80, 60}));
    figure.addSegment(benchSegment(4, 3, {100, 0}));
    return figure;
}

Director& resetScene(int keys)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Image picture;
    picture.ImageId = 7;
    picture.pixmap = QPixmap(4096, 4096);
    d.images.push_back(picture);
    ImageGroup group;
    group.GroupId = 0;
    group.ImageIds = {7};
    d.imageGroups.push_back(group);
    d.layers.assign(1, Layer());
    const Figure figure = flexiFigure();
    for (int k = 0; k < keys; ++k)
        d.layers[0].frames[k].figures.push_back(figure);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    return d;
}

} // namespace

static void BM_RigidityDabOn4096Host(benchmark::State& state)
{
    Director& d = resetScene(1);
    d.skinHostFigureId = 1;
    d.skinHostSegmentId = 1;
    d.setSkinBindPaintRadius(160);
    d.currentTool = 20; // the overlay is the bind tool's
    double x = -20.0;
    double painted = 0.0;
    for (auto _ : state) {
        // A fresh stroke each time, at a new place, so that the map changes with every dab.
        x = x > 20.0 ? -20.0 : x + 1.0;
        painted += d.skinPaintRigidityBegin(QPointF(x, 50.0)) ? 1.0 : 0.0;
        // The repaint that follows: the painted cells over the deformed picture.
        benchmark::DoNotOptimize(d.skinBindPaintOverlay());
        state.PauseTiming();
        d.skinAbandonGesture();
        state.ResumeTiming();
    }
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RigidityDabOn4096Host)->Unit(benchmark::kMillisecond);

static void BM_RigidityDabUntilRedrawn(benchmark::State& state)
{
    Director& d = resetScene(1);
    // Argument 0: the plastic solver (the default of a new binding); 1: flexi.
    d.layers[0].frames[0].figures[0].segments[0].flexiSolver = state.range(0) == 1;
    d.skinHostFigureId = 1;
    d.skinHostSegmentId = 1;
    d.setSkinBindPaintRadius(160);
    d.currentTool = 20;
    // The picture's mesh as the canvas builds it for an opaque 4096 x 4096 image at the default
    // edge of 24 pixels.
    static const SkinMesh mesh = [] {
        SkinMesh m;
        skinBuildSilhouetteMesh(std::vector<std::uint8_t>(std::size_t(4096) * 4096, 255), 4096,
                                4096, 24.0, m);
        m.stamp = 0xD0;
        return m;
    }();
    SkinArtSpace space;
    space.size = QPointF(4096, 4096);
    std::vector<QPointF> solved;
    const auto solve = [&] {
        const Figure& figure = d.layers[0].frames[0].figures[0];
        const Segment& host = figure.segments[0];
        std::vector<SkinBonePose> poses;
        skinBuildPoses(figure, host, space, Utilities::instance(), poses);
        skinSolveMesh(poses, mesh, nullptr, false, false, solved,
                      host.rigidity.empty() ? nullptr : &host.rigidity, &space, 0xD000000000ULL);
    };
    double x = -20.0;
    for (auto _ : state) {
        // Each dab paints a map no earlier repetition solved with: one dab on a clean map, at a
        // new place. Nothing is kept from earlier repetitions; the clean picture is solved first,
        // as the canvas drew it before the stroke.
        state.PauseTiming();
        d.layers[0].frames[0].figures[0].segments[0].rigidity.clear();
        SkinPlasticSetupCache::instance().clearForTests();
        skinFlexiSetupCache().clearForTests();
        skinPlasticForgetOrderings();
        solve();
        state.ResumeTiming();
        x = x > 20.0 ? -20.0 : x + 1.0;
        d.skinPaintRigidityBegin(QPointF(x, 50.0));
        benchmark::DoNotOptimize(d.skinBindPaintOverlay());
        solve();
        benchmark::DoNotOptimize(solved.data());
        state.PauseTiming();
        d.skinAbandonGesture();
        state.ResumeTiming();
    }
    state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(BM_RigidityDabUntilRedrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_RigidityDabUntilCanvasDrawn(benchmark::State& state)
{
    Director& d = resetScene(1);
    Segment& host = d.layers[0].frames[0].figures[0].segments[0];
    host.flexiSolver = false;
    QPixmap opaque(4096, 4096);
    opaque.fill(Qt::red);
    d.images[0].pixmap = opaque;
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.currentDrawFrame = 0;
    d.skinHostFigureId = 1;
    d.skinHostSegmentId = 1;
    d.setSkinBindPaintRadius(160);
    const auto frame = [&d] {
        Viewer::SkinWarmLayer layer;
        layer.layer = 0;
        const auto& figures = d.layers[0].frames[0].figures;
        layer.figures.assign(figures.begin(), figures.end());
        return std::vector<Viewer::SkinWarmLayer>{layer};
    };
    // The bent picture drawn once before the tool was chosen.
    viewer.warmSkinnedFigures(frame());
    const int workerBefore = skinImageMeshCounters().backgroundSolves;
    double x = -20.0;
    for (auto _ : state) {
        state.PauseTiming();
        d.layers[0].frames[0].figures[0].segments[0].rigidity.clear();
        SkinPlasticSetupCache::instance().clearForTests();
        d.currentTool = 20;
        state.ResumeTiming();
        x = x > 20.0 ? -20.0 : x + 1.0;
        d.skinPaintRigidityBegin(QPointF(x, 50.0));
        benchmark::DoNotOptimize(d.skinBindPaintOverlay());
        d.skinAbandonGesture();
        d.currentTool = 0;
        viewer.warmSkinnedFigures(frame());
        state.PauseTiming();
        // The worker's answer, outside the person's wait. When the draw solved the picture
        // itself (its solver's set-up was at hand) no worker was asked: waiting for an answer
        // then only timed out, seconds per iteration.
        QThreadPool::globalInstance()->waitForDone(5000);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["workerSolves"] =
        benchmark::Counter(double(skinImageMeshCounters().backgroundSolves - workerBefore),
                           benchmark::Counter::kAvgIterations);
    d.setViewer(nullptr);
}
BENCHMARK(BM_RigidityDabUntilCanvasDrawn)->Unit(benchmark::kMillisecond);

static void BM_ApplyRigTo99Keys(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Director& d = resetScene(kSkinRigEditsKeys);
        // The playhead's rig lost bone 4 and weighs bone 2: every other key changes.
        Segment& host = d.layers[0].frames[0].figures[0].segments[0];
        host.skinBones.pop_back();
        host.skinBones[1].strength = 30;
        state.ResumeTiming();
        d.skinApplyRigTo(Director::SkinRigScope::Layer);
    }
}
BENCHMARK(BM_ApplyRigTo99Keys)->Unit(benchmark::kMillisecond);
