// From the controls to the panel's signals. A control shared by several kinds of selection picks
// its signal by the flags the last page set; the few controls that act at once call the Director.
#include "panels/properties.h"

#include "director/core/director.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

// Turns what the user does in the controls into the panel's signals. Simple controls are connected
// straight to a signal or a one-line slot. Others pass through a slot that first adjusts dependent
// controls, converts the value, or picks the signal by m_drawingStroke. Controls must exist before
// they are connected, and each connection is to be made once, or every edit would be sent twice.
// The transform fields and a few buttons skip the signals and call the Director directly.
void Properties::connectControls()
{
    using P = Properties;
    // Sizes and shape.
    connect(c.scale, &SliderEdit::valueChanged, this, &P::onScaleChanged);
    connect(c.thickness, &SliderEdit::valueChanged, this, &P::onThicknessChanged);
    // The slider reports a double while opacity is a whole number. The cast drops the fraction, so
    // 49.9 is sent as 49.
    connect(c.opacity, &SliderEdit::valueChanged, this, [this](double value, bool dragging) {
        opacityChanged(static_cast<int>(value), dragging);
    });
    connect(c.taperStart, &SliderEdit::valueChanged, this, &P::taperStartChanged);
    connect(c.taperMiddle, &SliderEdit::valueChanged, this, &P::taperMiddleChanged);
    connect(c.taperEnd, &SliderEdit::valueChanged, this, &P::taperEndChanged);
    connect(c.filled, &QGroupBox::toggled, this, &P::fillToggled);
    connect(c.closed, &QCheckBox::toggled, this, &P::closedToggled);
    connect(c.joinStyle, &SegmentedToggle::currentIndexChanged, this, &P::joinStyleToggleChanged);
    connect(c.bendStyle, &SegmentedToggle::currentIndexChanged, this, &P::bendModeToggleChanged);
    connect(c.capStyle, &SegmentedToggle::currentIndexChanged, this, &P::capStyleToggleChanged);
    connect(c.flipV, &QCheckBox::toggled, this, &P::flippedVChangedSignal);
    connect(c.flipH, &QCheckBox::toggled, this, &P::flippedHChangedSignal);
    connect(c.segmentColor, &QGroupBox::toggled, this, &P::segmentColorToggled);

    // Segment behaviour and clipping.
    connect(c.staticBox, &QCheckBox::toggled, this, &P::staticBoxToggled);
    connect(c.smartBox, &QCheckBox::toggled, this, &P::smartBoxToggled);
    connect(c.anchorBox, &QCheckBox::toggled, this, &P::anchorChangedSignal);
    connect(c.fixedAngleBox, &QCheckBox::toggled, this, &P::fixedAngleChangedSignal);
    connect(c.dontRotateChildrenBox, &QCheckBox::toggled, this,
            &P::dontRotateChildrenChangedSignal);
    connect(c.stretchBox, &QCheckBox::toggled, this, &P::stretchChangedSignal);
    connect(c.rubberBox, &QCheckBox::toggled, this, &P::rubberBoxToggled);
    connect(c.rubberBend, &SliderEdit::valueChanged, this, &P::rubberBendChangedSignal);
    connect(c.clipToParentBox, &QCheckBox::toggled, this, &P::clipToParentBoxToggled);
    // Sends the number stored with the chosen item, not its place in the list, so the items can be
    // reordered without changing what is sent. With no current item the data is invalid and
    // toInt() gives 0.
    connect(c.clipTarget, &QComboBox::currentIndexChanged, this,
            [this] { emit clipTargetChangedSignal(c.clipTarget->currentData().toInt()); });
    connect(c.drawOverBox, &QCheckBox::toggled, this, &P::drawOverChangedSignal);
    connect(c.ignoreFillOnlyBox, &QCheckBox::toggled, this, &P::ignoreFillOnlyChangedSignal);
    connect(c.clipsChildrenBox, &QCheckBox::toggled, this, &P::clipsChildrenBoxToggled);
    connect(c.clipMaskOnlyBox, &QCheckBox::toggled, this, &P::clipMaskOnlyChangedSignal);
    connect(c.clipMaskMode, &SegmentedToggle::currentIndexChanged, this,
            &P::clipMaskModeToggleChanged);
    connect(c.dynamics, &QGroupBox::toggled, this, &P::dynamicsBoxToggled);
    connect(c.dynamicsWeight, &SliderEdit::valueChanged, this, &P::dynamicsWeightChangedSignal);
    connect(c.dynamicsTension, &SliderEdit::valueChanged, this, &P::dynamicsTensionChangedSignal);
    connect(c.dynamicsDamping, &SliderEdit::valueChanged, this, &P::dynamicsDampingChangedSignal);
    // Goes straight to the Director: the preview is a switch there and no panel signal carries it.
    connect(c.livePreview, &QPushButton::toggled, this,
            [](bool on) { Director::instance().setLiveDynamicsEnabled(on); });

    // Clips and look.
    connect(c.blendFrames, &QCheckBox::toggled, this, &P::blendFramesChangedSignal);
    connect(c.index, &SliderEdit::valueChanged, this, &P::onIndexSliderChanged);
    connect(c.lookTarget, &QCheckBox::toggled, this, &P::lookTargetChangedSignal);
    // The pad's vertical axis points up, the canvas's down.
    connect(c.lookPad, &XYPadWidget::valueChanged, this, [this](double x, double y, bool dragging) {
        // Only the vertical value changes sign: a pad position of 10, 20 is sent as 10, -20.
        emit lookOffsetChangedSignal(x, -y, dragging);
    });

    // Polyfill, text, tweening, sketch.
    connect(c.drawOrder, &QComboBox::currentTextChanged, this,
            [this] { emit polyfillOrderChangedSignal(c.drawOrder->currentIndex()); });
    // Like the other checkable group boxes here, the title's check mark is the switch, and toggled
    // also fires when code changes it without blocking signals.
    connect(c.polyfillOutline, &QGroupBox::toggled, this, &P::polyfillStrokeChangedSignal);
    connect(c.polyfillOutlineWidth, &SliderEdit::valueChanged, this,
            &P::polyfillStrokeWidthChangedSignal);
    connect(c.textBox, &QTextEdit::textChanged, this, &P::textChanged);
    connect(c.fontBox, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { emit fontChangedSignal(font.family()); });
    // Qt changes a checkable button's state before it emits released for a click, so
    // styleClicked() already reads the new state of both buttons.
    connect(c.bold, &QToolButton::released, this, &P::styleClicked);
    connect(c.italic, &QToolButton::released, this, &P::styleClicked);
    connect(c.figureOutline, &QGroupBox::toggled, this, &P::strokeTextChangedSignal);
    connect(c.outlineWidth, &SliderEdit::valueChanged, this, &P::onTextStrokeWidthChanged);
    // The figure's and the text's gradient boxes share one signal. The receiver is not told which
    // of them was used.
    connect(c.figureGradient, &QGroupBox::toggled, this, &P::useGradientChangedSignal);
    connect(c.textGradient, &QGroupBox::toggled, this, &P::useGradientChangedSignal);
    connect(c.figureGradientDirection, &QComboBox::currentIndexChanged, this,
            &P::gradientDirectionChanged);
    connect(c.textGradientDirection, &QComboBox::currentIndexChanged, this,
            &P::gradientDirectionChanged);
    connect(c.addFrames, &SliderEdit::valueChanged, this, &P::onTweenFramesChanged);
    connect(c.interpolation, &QComboBox::currentTextChanged, this, &P::interpolationChanged);
    // The hold control is brought up to date before the signal goes out, so it already fits the
    // switch when a receiver refreshes the panel.
    connect(c.sketch, &QGroupBox::toggled, this, [this](bool on) {
        syncBoilHoldEnabled();
        emit toggleWobble(on);
    });
    connect(c.wobbleAmount, &SliderEdit::valueChanged, this, &P::wobbleAmplitudeChangedSignal);
    connect(c.boil, &QCheckBox::toggled, this, &P::wobbleBoilToggled);
    // Whole frames are sent: the cast drops any fraction of the slider's value.
    connect(c.boilHold, &SliderEdit::valueChanged, this, [this](double frames, bool dragging) {
        emit wobbleBoilHoldFramesChangedSignal(static_cast<int>(frames), dragging);
    });
    connect(c.figureGradientButton, &QPushButton::released, this, &P::setGradientColor);
    connect(c.textGradientButton, &QPushButton::released, this, &P::setGradientColor);
    connect(c.chooseImage, &QPushButton::released, this, &P::showBackgrounds);
    connect(c.morphTitleButton, &QToolButton::clicked, this, &P::openMorphsPanel);
    connect(c.morphMore, &QToolButton::clicked, this, &P::openMorphsPanel);
    connect(c.morphPanel, &QPushButton::clicked, this, &P::openMorphsPanel);
    // Clearing sends no signal of the panel. The Director is changed first and then asked to
    // update the properties, so the refresh comes after the background has gone.
    connect(c.clearBackground, &QPushButton::released, this, [] {
        Director& d = Director::instance();
        d.clearBackground();
        d.updateProperties();
    });

    // The swatches open their popups; the popups' edits become the colour signals.
    connect(c.colorButton, &QPushButton::clicked, this, &P::showFigureColorPopup);
    connect(c.backgroundColorButton, &QPushButton::clicked, this, &P::showBackgroundColorPopup);
    connect(c.segmentColorButton, &QPushButton::clicked, this, &P::showSegmentColorPopup);
    connect(c.segmentGradientButton, &QPushButton::clicked, this,
            &P::showSegmentGradientColorPopup);
    connect(c.fillColorButton, &QPushButton::clicked, this, &P::showFigureFillColorPopup);
    connect(c.polyfillColorButton, &QPushButton::clicked, this, &P::showPolyfillColorPopup);
    connect(c.polyfillOutlineColorButton, &QPushButton::clicked, this,
            &P::showPolyfillStrokeColorPopup);
    // This swatch and the gradient buttons above react to released, while the other colour
    // swatches react to clicked. Qt emits released first, and also when the pointer is dragged off
    // a pressed button.
    connect(c.outlineColorButton, &QPushButton::released, this, &P::setTextStrokeColor);
    connect(c.segmentGradient, &QGroupBox::toggled, this, &P::segmentGradientChanged);
    // The popups' own edits are wired when the popups are made (buildColorPopups).
}

