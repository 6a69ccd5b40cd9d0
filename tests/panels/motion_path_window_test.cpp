// The timing-path panel and window: what they show for the selection, the presets, the step
// count and colour edits, the close button, and Delete while the paths are in use.
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/edit/edit_dispatch.h"
#include "model/interpolation_options.h"
#include "panels/color_picker_popup.h"
#include "panels/motion_path_window.h"
#include "seams/manual_clock.h"
#include "stopmotion/motion_path_playback.h"
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_host.h"
#include "widgets/graph_widget.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class PathPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host().reset();
        host().resetMotionPaths();
        host().setPathsOverlayVisible(true);
        // The canvas overlay derives the steps of every path the host announces.
        overlay = std::make_unique<MotionPathViewport>();
        panel = std::make_unique<MotionPathPanel>();
        panel->resize(320, 480);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        overlay.reset();
        host().reset();
        host().resetMotionPaths();
    }
    static StopMotionHost& host() { return StopMotionHost::instance(); }

    static MotionPath line(const QList<QPointF>& curve = {})
    {
        MotionPath p;
        p.type = MotionPath::Line;
        p.points = {QPointF(0, 0), QPointF(100, 0)};
        if (!curve.isEmpty())
            p.interpolationPoints = curve;
        return p;
    }

    QString presetShown() const { return panel->presetCombo()->currentText(); }

    // Where a point of the timing curve lies on the graph widget.
    QPoint onGraph(QPointF curvePoint) const
    {
        const GraphWidget* g = panel->graphWidget();
        const QPointF local = g->convertPointToLocal(curvePoint);
        return QPointF(local.x() + 1.0, g->height() - local.y()).toPoint();
    }
    void mouseOnGraph(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, pos, panel->graphWidget()->mapToGlobal(pos), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(panel->graphWidget(), &e);
    }

    std::unique_ptr<MotionPathViewport> overlay;
    std::unique_ptr<MotionPathPanel> panel;
};

// The Delete command's routing with the scene's own operations recorded instead of run.
class RecordingDeletes : public EditDispatchCalls
{
public:
    State state() const override { return {}; }
    bool refuseLockedCharacterClipEdit() override { return false; }
    void deleteSomething(bool) override { ++sceneDeletes; }
    int sceneDeletes = 0;
};

TEST_F(PathPanel, NothingSelectedShowsTheDefaultsAndHidesTheGraph)
{
    host().addMotionPath(line());
    host().setMotionPathStepCount(40);
    host().setMotionPathWidth(5);
    host().setMotionPathColor(Qt::green);
    host().setSelectedPath(0);
    EXPECT_EQ(panel->stepsEdit()->getValue(), 40);
    EXPECT_FALSE(panel->graphArea()->isHidden());
    EXPECT_FALSE(panel->playbackRow()->isHidden());

    host().setSelectedPath(-1);
    EXPECT_EQ(panel->stepsEdit()->getValue(), 10);
    EXPECT_EQ(panel->widthEdit()->getValue(), 2);
    EXPECT_TRUE(panel->graphArea()->isHidden());
    EXPECT_TRUE(panel->playbackRow()->isHidden());
    EXPECT_EQ(panel->shownColor(), QColor(Qt::green)) << "the colour button keeps the last colour";
    EXPECT_EQ(host().motionPaths[0].stepCount, 40) << "showing the defaults edits nothing";
}

