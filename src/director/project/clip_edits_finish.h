#pragma once

class Director;

// Finishes every open clip edit, innermost first, keeping their changes. A scene that replaces
// the stage (a new project, an opened one) comes after: left open, an edit would go on over the
// new scene's layers and put the old scene back when it ends.
void finishEveryClipEdit(Director& director);
