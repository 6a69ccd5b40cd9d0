// The scene effect list (new entries, emitter ids and selection, routed edits, confirmed removal,
// emitters hidden while not running) and the wind page (silent refresh, key bar states, resets).
#include "panels/properties.h"

#include "combo_list_click.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/fx_types.h"
#include "panels/color_adjust_fx_card.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_picker.h"
#include "panels/particle_scene_fx_widget.h"
#include "seams/recording_user_messages.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Builds an entry with everything but type and emitter id left at its default. Filters are made
// with the id 0 too, so an id says something only together with an emitter type.
SceneFx sceneTabEntry(int type, int emitterId = 0)
{
    SceneFx fx;
    fx.type = type;
    fx.particleEmitterId = emitterId;
    return fx;
}

// Shows the panel in a real window, because several tests click in it or ask what is visible. The
// Director does not get the panel here; tests that need edits to come back as a refresh call
// setProperties() and take the panel away again at the end.
class SceneFxTab : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        // The message recorder is shared between tests; clearing it keeps old questions and unused
        // answers out of the next one.
        vktest::userMessages().clear();
        panel = std::make_unique<Properties>();
        panel->resize(270, 800);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->showFxFrameOnly();
        // Every test starts from an empty effect list, so card indices count from the entries it
        // adds itself.
        panel->updateSceneFxStack({});
    }
    void TearDown() override { panel.reset(); }

    const Properties::TabControls& t() const { return panel->tabControls(); }
    // Returns null past the end of the layout and for an item that is not a card. The layout holds
    // one item besides the cards, which is why five effects give a count of 6 below.
    SceneFxWidget* card(int index) const
    {
        QLayoutItem* item = t().sceneFxList->layout()->itemAt(index);
        return item ? qobject_cast<SceneFxWidget*>(item->widget()) : nullptr;
    }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
};

TEST_F(SceneFxTab, ANewEntryGetsItsTweenTypeAndTravelsInTheAddedSignalAlone)
{
    const std::pair<int, int> rows[] = {{SceneFxGrain, 1},
                                        {SceneFxInvert, 0},
                                        {SceneFxParticles, 0},
                                        {SceneFxLightEffects, 0},
                                        {SceneFxVhs, 1}};
    QSignalSpy stack(panel.get(), &Properties::sceneFxStackChanged);
    for (const auto& [type, tween] : rows) {
        SCOPED_TRACE(type);
        // A new spy for each effect starts at 0, so the count of 1 belongs to this choice alone.
        // The spy on the stack is kept outside the loop and has to stay silent for all five.
        QSignalSpy added(panel.get(), &Properties::sceneFxEntryAdded);
        // Raises the picker's signal directly, which skips opening its list.
        emit t().sceneFxPicker->effectChosen(type);
        ASSERT_EQ(added.count(), 1);
        EXPECT_EQ(added.first().at(0).value<SceneFx>().tweenType, tween);
    }
    // A new entry is announced by the added signal; a stack signal as well would report the same
    // change twice.
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(t().sceneFxList->layout()->count(), 6);
}