// With nothing selected the steps and width a person types stay in the panel's own copy, also
// across hiding the panel and showing it again; the host has no path to take them.
TEST_F(PathPanel, WithNothingSelectedTypedStepsAndWidthSurviveHidingThePanel)
{
    ASSERT_EQ(host().selectedMotionPathIndex, -1);
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    const auto type = [](SliderEdit* edit, const QString& text) {
        NumericLineEdit* field = edit->lineEdit();
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    };
    type(panel->stepsEdit(), QStringLiteral("25"));
    type(panel->widthEdit(), QStringLiteral("4"));
    ASSERT_EQ(panel->shownPath().stepCount, 25);
    ASSERT_EQ(panel->shownPath().width, 4);

    panel->hide();
    QApplication::processEvents();
    panel->show();
    QApplication::processEvents();
    EXPECT_EQ(panel->stepsEdit()->getValue(), 25);
    EXPECT_EQ(panel->widthEdit()->getValue(), 4);
    EXPECT_EQ(panel->shownPath().stepCount, 25);
    EXPECT_EQ(panel->shownPath().width, 4);
    EXPECT_FALSE(panel->graphArea()->isHidden()) << "25 steps keep the graph in sight";
    EXPECT_TRUE(host().motionPaths.empty());

    // Choosing a path and then none again does show the defaults.
    host().addMotionPath(line());
    host().setSelectedPath(-1);
    EXPECT_EQ(panel->stepsEdit()->getValue(), 10);
    EXPECT_EQ(panel->widthEdit()->getValue(), 2);
}

TEST_F(PathPanel, TheComboShowsThePresetACurveIsWithinThreeQuartersOfAUnitOf)
{
    using IO = InterpolationOptions::Preset;
    const QList<QPointF> easeIn = InterpolationOptions::motionPathInterpolationPoints(IO::EaseIn);
    auto shifted = [&](double d, int only = -1) {
        QList<QPointF> c = easeIn;
        for (qsizetype i = 0; i < c.size(); ++i)
            if (only < 0 || i == only)
                c[i] += QPointF(d, -d);
        return c;
    };
    const struct
    {
        const char* name;
        QList<QPointF> curve;
        QString shown;
    } cases[] = {
        {"exact", easeIn, QStringLiteral("Ease In")},
        {"every point 0.7 off", shifted(0.7), QStringLiteral("Ease In")},
        {"one point 0.8 off", shifted(0.8, 4), QStringLiteral("Custom")},
        {"telegraph", InterpolationOptions::motionPathInterpolationPoints(IO::Telegraph),
         QStringLiteral("Telegraph")},
    };
    for (const auto& c : cases) {
        host().replacePaths({line(c.curve)}, 0);
        EXPECT_EQ(presetShown(), c.shown) << c.name;
        EXPECT_EQ(host().motionPaths[0].interpolationPoints, c.curve) << "showing changes nothing";
    }
}

TEST_F(PathPanel, MovingAGraphPointShowsCustomAndChoosingCustomChangesNothing)
{
    using IO = InterpolationOptions::Preset;
    host().addMotionPath(line(InterpolationOptions::motionPathInterpolationPoints(IO::Telegraph)));
    ASSERT_EQ(presetShown(), QStringLiteral("Telegraph"));
    const QList<QPointF> before = host().motionPaths[0].interpolationPoints;

    // Drag the middle key (600, 80) up the graph.
    const QPoint key = onGraph(QPointF(600, 80));
    mouseOnGraph(QEvent::MouseButtonPress, key, Qt::LeftButton);
    mouseOnGraph(QEvent::MouseMove, key - QPoint(0, 30), Qt::LeftButton);
    mouseOnGraph(QEvent::MouseButtonRelease, key - QPoint(0, 30), Qt::NoButton);
    EXPECT_EQ(presetShown(), QStringLiteral("Custom"));
    const QList<QPointF> dragged = host().motionPaths[0].interpolationPoints;
    EXPECT_NE(dragged, before);
    EXPECT_GT(dragged[6].y(), 80.0) << "the key moved up in the host's path";
    EXPECT_EQ(panel->shownPath().interpolationPoints, dragged);

    // "Custom" itself is no curve.
    panel->presetCombo()->setCurrentIndex(panel->presetCombo()->findData(IO::Linear));
    EXPECT_EQ(host().motionPaths[0].interpolationPoints,
              InterpolationOptions::motionPathInterpolationPoints(IO::Linear));
    const QList<QPointF> linear = host().motionPaths[0].interpolationPoints;
    panel->presetCombo()->setCurrentIndex(panel->presetCombo()->findData(-1));
    EXPECT_EQ(host().motionPaths[0].interpolationPoints, linear);
    EXPECT_EQ(panel->graphWidget()->getPoints(), linear);
}

