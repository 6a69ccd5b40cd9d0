#pragma once

class Director;

// Installs the dialogs the export commands go through: "Export Animation", "Export Scale" and
// the window-modal progress of an export run; and those of video import: the range of a long
// video and the busy note while the video tool works.
void installExportQuestions(Director& director);
