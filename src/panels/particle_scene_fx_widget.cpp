/*
 * Builds the editor panel for one particle emitter and translates between its controls and a
 * SceneFx record. setFx keeps the incoming record in workingFx and fills the controls from it;
 * getFx starts from a copy of workingFx and overwrites what the controls hold, so fields without a
 * control survive the round trip. Size, spawn area and position may be keyed over time, and both
 * directions use editFrame, which setFx takes from the Director. User edits announce themselves
 * through changed(), while loading a record stays silent. Presets, sprite changes and canvas picks
 * go through the same controls, so a listener that calls getFx after changed() sees their result.
 */
#include "panels/particle_scene_fx_widget.h"

#include "director/core/canvas_pick_signals.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "panels/color_picker_popup.h"
#include "panels/emitter_motion_row.h"
#include "panels/emitter_panel_form.h"
#include "panels/particle_curve_edit.h"
#include "panels/particle_preset_combo.h"
#include "panels/particle_sprite_combo.h"
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using namespace EmitterForm;

namespace {

// These sprites get the streak length row, and updateConditionalRows disables their random
// rotation and spin.
bool isLineLikeSprite(const QString& ref)
{
    return ref == ParticleSprites::kLine || ref == ParticleSprites::kRainStreak;
}

// The decimals of the size and spawn-area fields.
constexpr int kSizeFieldDecimals = 1;
// Each constant serves both where the fields are built and where getFx compares them with the
// keys. If the two differed, the comparison would round differently from the field, and an
// untouched pair could look edited and gain a key.
constexpr int kAreaFieldDecimals = 2;

// The value a decimal field shows for `value`: clamped into its range and rounded to its
// decimals, as setFx puts it there.
double particleFieldShownValue(const NumericLineEdit* field, int decimals, double value)
{
    // getRange fills both variables, so the starting zeros are just placeholders.
    double minimum = 0.0;
    double maximum = 0.0;
    field->getRange(minimum, maximum);
    // Going through the text and back gives the same rounding the field applies. With one decimal
    // and a range of 0.1 to 500, 6.333 becomes 6.3 and 0 becomes 0.1.
    return NumericLineEdit::valueOfText(
        NumericLineEdit::textForValue(std::clamp(value, minimum, maximum), false, decimals), false);
}

// A pair read back from two fields: the static pair while the list has no keys, else a key at the
// edit frame when the fields moved away from the keyed pair there. The keyed pair is compared as
// the fields show it: between two keys it rarely falls on the fields' decimals, and comparing the
// exact value would set a key nobody asked for on every edit of any other control.
template <class Key>
void storeKeyedPair(std::vector<Key>& readKeys, const std::vector<Key>& sourceKeys, int frame,
                    const NumericLineEdit* fieldA, const NumericLineEdit* fieldB, int decimals,
                    double& staticA, double& staticB, double Key::*first, double Key::*second)
{
    // The member pointers choose which two numbers of the key type are handled, so one template
    // serves both EmitterSizeKey and EmitterAreaKey. `decimals` must be the number the two fields
    // were built with.
    const double a = fieldA->getValue();
    const double b = fieldB->getValue();
    // With no keys the pair is a plain constant. Once keys exist the static values are left as
    // they were in the record, since the fields then show the keyed pair and not the constant.
    if (sourceKeys.empty()) {
        staticA = a;
        staticB = b;
        return;
    }
    // The sample has to be taken at the frame the fields were loaded for, otherwise the comparison
    // below would measure the distance between two frames and not an edit.
    const Key keyed = sampleEmitterKeys(sourceKeys, frame);
    // If the keys give 6.333 at this frame, a one-decimal field shows 6.3. The shown value of
    // 6.333 is also 6.3, so nothing is stored; typing 6.4 leaves a difference of 0.1 and sets a
    // key. The tolerance absorbs floating-point noise only.
    if (std::abs(a - particleFieldShownValue(fieldA, decimals, keyed.*first)) <= 1e-9 &&
        std::abs(b - particleFieldShownValue(fieldB, decimals, keyed.*second)) <= 1e-9)
        return;
    // A key holds both numbers, so moving one field also stores the other as shown. With 6.333 and
    // 2.0 sampled and the second changed to 3, the new key is 6.3 and 3.
    Key key;
    key.frame = frame;
    key.*first = a;
    key.*second = b;
    setEmitterKey(readKeys, key);
}

// Counterpart of storeKeyedPair: fills the two fields from the static pair or from the keys
// sampled at `frame`. Both must agree on the frame and on the order of the two members, or a load
// followed by a read-back would change the record.
template <class Key>
void showKeyedPair(const std::vector<Key>& keys, int frame, double staticA, double staticB,
                   double Key::*first, double Key::*second, NumericLineEdit* fieldA,
                   NumericLineEdit* fieldB)
{
    if (keys.empty()) {
        fieldA->setValue(staticA);
        fieldB->setValue(staticB);
        return;
    }
    const Key keyed = sampleEmitterKeys(keys, frame);
    fieldA->setValue(keyed.*first);
    fieldB->setValue(keyed.*second);
}

// Drops the fraction toward zero, so 12.9 gives 12 and the -1 of an endless emitter stays -1. It
// turns the double that the fields and sliders return into the record's whole numbers.
int truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

// Creates the controls section by section, then wires them, and last picks an emitter id. The
// order matters: the wiring dereferences the buttons, combos and rows made above it, and
// updateConditionalRows needs all the controls it shows, hides or enables.
ParticleSceneFxWidget::ParticleSceneFxWidget(QWidget* parent)
    : SceneFxWidget(tr("Particles"), parent)
{
    workingFx = SceneFx();
    workingFx.type = SceneFxParticles;
    workingFx.tweenType = 0;
    // A copy of the record's own defaults, used for controls whose starting value has to match the
    // record exactly.
    const SceneFx defaults = workingFx;

    // Start and end share the same RGB and differ in alpha, 220 against 0, so a new emitter's
    // particles fade out through color alone. Paint and plain color are set together to keep the
    // two forms in step; the outline is stored as a paint and a link, without a plain color.
    startColor.paint = GradientData::solid(QColor(150, 210, 255, 220));
    startColor.color = QColor(150, 210, 255, 220);
    endColor.paint = GradientData::solid(QColor(150, 210, 255, 0));
    endColor.color = QColor(150, 210, 255, 0);
    outlineColor.paint = GradientData::solid(QColor(20, 20, 24));

    PanelForm form{this, fieldsGrid, 1};

    // Preset row.
    fieldsGrid->addWidget(new QLabel(tr("Preset:"), this), form.row, 0);
    // The combo gets a function and not a copy, so it can read the emitter as it stands at the
    // moment it asks. getFx touches controls that are created further down, so the function must
    // not be called before this constructor has made them.
    presetCombo = new ParticlePresetCombo(
        SceneFxParticles, [this] { return getFx(); }, this);
    fieldsGrid->addWidget(presetCombo, form.row, 1);
    // The preset row was put into the grid directly, without the row helpers, so the row counter
    // has to be moved on by hand.
    ++form.row;

    // ---- Look & Placement ----
    QGridLayout* look = addSection(form, tr("Look && Placement"), true);
    // Counts the rows inside one section's own grid, which is why it goes back to 0 whenever a new
    // section is opened.
    int r = 0;
    startColorButton = makeEmitterColorButton(this);
    endColorButton = makeEmitterColorButton(this);
    startColor.button = startColorButton;
    endColor.button = endColorButton;
    addPairRow(form, look, r, tr("Color:"), startColorButton, QStringLiteral("→"), endColorButton,
               tr("Start color"), tr("End color"));

    spriteCombo = new ParticleSpriteCombo(this);
    addFormRow(form, look, r, tr("Sprite:"), spriteCombo, tr("The image each particle draws"));

    // The item index is stored as particleTintMode, so the order of the items is part of the saved
    // data. onSpriteChanged also relies on 0 being the shape fill and 2 the sprite's original
    // colors.
    tintCombo = makeCombo(form, {tr("Color (Shape)"), tr("Multiply"), tr("Original")}, 0);
    tintCombo->setItemData(0, tr("Fill the sprite's shape with the particle color"),
                           Qt::ToolTipRole);
    tintCombo->setItemData(1, tr("Multiply the sprite's own colors by the particle color"),
                           Qt::ToolTipRole);
    tintCombo->setItemData(2, tr("Keep the sprite's own colors; only opacity applies"),
                           Qt::ToolTipRole);
    addFormRow(form, look, r, tr("Tint:"), tintCombo);

    // As with the tint, the index itself is stored, so new modes belong at the end of the list.
    blendCombo = makeCombo(form, {tr("Normal"), tr("Additive (Glow)"), tr("Screen")}, 0);
    addFormRow(form, look, r, tr("Blend:"), blendCombo,
               tr("Additive and Screen brighten what's behind: good for fire, sparks, and light"));

    // The index is stored as particleFrameMode. updateConditionalRows shows the FPS row for 2 and
    // the frame number row for 3, and onSpriteChanged switches between 0 and 1, so reordering the
    // items means changing those places too.
    frameModeCombo = makeCombo(
        form,
        {tr("Random Frame"), tr("Animate Over Life"), tr("Animate at FPS"), tr("Fixed Frame")}, 0);
    frameModeLabel = addFormRow(form, look, r, tr("Frames:"), frameModeCombo,
                                tr("How particles use a sprite sheet's frames"))
                         .label;
    animFpsSlider = makeDecimalSlider(form, -1, 0, 120, defaults.particleFlipbookFps, 0.5);
    animFpsLabel = addFormRow(form, look, r, tr("Anim FPS:"), animFpsSlider).label;
    // The range up to 255 is just a start. Once a sprite with two or more frames is shown, setFx
    // and updateConditionalRows narrow it to that sheet, for example 0 to 15 for sixteen frames.
    frameIndexSlider = makeIntSlider(form, 0, 255, 0);
    frameIndexLabel = addFormRow(form, look, r, tr("Frame #:"), frameIndexSlider).label;
    streakLengthSlider = makeDecimalSlider(form, -1, 0.1, 30, 1.8, 0.1);
    streakLengthLabel = addFormRow(form, look, r, tr("Streak Len:"), streakLengthSlider,
                                   tr("Streak length as a multiple of particle size"))
                            .label;

    sizeStartField = makeCompactField(form, 40, kSizeFieldDecimals, 0.1, 500, 6, 0.1);
    sizeEndField = makeCompactField(form, 40, kSizeFieldDecimals, 0, 500, 0, 0.1);
    addPairRow(form, look, r, tr("Size:"), sizeStartField, QStringLiteral("→"), sizeEndField,
               tr("Start size"), tr("End size"));
    // This row belongs to the two size fields above it. With keys present, those fields show and
    // edit the keyed pair at editFrame and no longer the static sizes.
    sizeRow = new EmitterMotionRow(this, tr("Animate size"),
                                   tr("Animate particle start and end size over time. Editing size "
                                      "then sets a key at the current frame."));
    addSpanRow(look, r, sizeRow);

    // Two decimals: these step by 0.01, and one decimal would round 0.25 to 0.3 on any edit.
    sizeVarSlider = makeDecimalSlider(form, 2, 0, 1, 0.25, 0.01);
    addFormRow(form, look, r, tr("Size Var:"), sizeVarSlider);
    colorVarSlider = makeDecimalSlider(form, 2, 0, 1, 0, 0.01);
    addFormRow(form, look, r, tr("Color Var:"), colorVarSlider);

    // Two decimals, as the step: presets hold opacities such as 0.55.
    opacityStartField = makeCompactField(form, 32, 2, 0, 1, 1, 0.01);
    opacityEndField = makeCompactField(form, 32, 2, 0, 1, 0, 0.01);
    addPairRow(form, look, r, tr("Opacity:"), opacityStartField, QStringLiteral("→"),
               opacityEndField, tr("Start opacity"), tr("End opacity"));

    // The pad counts in half scene sizes, so the range of 2 reaches beyond the scene on each side.
    // Its y runs opposite to the stored one: the 0, 1 set here reads back through getFx as 0, -1.
    positionPad = new XYPadWidget(this);
    positionPad->setRangeX(-2, 2);
    positionPad->setRangeY(-2, 2);
    positionPad->setDefaultValue(0, 1);
    positionPad->setValue(0, 1);
    pickButton = makePickButton(this, tr("Pick spawn position on the canvas"));
    // Being checkable makes the button hold the pick state: checked means that this widget is
    // waiting for a click on the canvas. The destructor reads that state too.
    pickButton->setCheckable(true);
    addPadRow(form, look, r, tr("Position:"), positionPad, pickButton);
    locationRow = new EmitterMotionRow(this, QString(), QString());
    addSpanRow(look, r, locationRow);

    // Two decimals, as the step, so a width set to 0.25 reads back as 0.25.
    areaWidthField = makeCompactField(form, 32, kAreaFieldDecimals, 0, 3, 0, 0.01);
    areaHeightField = makeCompactField(form, 32, kAreaFieldDecimals, 0, 3, 0, 0.01);
    addXYFieldsRow(form, look, r, tr("Spawn Area:"), tr("W"), areaWidthField, tr("H"),
                   areaHeightField);
    areaRow = new EmitterMotionRow(this, tr("Animate area"),
                                   tr("Animate the emitter's spawn width and height over time. "
                                      "Editing the area then sets a key at the current frame."));
    addSpanRow(look, r, areaRow);

    // ---- Timing & Rendering ----
    QGridLayout* timing = addSection(form, tr("Timing && Rendering"), false);
    r = 0;
    startFrameField = makeFrameField(form, 0, 0);
    endFrameField = makeFrameField(form, -1, -1);
    addPairRow(form, timing, r, tr("Frames:"), startFrameField, QStringLiteral("→"), endFrameField,
               tr("Start frame"), tr("End frame (-1 means the emitter runs forever)"));
    emitRateSlider = makeDecimalSlider(form, -1, 0, 200, 12, 0.1);
    addFormRow(form, timing, r, tr("Emit Rate:"), emitRateSlider, tr("Particles per frame"));
    burstCountSlider = makeIntSlider(form, 0, 10000, 0);
    addFormRow(form, timing, r, tr("Burst Count:"), burstCountSlider,
               tr("Particles emitted in one initial burst"));
    maxAliveSlider = makeIntSlider(form, 1, 20000, 300);
    addFormRow(form, timing, r, tr("Max Alive:"), maxAliveSlider);
    // The last three arguments are filled in by the call; the connections and
    // updateConditionalRows below use the combo, label and slider it leaves there.
    addRenderPlacementRows(form, timing, r, renderCombo, layerLabel, layerSlider);
    // Never shown: they only carry the two values through a load and a read-back.
    perpetualCheck = new QCheckBox(tr("Perpetual:"), this);
    perpetualCheck->hide();
    perpetualFramesSlider = new SliderEdit(this);
    perpetualFramesSlider->setToInt();
    // The record's default, so a new card reads back the emitter it stands for.
    perpetualFramesSlider->setRange(0, 20000);
    perpetualFramesSlider->setDefaultValue(defaults.particlePerpetualDurationFrames);
    perpetualFramesSlider->setValue(defaults.particlePerpetualDurationFrames);
    perpetualFramesSlider->hide();
    preWarmSlider = makeIntSlider(form, 0, 10000, 0);
    addFormRow(form, timing, r, tr("Pre-Warm:"), preWarmSlider,
               tr("Frames simulated before the start so the effect begins already in progress"));

    // ---- Motion & Forces ----
    QGridLayout* motion = addSection(form, tr("Motion && Forces"), false);
    r = 0;
    // Two decimals: presets hold speeds such as 0.05 that one decimal would lose.
    speedMinField = makeCompactField(form, 40, 2, 0, 200, 1, 0.1);
    speedMaxField = makeCompactField(form, 40, 2, 0, 200, 4, 0.1);
    addPairRow(form, motion, r, tr("Speed:"), speedMinField, QStringLiteral("–"), speedMaxField,
               tr("Minimum speed"), tr("Maximum speed"));
    directionSlider = makeDecimalSlider(form, -1, -180, 180, 90, 0.5);
    addFormRow(form, motion, r, tr("Direction:"), directionSlider);
    spreadSlider = makeDecimalSlider(form, -1, 0, 360, 45, 0.5);
    addFormRow(form, motion, r, tr("Spread:"), spreadSlider,
               tr("Angular spread cone around the direction"));
    lifeMinField = makeCompactField(form, 46, 1, 1, 2000, 18, 0.1);
    lifeMaxField = makeCompactField(form, 46, 1, 1, 2000, 42, 0.1);
    addPairRow(form, motion, r, tr("Life:"), lifeMinField, QStringLiteral("–"), lifeMaxField,
               tr("Minimum lifetime (frames)"), tr("Maximum lifetime (frames)"));
    gravityXField = makeCompactField(form, 40, 2, -50, 50, 0, 0.01);
    gravityYField = makeCompactField(form, 40, 2, -50, 50, 0.12, 0.01);
    addXYFieldsRow(form, motion, r, tr("Gravity:"), tr("X"), gravityXField, tr("Y"), gravityYField);
    windXField = makeCompactField(form, 40, 2, -50, 50, 0, 0.01);
    windYField = makeCompactField(form, 40, 2, -50, 50, 0, 0.01);
    addXYFieldsRow(form, motion, r, tr("Wind:"), tr("X"), windXField, tr("Y"), windYField);
    dragSlider = makeDecimalSlider(form, 2, 0, 0.95, 0, 0.01);
    addFormRow(form, motion, r, tr("Drag:"), dragSlider,
               tr("Air resistance: particles ease toward a steady falling speed"));
    // Two decimals, as the step: one would show the default scale 0.25 as 0.3 and read it back so.
    turbulenceSlider = makeDecimalSlider(form, 2, 0, 100, 0, 0.01);
    addFormRow(form, motion, r, tr("Turbulence:"), turbulenceSlider);
    turbulenceScaleSlider = makeDecimalSlider(form, 2, 0.01, 10, 0.25, 0.01);
    addFormRow(form, motion, r, tr("Turb Scale:"), turbulenceScaleSlider,
               tr("Turbulence noise scale"));
    swaySlider = makeDecimalSlider(form, -1, 0, 200, 0, 0.5);
    addFormRow(form, motion, r, tr("Sway:"), swaySlider,
               tr("Side-to-side drift in pixels, like falling snow or leaves"));
    // The record's default, so that a new card reads back the emitter it stands for.
    swaySpeedSlider = makeDecimalSlider(form, 3, 0, 0.5, defaults.particleSwayFrequency, 0.001);
    addFormRow(form, motion, r, tr("Sway Speed:"), swaySpeedSlider, tr("Sway cycles per frame"));
    depthSlider = makeDecimalSlider(form, 2, 0, 1, 0, 0.01);
    addFormRow(form, motion, r, tr("Depth:"), depthSlider,
               tr("Spreads particles between near and far: far ones are smaller, slower, and "
                  "fainter"));

    // ---- Rotation & Stretch ----
    QGridLayout* rotation = addSection(form, tr("Rotation && Stretch"), false);
    r = 0;
    alignCheck = makeCheckBox(form, tr("Point along direction of travel"));
    addCheckRow(rotation, r, alignCheck);
    rotationSlider = makeDecimalSlider(form, -1, -180, 180, 0, 0.5);
    addFormRow(form, rotation, r, tr("Rotation:"), rotationSlider);
    rotationVarSlider = makeDecimalSlider(form, -1, 0, 180, 0, 0.5);
    addFormRow(form, rotation, r, tr("Rotation Var:"), rotationVarSlider,
               tr("Random starting rotation, in degrees either way"));
    spinMinField = makeCompactField(form, 40, 1, -60, 60, 0, 0.1);
    spinMaxField = makeCompactField(form, 40, 1, -60, 60, 0, 0.1);
    addPairRow(form, rotation, r, tr("Spin:"), spinMinField, QStringLiteral("–"), spinMaxField,
               tr("Minimum spin (degrees per frame)"), tr("Maximum spin (degrees per frame)"));
    speedStretchSlider = makeDecimalSlider(form, 2, 0, 5, 0, 0.01);
    addFormRow(form, rotation, r, tr("Speed Stretch:"), speedStretchSlider,
               tr("Lengthens fast-moving particles (motion blur look)"));

    // ---- Over Life ----
    QGridLayout* life = addSection(form, tr("Over Life"), false);
    r = 0;
    const QString curveTip = tr("How the value moves from its start to its end over each "
                                "particle's life");
    sizeCurveEdit = makeCurveEdit(form);
    addFormRow(form, life, r, tr("Size:"), sizeCurveEdit, curveTip);
    opacityCurveEdit = makeCurveEdit(form);
    addFormRow(form, life, r, tr("Opacity:"), opacityCurveEdit, curveTip);
    colorCurveEdit = makeCurveEdit(form);
    addFormRow(form, life, r, tr("Color:"), colorCurveEdit, curveTip);
    stretchStartField = makeCompactField(form, 40, 2, 0.05, 10, 1, 0.05);
    stretchEndField = makeCompactField(form, 40, 2, 0.05, 10, 1, 0.05);
    addPairRow(form, life, r, tr("Stretch:"), stretchStartField, QStringLiteral("→"),
               stretchEndField, tr("Start width multiplier"), tr("End width multiplier"));
    stretchCurveEdit = makeCurveEdit(form);
    addFormRow(form, life, r, tr("Stretch Curve:"), stretchCurveEdit, curveTip);

    // ---- Ground & Splashes ----
    QGridLayout* ground = addSection(form, tr("Ground && Splashes"), false);
    r = 0;
    groundCheck = makeCheckBox(form, tr("Stop particles at a ground line"));
    addCheckRow(ground, r, groundCheck);
    // In the scene's terms -1 and 1 are the top and bottom edges, so the range lets the ground lie
    // up to a quarter of the scene height outside the picture.
    groundYSlider = makeDecimalSlider(form, 2, -1.5, 1.5, 0.9, 0.01);
    addFormRow(form, ground, r, tr("Ground Y:"), groundYSlider,
               tr("-1 is the top of the scene, 1 the bottom"));
    splashCountSlider = makeIntSlider(form, 0, 12, 0);
    addFormRow(form, ground, r, tr("Splashes:"), splashCountSlider,
               tr("Droplets thrown up where each particle lands"));
    // The record's default, as for Sway Speed.
    splashSizeSlider = makeDecimalSlider(form, -1, 0.5, 30, defaults.particleSplashSize, 0.1);
    addFormRow(form, ground, r, tr("Splash Size:"), splashSizeSlider);

    // ---- Cartoon Merge ----
    QGridLayout* merge = addSection(form, tr("Cartoon Merge"), false);
    r = 0;
    mergeCheck = makeCheckBox(form, tr("Merge into one shape with outline"));
    mergeCheck->setToolTip(
        tr("Overlapping particles fuse into a solid, outlined blob: cartoon smoke and clouds"));
    addCheckRow(merge, r, mergeCheck);
    thresholdSlider = makeDecimalSlider(form, 2, 0.02, 0.98, 0.45, 0.01);
    addFormRow(form, merge, r, tr("Threshold:"), thresholdSlider,
               tr("Lower values make fatter, more joined shapes"));
    edgeSoftnessSlider = makeDecimalSlider(form, 2, 0, 0.5, 0.06, 0.01);
    addFormRow(form, merge, r, tr("Edge Softness:"), edgeSoftnessSlider);
    outlineWidthSlider = makeDecimalSlider(form, -1, 0, 20, 0, 0.1);
    addFormRow(form, merge, r, tr("Outline:"), outlineWidthSlider, tr("Outline width in pixels"));
    outlineColor.button = makeEmitterColorButton(this);
    // The holder and its stretch keep the button at its own width on the left; placed in the cell
    // directly, it could be widened to fill it.
    auto* outlineHolder = new QWidget(this);
    auto* outlineBox = new QHBoxLayout(outlineHolder);
    outlineBox->setContentsMargins(0, 0, 0, 0);
    outlineBox->addWidget(outlineColor.button);
    outlineBox->addStretch();
    addFormRow(form, merge, r, tr("Outline Color:"), outlineHolder);
    shadeSlider = makeDecimalSlider(form, 2, 0, 1, 0, 0.01);
    addFormRow(form, merge, r, tr("Shade:"), shadeSlider,
               tr("Darkens the side away from the light for a cel-shaded look"));
    shadeOffsetXField = makeCompactField(form, 40, 1, -40, 40, 3, 0.5);
    shadeOffsetYField = makeCompactField(form, 40, 1, -40, 40, 5, 0.5);
    addXYFieldsRow(form, merge, r, tr("Shade Offset:"), tr("X"), shadeOffsetXField, tr("Y"),
                   shadeOffsetYField);

    // Colour buttons and their pickers.
    for (FxLinkedColor* color : {&startColor, &endColor, &outlineColor}) {
        color->picker.setUp(this, [this, color](ColorPickerPopup* popup) {
            connect(popup, &ColorPickerPopup::gradientChanged, this,
                    [this, color](const GradientData& g, bool) { takeColor(*color, g); });
        });
    }
    // No record has been loaded yet, so the buttons have to be painted here from the starting
    // colors set at the top.
    updateLinkedFxColorButton(startColor.button, startColor.paint, startColor.link);
    updateLinkedFxColorButton(endColor.button, endColor.paint, endColor.link);
    updateLinkedFxColorButton(outlineColor.button, outlineColor.paint, outlineColor.link);

    // Motion rows.
    wireSizeRow(this, sizeRow, &ParticleSceneFxWidget::workingFx,
                &ParticleSceneFxWidget::editFrame);
    wireMotionRow(this, locationRow, &ParticleSceneFxWidget::workingFx,
                  &ParticleSceneFxWidget::editFrame);
    wireAreaRow(this, areaRow, &ParticleSceneFxWidget::workingFx,
                &ParticleSceneFxWidget::editFrame);

    // Connections made after the builders' own, so changed() runs first.
    connect(presetCombo, &ParticlePresetCombo::presetChosen, this,
            &ParticleSceneFxWidget::applyPreset);
    connect(startColor.button, &QPushButton::clicked, this,
            [this] { openColorPopup(startColor, FxColorSlotParticleStart); });
    connect(endColor.button, &QPushButton::clicked, this,
            [this] { openColorPopup(endColor, FxColorSlotParticleEnd); });
    connect(outlineColor.button, &QPushButton::clicked, this,
            [this] { openColorPopup(outlineColor, FxColorSlotParticleOutline); });
    connect(spriteCombo, &ParticleSpriteCombo::refChanged, this,
            &ParticleSceneFxWidget::onSpriteChanged);
    // This connection deals with visibility alone; reporting the edit is left to the connection
    // the builder made. The same holds for the placement combo and the three check boxes below.
    connect(frameModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { updateConditionalRows(); });
    connect(renderCombo, &QComboBox::currentIndexChanged, this,
            [this] { updateConditionalRows(); });
    for (QCheckBox* box : {alignCheck, groundCheck, mergeCheck})
        connect(box, &QCheckBox::toggled, this, [this] { updateConditionalRows(); });
    // The pad is created directly and not by one of the form's builders, so its edits are passed
    // on as changed() here.
    connect(positionPad, &XYPadWidget::valueChanged, this, [this] { emit changed(); });
    connect(pickButton, &QPushButton::toggled, this, &ParticleSceneFxWidget::onPickToggled);
    // A manual edit means the emitter no longer matches the chosen preset, so the combo falls back
    // to its custom entry. applyPreset raises the flag around its own signal; without it, choosing
    // a preset would at once be shown as custom.
    connect(this, &SceneFxWidget::changed, this, [this] {
        if (!applyingPreset)
            presetCombo->showCustom();
    });

    // The search goes up through the parent chain, so the id depends on the parent passed to the
    // constructor; with no parent it is 0. setFx replaces the id with the one in the record it
    // loads.
    emitterId = getNextAvailableEmitterId();
    workingFx.particleEmitterId = emitterId;
    // Brings the rows in line with the starting state, so a card looks right even before its first
    // setFx.
    updateConditionalRows();
}

// Opens the picker on the color's current paint, next to its own button. What the user picks comes
// back later through gradientChanged and takeColor, not as a result of this call.
void ParticleSceneFxWidget::openColorPopup(FxLinkedColor& color, FxColorSlot slot)
{
    openLinkedSceneFxColorPopup(color.popup(), color.button, color.paint, slot);
}

// The color is updated before the signal goes out, because listeners may call getFx at once and
// have to find the new paint there.
void ParticleSceneFxWidget::takeColor(FxLinkedColor& color, const GradientData& paint)
{
    takeFxPickedGradient(color, paint);
    emit changed();
}

// Loads a record into the controls without reporting an edit. The sprite has to be set before the
// frame number, editFrame before the keyed pairs, and updateConditionalRows comes last because it
// reads the loaded controls.
void ParticleSceneFxWidget::setFx(const SceneFx& fx)
{
    // This silences changed() on the widget itself. The child controls still send their own
    // signals, which would run the slots connected to them, so several are loaded through blockers
    // or quiet setters as well. The earlier state is kept so that a caller's own block outlasts
    // this call.
    const bool wasBlocked = blockSignals(true);
    // Kept as the base for getFx: it supplies the fields that have no control, the existing keys,
    // and the legacy shape that getFx compares with.
    workingFx = fx;

    // The button may be absent. Where it exists, setting it must not count as the user switching
    // the effect on or off.
    if (visibilityButton) {
        const QSignalBlocker block(visibilityButton);
        visibilityButton->setChecked(fx.enabled);
    }
    // This effect takes no tween type: the controls are hidden here, and getFx writes 0 whatever
    // the loaded record held.
    setTweenTypeInStack(0);
    setTweenControlsVisible(false);

    loadFxLinkedColor(startColor, fx.particleColorLink, fx.particleColorGradient, fx.particleColor);
    loadFxLinkedColor(endColor, fx.particleColorEndLink, fx.particleColorEndGradient,
                      fx.particleColorEnd);
    // The outline has no plain color in the record, so its link and paint are set directly and the
    // button is refreshed by hand, where the other two go through loadFxLinkedColor.
    outlineColor.link = fx.particleOutlineLink;
    outlineColor.paint = fx.particleOutlineGradient;
    updateLinkedFxColorButton(outlineColor.button, outlineColor.paint, outlineColor.link);

    {
        // A refChanged signal here would run onSpriteChanged, which chooses tint and frame modes
        // to suit a newly picked sprite. While loading, those modes must come from the record.
        const QSignalBlocker block(spriteCombo);
        // Older records name a numbered shape and no sprite. The combo shows the sprite for that
        // shape, and getFx recognizes the same match and writes the old form back.
        spriteCombo->setRef(fx.particleSpriteRef.isEmpty()
                                ? ParticleSprites::legacyShapeRef(fx.particleShape)
                                : fx.particleSpriteRef);
    }

    setComboQuietly(tintCombo, fx.particleTintMode);
    setComboQuietly(blendCombo, fx.particleBlendMode);
    setComboQuietly(frameModeCombo, fx.particleFrameMode);
    setComboQuietly(renderCombo, fx.particleRenderPlacement);

    animFpsSlider->setValue(fx.particleFlipbookFps);
    // The range of the sprite just loaded, not of the one shown before: the value would be
    // clamped to the old sprite's frames and written back at the next edit.
    if (const ParticleSpriteSet& set = ParticleSprites::findOrDefault(spriteCombo->currentRef());
        set.frameCount >= 2) {
        const QSignalBlocker block(frameIndexSlider);
        frameIndexSlider->setRange(0, set.frameCount - 1);
    }
    frameIndexSlider->setValue(fx.particleFrame);
    emitterId = fx.particleEmitterId;
    startFrameField->setValue(fx.particleStartFrame);
    endFrameField->setValue(fx.particleEndFrame);
    emitRateSlider->setValue(fx.particleEmitRate);
    burstCountSlider->setValue(fx.particleBurstCount);
    maxAliveSlider->setValue(fx.particleMaxCount);
    // The slider shows the layer in a different form from the record; getFx turns it back with
    // storedRenderLayer, so the two conversions must remain inverses.
    layerSlider->setValue(shownRenderLayer(fx.particleRenderLayer));

    // The frame is remembered and not asked for again in getFx. If the Director moved to another
    // frame in between, the fields would still show the old one, and comparing them with keys
    // sampled at the new frame would store a key without any edit.
    editFrame = Director::instance().emitterEditFrame();

    syncParticlePads(positionPad, fx, editFrame);
    syncEmitterRowState(locationRow, fx.emitterMotion, editFrame);

    // The member order has to match the call in getFx: width goes with areaWidthField, height with
    // areaHeightField. Swapping them in one place would exchange the two on each round trip.
    showKeyedPair(fx.emitterArea, editFrame, fx.particleAreaWidth, fx.particleAreaHeight,
                  &EmitterAreaKey::width, &EmitterAreaKey::height, areaWidthField, areaHeightField);
    syncEmitterRowState(areaRow, fx.emitterArea, editFrame);

    speedMinField->setValue(fx.particleSpeedMin);
    speedMaxField->setValue(fx.particleSpeedMax);
    directionSlider->setValue(fx.particleDirectionDeg);
    spreadSlider->setValue(fx.particleSpreadDeg);
    lifeMinField->setValue(fx.particleLifeMin);
    lifeMaxField->setValue(fx.particleLifeMax);
    gravityXField->setValue(fx.particleGravityX);
    gravityYField->setValue(fx.particleGravityY);
    windXField->setValue(fx.particleWindX);
    windYField->setValue(fx.particleWindY);
    turbulenceSlider->setValue(fx.particleTurbulence);
    turbulenceScaleSlider->setValue(fx.particleTurbulenceScale);
    dragSlider->setValue(fx.particleDrag);
    swaySlider->setValue(fx.particleSwayAmount);
    swaySpeedSlider->setValue(fx.particleSwayFrequency);
    depthSlider->setValue(fx.particleDepthVariance);

    showKeyedPair(fx.emitterSize, editFrame, fx.particleSizeStart, fx.particleSizeEnd,
                  &EmitterSizeKey::sizeStart, &EmitterSizeKey::sizeEnd, sizeStartField,
                  sizeEndField);
    syncEmitterRowState(sizeRow, fx.emitterSize, editFrame);

    streakLengthSlider->setValue(fx.particleStreakLength);
    sizeVarSlider->setValue(fx.particleSizeVariance);
    colorVarSlider->setValue(fx.particleColorVariance);
    opacityStartField->setValue(fx.particleOpacityStart);
    opacityEndField->setValue(fx.particleOpacityEnd);
    setCheckQuietly(alignCheck, fx.particleAlignToVelocity);
    rotationSlider->setValue(fx.particleRotationDeg);
    rotationVarSlider->setValue(fx.particleRotationVariance);
    spinMinField->setValue(fx.particleSpinMin);
    spinMaxField->setValue(fx.particleSpinMax);
    speedStretchSlider->setValue(fx.particleStretchByVelocity);

    sizeCurveEdit->setCurve(fx.particleSizeCurve);
    opacityCurveEdit->setCurve(fx.particleOpacityCurve);
    colorCurveEdit->setCurve(fx.particleColorCurve);
    stretchStartField->setValue(fx.particleStretchStart);
    stretchEndField->setValue(fx.particleStretchEnd);
    stretchCurveEdit->setCurve(fx.particleStretchCurve);

    setCheckQuietly(groundCheck, fx.particleGroundEnabled);
    groundYSlider->setValue(fx.particleGroundY);
    splashCountSlider->setValue(fx.particleSplashCount);
    splashSizeSlider->setValue(fx.particleSplashSize);
    setCheckQuietly(mergeCheck, fx.particleMergeEnabled);
    thresholdSlider->setValue(fx.particleMergeThreshold);
    edgeSoftnessSlider->setValue(fx.particleMergeSoftness);
    outlineWidthSlider->setValue(fx.particleOutlineWidth);
    shadeSlider->setValue(fx.particleShadeAmount);
    shadeOffsetXField->setValue(fx.particleShadeOffsetX);
    shadeOffsetYField->setValue(fx.particleShadeOffsetY);

    setCheckQuietly(perpetualCheck, fx.particleIsPerpetual);
    perpetualFramesSlider->setValue(fx.particlePerpetualDurationFrames);
    preWarmSlider->setValue(fx.particlePreWarmFrames);
    // One pass at the end replaces the updates that the quiet setters held back, now that the
    // sprite, the modes and the check boxes all have their loaded values.
    updateConditionalRows();

    // Restores the earlier state and does not simply unblock: if the caller had already silenced
    // this widget, it stays silent.
    blockSignals(wasBlocked);
}

// Assembles the record from the controls and leaves the widget untouched, so it can be called at
// any time after construction, also by other cards looking for a free id. Disabled and hidden
// controls are read like the others, so turning off the ground or the merge keeps their settings.
SceneFx ParticleSceneFxWidget::getFx() const
{
    // Starting from an empty record would lose the keys and the other fields that no control
    // holds.
    SceneFx fx = workingFx;
    fx.type = SceneFxParticles;
    fx.enabled = isEnabledInStack();
    fx.tweenType = 0;
    fx.particleEmitterId = emitterId;

    fx.particleStartFrame = truncated(startFrameField->getValue());
    fx.particleEndFrame = truncated(endFrameField->getValue());
    fx.particleEmitRate = emitRateSlider->getValue();
    fx.particleBurstCount = truncated(burstCountSlider->getValue());
    fx.particleMaxCount = truncated(maxAliveSlider->getValue());
    fx.particleRenderPlacement = renderCombo->currentIndex();
    fx.particleRenderLayer = storedRenderLayer(layerSlider->getValue());

    // The pad's y is negated to get the record's downward y, so a point half way down the lower
    // half of the pad, y = -0.5, is passed on as 0.5.
    storeEmitterLocation(fx, workingFx, editFrame,
                         EmitterLocation{positionPad->x(), -positionPad->y(), 0.0, 0.0});
    // fx still holds a copy of the same keys at this point. The untouched list in workingFx is
    // what gets compared, while a new or changed key goes into fx.
    storeKeyedPair(fx.emitterArea, workingFx.emitterArea, editFrame, areaWidthField,
                   areaHeightField, kAreaFieldDecimals, fx.particleAreaWidth, fx.particleAreaHeight,
                   &EmitterAreaKey::width, &EmitterAreaKey::height);

    fx.particleSpeedMin = speedMinField->getValue();
    fx.particleSpeedMax = speedMaxField->getValue();
    fx.particleDirectionDeg = directionSlider->getValue();
    fx.particleSpreadDeg = spreadSlider->getValue();
    fx.particleLifeMin = lifeMinField->getValue();
    fx.particleLifeMax = lifeMaxField->getValue();
    fx.particleGravityX = gravityXField->getValue();
    fx.particleGravityY = gravityYField->getValue();
    fx.particleWindX = windXField->getValue();
    fx.particleWindY = windYField->getValue();
    fx.particleTurbulence = turbulenceSlider->getValue();
    fx.particleTurbulenceScale = turbulenceScaleSlider->getValue();
    fx.particleDrag = dragSlider->getValue();
    fx.particleSwayAmount = swaySlider->getValue();
    fx.particleSwayFrequency = swaySpeedSlider->getValue();
    fx.particleDepthVariance = depthSlider->getValue();

    // Each color is written in three forms: the link, the paint, and a plain color derived from
    // the FxLinkedColor. They are written together so that no form is left over from the loaded
    // record.
    fx.particleColorLink = startColor.link;
    fx.particleColorGradient = startColor.paint;
    fx.particleColor = fxLinkedColorPlain(startColor);
    fx.particleColorEndLink = endColor.link;
    fx.particleColorEndGradient = endColor.paint;
    fx.particleColorEnd = fxLinkedColorPlain(endColor);

    // An emitter that only ever had a legacy shape keeps that form until another sprite is chosen.
    const QString ref = spriteCombo->currentRef();
    if (workingFx.particleSpriteRef.isEmpty() &&
        ref == ParticleSprites::legacyShapeRef(workingFx.particleShape)) {
        fx.particleSpriteRef.clear();
        fx.particleShape = workingFx.particleShape;
    } else {
        // A sprite with a legacy counterpart also stores that shape's number: if legacyShapeRef(2)
        // equals the reference, the shape becomes 2. Without a match among 0 to 3 it stays 0, and
        // the sprite reference carries the choice.
        fx.particleSpriteRef = ref;
        fx.particleShape = 0;
        for (int shape = 0; shape <= 3; ++shape)
            if (ParticleSprites::legacyShapeRef(shape) == ref) {
                fx.particleShape = shape;
                break;
            }
    }

    fx.particleTintMode = tintCombo->currentIndex();
    fx.particleBlendMode = blendCombo->currentIndex();
    fx.particleFrameMode = frameModeCombo->currentIndex();
    fx.particleFlipbookFps = animFpsSlider->getValue();
    fx.particleFrame = truncated(frameIndexSlider->getValue());

    // Works like the spawn area above, but with one decimal: a sampled size of 6.333 counts as
    // unchanged while the field reads 6.3.
    storeKeyedPair(fx.emitterSize, workingFx.emitterSize, editFrame, sizeStartField, sizeEndField,
                   kSizeFieldDecimals, fx.particleSizeStart, fx.particleSizeEnd,
                   &EmitterSizeKey::sizeStart, &EmitterSizeKey::sizeEnd);

    fx.particleStreakLength = streakLengthSlider->getValue();
    fx.particleSizeVariance = sizeVarSlider->getValue();
    fx.particleColorVariance = colorVarSlider->getValue();
    fx.particleOpacityStart = opacityStartField->getValue();
    fx.particleOpacityEnd = opacityEndField->getValue();
    fx.particleAlignToVelocity = alignCheck->isChecked();
    fx.particleRotationDeg = rotationSlider->getValue();
    fx.particleRotationVariance = rotationVarSlider->getValue();
    fx.particleSpinMin = spinMinField->getValue();
    fx.particleSpinMax = spinMaxField->getValue();
    fx.particleStretchByVelocity = speedStretchSlider->getValue();

    fx.particleSizeCurve = sizeCurveEdit->curve();
    fx.particleOpacityCurve = opacityCurveEdit->curve();
    fx.particleColorCurve = colorCurveEdit->curve();
    fx.particleStretchStart = stretchStartField->getValue();
    fx.particleStretchEnd = stretchEndField->getValue();
    fx.particleStretchCurve = stretchCurveEdit->curve();

    fx.particleGroundEnabled = groundCheck->isChecked();
    fx.particleGroundY = groundYSlider->getValue();
    fx.particleSplashCount = truncated(splashCountSlider->getValue());
    fx.particleSplashSize = splashSizeSlider->getValue();
    fx.particleMergeEnabled = mergeCheck->isChecked();
    fx.particleMergeThreshold = thresholdSlider->getValue();
    fx.particleMergeSoftness = edgeSoftnessSlider->getValue();
    fx.particleOutlineWidth = outlineWidthSlider->getValue();
    fx.particleOutlineGradient = outlineColor.paint;
    fx.particleOutlineLink = outlineColor.link;
    fx.particleShadeAmount = shadeSlider->getValue();
    fx.particleShadeOffsetX = shadeOffsetXField->getValue();
    fx.particleShadeOffsetY = shadeOffsetYField->getValue();

    fx.particleIsPerpetual = perpetualCheck->isChecked();
    fx.particlePerpetualDurationFrames = truncated(perpetualFramesSlider->getValue());
    fx.particlePreWarmFrames = truncated(preWarmSlider->getValue());
    return fx;
}

// Matches the rows to the current choices. Rows that make no sense for the sprite, frame mode or
// placement are hidden; options that depend on a check box stay visible but disabled, so the
// layout does not jump when a box is toggled.
void ParticleSceneFxWidget::updateConditionalRows()
{
    const QString ref = spriteCombo ? spriteCombo->currentRef() : ParticleSprites::kCircle;
    const ParticleSpriteSet& set = ParticleSprites::findOrDefault(ref);
    // A sprite with a single frame has nothing to animate or choose, so all three frame rows
    // disappear, whatever the mode combo says.
    const bool frames = set.frameCount >= 2;
    const bool lineLike = isLineLikeSprite(ref);
    const int mode = frameModeCombo->currentIndex();

    frameModeLabel->setVisible(frames);
    frameModeCombo->setVisible(frames);
    animFpsLabel->setVisible(frames && mode == 2);
    animFpsSlider->setVisible(frames && mode == 2);
    frameIndexLabel->setVisible(frames && mode == 3);
    frameIndexSlider->setVisible(frames && mode == 3);
    if (frames) {
        // Adjusting the range is a result of the sprite choice and not an edit of its own, so the
        // slider must not report it. For example, frame 12 of a 16-frame sheet becomes 7 when the
        // new sheet has 8 frames.
        const QSignalBlocker block(frameIndexSlider);
        frameIndexSlider->setRange(0, set.frameCount - 1);
        // A new range leaves the shown number as it was: a frame past the new sheet's last
        // is shown, and read back, as the last.
        frameIndexSlider->setValue(frameIndexSlider->getValue());
    }
    streakLengthLabel->setVisible(lineLike);
    streakLengthSlider->setVisible(lineLike);
    // The layer number has a meaning only for the placement entry with index 1.
    const bool between = renderCombo->currentIndex() == 1;
    layerLabel->setVisible(between);
    layerSlider->setVisible(between);

    // Particles that follow their direction of travel, and line-like sprites, leave no room for a
    // random angle or spin. The fixed Rotation slider stays enabled in either case.
    const bool freeRotation = !alignCheck->isChecked() && !lineLike;
    rotationVarSlider->setEnabled(freeRotation);
    spinMinField->setEnabled(freeRotation);
    spinMaxField->setEnabled(freeRotation);

    const bool ground = groundCheck->isChecked();
    groundYSlider->setEnabled(ground);
    splashCountSlider->setEnabled(ground);
    splashSizeSlider->setEnabled(ground);

    const bool merge = mergeCheck->isChecked();
    // The element type is written out because the list mixes several widget classes, from which a
    // braced list could not deduce one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             thresholdSlider, edgeSoftnessSlider, outlineWidthSlider, outlineColor.button,
             shadeSlider, shadeOffsetXField, shadeOffsetYField})
        w->setEnabled(merge);
}

