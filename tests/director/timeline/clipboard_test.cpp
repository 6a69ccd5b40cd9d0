#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/clipboard.h"
#include "model/fx_types.h"
#include "seams/recording_user_messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

using vktest::frameOf;
using vktest::inkFigure;
using vktest::KeyList;

DirectorSnapshot clipboardSceneState()
{
    static const QStringList position{
        QStringLiteral("thumbnails"),      QStringLiteral("currentFrame"),
        QStringLiteral("displayFrame"),    QStringLiteral("playhead"),
        QStringLiteral("lastClicked"),     QStringLiteral("selectedFrames"),
        QStringLiteral("selectedFigures"), QStringLiteral("propSelection"),
        QStringLiteral("selectedPropRow")};
    return takeDirectorSnapshotWithout(position);
}

struct ClipboardFixture : vktest::FrameEditFixture
{
    Clipboard& clipboard = Clipboard::instance();

    ClipboardFixture()
    {
        if (QClipboard* system = QGuiApplication::clipboard())
            system->clear();
    }

    void copyKeys(std::vector<int> selection)
    {
        d.selectedFrames = std::move(selection);
        d.lastClicked = 1;
        d.copy(false);
    }
};

TEST_F(ClipboardFixture, CopyTakesTheSelectedKeysInFrameOrder)
{
    setKeys({0, 3, 8});
    copyKeys({8, 3, 5});
    EXPECT_EQ(clipboard.contentKind, Clipboard::Keyframes);
    EXPECT_EQ(clipboard.frameAbsKeys, (KeyList{3, 8}));
    ASSERT_EQ(clipboard.frames.size(), 2u);
    EXPECT_EQ(clipboard.frames[0].figures[0].id, 4);
    EXPECT_EQ(clipboard.frames[1].figures[0].id, 9);
}

TEST_F(ClipboardFixture, PastedKeysKeepTheirSpacingAndOneUndoRestoresTheLayer)
{
    setKeys({0, 3, 8});
    copyKeys({8, 3, 5});
    // A layer without its origin key: the paste adds one, and Undo takes it away again.
    d.layers[0].frames.erase(0);
    d.currentFrame = 20;
    const DirectorSnapshot before = clipboardSceneState();
    const int records = undoCount();
    d.paste(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 3, 8, 20, 25}));
    EXPECT_EQ(contentAt(20), 4);
    EXPECT_EQ(contentAt(25), 9);
    EXPECT_EQ(d.playhead, 20);
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, clipboardSceneState()));
}

TEST_F(ClipboardFixture, KeysPastedAfterTheLastKeyTakeTheDefaultTweenType)
{
    setKeys({0, 3, 8});
    copyKeys({3, 8});
    setKeys({0, 4});
    for (auto& entry : d.layers[0].frames)
        entry.second.tweenType = 5;
    d.currentFrame = 20;
    d.paste(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 20, 25}));
    EXPECT_EQ(key(20).tweenType, d.defaultEndFrameTweenType());
    EXPECT_EQ(key(25).tweenType, d.defaultEndFrameTweenType());
    EXPECT_EQ(d.getTweenFrames(4, 0), 15) << "key 4 now spans 5 to 19";

    // Inside the layer a pasted key takes the type of the key before it.
    setKeys({0, 10, 30});
    for (auto& entry : d.layers[0].frames)
        entry.second.tweenType = 5;
    d.currentFrame = 10;
    d.paste(false);
    EXPECT_EQ(key(15).tweenType, 5);
}

TEST_F(ClipboardFixture, PasteOverwritesAndPasteInsertMakesRoom)
{
    setKeys({0, 3, 8});
    copyKeys({3, 8});
    setKeys({0, 10, 20});
    setKeys({0, 10, 20}, 1);
    d.currentFrame = 10;
    d.paste(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 10, 15, 20}));
    EXPECT_EQ(contentAt(10), 4);

    setKeys({0, 10, 20});
    d.currentFrame = 10;
    d.pasteInsert(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 10, 15, 16, 26}));
    EXPECT_EQ(contentAt(16), 11);
    EXPECT_EQ(contentAt(26), 21);
    EXPECT_EQ(keysOf(1), (KeyList{0, 10, 20})) << "other layers stay";
}

