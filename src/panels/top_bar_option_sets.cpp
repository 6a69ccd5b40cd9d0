// Each tool's option set: which controls of the one option row a tool shows, and the values it
// loads into them. Every set starts from a row with everything hidden, so what a tool shows never
// depends on the tool before it.
#include "panels/top_bar.h"

#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace {

// Tool ids as Director's activeTool() reports them. The visibility checks below compare against
// these, so they follow the active tool and not merely the option set being shown.
constexpr int kSetsShapeTool = 15;
constexpr int kSetsPencilTool = 16;

// Loads a stored state into a button without toggled going out. Unblocked, setChecked signals on a
// change, and merely showing a tool's options would come back as an edit by the user.
void checkQuietly(QAbstractButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

void showWidgets(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->show();
}

void hideWidgets(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->hide();
}

// Gathers the three fill fields of a profile's brush into the one value the fill swatch code
// takes. The mode decides whether the gradient is drawn as such, see fillSwatchPaint.
FillPaintData profileFillPaint(const ToolSettingsProfile& profile)
{
    FillPaintData paint;
    paint.gradient = profile.brush.fillGradient;
    paint.mode = profile.brush.fillPaintMode;
    paint.texture = profile.brush.fillTexture;
    return paint;
}

// The result refers into values, so the caller must keep that object alive. The option sets hold
// it in a named local for this reason; passing toolValues() straight in would leave the reference
// dangling.
const ToolSettingsProfile& groupProfile(const TopBarToolValues& values, ToolSettingsGroup group)
{
    return values.profiles[static_cast<std::size_t>(group)];
}

} // namespace

// The bucket set renames both labels to "Stroke: " and "Fill: ". They are shared widgets, so the
// standard text has to be put back before another set uses them.
void TopBar::resetStandardColorLabels()
{
    colorLabel->setText(tr("Color: "));
    fillColorLabel->setText(tr("Color: "));
}

void TopBar::hideAllToolOptionWidgets()
{
    for (QWidget* widget : optionWidgets())
        widget->hide();
    // The width tool turns this label into "Length: ", and the sculpt and width tools turn the
    // next one into "Strength: ". Hiding a label keeps its text, so both are restored here.
    thicknessLabel->setText(tr("Width: "));
    strokeSmoothingLabel->setText(tr("Smoothing: "));
    hideShapeVariantControls();
}

// First step of each option set. Texts, values and visibility set before this call would be undone
// by it, so a set makes its own changes afterwards. The flag is kept for setColor and the swatch
// code, which use it to decide whether the colour button edits the fill or the stroke; the blob
// set alone passes true.
void TopBar::beginToolOptionSet(bool colorShowsFill)
{
    hideAllToolOptionWidgets();
    colorButtonShowsFill = colorShowsFill;
    resetStandardColorLabels();
}

// Fills the ink fields whether or not the calling set shows them: the pencil, for one, shows
// neither stabilization nor pressure. The caller sets the range of precisionSlider first, so that
// the stored value meets this tool's limits and not those left by the previous tool.
void TopBar::loadInkToolOptions(const ToolInkSettings& ink)
{
    precisionSlider->setValue(ink.precision);
    strokeSmoothingSlider->setValue(ink.strokeSmoothing);
    stabilizationSlider->setValue(double(ink.stabilization));
    // The static button reads "Show segment nodes": a static tool shows it unchecked.
    checkQuietly(staticButton, !ink.isStatic);
    checkQuietly(pressureButton, ink.pressure);
    checkQuietly(drawBehindButton, ink.behind);
}

// The filled toggle and the fill swatch of the draw, pen and pencil sets. The profile's flag is
// handed to Director as well, which makes it the active tool's: only when the set is the active
// tool's own. A switch the Director refused leaves another tool active, whose profile must not take
// the flag of the set shown.
void TopBar::showFillGroup(const ToolSettingsProfile& profile, int tool)
{
    const bool filled = profile.brush.filled;
    // The swatch and its label follow the flag: an unfilled profile still shows them, but greyed
    // out.
    checkQuietly(fillToggleButton, filled);
    fillButton->setEnabled(filled);
    fillColorLabel->setEnabled(filled);
    // The bucket set disables this pair, and hiding a widget does not enable it again, so it is
    // done here.
    colorButton->setEnabled(true);
    colorLabel->setEnabled(true);
    showWidgets({fillToggleGap, fillToggleButton, fillColorLabel, fillButton});
    // For example, if the draw set (4) is shown while the pencil (16) is still active, the toggle
    // shows the draw profile's flag and Director is told nothing.
    if (m_director->activeTool() == tool)
        m_director->drawFillToggled(filled);
}

