// The selection pages: which rows and groups each kind of selection shows, the flags that route
// the shared controls' edits, and the sections of the colour popups.
#include "panels/properties.h"

#include "director/core/director.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
// The page tables, kept apart from the other files built in the same batch.
namespace pagetable {

// What a page does with one control: hide it, show it, or leave it as the last page left it.
enum PageVis : char { H, S, K };

// K returns before any widget is touched, so the controls stay as the previous page left them.
// Null entries are skipped, and the widgets of one call share a single state.
void applyPageVis(PageVis vis, std::initializer_list<QWidget*> widgets)
{
    if (vis == K)
        return;
    for (QWidget* widget : widgets)
        if (widget)
            widget->setVisible(vis == S);
}

// The rows of the selection page's grid, in grid order, as one page shows them.
struct PageRows
{
    // The tables fill these fields by position: 13 values on their first line, up to
    // polyfillColor, and 12 on the second, from text on. A field put in the middle shifts the
    // values after it in all tables. One added at the end reads as H where a table gives no value,
    // because H is the enum's zero.
    PageVis thickness, opacity, adjustHandles, clipButtons, flips, scale, centre, flipCommands,
        order, colorRow, background, segmentColor, polyfillColor, text, filled, closedJoin, cap,
        index, bend, clipping, polyfillOutline, figureOutline, sketch, newClip, convertToClip;
};

// Columns of the two page tables.
constexpr PageRows kFramePage = {H, H, H, H, H, H, H, H, H, H, S, H, H,
                                 H, H, H, H, H, H, H, H, H, H, S, H};
constexpr PageRows kTextPage = {H, H, H, H, H, S, H, H, S, S, H, H, H,
                                S, H, H, H, H, H, H, H, S, K, H, S};
// The figureOutline and filled cells are H; setFigureOutlineVisible and setFigureFilledVisible can
// turn those controls on once the page is applied.
constexpr PageRows kFigurePage = {S, H, H, H, H, S, S, S, S, S, H, H, H,
                                  H, H, H, S, H, H, H, H, H, S, H, S};
constexpr PageRows kImageFigurePage = {H, H, H, H, H, S, S, S, S, H, H, H, H,
                                       H, H, H, H, H, H, H, H, H, H, H, S};
constexpr PageRows kDrawingStrokePage = {S, H, H, H, H, H, H, H, S, S, H, H, H,
                                         H, S, S, H, H, H, S, H, H, H, H, H};
constexpr PageRows kPolyfillPage = {H, H, H, H, H, H, H, H, S, H, H, H, S,
                                    H, H, H, H, H, H, H, S, H, H, H, H};
constexpr PageRows kHideAll = {H, H, H, H, H, H, H, H, H, H, H, H, H,
                               H, H, H, H, H, H, H, H, H, H, H, H};
constexpr PageRows kSegmentPage = {S, H, H, H, H, H, S, H, S, H, H, S, H,
                                   H, H, H, S, H, S, K, H, H, H, H, H};
// The bendy page shows the same rows as the segment page. bendySelected differs in the behaviour
// boxes, where it leaves out stretch and the don't-rotate-children box.
constexpr PageRows kBendyPage = kSegmentPage;
constexpr PageRows kCirclePage = {S, H, H, H, H, H, S, H, S, H, H, S, H,
                                  H, S, H, H, H, H, K, H, H, H, H, H};
constexpr PageRows kMixedPage = {S, H, K, H, H, H, S, H, S, H, H, S, H,
                                 H, H, H, H, H, H, K, H, H, H, H, H};
constexpr PageRows kImagePage = {S, S, S, H, S, H, S, S, S, H, H, H, H,
                                 H, H, H, H, K, S, K, H, H, H, H, H};
constexpr PageRows kMovieClipPage = {S, S, S, S, S, H, S, H, S, H, H, H, H,
                                     H, H, H, H, K, S, K, H, H, H, H, H};

// The four switches are positional, in the order paint modes, gradient, texture, gradient angle; a
// swapped pair still compiles.
ColorPickerPopup::UiSections popupSections(bool modes, bool gradient, bool texture, bool angle,
                                           int side)
{
    ColorPickerPopup::UiSections sections;
    sections.showPaintModes = modes;
    sections.allowGradient = gradient;
    sections.allowTexture = texture;
    sections.showGradientAngle = angle;
    sections.sidePanel = side;
    return sections;
}

const ColorPickerPopup::UiSections kBrushColorSections =
    popupSections(false, true, false, false, 2);
const ColorPickerPopup::UiSections kPlainColorSections =
    popupSections(false, true, false, false, 0);
const ColorPickerPopup::UiSections kTexturedFillSections = popupSections(true, true, true, true, 1);

} // namespace pagetable
} // namespace

