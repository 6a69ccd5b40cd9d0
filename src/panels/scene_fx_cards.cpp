/*
 * Builds the settings cards of seven scene filters and moves their values between widgets and
 * SceneFx entries. Each constructor creates its controls, mostly from a table of slider rows that
 * a shared helper turns into labelled, keyable grid rows. From then on the widgets hold the state:
 * getFx() assembles a new entry from them, and setFx() writes an entry back into them. setFx()
 * blocks the card's own signals while it does so, so that loading an entry isn't announced as a
 * user's edit. A parameter has to appear in the constructor, in getFx() and in setFx(), or its
 * value is lost on the way through the card.
 */
#include "panels/scene_fx_cards.h"

#include "model/fill_paint_data.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_card_controls.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>

namespace {

// One slider row of a scene card: label, key bar id, range, step, decimals, default, tooltip.
struct SceneCardSliderRow
{
    // Refers to the card's own member pointer, so the helper can store the new slider there even
    // though the row itself is const. The pointer is null until that row has been built.
    SliderEdit*& slider;
    const char* label;
    // Passed to the key bar. In the tables below it is spelled like the SceneFx field that getFx()
    // fills from the same control, so the two should be renamed together.
    const char* id;
    double minimum, maximum, step;
    int decimals;
    double defaultValue;
    // Null leaves the slider without a tooltip; rows that omit the last value get this.
    const char* tip = nullptr;
};

// Adds the rows from grid row `firstRow` on, texts translated in the card's own context.
template <typename Card, std::size_t N>
void addSceneCardSliderRows(Card* card, const SceneCardSliderRow (&rows)[N], int firstRow)
{
    // The next free row isn't returned, so a caller that adds more controls has to count: four
    // rows from 1 fill 1 to 4, and the next control goes to 5.
    int gridRow = firstRow;
    for (const SceneCardSliderRow& row : rows) {
        // The labels were only marked with QT_TR_NOOP inside the card's constructor, which files
        // them under that class. Looking them up through Card::tr uses the same context; a plain
        // tr() isn't available in this free function.
        const FxFieldRow parts = beginFxFieldRow(card->fieldsGrid, Card::tr(row.label));
        // Stores the slider in the card's member, which getFx() and setFx() later use without a
        // null check. The default shows until setFx() loads an entry.
        row.slider = makeFxSlider(parts.controlParent, row.minimum, row.maximum, row.step,
                                  row.decimals, row.defaultValue);
        if (row.tip)
            row.slider->setToolTip(Card::tr(row.tip));
        finishFxFieldRow(parts, gridRow++, row.slider,
                         addSceneKeyBar(card, QLatin1String(row.id), parts.header));
        // Hooked up last, so setting the default value during creation can't reach the card as a
        // change.
        emitFxChangedOn(card, row.slider, &SliderEdit::valueChanged);
    }
}

// Starts an entry with the parts all cards share. Parameters of other filter types keep the values
// a new SceneFx has, since each getFx() fills in only its own.
SceneFx sceneCardEntry(const SceneFxWidget* card, int type)
{
    SceneFx fx;
    fx.type = type;
    fx.tweenType = card->tweenTypeInStack();
    fx.enabled = card->isEnabledInStack();
    return fx;
}

// The header every scene card loads first: the eye and the tween type.
void loadSceneCardHeader(SceneFxWidget* card, const SceneFx& fx)
{
    // Callers block the card's signals around this. The button's own signals still fire.
    card->visibilityButton->setChecked(fx.enabled);
    card->setTweenTypeInStack(fx.tweenType);
}

} // namespace

// ---- Invert -----------------------------------------------------------------------------------

InvertSceneFxWidget::InvertSceneFxWidget(QWidget* parent)
    : SceneFxWidget(InvertSceneFxWidget::tr("Invert"), parent)
{
    // Restores the earlier blocking state afterwards instead of plainly unblocking, so the code
    // also works when a caller has already blocked the card.
    const bool wasBlocked = blockSignals(true);
    setTweenTypeInStack(0);
    blockSignals(wasBlocked);
    // The type is fixed, so there is nothing for the user to choose here.
    setTweenControlsVisible(false);
}

