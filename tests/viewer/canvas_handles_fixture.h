#pragma once

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointF>

#include <cstddef>

// One empty layer and a 400 x 300 canvas at zoom 1 with the scene origin at widget (200, 150):
// scene point (x, y) is widget pixel (200 + x, 150 + y). Handle tests press, drag and release at
// scene points and count the undo steps a gesture leaves; the history is emptied after each.
class CanvasHandlesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        viewer.setSceneSize(400, 300);
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
    }
    void TearDown() override { Undo::instance().clearAll(); }

    // A mouse event at a scene point with the buttons held after it: presses and releases are of
    // the left button, a move has no button of its own.
    QMouseEvent mouseAt(QEvent::Type type, QPointF scene, Qt::MouseButtons held)
    {
        const QPointF widget = scene + viewer.origin;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        return QMouseEvent(type, widget, viewer.mapToGlobal(widget), button, held, Qt::NoModifier);
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    Director& d = Director::instance();
    Viewer viewer;
};
