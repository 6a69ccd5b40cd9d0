#pragma once

#include "model/figure.h"
#include "model/frame.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// The figure element of the scene document ("Figure" and its position in the frame): the figure's
// paints, text, co-move groups, effects, wobble and physics settings, each written only when it
// differs from a default figure.

// Figure ids a document may raise the id counter to: far below the end of the int range, so that
// handing out the next id cannot overflow.
inline constexpr int kMaxDocumentFigureId = 1 << 30;

void writeFigureElement(QXmlStreamWriter& writer, const Figure& figure, int position);
// Reads the figure element the reader stands on, up to its end tag. With an id counter (the last
// figure id handed out), the counter is raised to the id read, up to the bound above. Polyfills
// join the figure in their stored stack order with their draw-order markers rebuilt. Ink of older
// files is left where it was read: bringing it into each bone's own space needs the figure
// geometry, which the scene loader applies after reading.
Figure readFigureElement(QXmlStreamReader& reader, int* lastFigureId);

// The figure content of a keyframe: one figure element per figure, in list order.
void writeFrameFigures(QXmlStreamWriter& writer, const Frame& frame);
// Reads the figure element the reader stands on and appends the figure to the frame, unless the
// document ends or breaks inside it (the reader's error state then says so).
void appendFigureElement(QXmlStreamReader& reader, Frame& frame, int* lastFigureId);