// These fields report directly to the Director's slots. The setters that show a position or angle
// block the fields' signals, which keeps a refresh from reaching these slots as an edit.
void Properties::connectTransformFields()
{
    Director* d = &Director::instance();
    connect(c.xField, &NumericLineEdit::valueChanged, d, &Director::xChanged);
    connect(c.yField, &NumericLineEdit::valueChanged, d, &Director::yChanged);
    connect(c.lengthField, &NumericLineEdit::valueChanged, d, &Director::lengthChanged);
    connect(c.angleField, &NumericLineEdit::valueChanged, d, &Director::angleChanged);
}

void Properties::onScaleChanged(double value, bool dragging)
{
    emit scaleChanged(value, dragging);
}

void Properties::onThicknessChanged(double value, bool dragging)
{
    // The same slider serves a stroke being drawn and an existing selection. The flag must
    // therefore be right before the user can touch it, or the edit would go to the wrong one.
    if (m_drawingStroke)
        emit drawingStrokeThicknessChangedSignal(value, dragging);
    else
        emit thicknessChanged(value, dragging);
}

void Properties::opacityChanged(int value, bool dragging)
{
    emit opacityChangedSignal(value, dragging);
}

void Properties::fillToggled(bool on)
{
    // Chosen as for the thickness: the fill of a stroke being drawn and that of a selected figure
    // travel by separate signals.
    if (m_drawingStroke)
        emit drawingStrokeFilledChangedSignal(on);
    else
        emit toggleFill(on);
}

