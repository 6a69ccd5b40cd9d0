/*
 * Builds the cards that edit the blur, glow, bloom, outline, shadow and colorize effects, and
 * converts between their controls and a FigureFx value. A card's constructor lays out the rows and
 * connects the controls so that an edit makes the card emit changed(). getFx then reads the
 * controls into a new entry, and setFx loads an entry into the controls while the card's own
 * signals are blocked, so loading is not taken for an edit. The controls hold the state between
 * the two calls, apart from the linked colour, which the card keeps as a value. The string ids
 * given to the rows name their key bars and must stay in step with any lookup by name.
 */
#include "panels/figure_fx_basic_cards.h"

#include "panels/fx_card_controls.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The entry a card hands back starts from the defaults of its type, with the eye's state.
FigureFx basicCardEntry(int type, bool enabled)
{
    // Only the type and the eye's state are set here. Each getFx then fills in the fields its card
    // has controls for, and fields of other effects keep the values a new FigureFx has. An entry
    // that passes through setFx and getFx therefore does not bring such foreign values back.
    FigureFx fx;
    fx.type = type;
    fx.enabled = enabled;
    return fx;
}

// Writes the three fields of one colour together, so that the link, the paint and the plain colour
// in an entry describe the same choice. The arguments after the source are all outputs, in the
// order link, gradient, plain colour.
void writeBasicCardColor(const FxLinkedColor& color, ColorLink& link, GradientData& paint,
                         QColor& plain)
{
    // The plain colour is worked out from the whole linked colour, not copied from a field, so
    // code that reads only the QColor field still gets a usable value.
    link = color.link;
    paint = color.paint;
    plain = fxLinkedColorPlain(color);
}

// The icon of a blur mode (0 Gaussian, 1 directional, 2 radial, 3 spin). Loading an icon parses
// its file: every Blur card shares the four (never freed, so that none outlives the application
// at exit).
QIcon blurModeIcon(int mode)
{
    // The array is filled on the first call, when a card is being built, and not at program start.
    // That first call creates all four icons, whichever mode it asks for.
    static const QIcon* const icons[4] = {
        new QIcon(QStringLiteral(":/Resources/blur_gaussian.svg")),
        new QIcon(QStringLiteral(":/Resources/blur_directional.svg")),
        new QIcon(QStringLiteral(":/Resources/blur_radial.svg")),
        new QIcon(QStringLiteral(":/Resources/blur_spin.svg"))};
    // The mode is used as an index without a check, so it must be 0 to 3. The loop in the
    // BlurFxWidget constructor passes exactly those values.
    return *icons[mode];
}

} // namespace

// ---- Blur -------------------------------------------------------------------------------------

