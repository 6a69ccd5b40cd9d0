#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>

class Figure;

// The union rule of the figure bounds: a rectangle of zero width and height is ignored; the
// first real one is taken as it is and raises the flag, later ones are united with it.
void uniteBounds(QRectF& accumulated, bool& hasBounds, const QRectF& rect);

// Bounds of the path stroked at that width (round joins; cap 0 round, 1 square, else flat)
// united with the path's own bounds; a width of 0 or less gives the path's bounds and an empty
// path an all-zero rectangle.
QRectF getStrokedBounds(const QPainterPath& path, double width, int capStyle);

// The path united with its round-capped stroke of that width (winding fill); the path itself for
// a width of 0 or less or an empty path.
QPainterPath unitePathWithRoundStroke(const QPainterPath& path, double width);

// The font a text figure is drawn in at that scale: its family at the scale's point size, bold
// and italic as its style says. The canvas draws the text in it and the bounds measure it, so
// both must build it alike.
QFont textFigureCanvasFont(const Figure& figure, double scale);
