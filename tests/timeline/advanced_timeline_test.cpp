#include "timeline/advanced_timeline.h"

#include "app/startup.h"
#include "director/core/director.h"
#include "timeline/at_layer_panel.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

// A shown timeline over a layer with keys on frames 0 .. 59, so the tracks scroll sideways.
class AdvancedTimelineGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director& d = Director::instance();
        vktest::setTimelineLayers(d, 1);
        for (int k = 1; k < 60; ++k)
            d.layers[0].frames[k] = vktest::timelineKeyWithFigure(k + 1);
        timeline.resize(600, 300);
        timeline.show();
        QCoreApplication::processEvents();
    }

    QScrollBar* horizontal() { return timeline.trackScrollArea()->horizontalScrollBar(); }
    int viewportWidth() { return timeline.trackScrollArea()->viewport()->width(); }

    AdvancedTimeline timeline;
};

TEST_F(AdvancedTimelineGeometry, ChangingTheFrameWidthKeepsTheLeftFrameAtTheLeft)
{
    horizontal()->setValue(160); // frame 10 at the left edge
    ASSERT_EQ(horizontal()->value(), 160);
    timeline.frameWidthSlider()->setValue(32);
    EXPECT_EQ(timelineFrameWidth(), 32);
    EXPECT_EQ(horizontal()->value(), 320);
}

TEST_F(AdvancedTimelineGeometry, TheFrameWidthStaysWithinItsRange)
{
    QSlider* slider = timeline.frameWidthSlider();
    EXPECT_EQ(slider->minimum(), 8);
    EXPECT_EQ(slider->maximum(), 40);
    EXPECT_EQ(slider->pageStep(), 4);
    slider->setValue(100);
    EXPECT_EQ(timelineFrameWidth(), 40);
    slider->setValue(2);
    EXPECT_EQ(timelineFrameWidth(), 8);
    setTimelineFrameWidth(41);
    EXPECT_EQ(timelineFrameWidth(), 40);
    setTimelineFrameWidth(7);
    EXPECT_EQ(timelineFrameWidth(), 8);
}

TEST_F(AdvancedTimelineGeometry, ScrollingKeepsAComfortMarginOfThreeFrames)
{
    const int v = viewportWidth();
    ASSERT_GT(v, 200);
    // With width 16 the margin is 48: a frame whose centre is 48 px from the right edge stays.
    const int inside = (v - 48 - 8) / 16; // centre 16 f + 8 <= v - 48
    timeline.scrollToTotalFrame(inside);
    EXPECT_EQ(horizontal()->value(), 0);
    const int beyond = inside + 1;
    timeline.scrollToTotalFrame(beyond);
    EXPECT_EQ(horizontal()->value(), 16 * beyond + 8 + 48 - v);

    // Frame 0 scrolls back to the start, never below it.
    horizontal()->setValue(200);
    timeline.scrollToTotalFrame(0);
    EXPECT_EQ(horizontal()->value(), 0);
    // A frame past the end stops at the scroll bar's maximum.
    timeline.scrollToTotalFrame(100000);
    EXPECT_EQ(horizontal()->value(), horizontal()->maximum());
}

TEST_F(AdvancedTimelineGeometry, TheTrackAreaLeavesRoomBehindTheLayerAndThePlayhead)
{
    ATTrackContent* tracks = timeline.trackContent();
    EXPECT_EQ(tracks->width(), std::max(16 * (60 + 32), viewportWidth()));
    EXPECT_EQ(tracks->height(), 28 * 5);
    Director::instance().playhead = 100; // 40 past the layer's end
    tracks->resizeToContent();
    EXPECT_EQ(tracks->width(), 16 * (60 + 40 + 16));
}

