#pragma once

// Small scenes for the timeline tests and the timeline benchmark.

#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "timeline/timeline_rows.h"

#include <QTest>
#include <QWidget>

#include <initializer_list>

namespace vktest {

inline Frame timelineKeyWithFigure(int figureId)
{
    Frame frame;
    Figure figure;
    figure.id = figureId;
    frame.figures.push_back(figure);
    return frame;
}

// `count` layers, each with a key holding one figure at every frame listed.
inline void setTimelineLayers(Director& d, int count, std::initializer_list<int> keys = {0})
{
    d.layers.clear();
    for (int i = 0; i < count; ++i) {
        Layer layer;
        layer.name = QStringLiteral("L%1").arg(i);
        for (int k : keys)
            layer.frames[k] = timelineKeyWithFigure(100 * i + k + 1);
        d.layers.push_back(layer);
    }
    d.activeLayer = 0;
}

// A left double click as the pointer gives it: press, release, the double click in place of the
// second press, and its release, so no button is left held for the tests that follow.
inline void doubleClickAt(QWidget* widget, QPoint pos)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// The first row of a kind (of that layer and section, where given) in the timeline; -1 when none.
inline int timelineRowOf(const AdvancedTimeline* timeline, TimelineRowKind kind, int layer = -1,
                         int section = -1)
{
    const std::vector<TimelineRow> rows = timelineRows(timeline);
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].kind == kind &&
            (layer < 0 || rows[std::size_t(i)].layer == layer) &&
            (section < 0 || rows[std::size_t(i)].section == section))
            return i;
    return -1;
}

} // namespace vktest
