// The pose and action library on the Director: the viewing settings, the live preview on the
// manual clock, writing poses and actions as one undo step, placing a captured clip as a stick
// figure and saving keyed frames as a personal action.
#include "director/motion_scene.h"

#include "director/motion/motion_library_ops.h"
#include "director/undo/undo.h"
#include "motion/motion_library.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace vkmotion;

namespace {

// Positions in the library's list of actions, as the preview and applyLibraryItem take them. Some
// tests also look the one-shot up by its name to get its duration, so number and name must go on
// meaning the same clip.
constexpr int kWalk = 0;       // "Walk_Loop", a looping action
constexpr int kJumpStart = 16; // "Jump_Start", a one-shot

// The common stage: one stick of eleven bones with id 1, its parts mapped, at 24 fps and with the
// motion library loaded. Time moves only when a test advances the manual clock, so timer ticks can
// be counted exactly.
struct Library : MotionScene
{
    ManualClock& clock = vktest::clock();

    void SetUp() override
    {
        MotionScene::SetUp();
        ASSERT_TRUE(MotionLibrary::instance().ready());
        d.fps = 24;
        stage(elevenBoneStick(1));
        // Applying an item needs a figure with mapped parts, so the stick is mapped as soon as it
        // is on the stage.
        mapStick(1);
        vktest::userMessages().clear();
    }
    void TearDown() override
    {
        // The preview is stopped while its timer still exists. The timer is then deleted and its
        // pointer cleared, so that nothing later uses a deleted object.
        setLibraryPreview(d, false, false, -1);
        delete d.motion.libraryTimer;
        d.motion.libraryTimer = nullptr;
        // Settings that the tests change are put back, so they do not carry over to the next test.
        // A yaw of pi/2 is the one that belongs to view 0.
        d.motionLibraryYaw = kPi / 2;
        d.motionLibrarySpeedPercent = 100;
        d.fps = 12;
        MotionScene::TearDown();
    }
    // Ties ten body parts to the stick's segment ids. Segment 2 is given to no part, and the parts
    // missing from the table keep whatever the binding already held.
    void mapStick(int id)
    {
        MotionBinding& b = d.motionBindingFor(id);
        const std::pair<int, int> parts[] = {
            {MotionPartTorso, 1},          {MotionPartHead, 3},
            {MotionPartLeftUpperArm, 4},   {MotionPartLeftLowerArm, 5},
            {MotionPartRightUpperArm, 6},  {MotionPartRightLowerArm, 7},
            {MotionPartLeftUpperLeg, 8},   {MotionPartLeftLowerLeg, 9},
            {MotionPartRightUpperLeg, 10}, {MotionPartRightLowerLeg, 11}};
        for (const auto& [part, segment] : parts)
            b.partSegment[std::size_t(part)] = segment;
    }
    // The frames of layer 0 that hold a key, in the container's order. Tests compare this with
    // ascending lists, and the key 0 that turns up in many of them is the one the stage starts
    // with.
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const auto& [frame, key] : d.layers[0].frames)
            out.push_back(frame);
        return out;
    }
    // Both ends are included: range(7, 9) gives 7, 8, 9. The list is empty when `first` is greater
    // than `last`.
    static std::vector<int> range(int first, int last)
    {
        std::vector<int> out;
        for (int i = first; i <= last; ++i)
            out.push_back(i);
        return out;
    }
};

// View and yaw describe one direction in two ways: view 0 is a yaw of pi/2 and view 4 is -pi/2.
// Setting either one updates the other, and values past the ends are cut to them.
TEST_F(Library, ViewAndYawKeepEachOtherAndClamp)
{
    setLibraryView(d, 7);
    EXPECT_EQ(libraryView(d), 4);
    EXPECT_NEAR(libraryYaw(d), -kPi / 2, 1e-12);
    setLibraryView(d, -3);
    EXPECT_EQ(libraryView(d), 0);
    EXPECT_NEAR(libraryYaw(d), kPi / 2, 1e-12);
    // -2.0 lies beyond -pi/2, which is about -1.571, so the yaw stops there and the view follows
    // to 4.
    setLibraryYaw(d, -2.0);
    EXPECT_NEAR(libraryYaw(d), -kPi / 2, 1e-12);
    EXPECT_EQ(libraryView(d), 4);
    setLibraryYaw(d, 2.0);
    EXPECT_NEAR(libraryYaw(d), kPi / 2, 1e-12);
    setLibraryYaw(d, 0.05); // nearest to the front view
    EXPECT_EQ(libraryView(d), 2);
    setLibraryPitch(d, -9.0);
    EXPECT_NEAR(libraryPitch(d), -kPi / 2, 1e-12);

    struct Speed
    {
        int given;
        int stored;
    };
    // The speed is kept between 25 and 400 percent: 10 is raised, 1000 is lowered and 150 is
    // stored as given.
    for (const Speed s : {Speed{10, 25}, Speed{1000, 400}, Speed{150, 150}}) {
        setLibrarySpeedPercent(d, s.given);
        EXPECT_EQ(librarySpeedPercent(d), s.stored) << s.given;
    }
}