TEST_F(ClipboardFixture, PasteInsertUndoPutsTheLayersEffectClipsBack)
{
    setKeys({0, 3, 8});
    copyKeys({3});
    setKeys({0, 10, 20});
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Layer;
    clip.layer = 0;
    clip.in = 12;
    clip.out = 18;
    d.layers[0].fxClips.push_back(clip);
    d.currentFrame = 10;
    const DirectorSnapshot before = clipboardSceneState();
    d.pasteInsert(false);
    EXPECT_EQ(d.layers[0].fxClips.front().in, 13) << "the clip moves with the keys after 10";
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, clipboardSceneState()));
}

// The advanced timeline is the default mode: there the playhead (or a frame picked past the end
// of the layer) decides where keys land, not the current key. Keys {0, 10} with the current key
// at 10, so the classic answer (at 10, or after it at 11) differs from every row.
TEST_F(ClipboardFixture, InTheAdvancedTimelineThePlayheadOrAPickedFramePastTheEndIsTheTarget)
{
    enum class Command { Paste, PasteAfter, PasteInsert };
    struct Case
    {
        const char* name;
        Command command;
        int playhead;
        int picked;
        KeyList keys;
        int writtenAt;
        int oldKeyTenAt;
    };
    const Case cases[] = {
        {"paste at the playhead", Command::Paste, 5, -1, {0, 5, 10}, 5, 10},
        {"paste at a frame picked past the end", Command::Paste, 3, 20, {0, 10, 20}, 20, 10},
        {"a picked frame inside the layer is not the target",
         Command::Paste,
         3,
         7,
         {0, 3, 10},
         3,
         10},
        {"paste after the span holding the playhead", Command::PasteAfter, 5, -1, {0, 10}, 10, -1},
        {"paste after a playhead past the end", Command::PasteAfter, 14, -1, {0, 10, 15}, 15, 10},
        {"paste insert makes room at the playhead", Command::PasteInsert, 5, -1, {0, 5, 11}, 5, 11},
        {"paste insert past the end pastes", Command::PasteInsert, 3, 20, {0, 10, 20}, 20, 10},
    };
    setKeys({0, 3, 8});
    copyKeys({3});
    setAdvanced(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setKeys({0, 10});
        d.currentFrame = 10;
        d.selectedFrames = {10};
        d.playhead = c.playhead;
        rig.timeline.selectedTotalFrame = c.picked;
        const DirectorSnapshot before = clipboardSceneState();
        const int records = undoCount();
        switch (c.command) {
        case Command::Paste:
            d.paste(false);
            break;
        case Command::PasteAfter:
            d.pasteAfter(false);
            break;
        case Command::PasteInsert:
            d.pasteInsert(false);
            break;
        }
        EXPECT_EQ(keysOf(), c.keys);
        EXPECT_EQ(contentAt(c.writtenAt), 4) << "the copied key 3";
        if (c.oldKeyTenAt >= 0) {
            EXPECT_EQ(contentAt(c.oldKeyTenAt), 11) << "the old key 10";
        }
        EXPECT_EQ(undoCount(), records + 1);
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, clipboardSceneState()));
    }
}

TEST_F(ClipboardFixture, PasteAfterInTheClassicTimelineWritesAfterTheCurrentSpan)
{
    setKeys({0, 4, 9});
    copyKeys({0});
    d.currentFrame = 4;
    d.pasteAfter(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 9}));
    EXPECT_EQ(contentAt(9), 1) << "key 9's drawing replaced";
}

TEST_F(ClipboardFixture, AttachedFiguresPastedTogetherStayAttached)
{
    d.layers.assign(1, Layer());
    Figure parent = inkFigure(1, 1);
    Figure child = inkFigure(2, 1);
    child.attachedFigure = 1;
    child.attachedSegment = 1;
    d.layers[0].frames[0] = frameOf({parent, child});
    d.layers[0].frames[10] = frameOf({});
    d.currentFrame = 0;
    d.selectedFigures = {1, 2};
    d.lastClicked = 2;
    d.copy(false);
    ASSERT_EQ(clipboard.contentKind, Clipboard::Figures);

    // Onto its own key: the ids are taken, so the copies get new ones and stay linked.
    d.selectedFrames = {0};
    d.paste(false);
    const Frame& own = key(0);
    ASSERT_EQ(own.figures.size(), 4u);
    const Figure& newParent = own.figures[2];
    const Figure& newChild = own.figures[3];
    EXPECT_NE(newParent.id, 1);
    EXPECT_NE(newChild.id, 2);
    EXPECT_EQ(newChild.attachedFigure, newParent.id);

    // Alone, the attached figure comes free.
    d.selectedFigures = {2};
    d.lastClicked = 2;
    d.copy(false);
    d.selectedFrames = {10};
    d.paste(false);
    ASSERT_EQ(key(10).figures.size(), 1u);
    EXPECT_EQ(key(10).figures[0].id, 2) << "a free id stays";
    EXPECT_EQ(key(10).figures[0].attachedFigure, -1);
}

