#pragma once

class Director;

// Brings the options bar up to date with the selection as it stands: the figure workflow
// buttons, the bind tool's options and the transform row of the properties panel. Unlike
// Director::updateTopBar it leaves the current key where it is, so the commands that pick keys
// apart from the playhead (Select All Frames, a pasted block) can call it too. Called wherever the
// selection, the active layer or the key shown changes outside a canvas gesture, since a button
// left showing the old selection would act on figures that are no longer picked. In the
// stop-motion workspace, which shows none of them, only the bind tool's options are synced.
void syncTopBarWithSelection(Director& director);
