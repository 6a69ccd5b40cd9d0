#include "director/undo/undo.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

struct UndoFixture : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    // Thumbnails are rendered by the canvas; these tests replay records without rendering, so
    // that a snapshot taken after an edit made by hand compares with one taken after a replay.
    // For the same reason there is no properties panel: its refresh after a replay follows the
    // playhead (a playhead past the last key clears the selection), which an edit made by hand
    // does not.
    UndoFixture()
    {
        rig.viewer.image = QImage();
        d.setProperties(nullptr);
    }

    // Layer 0 with keys 0, 6 and 12, one ink figure each.
    void threeKeys()
    {
        for (int key : {0, 6, 12})
            d.layers[0].frames[key] = frameOf({inkFigure(key + 1, 2)});
    }

    // Undo must give `before` back and redo `after`, each moving the one record between the
    // lists and nothing more (a replay that recorded itself would add one or clear the redo
    // list).
    void expectRoundTrip(const DirectorSnapshot& before, const DirectorSnapshot& after)
    {
        const std::size_t undos = undo.undos().size();
        const std::size_t redos = undo.redos().size();
        ASSERT_GT(undos, 0u);
        undo.undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot())) << "after undo";
        EXPECT_EQ(undo.undos().size(), undos - 1);
        EXPECT_EQ(undo.redos().size(), redos + 1);
        undo.redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSnapshot())) << "after redo";
        EXPECT_EQ(undo.undos().size(), undos);
        EXPECT_EQ(undo.redos().size(), redos);
    }

    // Whatever a test replayed, no call beyond the scene claimed to come from the user or asked
    // to be recorded.
    void TearDown() override { EXPECT_EQ(rig.replay.callsNotMarkedAsHistory(), QStringList()); }
};

// ---- the record ---------------------------------------------------------------------------------

TEST(UndoItem, DefaultsAndDeepCopies)
{
    UndoItem record;
    EXPECT_EQ(record.kind, UndoKind::None);
    EXPECT_EQ(record.fromPosition, -1);
    EXPECT_EQ(record.toPosition, -1);
    EXPECT_EQ(record.moveCount, 1);
    EXPECT_EQ(record.clipGroupId, -1);
    EXPECT_EQ(record.characterPartIndex, -1);
    EXPECT_EQ(record.sceneFxNextClipIdBefore, 1);
    EXPECT_EQ(record.layerFxNextClipIdAfter, 1);
    EXPECT_FALSE(record.includesSceneKeys || record.includesSoundClips || record.includesClipFit);
    EXPECT_EQ(record.stepPosition, UndoStepPosition::Alone);
    EXPECT_TRUE(record.storedFrames.empty());

    record.kind = UndoKind::ReplaceLayer;
    record.storedFrames.push_back(frameOf({inkFigure(1, 1)}));
    record.layer.name = QStringLiteral("L");
    QObject parent;
    record.setParent(&parent);
    UndoItem copy(record);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.kind, UndoKind::ReplaceLayer);
    EXPECT_EQ(copy.layer.name, QStringLiteral("L"));
    copy.storedFrames[0].figures[0].id = 9;
    EXPECT_EQ(record.storedFrames[0].figures[0].id, 1);
    record.setParent(nullptr);

    UndoItem& self = record;
    record = self;
    EXPECT_EQ(record.storedFrames.size(), 1u);
}

TEST(UndoItem, MovingHandsOverTheFramesAndKeepsEveryOtherField)
{
    UndoItem record;
    record.kind = UndoKind::FrameChange;
    record.frameBefore = frameOf({inkFigure(3, 5)}, 2);
    record.frameAfter = frameOf({inkFigure(4, 1)});
    record.layer.frames[7] = frameOf({inkFigure(5, 1)});
    record.layer.name = QStringLiteral("moved");
    record.stepPosition = UndoStepPosition::Middle;
    record.changedFramesBefore.push_back(Frame());

    UndoItem moved(std::move(record));
    EXPECT_EQ(moved.kind, UndoKind::FrameChange);
    ASSERT_EQ(moved.frameBefore.figures.size(), 1u);
    EXPECT_EQ(moved.frameBefore.figures[0].id, 3);
    EXPECT_EQ(moved.frameBefore.tweenType, 2);
    EXPECT_EQ(moved.frameAfter.figures[0].id, 4);
    EXPECT_EQ(moved.layer.name, QStringLiteral("moved"));
    EXPECT_EQ(moved.layer.frames.at(7).figures[0].id, 5);
    EXPECT_EQ(moved.stepPosition, UndoStepPosition::Middle);
    EXPECT_EQ(moved.changedFramesBefore.size(), 1u);

    UndoItem assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.frameBefore.figures[0].id, 3);
    EXPECT_EQ(assigned.layer.frames.size(), 1u);
}

// ---- recording ----------------------------------------------------------------------------------

TEST_F(UndoFixture, HistoryKeepsTheNewestHundredRecords)
{
    for (int i = 0; i < 101; ++i)
        undo.addNewFrameUndo(Frame(), 100 + i, 0);
    ASSERT_EQ(undo.undos().size(), 100u);
    EXPECT_EQ(undo.undos().front().frameIndex, 101);
    EXPECT_EQ(undo.undos().back().frameIndex, 200);
}

TEST_F(UndoFixture, FirstStartWinsInsideOneEdit)
{
    undo.startUndoChangeFrame(Frame(), 0, 0, 1);
    undo.startChangedFramesUndo({0}, {Frame()}, 0);
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::FrameChange);
    undo.finalizeChangedFramesUndo({Frame()});
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_TRUE(undo.isPending());
    undo.finalizeFrameChangeUndo(Frame());
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().kind, UndoKind::FrameChange);
    EXPECT_FALSE(undo.isPending());
}