BlurFxWidget::BlurFxWidget(QWidget* parent) : FxWidget(BlurFxWidget::tr("Blur"), parent)
{
    // The segment index is the blur mode itself. The icons, the tooltip, updateBlurModeControls,
    // getFx and setFx all rely on the same order, so a new or moved segment means changing all of
    // them.
    modeToggle = new SegmentedToggle(bodyWidget);
    modeToggle->setSegmentCount(4);
    for (int mode = 0; mode < 4; ++mode)
        modeToggle->setSegmentIcon(mode, blurModeIcon(mode));
    modeToggle->setIconSize(QSize(18, 18));
    modeToggle->setEqualSegmentWidths(true);
    modeToggle->setHorizontalPadding(8);
    modeToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    modeToggle->setAccessibleName(tr("Blur type"));
    // The segments show icons without text, so the tooltip names the modes, one per line, in
    // segment order.
    modeToggle->setToolTip(tr("Gaussian\nDirectional\nRadial\nSpin"));
    // The toggle takes grid row 0 and spans both columns, as it has no label. It also has no key
    // bar, unlike the rows below.
    fieldsGrid->addWidget(modeToggle, 0, 0, 1, 2);

    // Radius runs from 0 to 128 in steps of 1 and starts at 10. Its row is not kept in a member
    // because it stays visible in all four modes.
    radiusSlider = addFxSliderRow(this, 1, tr("Radius"), QStringLiteral("blurRadius"), 0.0, 128.0,
                                  1.0, 1, 10.0);

    // A row is made in two steps: beginFxFieldRow supplies the parents for the control and the key
    // bar, and finishFxFieldRow puts the finished pieces on the given grid row. The control has to
    // be created in between, on controlParent.
    const FxFieldRow angleParts = beginFxFieldRow(fieldsGrid, tr("Angle"));
    angleWheel = makeFxAngleWheel(angleParts.controlParent, 0.0);
    // The finished row is kept so that updateBlurModeControls can hide the label and the wheel
    // together.
    angleRow =
        finishFxFieldRow(angleParts, 2, angleWheel,
                         addLayerKeyBar(this, QStringLiteral("blurAngle"), angleParts.header));

    const FxFieldRow centerXParts = beginFxFieldRow(fieldsGrid, tr("Center X"));
    // The centre is held in percent, so the default of 50 on both axes is the middle of the
    // figure.
    centerXSlider = makeFxIntSlider(centerXParts.controlParent, 0.0, 100.0, 50.0);
    centerXSlider->setToolTip(tr("Horizontal origin, as a percent of the figure"));
    centerXRow =
        finishFxFieldRow(centerXParts, 3, centerXSlider,
                         addLayerKeyBar(this, QStringLiteral("blurCenterX"), centerXParts.header));

    const FxFieldRow centerYParts = beginFxFieldRow(fieldsGrid, tr("Center Y"));
    centerYSlider = makeFxIntSlider(centerYParts.controlParent, 0.0, 100.0, 50.0);
    centerYSlider->setToolTip(tr("Vertical origin, as a percent of the figure"));
    centerYRow =
        finishFxFieldRow(centerYParts, 4, centerYSlider,
                         addLayerKeyBar(this, QStringLiteral("blurCenterY"), centerYParts.header));

    // The rows are updated before changed() goes out, so a listener finds the card already showing
    // the controls of the new mode.
    connect(modeToggle, &SegmentedToggle::currentIndexChanged, this, [this] {
        updateBlurModeControls();
        emit changed();
    });
    // These connections come after the controls have received their defaults, so building the card
    // does not announce an edit.
    emitFxChangedOn(this, radiusSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, angleWheel, &AngleWheelWidget::angleChanged);
    emitFxChangedOn(this, centerXSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, centerYSlider, &SliderEdit::valueChanged);

    // Connecting the toggle does not run its handler. This call gives a new card the right rows
    // for its starting mode.
    updateBlurModeControls();
}

// Takes the mode from the toggle, so it must run after the toggle has its new value. The
// constructor, the toggle's handler and setFx all call it. It changes visibility only: hidden
// controls keep their values.
void BlurFxWidget::updateBlurModeControls()
{
    // Without a toggle the mode counts as 0, Gaussian, which hides all three optional rows.
    const int mode = modeToggle ? modeToggle->currentIndex() : 0;
    const bool angleShown = mode == 1;
    // Radial and Spin both need an origin. Mode 2, for example, gives angleShown false and
    // centerShown true, so both centre rows show and the angle row is hidden.
    const bool centerShown = mode == 2 || mode == 3;
    const std::pair<QWidget*, bool> rows[] = {
        {angleRow, angleShown}, {centerXRow, centerShown}, {centerYRow, centerShown}};
    for (const auto& [row, shown] : rows) {
        // A row that has not been built yet is skipped.
        if (row)
            row->setVisible(shown);
    }
    // The key bars are found by the ids given to addLayerKeyBar in the constructor. If an id
    // changes there but not here, the lookup finds nothing and that bar no longer follows the
    // mode.
    const std::pair<const char*, bool> bars[] = {
        {"blurAngle", angleShown}, {"blurCenterX", centerShown}, {"blurCenterY", centerShown}};
    for (const auto& [name, shown] : bars) {
        // A bar needs both conditions: its row belongs to the mode and keys are enabled on the
        // card. The rows above depend on the mode alone, so a value can still be edited when keys
        // are off.
        if (auto* bar = findChild<FxPropertyKeyBar*>(QLatin1String(name)))
            bar->setVisible(shown && propertyKeysEnabled);
    }
}

