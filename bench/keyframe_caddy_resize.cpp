// What a resize drag of the frame picker costs with 60 pictures of 640 x 480 in the selected
// image group: a drag of 60 steps narrowing the panel by 2 pixels each, as the panel handles it
// (the cells move at once, the thumbnails are fitted and rendered once the drag rests), against
// fitting and rendering them again on every step. Steady state, the panel shown offscreen.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "panels/keyframe_caddy_panel.h"

#include <QCoreApplication>
#include <QImage>

namespace {

constexpr int kPictures = 60;
constexpr int kDragSteps = 60;

void buildPickerScene(Director& d)
{
    d.images.clear();
    ImageGroup group;
    group.GroupId = 3;
    for (int i = 0; i < kPictures; ++i) {
        QImage picture(640, 480, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv((i * 6) % 360, 200, 220));
        Image image;
        image.ImageId = i + 1;
        image.pixmap = QPixmap::fromImage(picture);
        d.images.push_back(image);
        group.ImageIds.push_back(i + 1);
    }
    d.imageGroups = {group};
    Figure figure;
    figure.id = 4;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = 3;
    figure.segments.push_back(segment);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures = {figure};
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {4};
    d.selectedSegment = 1;
}

void dragNarrower(KeyframeCaddyPanel& panel, bool fitEveryStep)
{
    for (int step = 0; step < kDragSteps; ++step) {
        panel.resize(300 - 2 * step, 500);
        QCoreApplication::processEvents();
        if (fitEveryStep)
            panel.applyFittedThumbSize();
    }
    // The drag rests: the thumbnails are fitted once.
    panel.applyFittedThumbSize();
    panel.resize(300, 500);
    QCoreApplication::processEvents();
    panel.applyFittedThumbSize();
}

void BM_FramePickerResizeDrag(benchmark::State& state)
{
    const bool fitEveryStep = state.range(0) != 0;
    buildPickerScene(Director::instance());
    KeyframeCaddyPanel panel;
    panel.setThumbnailSize(200);
    panel.resize(300, 500);
    panel.show();
    QCoreApplication::processEvents();
    dragNarrower(panel, fitEveryStep);
    const int before = panel.rebuildCount();
    for (auto _ : state)
        dragNarrower(panel, fitEveryStep);
    state.counters["rebuilds_per_drag"] =
        double(panel.rebuildCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FramePickerResizeDrag)
    ->ArgName("fit_every_step")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
