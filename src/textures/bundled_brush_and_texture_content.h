#pragma once

// Registers the brush packs and fill texture packs shipped with the application, once at
// start-up, after the user's stamps and tiles and before the user's brush and fill libraries, so
// that user items keep the indexes saved for them and shipped items take the next free ones.
// Nothing is reported: a pack that cannot be read is skipped.
//
// The brush texture registry that receives the packs does not exist yet, and nothing is shipped
// so far: the call registers nothing.
void loadBundledBrushAndTextureContent();