TEST_F(SceneFxTab, ANewEmitterTakesTheNextIdStartsAtThePlayheadAndIsSelected)
{
    QSignalSpy added(panel.get(), &Properties::sceneFxEntryAdded);
    // Written straight into the field, so no refresh runs; the panel has to read the playhead when
    // the emitter is created.
    d.playhead = 12;
    emit t().sceneFxPicker->effectChosen(SceneFxParticles);
    ASSERT_EQ(added.count(), 1);
    // takeFirst() also empties the spy, so the next choice can again be checked against a count of
    // 1.
    SceneFx first = added.takeFirst().at(0).value<SceneFx>();
    EXPECT_EQ(first.particleEmitterId, 0) << "the first emitter of a scene";
    EXPECT_EQ(first.particleStartFrame, 12);
    EXPECT_EQ(d.selectedEmitterId, 0);

    // Emitters 0 and 4 in an earlier key, emitter 2 in the list: the next is 5.
    d.sceneKeys.fxKeys[3] = {sceneTabEntry(SceneFxParticles, 0),
                             sceneTabEntry(SceneFxLightEffects, 4)};
    panel->updateSceneFxStack({sceneTabEntry(SceneFxParticles, 2)});
    emit t().sceneFxPicker->effectChosen(SceneFxLightEffects);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.first().at(0).value<SceneFx>().particleEmitterId, 5);
    EXPECT_EQ(d.selectedEmitterId, 5);

    // Emitter 7 in the list, above every key's: the next is 8.
    added.clear();
    // Replaces the list, so the emitter with id 5 is gone from it. The largest id is now the 7 in
    // the list, against 4 in the keys.
    panel->updateSceneFxStack({sceneTabEntry(SceneFxParticles, 7)});
    emit t().sceneFxPicker->effectChosen(SceneFxParticles);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.first().at(0).value<SceneFx>().particleEmitterId, 8);
    EXPECT_EQ(d.selectedEmitterId, 8);

    // A new filter selects nothing.
    emit t().sceneFxPicker->effectChosen(SceneFxNoise);
    EXPECT_EQ(d.selectedEmitterId, 8);
}

// The picker as a person uses it: its button opens the list, a click on the Grain row closes it
// and the scene holds a Grain at the playhead, shown as a card.
TEST_F(SceneFxTab, AnEffectChosenInThePickersListIsAddedToTheScene)
{
    // With the panel handed over, the chosen effect makes the full trip: picker, Director, scene,
    // and back as a card.
    d.setProperties(panel.get());
    d.updateProperties();
    const int cardsBefore = t().sceneFxList->layout()->count();
    QTest::mouseClick(t().sceneFxPicker, Qt::LeftButton);
    FxPickerRow* grain = nullptr;
    // findChildren() also returns popups that exist but are closed, so the search is narrowed to
    // one that is visible.
    for (FxPickerPopup* popup : panel->window()->findChildren<FxPickerPopup*>())
        if (popup->isVisible())
            for (FxPickerRow* row : popup->findChildren<FxPickerRow*>())
                if (row->typeId == SceneFxGrain)
                    grain = row;
    ASSERT_NE(grain, nullptr) << "the list is open";
    // The click may delete the list. A QPointer turns null in that case, where a plain pointer
    // would dangle in the check below.
    QPointer<QWidget> list = grain->parentWidget();
    QTest::mouseClick(grain, Qt::LeftButton);
    // Objects given to deleteLater() go away when their DeferredDelete event is handled. No event
    // loop is running here, so those events are sent by hand; deleted and merely hidden both count
    // as closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull() || !list->isVisible()) << "the list closes";

    // Asks for what is displayed at the playhead and not for the raw effect keys, because a filter
    // can be stored in a clip instead.
    const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(d.playhead).sceneFx;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, SceneFxGrain);
    EXPECT_EQ(t().sceneFxList->layout()->count(), cardsBefore + 1);
    d.setProperties(nullptr);
}

TEST_F(SceneFxTab, EditsAreRoutedByTheEntryType)
{
    // The indices used below follow this order: 0 is the grain, 1 the invert, 2 the emitter with
    // id 3.
    panel->updateSceneFxStack({sceneTabEntry(SceneFxGrain), sceneTabEntry(SceneFxInvert),
                               sceneTabEntry(SceneFxParticles, 3)});
    QSignalSpy stack(panel.get(), &Properties::sceneFxStackChanged);
    QSignalSpy nonTween(panel.get(), &Properties::sceneFxNonTweenEntryEdit);
    QSignalSpy particle(panel.get(), &Properties::sceneFxParticleEdit);
    emit card(1)->changed();
    // An entry that does not tween is sent by its index through a signal of its own.
    ASSERT_EQ(nonTween.count(), 1);
    EXPECT_EQ(nonTween.first().at(0).toInt(), 1);
    EXPECT_EQ(stack.count(), 0) << "an invert edit never sends the stack";
    // Editing an emitter's card also selects that emitter in the Director, so the selected id
    // becomes 3.
    emit card(2)->changed();
    EXPECT_EQ(particle.count(), 1);
    EXPECT_EQ(d.selectedEmitterId, 3);
    emit card(0)->changed();
    ASSERT_EQ(stack.count(), 1) << "a filter without keyed properties sends the stack";
    // The grain edit sends the complete list, including the two entries that were not touched.
    EXPECT_EQ(stack.first().at(0).value<std::vector<SceneFx>>().size(), 3u);
    // Clicking a filter leaves the selected emitter alone.
    emit card(0)->selectRequested();
    EXPECT_EQ(d.selectedEmitterId, 3);
}

