#pragma once

// How the properties panel's window tests open the main window and give the panel a selection,
// so each test says only what it shows.
#include "app/main_window.h"
#include "common/shown_window.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QTest>

#include <optional>

namespace propwin {

// Shows the window at the size these tests read it at. Call under ASSERT_NO_FATAL_FAILURE.
inline void showWindow(MainWindow& window)
{
    ASSERT_TRUE(vktest::showWindow(window));
}

// Puts `figure` alone on the key shown and selects it, and its segment `segment` where one is
// given, then has the panel follow the selection.
inline void selectOnlyFigure(Director& d, const Figure& figure,
                             std::optional<int> segment = std::nullopt)
{
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {figure};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {figure.id};
    if (segment)
        d.selectedSegment = *segment;
    d.updateProperties();
}

// A figure at (200, 200) of bone 1 and circle 2 on it, each 40 long.
inline Figure boneAndCircle(int id)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(200, 200);
    for (int s = 1; s <= 2; ++s) {
        Segment segment;
        segment.id = s;
        segment.parent = s == 1 ? -1 : s - 1;
        segment.type = s == 2 ? 1 : 0;
        segment.location = QPointF(40.0, 0.0);
        segment.setLengthAndAngle();
        figure.addSegment(segment);
    }
    return figure;
}

} // namespace propwin
