#pragma once

class Director;

// A locked layer refuses every edit, whichever command, drop, drag or take asks: these are the one
// test the editing paths share. The refusal tells the person why nothing happened.
bool layerLocked(const Director& d, int layer);
bool refuseLockedLayerEdit(Director& d, int layer);

// A locked part of the character workspace refuses every edit, a scene item's too (the layer's
// lock does not hold those); the refusal says so.
bool refuseLockedCharacterPartEdit(Director& d);
