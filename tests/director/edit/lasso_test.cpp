// The lasso, linked segments, Esc, the double-click actions, the segment queries, and the right
// button with the canvas context menu.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "seams/recording_user_messages.h"
#include "tools/tool.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

namespace {

Segment lassoBone(int id, int parent, const QPointF& vector)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.setLengthAndAngle();
    return bone;
}

// A chain of three 20-unit segments to the right of `at`: tips at +20, +40, +60.
Figure lassoChain(int id, const QPointF& at)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    figure.addSegment(lassoBone(1, -1, {20, 0}));
    figure.addSegment(lassoBone(2, 1, {20, 0}));
    figure.addSegment(lassoBone(3, 2, {20, 0}));
    return figure;
}

std::vector<QPointF> square(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

class LassoAndLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Clipboard::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        d = &Director::instance();
        Utilities::instance().host = d;
        rig = std::make_unique<vktest::DirectorRig>(true);
        d->selectedFrames = {0};
        d->setActiveTool(0);
        d->toolModifiersOverride = ToolModifiers{};
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        d->librarySearch = nullptr;
        rig.reset();
    }

    Frame& key(int k) { return d->layers[std::size_t(d->activeLayer)].frames[k]; }
    void setFigures(const std::vector<Figure>& figures, int k = 0)
    {
        key(k).figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
    }
    const Figure& figure(int id, int k = 0) { return *key(k).findFigure(id); }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
    // The context menu's command ids in order, separators left out; empty when none was shown.
    QStringList menuAt(const QPointF& point, bool* shown = nullptr)
    {
        QStringList ids;
        bool wasShown = false;
        d->showCanvasContextMenu = [&](const std::vector<CanvasMenuEntry>& entries, const QPoint&) {
            wasShown = true;
            for (const CanvasMenuEntry& e : entries)
                if (e.kind == CanvasMenuEntry::Command)
                    ids << e.commandId;
                else if (e.kind == CanvasMenuEntry::MorphFromFrames)
                    ids << QStringLiteral("<morph>");
        };
        d->handleContextClick(point, QPointF(300.7, 200.2));
        d->showCanvasContextMenu = nullptr;
        if (shown)
            *shown = wasShown;
        return ids;
    }

    Director* d = nullptr;
    std::unique_ptr<vktest::DirectorRig> rig;
};

// ---- lasso -------------------------------------------------------------------------------------

TEST_F(LassoAndLinks, FigureLassoSelectsByLocationAndReplacesTheSelection)
{
    setFigures({lassoChain(1, {0, 0}), lassoChain(2, {100, 0}), lassoChain(3, {200, 0})});
    d->selectedFigures = {3};
    // Most of figure 1's bones lie inside, but not its location.
    d->freehandSelect(square(5, -10, 150, 10), true);
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{2}));
    EXPECT_EQ(d->lastClicked, 2);
    EXPECT_FALSE(d->mousePressed);
    EXPECT_EQ(d->pressPoint, QPointF(-1, -1));

    // One point changes nothing; two points enclose nothing but clear the selection.
    d->freehandSelect({{100, 0}}, true);
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{2}));
    d->freehandSelect({{90, 0}, {110, 0}}, true);
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(d->lastClicked, 0);
}

TEST_F(LassoAndLinks, ALassoThatPutsAnotherFigureFirstForgetsThePartsPickedInTheFirst)
{
    // The picked polyfill, the active drawing stroke and the edit anchor name parts of the first
    // selected figure by per-figure ids: a lasso that keeps figure 2 first keeps them, one that
    // puts figure 1 first, or selects no figure, forgets them all; left over with no figure
    // selected (the figure they named was deleted), they name none of those the lasso takes.
    struct Case
    {
        const char* name;
        std::vector<int> before;
        std::vector<QPointF> lasso;
        bool figures;
        bool kept;
    } cases[] = {
        {"figures 2 and 3, 2 first", {2}, square(90, -10, 210, 10), true, true},
        {"figures 1 and 2, 1 first", {2}, square(-10, -10, 110, 10), true, false},
        {"the segments of figure 2", {2}, square(110, -5, 150, 5), false, false},
        {"figures 2 and 3, none before", {}, square(90, -10, 210, 10), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFigures({lassoChain(1, {0, 0}), lassoChain(2, {100, 0}), lassoChain(3, {200, 0})});
        d->selectedFigures = c.before;
        d->selectedPolyfill = 1;
        d->activeDrawingStrokeIndex = 0;
        d->activeInkSegmentId = 1;
        d->drawingStrokeEditTarget = DrawingStrokeEditTarget{1, 0, -1, 0, 0};
        d->freehandSelect(c.lasso, c.figures);
        EXPECT_EQ(d->selectedPolyfill, c.kept ? 1 : -1);
        EXPECT_EQ(d->activeDrawingStrokeIndex, c.kept ? 0 : -1);
        EXPECT_EQ(d->activeInkSegmentId, c.kept ? 1 : -1);
        EXPECT_EQ(d->drawingStrokeEditTarget.isValid(), c.kept);
    }
}

TEST_F(LassoAndLinks, SegmentLassoTakesTipsOnlyByTheOddEvenRule)
{
    setFigures({lassoChain(1, {0, 0})});
    d->selectedFigures = {1};
    // Around the tips at 20 and 40 and the root point at 0? The box starts at 10: no root.
    d->freehandSelect(square(10, -5, 45, 5), false);
    EXPECT_EQ(d->selectedSegments, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(d->lastClicked, 2);

    // A square traced with a second, smaller square inside it in the same direction: the inner
    // one is enclosed twice, which the odd-even rule counts as outside.
    d->freehandSelect({{10, -20},
                       {70, -20},
                       {70, 20},
                       {10, 20},
                       {10, -20},
                       {30, -5},
                       {50, -5},
                       {50, 5},
                       {30, 5},
                       {30, -5}},
                      false);
    EXPECT_EQ(d->selectedSegments, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}}));
}

