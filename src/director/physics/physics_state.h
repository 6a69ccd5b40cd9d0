#ifndef VK_DIRECTOR_PHYSICS_PHYSICS_STATE_H
#define VK_DIRECTOR_PHYSICS_PHYSICS_STATE_H

#include "model/frame.h"

#include <map>
#include <memory>
#include <vector>

class PhysicsSimulationRun;
class QObject;
struct PhysicsRunHistory;

// The frames the live physics preview simulated per layer over the window [key, end]: element k
// of a layer's list is the displayed frame at key + k.
struct PhysicsPreviewResult
{
    bool valid = false;
    int key = -1;
    int end = -1;
    std::map<int, std::vector<Frame>> frames;
    // A rebuild records poses only: a frame's render items are built when it is first shown, as
    // most frames of a window are replaced by the next edit before anyone looks at them. Per layer
    // and frame of `frames` (and of `lastGood`), whether its items are built.
    std::map<int, std::vector<bool>> framesDrawn;
    qint64 lastBuildMs = -1; // how long the last rebuild took, for the debug readout

    // Receives the queued slices on the GUI thread, those the rebuild's worker queues among them:
    // declared before `pending`, so that it outlives the run and its worker.
    std::shared_ptr<QObject> sliceRelay;
    // A rebuild under way for the window [pendingKey, pendingEnd], advanced a slice at a time
    // from the event loop so that no edit waits for a whole window, its world stepped on a
    // worker meanwhile; the frames it has recorded serve the display as they come.
    std::shared_ptr<PhysicsSimulationRun> pending;
    int pendingKey = -1;
    int pendingEnd = -1;
    // Which of the slices queued on the event loop may run: the last one queued. A slice asked
    // for by a request queues its own follower, and the one queued before it then stands down, so
    // that the rebuild goes on in one chain of slices however often the frames are asked for.
    quint64 queuedSlice = 0;
    qint64 pendingMs = 0;
    // Per layer and frame of the rebuild's frames, whether their render items are built: a frame
    // shown while the rebuild goes on is built once, and stays built in `frames` afterwards.
    std::map<int, std::vector<bool>> pendingDrawn;
    // The frames of the last complete simulation: the canvas shows them where a rebuild has not
    // reached yet.
    std::map<int, std::vector<Frame>> lastGood;
    std::map<int, std::vector<bool>> lastGoodDrawn;
    int lastGoodKey = -1;
    // The window whose rebuild ran out of memory: not tried again until the next change.
    int failedKey = -1;
    int failedEnd = -1;
    // What the world was asked for and gave back on every frame of the last complete
    // simulation: a rebuild repeats its answers for as long as it asks the same, so an edit that
    // changes nothing the bodies meet costs no stepping at all, and one that does is stepped
    // from the first frame it changes.
    std::shared_ptr<const PhysicsRunHistory> history;
    int lastBuildSimulatedFrames = 0; // of the last complete rebuild: frames the world stepped
    int lastBuildReusedFrames = 0;    // and frames taken from the simulation before it
    int lastBuildWorldFrames = 0;     // frames the world stepped, bringing a new one up included
};

#endif // VK_DIRECTOR_PHYSICS_PHYSICS_STATE_H
