/*
 * Checks what Director keeps in the settings store, how it explains refused actions, and the state
 * checks that let a tool start or refuse it. Each test drives the Director singleton through a rig
 * of fake windows and compares its members and return values, the in-memory store owned by the
 * fake main window, and the recorder of shown boxes. Status bar hints are caught by a signal spy.
 * Rules with many inputs are tables looped over one Director, so each pass has to overwrite what
 * the last one left.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "seams/recording_user_messages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// rig has to be declared first, because members are built in the order of declaration: store
// refers to an object inside the rig, and d is taken from the singleton once the rig exists.
struct RememberedFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    MemorySettingsAccess& store = rig.mainWindow.store;
    // Answers every explanation as a user would: ticking "Don't show this again" or not.
    RecordingUserMessages& messages = vktest::userMessages();
};

// An empty folder is a value like any other: it must replace the old one and leave the key in the
// store, not remove it.
TEST_F(RememberedFixture, FoldersAreKeptAndWrittenAsGiven)
{
    struct Case
    {
        std::function<void(Director&, const QString&)> update;
        QString Director::*member;
        const char* key;
    };
    const std::vector<Case> cases{
        {&Director::updateSaveFolder, &Director::lastSaveFolder, "director/lastsavefolder"},
        {&Director::updateBrowseFolder, &Director::lastBrowseFolder, "director/lastbrowsefolder"},
        {&Director::updateExportFolder, &Director::lastExportFolder, "director/lastexportfolder"},
    };
    for (const Case& c : cases) {
        for (const QString& folder : {QStringLiteral("/home/ann/Scenes äö"), QString()}) {
            store.setSettingValue(c.key, QStringLiteral("/old"));
            store.flushSettings();
            // Taken after the flush, so that the flush isn't counted and the update has to account
            // for exactly one sync of its own.
            const int syncs = store.syncCount();
            c.update(d, folder);
            EXPECT_EQ(d.*c.member, folder) << c.key;
            EXPECT_TRUE(store.hasSettingValue(c.key)) << c.key;
            EXPECT_EQ(store.getSettingValueString(c.key), folder) << c.key;
            EXPECT_EQ(store.syncCount(), syncs + 1) << c.key;
        }
    }
}

struct WarningCase
{
    std::function<void(Director&)> warn;
    const char* key;
    QString title;
};

std::vector<WarningCase> warningCases()
{
    return {
        {&Director::warnTweenAction, "warnings/tweenactionblocked", "Can't Edit on a Tween Frame"},
        {&Director::warnBoneToolSegment, "warnings/bonetoolsegment", "Bone Tool"},
        {&Director::warnMorphTopologyAction, "warnings/morphtopologyblocked",
         "Can't Add or Erase Strokes on a Morph"},
    };
}

// Follows each box through four calls: two unticked ones show it twice, the third shows it and is
// ticked, the fourth shows nothing. The count goes 2, 3, 3.
TEST_F(RememberedFixture, AnExplanationComesBackUntilTheUserSilencesIt)
{
    for (const WarningCase& c : warningCases()) {
        // Each box starts without a stored flag and with an empty recorder, so that index 0 is its
        // own first showing.
        store.clear();
        messages.shown.clear();

        messages.tickDontShowAgain = false;
        c.warn(d);
        c.warn(d);
        ASSERT_EQ(messages.shown.size(), 2u) << c.key;
        EXPECT_EQ(messages.shown[0].title, c.title);
        EXPECT_EQ(messages.shown[0].parent, nullptr); // the fake window is no widget
        EXPECT_FALSE(store.hasSettingValue(c.key)) << c.key;

        messages.tickDontShowAgain = true;
        c.warn(d);
        EXPECT_TRUE(store.getSettingValueBool(c.key)) << c.key;
        EXPECT_EQ(store.unsyncedCount(), 0) << c.key;

        c.warn(d);
        EXPECT_EQ(messages.shown.size(), 3u) << c.key;
    }
}

// Boxes are recorded in the order of the calls, so indexes 0 to 2 match them. The recorder must be
// empty at the start for the count of 3 to hold.
TEST_F(RememberedFixture, ExplanationTexts)
{
    d.warnTweenAction();
    d.warnBoneToolSegment();
    d.warnMorphTopologyAction();
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("This action isn't available while the playhead is on a tween "
                             "frame.\nNavigate to a keyframe to make changes."));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("Select an image or clip segment before using the Bone tool."));
    EXPECT_EQ(messages.shown[2].text,
              QStringLiteral("A morph is a reshape of the drawing that's already there, so adding "
                             "or erasing strokes isn't available while a slider is off rest.\n\n"
                             "Return every morph to 0 to edit the drawing, or Ctrl-click a stroke "
                             "with Draw or Blob to replace it."));
}

// The hint doesn't depend on the box: the first call finds the flag stored, the second has no main
// window, and neither shows a box, yet both send the signal.
TEST_F(RememberedFixture, TheBoneToolHintReachesTheStatusBarEvenWhenTheBoxIsSilenced)
{
    QSignalSpy status(&d, &Director::transientStatusMessage);
    store.updateSetting(QStringLiteral("warnings/bonetoolsegment"), true);
    d.warnBoneToolSegment();
    d.mainWindow = nullptr;
    d.warnBoneToolSegment();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(status.count(), 2);
    for (const QList<QVariant>& message : status) {
        EXPECT_EQ(message.at(0).toString(),
                  QStringLiteral("Select an image or clip segment to use the Bone tool."));
        EXPECT_EQ(message.at(1).toInt(), 4000);
    }
}

// A figure whose image segment (id 1) is bound to bone 2; bone 3 is bound to nothing; segment 4
// shows a clip.
Figure riggedFigure(int id)
{
    Figure figure;
    figure.id = id;
    Segment image;
    image.id = 1;
    // Group 0 counts as a real image group, and segGroupId 0 below as a real clip: segments 1 and
    // 4 are expected to be accepted with them.
    image.imageGroupId = 0;
    SkinBone bound;
    bound.id = 2;
    // The link is kept on the image, not on the bone. Segment 2 itself holds nothing that says it
    // is bound, so the check has to look through the skin bones of the figure's other segments.
    image.skinBones.push_back(bound);
    Segment boundBone;
    boundBone.id = 2;
    Segment looseBone;
    looseBone.id = 3;
    Segment clip;
    clip.id = 4;
    clip.segGroupId = 0;
    figure.segments = {image, boundBone, looseBone, clip};
    return figure;
}

// Accepted are an image, a clip or a bone listed by an image, with exactly one figure selected, on
// an existing layer, at a frame that is a key holding that figure. Each refused row breaks one of
// these and keeps the rest valid.
TEST_F(RememberedFixture, TheBoneToolNeedsAnImageOrClipSegmentOrABoneBoundToOne)
{
    Layer layer;
    Frame key;
    key.figures.push_back(riggedFigure(7));
    key.figures.push_back(riggedFigure(8));
    // The same content sits at 0 and 10, so frame 5 is refused for not being a key itself, not for
    // what the keys around it hold.
    layer.frames[0] = key;
    layer.frames[10] = key;
    d.layers = {layer};

    struct Case
    {
        std::vector<int> figures;
        int segment;
        int frame;
        int layer;
        bool expected;
        const char* what;
    };
    const std::vector<Case> cases{
        {{7}, 1, 0, 0, true, "image segment"},
        {{7}, 4, 10, 0, true, "clip segment"},
        {{7}, 2, 0, 0, true, "bone bound to the image"},
        {{7}, 3, 0, 0, false, "bone bound to nothing"},
        {{7}, 9, 0, 0, false, "segment not in the figure"},
        {{9}, 1, 0, 0, false, "figure not in the key"},
        {{7}, -1, 0, 0, false, "no segment"},
        {{7, 8}, 1, 0, 0, false, "two figures"},
        {{}, 1, 0, 0, false, "no figure"},
        {{7}, 1, 5, 0, false, "between keys"},
        {{7}, 1, 0, 1, false, "no such layer"},
        {{7}, 1, 0, -1, false, "negative layer"},
    };
    for (const Case& c : cases) {
        d.selectedFigures = c.figures;
        d.selectedSegment = c.segment;
        d.currentFrame = c.frame;
        d.activeLayer = c.layer;
        EXPECT_EQ(d.boneToolSegmentSelected(), c.expected) << c.what;
    }
}

// The lock is decided before the morph: with both set, tool 14 is refused although a morph alone
// lets it through, and tool 4 is refused without a box. With only the morph set, the tool number
// decides, and tools 4 and 13 also need a reason to replace a stroke: here the gesture is enough
// for 4 and the target for 13.
TEST_F(RememberedFixture, FreehandStrokesAreRefusedOnALockedClipAndWhileAMorphIsOffRest)
{
    struct Case
    {
        bool locked;
        bool morph;
        int tool;
        bool replaceGesture;
        bool replaceTarget;
        bool allowed;
        bool morphWarning;
    };
    const std::vector<Case> cases{
        // A locked clip refuses every tool, without the morph explanation.
        {true, false, 4, false, false, false, false},
        {true, true, 14, false, false, false, false},
        {true, true, 4, true, false, false, false},
        // Off rest: sculpt and width reshape and may go on.
        {false, true, 14, false, false, true, false},
        {false, true, 19, false, false, true, false},
        // Off rest: pencil and eraser would add or erase ink, even with the replace gesture.
        {false, true, 16, true, false, false, true},
        {false, true, 12, true, true, false, true},
        // Off rest: draw and blob only replace a stroke.
        {false, true, 4, true, false, true, false},
        {false, true, 13, false, true, true, false},
        {false, true, 4, false, false, false, true},
        {false, true, 13, false, false, false, true},
        // At rest everything may start.
        {false, false, 16, false, false, true, false},
        {false, false, 4, false, false, true, false},
    };

    Character character;
    character.id = 3;
    CharacterPart part;
    // The part stays locked for the whole test. Rows switch the lock on and off through
    // characterWorkspaceActive, since a part's lock counts only inside the workspace.
    part.locked = true;
    character.parts.push_back(part);
    d.characters = {character};
    d.activeCharacterId = 3;
    d.activeCharacterPart = 0;

    for (const Case& c : cases) {
        const std::string label = "tool " + std::to_string(c.tool) + (c.locked ? " locked" : "") +
                                  (c.morph ? " morph" : "") + (c.replaceGesture ? " gesture" : "") +
                                  (c.replaceTarget ? " target" : "");
        d.characterWorkspaceActive = c.locked;
        d.morphSessionActive = c.morph;
        d.strokeReplaceTarget.figureId = c.replaceTarget ? 5 : -1;
        // Four rows expect the box, so it must not be silenced on the way: a ticked "Don't show
        // this again" in the first would leave the later ones without it.
        messages.shown.clear();
        QSignalSpy status(&d, &Director::transientStatusMessage);

        EXPECT_EQ(d.canBeginFreehandStroke(c.tool, c.replaceGesture), c.allowed) << label;
        EXPECT_EQ(messages.shown.size(), c.morphWarning ? 1u : 0u) << label;
        if (c.morphWarning && !messages.shown.empty()) {
            EXPECT_EQ(messages.shown[0].title,
                      QStringLiteral("Can't Add or Erase Strokes on a Morph"));
        }
        ASSERT_EQ(status.count(), c.locked ? 1 : 0) << label;
        if (c.locked) {
            EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("This clip is locked."));
            EXPECT_EQ(status.at(0).at(1).toInt(), 4000);
        }
    }
}

// The character is matched by id, the part by its index: part 1 of character 3 is the locked one.
// Part 2 is one past the end and -1 lies before the start, and both must give false rather than
// read outside the list.
TEST_F(RememberedFixture, OnlyTheActivePartOfTheActiveCharacterInItsWorkspaceCanBeLocked)
{
    Character character;
    character.id = 3;
    CharacterPart open;
    CharacterPart locked;
    locked.locked = true;
    character.parts = {open, locked};
    d.characters = {character};

    struct Case
    {
        bool workspace;
        int characterId;
        int part;
        bool expected;
    };
    const std::vector<Case> cases{
        {true, 3, 1, true},  {true, 3, 0, false}, {false, 3, 1, false},
        {true, 4, 1, false}, {true, 3, 2, false}, {true, 3, -1, false},
    };
    for (const Case& c : cases) {
        d.characterWorkspaceActive = c.workspace;
        d.activeCharacterId = c.characterId;
        d.activeCharacterPart = c.part;
        EXPECT_EQ(d.isActiveCharacterPartLocked(), c.expected)
            << c.workspace << " " << c.characterId << " " << c.part;
    }
}

// The current rate is stored along with the choice even when the choice is no: 8 replaces 30
// although remembering is being switched off.
TEST_F(RememberedFixture, RememberingTheFrameRateStoresTheChoiceAndTheCurrentRate)
{
    d.fps = 30;
    d.rememberFrameRate(true);
    EXPECT_TRUE(d.rememberLastFrameRate);
    EXPECT_TRUE(store.getSettingValueBool(QStringLiteral("settings/rememberlastframerate")));
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("settings/lastfps")), 30);

    d.fps = 8;
    d.rememberFrameRate(false);
    EXPECT_FALSE(d.rememberLastFrameRate);
    // A missing key would read as false too, so this shows that the "no" was really written.
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("settings/rememberlastframerate")));
    EXPECT_FALSE(store.getSettingValueBool(QStringLiteral("settings/rememberlastframerate")));
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("settings/lastfps")), 8);
    EXPECT_EQ(store.unsyncedCount(), 0);
}

} // namespace
