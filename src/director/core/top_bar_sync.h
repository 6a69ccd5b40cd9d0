#pragma once

class Director;

// Brings the options bar up to date with the selection as it stands: the figure workflow
// buttons, the bind tool's options and the transform row of the properties panel. Unlike
// Director::updateTopBar it leaves the current key where it is, so the commands that pick keys
// apart from the playhead (Select All Frames, a pasted block) can call it too. In the
// stop-motion workspace, which shows none of them, only the bind tool's options are synced.
// It pushes unconditionally: for the callers whose figures changed under an unchanged selection.
void syncTopBarWithSelection(Director& director);

// The same, only when the selection (the active layer, the current key, the selected keys,
// figures and segment) differs from the one the bar was last brought in line with. Every
// refresh of the views ends with it, so no command that picks other figures or another key can
// leave the bar acting on the ones left behind; a refresh after a push does no work twice.
void followSelectionInTopBar(Director& director);

// Forgets which selection the bar was last brought in line with: a Director made afresh, or
// another bar attached, has shown none yet.
void forgetTopBarSelectionShown();