// Keep lets a page leave a flag at the value an earlier page gave it. framePage has no such state:
// each call writes it, and frameSelected is the one page that passes true.
void Properties::setSelectionFlags(FlagSet drawingStroke, FlagSet text, FlagSet colorGradient,
                                   FlagSet circleFill, FlagSet textOutline, bool framePage)
{
    const auto apply = [](bool& flag, FlagSet set) {
        if (set != FlagSet::Keep)
            flag = set == FlagSet::On;
    };
    apply(m_drawingStroke, drawingStroke);
    apply(m_text, text);
    apply(m_colorGradient, colorGradient);
    apply(m_circleFill, circleFill);
    apply(m_textOutline, textOutline);
    m_framePageShown = framePage;
}

namespace {
namespace pagetable {

// The table sets the baseline for these controls, so a page applies it first and makes its
// exceptions afterwards; the other way round the table would overwrite them.
void applyPageRows(Properties& panel, const PageRows& r)
{
    const Properties::Controls& c = panel.controls();
    // Thickness, opacity and scale go through the panel's own setters with a plain bool, so K in
    // those columns would hide them instead of leaving them alone. The tables use only H or S
    // there.
    panel.setThicknessControlsVisible(r.thickness == S);
    panel.setOpacityControlsVisible(r.opacity == S);
    applyPageVis(r.adjustHandles, {c.adjustHandles});
    applyPageVis(r.clipButtons, {c.editClip, c.splitClip});
    applyPageVis(r.flips, {c.flipV, c.flipH});
    panel.setScaleControlsVisible(r.scale == S);
    applyPageVis(r.centre, {c.centerFigure});
    applyPageVis(r.flipCommands, {c.flipHCommand, c.flipVCommand});
    applyPageVis(r.order, {c.moveBack, c.bringFront});
    applyPageVis(r.colorRow, {c.colorLabel, c.colorButton});
    applyPageVis(r.background, {c.background});
    applyPageVis(r.segmentColor, {c.segmentColor, c.segmentColorLabel, c.segmentColorButton});
    applyPageVis(r.polyfillColor, {c.polyfillColorLabel, c.polyfillColorButton});
    // No page shows the figure and text gradient groups or the draw-order row.
    applyPageVis(H, {c.figureGradient, c.textGradient, c.drawOrderLabel, c.drawOrder});
    applyPageVis(r.text, {c.text});
    panel.syncTweenGroupBoxVisibility();
    applyPageVis(r.filled, {c.filled});
    applyPageVis(r.closedJoin, {c.closed, c.joinRow});
    applyPageVis(r.cap, {c.capRow});
    applyPageVis(r.index, {c.indexRow});
    applyPageVis(r.bend, {c.bendRow});
    applyPageVis(r.polyfillOutline, {c.polyfillOutline});
    applyPageVis(r.figureOutline, {c.figureOutline});
    applyPageVis(r.sketch, {c.sketch});
    applyPageVis(r.newClip, {c.newClip});
    applyPageVis(r.convertToClip, {c.convertToClip});
}

} // namespace pagetable
} // namespace

// Hiding acts on the four groups and ignores the other two arguments; the boxes inside keep their
// own state. Showing therefore sets the boxes again, so that one hidden for an earlier selection
// does not stay missing.
void Properties::setSegmentBehaviorControlsVisible(bool visible, bool showStretch,
                                                   bool showDontRotateChildren)
{
    if (!visible) {
        for (QWidget* group :
             {static_cast<QWidget*>(c.pose), static_cast<QWidget*>(c.deform),
              static_cast<QWidget*>(c.clipping), static_cast<QWidget*>(c.dynamics)})
            group->hide();
        return;
    }
    c.pose->show();
    for (QWidget* box : {c.staticBox, c.smartBox, c.anchorBox, c.fixedAngleBox})
        box->show();
    c.dontRotateChildrenBox->setVisible(showDontRotateChildren);
    setClippingControlsVisible(true);
    c.dynamics->show();
    syncLiveDynamicsPreviewToolTip();
    c.deform->show();
    c.stretchBox->setVisible(showStretch);
    c.rubberBox->show();
    c.rubberBend->parentWidget()->show();
}