// Overrides the tween type that the shared helper copied from the card, so the result is 0
// whatever the stack holds.
SceneFx InvertSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxInvert);
    fx.tweenType = 0;
    return fx;
}

// Doesn't use the shared header loader, because that would take over fx.tweenType. An entry that
// comes in with tween type 2 is read back by getFx() with 0.
void InvertSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    setTweenTypeInStack(0);
    blockSignals(wasBlocked);
}

// ---- Grain ------------------------------------------------------------------------------------

GrainSceneFxWidget::GrainSceneFxWidget(QWidget* parent)
    : SceneFxWidget(GrainSceneFxWidget::tr("Grain"), parent)
{
    // The table is needed only during the helper call; what lasts is the slider pointer written
    // through its first column.
    const SceneCardSliderRow rows[] = {
        {strengthSlider, QT_TR_NOOP("Strength"), "grainStrength", 0, 1, 0.01, 1, 0.3},
    };
    addSceneCardSliderRows(this, rows, 1);
}

SceneFx GrainSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxGrain);
    fx.grainStrength = strengthSlider->getValue();
    return fx;
}

// The block covers the card, not its children: the slider still emits valueChanged and its slots
// run, but nothing the card emits in the meantime gets out.
void GrainSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    loadSceneCardHeader(this, fx);
    strengthSlider->setValue(fx.grainStrength);
    blockSignals(wasBlocked);
}

// ---- Noise ------------------------------------------------------------------------------------

NoiseSceneFxWidget::NoiseSceneFxWidget(QWidget* parent)
    : SceneFxWidget(NoiseSceneFxWidget::tr("Noise"), parent)
{
    // Table order is the order on screen, here grid rows 1 to 5. Evolution spans ten full turns
    // each way (3600 / 360), and both it and its speed accept negative values.
    const SceneCardSliderRow rows[] = {
        {strengthSlider, QT_TR_NOOP("Strength"), "noiseStrength", 0, 1, 0.01, 1, 0.4,
         QT_TR_NOOP("How strongly the noise is mixed into the frame.")},
        {sizeSlider, QT_TR_NOOP("Size"), "noiseSize", 2, 64, 0.5, 1, 10,
         QT_TR_NOOP(
             "How large the noise blobs are. Grain is always one pixel; this can be much bigger.")},
        {colorSlider, QT_TR_NOOP("Color"), "noiseColor", 0, 1, 0.01, 1, 0.7,
         QT_TR_NOOP("0 keeps the noise monochrome. 1 gives independent red, green, and blue "
                    "noise.")},
        {evolutionSlider, QT_TR_NOOP("Evolution"), "noiseEvolution", -3600, 3600, 1, 1, 0,
         QT_TR_NOOP("Phase of the noise pattern, in degrees. Leave at 0 for a still pattern.")},
        {evolutionSpeedSlider, QT_TR_NOOP("Evolution Speed"), "noiseEvolutionSpeed", -8, 8, 0.01, 1,
         0, QT_TR_NOOP("How fast the pattern morphs, in cycles per second. 0 stays still.")},
    };
    addSceneCardSliderRows(this, rows, 1);
}

SceneFx NoiseSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxNoise);
    fx.noiseStrength = strengthSlider->getValue();
    fx.noiseSize = sizeSlider->getValue();
    fx.noiseColor = colorSlider->getValue();
    fx.noiseEvolution = evolutionSlider->getValue();
    fx.noiseEvolutionSpeed = evolutionSpeedSlider->getValue();
    return fx;
}

// Mirrors getFx() field by field, so an entry's noise parameters all reach a slider.
void NoiseSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    loadSceneCardHeader(this, fx);
    strengthSlider->setValue(fx.noiseStrength);
    sizeSlider->setValue(fx.noiseSize);
    colorSlider->setValue(fx.noiseColor);
    evolutionSlider->setValue(fx.noiseEvolution);
    evolutionSpeedSlider->setValue(fx.noiseEvolutionSpeed);
    blockSignals(wasBlocked);
}

