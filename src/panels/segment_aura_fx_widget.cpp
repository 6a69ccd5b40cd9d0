/*
 * Builds the card for an Energy effect and converts between its controls and a FigureFx value. The
 * constructor lays out the rows and connects the signals last. After that setFx loads an effect
 * quietly, user edits emit changed, and getFx assembles the state from the controls plus the
 * members no control holds. The style combo decides which rows show, and choosing Shoot may fill
 * in a target. The targetLocked flag ties these paths together: it tells a settled target from a
 * merely suggested one. The figure behind the segment list and the default target is looked up
 * through the Director at each use.
 */
#include "panels/segment_aura_fx_widget.h"

#include "director/core/canvas_pick_signals.h"
#include "director/core/director.h"
#include "drawing/aura_centerline.h"
#include "fx/aura_charge_sprite.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/fx_types.h"
#include "model/layer.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_card_controls.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "particles/particle_sprites.h"
#include "widgets/slider_edit.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Must equal the item data given to Shoot in the style combo, which is also what getFx writes to
// auraMode. It is not a row index: Shoot sits at index 3 of the list but carries the value 2.
constexpr int kAuraShootStyle = 2;

// Uses one number for both the slider's default and its starting value, so a new card opens with
// its numbers at their defaults. The mode and range are set before the value. Pass an empty
// tooltip to leave the slider without one.
SliderEdit* makeAuraSlider(QWidget* parent, double minimum, double maximum, double step,
                           int decimals, double defaultValue, const QString& tooltip)
{
    auto* slider = new SliderEdit(parent);
    slider->setToDouble();
    slider->setRange(minimum, maximum);
    slider->setIncrement(step);
    slider->setDecimals(decimals);
    slider->setDefaultValue(defaultValue);
    slider->setValue(defaultValue);
    if (!tooltip.isEmpty())
        slider->setToolTip(tooltip);
    return slider;
}

QLabel* makeTargetAxisLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgba(235, 235, 235, 168);"));
    return label;
}

// A null row is ignored, so applyStyleVisibility does not depend on the rows having been built.
void setRowVisible(QWidget* row, bool visible)
{
    if (row)
        row->setVisible(visible);
}

// A stored paint that lost its stops, or whose first colour no longer matches the plain colour
// it goes with, gives way to a solid paint of that colour.
void loadAuraPaint(GradientData& paint, QColor& color, const GradientData& stored,
                   const QColor& plain)
{
    // For example, a stored gradient that begins in red beside a plain blue comes out as solid
    // blue: the plain colour wins over the gradient.
    paint = stored;
    if (paint.stops.empty() || paint.primaryColor() != plain)
        paint = GradientData::solid(plain);
    // Both paths are normalised before the colour is read back, so paint and colour leave here as
    // a matching pair whichever one was used.
    paint.normalize();
    color = paint.primaryColor();
}

} // namespace

// Works on the Director's live selection, so two calls can give different figures if the selection
// or playhead moved in between. On each false return the caller's figure is left untouched.
bool segmentAuraEditFigure(Figure& figure)
{
    const Director& d = Director::instance();
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return false;
    if (d.selectedFigures.empty())
        return false;
    const int frame = d.selectedFrames.empty() ? d.playhead : d.selectedFrames.front();
    const Layer& layer = d.layers[static_cast<size_t>(d.activeLayer)];
    // The lookup is exact: with keys at frames 1 and 10 and the playhead at 5, nothing is found.
    // The key at frame 1 does not stand in for the frames after it.
    const auto key = layer.frames.find(frame);
    if (key == layer.frames.end())
        return false;
    // The selection can name a figure this key does not hold; a negative position reports that and
    // must be caught before the cast to an unsigned index.
    const int position = key->second.getFigurePosition(d.selectedFigures.front());
    if (position < 0)
        return false;
    // The figure is assigned into the caller's object, so no reference into the layer's frames is
    // handed out.
    figure = key->second.figures[static_cast<size_t>(position)];
    return true;
}

