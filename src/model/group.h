#ifndef VK_MODEL_GROUP_H
#define VK_MODEL_GROUP_H

#include "model/mouth_setup.h"
#include "model/layer.h"
#include "model/morph_channel.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <vector>

// How a clip's morph weight drives a morph channel of a segment inside the clip.
struct MorphLink
{
    QString parent; // morph channel of the clip
    int figureId = -1;
    int segmentId = -1;
    QString child; // the segment's morph channel that follows

    bool operator==(const MorphLink&) const = default;
};

// A movie clip: a nested animation with its own layers that figures show through a segment whose
// segGroupId holds the clip's id. Used purely as a value.
class Group : public QObject
{
    Q_OBJECT

public:
    Group();
    Group(const Group& other);
    Group& operator=(const Group& other);
    ~Group() override;

    void setX(double value) { x = value; }
    void setY(double value) { y = value; }

    bool hasPoses() const;
    // Length in frames: the largest (last key + 1) over the layers; never less than 1.
    int duration() const;
    const Frame* keyAt(int layerIndex, int frame) const;
    Frame* keyAt(int layerIndex, int frame);
    // The first layer's key exactly at the frame, else the first key of the first layer that
    // has keys; null when no layer has keys.
    const Frame* poseSlot(int frame) const;
    Frame* poseSlot(int frame);
    Frame firstPose() const;
    // The figures of every visible layer's key in effect at max(frame, 0), in layer order.
    Frame poseHeld(int frame) const;
    // The frame of a nested clip that the instance (figureId, segmentId) shows when this clip is
    // at parentFrame.
    int nestedClipFrame(int parentFrame, int figureId, int segmentId, int clipLength,
                        int startOffset) const;
    // Whether a segment of this clip shows the clip id directly (no recursion).
    bool referencesGroup(int groupId) const;
    // A handle-local point (0..1 across the handle frame) in the clip's local coordinates.
    QPointF handleLocalPoint(const QPointF& point) const;
    bool isLookTarget(int segmentId) const;
    void setLookTarget(int segmentId, bool on);
    // Keeps only look targets that still name a segment of the clip.
    void pruneMissingLookTargets();

    std::vector<Layer> layers;
    std::vector<MorphLink> morphLinks;
    double x = 0.0;
    double y = 0.0;
    double length = 10.0;
    double width = 10.0;
    int id = -1;
    QString path = QStringLiteral(""); // empty, not null
    QString name;
    QPointF handleStart = QPointF(0.5, 0.0);
    QPointF handleEnd = QPointF(0.5, 1.0);
    std::vector<int> lookTargets;
    MouthSetup mouthSetup;

private:
    void copyContent(const Group& other);
};

// Sets the morph weights of the nested clip instances among the figures (a frame resolved from
// the clip) from the clip's links: each link whose parent channel has a weight gives it to the
// child channel of its segment.
void applyGroupMorphLinks(const Group& clip, const MorphWeightMap& weights, Figure* first,
                          Figure* last);

#endif // VK_MODEL_GROUP_H
