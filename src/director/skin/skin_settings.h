#pragma once

class Director;
struct Frame;

// The keyframe at the playhead on the active layer: the current key while the playhead stands on
// it; null between keys, where the frame shown is a tween and no rig is edited or drawn.
Frame* skinKeyframeAtPlayhead(Director& director);
const Frame* skinKeyframeAtPlayhead(const Director& director);

// Brings the bind tool's options up to date with the host at the playhead and the rig scope:
// chain mode, solver, mesh edge and the scope label. Nothing unless the bind tool is current
// and the options bar exists. Called wherever the playhead or the frame selection changes, since
// the bar shows what the next edit will change.
void skinSyncBindBar(Director& director);