TEST_F(SceneFxTab, RemovingAnEmitterAwayFromItsKeyAsksAndNoKeepsIt)
{
    // The emitter's key at frame 4 is what the question quotes as the frame of creation.
    d.sceneKeys.fxKeys[4] = {sceneTabEntry(SceneFxParticles, 1)};
    panel->updateSceneFxStack({sceneTabEntry(SceneFxGrain), sceneTabEntry(SceneFxParticles, 1)});
    QSignalSpy removed(panel.get(), &Properties::sceneFxEntryRemoved);
    QSignalSpy stack(panel.get(), &Properties::sceneFxStackChanged);

    d.playhead = 9;
    // The answer is queued before the request because the question is asked and answered inside
    // the emit. False stands for No.
    vktest::userMessages().yesNoAnswers.push_back(false);
    emit card(1)->removeRequested();
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const auto& question = vktest::userMessages().shown.front();
    EXPECT_EQ(question.title, QStringLiteral("Remove Particle System"));
    EXPECT_TRUE(question.text.startsWith(
        QStringLiteral("This particle system was created at frame 4. Removing it now")));
    EXPECT_TRUE(question.text.contains(QStringLiteral("set its \"End Frame\" property")));
    // No is the default, so confirming without reading does not remove the emitter.
    EXPECT_FALSE(question.yesIsDefault);
    EXPECT_TRUE(question.warning) << "the question is asked as a warning";
    EXPECT_EQ(removed.count(), 0);
    EXPECT_NE(card(1), nullptr);

    // At the key's own frame nothing is asked.
    d.playhead = 4;
    emit card(1)->removeRequested();
    EXPECT_EQ(vktest::userMessages().shown.size(), 1u);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(0).toInt(), 1);
    // Removal has its own signal, as adding has, and the stack signal stays silent.
    EXPECT_EQ(stack.count(), 0);
    // The removed card is deleted later, so the pending deletions are carried out before counting:
    // the grain card and the layout's extra item make 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(t().sceneFxList->layout()->count(), 2);
}

TEST_F(SceneFxTab, AnEmitterNotRunningStaysInTheListHidden)
{
    SceneFx ended = sceneTabEntry(SceneFxParticles, 2);
    // Marks the emitter as not running at this frame. Its card is still built, and hidden.
    ended.inRange = false;
    panel->updateSceneFxStack({sceneTabEntry(SceneFxNoise), ended});
    ASSERT_NE(card(1), nullptr);
    // isVisibleTo() answers whether the card would show if the panel did, so the result does not
    // depend on the window itself.
    EXPECT_FALSE(card(1)->isVisibleTo(panel.get()));
    EXPECT_TRUE(card(0)->isVisibleTo(panel.get()));
    // The index counts hidden cards too, so it remains the entry's place in the stack.
    EXPECT_EQ(card(1)->stackIndex, 1);
    QSignalSpy stack(panel.get(), &Properties::sceneFxStackChanged);
    // The hidden emitter must be part of what is sent. If it were left out, the stack of 2 would
    // arrive as 1 and an edit to the noise would drop the emitter.
    panel->emitSceneFxStack();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.first().at(0).value<std::vector<SceneFx>>().size(), 2u);

    // The same types reload in place.
    QPointer<SceneFxWidget> kept(card(1));
    panel->updateSceneFxStack({sceneTabEntry(SceneFxNoise), sceneTabEntry(SceneFxParticles, 2)});
    EXPECT_EQ(card(1), kept.data());
    EXPECT_TRUE(card(1)->isVisibleTo(panel.get()));
}

