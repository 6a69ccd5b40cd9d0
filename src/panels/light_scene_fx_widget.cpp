/*
 * Edits one light effect of a scene as a form: bolts, arcs, pulses and orbs share one set of
 * controls, and the chosen type decides which rows show. setFx loads an effect into the controls
 * without announcing a change, and getFx builds an effect from them on top of the last one loaded,
 * so values without a control survive. User edits are announced through the changed signal, which
 * also turns the preset choice to custom unless a preset is being applied. Start and end points
 * can also be picked on the canvas, a resource that cards claim and release, so the pending target
 * has to be cleared when a pick ends.
 */
#include "panels/light_scene_fx_widget.h"

#include "director/core/canvas_pick_signals.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "panels/color_picker_popup.h"
#include "panels/emitter_motion_row.h"
#include "panels/emitter_panel_form.h"
#include "panels/particle_preset_combo.h"
#include "particles/particle_presets.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace EmitterForm;

namespace {

// These are positions in the type combo and values of lightMode, so reordering the combo's entries
// would change what they select.
constexpr int kModeLightning = 0;
constexpr int kModeElectricArc = 1;

// A pad for a scene point: y shown upwards while the effect stores it downwards.
XYPadWidget* makeLightPad(SceneFxWidget* panel, double x, double y)
{
    // The pad's unit is half the scene's width or height, as onLocationPicked computes it. The
    // value is set before the signal is connected, so building the form announces no change.
    auto* pad = new XYPadWidget(panel);
    pad->setRangeX(-2, 2);
    pad->setRangeY(-2, 2);
    pad->setDefaultValue(x, -y);
    pad->setValue(x, -y);
    QObject::connect(pad, &XYPadWidget::valueChanged, panel, [panel] { emit panel->changed(); });
    return pad;
}

// Drops the fraction towards zero, so 4.9 becomes 4, for parameters the effect holds as whole
// numbers.
int truncatedValue(const SliderEdit* slider)
{
    return static_cast<int>(slider->getValue());
}

} // namespace