void TopBar::showDrawToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    const ToolSettingsProfile& profile = groupProfile(values, DrawGroup);
    beginToolOptionSet(false);
    // The pencil set cuts this shared slider to 1 to 20, so the full range is put back before
    // loadInkToolOptions loads the value.
    precisionSlider->setRange(1, 40);
    updateColorButtonPreview(profile.brush.color);
    updateFillButtonPreview(profileFillPaint(profile));
    // The thickness slider is shared, and its upper end differs by tool: 100 here, 300 for the
    // blob, 1500 for sculpt and width. Each set that shows it sets the range before the value.
    thicknessSlider->setRange(0, 100);
    thicknessSlider->setValue(profile.brush.thickness);
    loadInkToolOptions(profile.ink);
    showWidgets({leadingGap, drawTogetherButton, thicknessLabel, thicknessSlider, precisionLabel,
                 precisionSlider, stabilizationLabel, stabilizationSlider, colorGap, colorLabel,
                 colorButton, pressureGap, pressureButton, drawBehindGap, drawBehindButton});
    // The snap button is shown before setDrawSnap, which only lays out a visible button.
    showWidgets({drawSnapGap, drawSnapButton});
    setDrawSnap(values.drawSnap);
    // The stored radius is brought into 2 to 36 for display: 50 shows as 36 and 0 as 2.
    drawSnapRadiusSlider->setValue(std::clamp(values.drawSnapRadius, 2, 36));
    // The radius matters only with snapping on, so its slider follows the button. The button is
    // read after setDrawSnap has applied the stored state.
    drawSnapRadiusSlider->setVisible(drawSnapButton->isChecked());
    // The bucket set gives this shared button a longer tip, and beginToolOptionSet leaves tips
    // alone, so the sets that show the button write their own.
    drawBehindButton->setToolTip(tr("Draw behind"));
    syncDrawTogetherButton();
    showFillGroup(profile, 4);
    commitVisualUpdate();
}

void TopBar::showPenToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    const ToolSettingsProfile& profile = groupProfile(values, PenGroup);
    beginToolOptionSet(false);
    updateColorButtonPreview(profile.brush.color);
    updateFillButtonPreview(profileFillPaint(profile));
    thicknessSlider->setRange(0, 100);
    thicknessSlider->setValue(profile.brush.thickness);
    checkQuietly(penAutoCurveCheck, profile.ink.autoCurve);
    penAutoCurveStrengthSlider->setValue(profile.ink.autoCurveStrength);
    // With auto curve off, the strength stays visible but disabled, so the row keeps its layout.
    penAutoCurveStrengthSlider->setEnabled(profile.ink.autoCurve);
    penAutoCurveStrengthLabel->setEnabled(profile.ink.autoCurve);
    syncDrawTogetherButton();
    showWidgets({leadingGap, drawTogetherButton, thicknessLabel, thicknessSlider, colorGap,
                 colorLabel, colorButton, penAutoCurveGap, penAutoCurveCheck,
                 penAutoCurveStrengthGap, penAutoCurveStrengthLabel, penAutoCurveStrengthSlider});
    // The second argument is the pen's tool id. showFillGroup hands the filled flag to Director
    // only when that tool is the active one.
    showFillGroup(profile, 17);
    commitVisualUpdate();
}

void TopBar::showPencilToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    const ToolSettingsProfile& profile = groupProfile(values, PencilGroup);
    beginToolOptionSet(false);
    // The pencil's range is narrower: a stored precision above 20 shows as 20.
    precisionSlider->setRange(1, 20);
    updateColorButtonPreview(profile.brush.color);
    updateFillButtonPreview(profileFillPaint(profile));
    thicknessSlider->setRange(0, 100);
    thicknessSlider->setValue(profile.brush.thickness);
    loadInkToolOptions(profile.ink);
    showWidgets({thicknessLabel, thicknessSlider, precisionLabel, precisionSlider, colorGap,
                 colorLabel, colorButton, drawBehindGap, drawBehindButton});
    // This asks for the active tool, not for the set shown: if the pencil is not really active,
    // the static button stays hidden even in the pencil's own set.
    updateDrawStaticControlsVisibility();
    drawBehindButton->setToolTip(tr("Draw behind"));
    showFillGroup(profile, 16);
    commitVisualUpdate();
}

