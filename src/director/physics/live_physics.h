#pragma once

#include "physics/runtime_physics_session.h"

#include <QPointF>

#include <functional>

class Director;
class Figure;
class Frame;

// Live physics as the displayed frame uses it. The queries are const because the display path
// is; they move the runtime session's bookkeeping and (re)build the preview cache, both of which
// are caches of the displayed scene, never the scene itself.

// Whether live physics covers the frame: on, with layers and a valid simulation window that
// holds the frame.
bool isLivePhysicsActiveAtFrame(const Director& director, int frame);
// The cached simulated frame of a layer; false when the cache does not serve it (the runtime
// session is the fallback then). A cache that does not hold the window is rebuilt: one short
// slice at once, the rest from the event loop, and meanwhile the frames the rebuild has reached
// are served, then those of the last complete simulation of the window.
bool getLivePhysicsPreviewFrame(const Director& director, int frame, int layer, Frame& out);
// The wind that pushes the live dynamics preview at its step `tick`: the scene's wind as it is at
// the playhead (frame 0 before the scene starts), at the scene's frame rate (1 at least).
QPointF liveDynamicsWindAccel(const Director& director, int tick);
// Where the runtime session has the figure now; `dynamic` says whether the display takes it.
RuntimePhysicsSample sampleLivePhysicsForFigure(const Director& director, int frame, int layer,
                                                const Figure& figure);
// Simulates the window [start, end] into the preview cache in one go, blocking until done; true
// when it now holds a simulation. The window's own paths (display, export, bake) never block on
// it: they step a rebuild in slices with the event loop turning.
bool rebuildLivePhysicsPreviewCacheForWindow(const Director& director, int start, int end);
// Runs a rebuild under way to its end at once, blocking; true when the cache now holds a
// simulation. For callers that may wait (settling a scene before reading it whole); the bake
// waits with the window turning instead.
bool finishLivePhysicsPreviewBuild(Director& director);
// Drops the cache, a rebuild under way and the simulation kept for the canvas meanwhile: for a
// scene that is replaced, or live physics switched.
void dropLivePhysicsPreview(Director& director);
// Drops the cache and the simulation kept for the canvas while a rebuild goes on: for a layer
// stack that changed, whose layers no longer stand at the indices the kept frames are filed by.
void forgetLivePhysicsForLayerStack(Director& director);
// Whether a rebuild is under way (it goes on a slice at a time from the event loop).
bool livePhysicsPreviewBuilding(const Director& director);
// Whether the canvas shows the simulation from before an edit at the frame, because the rebuild
// under way has not reached it yet (the slice that does has the canvas paint it).
bool livePhysicsKeepsFrameForRebuild(const Director& director, int frame);
// Whether the display's frame is the current simulation's: true where live physics does not
// serve the frame from the preview, or the preview holds it; false while a rebuild has not
// reached it yet (the canvas shows the simulation before the edit there). Starts the rebuild
// that the display's request would start.
bool livePhysicsFrameSimulated(const Director& director, int frame);
// Turns the event loop until `livePhysicsFrameSimulated` holds for the frame: a rebuild after an
// edit goes on from the events processed meanwhile, the caller's own among them. Between events
// it sleeps, as the event loop does, rather than spinning on a core the rebuild's worker needs.
// `keepWaiting` is asked before each turn with how far the rebuild is towards the frame (0..100);
// false from it ends the wait. `takesInput`, when given, is asked before each turn whether the
// user's input may be handled in it; while it says no, input waits in the queue (a wait whose
// caller has not yet opened a window of its own keeps edits out of what it waits to draw).
// True when the frame is the current simulation's.
bool waitForLivePhysicsFrame(Director& director, int frame,
                             const std::function<bool(int percent)>& keepWaiting,
                             const std::function<bool()>& takesInput = {});
// Writes the cached frames of the window into the visible unlocked layers as Hold keys; true
// when at least one key was written. Refusals tell the user why.
bool bakeLivePhysicsIntoExistingTimeline(Director& director);