// Clearing the history (a project replaced, clip editing or the character workspace entered or
// left) also drops an edit still open: its state before belongs to the context that is gone, so
// finishing it must not put a record into the new history.
TEST_F(UndoFixture, ClearingTheHistoryDropsAnOpenEdit)
{
    undo.startUndoChangeFrame(Frame(), 0, 0, 1);
    ASSERT_TRUE(undo.isPending());
    undo.clearAll();
    EXPECT_FALSE(undo.isPending());
    undo.finalizeFrameChangeUndo(Frame());
    EXPECT_TRUE(undo.undos().empty());
    // The next edit opens its own bracket as usual.
    undo.startUndoChangeFrame(Frame(), 0, 0, 1);
    undo.finalizeFrameChangeUndo(Frame());
    EXPECT_EQ(undo.undos().size(), 1u);
}

TEST_F(UndoFixture, SoundClipBracketsRecordOnlyRealChanges)
{
    undo.addNewFrameUndo(Frame(), 3, 0);
    undo.undoIt();
    ASSERT_EQ(undo.redos().size(), 1u);

    undo.startChangedSoundClipsUndo(d.soundClips);
    undo.finalizeChangedSoundClipsUndo(d.soundClips);
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(undo.redos().size(), 1u);

    undo.addChangedSoundClipsUndo(d.soundClips, d.soundClips);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(undo.redos().size(), 1u);

    // A sound finalize closes a bracket of another kind without recording it.
    undo.startUndoChangeFrame(Frame(), 0, 0, 1);
    undo.finalizeChangedSoundClipsUndo(d.soundClips);
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(undo.undos().empty());
}

TEST_F(UndoFixture, AnyNewRecordClearsRedo)
{
    undo.addNewFrameUndo(Frame(), 3, 0);
    undo.undoIt();
    EXPECT_EQ(undo.redos().size(), 1u);
    undo.addMorphRenameUndo(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(undo.redos().empty());
}

TEST_F(UndoFixture, ClipHandleRecordsNeedAClipAndAChange)
{
    const QPointF s(0.5, 0.0), e(0.5, 1.0);
    undo.addClipDefaultHandlesUndo(3, s, e, s, e);
    undo.addClipDefaultHandlesUndo(-1, s, e, QPointF(0.2, 0.0), e);
    EXPECT_TRUE(undo.undos().empty());
    undo.addClipDefaultHandlesUndo(3, s, e, QPointF(0.2, 0.0), e);
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.undos().back().includesClipFit);
    undo.addClipDefaultHandlesUndo(3, s, e, s, e, 10.0, 10.0, QPointF(), 10.0, 10.0, QPointF());
    EXPECT_TRUE(undo.undos().back().includesClipFit);
}

TEST_F(UndoFixture, NewestRecordOperations)
{
    Frame out;
    out.tweenType = 7;
    EXPECT_FALSE(undo.lastChangeIs(0, 0, &out));
    undo.startUndoChangeFrame(Frame(), 5, 1, 1);
    undo.finalizeFrameChangeUndo(frameOf({}, 3));
    EXPECT_TRUE(undo.lastChangeIs(5, 1, nullptr));
    EXPECT_TRUE(undo.lastChangeIs(5, 1, &out));
    EXPECT_EQ(out.tweenType, 3);
    EXPECT_FALSE(undo.lastChangeIs(5, 0, nullptr));
    undo.replaceLastChangeFrames(frameOf({}, 1), frameOf({}, 2));
    EXPECT_EQ(undo.undos().back().frameAfter.tweenType, 2);
    undo.finishLibraryUndo(4, {4}, {Frame()});
    EXPECT_FALSE(undo.undos().back().libraryInsert);

    recordChangedFramesUndo(undo, {0}, {Frame()}, {Frame()});
    EXPECT_FALSE(undo.lastChangeIs(0, 0, nullptr));
    undo.setLastUndoCameraAt(2, 3);
    EXPECT_EQ(undo.undos().back().fromPosition, 2);
    EXPECT_EQ(undo.undos().back().toPosition, 3);
    undo.insertFramesUndo(10, {Frame(), Frame(), Frame()}, 0, 0);
    EXPECT_EQ(undo.undos().back().storedFrameIndices, (std::vector<int>{10, 11, 12}));
}

TEST_F(UndoFixture, RecordChangedFramesUsesTheActiveLayer)
{
    d.layers.resize(3);
    d.layers[2].frames[0] = frameOf({inkFigure(1, 1)});
    d.activeLayer = 2;
    const Frame before = d.layers[2].frames[0];
    d.layers[2].frames[0].figures[0].location = QPointF(9.0, 9.0);
    recordChangedFramesUndo(undo, {0}, {before}, {d.layers[2].frames[0]});
    EXPECT_EQ(undo.undos().back().layerIndex, 2);
    undo.undoIt();
    EXPECT_EQ(d.layers[2].frames[0].figures[0].location, QPointF(0.0, 0.0));
}

// ---- faults mended ------------------------------------------------------------------------------

// A record begun in the old project must not land in the history of the new one.
TEST_F(UndoFixture, ClearingTheHistoryDropsAnOpenBracket)
{
    undo.startUndoChangeFrame(d.layers[0].frames[0], 0, 0, 1);
    d.clearProject(640, 480);
    undo.finalizeFrameChangeUndo(Frame());
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_FALSE(undo.isPending());
}

// A start that is never finalised must not swallow every later edit.
TEST_F(UndoFixture, AnAbandonedBracketDoesNotStopLaterRecording)
{
    undo.startChangedFramesUndo({0}, {Frame()}, 0); // never finalised
    QCoreApplication::processEvents();              // the edit returned to the event loop
    undo.startUndoChangeFrame(d.layers[0].frames[0], 0, 0, 1);
    undo.finalizeFrameChangeUndo(Frame());
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().kind, UndoKind::FrameChange);
}

