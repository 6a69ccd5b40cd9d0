#pragma once

#include "model/group.h"
#include "model/layer.h"

#include <vector>

class Undo;

// The scene states the undo history can bring back, to ask what they use (a stamp or a tile
// about to leave the user's library, say): every frame a record to undo or redo holds becomes a
// frame of one layer appended to `layers`, every layer a record holds whole is appended too, and
// every clip group to `groups`. The frames' keys mean nothing.
void collectUndoHeldScene(const Undo& undo, std::vector<Layer>& layers, std::vector<Group>& groups);
