// The colour swatches of the properties panel: the panel's own copy of the selection's colours and
// paints, the swatch icons that preview them, the popups behind the swatches and the handling of
// the popups' edits.
//
// A popup reports every step while the user drags inside it. The panel's copy, the swatch and the
// Director all follow each step, so the canvas shows the drag as it goes; the step carries the
// popup's dragging state (m_popupDragging for the signals without a flag of their own), and the
// setters keep one record across the drag, so one drag is one undo step.
#include "panels/properties.h"

#include "color/color_swatch_icon.h"
#include "director/core/director.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Size handed to colorSwatchPreviewIcon for the swatches drawn through setSwatchIcon. The second
// segment colour does not go that way and has its own pixmap size.
const QSize kPanelSwatchIconSize(42, 20);
const QColor kOpaqueBlack(0, 0, 0);
// The fallbacks stand in for a stored colour that is still invalid, which is what a
// default-constructed QColor is. They are used for previews, opening popups and filling empty
// paints.
const QColor kPolyfillFallback(0, 100, 200);
const QColor kOutlineFallback(1, 200, 200);

// Tests validity, not blackness or alpha: a fully transparent colour is valid and passes through
// unchanged.
QColor orFallback(const QColor& color, const QColor& fallback)
{
    return color.isValid() ? color : fallback;
}

// The first colour of a paint; invalid for a paint without stops.
QColor firstColorOf(const GradientData& paint)
{
    // front() on an empty stop list would be undefined behaviour. The invalid colour returned
    // instead lets figureColorEdited and figureOutlineColorEdited recognise that there is nothing
    // to apply.
    return paint.stops.empty() ? QColor() : paint.stops.front().color;
}

// normalize() works in place, so the caller's const paint is copied first. Handlers that store
// this copy can still emit the paint as it arrived.
GradientData normalizedCopy(const GradientData& paint)
{
    GradientData copy = paint;
    copy.normalize();
    return copy;
}

// A solid of the colour with the paint's type and angle kept.
GradientData solidKeepingShape(const QColor& color, const GradientData& shape)
{
    // Only the colour stops are replaced. Type and angle are carried over because a fresh solid
    // would not know them.
    GradientData solid = GradientData::solid(color);
    solid.setType(shape.type);
    solid.setAngle(shape.angle);
    return solid;
}

// What a swatch shows of a fill paint: its gradient in gradient mode, else the solid of its first
// colour; textures are never drawn in a swatch.
GradientData fillPaintColorPart(const FillPaintData& paint)
{
    // The mode alone is not enough: a paint in gradient mode whose stops form no gradient also
    // falls through to the solid.
    if (paint.mode == FillPaintGradient && paint.gradient.hasGradient())
        return paint.gradient;
    return GradientData::solid(paint.gradient.primaryColor());
}

// A fill paint whose gradient has no stops takes the solid of the colour.
FillPaintData withStops(const FillPaintData& paint, const QColor& color)
{
    // Only the gradient member is filled in; the paint's mode and its other settings stay as they
    // were passed.
    FillPaintData copy = paint;
    if (copy.gradient.stops.empty())
        copy.gradient = GradientData::solid(color);
    return copy;
}

} // namespace

// ---- swatch icons ---------------------------------------------------------------------------

void Properties::setSwatchIcon(QPushButton* swatch, const GradientData& paint, bool linked)
{
    // A page without this swatch leaves the pointer null, so the preview methods can run whichever
    // rows are present.
    if (swatch)
        swatch->setIcon(colorSwatchPreviewIcon(kPanelSwatchIconSize, paint, linked));
}

// Used for both the swatch and the opening popup, so the two start from the same paint. Without
// m_colorGradient the single m_currentColor counts, even if m_figureColorPaint holds more stops.
GradientData Properties::figureColorSwatchPaint() const
{
    if (m_colorGradient && !m_figureColorPaint.stops.empty())
        return m_figureColorPaint;
    return GradientData::solid(orFallback(m_currentColor, kOpaqueBlack));
}

