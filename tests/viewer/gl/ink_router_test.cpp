// Native pen samples routed stroke by stroke: to the shown canvas, or back to the toolkit.
#include "viewer/ink_router.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "panels/color_picker_popup.h"
#include "seams/manual_clock.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stands in for the platform: it hands samples to its sink as a platform would.
class FakePenBackend : public PenInputBackend
{
public:
    explicit FakePenBackend(PointerSink* sink) : sink(sink) {}
    // Assigns and returns in one step, so the caller is told true and the flag is set together.
    bool install() override { return installed = true; }
    void uninstall() override { installed = false; }
    // Returns the sink's answer: true when the sample was consumed, false when the toolkit should
    // handle it. The tests read the routing decision from this value.
    bool feed(const PointerSample& s) { return sink->onPointerSample(s); }

    // Not owned. It points back at the router that owns this backend, so the backend must not feed
    // samples after that router is gone.
    PointerSink* sink = nullptr;
    bool installed = false;
};

// The canvas fills the left 600 x 400 of a window; a label sits to its right.
class InkRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        d.activeProfile().brush.thickness = 6.0;
        d.setViewer(viewer);
        window.resize(900, 400);
        viewer->setGeometry(0, 0, 600, 400);
        outside->setGeometry(650, 20, 200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto fake = std::make_unique<FakePenBackend>(&router);
        // The raw pointer is taken before the move below empties `fake`. The router owns the
        // backend from then on, so `backend` is valid only as long as the router keeps it.
        backend = fake.get();
        ASSERT_TRUE(fake->install());
        router.setBackend(std::move(fake));
        // Other test programs' windows may lie over this one on the shared display; the router
        // is asked about this window only.
        router.widgetAtGlobal = [this](const QPoint& global) -> QWidget* {
            const QPoint local = window.mapFromGlobal(global);
            if (!window.isVisible() || !window.rect().contains(local))
                return nullptr;
            // childAt gives null over bare window, which is then reported as the window itself: a
            // real widget, but not the canvas. Null is kept for points where this window is not
            // shown.
            QWidget* child = window.childAt(local);
            return child ? child : &window;
        };
    }
    // The director is a shared instance that outlives the fixture, while the viewer dies with the
    // window, so its pointer must be dropped here.
    void TearDown() override { d.setViewer(nullptr); }

    // A pen tip sample at a position local to the widget.
    PointerSample at(QWidget* w, QPoint local, int phase, bool contact = true)
    {
        PointerSample s;
        const QPointF global = w->mapToGlobal(QPointF(local));
        s.globalX = global.x();
        s.globalY = global.y();
        // As the tests use it: 0 presses, 1 moves or hovers, 2 releases, 3 and 4 cut the stroke
        // short.
        s.phase = phase;
        s.inContact = contact;
        s.pressure = contact ? 0.5 : 0.0;
        // Milliseconds of the manual clock times 1000: advancing it by 13 puts the next sample
        // 13000 later. Without an advance two samples carry the same time.
        s.timestamp = static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL;
        return s;
    }

    Director& d = Director::instance();
    QWidget window;
    Viewer* viewer = new Viewer(&window);
    QLabel* outside = new QLabel(QStringLiteral("outside"), &window);
    // Declared after the window and the viewer because it is built from the viewer. Members are
    // destroyed in reverse, so the router and its backend go while the viewer still exists.
    InkRouter router{viewer};
    FakePenBackend* backend = nullptr;
};