void Properties::closedToggled(bool on)
{
    // Closing applies only to a stroke being drawn. For any other selection the toggle sends
    // nothing, and the join style below is handled alike.
    if (m_drawingStroke)
        emit drawingStrokeClosedChangedSignal(on);
}

void Properties::joinStyleToggleChanged(int index)
{
    if (m_drawingStroke)
        emit drawingStrokeJoinStyleChangedSignal(index);
}

void Properties::bendModeToggleChanged(int index)
{
    // The second choice, index 1, means bendy. Any other index, including -1 for no choice, sends
    // false.
    emit segmentBendyChangedSignal(index == 1);
}

void Properties::capStyleToggleChanged(int index)
{
    emit capStyleChangedSignal(index);
}

void Properties::segmentColorToggled(bool on)
{
    emit toggleUseSegmentColor(on);
}

void Properties::taperStartChanged(double value, bool dragging)
{
    emit taperStartChangedSignal(value, dragging);
}

void Properties::taperMiddleChanged(double value, bool dragging)
{
    emit taperMiddleChangedSignal(value, dragging);
}

void Properties::taperEndChanged(double value, bool dragging)
{
    emit taperEndChangedSignal(value, dragging);
}

// Static and smart exclude each other: turning one on disables the other's box, and turning it off
// enables it again. The other box keeps its check mark, since only its enabled state is changed.
void Properties::staticBoxToggled(bool on)
{
    c.smartBox->setEnabled(!on);
    emit staticChangedSignal(on);
}

