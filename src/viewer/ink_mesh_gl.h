#pragma once

#include <QMatrix4x4>

#include <cstdint>

class Figure;

// Small pieces of the ink mesh renderer that need no widget.

// Whether a brush index samples a tile texture: 1..49 and the tiles of the shipped packs, of the
// user and of the project.
bool isKnownTileBrushIndex(int index);

// The model matrix of figure-local meshes: translated by the figure's location, then rotated by
// its rotation (degrees) about z.
QMatrix4x4 figureModelMatrix(const Figure& figure);