// The draw-over box is decided at each showing, so a change of editingClip takes effect at the
// next call with true. Hiding leaves the boxes inside as they were, since the group covers them.
void Properties::setClippingControlsVisible(bool visible)
{
    c.clipping->setVisible(visible);
    if (!visible)
        return;
    c.clipToParentBox->show();
    c.clipsChildrenBox->show();
    // Drawing over clipped children only means something inside a clip being edited.
    c.drawOverBox->setVisible(Director::instance().editingClip);
}

// The page tables have no column for the tapers, so the segment pages set them after
// applyPageRows. The figure-level pages leave the rows alone.
void Properties::setTaperRowsVisible(bool visible)
{
    for (QWidget* row : {c.taperStartRow, c.taperMiddleRow, c.taperEndRow})
        row->setVisible(visible);
}

// ---- the figure-level pages ----------------------------------------------------------------

void Properties::frameSelected(int backgroundId)
{
    showPageTransform(PageTransform::Hidden);
    // Nothing selected is no drawing stroke: the shared controls must not keep editing one.
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Keep, FlagSet::Keep, FlagSet::Keep,
                      true);
    pagetable::applyPageRows(*this, pagetable::kFramePage);
    c.backgroundColorLabel->show();
    c.backgroundColorButton->show();
    c.chooseImage->show();
    // An id of -1 means there is no background to clear. The button has no column in the page
    // tables, so hideAll hides it by hand.
    c.clearBackground->setVisible(backgroundId != -1);
    c.backgroundTitle->clear();
    c.backgroundTitle->hide();
    setSegmentBehaviorControlsVisible(false, false, false);
    syncTopClusterRows();
}

void Properties::textSelected()
{
    showPageTransform(PageTransform::Hidden);
    // The flags are set before the swatches are refreshed further down; in the reverse order the
    // previews would still follow the previous selection. Text offers paint modes, gradient and
    // angle but no texture, for both the colour and the outline popup.
    setSelectionFlags(FlagSet::Off, FlagSet::On, FlagSet::On, FlagSet::Off, FlagSet::On, false);
    const ColorPickerPopup::UiSections textSections =
        pagetable::popupSections(true, true, false, true, 0);
    setPopupSections(&Popups::figureColor, textSections);
    setPopupSections(&Popups::outline, textSections);
    refreshFigureSwatchesForPage();
    pagetable::applyPageRows(*this, pagetable::kTextPage);
    showFigureColorRow(true, tr("Color: "));
    setSegmentBehaviorControlsVisible(false, false, false);
    syncTopClusterRows();
}

// Turns all five flags off, so nothing kept from a text, stroke or circle selection steers the
// shared controls. drawingFigureSelected and movieClipFigureRootSelected end here too.
void Properties::figureSelected()
{
    showPageTransform(PageTransform::Position);
    setSelectionFlags(FlagSet::Off, FlagSet::Off, FlagSet::Off, FlagSet::Off, FlagSet::Off, false);
    setPopupSections(&Popups::figureColor, pagetable::kBrushColorSections);
    setPopupSections(&Popups::fill, pagetable::kTexturedFillSections);
    setPopupSections(&Popups::outline, pagetable::kPlainColorSections);
    refreshFigureSwatchesForPage();
    pagetable::applyPageRows(*this, pagetable::kFigurePage);
    showFigureColorRow(true, tr("Color: "));
    setSegmentBehaviorControlsVisible(false, false, false);
    syncTopClusterRows();
}

void Properties::drawingFigureSelected()
{
    m_drawingStroke = false;
    m_text = false;
    figureSelected();
}

void Properties::movieClipFigureRootSelected()
{
    figureSelected();
}

