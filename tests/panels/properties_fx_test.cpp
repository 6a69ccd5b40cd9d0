// The effects tab's figure and layer lists: where a new card goes, which additions select, moves
// and drops, reloading in place against rebuilding, the opacity shown, and removal from a card's
// own signal.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/fx_types.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_picker.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// Sets the type alone; the other fields, clipId among them, keep their defaults.
FigureFx fxTabEntry(int type)
{
    FigureFx fx;
    fx.type = type;
    return fx;
}

// Reduces a stack to its types, so a test can compare the whole order in one check without regard
// to the effects' settings.
std::vector<int> fxTabTypes(const std::vector<FigureFx>& stack)
{
    std::vector<int> types;
    for (const FigureFx& fx : stack)
        types.push_back(fx.type);
    return types;
}

// A widget passed to deleteLater dies only when its DeferredDelete event is delivered. No event
// loop runs between the lines of a test, so this must be called before checking that a card is
// gone.
void fxTabFlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The panel is not handed to the Director here. Tests feed it through its update methods or its
// cards' and pickers' signals, then read the signals it sends, its widgets, and the effect
// selection it writes to the Director.
class FxTab : public ::testing::Test
{
protected:
    // The Director is reset before the panel exists, so the effect selection left by an earlier
    // test does not carry over.
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        panel->resize(270, 800);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override { panel.reset(); }

    const Properties::TabControls& t() const { return panel->tabControls(); }
    // The card at an item index of a list, null for the stretch or a missing item.
    FxWidget* card(QWidget* list, int index) const
    {
        QLayoutItem* item = list->layout()->itemAt(index);
        return item ? qobject_cast<FxWidget*>(item->widget()) : nullptr;
    }
    // Shows three figure effects: Blur, Glow, Outline, driven by clips 11, 12 and 13.
    void showThree()
    {
        std::vector<FigureFx> stack = {fxTabEntry(FigureFxBlur), fxTabEntry(FigureFxGlow),
                                       fxTabEntry(FigureFxOutline)};
        // The ids start at 11 so that they cannot be mistaken for the list indexes 0 to 2.
        for (std::size_t i = 0; i < stack.size(); ++i)
            stack[i].clipId = 11 + static_cast<int>(i);
        panel->updateFigureFxStack(stack, true);
    }

    std::unique_ptr<Properties> panel;
};

TEST_F(FxTab, AnAddedEffectGoesInFrontOfTheStretch)
{
    QSignalSpy spy(panel.get(), &Properties::figureFxStackChanged);
    emit t().figureFxPicker->effectChosen(FigureFxGlow);
    // One card and the stretch, which is a layout item of its own and has no widget.
    ASSERT_EQ(t().figureFxList->layout()->count(), 2);
    ASSERT_NE(card(t().figureFxList, 0), nullptr);
    EXPECT_EQ(card(t().figureFxList, 0)->getFx().type, FigureFxGlow);
    EXPECT_EQ(t().figureFxList->layout()->itemAt(1)->widget(), nullptr) << "the stretch is last";
    emit t().figureFxPicker->effectChosen(FigureFxBlur);
    EXPECT_EQ(card(t().figureFxList, 1)->getFx().type, FigureFxBlur);
    ASSERT_EQ(spy.count(), 2);
    // The signal carries the whole stack in list order, not just the effect that was added.
    EXPECT_EQ(fxTabTypes(spy.last().at(0).value<std::vector<FigureFx>>()),
              (std::vector<int>{FigureFxGlow, FigureFxBlur}));
    EXPECT_EQ(card(t().figureFxList, 1)->stackIndex, 1);
    emit t().figureFxPicker->effectChosen(-1);
    EXPECT_EQ(spy.count(), 2) << "a negative type is ignored";
}

TEST_F(FxTab, OnlyAnAddedFigureEnergyIsSelected)
{
    Director& d = Director::instance();
    emit t().figureFxPicker->effectChosen(FigureFxGlow);
    EXPECT_EQ(d.selectedFigureFxIndex, -1);
    emit t().figureFxPicker->effectChosen(FigureFxEnergy);
    // Energy is the second card, so its index is 1; the Glow added before it left the selection at
    // -1.
    EXPECT_EQ(d.selectedFigureFxIndex, 1);
    // Cleared first, so that a selection made by the layer effect would show.
    d.setSelectedFigureFx(-1);
    // Leaves the figure area. While that is current, the layer page ignores refreshes, so the
    // tests of layer lists and opacity begin with this call.
    panel->updateSceneFxStack({});
    emit t().layerFxPicker->effectChosen(FigureFxBloom);
    EXPECT_EQ(d.selectedFigureFxIndex, -1) << "a layer effect is never selected";
    ASSERT_NE(card(t().layerFxList, 0), nullptr);
    EXPECT_EQ(card(t().layerFxList, 0)->stackScope, 1);
}

