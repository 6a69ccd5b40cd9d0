// What live motion capture costs per camera frame: one drive pass of a fifteen-part rig (body
// angles, gestures, travel and both feet planted, on a clock that moves 16 ms a pass), and the
// time from handing a 1280 x 720 frame to the tracker until its sample is published, with the
// stand-in tracking library the tests build (it answers at once, so this is the tracker's own
// share: the hand-off, the downscale, the packing and the publication).
#include "motion/motion_drive.h"
#include "model/figure.h"
#include "motion/motion_drive_context.h"
#include "motion/motion_tracker.h"
#include "platform/gamepad.h"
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

namespace {

// The fifteen-part rig, its binding and a standing performer.
struct MotionBenchRig
{
    Figure figure;
    MotionBinding binding;
    PoseSample sample;

    MotionBenchRig()
    {
        const double down = M_PI / 2.0;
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
        const int segmentOfPart[kMotionPartCount] = {2, 1,  3,  4,  5,  6,  7, 8,
                                                     9, 10, 11, 12, 13, 14, 15};
        for (int part = 0; part < kMotionPartCount; ++part)
            binding.partSegment[part] = segmentOfPart[part];

        sample.poseValid = true;
        sample.imageWidth = 480;
        sample.imageHeight = 270;
        const double points[][3] = {
            {0, 0.50, 0.20},  {7, 0.47, 0.20},  {8, 0.53, 0.20},  {11, 0.56, 0.32},
            {12, 0.44, 0.32}, {13, 0.60, 0.45}, {14, 0.40, 0.45}, {15, 0.62, 0.56},
            {16, 0.38, 0.56}, {19, 0.63, 0.60}, {20, 0.37, 0.60}, {23, 0.54, 0.60},
            {24, 0.46, 0.60}, {25, 0.55, 0.75}, {26, 0.45, 0.75}, {27, 0.55, 0.90},
            {28, 0.45, 0.90}, {31, 0.57, 0.92}, {32, 0.43, 0.92}};
        for (const auto& p : points)
            motionBenchLandmark(sample, int(p[0]), p[1], p[2]);
    }
};

} // namespace

static void BM_MotionDrivePass(benchmark::State& state)
{
    ManualClock clock(1'000'000);
    MotionBenchRig rig;
    Figure& figure = rig.figure;
    MotionBinding& binding = rig.binding;
    PoseSample& sample = rig.sample;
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

// The whole drive pass with the face, a generated lips mouth, a controller and keys on top of
// the body: the camera drive, then the controller, key and mouth controller drives, as the
// Director runs them.
namespace {

struct MotionBenchController final : GamepadSource
{
    GamepadRaw raw;
    GamepadRaw read() override { return raw; }
};

struct MotionBenchContext final : MotionDriveContext
{
    MouthSetup setup;
    bool keyHeld(int key) const override { return key == Qt::Key_W || key == Qt::Key_B; }
    MouthSetup mouthSetupForSegment(const Figure&, int) const override { return setup; }
    double morphChannelRest(int, const QString&) const override { return 0.2; }
};

} // namespace

static void BM_MotionDrivePassWithFaceAndControls(benchmark::State& state)
{
    ManualClock clock(1'000'000);
    MotionBenchRig rig;
    MotionBinding& binding = rig.binding;
    PoseSample& sample = rig.sample;
    // Eyes on the camera, blink on a key, turn on the right stick, nod from the head, the
    // forearms on the sticks, and a lips mouth drawn as a cartoon.
    binding.leftEye = 2;
    binding.rightEye = 2;
    binding.rightEyePad = -10;
    binding.blink = 2;
    binding.blinkChannel = QStringLiteral("blink");
    binding.blinkPad = Qt::Key_B;
    binding.turn = 2;
    binding.turnChannel = QStringLiteral("turn");
    binding.turnPad = 2;
    binding.nod = 2;
    binding.nodChannel = QStringLiteral("nod");
    binding.partPad[MotionPartLeftLowerArm] = 1;
    binding.partPad[MotionPartRightLowerArm] = 2;
    binding.mouth = 2;
    binding.mouthLips = true;
    binding.mouthLipStyle = 3;
    binding.mouthButtons = {{0.4, 9}, {0.8, 10}};
    binding.mouthKeys = {{0.6, Qt::Key_M}};

    sample.faceValid = true;
    sample.hasYaw = true;
    sample.hasPitch = true;
    sample.pitch = 0.1f;
    for (const char* name : {"eyeLookInLeft", "eyeLookOutRight", "eyeLookUpLeft", "eyeBlinkLeft",
                             "jawOpen", "mouthSmileLeft", "mouthSmileRight", "mouthFunnel"})
        sample.blendshapes[QString::fromLatin1(name)] = 0.3f;
    sample.lipsValid = true;
    for (int i = 0; i < 20; ++i) {
        const double t = M_PI * 2.0 * i / 20.0;
        sample.outerLips.emplace_back(240.0 - 30.0 * std::cos(t), 200.0 - 12.0 * std::sin(t));
        sample.innerLips.emplace_back(240.0 - 22.0 * std::cos(t), 200.0 - 6.0 * std::sin(t));
    }

    MotionBenchController controller;
    controller.raw.connected = true;
    controller.raw.mapped = true;
    controller.raw.axes = {0.6f, 0.5f, -0.7f, 0.3f};
    controller.raw.buttons[1] = true;
    GamepadSource* before = installGamepadSource(&controller);
    MotionBenchContext context;
    const ScopedMotionDriveContext useContext(&context);

    MotionFilter filter;
    int pass = 0;
    for (auto _ : state) {
        sample.yaw = float(0.3 * std::sin(pass * 0.1));
        for (QPointF& p : sample.innerLips)
            p.setY(200.0 + (p.y() - 200.0) * (1.0 + 0.01 * std::sin(pass * 0.2)));
        clock.advance(16);
        MotionDrive drive = computeMotionDrive(sample, binding, rig.figure, true, 1.0, 0.3, filter,
                                               false, QPointF(0.0, 0.0));
        applyGamepadDrive(drive, binding, rig.figure, 1.0, 0.3, filter);
        applyKeyDrive(drive, binding, rig.figure, 1.0, filter);
        applyGamepadMouthStops(drive, binding, rig.figure);
        applyMouthOpenButton(drive, binding, rig.figure);
        applyKeyMouth(drive, binding, rig.figure, filter);
        benchmark::DoNotOptimize(drive);
        ++pass;
    }
    installGamepadSource(before);
}
BENCHMARK(BM_MotionDrivePassWithFaceAndControls)->Unit(benchmark::kMicrosecond);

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
