#pragma once

#include "director/clips/clip_preview_state.h"
#include "director/undo/undo_item.h"

#include <QPointF>

class Director;

// The handles the clip handles tool shows from the art of the active character's parts before
// any of them is written, and the character workspace's document taken and put back as a whole
// (for the one undo step that writes them together with the tool's first edit).

// The worked-out handles of the part while the clip handles tool shows them in the workspace;
// null when the part has none or they were worked out before the last step of the history.
const WorkedOutPartHandles* shownWorkedOutHandles(const Director& director, int partIndex);
// Both handles of a worked-out part on the canvas.
void workedOutHandleWorld(const WorkedOutPartHandles& part, QPointF& start, QPointF& end);
// Works the handles out again from the document as it is now.
void refreshCharacterHandlesPreview(Director& director);
// Drops the shown handles; what the tool has shown in this visit of the workspace is remembered.
void clearCharacterHandlesPreview(Director& director);
// Drops the shown handles and what was shown: the workspace is entered or left.
void forgetShownCharacterHandles(Director& director);
// After the stage, the part list or the active character changed: the clip handles tool, when it
// is the tool in use, shows the handles worked out for the parts as they are now; otherwise the
// preview is dropped.
void refreshShownCharacterHandles(Director& director);
// Writes the worked-out handles of every part into its clip (fitted to its art) and shows the
// active part again from its clip on the key it showed; the preview is dropped. No history.
void writeWorkedOutCharacterHandles(Director& director);
// The same, only while the clip handles tool shows worked-out handles, or showed them since the
// workspace was entered: what the character looked like in the tool is what placing it on the
// stage builds. True when something was written.
bool writeShownCharacterHandles(Director& director);

CharacterClipsState captureCharacterClips(const Director& director);
void restoreCharacterClips(Director& director, const CharacterClipsState& state);