TEST_F(AdvancedTimelineGeometry, TheWheelOverTheLayerColumnScrollsAQuarterOfItsDelta)
{
    // Enough rows to scroll: expand a layer with many effect rows.
    Director& d = Director::instance();
    for (int i = 0; i < 12; ++i)
        d.layers[0].layerFxKeyframes[0].fxStack.push_back(FigureFx{});
    timeline.setLayerFxTimelineExpanded(0, true);
    timeline.resize(600, 150);
    QCoreApplication::processEvents();
    QScrollBar* vertical = timeline.trackScrollArea()->verticalScrollBar();
    ASSERT_GE(vertical->maximum(), 60);
    vertical->setValue(60);
    // A wheel turned over the column; a sideways turn it carries as well moves nothing.
    const auto turn = [&](int dy) {
        const QPointF at(60, 40);
        QWheelEvent event(at, timeline.layerPanel()->mapToGlobal(at), QPoint(), QPoint(50, dy),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QCoreApplication::sendEvent(timeline.layerPanel(), &event);
        EXPECT_TRUE(event.isAccepted()) << "the wheel went on to the column's parent";
    };
    turn(120);
    EXPECT_EQ(vertical->value(), 30);
    EXPECT_EQ(timeline.layerPanel()->verticalOffset(), 30);
    EXPECT_EQ(timeline.outerVerticalScrollBar()->value(), 30);
    turn(-120);
    EXPECT_EQ(vertical->value(), 60);
    turn(3);
    EXPECT_EQ(vertical->value(), 60);

    // Collapsing pulls the position back into the shorter range.
    timeline.setLayerFxTimelineExpanded(0, false);
    EXPECT_LE(vertical->value(), vertical->maximum());
}

// The visible bar is the tracks' only vertical bar: a page is what the viewport shows, after
// the first show and after every resize, and its wheel and arrows step as the tracks' own do.
TEST_F(AdvancedTimelineGeometry, TheVisibleScrollBarPagesByTheRowsShown)
{
    Director& d = Director::instance();
    for (int i = 0; i < 12; ++i)
        d.layers[0].layerFxKeyframes[0].fxStack.push_back(FigureFx{});
    timeline.setLayerFxTimelineExpanded(0, true);
    QScrollBar* visible = timeline.outerVerticalScrollBar();
    QScrollBar* hidden = timeline.trackScrollArea()->verticalScrollBar();
    QWidget* viewport = timeline.trackScrollArea()->viewport();
    for (int height : {150, 250}) {
        SCOPED_TRACE(height);
        timeline.resize(600, height);
        QCoreApplication::processEvents();
        ASSERT_GT(hidden->maximum(), viewport->height()) << "the rows fill more than a page";
        EXPECT_EQ(visible->pageStep(), viewport->height());
        EXPECT_EQ(visible->pageStep(), hidden->pageStep());
        EXPECT_EQ(visible->maximum(), hidden->maximum());

        // Page Down on the bar moves the tracks and the column by one page of rows.
        hidden->setValue(0);
        QTest::keyClick(visible, Qt::Key_PageDown);
        EXPECT_EQ(hidden->value(), viewport->height());
        EXPECT_EQ(timeline.layerPanel()->verticalOffset(), viewport->height());
    }

    // One notch over the bar scrolls as far as one notch over the tracks.
    const auto notch = [&](QWidget* over) {
        hidden->setValue(0);
        const QPointF at(over->width() / 2, over->height() / 2);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(over, &event);
        return hidden->value();
    };
    const int overTracks = notch(viewport);
    EXPECT_GE(overTracks, 20);
    EXPECT_EQ(notch(visible), overTracks);
    EXPECT_EQ(visible->singleStep(), hidden->singleStep());
}

TEST(AdvancedTimelineLook, TheCornerAboveTheScrollBarIsTheRulersDarkUnderTheProgramLook)
{
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(programStyleSheet());
    {
        vktest::setTimelineLayers(Director::instance(), 1);
        AdvancedTimeline timeline;
        timeline.resize(600, 200);
        timeline.show();
        QCoreApplication::processEvents();
        const QImage shown = timeline.grab().toImage();
        const QScrollBar* bar = timeline.outerVerticalScrollBar();
        // The corner sits right of the ruler, above the bar, 22 px high.
        const QPoint corner(bar->geometry().center().x(), 11);
        EXPECT_EQ(shown.pixelColor(corner).rgb(), QColor(28, 28, 28).rgb());
    }
    qApp->setStyleSheet(before);
}

TEST_F(AdvancedTimelineGeometry, TheHeightFollowsTheRows)
{
    const int bar = timeline.trackScrollArea()->horizontalScrollBar()->sizeHint().height();
    EXPECT_EQ(timeline.maximumHeight(), 28 * 5 + 22 + bar);
    EXPECT_EQ(timeline.minimumHeight(), 50 + bar);
    timeline.setSoundTimelineExpanded(true); // no clips: nothing more
    EXPECT_EQ(timeline.maximumHeight(), 28 * 5 + 22 + bar);
}

TEST(AdvancedTimelineExpandState, FlagsFollowTheLayers)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 3);
    AdvancedTimeline timeline;
    timeline.setLayerFxTimelineExpanded(0, true);
    timeline.setLayerFxTimelineExpanded(3, true); // past the flags: nothing
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(3));
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(-1));

    timeline.reorderLayerFxExpandState(0, 0);
    EXPECT_TRUE(timeline.isLayerFxTimelineExpanded(0));
    timeline.reorderLayerFxExpandState(0, 2);
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(0));
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(1));
    EXPECT_TRUE(timeline.isLayerFxTimelineExpanded(2));

    // A deleted top layer drops its flag; a new one starts collapsed.
    d.layers.pop_back();
    timeline.refresh();
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(2));
    d.layers.push_back(Layer{});
    timeline.refresh();
    EXPECT_FALSE(timeline.isLayerFxTimelineExpanded(2));

    timeline.setFxClipTimelineExpanded(QString(), true); // an empty key is ignored
    EXPECT_FALSE(timeline.isFxClipTimelineExpanded(QString()));
    timeline.setFxClipTimelineExpanded(QStringLiteral("L0:1"), true);
    EXPECT_TRUE(timeline.isFxClipTimelineExpanded(QStringLiteral("L0:1")));
}