// Moves the tint and frame modes to ones that suit a newly chosen sprite, then reports a single
// edit. It is meant for the user's choice; setFx blocks the combo's signal to keep it from running
// during a load.
void ParticleSceneFxWidget::onSpriteChanged(const QString& ref)
{
    const ParticleSpriteSet& set = ParticleSprites::findOrDefault(ref);
    {
        // Without the blockers each switch below would run its own slots and could report a state
        // in which the sprite is new but the modes are still the old ones.
        const QSignalBlocker tintBlock(tintCombo);
        const QSignalBlocker framesBlock(frameModeCombo);
        // A sprite with its own colors is shown in them. Going back to a colorless one turns
        // Original into the shape fill, since Original would ignore the particle color; Multiply
        // is kept as the user left it.
        if (set.hasColor)
            tintCombo->setCurrentIndex(2);
        else if (tintCombo->currentIndex() == 2)
            tintCombo->setCurrentIndex(0);
        // A flipbook left on Random Frame starts to animate over life, 0 to 1, and a sheet that is
        // no flipbook returns from 1 or 2 to 0. Fixed Frame, 3, is kept in both cases.
        const int mode = frameModeCombo->currentIndex();
        if (set.flipbook && mode == 0)
            frameModeCombo->setCurrentIndex(1);
        else if (!set.flipbook && (mode == 1 || mode == 2))
            frameModeCombo->setCurrentIndex(0);
    }
    // The combos were changed silently, so the rows have to be updated here, and before listeners
    // hear of the edit, because this call can also pull the frame number into the new sheet's
    // range.
    updateConditionalRows();
    emit changed();
}