// A new parameter needs its control made here, a line in getFx and one in setFx, and a modeRow
// entry if it does not apply to all four types. A missing line in getFx would lose the user's
// edit; one in setFx would show a stale value that the next getFx writes back.
LightSceneFxWidget::LightSceneFxWidget(QWidget* parent) : SceneFxWidget(tr("Light Effects"), parent)
{
    workingFx = SceneFx();
    workingFx.type = SceneFxLightEffects;
    workingFx.tweenType = 0;
    // A fresh effect supplies the starting values, so an untouched control agrees with the
    // defaults of SceneFx. The copy is taken after the type is set.
    const SceneFx d = workingFx;

    coreColor.paint = GradientData::solid(QColor(255, 255, 255));
    glowColor.paint = GradientData::solid(QColor(120, 170, 255));

    PanelForm form{this, fieldsGrid, 1};
    fieldsGrid->addWidget(new QLabel(tr("Preset:"), this), form.row, 0);
    presetCombo = new ParticlePresetCombo(
        SceneFxLightEffects, [this] { return getFx(); }, this);
    fieldsGrid->addWidget(presetCombo, form.row, 1);
    ++form.row;
    fieldsGrid->addWidget(new QLabel(tr("Type:"), this), form.row, 0);
    // The order of the entries is the stored lightMode, and also the bit each type has in the row
    // masks: Lightning 1, Electric Arc 2, Pulse 4, Glow Orb 8.
    typeCombo = makeCombo(
        form, {tr("Lightning"), tr("Electric Arc"), tr("Pulse / Shockwave"), tr("Glow Orb")}, 0);
    fieldsGrid->addWidget(typeCombo, form.row, 1);
    ++form.row;

    // Records a row together with the types it belongs to. A mask is the sum of the types' bits: 3
    // is both bolt types, 12 is pulse and orb, 7 is everything but the orb and 11 everything but
    // the pulse. Rows added without this stay visible for all types unless updateConditionalRows
    // handles them by name.
    const auto modeRow = [this](const FormRow& row, int mask) {
        modeRows.push_back(ModeRow{row.label, row.field, mask});
    };

    // ---- Shape & Placement ----
    QGridLayout* shape = addSection(form, tr("Shape && Placement"), true);
    // Row counter within the section's own grid; it starts again at 0 for each further section.
    int r = 0;
    startPad = makeLightPad(this, d.lightStartX, d.lightStartY);
    startPickButton = makePickButton(this, tr("Click a point on the canvas"));
    const FormRow startRow = addPadRow(form, shape, r, tr("Start:"), startPad, startPickButton);
    startRowLabel = startRow.label;
    endPad = makeLightPad(this, d.lightEndX, d.lightEndY);
    endPickButton = makePickButton(this, tr("Click a point on the canvas"));
    const FormRow endRow = addPadRow(form, shape, r, tr("End:"), endPad, endPickButton);
    endRowLabel = endRow.label;
    endRowContainer = endRow.container;
    motionRow = new EmitterMotionRow(this);
    addSpanRow(shape, r, motionRow);
    ringCheck = makeCheckBox(form, tr("Ring around the start point"));
    addCheckRow(shape, r, ringCheck);
    // The check box carries its own text, so there is no label to hide along with it.
    modeRows.push_back(ModeRow{nullptr, ringCheck, 2});
    // The mask shows this row for arcs, but the slider is enabled just while the ring box is
    // ticked.
    ringRadiusSlider = makeDecimalSlider(form, 2, 0.01, 2, d.lightArcRadius, 0.01);
    modeRow(addFormRow(form, shape, r, tr("Ring Radius:"), ringRadiusSlider,
                       tr("Fraction of the scene's shorter side")),
            2);
    detailSlider = makeIntSlider(form, 2, 9, d.lightDetail);
    modeRow(addFormRow(form, shape, r, tr("Detail:"), detailSlider,
                       tr("How many times the bolt is subdivided")),
            3);
    jaggednessSlider = makeDecimalSlider(form, 2, 0, 1, d.lightJaggedness, 0.01);
    modeRow(addFormRow(form, shape, r, tr("Jaggedness:"), jaggednessSlider), 3);
    branchesSlider = makeIntSlider(form, 0, 12, d.lightBranches);
    modeRow(addFormRow(form, shape, r, tr("Branches:"), branchesSlider), 3);
    branchLengthSlider = makeDecimalSlider(form, 2, 0.02, 1, d.lightBranchLength, 0.01);
    modeRow(addFormRow(form, shape, r, tr("Branch Length:"), branchLengthSlider), 3);
    maxRadiusSlider = makeDecimalSlider(form, 2, 0.01, 3, d.lightPulseRadius, 0.01);
    modeRow(addFormRow(form, shape, r, tr("Max Radius:"), maxRadiusSlider,
                       tr("Fraction of the scene's shorter side")),
            4);
    ringWidthSlider = makeDecimalSlider(form, -1, 1, 120, d.lightRingWidth, 0.5);
    modeRow(addFormRow(form, shape, r, tr("Ring Width:"), ringWidthSlider), 4);
    orbRadiusSlider = makeDecimalSlider(form, -1, 1, 600, d.lightOrbRadius, 0.5);
    modeRow(addFormRow(form, shape, r, tr("Orb Radius:"), orbRadiusSlider, tr("Pixels")), 8);
    orbPulseSlider = makeDecimalSlider(form, 2, 0, 1, d.lightOrbPulse, 0.01);
    modeRow(addFormRow(form, shape, r, tr("Orb Pulse:"), orbPulseSlider,
                       tr("How much the orb swells each period")),
            8);
    periodSlider = makeIntSlider(form, 2, 600, d.lightPulsePeriod);
    modeRow(addFormRow(form, shape, r, tr("Period:"), periodSlider, tr("Frames per pulse")), 12);

    // ---- Look ----
    QGridLayout* look = addSection(form, tr("Look"), true);
    r = 0;
    coreColor.button = makeEmitterColorButton(this);
    addFormRow(form, look, r, tr("Core:"), coreColor.button);
    glowColor.button = makeEmitterColorButton(this);
    addFormRow(form, look, r, tr("Glow:"), glowColor.button);
    coreWidthSlider = makeDecimalSlider(form, -1, 0.5, 40, d.lightCoreWidth, 0.1);
    addFormRow(form, look, r, tr("Core Width:"), coreWidthSlider);
    glowWidthSlider = makeDecimalSlider(form, -1, 1, 200, d.lightGlowWidth, 0.5);
    // The core width above has no mask and applies to all types, while an orb has no use for this
    // row: 7 leaves out bit 8.
    modeRow(addFormRow(form, look, r, tr("Glow Width:"), glowWidthSlider), 7);
    intensitySlider = makeDecimalSlider(form, 2, 0, 3, d.lightIntensity, 0.01);
    addFormRow(form, look, r, tr("Intensity:"), intensitySlider);
    flickerSlider = makeDecimalSlider(form, 2, 0, 1, d.lightFlicker, 0.01);
    modeRow(addFormRow(form, look, r, tr("Flicker:"), flickerSlider), 11);

    // ---- Timing & Rendering ----
    QGridLayout* timing = addSection(form, tr("Timing && Rendering"), false);
    r = 0;
    startFrameField = makeFrameField(form, 0, 0);
    endFrameField = makeFrameField(form, -1, -1);
    addPairRow(form, timing, r, tr("Frames:"), startFrameField, QStringLiteral("→"), endFrameField,
               tr("Start frame"), tr("End frame (-1 means it runs forever)"));
    strikeFramesSlider = makeIntSlider(form, 1, 120, d.lightStrikeFrames);
    modeRow(addFormRow(form, timing, r, tr("Strike Frames:"), strikeFramesSlider,
                       tr("How long each strike stays visible")),
            1);
    gapFramesSlider = makeIntSlider(form, 0, 1000, d.lightStrikeInterval);
    modeRow(addFormRow(form, timing, r, tr("Gap Frames:"), gapFramesSlider,
                       tr("Dark frames between strikes (0 strikes continuously)")),
            1);
    reshapeSlider = makeIntSlider(form, 1, 60, d.lightRegenFrames);
    modeRow(addFormRow(form, timing, r, tr("Reshape Every:"), reshapeSlider,
                       tr("Frames between new random bolt shapes")),
            3);
    addRenderPlacementRows(form, timing, r, renderCombo, layerLabel, layerSlider);

    // ---- Sparks ----
    QGridLayout* sparks = addSection(form, tr("Sparks"), false);
    r = 0;
    sparksCheck = makeCheckBox(form, tr("Throw off sparks"));
    addCheckRow(sparks, r, sparksCheck);
    sparkCountSlider = makeIntSlider(form, 1, 200, d.lightSparkCount);
    addFormRow(form, sparks, r, tr("Count:"), sparkCountSlider);
    sparkSpeedSlider = makeDecimalSlider(form, -1, 0.1, 60, d.lightSparkSpeed, 0.1);
    addFormRow(form, sparks, r, tr("Speed:"), sparkSpeedSlider);
    sparkLifeSlider = makeDecimalSlider(form, -1, 1, 120, d.lightSparkLife, 0.5);
    addFormRow(form, sparks, r, tr("Life:"), sparkLifeSlider, tr("Frames"));
    sparkSizeSlider = makeDecimalSlider(form, -1, 0.5, 30, d.lightSparkSize, 0.1);
    addFormRow(form, sparks, r, tr("Size:"), sparkSizeSlider);

    // ---- Scene Flash ----
    QGridLayout* flash = addSection(form, tr("Scene Flash"), false);
    r = 0;
    flashCheck = makeCheckBox(form, tr("Light up the whole scene on each strike"));
    addCheckRow(flash, r, flashCheck);
    flashStrengthSlider = makeDecimalSlider(form, 2, 0, 1, d.lightFlashStrength, 0.01);
    addFormRow(form, flash, r, tr("Strength:"), flashStrengthSlider);
    flashFramesSlider = makeIntSlider(form, 1, 30, d.lightFlashFrames);
    addFormRow(form, flash, r, tr("Frames:"), flashFramesSlider);

    // Colour buttons.
    updateLinkedFxColorButton(coreColor.button, coreColor.paint, coreColor.link);
    updateLinkedFxColorButton(glowColor.button, glowColor.paint, glowColor.link);
    // The pointers refer to members of this widget, so the callbacks may keep them for as long as
    // the widget lives. A picked gradient is stored in the member first and announced afterwards,
    // because listeners that call getFx read the member and not the button.
    for (FxLinkedColor* color : {&coreColor, &glowColor}) {
        color->picker.setUp(this, [this, color](ColorPickerPopup* popup) {
            connect(popup, &ColorPickerPopup::gradientChanged, this,
                    [this, color](const GradientData& g, bool) {
                        takeFxPickedGradient(*color, g);
                        emit changed();
                    });
        });
    }
    connect(coreColor.button, &QPushButton::clicked, this, [this] {
        openLinkedSceneFxColorPopup(coreColor.popup(), coreColor.button, coreColor.paint,
                                    FxColorSlotLightCore);
    });
    connect(glowColor.button, &QPushButton::clicked, this, [this] {
        openLinkedSceneFxColorPopup(glowColor.popup(), glowColor.button, glowColor.paint,
                                    FxColorSlotLightGlow);
    });

    // The row works on workingFx and editFrame through member pointers, so both have to be current
    // whenever it is used; setFx refreshes them before it syncs the row.
    wireMotionRow(this, motionRow, &LightSceneFxWidget::workingFx, &LightSceneFxWidget::editFrame);

    connect(presetCombo, &ParticlePresetCombo::presetChosen, this,
            &LightSceneFxWidget::applyPreset);
    // Visibility and enabling depend on these two combos and three boxes, so a change to one of
    // them works out all the rows again.
    for (QComboBox* combo : {typeCombo, renderCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { updateConditionalRows(); });
    for (QCheckBox* box : {ringCheck, sparksCheck, flashCheck})
        connect(box, &QCheckBox::toggled, this, [this] { updateConditionalRows(); });
    connect(startPickButton, &QPushButton::clicked, this, [this] { startPick(0); });
    connect(endPickButton, &QPushButton::clicked, this, [this] { startPick(1); });
    // An edit means the values no longer match the chosen preset. applyPreset raises the flag
    // around its own signal, or the preset just picked would turn to custom at once.
    connect(this, &SceneFxWidget::changed, this, [this] {
        if (!applyingPreset)
            presetCombo->showCustom();
    });

    // Brings the rows in line with the starting type, since none of the connected signals has
    // fired for it.
    updateConditionalRows();
}

// A card closed while it waits for a canvas point ends the pick, or the canvas would go on
// taking clicks for a card that is gone.
LightSceneFxWidget::~LightSceneFxWidget()
{
    releaseCanvasLocationPick(this);
    // A negative target means this card waits for no point, so the canvas mode is left alone; it
    // may be serving another card.
    if (pickTarget < 0)
        return;
    if (ViewerLink* viewer = Director::instance().viewer)
        viewer->cancelPickLocationMode();
}

SceneFx LightSceneFxWidget::getFx() const
{
    // Starting from the effect last loaded keeps what the form has no control for, such as the
    // emitter motion data that the motion row edits.
    SceneFx fx = workingFx;
    fx.type = SceneFxLightEffects;
    fx.enabled = isEnabledInStack();
    fx.tweenType = 0;
    fx.lightMode = typeCombo->currentIndex();

    // The pads show y upwards, so it is negated on the way out: a pad value of -0.5 is stored as
    // 0.5. The location is stored for editFrame, the frame the pads were filled for in setFx, not
    // for whatever frame the Director is on now.
    storeEmitterLocation(fx, workingFx, editFrame,
                         EmitterLocation{startPad->x(), -startPad->y(), endPad->x(), -endPad->y()});

    fx.lightArcRadius = ringRadiusSlider->getValue();
    fx.lightDetail = truncatedValue(detailSlider);
    fx.lightJaggedness = jaggednessSlider->getValue();
    fx.lightBranches = truncatedValue(branchesSlider);
    fx.lightBranchLength = branchLengthSlider->getValue();
    fx.lightPulseRadius = maxRadiusSlider->getValue();
    fx.lightRingWidth = ringWidthSlider->getValue();
    fx.lightOrbRadius = orbRadiusSlider->getValue();
    fx.lightOrbPulse = orbPulseSlider->getValue();
    fx.lightPulsePeriod = truncatedValue(periodSlider);
    fx.lightCoreWidth = coreWidthSlider->getValue();
    fx.lightGlowWidth = glowWidthSlider->getValue();
    fx.lightIntensity = intensitySlider->getValue();
    fx.lightFlicker = flickerSlider->getValue();
    fx.lightStrikeFrames = truncatedValue(strikeFramesSlider);
    fx.lightStrikeInterval = truncatedValue(gapFramesSlider);
    fx.lightRegenFrames = truncatedValue(reshapeSlider);
    fx.lightSparkCount = truncatedValue(sparkCountSlider);
    fx.lightSparkSpeed = sparkSpeedSlider->getValue();
    fx.lightSparkLife = sparkLifeSlider->getValue();
    fx.lightSparkSize = sparkSizeSlider->getValue();
    fx.lightFlashStrength = flashStrengthSlider->getValue();
    fx.lightFlashFrames = truncatedValue(flashFramesSlider);

    // Paints and links come from the members, which the pickers and setFx keep up to date; the
    // buttons merely display them.
    fx.lightCoreGradient = coreColor.paint;
    fx.lightCoreLink = coreColor.link;
    fx.lightGlowGradient = glowColor.paint;
    fx.lightGlowLink = glowColor.link;

    fx.particleStartFrame = static_cast<int>(startFrameField->getValue());
    fx.particleEndFrame = static_cast<int>(endFrameField->getValue());
    fx.particleRenderPlacement = renderCombo->currentIndex();
    // The slider counts layers from 1 and the effect from 0, so 3 is stored as 2. A slider value
    // below 1 is raised to 1 first and gives layer 0, never a negative one.
    fx.particleRenderLayer = std::max(static_cast<int>(layerSlider->getValue()), 1) - 1;

    // The boxes are stored as ticked even when the current type hides or disables them, so
    // switching the type and back loses no setting.
    fx.lightArcCircle = ringCheck->isChecked();
    fx.lightSparksEnabled = sparksCheck->isChecked();
    fx.lightFlashEnabled = flashCheck->isChecked();
    return fx;
}

// Shows an effect without reporting an edit. Blocking this widget's own signals also keeps the
// changed handler from turning the preset choice to custom while the controls are being filled.
void LightSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    // Stored before the controls are filled, as it is the base for getFx and for the motion row.
    workingFx = fx;
    if (visibilityButton) {
        // The button may be absent. Its signals are blocked separately, because the block on this
        // widget does not cover its children.
        const QSignalBlocker block(visibilityButton);
        visibilityButton->setChecked(fx.enabled);
    }
    // Tweening is switched off for this effect: the type is held at 0 here and in getFx, and the
    // controls are hidden.
    setTweenTypeInStack(0);
    setTweenControlsVisible(false);

    setComboQuietly(typeCombo, fx.lightMode);
    // Has to come before the two calls below, which place the pads and set the motion row for this
    // frame.
    editFrame = Director::instance().emitterEditFrame();
    syncLightPads(startPad, endPad, fx, editFrame);
    syncEmitterRowState(motionRow, fx.emitterMotion, editFrame);

    setCheckQuietly(ringCheck, fx.lightArcCircle);
    ringRadiusSlider->setValue(fx.lightArcRadius);
    detailSlider->setValue(fx.lightDetail);
    jaggednessSlider->setValue(fx.lightJaggedness);
    branchesSlider->setValue(fx.lightBranches);
    branchLengthSlider->setValue(fx.lightBranchLength);
    maxRadiusSlider->setValue(fx.lightPulseRadius);
    ringWidthSlider->setValue(fx.lightRingWidth);
    orbRadiusSlider->setValue(fx.lightOrbRadius);
    orbPulseSlider->setValue(fx.lightOrbPulse);
    periodSlider->setValue(fx.lightPulsePeriod);
    coreWidthSlider->setValue(fx.lightCoreWidth);
    glowWidthSlider->setValue(fx.lightGlowWidth);
    intensitySlider->setValue(fx.lightIntensity);
    flickerSlider->setValue(fx.lightFlicker);
    strikeFramesSlider->setValue(fx.lightStrikeFrames);
    gapFramesSlider->setValue(fx.lightStrikeInterval);
    reshapeSlider->setValue(fx.lightRegenFrames);

    coreColor.paint = fx.lightCoreGradient;
    coreColor.link = fx.lightCoreLink;
    glowColor.paint = fx.lightGlowGradient;
    glowColor.link = fx.lightGlowLink;
    // Repainted after both members of a colour are set, since the button shows the paint and the
    // link together.
    updateLinkedFxColorButton(coreColor.button, coreColor.paint, coreColor.link);
    updateLinkedFxColorButton(glowColor.button, glowColor.paint, glowColor.link);

    startFrameField->setValue(fx.particleStartFrame);
    endFrameField->setValue(fx.particleEndFrame);
    setComboQuietly(renderCombo, fx.particleRenderPlacement);
    layerSlider->setValue(shownRenderLayer(fx.particleRenderLayer));

    setCheckQuietly(sparksCheck, fx.lightSparksEnabled);
    sparkCountSlider->setValue(fx.lightSparkCount);
    sparkSpeedSlider->setValue(fx.lightSparkSpeed);
    sparkLifeSlider->setValue(fx.lightSparkLife);
    sparkSizeSlider->setValue(fx.lightSparkSize);
    setCheckQuietly(flashCheck, fx.lightFlashEnabled);
    flashStrengthSlider->setValue(fx.lightFlashStrength);
    flashFramesSlider->setValue(fx.lightFlashFrames);

    // Run once after all values are in, so the rows are worked out from the complete effect and
    // not from a mix of old and new values.
    updateConditionalRows();
    // Restores the earlier state instead of unblocking outright, so a caller that had already
    // blocked the signals keeps its block.
    blockSignals(wasBlocked);
}

