#pragma once

#include "model/fx_clip.h"

#include <QString>

#include <vector>

class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;

// The effect-clip list element ("LayerFxClips", "SceneFxClips") and the typed values its keyed
// properties carry.

// Nothing for an empty list.
void writeFxClipsElement(QXmlStreamWriter& writer, const QString& name,
                         const std::vector<FxClip>& clips, int nextId);
// Appends the clips of the list element the reader stands on and keeps the holder's next-id
// counter ahead of every id read; the reader ends on the element's end tag.
void readFxClipsElement(QXmlStreamReader& reader, std::vector<FxClip>& clips, int& nextId);

// "kind", "v" and, for a point, "y", as attributes of the current element.
void writeTypedValueAttributes(QXmlStreamWriter& writer, const FxValue& value);
FxValue readTypedValueAttributes(const QXmlStreamAttributes& attributes);
