#pragma once

#include "skin/skin_mask_raster.h"

#include <QPointF>

#include <cstdint>
#include <vector>

// The outlines of a picture's coverage (one byte per pixel, row-major, non-zero = covered) as
// closed loops in pixel coordinates, cleaned of specks and simplified within a couple of pixels
// (more for pictures above about 1,000,000 pixels, which are sampled every few pixels). The
// largest loop has positive signed area (clockwise on screen), and holes the opposite sign of the
// loops around them. False, with `outlines` empty, for a null picture, a side below 2 pixels or
// nothing left after cleaning.
bool skinTraceAlphaOutline(const std::uint8_t* coverage, int width, int height,
                           std::vector<std::vector<QPointF>>& outlines);

// The raster of the contour mesh over the loops: cells of 1/1500 of the loops' larger extent,
// between 0.25 and 1 unit (coarser only past 4096 cells on a side), one cell of border beyond
// the loops, a cell set when its centre lies inside the loops by the even-odd rule. No depth.
SkinMaskRaster skinContourRaster(const SkinLoops& loops);
