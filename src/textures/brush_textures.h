#pragma once

struct StrokeBrushSettings;

// The registry of brush tips, stamps and tiles. Only the question the scene controller asks
// exists so far.
class BrushTextures
{
public:
    // Fills settings with the defaults a shipped brush carries for its index and answers true;
    // false for brushes without defaults of their own (none are shipped yet).
    static bool bundledBrushDefaultSettings(StrokeBrushSettings& settings, int brushIndex);
};
