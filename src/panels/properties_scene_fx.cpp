// The scene page of the effects tab (filters and emitters at the playhead) and the wind page.
#include "panels/properties.h"

#include "director/core/director.h"
#include "model/fx_types.h"
#include "panels/fx_card_factory.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_picker.h"
#include "panels/properties_fx_list.h"
#include "seams/user_messages.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// Keeps a list of effect cards in step with the scene's effects at the playhead, and runs the wind
// controls. Choosing an effect or editing, moving or removing a card ends in a signal, and
// updateSceneFxStack() later loads a stack back into the cards. The selected emitter is held by
// the Director, and the cards only mark it. The page must be built before the other card methods
// run, since it makes the list they work on. The wind controls likewise send signals, and
// updateWindControls() shows the Director's values without sending them again.
void Properties::buildSceneFxPage()
{
    auto* layout = qobject_cast<QVBoxLayout*>(t.sceneFxPage->layout());
    t.sceneFxPicker = new FxPickerButton(FxPickerButton::SceneCatalog, t.sceneFxPage);
    auto* pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(0, 0, 0, 0);
    pickerRow->addWidget(t.sceneFxPicker);
    pickerRow->addStretch(1);
    layout->addLayout(pickerRow);
    t.sceneFxList = new QWidget(t.sceneFxPage);
    t.sceneFxList->setContentsMargins(0, 0, 0, 0);
    auto* listLayout = new QVBoxLayout(t.sceneFxList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(10);
    listLayout->addStretch();
    layout->addWidget(t.sceneFxList);
    connect(t.sceneFxPicker, &FxPickerButton::effectChosen, this, &Properties::onAddSceneFxClicked);
}

void Properties::onAddSceneFxClicked(int type)
{
    // A negative type adds nothing, nor does a call made before the list exists.
    if (type < 0 || !t.sceneFxList)
        return;
    Director& d = Director::instance();
    SceneFx fx;
    fx.type = type;
    // Invert and the emitters get 0, every other type 1.
    fx.tweenType = (type != SceneFxInvert && !isSceneFxEmitterType(type)) ? 1 : 0;
    if (isSceneFxEmitterType(type)) {
        // An emitter keeps its id across keys: one above every id in use, here or at any key.
        int largest = -1;
        // The cards are searched as well as the keys, since the list may show an emitter that no
        // key holds. Starting from -1 makes the first id 0, which refreshSceneFxSelection()
        // accepts as a selection. With ids 0 and 3 on cards and 5 at another key, the new emitter
        // gets 6.
        for (SceneFxWidget* card : fxlist::cardsOf<SceneFxWidget>(t.sceneFxList)) {
            const SceneFx shown = card->getFx();
            if (isSceneFxEmitterType(shown.type))
                largest = std::max(largest, shown.particleEmitterId);
        }
        for (const auto& [frame, stack] : d.sceneKeys.fxKeys)
            for (const SceneFx& entry : stack)
                if (isSceneFxEmitterType(entry.type))
                    largest = std::max(largest, entry.particleEmitterId);
        fx.particleEmitterId = largest + 1;
        fx.particleStartFrame = d.playhead;
    }
    SceneFxWidget* panel = makeSceneFxWidget(fx, t.sceneFxList);
    // No card means no entry: without this return the signal below would announce an effect that
    // the list does not show.
    if (!panel)
        return;
    fxlist::insertCard(t.sceneFxList, panel);
    connectSceneFxWidget(panel);
    emit sceneFxEntryAdded(fx);
    // Selected only after the entry has been announced, so directly connected receivers have dealt
    // with the new emitter before its id becomes the selection.
    if (isSceneFxEmitterType(type))
        d.setSelectedEmitter(fx.particleEmitterId);
}

// Wires one card, and must run once for each new card. A second call on the same card would make
// each edit and each move count twice.
void Properties::connectSceneFxWidget(SceneFxWidget* panel)
{
    if (!panel)
        return;
    connect(panel, &SceneFxWidget::changed, this, &Properties::onSceneFxWidgetChanged);
    connect(panel, &SceneFxWidget::removeRequested, this,
            [this, panel] { removeSceneFxPanelConfirmed(panel); });
    // The index is looked up when the button is pressed. One captured here would be wrong as soon
    // as a card above was moved or removed.
    connect(panel, &SceneFxWidget::moveUpRequested, this,
            [this, panel] { onSceneFxMoveRequested(fxlist::indexOf(t.sceneFxList, panel), -1); });
    connect(panel, &SceneFxWidget::moveDownRequested, this,
            [this, panel] { onSceneFxMoveRequested(fxlist::indexOf(t.sceneFxList, panel), 1); });
    connect(panel, &SceneFxWidget::dropMoveRequested, this, &Properties::onSceneFxDropRequested);
    connect(panel, &SceneFxWidget::selectRequested, this, [panel] {
        // The card is asked for its effect at the moment of the click, because its contents may
        // have been reloaded since it was connected. Only emitters can be selected, so a click on
        // another effect leaves the selection as it is.
        const SceneFx fx = panel->getFx();
        if (isSceneFxEmitterType(fx.type))
            Director::instance().setSelectedEmitter(fx.particleEmitterId);
    });
}

void Properties::onSceneFxWidgetChanged(bool dragging)
{
    // The card is known only through sender(), so this works as a slot of a card's signal. Called
    // directly from ordinary code it finds no card and returns.
    auto* panel = qobject_cast<SceneFxWidget*>(sender());
    if (!panel)
        return;
    Director& d = Director::instance();
    const SceneFx fx = panel->getFx();
    const int i = fxlist::indexOf(t.sceneFxList, panel);
    // The order of the cases matters. Emitters are told apart first and are sent by their id, not
    // by their place in the list. Invert is sent with its index. The rest go out as a property
    // edit if the entry has property keys, and otherwise as the whole stack. Only the property
    // edit passes on whether the user is still dragging.
    if (isSceneFxEmitterType(fx.type)) {
        d.setSelectedEmitter(fx.particleEmitterId);
        emit sceneFxParticleEdit(fx);
    } else if (fx.type == SceneFxInvert) {
        emit sceneFxNonTweenEntryEdit(i, fx);
    } else if (d.sceneFxEntryUsesPropertyKeys(i)) {
        emit sceneFxPropertyEdit(i, fx, dragging);
    } else {
        emitSceneFxStack();
    }
}

void Properties::onSceneFxDropRequested(SceneFxWidget* moved, SceneFxWidget* target, bool before)
{
    // The stack is sent only if the drop is reported as done, so a refused drop leaves no edit
    // behind.
    if (fxlist::drop(t.sceneFxList, moved, target, before))
        emitSceneFxStack();
}

// A delta of -1 moves the card up and 1 moves it down. A move that fxlist::move() turns down sends
// nothing.
void Properties::onSceneFxMoveRequested(int index, int delta)
{
    if (fxlist::move(t.sceneFxList, index, delta))
        emitSceneFxStack();
}

void Properties::onSceneFxRemoveRequested(int index)
{
    // Sends the index the card had before it was removed, which is the place of the entry in the
    // receiver's stack, still unchanged at that point.
    if (fxlist::remove(t.sceneFxList, index))
        emit sceneFxEntryRemoved(index);
}

// Returns true when removal may go on. The question is asked only for an emitter that belongs to a
// key at another frame, because removing it there takes away the whole system.
bool Properties::confirmSceneFxRemoval(SceneFxWidget* panel)
{
    if (!panel)
        return true;
    const SceneFx fx = panel->getFx();
    if (!isSceneFxEmitterType(fx.type))
        return true;
    const Director& d = Director::instance();
    // For a system created at frame 10, the playhead at 25 gives owner 10 and the question is
    // asked. With the playhead at 10 the owner is the playhead itself, and the removal goes on
    // unasked, as it does when no owner is found.
    const int owner = d.findFxKeyframeOwningParticle(fx.particleEmitterId, d.playhead);
    if (owner < 0 || owner == d.playhead)
        return true;
    const QString text =
        tr("This particle system was created at frame %1. Removing it now deletes the entire "
           "system, not just its effect at the current frame.\n\nTo stop new particles from "
           "spawning here without deleting the system, set its \"End Frame\" property "
           "instead.\n\nRemove the entire particle system anyway?")
            .arg(owner);
    return installedUserMessages().askYesNoWarning(panel, tr("Remove Particle System"), text);
}

void Properties::removeSceneFxPanelConfirmed(SceneFxWidget* panel)
{
    if (!confirmSceneFxRemoval(panel))
        return;
    // The index is taken after the answer, so it fits the list as it stands then.
    onSceneFxRemoveRequested(fxlist::indexOf(t.sceneFxList, panel));
}

void Properties::emitSceneFxStack()
{
    // The stack is read from the cards in their present order, so a move or drop must have been
    // applied to the list before this is called.
    emit sceneFxStackChanged(fxlist::collect<SceneFxWidget, SceneFx>(t.sceneFxList));
}

void Properties::refreshSceneFxSelection(bool scrollIntoView)
{
    // Counts every call, including those that find no cards.
    ++m_sceneFxSelectionRefreshes;
    const std::vector<SceneFxWidget*> cards = fxlist::cardsOf<SceneFxWidget>(t.sceneFxList);
    if (cards.empty())
        return;
    const int selected = Director::instance().selectedEmitterId;
    for (SceneFxWidget* card : cards) {
        const SceneFx fx = card->getFx();
        // A negative selection means that no emitter is selected. The type is tested too, because
        // the emitter id has no meaning for other effects.
        const bool marked =
            selected >= 0 && isSceneFxEmitterType(fx.type) && fx.particleEmitterId == selected;
        // Set on every card, marked or not, so that the previous selection loses its mark.
        card->setSelectedIndicator(marked);
        if (marked && scrollIntoView)
            fxlist::scrollIntoView(card);
    }
}

void Properties::updateSceneFxStack(const std::vector<SceneFx>& stack)
{
    // If the cards already match the stack's types they are loaded in place, and a card the user
    // is working with is not destroyed by the refresh. After the figure's effects were shown, or
    // when the types differ, the list is built anew.
    if (!m_figureFxPageShown && fxlist::matchesTypes<SceneFxWidget>(t.sceneFxList, stack)) {
        const std::vector<SceneFxWidget*> cards = fxlist::cardsOf<SceneFxWidget>(t.sceneFxList);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Indexing the stack by card relies on matchesTypes() having found one card for each
            // entry.
            fxlist::load(cards[i], stack[i]);
            cards[i]->stackIndex = static_cast<int>(i);
            cards[i]->refreshPropertyKeyBars();
        }
    } else {
        fxlist::clear(t.sceneFxList);
        for (std::size_t i = 0; i < stack.size(); ++i) {
            SceneFxWidget* card = makeSceneFxWidget(stack[i], t.sceneFxList);
            if (!card)
                continue;
            // This is the index in the stack, not the position in the list. If entry 1 of three
            // gets no card, the two cards carry 0 and 2, and the loop below still finds the right
            // entry for each.
            card->stackIndex = static_cast<int>(i);
            fxlist::insertCard(t.sceneFxList, card);
            connectSceneFxWidget(card);
            card->refreshPropertyKeyBars();
        }
        m_figureFxPageShown = false;
    }
    // An emitter not running at the playhead stays in the list, hidden, and keeps its place.
    for (SceneFxWidget* card : fxlist::cardsOf<SceneFxWidget>(t.sceneFxList)) {
        const int i = card->stackIndex;
        if (i < 0 || i >= static_cast<int>(stack.size()))
            continue;
        const SceneFx& entry = stack[static_cast<std::size_t>(i)];
        card->setVisible(!isSceneFxEmitterType(entry.type) || entry.inRange);
    }
    // The figure's effects and the scene page take turns, so one is hidden as the other is shown.
    t.figureFxArea->hide();
    t.scopeArea->show();
    // The marks must be set again because cards may be new. It does not scroll, since a refresh
    // should not move the list under the user.
    refreshSceneFxSelection(false);
    syncFocusProxy();
}