// ---- Pixelate ---------------------------------------------------------------------------------

PixelateSceneFxWidget::PixelateSceneFxWidget(QWidget* parent)
    : SceneFxWidget(PixelateSceneFxWidget::tr("Pixelate"), parent)
{
    const SceneCardSliderRow rows[] = {
        {blockSizeSlider, QT_TR_NOOP("Block Size"), "pixelSize", 1, 64, 0.5, 1, 6},
    };
    addSceneCardSliderRows(this, rows, 1);
    // The label is empty because the check box carries its own text.
    const FxFieldRow hardAlphaRow = beginFxFieldRow(fieldsGrid, QString());
    hardAlphaCheck = new QCheckBox(tr("Hard Alpha"), hardAlphaRow.controlParent);
    hardAlphaCheck->setToolTip(
        tr("Each block is fully opaque or hidden — no semi-transparent pixels."));
    // Grid row 2, since the single slider above took row 1. Another slider in the table would have
    // to push this number up.
    finishFxFieldRow(
        hardAlphaRow, 2, hardAlphaCheck,
        addSceneKeyBar(this, QStringLiteral("pixelateHardAlpha"), hardAlphaRow.header));
    emitFxChangedOn(this, hardAlphaCheck, &QCheckBox::toggled);
}

SceneFx PixelateSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxPixelate);
    fx.pixelSize = blockSizeSlider->getValue();
    fx.pixelateHardAlpha = hardAlphaCheck->isChecked();
    return fx;
}

// The check box emits toggled when its state changes here; the block on the card keeps that from
// being reported as an edit.
void PixelateSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    loadSceneCardHeader(this, fx);
    blockSizeSlider->setValue(fx.pixelSize);
    hardAlphaCheck->setChecked(fx.pixelateHardAlpha);
    blockSignals(wasBlocked);
}

// ---- Chromatic Aberration ---------------------------------------------------------------------

ChromaSceneFxWidget::ChromaSceneFxWidget(QWidget* parent)
    : SceneFxWidget(ChromaSceneFxWidget::tr("Chromatic Aberration"), parent)
{
    // One row without a tooltip, from 0 to 30 in whole steps, starting at 5.
    const SceneCardSliderRow rows[] = {
        {amountSlider, QT_TR_NOOP("Amount"), "chromaAmount", 0, 30, 1, 1, 5},
    };
    addSceneCardSliderRows(this, rows, 1);
}

SceneFx ChromaSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxChromaticAberration);
    fx.chromaAmount = amountSlider->getValue();
    return fx;
}

void ChromaSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    loadSceneCardHeader(this, fx);
    amountSlider->setValue(fx.chromaAmount);
    blockSignals(wasBlocked);
}

// ---- Old TV -----------------------------------------------------------------------------------