// A slider keeps its bracket open across events while its button is held.
TEST_F(UndoFixture, ABracketHeldOpenByADragSurvivesTheEventLoop)
{
    QWidget slider;
    slider.resize(50, 20);
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    undo.startChangedFramesUndo({0}, {d.layers[0].frames[0]}, 0);
    QCoreApplication::processEvents();
    undo.startUndoChangeFrame(Frame(), 0, 0, 1); // ignored: the drag's bracket stays
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::ChangedFrames);
    QTest::mouseRelease(&slider, Qt::LeftButton);
    undo.finalizeChangedFramesUndo({d.layers[0].frames[0]});
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().kind, UndoKind::ChangedFrames);
}

// A bracket is left open across events on purpose by an edit that finishes on a release or on a
// queued call; the next start inside it must be ignored, not taken for a new edit.
TEST_F(UndoFixture, ABracketHeldOpenByAPenDragSurvivesTheEventLoop)
{
    QWidget canvas;
    canvas.resize(50, 20);
    canvas.show();
    const QPointingDevice pen(
        QStringLiteral("test pen"), 9001, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    const auto tablet = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QTabletEvent event(type, &pen, QPointF(10, 10), QPointF(10, 10), 0.5, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton, buttons);
        QCoreApplication::sendEvent(&canvas, &event);
    };
    // The pen's events are accepted by the canvas, so no mouse button is ever down.
    tablet(QEvent::TabletPress, Qt::LeftButton);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    undo.startChangedFramesUndo({0}, {d.layers[0].frames[0]}, 0);
    QCoreApplication::processEvents();
    undo.startUndoChangeFrame(Frame(), 0, 0, 1); // a later step of the same stroke
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::ChangedFrames);
    tablet(QEvent::TabletRelease, Qt::NoButton);
    undo.finalizeChangedFramesUndo({d.layers[0].frames[0]});
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().kind, UndoKind::ChangedFrames);
}

TEST_F(UndoFixture, ABracketHeldOpenByAKeySurvivesTheEventLoop)
{
    threeKeys();
    QWidget canvas;
    canvas.show();
    // A nudge: the first press opens the record, the key's repeats edit further, its release
    // finishes the record.
    QTest::keyPress(&canvas, Qt::Key_Right);
    undo.startChangedFramesUndo({6}, {d.layers[0].frames[6]}, 0);
    QCoreApplication::processEvents();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&canvas, &repeat);
    undo.startChangedFramesUndo({6}, {Frame()}, 0);
    QCoreApplication::processEvents();
    undo.startUndoChangeFrame(Frame(), 6, 0, 1);
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::ChangedFrames);
    ASSERT_EQ(undo.pendingItem().changedFramesBefore.size(), 1u);
    EXPECT_EQ(undo.pendingItem().changedFramesBefore[0].figures.size(), 1u) << "the first start";
    QTest::keyRelease(&canvas, Qt::Key_Right);
    undo.finalizeChangedFramesUndo({d.layers[0].frames[6]});
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().kind, UndoKind::ChangedFrames);
}

TEST_F(UndoFixture, ABracketFinishedByAZeroDelayTimerKeepsItsFirstStart)
{
    threeKeys();
    const Frame first = d.layers[0].frames[6];
    undo.startUndoChangeFrame(first, 6, 0, 1);
    d.layers[0].frames[6].figures[0].location = QPointF(3.0, 4.0);
    // The edit hands its finish to the event loop; the finishing code runs a nested edit that
    // starts a bracket of its own, which the open one absorbs.
    QTimer::singleShot(0, &d, [&] {
        undo.startUndoChangeFrame(d.layers[0].frames[6], 6, 0, 1);
        undo.finalizeFrameChangeUndo(d.layers[0].frames[6]);
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.isPending());
    EXPECT_EQ(undo.undos().back().frameBefore.figures.at(0).location, first.figures.at(0).location);
    EXPECT_EQ(undo.undos().back().frameAfter.figures.at(0).location, QPointF(3.0, 4.0));
}

// Once the event loop has run with nothing held, the open bracket belongs to no edit: the next
// edit's start replaces it even when that edit begins with a press, or after a held key was let
// go without finishing the record.
TEST_F(UndoFixture, ABracketLeftBehindGivesWayToTheNextEdit)
{
    QWidget canvas;
    canvas.resize(50, 20);
    canvas.show();

    undo.startChangedFramesUndo({0}, {Frame()}, 0); // never finalised
    QCoreApplication::processEvents();
    QTest::mousePress(&canvas, Qt::LeftButton);
    undo.startUndoChangeFrame(d.layers[0].frames[0], 0, 0, 1);
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::FrameChange);
    QTest::mouseRelease(&canvas, Qt::LeftButton);
    undo.finalizeFrameChangeUndo(d.layers[0].frames[0]);
    ASSERT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.undos().back().kind, UndoKind::FrameChange);

    QTest::keyPress(&canvas, Qt::Key_Left);
    undo.startChangedFramesUndo({0}, {Frame()}, 0); // the key's edit forgets to finish
    QCoreApplication::processEvents();
    undo.startUndoChangeFrame(Frame(), 0, 0, 1);
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::ChangedFrames) << "still held";
    QTest::keyRelease(&canvas, Qt::Key_Left);
    QCoreApplication::processEvents();
    undo.startUndoChangeFrame(d.layers[0].frames[0], 0, 0, 1);
    EXPECT_EQ(undo.pendingItem().kind, UndoKind::FrameChange);
}

