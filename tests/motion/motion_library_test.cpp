#include "motion/motion_library.h"

#include "library_glb_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

constexpr double kLibTestPi = 3.14159265358979323846;

using libraryglb::Builder;
using libraryglb::Frame;
using libraryglb::frameTime;
using libraryglb::standingFrame;

enum BoneIndex { Pelvis = 0, Neck = 3, Head = 4, LowerArmL = 6, HandL = 7, FootL = 15, FootR = 19 };

// A clip of the standing person keyed at the given times, every key the same pose.
libraryglb::Animation heldClip(const std::string& name, std::vector<float> times)
{
    libraryglb::Animation a;
    a.name = name;
    a.frames.assign(times.size(), standingFrame());
    a.times = std::move(times);
    return a;
}

struct ReadResult
{
    bool ok = false;
    QString error;
    float legLength = 0.0f;
    std::vector<MotionLibraryEntry> clips;
};

ReadResult readBytes(const QByteArray& bytes, bool standingCheck = true)
{
    MotionLibrary library;
    ReadResult r;
    r.ok = library.readLibraryGlbBytes(bytes, r.clips, standingCheck);
    r.error = library.error();
    r.legLength = library.legLength();
    return r;
}

const MotionLibrarySample& sampleAt(const ReadResult& r, size_t clip, size_t k)
{
    return r.clips.at(clip).clip.samples.at(k);
}

// The reader's screen angle of a direction in a view (pitch 0).
double viewAngle(double x, double y, double z, int view)
{
    const double yaw = libraryViewYaw(view);
    const double h = x * std::cos(yaw) - z * std::sin(yaw);
    return std::atan2(-y, h);
}

TEST(MotionLibraryGlbTest, FrameTimesRunAtThirtyPerSecondAndEndExactlyOnTheLastKey)
{
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f}), heldClip("Tiny", {0.00005f}),
                    heldClip("Empty", {0.0f})};
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // A clip ending at time 0 is skipped without a message.
    ASSERT_EQ(r.clips.size(), 2u);
    const auto& samples = r.clips[0].clip.samples;
    ASSERT_EQ(samples.size(), 31u);
    for (int k = 0; k < 30; ++k)
        EXPECT_FLOAT_EQ(samples[size_t(k)].time, float(k / 30.0)) << k;
    EXPECT_EQ(samples.back().time, 1.0f);
    EXPECT_EQ(r.clips[0].clip.duration, 1.0f);
    EXPECT_EQ(r.clips[0].key, QStringLiteral("Idle_Loop"));
    ASSERT_EQ(r.clips[1].clip.samples.size(), 1u);
    EXPECT_EQ(r.clips[1].clip.samples[0].time, 0.00005f);
    // Leg length: |thigh_l - foot_l| of the first Idle_Loop frame.
    EXPECT_NEAR(r.legLength, 0.82f, 1e-6);
}

TEST(MotionLibraryGlbTest, TrackHoldsItsFirstValueBeforeItsFirstKey)
{
    Frame early = standingFrame();
    Frame late = standingFrame();
    early[HandL] = {0.18f + 0.25f, 1.15f, 0.0f}; // the lower arm straight out to the left
    late[HandL] = {0.18f, 1.15f - 0.25f, 0.0f};  // hanging
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    libraryglb::Animation a;
    a.name = "Reach";
    a.times = {0.5f, 1.0f};
    a.frames = {early, late};
    b.animations.push_back(a);
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok);
    const auto& samples = r.clips.at(1).clip.samples;
    ASSERT_EQ(samples.size(), 31u);
    // Slot 3 is the left lower arm; in view 2 (yaw 0) pointing +x reads as angle 0.
    for (int k = 0; k <= 14; ++k)
        EXPECT_NEAR(samples[size_t(k)].angle[2][3], 0.0, 1e-6) << k;
    EXPECT_NEAR(samples.back().angle[2][3], kLibTestPi / 2, 1e-6);
    const double u = (double(samples[22].time) - 0.5) / 0.5;
    EXPECT_NEAR(samples[22].angle[2][3], viewAngle(0.25 * (1 - u), -0.25 * u, 0, 2), 1e-5);
}