// Combines the preset with the emitter as currently shown and loads the result. setFx is silent,
// so the edit has to be reported here, once, after all controls hold their new values.
void ParticleSceneFxWidget::applyPreset(const SceneFx& preset)
{
    const SceneFx result = ParticlePresets::applyTo(preset, getFx());
    setFx(result);
    // The slot connected in the constructor runs inside the emit, so the flag needs to be up for
    // just that moment. Left up, it would keep later manual edits from switching the combo to
    // custom.
    applyingPreset = true;
    emit changed();
    applyingPreset = false;
}

// Returns one more than the highest id found among the other cards, or 0 if there are none. Ids of
// 0, 2 and 5 give 6: gaps are not filled.
int ParticleSceneFxWidget::getNextAvailableEmitterId() const
{
    int highest = -1;
    // Cards sit side by side in the layout of some ancestor, and how far up depends on the
    // nesting, so each ancestor that has a layout is searched.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        QLayout* layout = w->layout();
        if (!layout)
            continue;
        for (int i = 0; i < layout->count(); ++i) {
            // A layout item may be a spacer or a nested layout and then has no widget;
            // qobject_cast passes the null pointer through, and the check below skips it.
            auto* other = qobject_cast<SceneFxWidget*>(layout->itemAt(i)->widget());
            if (!other || other == this)
                continue;
            const SceneFx fx = other->getFx();
            // Light effects take their ids from the same field, so counting both types keeps a
            // particle emitter from getting a number that a light effect already uses.
            if (fx.type == SceneFxParticles || fx.type == SceneFxLightEffects)
                highest = std::max(highest, fx.particleEmitterId);
        }
    }
    return highest + 1;
}