// A bound picture on the clipboard without its picture frame gets one where it is pasted: the
// frame is the host bone's vector as it lies, its origin kept, so the picture stays where it
// shows instead of following the bone's tip. Undo takes the pasted figure away with its frame.
TEST_F(ClipboardFixture, APastedBoundPictureGetsItsPictureFrame)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = frameOf({});
    d.layers[0].frames[10] = frameOf({});
    Figure bound = vktest::armFigure(1, {0.0, 0.0}, 2, 0.5);
    Segment& host = bound.segments[1];
    host.skinBones = {SkinBone{2, {0.5, 0.0}, {0.5, 1.0}, true, 0.0},
                      SkinBone{1, {0.5, 0.0}, {0.5, 0.4}, true, 0.0}};
    host.pictureOrigin = QPointF(3.0, 4.0);
    ASSERT_FALSE(host.hasPicture);
    const QPointF vector = host.location;
    clipboard.clearClipboard();
    clipboard.contentKind = Clipboard::Figures;
    clipboard.addFigure(bound);
    d.currentFrame = 10;
    d.selectedFrames = {10};
    d.paste(false);

    ASSERT_EQ(key(10).figures.size(), 1u);
    const Segment& pasted = key(10).figures[0].segments[1];
    EXPECT_TRUE(pasted.hasPicture);
    EXPECT_EQ(pasted.picture, vector);
    EXPECT_EQ(pasted.pictureOrigin, QPointF(3.0, 4.0));
    EXPECT_FALSE(key(10).figures[0].segments[0].hasPicture) << "a segment bound to nothing";

    Undo::instance().undoIt();
    EXPECT_TRUE(key(10).figures.empty());
}

TEST_F(ClipboardFixture, PastingOntoItsOwnKeyCopiesTheEffectClips)
{
    setKeys({0});
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Figure;
    clip.figure = 1;
    d.layers[0].fxClips.push_back(clip);
    d.layers[0].nextFxClipId = 2;
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.lastClicked = 2;
    d.copy(false);
    d.selectedFrames = {0};
    d.paste(false);
    const int newId = key(0).figures[1].id;
    ASSERT_NE(newId, 1);
    ASSERT_EQ(d.layers[0].fxClips.size(), 2u);
    EXPECT_EQ(d.layers[0].fxClips[1].figure, newId);
    EXPECT_EQ(d.layers[0].fxClips[1].id, 2);
}

// A figure cut away takes its effect clips off the layer with it (a step of their own); pasted
// back, it comes with copies of the effects it had when it was cut, also under its own id.
TEST_F(ClipboardFixture, AFigureCutAndPastedBackKeepsItsEffects)
{
    setKeys({0});
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Figure;
    clip.type = FigureFxGlow;
    clip.layer = 0;
    clip.figure = 1;
    FxProperty strength;
    strength.id = QStringLiteral("glowStrength");
    strength.staticValue.v = 2.5;
    clip.properties.push_back(strength);
    d.layers[0].fxClips.push_back(clip);
    d.layers[0].nextFxClipId = 2;
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.lastClicked = 2;
    d.cut(false);
    ASSERT_TRUE(key(0).figures.empty());
    EXPECT_TRUE(d.layers[0].fxClips.empty()) << "no figure of the layer holds the clip";

    d.selectedFrames = {0};
    d.lastClicked = 2;
    d.paste(false);
    ASSERT_EQ(key(0).figures.size(), 1u);
    const int pastedId = key(0).figures[0].id;
    ASSERT_EQ(d.layers[0].fxClips.size(), 1u);
    const FxClip& pasted = d.layers[0].fxClips.front();
    EXPECT_EQ(pasted.figure, pastedId);
    EXPECT_EQ(pasted.type, FigureFxGlow);
    EXPECT_EQ(pasted.properties, clip.properties);
    EXPECT_EQ(pasted.id, 2) << "a new id from the layer's counter";
}