TEST_F(PathPanel, NoStepsHidesTheGraphAtOnceAndRemovesThePathsSteps)
{
    host().addMotionPath(line());
    ASSERT_EQ(host().motionPaths[0].stepPoints.size(), 11u);
    ASSERT_FALSE(panel->graphArea()->isHidden());
    panel->stepsEdit()->setValueAndNotify(0);
    EXPECT_TRUE(panel->graphArea()->isHidden());
    EXPECT_TRUE(panel->playbackRow()->isHidden());
    EXPECT_EQ(host().motionPaths[0].stepCount, 0);
    EXPECT_TRUE(host().motionPaths[0].stepPoints.empty());
    panel->stepsEdit()->setValueAndNotify(3);
    EXPECT_FALSE(panel->graphArea()->isHidden());
    EXPECT_EQ(host().motionPaths[0].stepPoints.size(), 4u);

    panel->widthEdit()->setValueAndNotify(5);
    EXPECT_EQ(host().motionPaths[0].width, 5);
}

TEST_F(PathPanel, AChosenColourIsStoredOpaque)
{
    host().addMotionPath(line());
    QTest::mouseClick(panel->colorButtonWidget(), Qt::LeftButton);
    ColorPickerPopup* popup = panel->colorPopupWidget();
    ASSERT_NE(popup, nullptr);
    emit popup->primaryColorChanged(QColor(10, 200, 30, 90));
    EXPECT_EQ(host().motionPaths[0].color, QColor(10, 200, 30));
    EXPECT_EQ(host().motionPaths[0].color.alpha(), 255);
    EXPECT_EQ(panel->shownColor(), QColor(10, 200, 30));
    popup->hide();
}

TEST_F(PathPanel, TheWindowsCloseButtonOnlyAsksToHideIt)
{
    MotionPathWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Motion Paths"));
    EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose));
    int asked = 0;
    QObject::connect(&window, &MotionPathWindow::closeRequested, [&] { ++asked; });
    window.show();
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible()) << "the main window hides it";
}

TEST_F(PathPanel, DeleteRemovesThePathOrTheGraphPointOrFallsThrough)
{
    using IO = InterpolationOptions::Preset;
    host().addMotionPath(line(InterpolationOptions::motionPathInterpolationPoints(IO::Telegraph)));
    host().addMotionPath(line());
    RecordingDeletes calls;

    // The bypass tool: a click on the graph's middle key, then Delete removes that key.
    host().setActivePathTool(StopMotionHost::Bypass);
    host().setSelectedPath(0);
    ASSERT_EQ(host().graphEditor, panel->graphWidget());
    const QPoint key = onGraph(QPointF(600, 80));
    mouseOnGraph(QEvent::MouseButtonPress, key, Qt::LeftButton);
    mouseOnGraph(QEvent::MouseButtonRelease, key, Qt::NoButton);
    ASSERT_EQ(host().deleteTarget, StopMotionHost::DeleteGraphPoint);
    const qsizetype points = panel->graphWidget()->getPoints().size();
    runDeleteDispatch(calls);
    EXPECT_EQ(panel->graphWidget()->getPoints().size(), points - 3);
    // The path takes the graph's timing without the key.
    EXPECT_EQ(host().motionPaths[0].interpolationPoints.size(), points - 3);
    EXPECT_EQ(calls.sceneDeletes, 0);
    EXPECT_EQ(host().motionPaths.size(), 2u);

    // A press on the canvas since then: Delete goes to the scene.
    host().deleteTarget = StopMotionHost::DeleteNothing;
    runDeleteDispatch(calls);
    EXPECT_EQ(calls.sceneDeletes, 1);

    // The move tool does not change that: the path stays while something else was picked last.
    host().setActivePathTool(StopMotionHost::Move);
    runDeleteDispatch(calls);
    EXPECT_EQ(calls.sceneDeletes, 2);
    EXPECT_EQ(host().motionPaths.size(), 2u);

    // The path picked again: Delete removes it.
    host().setSelectedPath(0);
    ASSERT_EQ(host().deleteTarget, StopMotionHost::DeleteMotionPath);
    runDeleteDispatch(calls);
    EXPECT_EQ(host().motionPaths.size(), 1u);
    EXPECT_EQ(calls.sceneDeletes, 2);
    EXPECT_EQ(host().selectedMotionPathIndex, -1);

    // Nothing selected, or the paths hidden: the scene's own Delete.
    runDeleteDispatch(calls);
    EXPECT_EQ(calls.sceneDeletes, 3);
    host().setSelectedPath(0);
    host().setPathsOverlayVisible(false);
    runDeleteDispatch(calls);
    EXPECT_EQ(calls.sceneDeletes, 4);
    EXPECT_EQ(host().motionPaths.size(), 1u);
}