ParticleSceneFxWidget::~ParticleSceneFxWidget()
{
    // The claim's callback captures this widget, so the claim has to be given up before the widget
    // is gone.
    releaseCanvasLocationPick(this);
    // The viewer's pick mode is ended just when this widget started it, so deleting some other
    // card does not interrupt a pick in progress. The button is a child widget and still exists
    // here, as Qt deletes children after this body has run.
    if (!pickButton->isChecked())
        return;
    if (ViewerLink* viewer = Director::instance().viewer)
        viewer->cancelPickLocationMode();
}

// Starts or ends a canvas pick as the button is switched. It is reached through the button's
// signal, so code that resets the button for other reasons blocks that signal to stay out of here.
void ParticleSceneFxWidget::onPickToggled(bool checked)
{
    ViewerLink* viewer = Director::instance().viewer;
    if (!viewer)
        return;
    CanvasPickSignals* picks = &viewer->pickSignals();
    if (checked) {
        // The callback takes back this widget's side of the pick: the button and the connection.
        // The button's signal is blocked because a normal uncheck would enter the other branch and
        // cancel the viewer's pick mode, which may by then serve someone else.
        claimCanvasLocationPick(this, [this, picks] {
            const QSignalBlocker block(pickButton);
            pickButton->setChecked(false);
            disconnect(picks, &CanvasPickSignals::locationPicked, this,
                       &ParticleSceneFxWidget::onLocationPicked);
        });
        viewer->startPickLocationMode();
        // A unique connection keeps a repeated start from handling one click twice.
        connect(picks, &CanvasPickSignals::locationPicked, this,
                &ParticleSceneFxWidget::onLocationPicked, Qt::UniqueConnection);
    } else {
        // The user ended the pick without a click on the canvas, so the claim, the viewer mode and
        // the connection made at the start are all undone.
        releaseCanvasLocationPick(this);
        viewer->cancelPickLocationMode();
        disconnect(picks, &CanvasPickSignals::locationPicked, this,
                   &ParticleSceneFxWidget::onLocationPicked);
    }
}

