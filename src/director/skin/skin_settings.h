#pragma once

class Director;

// Brings the bind tool's options up to date with the host at the playhead and the rig scope:
// chain mode, solver, mesh edge and the scope label. Nothing unless the bind tool is current
// and the options bar exists. Called wherever the playhead or the frame selection changes, since
// the bar shows what the next edit will change.
void skinSyncBindBar(Director& director);