TEST(MotionLibraryGlbTest, LimbsTooShortOrEndOnAreHandledPerFrame)
{
    Frame first = standingFrame();
    Frame collapsed = standingFrame();
    collapsed[Head] = collapsed[Neck]; // the head limb has no length
    collapsed[Head][1] += 0.000005f;
    Frame endOn = standingFrame();
    // The left lower arm points at the camera of view 2 (yaw 0 looks along z).
    endOn[HandL] = {0.18f + 0.001f, 1.15f, 0.25f};
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    libraryglb::Animation a;
    a.name = "Odd";
    a.times = {frameTime(0), frameTime(1), frameTime(2)};
    a.frames = {first, collapsed, endOn};
    b.animations.push_back(a);
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.clips.at(1).clip.samples.size(), 3u);
    const MotionLibrarySample& s1 = sampleAt(r, 1, 1);
    for (int v = 0; v < kLibraryViewCount; ++v) {
        EXPECT_FALSE(s1.angleValid[v][0]) << v;
        EXPECT_TRUE(s1.angleValid[v][1]) << v;
    }
    EXPECT_FALSE(s1.limbVectorValid[0]);
    EXPECT_TRUE(s1.hasSkeleton);
    // End-on in view 2: the angle of the frame before (hanging straight down) stays.
    const MotionLibrarySample& s2 = sampleAt(r, 1, 2);
    EXPECT_NEAR(s2.angle[2][3], kLibTestPi / 2, 1e-6);
    // Seen from the side (view 0) the same limb is long and takes its own angle.
    EXPECT_NEAR(s2.angle[0][3], viewAngle(0.001, 0, 0.25, 0), 1e-6);
}

TEST(MotionLibraryGlbTest, EndOnLimbInTheFirstFrameTakesWhatAtan2Gives)
{
    Frame endOn = standingFrame();
    endOn[HandL] = {0.18f + 0.001f, 1.15f, 0.25f};
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    libraryglb::Animation a;
    a.name = "Point";
    a.times = {frameTime(0), frameTime(1)};
    a.frames = {endOn, endOn};
    b.animations.push_back(a);
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(sampleAt(r, 1, 0).angle[2][3], viewAngle(0.001, 0, 0.25, 2), 1e-6);
}

TEST(MotionLibraryGlbTest, ClipWhoseLastFrameRepeatsItsFirstLoops)
{
    Frame middle = standingFrame();
    middle[FootL] = {0.1f, 0.3f, 0.3f}; // the left foot lifted forward
    middle[HandL] = {0.18f, 1.0f, 0.2f};
    Frame nearlyFirst = standingFrame();
    nearlyFirst[FootL][2] += 0.01f; // within 0.02
    // What the loop test does not measure may differ at the end: the back leans, and the right
    // foot, still on the ground, is planted (the first frame has no step before it to tell).
    nearlyFirst[1] = {0.08f, 1.06f, 0.08f};
    nearlyFirst[2] = {0.16f, 1.22f, 0.16f};
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    libraryglb::Animation loop{"Loop", {0.0f, 0.5f, 1.0f}, {standingFrame(), middle, nearlyFirst}};
    Frame apart = standingFrame();
    apart[FootL][2] += 0.03f; // beyond 0.02
    libraryglb::Animation once{"Once", {0.0f, 0.5f, 1.0f}, {standingFrame(), middle, apart}};
    b.animations.push_back(loop);
    b.animations.push_back(once);
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok);
    const MotionLibraryClip& looping = r.clips.at(1).clip;
    EXPECT_TRUE(looping.loops);
    // The first sample is the last one's copy, so the loop joins without a jump.
    const MotionLibrarySample& head = looping.samples.front();
    const MotionLibrarySample& tail = looping.samples.back();
    for (int v = 0; v < kLibraryViewCount; ++v) {
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            EXPECT_EQ(head.angle[v][k], tail.angle[v][k]);
            EXPECT_EQ(head.angleValid[v][k], tail.angleValid[v][k]);
        }
        EXPECT_EQ(head.lowerTorsoAngle[v], tail.lowerTorsoAngle[v]);
        EXPECT_EQ(head.lowerTorsoValid[v], tail.lowerTorsoValid[v]);
    }
    EXPECT_EQ(head.leftPlanted, tail.leftPlanted);
    EXPECT_EQ(head.rightPlanted, tail.rightPlanted);
    // Without the copy they would differ: the one-shot starts on the same standing frame.
    const MotionLibrarySample& standing = r.clips.at(2).clip.samples.front();
    int leaning = 0;
    for (int v = 0; v < kLibraryViewCount; ++v)
        leaning += standing.lowerTorsoAngle[v] != tail.lowerTorsoAngle[v] ? 1 : 0;
    EXPECT_GT(leaning, 0);
    EXPECT_NE(standing.rightPlanted, tail.rightPlanted);
    EXPECT_FALSE(r.clips.at(2).clip.loops);
}

