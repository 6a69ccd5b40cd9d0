// Generated faces in the scene: the mouth drawn onto the timeline from cues, the mouth and eye
// clips that replace a segment's content, and the basic shapes made from one drawn mouth. Each
// is one undo step that gives back exactly what was there.
#include "director/core/director.h"
#include "sound/sound_track.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/faces/generated_faces.h"
#include "director/undo/undo.h"
#include "face/generated_eye_clip.h"
#include "face/mouth_strokes.h"
#include "model/group.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>

namespace {

// The ids of the one figure and the one segment in a plain key. Several tests use kMouth + 1 as
// the id of a segment that is not the mouth.
constexpr int kFigure = 1;
constexpr int kMouth = 5;

// Turns a cue name into its pose, so tests can name cues instead of copying numbers. An unknown
// cue records a failure and the pose still comes back, as far as the call filled it.
MouthPose poseOf(const char* cue)
{
    MouthPose pose;
    // EXPECT and not ASSERT, because gtest's ASSERT macros can be used only in functions that
    // return void.
    EXPECT_TRUE(mouthPoseForCue(QString::fromLatin1(cue), &pose)) << cue;
    return pose;
}

// Strokes drawn alike: the same spans, colours, widths and fill.
bool sameStrokes(const std::vector<DrawingStroke>& a, const std::vector<DrawingStroke>& b)
{
    // Checked first so that b[i] below stays in range.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A stroke's id is not compared, so strokes drawn in two separate runs can count as the
        // same drawing.
        if (a[i].curves != b[i].curves || a[i].holeContours != b[i].holeContours ||
            a[i].color != b[i].color || a[i].thickness != b[i].thickness ||
            a[i].filled != b[i].filled || a[i].closed != b[i].closed)
            return false;
    }
    return true;
}

// Builds a mouth segment without strokes of its own. The default clipId of -1 stands for a segment
// that shows no clip.
Segment mouthSegment(double length, int clipId = -1)
{
    Segment mouth;
    mouth.id = kMouth;
    mouth.angle = M_PI / 2.0;
    mouth.length = length;
    // Called once angle and length are both set, so the location is built from the final values.
    mouth.buildLocation();
    mouth.segGroupId = clipId;
    return mouth;
}

