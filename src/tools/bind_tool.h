#pragma once

#include "tools/tool.h"

#include <QPointF>

// What a joint search found: a bone's joint or a point on its body.
struct BindJointHit
{
    int boneId = -1;
    bool atStart = false;  // the bone's start joint
    bool rootBone = false; // the bone has no parent
    QPointF point;
    double gap = 1e9;
};

// A guide-handle drag is not among them: the Director's record of it says whether one runs, so
// that a drag ended or begun elsewhere (a key followed, another tool's press) is seen here too.
enum class BindDragKind { None, Joint, AddBone, PaintRigidity, Influence };

// The skin binding tool: the pointer side of editing the bones bound to an image or clip host.
// It arms a host, drags joints, draws new bones out of joints, drags guide handles and paints
// rigidity; the rig, its overlay and the undoable gestures are Director's skin operations.
class BindTool : public Tool
{
public:
    explicit BindTool(Director* director);

    // 14 screen pixels in scene units, never below 8.
    double hitRadius() const;
    // The nearest joint (or, unless endsOnly, a point on the first 82 % of a bone) within the
    // hit radius.
    BindJointHit jointAt(const QPointF& point, bool endsOnly) const;
    // The joint a new bone grows from: the nearest at any distance, a root bone's start counting
    // at 0.72 of its gap.
    BindJointHit anchorForNewBone(const QPointF& point) const;
    // The included bone whose influence handle lies within the hit radius of the point, the
    // nearest one; -1 for none.
    int influenceHandleAt(const QPointF& point) const;
    // The segment of the host's figure (or the first selected figure) nearest the point within
    // the hit radius; -1 for none.
    int segmentAt(const QPointF& point) const;

    bool onMousePress(const ToolInputEvent& event) override;
    bool onMouseMove(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;
    bool onContextMenu(const ToolInputEvent& event) override;
    void onActivate() override;
    void onDeactivate() override;
    // The button came up where the tool did not hear it (the canvas stopped taking input): the
    // drag ends as its release would, so what moved is one step and nothing stays armed.
    void abandonDrag() override;

    BindDragKind dragKind = BindDragKind::None;
    int dragBoneId = -1;
    bool addFromStart = false;
    bool rootJointDrag = false;
    QPointF addBoneStart{0.0, 0.0};
    bool dragMoved = false;
    bool rigidityStamped = false;

private:
    void startJointDrag(const BindJointHit& hit);
    void startAddBoneDrag(const BindJointHit& hit, const QPointF& pointer);
};
