#pragma once

// One sample's share of the least-squares fit of a cubic's two inner control pressures to a
// pressure polyline, beside the ink width operations of the eraser.

#include <vector>

// The running sums of one cubic's fit and where its pressures come from; everything is owned by
// the caller, who solves [s11 s12; s12 s22] · (pressureCp1, pressureCp2) = (s1r, s2r) at the end.
struct PressureFitAccumulator
{
    double pressure0 = 0.0; // the cubic's fixed end pressures
    double pressure1 = 0.0;
    double& s11;
    double& s12;
    double& s22;
    double& s1r;
    double& s2r;
    double totalLength = 0.0;                     // arc length of the whole polyline
    const std::vector<double>& cumulativeLengths; // per polyline point, ascending from 0
    const std::vector<double>& pressures;         // per polyline point
    double spanStart = 0.0;                       // arc length where the cubic starts
    double spanLength = 0.0;                      // arc length the cubic covers
};

// Adds the Bernstein terms at t of the polyline's pressure (clamped to 0..1) at the matching arc
// length. Samples at the ends (t ≤ 1e-6 or t ≥ 0.999999) add nothing: those pressures are fixed.
void accumulatePressureFitTerms(PressureFitAccumulator& acc, double t);