// ---- links -------------------------------------------------------------------------------------

TEST_F(LassoAndLinks, LinkingMakesOneGroupPerFigureWithTwoOrMoreSegments)
{
    setFigures({lassoChain(1, {0, 0}), lassoChain(2, {0, 100})});
    QSignalSpy messages(d, &Director::transientStatusMessage);
    d->selectedSegments = {{1, 3}, {2, 1}, {1, 1}};
    d->linkSelectedTips();
    EXPECT_EQ(figure(1).coMoveGroups, (std::vector<std::vector<int>>{{1, 3}}));
    EXPECT_TRUE(figure(2).coMoveGroups.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(),
              QStringLiteral("Segments linked — drag one to move both (Esc to unlink)."));
    EXPECT_EQ(undoCount(), 1u);

    // The same pair again: no second group and no undo step.
    d->linkSelectedTips();
    EXPECT_EQ(figure(1).coMoveGroups.size(), 1u);
    EXPECT_EQ(undoCount(), 1u);

    // 2 and 3 take 3 out of {1, 3}, which falls below two members and goes.
    d->selectedSegments = {{1, 2}, {1, 3}};
    d->linkSelectedTips();
    EXPECT_EQ(figure(1).coMoveGroups, (std::vector<std::vector<int>>{{2, 3}}));

    Undo::instance().undoIt();
    EXPECT_EQ(figure(1).coMoveGroups, (std::vector<std::vector<int>>{{1, 3}}));

    messages.clear();
    d->selectedSegments = {{1, 1}, {2, 2}};
    d->linkSelectedTips();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(),
              QStringLiteral("Select 2 or more segments on the same figure (Ctrl/Cmd-drag), then "
                             "Link Segments."));
}