// A copy with nothing to copy leaves another program's picture on the system clipboard, so the
// paste that follows still places it; a copy of keys replaces it.
TEST_F(ClipboardFixture, ACopyOfNothingLeavesAnotherProgramsPictureForThePaste)
{
    QClipboard* system = QGuiApplication::clipboard();
    ASSERT_NE(system, nullptr);
    setKeys({0, 3});
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    system->setImage(image);
    if (!system->mimeData() || !system->mimeData()->hasImage())
        GTEST_SKIP() << "this platform keeps no clipboard image";
    d.selectedFigures.clear();
    d.selectedFrames.clear();
    d.lastClicked = 2; // the canvas, with no figure selected
    d.copy(false);
    ASSERT_TRUE(system->mimeData() && system->mimeData()->hasImage());
    copyKeys({3});
    EXPECT_FALSE(system->mimeData() && system->mimeData()->hasImage());
}

TEST_F(ClipboardFixture, AnImageOnTheSystemClipboardTakesPrecedence)
{
    QClipboard* system = QGuiApplication::clipboard();
    ASSERT_NE(system, nullptr);
    setKeys({0, 3});
    copyKeys({3});
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    system->setImage(image);
    if (!system->mimeData() || !system->mimeData()->hasImage())
        GTEST_SKIP() << "this platform keeps no clipboard image";
    d.playhead = 3;
    d.currentFrame = 3;
    const std::size_t figuresBefore = key(3).figures.size();
    const int records = undoCount();
    d.paste(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 3})) << "the image was taken, not the keys";
    // The picture hangs from the scene's centre on a new figure of the current key: one bone
    // pointing down, as long as the picture is high, showing a group that holds the picture.
    ASSERT_EQ(key(3).figures.size(), figuresBefore + 1);
    const Figure& placed = key(3).figures.back();
    EXPECT_EQ(placed.location, QPointF(0, 0));
    ASSERT_EQ(placed.segments.size(), 1u);
    const Segment& bone = placed.segments.front();
    EXPECT_DOUBLE_EQ(bone.angle, M_PI / 2.0);
    EXPECT_DOUBLE_EQ(bone.length, 4.0);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    EXPECT_EQ(bone.imageGroupId, d.imageGroups[0].GroupId);
    ASSERT_EQ(d.imageGroups[0].ImageIds.size(), 1u);
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_EQ(d.images[0].ImageId, d.imageGroups[0].ImageIds[0]);
    EXPECT_EQ(d.images[0].pixmap.toImage().pixelColor(2, 2), QColor(Qt::red));
    // One undo step takes the figure away again.
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(key(3).figures.size(), figuresBefore);

    // The same picture pasted again is not stored twice.
    d.paste(false);
    EXPECT_EQ(d.images.size(), 1u);
    EXPECT_EQ(key(3).figures.size(), figuresBefore + 1);
    Undo::instance().undoIt();

    // Copying here clears the system clipboard, so the program's own copy pastes again.
    copyKeys({3});
    d.currentFrame = 10;
    d.paste(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 3, 10}));
}

TEST_F(ClipboardFixture, AddBlankFramesMovesTheLaterKeysOfTheLayer)
{
    setKeys({0, 5, 10});
    setKeys({0, 5, 10}, 1);
    d.currentFrame = 5;
    int asked = 0;
    d.askBlankFrameCount = [&](int& quantity) {
        ++asked;
        quantity = 3;
        return true;
    };
    const DirectorSnapshot before = clipboardSceneState();
    d.addBlankFrames(false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(keysOf(), (KeyList{0, 5, 6, 7, 8, 13}));
    EXPECT_EQ(key(5).figures.size(), 0u);
    EXPECT_EQ(contentAt(8), 6);
    EXPECT_EQ(keysOf(1), (KeyList{0, 5, 10}));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, clipboardSceneState()));

    d.askBlankFrameCount = [](int&) { return false; };
    d.addBlankFrames(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 5, 10})) << "cancelled";
}