// One key holding a single figure with just the mouth segment. The default length of 60 is the one
// drawnStrokes() draws with, so timeline strokes can be compared with its result only on keys of
// that length.
Frame mouthKey(double length = 60.0, int clipId = -1)
{
    Figure figure;
    figure.id = kFigure;
    figure.segments.push_back(mouthSegment(length, clipId));
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// 24 fps and a 1-s sound at frame 10 (body 24, sound over at 34); the mouth segment is selected.
struct GeneratedFacesFixture : ::testing::Test
{
    // Members are initialised in the order they are declared, so the rig is set up before
    // Director::instance() is first read below.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    // The id that soundClips.insert() hands back; apply() passes it on to say which sound to
    // follow.
    int sound = -1;

    GeneratedFacesFixture()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.fps = 24;
        // At the start this is the only key. The frames under the sound have none, so a mouth
        // found there was written by the code under test.
        d.layers[0].frames[0] = mouthKey();
        SoundKeyframe voice;
        voice.path = QStringLiteral("/nowhere/voice.wav");
        sound = d.soundClips.insert(10, voice);
        // Registers a track made in memory under the voice's path, so no file has to exist there.
        // At 44100 samples and 44100 per second it lasts 1 s, which is 24 frames: 10 to 33.
        d.addLoadedSound(voice.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
        // applyLipSyncGeneratedMouth() gets neither figure nor segment as an argument; the target
        // comes from this selection. Tests that need a missing target change it here.
        d.selectedFigures = {kFigure};
        d.selectedSegment = kMouth;
    }

    // Looks up the mouth on an exact key and does no in-betweening: the result is null if the
    // frame is no key, the figure is absent or it has no mouth segment. The pointer goes into the
    // live timeline, so fetch it again after any change, undo or redo.
    const Segment* mouthAt(int frame, int layer = 0) const
    {
        const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        const auto it = frames.find(frame);
        if (it == frames.end())
            return nullptr;
        const Figure* figure = it->second.findFigure(kFigure);
        const int at = figure ? figure->getSegmentPosition(kMouth) : -1;
        return at < 0 ? nullptr : &figure->segments[static_cast<std::size_t>(at)];
    }

    // The strokes a generated mouth of the pose draws on the mouth segment (line style, default
    // look), drawn independently of the timeline.
    static std::vector<DrawingStroke> drawnStrokes(const MouthPose& pose)
    {
        // The length must match the 60 that mouthKey() uses by default, or the same pose gives
        // strokes of another size.
        Segment segment = mouthSegment(60.0);
        GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
        // The look is brought into range before drawing, so the expected strokes come from the
        // values a clamped look holds.
        clampGeneratedMouthLook(look);
        applyGeneratedMouthToSegment(segment, {}, {}, GeneratedMouthLine, pose, look);
        return segment.drawingStrokes.toStdVector();
    }

    // Runs the lip sync with the fixture's sound, a current frame of 0 and the line style, leaving
    // the cues, the hold and the open/closed choice to the test. On refusal the result is false
    // and the message goes to error if one is given.
    bool apply(const Director::LipSyncCues& cues, int hold, bool openClosed = false,
               QString* error = nullptr)
    {
        return d.applyLipSyncGeneratedMouth(cues, openClosed, sound, 0, GeneratedMouthLine,
                                            defaultGeneratedMouthLook(GeneratedMouthLine), hold,
                                            error);
    }
};

// Cue frames 1 and 5 of a track whose last cue is at 25 land on frames 10 and 14.
const Director::LipSyncCues kAiThenO{{1, "ai"}, {5, "o"}, {25, "bogus"}};

// Gives the frames cues in a fixed order and starts again after six, so neighbouring keys differ
// and a wrong key shows up as a wrong pose. Frames are kept in the order passed, without sorting.
std::vector<GeneratedMouthKey> keysAt(std::initializer_list<int> frames)
{
    static const char* cues[] = {"ai", "o", "e", "u", "fv", "l"};
    std::vector<GeneratedMouthKey> keys;
    int n = 0;
    for (int frame : frames)
        keys.push_back({frame, poseOf(cues[n++ % 6])});
    return keys;
}

// Checks the pose track by itself, without a timeline: each case lists which key shows on each
// frame from 10 onwards.
TEST(GeneratedMouthTrack, HoldsAndInBetweensFollowTheCueKeys)
{
    struct Case
    {
        const char* name;
        std::vector<GeneratedMouthKey> keys;
        int hold;
        // For each frame from 10: the index of the key shown, or -1 for the halfway pose
        // between keys 0 and 1.
        std::vector<int> shown;
    };
    // In the third case frames 10 and 11 show key 0, 12 and 13 key 1, 14 and 15 key 2, and from 16
    // on key 4; key 3, on frame 13, is passed over. In the last case a hold of 3 changes the pose
    // at 13 and 16, where a hold of 9 taken literally would keep key 0 for all seven frames.
    const std::vector<Case> cases = {
        {"hold 1: in-between on the second key's frame",
         keysAt({10, 14}),
         1,
         {0, 0, 0, 0, -1, 1, 1}},
        {"hold 2: the first pose holds up to the second key",
         keysAt({10, 14}),
         2,
         {0, 0, 0, 0, 1, 1, 1}},
        {"hold 2 over a key on every frame skips the one already over",
         keysAt({10, 11, 12, 13, 14}),
         2,
         {0, 0, 1, 1, 2, 2, 4, 4, 4}},
        {"hold above 3 is read as 3", keysAt({10, 11, 14}), 9, {0, 0, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        // The end frame is exclusive: seven entries in shown ask for frames 10 to 16.
        const std::vector<MouthPose> track =
            generatedMouthTrack(c.keys, 10, 10 + int(c.shown.size()), c.hold);
        // ASSERT, since the loop below uses the track's size to index c.shown.
        ASSERT_EQ(track.size(), c.shown.size()) << c.name;
        for (std::size_t i = 0; i < track.size(); ++i) {
            // The numbers for -1 fit only keys 0 and 1 being "ai" and "o", which is what keysAt()
            // gives the first two frames. The wide value is left out and takes its default.
            const MouthPose expected = c.shown[i] < 0
                                           ? MouthPose{0.7, 0.05, 0.275}
                                           : c.keys[static_cast<std::size_t>(c.shown[i])].pose;
            EXPECT_NEAR(track[i].open, expected.open, 1e-12) << c.name << " frame " << 10 + i;
            EXPECT_NEAR(track[i].smile, expected.smile, 1e-12) << c.name << " frame " << 10 + i;
            EXPECT_NEAR(track[i].round, expected.round, 1e-12) << c.name << " frame " << 10 + i;
            EXPECT_NEAR(track[i].wide, expected.wide, 1e-12) << c.name << " frame " << 10 + i;
        }
    }
}

// With a hold of 1 the second cue's own frame, 14, shows the halfway pose, and the full "o" comes
// one frame later.
TEST_F(GeneratedFacesFixture, TimelineMouthDrawsTheInBetweenThenTheCue)
{
    ASSERT_TRUE(apply(kAiThenO, 1));
    // ai is open 0.9, smile 0.1; o is open 0.5, round 0.55: halfway is 0.7, 0.05, 0.275.
    ASSERT_NE(mouthAt(14), nullptr);
    EXPECT_TRUE(sameStrokes(mouthAt(14)->drawingStrokes.toStdVector(),
                            drawnStrokes(MouthPose{0.7, 0.05, 0.275})));
    EXPECT_TRUE(sameStrokes(mouthAt(15)->drawingStrokes.toStdVector(), drawnStrokes(poseOf("o"))));
    EXPECT_TRUE(sameStrokes(mouthAt(13)->drawingStrokes.toStdVector(), drawnStrokes(poseOf("ai"))));
}

// With a hold of 2 there is no halfway pose: frame 13 still shows "ai" and frame 14 is already the
// full "o".
TEST_F(GeneratedFacesFixture, TimelineMouthWithHoldTwoKeepsTheFirstCueUpToTheSecond)
{
    ASSERT_TRUE(apply(kAiThenO, 2));
    for (int f = 10; f <= 13; ++f)
        EXPECT_TRUE(
            sameStrokes(mouthAt(f)->drawingStrokes.toStdVector(), drawnStrokes(poseOf("ai"))))
            << f;
    EXPECT_TRUE(sameStrokes(mouthAt(14)->drawingStrokes.toStdVector(), drawnStrokes(poseOf("o"))));
}

// In open/closed mode the cue decides only between two poses: "mbp" gives the default, shut pose,
// and "ai" gives an opening of 0.85 in place of its own 0.9 with a smile of 0.1.
TEST_F(GeneratedFacesFixture, OpenClosedMouthIsShutOrOpenWithoutSmile)
{
    ASSERT_TRUE(apply({{1, "mbp"}, {5, "ai"}, {25, "bogus"}}, 2, true));
    EXPECT_TRUE(sameStrokes(mouthAt(10)->drawingStrokes.toStdVector(), drawnStrokes(MouthPose{})));
    EXPECT_TRUE(
        sameStrokes(mouthAt(14)->drawingStrokes.toStdVector(), drawnStrokes(MouthPose{0.85})));
    // Makes sure the check above can fail: if the two poses drew alike, a match with 0.85 would
    // not show that the mode was used.
    EXPECT_FALSE(sameStrokes(drawnStrokes(MouthPose{0.85}), drawnStrokes(poseOf("ai"))));
}

TEST_F(GeneratedFacesFixture, TimelineMouthRefusesWhatItCannotUseAndChangesNothing)
{
    // One snapshot covers all the refusals below and is compared once at the end, so a change left
    // behind by any of them fails the test.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    struct Case
    {
        const char* name;
        Director::LipSyncCues cues;
        const char* message;
    };
    // A lone cue is refused even though "ai" is a known one, and with the same message as a track
    // of unknown names.
    const std::vector<Case> cases = {
        {"no known cue",
         {{1, "x"}, {4, "hello"}, {9, "y"}, {12, "z"}},
         "Rhubarb produced no usable mouth cues."},
        {"one cue", {{1, "ai"}}, "Rhubarb produced no usable mouth cues."},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(apply(c.cues, 1, false, &error)) << c.name;
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.name;
    }
    // The figure stays selected; losing the segment alone is enough to be refused.
    d.selectedSegment = -1;
    QString error;
    EXPECT_FALSE(apply(kAiThenO, 1, false, &error));
    EXPECT_EQ(error, QStringLiteral("Select the segment the mouth should be drawn on."));
    // The selection is put back so that the next two refusals come from the sound and the frame,
    // not from a missing segment.
    d.selectedSegment = kMouth;
    // An id that no sound clip in this scene has.
    EXPECT_FALSE(d.applyLipSyncGeneratedMouth(kAiThenO, false, sound + 100, 0, GeneratedMouthLine,
                                              {}, 1, &error));
    EXPECT_EQ(error, QStringLiteral("Selected sound clip is missing."));
    // A current frame of 40 lies past the sound, whose last frame is 33, so no frame is left to
    // write.
    EXPECT_FALSE(d.applyLipSyncGeneratedMouth(kAiThenO, false, sound, 40, GeneratedMouthLine, {}, 1,
                                              &error));
    EXPECT_EQ(error, QStringLiteral("No lip sync frames fall at or after the current frame."));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// The figure lost its mouth segment on the key the sound starts from: every key the run would
// add has no mouth to draw on, so the keys it put in are taken out again and it says why.
TEST_F(GeneratedFacesFixture, TimelineMouthWithNowhereToDrawTakesItsKeysBack)
{
    Frame noMouth = mouthKey();
    noMouth.figures[0].segments.clear();
    Segment other = mouthSegment(60.0);
    // The figure keeps a segment, but under another id, so it is still there while a search for
    // kMouth finds nothing.
    other.id = kMouth + 1;
    noMouth.figures[0].segments.push_back(other);
    d.layers[0].frames[10] = noMouth;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // Undo steps are counted apart from the scene, because a failed run could restore the scene
    // and still leave an empty step behind.
    const std::size_t history = Undo::instance().undos().size();
    QString error;
    EXPECT_FALSE(apply(kAiThenO, 1, false, &error));
    EXPECT_EQ(error, QStringLiteral("Could not write the mouth onto the selected figure."));
    // A run that kept its keys would have filled 10 to 33, giving 25 keys with key 0.
    EXPECT_EQ(d.layers[0].frames.size(), 2u) << "only keys 0 and 10";
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(Undo::instance().undos().size(), history);
}

// Keys the run adds where the figure has no mouth segment (it was deleted on a later key) get
// their thumbnails too, as every key of the sound does.
TEST_F(GeneratedFacesFixture, EveryKeyOfTheSoundGetsItsThumbnailAlsoWhereNoMouthWasDrawn)
{
    Frame noMouth = mouthKey();
    noMouth.figures[0].segments.clear();
    Segment other = mouthSegment(60.0);
    other.id = kMouth + 1;
    noMouth.figures[0].segments.push_back(other);
    // Key 10 governs frames 10 to 19, where there is no mouth to draw on. The next key, at 20, has
    // one again, so the run succeeds on part of the sound.
    d.layers[0].frames[10] = noMouth;
    d.layers[0].frames[20] = mouthKey();
    // Emptied so that the thumbnails found later were made after this point.
    d.thumbnails.clear();
    ASSERT_TRUE(apply(kAiThenO, 1));
    ASSERT_EQ(mouthAt(12), nullptr) << "no mouth where the figure has none";
    ASSERT_NE(mouthAt(24), nullptr);
    // Thumbnails arrive through the event loop, so events are pumped until the 24 for frames 10 to
    // 33 are there. The limit of 50 rounds makes a missing thumbnail fail the checks below instead
    // of hanging the test.
    for (int i = 0; i < 50 && d.thumbnails.size() < 24; ++i)
        QCoreApplication::processEvents();
    for (int frame = 10; frame < 34; ++frame)
        EXPECT_EQ(d.thumbnails.count(frame), 1u) << frame;
}

TEST_F(GeneratedFacesFixture, TimelineMouthKeysEveryFrameOfTheSoundAndUndoesInOneStep)
{
    // A key already inside the sound: it must take its place in the row of keys, and undo must
    // bring it back as it was while removing the ones around it.
    d.layers[0].frames[20] = mouthKey();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    ASSERT_TRUE(apply(kAiThenO, 1));
    // Kept for the redo check at the end, which must reach the same state without running the lip
    // sync again.
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    std::vector<int> keys;
    for (const auto& [key, frame] : d.layers[0].frames)
        keys.push_back(key);
    // Key 0 comes before the sound and stays; 34 is the first frame after it and gets no key.
    std::vector<int> expected{0};
    for (int f = 10; f <= 33; ++f)
        expected.push_back(f);
    EXPECT_EQ(keys, expected);
    for (int f = 10; f <= 33; ++f)
        EXPECT_FALSE(mouthAt(f)->drawingStrokes.empty()) << f;
    // Key 0 lies outside the sound, so its mouth must stay undrawn even though the new keys take
    // their figure from it.
    EXPECT_TRUE(mouthAt(0)->drawingStrokes.empty());

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// Keys 0 and 20 (Linear) of a face whose eyes, a clip on segment 6, look from (0, 0) to (20, 0):
// the keys the mouth writes on the in-betweens 10 to 19 hold the look each of them showed,
// 20 f / 21 over the distance of 20 frames, so the eyes go on moving across the sound.
TEST_F(GeneratedFacesFixture, TimelineMouthKeysKeepTheLookTheirFramesShowed)
{
    for (int key : {0, 20}) {
        Frame frame = mouthKey();
        Segment eyes;
        eyes.id = 6;
        eyes.segGroupId = 77;
        // The key number doubles as the x of the look: 0 on key 0 and 20 on key 20.
        eyes.lookOffset = QPointF(key, 0.0);
        frame.figures[0].segments.push_back(eyes);
        frame.tweenType = 1;
        d.layers[0].frames[key] = frame;
    }
    ASSERT_TRUE(apply(kAiThenO, 1));
    // For frame 10 the look is 200 / 21, about 9.52, and for frame 19 it is 380 / 21, about 18.10.
    // A plain copy of key 0 would hold 0 on all of them. Frame 20 is left out because it was a key
    // before.
    for (int f = 10; f <= 19; ++f) {
        // Shows that the frame is now a key, so the look read next is the one stored there and not
        // an in-between.
        ASSERT_NE(mouthAt(f), nullptr) << f;
        EXPECT_NEAR(d.getLookOffsetAt(f, 0, kFigure, 6).x(), 20.0 * f / 21.0, 1e-9) << f;
    }
}

// ---- mouth and eye clips ---------------------------------------------------------------------

TEST_F(GeneratedFacesFixture, MouthClipIsSizedToTheSegment)
{
    struct Case
    {
        double length;
        double clipSide;
        double inkSide;
    };
    // A segment of 0.4 gets a clip with sides of 1 and ink bounds of 24, so a tiny segment still
    // has room to draw in. At 100 all three sizes agree.
    for (const Case& c : {Case{0.4, 1.0, 24.0}, Case{100.0, 100.0, 100.0}}) {
        // Cleared on each pass so that the new clip is the only one and sits at index 0.
        d.groups.clear();
        d.layers[0].frames[0] = mouthKey(c.length);
        ASSERT_TRUE(d.createMouthClip(kFigure, kMouth, GeneratedMouthLine,
                                      defaultGeneratedMouthLook(GeneratedMouthLine)));
        ASSERT_EQ(d.groups.size(), 1u);
        const Group& clip = d.groups[0];
        EXPECT_EQ(clip.length, c.clipSide) << c.length;
        EXPECT_EQ(clip.width, c.clipSide) << c.length;
        EXPECT_EQ(clip.name, QStringLiteral("Mouth"));
        ASSERT_EQ(clip.layers.size(), 1u);
        // One frame for each of the ten cue names, as the cue map in the next test lists them.
        ASSERT_EQ(clip.layers[0].frames.size(), 10u);
        for (const auto& [key, frame] : clip.layers[0].frames) {
            ASSERT_EQ(frame.figures.size(), 1u);
            const Segment& drawn = frame.figures[0].segments.at(0);
            EXPECT_EQ(drawn.inkRestBounds.width(), c.inkSide) << key;
            EXPECT_EQ(drawn.inkRestBounds.height(), c.inkSide) << key;
            EXPECT_NEAR(drawn.length, c.clipSide, 1e-9) << key;
            EXPECT_FALSE(drawn.drawingStrokes.empty()) << key;
        }
    }
}

// The clip must work for lip sync straight away: its setup maps each cue name to a frame, and the
// segment that shows it starts on the rest frame.
TEST_F(GeneratedFacesFixture, MouthClipMapsTheCuesAndShowsTheRestFrame)
{
    ASSERT_TRUE(d.createMouthClip(kFigure, kMouth, GeneratedMouthLine,
                                  defaultGeneratedMouthLook(GeneratedMouthLine)));
    const Group& clip = d.groups.at(0);
    const MouthSetup& setup = clip.mouthSetup;
    EXPECT_TRUE(setup.configured);
    EXPECT_EQ(setup.kind, MouthSetupKind::Cues);
    const std::map<QString, int> expected{{"ai", 0},    {"e", 1},   {"o", 2},   {"u", 3},
                                          {"fv", 4},    {"l", 5},   {"mbp", 6}, {"wq", 7},
                                          {"other", 8}, {"rest", 9}};
    EXPECT_EQ(setup.cueFrames, expected);
    const Segment* mouth = mouthAt(0);
    EXPECT_EQ(mouth->segGroupId, clip.id);
    // Frame 9 is the one the map above gives to "rest", so a new mouth starts shut and not on "ai"
    // at frame 0.
    EXPECT_EQ(mouth->segGroupFrame, 9);
    // The rest frame draws the rest pose; the first frame "ai".
    const GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthLine);
    EXPECT_TRUE(
        sameStrokes(clip.layers[0].frames.at(9).figures[0].segments[0].drawingStrokes.toStdVector(),
                    generatedMouthStrokes(GeneratedMouthLine, MouthPose{}, look, 60.0)));
    EXPECT_TRUE(
        sameStrokes(clip.layers[0].frames.at(0).figures[0].segments[0].drawingStrokes.toStdVector(),
                    generatedMouthStrokes(GeneratedMouthLine, poseOf("ai"), look, 60.0)));
}

TEST_F(GeneratedFacesFixture, MouthClipOnTheContourStyleOrAMissingSegmentDoesNothing)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // The segment exists here, so the contour style is the one reason to refuse.
    EXPECT_FALSE(d.createMouthClip(kFigure, kMouth, GeneratedMouthContour, {}));
    EXPECT_FALSE(d.createMouthClip(kFigure, kMouth + 1, GeneratedMouthLine, {}));
    d.currentFrame = 3; // not a key
    // Frame 3 still shows the mouth from key 0, but building a clip needs a key on the current
    // frame itself.
    EXPECT_FALSE(d.createMouthClip(kFigure, kMouth, GeneratedMouthLine, {}));
    EXPECT_FALSE(d.createEyesClip(kFigure, kMouth, EyeStyle::Lids, EyePlacement::Pair, {}));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// The second pass starts from the redone state of the first, so the eye clip is built on a segment
// that already shows a mouth clip.
TEST_F(GeneratedFacesFixture, ClipsUndoInOneStep)
{
    // A second key, away from the current frame 0, to show that the switch reaches beyond the key
    // being edited.
    d.layers[0].frames[8] = mouthKey();
    for (bool eyes : {false, true}) {
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const bool made = eyes ? d.createEyesClip(kFigure, kMouth, EyeStyle::Lids,
                                                  EyePlacement::Pair, defaultGeneratedEyeLook())
                               : d.createMouthClip(kFigure, kMouth, GeneratedMouthLine,
                                                   defaultGeneratedMouthLook(GeneratedMouthLine));
        ASSERT_TRUE(made);
        EXPECT_EQ(mouthAt(8)->segGroupId, d.groups.back().id) << "every key is switched";
        // The eye clip starts on its first frame, while the mouth clip starts on its rest frame,
        // 9.
        EXPECT_EQ(mouthAt(0)->segGroupFrame, eyes ? 0 : 9);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << eyes;
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot())) << eyes;
    }
    EXPECT_EQ(d.groups.back().name, QStringLiteral("Eyes"));
}

// Clip 40 shows clip 41 inside it; the mouth segment shows clip 40; with `shared`, a segment on
// a second layer shows clip 40 too.
struct ReplacedClipCase
{
    // Chooses createEyesClip() when true and createMouthClip() when false.
    bool eyes;
    bool shared;
    std::vector<int> survivors; // of 40 and 41
};

class ReplacedClipFixture : public GeneratedFacesFixture,
                            public ::testing::WithParamInterface<ReplacedClipCase>
{};

// Builds the nested clips, replaces what the mouth segment shows and lists which of the two old
// clips are left.
TEST_P(ReplacedClipFixture, OldClipGoesOnlyWhenNothingElseShowsIt)
{
    const ReplacedClipCase& c = GetParam();
    Group inner;
    inner.id = 41;
    inner.layers.assign(1, Layer());
    inner.layers[0].frames[0] = Frame();
    Group outer;
    outer.id = 40;
    outer.layers.assign(1, Layer());
    Frame holder;
    Figure figure;
    figure.id = 9;
    Segment nested;
    nested.id = 1;
    // This link makes clip 40 a user of clip 41: as long as 40 stays in the scene, 41 is shown by
    // something.
    nested.segGroupId = 41;
    figure.segments.push_back(nested);
    holder.figures.push_back(figure);
    outer.layers[0].frames[0] = holder;
    d.groups = {outer, inner};
    d.layers[0].frames[0] = mouthKey(60.0, 40);
    if (c.shared) {
        d.layers.push_back(Layer());
        Frame other = mouthKey(60.0, 40);
        // Another figure on another layer. Switching kFigure to the new clip does not touch it, so
        // it goes on showing clip 40.
        other.figures[0].id = 2;
        d.layers[1].frames[0] = other;
    }
    ASSERT_TRUE(c.eyes ? d.createEyesClip(kFigure, kMouth, EyeStyle::Flatten, EyePlacement::Single,
                                          defaultGeneratedEyeLook())
                       : d.createMouthClip(kFigure, kMouth, GeneratedMouthLine,
                                           defaultGeneratedMouthLook(GeneratedMouthLine)));
    std::vector<int> survivors;
    for (const Group& clip : d.groups)
        if (clip.id == 40 || clip.id == 41)
            survivors.push_back(clip.id);
    EXPECT_EQ(survivors, c.survivors);
    // The extra one is the new clip, so this also catches a leftover that is neither 40 nor 41.
    EXPECT_EQ(d.groups.size(), c.survivors.size() + 1);
}

// If clip 40 is still shown elsewhere, both old clips stay. If not, the two commands differ:
// making a mouth removes clip 40 and leaves clip 41 in the list, while making eyes removes clip 41
// as well.
INSTANTIATE_TEST_SUITE_P(MouthAndEyes, ReplacedClipFixture,
                         ::testing::Values(ReplacedClipCase{false, true, {40, 41}},
                                           ReplacedClipCase{false, false, {41}},
                                           ReplacedClipCase{true, true, {40, 41}},
                                           ReplacedClipCase{true, false, {}}));

// ---- the Create Mouth and Create Eyes commands -------------------------------------------------

TEST_F(GeneratedFacesFixture, CreateCommandsOpenTheirWindowOnlyForAPlainOrClipSegment)
{
    std::vector<FaceDialogRequest> mouthOpened;
    std::vector<FaceDialogRequest> eyesOpened;
    // The openers are replaced by functions that record the request, so no window appears. They
    // capture the local vectors by reference and therefore must not outlive this test.
    createMouthDialogOpener() = [&](Director&, const FaceDialogRequest& r) {
        mouthOpened.push_back(r);
    };
    createEyesDialogOpener() = [&](Director&, const FaceDialogRequest& r) {
        eyesOpened.push_back(r);
    };
    // Turns the mouth into an image segment; both commands must then do nothing.
    d.layers[0].frames[0].figures[0].segments[0].imageGroupId = 3;
    d.createMouth();
    d.createEyes();
    EXPECT_TRUE(mouthOpened.empty());
    EXPECT_TRUE(eyesOpened.empty());
    // A fresh key drops the image and shows a clip instead, which both commands accept.
    d.layers[0].frames[0] = mouthKey(60.0, 40);
    d.createMouth();
    d.createEyes();
    ASSERT_EQ(mouthOpened.size(), 1u);
    ASSERT_EQ(eyesOpened.size(), 1u);
    EXPECT_EQ(mouthOpened[0].figureId, kFigure);
    EXPECT_EQ(mouthOpened[0].segmentId, kMouth);
    EXPECT_EQ(mouthOpened[0].layer, 0);
    EXPECT_EQ(mouthOpened[0].keyFrame, 0);
    // The vectors the openers write to end with this test, so both are cleared before it returns.
    createMouthDialogOpener() = nullptr;
    createEyesDialogOpener() = nullptr;
}

// A window can stay open while the user moves elsewhere. The clip must still go onto the key from
// the request, and the user's own layer and frame must be active again afterwards.
TEST_F(GeneratedFacesFixture, BuildingOnTheCapturedKeyLeavesTheUsersLayerActive)
{
    d.layers.push_back(Layer());
    d.layers[1].frames[0] = Frame();
    d.layers[0].frames[6] = mouthKey();
    // Names layer 0 and key 6, while the user stands on layer 1 at frame 0, where there is no
    // figure. If the work ran on the user's own place, createMouthClip() would find no segment.
    const FaceDialogRequest request{kFigure, kMouth, 0, 6};
    d.activeLayer = 1;
    d.currentFrame = 0;
    runOnCapturedKey(d, request, [&] {
        EXPECT_TRUE(d.createMouthClip(request.figureId, request.segmentId, GeneratedMouthLine,
                                      defaultGeneratedMouthLook(GeneratedMouthLine)));
    });
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(d.currentFrame, 0);
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(mouthAt(6)->segGroupId, d.groups[0].id);
}

// ---- built-in mouth shapes -------------------------------------------------------------------

constexpr int kMouthClip = 30;

// A straight line as a cubic, with its control points at one and two thirds. All four points lie
// on the line, so their warped positions are easy to work out by hand.
ThickCubic straightSpan(QPointF a, QPointF b)
{
    ThickCubic span;
    span.p0 = a;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + (b - a) * 2.0 / 3.0;
    span.p3 = b;
    return span;
}

// Makes one stroke from each inner list of spans and puts them all on a single segment. Colour,
// width and fill keep their defaults. The figure id can be set so that drawings from different
// layers can be told apart.
Frame drawingOf(std::vector<std::vector<ThickCubic>> strokes, int figureId = 1)
{
    Segment segment;
    segment.id = 1;
    for (auto& spans : strokes) {
        DrawingStroke stroke;
        stroke.curves = spans;
        segment.drawingStrokes.push_back(stroke);
    }
    Figure figure;
    figure.id = figureId;
    figure.segments.push_back(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// One horizontal line from (-20, 0) to (20, 0): half width 20, half height 1.
Frame horizontalLine()
{
    return drawingOf({{straightSpan({-20, 0}, {20, 0})}});
}

// A clip with one layer, one key at 0 and no mouth setup. Its duration is 1, so the generated
// shapes land on 1 Smile, 2 Open, 3 Round and 4 Closed, the numbers most of the tests below use.
Group mouthClip(const Frame& drawing)
{
    Group clip;
    clip.id = kMouthClip;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0] = drawing;
    return clip;
}

// Returns the first span of a stroke on an exact key. The reference points into the clip, so it
// must not be kept once the clip or the list of groups changes.
const ThickCubic& spanOf(const Group& clip, int frame, int layer = 0, int stroke = 0)
{
    return clip.layers[static_cast<std::size_t>(layer)]
        .frames.at(frame)
        .figures[0]
        .segments[0]
        .drawingStrokes[static_cast<std::size_t>(stroke)]
        .curves[0];
}

// Compares with a small tolerance, because warped points come out of floating-point sums.
void expectPoint(const QPointF& actual, const QPointF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST_F(GeneratedFacesFixture, BuiltinMouthAddsFourRoledFramesAfterTheClip)
{
    Group clip = mouthClip(horizontalLine());
    // Leaves a gap at frame 1. The new frames start after the last key, at 3, and the gap is not
    // filled.
    clip.layers[0].frames[2] = horizontalLine(); // duration 3
    d.groups = {clip};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    const Group& made = d.groups[0];
    std::vector<int> keys;
    for (const auto& [key, frame] : made.layers[0].frames)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{0, 2, 3, 4, 5, 6}));
    const MouthSetup& setup = made.mouthSetup;
    EXPECT_TRUE(setup.configured);
    EXPECT_EQ(setup.kind, MouthSetupKind::Roles);
    // Frame 0 had no role before; as the source of the shapes it becomes Rest.
    EXPECT_EQ(setup.roleAt(0), MouthRole::Rest);
    EXPECT_EQ(setup.roleAt(3), MouthRole::Smile);
    EXPECT_EQ(setup.roleAt(4), MouthRole::Open);
    EXPECT_EQ(setup.roleAt(5), MouthRole::Round);
    EXPECT_EQ(setup.roleAt(6), MouthRole::Closed);

    // Again: the roles move to the second set (7..10); Rest stays where it was.
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    // Fetched again, since the second run may have changed the clip that made refers to. The clip
    // now lasts 7 frames, so the new set starts at 7.
    const MouthSetup& again = d.groups[0].mouthSetup;
    for (int frame = 3; frame <= 6; ++frame)
        EXPECT_EQ(again.roleAt(frame), MouthRole::Unused) << frame;
    EXPECT_EQ(again.roleAt(7), MouthRole::Smile);
    EXPECT_EQ(again.roleAt(10), MouthRole::Closed);
    EXPECT_EQ(again.roleAt(0), MouthRole::Rest);
    // The first set loses its roles but keeps its drawings.
    EXPECT_TRUE(d.groups[0].layers[0].frames.count(6));
}

// Frame 0 becomes Rest only if the clip has no Rest yet. Here frame 1 has it, so frame 0 stays
// Unused and the user's choice stands.
TEST_F(GeneratedFacesFixture, BuiltinMouthKeepsARestFrameTheClipAlreadyHad)
{
    Group clip = mouthClip(horizontalLine());
    clip.layers[0].frames[1] = horizontalLine();
    clip.mouthSetup.configured = true;
    clip.mouthSetup.setRole(1, MouthRole::Rest);
    d.groups = {clip};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    EXPECT_EQ(d.groups[0].mouthSetup.roleAt(0), MouthRole::Unused);
    EXPECT_EQ(d.groups[0].mouthSetup.roleAt(1), MouthRole::Rest);
}

TEST_F(GeneratedFacesFixture, BuiltinMouthBendsAHorizontalLine)
{
    d.groups = {mouthClip(horizontalLine())};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    const Group& clip = d.groups[0];
    // Smile: ends (ux = ±1) move 0.08 × 20 = 1.6 outwards and 0.42 × 1 × 1 = 0.42 down.
    expectPoint(spanOf(clip, 1).p0, {-21.6, 0.42}, "smile left end");
    // Smile works evenly about the centre: both ends move outwards by the same 1.6 and down by the
    // same 0.42.
    expectPoint(spanOf(clip, 1).p3, {21.6, 0.42}, "smile right end");
    // A third of the way: ux = -1/3.
    expectPoint(spanOf(clip, 1).cp1, {-20.0 / 3.0 - 0.08 * 20 / 3.0, 0.42 / 9.0}, "smile inner");
    // Open and Closed: uy is 0 everywhere.
    EXPECT_EQ(spanOf(clip, 2), spanOf(clip, 0));
    // The line has no height, so all its points lie on the centre height and there is nothing to
    // lift or flatten.
    EXPECT_EQ(spanOf(clip, 4), spanOf(clip, 0));
    // Round: |ux| >= 0.2 lands 0.4675 × 20 = 9.35 from the centre.
    expectPoint(spanOf(clip, 3).p0, {-9.35, 0.0}, "round left end");
    expectPoint(spanOf(clip, 3).p3, {9.35, 0.0}, "round right end");
    // This point starts at ux = 1/3, yet it lands exactly where the end at ux = 1 does: from 0.2
    // outwards, Round depends on direction and no longer on distance.
    expectPoint(spanOf(clip, 3).cp2, {9.35, 0.0}, "round inner");
}

TEST_F(GeneratedFacesFixture, BuiltinMouthOpensAboveTheCentreAndFlattensInClosed)
{
    // A diagonal from (-20, -10) to (20, 10): centre (0, 0), hw 20, hh 10.
    d.groups = {mouthClip(drawingOf({{straightSpan({-20, -10}, {20, 10})}}))};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    const Group& clip = d.groups[0];
    // Open: the upper end (uy -1) rises by 0.62 × 10; the lower end stays.
    expectPoint(spanOf(clip, 2).p0, {-20, -16.2}, "open upper end");
    // Y grows downwards, so this end, at y = 10, lies below the centre, and Open moves only what
    // lies above it.
    expectPoint(spanOf(clip, 2).p3, {20, 10}, "open lower end");
    // Closed: y = 0.22 × 10 × uy.
    expectPoint(spanOf(clip, 4).p0, {-20, -2.2}, "closed upper end");
    // Unlike Open, Closed treats both halves alike: each end keeps its x, and its height shrinks
    // from 10 to 2.2.
    expectPoint(spanOf(clip, 4).p3, {20, 2.2}, "closed lower end");
}

TEST_F(GeneratedFacesFixture, BuiltinMouthReadsFarPointsAtOnePointTwoHalfExtents)
{
    // The box comes from the strokes' spans (the line: hw 20, hh 1 at least); a hole point at
    // (40, 3) or (40, -3) lies 2 and 3 half extents away and is read as 1.2 on both axes.
    Frame drawing = horizontalLine();
    DrawingStroke& stroke = drawing.figures[0].segments[0].drawingStrokes[0];
    // Holes are warped along with the stroke but do not widen the box, which is how a point can
    // lie outside it.
    stroke.holeContours.push_back({straightSpan({40, 3}, {40, -3})});
    d.groups = {mouthClip(drawing)};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    const auto holeOf = [&](int frame) -> const ThickCubic& {
        return d.groups[0]
            .layers[0]
            .frames.at(frame)
            .figures[0]
            .segments[0]
            .drawingStrokes[0]
            .holeContours[0][0];
    };
    // Smile moves by 0.08 × 20 × 1.2 across and 0.42 × 1 × 1.44 down.
    expectPoint(holeOf(1).p0, {41.92, 3.6048}, "smile");
    // Open lifts the upper point by 0.62 × 1 × 1.2.
    expectPoint(holeOf(2).p3, {40, -3.744}, "open");
    // The same hole has one point above the centre and one below, so a single span shows both
    // sides of the rule.
    expectPoint(holeOf(2).p0, {40, 3}, "open below the centre");
    // Round places it as if at (1.2, 1.2): 0.4675 / (1.2 √2) × (24, 1.2).
    const double scale = 0.4675 / (1.2 * std::sqrt(2.0));
    // The scale is about 0.2755, which gives (6.61, 0.33). The limited reading of (24, 1.2) is
    // used here in place of the real (40, 3).
    expectPoint(holeOf(3).p0, {scale * 24.0, scale * 1.2}, "round");
    // Closed: y = 0.22 × 1 × 1.2.
    expectPoint(holeOf(4).p0, {40, 0.264}, "closed");
}

// The last argument picks the variant: 1 adds a teeth line to Open, 2 makes Round wider, and 0,
// used in the other tests, does neither.
TEST_F(GeneratedFacesFixture, BuiltinMouthVariantsAddTeethOrWidenRound)
{
    d.groups = {mouthClip(horizontalLine())};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 1));
    const Group& clip = d.groups[0];
    const auto strokesAt = [&](int frame) {
        return clip.layers[0].frames.at(frame).figures[0].segments[0].drawingStrokes.size();
    };
    EXPECT_EQ(strokesAt(1), 1u);
    // ASSERT, because the second stroke is read by index below.
    ASSERT_EQ(strokesAt(2), 2u) << "one teeth line on Open";
    EXPECT_EQ(strokesAt(3), 1u);
    EXPECT_EQ(strokesAt(4), 1u);
    const DrawingStroke& teeth =
        clip.layers[0].frames.at(2).figures[0].segments[0].drawingStrokes[1];
    ASSERT_EQ(teeth.curves.size(), 1u);
    // From (-0.42 × 20, 0.18 × 1) to (8.4, 0.18), width max(0.08, 1), near-white.
    expectPoint(teeth.curves[0].p0, {-8.4, 0.18}, "teeth start");
    expectPoint(teeth.curves[0].p3, {8.4, 0.18}, "teeth end");
    EXPECT_EQ(teeth.thickness, 1.0);
    EXPECT_EQ(teeth.color, QColor(245, 245, 245));
    EXPECT_FALSE(teeth.filled);
    EXPECT_FALSE(teeth.closed);
    EXPECT_FALSE(teeth.id.isEmpty());

    // Starts from a fresh clip so that the shapes land on frames 1 to 4 again. From here on clip
    // and teeth must not be read, since they refer to the groups replaced here.
    d.groups = {mouthClip(horizontalLine())};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 2));
    // The end lands at 17, against 9.35 in the plain variant.
    expectPoint(spanOf(d.groups[0], 3).p3, {0.85 * 20, 0.0}, "larger round");
    // The teeth belong to variant 1 alone: Open has just its own line here.
    EXPECT_EQ(d.groups[0].layers[0].frames.at(2).figures[0].segments[0].drawingStrokes.size(), 1u);
}

