#pragma once

#include "model/figure_fx.h"
#include "particles/particle_batch.h"

#include <vector>

class Figure;

// Appends the particle batches (charge sprites, lightning) of the figure's enabled Energy effects
// at a frame; appends nothing when there is nothing to draw.
void appendFigureAuraBatches(const Figure& figure, int frame, const std::vector<FigureFx>& effects,
                             std::vector<ParticleBatch>& out);