// Records replayed against a layer list that changed meanwhile never write out of range.
TEST_F(UndoFixture, ReplayIntoAMissingLayerWritesNothing)
{
    for (int layerIndex : {3, -1}) {
        undo.clearAll();
        undo.addNewFrameUndo(Frame(), 4, layerIndex);
        undo.addUndoDeletedFrames({Frame()}, {4}, layerIndex);
        undo.addMoveFramesUndo(0, 1, 1, layerIndex);
        undo.insertFramesUndo(4, {Frame()}, layerIndex, 0);
        undo.addChangedFramesUndo({4}, {Frame()}, {Frame()}, layerIndex, -1, {}, {});
        undo.addReplaceLayerUndo({0}, {Frame()}, {0}, {Frame()}, layerIndex, {}, {}, false, {}, {},
                                 {}, {}, {}, {}, false);
        undo.startUndoChangeFrame(Frame(), 4, layerIndex, 1);
        undo.finalizeFrameChangeUndo(Frame());
        undo.addChangedLayerFxStacksUndo(layerIndex, {}, {});
        const DirectorSnapshot before = takeDirectorSnapshot();
        for (int i = 0; i < 8; ++i)
            undo.undoIt();
        EXPECT_EQ(undo.redos().size(), 8u);
        for (int i = 0; i < 8; ++i)
            undo.redo();
        EXPECT_EQ(d.layers.size(), 1u);
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot())) << layerIndex;
    }
}

// ---- undo and redo ------------------------------------------------------------------------------

TEST_F(UndoFixture, EmptyHistoryUndoDoesNothing)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    undo.undoIt();
    undo.redo();
    EXPECT_TRUE(undo.redos().empty());
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
}

TEST_F(UndoFixture, PendingFillPointsAreUndoneFirst)
{
    undo.addNewFrameUndo(Frame(), 3, 0);
    undo.undoIt();
    undo.addMorphRenameUndo(QStringLiteral("a"), QStringLiteral("b"));
    undo.undoIt();
    ASSERT_EQ(undo.redos().size(), 1u);
    d.currentTool = 5;
    d.fillPoints = {1, 2, 3};
    d.pendingFillActive = true;
    undo.addNewFrameUndo(Frame(), 7, 0);
    undo.undoIt();
    EXPECT_EQ(d.fillPoints, (std::vector<int>{1, 2}));
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_TRUE(undo.redos().empty());
}

TEST_F(UndoFixture, AStepOfSeveralRecordsIsUndoneAndRedoneWhole)
{
    threeKeys();
    const DirectorSnapshot before = takeDirectorSnapshot();
    undo.addMorphRenameUndo(QStringLiteral("x"), QStringLiteral("y")); // a step of its own
    for (int i = 0; i < 3; ++i) {
        const Frame old = d.layers[0].frames[6];
        d.layers[0].frames[6].figures[0].location += QPointF(1.0, 0.0);
        recordChangedFramesUndo(undo, {6}, {old}, {d.layers[0].frames[6]});
        undo.setUndoPosition(i == 0 ? 3 : (i == 1 ? 2 : 1));
    }
    const DirectorSnapshot after = takeDirectorSnapshot();

    undo.undoIt();
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.redos().size(), 3u);
    EXPECT_EQ(undo.redos().back().stepPosition, UndoStepPosition::First);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    undo.redo();
    EXPECT_EQ(undo.undos().size(), 4u);
    EXPECT_TRUE(undo.redos().empty());
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSnapshot()));
}

// Each record of a chained step is undone as if undo were called for it: the morph session is
// asked to commit before a record made before it opened, and resynchronised once, when the chain
// ends.
TEST_F(UndoFixture, EveryRecordOfAChainGoesThroughTheMorphCheck)
{
    undo.addMorphRenameUndo(QStringLiteral("a"), QStringLiteral("b")); // a step of its own
    for (int position : {3, 2, 1}) {
        undo.addMorphRenameUndo(QStringLiteral("c"), QStringLiteral("d"));
        undo.setUndoPosition(position);
        // The session opened when the history held three records.
        if (undo.undos().size() == 3u) {
            d.morphSessionActive = true;
            d.morphAuthoring.sessionHistorySerial = undo.historySerial();
        }
    }

    undo.undoIt();
    // The fourth record is the session's own: no commit; the third was there before the session:
    // a commit, which closes the session, so the second needs none.
    const QStringList refresh{QStringLiteral("manageStopMotionImages"),
                              QStringLiteral("manageLinkedImages")};
    EXPECT_EQ(rig.replay.calls, refresh + QStringList{QStringLiteral("commitMorphShapeEdit")} +
                                    refresh + refresh +
                                    QStringList{QStringLiteral("resyncMorphSessionAfterHistory")});
    EXPECT_FALSE(d.morphSessionActive);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(undo.redos().size(), 3u);

    // Redo has no pre-checks: no commit, one resynchronisation at the end of the chain.
    rig.replay.calls.clear();
    undo.redo();
    EXPECT_EQ(rig.replay.calls, refresh + refresh + refresh +
                                    QStringList{QStringLiteral("resyncMorphSessionAfterHistory")});
    EXPECT_EQ(undo.undos().size(), 4u);
}

TEST_F(UndoFixture, FillPointsPlacedDuringAChainStopItThere)
{
    for (int position : {3, 2, 1}) {
        undo.addMorphRenameUndo(QStringLiteral("c"), QStringLiteral("d"));
        undo.setUndoPosition(position);
    }
    d.currentTool = 5;
    d.selectedPolyfill = -1;
    // The refresh after the first record leaves two fill points pending.
    rig.replay.onCall = [&](const QString& call) {
        if (call == QStringLiteral("manageLinkedImages") && d.fillPoints.empty() &&
            undo.undos().size() == 2) {
            d.fillPoints = {4, 5};
            d.pendingFillActive = true; // gathered points belong to a polyfill being gathered
        }
    };

    undo.undoIt();
    // The second pass removes the last fill point, empties the redo list and stops.
    EXPECT_EQ(d.fillPoints, std::vector<int>{4});
    EXPECT_EQ(undo.undos().size(), 2u);
    EXPECT_TRUE(undo.redos().empty());
    EXPECT_EQ(rig.replay.count(QStringLiteral("deleteLastFillPoint history")), 1);
    EXPECT_EQ(rig.replay.count(QStringLiteral("resyncMorphSessionAfterHistory")), 0);
}