// Tips taken with the segment lasso and linked; Link again on the same tips changes nothing, and
// says they are linked already rather than claiming a link it did not make.
TEST_F(LassoAndLinks, LinkOnTipsAlreadyLinkedSaysSoAndChangesNothing)
{
    setFigures({lassoChain(1, {0, 0})});
    d->selectedFigures = {1};
    d->freehandSelect(square(10, -5, 45, 5), false);
    ASSERT_EQ(d->selectedSegments, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    QSignalSpy messages(d, &Director::transientStatusMessage);
    d->linkSelectedTips();
    EXPECT_EQ(figure(1).coMoveGroups, (std::vector<std::vector<int>>{{1, 2}}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.takeFirst().first().toString(),
              QStringLiteral("Segments linked — drag one to move both (Esc to unlink)."));
    ASSERT_EQ(undoCount(), 1u);

    d->sceneModified = false;
    d->linkSelectedTips();
    EXPECT_EQ(figure(1).coMoveGroups, (std::vector<std::vector<int>>{{1, 2}}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(),
              QStringLiteral("These segments are already linked."));
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_FALSE(d->sceneModified);
}

// With no keyframe selected (a stop-motion rebuild or the playhead past the layer's keys leave
// none), links are made and removed in the current keyframe.
TEST_F(LassoAndLinks, WithNoKeySelectedLinkAndUnlinkWorkOnTheCurrentKey)
{
    setFigures({lassoChain(1, {0, 0})}, 0);
    setFigures({lassoChain(1, {0, 0})}, 6);
    d->currentFrame = 6;
    d->selectedFrames.clear();
    d->selectedFigures = {1};
    d->selectedSegments = {{1, 1}, {1, 2}};
    d->linkSelectedTips();
    EXPECT_EQ(figure(1, 6).coMoveGroups, (std::vector<std::vector<int>>{{1, 2}}));
    EXPECT_TRUE(figure(1, 0).coMoveGroups.empty());
    EXPECT_EQ(undoCount(), 1u);

    QSignalSpy messages(d, &Director::transientStatusMessage);
    d->unlinkSelectedTips();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(), QStringLiteral("Segments unlinked."));
    EXPECT_TRUE(figure(1, 6).coMoveGroups.empty());
    EXPECT_EQ(undoCount(), 2u);
}

TEST_F(LassoAndLinks, UnlinkRemovesWholeGroupsInEverySelectedKey)
{
    Figure linked = lassoChain(1, {0, 0});
    linked.addCoMoveGroup({1, 3});
    setFigures({linked}, 0);
    setFigures({linked}, 6);
    d->selectedFrames = {0, 6};
    QSignalSpy messages(d, &Director::transientStatusMessage);
    d->unlinkSelectedTips();
    EXPECT_EQ(messages.takeFirst().first().toString(),
              QStringLiteral("No linked segments in the current selection."));
    d->selectedSegments = {{1, 3}};
    d->unlinkSelectedTips();
    EXPECT_EQ(messages.takeFirst().first().toString(), QStringLiteral("Segments unlinked."));
    EXPECT_TRUE(figure(1, 0).coMoveGroups.empty());
    EXPECT_TRUE(figure(1, 6).coMoveGroups.empty());
    ASSERT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(figure(1, 6).coMoveGroups.size(), 1u);
}

TEST_F(LassoAndLinks, LinkedSegmentsMoveTogetherUnlessSoloRotating)
{
    Figure linked = lassoChain(1, {0, 0});
    linked.addSegment(lassoBone(4, -1, {0, 30}));
    linked.addCoMoveGroup({3, 4});
    setFigures({linked});
    EXPECT_EQ(d->resolveCoMoveSegmentIds(figure(1), 3, false), (std::vector<int>{3, 4}));
    EXPECT_TRUE(d->resolveCoMoveSegmentIds(figure(1), 3, true).empty());
    EXPECT_TRUE(d->resolveCoMoveSegmentIds(figure(1), 2, false).empty());
    // A nudge of one moves the other's tip by the same amount.
    d->selectedFigures = {1};
    d->selectedSegment = 3;
    const QPointF other = d->getSegmentLocation(0, 1, 4);
    d->slideSmallDown(false);
    EXPECT_NEAR(d->getSegmentLocation(0, 1, 4).y(), other.y() + 1.0, 1e-9);
}

// A Shift+Alt drag turns a linked segment alone; once released, a nudge carries its partner
// again. The bar's Solo Rotate mode keeps the partner still for a nudge too.
TEST_F(LassoAndLinks, SoloRotateHoldsOnlyForItsDragOrWhileTheModeIsOn)
{
    Figure linked = lassoChain(1, {0, 0});
    linked.addSegment(lassoBone(4, -1, {0, 30}));
    linked.addCoMoveGroup({3, 4});
    setFigures({linked});
    d->setActiveTool(0);
    const QPointF partner = d->getSegmentLocation(0, 1, 4);
    ASSERT_EQ(partner, QPointF(0, 30));

    // Shift+Alt drag of segment 3's tip at (60, 0).
    d->handleMouseClick({60, 0}, false, false, false, false, false, true, false, false, false);
    ASSERT_EQ(d->selectedSegment, 3);
    d->handleMouseMove({60, 10}, false, false, true, false, false);
    d->handleMouseMove({58, 20}, false, false, true, false, false);
    d->handleMouseRelease({58, 20}, false, false, false, false);
    EXPECT_EQ(d->getSegmentLocation(0, 1, 4), partner) << "turned alone";

    d->selectedFigures = {1};
    d->selectedSegment = 3;
    d->slideSmallDown(false);
    EXPECT_NEAR(d->getSegmentLocation(0, 1, 4).y(), partner.y() + 1.0, 1e-9)
        << "the nudge after the drag carries the partner";

    d->topBarMoveDragModeChanged(2); // Solo Rotate
    const QPointF moved = d->getSegmentLocation(0, 1, 4);
    d->slideSmallDown(false);
    EXPECT_EQ(d->getSegmentLocation(0, 1, 4), moved) << "Solo Rotate moves the segment alone";
    d->topBarMoveDragModeChanged(0);
}

// ---- Esc ---------------------------------------------------------------------------------------

class RecordingLibrarySearch : public LibrarySearchLink
{
public:
    int clears = 0;
    void clearSearch() override { ++clears; }
};

TEST_F(LassoAndLinks, EscUnlinksThenTurnsLiveDynamicsOffInThatOrder)
{
    Figure linked = lassoChain(1, {0, 0});
    linked.addCoMoveGroup({1, 2});
    setFigures({linked});
    d->selectedFigures = {1};
    d->selectedSegment = 2;
    d->setLiveDynamicsEnabled(true);
    RecordingLibrarySearch search;
    d->librarySearch = &search;
    QSignalSpy messages(d, &Director::transientStatusMessage);
    d->cancel(false);
    EXPECT_TRUE(figure(1).coMoveGroups.empty());
    EXPECT_FALSE(d->liveDynamicsActive);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.at(0).first().toString(), QStringLiteral("Segments unlinked."));
    EXPECT_EQ(messages.at(1).first().toString(), QStringLiteral("Live dynamics preview off."));
    EXPECT_EQ(search.clears, 1);
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(LassoAndLinks, EscDropsPolyfillPointsAndEndsTwoStepModes)
{
    d->setActiveTool(5);
    d->pendingFillActive = true;
    d->fillPoints = {1, 2, 3};
    d->attachFigureMode = true;
    d->attachSourceFigureId = 4;
    d->joinFiguresMode = true;
    d->joinSourceFigureId = 5;
    const int repaints = rig->viewer.count(QStringLiteral("repaint"));
    d->cancel(false);
    EXPECT_FALSE(d->pendingFillActive);
    EXPECT_TRUE(d->fillPoints.empty());
    EXPECT_FALSE(d->attachFigureMode);
    EXPECT_EQ(d->attachSourceFigureId, -1);
    EXPECT_FALSE(d->joinFiguresMode);
    EXPECT_EQ(d->joinSourceFigureId, -1);
    EXPECT_GT(rig->viewer.count(QStringLiteral("repaint")), repaints);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(Undo::instance().isPending());
}

// ---- double-click and segment queries -----------------------------------------------------------

TEST_F(LassoAndLinks, DoubleClickOnAMiddleHandleStraightensEverySelectedKey)
{
    Figure bent = lassoChain(1, {0, 0});
    bent.segments[1].bendy = true;
    bent.segments[1].curve = 7.0;
    setFigures({bent}, 0);
    setFigures({bent}, 2);
    d->selectedFrames = {0, 2};
    d->selectedFigures = {1};
    d->selectedSegment = 2;
    d->middlePointDrag = true;
    EXPECT_TRUE(d->resetBendIfMiddleHandleDoubleClick());
    EXPECT_EQ(figure(1, 0).getSegment(2).curve, 0.0);
    EXPECT_EQ(figure(1, 2).getSegment(2).curve, 0.0);
    EXPECT_TRUE(figure(1, 2).getSegment(2).bendy);
    EXPECT_EQ(undoCount(), 1u);

    // Already straight: handled, but nothing is recorded.
    EXPECT_TRUE(d->resetBendIfMiddleHandleDoubleClick());
    EXPECT_EQ(undoCount(), 1u);

    // No selected keys: not a middle-handle double-click.
    d->selectedFrames.clear();
    EXPECT_FALSE(d->resetBendIfMiddleHandleDoubleClick());
}

TEST_F(LassoAndLinks, DoubleClickOnASegmentSelectsItsBranch)
{
    Figure chain = lassoChain(1, {0, 0});
    chain.addSegment(lassoBone(4, 2, {0, 10}));
    setFigures({chain});
    d->selectedFigures = {1};
    d->selectedSegment = 2;
    d->playing = true;
    EXPECT_FALSE(d->selectActiveSegmentBranch());
    d->playing = false;
    EXPECT_TRUE(d->selectActiveSegmentBranch());
    EXPECT_EQ(d->selectedSegments, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}}));
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(d->selectedSegment, 2);
    EXPECT_EQ(d->lastClicked, 3);
}

