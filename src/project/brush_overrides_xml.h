#pragma once

#include <QString>

struct StrokeBrushSettings;
class QXmlStreamWriter;

// The brush overrides of a drawing stroke ("Brush…") or a figure outline ("FigureBrush…") in the
// scene document: one element per override that is present and differs from the brush's own
// default for its index, reals with six significant digits. The width-jitter overrides are not
// written in either place; the bare form of a brush preset or a mouth look writes them too.
void writeBrushOverrideElements(QXmlStreamWriter& writer, const StrokeBrushSettings& brush,
                                const QString& prefix, bool withWidthJitter = false);
