// Make Unique: a shared clip is copied for the selected instance; a clip used nowhere else only
// loses its library link, or is already unique.
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/group.h"
#include "seams/recording_user_messages.h"

#include <QSignalSpy>

#include <set>

namespace {

using vktest::frameOf;

// Tests that add clips with other ids expect a copy to get one more than the highest id in use: 5
// and 3 give 6, 5 and 8 give 9.
constexpr int kSharedClip = 5;

// One figure with a single segment of id 1. With a clip id that segment is an instance of the
// clip; with the default -1 it is a plain bone. The segment id is the one that select() and the
// attachments in sharedClip() refer to.
Figure uniqueBone(int id, int clipId = -1)
{
    Figure figure;
    figure.id = id;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    segment.segGroupId = clipId;
    figure.segments.push_back(segment);
    return figure;
}

// The clip refers to its own figures in three ways: an attachment (51 to 50), a clip change on 51
// and a morph link to 51. A copy that renumbers figures has to carry each of them to the new ids.
Group sharedClip()
{
    Group clip;
    clip.id = kSharedClip;
    Figure attached = uniqueBone(51);
    attached.attachedFigure = 50;
    attached.attachedSegment = 1;
    Figure loose = uniqueBone(52);
    // Figure 999 is not in the clip, so a copy has no new id to put here and is expected to cut
    // the attachment to -1.
    loose.attachedFigure = 999;
    loose.attachedSegment = 1;
    Frame key = frameOf({uniqueBone(50), attached, loose});
    ClipChange change;
    change.figureId = 51;
    change.segmentId = 1;
    key.clipChanges.push_back(change);
    clip.layers.assign(1, Layer());
    // The frame is stored by value, so the clip change has to be on the key before this
    // assignment.
    clip.layers[0].frames[0] = key;
    // The clip's "smile" channel drives "lift" on segment 1 of figure 51.
    clip.morphLinks = {MorphLink{QStringLiteral("smile"), 51, 1, QStringLiteral("lift")}};
    return clip;
}

} // namespace

// Starts each test with two empty layers and the shared clip as the only one. The tests place the
// figures that show it, and statuses gathers the messages the command emits.
struct ClipUniqueFixture : vktest::FrameEditFixture
{
    QStringList statuses;

    ClipUniqueFixture()
    {
        d.groups = {sharedClip()};
        d.layers.assign(2, Layer());
        d.activeLayer = 0;
        QObject::connect(&d, &Director::transientStatusMessage, &d,
                         [this](const QString& text, int) { statuses << text; });
    }
    ~ClipUniqueFixture() override
    {
        // The connection's context is the inherited director, which outlives statuses. Without the
        // disconnect, a message emitted during the base teardown would write to a destroyed list.
        QObject::disconnect(&d, &Director::transientStatusMessage, &d, nullptr);
    }

    // The playhead moves first, so whatever the move does to the selection, the figure and segment
    // chosen here stand when the command runs.
    void select(int figureId, int frame)
    {
        d.setPlayheadAt(frame, true, false);
        d.selectedFigures = {figureId};
        d.selectedSegment = 1;
    }
    // Reads the stored key itself, so the frame must be a key that holds the figure: at() throws
    // on a frame without one, and the lookup's result is dereferenced unchecked.
    int shownClip(int layer, int frame, int figureId) const
    {
        return d.layers[size_t(layer)]
            .frames.at(frame)
            .findFigure(figureId)
            ->segments[0]
            .segGroupId;
    }
};

