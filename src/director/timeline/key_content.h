#pragma once

#include "model/frame.h"

// Whether two keys hold the same content as the document keeps it: figures, tween and clip
// records. Render items are left out; they are rebuilt from the rest.
bool sameKeyContent(const Frame& a, const Frame& b);