// The drawing stroke is tested first, so it wins if m_circleFill is set as well. A circle segment
// shows the plain m_fillColor and ignores the stored fill paint.
GradientData Properties::fillSwatchPaint() const
{
    if (m_drawingStroke)
        return fillPaintColorPart(m_drawingStrokeFillPaint);
    if (m_circleFill)
        return GradientData::solid(orFallback(m_fillColor, kOpaqueBlack));
    return fillPaintColorPart(m_figureFillPaint);
}

GradientData Properties::segmentSwatchPaint() const
{
    if (m_segmentPaint.stops.empty())
        return GradientData::solid(orFallback(m_currentColor, kOpaqueBlack));
    // Works on a copy in which m_currentColor replaces the first stop. With red to blue stored and
    // green current, the swatch shows green to blue while the gradient is on and plain green while
    // it is off; m_segmentPaint keeps its stops.
    GradientData paint = m_segmentPaint;
    if (m_currentColor.isValid())
        paint.setPrimaryColor(m_currentColor);
    if (!m_segmentUsesGradient)
        return solidKeepingShape(paint.primaryColor(), paint);
    return paint;
}

GradientData Properties::outlineSwatchPaint() const
{
    if (m_textOutline && !m_outlinePaint.stops.empty())
        return m_outlinePaint;
    return GradientData::solid(orFallback(m_outlineColor, kOutlineFallback));
}

void Properties::updateFigureColorPreview()
{
    // Figures and text share this button but have separate palette links, so the link shown must
    // be picked by m_text.
    setSwatchIcon(c.colorButton, figureColorSwatchPaint(),
                  m_text ? m_textFillLink.linked : m_figureColorLink.linked);
}

void Properties::updateBackgroundColorPreview()
{
    if (!c.backgroundColorButton)
        return;
    // An empty paint previews the Director's default scene background. It is not written to
    // m_backgroundPaint, which stays empty until updateBackgroundGradient stores something.
    const GradientData paint = m_backgroundPaint.stops.empty()
                                   ? Director::instance().defaultSceneBackgroundGradient()
                                   : m_backgroundPaint;
    setSwatchIcon(c.backgroundColorButton, paint, m_backgroundLink.linked);
}

void Properties::updateFigureFillColorPreview()
{
    setSwatchIcon(c.fillColorButton, fillSwatchPaint(), m_figureFillLink.linked);
}

void Properties::updateSegmentColorPreview()
{
    setSwatchIcon(c.segmentColorButton, segmentSwatchPaint(), m_segmentLink.linked);
}

void Properties::updatePolyfillColorPreview()
{
    const GradientData paint =
        m_polyfillPaint.stops.empty()
            ? GradientData::solid(orFallback(m_polyfillColor, kPolyfillFallback))
            : m_polyfillPaint;
    setSwatchIcon(c.polyfillColorButton, paint, m_polyfillFillLink.linked);
}

void Properties::updatePolyfillStrokeColorPreview()
{
    const GradientData paint =
        m_polyfillOutlinePaint.stops.empty()
            ? GradientData::solid(orFallback(m_polyfillOutlineColor, kOpaqueBlack))
            : m_polyfillOutlinePaint;
    setSwatchIcon(c.polyfillOutlineColorButton, paint, m_polyfillStrokeLink.linked);
}

void Properties::updateTextStrokeColorPreview()
{
    if (!c.outlineColorButton)
        return;
    const QSignalBlocker blocker(c.outlineColorButton);
    setSwatchIcon(c.outlineColorButton, outlineSwatchPaint(), m_textStrokeLink.linked);
}

// ---- palette links ----------------------------------------------------------------------------

void Properties::setBackgroundColorLink(const ColorLink& link)
{
    // A link is stored apart from the colour and affects the swatch icon alone here. The setters
    // in this group store first and redraw second, because the preview methods read the member.
    m_backgroundLink = link;
    updateBackgroundColorPreview();
}

void Properties::setFigureColorLink(const ColorLink& link)
{
    m_figureColorLink = link;
    updateFigureColorPreview();
}

void Properties::setSegmentColorLink(const ColorLink& link)
{
    m_segmentLink = link;
    updateSegmentColorPreview();
}

void Properties::setFigureFillColorLink(const ColorLink& link)
{
    m_figureFillLink = link;
    updateFigureFillColorPreview();
}

