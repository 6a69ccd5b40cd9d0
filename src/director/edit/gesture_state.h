#ifndef VK_DIRECTOR_EDIT_GESTURE_STATE_H
#define VK_DIRECTOR_EDIT_GESTURE_STATE_H

// State that canvas gestures keep between their pointer events and from one gesture to the next.

#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

// The flags a segment had before the running gesture made it a temporary root.
struct SegmentRootFlags
{
    bool anchor = false;
    bool isStatic = false;
    bool smart = false;
};

// The stroke the next drawn stroke replaces (Control-click with a drawing tool); a target naming
// a figure alone replaces the whole figure.
struct StrokeReplaceTarget
{
    int figureId = -1;
    int segmentId = -1;
    QString strokeId;
    bool operator==(const StrokeReplaceTarget&) const = default;
};

// The figure's pose on the keyframe the bind tool edits, set aside while its rig is edited at
// rest.
struct SkinHeldPose
{
    bool active = false;
    int figureId = -1;
    int segmentId = -1;
    int frame = -1;
    int layer = -1;
    QPointF figureLocation{0.0, 0.0};
    QPointF pictureOrigin{0.0, 0.0};
    bool hadPicture = false;
    std::vector<int> boneIds;
    std::vector<std::pair<int, QPointF>> segmentLocations;
};

#endif // VK_DIRECTOR_EDIT_GESTURE_STATE_H
