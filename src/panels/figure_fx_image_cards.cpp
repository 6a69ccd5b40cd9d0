/*
 * Builds the cards for chroma key, directional blur, light highlight, turbulent displace, wave and
 * pixelate, and converts between their controls and a FigureFx value. As an edit arrives, a card
 * emits changed(); getFx then assembles a new entry from the controls, and setFx loads one with
 * the card's signals blocked. Cards with many similar sliders build them from a local table whose
 * rows refer to the card's pointer members, so one loop creates, places and connects them. Chroma
 * Key differs in that its colour lives in a member and is edited through a popup, and Light
 * Highlight also keeps two values in hidden sliders.
 */
#include "panels/figure_fx_image_cards.h"

#include "model/fill_paint_data.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_card_controls.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

// Starts from a new FigureFx, so fields that the calling card does not write keep their defaults,
// whatever the entry last given to setFx contained.
FigureFx imageCardEntry(int type, bool enabled)
{
    FigureFx fx;
    fx.type = type;
    fx.enabled = enabled;
    return fx;
}

// The paint the solid-colour picker is handed: a solid fill of the colour, no texture.
FillPaintData solidFillPaintOf(const QColor& color)
{
    // The popup takes a full fill paint, so the single key colour is wrapped in one. The mode and
    // the gradient both have to say solid for the two to agree.
    FillPaintData paint;
    paint.mode = FillPaintSolid;
    paint.gradient = GradientData::solid(color);
    return paint;
}

// The key colour is one plain colour: no paint modes, gradient, texture or angle.
ColorPickerPopup::UiSections solidOnlySections()
{
    // Each switch turns off one part of the popup that could produce something other than a plain
    // colour, which chromaKeyColor could not hold.
    ColorPickerPopup::UiSections sections;
    sections.showPaintModes = false;
    sections.allowGradient = false;
    sections.allowTexture = false;
    sections.showGradientAngle = false;
    return sections;
}

// Takes the colour by value, so the caller's copy keeps its alpha. A colour with alpha 128 comes
// back with the same red, green and blue and alpha 255. Both the popup handler and setFx use it,
// so neither can leave a translucent key colour in the card.
QColor opaqueColor(QColor color)
{
    color.setAlpha(255);
    return color;
}

} // namespace

// ---- Chroma Key -------------------------------------------------------------------------------