// Writes the angle and the centre in every mode, including those whose rows are hidden. Switching
// from Directional to Gaussian and back therefore keeps the angle.
FigureFx BlurFxWidget::getFx() const
{
    FigureFx fx = basicCardEntry(FigureFxBlur, isEnabledInStack());
    fx.blurRadius = radiusSlider->getValue();
    fx.blurAngle = angleWheel->angle();
    fx.blurCenterX = centerXSlider->getValue();
    fx.blurCenterY = centerYSlider->getValue();
    // The entry stores the mode as three flags, of which at most one is set. Mode 2 sets only
    // blurZoom, and mode 0 leaves all three false, which is how Gaussian is expressed.
    const int mode = modeToggle->currentIndex();
    fx.blurDirectional = mode == 1;
    fx.blurZoom = mode == 2;
    fx.blurSpin = mode == 3;
    return fx;
}

// Loads an entry without emitting changed(). The rows are refreshed by hand near the end because
// the toggle's own signal is blocked.
void BlurFxWidget::setFx(const FigureFx& fx)
{
    // Blocking the card stops the signals the card emits, but not those of its child controls. The
    // previous state is kept so that a caller who had already blocked the card finds it still
    // blocked afterwards.
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    {
        // The toggle needs its own blocker, since its handler would otherwise run and update the
        // rows in the middle of loading. The blocker ends with this scope.
        const QSignalBlocker toggleBlock(modeToggle);
        // If an entry has several flags set, Spin wins over Radial, and Radial over Directional.
        // With blurSpin and blurZoom both true the toggle goes to 3, and the next getFx returns
        // blurSpin alone.
        modeToggle->setCurrentIndex(fx.blurSpin ? 3 : fx.blurZoom ? 2 : fx.blurDirectional ? 1 : 0);
    }
    angleWheel->setAngle(fx.blurAngle);
    radiusSlider->setValue(fx.blurRadius);
    centerXSlider->setValue(fx.blurCenterX);
    centerYSlider->setValue(fx.blurCenterY);
    // Has to follow the toggle's new index, as the rows are chosen from it.
    updateBlurModeControls();
    blockSignals(wasBlocked);
}

// ---- Glow -------------------------------------------------------------------------------------

GlowFxWidget::GlowFxWidget(QWidget* parent) : FxWidget(GlowFxWidget::tr("Glow"), parent)
{
    // The colour takes grid row 0 and starts as red. The row works on the card's color member,
    // which getFx and setFx also use, so the colour is not read back from a widget.
    addFxLinkedColorRow(this, color, FxColorSlotGlow, QColor(Qt::red), 0, tr("Color"),
                        QStringLiteral("glowColor"));
    radiusSlider = addFxSliderRow(this, 1, tr("Radius"), QStringLiteral("glowBlurRadius"), 0.0,
                                  128.0, 1.0, 1, 70.0);
    // Strength goes from 0 to 4 in steps of 0.01, with 1 as its default, so it can be raised well
    // above the starting level as well as lowered.
    strengthSlider = addFxSliderRow(this, 2, tr("Strength"), QStringLiteral("glowStrength"), 0.0,
                                    4.0, 0.01, 1, 1.0);
    emitFxChangedOn(this, radiusSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, strengthSlider, &SliderEdit::valueChanged);
}

FigureFx GlowFxWidget::getFx() const
{
    FigureFx fx = basicCardEntry(FigureFxGlow, isEnabledInStack());
    // The link and the gradient are stored beside the plain colour, so a colour tied to something
    // else keeps its tie when the entry is loaded again.
    writeBasicCardColor(color, fx.glowColorLink, fx.glowGradient, fx.glowColor);
    fx.glowBlurRadius = radiusSlider->getValue();
    fx.glowStrength = strengthSlider->getValue();
    return fx;
}

