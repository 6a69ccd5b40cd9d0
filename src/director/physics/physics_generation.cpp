// Physics frame generation: the physics figures of the visible, unlocked layers are simulated
// from the current key and the result is written as new keys right after that key's span, with
// every later key, thumbnail, scene key, sound clip and marker moved out of the way.
#include "director/core/director.h"

#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_generation_job.h"
#include "director/physics/physics_simulation.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <algorithm>
#include <cmath>

namespace {

void showPhysicsRefusal(Director& d, const QString& text)
{
    installedUserMessages().showInformation(d.mainWindow ? d.mainWindow->dialogParent() : nullptr,
                                            Director::tr("Physics"), text);
}

// A frame without figures gives false, so an empty layer never counts as a physics layer.
bool framePhysicsEnabled(const Frame& frame)
{
    return std::any_of(frame.figures.begin(), frame.figures.end(),
                       [](const Figure& figure) { return figure.physicsEnabled; });
}

} // namespace

PhysicsBodyParams physicsBodyParamsFor(int layer, const Figure& figure)
{
    PhysicsBodyParams p;
    p.layer = layer;
    p.figureId = figure.id;
    p.bodyType = figure.physicsBodyType;
    p.location = figure.location;
    p.linearVelocity = figure.physicsLinearVelocity;
    p.rotation = figure.rotation;
    p.angularVelocity = figure.physicsAngularVelocity;
    // Values out of range (older files, typed text) are held to what a body can take.
    p.restitution = std::clamp(figure.physicsRestitution, 0.0, 1.0);
    p.friction = std::clamp(figure.physicsFriction, 0.0, 1.0);
    p.linearDamping = std::max(figure.physicsLinearDamping, 0.0);
    p.angularDamping = std::max(figure.physicsAngularDamping, 0.0);
    p.gravityScale = figure.physicsGravityScale;
    p.lockedRotation = figure.physicsLockedRotation;
    p.pinned = figure.physicsPinned;
    p.motorSpeed = figure.physicsMotorSpeed;
    p.motorTorque = figure.physicsMotorTorque;
    // The bounds already include the padding, while colliderPadding below carries the same value
    // raw; code that reads both must not add it to the bounds again.
    p.bounds = physicsFigureBounds(figure, figure.physicsColliderPadding);
    p.ragdollAmount = figure.physicsRagdollAmount;
    p.colliderPadding = figure.physicsColliderPadding;
    return p;
}

// Works in three steps whose order matters: replace an unusable box, apply the padding, then
// enforce the minimum size, so that even a strongly negative padding ends in a box with positive
// sides.
QRectF physicsFigureBounds(const Figure& figure, double padding)
{
    QRectF b = Utilities::instance().getBoundingBox(Figure(figure), Utilities::Geometry).rect;
    b = b.normalized();
    // Written as negated comparisons so that a NaN width or height takes the fallback box as well.
    if (!(b.width() > 0.0) || !(b.height() > 0.0))
        b = QRectF(-20.0, -20.0, 40.0, 40.0);
    // The fallback box with padding 5 becomes (-25, -25, 50, 50); with -19.5 it becomes (-0.5,
    // -0.5, 1, 1), which the minimum below widens to 2 by 2.
    if (std::abs(padding) > 1e-9)
        b = QRectF(b.x() - padding, b.y() - padding, b.width() + 2.0 * padding,
                   b.height() + 2.0 * padding);
    // setWidth and setHeight keep the left and top edges, so a box that is too small grows right
    // and down, not around its centre.
    if (b.width() < 2.0)
        b.setWidth(2.0);
    if (b.height() < 2.0)
        b.setHeight(2.0);
    return b;
}

