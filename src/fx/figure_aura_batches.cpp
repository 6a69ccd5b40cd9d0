#include "fx/figure_aura_batches.h"

void appendFigureAuraBatches(const Figure&, int, const std::vector<FigureFx>&,
                             std::vector<ParticleBatch>&)
{
    // Pending: the Energy geometry and its batches come with the effects model; until then a
    // figure's Energy effect draws no aura.
}