ChromaKeyFxWidget::ChromaKeyFxWidget(QWidget* parent)
    : FxWidget(ChromaKeyFxWidget::tr("Chroma Key"), parent)
{
    const FxFieldRow keyColorRow = beginFxFieldRow(fieldsGrid, tr("Key Color"));
    // finishFxFieldRow takes one control, so the colour button and the eyedropper share this host
    // widget. Its layout has no margins, so the pair lines up with the other rows.
    auto* colorRow = new QWidget(keyColorRow.controlParent);
    auto* colorLayout = new QHBoxLayout(colorRow);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->setSpacing(4);
    colorButton = new QPushButton(colorRow);
    // The button is painted from keyColor, which must already have its starting value here.
    initColorButton(colorButton, GradientData::solid(keyColor));
    eyeDropperButton = new QToolButton(colorRow);
    eyeDropperButton->setAutoRaise(false);
    // Loading the icon parses its file: every Chroma Key card shares one.
    static const QIcon* const eyeDropperIcon = new QIcon(ColorPickerPopup::eyeDropperIcon());
    // Copying a QIcon shares its data, so each card's button uses the one loaded icon at little
    // cost.
    eyeDropperButton->setIcon(*eyeDropperIcon);
    eyeDropperButton->setIconSize(QSize(14, 14));
    eyeDropperButton->setFixedSize(22, 22);
    eyeDropperButton->setToolTip(tr("Pick key color from the viewer or UI."));
    eyeDropperButton->setAccessibleName(tr("Eyedropper"));
    eyeDropperButton->setProperty("NoPadding", true);
    colorLayout->addWidget(colorButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    colorLayout->addWidget(eyeDropperButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch takes up the spare width, which keeps both buttons together at the left.
    colorLayout->addStretch();
    finishFxFieldRow(keyColorRow, 0, colorRow,
                     addLayerKeyBar(this, QStringLiteral("chromaKeyColor"), keyColorRow.header));

    toleranceSlider = addFxSliderRow(this, 1, tr("Tolerance"), QStringLiteral("chromaKeyTolerance"),
                                     0.0, 1.0, 0.01, 1, 0.25);
    softnessSlider = addFxSliderRow(this, 2, tr("Softness"), QStringLiteral("chromaKeySoftness"),
                                    0.0, 1.0, 0.01, 1, 0.08);

    // The callback prepares the popup that both buttons use. It sets the limits and the connection
    // in one place, so a colour reaches the card in the same way whichever button was clicked.
    picker.setUp(this, [this](ColorPickerPopup* popup) {
        popup->setUiSections(solidOnlySections());
        // The key colour is stored as a plain colour with no link field beside it, so the popup
        // must not offer a link.
        popup->setLinkedColorTarget(ColorPickerPopup::NoLinkTarget);
        // The card is the context object of this connection, so the handler is dropped when the
        // card is destroyed.
        connect(popup, &ColorPickerPopup::primaryColorChanged, this,
                [this, popup](const QColor& picked) {
                    // The member is updated before changed() is emitted, because a listener that
                    // calls getFx reads keyColor. In the other order it would receive the previous
                    // colour.
                    keyColor = opaqueColor(picked);
                    showFxSolidColorOnButton(colorButton, keyColor);
                    // Passes on whether the user is still dragging in the popup, so listeners can
                    // tell a passing value from a settled one.
                    emit changed(popup->editDragActive());
                });
    });

    connect(colorButton, &QPushButton::clicked, this, [this] {
        // The popup is loaded at every opening. setFx changes keyColor without telling the popup,
        // which would otherwise still show an older colour.
        popup()->setFillPaint(solidFillPaintOf(keyColor));
        // The popup is placed in screen coordinates, 4 pixels below the button's bottom left
        // corner. For a button 22 pixels high, the local point (0, 26) is the one converted.
        popup()->openAt(colorButton->mapToGlobal(QPoint(0, colorButton->height() + 4)));
    });
    // The picked colour comes back through primaryColorChanged, as a colour chosen in the popup.
    connect(eyeDropperButton, &QToolButton::clicked, this, [this] {
        // Loads the current key colour first, as for the colour button, so the popup starts from
        // the card's state here too.
        popup()->setFillPaint(solidFillPaintOf(keyColor));
        popup()->startStandaloneEyeDropper();
    });
    emitFxChangedOn(this, toleranceSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, softnessSlider, &SliderEdit::valueChanged);
}

FigureFx ChromaKeyFxWidget::getFx() const
{
    FigureFx fx = imageCardEntry(FigureFxChromaKey, isEnabledInStack());
    // Comes from the member, since the button only displays the colour.
    fx.chromaKeyColor = keyColor;
    fx.chromaKeyTolerance = toleranceSlider->getValue();
    fx.chromaKeySoftness = softnessSlider->getValue();
    return fx;
}

void ChromaKeyFxWidget::setFx(const FigureFx& fx)
{
    // Stops the card's changed() while the sliders are set. Their own signals still fire, but the
    // card does not pass them on.
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    // The alpha of the incoming colour is dropped, so an entry with a translucent key colour comes
    // back opaque from getFx.
    keyColor = opaqueColor(fx.chromaKeyColor);
    // The button does not follow the member by itself and has to be repainted after each change to
    // keyColor.
    showFxSolidColorOnButton(colorButton, keyColor);
    toleranceSlider->setValue(fx.chromaKeyTolerance);
    softnessSlider->setValue(fx.chromaKeySoftness);
    blockSignals(wasBlocked);
}

// ---- Directional Blur -------------------------------------------------------------------------

DirectionalBlurFxWidget::DirectionalBlurFxWidget(QWidget* parent)
    : FxWidget(DirectionalBlurFxWidget::tr("Directional Blur"), parent)
{
    // This card uses the motionBlur fields, with their own length and angle. They are separate
    // from the blurRadius and blurAngle that the Blur card writes in its directional mode.
    lengthSlider = addFxSliderRow(this, 0, tr("Length"), QStringLiteral("motionBlurLength"), 0.0,
                                  200.0, 1.0, 1, 30.0);
    const FxFieldRow angleRow = beginFxFieldRow(fieldsGrid, tr("Angle"));
    // The wheel starts at 180 degrees here, while the Blur card's angle starts at 0.
    angleWheel = makeFxAngleWheel(angleRow.controlParent, 180.0);
    finishFxFieldRow(angleRow, 1, angleWheel,
                     addLayerKeyBar(this, QStringLiteral("motionBlurAngle"), angleRow.header));
    emitFxChangedOn(this, lengthSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, angleWheel, &AngleWheelWidget::angleChanged);
}

FigureFx DirectionalBlurFxWidget::getFx() const
{
    // The type separates this entry from a Blur entry whose blurDirectional flag is set.
    FigureFx fx = imageCardEntry(FigureFxDirectionalBlur, isEnabledInStack());
    fx.motionBlurLength = lengthSlider->getValue();
    fx.motionBlurAngle = angleWheel->angle();
    return fx;
}

void DirectionalBlurFxWidget::setFx(const FigureFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    lengthSlider->setValue(fx.motionBlurLength);
    // The wheel's angleChanged signal is connected to the card, so this line also relies on the
    // block above.
    angleWheel->setAngle(fx.motionBlurAngle);
    blockSignals(wasBlocked);
}

// ---- Light Highlight --------------------------------------------------------------------------

LightHighlightFxWidget::LightHighlightFxWidget(QWidget* parent)
    : FxWidget(LightHighlightFxWidget::tr("Light Highlight"), parent)
{
    addFxLinkedColorRow(this, color, FxColorSlotLight, QColor(Qt::white), 0, tr("Color"),
                        QStringLiteral("lightColor"));

    const FxFieldRow positionRow = beginFxFieldRow(fieldsGrid, tr("Position"));
    positionPad = new XYPadWidget(positionRow.controlParent);
    // Both axes run from -1.5 to 1.5, with 0 in the middle. The start at (-0.6, -0.5) is therefore
    // off centre on both.
    positionPad->setRangeX(-1.5, 1.5);
    positionPad->setRangeY(-1.5, 1.5);
    positionPad->setDefaultValue(-0.6, -0.5);
    // The default and the current value are set separately, and both must name the same point for
    // a new card to start at its default.
    positionPad->setValue(-0.6, -0.5);
    // The pad edits two values at once, and its row has no key bar.
    finishFxFieldRow(positionRow, 1, positionPad, nullptr);

    struct Row
    {
        // A reference to the card's pointer member, so that assigning row.slider in the loop fills
        // in the member itself. This works on a const Row because const applies to the reference,
        // not to the pointer it refers to.
        SliderEdit*& slider;
        // Holds the untranslated text. QT_TR_NOOP in the table marks it for the translation tools,
        // and tr() in the loop looks it up when the card is built.
        const char* label;
        const char* id;
        double minimum, maximum, defaultValue;
    };
    // The order of the table is the order on the card. Each id has to match the property it edits,
    // which is not always its label: Rim Width edits lightBevelRadius.
    const Row rows[] = {
        {heightSlider, QT_TR_NOOP("Height"), "lightHeight", 0.1, 5.0, 0.85},
        {intensitySlider, QT_TR_NOOP("Intensity"), "lightIntensity", 0.0, 3.0, 3.0},
        {rimWidthSlider, QT_TR_NOOP("Rim Width"), "lightBevelRadius", 0.5, 16.0, 3.0},
        {coverageSlider, QT_TR_NOOP("Coverage"), "lightCoverage", 0.0, 1.0, 0.1},
        {influenceSlider, QT_TR_NOOP("Influence"), "lightColorInfluence", 0.0, 1.0, 0.0},
    };
    // Rows 0 and 1 hold the colour and the position, so the five sliders take grid rows 2 to 6.
    int gridRow = 2;
    for (const Row& row : rows) {
        row.slider = addFxSliderRow(this, gridRow++, tr(row.label), QLatin1String(row.id),
                                    row.minimum, row.maximum, 0.01, 1, row.defaultValue);
        // Must come after the assignment above, since the member is null until then.
        emitFxChangedOn(this, row.slider, &SliderEdit::valueChanged);
    }
    // Ambient and specular strength have no visible row. Their hidden sliders carry the values
    // from setFx to getFx; without them, loading an entry and reading it back would replace both
    // with defaults.
    ambientSlider = makeFxSlider(this, 0.0, 1.0, 0.01, 1, 0.08);
    ambientSlider->hide();
    specularSlider = makeFxSlider(this, 0.0, 1.0, 0.01, 1, 0.55);
    specularSlider->hide();
    // The hidden sliders are connected as well, so a value set on one of them by code is announced
    // like any other edit.
    emitFxChangedOn(this, ambientSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, specularSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, positionPad, &XYPadWidget::valueChanged);
}

FigureFx LightHighlightFxWidget::getFx() const
{
    FigureFx fx = imageCardEntry(FigureFxLightHighlight, isEnabledInStack());
    // The three colour fields are written together so that they agree. The plain colour is derived
    // from the linked one.
    fx.lightColorLink = color.link;
    fx.lightGradient = color.paint;
    fx.lightColor = fxLinkedColorPlain(color);
    fx.lightPosX = positionPad->x();
    fx.lightPosY = positionPad->y();
    fx.lightHeight = heightSlider->getValue();
    fx.lightIntensity = intensitySlider->getValue();
    fx.ambientStrength = ambientSlider->getValue();
    fx.specularStrength = specularSlider->getValue();
    // Rim Width on the card, lightBevelRadius in the entry.
    fx.lightBevelRadius = rimWidthSlider->getValue();
    fx.lightCoverage = coverageSlider->getValue();
    fx.lightColorInfluence = influenceSlider->getValue();
    return fx;
}

void LightHighlightFxWidget::setFx(const FigureFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    loadFxLinkedColor(color, fx.lightColorLink, fx.lightGradient, fx.lightColor);
    positionPad->setValue(fx.lightPosX, fx.lightPosY);
    heightSlider->setValue(fx.lightHeight);
    intensitySlider->setValue(fx.lightIntensity);
    // Loads the two hidden sliders. Leaving them out would make getFx return the values of the
    // previously loaded entry.
    ambientSlider->setValue(fx.ambientStrength);
    specularSlider->setValue(fx.specularStrength);
    rimWidthSlider->setValue(fx.lightBevelRadius);
    coverageSlider->setValue(fx.lightCoverage);
    influenceSlider->setValue(fx.lightColorInfluence);
    blockSignals(wasBlocked);
}

// ---- Turbulent Displace -----------------------------------------------------------------------

TurbulentDisplaceFxWidget::TurbulentDisplaceFxWidget(QWidget* parent)
    : FxWidget(TurbulentDisplaceFxWidget::tr("Turbulent Displace"), parent)
{
    const FxFieldRow typeRow = beginFxFieldRow(fieldsGrid, tr("Displacement"));
    // The numbers 0 to 4 are what turbType stores, so they must stay with their meanings even if
    // the list is reordered.
    typeCombo = makeFxDataCombo(typeRow.controlParent, {{tr("Turbulent"), 0},
                                                        {tr("Horizontal"), 1},
                                                        {tr("Vertical"), 2},
                                                        {tr("Twist"), 3},
                                                        {tr("Bulge"), 4}});
    finishFxFieldRow(typeRow, 0, typeCombo, nullptr);
    emitFxChangedOn(this, typeCombo, &QComboBox::currentIndexChanged);

    // Like the table of the Light Highlight card, but with a step for each row and a flag for
    // sliders that hold whole numbers.
    struct Row
    {
        SliderEdit*& slider;
        const char* label;
        const char* id;
        double minimum, maximum, step, defaultValue;
        // Chooses the maker function. makeFxIntSlider takes no step, so the step column has no
        // effect in rows where this is true.
        bool integer;
    };
    // Size starts at 4 and Complexity at 1, so neither slider offers zero. Offsets and speeds are
    // symmetric around 0, their default, which means no shift and no movement until the user sets
    // one.
    const Row rows[] = {
        {amountSlider, QT_TR_NOOP("Amount"), "turbAmount", 0, 400, 1, 50, false},
        {sizeSlider, QT_TR_NOOP("Size"), "turbSize", 4, 400, 1, 80, false},
        {offsetXSlider, QT_TR_NOOP("Offset X"), "turbOffsetX", -400, 400, 1, 0, false},
        {offsetYSlider, QT_TR_NOOP("Offset Y"), "turbOffsetY", -400, 400, 1, 0, false},
        {speedXSlider, QT_TR_NOOP("Speed X"), "turbSpeedX", -400, 400, 1, 0, false},
        {speedYSlider, QT_TR_NOOP("Speed Y"), "turbSpeedY", -400, 400, 1, 0, false},
        {complexitySlider, QT_TR_NOOP("Complexity"), "turbComplexity", 1, 6, 1, 3, true},
        {evolutionSlider, QT_TR_NOOP("Evolution"), "turbEvolution", -3600, 3600, 1, 0, false},
        {evolutionSpeedSlider, QT_TR_NOOP("Evolution Speed"), "turbEvolutionSpeed", -8, 8, 0.01, 0,
         false},
        {seedSlider, QT_TR_NOOP("Seed"), "turbSeed", 0, 9999, 1, 0, true},
    };
    // Row 0 holds the displacement type. The ten sliders take rows 1 to 10, which leaves gridRow
    // at 11 for Pin Edges below the loop.
    int gridRow = 1;
    for (const Row& row : rows) {
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr(row.label));
        QWidget* host = parts.controlParent;
        // Both makers get the row's own parent, and the result goes through the reference into the
        // card's member, where getFx and setFx find it.
        row.slider = row.integer ? makeFxIntSlider(host, row.minimum, row.maximum, row.defaultValue)
                                 : makeFxSlider(host, row.minimum, row.maximum, row.step, 1,
                                                row.defaultValue);
        finishFxFieldRow(parts, gridRow++, row.slider,
                         addLayerKeyBar(this, QLatin1String(row.id), parts.header));
        emitFxChangedOn(this, row.slider, &SliderEdit::valueChanged);
    }

    const FxFieldRow pinEdgesRow = beginFxFieldRow(fieldsGrid, QString());
    pinEdgesCheck = new QCheckBox(tr("Pin Edges"), pinEdgesRow.controlParent);
    // Set before the connection below, so the starting state is not announced as an edit.
    pinEdgesCheck->setChecked(true);
    // Uses the row number left over from the loop, so a slider added to the table moves this row
    // down without further changes.
    finishFxFieldRow(pinEdgesRow, gridRow, pinEdgesCheck,
                     addLayerKeyBar(this, QStringLiteral("turbPinEdges"), pinEdgesRow.header));
    emitFxChangedOn(this, pinEdgesCheck, &QCheckBox::toggled);
}

FigureFx TurbulentDisplaceFxWidget::getFx() const
{
    FigureFx fx = imageCardEntry(FigureFxTurbulentDisplace, isEnabledInStack());
    // Stores the number attached to the chosen item, not its position in the list.
    fx.turbType = fxComboData(typeCombo);
    fx.turbAmount = amountSlider->getValue();
    fx.turbSize = sizeSlider->getValue();
    fx.turbOffsetX = offsetXSlider->getValue();
    fx.turbOffsetY = offsetYSlider->getValue();
    fx.turbSpeedX = speedXSlider->getValue();
    fx.turbSpeedY = speedYSlider->getValue();
    fx.turbComplexity = complexitySlider->getValue();
    fx.turbEvolution = evolutionSlider->getValue();
    fx.turbEvolutionSpeed = evolutionSpeedSlider->getValue();
    fx.turbPinEdges = pinEdgesCheck->isChecked();
    // The slider returns a double and the seed is an int. Rounding matters because a plain cast
    // cuts off the fraction: 41.9999 would become 41, while lround gives 42.
    fx.turbSeed = static_cast<int>(std::lround(seedSlider->getValue()));
    return fx;
}

void TurbulentDisplaceFxWidget::setFx(const FigureFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    // Finds the item by its stored number, the counterpart of fxComboData in getFx.
    selectFxComboData(typeCombo, fx.turbType);
    amountSlider->setValue(fx.turbAmount);
    sizeSlider->setValue(fx.turbSize);
    offsetXSlider->setValue(fx.turbOffsetX);
    offsetYSlider->setValue(fx.turbOffsetY);
    speedXSlider->setValue(fx.turbSpeedX);
    speedYSlider->setValue(fx.turbSpeedY);
    complexitySlider->setValue(fx.turbComplexity);
    evolutionSlider->setValue(fx.turbEvolution);
    evolutionSpeedSlider->setValue(fx.turbEvolutionSpeed);
    pinEdgesCheck->setChecked(fx.turbPinEdges);
    // The int seed converts to double exactly, so getFx rounds it back to the same number.
    seedSlider->setValue(fx.turbSeed);
    blockSignals(wasBlocked);
}

// ---- Wave -------------------------------------------------------------------------------------

WaveFxWidget::WaveFxWidget(QWidget* parent) : FxWidget(WaveFxWidget::tr("Wave"), parent)
{
    // This table adds a tooltip for each slider, and has no whole-number flag because all four
    // sliders are made by makeFxSlider.
    struct Row
    {
        SliderEdit*& slider;
        const char* label;
        const char* id;
        double minimum, maximum, step, defaultValue;
        const char* tip;
    };
    // Width starts at 8, so the distance between crests cannot be set to zero with the slider.
    // Phase covers 3600 degrees either way, which is ten full cycles. A Speed of 0.5 cycles per
    // second takes two seconds for one cycle.
    const Row rows[] = {
        {heightSlider, QT_TR_NOOP("Height"), "waveHeight", -400, 400, 1, 30,
         QT_TR_NOOP("Peak shift off the wave, in pixels. Negative flips the hump.")},
        {widthSlider, QT_TR_NOOP("Width"), "waveWidth", 8, 800, 1, 90,
         QT_TR_NOOP("Distance from one crest to the next, in pixels.")},
        {phaseSlider, QT_TR_NOOP("Phase"), "wavePhase", -3600, 3600, 1, 0,
         QT_TR_NOOP("Slides the wave along its length, in degrees.")},
        {speedSlider, QT_TR_NOOP("Speed"), "waveSpeed", -8, 8, 0.01, 0,
         QT_TR_NOOP("How fast the wave travels, in cycles per second.")},
    };
    // The table fills grid rows 0 to 3, and the angle row below takes the next one, 4.
    int gridRow = 0;
    for (const Row& row : rows) {
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr(row.label));
        row.slider = makeFxSlider(parts.controlParent, row.minimum, row.maximum, row.step, 1,
                                  row.defaultValue);
        // The tip is stored untranslated like the label, so it goes through tr() here.
        row.slider->setToolTip(tr(row.tip));
        finishFxFieldRow(parts, gridRow++, row.slider,
                         addLayerKeyBar(this, QLatin1String(row.id), parts.header));
        emitFxChangedOn(this, row.slider, &SliderEdit::valueChanged);
    }
    // The angle is built outside the loop because it uses a wheel, and the table's reference can
    // only bind to a SliderEdit pointer.
    const FxFieldRow angleRow = beginFxFieldRow(fieldsGrid, tr("Angle"));
    angleWheel = makeFxAngleWheel(angleRow.controlParent, 0.0);
    // The degree sign is not ASCII. tr() reads its source text as UTF-8, so the file has to stay
    // in that encoding.
    angleWheel->setToolTip(tr("Direction the wave travels. 0° ripples the figure up and down."));
    finishFxFieldRow(angleRow, gridRow, angleWheel,
                     addLayerKeyBar(this, QStringLiteral("waveAngle"), angleRow.header));
    emitFxChangedOn(this, angleWheel, &AngleWheelWidget::angleChanged);
}