TEST_F(SceneFxTab, SelectionMarksTheSelectedEmitterOnly)
{
    panel->updateSceneFxStack(
        {sceneTabEntry(SceneFxParticles, 1), sceneTabEntry(SceneFxLightEffects, 2)});
    // Selecting changes the Director alone. The panel is not attached here, so the marks on the
    // cards are brought up to date by the explicit call that follows.
    d.setSelectedEmitter(2);
    panel->refreshSceneFxSelection(false);
    EXPECT_FALSE(card(0)->selected);
    EXPECT_TRUE(card(1)->selected);
    // An id of -1 means no emitter is selected, and the mark has to go from the card that had it.
    d.setSelectedEmitter(-1);
    panel->refreshSceneFxSelection(false);
    EXPECT_FALSE(card(1)->selected);
}

// Types a value into a number field and commits it with Return, as a person does.
void typeIntoSceneFxField(NumericLineEdit* field, const QString& text)
{
    // The field needs the focus to be typed in, and selecting its text lets the new value replace
    // the old one.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Returns the first particle card in the list, or null; other cards and items without a widget
// fail the cast and are passed over. Callers fetch the card anew after a refresh, since it may
// have been rebuilt.
ParticleSceneFxWidget* particleCardOf(const Properties& panel)
{
    QLayout* list = panel.tabControls().sceneFxList->layout();
    for (int i = 0; i < list->count(); ++i)
        if (auto* card = qobject_cast<ParticleSceneFxWidget*>(list->itemAt(i)->widget()))
            return card;
    return nullptr;
}

// Once a filter lives in a clip, an emitter two keys hold is shown at each frame from the key an
// edit there writes: the latest key at or before the frame that holds it (before its first key,
// the earliest). An edit made at a later frame shows at once, in the card and on the canvas.
TEST_F(SceneFxTab, AnEmitterTwoKeysHoldIsShownFromTheKeyItsEditsWrite)
{
    // Gives the layer an empty keyframe at each frame this test visits or asks about.
    for (const int frame : {0, 2, 5, 10, 20, 30, 40})
        d.layers[0].frames[frame] = Frame();
    d.setProperties(panel.get());
    d.setPlayheadAt(0, true, false);
    // The grain comes first because it creates the filter clip that the rest of the test depends
    // on; the assertion after it guards that condition.
    emit t().sceneFxPicker->effectChosen(SceneFxGrain);
    ASSERT_TRUE(hasSceneFilterClips(d.sceneKeys.sceneFxClips));

    d.setPlayheadAt(20, true, false);
    emit t().sceneFxPicker->effectChosen(SceneFxParticles);
    ASSERT_EQ(d.sceneKeys.fxKeys.count(20), 1u);
    ParticleSceneFxWidget* card = particleCardOf(*panel);
    ASSERT_NE(card, nullptr);
    // The emitter is keyed at 20 but now starts at frame 0, so it is also running at the earlier
    // frames checked below.
    typeIntoSceneFxField(card->startFrameField, QStringLiteral("0"));
    ASSERT_EQ(d.sceneKeys.fxKeys.at(20).front().particleStartFrame, 0);
    // The default rate is read from the key and not written out, so the test does not depend on
    // its value.
    const double keyedAt20 = d.sceneKeys.fxKeys.at(20).front().particleEmitRate;

    // No key at or before frame 5 holds the emitter: the edit there makes a key of its own.
    d.setPlayheadAt(5, true, false);
    card = particleCardOf(*panel);
    ASSERT_NE(card, nullptr);
    // Sets the value and reports it, as an edit by hand would; the refresh paths elsewhere set
    // values silently. From here on the key at 5 holds a rate of 10 and the key at 20 the default.
    card->emitRateSlider->setValueAndNotify(10);
    ASSERT_EQ(d.sceneKeys.fxKeys.count(5), 1u);
    ASSERT_DOUBLE_EQ(d.sceneKeys.fxKeys.at(5).front().particleEmitRate, 10);

    // Looks the rate up in the displayed scene. The -1 stands for an emitter that is not shown at
    // all and matches none of the expected rates.
    auto shownRate = [&](int frame) {
        for (const SceneFx& fx : d.getDisplayPropKeyframe(frame).sceneFx)
            if (fx.type == SceneFxParticles)
                return fx.particleEmitRate;
        return -1.0;
    };
    // Frame 2 lies before both keys and takes the one at 5. Frame 10 has 5 as its latest key,
    // frame 30 has 20.
    EXPECT_DOUBLE_EQ(shownRate(2), 10) << "before both keys: the earliest";
    EXPECT_DOUBLE_EQ(shownRate(10), 10);
    EXPECT_DOUBLE_EQ(shownRate(30), keyedAt20);

    d.setPlayheadAt(30, true, false);
    card = particleCardOf(*panel);
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->emitRateSlider->getValue(), keyedAt20);
    // Taken just before the edit, so the check further down can show that one move of the slider
    // adds exactly one undo step.
    const std::size_t steps = Undo::instance().undos().size();
    card->emitRateSlider->setValueAndNotify(40);
    // The playhead is at 30, but the edit goes into the key at 20, the same key the value shown
    // there was read from. If the two differed, the slider would seem to jump back after the edit.
    ASSERT_DOUBLE_EQ(d.sceneKeys.fxKeys.at(20).front().particleEmitRate, 40);
    EXPECT_DOUBLE_EQ(shownRate(30), 40);
    EXPECT_DOUBLE_EQ(shownRate(10), 10) << "the key at 5 still owns the frames before 20";
    card = particleCardOf(*panel);
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->emitRateSlider->getValue(), 40);

    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    // The undo has to reach both places: the displayed scene and the card's slider.
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(shownRate(30), keyedAt20);
    card = particleCardOf(*panel);
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->emitRateSlider->getValue(), keyedAt20);
    d.setProperties(nullptr);
}