void Properties::setTextFillColorLink(const ColorLink& link)
{
    // Text uses the figure colour button, so that swatch is redrawn; the new link shows there
    // while m_text is set.
    m_textFillLink = link;
    updateFigureColorPreview();
}

void Properties::setTextStrokeColorLink(const ColorLink& link)
{
    m_textStrokeLink = link;
    updateTextStrokeColorPreview();
}

void Properties::setPolyfillFillColorLink(const ColorLink& link)
{
    m_polyfillFillLink = link;
    updatePolyfillColorPreview();
}

void Properties::setPolyfillStrokeColorLink(const ColorLink& link)
{
    m_polyfillStrokeLink = link;
    updatePolyfillStrokeColorPreview();
}

// ---- the selection's colours ------------------------------------------------------------------

void Properties::updateColor(const QColor& color)
{
    // An invalid colour leaves the panel as it is, so the last valid colour stays available to the
    // swatches and popups.
    if (!color.isValid())
        return;
    // m_currentColor is shared: the segment swatch reads it as well, hence the redraw beyond the
    // figure's own. In the stored figure paint just the first colour changes, so red to blue
    // updated with green becomes green to blue.
    m_currentColor = color;
    if (m_figureColorPaint.stops.empty())
        m_figureColorPaint = GradientData::solid(color);
    else
        m_figureColorPaint.setPrimaryColor(color);
    updateFigureColorPreview();
    updateBackgroundColorPreview();
    updateSegmentColorPreview();
}

void Properties::updateFigureColorGradient(const GradientData& paint)
{
    // After this the stored paint has at least one stop: an empty one becomes a solid of the
    // current colour. m_currentColor is then read back from the result, so the single colour and
    // the paint agree.
    m_figureColorPaint =
        paint.stops.empty() ? GradientData::solid(orFallback(m_currentColor, kOpaqueBlack)) : paint;
    m_currentColor = m_figureColorPaint.primaryColor();
    updateFigureColorPreview();
}

void Properties::updateDrawingStrokeColor(const QColor& color)
{
    updateColor(color);
    // The label is set even if updateColor ignored an invalid colour, since it tells which mode
    // the row is in.
    if (c.colorLabel)
        c.colorLabel->setText(tr("Stroke: "));
}

void Properties::updateFillColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_fillColor = color;
    // For a circle segment outside drawing-stroke mode m_fillGradient is left alone, because its
    // swatch and popup take their colour from m_fillColor.
    if (!(m_circleFill && !m_drawingStroke)) {
        if (m_fillGradient.stops.empty())
            m_fillGradient = GradientData::solid(color);
        else
            m_fillGradient.setPrimaryColor(color);
    }
    updateFigureFillColorPreview();
}

void Properties::updateFigureFillPaint(const FillPaintData& paint)
{
    // The fallback must be read before m_fillColor is overwritten below. The paint, its gradient
    // and its primary colour are then all taken from this one copy, so the three members cannot
    // disagree.
    const FillPaintData copy = withStops(paint, orFallback(m_fillColor, kOpaqueBlack));
    m_figureFillPaint = copy;
    m_fillGradient = copy.gradient;
    m_fillColor = copy.gradient.primaryColor();
    updateFigureFillColorPreview();
}

void Properties::updateFigureFillGradient(const GradientData& gradient)
{
    // Starting from the stored paint keeps the settings outside the gradient. The mode is derived
    // anew, so a texture mode gives way to gradient or solid according to the stops that came in.
    FillPaintData copy = m_figureFillPaint;
    copy.gradient = gradient;
    copy.mode = gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    updateFigureFillPaint(copy);
}

void Properties::updateDrawingStrokeFillPaint(const FillPaintData& paint)
{
    // The drawing stroke's paint must be stored first: the call below redraws the swatch, and
    // fillSwatchPaint reads this member while m_drawingStroke is set. That call also copies the
    // same paint into the figure's fill members.
    m_drawingStrokeFillPaint = withStops(paint, orFallback(m_fillColor, kOpaqueBlack));
    updateFigureFillPaint(m_drawingStrokeFillPaint);
}