TEST_F(FxTab, MovesPastEitherEndChangeNothing)
{
    showThree();
    QSignalSpy spy(panel.get(), &Properties::figureFxStackChanged);
    emit card(t().figureFxList, 0)->moveUpRequested();
    emit card(t().figureFxList, 2)->moveDownRequested();
    EXPECT_EQ(spy.count(), 0);
    // A move that is possible sends the stack once, which shows that the silence above was not due
    // to an unconnected signal.
    emit card(t().figureFxList, 0)->moveDownRequested();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(fxTabTypes(spy.first().at(0).value<std::vector<FigureFx>>()),
              (std::vector<int>{FigureFxGlow, FigureFxBlur, FigureFxOutline}));
}

TEST_F(FxTab, DroppingACardPutsItBeforeOrAfterTheTarget)
{
    struct Row
    {
        bool before;
        std::vector<int> order;
        std::vector<int> clips;
    };
    // Dropping the first of three on the third: lower half after it, upper half in front of it.
    // Each entry sent goes with the clip its card showed, so its keys follow it.
    for (const Row& row :
         {Row{false, {FigureFxGlow, FigureFxOutline, FigureFxBlur}, {12, 13, 11}},
          Row{true, {FigureFxGlow, FigureFxBlur, FigureFxOutline}, {12, 11, 13}}}) {
        SCOPED_TRACE(row.before);
        showThree();
        QSignalSpy spy(panel.get(), &Properties::figureFxStackChanged);
        // Looked up in each pass, because the cards of the pass before have been deleted.
        FxWidget* first = card(t().figureFxList, 0);
        // Taking Blur (11) out leaves Glow (12) and Outline (13). Put in front of Outline it gives
        // 12, 11, 13; put after it, 12, 13, 11.
        emit first->dropMoveRequested(first, card(t().figureFxList, 2), row.before);
        ASSERT_EQ(spy.count(), 1);
        const auto sent = spy.first().at(0).value<std::vector<FigureFx>>();
        EXPECT_EQ(fxTabTypes(sent), row.order);
        std::vector<int> clips;
        for (const FigureFx& fx : sent)
            clips.push_back(fx.clipId);
        EXPECT_EQ(clips, row.clips);
        // The list is emptied and the old cards destroyed, so the next pass starts from new cards
        // in the original order.
        panel->updateFigureFxStack({}, true);
        fxTabFlushDeletes();
    }
}

TEST_F(FxTab, AStackOfTheSameTypesReloadsInPlaceAndOneOtherTypeRebuilds)
{
    showThree();
    // Kept to compare by address: the same pointer after an update means the card was reused.
    FxWidget* glow = card(t().figureFxList, 1);
    FigureFx brighter = fxTabEntry(FigureFxGlow);
    brighter.glowStrength = 3.5;
    panel->updateFigureFxStack({fxTabEntry(FigureFxBlur), brighter, fxTabEntry(FigureFxOutline)},
                               true);
    EXPECT_EQ(card(t().figureFxList, 1), glow) << "reloaded in place";
    EXPECT_DOUBLE_EQ(glow->getFx().glowStrength, 3.5);

    // A QPointer turns null when its widget is destroyed, whereas the plain pointer could not be
    // checked after that. Only the third type changes below, yet the Glow card in the middle must
    // go as well.
    QPointer<FxWidget> watched(glow);
    panel->updateFigureFxStack(
        {fxTabEntry(FigureFxBlur), fxTabEntry(FigureFxGlow), fxTabEntry(FigureFxBloom)}, true);
    fxTabFlushDeletes();
    EXPECT_TRUE(watched.isNull()) << "one differing type rebuilds every card";
    EXPECT_EQ(card(t().figureFxList, 2)->getFx().type, FigureFxBloom);
    // Three cards and the stretch: the old cards have left the layout.
    EXPECT_EQ(t().figureFxList->layout()->count(), 4);
}

TEST_F(FxTab, TheOpacitySliderShowsTheOpacityRoundedAndClamped)
{
    // 0.125 is 12.5 percent and shows as 13, where cutting off would give 12; 0.554 is 55.4 and
    // shows as 55, where rounding up would give 56. The last two lie outside 0 to 1 and stop at
    // the slider's ends.
    const std::pair<double, int> rows[] = {{0.125, 13}, {0.554, 55}, {-1.0, 0}, {3.0, 100}};
    panel->updateSceneFxStack({});
    QSignalSpy spy(panel.get(), &Properties::layerFxOpacityChanged);
    for (const auto& [opacity, shown] : rows) {
        SCOPED_TRACE(opacity);
        panel->updateLayerFxOpacity(opacity);
        EXPECT_EQ(t().layerFxOpacity->getValue(), shown);
        // The opacity also arrives together with a stack, and that route has to round and clamp
        // alike.
        panel->updateLayerFxStack({}, 1, opacity);
        EXPECT_EQ(t().layerFxOpacity->getValue(), shown);
    }
    // Showing a value must not count as an edit, or each refresh would be sent back as a change.
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FxTab, TheLayerPageIgnoresRefreshesWhileTheFigureAreaIsCurrent)
{
    // Nothing has left the figure area yet, so this call must be dropped whole. Its blend 4,
    // opacity 0.2 and single effect each differ from what the page shows, so a refresh applied in
    // part would be noticed too.
    panel->updateLayerFxStack({fxTabEntry(FigureFxBlur)}, 4, 0.2);
    EXPECT_EQ(t().layerFxOpacity->getValue(), 100);
    EXPECT_EQ(t().layerFxBlend->currentIndex(), 1);
    // Only the stretch is there.
    EXPECT_EQ(t().layerFxList->layout()->count(), 1);
}

