#pragma once

// The registry of brush tips, stamps, tiles and fill textures. So far only the per-brush numbers
// that stroke sampling and the blob brush need live here.
class BrushTextures
{
public:
    // The width fraction at both ends of a taper brush: 0.2 for the strong taper (51), else 0.5.
    static double taperMinFraction(int index);
    // A brush's default width jitter: 0.18 over 8 samples for the lively-ink brush (52), else
    // none (over 8).
    static double widthJitterAmount(int index);
    static double widthJitterSpacing(int index);
};
