#pragma once

struct SceneFx;

// Holds every setting of a Particles or Light Effects emitter inside the range its panel offers:
// values from a preset or project file reach the evaluation only through here. A value that is
// not finite is taken as 0 before it is held in range. Frames, particle counts, choices of a
// mode, the curves, paints and key lists are left to their readers.
void boundEmitterSettings(SceneFx& fx);
