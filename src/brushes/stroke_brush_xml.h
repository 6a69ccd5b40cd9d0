#pragma once

#include <QStringView>

struct StrokeBrushSettings;

// The XML form of a brush's overrides: one text element per override. The same names come bare,
// with the prefix "Brush" (a drawing stroke's brush) and with "FigureBrush" (a figure outline).

// Sets one override from one element. True when the name (after at most one prefix) is an
// override name and the text parsed; a text that does not parse leaves that override absent.
// "BrushTexture" is the brush index element, not an override, and is refused.
bool applyStrokeBrushOverrideElement(StrokeBrushSettings& settings, QStringView name,
                                     QStringView text);
