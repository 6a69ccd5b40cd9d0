/*
 * Defines the start-up call with an empty body, so it has no effect.
 */
#include "textures/bundled_brush_and_texture_content.h"

void loadBundledBrushAndTextureContent()
{}