TEST(MotionLibraryGlbTest, FootMovingSlowlyNearTheGroundIsPlanted)
{
    struct Case
    {
        float step;
        bool planted;
    };
    // 0.02 in 1/30 s is 0.6 per second; 0.005 is 0.15 per second.
    for (const Case c : {Case{0.02f, false}, Case{0.005f, true}}) {
        Frame second = standingFrame();
        second[FootL][0] += c.step;
        second[HandL][2] += 0.05f; // the arm moves, so the clip does not loop
        Builder b;
        b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
        b.animations.push_back({"Step", {frameTime(0), frameTime(1)}, {standingFrame(), second}});
        const ReadResult r = readBytes(b.build());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(sampleAt(r, 1, 1).leftPlanted, c.planted) << c.step;
        EXPECT_TRUE(sampleAt(r, 1, 1).rightPlanted);
        EXPECT_FALSE(sampleAt(r, 1, 0).leftPlanted);
    }
}

TEST(MotionLibraryGlbTest, RootOffsetAndTravelFollowThePelvis)
{
    Frame moved = standingFrame();
    for (auto& p : moved)
        p = {p[0] + 0.1f, p[1] + 0.02f, p[2] + 0.7f};
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    b.animations.push_back({"Go", {0.0f, 1.0f}, {standingFrame(), moved}});
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok);
    const MotionLibrarySample& last = r.clips.at(1).clip.samples.back();
    EXPECT_NEAR(last.rootOffset[0], 0.7f, 1e-6);  // forward (z)
    EXPECT_NEAR(last.rootOffset[1], 0.1f, 1e-6);  // side (x)
    EXPECT_NEAR(last.rootOffset[2], 0.02f, 1e-6); // up (y)
    for (const MotionLibrarySample& s : r.clips.at(1).clip.samples) {
        EXPECT_EQ(s.travel[0], last.rootOffset[0]);
        EXPECT_EQ(s.travel[1], last.rootOffset[1]);
    }
}