void TopBar::showBlobToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    const ToolSettingsProfile& profile = groupProfile(values, BlobGroup);
    // True makes the colour button stand for the fill: setColor then opens the fill popup under
    // it, and fill edits repaint this swatch instead of the fill button.
    beginToolOptionSet(true);
    // The blob's one swatch stands for its fill paint.
    showColorSwatch(fillSwatchPaint(m_director->toolFillPaint()), m_director->toolFillLinked());
    // The precision field is shared with the pencil, which narrows its range.
    precisionSlider->setRange(1, 40);
    thicknessSlider->setRange(0, 300);
    thicknessSlider->setValue(profile.brush.thickness);
    loadInkToolOptions(profile.ink);
    drawBehindButton->setToolTip(tr("Draw behind"));
    syncDrawTogetherButton();
    showWidgets({leadingGap, drawTogetherButton, thicknessLabel, thicknessSlider, precisionLabel,
                 precisionSlider, stabilizationLabel, stabilizationSlider, colorGap, colorLabel,
                 colorButton, pressureGap, pressureButton, drawBehindGap, drawBehindButton});
    commitVisualUpdate();
}

// The eraser's values are read directly from the tool values and not from a group profile, so
// loadInkToolOptions, which needs a profile's ink, is not used here.
void TopBar::showEraserToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    {
        // Refilling the combo can move its current index. The blocker keeps that from going out as
        // a mode change, and its scope ends before the remaining values are loaded.
        const QSignalBlocker blocker(eraserModeCombo);
        populateEraserModeCombo(eraserModeCombo);
    }
    thicknessSlider->setRange(0, 100);
    thicknessSlider->setValue(values.eraserThickness);
    precisionSlider->setRange(1, 40);
    precisionSlider->setValue(values.precision);
    // Has to follow the refill above, because setEraserMode finds the entry by its stored data.
    setEraserMode(values.eraserMode);
    eraserModeCombo->setEnabled(true);
    eraserStabilizationSlider->setValue(double(values.eraserStabilization));
    checkQuietly(pressureButton, values.drawPressure);
    showWidgets({thicknessLabel, thicknessSlider, precisionLabel, precisionSlider, eraserModeGap,
                 eraserModeCombo, eraserStabilizationGap, eraserStabilizationLabel,
                 eraserStabilizationSlider, pressureGap, pressureButton});
    commitVisualUpdate();
}

void TopBar::showSculptToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    thicknessSlider->setRange(0, 1500);
    thicknessSlider->setValue(values.sculptThickness);
    // Sculpt has no strength slider of its own: it borrows the smoothing slider and renames its
    // label. hideAllToolOptionWidgets restores the text when the next set begins.
    strokeSmoothingSlider->setValue(values.sculptStrength);
    strokeSmoothingLabel->setText(tr("Strength: "));
    setSculptMode(values.sculptMode);
    sculptModeToggle->setEnabled(true);
    // The eraser's gap is reused as the space before the sculpt toggle; the two tools never share
    // a row.
    showWidgets({thicknessLabel, thicknessSlider, strokeSmoothingLabel, strokeSmoothingSlider,
                 eraserModeGap, sculptModeToggle});
    commitVisualUpdate();
}

void TopBar::showWidthToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    thicknessSlider->setRange(0, 1500);
    thicknessSlider->setValue(values.widthThickness);
    strokeSmoothingSlider->setValue(values.widthStrength);
    // The width tool shows the thickness slider as a length. The renaming has to come after
    // beginToolOptionSet, which writes "Width: " back.
    thicknessLabel->setText(tr("Length: "));
    strokeSmoothingLabel->setText(tr("Strength: "));
    showWidgets({thicknessLabel, thicknessSlider, strokeSmoothingLabel, strokeSmoothingSlider});
    commitVisualUpdate();
}

void TopBar::showIkToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    // Shown within 2 to 10: a stored length of 1 appears as 2, and 14 as 10.
    ikChainLengthSlider->setValue(std::clamp(values.ikChainLength, 2, 10));
    showWidgets({ikChainLengthGap, ikChainLengthLabel, ikChainLengthSlider});
    commitVisualUpdate();
}

