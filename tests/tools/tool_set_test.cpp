// The tool objects made for the Director: which tool id holds which tool, and the pen-only calls
// that every other tool ignores.
#include "tools/bind_tool.h"
#include "tools/bucket_tool.h"
#include "tools/clip_handles_tool.h"
#include "tools/fill_tool.h"
#include "tools/ik_tool.h"
#include "tools/line_circle_tool.h"
#include "tools/pen_tool.h"
#include "tools/shape_tool.h"
#include "tools/text_tool.h"
#include "tools/tool.h"
#include "tools/tween_tool.h"

#include <gtest/gtest.h>

namespace {

template <typename T> bool holds(const ToolSet& set, int id)
{
    const auto it = set.byId.find(id);
    return it != set.byId.end() && dynamic_cast<T*>(it->second.get()) != nullptr;
}

} // namespace

TEST(ToolSet, EachToolIdHoldsItsToolAndTheIkToolStandsApart)
{
    const ToolSet set = makeTools(nullptr);
    ASSERT_NE(set.ik, nullptr);
    EXPECT_EQ(set.ik.get(), static_cast<Tool*>(set.ikTool));
    EXPECT_NE(dynamic_cast<IKTool*>(set.ik.get()), nullptr);

    EXPECT_TRUE(holds<LineCircleTool>(set, 2));
    EXPECT_TRUE(holds<LineCircleTool>(set, 3));
    EXPECT_TRUE(holds<FillTool>(set, 5));
    EXPECT_TRUE(holds<TextTool>(set, 6));
    EXPECT_TRUE(holds<TweenTool>(set, 10));
    EXPECT_TRUE(holds<BucketTool>(set, 11));
    EXPECT_TRUE(holds<ShapeTool>(set, 15));
    EXPECT_TRUE(holds<PenTool>(set, 17));
    EXPECT_TRUE(holds<ClipHandlesTool>(set, 18));
    EXPECT_TRUE(holds<BindTool>(set, 20));
    // The IK tool (9) is driven by the selection, not by the dispatch of its tool id.
    EXPECT_EQ(set.byId.size(), 10u);
    EXPECT_EQ(set.byId.count(9), 0u);
}

TEST(ToolSet, OnlyThePenAnswersThePenCalls)
{
    const ToolSet set = makeTools(nullptr);
    for (const auto& [id, tool] : set.byId) {
        if (id == 17) {
            EXPECT_EQ(static_cast<Tool*>(tool->asPenTool()), tool.get());
            continue;
        }
        EXPECT_EQ(tool->asPenTool(), nullptr) << id;
        EXPECT_FALSE(tool->cancelOpenPath()) << id;
        EXPECT_FALSE(tool->finishOpenPath()) << id;
        EXPECT_FALSE(tool->removeLastPathAnchor()) << id;
    }
    // A pen without a path has nothing to drop, commit or shorten.
    Tool& pen = *set.byId.at(17);
    EXPECT_FALSE(pen.cancelOpenPath());
    EXPECT_FALSE(pen.finishOpenPath());
    EXPECT_FALSE(pen.removeLastPathAnchor());
}
