// A click between two wind keys on the scene-effects row takes the wind span only while that row
// draws the wind keys: with the scene-effects timeline expanded they are on the Wind row, and the
// effects row has no wind span to give.
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"

#include "director/core/director.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Frame f spans x = 16 f .. 16 f + 15 of the track area.
struct WindSpanClicks : ::testing::Test
{
    Director& d = Director::instance();
    AdvancedTimeline timeline;

    WindSpanClicks()
    {
        vktest::setTimelineLayers(d, 1, {0, 4, 8});
        timeline.resize(800, 400);
    }

    void click(int frame, int row)
    {
        const QPointF at(frame * 16 + 8, row * kTimelineRowHeight + 12);
        ATTrackContent* track = timeline.trackContent();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, track->mapToGlobal(at), Qt::LeftButton, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(track, &event);
        }
        QCoreApplication::processEvents();
    }
};

TEST_F(WindSpanClicks, TheEffectsRowGivesTheWindSpanOnlyWhereItDrawsTheWindKeys)
{
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        d.sceneKeys = PropKeyframeStore();
        d.sceneKeys.windAt(0).tweenType = 3;
        d.sceneKeys.windAt(12);
        d.propSelectionKind = 0;
        d.propSelection.fill(-1);
        timeline.setSceneFxTimelineExpanded(expanded);
        timeline.refresh();
        const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::SceneSection, -1,
                                              int(SceneSection::Fx));
        ASSERT_GE(row, 0);
        click(6, row);
        const bool spanPicked = d.propSelectionKind == 2 &&
                                d.propSelection[Director::SelRow] == 4 &&
                                d.propSelection[Director::SelFrame] == 0;
        EXPECT_EQ(spanPicked, !expanded);
    }
}

} // namespace