void TopBar::showHandlesToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    // Shown within 50 to 500: a stored reach of 20 appears as 50.
    placeholderReachSlider->setValue(std::clamp(values.placeholderReach, 50, 500));
    showWidgets({placeholderReachGap, placeholderReachLabel, placeholderReachSlider});
    commitVisualUpdate();
}

void TopBar::showPolyfillToolOptions()
{
    // False although the swatch shows a fill: setColor handles the polyfill in its other branch,
    // with the popup used for strokes. With true it would return before getting there.
    beginToolOptionSet(false);
    showColorSwatch(m_director->polyfillToolGradient(), m_director->polyfillToolFillLinked());
    colorButton->setEnabled(true);
    colorLabel->setEnabled(true);
    showWidgets({colorLabel, colorButton, polyfillButtonsGap, removeLastPointButton,
                 finalizePolyfillButton, cancelPolyfillButton});
    commitVisualUpdate();
}

void TopBar::showBucketToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    colorLabel->setText(tr("Stroke: "));
    fillColorLabel->setText(tr("Fill: "));
    updateColorButtonPreview(values.drawColor);
    updateFillButtonPreview(values.drawFillPaint);
    checkQuietly(bucketHoleCheck, values.bucketHoles);
    checkQuietly(bucketHairlineCheck, values.bucketHairlines);
    bucketGapSlider->setValue(values.bucketGapSize);
    colorButton->setEnabled(false);
    colorLabel->setEnabled(false);
    drawBehindButton->setToolTip(tr("Draw behind (force fill to the back of the layer)"));
    checkQuietly(drawBehindButton, groupProfile(values, BucketGroup).ink.behind);
    // Another set may have left the swatch disabled for an unfilled profile. The bucket shows no
    // filled toggle to switch it on, so it is enabled here regardless of any flag.
    fillButton->setEnabled(true);
    fillColorLabel->setEnabled(true);
    syncDrawTogetherButton();
    showWidgets({leadingGap, drawTogetherButton, colorGap, drawBehindButton, bucketHoleGap,
                 bucketHoleCheck, bucketHairlineGap, bucketHairlineCheck, bucketGapSizeGap,
                 bucketGapLabel, bucketGapSlider, fillToggleGap, fillColorLabel, fillButton});
    commitVisualUpdate();
}

void TopBar::showEditToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    editSelectionModeToggle->show();
    setEditSelectionModeState(values.editSelectionMode);
    // Selection mode 1 shows the mode toggle alone; any other mode adds the three handle buttons.
    if (values.editSelectionMode != 1)
        showWidgets({editSelectionGap, makeSharpButton, makeSmoothButton, breakHandlesButton});
    commitVisualUpdate();
}

// One set serves several tools, which differ in the three flags. They all share the segment
// group's colour, fill and thickness.
void TopBar::showSegmentToolOptions(bool showFill, bool showInherit, bool showRelativeWidth)
{
    const TopBarToolValues values = m_director->toolValues();
    const ToolSettingsProfile& profile = groupProfile(values, SegmentGroup);
    beginToolOptionSet(false);
    updateColorButtonPreview(profile.brush.color);
    updateFillButtonPreview(profileFillPaint(profile));
    thicknessSlider->setRange(0, 100);
    thicknessSlider->setValue(profile.brush.thickness);
    showWidgets({thicknessLabel, thicknessSlider});

    // Hides the optional checks a caller did not ask for. The inherit check is hidden only on
    // request, so that the second use below does not remove one that was just shown.
    const auto hideOtherChecks = [this](bool withInherit) {
        hideWidgets({shapeRelativeThicknessCheck, penAutoCurveCheck, shapeRelativeThicknessGap,
                     penAutoCurveGap, penAutoCurveStrengthGap, penAutoCurveStrengthLabel,
                     penAutoCurveStrengthSlider});
        if (withInherit)
            hideWidgets({segmentInheritCheck, segmentInheritGap});
    };
    // These two are set with their signals on: a changed box reaches Director again.
    if (showInherit) {
        segmentInheritCheck->setChecked(values.segmentInherit);
        showWidgets({segmentInheritGap, segmentInheritCheck});
    } else {
        hideOtherChecks(true);
    }
    if (showRelativeWidth) {
        shapeRelativeThicknessCheck->setChecked(values.shapeRelativeWidth);
        showWidgets({shapeRelativeThicknessGap, shapeRelativeThicknessCheck});
    } else {
        hideOtherChecks(false);
    }

    // The casts give the braced list a single element type; with mixed pointer types the compiler
    // could not deduce one.
    for (QWidget* widget :
         {static_cast<QWidget*>(fillToggleButton), static_cast<QWidget*>(fillButton),
          static_cast<QWidget*>(fillColorLabel), fillToggleGap})
        widget->setVisible(showFill);
    if (showFill) {
        // Unlike showFillGroup, this only sets the toggle and does not hand the flag to Director.
        checkQuietly(fillToggleButton, profile.brush.filled);
        fillButton->setEnabled(fillToggleButton->isChecked());
    } else {
        fillButton->setEnabled(false);
    }
    showWidgets({colorGap, colorLabel, colorButton});
    colorLabel->setEnabled(true);
    colorButton->setEnabled(true);
    // Relative width alone does not bring up the shape controls: the function called also requires
    // the shape tool to be active, and then picks them by shape kind.
    if (showRelativeWidth)
        updateShapeVariantControlsVisibility();
    else
        hideShapeVariantControls();
    commitVisualUpdate();
}

