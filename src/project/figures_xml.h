#pragma once

#include "model/figure.h"
#include "model/frame.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// The figure element of the scene document ("Figure" and its position in the frame): the figure's
// paints, text, co-move groups, effects, wobble and physics settings, each written only when it
// differs from a default figure.

void writeFigureElement(QXmlStreamWriter& writer, const Figure& figure, int position);
// Reads the figure element the reader stands on, up to its end tag. With an id counter (the last
// figure id handed out), the counter is raised to the id read, however large, so that no later
// figure takes it. Polyfills join the figure in their stored stack order with their draw-order
// markers rebuilt. Ink of older files is left where it was read: bringing it into each bone's own
// space needs the figure geometry, which the scene loader applies after reading.
Figure readFigureElement(QXmlStreamReader& reader, int* lastFigureId);

// The figure content of a keyframe: one figure element per figure, in list order.
void writeFrameFigures(QXmlStreamWriter& writer, const Frame& frame);
// Reads the figure element the reader stands on and appends the figure to the frame, unless the
// document ends or breaks inside it (the reader's error state then says so).
void appendFigureElement(QXmlStreamReader& reader, Frame& frame, int* lastFigureId);

// The text fill's gradient switch, as the document's "UseGradient" of a figure and the gradient
// group of the text page set it. On: a solid fill becomes two stops from the figure's colour to
// the fill's second colour (the figure's colour when it has none), keeping its type and angle; a
// fill that already has a gradient stays as it is. Off: solid in the figure's colour, type and
// angle kept. Either way the fill leaves its palette swatch.
void applyFigureUseGradient(Figure& figure, bool on);
// The text fill's second colour. An invalid colour changes nothing; a fill without stops becomes
// two stops from the figure's colour, any other fill takes the colour as its last stop (a solid
// fill gains a second stop). The fill leaves its palette swatch.
void applyFigureGradientColor(Figure& figure, const QColor& color);