// Finishes a pick: gives up the claim, resets the button, and converts the clicked point into the
// pad's units before reporting the edit.
void ParticleSceneFxWidget::onLocationPicked(QPointF canvasPos)
{
    releaseCanvasLocationPick(this);
    {
        // An audible uncheck would run onPickToggled and go through the cancel path for a pick
        // that has just succeeded.
        const QSignalBlocker block(pickButton);
        pickButton->setChecked(false);
    }
    // Half of a 1920 by 1080 scene, used when there is no viewer to ask for the real size.
    double halfWidth = 960.0;
    double halfHeight = 540.0;
    if (ViewerLink* viewer = Director::instance().viewer) {
        // One press of the button is good for one click, so later clicks must not move the
        // emitter.
        disconnect(&viewer->pickSignals(), &CanvasPickSignals::locationPicked, this,
                   &ParticleSceneFxWidget::onLocationPicked);
        halfWidth = viewer->sceneWidth() / 2.0;
        halfHeight = viewer->sceneHeight() / 2.0;
    }
    // A scene without width or height would lead to a division by zero, so the position stays as
    // it is.
    if (halfWidth <= 0.0 || halfHeight <= 0.0)
        return;
    // Canvas positions count from the scene's center with y downward, while the pad's y points up.
    // In a 1920 by 1080 scene the point 480, 270 becomes 0.5, -0.5 on the pad, and getFx passes it
    // on as 0.5, 0.5.
    positionPad->setValue(canvasPos.x() / halfWidth, -canvasPos.y() / halfHeight);
    emit changed();
}
