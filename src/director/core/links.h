#ifndef VK_DIRECTOR_CORE_LINKS_H
#define VK_DIRECTOR_CORE_LINKS_H

#include "director/core/canvas_pick_signals.h"
#include "model/color_link.h"
#include "model/figure_fx.h"
#include "model/fill_paint_data.h"
#include "model/gradient.h"
#include "model/scene_fx.h"
#include "model/stroke_brush_settings.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class Director;
class Figure;
class Group;
class Frame;
class Image;
class ImageGroup;
class QPainter;
class SettingsAccess;
class QWidget;
struct Segment;
class TSoundTrack;

// The widgets Director calls back. Each is handed to Director by the main window; the real
// widgets implement these when they are built, and tests hand Director recording fakes. Director
// never owns them.

// The canvas.
class ViewerLink
{
public:
    virtual ~ViewerLink() = default;

    virtual int sceneWidth() const = 0;
    virtual int sceneHeight() const = 0;
    virtual void setSceneSize(int width, int height) = 0;
    // Re-creates the scene image and view transform for the current scene size.
    virtual void updateImageSize() = 0;
    // Marks the onion-skin accumulator stale; the next paint rebuilds it.
    virtual void invalidateOnions() = 0;
    // Drops the cached live previews of inked strokes, whose colours may follow a swatch.
    virtual void invalidateLiveInkPreviewGlCache() {}
    // Marks the onion skins stale and rebuilds them once the canvas's short settle timer runs
    // out, so that a run of quick playhead steps rebuilds once.
    virtual void deferOnionRebuild() { invalidateOnions(); }
    // Marks the onion skins stale and rebuilds them at the next paint.
    virtual void requestOnionRebuild() { invalidateOnions(); }
    // Releases the rendered onion-skin images (a new scene has none).
    virtual void clearOnionImages() = 0;
    virtual void syncViewerDrawingSessionButtons() = 0;
    // Schedules a repaint.
    virtual void repaintCanvas() = 0;
    // Redraws the brush outline under the pen after a brush option changed.
    virtual void refreshDrawBrushOverlay() {}
    // Paints now, before returning (each frame of a run is shown this way).
    virtual void repaintCanvasNow() { repaintCanvas(); }
    // The display a run switches to: fills not dimmed, the camera frame previewed.
    virtual bool fillsDimmed() const { return false; }
    virtual void setFillsDimmed(bool) {}
    virtual bool cameraPreviewOn() const { return false; }
    virtual void setCameraPreviewOn(bool) {}
    virtual void invalidateChromaLiveUnderlay() = 0;
    // The stage shown behind an edited clip is drawn again at the next paint.
    virtual void invalidateClipEditContextCache() {}
    virtual void invalidateClipBodyHitCache() = 0;
    // Frame `frame` of a clip, as the segment of `figure` shows it, in a `size`-pixel square
    // thumbnail; null when it cannot be drawn.
    virtual QPixmap renderGroupFrameToPixmap(const Group&, const Figure&, int /*frame*/,
                                             int /*size*/)
    {
        return QPixmap();
    }
    // The same frame as the given morph values shape it: every visible layer of the clip, with the
    // clip's morph links. `clip` must be the scene's own clip, not a copy.
    virtual QPixmap renderMorphedGroupFrameToPixmap(const Group&, const Figure&, int /*frame*/,
                                                    int /*size*/,
                                                    const std::map<QString, double>& /*weights*/)
    {
        return QPixmap();
    }

    // A drawing segment's ink on its own, `size` pixels on the longer side; null when it cannot
    // be drawn.
    virtual QPixmap renderDrawingSegmentToPixmap(const Figure&, const Segment&, int /*size*/)
    {
        return QPixmap();
    }

    // The pick of a clip target on the canvas: the next segment clicked (not the excluded one) is
    // reported by pickSignals().clipWindowPicked(int), the end of the pick by
    // pickSignals().clipWindowPickFinished(); cancelling ends a pick in progress.
    virtual void startClipWindowPick(int /*excludedSegmentId*/) {}
    virtual void cancelClipWindowPick() {}
    // The pick of an Energy effect's segment: the next segment clicked goes into the entry at
    // that index of the selected figure's stack; pickSignals().auraSegmentPickFinished() reports
    // the end of the pick.
    virtual void startAuraSegmentPick(int /*fxIndex*/) {}