void TopBar::updateDrawStaticControlsVisibility()
{
    const bool shown = m_director->activeTool() == kSetsPencilTool;
    // Has to be worked out before the two setVisible calls. isHidden() equal to shown means the
    // widget is in the wrong state: hidden (true) while it should show (true) counts as a change.
    // When both already fit, no new layout is made.
    const bool changed = staticGap->isHidden() == shown || staticButton->isHidden() == shown;
    staticGap->setVisible(shown);
    staticButton->setVisible(shown);
    if (changed)
        commitVisualUpdate();
}

// Makes no visual commit itself, since it runs as a step inside larger changes whose callers
// commit at the end.
void TopBar::hideShapeVariantControls()
{
    hideWidgets({shapePointRoundingGap, shapePointRoundingLabel, shapePointRoundingSlider,
                 shapeStarPointsGap, shapeStarPointsLabel, shapeStarPointsSlider,
                 shapeStarIndentGap, shapeStarIndentLabel, shapeStarIndentSlider});
}

void TopBar::updateShapeVariantControlsVisibility()
{
    // Starting from all hidden keeps controls of the previous kind from staying: going from kind 3
    // to kind 1 must drop the star points and indent.
    hideShapeVariantControls();
    if (m_director->activeTool() != kSetsShapeTool)
        return;
    const TopBarToolValues values = m_director->toolValues();
    const int kind = values.shapeKind;
    // Kinds 1 to 3 get the rounding controls, and kind 3 gets the star controls as well. Any other
    // kind, such as 0, shows none.
    if (kind >= 1 && kind <= 3) {
        setShapePointRounding(values.shapePointRounding);
        showWidgets({shapePointRoundingGap, shapePointRoundingLabel, shapePointRoundingSlider});
    }
    if (kind == 3) {
        setShapeStarPoints(values.shapeStarPoints);
        setShapeStarIndent(values.shapeStarIndent);
        showWidgets({shapeStarPointsGap, shapeStarPointsLabel, shapeStarPointsSlider,
                     shapeStarIndentGap, shapeStarIndentLabel, shapeStarIndentSlider});
    }
    commitVisualUpdate();
}

void TopBar::setEraserMode(int mode)
{
    const int found = eraserModeCombo->findData(mode);
    const QSignalBlocker blocker(eraserModeCombo);
    // findData returns -1 for a mode the combo does not hold; the first entry is then selected
    // instead of leaving the combo empty.
    eraserModeCombo->setCurrentIndex(found >= 0 ? found : 0);
}

void TopBar::setSculptMode(int mode)
{
    const QSignalBlocker blocker(sculptModeToggle);
    // The toggle takes indexes 0 to 3, so an out of range mode lands on the nearest end: 7 selects
    // 3 and -1 selects 0.
    sculptModeToggle->setCurrentIndex(std::clamp(mode, 0, 3));
}

void TopBar::eraserModeComboChanged(int index)
{
    const QVariant data = eraserModeCombo->itemData(index);
    // The mode sent is the entry's stored data, which need not equal its position. Only an entry
    // without data falls back to the index.
    emit eraserModeChanged(data.isValid() ? data.toInt() : index);
}

