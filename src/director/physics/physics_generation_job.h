#pragma once
// Physics frame generation in three steps, so that a long simulation can run off the GUI thread:
// the preparation reads the scene and refuses with a message when there is nothing to simulate,
// the run's steps ask the Director for nothing (they may run on a worker), and the finish writes
// the recorded frames into the layers on the GUI thread.
#include "director/physics/physics_simulation.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class Director;

struct PhysicsGenerationJob
{
    int frameCount = 0;
    int activeLayer = 0;
    int insertAt = 0;
    std::vector<int> physicsLayers;
    std::unique_ptr<PhysicsSimulationRun> run;
    // The recorded frames, taken from the run once it is done, and how many are ready to go in.
    std::map<int, std::vector<Frame>> recorded;
    bool recordedTaken = false;
    int prepared = 0;
};

// Null after a refusal (its message has been shown). It may already have made the current key
// hold its pose on the simulated layers: a caller that drops the job restores the scene.
std::unique_ptr<PhysicsGenerationJob> preparePhysicsGeneration(Director& director, int frameCount);
// Readies the recorded frames of a finished run for the layers (render items and all) for up to
// `budgetMs` (all of them when negative), without touching the scene; true when all are ready.
bool preparePhysicsGenerationFrames(Director& director, PhysicsGenerationJob& job, qint64 budgetMs);
// Writes the job's frames as new keys after the current key's span, readying what is left
// first; false when the run is not done.
bool finishPhysicsGeneration(Director& director, PhysicsGenerationJob& job, bool flagModified);