TEST_F(Library, TheSameValueDoesNotRestartThePreview)
{
    setLibraryPreview(d, true, false, kWalk);
    ASSERT_TRUE(libraryPreviewing(d));
    // Three ticks of the 41 ms timer. A tick adds one frame of time and not the milliseconds that
    // passed, so the preview stands at 3/24 = 0.125 s and not at 0.123 s.
    clock.advance(41 * 3);
    const double t = d.motion.libraryPreviewSeconds;
    ASSERT_NEAR(t, 3.0 / 24, 1e-9);
    // Every setter is given the value it already holds. A setter that restarted the preview
    // regardless would put the time back to 0 and fail the comparison below.
    setLibraryView(d, libraryView(d));
    setLibraryYaw(d, libraryYaw(d));
    setLibraryPitch(d, libraryPitch(d));
    setLibrarySpeedPercent(d, librarySpeedPercent(d));
    setLibraryForeshorten(d, libraryForeshorten(d));
    setLibraryMovesFigure(d, libraryMovesFigure(d));
    setLibraryLimbIncluded(d, 0, libraryLimbIncluded(d, 0));
    EXPECT_DOUBLE_EQ(d.motion.libraryPreviewSeconds, t);
    // A change does restart it.
    setLibraryView(d, 3);
    EXPECT_DOUBLE_EQ(d.motion.libraryPreviewSeconds, 0.0);
    EXPECT_TRUE(libraryPreviewing(d));
}

TEST_F(Library, AStrengthChangeShowsAtOnceOnAPausedPose)
{
    // What a preview started at 40 % shows.
    d.setMotionStrengthPercent(40);
    setLibraryPreview(d, true, true, 0);
    ASSERT_TRUE(libraryPreviewing(d));
    ASSERT_TRUE(d.motion.drive.active);
    // A copy, because the previews that follow write their own angles into the same map.
    const std::map<int, double> atForty = d.motion.drive.angles;
    setLibraryPreview(d, false, false, -1);
    // A pose preview started at full strength has no timer running; moving the slider to 40 %
    // shows the same as starting there.
    d.setMotionStrengthPercent(100);
    setLibraryPreview(d, true, true, 0);
    // With no timer running, no tick can refresh the figure. The new angles must therefore come
    // from the strength change itself.
    ASSERT_TRUE(!d.motion.libraryTimer || !d.motion.libraryTimer->isActive());
    const std::map<int, double> atFull = d.motion.drive.angles;
    // The two strengths have to give different angles, or the comparison at the end would pass
    // without any change having happened.
    ASSERT_NE(atFull, atForty);
    d.setMotionStrengthPercent(40);
    // The sizes are compared first because the lookup in the loop would quietly add a zero for a
    // missing segment.
    ASSERT_EQ(d.motion.drive.angles.size(), atForty.size());
    for (const auto& [segment, angle] : atForty)
        EXPECT_NEAR(d.motion.drive.angles[segment], angle, 1e-9) << segment;
    d.setMotionStrengthPercent(100);
}

TEST_F(Library, ThePreviewTicksAFrameAtATime)
{
    struct Case
    {
        int fps;
        int intervalMs;
    };
    // The interval is a frame's length in whole milliseconds, but not less than 16: 1000/24 gives
    // 41, 1000/12 gives 83, and 1000/100 = 10 is raised to 16.
    for (const Case c : {Case{24, 41}, Case{100, 16}, Case{12, 83}}) {
        d.fps = c.fps;
        setLibraryPreview(d, true, false, kWalk);
        ASSERT_TRUE(libraryPreviewing(d));
        ASSERT_NE(d.motion.libraryTimer, nullptr);
        EXPECT_EQ(d.motion.libraryTimer->interval(), c.intervalMs) << c.fps;
    }
    d.fps = 24;
    setLibraryPreview(d, true, false, kWalk);
    clock.advance(41);
    // The tolerance is tight enough to tell a full frame, 1/24 = 0.04167 s, from the 0.041 s that
    // the clock moved.
    EXPECT_NEAR(d.motion.libraryPreviewSeconds, 1.0 / 24, 1e-12);
    EXPECT_TRUE(d.motion.drive.active);
    setLibrarySpeedPercent(d, 200);
    clock.advance(41);
    EXPECT_NEAR(d.motion.libraryPreviewSeconds, 2.0 / 24, 1e-12);
    setLibraryPreview(d, false, false, -1);
    EXPECT_FALSE(libraryPreviewing(d));
    // Stopping the preview stops the timer but keeps the object, which is why it can still be read
    // here and is deleted in TearDown.
    EXPECT_FALSE(d.motion.libraryTimer->isActive());
    EXPECT_FALSE(d.motion.drive.active);
}