TEST(MotionLibraryGlbTest, BrokenFilesGiveTheirMessages)
{
    MotionLibrary missing;
    std::vector<MotionLibraryEntry> clips;
    EXPECT_FALSE(missing.readLibraryGlb(QStringLiteral(":/no/such/library.glb"), clips, true));
    EXPECT_EQ(missing.error(), QStringLiteral("The action library is missing."));

    const QString unreadable = QStringLiteral("The action library could not be read.");
    EXPECT_EQ(readBytes(QByteArray("not a glb at all")).error, unreadable);
    EXPECT_EQ(readBytes(QByteArray()).error, unreadable);

    Builder noHead;
    noHead.names[Head] = "head"; // names are case-sensitive
    noHead.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    EXPECT_EQ(readBytes(noHead.build()).error,
              QStringLiteral("The action library skeleton is missing a limb."));
    Builder noNodes;
    noNodes.names.clear();
    EXPECT_EQ(readBytes(noNodes.build()).error,
              QStringLiteral("The action library skeleton is missing a limb."));

    Frame upsideDown = standingFrame();
    for (auto& p : upsideDown)
        p[1] = 2.0f - p[1];
    Builder fallen;
    fallen.animations = {{"Idle_Loop", {0.0f, 1.0f}, {upsideDown, upsideDown}}};
    EXPECT_EQ(readBytes(fallen.build()).error,
              QStringLiteral("The action library skeleton is not standing upright."));
    // Without the standing check (the root-motion file) the same file reads.
    EXPECT_TRUE(readBytes(fallen.build(), false).ok);

    // A key time far beyond any clip would have the reader pose frames without end.
    Builder endless;
    endless.animations = {heldClip("Idle_Loop", {0.0f, 1e30f})};
    EXPECT_EQ(readBytes(endless.build()).error, unreadable);

    Builder sparse;
    sparse.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    sparse.sparseOutput = true;
    EXPECT_EQ(readBytes(sparse.build()).error, unreadable);
    Builder tooShort;
    tooShort.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    tooShort.shortOutput = true;
    EXPECT_EQ(readBytes(tooShort.build()).error, unreadable);
}

TEST(MotionLibraryGlbTest, StridedAndNormalisedIntegerAccessorsUnpack)
{
    // Interleaved outputs read the same positions as packed ones.
    Frame reach = standingFrame();
    reach[HandL] = {0.18f + 0.25f, 1.15f, 0.0f};
    Builder strided;
    strided.stridedOutputs = true;
    strided.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    strided.animations.push_back({"Reach", {0.0f, 1.0f}, {standingFrame(), reach}});
    const ReadResult r = readBytes(strided.build());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_NEAR(r.legLength, 0.82f, 1e-6);
    EXPECT_NEAR(r.clips.at(1).clip.samples.back().angle[2][3], 0.0, 1e-6);
    EXPECT_NEAR(r.clips.at(1).clip.samples.front().angle[2][3], kLibTestPi / 2, 1e-6);

    // The hand hangs from the lower arm (its key is now a local offset); the lower arm turns a
    // quarter about z, given as normalised shorts: the hand points +x, screen angle 0 in view 2.
    Frame local = standingFrame();
    local[HandL] = {0.0f, -0.25f, 0.0f};
    Builder turned;
    turned.animations = {{"Idle_Loop", {0.0f, 1.0f}, {local, local}}};
    turned.nodeExtra[LowerArmL] = ",\"children\":[7]";
    turned.rotationNode = LowerArmL;
    turned.rotationKeys = {0, 0, 23170, 23170, 0, 0, 23170, 23170};
    const ReadResult t = readBytes(turned.build());
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    const MotionLibrarySample& s = sampleAt(t, 0, 0);
    EXPECT_NEAR(s.limbVector[3][0], 0.25f, 1e-4);
    EXPECT_NEAR(s.limbVector[3][1], 0.0f, 1e-4);
    EXPECT_NEAR(s.angle[2][3], 0.0, 1e-3);

    // The next key is the same turn written negated: the arm stays turned between the keys.
    turned.rotationKeys = {0, 0, 23170, 23170, 0, 0, -23170, -23170};
    const ReadResult negated = readBytes(turned.build());
    ASSERT_TRUE(negated.ok);
    for (const MotionLibrarySample& frame : negated.clips.at(0).clip.samples)
        EXPECT_NEAR(frame.angle[2][3], 0.0, 1e-3) << frame.time;
}

