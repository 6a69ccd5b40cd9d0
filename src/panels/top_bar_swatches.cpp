// The tool options bar's two colour swatches: what they show and the popups they open.
#include "panels/top_bar.h"

#include "color/color_swatch_icon.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"

#include <QPushButton>

namespace {

// The first three are targets for a popup's setLinkedColorTarget, the rest are tool ids compared
// with activeTool(). The two sets overlap in value, 4 and 11 occurring in both, so they must not
// be mixed.
constexpr int kPolyfillLinkTarget = 4;
constexpr int kToolStrokeLinkTarget = 11;
constexpr int kToolFillLinkTarget = 12;
constexpr int kDrawToolId = 4;
constexpr int kFillToolId = 5;
constexpr int kBucketToolId = 11;
constexpr int kBlobToolId = 13;
constexpr int kPencilToolId = 16;

const ColorPickerPopup::UiSections kStrokeSections{.showPaintModes = false,
                                                   .allowGradient = true,
                                                   .allowTexture = false,
                                                   .showGradientAngle = false,
                                                   .sidePanel = 2};
// The polyfill uses the same popup object as the strokes, so setColor applies one of these two
// section sets at each opening; otherwise the popup would keep the layout of its last use.
const ColorPickerPopup::UiSections kPolyfillSections{.showPaintModes = true,
                                                     .allowGradient = true,
                                                     .allowTexture = false,
                                                     .showGradientAngle = true,
                                                     .sidePanel = 0};
// The full choice for fills. setFillColor works on a copy of it and removes the gradient for some
// tools.
const ColorPickerPopup::UiSections kFillSections{.showPaintModes = true,
                                                 .allowGradient = true,
                                                 .allowTexture = true,
                                                 .showGradientAngle = true,
                                                 .sidePanel = 1};

const QSize kSwatchIconSize(30, 18);

} // namespace

// Reduces a fill to what a small icon can show. Only gradient mode with at least two stops keeps
// its gradient; a gradient with one stop, a solid fill and a texture all become the solid primary
// colour.
GradientData fillSwatchPaint(const FillPaintData& paint)
{
    if (paint.mode == FillPaintGradient && paint.gradient.stops.size() > 1)
        return paint.gradient;
    return GradientData::solid(paint.gradient.primaryColor());
}

// Keeps the paint and its link state along with drawing the icon, so the members match what the
// button shows. Changes to the colour swatch should go through here.
void TopBar::showColorSwatch(const GradientData& paint, bool linked)
{
    m_colorSwatch = paint;
    m_colorSwatchLinked = linked;
    colorButton->setIcon(colorSwatchPreviewIcon(kSwatchIconSize, paint, linked));
}

void TopBar::showFillSwatch(const GradientData& paint, bool linked)
{
    m_fillSwatch = paint;
    fillButton->setIcon(colorSwatchPreviewIcon(kSwatchIconSize, paint, linked));
}

void TopBar::ensureColorPopups()
{
    // Both popups are made in the same call, so the first one stands for both. They are children
    // of the bar, and Qt deletes them with it.
    if (m_colorPopup)
        return;
    m_colorPopup = new ColorPickerPopup(this);
    m_colorPopup->setUiSections({.showPaintModes = false,
                                 .allowGradient = true,
                                 .allowTexture = false,
                                 .showGradientAngle = false,
                                 .sidePanel = 2});
    m_fillPopup = new ColorPickerPopup(this);
    m_fillPopup->setUiSections({.showPaintModes = true,
                                .allowGradient = true,
                                .allowTexture = true,
                                .showGradientAngle = true,
                                .sidePanel = 1});
    // The drag state travels with the colour: a polyfill recoloured by a drag is one undo step,
    // and a tool's colour dragged is stored once, at the release.
    connect(m_colorPopup, &ColorPickerPopup::gradientChanged, this,
            [this](const GradientData& gradient, bool dragging) {
                // The flag is set only around the call: slots that run directly from the signals
                // emitted in topBarColorEdited can read it, and it is false again once they
                // return.
                m_colorDragging = dragging;
                topBarColorEdited(gradient);
                m_colorDragging = false;
            });
    connect(m_colorPopup, &ColorPickerPopup::strokeBrushChanged, this,
            &TopBar::topBarStrokeBrushEdited);
    connect(m_fillPopup, &ColorPickerPopup::fillPaintChanged, this, &TopBar::topBarFillPaintEdited);
}

