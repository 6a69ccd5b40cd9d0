// The text tool's click on a tween frame: the text is refused with the tween warning and nothing
// is added to either key; on the key itself the same click places the text.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/ink_scene_fixture.h"
#include "model/figure.h"
#include "model/frame.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kTextTweenTextTool = 6;
constexpr int kTextTweenLinear = 1;

struct TextOnTweenFrame : vktest::OneLayerDirectorTest
{
    TextOnTweenFrame()
    {
        // Keys at 0 and 10 tweened linearly, so frames 1 to 9 are tween frames.
        Frame first;
        first.tweenType = kTextTweenLinear;
        Frame second;
        second.tweenType = kTextTweenLinear;
        d.layers[0].frames[0] = first;
        d.layers[0].frames[10] = second;
        d.setActiveTool(kTextTweenTextTool);
        d.askFigureText = [this](QString& text) {
            ++asked;
            text = QStringLiteral("abc");
            return true;
        };
    }

    // A left click as the canvas hands it on: press and release at one point, no keys held.
    void clickAt(const QPointF& p)
    {
        d.handleMouseClick(p, false, false, false, false, false, false, false, false, false);
        d.handleMouseRelease(p, false, false, false, false);
    }

    std::size_t figuresOnKeys() const
    {
        return d.layers[0].frames.at(0).figures.size() + d.layers[0].frames.at(10).figures.size();
    }

    static bool warnedOfTween()
    {
        const std::vector<QString> texts = vktest::userMessages().texts();
        return std::any_of(texts.begin(), texts.end(), [](const QString& t) {
            return t.contains(QStringLiteral("tween frame"), Qt::CaseInsensitive);
        });
    }

    int asked = 0;
};

TEST_F(TextOnTweenFrame, TheTextIsRefusedWithTheTweenWarningAndOnTheKeyItIsPlaced)
{
    struct Case
    {
        int playhead;
        bool added;
    } cases[] = {{5, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playhead);
        vktest::userMessages().clear();
        d.setPlayheadAt(c.playhead, true, false);
        ASSERT_EQ(d.onTweenFrame, c.playhead != 0);
        const std::size_t undos = undo.undos().size();
        const std::size_t figures = figuresOnKeys();
        const int askedBefore = asked;

        clickAt({100, 50});
        EXPECT_EQ(asked, askedBefore + 1);
        EXPECT_EQ(figuresOnKeys(), figures + (c.added ? 1u : 0u));
        EXPECT_EQ(undo.undos().size(), undos + (c.added ? 1u : 0u));
        EXPECT_EQ(warnedOfTween(), !c.added);
        if (c.added) {
            const Figure& placed = d.layers[0].frames.at(0).figures.back();
            EXPECT_EQ(placed.text, QStringLiteral("abc"));
            EXPECT_EQ(placed.location, QPointF(100, 50));
            EXPECT_EQ(d.selectedFigures, std::vector<int>{placed.id});
        } else {
            EXPECT_TRUE(d.selectedFigures.empty());
            EXPECT_FALSE(d.sceneModified);
        }
    }
}

} // namespace