    // The pick of a location on the canvas: the next left click leaves the mode and is reported
    // by pickSignals().locationPicked(QPointF), in scene pixels from the scene's centre with y
    // downwards; cancelling leaves the mode without a report.
    virtual void startPickLocationMode() {}
    virtual void cancelPickLocationMode() {}
    // Where the canvas reports the picks above.
    CanvasPickSignals& pickSignals() { return m_pickSignals; }

    // Renders one whole frame into the image that sceneImage() then returns (null when the
    // render failed): an absolute frame or a keyframe of the active layer, with a transparent
    // background or the scene's, through the scene camera or not. Thumbnail rendering: the flag
    // brackets one such render.
    virtual void setRenderingThumbnail(bool rendering) = 0;
    virtual void drawFrameOnImage(int frame, bool absoluteFrame, bool transparent,
                                  bool applyCamera) = 0;
    virtual QImage sceneImage() const = 0;
    // The rendered image handed over: the canvas keeps no reference to it (a thumbnail scales
    // it down and the full-size image is not kept for nothing).
    virtual QImage takeSceneImage() { return sceneImage(); }
    // What one layer covers at a frame, at the scene size: opaque where anything is drawn,
    // transparent elsewhere; null when the canvas cannot draw it (the bucket's raster search).
    virtual QImage bucketMaskImage(int /*frame*/, int /*layer*/) { return QImage(); }
    // The figures of `frame` drawn onto the painter's whole device about its centre, pictures
    // looked up in `images` and `imageGroups`; false when the canvas cannot draw them.
    virtual bool drawFiguresOnImage(QPainter&, const Frame&, const std::vector<Image>&,
                                    const std::vector<ImageGroup>&)
    {
        return false;
    }

    // For the geometry service. The defaults stand for a canvas at zoom 1 without clip ink or
    // GL caches, so fakes need not implement them.
    // px divided by the view's effective zoom (never by less than 1e-6).
    virtual double sceneLengthFromScreenPixels(double px) const { return px; }
    // Whether the point lies inside the ink of the movie clip shown on the segment.
    virtual bool clipSegmentInkContains(const Figure&, const Segment&, const QPointF&) const
    {
        return false;
    }
    // Drops the GL mesh cache entries of that figure's drawing strokes.
    virtual void invalidateDrawingStrokeGlCacheForFigure(int) {}
    // Drops those entries of one drawing segment of that figure only.
    virtual void invalidateDrawingStrokeGlCacheForSegment(int, int) {}
    // The figure moved or was posed: drops the entries that depend on where its bones are. A
    // canvas that meshes some ink where the pose cannot change it keeps those; by default all go.
    virtual void invalidatePosedDrawingStrokeGlCacheForFigure(int figureId)
    {
        invalidateDrawingStrokeGlCacheForFigure(figureId);
    }
    // Drops the GL fill meshes of that figure.
    virtual void invalidateFigureFillGlCacheForFigure(int) {}
    // A canvas point in widget pixels, and a canvas length in widget pixels.
    virtual QPointF canvasPointToWidget(const QPointF& point) const { return point; }
    virtual double canvasLengthToWidget(double length) const { return length; }
    // Remakes the GL targets whose samples follow the quality setting.
    virtual void rebuildInteractiveGlResources() {}
    // Drops the GPU data of stamped strokes: all of it, or that of one figure.
    virtual void clearStampGlCache() {}
    virtual void clearStampGlCacheForFigure(int) {}
    // The brush panel's row previews: the sample stroke drawn by the canvas's own renderers
    // (null when the canvas cannot draw it), and dropping the tip texture of a deleted stamp.
    virtual QPixmap renderStrokeBrushPickerPreview(const StrokeBrushSettings&, const QColor&,
                                                   const QSize&)
    {
        return QPixmap();
    }
    virtual void invalidateStampTipTexture(int) {}
    // Forgets a pointer gesture in progress (a modal menu is about to take the pointer, or has
    // just given it back).
    virtual void resetPointerGestureState() {}
    // Whether the canvas shows the hand-drawn wobble (stamps then take their wobble and seed).
    virtual bool shouldApplyWobble() const { return true; }
    // Export rendering: images for export are the scene size times the export pixel scale (1
    // outside an export; a frame thumbnail sets it for its own small size); a failed render
    // leaves a description of what went wrong.
    virtual double currentExportPixelScale() const { return 1.0; }
    virtual void setExportPixelScale(double) {}
    virtual int exportOutputWidth() const { return sceneWidth(); }
    virtual int exportOutputHeight() const { return sceneHeight(); }
    virtual QString imageExportError() const { return QString(); }
    // The colour the canvas shows at a widget position, un-premultiplied and opaque; invalid
    // where nothing can be read. The colour picker's eyedropper reads the canvas through this.
    virtual QColor sampleDisplayedColorAt(const QPoint&) { return QColor(); }

private:
    CanvasPickSignals m_pickSignals;
};

