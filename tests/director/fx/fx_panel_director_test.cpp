#include "director/fx/fx_panel_director.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "panels/fx_panel_test_cards.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// With no double installed, a scene card's key bar acts on the Director itself: animating the
// Grain strength of an older project's filter keys it at the playhead, its key button removes
// that key again, and the bar follows what the Director holds.
TEST(FxPanelDirectorLink, ASceneCardsKeyBarEditsTheDirectorsClips)
{
    Director& d = Director::instance();
    SceneFx grain;
    grain.type = SceneFxGrain;
    grain.grainStrength = 0.25;
    d.sceneKeys.fxAt(0) = {grain};
    d.playhead = 6;

    fxpaneltest::TestSceneCard card;
    card.stackIndex = 0;
    card.refreshPropertyKeyBars();
    FxPropertyKeyBar* bar = card.strengthKeys;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->partRect(FxPropertyKeyBar::Part::Animate).center());

    const FxProperty* strength = d.sceneFxPropertyAt(0, QStringLiteral("grainStrength"));
    ASSERT_NE(strength, nullptr);
    ASSERT_EQ(strength->keys.size(), 1u);
    EXPECT_EQ(strength->keys[0].f, 6);
    EXPECT_DOUBLE_EQ(strength->keys[0].value.v, 0.25);
    EXPECT_EQ(strength->keys[0].tween, 1);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);

    card.refreshPropertyKeyBars();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->partRect(FxPropertyKeyBar::Part::Key).center());
    strength = d.sceneFxPropertyAt(0, QStringLiteral("grainStrength"));
    ASSERT_NE(strength, nullptr);
    EXPECT_FALSE(strength->animated);
    EXPECT_TRUE(strength->keys.empty());
    EXPECT_EQ(Undo::instance().undos().size(), 2u);
}

} // namespace