TEST_F(Library, AOneShotHoldsAtItsEnd)
{
    const double duration = MotionLibrary::instance().clipDuration(false, "Jump_Start");
    ASSERT_GT(duration, 0.0);
    setLibraryPreview(d, true, false, kJumpStart);
    // The number of ticks that reaches the end. At 1.02 s this is ceil(24.48) = 25: after 24 ticks
    // the preview is at 1.0 s, and the 25th would pass the end and is cut to 1.02. The small
    // subtraction keeps a duration of exactly whole frames from being counted one tick too long.
    const int ticks = int(std::ceil(duration * 24 - 1e-9));
    clock.advance(qint64(41) * (ticks - 1));
    EXPECT_LT(d.motion.libraryPreviewSeconds, duration);
    EXPECT_TRUE(d.motion.libraryTimer->isActive());
    clock.advance(41);
    EXPECT_DOUBLE_EQ(d.motion.libraryPreviewSeconds, duration);
    EXPECT_FALSE(d.motion.libraryTimer->isActive());
    // The preview counts as running although its timer has stopped: the figure holds the last pose
    // until the preview is turned off.
    EXPECT_TRUE(libraryPreviewing(d));
}

TEST_F(Library, ALoopingActionFillsItsRange)
{
    struct Case
    {
        int rangeStart;
        int rangeEnd;
        std::vector<int> written;
    };
    // The first range is reversed and is read as 9 to 10; key 0 is the stage's own. The second
    // asks for 5001 frames and is cut to 2000, which are the frames 0 to 1999.
    const Case cases[] = {
        {10, 9, {0, 9, 10}},
        {0, 5000, range(0, 1999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rangeEnd);
        // Staged anew, so the keys written by the previous case are not counted in this one.
        stage(elevenBoneStick(1));
        EXPECT_TRUE(applyLibraryItem(d, false, kWalk, c.rangeStart, c.rangeEnd));
        EXPECT_EQ(keys(), c.written);
    }
}

// A one-shot ignores a range given with it: it starts at the playhead and runs its own length,
// lround(24 fps x its in-place seconds) frames, whether the range is inside, after or reversed.
TEST_F(Library, AOneShotGivenARangeStartsAtThePlayheadForItsOwnLength)
{
    // Turned off so that the action is placed in place, which is the form whose duration is read
    // below.
    d.motion.libraryMovesFigure = false;
    const double seconds = MotionLibrary::instance().clipDuration(false, "Jump_Start");
    ASSERT_GT(seconds, 0.0);
    // At least one frame, however short the clip. A clip of 1.5 s would take 36 frames and so fill
    // the keys 7 to 42.
    const int length = std::max(1, int(std::lround(24.0 * seconds)));
    // With a length of one frame, the run of keys could not be told from a single key at the
    // playhead.
    ASSERT_GT(length, 1);
    const std::pair<int, int> ranges[] = {{20, 40}, {40, 20}, {0, 3}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(from);
        stage(elevenBoneStick(1));
        d.playhead = 7;
        ASSERT_TRUE(applyLibraryItem(d, false, kJumpStart, from, to));
        std::vector<int> written{0};
        for (int v : range(7, 7 + length - 1))
            written.push_back(v);
        EXPECT_EQ(keys(), written);
    }
}

TEST_F(Library, APoseWritesOneKeyAtThePlayhead)
{
    // The call below also passes a range of 2 to 30, which a pose ignores: it writes its one key
    // at 7 and leaves the playhead there.
    d.playhead = 7;
    EXPECT_TRUE(applyLibraryItem(d, true, 0, 2, 30));
    EXPECT_EQ(keys(), (std::vector<int>{0, 7}));
    EXPECT_EQ(d.playhead, 7);
}

TEST_F(Library, RefusalsLeaveNoUndoStep)
{
    // A case breaks one condition on a stage that is otherwise ready, so the refusal can be put
    // down to that condition.
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a locked layer", [this] { d.layers[0].locked = true; }},
        {"no mapped part",
         [this] {
             d.motionBindings.clear();
             // Without bindings a figure could still be mapped automatically. Selecting an id that
             // is not on the stage leaves no figure to map.
             d.selectedFigures = {99};
         }},
        {"a running take", [this] { d.motion.recording = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stage and mapping are made again for each case, because one of the cases clears the
        // bindings.
        stage(elevenBoneStick(1));
        mapStick(1);
        c.arrange();
        // Counted after the case is arranged, so that just the two refused calls are measured.
        const std::size_t undos = Undo::instance().undos().size();
        EXPECT_FALSE(applyLibraryItem(d, false, kWalk, -1, -1));
        EXPECT_FALSE(applyLibraryItem(d, true, 0, -1, -1));
        EXPECT_EQ(Undo::instance().undos().size(), undos);
        EXPECT_EQ(keys(), std::vector<int>{0});
        // The recording mark and the lock are taken back by hand, so that they cannot cause the
        // refusal in the next case.
        d.motion.recording = false;
        d.layers[0].locked = false;
    }
}

TEST_F(Library, UndoOfAnActionPutsEverythingBack)
{
    // Key 3 lies inside the range 2 to 6 and differs from key 0. The action thus overwrites one
    // key and adds four, and a single undo has to handle both.
    Frame changed = d.layers[0].frames[0];
    changed.figures[0].location = QPointF(40, 40);
    d.layers[0].frames[3] = changed;
    // A copy of the frames, as the action changes the originals.
    const auto before = d.layers[0].frames;
    d.playhead = 2;
    const std::size_t undos = Undo::instance().undos().size();
    ASSERT_TRUE(applyLibraryItem(d, false, kWalk, 2, 6));
    EXPECT_EQ(keys(), (std::vector<int>{0, 2, 3, 4, 5, 6}));
    ASSERT_EQ(Undo::instance().undos().size(), undos + 1);
    // The person moves on to one of the new keys, which selects it, then undoes.
    d.setPlayheadAt(5, true, false);
    ASSERT_EQ(d.selectedFrames, std::vector<int>{5});
    Undo::instance().undoIt();
    EXPECT_EQ(keys(), (std::vector<int>{0, 3}));
    // Back at the insert's frame, the key shown there is the selected one, not the removed key
    // the person had moved to.
    EXPECT_EQ(d.selectedFrames, std::vector<int>{0});
    EXPECT_EQ(d.layers[0].frames[3].figures[0].location, QPointF(40, 40));
    EXPECT_EQ(d.layers[0].frames[3].figures[0].segments.size(),
              before.at(3).figures[0].segments.size());
    // The action writes new angles into key 3, so the key's being there is not enough: its old
    // angles must be back as well.
    for (std::size_t i = 0; i < before.at(3).figures[0].segments.size(); ++i)
        EXPECT_DOUBLE_EQ(d.layers[0].frames[3].figures[0].segments[i].angle,
                         before.at(3).figures[0].segments[i].angle);
    EXPECT_EQ(d.playhead, 2);
}

// Makes a clip of three samples, at the start, the middle and the end. The angles are 0.5, 0.6 and
// 0.7, the same for all limbs and views and marked valid, so the view that is shown makes no
// difference.
MotionLibraryClip capturedClip(double seconds)
{
    MotionLibraryClip clip;
    clip.duration = float(seconds);
    for (int i = 0; i <= 2; ++i) {
        MotionLibrarySample s;
        s.time = float(seconds * i / 2);
        for (int v = 0; v < kLibraryViewCount; ++v)
            for (int p = 0; p < kLibraryLimbCount; ++p) {
                s.angle[v][p] = float(0.5 + 0.1 * i);
                s.angleValid[v][p] = true;
            }
        clip.samples.push_back(s);
    }
    return clip;
}

TEST_F(Library, AClipIsPlacedAsAStickFigure)
{
    struct Case
    {
        double seconds;
        int fps;
        int keys;
    };
    // The keys are seconds times fps, up to a limit of 2000: 0.5 s at 12 fps gives 6, while 300 s
    // at 24 fps would give 7200 and is cut.
    for (const Case c : {Case{0.5, 12, 6}, Case{300.0, 24, 2000}}) {
        SCOPED_TRACE(c.seconds);
        stage(elevenBoneStick(1));
        // The stage's own key is removed, so the keys counted below are those of the placed clip.
        d.layers[0].frames.clear();
        d.fps = c.fps;
        QString error;
        ASSERT_TRUE(sendClipToTimeline(d, capturedClip(c.seconds), true, &error))
            << error.toStdString();
        EXPECT_EQ(keys(), range(0, c.keys - 1));
        ASSERT_EQ(d.selectedFigures.size(), 1u);
        // Placing a clip selects the new figure, and this is how the tests learn its id.
        const int stick = d.selectedFigures[0];
        const Figure* placed = d.layers[0].frames[0].findFigure(stick);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->segments.size(), 15u);
        // Each bone is drawn in its part's colour, which its paint carries as its first stop.
        for (const Segment& s : placed->segments) {
            EXPECT_TRUE(s.useSegmentColor) << s.id;
            EXPECT_NE(s.getColor(), QColor(Qt::black)) << s.id;
            EXPECT_EQ(s.getGradient().primaryColor(), s.getColor()) << s.id;
        }
        EXPECT_DOUBLE_EQ(placed->thickness, 22.0);
        ASSERT_TRUE(d.motionBindings.count(stick));
        // A part that has no segment holds -1, so the new figure must come with all of its parts
        // mapped.
        for (int p = 0; p < kMotionPartCount; ++p)
            EXPECT_GE(d.motionBindings[stick].partSegment[std::size_t(p)], 0) << p;
    }
}

// The placed stick bone by bone, in the order it is built: parent, length and angle (degrees
// from +x with y down, so 90 points down the screen). A clip whose samples carry no angles
// leaves every bone as built.
TEST_F(Library, ThePlacedStickHasItsBonesLengthsAnglesAndParents)
{
    struct Bone
    {
        int part;
        int parentPart; // -1: the figure's root
        double length;
        double degrees;
    };
    // The order of the rows counts: row i is compared with segment i of the placed figure. Parents
    // are given as parts and are turned into segment ids through the figure's binding.
    const Bone bones[] = {
        {8, -1, 95, 90}, {9, 8, 90, 90},   {10, 9, 34, 0},   {11, -1, 95, 90}, {12, 11, 90, 90},
        {13, 12, 34, 0}, {1, -1, 80, -90}, {14, 1, 64, -90}, {2, 14, 78, 135}, {3, 2, 72, 135},
        {4, 3, 28, 135}, {5, 14, 78, 45},  {6, 5, 72, 45},   {7, 6, 28, 45},   {0, 14, 56, -90},
    };
    stage(elevenBoneStick(1));
    d.layers[0].frames.clear();
    MotionLibraryClip still = capturedClip(0.5);
    for (MotionLibrarySample& sample : still.samples)
        for (int v = 0; v < kLibraryViewCount; ++v)
            for (int p = 0; p < kLibraryLimbCount; ++p)
                sample.angleValid[v][p] = false;
    QString error;
    ASSERT_TRUE(sendClipToTimeline(d, still, true, &error)) << error.toStdString();
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int stick = d.selectedFigures[0];
    const Figure* placed = d.layers[0].frames[0].findFigure(stick);
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->segments.size(), 15u);
    ASSERT_TRUE(d.motionBindings.count(stick));
    const MotionBinding& binding = d.motionBindings[stick];
    // Turns a part into the id of the segment it is mapped to, which lets the table do without
    // fixed ids.
    const auto boneOf = [&](int part) { return binding.partSegment[std::size_t(part)]; };
    for (std::size_t i = 0; i < std::size(bones); ++i) {
        const Bone& b = bones[i];
        SCOPED_TRACE(b.part);
        const Segment& s = placed->segments[i];
        EXPECT_EQ(s.id, boneOf(b.part)) << "built in the table's order";
        EXPECT_EQ(s.parent, b.parentPart < 0 ? -1 : boneOf(b.parentPart));
        EXPECT_NEAR(s.length, b.length, 1e-9);
        const double wanted = b.degrees * M_PI / 180.0;
        // Angles are compared up to a full turn. A stored 270 degrees and a wanted -90 differ by 2
        // pi, for which the remainder is 0.
        EXPECT_NEAR(std::remainder(s.angle - wanted, 2 * M_PI), 0.0, 1e-9);
        // Part 0, the head, is the one bone of type 1. It comes last in the table, which is why
        // segment 14 is checked for its fill below.
        EXPECT_EQ(s.type, b.part == 0 ? 1 : 0);
    }
    EXPECT_TRUE(placed->segments[14].filled) << "the head is a filled circle";
    EXPECT_EQ(placed->location, QPointF(0, 0));
}

