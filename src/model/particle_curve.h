#ifndef VK_MODEL_PARTICLE_CURVE_H
#define VK_MODEL_PARTICLE_CURVE_H

#include "model/metatype_out_of_line.h"

#include <QList>
#include <QMetaType>
#include <QPointF>

// A property curve over a particle's life: x is the fraction of the life (0..1), y the progress
// from the property's start value (0) to its end value (1). Points are kept sorted by x; the empty
// list is the linear curve.
struct ParticleCurve
{
    QList<QPointF> points;

    // Same count and every pair of points equal under the toolkit's fuzzy point equality.
    bool operator==(const ParticleCurve& other) const;
    bool operator!=(const ParticleCurve& other) const { return !(*this == other); }
};

// The named curve shapes the curve editor offers, by its row: 0 linear (no points), 1 ease out,
// 2 ease in, 3 fade in and out, 4 hold then change, 5 pulse; any other row gives the empty curve.
// Built-in presets take their curves from here, so the editor recognises them.
ParticleCurve presetCurve(int row);

VK_DECLARE_METATYPE(ParticleCurve)

#endif // VK_MODEL_PARTICLE_CURVE_H
