// The Light Effects emitter card: defaults, the rows of each light mode, keyed points, presets and
// picking points on the canvas.
#include "panels/light_scene_fx_widget.h"

#include "emitter_card_test_canvas.h"

#include "director/core/director.h"
#include "fx/fx_type_registry.h"
#include "panels/emitter_motion_row.h"
#include "panels/particle_preset_combo.h"
#include "particles/particle_presets.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The baseline that whole effects are compared against with ==. The tween type is set to 0 because
// that is what a card reads back, and a difference in any compared field would fail the match.
SceneFx lightCardDefaults()
{
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.tweenType = 0;
    return fx;
}

// The card has no parent, so the returned pointer is its sole owner and a test can destroy it
// early with reset(). The playhead and the canvas are set on the Director before this is called,
// so the card loads with them in place.
std::unique_ptr<LightSceneFxWidget> loadedLightCard(const SceneFx& fx)
{
    auto card = std::make_unique<LightSceneFxWidget>(nullptr);
    card->setFx(fx);
    card->setTitleSwatch(sceneFxSwatch(SceneFxLightEffects, {36, 18}));
    return card;
}

// The labels of the mode rows the card shows now (the ring switch by its text).
QStringList shownLightModeRows(const LightSceneFxWidget& card)
{
    QStringList shown;
    for (const LightSceneFxWidget::ModeRow& row : card.modeRows) {
        // The cards are never shown, so isVisible() would be false for every row. isHidden() tells
        // only whether a row was hidden explicitly, which is the card's own choice.
        if (row.field->isHidden())
            continue;
        // Labels are added in the order of modeRows, so the lists compared with this result check
        // the order of the rows as well as which ones show.
        if (auto* label = qobject_cast<QLabel*>(row.label))
            shown << label->text();
        else if (auto* box = qobject_cast<QCheckBox*>(row.field))
            shown << box->text();
    }
    return shown;
}

// The Director is a singleton that outlives each test. The playhead goes back to 0 before a test,
// as it decides the frame a card edits, and the viewer is cleared after it, as it may point to a
// canvas on the test's stack.
class LightCardTest : public ::testing::Test
{
protected:
    void SetUp() override { Director::instance().playhead = 0; }
    void TearDown() override { Director::instance().viewer = nullptr; }
};

TEST_F(LightCardTest, ANewCardReadsBackTheDefaultLight)
{
    LightSceneFxWidget card(nullptr);
    const SceneFx back = card.getFx();
    EXPECT_DOUBLE_EQ(back.lightStartX, 0.0);
    EXPECT_DOUBLE_EQ(back.lightStartY, -0.9);
    EXPECT_DOUBLE_EQ(back.lightEndX, 0.05);
    EXPECT_DOUBLE_EQ(back.lightEndY, 0.5);
    EXPECT_EQ(back.lightMode, 0);
    EXPECT_EQ(card.typeCombo->currentText(), QStringLiteral("Lightning"));
    EXPECT_EQ(back.particleEndFrame, -1);
    EXPECT_EQ(back.particleRenderLayer, 0);
    EXPECT_EQ(back, lightCardDefaults());
    // The pads show y upwards.
    EXPECT_DOUBLE_EQ(card.startPad->y(), 0.9);
    EXPECT_DOUBLE_EQ(card.endPad->y(), -0.5);
}