// Color Adjust as a person adds it: chosen in the scene picker, a look chosen in its Preset list.
// The scene's filter then holds the look's grade at full strength, and one undo takes it back.
TEST_F(SceneFxTab, ALookChosenOnAColorAdjustCardIsTheScenesGrade)
{
    d.layers[0].frames[0] = Frame();
    d.setProperties(panel.get());
    d.setPlayheadAt(0, true, false);
    emit t().sceneFxPicker->effectChosen(SceneFxColorAdjust);
    // Returns a copy, so a grade kept from before an edit does not change with the scene. Without
    // a Color Adjust entry it gives a default SceneFx, which the check of the type below rules
    // out.
    auto shownGrade = [&]() -> SceneFx {
        for (const SceneFx& fx : d.getDisplayPropKeyframe(0).sceneFx)
            if (fx.type == SceneFxColorAdjust)
                return fx;
        return SceneFx();
    };
    ASSERT_EQ(shownGrade().type, SceneFxColorAdjust);
    // Kept from before the look is chosen, as the state that the undo has to bring back.
    const SceneFx neutral = shownGrade();
    ColorAdjustSceneFxWidget* card = t().sceneFxList->findChild<ColorAdjustSceneFxWidget*>();
    ASSERT_NE(card, nullptr);
    const int warm = card->presetCombo->findText(QStringLiteral("Warm"));
    // findText() gives -1 for a text that is missing, so this also proves that the preset exists,
    // in a row after the first.
    ASSERT_GT(warm, 0);
    // The row is clicked in the list because QComboBox raises activated() for a choice by the user
    // and not for setCurrentIndex() in code.
    ASSERT_TRUE(paneltest::clickComboListRow(*card->presetCombo, warm));

    // Warm: brightness 0.02, contrast 0.04, temperature 0.48, tint 0.08, saturation 0.08,
    // vibrance 0.06, the others 0.
    const SceneFx graded = shownGrade();
    EXPECT_NEAR(graded.colorExposure, 0.0, 1e-9);
    EXPECT_NEAR(graded.colorBrightness, 0.02, 1e-9);
    EXPECT_NEAR(graded.colorContrast, 0.04, 1e-9);
    EXPECT_NEAR(graded.colorTemperature, 0.48, 1e-9);
    EXPECT_NEAR(graded.colorTint, 0.08, 1e-9);
    EXPECT_NEAR(graded.colorSaturation, 0.08, 1e-9);
    EXPECT_NEAR(graded.colorVibrance, 0.06, 1e-9);
    EXPECT_NEAR(graded.colorFade, 0.0, 1e-9);
    EXPECT_NEAR(graded.colorStrength, 1.0, 1e-9);
    // The edit refreshed the panel and may have rebuilt the card, so it is looked up again before
    // its preset is read.
    card = t().sceneFxList->findChild<ColorAdjustSceneFxWidget*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->presetCombo->currentText(), QStringLiteral("Warm"));

    Undo::instance().undoIt();
    EXPECT_NEAR(shownGrade().colorTemperature, neutral.colorTemperature, 1e-9);
    EXPECT_NEAR(shownGrade().colorTint, neutral.colorTint, 1e-9);
    d.setProperties(nullptr);
}

