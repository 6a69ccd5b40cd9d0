// Generated faces at the speed their previews and commands need.
//
// BM_TenMouthsOfOneLook: the ten mouths of one style and look (one per mouth clip frame), built
// at preview size 60 and painted side by side into a 600 x 60 image, as the mouth preview redraws
// them on every slider step (target < 16 ms). The argument is the style; 0 is the contour mouth.
// BM_BuildPairEyeClip: a pair of eyes built as a clip for a segment of length 300, per style
// (target < 10 ms).
#include <benchmark/benchmark.h>

#include "face/generated_eye_clip.h"
#include "face/mouth_pose.h"
#include "face/mouth_strokes.h"
#include "model/group.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

void paintPreviewMouth(QPainter& painter, const std::vector<DrawingStroke>& strokes)
{
    for (const DrawingStroke& s : strokes) {
        if (s.curves.empty())
            continue;
        QPainterPath path(s.curves.front().p0);
        for (const ThickCubic& c : s.curves)
            path.cubicTo(c.cp1, c.cp2, c.p3);
        if (s.closed)
            path.closeSubpath();
        painter.setBrush(s.filled ? QBrush(s.fillGradient.primaryColor()) : QBrush());
        painter.setPen(QPen(s.color, s.thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
}

} // namespace

static void BM_TenMouthsOfOneLook(benchmark::State& state)
{
    const int style = int(state.range(0));
    const char* cues[] = {"ai", "e", "o", "u", "fv", "l", "mbp", "wq", "etc", "rest"};
    GeneratedMouthLook look = defaultGeneratedMouthLook(style);
    look.accents = true;
    look.taper = 0.5;
    QImage preview(600, 60, QImage::Format_ARGB32_Premultiplied);
    std::size_t strokes = 0;
    for (auto _ : state) {
        preview.fill(Qt::white);
        QPainter painter(&preview);
        painter.setRenderHint(QPainter::Antialiasing);
        strokes = 0;
        for (int i = 0; i < 10; ++i) {
            MouthPose pose;
            mouthPoseForCue(QString::fromLatin1(cues[i]), &pose);
            const std::vector<DrawingStroke> mouth = generatedMouthStrokes(style, pose, look, 60.0);
            strokes += mouth.size();
            painter.save();
            painter.translate(60.0 * i, 0.0);
            paintPreviewMouth(painter, mouth);
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(preview.constBits());
    }
    state.counters["strokes"] = double(strokes);
}
BENCHMARK(BM_TenMouthsOfOneLook)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

static void BM_BuildPairEyeClip(benchmark::State& state)
{
    const EyeStyle style = EyeStyle(state.range(0));
    const GeneratedEyeLook look = defaultGeneratedEyeLook();
    std::size_t channels = 0;
    for (auto _ : state) {
        Group clip;
        buildGeneratedEyeClip(clip, 1, 300.0, style, look, true);
        channels = clip.layers[0].frames.begin()->second.morphChannels.size();
        benchmark::DoNotOptimize(clip.layers.data());
    }
    state.counters["channels"] = double(channels);
}
BENCHMARK(BM_BuildPairEyeClip)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
