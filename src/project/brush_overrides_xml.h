#pragma once

#include <QString>

struct StrokeBrushSettings;
class QXmlStreamWriter;

// The brush overrides of a drawing stroke ("Brush…"), a figure outline ("FigureBrush…"), a brush
// preset or a mouth look (bare names) in the scene document: one element per override that is
// present and differs from what the brush draws without it (its shipped preset's value where
// it has one, else the default for its index; the tile scale from the tile's own size), reals with
// up to 16 significant digits so that they read back unchanged. All 18 names in every form: a
// stroke's width jitter is drawn, so it is saved too.
void writeBrushOverrideElements(QXmlStreamWriter& writer, const StrokeBrushSettings& brush,
                                const QString& prefix);
