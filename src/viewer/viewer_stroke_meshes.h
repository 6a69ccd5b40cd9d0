#pragma once

#include "brushes/stroke_wobble.h"
#include "geometry/drawing_ink_placement.h"
#include "model/drawing_stroke.h"
#include "viewer/viewer.h"

#include <QColor>

#include <vector>

// What one segment's strokes are meshed under.
struct Viewer::StrokeMeshRequest
{
    const Figure* figure = nullptr;
    const Segment* segment = nullptr;
    std::vector<DrawingStroke> strokes;
    std::vector<QColor> colours; // per stroke, as drawn
    quint64 cacheKey = 0;
    const StrokeWobbleParams* wobble = nullptr;
    double smoothing = 0.0;
    bool localInk = false;
    DrawingInkPlacement placement;
    bool placementForMeshes = false;
    // The strokes bend along their rubber limb's centre line: meshed where they are stored, and
    // the active warp carries them onto the limb.
    bool rubber = false;
    // How far the rubber warp stretches the strokes from where they are stored onto the limb,
    // along it or across, whichever is more: their meshes are refined as finely as the limb
    // shows them.
    double rubberStretch = 1.0;
    // The strokes bend through the clip warp they are drawn under.
    bool warpStrokes = false;
    // How finely the meshes follow the strokes on the target (stroke_mesh_detail.h): 0 full.
    int detailBucket = 0;
    // A stroke handle of this segment is being dragged with the edit tool: the meshes are built
    // anew on every step, fills flattened coarser, and once more in full after the release.
    bool editing = false;
    // The figure's own ink and fills drawn at a fifth of their opacity while a stroke is drawn
    // into it; the colours above are already faded.
    bool fade = false;
    // Drawn as an onion skin that does not keep its own colours: fills take the onion tint, as
    // the outlines' colours above already do.
    bool onionTint = false;
};
