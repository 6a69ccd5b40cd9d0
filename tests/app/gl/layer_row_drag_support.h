#pragma once
// A range swept along a layer's frames on the advanced timeline, as a person drags it: the
// frame-selection tests start from the state such a drag leaves.
#include "app/main_window.h"
#include "director/core/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"

#include <QCoreApplication>
#include <QTest>

#include <vector>

namespace layerrowdrag {

// Presses the left button in the middle of frame `from` on the active layer's row, moves one
// frame at a time to `to` and releases there. False when the window shows no such row.
inline bool dragAcrossActiveLayerRow(MainWindow& window, const Director& d, int from, int to)
{
    AdvancedTimeline* timeline = window.timelineWidget()->advancedTimelineWidget();
    if (!timeline)
        return false;
    ATTrackContent* track = timeline->trackContent();
    const std::vector<TimelineRow> rows = timelineRows(timeline);
    int row = -1;
    for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
        if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == d.activeLayer)
            row = static_cast<int>(i);
    if (row < 0 || !track)
        return false;
    const int w = timelineFrameWidth();
    const auto at = [&](int frame) {
        return QPoint(frame * w + w / 2, row * kTimelineRowHeight + 10);
    };
    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, at(from));
    for (int frame = from + 1; frame <= to; ++frame)
        QTest::mouseMove(track, at(frame));
    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, at(to));
    QCoreApplication::processEvents();
    return true;
}

} // namespace layerrowdrag