TEST_F(LassoAndLinks, SegmentQueriesReportMissingPartsWithoutCreatingFrames)
{
    Figure pictures = lassoChain(1, {0, 0});
    pictures.segments[1].bendy = true;
    pictures.segments[1].imageGroupId = 3;
    pictures.segments[2].imageGroupId = 3;
    Figure clip = lassoChain(2, {0, 50});
    clip.segments[0].segGroupId = 8;
    setFigures({pictures, clip});
    EXPECT_EQ(d->getSegmentType(0, 1, 1), 0);
    EXPECT_EQ(d->getSegmentType(0, 1, 2), 2);
    EXPECT_EQ(d->getSegmentType(0, 1, 3), 3);
    EXPECT_EQ(d->getSegmentType(0, 2, 2), -1);
    EXPECT_EQ(d->getSegmentType(0, 1, 9), -1);
    EXPECT_EQ(d->getSegmentLocation(0, 1, 2), QPointF(40, 0));
    const std::size_t keys = d->layers[0].frames.size();
    EXPECT_EQ(d->getSegmentLocation(5, 1, 2), QPointF(-1, -1));
    EXPECT_EQ(d->getSegmentType(5, 1, 2), -1);
    EXPECT_EQ(d->layers[0].frames.size(), keys);
}

// ---- right button and the context menu ----------------------------------------------------------

TEST_F(LassoAndLinks, ContextMenuOnEmptyCanvasOffersLayerAndPasteEntries)
{
    bool shown = true;
    EXPECT_TRUE(menuAt({500, 500}, &shown).isEmpty());
    EXPECT_FALSE(shown);

    setFigures({lassoChain(1, {0, 0})});
    EXPECT_EQ(menuAt({500, 500}), QStringList{QStringLiteral("copy_layer")});
    Clipboard::instance().addFigure(lassoChain(7, {0, 0}));
    EXPECT_EQ(menuAt({500, 500}),
              (QStringList{QStringLiteral("copy_layer"), QStringLiteral("paste")}));
}