// The progress dialog of an export run: window-modal over the main window, with a Cancel button.
// The run processes events itself between frames.
class ExportProgressLink
{
public:
    virtual ~ExportProgressLink() = default;
    virtual void setLabelText(const QString& text) = 0;
    // 0 to the count its window was opened with (100 for a percentage).
    virtual void setValue(int value) = 0;
    virtual bool wasCanceled() const = 0;
};

// The classic frame strip.
class FrameViewerLink
{
public:
    virtual ~FrameViewerLink() = default;
    // Recomputes the strip's size from the active layer's keys.
    virtual void updateSize() = 0;
    // Marks the keyframe with this sequence index as current.
    virtual void showFrame(int sequenceIndex) = 0;
    virtual void repaintStrip() = 0;
    // Whether the keyframe with this sequence index is in view now; a strip that cannot tell
    // shows them all.
    virtual bool showsKey(int sequenceIndex) const { return sequenceIndex >= 0; }
};

// The advanced multi-layer timeline.
class AdvancedTimelineLink
{
public:
    virtual ~AdvancedTimelineLink() = default;
    virtual void refresh() = 0;
    // Scrolls so that the absolute frame is in view.
    virtual void scrollToTotalFrame(int) {}
    // The absolute frame of the selected cell; negative without a selection.
    virtual int getSelectedTotalFrame() const { return -1; }
    // Moves the drawn playhead to the Director's playhead.
    virtual void updatePlayhead() {}
    // Redraws the tracks only, without rebuilding the rows (while a slider is dragged).
    virtual void repaintTracks() {}
    // The layer stack changed shape (a command, its undo or its redo), told after the change: what
    // the timeline keeps per layer index follows the layers.
    virtual void layerMoved(int /*from*/, int /*to*/) {}
    virtual void layerInserted(int /*index*/) {}
    virtual void layerRemoved(int /*index*/) {}
};