void GlowFxWidget::setFx(const FigureFx& fx)
{
    // Keeps the loading below from reaching listeners as a series of edits, each with the card
    // only partly filled in.
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    // Takes the same three fields that getFx writes, in the same order. The two calls must name
    // the same fields or the colour would not survive a round trip.
    loadFxLinkedColor(color, fx.glowColorLink, fx.glowGradient, fx.glowColor);
    radiusSlider->setValue(fx.glowBlurRadius);
    strengthSlider->setValue(fx.glowStrength);
    blockSignals(wasBlocked);
}

// ---- Bloom ------------------------------------------------------------------------------------

BloomFxWidget::BloomFxWidget(QWidget* parent) : FxWidget(BloomFxWidget::tr("Bloom"), parent)
{
    addFxLinkedColorRow(this, color, FxColorSlotBloom, QColor(Qt::white), 0, tr("Color"),
                        QStringLiteral("bloomColor"));
    radiusSlider = addFxSliderRow(this, 1, tr("Radius"), QStringLiteral("bloomRadius"), 0.0, 128.0,
                                  1.0, 1, 32.0);
    strengthSlider = addFxSliderRow(this, 2, tr("Strength"), QStringLiteral("bloomStrength"), 0.0,
                                    4.0, 0.01, 1, 1.0);
    // Threshold is a fraction from 0 to 1 and starts at 0, the bottom of its range.
    thresholdSlider = addFxSliderRow(this, 3, tr("Threshold"), QStringLiteral("bloomThreshold"),
                                     0.0, 1.0, 0.01, 2, 0.0);
    // The label is empty because the check box carries its own text.
    const FxFieldRow overflowRow = beginFxFieldRow(fieldsGrid, QString());
    limitOverflowCheck = new QCheckBox(tr("Limit overflow"), overflowRow.controlParent);
    limitOverflowCheck->setToolTip(
        tr("Keep the bloom inside the figure instead of spreading past the edge."));
    // A check box can have a key bar too: the id bloomLimitOverflow belongs to an on or off value.
    finishFxFieldRow(
        overflowRow, 4, limitOverflowCheck,
        addLayerKeyBar(this, QStringLiteral("bloomLimitOverflow"), overflowRow.header));
    emitFxChangedOn(this, radiusSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, strengthSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, thresholdSlider, &SliderEdit::valueChanged);
    // The check box reports through toggled, which fires for a change made by code as well as by
    // the user. setFx therefore depends on the block on the card.
    emitFxChangedOn(this, limitOverflowCheck, &QCheckBox::toggled);
}

FigureFx BloomFxWidget::getFx() const
{
    FigureFx fx = basicCardEntry(FigureFxBloom, isEnabledInStack());
    writeBasicCardColor(color, fx.bloomColorLink, fx.bloomGradient, fx.bloomColor);
    fx.bloomRadius = radiusSlider->getValue();
    fx.bloomStrength = strengthSlider->getValue();
    fx.bloomThreshold = thresholdSlider->getValue();
    // An on or off value is read straight from the box, with no number in between.
    fx.bloomLimitOverflow = limitOverflowCheck->isChecked();
    return fx;
}

void BloomFxWidget::setFx(const FigureFx& fx)
{
    // The block covers the check box as well as the sliders, as all of them report through the
    // card's changed().
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    loadFxLinkedColor(color, fx.bloomColorLink, fx.bloomGradient, fx.bloomColor);
    radiusSlider->setValue(fx.bloomRadius);
    strengthSlider->setValue(fx.bloomStrength);
    thresholdSlider->setValue(fx.bloomThreshold);
    limitOverflowCheck->setChecked(fx.bloomLimitOverflow);
    blockSignals(wasBlocked);
}

// ---- Outline ----------------------------------------------------------------------------------

