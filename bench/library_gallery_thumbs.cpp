// The motion panel's library page re-rendering every thumbnail of both galleries after the view
// changed: ten poses of one frame and the actions' ten-frame strips, each sampled from a custom
// turn and tilt (about 360 renders; target under 150 ms). The page reaches this only when a
// slider pauses and the viewing fingerprint changed; the bench pays it on every iteration by
// alternating between two views.
#include "motion/motion_library.h"
#include "panels/motion_panel.h"
#include "widgets/library_gallery.h"

#include <benchmark/benchmark.h>

static void BM_LibraryGalleryThumbRebuild(benchmark::State& state)
{
    if (!MotionLibrary::instance().ready()) {
        state.SkipWithError("the motion library did not load");
        return;
    }
    int poseCount = 0;
    libraryPoses(&poseCount);
    int actionCount = 0;
    libraryActions(&actionCount);
    std::vector<LibraryGallery::Item> poseItems;
    for (int i = 0; i < poseCount; ++i)
        poseItems.push_back({i, QStringLiteral("Pose"), QString(), QString(), 0.0f});
    std::vector<LibraryGallery::Item> actionItems;
    for (int i = 0; i < actionCount; ++i)
        actionItems.push_back({i, QStringLiteral("Action"), QString(), QString(), 1.0f});
    LibraryGallery poses;
    LibraryGallery actions;
    poses.setItems(poseItems);
    actions.setItems(actionItems);

    size_t renders = 0;
    int turn = 60;
    for (auto _ : state) {
        turn = turn == 60 ? 120 : 60;
        const double yaw = libraryYawFromTurn(turn);
        const double pitch = libraryPitchFromTilt(110);
        MotionPanel::renderGalleryThumbs(&poses, true, poseCount, yaw, pitch, true, 1.0);
        MotionPanel::renderGalleryThumbs(&actions, false, actionCount, yaw, pitch, true, 1.0);
        renders = 0;
        for (const LibraryGallery* gallery : {&poses, &actions})
            for (const LibraryGallery::Cell& cell : gallery->cells())
                renders += cell.frames.size();
        benchmark::DoNotOptimize(renders);
    }
    state.counters["renders"] = double(renders);
}
BENCHMARK(BM_LibraryGalleryThumbRebuild)->Unit(benchmark::kMillisecond);