CrtSceneFxWidget::CrtSceneFxWidget(QWidget* parent)
    : SceneFxWidget(CrtSceneFxWidget::tr("Old TV"), parent)
{
    // These four take grid rows 1 to 4. The strength slider is left out because the colour row has
    // to come between.
    const SceneCardSliderRow rows[] = {
        {scanlinesSlider, QT_TR_NOOP("Scanlines"), "crtScanlines", 0, 1, 0.01, 1, 0.2,
         QT_TR_NOOP("How dark the horizontal TV lines are.")},
        {lineSpacingSlider, QT_TR_NOOP("Line spacing"), "crtLineSpacing", 1, 32, 0.5, 1, 3,
         QT_TR_NOOP("Distance between scanlines, in pixels.")},
        {curvatureSlider, QT_TR_NOOP("Curvature"), "crtCurvature", 0, 0.4, 0.005, 3, 0.06,
         QT_TR_NOOP("How much the picture bows like an old CRT tube.")},
        {rgbFringeSlider, QT_TR_NOOP("RGB fringe"), "crtRgbFringe", 0, 20, 0.5, 1, 1,
         QT_TR_NOOP("How far red and blue shift apart, in pixels.")},
    };
    addSceneCardSliderRows(this, rows, 1);

    const FxFieldRow lineColorRow = beginFxFieldRow(fieldsGrid, tr("Line color"));
    lineColorButton = new QPushButton(lineColorRow.controlParent);
    lineColorButton->setFixedSize(52, 30);
    lineColorButton->setProperty("swatchButton", true);
    lineColorButton->setToolTip(tr("Color mixed into the dark scanlines."));
    // Works before any entry is loaded: lineColor is initialised to black with the members, so the
    // swatch starts out black.
    updateLineColorButton();
    finishFxFieldRow(lineColorRow, 5, lineColorButton,
                     addSceneKeyBar(this, QStringLiteral("crtLineColor"), lineColorRow.header));

    // A second table with one row, placed at 6 because the colour button occupies 5.
    const SceneCardSliderRow strengthRow[] = {
        {strengthSlider, QT_TR_NOOP("Effect strength"), "crtStrength", 0, 1, 0.01, 1, 1,
         QT_TR_NOOP("How strongly the CRT look is mixed over the original frame.")},
    };
    addSceneCardSliderRows(this, strengthRow, 6);

    // The callback configures the popup when it is built, so these settings and the connection are
    // made there and not on each click.
    picker.setUp(this, [this](ColorPickerPopup* popup) {
        // The card stores a single QColor, so the paint modes, gradients and textures that it
        // couldn't keep are switched off.
        ColorPickerPopup::UiSections noSections;
        noSections.showPaintModes = false;
        noSections.allowGradient = false;
        noSections.allowTexture = false;
        noSections.showGradientAngle = false;
        popup->setUiSections(noSections);
        // The line colour is a plain keyed value: a project swatch gives its colour, unlinked.
        popup->setLinkedColorTarget(ColorPickerPopup::NoLinkTarget);
        connect(popup, &ColorPickerPopup::primaryColorChanged, this,
                [this, popup](const QColor& picked) {
                    lineColor = picked;
                    // The line colour is kept opaque: a pick of (255, 0, 0, 128) is stored as
                    // (255, 0, 0, 255). setFx() applies the same rule.
                    lineColor.setAlpha(255);
                    updateLineColorButton();
                    // Tells listeners whether the pick is part of a drag still going on in the
                    // popup.
                    emit changed(popup->editDragActive());
                });
    });
    connect(lineColorButton, &QPushButton::clicked, this, [this] {
        // Wraps the current colour as a solid paint before opening, so the picker starts from what
        // the button shows and not from its previous state.
        FillPaintData paint;
        paint.mode = FillPaintSolid;
        paint.gradient = GradientData::solid(lineColor);
        popup()->setFillPaint(paint);
        // The button is 30 pixels high, so the popup opens 34 pixels below its top edge, leaving a
        // gap of 4.
        popup()->openAt(lineColorButton->mapToGlobal(QPoint(0, lineColorButton->height() + 4)));
    });
}

// The button doesn't follow lineColor by itself, so this has to be called after each change to it,
// and only once the button exists.
void CrtSceneFxWidget::updateLineColorButton()
{
    showFxSolidColorOnButton(lineColorButton, lineColor);
}

SceneFx CrtSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxOldTv);
    fx.crtScanlines = scanlinesSlider->getValue();
    fx.crtLineSpacing = lineSpacingSlider->getValue();
    fx.crtCurvature = curvatureSlider->getValue();
    fx.crtRgbFringe = rgbFringeSlider->getValue();
    // Comes from the member that setFx() filled, not from a widget; leaving it out would reset the
    // phase on every edit.
    fx.crtPhase = phase;
    fx.crtLineColor = lineColor;
    fx.crtStrength = strengthSlider->getValue();
    return fx;
}

void CrtSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    loadSceneCardHeader(this, fx);
    scanlinesSlider->setValue(fx.crtScanlines);
    lineSpacingSlider->setValue(fx.crtLineSpacing);
    curvatureSlider->setValue(fx.crtCurvature);
    rgbFringeSlider->setValue(fx.crtRgbFringe);
    phase = fx.crtPhase;
    lineColor = fx.crtLineColor;
    // The entry's own alpha is dropped, so one loaded with alpha 100 comes back from getFx() with
    // 255.
    lineColor.setAlpha(255);
    updateLineColorButton();
    strengthSlider->setValue(fx.crtStrength);
    blockSignals(wasBlocked);
}