OutlineFxWidget::OutlineFxWidget(QWidget* parent) : FxWidget(OutlineFxWidget::tr("Outline"), parent)
{
    addFxLinkedColorRow(this, color, FxColorSlotOutline, QColor(Qt::black), 0, tr("Color"),
                        QStringLiteral("outlineColor"));
    widthSlider = addFxSliderRow(this, 1, tr("Width"), QStringLiteral("outlineWidth"), 0.0, 64.0,
                                 1.0, 1, 12.0);
    const FxFieldRow positionRow = beginFxFieldRow(fieldsGrid, tr("Position"));
    // The number beside each text is what the entry stores. Texts may be reordered or translated
    // freely, but a changed number would alter the meaning of outlinePosition in existing entries.
    positionCombo = makeFxDataCombo(positionRow.controlParent,
                                    {{tr("Outside"), 0}, {tr("Inside"), 1}, {tr("Center"), 2}});
    // The null argument means the position row has no key bar, unlike the width.
    finishFxFieldRow(positionRow, 2, positionCombo, nullptr);
    emitFxChangedOn(this, widthSlider, &SliderEdit::valueChanged);
    emitFxChangedOn(this, positionCombo, &QComboBox::currentIndexChanged);
}

FigureFx OutlineFxWidget::getFx() const
{
    FigureFx fx = basicCardEntry(FigureFxOutline, isEnabledInStack());
    writeBasicCardColor(color, fx.outlineColorLink, fx.outlineGradient, fx.outlineColor);
    fx.outlineWidth = widthSlider->getValue();
    // Reads the data of the chosen item, not its place in the list, which matches the lookup by
    // data in setFx.
    fx.outlinePosition = fxComboData(positionCombo);
    return fx;
}

void OutlineFxWidget::setFx(const FigureFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    loadFxLinkedColor(color, fx.outlineColorLink, fx.outlineGradient, fx.outlineColor);
    widthSlider->setValue(fx.outlineWidth);
    // Selects by stored number: an outlinePosition of 2 selects Center because that item carries
    // 2, not because it is third.
    selectFxComboData(positionCombo, fx.outlinePosition);
    blockSignals(wasBlocked);
}

// ---- Shadow -----------------------------------------------------------------------------------

DropShadowFxWidget::DropShadowFxWidget(QWidget* parent)
    : FxWidget(DropShadowFxWidget::tr("Shadow"), parent)
{
    addFxLinkedColorRow(this, color, FxColorSlotShadow, QColor(Qt::darkGray), 0, tr("Color"),
                        QStringLiteral("dropColor"));
    {
        // The braces limit each parts value to its own row, so the same name can be used for all
        // four without mixing up their parents.
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr("X Offset"));
        // makeDropShadowSlider also connects the slider to changed(), which is why the end of this
        // constructor connects only the style combo.
        xOffsetSlider = makeDropShadowSlider(parts.controlParent, -255.0, 255.0, 10.0);
        finishFxFieldRow(parts, 1, xOffsetSlider,
                         addLayerKeyBar(this, QStringLiteral("dropXOffset"), parts.header));
    }
    {
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr("Y Offset"));
        // Offsets run to 255 either way, and both default to 10, so a new shadow is shifted on
        // both axes.
        yOffsetSlider = makeDropShadowSlider(parts.controlParent, -255.0, 255.0, 10.0);
        finishFxFieldRow(parts, 2, yOffsetSlider,
                         addLayerKeyBar(this, QStringLiteral("dropYOffset"), parts.header));
    }
    {
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr("Softness"));
        // What the card calls Softness is stored as dropBlurRadius, and its key bar uses that id
        // too.
        softnessSlider = makeDropShadowSlider(parts.controlParent, 0.0, 128.0, 0.0);
        finishFxFieldRow(parts, 3, softnessSlider,
                         addLayerKeyBar(this, QStringLiteral("dropBlurRadius"), parts.header));
    }
    {
        const FxFieldRow parts = beginFxFieldRow(fieldsGrid, tr("Spread"));
        spreadSlider = makeDropShadowSlider(parts.controlParent, 0.0, 128.0, 0.0);
        finishFxFieldRow(parts, 4, spreadSlider,
                         addLayerKeyBar(this, QStringLiteral("dropSpread"), parts.header));
    }
    const FxFieldRow styleRow = beginFxFieldRow(fieldsGrid, tr("Style"));
    // The combo works with 0 and 1, while the entry holds a bool. getFx and setFx convert between
    // them.
    styleCombo = makeFxDataCombo(styleRow.controlParent, {{tr("Outer"), 0}, {tr("Inner"), 1}});
    finishFxFieldRow(styleRow, 5, styleCombo, nullptr);
    emitFxChangedOn(this, styleCombo, &QComboBox::currentIndexChanged);
}

