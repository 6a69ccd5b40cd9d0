#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

class QPainter;

// The brush cursor of the freehand tools, laid over the canvas: the brush circle at the pointer
// and the straight-line, eraser-anchor, width-tool and snap previews. It paints what its owner
// last told it and takes no input; the owner repaints it after every setPreview.
class DrawBrushOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit DrawBrushOverlay(QWidget* parent = nullptr);

    void setPreview(bool visible, const QPointF& center, double radius, bool eraserStyle,
                    const QColor& color, bool showEraserAnchor, const QPointF& eraserAnchor,
                    bool showLinePreview, const QPointF& lineStart, bool widthMode,
                    const QList<QPointF>& widthPath, bool showStrokeSnap,
                    const QPointF& strokeSnapPoint, bool showCloseSnap,
                    const QPointF& closeSnapPoint);

    // What was last set, in widget pixels.
    bool visible = false;
    QPointF center;
    double radius = 1.0;
    bool eraserStyle = false;
    QColor color = Qt::black;
    bool showEraserAnchor = false;
    QPointF eraserAnchor;
    bool showLinePreview = false;
    QPointF lineStart;
    bool widthMode = false;
    QList<QPointF> widthPath;
    bool showStrokeSnap = false;
    QPointF strokeSnapPoint;
    bool showCloseSnap = false;
    QPointF closeSnapPoint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A snap marker: a ring of radius 5 with a white halo, filled faintly with the colour.
void drawOverlaySnapDot(QPainter& painter, const QPointF& point, const QColor& color);