// Works out all visibility and enabling anew from the current controls, so it can be called at any
// time and in any order with other changes. It reads values but changes none.
void LightSceneFxWidget::updateConditionalRows()
{
    // A combo with nothing selected reports -1; the clamp treats that as Lightning and keeps the
    // shift below valid. Electric Arc, index 1, gives bit 2 and so shows masks 2, 3, 7 and 11.
    const int mode = std::clamp(typeCombo->currentIndex(), 0, 3);
    const int bit = 1 << mode;
    for (const ModeRow& row : modeRows) {
        const bool shown = (row.mask & bit) != 0;
        if (row.label)
            row.label->setVisible(shown);
        if (row.field)
            row.field->setVisible(shown);
    }

    // The box keeps its tick while another type is shown, so the type has to be tested as well.
    const bool ring = ringCheck->isChecked() && mode == kModeElectricArc;
    // A bolt runs between two points, while a ring, a pulse and an orb sit around one. An arc with
    // the ring ticked therefore hides the End row and calls the first pad "Center:".
    const bool twoPoint = mode == kModeLightning || (mode == kModeElectricArc && !ring);
    endRowContainer->setVisible(twoPoint);
    endRowLabel->setVisible(twoPoint);
    startRowLabel->setText(twoPoint ? tr("Start:") : tr("Center:"));

    ringRadiusSlider->setEnabled(ring);
    // A ring takes no branches. For pulses and orbs these sliders are enabled too, but their rows
    // are hidden by the mask.
    branchesSlider->setEnabled(!ring);
    branchLengthSlider->setEnabled(!ring);

    // A layer number matters for the second placement entry alone, so its row is hidden for the
    // others.
    const bool between = renderCombo->currentIndex() == 1;
    layerLabel->setVisible(between);
    layerSlider->setVisible(between);

    const bool sparks = sparksCheck->isChecked();
    for (SliderEdit* s : {sparkCountSlider, sparkSpeedSlider, sparkLifeSlider, sparkSizeSlider})
        s->setEnabled(sparks);

    const bool lightning = mode == kModeLightning;
    // The flash belongs to Lightning strikes. For other types the box is greyed with its tick
    // kept, and the tooltip says why; the two sliders need both the type and the tick.
    flashCheck->setEnabled(lightning);
    flashCheck->setToolTip(lightning ? QString() : tr("Scene flash is available for Lightning"));
    flashStrengthSlider->setEnabled(lightning && flashCheck->isChecked());
    flashFramesSlider->setEnabled(lightning && flashCheck->isChecked());
}

