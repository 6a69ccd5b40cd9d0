#pragma once

#include "model/group.h"
#include "model/layer.h"

#include <functional>
#include <vector>

class Clipboard;
class Director;
class Undo;

// The scene states the undo history can bring back, to ask what they use (a stamp or a tile
// about to leave the user's library, say): every frame a record to undo or redo holds becomes a
// frame of one layer appended to `layers`, every layer a record holds whole is appended too, and
// every clip group to `groups`. The frames' keys mean nothing.
void collectUndoHeldScene(const Undo& undo, std::vector<Layer>& layers, std::vector<Group>& groups);

// What a Paste can bring back, asked the same way: the clipboard's figures become one frame and
// its keyframes more frames of one layer appended to `layers`. The clipboard outlives Open and
// New, and the undo history that would count its content does not.
void collectClipboardHeldScene(const Clipboard& clipboard, std::vector<Layer>& layers);

// Whether `uses` answers yes for any scene state the document can show again: the layers on the
// stage, the scene set aside under a clip edit or a character part, each level of the clip edit
// stack, and what Undo, Redo and Paste can bring back. Asked before a stamp or a tile leaves the
// user's library, so that every such state keeps drawing with the project's own copy.
using SceneStateQuestion =
    std::function<bool(const std::vector<Layer>& layers, const std::vector<Group>& groups)>;
bool anySceneStateUses(const Director& d, const SceneStateQuestion& uses);
