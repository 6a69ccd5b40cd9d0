#pragma once

#include "tools/tool.h"

#include <QPointF>

#include <map>
#include <vector>

class Figure;

// The inverse kinematics tool. Director's press, drag and commit call its three button
// operations; it turns the bones of the first selected figure of the current frame in place so
// that the pressed tip follows the pointer, holding anchored tips where they were at the press.
// The undo record, the temporary root and the redraw belong to the callers.
class IKTool : public Tool
{
public:
    explicit IKTool(Director* director);

    // Prepares a drag. A chain length above 0 limits the plain chain to that many segments;
    // `ignoreAnchors` drags the plain chain even when anchored segments hang below it.
    void leftButtonDown(const QPointF& point, int chainLength, bool ignoreAnchors) override;
    void leftButtonDrag(const QPointF& point) override;
    void leftButtonUp(const QPointF& point) override;
    void initEngine(const QPointF& point, int chainLength);
    void applyRootDrag(const QPointF& point);
    void applyAnchorSegDrag(const QPointF& point);
    // The summed scaled length of the segment and all its ancestors; 0 for -1.
    double chainLengthToAnchor(const Figure& figure, int segmentId) const;

    bool engineActive = false;
    bool rootDrag = false;
    std::vector<int> chainIds;
    QPointF chainBase;
    std::map<int, QPointF> anchorTargets;
    QPointF rootStartLocation;
    QPointF rootPressPoint;
    bool anchorSegmentDrag = false;
    int anchorSegmentId = -1;

private:
    Figure* selectedFigure();
    void applyWholeTreeDrag(const QPointF& point, bool moveRoot);
};