void Properties::updateFilled(bool filled)
{
    if (!c.filled)
        return;
    // setChecked emits toggled when the state changes. The blocker keeps a state that is merely
    // being shown from being reported as a user's click.
    const QSignalBlocker blocker(c.filled);
    c.filled->setChecked(filled);
}

void Properties::updateUseSegmentColor(bool use)
{
    if (!c.segmentColor)
        return;
    const QSignalBlocker blocker(c.segmentColor);
    c.segmentColor->setChecked(use);
}

void Properties::updateSegmentGradient(const GradientData& paint)
{
    // Must be stored before updateColor and updateSegmentGradientColor, since both redraw the
    // segment swatch from it.
    m_segmentPaint = normalizedCopy(paint);
    // Read before updateSegmentGradientColor writes a second colour into m_segmentPaint, so the
    // flag tells what the incoming paint held.
    m_segmentUsesGradient = m_segmentPaint.hasGradient();
    m_segmentGradientColor = m_segmentPaint.secondaryColor();
    // This also makes the segment's first colour the shared m_currentColor and the first colour of
    // the stored figure paint.
    updateColor(m_segmentPaint.primaryColor());
    updateSegmentGradientColor(m_segmentGradientColor);
    if (c.segmentGradient) {
        const QSignalBlocker blocker(c.segmentGradient);
        c.segmentGradient->setChecked(m_segmentUsesGradient);
    }
    updateSegmentColorPreview();
}

void Properties::updateSegmentGradientColor(const QColor& color)
{
    if (!color.isValid())
        return;
    // This button shows one flat colour without a link mark, so it gets a filled pixmap and not
    // the paint preview. The colour is stored below even if the button is absent.
    if (c.segmentGradientButton) {
        QPixmap swatch(30, 20);
        swatch.fill(color);
        c.segmentGradientButton->setIcon(QIcon(swatch));
    }
    m_segmentGradientColor = color;
    m_segmentPaint.setSecondaryColor(color);
    updateSegmentColorPreview();
}

void Properties::updateUseSegmentGradient(bool use)
{
    // Just the flag changes. m_segmentPaint keeps its stops, so switching the gradient on again
    // brings back the same second colour.
    m_segmentUsesGradient = use;
    if (c.segmentGradient) {
        const QSignalBlocker blocker(c.segmentGradient);
        c.segmentGradient->setChecked(use);
    }
    updateSegmentColorPreview();
}

void Properties::updateStrokeColor(const QColor& color)
{
    // The colour is stored only if the outline button exists; an invalid one is ignored too.
    // Replacing the primary colour keeps the further stops of an outline gradient.
    if (c.outlineColorButton && color.isValid()) {
        const QSignalBlocker blocker(c.outlineColorButton);
        m_outlineColor = color;
        if (m_outlinePaint.stops.empty())
            m_outlinePaint = GradientData::solid(color);
        else
            m_outlinePaint.setPrimaryColor(color);
    }
    updateTextStrokeColorPreview();
}

void Properties::updateStrokeGradient(const GradientData& paint)
{
    // An empty paint turns into a solid of the last outline colour, so m_outlinePaint has a stop
    // from here on and m_outlineColor can be read from it.
    m_outlinePaint = paint.stops.empty()
                         ? GradientData::solid(orFallback(m_outlineColor, kOutlineFallback))
                         : paint;
    m_outlineColor = m_outlinePaint.primaryColor();
    updateTextStrokeColorPreview();
}

void Properties::updatePolyfillColor(const QColor& color)
{
    if (!c.polyfillColorButton || !color.isValid())
        return;
    const QSignalBlocker blocker(c.polyfillColorButton);
    m_polyfillColor = color;
    m_polyfillPaint.setPrimaryColor(color);
    updatePolyfillColorPreview();
}

void Properties::updatePolyfillGradient(const GradientData& paint)
{
    // No fallback is stored for an empty paint; updatePolyfillColorPreview chooses one when it
    // draws.
    m_polyfillPaint = normalizedCopy(paint);
    m_polyfillColor = m_polyfillPaint.primaryColor();
    updatePolyfillColorPreview();
}

