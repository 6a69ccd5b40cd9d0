// What live motion capture costs per camera frame: one drive pass of a fifteen-part rig (body
// angles, gestures, travel and both feet planted, on a clock that moves 16 ms a pass), and the
// time from handing a 1280 x 720 frame to the tracker until its sample is published, with the
// stand-in tracking library the tests build (it answers at once, so this is the tracker's own
// share: the hand-off, the downscale, the packing and the publication).
#include "motion/motion_drive.h"
#include "model/figure.h"
#include "motion/motion_tracker.h"
#include "seams/manual_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>

namespace {

Segment motionBenchBone(int id, int parent, double angle, double length)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.angle = angle;
    s.length = length;
    return s;
}

void motionBenchLandmark(PoseSample& sample, int index, double x, double y)
{
    sample.landmarks[index] = PoseLandmark{float(x), float(y), 0.0f, 0.95f};
}

} // namespace

static void BM_MotionDrivePass(benchmark::State& state)
{
    ManualClock clock(1'000'000);
    const double down = M_PI / 2.0;
    Figure figure;
    figure.location = QPointF(400.0, 300.0);
    // Torso up from the hips, then head, arms and legs: fifteen bound segments.
    figure.addSegment(motionBenchBone(1, -1, -down, 60.0)); // lower torso
    figure.addSegment(motionBenchBone(15, 1, -down, 40.0)); // upper torso
    figure.addSegment(motionBenchBone(2, 15, -down, 30.0)); // head
    figure.addSegment(motionBenchBone(3, 15, 2.0, 35.0));   // left arm
    figure.addSegment(motionBenchBone(4, 3, 1.8, 35.0));
    figure.addSegment(motionBenchBone(5, 4, 1.7, 12.0));
    figure.addSegment(motionBenchBone(6, 15, 1.1, 35.0)); // right arm
    figure.addSegment(motionBenchBone(7, 6, 1.3, 35.0));
    figure.addSegment(motionBenchBone(8, 7, 1.4, 12.0));
    figure.addSegment(motionBenchBone(9, -1, 1.7, 50.0)); // left leg
    figure.addSegment(motionBenchBone(10, 9, 1.6, 50.0));
    figure.addSegment(motionBenchBone(11, 10, 0.1, 15.0));
    figure.addSegment(motionBenchBone(12, -1, 1.4, 50.0)); // right leg
    figure.addSegment(motionBenchBone(13, 12, 1.5, 50.0));
    figure.addSegment(motionBenchBone(14, 13, 3.0, 15.0));
    MotionBinding binding;
    const int segmentOfPart[kMotionPartCount] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int part = 0; part < kMotionPartCount; ++part)
        binding.partSegment[part] = segmentOfPart[part];

    PoseSample sample;
    sample.poseValid = true;
    sample.imageWidth = 480;
    sample.imageHeight = 270;
    const double points[][3] = {
        {0, 0.50, 0.20},  {7, 0.47, 0.20},  {8, 0.53, 0.20},  {11, 0.56, 0.32}, {12, 0.44, 0.32},
        {13, 0.60, 0.45}, {14, 0.40, 0.45}, {15, 0.62, 0.56}, {16, 0.38, 0.56}, {19, 0.63, 0.60},
        {20, 0.37, 0.60}, {23, 0.54, 0.60}, {24, 0.46, 0.60}, {25, 0.55, 0.75}, {26, 0.45, 0.75},
        {27, 0.55, 0.90}, {28, 0.45, 0.90}, {31, 0.57, 0.92}, {32, 0.43, 0.92}};
    for (const auto& p : points)
        motionBenchLandmark(sample, int(p[0]), p[1], p[2]);

    MotionFilter filter;
    int pass = 0;
    for (auto _ : state) {
        // The hips sway a little so that travel and the planted feet have work to do.
        const double sway = 0.004 * std::sin(pass * 0.1);
        motionBenchLandmark(sample, 23, 0.54 + sway, 0.60);
        motionBenchLandmark(sample, 24, 0.46 + sway, 0.60);
        clock.advance(16);
        benchmark::DoNotOptimize(computeMotionDrive(sample, binding, figure, true, 1.0, 0.3, filter,
                                                    false, QPointF(0.0, 0.0)));
        ++pass;
    }
    state.counters["plantedLegs"] = double(int(filter.planted[0]) + int(filter.planted[1]));
}
BENCHMARK(BM_MotionDrivePass)->Unit(benchmark::kMicrosecond);

static void BM_MotionTrackerFrameToSample(benchmark::State& state)
{
    const QString fake = QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../tests/fake_tracking/full/libmediapipe.so");
    QTemporaryDir app;
    if (!QFile::copy(fake, app.filePath(QStringLiteral("libmediapipe.so")))) {
        state.SkipWithError("build the motion tests first: the stand-in library is missing");
        return;
    }
    for (const char* model : {"pose_landmarker_lite.task", "face_landmarker.task"}) {
        QFile file(app.filePath(QString::fromLatin1(model)));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the model files");
            return;
        }
        file.write(model[0] == 'f' ? "face-landmarks 478\nblend jawOpen 0.4\n" : "");
    }
    MotionTracker tracker(app.path());
    int samples = 0;
    QObject::connect(&tracker, &MotionTracker::sampleReady, [&samples] { ++samples; });
    tracker.setMirror(true);
    tracker.setRunning(true);
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(90, 110, 130));

    const auto processOne = [&] {
        const int before = samples;
        tracker.submitFrame(frame);
        QElapsedTimer guard;
        guard.start();
        while (samples == before && guard.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return samples > before;
    };
    if (!processOne() || tracker.status() != QStringLiteral("Tracking.")) {
        state.SkipWithError("the stand-in library did not start");
        return;
    }
    for (auto _ : state) {
        if (!processOne()) {
            state.SkipWithError("no sample within 5 s");
            break;
        }
    }
    tracker.stop();
}
BENCHMARK(BM_MotionTrackerFrameToSample)->Unit(benchmark::kMillisecond)->UseRealTime();