ColorPickerPopup* TopBar::colorPopup()
{
    ensureColorPopups();
    return m_colorPopup;
}

ColorPickerPopup* TopBar::fillPopup()
{
    ensureColorPopups();
    return m_fillPopup;
}

// Opens the popup at the button's left edge, 4 pixels below it, in screen coordinates.
void TopBar::openPopupUnder(ColorPickerPopup* popup, QWidget* button)
{
    popup->openAt(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

void TopBar::setColor()
{
    const int tool = m_director->activeTool();
    // Only draw, blob and pencil offer the pin. It is set at each opening because the popups are
    // shared between tools.
    const bool pinOffered = tool == kDrawToolId || tool == kBlobToolId || tool == kPencilToolId;
    ensureColorPopups();
    ColorPickerPopup* colorPopup = m_colorPopup;
    ColorPickerPopup* fillPopup = m_fillPopup;
    // The colour button stands for the fill here, so the fill popup opens under it and the stroke
    // code below is not reached.
    if (colorButtonShowsFill) {
        if (!fillPopup)
            return;
        fillPopup->setLinkedColorTarget(kToolFillLinkTarget);
        fillPopup->setFillPaint(m_director->activeFillPaint());
        fillPopup->setUiSections(kFillSections);
        fillPopup->selectGradientStop(0);
        fillPopup->setPinButtonVisible(pinOffered);
        // The pin belongs to the popup being opened, so the other one gives up a pin it may still
        // show from earlier.
        if (colorPopup)
            colorPopup->setPinButtonVisible(false);
        openPopupUnder(fillPopup, colorButton);
        return;
    }
    if (!colorPopup)
        return;
    if (tool == kFillToolId) {
        colorPopup->setUiSections(kPolyfillSections);
        // A selected polyfill the current keyframe does not hold cannot take a swatch here: the
        // popup shows and links the fill tool's own paint.
        if (m_director->polyfillInCurrentKey()) {
            colorPopup->setLinkedColorTarget(kPolyfillLinkTarget);
            colorPopup->setGradient(m_director->polyfillToolGradient());
        } else {
            colorPopup->setLinkedColorTarget(kToolFillLinkTarget);
            colorPopup->setGradient(m_director->toolFillPaint().gradient);
        }
    } else {
        colorPopup->setLinkedColorTarget(kToolStrokeLinkTarget);
        colorPopup->setUiSections(kStrokeSections);
        // The stroke popup gets the active colour as a solid, even though its sections allow a
        // gradient.
        colorPopup->setGradient(GradientData::solid(m_director->activeStrokeColor()));
        colorPopup->setStrokeBrush(m_director->activeStrokeBrush());
    }
    colorPopup->selectGradientStop(0);
    colorPopup->setPinButtonVisible(pinOffered);
    if (fillPopup)
        fillPopup->setPinButtonVisible(false);
    openPopupUnder(colorPopup, colorButton);
}

// Tools that cannot fill with a gradient open their fill in solid mode, without the choice.
void TopBar::setFillColor()
{
    ensureColorPopups();
    ColorPickerPopup* fillPopup = m_fillPopup;
    if (!fillPopup)
        return;
    fillPopup->setPinButtonVisible(false);
    ColorPickerPopup::UiSections sections = kFillSections;
    // A local copy: the change of mode below affects what the popup opens with, while the stored
    // fill stays as it is until the user edits it.
    FillPaintData paint = m_director->activeFillPaint();
    const int tool = m_director->activeTool();
    // Draw, pencil, blob and bucket keep the gradient choice. For another tool, such as 17, a
    // stored gradient opens as solid with its stops untouched, and a texture keeps its mode.
    if (tool != kDrawToolId && tool != kPencilToolId && tool != kBlobToolId &&
        tool != kBucketToolId) {
        sections.allowGradient = false;
        if (paint.mode == FillPaintGradient)
            paint.mode = FillPaintSolid;
    }
    fillPopup->setFillPaint(paint);
    fillPopup->setLinkedColorTarget(kToolFillLinkTarget);
    fillPopup->setUiSections(sections);
    fillPopup->selectGradientStop(0);
    openPopupUnder(fillPopup, fillButton);
}

void TopBar::topBarColorEdited(const GradientData& paint)
{
    if (m_director->activeTool() == kFillToolId) {
        GradientData preview = paint;
        bool linked = false;
        // With no polyfill selected and the tool's fill linked, the swatch keeps the linked paint
        // instead of the picked one. With a selection it shows the picked paint and the
        // selection's link state.
        if (!m_director->polyfillSelected()) {
            if (m_director->toolFillLinked()) {
                preview = m_director->toolFillPaint().gradient;
                linked = true;
            }
        } else {
            linked = m_director->polyfillToolFillLinked();
        }
        showColorSwatch(preview, linked);
        // Two or more stops are sent as a gradient, a single one as a plain colour. A paint
        // without a valid colour sends nothing.
        if (paint.stops.size() > 1)
            emit polyfillGradientSelected(paint);
        else if (paint.primaryColor().isValid())
            emit polyfillColorSelected(paint.primaryColor());
        return;
    }
    const QColor color = paint.primaryColor();
    // An invalid colour stops here, before the swatch changes or anything is sent.
    if (!color.isValid())
        return;
    if (m_director->toolStrokeLinked())
        showColorSwatch(m_director->toolStrokeGradient(), true);
    else
        showColorSwatch(paint, false);
    emit drawColorChanged(color);
    // Storing the picked colour drops the tool's palette link; show what is stored now.
    updateColorButtonPreview(color);
}

void TopBar::topBarFillPaintEdited(const FillPaintData& paint, bool dragging)
{
    // With the blob's single swatch, the edited fill is drawn on the colour button, as unlinked.
    // Otherwise the fill button is updated, where a linked tool fill takes precedence over the
    // paint passed in.
    if (colorButtonShowsFill)
        showColorSwatch(fillSwatchPaint(paint), false);
    else
        updateFillButtonPreview(paint);
    // Raised only while the signal is sent, as m_colorDragging is for the colour popup, so that
    // directly connected slots can tell a drag from a final choice.
    m_fillDragging = dragging;
    emit drawFillPaintChanged(paint);
    m_fillDragging = false;
}

void TopBar::topBarStrokeBrushEdited(const StrokeBrushSettings& settings, bool)
{
    emit strokeBrushSettingsChanged(settings);
}

// Shows exactly what it is given, without asking Director about links as updateColorButtonPreview
// does.
void TopBar::setStrokeSwatchPreview(const GradientData& paint, bool linked)
{
    showColorSwatch(paint, linked);
}

void TopBar::setPolyfillSwatchPreview(const GradientData& paint, bool linked)
{
    showColorSwatch(paint, linked);
}

void TopBar::setFillSwatchPreview(const FillPaintData& paint, bool linked)
{
    showFillSwatch(fillSwatchPaint(paint), linked);
}

// A linked stroke wins over the argument: the swatch shows Director's linked gradient, and color
// counts only when there is no link.
void TopBar::updateColorButtonPreview(const QColor& color)
{
    if (m_director->toolStrokeLinked())
        showColorSwatch(m_director->toolStrokeGradient(), true);
    else
        showColorSwatch(GradientData::solid(color), false);
}

void TopBar::updateFillButtonPreview(const FillPaintData& paint)
{
    if (m_director->toolFillLinked())
        showFillSwatch(fillSwatchPaint(m_director->toolFillPaint()), true);
    else
        showFillSwatch(fillSwatchPaint(paint), false);
}

void TopBar::refreshLinkedToolSwatchPreviews()
{
    // For tools that take no links, both swatches keep what they show.
    if (!Director::toolSupportsLinkedColors(m_director->activeTool()))
        return;
    if (m_director->activeTool() == kFillToolId) {
        if (m_director->polyfillSelected())
            showColorSwatch(m_director->polyfillToolGradient(),
                            m_director->polyfillToolFillLinked());
        else
            showColorSwatch(m_director->toolFillPaint().gradient, m_director->toolFillLinked());
        return;
    }
    const GradientData fill = fillSwatchPaint(m_director->toolFillPaint());
    const bool fillLinked = m_director->toolFillLinked();
    // The colour button holds the fill in this case, so the stroke must not be drawn over it.
    if (colorButtonShowsFill) {
        showColorSwatch(fill, fillLinked);
        return;
    }
    showColorSwatch(m_director->toolStrokeGradient(), m_director->toolStrokeLinked());
    showFillSwatch(fill, fillLinked);
}

void TopBar::dismissColorPopups()
{
    // Popups never made have nothing to close.
    for (ColorPickerPopup* popup : {m_colorPopup, m_fillPopup}) {
        if (!popup)
            continue;
        if (popup->isVisible())
            popup->dismiss();
        // Done for a closed popup too, so that no pin is left over; setColor decides again at the
        // next opening.
        popup->setPinButtonVisible(false);
    }
}