void Properties::updatePolyfillStrokeColor(const QColor& color)
{
    if (!c.polyfillOutlineColorButton || !color.isValid())
        return;
    const QSignalBlocker blocker(c.polyfillOutlineColorButton);
    m_polyfillOutlineColor = color;
    if (m_polyfillOutlinePaint.stops.empty())
        m_polyfillOutlinePaint = GradientData::solid(color);
    else
        m_polyfillOutlinePaint.setPrimaryColor(color);
    updatePolyfillStrokeColorPreview();
}

void Properties::updatePolyfillStrokeGradient(const GradientData& paint)
{
    m_polyfillOutlinePaint =
        paint.stops.empty() ? GradientData::solid(orFallback(m_polyfillOutlineColor, kOpaqueBlack))
                            : paint;
    m_polyfillOutlineColor = m_polyfillOutlinePaint.primaryColor();
    updatePolyfillStrokeColorPreview();
}

void Properties::updateBackgroundGradient(const GradientData& paint)
{
    m_backgroundPaint = normalizedCopy(paint);
    // This is the same m_currentColor that the figure and segment swatches read. Their icons are
    // not redrawn here.
    m_currentColor = m_backgroundPaint.primaryColor();
    m_useGradient = m_backgroundPaint.hasGradient();
    m_gradientColor = m_backgroundPaint.secondaryColor();
    updateBackgroundColorPreview();
}

// ---- making the popups ------------------------------------------------------------------------

const Properties::Popups& Properties::popups() const
{
    // Even a const caller may be the first to need the popups. The cast lets the lazy build fill
    // m_popups.
    return const_cast<Properties*>(this)->ensureColorPopups();
}

Properties::Popups& Properties::ensureColorPopups()
{
    // One pointer stands for the whole set, because buildColorPopups creates all the popups
    // together. A popup created elsewhere would break this test.
    if (!m_popups.background)
        buildColorPopups();
    return m_popups;
}

void Properties::buildColorPopups()
{
    using P = Properties;
    // In their order of creation, each configured as the pages and brush rows last asked.
    m_popups.background = new ColorPickerPopup(this);
    m_popups.figureColor = new ColorPickerPopup(this);
    m_popups.fill = new ColorPickerPopup(this);
    m_popups.segment = new ColorPickerPopup(this);
    m_popups.polyfill = new ColorPickerPopup(this);
    m_popups.polyfillOutline = new ColorPickerPopup(this);
    m_popups.outline = new ColorPickerPopup(this);
    // Replays what setPopupSections and setFigureColorPopupBrush recorded before the popups
    // existed. It runs before the connections are made, so nothing a popup emits during setup
    // comes back as a user's edit.
    m_popups.figureColor->setUiSections(m_popupSetup.figureColor);
    m_popups.outline->setUiSections(m_popupSetup.outline);
    m_popups.fill->setUiSections(m_popupSetup.fill);
    if (m_popupSetup.figureColorBrush)
        m_popups.figureColor->setStrokeBrush(*m_popupSetup.figureColorBrush);

    // A handler without a dragging flag of its own hears the step with m_popupDragging set, and so
    // does the Director setter its signal reaches (connectEditSignals): every step shows on the
    // canvas, and the setter folds a drag into one undo step.
    const auto step = [this](void (Properties::*handler)(const GradientData&)) {
        // The handler is captured by value because the returned lambda outlives this call. The
        // flag is true just while the handler runs, which covers the signal it emits, and is
        // cleared before control returns to the popup.
        return [this, handler](const GradientData& paint, bool dragging) {
            m_popupDragging = dragging;
            (this->*handler)(paint);
            m_popupDragging = false;
        };
    };
    connect(m_popups.figureColor, &ColorPickerPopup::gradientChanged, this,
            step(&P::figureColorEdited));
    connect(m_popups.figureColor, &ColorPickerPopup::strokeBrushChanged, this,
            &P::figureStrokeBrushEdited);
    // Connected without the step wrapper: this handler takes the dragging state as its own
    // argument, as do the stroke brush and background handlers.
    connect(m_popups.fill, &ColorPickerPopup::fillPaintChanged, this, &P::figureFillPaintEdited);
    connect(m_popups.segment, &ColorPickerPopup::gradientChanged, this,
            step(&P::segmentColorEdited));
    connect(m_popups.polyfill, &ColorPickerPopup::gradientChanged, this,
            step(&P::polyfillColorEdited));
    connect(m_popups.polyfillOutline, &ColorPickerPopup::gradientChanged, this,
            step(&P::polyfillStrokeColorEdited));
    connect(m_popups.outline, &ColorPickerPopup::gradientChanged, this,
            step(&P::figureOutlineColorEdited));
    connect(m_popups.background, &ColorPickerPopup::gradientChanged, this,
            &P::backgroundGradientEdited);
}