FigureFx WaveFxWidget::getFx() const
{
    FigureFx fx = imageCardEntry(FigureFxWave, isEnabledInStack());
    fx.waveHeight = heightSlider->getValue();
    fx.waveWidth = widthSlider->getValue();
    fx.wavePhase = phaseSlider->getValue();
    fx.waveSpeed = speedSlider->getValue();
    // The angle is read through angle(), as the wheel is not a SliderEdit.
    fx.waveAngle = angleWheel->angle();
    return fx;
}

void WaveFxWidget::setFx(const FigureFx& fx)
{
    // The wheel and the sliders all report through the card, so one block covers the five values
    // below.
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    heightSlider->setValue(fx.waveHeight);
    widthSlider->setValue(fx.waveWidth);
    phaseSlider->setValue(fx.wavePhase);
    speedSlider->setValue(fx.waveSpeed);
    angleWheel->setAngle(fx.waveAngle);
    blockSignals(wasBlocked);
}

// ---- Pixelate ---------------------------------------------------------------------------------

PixelateFxWidget::PixelateFxWidget(QWidget* parent)
    : FxWidget(PixelateFxWidget::tr("Pixelate"), parent)
{
    // The block size goes from 1 to 64 in steps of 0.5, so fractional sizes such as 6.5 are
    // possible and zero is not offered.
    blockSizeSlider = addFxSliderRow(this, 0, tr("Block Size"), QStringLiteral("pixelateSize"), 1.0,
                                     64.0, 0.5, 1, 6.0);
    // No label is given, since the check box shows its own text.
    const FxFieldRow hardAlphaRow = beginFxFieldRow(fieldsGrid, QString());
    hardAlphaCheck = new QCheckBox(tr("Hard Alpha"), hardAlphaRow.controlParent);
    hardAlphaCheck->setToolTip(
        tr("Each block is fully opaque or hidden — no semi-transparent pixels."));
    // The id names the key bar of this on or off value, separate from the one for pixelateSize.
    finishFxFieldRow(
        hardAlphaRow, 1, hardAlphaCheck,
        addLayerKeyBar(this, QStringLiteral("pixelateHardAlpha"), hardAlphaRow.header));
    emitFxChangedOn(this, blockSizeSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, hardAlphaCheck, &QCheckBox::toggled);
}

FigureFx PixelateFxWidget::getFx() const
{
    FigureFx fx = imageCardEntry(FigureFxPixelate, isEnabledInStack());
    fx.pixelateSize = blockSizeSlider->getValue();
    // The box alone decides this flag. It does not depend on the block size.
    fx.pixelateHardAlpha = hardAlphaCheck->isChecked();
    return fx;
}

void PixelateFxWidget::setFx(const FigureFx& fx)
{
    // Without this block, setting the block size would emit changed() while the check box still
    // held the previous entry's state, and a listener calling getFx would read a mixture of both.
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    blockSizeSlider->setValue(fx.pixelateSize);
    hardAlphaCheck->setChecked(fx.pixelateHardAlpha);
    blockSignals(wasBlocked);
}