// One card takes all the presets in turn, so a value left over from the preset before would show
// up as a mismatch. The tween type is zeroed first because the card reads back 0 for it.
TEST_F(LightCardTest, LoadingNeverAnnouncesAndEveryBuiltInPresetReadsBackUnchanged)
{
    LightSceneFxWidget card(nullptr);
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    const auto& presets = ParticlePresets::builtins(SceneFxLightEffects);
    EXPECT_FALSE(presets.empty());
    for (const ParticlePreset& preset : presets) {
        SceneFx fx = preset.fx;
        fx.tweenType = 0;
        card.setFx(fx);
        EXPECT_EQ(card.getFx(), fx) << preset.name.toStdString();
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(LightCardTest, GlowOrbShowsOnlyItsRowsAndACentre)
{
    LightSceneFxWidget card(nullptr);
    // Changing the index in code still emits currentIndexChanged, so the card can react as it does
    // to a user's choice. Index 3 is Glow Orb, which has one point: the end row goes and the start
    // row is relabelled.
    card.typeCombo->setCurrentIndex(3);
    EXPECT_TRUE(card.endRowContainer->isHidden());
    EXPECT_EQ(card.startRowLabel->text(), QStringLiteral("Center:"));
    EXPECT_EQ(shownLightModeRows(card),
              (QStringList{"Orb Radius:", "Orb Pulse:", "Period:", "Flicker:"}));
    EXPECT_FALSE(card.flashCheck->isEnabled());
    EXPECT_EQ(card.flashCheck->toolTip(), QStringLiteral("Scene flash is available for Lightning"));

    // Going back to Lightning has to undo each change made for the orb, including the tooltip that
    // explains the disabled flash switch.
    card.typeCombo->setCurrentIndex(0);
    EXPECT_FALSE(card.endRowContainer->isHidden());
    EXPECT_EQ(card.startRowLabel->text(), QStringLiteral("Start:"));
    EXPECT_TRUE(card.flashCheck->isEnabled());
    EXPECT_TRUE(card.flashCheck->toolTip().isEmpty());
    EXPECT_EQ(shownLightModeRows(card),
              (QStringList{"Detail:", "Jaggedness:", "Branches:", "Branch Length:", "Glow Width:",
                           "Flicker:", "Strike Frames:", "Gap Frames:", "Reshape Every:"}));
}

TEST_F(LightCardTest, TheRingOfAnElectricArcMakesItACentreLight)
{
    LightSceneFxWidget card(nullptr);
    card.typeCombo->setCurrentIndex(1);
    EXPECT_FALSE(card.ringCheck->isHidden());
    EXPECT_FALSE(card.ringRadiusSlider->isEnabled());
    card.ringCheck->setChecked(true);
    EXPECT_TRUE(card.endRowContainer->isHidden());
    EXPECT_EQ(card.startRowLabel->text(), QStringLiteral("Center:"));
    EXPECT_TRUE(card.ringRadiusSlider->isEnabled());
    // The branch rows are disabled for a ring, not hidden, and must come back once the ring is
    // switched off.
    EXPECT_FALSE(card.branchesSlider->isEnabled());
    EXPECT_FALSE(card.branchLengthSlider->isEnabled());
    card.ringCheck->setChecked(false);
    EXPECT_FALSE(card.endRowContainer->isHidden());
    EXPECT_EQ(card.startRowLabel->text(), QStringLiteral("Start:"));
    EXPECT_FALSE(card.ringRadiusSlider->isEnabled());
    EXPECT_TRUE(card.branchesSlider->isEnabled());
    EXPECT_TRUE(card.branchLengthSlider->isEnabled());

    // The ring only counts in Electric Arc mode.
    card.ringCheck->setChecked(true);
    // The ring switch stays checked here while the mode changes, so the card has to look at the
    // mode and the switch together before it treats the light as having a centre.
    card.typeCombo->setCurrentIndex(0);
    EXPECT_FALSE(card.endRowContainer->isHidden());
    EXPECT_TRUE(card.branchesSlider->isEnabled());
}

TEST_F(LightCardTest, LeavingLightningDisablesTheFlashRowsButKeepsTheFlash)
{
    LightSceneFxWidget card(nullptr);
    card.flashCheck->setChecked(true);
    EXPECT_TRUE(card.flashStrengthSlider->isEnabled());
    EXPECT_TRUE(card.flashFramesSlider->isEnabled());
    card.typeCombo->setCurrentIndex(2);
    EXPECT_FALSE(card.flashStrengthSlider->isEnabled());
    EXPECT_FALSE(card.flashFramesSlider->isEnabled());
    // Only the controls are disabled. The flash setting itself is still stored, so passing through
    // another mode does not lose it.
    EXPECT_TRUE(card.flashCheck->isChecked());
    EXPECT_TRUE(card.getFx().lightFlashEnabled);
    EXPECT_EQ(card.getFx().lightMode, 2);
}

TEST_F(LightCardTest, SparksAndLayerRowsFollowTheirSwitches)
{
    LightSceneFxWidget card(nullptr);
    EXPECT_FALSE(card.sparkCountSlider->isEnabled());
    card.sparksCheck->setChecked(true);
    EXPECT_TRUE(card.sparkSizeSlider->isEnabled());
    EXPECT_TRUE(card.layerSlider->isHidden());
    card.renderCombo->setCurrentIndex(1);
    EXPECT_FALSE(card.layerSlider->isHidden());
    EXPECT_FALSE(card.layerLabel->isHidden());
}

TEST_F(LightCardTest, OutOfRangeModeAndLayerAreClamped)
{
    SceneFx fx = lightCardDefaults();
    fx.lightMode = 9;
    fx.particleRenderPlacement = -4;
    fx.particleRenderLayer = -3;
    auto card = loadedLightCard(fx);
    EXPECT_EQ(card->typeCombo->currentText(), QStringLiteral("Glow Orb"));
    // The slider reads 1 while the effect reads back layer 0, so the slider's number and the
    // stored layer must not be compared directly.
    EXPECT_EQ(card->layerSlider->getValue(), 1);
    const SceneFx back = card->getFx();
    EXPECT_EQ(back.lightMode, 3);
    EXPECT_EQ(back.particleRenderPlacement, 0);
    EXPECT_EQ(back.particleRenderLayer, 0);
}

TEST_F(LightCardTest, KeyedMotionShowsTheSampledPointsAndAPadEditWritesAKey)
{
    // Frame 4 is halfway between the keys at 0 and 8. The start is sampled as x (0 + 1) / 2 = 0.5
    // and y (0 - 1) / 2 = -0.5, which the pad shows as 0.5; the end is 0.5, 0.5, shown with y
    // -0.5.
    Director::instance().playhead = 4;
    SceneFx fx = lightCardDefaults();
    fx.emitterMotion = {{0, 0.0, 0.0, 1.0, 1.0}, {8, 1.0, -1.0, 0.0, 0.0}};
    auto card = loadedLightCard(fx);
    EXPECT_DOUBLE_EQ(card->startPad->x(), 0.5);
    EXPECT_DOUBLE_EQ(card->startPad->y(), 0.5);
    EXPECT_DOUBLE_EQ(card->endPad->x(), 0.5);
    EXPECT_DOUBLE_EQ(card->endPad->y(), -0.5);
    // The sampled points are for display only: reading the card back must neither add a key nor
    // overwrite the stored points.
    EXPECT_EQ(card->getFx(), fx);

    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    // The values emitted are those the pad already shows, so the signal alone marks the edit. The
    // new key then takes the position the pad holds when the effect is read, 0.25 and 0.
    emit card->endPad->valueChanged(0.5, -0.5, false);
    card->endPad->setValue(0.25, 0.0);
    const SceneFx back = card->getFx();
    EXPECT_EQ(spy.count(), 1);
    // A key holds both points, so the one at frame 4 also records the sampled start 0.5, -0.5
    // though only the end was edited. It is placed between its neighbours in frame order.
    EXPECT_EQ(back.emitterMotion,
              (std::vector<EmitterMotionKey>{
                  {0, 0.0, 0.0, 1.0, 1.0}, {4, 0.5, -0.5, 0.25, 0.0}, {8, 1.0, -1.0, 0.0, 0.0}}));
    // While the motion is keyed, an edit goes to the key and the effect's own start and end stay
    // as loaded.
    EXPECT_DOUBLE_EQ(back.lightStartX, fx.lightStartX);
    EXPECT_DOUBLE_EQ(back.lightStartY, fx.lightStartY);
    EXPECT_DOUBLE_EQ(back.lightEndX, fx.lightEndX);
    EXPECT_DOUBLE_EQ(back.lightEndY, fx.lightEndY);
}

// The motion row's buttons, clicked on the card: a key holds both points as the pads show them
// now, the key button at a key's frame takes it away, and the arrows move the playhead to the
// nearest key before or after the edit frame.
TEST_F(LightCardTest, TheMotionRowsButtonsKeyBothPointsAndVisitTheKeys)
{
    Director& d = Director::instance();
    d.playhead = 4;
    auto card = loadedLightCard(lightCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    card->startPad->setValue(0.2, 0.4);
    card->endPad->setValue(-0.6, 0.8);
    QTest::mouseClick(card->motionRow->animateButton, Qt::LeftButton);
    EXPECT_EQ(card->getFx().emitterMotion,
              (std::vector<EmitterMotionKey>{{4, 0.2, -0.4, -0.6, -0.8}}));
    QTest::mouseClick(card->motionRow->keyButton, Qt::LeftButton);
    EXPECT_TRUE(card->getFx().emitterMotion.empty());
    // One announcement for each of the two clicks; setting the pads in code adds none.
    EXPECT_EQ(spy.count(), 2);
    // The last key gone, the light stays where the key held it.
    EXPECT_DOUBLE_EQ(card->getFx().lightStartX, 0.2);
    EXPECT_DOUBLE_EQ(card->getFx().lightEndY, -0.8);

    SceneFx keyed = lightCardDefaults();
    keyed.emitterMotion = {{3, 0.0, 0.0, 0.5, 0.5}, {9, 1.0, 1.0, 0.5, 0.5}};
    // From frame 6 the arrows reach 3 and 9. From 3 there is no earlier key and from 9 no later
    // one, so the playhead must stay, whether or not the arrow is enabled.
    const struct
    {
        int editFrame;
        bool previous;
        int playheadAfter;
    } visits[] = {{6, true, 3}, {6, false, 9}, {3, true, 3}, {9, false, 9}};
    for (const auto& v : visits) {
        SCOPED_TRACE(std::to_string(v.editFrame) + (v.previous ? " previous" : " next"));
        d.playhead = v.editFrame;
        card = loadedLightCard(keyed);
        QToolButton* arrow =
            v.previous ? card->motionRow->previousKeyButton : card->motionRow->nextKeyButton;
        if (arrow->isEnabled())
            QTest::mouseClick(arrow, Qt::LeftButton);
        EXPECT_EQ(d.playhead, v.playheadAfter);
    }
}

TEST_F(LightCardTest, PickingAPointFillsThePadThatAskedForIt)
{
    // The canvas is declared before the card so that it is destroyed after it: a card that goes
    // away during a pick calls the canvas to end it.
    EmitterCardTestCanvas canvas;
    Director::instance().viewer = &canvas;
    auto card = loadedLightCard(lightCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);

    QTest::mouseClick(card->startPickButton, Qt::LeftButton);
    QTest::mouseClick(card->startPickButton, Qt::LeftButton); // a second click adds no connection
    // Each click starts the pick on the canvas again, yet the single point below must be announced
    // once. A doubled connection would make that count 2.
    EXPECT_EQ(canvas.starts, 2);
    // The point is divided by 960 across and 540 down, giving 1, -1 in the effect and 1, 1 on the
    // pad, whose y is flipped. Likewise -480, 270 below becomes -0.5, 0.5.
    canvas.pick(QPointF(960, -540));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(card->startPad->x(), 1.0);
    EXPECT_DOUBLE_EQ(card->startPad->y(), 1.0);
    SceneFx back = card->getFx();
    EXPECT_DOUBLE_EQ(back.lightStartX, 1.0);
    EXPECT_DOUBLE_EQ(back.lightStartY, -1.0);
    // -1 means that no pad is waiting for a point, so a finished pick has to put it back.
    EXPECT_EQ(card->pickTarget, -1);

    QTest::mouseClick(card->endPickButton, Qt::LeftButton);
    canvas.pick(QPointF(-480, 270));
    back = card->getFx();
    EXPECT_DOUBLE_EQ(back.lightEndX, -0.5);
    EXPECT_DOUBLE_EQ(back.lightEndY, 0.5);
    // The second pick fills only the end; the start keeps the point picked before.
    EXPECT_DOUBLE_EQ(back.lightStartX, 1.0);
    EXPECT_EQ(spy.count(), 2);

    // Without a canvas a pick button does nothing.
    Director::instance().viewer = nullptr;
    QTest::mouseClick(card->endPickButton, Qt::LeftButton);
    EXPECT_EQ(card->pickTarget, -1);
}

TEST_F(LightCardTest, ACardClosedWhilePickingEndsThePickOnTheCanvas)
{
    EmitterCardTestCanvas canvas;
    Director::instance().viewer = &canvas;
    auto card = loadedLightCard(lightCardDefaults());
    QTest::mouseClick(card->endPickButton, Qt::LeftButton);
    ASSERT_EQ(canvas.starts, 1);
    card.reset();
    EXPECT_EQ(canvas.cancels, 1);

    // A pick that got its point leaves nothing to end.
    auto done = loadedLightCard(lightCardDefaults());
    QTest::mouseClick(done->startPickButton, Qt::LeftButton);
    canvas.pick(QPointF(0, 0));
    done.reset();
    // The count is still the 1 from the first card, so the second card cancelled nothing when it
    // was destroyed.
    EXPECT_EQ(canvas.cancels, 1);
}

TEST_F(LightCardTest, APresetKeepsShowingUntilTheNextEdit)
{
    const auto& presets = ParticlePresets::builtins(SceneFxLightEffects);
    ASSERT_FALSE(presets.empty());
    SceneFx fx = lightCardDefaults();
    // The emitter id and start frame belong to this emitter and not to the look, so applying a
    // preset must leave both alone.
    fx.particleEmitterId = 6;
    fx.particleStartFrame = 3;
    auto card = loadedLightCard(fx);
    const ParticlePreset& preset = presets.back();
    const int row = card->presetCombo->findData(preset.id);
    // findData gives -1 for an id the list lacks, which would clear the selection below.
    ASSERT_GE(row, 0);
    card->presetCombo->setCurrentIndex(row);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // sends it by hand.
    emit card->presetCombo->activated(row);
    EXPECT_EQ(card->presetCombo->currentText().trimmed(), preset.name);
    EXPECT_EQ(card->getFx().particleEmitterId, 6);
    EXPECT_EQ(card->getFx().particleStartFrame, 3);
    EXPECT_EQ(card->getFx().lightMode, preset.fx.lightMode);
    // The notifying setter is needed because the switch to "(Custom)" follows an announced edit.
    card->intensitySlider->setValueAndNotify(2.0);
    EXPECT_EQ(card->presetCombo->currentText(), QStringLiteral("(Custom)"));
}

} // namespace