// The pointer to member names a popup that may not exist yet. Sections for figureColor, fill and
// outline are remembered and applied at build time; for the other popups a call before the build
// has no effect.
void Properties::setPopupSections(ColorPickerPopup* Popups::*which,
                                  const ColorPickerPopup::UiSections& sections)
{
    if (which == &Popups::figureColor)
        m_popupSetup.figureColor = sections;
    else if (which == &Popups::fill)
        m_popupSetup.fill = sections;
    else if (which == &Popups::outline)
        m_popupSetup.outline = sections;
    if (ColorPickerPopup* popup = m_popups.*which)
        popup->setUiSections(sections);
}

void Properties::setFigureColorPopupBrush(const StrokeBrushSettings& settings)
{
    // Recorded in every case, so a brush set before the first opening reaches the popup when it is
    // built.
    m_popupSetup.figureColorBrush = settings;
    if (m_popups.figureColor)
        m_popups.figureColor->setStrokeBrush(settings);
}

// ---- opening the popups -----------------------------------------------------------------------

void Properties::openPopupUnder(ColorPickerPopup* popup, QPushButton* swatch)
{
    // The point is in swatch coordinates, at its left edge and 4 pixels below its bottom: a swatch
    // 20 high gives (0, 24) before mapping to the screen.
    popup->openAt(swatch->mapToGlobal(QPoint(0, swatch->height() + 4)));
}

void Properties::showFigureColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().figureColor;
    if (!popup || !c.colorButton)
        return;
    // The drawing stroke takes precedence over text, matching the order in which figureColorEdited
    // routes the edit. A different order here would link one target while editing another.
    popup->setLinkedColorTarget(m_drawingStroke ? 7 : m_text ? 9 : 0);
    // The sections are those of the page shown, set with the page (setPopupSections).
    popup->setGradient(figureColorSwatchPaint());
    popup->setStrokeBrush(m_drawingStroke ? m_drawingStrokeBrush : m_figureBrush);
    popup->setEditingStopIndex(0);
    openPopupUnder(popup, c.colorButton);
}

void Properties::showSegmentColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().segment;
    if (!popup || !c.segmentColorButton)
        return;
    // Prepares the paint as the popup will show it and stores it back. With the gradient off it
    // collapses to a solid, but m_segmentGradientColor is untouched, so
    // showSegmentGradientColorPopup can still offer the second colour.
    GradientData paint = m_segmentPaint;
    paint.setPrimaryColor(orFallback(m_currentColor, kOpaqueBlack));
    if (!m_segmentUsesGradient)
        paint = solidKeepingShape(paint.primaryColor(), paint);
    m_segmentPaint = paint;
    popup->setLinkedColorTarget(2);
    popup->setGradient(m_segmentPaint);
    popup->setEditingStopIndex(0);
    openPopupUnder(popup, c.segmentColorButton);
}

void Properties::showSegmentGradientColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().segment;
    if (!popup || !c.segmentGradientButton)
        return;
    GradientData paint = m_segmentPaint;
    paint.setPrimaryColor(orFallback(m_currentColor, kOpaqueBlack));
    const QColor first = paint.primaryColor();
    // Without a stored second colour the first is repeated, so red alone opens as red to red.
    const QColor last = orFallback(m_segmentGradientColor, first);
    // The popup is opened on stop 1, so a second stop has to exist. With the gradient off a
    // two-colour paint is built in the old direction; m_segmentUsesGradient stays off until an
    // edit arrives.
    if (m_segmentUsesGradient)
        paint.setSecondaryColor(last);
    else
        paint = GradientData::twoColor(first, last, paint.direction());
    m_segmentPaint = paint;
    popup->setLinkedColorTarget(2);
    popup->setGradient(m_segmentPaint);
    popup->setEditingStopIndex(1);
    openPopupUnder(popup, c.segmentGradientButton);
}