// Chooses the layers, settles their start poses and sets up the simulation without stepping it.
// The result is null when there is nothing to simulate; except for an empty scene or a frameCount
// below 1, the user is told why. The new keys go in only in finishPhysicsGeneration, but tween
// types of the current key can already change here, so a snapshot meant to restore the scene has
// to be taken before this call.
std::unique_ptr<PhysicsGenerationJob> preparePhysicsGeneration(Director& d, int frameCount)
{
    if (d.layers.empty() || frameCount < 1)
        return nullptr;
    const int layerCount = static_cast<int>(d.layers.size());
    const int active = std::clamp(d.activeLayer, 0, layerCount - 1);
    const int key = d.currentFrame;
    const int start = d.getFinalFrameNumber(key, active);
    // The span is measured on the active layer and the result serves all layers. A key at 10
    // followed by 4 tween frames gives 15.
    const int insertAt = key + d.getTweenFrames(key, active) + 1;

    std::vector<int> candidates;
    for (int l = 0; l < layerCount; ++l) {
        const Layer& layer = d.layers[static_cast<std::size_t>(l)];
        if (layer.visible && !layer.locked)
            candidates.push_back(l);
    }
    if (candidates.empty()) {
        showPhysicsRefusal(
            d,
            Director::tr("No visible and unlocked layers are available for physics generation."));
        return nullptr;
    }

    std::vector<int> physicsLayers;
    for (int l : candidates) {
        // The length test comes first so that no final frame is requested past the end of a
        // shorter layer.
        if (start < d.getTotalLayerFrameCount(l) &&
            framePhysicsEnabled(d.getFinalFrame(start, l, false)))
            physicsLayers.push_back(l);
    }
    if (physicsLayers.empty()) {
        showPhysicsRefusal(d, Director::tr("No visible and unlocked layers contain "
                                           "physics-enabled figures at the current frame."));
        return nullptr;
    }

    // The current key holds its pose up to the first simulated frame instead of tweening to it.
    bool heldKey = false;
    // Only physics layers that have a key exactly at this position are touched. insertAt is
    // already fixed at this point, so clearing the tween does not move the place of the new keys.
    for (int l : physicsLayers) {
        auto& frames = d.layers[static_cast<std::size_t>(l)].frames;
        if (auto it = frames.find(key); it != frames.end() && it->second.tweenType != 0) {
            it->second.tweenType = 0;
            heldKey = true;
        }
    }
    // The start frames are read through getFinalFrame just below; cached frames made with the old
    // tween type must be gone by then.
    if (heldKey)
        d.invalidateFinalFrameCache();

    std::map<int, Frame> startFrames;
    for (int l : physicsLayers)
        startFrames[l] = d.getFinalFrame(start, l, false);
    // Connections are settled before the body parameters are read, because those take location and
    // rotation from these frames.
    for (auto& [l, frame] : startFrames)
        Utilities::instance().fixConnectedLocations(frame, l, false, true);

    bool anyEnabled = false;
    for (const auto& [l, frame] : startFrames)
        anyEnabled = anyEnabled || framePhysicsEnabled(frame);
    std::vector<PhysicsBodyParams> bodies;
    // Bodies come out by ascending layer, then in the frame's figure order. A figure with physics
    // switched off gets no body of its own while some other figure has it on.
    for (const auto& [l, frame] : startFrames) {
        for (const Figure& figure : frame.figures) {
            if (!anyEnabled || figure.physicsEnabled)
                bodies.push_back(physicsBodyParamsFor(l, figure));
        }
    }
    if (bodies.empty()) {
        showPhysicsRefusal(d, Director::tr("No figures are available for physics simulation."));
        return nullptr;
    }

    auto job = std::make_unique<PhysicsGenerationJob>();
    job->frameCount = frameCount;
    job->activeLayer = active;
    job->insertAt = insertAt;
    job->physicsLayers = physicsLayers;
    // startFrames is moved away here, so everything derived from it, bodies above all, has to be
    // complete before this line.
    job->run = std::make_unique<PhysicsSimulationRun>(d, start, frameCount, std::move(startFrames),
                                                      physicsLayers, bodies, false, false, insertAt,
                                                      d.timelineAbsForUi());
    return job;
}