TEST_F(GeneratedFacesFixture, BuiltinMouthRefusesClipsWithoutPointsAndChangesNothing)
{
    Group empty;
    empty.id = 31;
    empty.layers.assign(1, Layer());
    // There is a stroke here, but its box is just 0.5 by 0.9, which is refused as having no points
    // to move. That message differs from the one for a clip with nothing drawn.
    Group dot = mouthClip(drawingOf({{straightSpan({5, 5}, {5.5, 5.9})}}));
    // A whole mouth drawn, but on layers that are all hidden: nothing is shown to bend.
    Group hidden = mouthClip(horizontalLine());
    hidden.id = 32;
    hidden.layers.push_back(hidden.layers[0]);
    for (Layer& layer : hidden.layers)
        layer.visible = false;
    // A visible layer whose first key comes after frame 0 shows nothing there either.
    Group late;
    late.id = 33;
    late.layers.assign(1, Layer());
    late.layers[0].frames[4] = horizontalLine();
    d.groups = {empty, dot, hidden, late};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t history = Undo::instance().undos().size();
    struct Case
    {
        // The clip's id, not its place in d.groups.
        int clip;
        const char* message;
    };
    // Id 99 belongs to no clip in the list; it gets the message about needing a vector clip.
    for (const Case& c :
         {Case{31, "This clip has no drawings."}, Case{32, "This clip has no drawings."},
          Case{33, "This clip has no drawings."},
          Case{kMouthClip, "This mouth has no points to move."},
          Case{99, "Built-in mouths need a vector clip. An image mouth has no points to move."}}) {
        QString error;
        EXPECT_FALSE(d.generateBuiltinMouth(c.clip, 0, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.message));
    }
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(Undo::instance().undos().size(), history);
}

