#ifndef VK_MODEL_SKIN_BONE_H
#define VK_MODEL_SKIN_BONE_H

#include <QPointF>

// One bone bound to a skinned image or clip segment. Start and end are the bone's ends on the
// picture, in unit picture coordinates.
struct SkinBone
{
    int id = -1; // segment id of the bone; negative entries are ignored by skinning
    QPointF start{0.5, 0.0};
    QPointF end{0.5, 1.0};
    bool included = true;
    double strength = 0.0; // influence radius in art units; 0 or less means automatic
};

#endif // VK_MODEL_SKIN_BONE_H