// A chain whose remaining records were lost (the history keeps only the newest hundred) ends when
// its list is empty: nothing is refreshed or resynchronised beyond the records replayed.
TEST_F(UndoFixture, AChainThatRunsOutOfRecordsJustStops)
{
    const QStringList refresh{QStringLiteral("manageStopMotionImages"),
                              QStringLiteral("manageLinkedImages")};
    for (int position : {1, 2}) {
        undo.clearAll();
        rig.replay.calls.clear();
        undo.addMorphRenameUndo(QStringLiteral("c"), QStringLiteral("d"));
        undo.setUndoPosition(position); // Last or Middle: undo looks for a record below
        undo.undoIt();
        EXPECT_EQ(undo.redos().size(), 1u) << position;
        EXPECT_EQ(rig.replay.calls, refresh) << position;
    }
    for (int position : {3, 2}) {
        undo.clearAll();
        undo.addMorphRenameUndo(QStringLiteral("c"), QStringLiteral("d"));
        undo.setUndoPosition(position); // First or Middle: redo looks for a record above
        undo.undoIt();
        ASSERT_EQ(undo.redos().size(), 1u);
        rig.replay.calls.clear();
        undo.redo();
        EXPECT_EQ(undo.undos().size(), 1u) << position;
        EXPECT_EQ(rig.replay.calls, refresh) << position;
    }
}

// The calls a replay makes outside the scene data, with their flags: the stop-motion camera
// follows the recorded frames, re-run frame edits are told not to record, and the extras renew
// the image windows and drop the morph cache.
TEST_F(UndoFixture, ReplaysCallTheOtherSubsystemsAsTheHistory)
{
    struct Case
    {
        const char* name;
        std::function<void()> record;
        QStringList onUndo;
        QStringList onRedo;
    };
    const auto camera = [](int frame) {
        return QStringList{QStringLiteral("setStopMotionCameraAt %1").arg(frame),
                           QStringLiteral("setStopMotionHostFrame %1").arg(frame),
                           QStringLiteral("setPlayheadAt %1 history").arg(frame)};
    };
    const QStringList images{
        QStringLiteral("invalidateStopMotionImageWindow"), QStringLiteral("manageStopMotionImages"),
        QStringLiteral("invalidateLinkedImageWindow"), QStringLiteral("manageLinkedImages")};
    const std::vector<Case> cases{
        {"frame change",
         [&] {
             undo.startUndoChangeFrame(d.layers[0].frames[6], 6, 0, 1);
             undo.finalizeFrameChangeUndo(d.layers[0].frames[6]);
             undo.setLastUndoCameraAt(4, 9);
         },
         camera(4), camera(9)},
        {"new key",
         [&] {
             d.layers[0].frames[20] = Frame();
             undo.addNewFrameUndo(Frame(), 20, 0);
             undo.setLastUndoCameraAt(3, 8);
         },
         camera(3), camera(8)},
        {"replaced layer",
         [&] {
             undo.addReplaceLayerUndo({0, 6, 12}, {Frame(), Frame(), Frame()}, {0}, {Frame()}, 0,
                                      {}, {}, false, {}, {}, {}, {}, {}, {}, false);
             undo.setLastUndoCameraAt(2, 7);
         },
         camera(2), camera(7)},
        // Two keys from sequence index 1 to 4: undo moves the keys now at 2 and 3 back to 1.
        {"moved keys", [&] { undo.addMoveFramesUndo(1, 4, 2, 0); },
         QStringList{QStringLiteral("moveFrames 1")}, QStringList{QStringLiteral("moveFrames 4")}},
        {"deleted keys", [&] { undo.addUndoDeletedFrames({Frame()}, {30}, 0); }, QStringList{},
         QStringList{QStringLiteral("deleteSomething history")}},
        {"image groups and clips",
         [&] {
             undo.addMorphRenameUndo(QStringLiteral("a"), QStringLiteral("b"));
             undo.addImageGroups({ImageGroup()}, {ImageGroup()});
             undo.addGroups({Group()}, {});
         },
         images + QStringList{QStringLiteral("clearMorphCache")},
         images + QStringList{QStringLiteral("clearMorphCache")}},
    };
    const QStringList refresh{QStringLiteral("manageStopMotionImages"),
                              QStringLiteral("manageLinkedImages"),
                              QStringLiteral("resyncMorphSessionAfterHistory")};
    for (const Case& c : cases) {
        undo.clearAll();
        threeKeys();
        c.record();
        rig.replay.calls.clear();
        undo.undoIt();
        EXPECT_EQ(rig.replay.calls, c.onUndo + refresh) << c.name;
        rig.replay.calls.clear();
        undo.redo();
        EXPECT_EQ(rig.replay.calls, c.onRedo + refresh) << c.name;
        EXPECT_EQ(undo.undos().size(), 1u) << c.name;
        EXPECT_TRUE(undo.redos().empty()) << c.name;
    }
}

TEST_F(UndoFixture, ARecordOnItsOwnIsUndoneAloneAboveAFinishedStep)
{
    undo.addNewFrameUndo(Frame(), 3, 0);
    undo.setUndoPosition(1);
    undo.addNewFrameUndo(Frame(), 5, 0);
    undo.undoIt();
    EXPECT_EQ(undo.undos().size(), 1u);
}

// Every change kind, recorded through Undo's own operations: undo gives the state before back,
// redo the state after.
TEST_F(UndoFixture, FrameChangeWithExtraFrames)
{
    threeKeys();
    d.playhead = d.currentFrame = 6;
    const DirectorSnapshot before = takeDirectorSnapshot();
    undo.startUndoChangeFrame(d.layers[0].frames[6], 6, 0, 1);
    const Frame extraBefore = d.layers[0].frames[12];
    d.layers[0].frames[6].figures[0].location = QPointF(5.0, 5.0);
    d.layers[0].frames[12].figures[0].scale = 3.0;
    undo.appendExtraChangedFramesToPending({12}, {extraBefore}, {d.layers[0].frames[12]});
    undo.finalizeFrameChangeUndo(d.layers[0].frames[6]);
    expectRoundTrip(before, takeDirectorSnapshot());
}