// ---- VHS --------------------------------------------------------------------------------------

VhsSceneFxWidget::VhsSceneFxWidget(QWidget* parent)
    : SceneFxWidget(VhsSceneFxWidget::tr("VHS"), parent)
{
    // Nine rows, grid rows 1 to 9. Band is shown without decimals and can't go below 8, while
    // Speed also runs negative, from -8 to 8.
    const SceneCardSliderRow rows[] = {
        {trackingSlider, QT_TR_NOOP("Tracking"), "vhsTracking", 0, 80, 1, 1, 14,
         QT_TR_NOOP("How solid the rolling snow bar is. Higher values fill it with static.")},
        {bandSlider, QT_TR_NOOP("Band"), "vhsBand", 8, 400, 1, 0, 120,
         QT_TR_NOOP("Height of the snow bar and of each staggered section, in pixels.")},
        {staggerSlider, QT_TR_NOOP("Stagger"), "vhsStagger", 0, 80, 1, 1, 14,
         QT_TR_NOOP("How far each horizontal section slips sideways. Zero keeps the sections "
                    "aligned.")},
        {chromaSlider, QT_TR_NOOP("Chroma"), "vhsChroma", 0, 30, 0.5, 1, 4,
         QT_TR_NOOP("How far the color smears sideways, in pixels.")},
        {noiseSlider, QT_TR_NOOP("Noise"), "vhsNoise", 0, 1, 0.01, 2, 0.22,
         QT_TR_NOOP("Fine grain of the tape.")},
        {dropoutsSlider, QT_TR_NOOP("Dropouts"), "vhsDropouts", 0, 1, 0.01, 2, 0.55,
         QT_TR_NOOP("Thin white (occasionally dark) lines across the full width. They pop on "
                    "and off.")},
        {fadeSlider, QT_TR_NOOP("Fade"), "vhsFade", 0, 1, 0.01, 2, 0.45,
         QT_TR_NOOP("Washes the picture toward a faded magenta cast.")},
        {speedSlider, QT_TR_NOOP("Speed"), "vhsSpeed", -8, 8, 0.05, 2, 1,
         QT_TR_NOOP("How fast the tracking crawls. Zero holds the tears still.")},
        {strengthSlider, QT_TR_NOOP("Strength"), "vhsStrength", 0, 1, 0.01, 2, 1,
         QT_TR_NOOP("How strongly the VHS look is mixed over the frame.")},
    };
    addSceneCardSliderRows(this, rows, 1);
}

SceneFx VhsSceneFxWidget::getFx() const
{
    SceneFx fx = sceneCardEntry(this, SceneFxVhs);
    fx.vhsTracking = trackingSlider->getValue();
    fx.vhsBand = bandSlider->getValue();
    fx.vhsStagger = staggerSlider->getValue();
    fx.vhsChroma = chromaSlider->getValue();
    fx.vhsNoise = noiseSlider->getValue();
    fx.vhsDropouts = dropoutsSlider->getValue();
    fx.vhsFade = fadeSlider->getValue();
    fx.vhsSpeed = speedSlider->getValue();
    fx.vhsStrength = strengthSlider->getValue();
    return fx;
}

// Each slider set here can trigger the card's change handling, so without the block one load could
// be announced up to nine times, with the later sliders still holding old values.
void VhsSceneFxWidget::setFx(const SceneFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    loadSceneCardHeader(this, fx);
    trackingSlider->setValue(fx.vhsTracking);
    bandSlider->setValue(fx.vhsBand);
    staggerSlider->setValue(fx.vhsStagger);
    chromaSlider->setValue(fx.vhsChroma);
    noiseSlider->setValue(fx.vhsNoise);
    dropoutsSlider->setValue(fx.vhsDropouts);
    fadeSlider->setValue(fx.vhsFade);
    speedSlider->setValue(fx.vhsSpeed);
    strengthSlider->setValue(fx.vhsStrength);
    blockSignals(wasBlocked);
}
