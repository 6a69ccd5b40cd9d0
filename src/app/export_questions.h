#pragma once

class Director;

// Installs the dialogs the export commands go through: "Export Animation", "Export Scale" and
// the window-modal progress of an export run.
void installExportQuestions(Director& director);