void Properties::imageFigureSelected()
{
    showPageTransform(PageTransform::Position);
    setSelectionFlags(FlagSet::Off, FlagSet::Off, FlagSet::Off, FlagSet::Keep, FlagSet::Off, false);
    for (ColorPickerPopup* Popups::*popup : {&Popups::figureColor, &Popups::fill, &Popups::outline})
        setPopupSections(popup, pagetable::kPlainColorSections);
    refreshFigureSwatchesForPage();
    pagetable::applyPageRows(*this, pagetable::kImageFigurePage);
    hideFigureVectorStyleControls();
    setSegmentBehaviorControlsVisible(false, false, false);
    syncTopClusterRows();
}

void Properties::drawingStrokeSelected()
{
    showPageTransform(PageTransform::Hidden);
    // The one page that turns the stroke flag on. The other pages turn it off, so the shared
    // controls stop editing the stroke as soon as something else is selected.
    setSelectionFlags(FlagSet::On, FlagSet::Off, FlagSet::Off, FlagSet::Off, FlagSet::Keep, false);
    setPopupSections(&Popups::figureColor, pagetable::kBrushColorSections);
    setPopupSections(&Popups::fill, pagetable::kTexturedFillSections);
    pagetable::applyPageRows(*this, pagetable::kDrawingStrokePage);
    showFigureColorRow(true, tr("Stroke: "));
    c.fillColorLabel->show();
    c.fillColorButton->show();
    setSegmentBehaviorControlsVisible(false, false, false);
    // Has to follow the call above, which hides the clipping group with the other three. A stroke
    // gets clipping back without pose, deform or dynamics.
    setClippingControlsVisible(true);
    syncTopClusterRows();
}

void Properties::polyfillSelected()
{
    showPageTransform(PageTransform::Hidden);
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Keep, FlagSet::Off, FlagSet::Keep,
                      false);
    pagetable::applyPageRows(*this, pagetable::kPolyfillPage);
    setSegmentBehaviorControlsVisible(false, false, false);
    syncTopClusterRows();
}

// Clears the stroke, text and circle flags but keeps gradient and outline as they were, so a page
// that relies on those two has to set them itself.
void Properties::hideAll()
{
    showPageTransform(PageTransform::Hidden);
    setSelectionFlags(FlagSet::Off, FlagSet::Off, FlagSet::Keep, FlagSet::Off, FlagSet::Keep,
                      false);
    pagetable::applyPageRows(*this, pagetable::kHideAll);
    c.clearBackground->hide();
    setSegmentBehaviorControlsVisible(false, false, false);
}

// ---- the segment pages ---------------------------------------------------------------------

void Properties::segmentSelected()
{
    showPageTransform(PageTransform::Segment);
    setSelectionFlags(FlagSet::Off, FlagSet::Off, FlagSet::Keep, FlagSet::Off, FlagSet::Keep,
                      false);
    pagetable::applyPageRows(*this, pagetable::kSegmentPage);
    setSegmentBehaviorControlsVisible(true, true, true);
    setTaperRowsVisible(true);
    syncTopClusterRows();
}

// Builds on segmentSelected and then corrects it: segment colour and cap go, while the handles and
// flips that the table hid come back. The rows are synced a second time because these changes come
// after the sync inside segmentSelected.
void Properties::drawingSegmentSelected()
{
    segmentSelected();
    setSegmentColorGroupVisible(false);
    c.capRow->hide();
    c.adjustHandles->show();
    c.flipV->show();
    c.flipH->show();
    syncTopClusterRows();
}

void Properties::bendySelected()
{
    showPageTransform(PageTransform::Segment);
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Keep, FlagSet::Off, FlagSet::Keep,
                      false);
    pagetable::applyPageRows(*this, pagetable::kBendyPage);
    setSegmentBehaviorControlsVisible(true, false, false);
    setTaperRowsVisible(true);
    syncTopClusterRows();
}

void Properties::circleSelected()
{
    showPageTransform(PageTransform::Segment);
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Keep, FlagSet::On, FlagSet::Keep,
                      false);
    // A circle fill offers paint modes and texture but neither gradient nor angle. figureSelected
    // and drawingStrokeSelected put the textured sections with gradient and angle back.
    setPopupSections(&Popups::fill, pagetable::popupSections(true, false, true, false, 1));
    pagetable::applyPageRows(*this, pagetable::kCirclePage);
    setSegmentBehaviorControlsVisible(true, true, true);
    setTaperRowsVisible(false);
    syncTopClusterRows();
}

