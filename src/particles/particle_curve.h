#pragma once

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

Q_DECLARE_METATYPE(ParticleCurve)