TEST_F(UndoFixture, FrameChangeSyncsTheStopMotionCamera)
{
    threeKeys();
    undo.startUndoChangeFrame(d.layers[0].frames[6], 6, 0, 1);
    undo.finalizeFrameChangeUndo(d.layers[0].frames[6]);
    undo.setLastUndoCameraAt(4, 9);
    undo.undoIt();
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 4);
    EXPECT_EQ(StopMotionHost::instance().currentFrame, 4);
    EXPECT_EQ(d.playhead, 4);
    undo.redo();
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 9);
    EXPECT_EQ(StopMotionHost::instance().currentFrame, 9);
    EXPECT_EQ(d.playhead, 9);
}

TEST_F(UndoFixture, DeletedFrames)
{
    threeKeys();
    d.selectedFrames = {6, 12};
    d.playhead = d.currentFrame = 6;
    d.lastClicked = 1;
    const DirectorSnapshot before = takeDirectorSnapshot();
    const std::vector<Frame> removed{d.layers[0].frames[6], d.layers[0].frames[12]};
    d.deleteSomething(false);
    undo.addUndoDeletedFrames(removed, {6, 12}, 0);
    const DirectorSnapshot after = takeDirectorSnapshot();
    const int sizes = rig.frameViewer.updateSizeCount;
    expectRoundTrip(before, after);
    // Undo resizes the strip once, and the redone deletion once more as it closes.
    EXPECT_EQ(rig.frameViewer.updateSizeCount, sizes + 2);
}

TEST_F(UndoFixture, NewFrameUndoPicksTheKeyBefore)
{
    struct Case
    {
        std::vector<int> keys;
        int expected;
    };
    for (const Case& c : {Case{{0, 6, 12}, 6}, Case{{12, 20}, 20}, Case{{12}, 0}}) {
        undo.clearAll();
        d.layers[0].frames.clear();
        for (int key : c.keys)
            d.layers[0].frames[key] = frameOf({inkFigure(key + 1, 1)});
        const Frame added = d.layers[0].frames[12];
        d.playhead = 12; // a new key is made at the playhead
        undo.addNewFrameUndo(added, 12, 0);
        undo.undoIt();
        EXPECT_EQ(d.currentFrame, c.expected);
        EXPECT_EQ(d.selectedFrames, std::vector<int>{c.expected});
        EXPECT_FALSE(d.layers[0].frames.count(12));
        undo.redo();
        EXPECT_TRUE(d.layers[0].frames.count(12));
        EXPECT_EQ(d.currentFrame, 12);
        EXPECT_EQ(d.selectedFrames, std::vector<int>{12});
        EXPECT_FALSE(rig.frameViewer.shownFrames.empty());
    }
}

TEST_F(UndoFixture, MoveFramesSelectsTheMovedKeysAndMovesThemBack)
{
    for (int key = 0; key < 6; ++key)
        d.layers[0].frames[key * 2] = frameOf({inkFigure(key + 1, 1)});
    d.selectedFrames = {2, 4}; // sequence indexes 1 and 2
    // The move makes the last moved key current, and a replay takes the current key from the
    // playhead: both agree with the playhead on that key.
    d.playhead = d.currentFrame = 6;
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.moveFrames(4, false);
    undo.addMoveFramesUndo(1, 4, 2, 0);
    const DirectorSnapshot after = takeDirectorSnapshot();
    EXPECT_EQ(d.layers[0].frames.at(2).figures[0].id, 4);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{4, 6}));
    expectRoundTrip(before, after);
}

TEST_F(UndoFixture, InsertFrames)
{
    threeKeys();
    const DirectorSnapshot before = takeDirectorSnapshot();
    const std::vector<Frame> inserted{frameOf({inkFigure(40, 1)}), frameOf({inkFigure(41, 1)})};
    d.layers[0].frames[20] = inserted[0];
    d.layers[0].frames[21] = inserted[1];
    undo.insertFramesUndo(20, inserted, 0, 0);
    const DirectorSnapshot after = takeDirectorSnapshot();
    expectRoundTrip(before, after);
}

TEST_F(UndoFixture, MoveSoundOrCamera)
{
    CameraKeyframe camera;
    camera.scale = 2.0;
    d.sceneKeys.cameraKeys[3] = camera;
    const DirectorSnapshot before = takeDirectorSnapshot();
    const auto sourceBefore = d.sceneKeys.snapshotAt(3);
    const auto targetBefore = d.sceneKeys.snapshotAt(8);
    d.sceneKeys.copyCameraTo(3, 8);
    d.sceneKeys.eraseCameraAt(3);
    undo.addMoveSoundOrCameraUndo(sourceBefore, targetBefore, d.sceneKeys.snapshotAt(3),
                                  d.sceneKeys.snapshotAt(8), 3, 8);
    expectRoundTrip(before, takeDirectorSnapshot());
}

