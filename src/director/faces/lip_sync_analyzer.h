#pragma once

#include <QString>

// The program's own mouth-shape analyzer, "vellumkin-lipsync", which the lip-sync window runs when
// no other lip-sync tool is installed. It lies beside the program.
QString lipSyncAnalyzerPath();
// Where the analyzer is looked for; an empty folder means beside the program (the default).
// Tests point it at the build's copy.
void setLipSyncAnalyzerFolder(const QString& folder);
