// One sculpt gesture on the drawing of an edited clip while its "Smile" slider is armed at 1: the
// drawing of 200 four-span strokes is reshaped and the gesture ends in a recorded stop (target:
// 30 ms). Recording materialises the drawing twice (the blend and the baseline), measures two
// deltas and copies the rest drawing into the undo record; the refresh that follows materialises
// it once more. The canvas here draws nothing, so the figure is the Director's own work. With the
// argument 0 the slider stays at rest: the same gesture without a session, for comparison.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/group.h"

namespace {

constexpr int kMorphBenchClip = 1;
constexpr int kMorphBenchStrokes = 200;

class QuietMorphCanvas : public ViewerLink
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

ThickCubic morphBenchSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    return c;
}

// 200 horizontal strokes of four spans each, 4 units apart, over -400..400.
Figure morphBenchDrawing()
{
    Figure figure;
    figure.id = 1;
    figure.thickness = 3.0;
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < kMorphBenchStrokes; ++i) {
        const double y = -400.0 + 4.0 * i;
        DrawingStroke stroke;
        for (int s = 0; s < 4; ++s)
            stroke.curves.push_back(
                morphBenchSpan(QPointF(-400.0 + 200.0 * s, y), QPointF(-200.0 + 200.0 * s, y)));
        stroke.id = QStringLiteral("stroke-%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    figure.segments.push_back(ink);
    return figure;
}

void buildMorphBenchScene(QuietMorphCanvas& canvas, bool armed)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.setViewer(&canvas);
    Group clip;
    clip.id = kMorphBenchClip;
    clip.length = 800.0;
    clip.width = 800.0;
    clip.layers.assign(1, Layer());
    Frame& key = clip.layers[0].frames[0];
    key.figures.push_back(morphBenchDrawing());
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    key.morphChannels = {smile};
    d.groups = {clip};
    d.layers.assign(1, Layer());
    Figure instance;
    instance.id = 50;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 10.0);
    bone.setLengthAndAngle();
    bone.segGroupId = kMorphBenchClip;
    instance.segments.push_back(bone);
    d.layers[0].frames[0].figures.push_back(instance);
    d.sceneModified = false;
    d.beginEditMovieClipGroup(kMorphBenchClip, 50);
    if (armed)
        d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    d.currentTool = 14;
    d.sculptMode = 0;
    d.sculptThickness = 120.0;
}

} // namespace

static void BM_SculptGestureRecordedAsAMorphStop(benchmark::State& state)
{
    QuietMorphCanvas canvas;
    const bool armed = state.range(0) != 0;
    buildMorphBenchScene(canvas, armed);
    Director& d = Director::instance();
    if (d.morphSessionActive != armed)
        state.SkipWithError("the session did not open");
    double x = -300.0;
    for (auto _ : state) {
        // A short grab across some twenty strokes, at a new place each time.
        d.startSculptGesture();
        d.sculptAtPoint(QPointF(x, 0.0), 1.0);
        d.sculptAtPoint(QPointF(x, 6.0), 1.0);
        d.sculptAtPoint(QPointF(x, 12.0), 1.0);
        d.finishSculptGesture();
        x = x >= 300.0 ? -300.0 : x + 25.0;
    }
    const MorphChannel* smile = MorphAuthoring::findMorphChannel(*d.editedClipFrame(), "Smile");
    if (!smile || smile->stops.size() != (armed ? 1u : 0u))
        state.SkipWithError("the gesture was not recorded as the stop at 1");
    d.setViewer(nullptr);
}
BENCHMARK(BM_SculptGestureRecordedAsAMorphStop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