TEST_F(UndoFixture, ChangedFramesOfACharacterPartAndALibraryInsert)
{
    threeKeys();
    Character character;
    character.id = 1;
    character.parts.resize(2);
    d.characters.push_back(character);
    d.activeCharacterId = 1;
    // The insert is made at key 6; the undo puts the playhead back there, which selects that
    // key: start from that state.
    d.setPlayheadAt(6, true, false);
    const DirectorSnapshot before = takeDirectorSnapshot();
    const Frame oldKey = d.layers[0].frames[6];
    d.layers[0].frames[6].figures.push_back(inkFigure(50, 3));
    d.characters[0].parts[1].offset = QPointF(7.0, -2.0);
    undo.addChangedFramesUndo({6}, {oldKey}, {d.layers[0].frames[6]}, 0, 1, QPointF(0.0, 0.0),
                              QPointF(7.0, -2.0));
    d.layers[0].frames[30] = frameOf({inkFigure(60, 1)});
    undo.finishLibraryUndo(6, {30}, {d.layers[0].frames[30]});
    ASSERT_TRUE(undo.undos().back().libraryInsert);
    d.setPlayheadAt(6, true, false);
    const DirectorSnapshot after = takeDirectorSnapshot();
    // The person has moved on before undoing, and the canvas has drawn the inserted key's
    // thumbnail: the undo takes both back to the insert.
    d.thumbnails[30] = QPixmap(4, 4);
    d.setPlayheadAt(20, true, false);
    undo.undoIt();
    EXPECT_FALSE(d.layers[0].frames.count(30));
    EXPECT_FALSE(d.thumbnails.count(30));
    EXPECT_EQ(d.playhead, 6);
    EXPECT_EQ(d.currentFrame, 6);
    EXPECT_EQ(d.displayFrame, 6);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    d.setPlayheadAt(25, true, false);
    undo.redo();
    EXPECT_EQ(d.playhead, 6);
    EXPECT_EQ(d.displayFrame, 6);
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSnapshot()));
}

TEST_F(UndoFixture, PropKeyframesWithSceneEffectClips)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    const auto keysBefore = d.sceneKeys.snapshotAt(4);
    const std::vector<FxClip> clipsBefore = d.sceneKeys.sceneFxClips;
    WindKeyframe wind;
    wind.strength = 3.0;
    d.sceneKeys.windKeys[4] = wind;
    d.sceneKeys.sceneFxClips.emplace_back();
    d.sceneKeys.nextSceneFxClipId = 2;
    undo.addChangedPropKeyframesUndo({4}, {keysBefore}, {d.sceneKeys.snapshotAt(4)}, clipsBefore, 1,
                                     d.sceneKeys.sceneFxClips, 2);
    expectRoundTrip(before, takeDirectorSnapshot());
}

TEST_F(UndoFixture, PropKeyframesThroughABracket)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    undo.startChangedPropKeyframesUndo({2}, {d.sceneKeys.snapshotAt(2)});
    d.sceneKeys.physicsStartMarkers.insert(2);
    undo.finalizeChangedPropKeyframesUndo({d.sceneKeys.snapshotAt(2)});
    expectRoundTrip(before, takeDirectorSnapshot());
}

TEST_F(UndoFixture, TimelineMarkers)
{
    d.timelineMarkers[5] = TimelineMarker{QColor(Qt::red)};
    d.checkHasMarkers();
    const DirectorSnapshot before = takeDirectorSnapshot();
    const std::vector<std::optional<TimelineMarker>> was{std::nullopt, TimelineMarker{Qt::red}};
    d.timelineMarkers[2] = TimelineMarker{QColor(Qt::blue)};
    d.timelineMarkers.erase(5);
    d.checkHasMarkers();
    undo.addChangedTimelineMarkersUndo({2, 5}, was,
                                       {TimelineMarker{QColor(Qt::blue)}, std::nullopt});
    const DirectorSnapshot after = takeDirectorSnapshot();
    undo.undoIt();
    EXPECT_FALSE(d.timelineMarkers.count(2));
    EXPECT_EQ(d.timelineMarkers.at(5).color, QColor(Qt::red));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    undo.redo();
    EXPECT_EQ(d.timelineMarkers.at(2).color, QColor(Qt::blue));
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSnapshot()));
}

TEST_F(UndoFixture, ReplaceLayerWithSceneKeysAndSound)
{
    threeKeys();
    d.thumbnails[0] = QPixmap(2, 2);
    d.thumbnails[0].fill(Qt::green);
    d.ensureDefaultPropKeyframe();
    const DirectorSnapshot before = takeDirectorSnapshot();
    std::vector<int> keysBefore;
    std::vector<Frame> framesBefore;
    for (const auto& [key, frame] : d.layers[0].frames) {
        keysBefore.push_back(key);
        framesBefore.push_back(frame);
    }
    const PropKeyframeStore sceneBefore = d.sceneKeys;
    const auto markersBefore = d.timelineMarkers;
    const auto thumbsBefore = d.thumbnails;
    const SoundClipStore soundBefore = d.soundClips;

    d.layers[0].frames.clear();
    d.layers[0].frames[0] = frameOf({inkFigure(77, 4)});
    d.layers[0].frames[3] = frameOf({});
    d.sceneKeys.eraseCameraAt(0);
    d.timelineMarkers[1] = TimelineMarker();
    d.thumbnails.clear();
    d.soundClips.insert(0, SoundKeyframe());
    undo.addReplaceLayerUndo(keysBefore, framesBefore, {0, 3},
                             {d.layers[0].frames[0], d.layers[0].frames[3]}, 0, sceneBefore,
                             d.sceneKeys, true, markersBefore, d.timelineMarkers, thumbsBefore,
                             d.thumbnails, soundBefore, d.soundClips, true);
    const DirectorSnapshot after = takeDirectorSnapshot();
    expectRoundTrip(before, after);
    EXPECT_GE(rig.frameViewer.updateSizeCount, 2);
}

TEST_F(UndoFixture, DeleteLayerRestoresItAndItsActiveLayer)
{
    d.layers.resize(3);
    d.layers[1].name = QStringLiteral("Middle");
    d.activeLayer = 2;
    const DirectorSnapshot before = takeDirectorSnapshot();
    const Layer removed = d.layers[1];
    d.layers.erase(d.layers.begin() + 1);
    d.activeLayer = 1;
    undo.addDeleteLayerUndo(removed, 1, 2);
    const DirectorSnapshot after = takeDirectorSnapshot();
    const int onions = rig.viewer.count("invalidateOnions");
    expectRoundTrip(before, after);
    EXPECT_EQ(rig.viewer.count("invalidateOnions"), onions + 2);
    EXPECT_GE(rig.timeline.refreshCount, 2);

    // Redo when the layer index no longer exists: the record moves, the layers stay.
    undo.undoIt();
    d.layers.resize(1);
    d.activeLayer = 0;
    undo.redo();
    EXPECT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(undo.undos().size(), 1u);
}

