#pragma once

// The hand-drawn wobble of a figure's ink: how far (amount, scene units peak to peak), which wave
// shapes (seed) and which frame bucket (phaseKey). The default record means no wobble.
struct StrokeWobbleParams
{
    double amount = 0.0;
    int seed = 0;
    int phaseKey = 0;

    bool operator==(const StrokeWobbleParams& other) const = default;
};