TEST_F(PathPanel, TheDeleteCommandOfTheSceneRemovesTheSelectedPath)
{
    Director::resetInstance();
    Director& d = Director::instance();
    host().addMotionPath(line());
    host().setActivePathTool(StopMotionHost::Move);
    d.sceneModified = false;
    d.deleteDispatch();
    EXPECT_TRUE(host().motionPaths.empty());
    EXPECT_TRUE(d.sceneModified) << "the removal is saved with the scene";
}

// The floating window's panel and the Controls page's panel show the one selected path: a step
// count changed in one is what the other shows when it is shown again, and what its Play runs.
TEST_F(PathPanel, APanelShowsAndPlaysThePathAsTheOtherPanelLeftIt)
{
    host().addMotionPath(line()); // selected, 10 steps
    MotionPathPanel other;
    other.resize(320, 480);
    other.show();
    ASSERT_EQ(other.stepsEdit()->getValue(), 10);

    other.hide();
    panel->stepsEdit()->setValueAndNotify(3);
    ASSERT_EQ(host().motionPaths[0].stepCount, 3);
    other.show();
    EXPECT_EQ(other.stepsEdit()->getValue(), 3) << "read again when shown";
    EXPECT_EQ(other.shownPath().stepCount, 3);

    // Both in sight: the other's Play still runs the path's own count.
    panel->stepsEdit()->setValueAndNotify(5);
    other.playbackActions()[0]->trigger();
    EXPECT_EQ(other.shownPath().stepCount, 5);
    EXPECT_EQ(other.stepsEdit()->getValue(), 5);
    other.playbackActions()[3]->trigger();
}

