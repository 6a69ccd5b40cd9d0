// What the undo history costs an edit: recording one change of a frame that holds 2,000
// strokes, undoing it, and recording a copy of a figure into 500 keys.
#include <benchmark/benchmark.h>

#include "director/director.h"
#include "director/undo.h"
#include "model/figure.h"

namespace {

Figure inkFigure(int id, int strokes)
{
    Figure figure;
    figure.id = id;
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < strokes; ++i) {
        DrawingStroke stroke;
        for (int s = 0; s < 4; ++s) {
            ThickCubic span;
            span.p0 = QPointF(s * 10.0, i * 2.0);
            span.cp1 = span.p0 + QPointF(3.0, 1.0);
            span.cp2 = span.p0 + QPointF(6.0, -1.0);
            span.p3 = span.p0 + QPointF(10.0, 0.0);
            stroke.curves.push_back(span);
        }
        stroke.id = QStringLiteral("stroke-%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    figure.segments.push_back(ink);
    return figure;
}

// A fresh scene whose origin key holds one figure with 2,000 strokes.
void sceneWith2000Strokes()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers[0].frames[0].figures.push_back(inkFigure(1, 2000));
}

void recordOneStrokeEdit(Director& d, Undo& undo, int step)
{
    Frame& key = d.layers[0].frames[0];
    undo.startUndoChangeFrame(key, 0, 0, 1);
    key.figures[0].segments[0].drawingStrokes[0].curves[0].p3 += QPointF(step % 2 ? 1.0 : -1.0, 0);
    undo.finalizeFrameChangeUndo(key);
}

} // namespace

static void BM_RecordEditOn2000Strokes(benchmark::State& state)
{
    sceneWith2000Strokes();
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    int step = 0;
    for (auto _ : state)
        recordOneStrokeEdit(d, undo, ++step);
    state.counters["history"] = double(undo.undos().size());
}
BENCHMARK(BM_RecordEditOn2000Strokes)->Unit(benchmark::kMillisecond);

static void BM_UndoEditOn2000Strokes(benchmark::State& state)
{
    sceneWith2000Strokes();
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    recordOneStrokeEdit(d, undo, 1);
    for (auto _ : state) {
        undo.undoIt();
        state.PauseTiming();
        undo.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoEditOn2000Strokes)->Unit(benchmark::kMillisecond);

static void BM_CopyFigureTo500KeysRecorded(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    for (int key = 0; key < 500; ++key)
        d.layers[0].frames[key * 2] = Frame();
    const Figure copied = inkFigure(7, 40);
    std::vector<int> keys;
    for (const auto& entry : d.layers[0].frames)
        keys.push_back(entry.first);
    for (auto _ : state) {
        std::vector<Frame> before;
        std::vector<Frame> after;
        before.reserve(keys.size());
        after.reserve(keys.size());
        for (int key : keys) {
            Frame& frame = d.layers[0].frames[key];
            before.push_back(frame);
            frame.figures.push_back(copied);
            after.push_back(frame);
        }
        recordChangedFramesUndo(undo, keys, before, after);
        state.PauseTiming();
        for (int key : keys)
            d.layers[0].frames[key].figures.pop_back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyFigureTo500KeysRecorded)->Unit(benchmark::kMillisecond);
