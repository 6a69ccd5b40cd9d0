#pragma once

#include "face/generated_eye.h"
#include "model/drawing_stroke.h"
#include "model/morph_channel.h"

#include <QRectF>
#include <QString>

#include <vector>

class Frame;
class Group;

// Fills the clip with a generated "Eyes" clip: one layer "Layer 1" whose only key drawing holds a
// figure of bone segments with vector strokes, the "Blink" channel and, for lidded eyes, "Upper
// Lid", "Lower Lid" and "Lid Angle". Each eye's look pivot becomes a look target. The clip is
// built in a square of side max(1024, size), size being the length of the segment that will show
// it. The caller assigns the clip's id. Stroke ids repeat from clip to clip.
void buildGeneratedEyeClip(Group& clip, int figureId, double size, EyeStyle style,
                           const GeneratedEyeLook& look, bool pair);

// A closed, filled stroke of solid paint with its own colour and width.
DrawingStroke makeEyeStroke(const QString& id, const std::vector<ThickCubic>& spans,
                            const QColor& line, const QColor& fill, double width);
// Top edge left to right, right edge down, bottom edge right to left, left edge up.
std::vector<ThickCubic> rectangleSpans(const QRectF& rect);
// The change from the base spans to the target spans, span by span over the shorter chain.
MorphStrokeDelta eyeStrokeDelta(const QString& id, const std::vector<ThickCubic>& base,
                                const std::vector<ThickCubic>& target);
// Appends a 0..1 channel with one stop at 1, unless there are no deltas.
void addEyeMorphChannel(Frame& drawing, const QString& name, int figureId,
                        const std::vector<MorphSegmentDelta>& segments);
// Appends a stop at the position, unless there are no deltas.
void addEyeMorphStop(MorphChannel& channel, double position, int figureId,
                     const std::vector<MorphSegmentDelta>& segments);