TEST_F(LassoAndLinks, ContextMenuOnALineSegmentListsTheSegmentCommands)
{
    setFigures({lassoChain(1, {0, 0})});
    const QStringList menu = menuAt({40, 0});
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{1}));
    EXPECT_EQ(d->selectedSegment, 2);
    const QStringList expected{"cut",
                               "copy",
                               "copy_to_all_frames",
                               "copy_to_frames",
                               "copy_position_to_frames",
                               "replace_in_frames",
                               "delete_from_frames",
                               "tween_from_frame",
                               "tween_pos_from_frame",
                               "create_cycle",
                               "center_figure",
                               "move_back",
                               "move_backward",
                               "bring_front",
                               "bring_forward",
                               "flip_h",
                               "flip_v",
                               "save_library",
                               "create_mouth",
                               "create_eyes",
                               "change_segment_type",
                               "change_curve_type",
                               "split_segment",
                               "make_rubber_limb",
                               "flip_seg_h",
                               "mirror_branch",
                               "duplicate_segment",
                               "duplicate_branch",
                               "dup_and_mirror_branch",
                               "link_tips",
                               "unlink_tips",
                               "replace_with_clip",
                               "add_images",
                               "delete"};
    EXPECT_EQ(menu, expected);
    // The canvas forgets its gesture on both sides of the menu's own event loop.
    EXPECT_EQ(rig->viewer.count(QStringLiteral("resetPointerGesture")), 2);
}

TEST_F(LassoAndLinks, ContextMenuOfAPictureSegment)
{
    Image capture;
    capture.ImageId = 11;
    capture.CaptureFileName = QStringLiteral("cap_0001.jpg");
    Image plain;
    plain.ImageId = 12;
    d->images = {capture, plain};
    ImageGroup group;
    group.GroupId = 3;
    group.ImageIds = {11, 12};
    d->imageGroups = {group};
    Figure picture;
    picture.id = 1;
    Segment shown = lassoBone(1, -1, {0, 40});
    shown.imageGroupId = 3;
    shown.imageIndex = 0;
    picture.addSegment(shown);
    setFigures({picture});
    QStringList menu = menuAt({0, 40});
    for (const char* id :
         {"next_image", "previous_image", "lip_sync", "remove_images", "clear_images",
          "scale_image_to_canvas", "remove_image_background", "make_rubber_limb"})
        EXPECT_TRUE(menu.contains(QString::fromLatin1(id))) << id;
    // The shown picture is a stop-motion capture: it is not rotated.
    EXPECT_FALSE(menu.contains(QStringLiteral("rotate_image_cw")));
    EXPECT_FALSE(menu.contains(QStringLiteral("split_segment")));
    EXPECT_FALSE(menu.contains(QStringLiteral("<morph>")));
    d->editingClip = true;
    EXPECT_TRUE(menuAt({0, 40}).contains(QStringLiteral("<morph>")));
    d->editingClip = false;

    d->layers[0].frames[0].findFigureMutable(1)->segments[0].imageIndex = 1;
    EXPECT_TRUE(menuAt({0, 40}).contains(QStringLiteral("rotate_image_cw")));

    // With a polyfill from the root to the tip the figure is no longer its picture alone, which
    // the scale and background commands refuse: the menu leaves them out.
    Figure& filled = *d->layers[0].frames[0].findFigureMutable(1);
    Polyfill fill;
    fill.id = 1;
    fill.addSegmentId(-1);
    fill.addSegmentId(1);
    filled.polyfills.push_back(fill);
    filled.insertPolyfillMarker(1, static_cast<int>(filled.segments.size()));
    menu = menuAt({0, 40});
    EXPECT_TRUE(menu.contains(QStringLiteral("rotate_image_cw")));
    EXPECT_FALSE(menu.contains(QStringLiteral("scale_image_to_canvas")));
    EXPECT_FALSE(menu.contains(QStringLiteral("remove_image_background")));
}

TEST_F(LassoAndLinks, ContextMenuOfATextFigureHasNoFlipsNorLibraryEntry)
{
    Figure words;
    words.id = 5;
    words.text = QStringLiteral("MMMM");
    words.location = {200, 200};
    setFigures({words});
    // Inside the text's box (it rises above its base line at y 200), away from its location.
    const QStringList menu = menuAt({230, 185});
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{5}));
    EXPECT_EQ(d->activeFigureId, 5);
    EXPECT_EQ(d->selectedSegment, -1);
    const QStringList expected{"cut",
                               "copy",
                               "copy_to_all_frames",
                               "copy_to_frames",
                               "copy_position_to_frames",
                               "replace_in_frames",
                               "delete_from_frames",
                               "tween_from_frame",
                               "tween_pos_from_frame",
                               "create_cycle",
                               "center_figure",
                               "move_back",
                               "move_backward",
                               "bring_front",
                               "bring_forward",
                               "delete"};
    EXPECT_EQ(menu, expected);
}