TEST_F(Library, AClipOnlyKeyAfterThePlayheadBecomesAFullKey)
{
    // The key holds no figure and is marked as a change of clips only. The placed clip takes 0.5 x
    // 12 = 6 frames from the playhead and so runs across it.
    Frame diamond;
    diamond.clipOnlyChange = true;
    d.layers[0].frames[1] = diamond;
    d.fps = 12;
    // The error text is optional: a caller that does not want it passes null.
    ASSERT_TRUE(sendClipToTimeline(d, capturedClip(0.5), false, nullptr));
    const Frame& key = d.layers[0].frames[1];
    // The key now holds the new figure's pose, so the mark has to go.
    EXPECT_FALSE(key.clipOnlyChange);
    EXPECT_NE(key.findFigure(d.selectedFigures[0]), nullptr);
}

TEST_F(Library, PlacementRefusals)
{
    QString error;
    // A clip made by default has no samples, so there is nothing to place.
    EXPECT_FALSE(sendClipToTimeline(d, MotionLibraryClip(), true, &error));
    EXPECT_EQ(error, QStringLiteral("This action has no motion to place."));
    d.layers[0].locked = true;
    EXPECT_FALSE(sendClipToTimeline(d, capturedClip(1.0), true, &error));
    EXPECT_EQ(error, QStringLiteral("This layer is locked."));
    // The lock is undone before the next check, as is the playing mark further down, so that the
    // message belongs to one cause.
    d.layers[0].locked = false;
    d.playing = true;
    EXPECT_FALSE(sendClipToTimeline(d, capturedClip(1.0), true, &error));
    EXPECT_EQ(error, QStringLiteral("Stop playback before placing an action."));
    d.playing = false;
    // This comes last because the earlier checks need layer 0.
    d.layers.clear();
    EXPECT_FALSE(sendClipToTimeline(d, capturedClip(1.0), true, &error));
    EXPECT_EQ(error, QStringLiteral("There is no layer to draw on."));
}

