// Closing one bind gesture over a wide rig scope: a 30-segment figure whose image host lists all
// of its segments as bones, on 50 selected keyframes; the joint of one bone moved at the
// playhead. Closing copies the rig (bones, rigidity map, picture frame and settings) to every
// selected key, rebuilds their render items and records the before and after keyframes as one
// undo step. Target: under 30 ms.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

namespace {

constexpr int kSegments = 30;
constexpr int kKeys = 50;

// Host 1 (an image segment) at the root, then a chain of 29 bones hanging from it, each listed on
// the host with its joints on the picture; a painted 64 x 64 rigidity map.
Figure boundFigure()
{
    Figure figure;
    figure.id = 1;
    for (int id = 1; id <= kSegments; ++id) {
        Segment s;
        s.id = id;
        s.parent = id - 1 > 0 ? id - 1 : -1;
        s.location = QPointF(id % 2 ? 10.0 : 0.0, 10.0);
        s.setLengthAndAngle();
        figure.addSegment(s);
    }
    Segment& host = figure.segments[0];
    host.imageGroupId = 0;
    host.hasPicture = true;
    host.picture = host.location;
    host.rigidity.assign(64 * 64, 0);
    for (std::size_t i = 0; i < host.rigidity.size(); i += 3)
        host.rigidity[i] = 1;
    for (int id = 1; id <= kSegments; ++id) {
        SkinBone bone;
        bone.id = id;
        bone.start = QPointF(0.5, (id - 1) / double(kSegments));
        bone.end = QPointF(0.5, id / double(kSegments));
        host.skinBones.push_back(bone);
    }
    return figure;
}

void resetScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    const Figure figure = boundFigure();
    std::vector<int> keys;
    for (int k = 0; k < kKeys; ++k) {
        d.layers[0].frames[2 * k].figures.push_back(figure);
        keys.push_back(2 * k);
    }
    d.activeLayer = 0;
    d.selectedFrames = keys;
    d.currentFrame = 0;
    d.skinHostFigureId = 1;
    d.skinHostSegmentId = 1;
}

} // namespace

static void BM_CloseBindGestureOver50Keys(benchmark::State& state)
{
    double records = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        resetScene();
        Director& d = Director::instance();
        d.skinBeginGesture();
        Segment& host = d.layers[0].frames[0].figures[0].segments[0];
        host.skinBones[5].end += QPointF(0.01, 0.0);
        state.ResumeTiming();
        d.skinEndGesture();
        state.PauseTiming();
        records = double(Undo::instance().undos().size());
        state.ResumeTiming();
    }
    state.counters["keys"] = kKeys;
    state.counters["segments"] = kSegments;
    state.counters["records"] = records;
}
BENCHMARK(BM_CloseBindGestureOver50Keys)->Unit(benchmark::kMillisecond);