TEST_F(ClipUniqueFixture, OfTwoInstancesTheSelectedOneGetsACopyWithNewFigureIds)
{
    d.layers[0].frames[0] = frameOf({uniqueBone(60, kSharedClip), uniqueBone(70, kSharedClip)});
    d.layers[0].frames[10] = frameOf({uniqueBone(60, kSharedClip)});
    // From key 20 on the same bone shows another clip: that key is none of this instance's.
    Group other = sharedClip();
    // Last in the list but lower than 5, so the expected copy id of 6 can't come from adding one
    // to the last clip's id.
    other.id = 3;
    d.groups.push_back(other);
    d.layers[0].frames[20] = frameOf({uniqueBone(60, 3)});
    // The same figure id on another layer is a separate instance, which must not follow the change
    // on layer 0.
    d.layers[1].frames[0] = frameOf({uniqueBone(60, kSharedClip)});
    select(60, 0);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.makeUniqueClipCommand(false);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    ASSERT_EQ(d.groups.size(), 3u);
    // This reference and the one to its frame point into the clip list, so they are read only
    // before the undo takes the copy out again.
    const Group& copy = d.groups[2];
    EXPECT_EQ(copy.id, 6);
    EXPECT_TRUE(copy.path.isEmpty());
    EXPECT_EQ(shownClip(0, 0, 60), copy.id);
    EXPECT_EQ(shownClip(0, 10, 60), copy.id) << "every key of the instance on this layer";
    EXPECT_EQ(shownClip(0, 20, 60), 3) << "a key showing another clip";
    EXPECT_EQ(shownClip(0, 0, 70), kSharedClip);
    EXPECT_EQ(shownClip(1, 0, 60), kSharedClip) << "other layers keep the old clip";

    const Frame& inside = copy.layers[0].frames.at(0);
    const std::vector<int> ids = inside.getFigureIds();
    for (int old : {50, 51, 52})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), old), 0);
    // Three distinct ids, none of them old. The checks after this go by position, as the copy
    // keeps the figures in the order 50, 51, 52.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
    EXPECT_EQ(inside.figures[1].attachedFigure, inside.figures[0].id);
    EXPECT_EQ(inside.figures[2].attachedFigure, -1);
    EXPECT_EQ(inside.figures[2].attachedSegment, -1);
    EXPECT_EQ(inside.clipChanges[0].figureId, inside.figures[1].id);
    // The copy's morph link follows its figure to the new id; the original keeps its own.
    ASSERT_EQ(copy.morphLinks.size(), 1u);
    EXPECT_EQ(copy.morphLinks[0].figureId, inside.figures[1].id);
    // Comparing the whole link shows that the channel names and the segment stay as they were and
    // only the figure id changes.
    EXPECT_EQ(copy.morphLinks[0], (MorphLink{QStringLiteral("smile"), inside.figures[1].id, 1,
                                             QStringLiteral("lift")}));
    EXPECT_EQ(d.groups[0].morphLinks, sharedClip().morphLinks);
    EXPECT_EQ(d.groups[0].layers[0].frames.at(0).getFigureIds(), (std::vector<int>{50, 51, 52}));
    EXPECT_EQ(statuses,
              QStringList{QStringLiteral(
                  "Clip is now unique. Edit Clip will no longer change other instances.")});

    EXPECT_EQ(undoCount(), 1) << "keys and clip list in one step";
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// A key where the same figure's segment shows another clip keeps that clip: only the keys that
// show the clip made unique take the copy.
TEST_F(ClipUniqueFixture, AKeyShowingAnotherClipKeepsIt)
{
    constexpr int kOtherClip = 8;
    Group other = sharedClip();
    other.id = kOtherClip;
    d.groups.push_back(other);
    d.layers[0].frames[0] = frameOf({uniqueBone(60, kSharedClip), uniqueBone(70, kSharedClip)});
    // The foreign key lies between two keys of the shared clip, so the command has to skip it and
    // still reach key 20.
    d.layers[0].frames[10] = frameOf({uniqueBone(60, kOtherClip)});
    d.layers[0].frames[20] = frameOf({uniqueBone(60, kSharedClip)});
    select(60, 0);
    d.makeUniqueClipCommand(false);
    ASSERT_EQ(d.groups.size(), 3u);
    const int copy = d.groups[2].id;
    EXPECT_EQ(shownClip(0, 0, 60), copy);
    EXPECT_EQ(shownClip(0, 10, 60), kOtherClip) << "the key showing another clip";
    EXPECT_EQ(shownClip(0, 20, 60), copy);
}

// The scene has one instance, but figure 80 inside clip 8 is a second use, so the clip is copied
// instead of being reported as unique. It counts although nothing in the scene shows clip 8.
TEST_F(ClipUniqueFixture, AUseInsideAnotherClipCountsAsAnotherInstance)
{
    Group holder;
    holder.id = 8;
    holder.layers.assign(1, Layer());
    holder.layers[0].frames[0] = frameOf({uniqueBone(80, kSharedClip)});
    d.groups.push_back(holder);
    d.layers[0].frames[0] = frameOf({uniqueBone(60, kSharedClip)});
    select(60, 0);
    d.makeUniqueClipCommand(false);
    EXPECT_EQ(d.groups.size(), 3u);
    EXPECT_EQ(shownClip(0, 0, 60), 9);
}

// Three keys of one figure on one layer count as one instance. Without a library path the command
// only reports and adds no undo step; with one it clears the path on the same clip, undoably.
TEST_F(ClipUniqueFixture, OneInstanceOnSeveralKeysIsAlreadyUniqueOrLosesItsLibraryLink)
{
    for (int key : {0, 10, 20})
        d.layers[0].frames[key] = frameOf({uniqueBone(60, kSharedClip)});
    select(60, 10);
    d.makeUniqueClipCommand(false);
    EXPECT_EQ(statuses, QStringList{QStringLiteral("This clip is already unique.")});
    EXPECT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(undoCount(), 0);

    statuses.clear();
    // Written straight into the clip, which adds no undo step, so the count of 1 below is the
    // command's own.
    d.groups[0].path = QStringLiteral("/library/walk.vklib");
    d.makeUniqueClipCommand(false);
    EXPECT_EQ(statuses, QStringList{QStringLiteral(
                            "Clip is now unique (disconnected from the library file).")});
    EXPECT_TRUE(d.groups[0].path.isEmpty());
    EXPECT_EQ(d.groups[0].id, kSharedClip);
    EXPECT_EQ(undoCount(), 1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.groups[0].path, QStringLiteral("/library/walk.vklib"));
}