// ---- saving keyed frames ---------------------------------------------------------------------

struct SaveAction : Library
{
    // Counts how often the question was put, so a test can tell a refusal before the question from
    // a failure after the answer.
    int asked = 0;
    // Read when the question is answered and not when the hook is set, so a test can change it
    // between two saves.
    bool fullBody = true;

    void SetUp() override
    {
        Library::SetUp();
        // Answers in place of the dialog, which would otherwise wait for a person. Returning true
        // stands for OK.
        d.motion.saveActionAnswer = [this](QString& name, bool& full, bool& loop) {
            ++asked;
            name = QStringLiteral("Test action");
            full = fullBody;
            loop = true;
            return true;
        };
    }
    // Keys at 3 and 8 holding the figure, moved by dx between them.
    void keysAt3And8(double dx)
    {
        Figure a = elevenBoneStick(1);
        d.layers[0].frames.clear();
        Frame k3;
        k3.figures.push_back(a);
        d.layers[0].frames[3] = k3;
        // The first key already holds its own copy of the figure, so the shift shows in the second
        // key alone.
        a.location += QPointF(dx, 0);
        Frame k8;
        k8.figures.push_back(a);
        d.layers[0].frames[8] = k8;
        // Out of order and with 8 given twice: the save has to take it as the span from 3 to 8.
        d.selectedFrames = {8, 3, 8};
    }
    const MotionLibraryClip& lastSaved() const
    {
        // A new action is added at the end, so this is the last one saved. The reference points
        // into the library's own list.
        return MotionLibrary::instance().rootMotionClips().back().clip;
    }
    QString lastText() const
    {
        const auto& shown = vktest::userMessages().shown;
        return shown.empty() ? QString() : shown.back().text;
    }
};