// Mended: with both panels in sight an edit in one left the other showing the old steps, width,
// colour and curve until it was hidden and shown again.
TEST_F(PathPanel, TwoPanelsInSightAgreeAfterAnEditInEither)
{
    using IO = InterpolationOptions::Preset;
    host().addMotionPath(line()); // selected, 10 steps
    MotionPathPanel other;
    other.resize(320, 480);
    other.show();

    panel->stepsEdit()->setValueAndNotify(4);
    EXPECT_EQ(other.stepsEdit()->getValue(), 4);
    EXPECT_EQ(other.shownPath().stepCount, 4);
    other.widthEdit()->setValueAndNotify(5);
    EXPECT_EQ(panel->widthEdit()->getValue(), 5);
    EXPECT_EQ(panel->stepsEdit()->getValue(), 4) << "the edited panel keeps its own edit";

    QTest::mouseClick(panel->colorButtonWidget(), Qt::LeftButton);
    ASSERT_NE(panel->colorPopupWidget(), nullptr);
    emit panel->colorPopupWidget()->primaryColorChanged(QColor(10, 200, 30));
    panel->colorPopupWidget()->hide();
    EXPECT_EQ(other.shownColor(), QColor(10, 200, 30));

    other.presetCombo()->setCurrentIndex(other.presetCombo()->findData(IO::Telegraph));
    const QList<QPointF> telegraph =
        InterpolationOptions::motionPathInterpolationPoints(IO::Telegraph);
    EXPECT_EQ(panel->graphWidget()->getPoints(), telegraph);
    EXPECT_EQ(presetShown(), QStringLiteral("Telegraph"));

    // A drag on one panel's graph shows on the other's as it goes.
    const QPoint key = onGraph(QPointF(600, 80));
    mouseOnGraph(QEvent::MouseButtonPress, key, Qt::LeftButton);
    mouseOnGraph(QEvent::MouseMove, key - QPoint(0, 30), Qt::LeftButton);
    EXPECT_EQ(other.graphWidget()->getPoints(), host().motionPaths[0].interpolationPoints);
    EXPECT_NE(other.graphWidget()->getPoints(), telegraph);
    mouseOnGraph(QEvent::MouseButtonRelease, key - QPoint(0, 30), Qt::NoButton);
    EXPECT_EQ(other.graphWidget()->getPoints(), panel->graphWidget()->getPoints());
    EXPECT_EQ(other.presetCombo()->currentText(), QStringLiteral("Custom"));
}

TEST_F(PathPanel, PlaybackFromThePanelsButtonsAndASelectionChangeStopsIt)
{
    host().addMotionPath(line());
    const auto& actions = panel->playbackActions();
    ASSERT_EQ(actions[0]->text(), QStringLiteral("Play"));
    EXPECT_EQ(actions[1]->toolTip(), QStringLiteral("Play path in reverse"));
    actions[0]->trigger();
    EXPECT_TRUE(host().pathsPlaying);
    EXPECT_FALSE(host().showLiveView);
    host().setSelectedPath(-1);
    EXPECT_FALSE(host().pathsPlaying);
    EXPECT_TRUE(host().showLiveView);
    EXPECT_FALSE(panel->playback()->isRunning());

    host().setSelectedPath(0);
    actions[2]->trigger();
    EXPECT_TRUE(panel->playback()->isRunning());
    panel.reset(); // closing the panel while it plays
    EXPECT_FALSE(host().pathsPlaying);
    EXPECT_TRUE(host().showLiveView);
}