// Each field follows the same steps: begin a row, parent the control to it, then finish it at a
// fixed grid row together with a key bar bound to a FigureFx property name. The grid rows run from
// 0 to 12, so inserting a field means renumbering those after it.
SegmentAuraFxWidget::SegmentAuraFxWidget(QWidget* parent) : FxWidget(tr("Energy"), parent)
{
    // Row 0: style.
    const FxFieldRow styleRow = beginFxFieldRow(fieldsGrid, tr("Style"));
    styleCombo = new QComboBox(styleRow.controlParent);
    // The second argument is the mode stored in the effect. List order and stored value differ for
    // the last two items, so the mode has to be read with currentData and selected with findData,
    // not by index.
    styleCombo->addItem(tr("Charge"), 0);
    styleCombo->addItem(tr("Lightning"), 1);
    styleCombo->addItem(tr("Charge + Lightning"), 3);
    styleCombo->addItem(tr("Shoot"), 2);
    styleCombo->setToolTip(tr("Charge crawls the segment. Lightning runs along it. Charge + "
                              "Lightning runs both. Shoot sends a bolt out from a point on it."));
    finishFxFieldRow(styleRow, 0, styleCombo,
                     addLayerKeyBar(this, QStringLiteral("auraMode"), styleRow.header));

    // Row 1: segment, with the canvas pick beside it.
    const FxFieldRow segmentRow = beginFxFieldRow(fieldsGrid, tr("Segment"));
    auto* segmentBox = new QWidget(segmentRow.controlParent);
    auto* segmentLayout = new QHBoxLayout(segmentBox);
    segmentLayout->setContentsMargins(0, 0, 0, 0);
    segmentLayout->setSpacing(6);
    segmentCombo = new QComboBox(segmentBox);
    segmentCombo->setToolTip(tr("Every segment, or one segment. Pick clicks the segment on the "
                                "figure."));
    pickButton = new QPushButton(tr("Pick"), segmentBox);
    pickButton->setToolTip(tr("Click a segment on the figure."));
    segmentLayout->addWidget(segmentCombo, 1);
    segmentLayout->addWidget(pickButton, 0);
    finishFxFieldRow(segmentRow, 1, segmentBox,
                     addLayerKeyBar(this, QStringLiteral("auraSegmentId"), segmentRow.header));
    // Minus one selects "All segments". The card has no effect loaded yet; setFx fills the list
    // again with the effect's own segment.
    fillSegments(-1);

    // Rows 2 and 3: the two paints.
    const FxFieldRow chargeParts = beginFxFieldRow(fieldsGrid, tr("Charge Color"));
    chargeColorButton = new QPushButton(chargeParts.controlParent);
    // The button takes its first look from the paint's member initialiser, which has already run
    // when the constructor body starts.
    initColorButton(chargeColorButton, chargePaint);
    chargeColorRow =
        finishFxFieldRow(chargeParts, 2, chargeColorButton,
                         addLayerKeyBar(this, QStringLiteral("auraColor"), chargeParts.header));
    const FxFieldRow lightningParts = beginFxFieldRow(fieldsGrid, tr("Lightning Color"));
    lightningColorButton = new QPushButton(lightningParts.controlParent);
    initColorButton(lightningColorButton, lightningPaint);
    lightningColorRow = finishFxFieldRow(
        lightningParts, 3, lightningColorButton,
        addLayerKeyBar(this, QStringLiteral("auraLightningColor"), lightningParts.header));

    // Row 4: colour variance.
    const FxFieldRow varianceRow = beginFxFieldRow(fieldsGrid, tr("Color Var"));
    colorVarianceSlider =
        makeAuraSlider(varianceRow.controlParent, 0.0, 1.0, 0.01, 2, 0.0,
                       tr("Random hue shift around the chosen color, the same control as "
                          "particles. 0 keeps every particle the chosen color."));
    finishFxFieldRow(varianceRow, 4, colorVarianceSlider,
                     addLayerKeyBar(this, QStringLiteral("auraColorVariance"), varianceRow.header));

    // Row 5: the charge particle.
    const FxFieldRow particleParts = beginFxFieldRow(fieldsGrid, tr("Particle"));
    particleCombo = new QComboBox(particleParts.controlParent);
    particleCombo->setIconSize(QSize(18, 18));
    // These items carry no data: getFx stores the row index itself as auraChargeSprite. The order
    // of the sprite list is therefore the stored numbering, and reordering it would change the
    // particle of saved effects.
    for (int i = 0; i < auraChargeSpriteCount(); ++i)
        particleCombo->addItem(
            QIcon(ParticleSprites::thumbnail(auraChargeSpriteRef(i), 18, QColor(235, 235, 240))),
            auraChargeSpriteLabel(i));
    particleCombo->setToolTip(tr("The particle that crawls the segment when charge is on."));
    particleRow = finishFxFieldRow(
        particleParts, 5, particleCombo,
        addLayerKeyBar(this, QStringLiteral("auraChargeSprite"), particleParts.header));

    // Rows 6 to 10: the numbers.
    const FxFieldRow intensitySliderRow = beginFxFieldRow(fieldsGrid, tr("Intensity"));
    intensitySlider =
        makeAuraSlider(intensitySliderRow.controlParent, 0.2, 2.5, 0.01, 2, 1.0, QString());
    finishFxFieldRow(
        intensitySliderRow, 6, intensitySlider,
        addLayerKeyBar(this, QStringLiteral("auraIntensity"), intensitySliderRow.header));
    const FxFieldRow energySliderRow = beginFxFieldRow(fieldsGrid, tr("Energy"));
    energySlider = makeAuraSlider(energySliderRow.controlParent, 0.3, 2.5, 0.01, 2, 1.0, QString());
    finishFxFieldRow(energySliderRow, 7, energySlider,
                     addLayerKeyBar(this, QStringLiteral("auraEnergy"), energySliderRow.header));
    const FxFieldRow spreadSliderRow = beginFxFieldRow(fieldsGrid, tr("Spread"));
    spreadSlider = makeAuraSlider(spreadSliderRow.controlParent, 0.0, 3.0, 0.01, 2, 1.0,
                                  tr("How far charge drifts, and how jagged lightning and shots "
                                     "are."));
    finishFxFieldRow(spreadSliderRow, 8, spreadSlider,
                     addLayerKeyBar(this, QStringLiteral("auraSpread"), spreadSliderRow.header));
    const FxFieldRow speedSliderRow = beginFxFieldRow(fieldsGrid, tr("Speed"));
    speedSlider = makeAuraSlider(speedSliderRow.controlParent, 0.0, 4000.0, 1.0, 0, 90.0,
                                 tr("How fast charge crawls along the segment. 90 is the normal "
                                    "speed."));
    // The Speed control is bound to the property auraLength, here as in getFx and setFx. The key
    // bar's name has to stay in step with the field those two use.
    finishFxFieldRow(speedSliderRow, 9, speedSlider,
                     addLayerKeyBar(this, QStringLiteral("auraLength"), speedSliderRow.header));
    // The slider's parent is kept as the row to hide, read once the row is finished; the charge
    // colour and particle rows keep the widget finishFxFieldRow returns.
    speedRow = speedSlider->parentWidget();
    const FxFieldRow originSliderRow = beginFxFieldRow(fieldsGrid, tr("Origin"));
    originSlider = makeAuraSlider(
        originSliderRow.controlParent, 0.0, 1.0, 0.01, 2, 1.0,
        tr("Where a shot leaves the segment. 0 is the root, 1 is the tip. Click this effect to "
           "edit its handles. A pose tool still moves the segment under the origin. Arm the key "
           "to tween it."));
    finishFxFieldRow(originSliderRow, 10, originSlider,
                     addLayerKeyBar(this, QStringLiteral("auraOrigin"), originSliderRow.header));
    originRow = originSlider->parentWidget();

    // Row 11: the shot's target, X and Y side by side.
    const FxFieldRow targetParts = beginFxFieldRow(fieldsGrid, tr("Target"));
    // X and Y share one box, and so one row and one key bar: both coordinates are keyed together
    // as auraTarget.
    auto* targetBox = new QWidget(targetParts.controlParent);
    auto* targetLayout = new QHBoxLayout(targetBox);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    targetLayout->setSpacing(8);
    const QString targetTip = tr("Scene position where the shot ends. Drag the square handle, or "
                                 "set it here. It stays put when the figure moves. The key tweens "
                                 "X and Y together.");
    targetXSlider = makeAuraSlider(targetBox, -4000.0, 4000.0, 0.1, 1, 0.0, targetTip);
    targetXSlider->setAccessibleName(tr("Target X"));
    widenSliderEdit(targetXSlider);
    targetYSlider = makeAuraSlider(targetBox, -4000.0, 4000.0, 0.1, 1, 0.0, targetTip);
    targetYSlider->setAccessibleName(tr("Target Y"));
    widenSliderEdit(targetYSlider);
    targetLayout->addWidget(makeTargetAxisLabel(tr("X"), targetBox));
    targetLayout->addWidget(targetXSlider, 1);
    targetLayout->addWidget(makeTargetAxisLabel(tr("Y"), targetBox));
    targetLayout->addWidget(targetYSlider, 1);
    targetRow =
        finishFxFieldRow(targetParts, 11, targetBox,
                         addLayerKeyBar(this, QStringLiteral("auraTarget"), targetParts.header));

    // Row 12: branches.
    const FxFieldRow branchesParts = beginFxFieldRow(fieldsGrid, tr("Branches"));
    // Set up by hand because makeAuraSlider switches its slider to decimals, while branches are
    // counted in whole steps from 0 to 8.
    branchesSlider = new SliderEdit(branchesParts.controlParent);
    branchesSlider->setToInt();
    branchesSlider->setRange(0.0, 8.0);
    branchesSlider->setIncrement(1.0);
    branchesSlider->setDefaultValue(2.0);
    branchesSlider->setValue(2.0);
    branchesSlider->setToolTip(tr("Side bolts on lightning and shots."));
    finishFxFieldRow(branchesParts, 12, branchesSlider,
                     addLayerKeyBar(this, QStringLiteral("auraBranches"), branchesParts.header));
    branchesRow = branchesSlider->parentWidget();

    // Connected once the controls hold their defaults, so building the card announces nothing.
    connect(styleCombo, &QComboBox::currentIndexChanged, this, [this] {
        // The target is filled in before changed is emitted, so a listener that answers by calling
        // getFx already sees the Shoot style together with its target.
        lockShootTarget();
        applyStyleVisibility();
        emit changed();
    });
    connect(segmentCombo, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    connect(particleCombo, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
    // The two target sliders are left out of this list because their handler must also set
    // targetLocked.
    for (SliderEdit* slider : {colorVarianceSlider, intensitySlider, energySlider, spreadSlider,
                               speedSlider, originSlider, branchesSlider})
        emitFxChangedOn(this, slider, &SliderEdit::valueChanged);
    for (SliderEdit* slider : {targetXSlider, targetYSlider}) {
        connect(slider, &SliderEdit::valueChanged, this, [this](double, bool dragging) {
            // A target set by hand stays where the user put it.
            targetLocked = true;
            emit changed(dragging);
        });
    }
    // The callback connects the popup when the picker hands it over, since no popup exists yet at
    // this point. The same holds for the lightning picker below.
    chargePicker.setUp(this, [this](ColorPickerPopup* popup) {
        connect(popup, &ColorPickerPopup::gradientChanged, this,
                [this](const GradientData& paint, bool dragging) {
                    chargePaint = paint;
                    // The paint is normalised before its primary colour is taken, so chargeColor
                    // follows the paint that getFx will return and loadAuraPaint will later find
                    // the two in agreement.
                    chargePaint.normalize();
                    chargeColor = chargePaint.primaryColor();
                    setButtonGradient(chargeColorButton, chargePaint);
                    emit changed(dragging);
                });
    });
    lightningPicker.setUp(this, [this](ColorPickerPopup* popup) {
        connect(popup, &ColorPickerPopup::gradientChanged, this,
                [this](const GradientData& paint, bool dragging) {
                    lightningPaint = paint;
                    lightningPaint.normalize();
                    lightningColor = lightningPaint.primaryColor();
                    setButtonGradient(lightningColorButton, lightningPaint);
                    emit changed(dragging);
                });
    });
    connect(chargeColorButton, &QPushButton::clicked, this,
            [this] { openPaintPopup(chargePopup(), chargeColorButton, chargePaint); });
    connect(lightningColorButton, &QPushButton::clicked, this,
            [this] { openPaintPopup(lightningPopup(), lightningColorButton, lightningPaint); });
    connect(pickButton, &QPushButton::clicked, this, [this] { startSegmentPick(); });

    // The first style added is the current one, so a new card opens in Charge with the lightning
    // colour, branches, origin and target rows hidden.
    applyStyleVisibility();
}

void SegmentAuraFxWidget::openPaintPopup(ColorPickerPopup* popup, QPushButton* button,
                                         const GradientData& paint)
{
    // The Energy colours have no palette link: a plain colour popup.
    openFigureFxColorPopup(popup, button, paint);
}

void SegmentAuraFxWidget::fillSegments(int segmentId)
{
    if (!segmentCombo)
        return;
    // Clearing, refilling and selecting would each be able to raise currentIndexChanged, and the
    // card would announce a change the user did not make.
    const QSignalBlocker blocker(segmentCombo);
    segmentCombo->clear();
    segmentCombo->addItem(tr("All segments"), -1);
    Figure figure;
    if (segmentAuraEditFigure(figure)) {
        for (const Segment& segment : figure.segments) {
            if (segment.polyfillMarker || segment.isStatic)
                continue;
            segmentCombo->addItem(tr("Segment %1").arg(segment.id), segment.id);
        }
    }
    // An id the figure no longer offers stays visible, so reading the card back keeps it.
    if (segmentId >= 0 && segmentCombo->findData(segmentId, Qt::UserRole, Qt::MatchExactly) < 0)
        segmentCombo->addItem(tr("Segment %1").arg(segmentId), segmentId);
    // An id that was missing has just been added, so for ids from 0 up the search succeeds. Minus
    // one finds "All segments" at index 0, and another negative id, which finds nothing, is raised
    // from -1 to that same row.
    const int index = segmentCombo->findData(segmentId, Qt::UserRole, Qt::MatchExactly);
    segmentCombo->setCurrentIndex(std::max(index, 0));
}

// Style 3 shows the charge rows and the lightning rows but hides origin and target. Style 2 shows
// lightning colour, branches, origin and target, and hides charge colour, particle and speed.
// Hidden controls keep their values, and getFx still reads them, so switching styles back and
// forth loses nothing.
void SegmentAuraFxWidget::applyStyleVisibility()
{
    const int style = styleCombo ? styleCombo->currentData().toInt() : 0;
    const bool charge = style == 0 || style == 3;
    const bool lightning = style == 1 || style == 2 || style == 3;
    const bool shoot = style == kAuraShootStyle;
    setRowVisible(chargeColorRow, charge);
    setRowVisible(particleRow, charge);
    setRowVisible(speedRow, charge);
    setRowVisible(lightningColorRow, lightning);
    setRowVisible(branchesRow, lightning);
    setRowVisible(originRow, shoot);
    setRowVisible(targetRow, shoot);
}

// Does nothing once a target is locked, so returning to Shoot later does not move it. If no figure
// or no default target can be had, the flag stays false and the next switch to Shoot tries again.
void SegmentAuraFxWidget::lockShootTarget()
{
    if (targetLocked || !styleCombo || styleCombo->currentData().toInt() != kAuraShootStyle)
        return;
    Figure figure;
    if (!segmentAuraEditFigure(figure))
        return;
    QPointF target;
    // The default is worked out from the card's present state, so the chosen segment and origin
    // are passed along with the new style.
    if (!auraDefaultShootTarget(figure, getFx(), target))
        return;
    targetLocked = true;
    // Filling the sliders is not a hand edit: their signals stay quiet.
    if (targetXSlider)
        targetXSlider->setValue(target.x());
    if (targetYSlider)
        targetYSlider->setValue(target.y());
}

void SegmentAuraFxWidget::startSegmentPick()
{
    Director& director = Director::instance();
    ViewerLink* canvas = director.viewer;
    if (!canvas)
        return;
    // Selects this card's effect before the pick starts, using the same stack index that the pick
    // is given.
    director.setSelectedFigureFx(stackIndex);
    // Starting ends a pick already running, this card's or another's, and says so: this card
    // listens only after that, for the end of its own pick. One delivery per click: a second
    // click before the pick ends adds a second connection, and both only restore the text.
    canvas->startAuraSegmentPick(stackIndex);
    connect(&canvas->pickSignals(), &CanvasPickSignals::auraSegmentPickFinished, this,
            &SegmentAuraFxWidget::onAuraSegmentPickFinished, Qt::SingleShotConnection);
    // The label is set last: if starting ended an earlier pick of this card, that pick's handler
    // has put "Pick" back, and setting the text sooner would let it be overwritten.
    pickButton->setText(tr("Picking…"));
}

// Takes nothing from the signal: this slot restores the button's label and does not touch the
// segment list.
void SegmentAuraFxWidget::onAuraSegmentPickFinished()
{
    if (pickButton)
        pickButton->setText(tr("Pick"));
}

// Reads the controls whatever the style, so fields the style does not use survive a round trip
// through setFx. The angle and the target flag have no control and come from keptAngle and
// targetLocked.
FigureFx SegmentAuraFxWidget::getFx() const
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.enabled = isEnabledInStack();
    fx.auraMode = styleCombo ? styleCombo->currentData().toInt() : 0;
    fx.auraSegmentId = segmentCombo ? segmentCombo->currentData().toInt() : -1;
    fx.auraGradient = chargePaint;
    fx.auraColor = chargeColor;
    fx.auraLightningGradient = lightningPaint;
    fx.auraLightningColor = lightningColor;
    fx.auraChargeSprite = particleCombo ? particleCombo->currentIndex() : 0;
    fx.auraColorVariance = colorVarianceSlider ? colorVarianceSlider->getValue() : 0.0;
    fx.auraIntensity = intensitySlider->getValue();
    fx.auraEnergy = energySlider->getValue();
    fx.auraSpread = spreadSlider->getValue();
    fx.auraLength = speedSlider->getValue();
    fx.auraOrigin = originSlider->getValue();
    fx.auraAngle = keptAngle;
    fx.auraTarget = QPointF(targetXSlider ? targetXSlider->getValue() : 0.0,
                            targetYSlider ? targetYSlider->getValue() : 0.0);
    // An unlocked target is still written with the coordinates shown, but flagged as not set, so
    // setFx will try to compute it afresh instead of trusting those numbers.
    fx.auraTargetSet = targetLocked;
    // Rounded rather than just cast, because a cast cuts off the fraction: 2.9999 would become 2
    // instead of 3.
    fx.auraBranches = static_cast<int>(std::lround(branchesSlider->getValue()));
    return fx;
}

void SegmentAuraFxWidget::setFx(const FigureFx& fx)
{
    // The earlier state is remembered and put back at the end, so a caller that had already
    // blocked the card finds it still blocked.
    const bool wasBlocked = blockSignals(true);
    visibilityButton->setChecked(fx.enabled);
    {
        // Blocking the card silences its own signals, not those of the combo. Without this blocker
        // the style handler would run in the middle of loading, and lockShootTarget would act on
        // the previous effect's flag and on controls not yet filled.
        const QSignalBlocker blocker(styleCombo);
        const int index = styleCombo->findData(fx.auraMode, Qt::UserRole, Qt::MatchExactly);
        // A mode the list does not have falls back to the first item, Charge.
        styleCombo->setCurrentIndex(std::max(index, 0));
    }
    fillSegments(fx.auraSegmentId);

    loadAuraPaint(chargePaint, chargeColor, fx.auraGradient, fx.auraColor);
    setButtonGradient(chargeColorButton, chargePaint);
    loadAuraPaint(lightningPaint, lightningColor, fx.auraLightningGradient, fx.auraLightningColor);
    if (lightningColorButton)
        setButtonGradient(lightningColorButton, lightningPaint);

    {
        const QSignalBlocker blocker(particleCombo);
        const int last = particleCombo->count() - 1;
        // With five sprites the last index is 4, so a stored 9 becomes 4 and a stored -2 becomes
        // 0. An empty list gives a last index of -1, which std::clamp must not receive as an upper
        // bound below its lower one; that case is taken out first.
        particleCombo->setCurrentIndex(last < 1 ? 0 : std::clamp(fx.auraChargeSprite, 0, last));
    }

    if (colorVarianceSlider)
        colorVarianceSlider->setValue(fx.auraColorVariance);
    intensitySlider->setValue(fx.auraIntensity);
    energySlider->setValue(fx.auraEnergy);
    spreadSlider->setValue(fx.auraSpread);
    speedSlider->setValue(fx.auraLength);
    originSlider->setValue(fx.auraOrigin);

    keptAngle = fx.auraAngle;
    targetLocked = fx.auraTargetSet;

    // An effect with no stored target shows the computed default, but targetLocked stays false, so
    // showing the card does not settle the target. The computation takes fx itself, because the
    // card is still only partly loaded. If no default can be found, the stored coordinates are
    // shown.
    if (targetXSlider && targetYSlider) {
        QPointF target = fx.auraTarget;
        Figure figure;
        QPointF computed;
        if (!fx.auraTargetSet && segmentAuraEditFigure(figure) &&
            auraDefaultShootTarget(figure, fx, computed))
            target = computed;
        // These writes must not raise valueChanged: its handler would set targetLocked, and
        // blocking the card does not stop a slider's signals.
        targetXSlider->setValue(target.x());
        targetYSlider->setValue(target.y());
    }

    branchesSlider->setValue(fx.auraBranches);
    applyStyleVisibility();
    blockSignals(wasBlocked);
}