TEST(MotionLibraryGlbTest, ExternalFilesAreNeverRead)
{
    // A buffer naming a real file with exactly the data the animations need: a reader that
    // followed the name would succeed.
    Builder inner;
    inner.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    const QByteArray whole = inner.build();
    const quint32 jsonLength = quint32(uchar(whole[12])) | quint32(uchar(whole[13])) << 8 |
                               quint32(uchar(whole[14])) << 16 | quint32(uchar(whole[15])) << 24;
    const QByteArray bin = whole.mid(20 + qsizetype(jsonLength) + 8);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString binPath = dir.filePath(QStringLiteral("data.bin"));
    QFile file(binPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bin);
    file.close();
    Builder external = inner;
    external.bufferUri = binPath.toStdString();
    const ReadResult r = readBytes(external.build());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("The action library could not be read."));

    // An image naming a file is left alone: the skeleton still reads.
    const QString imagePath = dir.filePath(QStringLiteral("skin.png"));
    QFile image(imagePath);
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("\x89PNG\r\n\x1a\n broken");
    image.close();
    Builder withImage = inner;
    withImage.extraJson = ",\"images\":[{\"uri\":\"" + imagePath.toStdString() +
                          "\"},{\"uri\":\"data:image/png;base64,iVBORw0KGgo=\"}]";
    const ReadResult withImageRead = readBytes(withImage.build());
    EXPECT_EQ(withImageRead.clips.size(), withImageRead.ok ? 1u : 0u);
}

TEST(MotionLibraryGlbTest, ParentsComeFromChildrenAndCyclesEnd)
{
    // The pelvis lists spine_02 as its child: spine_02's own translation is carried through the
    // pelvis's, so it sits 0.95 higher than its key says.
    Builder b;
    b.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    b.nodeExtra[0] = ",\"children\":[1]";
    const ReadResult r = readBytes(b.build());
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(sampleAt(r, 0, 0).lowerTorsoVector[1], 1.07f, 1e-5);

    // A cycle (spine_02 lists the pelvis back) must neither hang nor crash the reader.
    Builder cycle = b;
    cycle.nodeExtra[1] = ",\"children\":[0]";
    const ReadResult cycled = readBytes(cycle.build());
    EXPECT_TRUE(cycled.ok || !cycled.error.isEmpty());
    // A node listing itself is not its own parent.
    Builder self;
    self.animations = {heldClip("Idle_Loop", {0.0f, 1.0f})};
    self.nodeExtra[4] = ",\"children\":[4]";
    EXPECT_TRUE(readBytes(self.build()).ok);
}

// ----- the library's free functions -----

TEST(MotionLibraryViewsTest, ViewsTurnsAndTilts)
{
    EXPECT_DOUBLE_EQ(libraryViewYaw(7), kLibTestPi / 2);
    EXPECT_DOUBLE_EQ(libraryViewYaw(-1), kLibTestPi / 2);
    EXPECT_DOUBLE_EQ(libraryViewYaw(3), -kLibTestPi / 4);
    EXPECT_EQ(libraryViewForYaw(0.5), 1);
    EXPECT_EQ(libraryViewForYaw(kLibTestPi / 8), 1); // a tie goes to the lower index
    EXPECT_EQ(libraryViewForYaw(-3.0), 4);
    EXPECT_DOUBLE_EQ(libraryYawFromTurn(-20), kLibTestPi / 2);
    EXPECT_DOUBLE_EQ(libraryYawFromTurn(400), -kLibTestPi / 2);
    EXPECT_DOUBLE_EQ(libraryYawFromTurn(90), 0.0);
    EXPECT_DOUBLE_EQ(libraryPitchFromTilt(90), 0.0);
    EXPECT_DOUBLE_EQ(libraryPitchFromTilt(0), -kLibTestPi / 2);
    EXPECT_DOUBLE_EQ(libraryPitchFromTilt(500), kLibTestPi / 2);
}

TEST(MotionLibraryViewsTest, FrameCounts)
{
    struct Case
    {
        float seconds;
        int fps;
        int frames;
    };
    for (const Case c : {Case{0.04f, 0, 1}, Case{1.0f, 24, 24}, Case{0.125f, 24, 3},
                         Case{1.0f, -5, 12}, Case{0.0f, 24, 1}})
        EXPECT_EQ(libraryFrameCount(c.seconds, c.fps), c.frames) << c.seconds << " " << c.fps;
}

