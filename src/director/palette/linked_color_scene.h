#pragma once

#include "model/gradient.h"

#include <QString>

class Director;

// What a change of the project palette does to the scene held by the Director.
namespace LinkedColorScene {

// Every slot bound to the swatch (link on, same id) loses its link and keeps the paint as its own,
// so a deleted swatch leaves the scene looking as it did. Visits the layers (frames, then layer
// effect keys), the layers of every movie clip, the scene-effect keys and the background keys.
// Records no undo step and leaves the modified flag to the caller.
void materializeSwatchBindings(Director& director, const QString& swatchId,
                               const GradientData& paint);

// Whether any slot that materializeSwatchBindings visits is bound to the swatch.
bool sceneBindsSwatch(const Director& director, const QString& swatchId);

// Bound slots resolve on their next read; only the caches of drawn colours need dropping.
void invalidateRenderCachesForLinkedColorChange(Director& director);

} // namespace LinkedColorScene