// The tool-options bar.
class TopBarLink
{
public:
    virtual ~TopBarLink() = default;
    virtual void beginVisualUpdate() = 0;
    virtual void endVisualUpdate() = 0;
    virtual void hideToolOptions() = 0;
    virtual void syncBindScope(int scopeKeys) = 0;
    virtual void dismissColorPopups() = 0;
    virtual void setPrecision(double value) = 0;
    virtual void setStrokeSmoothing(double value) = 0;
    virtual void setStabilization(int value) = 0;
    virtual void setDrawSnap(bool on) = 0;
    virtual void setDrawSnapRadius(int radius) = 0;
    virtual void setEraserMode(int mode) = 0;
    // These show a value in their control without running its change handler; the bar limits
    // what it shows to the control's range, and does nothing while the control does not exist.
    virtual void setSculptMode(int mode) = 0;
    virtual void setIkChainLength(int length) = 0;
    virtual void setCharacterPlaceholderReach(int reach) = 0;
    virtual void setBucketHoleOption(bool on) = 0;
    virtual void setBucketHairlineOption(bool on) = 0;
    virtual void setBucketGapSize(double size) = 0;
    virtual void setShapePointRounding(double rounding) = 0;
    virtual void setShapeStarPoints(int points) = 0;
    virtual void setShapeStarIndent(double indent) = 0;
    // The first argument of each state setter says whether the control is shown.
    virtual void setMoveModeToggleState(bool shown, bool first, bool second, bool third) = 0;
    virtual void setAttachFigureButtonState(bool shown, bool checked, bool detachAvailable,
                                            bool enabled) = 0;
    virtual void setJoinFiguresButtonState(bool shown, bool checked, bool enabled) = 0;
    virtual void setSplitFigureButtonState(bool shown, bool enabled) = 0;
    virtual void setTempRootButtonState(bool shown, bool set, bool enabled) = 0;
    virtual void setChangeRootButtonState(bool shown, bool enabled) = 0;
    // The stroke swatch, after the bar's colour choice was stored.
    virtual void setStrokeSwatchPreview(const GradientData&, bool /*linked*/) {}
    // The swatch of the polyfill tool or the selected polyfill.
    virtual void setPolyfillSwatchPreview(const GradientData&, bool /*linked*/) {}
    // The fill swatch, after the bar's fill choice was stored.
    virtual void setFillSwatchPreview(const FillPaintData&, bool /*linked*/) {}
    // Redraws the tool swatches whose colours follow palette links.
    virtual void refreshLinkedToolSwatchPreviews() {}
    // The edit tool's selection mode toggle, and with it the anchor buttons.
    virtual void setEditSelectionModeState(int /*mode*/) {}
    // The bind tool's controls, shown without sending anything back.
    virtual void syncBindChainCurved(bool /*curved*/) {}
    virtual void syncBindSolver(bool /*flexi*/) {}
    virtual void syncBindPaintControls(bool /*rigidArmed*/, bool /*flex*/, double /*radius*/) {}
    virtual void syncBindMeshEdge(double /*edge*/) {}
    virtual void syncBindAddBone(bool /*armed*/) {}
};

// The properties panel.
class PropertiesLink
{
public:
    virtual ~PropertiesLink() = default;
    virtual void updateLiveDynamicsEnabled(bool on) = 0;
    virtual void hideTransformControls() = 0;
    virtual void showSegmentTransformControls() = 0;
    virtual void showFigurePositionControls() = 0;
    // False while the page shown hides the transform row (a text figure, a drawing stroke, a
    // polyfill): the top bar's refresh then leaves the row hidden.
    virtual bool pageShowsTransformRow() const { return true; }
    virtual void setAngle(double degrees) = 0;
    virtual void setLength(double length) = 0;
    virtual void setX(double x) = 0;
    virtual void setY(double y) = 0;
    // The transform number fields drop typed text and show their committed values again.
    virtual void cancelTransformEdits() {}