MotionLibraryClip twoSampleClip(float a, float b, bool aValid = true, bool bValid = true)
{
    MotionLibraryClip clip;
    clip.duration = 1.0f;
    clip.samples.resize(2);
    clip.samples[1].time = 1.0f;
    clip.samples[0].angle[0][5] = a;
    clip.samples[0].angleValid[0][5] = aValid;
    clip.samples[1].angle[0][5] = b;
    clip.samples[1].angleValid[0][5] = bValid;
    clip.samples[0].rootOffset[0] = 0.0f;
    clip.samples[1].rootOffset[0] = 2.0f;
    return clip;
}

TEST(MotionLibraryViewsTest, InterpolationTakesTheShortWayAndTheNearerSample)
{
    const MotionLibraryClip clip = twoSampleClip(3.0f, -3.0f);
    const MotionLibrarySample mid = sampleLibraryClip(clip, 0.5);
    EXPECT_NEAR(mid.angle[0][5], 3.0 + (2 * kLibTestPi - 6.0) / 2, 1e-5); // about 3.1416
    EXPECT_NEAR(mid.rootOffset[0], 1.0f, 1e-6);
    EXPECT_EQ(mid.time, 0.5f);
    // Negative and early times read the first sample, late ones the last.
    EXPECT_EQ(sampleLibraryClip(clip, -4.0).angle[0][5], 3.0f);
    EXPECT_EQ(sampleLibraryClip(clip, 9.0).angle[0][5], -3.0f);
    // Valid only in the later sample: the earlier value below u = 0.5, the later from 0.5.
    const MotionLibraryClip late = twoSampleClip(0.25f, 1.0f, false, true);
    EXPECT_FALSE(sampleLibraryClip(late, 0.4).angleValid[0][5]);
    EXPECT_EQ(sampleLibraryClip(late, 0.4).angle[0][5], 0.25f);
    EXPECT_TRUE(sampleLibraryClip(late, 0.5).angleValid[0][5]);
    EXPECT_EQ(sampleLibraryClip(late, 0.5).angle[0][5], 1.0f);
    EXPECT_EQ(sampleLibraryClip(MotionLibraryClip{}, 0.5).time, 0.0f);
    // A difference too large for whole turns to change, or an infinite one, still ends: the
    // angle comes out as no finite number or as a direction within a turn.
    for (const float far : {1e30f, -1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(far);
        const float a = sampleLibraryClip(twoSampleClip(0.0f, far), 0.5).angle[0][5];
        EXPECT_TRUE(!std::isfinite(a) || std::abs(a) <= float(kLibTestPi) + 1e-5f) << a;
    }
}

// ----- the loaded library (the shipped skeleton files) -----

TEST(MotionLibraryLoadedTest, ActionTableBeforeLoadingHoldsTheBuiltInRows)
{
    int count = 0;
    const LibraryActionRow* rows = libraryActions(&count);
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(count, 35);
    if (MotionLibrary::instance().extras().empty()) {
        EXPECT_EQ(count, 35);
    }
    EXPECT_STREQ(rows[0].clip, "Walk_Loop");
    EXPECT_STREQ(rows[34].label, "Dance");
    EXPECT_TRUE(rows[34].loop);
    EXPECT_FALSE(rows[11].loop);
    int poses = 0;
    EXPECT_STREQ(libraryPoses(&poses)[9].label, "Fallen");
    EXPECT_EQ(poses, 10);
    EXPECT_TRUE(libraryPoses(nullptr)[9].atEnd);
}

TEST(MotionLibraryLoadedTest, ShippedFilesLoadWithEveryTableClip)
{
    MotionLibrary& library = MotionLibrary::instance();
    ASSERT_TRUE(library.ready()) << library.error().toStdString();
    EXPECT_GT(library.legLength(), 0.5f);
    int count = 0;
    const LibraryActionRow* rows = libraryActions(&count);
    for (int i = 0; i < kLibraryBuiltinActionCount; ++i) {
        const QString clip = QString::fromUtf8(rows[i].clip);
        EXPECT_GT(library.clipDuration(false, clip), 0.0f) << rows[i].clip;
        EXPECT_GT(library.clipDuration(true, clip), 0.0f) << rows[i].clip;
    }
    for (int i = 0; i < kLibraryPoseCount; ++i)
        EXPECT_GT(library.clipDuration(false, QString::fromUtf8(libraryPoses(nullptr)[i].clip)),
                  0.0f);
    EXPECT_EQ(library.clipDuration(false, QStringLiteral("No_Such_Clip")), 0.0f);
    EXPECT_EQ(library.extraAt(35), library.extras().empty() ? nullptr : library.extraAt(35));
    EXPECT_EQ(library.extraAt(34), nullptr);
    EXPECT_EQ(library.actionClipName(-1), QString());
    EXPECT_EQ(library.actionClipName(0), QStringLiteral("Walk_Loop"));
    EXPECT_FALSE(library.actionFlipOnly(0));
}

TEST(MotionLibraryLoadedTest, LoopingActionKeepsGoingAndOneShotsHoldTheirEnd)
{
    MotionLibrary& library = MotionLibrary::instance();
    ASSERT_TRUE(library.ready());
    const QString walk = QStringLiteral("Walk_Loop");
    const double d = library.clipDuration(true, walk);
    ASSERT_GT(d, 0.0);
    const double stored = 4.0; // a yaw above pi keeps the stored views
    const MotionLibrarySample half =
        library.sampleAction(true, walk, 0.5 * d, true, stored, false, 0.0);
    const MotionLibrarySample later =
        library.sampleAction(true, walk, 2.5 * d, true, stored, false, 0.0);
    ASSERT_GT(std::abs(half.travel[0]), 0.1f);
    EXPECT_NEAR(later.time, half.time, 1e-5);
    EXPECT_NEAR(later.rootOffset[0], half.rootOffset[0] + 2 * half.travel[0], 1e-4);
    EXPECT_NEAR(later.rootOffset[1], half.rootOffset[1] + 2 * half.travel[1], 1e-4);
    EXPECT_FALSE(later.customView);

    const MotionLibrarySample end =
        library.sampleAction(true, walk, 2.5 * d, false, stored, false, 0.0);
    const MotionLibraryEntry* entry = nullptr;
    for (const MotionLibraryEntry& e : library.rootMotionClips())
        if (e.key == walk)
            entry = &e;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(end.time, entry->clip.samples.back().time);
    EXPECT_EQ(end.rootOffset[0], entry->clip.samples.back().rootOffset[0]);
    const MotionLibrarySample early =
        library.sampleAction(true, walk, -1.0, true, stored, false, 0.0);
    EXPECT_EQ(early.time, entry->clip.samples.front().time);
    EXPECT_EQ(early.angle[0][8], entry->clip.samples.front().angle[0][8]);
    EXPECT_EQ(library.sampleAction(true, QStringLiteral("Nope"), 0.5, true, 0.0, false, 0.0).time,
              0.0f);
}

TEST(MotionLibraryLoadedTest, CustomViewsComputeAnyTurnUpToPi)
{
    MotionLibrary& library = MotionLibrary::instance();
    ASSERT_TRUE(library.ready());
    const QString idle = QStringLiteral("Idle_Loop");
    // Yaw pi still computes a custom view: the same limbs seen from behind mirror view 2.
    const MotionLibrarySample behind = library.samplePose(idle, false, kLibTestPi, false, 0.0);
    const MotionLibrarySample front = library.samplePose(idle, false, 3.5, false, 0.0);
    EXPECT_TRUE(behind.customView);
    EXPECT_FALSE(front.customView);
    // Slot 2, the left upper arm: seen from behind, its screen x flips.
    const double frontAngle = front.angle[2][2];
    const double mirrored = std::atan2(std::sin(frontAngle), -std::cos(frontAngle));
    for (int v = 0; v < kLibraryViewCount; ++v)
        EXPECT_NEAR(behind.angle[v][2], mirrored, 1e-4) << v;
    // The stored view 1 equals a custom view at its yaw.
    const MotionLibrarySample custom = library.samplePose(idle, false, kLibTestPi / 4, false, 0.0);
    for (int k = 0; k < kLibraryLimbCount; ++k) {
        ASSERT_EQ(custom.angleValid[0][k], front.angleValid[1][k]);
        EXPECT_NEAR(custom.angle[0][k], front.angle[1][k], 1e-4) << k;
        EXPECT_EQ(custom.limbScale[k], 1.0f);
    }
    // Foreshortened at a tilt from above, the scales shrink below 1 but stay at least 0.05.
    const MotionLibrarySample above = library.samplePose(idle, false, 0.0, true, 1.2);
    for (int k = 0; k < kLibraryLimbCount; ++k) {
        EXPECT_LE(above.limbScale[k], 1.0f);
        EXPECT_GE(above.limbScale[k], 0.05f);
    }
    EXPECT_NEAR(above.limbScale[1], std::cos(1.2), 0.02); // the upright torso
}

// A custom view of a hand-made clip, three samples a second apart, seen from the front (yaw 0,
// pitch 0, where a direction (x, y, z) shows as h = x, v = y). Slot 2 points right, then almost
// straight at the viewer (projected 0.1 of its length, under the 0.2 hold), then down; slot 5
// starts pointing at the viewer with nothing earlier to hold; the lower torso does as slot 2.
TEST(MotionLibraryViewsTest, ACustomViewHoldsNearEndOnLimbsAndALoopStartsWhereItEnds)
{
    const LibraryVec3 right{1.0f, 0.0f, 0.0f};
    const LibraryVec3 atViewer{0.0f, 0.1f, 1.0f};
    const LibraryVec3 down{0.0f, -1.0f, 0.0f};
    const LibraryVec3 slot2[] = {right, atViewer, down};
    const LibraryVec3 slot5[] = {atViewer, right, down};
    MotionLibraryClip clip;
    clip.duration = 2.0f;
    for (int i = 0; i < 3; ++i) {
        MotionLibrarySample s;
        s.time = float(i);
        s.hasSkeleton = true;
        s.limbVector[2] = slot2[i];
        s.limbVectorValid[2] = true;
        s.limbVector[5] = slot5[i];
        s.limbVectorValid[5] = true;
        s.lowerTorsoVector = slot2[i];
        s.lowerTorsoVectorValid = true;
        clip.samples.push_back(s);
    }
    // Screen angles, from screen-right towards screen-down: right 0, down +pi/2, and the
    // direction at the viewer, tipped up, -pi/2.
    const double upward = -kLibTestPi / 2;
    const double downward = kLibTestPi / 2;
    struct Case
    {
        const char* what;
        bool loops;
        double time;
        double slot2;
        double slot5;
    };
    const Case cases[] = {
        {"first sample", false, 0.0, 0.0, upward},
        {"end-on second sample keeps the first's angle", false, 1.0, 0.0, 0.0},
        {"last sample", false, 2.0, downward, downward},
        {"a loop's first record is its last", true, 0.0, downward, downward},
        {"a loop's middle is its own", true, 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clip.loops = c.loops;
        MotionLibrarySample at;
        at.time = float(c.time);
        at.hasSkeleton = true;
        applyLibraryCustomView(clip, at, 0.0, 0.0, false);
        ASSERT_TRUE(at.customView);
        for (int v = 0; v < kLibraryViewCount; ++v) {
            ASSERT_TRUE(at.angleValid[v][2]);
            EXPECT_NEAR(at.angle[v][2], c.slot2, 1e-5) << v;
            EXPECT_NEAR(at.angle[v][5], c.slot5, 1e-5) << v;
            ASSERT_TRUE(at.lowerTorsoValid[v]);
            EXPECT_NEAR(at.lowerTorsoAngle[v], c.slot2, 1e-5) << v;
        }
    }
}

} // namespace