// Takes cap, bend and tapers away and keeps thickness, centring, order and segment colour. The
// table has K for adjustHandles, so handles that an image or drawing segment page showed stay
// visible.
void Properties::mixSelected()
{
    showPageTransform(PageTransform::Segment);
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Keep, FlagSet::Off, FlagSet::Keep,
                      false);
    pagetable::applyPageRows(*this, pagetable::kMixedPage);
    setSegmentBehaviorControlsVisible(true, true, true);
    setTaperRowsVisible(false);
    syncTopClusterRows();
}

void Properties::imageSelected()
{
    showPageTransform(PageTransform::Segment);
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Keep, FlagSet::Off, FlagSet::Keep,
                      false);
    pagetable::applyPageRows(*this, pagetable::kImagePage);
    setSegmentBehaviorControlsVisible(true, true, true);
    setTaperRowsVisible(true);
    syncTopClusterRows();
}

void Properties::movieClipSelected()
{
    showPageTransform(PageTransform::Segment);
    setSelectionFlags(FlagSet::Off, FlagSet::Keep, FlagSet::Off, FlagSet::Keep, FlagSet::Off,
                      false);
    setPopupSections(&Popups::figureColor, pagetable::kPlainColorSections);
    setPopupSections(&Popups::outline, pagetable::kPlainColorSections);
    refreshFigureSwatchesForPage();
    pagetable::applyPageRows(*this, pagetable::kMovieClipPage);
    setSegmentBehaviorControlsVisible(true, true, true);
    setTaperRowsVisible(true);
    syncTopClusterRows();
}

// The colour and outline swatches read the page's flags (the text fill's link and gradient, the
// figure's), and the colours were handed over before the page was chosen: draw them again.
void Properties::refreshFigureSwatchesForPage()
{
    updateFigureColorPreview();
    updateTextStrokeColorPreview();
}

// ---- modifiers -----------------------------------------------------------------------------

void Properties::showFigureColorRow(bool shown, const QString& title)
{
    // An empty title leaves the label's text as it was, so the row can be shown or hidden without
    // naming it.
    if (!title.isEmpty())
        c.colorLabel->setText(title);
    c.colorLabel->setVisible(shown);
    c.colorButton->setVisible(shown);
}

void Properties::setSegmentColorGroupVisible(bool visible)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(c.segmentColor), static_cast<QWidget*>(c.segmentColorLabel),
          static_cast<QWidget*>(c.segmentColorButton)})
        widget->setVisible(visible);
}

// Belongs after a page: it hides outline, thickness, filled, colour row and cap but changes no
// selection flag. A page applied later brings back whatever its table shows.
void Properties::hideFigureVectorStyleControls()
{
    c.figureOutline->hide();
    setThicknessControlsVisible(false);
    c.filled->hide();
    showFigureColorRow(false);
    c.capRow->hide();
}

// Call it after the page, whose table sets this control too. On the figure page that cell is H, so
// without this call the outline stays hidden.
void Properties::setFigureOutlineVisible(bool visible)
{
    c.figureOutline->setVisible(visible);
}

void Properties::setFigureFilledVisible(bool visible)
{
    c.filled->setVisible(visible);
}

// Takes back part of a segment page, so it has to come after it: that page shows thickness,
// segment colour, cap, bend and the deform group. The top rows are synced again because the set of
// visible controls has changed.
void Properties::hideSkinBoneSegmentControls()
{
    setThicknessControlsVisible(false);
    setSegmentColorGroupVisible(false);
    c.capRow->hide();
    c.bendRow->hide();
    c.deform->hide();
    syncTopClusterRows();
}

// These three have no column in the page tables, so applying another page does not by itself show
// them again.
void Properties::hideClipPoseControls()
{
    c.blendFrames->hide();
    c.lookTarget->hide();
    c.lookPad->hide();
}

// The frame page's table is the only one that shows this button. For any other selection the call
// has to come after the page, which would hide it again.
void Properties::showNewClipButton()
{
    c.newClip->show();
}
