#pragma once

#include "face/lip_sync_tool.h"

class QWidget;

// Runs the lip-sync tool under a window-modal "Analyzing audio…" progress dialog whose Cancel
// stops the tool. Returns what the run returns; a cancel gives false with no error.
bool runLipSyncToolWithProgress(QWidget* parent, LipSyncToolRun& run,
                                const LipSyncToolRun::Options& options, QString* error);