TEST_F(ClipboardFixture, CutOnATweenFrameCopiesAndWarnsOnly)
{
    setKeys({0, 10});
    d.setPlayheadAt(4, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    ASSERT_EQ(d.currentFrame, 0);
    d.selectedFigures = {1};
    d.lastClicked = 2;
    d.sceneModified = false;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();
    const int records = undoCount();
    d.cut(false);
    EXPECT_EQ(clipboard.contentKind, Clipboard::Figures);
    ASSERT_EQ(clipboard.figures.size(), 1u);
    EXPECT_EQ(clipboard.figures[0].id, 1);
    EXPECT_EQ(key(0).figures.size(), 1u);
    EXPECT_EQ(undoCount(), records);
    EXPECT_FALSE(d.sceneModified);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
}

TEST_F(ClipboardFixture, CutFiguresRemovesThemAsOneFrameChange)
{
    setKeys({0, 10});
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.lastClicked = 2;
    const int records = undoCount();
    d.cut(false);
    EXPECT_EQ(key(0).figures.size(), 0u);
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(d.lastClicked, 1);
    Undo::instance().undoIt();
    EXPECT_EQ(key(0).figures.size(), 1u);
}

// Copied figures go onto selected keys only: with only in-betweens selected nothing is pasted,
// and the scene is neither recorded nor marked modified.
TEST_F(ClipboardFixture, FiguresPastedOntoNoKeyLeaveTheSceneUnmodified)
{
    // The copied figure shows a picture of the document open before this one: a paste that
    // writes it leaves the picture out and says so once; one that writes nothing says nothing.
    setKeys({0, 10});
    d.currentFrame = 0;
    d.layers[0].frames.at(0).figures[0].segments[0].imageGroupId = 7;
    d.selectedFigures = {1};
    d.lastClicked = 2;
    d.copy(false);
    ASSERT_EQ(clipboard.contentKind, Clipboard::Figures);
    clipboard.fromEarlierDocument = true;
    RecordingUserMessages& messages = vktest::userMessages();
    const QString leftOut = QStringLiteral("The pictures and clips of the copy belong to another "
                                           "project and were left out.");
    const struct
    {
        const char* name;
        std::vector<int> selection;
        bool pasted;
    } cases[] = {
        {"in-betweens only", {4, 5}, false},
        {"a key among them", {5, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.selectedFrames = c.selection;
        d.sceneModified = false;
        messages.clear();
        const int records = undoCount();
        d.paste(false);
        EXPECT_EQ(d.sceneModified, c.pasted);
        EXPECT_EQ(undoCount(), records + (c.pasted ? 1 : 0));
        EXPECT_EQ(key(10).figures.size(), c.pasted ? 2u : 1u);
        EXPECT_EQ(keysOf(), (KeyList{0, 10}));
        EXPECT_EQ(messages.texts(),
                  c.pasted ? std::vector<QString>{leftOut} : std::vector<QString>{});
    }
    clipboard.fromEarlierDocument = false;
}

// A figure whose segment shows clip `clipId`.
Figure showingClip(int id, int clipId)
{
    Figure figure = inkFigure(id, 1);
    figure.segments[0].segGroupId = clipId;
    return figure;
}

// Clip E (2) stands on the scene and inside clip X (3). A copy of the X instance, figures or its
// key, pasted while E is edited would put X inside E and so E inside itself: the paste is refused
// with the message, and E's stage is left as it was.
TEST_F(ClipboardFixture, APasteThatWouldPutAClipInsideItselfIsRefused)
{
    Group e;
    e.id = 2;
    e.layers.assign(1, Layer());
    e.layers[0].frames[0] = frameOf({});
    Group x;
    x.id = 3;
    x.layers.assign(1, Layer());
    x.layers[0].frames[0] = frameOf({showingClip(1, 2)});
    d.groups = {e, x};
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = frameOf({showingClip(10, 3), showingClip(11, 2)});
    d.currentFrame = 0;
    RecordingUserMessages& messages = vktest::userMessages();

    const struct
    {
        const char* name;
        bool keys;
    } cases[] = {{"figures", false}, {"keys", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.selectedFrames = {0};
        if (c.keys) {
            copyKeys({0});
            ASSERT_EQ(clipboard.contentKind, Clipboard::Keyframes);
        } else {
            d.selectedFigures = {10};
            d.lastClicked = 2;
            d.copy(false);
            ASSERT_EQ(clipboard.contentKind, Clipboard::Figures);
        }
        d.beginEditMovieClipGroup(2, 11);
        ASSERT_TRUE(d.editingClip);
        const std::vector<Layer> stage = d.layers;
        const int records = undoCount();
        messages.clear();
        d.selectedFrames = {0};
        d.paste(false);
        EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral(
                                        "A clip can't contain itself or one of its ancestors.")});
        ASSERT_EQ(d.layers.size(), stage.size());
        EXPECT_EQ(d.layers[0].frames.size(), stage[0].frames.size());
        EXPECT_TRUE(d.layers[0].frames.at(0).figures.empty());
        EXPECT_EQ(undoCount(), records);
        d.finalizeEditGroup(true);
        ASSERT_FALSE(d.editingClip);
    }

    // A clip that holds no ancestor of E goes in.
    Group other;
    other.id = 4;
    other.layers.assign(1, Layer());
    other.layers[0].frames[0] = frameOf({});
    d.groups.push_back(other);
    d.layers[0].frames[0].figures.push_back(showingClip(12, 4));
    d.selectedFigures = {12};
    d.lastClicked = 2;
    d.copy(false);
    d.beginEditMovieClipGroup(2, 11);
    messages.clear();
    d.selectedFrames = {0};
    d.paste(false);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);

    // The same figures copied from the document open before this one: their clip ids name that
    // document's clips, which are left out of the paste, so nothing here can be a cycle.
    d.finalizeEditGroup(true);
    ASSERT_FALSE(d.editingClip);
    d.selectedFrames = {0};
    d.selectedFigures = {10};
    d.lastClicked = 2;
    d.copy(false);
    clipboard.fromEarlierDocument = true;
    d.beginEditMovieClipGroup(2, 11);
    ASSERT_TRUE(d.editingClip);
    messages.clear();
    d.selectedFrames = {0};
    d.paste(false);
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{QStringLiteral("The pictures and clips of the copy belong to "
                                                  "another project and were left out.")});
    d.finalizeEditGroup(false);
    clipboard.fromEarlierDocument = false;
    ASSERT_FALSE(d.editingClip);
}