// The preset is merged with the form's current effect. setFx is silent, so the change is announced
// once afterwards, when all controls already hold the new values.
void LightSceneFxWidget::applyPreset(const SceneFx& preset)
{
    const SceneFx result = ParticlePresets::applyTo(preset, getFx());
    setFx(result);
    applyingPreset = true;
    emit changed();
    applyingPreset = false;
}

// Waits for a canvas click for the start point (0) or the end point (1). Without a viewer there is
// no canvas to click, and nothing is claimed.
void LightSceneFxWidget::startPick(int which)
{
    ViewerLink* viewer = Director::instance().viewer;
    if (!viewer)
        return;
    CanvasPickSignals* picks = &viewer->pickSignals();
    // The callback gives up this card's side of the pick: it forgets the target and stops
    // listening, so a later click cannot move this card's pads.
    claimCanvasLocationPick(this, [this, picks] {
        pickTarget = -1;
        disconnect(picks, &CanvasPickSignals::locationPicked, this,
                   &LightSceneFxWidget::onLocationPicked);
    });
    // Set after the claim, so that a callback run during the claim cannot wipe the new target.
    pickTarget = which;
    viewer->startPickLocationMode();
    // Pressing a pick button again while waiting must not add a second connection, or one click
    // would be handled twice; the unique flag needs a member function as the slot, not a lambda.
    connect(picks, &CanvasPickSignals::locationPicked, this, &LightSceneFxWidget::onLocationPicked,
            Qt::UniqueConnection);
}

void LightSceneFxWidget::onLocationPicked(QPointF canvasPos)
{
    releaseCanvasLocationPick(this);
    // Used when no viewer is there to give the scene's size.
    double width = 1920.0;
    double height = 1080.0;
    if (ViewerLink* viewer = Director::instance().viewer) {
        disconnect(&viewer->pickSignals(), &CanvasPickSignals::locationPicked, this,
                   &LightSceneFxWidget::onLocationPicked);
        width = viewer->sceneWidth();
        height = viewer->sceneHeight();
    }
    // The target is read before it is cleared in the next line. Any value other than 1 selects the
    // start pad.
    XYPadWidget* pad = pickTarget == 1 ? endPad : startPad;
    pickTarget = -1;
    // A scene without a size cannot be divided by; the pick still counts as finished, and the pads
    // keep their values.
    if (width <= 0.0 || height <= 0.0)
        return;
    // Turns scene units into pad units with y upwards. In a 1920 by 1080 scene the point (480,
    // 270) becomes 480 / 960 = 0.5 and -270 / 540 = -0.5; getFx negates y again and stores 0.5.
    pad->setValue(canvasPos.x() / (width / 2.0), -canvasPos.y() / (height / 2.0));
    emit changed();
}
