// What the line and circle tools show over a selected figure while they are dragged: the new
// bone's width and colour, taken from the figure's bones when the inherit option is on.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(LinePreviewOnFigure, TheInheritOptionTakesTheBonesWidthAndColour)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    d.currentTool = 2; // line
    d.profile(SegmentGroup).brush.thickness = 7.0;
    d.pressPoint = QPointF(0, 0);
    d.lastDragPoint = QPointF(50, 0);
    const QColor toolColour = d.resolvedToolStrokeGradient(SegmentGroup).primaryColor();
    const QColor figureColour(10, 20, 30);
    const QColor ownColour(200, 40, 40);
    ASSERT_NE(toolColour, figureColour);
    ASSERT_NE(toolColour, ownColour);

    // A draw-order marker first (not a bone), then two plain bones and a bone carrying ink.
    Figure figure;
    figure.id = 4;
    figure.thickness = 2.0;
    figure.scale = 1.0;
    figure.setColor(figureColour);
    Segment marker;
    marker.id = -5;
    marker.polyfillMarker = true;
    marker.thickness = 40.0;
    Segment own = drawingtest::bone(1, -1, QPointF(0, 20));
    own.thickness = 3.0;
    own.useSegmentColor = true;
    own.color = ownColour;
    Segment plain = drawingtest::bone(2, 1, QPointF(0, 20));
    plain.thickness = 4.5;
    Segment inked =
        drawingtest::segmentWith(3, {drawingtest::lineStroke(QPointF(0, 0), QPointF(9, 0))});
    inked.thickness = 6.0;
    inked.useSegmentColor = true;
    inked.color = ownColour;
    figure.segments = {marker, own, plain, inked};
    d.selectedFigures = {4};
    viewer.selectionSnapshot = {4};
    viewer.currentDrawLayer = 0;

    const struct
    {
        const char* name;
        bool inherit;
        int selectedSegment;
        bool inkedFirst;
        int width; // the pen's whole pixels at scale 1
        QColor colour;
    } cases[] = {
        // The first bone decides: 3 x the figure's 2, in its own colour.
        {"first bone", true, -1, false, 6, ownColour},
        // A first bone carrying ink passes on neither its width nor its colour.
        {"inked first bone", true, -1, true, 7, toolColour},
        // A selected bone gives its colour always (its own, else the figure's) ...
        {"selected plain bone", true, 2, false, 9, figureColour},
        // ... and its width only when it carries no ink.
        {"selected inked bone", true, 3, false, 7, ownColour},
        {"option off", false, 2, false, 7, toolColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.segmentInherit = c.inherit;
        d.selectedSegment = c.selectedSegment;
        Figure shown = figure;
        if (c.inkedFirst)
            shown.segments = {marker, inked, own, plain};
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        viewer.drawLineCirclePreviewOnFigure(painter, shown, false);
        painter.end();
        EXPECT_EQ(viewer.linePreviewPen.widthF(), c.width);
        EXPECT_EQ(viewer.linePreviewPen.color(), c.colour);
    }
}