TEST_F(LassoAndLinks, RightClickOnAJointOfAMultiFigureSelection)
{
    setFigures({lassoChain(1, {0, 0}), lassoChain(2, {100, 0})});
    struct Case
    {
        const char* name;
        QPointF at;
        int segment;
        std::vector<int> selectedAfter;
    };
    const Case cases[] = {
        // The root dot keeps a selection the figure is in, for the press and for the menu.
        {"figure 2's root dot", {100, 0}, -1, {1, 2}},
        // A segment's joint picks that segment, so its figure alone.
        {"figure 2's second tip", {140, 0}, 2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->selectedFigures = {1, 2};
        d->selectedSegment = -1;
        // As the canvas runs a right click that stays put: the press, then the menu.
        d->handleRightClick(c.at);
        bool shown = false;
        menuAt(c.at, &shown);
        EXPECT_TRUE(shown);
        EXPECT_EQ(d->selectedFigures, c.selectedAfter);
        EXPECT_EQ(d->activeFigureId, 2);
        EXPECT_EQ(d->selectedSegment, c.segment);
        EXPECT_EQ(d->lastClicked, 2);
    }
}

TEST_F(LassoAndLinks, ContextMenuLeavesOutPictureEditsStopMotionCaptureBlocks)
{
    Image plain;
    plain.ImageId = 12;
    d->images = {plain};
    ImageGroup group;
    group.GroupId = 3;
    group.ImageIds = {12};
    d->imageGroups = {group};
    Figure picture;
    picture.id = 1;
    picture.location = {0, 0};
    Segment shown = lassoBone(1, -1, {0, 40});
    shown.imageGroupId = 3;
    picture.addSegment(shown);
    setFigures({picture});
    struct Case
    {
        const char* name;
        QPointF at;
        int segment;
        bool captureLayer;
    };
    const Case cases[] = {
        {"segment picked", {0, 40}, 1, false},
        {"segment picked, capture layer", {0, 40}, 1, true},
        {"figure picked at its root", {0, 0}, -1, false},
        {"figure picked at its root, capture layer", {0, 0}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->layers[std::size_t(d->activeLayer)].role = c.captureLayer ? 1 : 0;
        d->selectedFigures.clear();
        d->selectedSegment = -1;
        const QStringList menu = menuAt(c.at);
        EXPECT_EQ(d->selectedSegment, c.segment);
        EXPECT_EQ(menu.contains(QStringLiteral("add_images")), !c.captureLayer);
        EXPECT_EQ(menu.contains(QStringLiteral("clear_images")), !c.captureLayer);
        // Taking a picture out is not blocked.
        EXPECT_TRUE(menu.contains(QStringLiteral("remove_images")));
    }
}

// A tool that takes every context request for itself.
class ContextTakingTool : public Tool
{
public:
    using Tool::Tool;
    int requests = 0;
    bool onContextMenu(const ToolInputEvent& event) override
    {
        EXPECT_TRUE(event.contextRequest);
        ++requests;
        return true;
    }
};

TEST_F(LassoAndLinks, AToolThatTakesTheContextRequestSuppressesPickAndMenu)
{
    setFigures({lassoChain(1, {0, 0})});
    ContextTakingTool tool(d);
    d->activeToolObject = &tool;
    bool shown = true;
    menuAt({40, 0}, &shown);
    d->activeToolObject = nullptr;
    EXPECT_EQ(tool.requests, 1);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(d->selectedSegment, -1);
}

TEST_F(LassoAndLinks, RightDragSlidesWithShiftAndIsOneUndoStep)
{
    Figure chain = lassoChain(1, {0, 0});
    chain.addSegment(lassoBone(4, 2, {0, 20}));
    setFigures({chain});
    d->setActiveTool(1);
    d->handleRightClick({40, 0});
    ASSERT_EQ(d->selectedSegment, 2);
    EXPECT_TRUE(d->rightDragging);
    const QPointF childEnd = d->getSegmentLocation(0, 1, 4);
    d->handleRightMove({35, 10}, true);
    d->handleRightMove({30, 12}, true);
    d->handleRightRelease({30, 12});
    EXPECT_EQ(d->getSegmentLocation(0, 1, 2), QPointF(30, 12));
    EXPECT_NEAR(d->getSegmentLocation(0, 1, 4).x(), childEnd.x(), 1e-9);
    EXPECT_NEAR(d->getSegmentLocation(0, 1, 4).y(), childEnd.y(), 1e-9);
    EXPECT_FALSE(d->rightDragging);
    EXPECT_FALSE(d->slidePointDrag);
    ASSERT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(d->getSegmentLocation(0, 1, 2), QPointF(40, 0));
}

// Space in the middle of a right-button drag does not start playback, so the drag's release
// still ends it as one step.
TEST_F(LassoAndLinks, PlaybackWaitsForTheRightDragsRelease)
{
    setFigures({lassoChain(1, {0, 0})});
    d->setActiveTool(1);
    d->sceneModified = false;
    d->handleRightClick({40, 0});
    ASSERT_EQ(d->selectedSegment, 2);
    d->handleRightMove({35, 10}, true);
    // Were it to start, the run is stopped from inside at once, so the test fails, not hangs.
    int started = 0;
    QObject::connect(d, &Director::playbackFpsUpdated, d, [&](double, double, bool running) {
        if (running) {
            ++started;
            QTimer::singleShot(0, d, [&] { d->togglePlay(); });
        }
    });
    d->togglePlay();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(d->playing);
    d->handleRightRelease({35, 10});
    EXPECT_FALSE(d->rightDragging);
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_TRUE(d->sceneModified);
}

// A right-button drag that stands a smart bone exactly upright keeps its static child on the
// side it was on: 7 units right of the bone, three fifths of the way back from the tip.
TEST_F(LassoAndLinks, RightDragOfASmartBoneUprightKeepsItsStaticChildOnItsSide)
{
    Figure figure;
    figure.id = 1;
    Segment bone = lassoBone(1, -1, {0, 50});
    bone.smart = true;
    figure.addSegment(bone);
    // The child's tip at (7, 20): 7 right of the bone, 30 back from its tip at (0, 50).
    Segment child = lassoBone(2, 1, {7, -30});
    child.isStatic = true;
    figure.addSegment(child);
    Utilities::instance().getParentInfo(figure, figure.segments[1]);
    setFigures({figure});
    d->setActiveTool(1);
    d->handleRightClick({0, 50});
    ASSERT_EQ(d->selectedSegment, 1);
    d->handleRightMove({5, 80}, false);
    d->handleRightMove({0, 100}, false);
    d->handleRightRelease({0, 100});
    ASSERT_EQ(d->getSegmentLocation(0, 1, 1), QPointF(0, 100));
    const QPointF childTip = d->getSegmentLocation(0, 1, 2);
    EXPECT_NEAR(childTip.x(), 7.0, 1e-3);
    EXPECT_NEAR(childTip.y(), 40.0, 1e-3);
}

// A static child moved with the edit tool is measured again against its smart parent when the
// drag ends, so a later stretch of the parent keeps it where it was put. Put at (-10, 30) beside
// the bone (0, 0)-(0, 50): 10 to the left, 20 back from the tip (two fifths of the bone). The bone
// stretched to (0, 100) puts it 40 back from the new tip, at (-10, 60); with the old record (7 to
// the right, three fifths back) it would come back to (7, 40).
TEST_F(LassoAndLinks, AStaticChildMovedByTheEditToolKeepsItsNewPlaceOnItsSmartParent)
{
    Figure figure;
    figure.id = 1;
    Segment bone = lassoBone(1, -1, {0, 50});
    bone.smart = true;
    figure.addSegment(bone);
    Segment child = lassoBone(2, 1, {7, -30});
    child.isStatic = true;
    figure.addSegment(child);
    Utilities::instance().getParentInfo(figure, figure.segments[1]);
    setFigures({figure});
    d->setActiveTool(1);

    d->handleMouseClick({7, 20}, false, false, false, false, false, false, false, false, false);
    ASSERT_EQ(d->selectedSegment, 2);
    d->handleMouseMove({0, 25}, false, false, false, false, false);
    d->handleMouseMove({-10, 30}, false, false, false, false, false);
    d->handleMouseRelease({-10, 30}, false, false, false, false);
    d->finishMouseRelease();
    ASSERT_EQ(d->getSegmentLocation(0, 1, 2), QPointF(-10, 30));

    d->handleRightClick({0, 50});
    ASSERT_EQ(d->selectedSegment, 1);
    d->handleRightMove({0, 80}, false);
    d->handleRightMove({0, 100}, false);
    d->handleRightRelease({0, 100});
    ASSERT_EQ(d->getSegmentLocation(0, 1, 1), QPointF(0, 100));
    const QPointF childTip = d->getSegmentLocation(0, 1, 2);
    EXPECT_NEAR(childTip.x(), -10.0, 1e-6);
    EXPECT_NEAR(childTip.y(), 60.0, 1e-6);
}

// A right-button drag of an inked bone's joint takes the bone's own scene-space ink along: the
// ink from the root (0, 0) to its end handle (10, 0) is turned and scaled onto the root and the
// new tip (0, 20), a quarter turn at twice the size, (x, y) -> (-2 y, 2 x). Each step of the drag
// maps the ink from where its end handle is, so the handle must stay on the ink's end through
// the turns, or the ink drifts off the bone.
TEST_F(LassoAndLinks, ARightDragOfAnInkedBonesJointCarriesItsInkOntoTheNewTip)
{
    Figure inkFigure;
    inkFigure.id = 1;
    Segment bone = lassoBone(1, -1, {10, 0});
    DrawingStroke stroke;
    ThickCubic cubic;
    cubic.p0 = {0, 0};
    cubic.cp1 = {3, 1};
    cubic.cp2 = {6, -1};
    cubic.p3 = {10, 0};
    stroke.curves.push_back(cubic);
    stroke.id = QStringLiteral("ink");
    bone.drawingStrokes.push_back(stroke);
    inkFigure.addSegment(bone);
    // The handles on the ink's ends (they are fractions of the ink's bounds).
    Segment& inked = inkFigure.segments[0];
    const QRectF box = drawingInkBroadBounds(inkFigure, inked.drawingStrokes, &inked);
    auto fraction = [&](const QPointF& p) {
        return QPointF((p.x() - box.left()) / box.width(), (p.y() - box.top()) / box.height());
    };
    inked.imageStartPoint = fraction({0, 0});
    inked.imageEndPoint = fraction({10, 0});
    setFigures({inkFigure});
    d->setActiveTool(1);

    d->handleRightClick({10, 0});
    ASSERT_EQ(d->selectedSegment, 1);
    d->handleRightMove({8, 10}, false);
    d->handleRightMove({0, 20}, false);
    d->handleRightRelease({0, 20});
    EXPECT_EQ(undoCount(), 1u);
    const QPointF tip = d->getSegmentLocation(0, 1, 1);
    EXPECT_NEAR(tip.x(), 0.0, 1e-6);
    EXPECT_NEAR(tip.y(), 20.0, 1e-6);
    const Segment& after = figure(1).segments[0];
    ASSERT_EQ(after.drawingStrokes.size(), 1u);
    const ThickCubic& c = after.drawingStrokes[0].curves[0];
    const QPointF expected[] = {{0, 0}, {-2, 6}, {2, 12}, {0, 20}};
    const QPointF got[] = {c.p0, c.cp1, c.cp2, c.p3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-6) << i;
        EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-6) << i;
    }
}

