#pragma once

class Director;

// The frame right after the span of the active layer's key at `base`. A key's span runs to the
// next drawing key: a clip-change diamond inside it ends nothing, and a key added "after the
// span" must not land on it. Past the last drawing key, the frame after the layer's last key, so
// that a diamond there is kept too.
int frameAfterKeySpan(const Director& d, int base);