// ---- wind ----------------------------------------------------------------------------------

struct WindBarState
{
    // What a key bar shows: whether the property is animated, whether a key lies exactly at the
    // playhead, and whether there is an earlier and a later key to jump to.
    bool animated, keyHere, previous, next;
};

WindBarState windTabBarState(const FxPropertyKeyBar* bar)
{
    using Part = FxPropertyKeyBar::Part;
    // U+25C6 is the filled diamond; the bar shows it when the playhead is on a key. The values are
    // listed in the order of the struct's fields, which the braces rely on.
    return {bar->isAnimated(), bar->partText(Part::Key) == QString(QChar(0x25C6)),
            bar->isPartEnabled(Part::PrevKey), bar->isPartEnabled(Part::NextKey)};
}

TEST_F(SceneFxTab, WindRefreshRaisesNothingAndTheKeyBarsFollowTheKeys)
{
    // The spies are set up before the keys and refreshes, so they cover all playhead positions of
    // the test.
    QSignalSpy angle(panel.get(), &Properties::windAngleChanged);
    QSignalSpy strength(panel.get(), &Properties::windStrengthChanged);
    QSignalSpy turbulence(panel.get(), &Properties::windTurbulenceChanged);
    WindKeyframe k10;
    k10.angle = 45;
    k10.strength = 2;
    WindKeyframe k30 = k10;
    k30.angle = 90;
    d.sceneKeys.windKeys[10] = k10;
    d.sceneKeys.windKeys[30] = k30;
    struct Row
    {
        int playhead;
        WindBarState state;
    };
    // With keys at 10 and 30: frame 20 has one on either side, frame 5 has only a next one, and
    // frame 30 is on the last key with only a previous one. Frame 30 must stay last, because the
    // wheel is checked against its 90 degrees after the loop.
    const Row rows[] = {
        {20, {true, false, true, true}},
        {5, {true, false, false, true}},
        {30, {true, true, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.playhead);
        d.playhead = row.playhead;
        panel->updateWindControls();
        // A wind key holds all the wind values together, so the bars must agree with one another
        // at each playhead.
        for (const FxPropertyKeyBar* bar : t().windKeyBars) {
            const WindBarState s = windTabBarState(bar);
            EXPECT_EQ(s.animated, row.state.animated);
            EXPECT_EQ(s.keyHere, row.state.keyHere);
            EXPECT_EQ(s.previous, row.state.previous);
            EXPECT_EQ(s.next, row.state.next);
        }
    }
    EXPECT_DOUBLE_EQ(t().windAngle->angle(), 90.0);
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was raised.
    EXPECT_EQ(angle.count() + strength.count() + turbulence.count(), 0);

    // No wind keys: on every bar the toggle is off and the key, previous and next buttons are
    // greyed.
    d.sceneKeys.windKeys.clear();
    panel->updateWindControls();
    for (const FxPropertyKeyBar* bar : t().windKeyBars) {
        EXPECT_FALSE(bar->isAnimated());
        for (const auto part : {FxPropertyKeyBar::Part::Key, FxPropertyKeyBar::Part::PrevKey,
                                FxPropertyKeyBar::Part::NextKey})
            EXPECT_FALSE(bar->isPartEnabled(part)) << static_cast<int>(part);
    }
}

// A double-click on each control, as a person resets it: the wheel to 0, turbulence to 3,
// strength to 0.
TEST_F(SceneFxTab, TheWindControlsResetToTheirDefaults)
{
    t().scopeSwitch->setCurrentIndex(2); // the wind page
    // Lets the page switch and its layout take effect, so the controls are visible and have their
    // final size before they are clicked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(t().windAngle->isVisible());
    EXPECT_DOUBLE_EQ(t().windTurbulence->getValue(), 3.0) << "the initial turbulence";
    // Moves all three away from their defaults first; otherwise a double-click that did nothing
    // would pass as a reset.
    t().windAngle->setAngle(120);
    t().windTurbulence->setValue(7);
    t().windStrength->setValue(4);

    QTest::mouseDClick(t().windAngle, Qt::LeftButton, Qt::NoModifier,
                       t().windAngle->rect().center() + QPoint(-10, 0));
    EXPECT_DOUBLE_EQ(t().windAngle->angle(), 0.0);
    QTest::mouseDClick(t().windTurbulence->slider(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(t().windTurbulence->getValue(), 3.0);
    QTest::mouseDClick(t().windStrength->slider(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(t().windStrength->getValue(), 0.0);
}

// Dragging the strength handle: every step on the way is sent as dragging, the release once as
// the final value.
TEST_F(SceneFxTab, DraggingTheWindStrengthSendsEachStepThenTheReleaseOnce)
{
    t().scopeSwitch->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QSlider* slider = t().windStrength->slider();
    ASSERT_TRUE(slider->isVisible());
    QSignalSpy strength(panel.get(), &Properties::windStrengthChanged);
    // QSlider's own initStyleOption() is protected, so the option is filled in from the slider's
    // public properties.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_All;
    // The style decides where the handle is drawn, so it is asked for the rectangle. The press has
    // to land on the handle, since a press on the groove is not the start of a drag in every
    // style.
    const QPoint handle =
        slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    for (int step = 1; step <= 3; ++step) {
        // Built by hand to carry the state of a drag: no button causes the move, while the left
        // one is reported as held. The three moves reach 15, 30 and 45 pixels from the handle.
        QMouseEvent moveTo(QEvent::MouseMove, QPointF(handle + QPoint(15 * step, 0)),
                           slider->mapToGlobal(QPointF(handle + QPoint(15 * step, 0))),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &moveTo);
    }
    // Released where the last move ended, 45 pixels along, so the release itself adds no movement.
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle + QPoint(45, 0));
    // The number of steps depends on how pixels map to slider positions, so the test asks for at
    // least one step and the release.
    ASSERT_GE(strength.count(), 2);
    // Goes up to the last signal but one; the last is the release and is checked separately for
    // its false flag.
    for (int i = 0; i + 1 < strength.count(); ++i)
        EXPECT_TRUE(strength.at(i).at(1).toBool()) << "step " << i;
    EXPECT_FALSE(strength.last().at(1).toBool()) << "the release";
    EXPECT_GT(strength.last().at(0).toDouble(), 0.0);
    // The value sent last must be the one the control shows, or scene and panel would disagree
    // once the drag is over.
    EXPECT_DOUBLE_EQ(strength.last().at(0).toDouble(), t().windStrength->getValue());
}

TEST_F(SceneFxTab, EveryWindKeyBarTogglesTheWholeWind)
{
    // Has to hold before the click, because the test takes any wind key found afterwards as the
    // result of the toggle.
    ASSERT_TRUE(d.sceneKeys.windKeys.empty());
    // The bar is one widget with several parts, so the click is aimed at the centre of the Animate
    // part. The panel has not been handed to the Director, yet the key appears there: this edit
    // does not depend on setProperties().
    QTest::mouseClick(t().windKeyBars[2], Qt::LeftButton, Qt::NoModifier,
                      t().windKeyBars[2]->partRect(FxPropertyKeyBar::Part::Animate).center());
    EXPECT_FALSE(d.sceneKeys.windKeys.empty()) << "animating wind keys it at the playhead";
}

} // namespace