TEST_F(FxTab, OpacityRaisesOnlyItsSignalAndTheBlendBoxSendsTheStack)
{
    panel->updateSceneFxStack({});
    panel->updateLayerFxStack({fxTabEntry(FigureFxBlur)}, 1, 1.0);
    QSignalSpy opacity(panel.get(), &Properties::layerFxOpacityChanged);
    QSignalSpy stack(panel.get(), &Properties::layerFxStackChanged);
    t().layerFxOpacity->setValueAndNotify(40);
    ASSERT_EQ(opacity.count(), 1);
    EXPECT_DOUBLE_EQ(opacity.first().at(0).toDouble(), 0.4);
    EXPECT_EQ(stack.count(), 0);
    // The index must differ from the 1 loaded above, as a combo box reports no change when set to
    // its current index.
    t().layerFxBlend->setCurrentIndex(3);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.first().at(1).toInt(), 3);
    // The stack goes out with the opacity the slider now shows, 0.4, and not with the 1.0 it was
    // loaded with.
    EXPECT_DOUBLE_EQ(stack.first().at(2).toDouble(), 0.4);
}

TEST_F(FxTab, ACardRemovedFromItsOwnSignalIsDeletedLaterAndTheRestIsRenumbered)
{
    showThree();
    QSignalSpy spy(panel.get(), &Properties::figureFxStackChanged);
    QPointer<FxWidget> glow(card(t().figureFxList, 1));
    // The card is itself the sender, so destroying it inside the handler would pull the object
    // away while its signal is still running; hence the deferred delete that the next line
    // delivers.
    emit glow->removeRequested();
    fxTabFlushDeletes();
    EXPECT_TRUE(glow.isNull());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(fxTabTypes(spy.first().at(0).value<std::vector<FigureFx>>()),
              (std::vector<int>{FigureFxBlur, FigureFxOutline}));
    // Outline moved up from index 2, and its stackIndex has to follow, since a card's later
    // requests depend on its place.
    EXPECT_EQ(card(t().figureFxList, 1)->stackIndex, 1);
    // Items 0 and 1 are now the cards and item 2 is the stretch, so none of these three indexes
    // names a card, and each call must leave the list alone and send nothing.
    panel->onFxRemoveRequested(-1);
    panel->onFxRemoveRequested(7);
    panel->onFxRemoveRequested(2); // the stretch stays
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(t().figureFxList->layout()->count(), 3);
}

TEST_F(FxTab, ClickingANonEnergyCardClearsTheSelection)
{
    Director& d = Director::instance();
    panel->updateFigureFxStack({fxTabEntry(FigureFxEnergy), fxTabEntry(FigureFxGlow)}, true);
    // Energy is selected first, so that the click on Glow has a selection to clear.
    emit card(t().figureFxList, 0)->selectRequested();
    EXPECT_EQ(d.selectedFigureFxIndex, 0);
    emit card(t().figureFxList, 1)->selectRequested();
    EXPECT_EQ(d.selectedFigureFxIndex, -1);
}

TEST_F(FxTab, ClipInternalModeHidesTheScopeSwitchAndEveryScopePage)
{
    panel->showFxFrameOnly();
    panel->updateSceneFxStack({});
    // The layer page is chosen before the mode is entered, so that leaving the mode can be seen to
    // bring back this page and not the scene page.
    t().scopeSwitch->setCurrentIndex(1);
    EXPECT_TRUE(t().layerFxPage->isVisible());
    panel->setClipInternalFxMode(true);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(t().scopeSwitch), t().sceneFxPage, t().layerFxPage,
                       static_cast<QWidget*>(t().windGroup)})
        EXPECT_FALSE(w->isVisible());
    panel->setClipInternalFxMode(false);
    EXPECT_TRUE(t().layerFxPage->isVisible());
    EXPECT_FALSE(t().sceneFxPage->isVisible());
    // The wind group, hidden in clip-internal mode, can be shown again once that mode is off.
    panel->showWindFrameOnly();
    EXPECT_TRUE(t().windGroup->isVisible());
}

} // namespace