TEST_F(GeneratedFacesFixture, BuiltinMouthIsAnUndoStepOfItsOwn)
{
    // With an empty history the step is still recorded.
    Undo::instance().clearAll();
    d.groups = {mouthClip(horizontalLine())};
    // Taken after the clip is put in, so undoing the shapes must leave the clip there with its
    // single frame.
    const DirectorSnapshot untouched = takeDirectorSceneSnapshot();
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(untouched, takeDirectorSceneSnapshot()));

    // After an unrelated edit, undoing the shapes leaves that edit in place.
    ASSERT_TRUE(d.createMouthClip(kFigure, kMouth, GeneratedMouthLine,
                                  defaultGeneratedMouthLook(GeneratedMouthLine)));
    // Lies between the two edits: the first undo must stop here, and only the second may go back
    // to the untouched scene.
    const DirectorSnapshot afterClip = takeDirectorSceneSnapshot();
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(afterClip, takeDirectorSceneSnapshot()));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(untouched, takeDirectorSceneSnapshot()));
}

TEST_F(GeneratedFacesFixture, BuiltinMouthWarpsEachLayerIntoItsOwnFrames)
{
    Group clip = mouthClip(horizontalLine());
    clip.layers.push_back(Layer());
    // The second layer gets figure id 2, so the check below can tell from which layer a warped
    // drawing came.
    clip.layers[1].frames[0] = drawingOf({{straightSpan({-10, 4}, {10, 4})}}, 2);
    d.groups = {clip};
    ASSERT_TRUE(d.generateBuiltinMouth(kMouthClip, 0));
    for (int frame = 1; frame <= 4; ++frame) {
        for (int layer = 0; layer < 2; ++layer) {
            const Frame& made =
                d.groups[0].layers[static_cast<std::size_t>(layer)].frames.at(frame);
            // A count of 1 shows that the layers were not merged: if each new frame collected the
            // figures of both, there would be 2.
            ASSERT_EQ(made.figures.size(), 1u) << "layer " << layer << " frame " << frame;
            EXPECT_EQ(made.figures[0].id, layer + 1);
        }
    }
}

} // namespace
