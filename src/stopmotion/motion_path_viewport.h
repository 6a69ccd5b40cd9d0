#pragma once

#include "stopmotion/path_free_draw.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <array>
#include <functional>

class QMouseEvent;
class QPainter;

// The timing paths drawn over the canvas, and the mouse editing them with the host's active path
// tool: draw a freehand, line, rectangle or ellipse path, select, move and scale one. The canvas
// paints it with its scene transform on the painter and offers it mouse events first; the paths
// live in the stop-motion host, which the overlay changes only through its operations.
class MotionPathViewport : public QObject
{
    Q_OBJECT
public:
    // What the overlay needs of the canvas. Without them positions are used as they come and
    // nothing is repainted.
    struct Canvas
    {
        // A widget position (as in a mouse event) in canvas coordinates.
        std::function<QPointF(const QPointF&)> sceneFromWidget;
        std::function<void()> repaint;
        // True while a frame is drawn into an image for export or a thumbnail.
        std::function<bool()> renderingOffscreen;
    };

    explicit MotionPathViewport(QObject* parent = nullptr);
    void setCanvas(Canvas canvas) { m_canvas = std::move(canvas); }

    QPointF sceneFromWidget(const QPointF& widgetPos) const;
    // The shape being dragged out, normalized.
    QRectF shapeRect() const;
    // The path under a canvas position (the last drawn on top), or -1.
    int hitTestPath(const QPointF& pos) const;
    // Derives every path's outline and steps and stores them in the host.
    void rebuildGeometry();

    // Virtual so that a canvas test can record where it is asked to draw.
    virtual void paint(QPainter& painter);
    // Each answers true when the overlay took the event.
    bool handleMousePress(QMouseEvent* event);
    bool handleMouseMove(QMouseEvent* event);
    bool handleMouseRelease(QMouseEvent* event);
    // Ends a drag whose release is not acted on (playback started, the paths hidden or the tool
    // changed meanwhile): no path is added, a running move or scale ends where it got to, and
    // nothing stays armed for the next press.
    void endDrag();

    int selectedPath() const { return m_selectedPath; }
    bool isDragging() const { return m_dragging; }
    const PathFreeDraw& freeDraw() const { return m_freeDraw; }
    // Scale handles of the selected path as last painted: corners and edge middles, top-left,
    // top-middle, top-right, left, right, bottom-left, bottom-middle, bottom-right.
    const std::array<QRect, 8>& handleRects() const { return m_handleRects; }

private:
    void repaint();

    Canvas m_canvas;
    PathFreeDraw m_freeDraw;
    bool m_dragging = false;
    // The path tool the running drag began with.
    int m_dragTool = 0;
    QPointF m_dragStart;
    QPointF m_dragCurrent{-1.0, -1.0};
    QPointF m_lastPos;
    int m_selectedPath = -1;
    bool m_scaleTop = false;
    bool m_scaleBottom = false;
    bool m_scaleLeft = false;
    bool m_scaleRight = false;
    std::array<QRect, 8> m_handleRects{};
};
