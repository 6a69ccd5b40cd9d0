// What opening and finishing a long clip costs: opening copies the clip's 200 keys onto the
// stage and asks the canvas for one thumbnail per key; finishing packs the stage back into the
// clip (with its content box) and returns to the scene. The canvas here only counts the frames
// it is asked to draw and hands back a small picture, so the figure is the Director's own work.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"

namespace {

constexpr int kClipKeys = 200;
constexpr int kClipId = 1;

class CountingCanvas : public ViewerLink
{
public:
    int thumbnails = 0;
    int width = 1280;
    int height = 720;
    QImage picture{64, 36, QImage::Format_ARGB32_Premultiplied};

    int sceneWidth() const override { return width; }
    int sceneHeight() const override { return height; }
    void setSceneSize(int w, int h) override
    {
        width = w;
        height = h;
    }
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override { ++thumbnails; }
    QImage sceneImage() const override { return picture; }
};

Figure sessionFigure(int id, double x)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(x, 0.0);
    for (int s = 0; s < 4; ++s) {
        Segment bone;
        bone.id = s + 1;
        bone.parent = s - 1;
        bone.location = QPointF(0.0, 10.0);
        bone.setLengthAndAngle();
        figure.segments.push_back(bone);
    }
    return figure;
}

void buildSessionScene(CountingCanvas& canvas)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.setViewer(&canvas);
    Group clip;
    clip.id = kClipId;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    for (int k = 0; k < kClipKeys; ++k) {
        Frame& key = clip.layers[0].frames[k];
        for (int f = 0; f < 3; ++f)
            key.figures.push_back(sessionFigure(10 + f, -20.0 + 20.0 * f));
    }
    d.groups = {clip};
    d.layers.assign(1, Layer());
    Figure instance = sessionFigure(1, 0.0);
    instance.segments[0].segGroupId = kClipId;
    d.layers[0].frames[0].figures.push_back(instance);
}

} // namespace

static void BM_OpenAndFinishA200KeyClip(benchmark::State& state)
{
    CountingCanvas canvas;
    buildSessionScene(canvas);
    Director& d = Director::instance();
    for (auto _ : state) {
        canvas.thumbnails = 0;
        // Finishing marks the scene modified, and opening backs a modified scene up: the backup
        // is a save of its own, not part of what is measured here.
        d.sceneModified = false;
        d.beginEditMovieClipGroup(kClipId, 1);
        d.finalizeEditGroup(false);
        if (canvas.thumbnails != kClipKeys)
            state.SkipWithError("not one thumbnail per key");
    }
    state.counters["thumbnails"] = canvas.thumbnails;
    d.setViewer(nullptr);
}
BENCHMARK(BM_OpenAndFinishA200KeyClip)->Unit(benchmark::kMillisecond);
