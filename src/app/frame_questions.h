#pragma once

class Director;

// Installs the dialogs that the frame commands ask their numbers through: the quantity of Add
// Blank Frames, the progress of a custom tweened frame, and the count and tween type of Insert
// Tweened Frames.
void installFrameQuestions(Director& director);
