#ifndef VK_MODEL_FRAME_H
#define VK_MODEL_FRAME_H

#include "model/cow_vector.h"
#include "model/figure.h"
#include "model/morph_channel.h"

#include <QObject>

#include <vector>

// What a clip-only key changes for one clip instance, identified by (figureId, segmentId).
struct ClipChange
{
    int figureId = -1;
    int segmentId = -1;
    int groupFrame = -2; // clip frame to show from this key on; -2: no change
    int imageIndex = -2; // image to show on an image segment; -2: no change
    MorphWeightMap morphWeights;
    bool hasLook = false;
    double lookX = 0.0;
    double lookY = 0.0;

    bool operator==(const ClipChange&) const = default;
};

// The content of one keyframe of a layer: its figures, how they tween toward the next key, and
// for a clip-only key the changes of nested clip instances. Used purely as a value: copies carry
// the content only, never the object's identity.
class Frame : public QObject
{
    Q_OBJECT

public:
    Frame();
    Frame(const Frame& other);
    Frame& operator=(const Frame& other);
    ~Frame() override;

    // Linear lookups by figure id; the first match wins. A pointer is good until `figures` next
    // changes; the writable one also only until the frame is next copied, since the copy shares
    // the figure (find it again after copying).
    int getFigurePosition(int figureId) const;
    Figure getFigure(int figureId) const; // a default Figure when absent
    const Figure* findFigure(int figureId) const;
    Figure* findFigureMutable(int figureId);
    std::vector<int> getFigureIds() const;

    CowVector<Figure> figures; // shared with copies of the frame until edited
    int tweenType = 0;
    int tweenStepAmount = 1;
    bool clipOnlyChange = false;
    std::vector<ClipChange> clipChanges;
    std::vector<MorphChannel> morphChannels;
};

#endif // VK_MODEL_FRAME_H
