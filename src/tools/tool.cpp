/*
 * Builds the tool objects and files them under the numeric ids by which input is dispatched.
 */
#include "tools/tool.h"

#include "tools/bind_tool.h"
#include "tools/bucket_tool.h"
#include "tools/clip_handles_tool.h"
#include "tools/fill_tool.h"
#include "tools/ik_tool.h"
#include "tools/line_circle_tool.h"
#include "tools/pen_tool.h"
#include "tools/shape_tool.h"
#include "tools/text_tool.h"
#include "tools/tween_tool.h"

ToolSet makeTools(Director* director)
{
    ToolSet set;
    // The typed pointer is taken before the move, since `ik` is empty afterwards and the set
    // stores only a Tool pointer.
    auto ik = std::make_unique<IKTool>(director);
    set.ikTool = ik.get();
    set.ik = std::move(ik);
    set.byId[11] = std::make_unique<BucketTool>(director);
    set.byId[5] = std::make_unique<FillTool>(director);
    set.byId[6] = std::make_unique<TextTool>(director);
    set.byId[10] = std::make_unique<TweenTool>(director);
    // Ids 2 and 3 get separate objects of one class, so member state of one is not shared with the
    // other.
    set.byId[2] = std::make_unique<LineCircleTool>(director);
    set.byId[3] = std::make_unique<LineCircleTool>(director);
    set.byId[15] = std::make_unique<ShapeTool>(director);
    set.byId[17] = std::make_unique<PenTool>(director);
    set.byId[kClipHandlesToolId] = std::make_unique<ClipHandlesTool>(director);
    set.byId[20] = std::make_unique<BindTool>(director);
    return set;
}
