#include "director/physics_simulation.h"

#include "director/director.h"

// Pending: records every layer's start frame unchanged, with no body moving.
void runPhysicsSimulation(Director& director, int startFrame, int frameCount,
                          const std::map<int, Frame>& startFrames, const std::vector<int>& layers,
                          const std::vector<PhysicsBodyParams>& bodies,
                          std::map<int, std::vector<Frame>>& recordedFrames, bool buildRenderItems,
                          bool followTimeline, int explosionFrameBase, int currentUiFrame)
{
    (void)director;
    (void)startFrame;
    (void)bodies;
    (void)buildRenderItems;
    (void)followTimeline;
    (void)explosionFrameBase;
    (void)currentUiFrame;
    recordedFrames.clear();
    for (int layer : layers) {
        std::vector<Frame>& out = recordedFrames[layer];
        const auto it = startFrames.find(layer);
        for (int i = 0; i < frameCount; ++i)
            out.push_back(it != startFrames.end() ? it->second : Frame());
    }
}
