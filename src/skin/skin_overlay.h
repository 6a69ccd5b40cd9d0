#ifndef VK_SKIN_SKIN_OVERLAY_H
#define VK_SKIN_SKIN_OVERLAY_H

#include <QPointF>

#include <vector>

// What the canvas draws of a skin rig. Plain values: every query builds a fresh list.

// One bone of the bind tool's current host.
struct SkinOverlayBone
{
    int segmentId = -1;
    bool included = false; // the bone's entry is part of the rig
    bool selected = false; // the bone the bind tool has selected
    bool isRoot = false;   // the bone segment has no parent
    bool influenceShown = false;
    QPointF start;           // the bone's start joint, scene units
    QPointF end;             // its tip
    QPointF influenceCentre; // where the influence handle sits
    double influenceRadius = 0.0;
    std::vector<QPointF> guidePoints; // samples of the bent guide curve; empty when straight
    QPointF guideHandle1;
    QPointF guideHandle2;
    bool curvedChain = false;
};

// One bone's guide curve as shown outside the bind tool.
struct SkinGuideLine
{
    int figureId = -1;
    int boneId = -1;
    std::vector<QPointF> points;
    QPointF guideHandle1;
    QPointF guideHandle2;
    bool curvedChain = false;
};

// The painted rigidity cells and the brush while the rigidity brush is armed.
struct SkinPaintOverlay
{
    std::vector<QPointF> cellQuads; // four corners per painted cell
    bool showBrush = false;
    bool flex = false; // the brush clears paint
    QPointF brushCentre{0.0, 0.0};
    double brushRadius = 0.0;
};

#endif // VK_SKIN_SKIN_OVERLAY_H