// Can be called repeatedly to spread the work: job.prepared remembers where to resume, and true
// means every frame is ready. A negative budget means no limit. The time is checked after a frame
// is finished, so even a budget of 0 advances by one frame per call.
bool preparePhysicsGenerationFrames(Director& d, PhysicsGenerationJob& job, qint64 budgetMs)
{
    // Also false once finishPhysicsGeneration has released the run, so a job can be finished only
    // once.
    if (!job.run || !job.run->done())
        return false;
    if (!job.recordedTaken) {
        job.recorded = job.run->takeRecorded();
        job.recordedTaken = true;
        // Gives each physics layer exactly frameCount frames, which the index loops here and in
        // finishPhysicsGeneration rely on.
        for (int l : job.physicsLayers)
            job.recorded[l].resize(std::size_t(job.frameCount));
    }
    Stopwatch timing;
    timing.start();
    // Each new key holds its pose, with its connections and render items made before it goes in.
    while (job.prepared < job.frameCount) {
        const int j = job.prepared++;
        for (int l : job.physicsLayers) {
            Frame& target = job.recorded[l][std::size_t(j)];
            target.tweenType = 0;
            Utilities::instance().fixConnectedLocations(target, l, false, false);
            for (int id : target.getFigureIds())
                d.buildRenderItems(target, l, id, false);
        }
        if (budgetMs >= 0 && timing.elapsed() >= budgetMs)
            break;
    }
    return job.prepared >= job.frameCount;
}

// Completes whatever preparation is left, then changes the scene. While the simulation is not done
// it returns false and inserts nothing.
bool finishPhysicsGeneration(Director& d, PhysicsGenerationJob& job, bool flagModified)
{
    if (!preparePhysicsGenerationFrames(d, job, -1))
        return false;
    const int frameCount = job.frameCount;
    const int insertAt = job.insertAt;
    job.run.reset();

    // Room is made before anything is written: with insertAt 15 and 30 frames, the new keys take
    // 15 to 44, and writing them first would overwrite later keys that sit there.
    d.shiftLayerFrameKeys(insertAt, frameCount);
    d.shiftThumbnailKeys(insertAt, frameCount);
    d.shiftPropKeyframeKeys(insertAt, frameCount);
    for (int l : job.physicsLayers) {
        auto& frames = d.layers[static_cast<std::size_t>(l)].frames;
        std::vector<Frame>& simulated = job.recorded[l];
        for (int j = 0; j < frameCount; ++j)
            frames[insertAt + j] = std::move(simulated[static_cast<std::size_t>(j)]);
    }
    job.recorded.clear();
    // Thumbnails wait until the keys of all physics layers are in place.
    for (int j = 0; j < frameCount; ++j)
        d.updateThumbnail(insertAt + j);

    // Cached final frames predate the insertion and have to go before the views are refreshed
    // below.
    d.invalidateFinalFrameCache();
    d.currentFrame = insertAt;
    d.selectedFrames = {insertAt};
    if (d.frameViewer)
        d.frameViewer->updateSize();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.updateProperties();
    // The frame viewer expects a position in the key sequence, not the absolute frame number,
    // hence the conversion on the job's active layer.
    if (d.frameViewer)
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(job.activeLayer, insertAt));
    if (flagModified)
        d.setSceneDirty();
    d.invalidateSoundTrackCache();
    return true;
}

// The blocking route: prepares, steps the simulation to its end and inserts the keys in one call.
// The staged functions above allow the same work to be divided up.
bool Director::generatePhysicsFramesInternal(int frameCount, bool flagModified)
{
    const std::unique_ptr<PhysicsGenerationJob> job = preparePhysicsGeneration(*this, frameCount);
    if (!job)
        return false;
    stepPhysicsSimulationToEnd(*job->run);
    return finishPhysicsGeneration(*this, *job, flagModified);
}