    // The refresh from the selection. Each sets its controls without emitting the panel's change
    // signals; the defaults do nothing, so a panel still being built need not show everything.
    // Pages.
    virtual void hideAll() {}
    virtual void showNewClipButton() {}
    virtual void frameSelected(int /*backgroundId*/) {}
    virtual void mixSelected() {}
    virtual void segmentSelected() {}
    virtual void bendySelected() {}
    virtual void drawingSegmentSelected() {}
    virtual void circleSelected() {}
    virtual void imageSelected() {}
    virtual void polyfillSelected() {}
    virtual void drawingStrokeSelected() {}
    virtual void movieClipFigureRootSelected() {}
    virtual void movieClipSelected() {}
    virtual void textSelected() {}
    virtual void figureSelected() {}
    virtual void drawingFigureSelected() {}
    virtual void imageFigureSelected() {}
    // Parts of pages.
    virtual void syncSoundPanelVisibility() {}
    virtual void hideMorphRows() {}
    virtual void hideClipPoseControls() {}
    virtual void refreshMorphRows() {}
    virtual void hideSkinBoneSegmentControls() {}
    virtual void hideFigureVectorStyleControls() {}
    virtual void setFigureOutlineVisible(bool) {}
    virtual void setFigureFilledVisible(bool) {}
    virtual void setClippingControlsVisible(bool) {}
    virtual void setClipInternalFxMode(bool) {}
    virtual bool isFxOpen() const { return false; }
    // The key bars of the shown effect cards follow the clips' keys again.
    virtual void refreshFxPropertyKeyBars() {}
    // Reloads the figure effect card at that index from the record when it shows an effect of
    // the same type (an Energy effect moved on the canvas), without rebuilding the list.
    virtual void syncFigureFxWidget(int /*index*/, const FigureFx& /*fx*/) {}
    // Shows the layer's effect opacity (0 to 1) without sending a change back.
    virtual void updateLayerFxOpacity(double) {}
    // The colour command ("color"): opens the colour popup that fits the page shown.
    virtual void pickColor() {}
    // The gradient command ("gradient"): switches the visible gradient group off, or on with
    // its colour picker.
    virtual void pickGradientColor() {}
    // Clip editing begins (false) or ends (true): the panel offers the Sound tab only outside it
    // and shows the clip editing buttons only inside it.
    virtual void showSounds(bool) {}
    // Palette links.
    virtual void setFigureColorLink(const ColorLink&) {}
    virtual void setSegmentColorLink(const ColorLink&) {}
    virtual void setFigureFillColorLink(const ColorLink&) {}
    virtual void setBackgroundColorLink(const ColorLink&) {}
    virtual void setPolyfillFillColorLink(const ColorLink&) {}
    virtual void setPolyfillStrokeColorLink(const ColorLink&) {}
    virtual void setTextFillColorLink(const ColorLink&) {}
    virtual void setTextStrokeColorLink(const ColorLink&) {}
    // Values.
    virtual void updateColor(const QColor&) {}
    virtual void updateFillColor(const QColor&) {}
    virtual void updateFilled(bool) {}
    virtual void updateThickness(double, bool /*figure*/) {}
    virtual void updateScale(double) {}
    virtual void updateOpacity(int) {}
    virtual void updateFigureFillPaint(const FillPaintData&) {}
    virtual void updateFigureBrushSettings(const StrokeBrushSettings&) {}
    virtual void updateCapStyle(int) {}
    virtual void updateSegmentGradient(const GradientData&) {}
    virtual void updateUseSegmentColor(bool) {}
    virtual void updateStatic(bool) {}
    virtual void updateClipToParent(bool, int /*targetId*/, const Figure&, int /*segmentId*/) {}
    virtual void updateClipsChildren(bool) {}
    virtual void updateClipMaskOnly(bool) {}
    virtual void updateClipMaskMode(int) {}
    virtual void updateDrawOver(bool) {}
    virtual void updateIgnoreFillOnly(bool) {}
    virtual void updateAnchor(bool) {}
    virtual void updateFixedAngle(bool) {}
    virtual void updateSmart(bool) {}
    virtual void updateStretch(bool) {}
    virtual void updateDontRotateChildren(bool) {}
    virtual void updateRubber(bool) {}
    virtual void updateRubberBend(double) {}
    virtual void updateDynamics(bool, double /*weight*/, double /*tension*/, double /*damping*/) {}
    virtual void updateFlippedV(bool) {}
    virtual void updateFlippedH(bool) {}
    virtual void setTaperStart(double) {}
    virtual void setTaperMiddle(double) {}
    virtual void setTaperEnd(double) {}
    virtual void updateSegmentBendMode(bool) {}
    virtual void updateImageIndex(int /*index*/, int /*count*/) {}
    virtual void updateBlendFrames(bool /*enabled*/, bool /*on*/) {}
    virtual void updateLookTarget(bool /*shown*/, bool /*on*/) {}
    virtual void updateLookPad(bool /*enabled*/, const QPointF&, double, double) {}
    virtual void updateTweenFrames(int) {}
    virtual void updateInterpolationType(int) {}
    virtual void updateBackgroundGradient(const GradientData&) {}
    virtual void updatePolyfillColor(const QColor&) {}
    virtual void updatePolyfillGradient(const GradientData&) {}
    virtual void updatePolyfillStrokeGradient(const GradientData&) {}
    virtual void updatePolyfillStrokeWidth(int) {}
    virtual void updatePolyfillStroke(bool) {}
    virtual void updatePolyfillDrawOrder(int) {}
    virtual void updateDrawingStrokeWidth(double) {}
    virtual void updateDrawingStrokeColor(const QColor&) {}
    virtual void updateDrawingStrokeBrushSettings(const StrokeBrushSettings&) {}
    virtual void updateDrawingStrokeFilled(bool) {}
    virtual void updateDrawingStrokeClosed(bool) {}
    virtual void updateDrawingStrokeJoinStyle(int) {}
    virtual void updateDrawingStrokeFillPaint(const FillPaintData&) {}
    virtual void updateFigureColorGradient(const GradientData&) {}
    virtual void updateText(const QString&) {}
    virtual void updateFont(const QString&) {}
    virtual void updateFontStyle(int) {}
    virtual void updateStrokeText(bool) {}
    virtual void updateStrokeWidth(int) {}
    virtual void updateStrokeColor(const QColor&) {}
    virtual void updateStrokeGradient(const GradientData&) {}
    virtual void updateUseGradient(bool) {}
    virtual void updateGradientColor(const QColor&) {}
    virtual void updateGradientDirection(int) {}
    virtual void updateWobble(bool) {}
    virtual void updateWobbleAmplitude(double) {}
    virtual void updateWobbleBoil(bool) {}
    virtual void updateWobbleBoilHoldFrames(int) {}
    virtual void updateFigureFxStack(const std::vector<FigureFx>&, bool /*enabled*/) {}
    virtual void updateSceneFxStack(const std::vector<SceneFx>&) {}
    virtual void updateLayerFxStack(const std::vector<FigureFx>&, int /*tweenType*/, double) {}
    // Whether the layer's effects take edits here (not past its last key, not locked).
    virtual void setLayerFxEditable(bool) {}
    virtual void updateVolume(int) {}
    virtual void updatePhysicsPanel(bool /*targeted*/, const Figure&) {}
    virtual void updateWindControls() {}
    // Page switches asked by a key selected on the timeline rows: the Properties tab for a
    // background key, the FX tab for an effect key, the FX tab at its wind page for a wind key.
    virtual void showBackgroundOptions() {}
    virtual void showFxFrameOnly() {}
    virtual void showWindFrameOnly() {}
    // Joins the panel's edit signals to the Director's setters; the panel knows its signals.
    virtual void connectEditSignals(Director*) {}
    // Effect rows follow the Director's emitter and figure-effect selection.
    virtual void refreshSceneFxSelection(bool) {}
    virtual void refreshFigureFxSelection(bool) {}
    // The background page shows the picture at that path as the background image.
    virtual void addBackground(const QString&) {}
    // The frame's sound clip: its sound, effects and fades, and the preview of it.
    virtual void updateSound(const QString& /*soundPath*/, const QString& /*label*/) {}
    virtual void updateSoundPitch(int) {}
    virtual void updateSoundSpeed(int) {}
    virtual void updateSoundTone(int) {}
    virtual void updateSoundDelay(int /*timeMs*/, int /*feedback*/, int /*mix*/) {}
    virtual void updateSoundReverb(int /*amount*/, int /*decay*/, int /*size*/) {}
    virtual void updateSoundPan(int /*start*/, int /*end*/) {}
    // The track is shared, not copied: a clip of minutes holds tens of MB.
    virtual void updateSoundFades(int /*fadeInMs*/, int /*fadeOutMs*/, int /*clipDurationMs*/,
                                  std::shared_ptr<const TSoundTrack> /*track*/,
                                  int /*fadeInRampMs*/, int /*fadeOutRampMs*/)
    {}
    virtual void stopAllSounds() {}
    virtual void clearSoundPreviewPlayhead() {}
    virtual void updateSoundPreviewPlayheadMs(int) {}
};