TEST_F(ClipUniqueFixture, OnATweenFrameTheCommandOnlyWarns)
{
    // Two instances, so on a key this selection would lead to a copy; only the tween frame holds
    // it back.
    d.layers[0].frames[0] = frameOf({uniqueBone(60, kSharedClip), uniqueBone(70, kSharedClip)});
    d.layers[0].frames[10] = frameOf({uniqueBone(60, kSharedClip)});
    select(60, 5);
    // Frame 5 lies between keys 0 and 10. If it weren't a tween frame, the checks below would test
    // something else.
    ASSERT_TRUE(d.onTweenFrame);
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();
    d.makeUniqueClipCommand(false);
    EXPECT_EQ(d.groups.size(), 1u);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(undoCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u) << "the tween frame was not explained";
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
}

// While a clip is edited its stored copy is the content from before the edit: a use deleted
// during the edit no longer counts, in the clip on the stage as in an enclosing one.
TEST_F(ClipUniqueFixture, AUseDeletedDuringAClipEditNoLongerCounts)
{
    constexpr int kOuterClip = 8;
    constexpr int kInnerClip = 9;
    struct Case
    {
        const char* name;
        bool nested; // Make Unique on figure 90 inside clip 9, opened from clip 8
    };
    for (const Case& c :
         {Case{"in the clip on the stage", false}, Case{"in the enclosing clip", true}}) {
        SCOPED_TRACE(c.name);
        // The scene shows clip 8 through figure 100. Clip 8 holds two instances of the shared
        // clip (figures 80 and 81) and one of clip 9 (figure 82); in the nested case clip 9
        // holds the third (figure 90).
        Group outer;
        outer.id = kOuterClip;
        outer.layers.assign(1, Layer());
        outer.layers[0].frames[0] = frameOf(
            {uniqueBone(80, kSharedClip), uniqueBone(81, kSharedClip), uniqueBone(82, kInnerClip)});
        Group inner;
        inner.id = kInnerClip;
        inner.layers.assign(1, Layer());
        inner.layers[0].frames[0] = frameOf({uniqueBone(90, c.nested ? kSharedClip : -1)});
        // The whole scene is rebuilt for each case, so the deletions of the first don't carry over
        // to the second.
        d.groups = {sharedClip(), outer, inner};
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = frameOf({uniqueBone(100, kOuterClip)});
        d.activeLayer = 0;
        select(100, 0);
        d.editGroupCommand(false);
        ASSERT_EQ(d.editedClipGroupId, kOuterClip);
        // Figure 81 picked on the canvas and deleted; in the nested case figure 80 too, so
        // clip 8 keeps no use.
        const auto deleteFigure = [this](int id) {
            select(id, 0);
            // select() leaves segment 1 selected; -1 drops that so the deletion takes the whole
            // figure.
            d.selectedSegment = -1;
            d.lastClicked = 2;
            d.deleteDispatch(false);
        };
        d.activeLayer = 0;
        deleteFigure(81);
        // In the nested case the selected use is figure 90, so both 80 and 81 have to go. If the
        // stored clip 8 were still counted, they would make the clip look shared and it would be
        // copied.
        if (c.nested)
            deleteFigure(80);
        const std::vector<int> left = d.layers[0].frames.at(0).getFigureIds();
        ASSERT_EQ(std::count(left.begin(), left.end(), 81), 0) << "the delete did nothing";
        if (c.nested) {
            select(82, 0);
            d.editGroupCommand(false);
            ASSERT_EQ(d.editedClipGroupId, kInnerClip);
            select(90, 0);
        } else {
            select(80, 0);
        }
        statuses.clear();
        // Counted after the clips are opened, so the comparison shows only what the command itself
        // does.
        const std::size_t clips = d.groups.size();
        d.makeUniqueClipCommand(false);
        EXPECT_EQ(statuses, QStringList{QStringLiteral("This clip is already unique.")});
        EXPECT_EQ(d.groups.size(), clips) << "the clip was copied";

        // The nested case has two edits open, clip 9 within clip 8, so one cancel is not enough to
        // get back to the scene.
        while (d.editingClip)
            d.cancelEditGroupCommand(false);
    }
}