// ---- wind ----------------------------------------------------------------------------------

void Properties::buildWindGroup()
{
    t.windGroup = new TitleTrailingGroupBox(tr("Wind Dynamics"), t.scopeArea);
    t.windGroup->setToolTip(
        tr("Scene wind for bones with Dynamics enabled. Does not affect rigid-body physics."));
    auto* layout = new QVBoxLayout(t.windGroup);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);

    auto* directionRow = new QWidget(t.windGroup);
    auto* directionLayout = new QHBoxLayout(directionRow);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    directionLayout->setSpacing(6);
    auto* directionLabel = new QLabel(tr("Direction"), directionRow);
    directionLabel->setFixedWidth(64);
    directionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    directionLabel->setToolTip(
        tr("Base wind direction (0 = right, 90 = down). Turbulence wanders around this."));
    t.windAngle = new AngleWheelWidget(directionRow);
    t.windAngle->setDefaultValue(0);
    // The bars are indexed by row: 0 is the direction, 1 the strength and 2 the turbulence. The
    // order does not affect what they do, as all three are bound alike.
    t.windKeyBars[0] = new FxPropertyKeyBar(directionRow);
    bindWindKeyBar(t.windKeyBars[0]);
    directionLayout->addWidget(directionLabel);
    directionLayout->addWidget(t.windAngle, 0, Qt::AlignLeft);
    directionLayout->addStretch();
    directionLayout->addWidget(t.windKeyBars[0], 0, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(directionRow);

    // Makes one labelled slider with its key bar. The slider and the bar come in as references to
    // the members of t, so the row fills them in for the connections below and for
    // updateWindControls().
    const auto sliderRow = [this, layout](const QString& text, const QString& tip,
                                          SliderEdit*& slider, FxPropertyKeyBar*& bar,
                                          double defaultValue) {
        auto* row = new QWidget(t.windGroup);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(6);
        auto* label = new QLabel(text, row);
        label->setFixedWidth(64);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setToolTip(tip);
        slider = new SliderEdit(row);
        slider->setToDouble();
        slider->setDecimals(2);
        slider->setRange(0, 10);
        slider->setIncrement(0.05);
        slider->setDefaultValue(defaultValue);
        slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        slider->setMinimumWidth(80);
        bar = new FxPropertyKeyBar(row);
        bindWindKeyBar(bar);
        rowLayout->addWidget(label);
        rowLayout->addWidget(slider, 1);
        rowLayout->addWidget(bar, 0, Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(row);
    };
    sliderRow(tr("Strength"),
              tr("How hard the wind blows. Dynamic bones lean into this; 0 is off."),
              t.windStrength, t.windKeyBars[1], 0.0);
    sliderRow(tr("Turbulence"), tr("How much the wind gusts and wanders around the set direction."),
              t.windTurbulence, t.windKeyBars[2], 3.0);
    // Set before valueChanged is connected below, so building the group does not send a wind edit.
    t.windTurbulence->setValue(3);

    connect(t.windAngle, &AngleWheelWidget::angleChanged, this, &Properties::onWindAngleChanged);
    connect(t.windStrength, &SliderEdit::valueChanged, this, &Properties::onWindStrengthChanged);
    connect(t.windTurbulence, &SliderEdit::valueChanged, this,
            &Properties::onWindTurbulenceChanged);
}

// Wind is keyed as a whole, so every bar runs the same four operations and shows one state.
void Properties::bindWindKeyBar(FxPropertyKeyBar* bar)
{
    if (!bar)
        return;
    // The callbacks capture nothing and ask for the Director when clicked, so they do not depend
    // on this panel.
    bar->onAnimateClicked = [] { Director::instance().toggleWindAnimated(); };
    bar->onKeyClicked = [] { Director::instance().toggleWindKey(); };
    bar->onPrevClicked = [] { Director::instance().gotoWindKey(-1); };
    bar->onNextClicked = [] { Director::instance().gotoWindKey(1); };
}

void Properties::onWindAngleChanged(double angle, bool dragging)
{
    emit windAngleChanged(angle, dragging);
}

void Properties::onWindStrengthChanged(double value, bool dragging)
{
    emit windStrengthChanged(value, dragging);
}

void Properties::onWindTurbulenceChanged(double value, bool dragging)
{
    emit windTurbulenceChanged(value, dragging);
}

void Properties::updateWindControls()
{
    const Director& d = Director::instance();
    if (t.windAngle) {
        // Without the block, showing the Director's angle would send windAngleChanged and turn a
        // refresh into an edit. The sliders below are blocked for the same reason.
        const QSignalBlocker blocker(t.windAngle);
        t.windAngle->setAngle(d.windAngleDeg());
    }
    for (auto [slider, value] : {std::pair{t.windStrength, d.windStrength()},
                                 std::pair{t.windTurbulence, d.windTurbulence()}})
        if (slider) {
            const QSignalBlocker blocker(slider);
            slider->setValue(value);
        }
    // Wind counts as animated as soon as it has one key. The lookups return a negative frame when
    // there is no key on that side. With keys at 10 and 30 and the playhead at 20, the bars show
    // animated, no key here, and both a previous and a next key.
    const bool animated = !d.sceneKeys.windKeys.empty();
    const int f = d.playhead;
    const bool keyHere = animated && d.sceneKeys.hasWindAt(f);
    const bool hasPrevious = animated && d.getPreviousWindFrame(f) >= 0;
    const bool hasNext = animated && d.getNextWindFrame(f) >= 0;
    for (FxPropertyKeyBar* bar : t.windKeyBars)
        if (bar)
            bar->refreshState(animated, keyHere, hasPrevious, hasNext);
}