TEST_F(ClipboardFixture, AKeyPasteThatWritesNothingSaysNothingOfTheCopysPictures)
{
    // Key 3 shows a picture of the document open before this one: a paste leaves the picture out
    // and says so, but a paste refused during playback writes no key and so has nothing to say.
    using Paste = void (Director::*)(bool);
    const struct
    {
        const char* name;
        Paste paste;
        KeyList after; // the keys once pasted with the playhead on key 8
    } cases[] = {
        {"Paste", &Director::paste, {0, 3, 8}},
        {"Paste After", &Director::pasteAfter, {0, 3, 8, 9}},
        {"Paste Insert", &Director::pasteInsert, {0, 3, 8, 9}},
    };
    RecordingUserMessages& messages = vktest::userMessages();
    const QString leftOut = QStringLiteral("The pictures and clips of the copy belong to another "
                                           "project and were left out.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setKeys({0, 3, 8});
        d.layers[0].frames.at(3).figures[0].segments[0].imageGroupId = 7;
        copyKeys({3});
        clipboard.fromEarlierDocument = true;
        d.setPlayheadAt(8, true, false);
        messages.clear();
        d.playing = true;
        (d.*c.paste)(false);
        d.playing = false;
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_EQ(keysOf(), (KeyList{0, 3, 8}));

        (d.*c.paste)(false);
        EXPECT_EQ(messages.texts(), std::vector<QString>{leftOut});
        EXPECT_EQ(keysOf(), c.after);
        clipboard.fromEarlierDocument = false;
    }
}

TEST_F(ClipboardFixture, SelectAllTakesTheFiguresOfTheCurrentKey)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = frameOf({inkFigure(3, 1), inkFigure(4, 1)});
    d.layers[0].frames[5] = frameOf({});
    d.currentFrame = 0;
    d.selectAll(false);
    EXPECT_EQ(d.selectedFigures, (std::vector<int>{3, 4}));
    EXPECT_EQ(d.lastClicked, 2);
    d.currentFrame = 5;
    d.selectAll(false);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_EQ(d.lastClicked, 0);

    // A fill of the first figure picked before (as a click on it leaves the selection): Select
    // All takes the figures whole, so Delete removes them all in one step, not that fill.
    d.currentFrame = 0;
    Polyfill fill;
    fill.id = 1;
    d.layers[0].frames[0].figures[0].polyfills.push_back(fill);
    d.selectedFigures = {3};
    d.selectedPolyfill = 1;
    d.lastClicked = 2;
    d.selectAll(false);
    EXPECT_EQ(d.selectedPolyfill, -1);
    const std::size_t steps = Undo::instance().undos().size();
    d.deleteSomething(false);
    EXPECT_TRUE(d.layers[0].frames[0].figures.empty());
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
}

} // namespace