// The button of one of the panel's playback actions (Play, Play Reverse, Loop, Stop), clicked.
void clickPlayback(MotionPathPanel& panel, int action)
{
    QAction* wanted = panel.playbackActions()[std::size_t(action)];
    for (QToolButton* button : panel.findChildren<QToolButton*>())
        if (button->defaultAction() == wanted) {
            ASSERT_TRUE(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    FAIL() << "no button for " << wanted->text().toStdString();
}

// The window's panel and the Controls page's panel in sight at once: Stop in either ends what the
// other started, whatever it was, and nothing goes on running or hidden afterwards.
TEST_F(PathPanel, StopInOnePanelStopsWhatTheOtherStarted)
{
    host().addMotionPath(line()); // selected, 10 steps
    MotionPathPanel other;
    other.resize(320, 480);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    for (int start : {0, 1, 2}) { // Play, Play Reverse, Loop
        SCOPED_TRACE(start);
        host().setShowLiveView(true);
        clickPlayback(other, start);
        ASSERT_TRUE(other.playback()->isRunning());
        ASSERT_FALSE(host().showLiveView);
        vktest::clock().advance(250); // three frames at 12 fps
        clickPlayback(*panel, 3);
        EXPECT_FALSE(other.playback()->isRunning());
        EXPECT_FALSE(panel->playback()->isRunning());
        EXPECT_FALSE(host().pathsPlaying);
        EXPECT_TRUE(host().showLiveView) << "the live view comes back";
        EXPECT_EQ(host().motionPaths[0].currentStep, 0);
        vktest::clock().advance(2000);
        EXPECT_EQ(host().motionPaths[0].currentStep, 0) << "no run goes on unseen";
        EXPECT_FALSE(host().pathsPlaying);
        EXPECT_TRUE(host().showLiveView);
    }

    // A panel going away leaves the other panel's run to it.
    clickPlayback(other, 2);
    panel.reset();
    EXPECT_TRUE(other.playback()->isRunning());
    EXPECT_TRUE(host().pathsPlaying) << "the marker still shows";
    clickPlayback(other, 3);
    EXPECT_FALSE(host().pathsPlaying);
    EXPECT_TRUE(host().showLiveView);
}

// With no path selected there is no marker to move: once steps are set the playback row shows, but
// its buttons are greyed, and a click on Play neither hides the live view nor resets the steps the
// person set.
TEST_F(PathPanel, WithNoPathSelectedThePlaybackButtonsAreGreyed)
{
    host().setShowLiveView(true);
    ASSERT_EQ(host().selectedMotionPathIndex, -1);
    panel->stepsEdit()->setValueAndNotify(0);
    panel->stepsEdit()->setValueAndNotify(5);
    ASSERT_TRUE(panel->playbackRow()->isVisible());
    for (QAction* action : panel->playbackActions())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    clickPlayback(*panel, 0);
    EXPECT_FALSE(host().pathsPlaying);
    EXPECT_FALSE(panel->playback()->isRunning());
    EXPECT_TRUE(host().showLiveView) << "the live view stays";
    EXPECT_EQ(panel->stepsEdit()->getValue(), 5) << "the steps set stay";

    host().addMotionPath(line()); // selected
    for (QAction* action : panel->playbackActions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    clickPlayback(*panel, 0);
    EXPECT_TRUE(host().pathsPlaying);
    EXPECT_TRUE(panel->playback()->isRunning());
    host().setSelectedPath(-1);
    EXPECT_FALSE(host().pathsPlaying);
    EXPECT_FALSE(panel->playbackActions()[0]->isEnabled()) << "greyed again";
}

// Play and Play Reverse from the panel's buttons, as the canvas shows them: the marker, a white
// disc on a red path, sits on each step in turn for one frame at the scene's 12 fps, then goes,
// and the live view comes back as it was.
TEST_F(PathPanel, ThePlayButtonsWalkTheMarkerOverTheStepsOnTheCanvas)
{
    MotionPath path;
    path.type = MotionPath::Line;
    path.points = {QPointF(50, 50), QPointF(140, 50)}; // step i at x = 50 + 10 i
    host().addMotionPath(path);
    ASSERT_EQ(host().motionPaths[0].stepPoints.size(), 11u);
    // Where the disc is: the middle of the white run along a row 6 units under the path, off the
    // path, its ticks and the selection box; -1 when nothing is white.
    auto markerX = [&]() {
        QImage canvas(220, 120, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        overlay->paint(painter);
        painter.end();
        int first = -1, last = -1;
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixelColor(x, 56) == QColor(Qt::white)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return first < 0 ? -1.0 : (first + last) / 2.0;
    };
    const struct
    {
        int button;
        int first;
        int last;
    } cases[] = {{0, 0, 9}, {1, 9, 0}};
    for (bool liveViewBefore : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.button << " " << liveViewBefore);
            host().setShowLiveView(liveViewBefore);
            clickPlayback(*panel, c.button);
            EXPECT_FALSE(host().showLiveView);
            const int dir = c.first <= c.last ? 1 : -1;
            for (int step = c.first; step != c.last + dir; step += dir) {
                EXPECT_NEAR(markerX(), 50 + 10 * step, 1.0) << "step " << step;
                vktest::clock().advance(84); // one frame: 1000 / 12 ms, to the millisecond
            }
            EXPECT_FALSE(host().pathsPlaying);
            EXPECT_EQ(markerX(), -1.0) << "the marker is gone";
            EXPECT_EQ(host().showLiveView, liveViewBefore);
            EXPECT_FALSE(panel->playback()->isRunning());
        }
    }
}

} // namespace
