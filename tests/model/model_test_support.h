#pragma once

#include "color/linked_color_resolver.h"
#include "common/test_support.h"

// The project palette stands in for the scene controller's and is shared by the whole process;
// every test starts with it empty.
namespace modeltest {

inline const bool kPaletteResetRegistered = [] {
    vktest::addSingletonReset(
        [] { LinkedColorResolver::activeProjectPalette()->swatches.clear(); });
    return true;
}();

inline void addProjectSwatch(const QString& id, const GradientData& paint)
{
    PaletteSwatch swatch;
    swatch.id = id;
    swatch.paint = paint;
    LinkedColorResolver::activeProjectPalette()->swatches.append(swatch);
}

} // namespace modeltest