void Properties::smartBoxToggled(bool on)
{
    c.staticBox->setEnabled(!on);
    emit smartChangedSignal(on);
}

void Properties::clipToParentBoxToggled(bool on)
{
    // The target's list and its Pick button show only while clipping to a parent.
    c.clipTargetRow->setVisible(on);
    // The dependent controls are shown or hidden before the signal is sent, so a refresh started
    // by a receiver has the last word on them.
    c.ignoreFillOnlyBox->setVisible(on);
    emit clipToParentChangedSignal(on);
}

void Properties::clipsChildrenBoxToggled(bool on)
{
    // The mask's controls have a meaning only while the segment clips its children, so they come
    // and go with this box.
    c.clipMaskRow->setVisible(on);
    c.clipMaskOnlyBox->setVisible(on);
    emit clipsChildrenChangedSignal(on);
}

void Properties::clipMaskModeToggleChanged(int index)
{
    // Whatever is not index 1 is sent as 0, so receivers get just these two values even if the
    // toggle reports no choice.
    emit clipMaskModeChangedSignal(index == 1 ? 1 : 0);
}

void Properties::rubberBoxToggled(bool on)
{
    // The bend amount stays visible but cannot be changed while rubber is off.
    c.rubberBend->setEnabled(on);
    emit rubberChangedSignal(on);
}

void Properties::dynamicsBoxToggled(bool on)
{
    emit dynamicsChangedSignal(on);
    // Brought up to date after the signal, so that directly connected receivers have already taken
    // in the new state of the dynamics.
    syncLiveDynamicsPreviewToolTip();
}

void Properties::wobbleBoilToggled(bool on)
{
    // The hold length depends on this box as well as on the sketch switch, so both handlers call
    // the same method.
    syncBoilHoldEnabled();
    emit toggleWobbleBoil(on);
}

void Properties::onTweenFramesChanged(double, bool dragging)
{
    // Nothing is sent while the slider is being dragged, only the final value. That value is read
    // from the control and cut to a whole number of frames.
    if (!dragging)
        emit tweenFramesChangedSignal(static_cast<int>(c.addFrames->getValue()));
}

void Properties::interpolationChanged()
{
    // A combo box without a current item reports -1, which becomes 0 here. An index above 16 would
    // become 16, so receivers get 0 to 16 whatever the list holds.
    emit interpolationChangedSignal(std::clamp(c.interpolation->currentIndex(), 0, 16));
}

void Properties::textChanged()
{
    const QString text = c.textBox->toPlainText();
    // Emptying the box sends the placeholder instead, so receivers do not get an empty text from
    // here. The box itself stays empty and the user can go on typing.
    emit textChangedSignal(text.isEmpty() ? QString::fromLatin1(kTextFigurePlaceholder) : text);
}

void Properties::styleClicked()
{
    // Both buttons are packed into one number: 1 for bold, 2 for italic. Neither gives 0, and both
    // together give 3.
    emit fontStyleChangedSignal((c.bold->isChecked() ? 1 : 0) | (c.italic->isChecked() ? 2 : 0));
}

void Properties::onTextStrokeWidthChanged(double value, bool dragging)
{
    // The width is sent as a whole number, with the fraction dropped: 2.9 goes out as 2.
    emit strokeWidthChangedSignal(static_cast<int>(value), dragging);
}

void Properties::gradientDirectionChanged()
{
    // Two boxes share this slot, and the one belonging to the page on show is read. isVisible() is
    // also false when a parent is hidden, in which case the figure's box is used.
    const QComboBox* box =
        c.text->isVisible() ? c.textGradientDirection : c.figureGradientDirection;
    emit gradientDirectionChangedSignal(box->currentIndex());
}
