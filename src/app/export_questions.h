#pragma once

class Director;

// Installs the dialogs the export commands go through: "Export Animation", "Export Scale" and
// the window-modal progress of an export run; and those of the imports: the range of a long
// video and the progress window while an import works, with Cancel where the work can stop.
void installExportQuestions(Director& director);
