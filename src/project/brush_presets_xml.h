#pragma once

#include "model/stroke_brush_preset_store.h"

class ProjectEmbeddedStamps;
class QXmlStreamReader;
class QXmlStreamWriter;

// The project's brush presets in the scene document.

// The "StrokeBrushPresets" element; nothing when the store is empty. Each preset names its brush
// by a texture reference beside the index, so that it finds its brush again when indices differ
// between runs.
void writeStrokeBrushPresets(QXmlStreamWriter& writer, const StrokeBrushPresetStore& store);
// Replaces the store's content from the "StrokeBrushPresets" element the reader stands on, ending
// on its end tag; false, consuming nothing, when the element has another name. `carried` holds
// the stamps the same file carries, numbered as the file numbers them: a preset of one of them
// keeps the file's number, which the stamps' own renumbering after the load then moves.
bool readStrokeBrushPresets(QXmlStreamReader& reader, StrokeBrushPresetStore& store,
                            const ProjectEmbeddedStamps* carried = nullptr);