TEST_F(LassoAndLinks, EditToolDragWithShiftSlidesThePoint)
{
    Figure chain = lassoChain(1, {0, 0});
    chain.addSegment(lassoBone(4, 2, {0, 20}));
    setFigures({chain});
    d->setActiveTool(1);
    const QPointF childEnd = d->getSegmentLocation(0, 1, 4);
    d->handleMouseClick({40, 0}, false, false, false, false, false, false, false, false, false);
    ASSERT_EQ(d->selectedSegment, 2);
    // Shift alone at the first step latches the slide for the rest of the drag.
    d->handleMouseMove({35, 10}, true, false, false, false, false);
    d->handleMouseMove({30, 12}, false, false, false, false, false);
    EXPECT_EQ(d->getSegmentLocation(0, 1, 2), QPointF(30, 12));
    EXPECT_NEAR(d->getSegmentLocation(0, 1, 4).x(), childEnd.x(), 1e-9);
    EXPECT_NEAR(d->getSegmentLocation(0, 1, 4).y(), childEnd.y(), 1e-9);
    d->handleMouseRelease({30, 12}, false, false, false, false);
    d->finishMouseRelease();
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(LassoAndLinks, RightDragOnAStaticSegmentChangesNothing)
{
    Figure chain = lassoChain(1, {0, 0});
    chain.segments[1].isStatic = true;
    setFigures({chain});
    // The line tool picks static joints; the edit tool would edit them.
    d->setActiveTool(2);
    d->handleRightClick({40, 0});
    ASSERT_EQ(d->selectedSegment, 2);
    EXPECT_FALSE(d->dragEnabled);
    d->handleRightMove({30, 30}, false);
    d->handleRightRelease({30, 30});
    EXPECT_EQ(d->getSegmentLocation(0, 1, 2), QPointF(40, 0));
    EXPECT_TRUE(d->dragEnabled);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(Undo::instance().isPending());
}

// A right click on a Static segment that opens the menu instead of dragging leaves the next left
// drag free to move a bone.
TEST_F(LassoAndLinks, ARightClickMenuOnAStaticSegmentLeavesTheNextDragFree)
{
    Figure chain = lassoChain(1, {0, 0});
    chain.segments[1].isStatic = true;
    setFigures({chain});
    d->setActiveTool(2);
    d->handleRightClick({40, 0});
    ASSERT_FALSE(d->dragEnabled);
    menuAt({40, 0});
    EXPECT_TRUE(d->dragEnabled);
}

TEST_F(LassoAndLinks, RightPressOnAMemberKeepsTheMultiSegmentSelection)
{
    setFigures({lassoChain(1, {0, 0})});
    d->selectedSegments = {{1, 1}, {1, 3}};
    d->handleRightClick({60, 0});
    EXPECT_EQ(d->selectedSegments, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}}));
    d->handleRightRelease({60, 0});
    d->handleRightClick({40, 0});
    EXPECT_TRUE(d->selectedSegments.empty());
    d->handleRightRelease({40, 0});
    d->handleRightClick({500, 500});
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(d->lastClicked, 0);
}

} // namespace
