#ifndef VK_DIRECTOR_CLIPS_CLIP_EDIT_STATE_H
#define VK_DIRECTOR_CLIPS_CLIP_EDIT_STATE_H

// What clip editing keeps while a clip's layers are on the stage: the creation waiting for the
// edit of a new clip to finish, and one entry per open edit with what that edit replaced.

#include "model/group.h"
#include "model/layer.h"

#include <QPixmap>

#include <map>
#include <set>
#include <vector>

// Replace with Clip or New Clip, completed when the edit of the new clip finishes with its
// changes kept. Only one of the two flags is ever set.
struct PendingClipCreate
{
    bool replaceSegment = false; // the segment below becomes an instance of the clip
    int clipId = -1;
    int layer = -1; // stage layer of the key that holds the segment
    int frame = -1; // that key
    int figureId = -1;
    int segmentId = -1;
    double segmentLength = -1.0; // the segment's length when the clip was made
    bool addFigure = false;      // a new figure showing the clip is added
    int addFigureLayer = -1;
    int addFigureFrame = -1;
};

// Pushed when an edit opens: the level it left, to come back to when it finishes.
struct ClipEditStackEntry
{
    int parentClipId = -1; // the clip edited at that level, -1 for the scene
    bool parentWasEditing = false;
    std::vector<Layer> layers;
    int playhead = 0;
    int activeLayer = 0;
    std::vector<MorphLink> morphLinksBackup;
    std::vector<int> lookTargetsBackup;
    std::vector<Layer> layersBackup; // the enclosing clip's layers when its edit opened
    bool writtenBySave = false;
    PendingClipCreate pending;
    // What the canvas showed behind the level left, shown again when the edit returns to it.
    std::vector<Layer> contextLayers;
    int contextLayer = -1;
    int contextFrame = 0;
    int contextFigureId = -1;
    // The thumbnails of the level left (and the keys it still owed one): the clip's keys get
    // pictures of their own meanwhile.
    std::map<int, QPixmap> thumbnails;
    std::set<int> owedThumbnailFrames;
};

#endif // VK_DIRECTOR_CLIPS_CLIP_EDIT_STATE_H