TEST(AdvancedTimelineLinkCalls, PlaybackFollowsTheShownFrameAndRefreshDoesNotScroll)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    for (int k = 1; k < 200; ++k)
        d.layers[0].frames[k] = vktest::timelineKeyWithFigure(k + 1);
    AdvancedTimeline timeline;
    timeline.resize(600, 300);
    timeline.show();
    QCoreApplication::processEvents();
    QScrollBar* horizontal = timeline.trackScrollArea()->horizontalScrollBar();

    d.playing = true;
    d.playhead = 0;
    d.displayFrame = 150;
    timeline.refresh();
    EXPECT_EQ(horizontal->value(), 0);
    timeline.updatePlayhead();
    const int viewport = timeline.trackScrollArea()->viewport()->width();
    EXPECT_EQ(horizontal->value(), 150 * 16 + 8 + 48 - viewport);
    d.playing = false;

    EXPECT_EQ(timeline.getSelectedTotalFrame(), 0);
    timeline.trackContent()->setHighlightFrame(7);
    EXPECT_EQ(timeline.getSelectedTotalFrame(), 7);
}

namespace {

void scrubBarMouse(QWidget* bar, QEvent::Type type, int x, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
{
    const QPointF pos(x, 10);
    QMouseEvent event(type, pos, bar->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &event);
}

// Drags the scrub bar from frame `from` to frame `to` and lets go there.
void scrubAcross(QWidget* bar, int from, int to)
{
    const int w = timelineFrameWidth();
    scrubBarMouse(bar, QEvent::MouseButtonPress, from * w + w / 2, Qt::LeftButton, Qt::LeftButton);
    scrubBarMouse(bar, QEvent::MouseMove, to * w + w / 2, Qt::NoButton, Qt::LeftButton);
    scrubBarMouse(bar, QEvent::MouseButtonRelease, to * w + w / 2, Qt::LeftButton, Qt::NoButton);
}

} // namespace

TEST(AdvancedTimelineScrub, AScrubLetGoBetweenKeysKeepsThatFrameSelectedUntilThePlayheadMoves)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 10});
    d.playhead = 0;
    AdvancedTimeline timeline;
    timeline.resize(600, 300);
    timeline.show();
    QCoreApplication::processEvents();
    ATScrubBar* bar = timeline.scrubBar();

    scrubAcross(bar, 1, 4);
    EXPECT_FALSE(d.scrubbing);
    EXPECT_EQ(d.playhead, 4);
    EXPECT_TRUE(d.inBetweenFrameSelected());
    EXPECT_EQ(d.timelineAbsForUi(), 4);

    // Any later move of the playhead ends it, whether it settles on a key or between keys.
    d.setPlayheadAt(6, true, false);
    EXPECT_FALSE(d.inBetweenFrameSelected());
    EXPECT_EQ(d.timelineAbsForUi(), 6);

    // A scrub let go on a key settles there and selects no in-between frame.
    scrubAcross(bar, 4, 10);
    EXPECT_EQ(d.playhead, 10);
    EXPECT_FALSE(d.inBetweenFrameSelected());

    scrubAcross(bar, 10, 3);
    ASSERT_TRUE(d.inBetweenFrameSelected());
    d.focusAbsoluteFrame(0, true);
    EXPECT_FALSE(d.inBetweenFrameSelected());
}
