#pragma once

#include "model/morph_channel.h"
#include "model/thick_cubic.h"

#include <cstdint>
#include <vector>

struct DrawingStroke;

// Keeping span-indexed deltas in step with a stroke whose spans change: reversing and rotating a
// chain, planning the splits that give a rest chain and a live chain the same span count with
// breaks at matching arc-length fractions, and splitting a stroke's span while every stop's
// deltas for that chain are re-derived so each stop still gives the same shape.

// One planned split: the span and the local parameter of the split point inside it.
struct MorphChainSplit
{
    std::int32_t spanIndex = 0;
    double parameter = 0.0;

    bool operator==(const MorphChainSplit&) const = default;
};

// The span's length as the sum of 16 chords.
double thickCubicArcLength(const ThickCubic& cubic);

// The chain's n + 1 cumulative arc-length fractions, 0 first and exactly 1 last; even steps when
// the chain has no length. The chain must not be empty.
std::vector<double> morphChainArcFractions(const std::vector<ThickCubic>& chain);

// The splits that give the chain a break at every one of the other fractions it lacks (one within
// the tolerance counts as present), ordered by span descending, then parameter descending.
std::vector<MorphChainSplit> morphPlanChainSplits(const std::vector<ThickCubic>& chain,
                                                  const std::vector<double>& fractions,
                                                  const std::vector<double>& otherFractions,
                                                  double tolerance);

// Reverses the chain when asked (each span run backwards with its pressures and corner flags),
// then rotates it left by the rotation taken modulo the span count (negative ones too).
void morphReorientChain(std::vector<ThickCubic>& chain, int rotation, bool reverse);

// How the live chain reaches the base chain: with the reorient flag, the rotation and reversal
// of the live chain that fits the base best (closed chains: sampled cost search, ties going to
// forward, then to the lower rotation; open chains: reversal only, when the ends match better
// crossed), then the splits of each side. True when both sides end with the same span count;
// otherwise both split lists come back empty. The caller reorients the live chain first, then
// applies the split lists with morphApplyChainSplits / morphApplyStrokeSplits.
bool morphPlanChainAlignment(const std::vector<ThickCubic>& base,
                             const std::vector<ThickCubic>& live, bool closed, bool reorient,
                             std::vector<MorphChainSplit>& baseSplits,
                             std::vector<MorphChainSplit>& liveSplits, int& rotation,
                             bool& reversed);

// The parameters to split at when a planned list is applied front to back: a split planned in a
// span that an earlier split of the list already cut is rescaled into the piece that remains of
// it, so that every split lands where it was planned on the original span.
std::vector<MorphChainSplit> morphSplitsAsApplied(const std::vector<MorphChainSplit>& planned);

// Applies a planned split list to a chain; false, after the splits that succeeded, when one
// fails.
bool morphApplyChainSplits(std::vector<ThickCubic>& chain,
                           const std::vector<MorphChainSplit>& planned);

// Splits one span of a stroke (hole index -1: the outer chain) and re-derives the cubic deltas of
// that chain in every stop of every channel, found by figure id, segment id and the stroke's id,
// so that every stop still gives the same shape. Deltas whose count does not match the chain are
// left alone; an outer chain's delta without span deltas only gets its new span count. With the
// clamp flag, t is clamped into [0.12, 0.88] and written back. False, with nothing changed, when
// the hole or span does not exist.
bool morphSplitStrokeSpan(DrawingStroke& stroke, std::vector<MorphChannel>& channels, int figureId,
                          int segmentId, int holeIndex, int spanIndex, double& t, bool clamp);

// Applies a planned split list to a stroke's chain and the stored deltas with
// morphSplitStrokeSpan (no clamping), each split landing where it was planned; false, after the
// splits that succeeded, when one fails.
bool morphApplyStrokeSplits(DrawingStroke& stroke, std::vector<MorphChannel>& channels,
                            int figureId, int segmentId, int holeIndex,
                            const std::vector<MorphChainSplit>& planned);
