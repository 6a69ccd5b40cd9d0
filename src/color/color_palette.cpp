/*
 * The defaulted copies, moves and assignments work member by member, so a new field needs no line
 * here.
 */
#include "color/color_palette.h"

PaletteSwatch::PaletteSwatch() = default;
PaletteSwatch::PaletteSwatch(const PaletteSwatch& other) = default;
PaletteSwatch::PaletteSwatch(PaletteSwatch&& other) noexcept = default;
PaletteSwatch& PaletteSwatch::operator=(const PaletteSwatch& other) = default;
PaletteSwatch& PaletteSwatch::operator=(PaletteSwatch&& other) noexcept = default;
PaletteSwatch::~PaletteSwatch() = default;