void Properties::showFigureFillColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().fill;
    if (!popup || !c.fillColorButton)
        return;
    FillPaintData paint; // solid opaque black, default texture settings
    if (m_drawingStroke) {
        paint = m_drawingStrokeFillPaint;
    } else if (m_circleFill) {
        paint.gradient = GradientData::solid(orFallback(m_fillColor, kOpaqueBlack));
    } else {
        paint = withStops(m_figureFillPaint, orFallback(m_fillColor, kOpaqueBlack));
    }
    // Tested in the same order as the branches above and as figureFillPaintEdited, so the linked
    // target belongs to the paint that was loaded.
    popup->setLinkedColorTarget(m_drawingStroke ? 8 : m_circleFill ? 3 : 1);
    popup->setFillPaint(paint);
    popup->setEditingStopIndex(0);
    openPopupUnder(popup, c.fillColorButton);
}

void Properties::showBackgroundColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().background;
    if (!popup || !c.backgroundColorButton)
        return;
    popup->setLinkedColorTarget(6);
    popup->setGradient(m_backgroundPaint);
    openPopupUnder(popup, c.backgroundColorButton);
}

void Properties::showPolyfillColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().polyfill;
    if (!popup || !c.polyfillColorButton)
        return;
    // The primary colour is set on a copy, so opening the popup without editing leaves
    // m_polyfillPaint as it was.
    GradientData paint = m_polyfillPaint;
    paint.setPrimaryColor(orFallback(m_polyfillColor, kPolyfillFallback));
    popup->setLinkedColorTarget(4);
    popup->setGradient(paint);
    popup->setEditingStopIndex(0);
    openPopupUnder(popup, c.polyfillColorButton);
}

void Properties::showPolyfillStrokeColorPopup()
{
    ColorPickerPopup* popup = ensureColorPopups().polyfillOutline;
    if (!popup || !c.polyfillOutlineColorButton)
        return;
    GradientData paint = m_polyfillOutlinePaint;
    paint.setPrimaryColor(orFallback(m_polyfillOutlineColor, kOpaqueBlack));
    popup->setLinkedColorTarget(5);
    popup->setGradient(paint);
    popup->setEditingStopIndex(0);
    openPopupUnder(popup, c.polyfillOutlineColorButton);
}

void Properties::setTextStrokeColor()
{
    ColorPickerPopup* popup = ensureColorPopups().outline;
    if (!popup || !c.outlineColorButton)
        return;
    popup->setLinkedColorTarget(10);
    popup->setGradient(outlineSwatchPaint());
    popup->setEditingStopIndex(0);
    openPopupUnder(popup, c.outlineColorButton);
}

void Properties::setColor()
{
    // isVisibleTo(this) asks whether the row would show if the panel did, so the choice holds even
    // while the panel itself is hidden.
    if (c.segmentColor && c.segmentColor->isVisibleTo(this))
        showSegmentColorPopup();
    else
        showFigureColorPopup();
}

void Properties::setSegmentGradientColor()
{
    showSegmentGradientColorPopup();
}

void Properties::setFillColor()
{
    showFigureFillColorPopup();
}

void Properties::setPolyfillColor()
{
    showPolyfillColorPopup();
}

void Properties::setPolyfillStrokeColor()
{
    showPolyfillStrokeColorPopup();
}

void Properties::pickColor()
{
    // With the segment rows shown this acts as a switch: the first press checks the segment colour
    // and opens its popup, the next unchecks it and opens nothing. A page showing
    // c.segmentGradient must therefore have c.segmentColor too.
    if (c.segmentGradient && c.segmentGradient->isVisibleTo(this)) {
        // With signals: the group's toggle reaches the Director.
        if (c.segmentColor->isChecked()) {
            c.segmentColor->setChecked(false);
            return;
        }
        c.segmentColor->setChecked(true);
    }
    setColor();
}

// ---- the popups' edits ------------------------------------------------------------------------

