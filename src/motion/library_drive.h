#pragma once

#include "motion/motion_drive.h"
#include "motion/motion_library.h"

#include <map>

class Figure;

// How a library sample moves the figure's root: 0 not at all (poses), 1 only the pelvis's
// vertical bob (in-place actions), 2 the whole pelvis offset (root-motion actions).
using LibraryRootMode = int;

// Turns one library sample into a drive for a figure: target angles of the bound segments,
// foreshortened lengths, drawing-order depths, a moved root and planted feet. `weight` (0..1)
// says how far the figure moves from its current pose; `legLength` is the skeleton's.
MotionDrive buildLibraryDrive(const MotionLibrarySample& sample, LibraryRootMode rootMode,
                              double yaw, double pitch, bool foreshorten, double weight,
                              const MotionBinding& binding, const Figure& figure, float legLength,
                              const std::map<int, double>* restLengths);
