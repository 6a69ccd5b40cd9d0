#pragma once
// Physics frame generation in three steps, so that a long simulation can run off the GUI thread:
// the preparation reads the scene and refuses with a message when there is nothing to simulate,
// the run's steps ask the Director for nothing (they may run on a worker), and the finish writes
// the recorded frames into the layers on the GUI thread.
#include "director/physics_simulation.h"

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
};

// Null after a refusal (its message has been shown). It may already have made the current key
// hold its pose on the simulated layers: a caller that drops the job restores the scene.
std::unique_ptr<PhysicsGenerationJob> preparePhysicsGeneration(Director& director, int frameCount);
// Writes the job's frames as new keys after the current key's span; false when the run is not
// done.
bool finishPhysicsGeneration(Director& director, PhysicsGenerationJob& job, bool flagModified);
