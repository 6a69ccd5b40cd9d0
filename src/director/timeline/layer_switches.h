#pragma once

// The three "Switch to Layer" commands follow the stage: each is enabled and shown only while its
// layer exists, and checked only for the active layer. A checkable action flips its own check on
// every trigger, so whatever changes the active layer (a switch, a refused switch, an undo, a clip
// edit) brings the checks back to the stage through here.
class Director;

void syncLayerSwitchStates(const Director& d);