TEST_F(UndoFixture, MoveLayer)
{
    d.layers.resize(3);
    for (int i = 0; i < 3; ++i)
        d.layers[i].name = QString::number(i);
    d.activeLayer = 0;
    const DirectorSnapshot before = takeDirectorSnapshot();
    Layer moved = d.layers[0];
    d.layers.erase(d.layers.begin());
    d.layers.insert(d.layers.begin() + 2, moved);
    // The active layer went with the move, as Move Layer leaves it; the redo makes it so again.
    d.activeLayer = 2;
    undo.addMoveLayerUndo(0, 2, 0);
    const DirectorSnapshot after = takeDirectorSnapshot();
    expectRoundTrip(before, after);
}

TEST_F(UndoFixture, DuplicateLayer)
{
    threeKeys();
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.layers.insert(d.layers.begin() + 1, d.layers[0]);
    d.activeLayer = 1;
    undo.addDuplicateLayerUndo(d.layers[1], 1);
    const DirectorSnapshot after = takeDirectorSnapshot();
    undo.undoIt();
    EXPECT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSnapshot()));
}

TEST_F(UndoFixture, LayerEffectStacksThroughABracket)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    undo.startChangedLayerFxStacksUndo(0, d.layers[0].layerFxKeyframes);
    LayerFxKeyframe key;
    key.stackOpacity = 0.5;
    key.fxStack.emplace_back();
    d.layers[0].layerFxKeyframes[3] = key;
    d.layers[0].fxClips.emplace_back();
    d.layers[0].nextFxClipId = 2;
    undo.finalizeChangedLayerFxStacksUndo(d.layers[0].layerFxKeyframes);
    ASSERT_TRUE(undo.undos().back().includesLayerFxClips);
    expectRoundTrip(before, takeDirectorSnapshot());
}

TEST_F(UndoFixture, MorphRenameRenamesTheChannelBackAndForth)
{
    MorphChannel channel;
    channel.name = QStringLiteral("smile");
    d.layers[0].frames[0].morphChannels.push_back(channel);
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.redoMorphChannelRename(QStringLiteral("smile"), QStringLiteral("grin"));
    undo.addMorphRenameUndo(QStringLiteral("smile"), QStringLiteral("grin"));
    const DirectorSnapshot after = takeDirectorSnapshot();
    EXPECT_EQ(d.layers[0].frames[0].morphChannels[0].name, QStringLiteral("grin"));
    expectRoundTrip(before, after);
}

TEST_F(UndoFixture, ClipDefaultHandlesAndFit)
{
    Group clip;
    clip.id = 4;
    d.groups.push_back(clip);
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.setClipFit(4, 30.0, 12.0, QPointF(2.0, 3.0));
    d.setClipDefaultHandles(4, QPointF(0.1, 0.0), QPointF(0.9, 1.0));
    undo.addClipDefaultHandlesUndo(4, clip.handleStart, clip.handleEnd, QPointF(0.1, 0.0),
                                   QPointF(0.9, 1.0), 10.0, 10.0, QPointF(0.0, 0.0), 30.0, 12.0,
                                   QPointF(2.0, 3.0));
    const DirectorSnapshot after = takeDirectorSnapshot();
    d.sceneModified = false;
    expectRoundTrip(before, after);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(UndoFixture, SoundClipsRestoreTheClipsAndTheNextId)
{
    d.soundClips.insert(0, SoundKeyframe());
    const DirectorSnapshot before = takeDirectorSnapshot();
    undo.startChangedSoundClipsUndo(d.soundClips);
    SoundKeyframe sound;
    sound.label = QStringLiteral("voice");
    d.soundClips.insert(12, sound);
    undo.finalizeChangedSoundClipsUndo(d.soundClips);
    const DirectorSnapshot after = takeDirectorSnapshot();
    undo.undoIt();
    EXPECT_EQ(d.soundClips.nextId, 2);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    undo.redo();
    EXPECT_EQ(d.soundClips.nextId, 3);
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSnapshot()));
}

TEST_F(UndoFixture, ImageGroupAndClipExtrasTravelWithTheRecord)
{
    ImageGroup group;
    group.GroupId = 3;
    d.imageGroups.push_back(group);
    const DirectorSnapshot before = takeDirectorSnapshot();
    const auto groupsBefore = d.imageGroups;
    const auto clipsBefore = d.groups;
    ImageGroup added;
    added.GroupId = 8;
    d.imageGroups.push_back(added);
    Group clip;
    clip.id = 2;
    d.groups.push_back(clip);
    undo.addChangedTimelineMarkersUndo({1}, {std::nullopt}, {std::nullopt});
    undo.addImageGroups(groupsBefore, d.imageGroups);
    undo.addGroups(clipsBefore, d.groups);
    expectRoundTrip(before, takeDirectorSnapshot());
}

// The first picture group and the first clip of a scene: the record's "before" lists are empty,
// and undoing must still take the new ones away, redoing bring them back.
TEST_F(UndoFixture, UndoingTheFirstImageGroupAndClipLeavesNone)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    ImageGroup added;
    added.GroupId = 1;
    d.imageGroups.push_back(added);
    Group clip;
    clip.id = 1;
    d.groups.push_back(clip);
    undo.addChangedTimelineMarkersUndo({1}, {std::nullopt}, {std::nullopt});
    undo.addImageGroups({}, d.imageGroups);
    undo.addGroups({}, d.groups);
    expectRoundTrip(before, takeDirectorSnapshot());
    undo.undoIt();
    EXPECT_TRUE(d.imageGroups.empty());
    EXPECT_TRUE(d.groups.empty());
}

} // namespace
