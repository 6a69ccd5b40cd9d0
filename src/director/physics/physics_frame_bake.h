#ifndef VK_DIRECTOR_PHYSICS_PHYSICS_FRAME_BAKE_H
#define VK_DIRECTOR_PHYSICS_PHYSICS_FRAME_BAKE_H

#include "model/layer.h"
#include "model/prop_keyframe_store.h"
#include "model/sound_clip_store.h"
#include "model/timeline_marker.h"

#include <QPixmap>
#include <QRectF>

#include <map>
#include <set>
#include <vector>

class Director;
class Figure;
struct PhysicsBodyParams;

// Everything a physics bake changes, copied whole, so that the scene can be put back exactly as
// it was: every layer with its keys, the scene-property keys, sound clips, markers, thumbnails
// (and the keys still waiting for one, which move with their keys), the current key, the selected
// frames and the modified flag.
struct PhysicsPreviewStores
{
    std::vector<Layer> layers;
    PropKeyframeStore sceneKeys;
    SoundClipStore soundClips;
    std::map<int, TimelineMarker> markers;
    std::map<int, QPixmap> thumbnails;
    std::set<int> owedThumbnails;
    int currentFrame = 0;
    std::vector<int> selectedFrames;
    bool modified = false;
};

// The stores as the "Physics Preview" dialog found them when it opened.
struct PhysicsPreviewSnapshot
{
    Director* owner = nullptr;
    PhysicsPreviewStores stores;
};

PhysicsPreviewStores capturePhysicsPreviewStores(const Director& director);
PhysicsPreviewSnapshot takePhysicsPreviewSnapshot(Director& director);
// Writes the snapshot back into its Director and refreshes the views; nothing without an owner.
void restorePhysicsPreviewSnapshot(const PhysicsPreviewSnapshot& snapshot);
// One undo step that takes the owner's scene from its state now back to the snapshot's layers,
// scene keys, markers, thumbnails and sound clips (and redo forward again).
void recordPhysicsBakeUndo(const PhysicsPreviewSnapshot& snapshot);

// The simulation record of a figure of the start frame on that layer, its values held to what a
// body can take (restitution and friction 0 to 1, dampings at least 0).
PhysicsBodyParams physicsBodyParamsFor(int layer, const Figure& figure);

// The figure's bounding box grown by `padding` on every side (a negative one shrinks it); an
// empty figure counts as (-20, -20, 40, 40). Width and height are at least 2.
QRectF physicsFigureBounds(const Figure& figure, double padding);

#endif // VK_DIRECTOR_PHYSICS_PHYSICS_FRAME_BAKE_H