void Properties::figureColorEdited(const GradientData& paint)
{
    const QColor first = firstColorOf(paint);
    // From an edit of red to blue a drawing stroke takes just red, a page with m_colorGradient
    // takes the whole paint, and the rest take red. The panel's copy is updated before the signal,
    // so a receiver that reads the panel finds the new colour.
    if (m_drawingStroke) {
        if (!first.isValid())
            return;
        updateDrawingStrokeColor(first);
        emit drawingStrokeColorChangedSignal(first);
    } else if (m_colorGradient) {
        updateFigureColorGradient(paint);
        emit figureColorGradientChangedSignal(paint);
    } else if (first.isValid()) {
        updateColor(first);
        emit colorChanged(first);
    }
}

void Properties::segmentColorEdited(const GradientData& paint)
{
    // The panel keeps a normalised copy, while the signal below carries the paint as the popup
    // sent it.
    updateSegmentGradient(paint);
    if (c.segmentColor && !c.segmentColor->isChecked()) {
        // The edit itself gives the segment its own colour; no separate toggle is sent.
        const QSignalBlocker blocker(c.segmentColor);
        c.segmentColor->setChecked(true);
    }
    emit segmentGradientChangedSignal(paint);
}

void Properties::figureFillColorEdited(const GradientData& paint)
{
    // Wraps a bare gradient into the fill paint of the current mode, keeping its other settings,
    // and passes it on as a finished edit with dragging false.
    FillPaintData copy = m_drawingStroke ? m_drawingStrokeFillPaint : m_figureFillPaint;
    copy.gradient = paint;
    copy.mode = paint.hasGradient() ? FillPaintGradient : FillPaintSolid;
    figureFillPaintEdited(copy, false);
}

void Properties::figureOutlineColorEdited(const GradientData& paint)
{
    // Only a text outline can hold a gradient; otherwise the edit is reduced to its first colour,
    // and a paint without stops is dropped.
    if (m_textOutline) {
        updateStrokeGradient(paint);
        emit textStrokeGradientChangedSignal(paint);
        return;
    }
    const QColor first = firstColorOf(paint);
    if (!first.isValid())
        return;
    updateStrokeColor(first);
    emit textStrokeColorChangedSignal(first);
}

void Properties::polyfillColorEdited(const GradientData& paint)
{
    m_polyfillPaint = normalizedCopy(paint);
    m_polyfillColor = m_polyfillPaint.primaryColor();
    updatePolyfillColorPreview();
    emit polyfillGradientChangedSignal(paint);
}

void Properties::polyfillStrokeColorEdited(const GradientData& paint)
{
    updatePolyfillStrokeGradient(paint);
    // A real gradient and a plain colour travel by separate signals, so each edit sends exactly
    // one of them.
    if (paint.hasGradient())
        emit polyfillStrokeGradientChangedSignal(paint);
    else
        emit polyfillStrokeColorChangedSignal(paint.primaryColor());
}

void Properties::backgroundGradientEdited(const GradientData& paint, bool dragging)
{
    updateBackgroundGradient(paint);
    emit backgroundGradientChangedSignal(paint, dragging);
}

void Properties::segmentGradientChanged(bool on)
{
    GradientData paint = m_segmentPaint;
    // Type and angle are saved because twoColor and solid build new paints, and would otherwise
    // lose what the user had set.
    const int type = paint.type;
    const double angle = paint.angle;
    const QColor first = paint.primaryColor();
    // Switching on with red first and blue stored gives red to blue, or red to red without a valid
    // second colour. A paint that already has a gradient is kept as it is. Switching off reduces
    // it to the first colour.
    if (on && !paint.hasGradient()) {
        paint = GradientData::twoColor(first, orFallback(m_segmentGradientColor, first),
                                       paint.direction());
        paint.setType(type);
        paint.setAngle(angle);
    } else if (!on) {
        paint = GradientData::solid(first);
        paint.setType(type);
        paint.setAngle(angle);
    }
    updateSegmentGradient(paint);
    // Sends the stored member and not the local paint, so the receiver gets the stops as
    // updateSegmentGradient left them.
    emit segmentGradientChangedSignal(m_segmentPaint);
}
