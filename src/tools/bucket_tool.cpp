/*
 * Offers the press to a pending stroke pick first, and fills only if that declines; views and
 * properties refresh only after a successful fill.
 */
#include "tools/bucket_tool.h"

#include "director/core/director.h"

bool BucketTool::onMousePress(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    const ToolModifiers& m = event.modifiers;
    if (d.tryConsumeAddStrokesPick(event.scenePos, m.alt, m.control, m.shift))
        return true;
    if (!d.bucketFillAt(event.scenePos))
        return false;
    d.updateViews(false);
    d.updateProperties();
    d.pressConsumed = true;
    return true;
}