// The target is chosen at the press and kept to the release. The moves run from x = 160 to 700 and
// the canvas ends at 600, so the last two, at 640 and 700, and the release are consumed although
// they lie beyond it.
TEST_F(InkRouting, AStrokeOverTheCanvasReachesItAndIsConsumed)
{
    EXPECT_TRUE(backend->feed(at(viewer, {100, 200}, 0)));
    EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::Canvas);
    EXPECT_TRUE(viewer->penStrokeActive);
    for (int i = 1; i <= 10; ++i) {
        vktest::clock().advance(13);
        // The stroke stays the canvas's even where it crosses onto the label.
        EXPECT_TRUE(backend->feed(at(viewer, {100 + 60 * i, 200}, 1)));
    }
    EXPECT_GE(viewer->drawing->pressures.size(), 2u);
    EXPECT_TRUE(backend->feed(at(viewer, {700, 200}, 2, false)));
    EXPECT_FALSE(viewer->penStrokeActive);
    EXPECT_EQ(viewer->freehandBuildCount, 1);
    EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::None);
}

TEST_F(InkRouting, APenPressTakenByARunningEyedropperPicksTheCanvasColourAndDrawsNothing)
{
    viewer->repaint();
    QCoreApplication::processEvents();
    const QPoint local(300, 200);
    const QColor displayed = viewer->sampleDisplayedColorAt(local);
    // The expected colour is built from this sample, so an invalid one would make the comparison
    // below meaningless.
    ASSERT_TRUE(displayed.isValid());

    ColorPickerPopup popup;
    popup.setGradient(GradientData::solid(QColor(1, 2, 3, 77)));
    QSignalSpy primary(&popup, &ColorPickerPopup::primaryColorChanged);
    popup.startStandaloneEyeDropper();
    EXPECT_TRUE(backend->feed(at(viewer, local, 0)));
    // A Chrome stroke is consumed like a Canvas one, but no drawing comes of it. An Ignored stroke
    // differs in that feed returns false.
    EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::Chrome);
    EXPECT_FALSE(popup.isEyeDropperActive()) << "a pen press ends the eyedropper at once";
    ASSERT_EQ(primary.count(), 1);
    QColor expected = displayed;
    // The pick replaces the colour but keeps the popup's own alpha, 77 from the gradient set
    // above.
    expected.setAlpha(77);
    EXPECT_EQ(primary.last().at(0).value<QColor>(), expected);

    // The rest of that stroke reaches neither the canvas nor the eyedropper.
    vktest::clock().advance(13);
    EXPECT_TRUE(backend->feed(at(viewer, {320, 210}, 1)));
    EXPECT_TRUE(backend->feed(at(viewer, {320, 210}, 2, false)));
    EXPECT_FALSE(viewer->penStrokeActive);
    EXPECT_EQ(viewer->freehandBuildCount, 0);
    EXPECT_EQ(primary.count(), 1);
}

// False must come back for the press, the move and the release alike, so that the toolkit sees a
// whole stroke and the canvas no part of it.
TEST_F(InkRouting, AStrokeBegunOutsideTheCanvasIsLeftToTheToolkitToItsEnd)
{
    EXPECT_FALSE(backend->feed(at(outside, {10, 10}, 0)));
    EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::Ignored);
    // Even moving onto the canvas, the stroke stays the toolkit's.
    EXPECT_FALSE(backend->feed(at(viewer, {100, 100}, 1)));
    EXPECT_FALSE(backend->feed(at(viewer, {100, 100}, 2, false)));
    EXPECT_FALSE(viewer->penStrokeActive);
    EXPECT_EQ(viewer->freehandBuildCount, 0);
    // The next press is judged afresh.
    EXPECT_TRUE(backend->feed(at(viewer, {100, 100}, 0)));
    EXPECT_TRUE(backend->feed(at(viewer, {100, 100}, 2, false)));
}

TEST_F(InkRouting, HoverReachesTheCanvasOnlyOverIt)
{
    EXPECT_TRUE(backend->feed(at(viewer, {300, 200}, 1, false)));
    EXPECT_TRUE(viewer->freehandHover);
    // Not consumed, yet it still has an effect: the canvas has to lose its hover mark once the pen
    // is over something else.
    EXPECT_FALSE(backend->feed(at(outside, {10, 10}, 1, false)));
    EXPECT_FALSE(viewer->freehandHover);
}