// The side panels that show what is selected: the keyframe caddy ("Frame Picker"), the morphs
// panel and the motion panel. Each reads the Director's selection again when told to.
class KeyframeCaddyLink
{
public:
    virtual ~KeyframeCaddyLink() = default;
    virtual void refreshFromSelection() = 0;
    // The camera picture and the readouts changed (after each motion tick or sample).
    virtual void updatePreview() {}
    virtual bool isShown() const { return true; }
};

class MorphsPanelLink
{
public:
    virtual ~MorphsPanelLink() = default;
    virtual void refreshFromSelection() = 0;
    // The camera picture and the readouts changed (after each motion tick or sample).
    virtual void updatePreview() {}
    virtual bool isShown() const { return true; }
};

class MotionPanelLink
{
public:
    virtual ~MotionPanelLink() = default;
    virtual void refreshFromSelection() = 0;
    // The camera picture and the readouts changed (after each motion tick or sample).
    virtual void updatePreview() {}
    virtual bool isShown() const { return true; }
    // The action capture window is open: the record gesture then starts no take.
    virtual bool captureWindowOpen() const { return false; }
    // The personal actions changed: the library page lists them again.
    virtual void reloadActionLibrary() {}
};

// What Director asks of the main window.
class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;
    // The program's preferences; never null while the window exists.
    virtual SettingsAccess* settingsAccess() = 0;
    // Adapts the window's workspace (0 animation, 1 stop motion, 2 character) to the scene just
    // loaded or created.
    virtual void syncWorkspaceModeForLoadedProject() = 0;
    virtual int workspaceMode() const = 0;
    // Ends a pan that lasts only while a key is held.
    virtual void cancelSpringLoadedPan() = 0;
    // A pen pan began while the pan key was held: releasing the key then ends it.
    virtual void noteSpringPanUsed() {}
    // A pen pan ended: finishes a spring-loaded pan whose key is already up.
    virtual void tryFinishSpringLoadedPan() {}
    // A movie clip is opened for editing (told before the Director marks it) or closed (after).
    virtual void setEditingMovieclip(bool) {}
    // A line edit, text edit or plain-text edit has the keyboard focus: arrow keys belong to it.
    virtual bool textEntryHasFocus() const { return false; }
    // Fits the timeline splitter to the advanced timeline's wanted height.
    virtual void fitTimelineSplitterToContent() {}
    // The window that questions and warnings about the project are shown over.
    virtual QWidget* dialogParent() { return nullptr; }
    // Shows a window-modal note with `text` while a long step runs (painted before this
    // returns); an empty text closes it.
    virtual void showWaitMessage(const QString&) {}
    // Selects the move tool, as its button does.
    virtual void moveToolPressed(bool) {}
    // Live physics was switched on or off, by whichever control: the window's switch follows.
    virtual void livePhysicsSwitched(bool) {}
    // The Import Scene dialog: the frame field allows 1 .. maxFrame and starts at maxFrame.
    // False when cancelled; otherwise the 1-based frame and the "Import to:" index.
    virtual bool askImportScene(int maxFrame, int& frame, int& target)
    {
        (void)maxFrame, (void)frame, (void)target;
        return false;
    }
    // The split chooser: which of the sound clips `ids`, all sounding at `frame`, to split.
    // The chosen id, or -1 when the user cancelled.
    virtual int askSplitAudioClip(const std::vector<int>& ids, int frame)
    {
        (void)ids, (void)frame;
        return -1;
    }
};

// The search box of the library panel.
class LibrarySearchLink
{
public:
    virtual ~LibrarySearchLink() = default;
    // Empties a search text that is not empty.
    virtual void clearSearch() = 0;
};

// The library panel as a drop on the canvas reaches it.
class LibraryImportLink
{
public:
    virtual ~LibraryImportLink() = default;
    // Imports a library item file into the panel; true when it was imported, otherwise false
    // with the reason, for the user to read, in `error`.
    virtual bool importFile(const QString& path, QString* error) = 0;
};

// One entry of the canvas context menu: a command of the registry by id, a separator, or the
// menu's own "Morph from Frames".
struct CanvasMenuEntry
{
    enum Kind { Command, Separator, MorphFromFrames };
    Kind kind = Command;
    QString commandId;
    bool operator==(const CanvasMenuEntry&) const = default;
};

#endif // VK_DIRECTOR_CORE_LINKS_H