// The sculpt mode travels as the eraser mode; Director tells them apart by the active tool.
void TopBar::sculptModeToggleChanged(int index)
{
    emit eraserModeChanged(index);
}

// ---- The bind tool ----

void TopBar::showBindToolOptions()
{
    const TopBarToolValues values = m_director->toolValues();
    beginToolOptionSet(false);
    checkQuietly(bindAddBoneButton, values.skinAddBoneArmed);
    bindAddBoneButton->show();
    // Shown before the sync call, which shows the reset button only when this toggle is not
    // hidden. The other way round, a curved chain would appear without its reset button.
    bindChainModeToggle->show();
    syncBindChainCurved(values.skinChainCurved);
    bindSolverToggle->show();
    syncBindSolver(values.skinFlexiSolver);
    // The rigid button has to be visible before syncBindPaintControls, which reads its hidden
    // state to decide on the flex button and the size slider.
    showWidgets({bindDeleteButton, bindDeleteChildrenButton, bindPaintRigidButton});
    syncBindPaintControls(values.skinPaintRigidArmed, values.skinPaintFlex, values.skinPaintRadius);
    bindMeshEdgeLabel->show();
    syncBindMeshEdge(values.skinMeshEdge);
    bindMeshEdgeSlider->show();
    syncBindScope(values.skinScopeKeyCount);
    bindScopeLabel->show();
    commitVisualUpdate();
}

void TopBar::syncBindChainCurved(bool curved)
{
    // Called on every playhead move while the Bone tool is out: the bar is laid out again only
    // when what it shows changes.
    const bool resetShown = curved && !bindChainModeToggle->isHidden();
    if (bindChainModeToggle->currentIndex() == (curved ? 1 : 0) &&
        bindResetCurvesButton->isHidden() == !resetShown)
        return;
    {
        // The change comes from stored state, so it must not be signalled as a choice by the user.
        const QSignalBlocker blocker(bindChainModeToggle);
        bindChainModeToggle->setCurrentIndex(curved ? 1 : 0);
    }
    bindResetCurvesButton->setVisible(resetShown);
    commitVisualUpdate();
}

// The stored flexi flag is shown on the second segment ("Image"); the default solver is the
// first ("Flexi"), which is also the toggle's starting index.
void TopBar::syncBindSolver(bool flexi)
{
    const QSignalBlocker blocker(bindSolverToggle);
    bindSolverToggle->setCurrentIndex(flexi ? 1 : 0);
}

void TopBar::syncBindPaintControls(bool rigidArmed, bool flex, double radius)
{
    checkQuietly(bindPaintRigidButton, rigidArmed);
    checkQuietly(bindPaintFlexButton, flex);
    {
        const QSignalBlocker blocker(bindPaintSizeSlider);
        bindPaintSizeSlider->setValue(radius);
    }
    // The flex button and size controls accompany an armed rigid brush, and only while the rigid
    // button itself is in the row. Their values are loaded above either way, so they are right
    // when they do appear.
    const bool flexShown = rigidArmed && !bindPaintRigidButton->isHidden();
    for (QWidget* widget :
         {static_cast<QWidget*>(bindPaintFlexButton), static_cast<QWidget*>(bindPaintSizeLabel),
          static_cast<QWidget*>(bindPaintSizeSlider)})
        widget->setVisible(flexShown);
    commitVisualUpdate();
}

void TopBar::syncBindMeshEdge(double edge)
{
    const QSignalBlocker blocker(bindMeshEdgeSlider);
    bindMeshEdgeSlider->setValue(edge);
}

void TopBar::syncBindScope(int frameCount)
{
    // 0 and 1 both read as this frame; the count appears from 2 on, as "Rig: 2 frames".
    bindScopeLabel->setText(frameCount < 2 ? tr("Rig: this frame")
                                           : tr("Rig: %1 frames").arg(frameCount));
}

void TopBar::syncBindAddBone(bool armed)
{
    checkQuietly(bindAddBoneButton, armed);
}

// Lists the option widgets now in the row, in the order of namedOptionWidgets.
QStringList TopBar::visibleToolOptionNames() const
{
    QStringList names;
    for (const NamedOptionWidget& entry : namedOptionWidgets())
        if (entry.widget && !entry.widget->isHidden())
            names.append(QString::fromLatin1(entry.name));
    return names;
}