// The point (30, 30) falls in the child, so the lookup returns the child and not the viewer.
// Comparing with the viewer alone would miss it; its descendants have to count too.
TEST_F(InkRouting, AChildOfTheCanvasCountsAsTheCanvas)
{
    QWidget child(viewer);
    child.setGeometry(20, 20, 50, 30);
    child.show();
    EXPECT_TRUE(router.isOverCanvas(viewer->mapToGlobal(QPointF(30, 30))));
    EXPECT_FALSE(router.isOverCanvas(outside->mapToGlobal(QPointF(30, 30))));
    // A hidden widget is skipped by childAt, so the same place now resolves to the window behind.
    viewer->hide();
    EXPECT_FALSE(router.isOverCanvas(viewer->mapToGlobal(QPointF(300, 200))));
}

TEST_F(InkRouting, OnlyPenAndEraserSamplesOfKnownPhasesAreRouted)
{
    for (const int kind : {0, 3}) {
        PointerSample s = at(viewer, {100, 100}, 0);
        s.deviceKind = kind;
        EXPECT_FALSE(backend->feed(s)) << kind;
        // A refused press must leave no target behind, or later samples would be taken for part of
        // a stroke.
        EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::None);
    }
    EXPECT_FALSE(backend->feed(at(viewer, {100, 100}, 5)));
    PointerSample eraser = at(viewer, {100, 100}, 0);
    eraser.deviceKind = 2;
    EXPECT_TRUE(backend->feed(eraser));
    EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::Canvas);
}

TEST_F(InkRouting, CancelAndLeaveEndTheCanvasStroke)
{
    // Both reach the canvas as the end of the stroke; a leave also clears the hover.
    for (const int phase : {3, 4}) {
        SCOPED_TRACE(phase);
        // Reset so that each round can expect exactly one build, whatever the round before left.
        viewer->freehandBuildCount = 0;
        ASSERT_TRUE(backend->feed(at(viewer, {100, 200}, 0)));
        for (int i = 1; i <= 5; ++i) {
            vktest::clock().advance(13);
            backend->feed(at(viewer, {100 + 20 * i, 200}, 1));
        }
        EXPECT_TRUE(backend->feed(at(viewer, {200, 200}, phase, false)));
        EXPECT_EQ(router.pressTarget(), InkRouter::PenPressTarget::None);
        EXPECT_FALSE(viewer->penStrokeActive);
        EXPECT_EQ(viewer->freehandBuildCount, 1);
        if (phase == 4) {
            EXPECT_FALSE(viewer->freehandHover);
        }
    }
}

TEST_F(InkRouting, WithoutACanvasNothingIsConsumed)
{
    InkRouter orphan{nullptr};
    // Called directly, since the fixture's backend feeds the other router. The viewer only
    // supplies a position here.
    EXPECT_FALSE(orphan.onPointerSample(at(viewer, {100, 100}, 0)));
}

TEST_F(InkRouting, TheRouterUninstallsAndDeletesTheBackendItOwns)
{
    // Reports through references to the test's locals, which outlive the backend and can still be
    // read after it is deleted.
    struct Watched : FakePenBackend
    {
        Watched(PointerSink* sink, int& uninstalls, bool& deleted)
            : FakePenBackend(sink), uninstalls(uninstalls), deleted(deleted)
        {}
        ~Watched() override { deleted = true; }
        void uninstall() override { ++uninstalls; }
        int& uninstalls;
        bool& deleted;
    };
    int uninstalls = 0;
    bool deleted = false;
    {
        InkRouter owner{viewer};
        // This backend was never installed, and uninstall is still expected exactly once when the
        // owner goes out of scope.
        owner.setBackend(std::make_unique<Watched>(&owner, uninstalls, deleted));
    }
    EXPECT_EQ(uninstalls, 1);
    EXPECT_TRUE(deleted);
}

} // namespace
