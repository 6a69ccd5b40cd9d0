#pragma once

#include "model/figure.h"
#include "model/polyfill.h"

#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

// The polyfill elements of a figure element ("Polyfill" and the polyfill's place in draw order):
// colours, outline, bounding segment ids, paints and where the polyfill lies among the bones.

// One element per polyfill, in the order they are drawn.
void writeFigurePolyfills(QXmlStreamWriter& writer, const Figure& figure);

// A polyfill read from a figure element, waiting for the figure's end: its stack position (the
// index of its draw-order marker as written, -1 when the file gave none) orders the polyfills.
struct PendingPolyfill
{
    int stackPosition = -1;
    Polyfill polyfill;
};

// Reads the polyfill element the reader stands on, up to its end tag.
PendingPolyfill readPolyfillElement(QXmlStreamReader& reader);

// Adds the polyfills to the figure, by stack position when any was given (those without one
// follow, in document order), else in document order, and rebuilds the draw-order markers.
void placePendingPolyfills(Figure& figure, std::vector<PendingPolyfill>& pending);