TEST_F(SaveAction, OneFrameIsRefused)
{
    d.selectedFrames = {0};
    d.saveTimelineAction();
    EXPECT_EQ(lastText(), QStringLiteral("Select the frames that make up the action."));
    EXPECT_EQ(vktest::userMessages().shown.back().title, QStringLiteral("Save action"));
    // The refusal comes before the question, so nobody has to name an action that cannot be saved.
    EXPECT_EQ(asked, 0);
}

TEST_F(SaveAction, FramesThreeAndEightTakeThreeToEight)
{
    keysAt3And8(0.0);
    const std::size_t before = MotionLibrary::instance().rootMotionClips().size();
    d.saveTimelineAction();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(lastText(), QStringLiteral("Saved to your library."));
    ASSERT_EQ(MotionLibrary::instance().rootMotionClips().size(), before + 1);
    const MotionLibraryClip& clip = lastSaved();
    // Frames 3 to 8 with both ends are six samples, including the four between the keys. The last
    // is at 5/24 s, which is also the duration: time is counted from the first sample and not as
    // six whole frames.
    ASSERT_EQ(clip.samples.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(clip.samples[std::size_t(i)].time, i / 24.0, 1e-6);
    EXPECT_NEAR(clip.duration, 5 / 24.0, 1e-6);
}

TEST_F(SaveAction, TheWalkingDirectionChoosesTheView)
{
    struct Case
    {
        double dx;
        int drawn;
        int mirrored;
    };
    // A move of 10 to the right counts as walking that way and is stored in view 4. A move of 4 is
    // too small and is treated like none, which gives view 0. The opposite side view gets the
    // mirror image, 180 - 150 = 30 degrees.
    for (const Case c : {Case{10.0, 4, 0}, Case{4.0, 0, 4}, Case{0.0, 0, 4}}) {
        SCOPED_TRACE(c.dx);
        keysAt3And8(c.dx);
        d.saveTimelineAction();
        const MotionLibrarySample& s = lastSaved().samples.front();
        // The left upper arm is drawn at 150 degrees; its mirror image is at 30.
        EXPECT_TRUE(s.angleValid[c.drawn][MotionPartLeftUpperArm]);
        EXPECT_NEAR(s.angle[c.drawn][MotionPartLeftUpperArm], deg(150), 1e-5);
        EXPECT_NEAR(s.angle[c.mirrored][MotionPartLeftUpperArm], deg(30), 1e-5);
        // The views between the two sides cannot be worked out from one flat drawing, so they stay
        // marked as not valid.
        for (int v = 1; v <= 3; ++v)
            EXPECT_FALSE(s.angleValid[v][MotionPartLeftUpperArm]) << v;
    }
}

TEST_F(SaveAction, AFigureOnOneOfTheFramesIsRefused)
{
    keysAt3And8(0.0);
    // The figure first comes in at 8: of the chosen frames 2 to 8 only the last shows it.
    d.layers[0].frames.erase(3);
    // An empty key at 2 starts the span without the figure. Nothing shows it until 8, so a single
    // frame is left to sample, which is too few.
    d.layers[0].frames[2] = Frame();
    d.selectedFrames = {2, 8};
    // The playhead is put where the figure can be seen, so that it is found and the refusal is
    // about the other frames.
    d.playhead = 8;
    const std::size_t before = MotionLibrary::instance().rootMotionClips().size();
    d.saveTimelineAction();
    EXPECT_EQ(lastText(), QStringLiteral("That figure is not on enough of the selected frames."));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(MotionLibrary::instance().rootMotionClips().size(), before);
}

// An action that could not be stored leaves the mapping made for it, and the scene's modified
// mark, as they were, as a refusal does.
TEST_F(SaveAction, AFailedWriteKeepsTheMappingAsItWas)
{
    keysAt3And8(0.0);
    d.playhead = 3;
    d.motionBindings.clear(); // mapped automatically for the save
    d.sceneModified = false;
    // A folder where the personal pack goes: the pack cannot be written.
    const QString pack = MotionLibrary::personalPackPath();
    // A pack that is already there is moved aside and put back later, so the test does not lose
    // actions that were stored before.
    const QString aside = pack + QStringLiteral(".aside");
    // QFile::rename does not replace a file that exists, so a leftover from an interrupted run has
    // to go first.
    QFile::remove(aside);
    const bool hadPack = QFile::exists(pack) && QFile::rename(pack, aside);
    ASSERT_TRUE(QDir().mkpath(pack));
    const std::size_t before = MotionLibrary::instance().rootMotionClips().size();
    d.saveTimelineAction();
    // The folder is removed and the pack put back before any result is checked. A failed assertion
    // ends the test at once and would otherwise leave later saves with a folder in place of the
    // pack.
    const bool removed = QDir(pack).removeRecursively();
    if (hadPack)
        QFile::rename(aside, pack);
    ASSERT_TRUE(removed);
    // The question was put and answered, so the failure is that of the write and not an earlier
    // refusal.
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(vktest::userMessages().shown.empty());
    EXPECT_EQ(lastText(), QStringLiteral("The captured actions could not be saved."));
    // The action must not stay in memory either, or the list would show one that is not on disk.
    EXPECT_EQ(MotionLibrary::instance().rootMotionClips().size(), before);
    EXPECT_TRUE(d.motionBindings.empty());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(SaveAction, UpperBodySavesNoLegs)
{
    fullBody = false;
    keysAt3And8(10.0);
    d.saveTimelineAction();
    const MotionLibraryClip& clip = lastSaved();
    for (const MotionLibrarySample& s : clip.samples) {
        // The loop relies on the leg and foot parts following one another in the enum.
        for (int part = MotionPartLeftUpperLeg; part <= MotionPartRightFoot; ++part)
            for (int v = 0; v < kLibraryViewCount; ++v)
                EXPECT_FALSE(s.angleValid[v][part]) << part;
        // Checked in view 4 because the move of 10 makes it the view that is drawn. The torso's
        // angle shows that the upper body was saved.
        EXPECT_TRUE(s.angleValid[4][MotionPartTorso]);
        // The figure does move by 10 between the keys, but an action without legs stores neither
        // an offset nor travel.
        EXPECT_FLOAT_EQ(s.rootOffset[0], 0.0f);
        EXPECT_FLOAT_EQ(s.travel[0], 0.0f);
    }
    // The same frames in full body do travel.
    fullBody = true;
    // `clip` refers into the library's list and has been read in full by now. The new action is
    // fetched again through lastSaved.
    d.saveTimelineAction();
    EXPECT_GT(lastSaved().samples.back().rootOffset[0], 0.0f);
    // 10 scene units forward, in skeleton units: the stick's legs are 20 + 20 long each, the
    // library's legLength() long in its own units.
    const double libraryLeg = MotionLibrary::instance().legLength();
    // The distance is scaled by the ratio of the leg lengths. With a library leg of 0.8, for
    // example, 10 units would become 10 x 0.8 / 40 = 0.2.
    EXPECT_NEAR(lastSaved().samples.back().rootOffset[0], 10.0 * libraryLeg / 40.0, 1e-5);
    EXPECT_NEAR(lastSaved().samples.back().travel[0], 10.0 * libraryLeg / 40.0, 1e-5);
}

// Full body on a figure whose leg bones are not mapped: no leg angles, and with no leg length to
// scale by, no root travel either, though the figure moves between the keys.
TEST_F(SaveAction, FullBodyWithoutMappedLegsSavesNoTravel)
{
    keysAt3And8(10.0);
    // Key 8 is moved up as well, so a root motion saved by mistake would show on the vertical axis
    // and not just the horizontal one.
    d.layers[0].frames[8].figures[0].location += QPointF(0, -6);
    MotionBinding& b = d.motionBindingFor(1);
    // Setting -1 takes the mapping away from the four leg bones, while the rest of the stick stays
    // mapped.
    for (int part : {MotionPartLeftUpperLeg, MotionPartLeftLowerLeg, MotionPartRightUpperLeg,
                     MotionPartRightLowerLeg})
        b.partSegment[std::size_t(part)] = -1;
    const std::size_t before = MotionLibrary::instance().rootMotionClips().size();
    d.saveTimelineAction();
    ASSERT_EQ(asked, 1);
    ASSERT_EQ(MotionLibrary::instance().rootMotionClips().size(), before + 1);
    const MotionLibraryClip& clip = lastSaved();
    ASSERT_EQ(clip.samples.size(), 6u);
    for (const MotionLibrarySample& s : clip.samples) {
        for (int part = MotionPartLeftUpperLeg; part <= MotionPartRightFoot; ++part)
            for (int v = 0; v < kLibraryViewCount; ++v)
                EXPECT_FALSE(s.angleValid[v][part]) << part;
        EXPECT_TRUE(s.angleValid[4][MotionPartTorso]);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(s.rootOffset[axis], 0.0f) << axis;
            EXPECT_FLOAT_EQ(s.travel[axis], 0.0f) << axis;
        }
    }
}

// The question itself, answered as a person answers it: a name typed, the body chosen, Loop
// (on at first) cleared and OK; or Cancel, which saves nothing.
TEST_F(SaveAction, TheQuestionTakesTheNameTheBodyAndTheLoop)
{
    // Without the hook the save opens its real dialog, which the timer below then answers.
    d.motion.saveActionAnswer = nullptr;
    keysAt3And8(10.0);
    // Cancel goes first. It must leave the number of saved actions as it was, and the OK round
    // then adds exactly one.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const std::size_t before = MotionLibrary::instance().extras().size();
        bool loopAtFirst = false;
        bool answered = false;
        // Queued before the save, which does not return until the dialog is closed. The lambda
        // runs inside the dialog's own loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answered = true;
            dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Sway"));
            auto* body = dialog->findChild<QComboBox*>();
            // The entry is found by its data, false for the upper body, and not by its text or its
            // place in the list.
            body->setCurrentIndex(body->findData(false));
            auto* loop = dialog->findChild<QCheckBox*>();
            // Read before the box is cleared, because this is the value the dialog opened with.
            loopAtFirst = loop->isChecked();
            loop->setChecked(false);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        d.saveTimelineAction();
        // An assertion that fails inside the lambda leaves just the lambda, so the test checks
        // here that the dialog was really answered.
        ASSERT_TRUE(answered);
        EXPECT_TRUE(loopAtFirst);
        if (!ok) {
            EXPECT_EQ(MotionLibrary::instance().extras().size(), before);
            continue;
        }
        ASSERT_EQ(MotionLibrary::instance().extras().size(), before + 1);
        // The name and the loop setting are kept in this list, while the samples are read from the
        // newest root motion clip below.
        const MotionLibraryExtra& saved = MotionLibrary::instance().extras().back();
        EXPECT_EQ(saved.label, QStringLiteral("Sway"));
        EXPECT_FALSE(saved.loop);
        for (const MotionLibrarySample& sample : lastSaved().samples)
            for (int v = 0; v < kLibraryViewCount; ++v)
                EXPECT_FALSE(sample.angleValid[v][MotionPartLeftUpperLeg]) << "upper body only";
    }
}

} // namespace
