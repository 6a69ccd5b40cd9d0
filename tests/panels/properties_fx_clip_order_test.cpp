// The effects tab joined to the Director, as in the window: an effect that changes place in its
// list (another one removed, or its card dragged by the grip) keeps its keys and its trim, for a
// figure's, a layer's and the scene's effects, through undo and redo.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/fx_types.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_picker.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"
#include "panels/fx_panel_test_cards.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>

#include <map>
#include <memory>

namespace {

void clipOrderFlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cards of a list in item order.
template <typename Card> std::vector<Card*> clipOrderCards(QWidget* list)
{
    std::vector<Card*> cards;
    QLayout* layout = list->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto* card = qobject_cast<Card*>(layout->itemAt(i)->widget()))
            cards.push_back(card);
    return cards;
}

void clickRemoveButton(QWidget* card)
{
    for (QAbstractButton* button : card->findChildren<QAbstractButton*>())
        if (button->toolTip() == QStringLiteral("Remove effect")) {
            QTest::mouseClick(button, Qt::LeftButton);
            clipOrderFlushDeletes();
            return;
        }
    ADD_FAILURE() << "no remove button";
}

void sendClipOrderGrip(FxGripHandle* grip, QEvent::Type type, const QPoint& global,
                       Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(grip->mapFromGlobal(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(grip, &event);
}

// Drags `moved` by its grip onto the upper part of `target`, so it lands in front of it.
void dragInFrontOf(QWidget* moved, QWidget* target)
{
    FxGripHandle* grip = fxpaneltest::findFxGrip(moved);
    ASSERT_NE(grip, nullptr);
    const QPoint start = grip->mapToGlobal(QPoint(7, 10));
    const QPoint onTarget = target->mapToGlobal(QPoint(60, 4));
    sendClipOrderGrip(grip, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendClipOrderGrip(grip, QEvent::MouseMove, start + QPoint(0, -20), Qt::NoButton,
                      Qt::LeftButton);
    sendClipOrderGrip(grip, QEvent::MouseMove, onTarget, Qt::NoButton, Qt::LeftButton);
    sendClipOrderGrip(grip, QEvent::MouseButtonRelease, onTarget, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    clipOrderFlushDeletes();
}

FxValueKey realKey(int frame, double value)
{
    FxValueKey key;
    key.f = frame;
    key.value.kind = 0;
    key.value.v = value;
    key.tween = 1; // linear
    return key;
}

// Keys a real property of a clip at two frames and trims the clip to end at `out`.
void keyAndTrim(FxClip& clip, const QString& id, FxValueKey first, FxValueKey second, int out)
{
    FxProperty* property = nullptr;
    for (FxProperty& each : clip.properties)
        if (each.id == id)
            property = &each;
    if (!property) {
        clip.properties.push_back(FxProperty());
        property = &clip.properties.back();
        property->id = id;
    }
    property->animated = true;
    property->keys = {first, second};
    clip.out = out;
}

// The frames and values of a real property's keys.
std::vector<std::pair<int, double>> keysOf(const FxClip& clip, const QString& id)
{
    std::vector<std::pair<int, double>> keys;
    for (const FxProperty& property : clip.properties)
        if (property.id == id)
            for (const FxValueKey& key : property.keys)
                keys.emplace_back(key.f, key.value.v);
    return keys;
}

const FxClip* clipWithId(const std::vector<FxClip>& clips, int id)
{
    for (const FxClip& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

const std::vector<std::pair<int, double>> kBlurKeys{{0, 2.0}, {20, 12.0}};

// One layer with key frames 0 and 40 holding figures 1 and 2, the panel on its Effects tab.
class FxClipOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Director& d = Director::instance();
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        Figure figure;
        figure.id = 1;
        Segment segment;
        segment.id = 1;
        segment.parent = -1;
        segment.location = QPointF(40.0, 0.0);
        figure.addSegment(segment);
        Figure second = figure;
        second.id = 2;
        for (const int frame : {0, 40})
            d.layers[0].frames[frame].figures = {figure, second};
        panel = std::make_unique<Properties>();
        panel->resize(300, 900);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        d.setProperties(panel.get());
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
        ASSERT_EQ(panel->currentPage(), Properties::FxPage);
    }
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        panel.reset();
        clipOrderFlushDeletes();
    }

    const Properties::TabControls& t() const { return panel->tabControls(); }
    Director& d() const { return Director::instance(); }
    std::vector<FxClip>& layerClips() const { return d().layers[0].fxClips; }

    void selectFigure(std::vector<int> figures = {1})
    {
        d().setPlayheadAt(0, true, false);
        d().selectedFrames = {0};
        d().selectedFigures = figures;
        d().updateProperties();
        // The cards are shown and laid out by the event loop, as a person sees them.
        QCoreApplication::processEvents();
        ASSERT_TRUE(t().figureFxArea->isVisible());
    }
    void showScope(int scope)
    {
        d().setPlayheadAt(0, true, false);
        d().selectedFrames = {0};
        d().selectedFigures.clear();
        d().updateProperties();
        ASSERT_TRUE(t().scopeArea->isVisible());
        t().scopeSwitch->setCurrentIndex(scope);
        QCoreApplication::processEvents();
    }
    // The types and one real value per entry of the figure's stack at a frame.
    std::vector<FigureFx> figureStackAt(int frame, int figure = 1)
    {
        d().setPlayheadAt(frame, true, false);
        return figureFxStackAtPlayhead(d(), figure);
    }

    void moveBlurUp(bool byRemovingGlow);

    std::unique_ptr<Properties> panel;
};

// Glow then Blur on a figure, Blur's radius keyed 2 at 0 and 12 at 20 and the clip trimmed to
// end at 30: halfway between the keys it is 7, whichever way the Blur came to the top.
void FxClipOrder::moveBlurUp(bool byRemovingGlow)
{
    selectFigure();
    emit t().figureFxPicker->effectChosen(FigureFxGlow);
    emit t().figureFxPicker->effectChosen(FigureFxBlur);
    std::vector<FigureFx> shown = figureStackAt(0);
    ASSERT_EQ(shown.size(), 2u);
    const int blurId = shown[1].clipId;
    FxClip* blur = findFxClip(layerClips(), blurId);
    ASSERT_NE(blur, nullptr);
    keyAndTrim(*blur, QStringLiteral("blurRadius"), realKey(0, 2.0), realKey(20, 12.0), 30);
    selectFigure();

    std::vector<FxWidget*> cards = clipOrderCards<FxWidget>(t().figureFxList);
    ASSERT_EQ(cards.size(), 2u);
    if (byRemovingGlow)
        clickRemoveButton(cards[0]);
    else
        dragInFrontOf(cards[1], cards[0]);

    const auto expectBlurKept = [&](std::size_t blurAt, std::size_t count) {
        const std::vector<FigureFx> now = figureStackAt(10);
        ASSERT_EQ(now.size(), count);
        EXPECT_EQ(now[blurAt].type, FigureFxBlur);
        EXPECT_DOUBLE_EQ(now[blurAt].blurRadius, 7.0) << "2 + (12 - 2) * 10 / 20";
        if (count == 2)
            EXPECT_EQ(now[1 - blurAt].type, FigureFxGlow);
        const FxClip* clip = clipWithId(layerClips(), blurId);
        ASSERT_NE(clip, nullptr) << "the same clip";
        EXPECT_EQ(clip->out, 30) << "the trim stays";
        EXPECT_EQ(keysOf(*clip, QStringLiteral("blurRadius")), kBlurKeys);
        EXPECT_EQ(clip->stack, static_cast<int>(blurAt));
    };
    const std::size_t count = byRemovingGlow ? 1u : 2u;
    expectBlurKept(0, count);
    ASSERT_GT(Undo::instance().undos().size(), 0u);
    Undo::instance().undoIt();
    expectBlurKept(1, 2);
    Undo::instance().redo();
    expectBlurKept(0, count);
}

TEST_F(FxClipOrder, AFigureEffectLeftOnTopByARemovalKeepsItsKeysAndTrim)
{
    moveBlurUp(true);
}

TEST_F(FxClipOrder, AFigureEffectDraggedUpKeepsItsKeysAndTrim)
{
    moveBlurUp(false);
}

// Two Blurs of radius 3 and 9: dragging the second above the first puts the 9 on top.
TEST_F(FxClipOrder, TwoEffectsOfOneTypeTradePlaces)
{
    selectFigure();
    emit t().figureFxPicker->effectChosen(FigureFxBlur);
    emit t().figureFxPicker->effectChosen(FigureFxBlur);
    const std::vector<FigureFx> shown = figureStackAt(0);
    ASSERT_EQ(shown.size(), 2u);
    findFxClip(layerClips(), shown[0].clipId)->properties.clear();
    findFxClip(layerClips(), shown[1].clipId)->properties.clear();
    keyAndTrim(*findFxClip(layerClips(), shown[0].clipId), QStringLiteral("blurRadius"),
               realKey(0, 3.0), realKey(20, 3.0), -1);
    keyAndTrim(*findFxClip(layerClips(), shown[1].clipId), QStringLiteral("blurRadius"),
               realKey(0, 9.0), realKey(20, 9.0), -1);
    selectFigure();
    std::vector<FxWidget*> cards = clipOrderCards<FxWidget>(t().figureFxList);
    ASSERT_EQ(cards.size(), 2u);
    dragInFrontOf(cards[1], cards[0]);

    const std::vector<FigureFx> now = figureStackAt(10);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_DOUBLE_EQ(now[0].blurRadius, 9.0);
    EXPECT_DOUBLE_EQ(now[1].blurRadius, 3.0);
    selectFigure();
    cards = clipOrderCards<FxWidget>(t().figureFxList);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_DOUBLE_EQ(cards[0]->getFx().blurRadius, 9.0) << "the cards show the new order";
}

// Two figures selected, each with Glow then Blur and its own Blur keys: the cards show the first
// figure's effects, and dragging Blur up keeps the keys of both figures' Blurs.
TEST_F(FxClipOrder, DraggingAnEffectUpKeepsTheKeysOfEverySelectedFigure)
{
    selectFigure({1, 2});
    emit t().figureFxPicker->effectChosen(FigureFxGlow);
    emit t().figureFxPicker->effectChosen(FigureFxBlur);
    const std::map<int, std::vector<std::pair<int, double>>> keys{{1, {{0, 2.0}, {20, 12.0}}},
                                                                  {2, {{0, 4.0}, {20, 8.0}}}};
    std::map<int, int> blurIds;
    for (const auto& [figure, figureKeys] : keys) {
        const std::vector<FigureFx> shown = figureStackAt(0, figure);
        ASSERT_EQ(shown.size(), 2u) << figure;
        blurIds[figure] = shown[1].clipId;
        keyAndTrim(*findFxClip(layerClips(), shown[1].clipId), QStringLiteral("blurRadius"),
                   realKey(figureKeys[0].first, figureKeys[0].second),
                   realKey(figureKeys[1].first, figureKeys[1].second), 30);
    }
    selectFigure({1, 2});
    std::vector<FxWidget*> cards = clipOrderCards<FxWidget>(t().figureFxList);
    ASSERT_EQ(cards.size(), 2u);
    dragInFrontOf(cards[1], cards[0]);

    for (const auto& [figure, radiusAtTen] : {std::pair{1, 7.0}, std::pair{2, 6.0}}) {
        SCOPED_TRACE(figure);
        const std::vector<FigureFx> now = figureStackAt(10, figure);
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(now[0].type, FigureFxBlur);
        EXPECT_EQ(now[1].type, FigureFxGlow);
        EXPECT_DOUBLE_EQ(now[0].blurRadius, radiusAtTen);
        const FxClip* clip = clipWithId(layerClips(), blurIds[figure]);
        ASSERT_NE(clip, nullptr) << "the same clip";
        EXPECT_EQ(keysOf(*clip, QStringLiteral("blurRadius")), keys.at(figure));
        EXPECT_EQ(clip->out, 30);
    }
}

// The layer's Glow then Blur, Blur's radius keyed and trimmed: removing the Glow leaves them.
TEST_F(FxClipOrder, ALayerEffectThatMovesUpKeepsItsKeysAndTrim)
{
    showScope(1);
    emit t().layerFxPicker->effectChosen(FigureFxGlow);
    emit t().layerFxPicker->effectChosen(FigureFxBlur);
    ASSERT_EQ(layerClips().size(), 2u);
    FxClip* blur = nullptr;
    for (FxClip& clip : layerClips())
        if (clip.type == FigureFxBlur)
            blur = &clip;
    ASSERT_NE(blur, nullptr);
    const int blurId = blur->id;
    keyAndTrim(*blur, QStringLiteral("blurRadius"), realKey(0, 2.0), realKey(20, 12.0), 30);
    showScope(1);
    std::vector<FxWidget*> cards = clipOrderCards<FxWidget>(t().layerFxList);
    ASSERT_EQ(cards.size(), 2u);
    clickRemoveButton(cards[0]);

    const auto expectKept = [&](std::size_t count) {
        const FxClip* clip = clipWithId(layerClips(), blurId);
        ASSERT_NE(clip, nullptr) << "the same clip";
        EXPECT_EQ(clip->out, 30);
        EXPECT_EQ(keysOf(*clip, QStringLiteral("blurRadius")), kBlurKeys);
        EXPECT_EQ(layerClips().size(), count);
        const std::vector<FigureFx> atTen = layerFxStackFromClips(layerClips(), 0, 10);
        ASSERT_EQ(atTen.size(), count);
        EXPECT_DOUBLE_EQ(atTen[count - 1].blurRadius, 7.0);
    };
    expectKept(1);
    Undo::instance().undoIt();
    expectKept(2);
    Undo::instance().redo();
    expectKept(1);
}

// Past the layer's last key, and on a locked layer, the layer's effect edits refuse: the page is
// greyed there, so a click on its picker adds no card for an effect the layer never gets.
TEST_F(FxClipOrder, TheLayerPageIsGreyedWhereTheLayersEffectEditsRefuse)
{
    d().layers.resize(2);
    d().layers[1].frames[0] = Frame();
    d().layers[1].frames[60] = Frame();
    const auto showLayerPageAt = [this](int frame) {
        d().setPlayheadAt(frame, true, false);
        d().selectedFrames.clear();
        d().selectedFigures.clear();
        d().updateProperties();
        t().scopeSwitch->setCurrentIndex(1);
        ASSERT_TRUE(t().layerFxPage->isVisible());
    };
    const auto pickerOpens = [this] {
        QTest::mouseClick(t().layerFxPicker, Qt::LeftButton);
        const QList<FxPickerPopup*> popups = panel->findChildren<FxPickerPopup*>();
        for (FxPickerPopup* popup : popups)
            popup->close();
        clipOrderFlushDeletes();
        return !popups.isEmpty();
    };
    struct Case
    {
        int frame;
        bool locked;
        bool editable;
    };
    for (const Case& c : {Case{10, false, true}, Case{50, false, false}, Case{10, true, false}}) {
        SCOPED_TRACE(c.frame + (c.locked ? 1000 : 0));
        d().layers[0].locked = c.locked;
        showLayerPageAt(c.frame);
        EXPECT_EQ(t().layerFxPicker->isEnabled(), c.editable);
        EXPECT_EQ(t().layerFxList->isEnabled(), c.editable);
        EXPECT_EQ(t().layerFxOpacity->isEnabled(), c.editable);
        EXPECT_EQ(pickerOpens(), c.editable);
    }
}

// The scene's Grain then Noise, Noise's strength keyed 0.2 at 0 and 0.6 at 20 and trimmed:
// dragging Noise above Grain keeps them (0.4 halfway).
TEST_F(FxClipOrder, ASceneFilterDraggedUpKeepsItsKeysAndTrim)
{
    showScope(0);
    emit t().sceneFxPicker->effectChosen(SceneFxGrain);
    emit t().sceneFxPicker->effectChosen(SceneFxNoise);
    std::vector<FxClip>& clips = d().sceneKeys.sceneFxClips;
    if (clips.size() < 2u) {
        // Adding puts the entries in the scene key; the first stack set moves them into clips.
        showScope(0);
        std::vector<SceneFxWidget*> cards = clipOrderCards<SceneFxWidget>(t().sceneFxList);
        ASSERT_EQ(cards.size(), 2u);
        d().sceneFxStackSet({cards[0]->getFx(), cards[1]->getFx()});
    }
    ASSERT_EQ(clips.size(), 2u);
    FxClip* noise = nullptr;
    for (FxClip& clip : clips)
        if (clip.type == SceneFxNoise)
            noise = &clip;
    ASSERT_NE(noise, nullptr);
    const int noiseId = noise->id;
    keyAndTrim(*noise, QStringLiteral("noiseStrength"), realKey(0, 0.2), realKey(20, 0.6), 30);
    showScope(0);
    std::vector<SceneFxWidget*> cards = clipOrderCards<SceneFxWidget>(t().sceneFxList);
    ASSERT_EQ(cards.size(), 2u);
    dragInFrontOf(cards[1], cards[0]);

    const auto expectKept = [&](int noiseAt) {
        const FxClip* clip = clipWithId(clips, noiseId);
        ASSERT_NE(clip, nullptr) << "the same clip";
        EXPECT_EQ(clip->out, 30);
        EXPECT_EQ(keysOf(*clip, QStringLiteral("noiseStrength")),
                  (std::vector<std::pair<int, double>>{{0, 0.2}, {20, 0.6}}));
        EXPECT_EQ(clip->stack, noiseAt);
        EXPECT_EQ(clips.size(), 2u);
    };
    expectKept(0);
    d().setPlayheadAt(10, true, false);
    d().updateProperties();
    cards = clipOrderCards<SceneFxWidget>(t().sceneFxList);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->getFx().type, SceneFxNoise);
    EXPECT_NEAR(cards[0]->getFx().noiseStrength, 0.4, 1e-9);
    Undo::instance().undoIt();
    expectKept(1);
    Undo::instance().redo();
    expectKept(0);
}

} // namespace