// Creates a slider with a step of 1 and connects it to the card. The caller still has to place it
// in a row.
SliderEdit* DropShadowFxWidget::makeDropShadowSlider(QWidget* parent, double minimum,
                                                     double maximum, double defaultValue)
{
    SliderEdit* slider = makeFxSlider(parent, minimum, maximum, 1.0, 1, defaultValue);
    emitFxChangedOn(this, slider, &SliderEdit::valueChanged);
    return slider;
}

FigureFx DropShadowFxWidget::getFx() const
{
    FigureFx fx = basicCardEntry(FigureFxDropShadow, isEnabledInStack());
    writeBasicCardColor(color, fx.dropColorLink, fx.dropGradient, fx.dropColor);
    fx.dropXOffset = xOffsetSlider->getValue();
    fx.dropYOffset = yOffsetSlider->getValue();
    fx.dropBlurRadius = softnessSlider->getValue();
    fx.dropSpread = spreadSlider->getValue();
    // Any number other than 0 means an inner shadow. With the two items above, Outer gives false
    // and Inner gives true.
    fx.dropInner = fxComboData(styleCombo) != 0;
    return fx;
}

void DropShadowFxWidget::setFx(const FigureFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    loadFxLinkedColor(color, fx.dropColorLink, fx.dropGradient, fx.dropColor);
    xOffsetSlider->setValue(fx.dropXOffset);
    yOffsetSlider->setValue(fx.dropYOffset);
    softnessSlider->setValue(fx.dropBlurRadius);
    spreadSlider->setValue(fx.dropSpread);
    // The reverse of the test in getFx: true selects the item with data 1, Inner.
    selectFxComboData(styleCombo, fx.dropInner ? 1 : 0);
    blockSignals(wasBlocked);
}

// ---- Colorize ---------------------------------------------------------------------------------

ColorizeFxWidget::ColorizeFxWidget(QWidget* parent)
    : FxWidget(ColorizeFxWidget::tr("Colorize"), parent)
{
    addFxLinkedColorRow(this, color, FxColorSlotColorize, QColor(Qt::blue), 0, tr("Color"),
                        QStringLiteral("colorizeColor"));
    // Strength here is a fraction from 0 to 1, starting at 0.5, unlike the Glow and Bloom
    // strengths, which go up to 4.
    strengthSlider = addFxSliderRow(this, 1, tr("Strength"), QStringLiteral("colorizeStrength"),
                                    0.0, 1.0, 0.01, 1, 0.5);
    emitFxChangedOn(this, strengthSlider, &SliderEdit::valueChanged);
}

FigureFx ColorizeFxWidget::getFx() const
{
    FigureFx fx = basicCardEntry(FigureFxColorize, isEnabledInStack());
    // The arguments must all be colorize fields. Those of other effects have the same types, so
    // the compiler would not notice a mix-up.
    writeBasicCardColor(color, fx.colorizeColorLink, fx.colorizeGradient, fx.colorizeColor);
    fx.colorizeStrength = strengthSlider->getValue();
    return fx;
}

void ColorizeFxWidget::setFx(const FigureFx& fx)
{
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    loadFxLinkedColor(color, fx.colorizeColorLink, fx.colorizeGradient, fx.colorizeColor);
    strengthSlider->setValue(fx.colorizeStrength);
    // Restores the saved state instead of passing false, so a block set by the caller stays in
    // place.
    blockSignals(wasBlocked);
}
