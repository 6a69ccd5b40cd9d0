#pragma once

#include <functional>

// The two stages of importing a layered image file that run on a worker thread while the
// window stays live: reading the file, then encoding the parts' images for the project.
enum class PsdImportStage {
    Reading,
    Encoding,
};

// Called on the worker thread as each stage begins, before any of its work: tests hold the
// worker there to meet the progress window while the stage still runs. Unset in the program.
extern std::function<void(PsdImportStage)> psdImportStageStarting;

// How long a stage runs before its progress window shows, in milliseconds.
constexpr int kPsdImportProgressDelayMs = 1000;
