#pragma once

#include <QImage>
#include <QPointF>

class Figure;
class SettingsAccess;
struct Segment;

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
    // Paints now, before returning (each frame of a run is shown this way).
    virtual void repaintCanvasNow() { repaintCanvas(); }
    // The display a run switches to: fills not dimmed, the camera frame previewed.
    virtual bool fillsDimmed() const { return false; }
    virtual void setFillsDimmed(bool) {}
    virtual bool cameraPreviewShown() const { return false; }
    virtual void setCameraPreviewShown(bool) {}
    virtual void invalidateChromaLiveUnderlay() = 0;
    virtual void invalidateClipBodyHitCache() = 0;

    // Thumbnail rendering: the flag brackets one drawFrameOnImage, whose result is read back
    // from sceneImage().
    virtual void setRenderingThumbnail(bool rendering) = 0;
    virtual void drawFrameOnImage(int frame, bool forThumbnail, bool withOnions,
                                  bool withOverlays) = 0;
    virtual QImage sceneImage() const = 0;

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
    // Remakes the GL targets whose samples follow the quality setting.
    virtual void rebuildInteractiveGlResources() {}
    // Drops the GPU data of stamped strokes: all of it, or that of one figure.
    virtual void clearStampGlCache() {}
    virtual void clearStampGlCacheForFigure(int) {}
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
};

// The advanced multi-layer timeline.
class AdvancedTimelineLink
{
public:
    virtual ~AdvancedTimelineLink() = default;
    virtual void refresh() = 0;
    // Scrolls so that the absolute frame is in view.
    virtual void scrollToTotalFrame(int) {}
    // The absolute frame picked on the timeline; -1 when none is.
    virtual int getSelectedTotalFrame() const { return -1; }
    // Moves the drawn playhead to the Director's playhead.
    virtual void updatePlayhead() {}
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
    virtual void setAngle(double degrees) = 0;
    virtual void setLength(double length) = 0;
    virtual void setX(double x) = 0;
    virtual void setY(double y) = 0;
};

// The side panels that show what is selected: the keyframe caddy ("Frame Picker"), the morphs
// panel and the motion panel. Each reads the Director's selection again when told to.
class KeyframeCaddyLink
{
public:
    virtual ~KeyframeCaddyLink() = default;
    virtual void refreshFromSelection() = 0;
};

class MorphsPanelLink
{
public:
    virtual ~MorphsPanelLink() = default;
    virtual void refreshFromSelection() = 0;
};

class MotionPanelLink
{
public:
    virtual ~MotionPanelLink() = default;
    virtual void refreshFromSelection() = 0;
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
};
