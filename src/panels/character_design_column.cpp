/*
 * Stacks a colour picker above a splitter that holds the character panel and a host for a morphs
 * panel, and keeps the picker in step with the active tool. A workspace change in the Director
 * refreshes the character panel and loads the tool's colour into the picker; an edit in the picker
 * goes back to the Director. `syncingPicker` separates the two directions, so that loading a
 * colour is not taken for an edit. The morphs panel is docked and undocked by callers, and the
 * splitter's handle and stretch follow its presence.
 */
#include "panels/character_design_column.h"

#include "director/core/director.h"
#include "panels/character_panel.h"
#include "panels/color_picker_popup.h"
#include "panels/morphs_panel.h"

#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QVBoxLayout>

CharacterDesignColumn::CharacterDesignColumn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CharacterDesignColumn"));
    setAttribute(Qt::WA_StyledBackground, true);
    setMinimumWidth(240);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 8);
    layout->setSpacing(0);

    ColorPickerPopup::ConstructionOptions options;
    options.showPalettePanel = false;
    options.swatchColorEditor = true;
    options.embedded = true;
    colorPicker = new ColorPickerPopup(this, options);
    layout->addWidget(colorPicker, 0);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("CharacterDesignSplitter"));
    splitter->setChildrenCollapsible(false);
    characterPanel = new CharacterPanel(splitter);
    splitter->addWidget(characterPanel);
    morphsHost = new QWidget(splitter);
    morphsHost->setMinimumHeight(0);
    morphsHostLayout = new QVBoxLayout(morphsHost);
    morphsHostLayout->setContentsMargins(0, 0, 0, 0);
    morphsHostLayout->setSpacing(0);
    splitter->addWidget(morphsHost);
    morphsHost->hide();
    layout->addWidget(splitter, 1);
    syncMorphsSplitter();

    connect(colorPicker, &ColorPickerPopup::fillPaintChanged, this,
            &CharacterDesignColumn::onPickerFillPaintChanged);
    // Once the change that announced itself has finished, on the next turn of the event loop.
    connect(&Director::instance(), &Director::characterWorkspaceChanged, this, [this] {
        // The column is the context of both the connection and the timer, so a pending refresh is
        // dropped if the column is destroyed first.
        QTimer::singleShot(0, this, [this] {
            characterPanel->refresh();
            syncColorPickerFromTool();
        });
    });
}

void CharacterDesignColumn::syncMorphsSplitter()
{
    if (!splitter)
        return;
    // `isHidden` tells whether the host itself was hidden, not whether it is on screen, so the
    // answer is right even before the column is first shown.
    const bool shown = embeddedMorphs && !morphsHost->isHidden();
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, shown ? 1 : 0);
    splitter->setHandleWidth(shown ? 2 : 0);
    // Handle 1 is the one between the two parts; Qt keeps handle 0 hidden.
    if (QSplitterHandle* handle = splitter->handle(1)) {
        handle->setEnabled(shown);
        handle->setVisible(shown);
    }
}

void CharacterDesignColumn::embedMorphs(MorphsPanel* panel)
{
    if (!panel || !morphsHostLayout)
        return;
    // Another panel is released first. Embedding the same panel again is harmless: it is not
    // released, and the `indexOf` check keeps it from being added twice.
    if (embeddedMorphs && embeddedMorphs != panel)
        releaseMorphs();
    embeddedMorphs = panel;
    panel->setParent(morphsHost);
    // Makes a floating panel a plain child widget. Changing the parent or the flags hides a
    // widget, hence the `show` below. The host must be shown before the splitter is synced, which
    // reads its hidden state.
    panel->setWindowFlags(Qt::Widget);
    if (morphsHostLayout->indexOf(panel) < 0)
        morphsHostLayout->addWidget(panel, 1);
    morphsHost->show();
    panel->show();
    syncMorphsSplitter();
}

void CharacterDesignColumn::releaseMorphs()
{
    if (!embeddedMorphs)
        return;
    // The panel is neither deleted nor given a new parent: it stays a child of the hidden host,
    // and would be destroyed with it, until the caller moves it elsewhere.
    morphsHostLayout->removeWidget(embeddedMorphs);
    embeddedMorphs = nullptr;
    morphsHost->hide();
    syncMorphsSplitter();
}

void CharacterDesignColumn::syncColorPickerFromTool()
{
    Director& d = Director::instance();
    const int tool = d.currentTool;
    // These tools hide the picker altogether. Any other tool without linked colours shows it
    // disabled, leaving its old colour in place.
    switch (tool) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
    case 18:
    case 20:
        colorPicker->hide();
        return;
    default:
        break;
    }
    colorPicker->show();
    if (!Director::toolSupportsLinkedColors(tool)) {
        colorPicker->setEnabled(false);
        return;
    }
    colorPicker->setEnabled(true);

    ColorPickerPopup::UiSections sections;
    const bool paintTool = tool == 5 || tool == 13;
    sections.showPaintModes = paintTool;
    sections.allowGradient = paintTool;
    sections.showGradientAngle = paintTool;
    sections.allowTexture = false;
    sections.sidePanel = 0;
    colorPicker->setUiSections(sections);

    // From here until the flag is cleared, changes announced by the picker are ignored. An early
    // return in between would leave it deaf to the user's edits.
    syncingPicker = true;
    const ToolSettingsGroup group = Director::settingsGroupForTool(tool);
    if (paintTool) {
        // With tool 5, a selected polyfill (-1 means none) and a selected figure, the picker shows
        // the paint resolved for that polyfill instead of the tool's own setting.
        if (tool == 5 && d.selectedPolyfill != -1 && !d.selectedFigures.empty()) {
            FillPaintData paint;
            paint.gradient = d.resolvedPolyfillToolGradient();
            paint.mode = paint.gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
            colorPicker->setFillPaint(paint);
        } else {
            colorPicker->setFillPaint(d.resolvedToolFillPaint(group));
        }
    } else if (tool == 11) {
        // Outside the paint tools gradients are switched off, so only the primary colour is shown,
        // as a solid: tool 11 takes it from the fill, the rest from the stroke.
        colorPicker->setGradient(
            GradientData::solid(d.resolvedToolFillPaint(group).gradient.primaryColor()));
    } else {
        colorPicker->setGradient(
            GradientData::solid(d.resolvedToolStrokeGradient(group).primaryColor()));
    }
    syncingPicker = false;
}

void CharacterDesignColumn::onPickerFillPaintChanged(const FillPaintData& paint, bool dragging)
{
    if (syncingPicker)
        return;
    // A drag's steps show the colour; its release stores it and records the one undo step.
    Director::instance().applyCharacterToolFillPaint(paint, dragging);
}
