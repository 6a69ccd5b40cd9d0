#pragma once

// Recording stand-ins for the widgets Director calls back, and the per-test reset of the
// process-wide singletons. Every director test includes this header.

#include "director/core/links.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "seams/memory_settings_access.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vktest {

class FakeViewer : public ViewerLink
{
public:
    int width = 1920;
    int height = 1080;
    QStringList calls;
    std::vector<int> renderedFrames;  // frames drawn for thumbnails
    std::vector<QSize> renderedSizes; // the canvas's scene size as each of them was drawn
    bool renderingThumbnail = false;
    QImage image{16, 9, QImage::Format_ARGB32};

    FakeViewer() { image.fill(Qt::white); }
    QImage bucketMask; // what the canvas answers for the bucket's layer mask
    std::function<void()> whileDrawingBucketMask; // runs inside the mask request
    QImage bucketMaskImage(int, int) override
    {
        calls << QStringLiteral("bucketMaskImage");
        if (whileDrawingBucketMask)
            whileDrawingBucketMask();
        return bucketMask;
    }

    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }

    int sceneWidth() const override { return width; }
    int sceneHeight() const override { return height; }
    void setSceneSize(int w, int h) override
    {
        width = w;
        height = h;
        calls << QStringLiteral("setSceneSize");
    }
    void updateImageSize() override { calls << QStringLiteral("updateImageSize"); }
    void invalidateOnions() override { calls << QStringLiteral("invalidateOnions"); }
    void invalidateLiveInkPreviewGlCache() override
    {
        calls << QStringLiteral("invalidateLiveInk");
    }
    void deferOnionRebuild() override { calls << QStringLiteral("deferOnionRebuild"); }
    void requestOnionRebuild() override { calls << QStringLiteral("requestOnionRebuild"); }
    void clearOnionImages() override { calls << QStringLiteral("clearOnionImages"); }
    void syncViewerDrawingSessionButtons() override { calls << QStringLiteral("syncButtons"); }
    void repaintCanvas() override { calls << QStringLiteral("repaint"); }
    void invalidateChromaLiveUnderlay() override { calls << QStringLiteral("invalidateChroma"); }
    void invalidateClipBodyHitCache() override { calls << QStringLiteral("invalidateHitCache"); }
    void invalidateClipEditContextCache() override
    {
        calls << QStringLiteral("invalidateClipEditContext");
    }
    void setRenderingThumbnail(bool rendering) override { renderingThumbnail = rendering; }
    void drawFrameOnImage(int frame, bool, bool, bool) override
    {
        renderedFrames.push_back(frame);
        renderedSizes.push_back(QSize(width, height));
        calls << QStringLiteral("drawFrameOnImage");
    }
    QImage sceneImage() const override { return image; }
    double sceneLengthFromScreenPixels(double px) const override { return px; }
    bool clipSegmentInkContains(const Figure&, const Segment&, const QPointF&) const override
    {
        return false;
    }
    void invalidateDrawingStrokeGlCacheForFigure(int figureId) override
    {
        calls << QStringLiteral("invalidateStrokeGlCache:%1").arg(figureId);
    }
    void resetPointerGestureState() override { calls << QStringLiteral("resetPointerGesture"); }
    void clearStampGlCacheForFigure(int figureId) override
    {
        calls << QStringLiteral("clearStampGlCache:%1").arg(figureId);
    }
};

class FakeFrameViewer : public FrameViewerLink
{
public:
    int updateSizeCount = 0;
    std::vector<int> shownFrames;
    void updateSize() override { ++updateSizeCount; }
    void showFrame(int sequenceIndex) override { shownFrames.push_back(sequenceIndex); }
    int stripRepaints = 0;
    void repaintStrip() override { ++stripRepaints; }
    // The keys in view by sequence index; every key when unset.
    std::function<bool(int)> shows;
    bool showsKey(int sequenceIndex) const override
    {
        return shows ? shows(sequenceIndex) : sequenceIndex >= 0;
    }
};

class FakeAdvancedTimeline : public AdvancedTimelineLink
{
public:
    int refreshCount = 0;
    std::vector<int> scrolledTo;
    int selectedTotalFrame = -1;
    int playheadUpdates = 0;
    void refresh() override { ++refreshCount; }
    void scrollToTotalFrame(int frame) override { scrolledTo.push_back(frame); }
    int getSelectedTotalFrame() const override { return selectedTotalFrame; }
    void updatePlayhead() override { ++playheadUpdates; }
    int trackRepaints = 0;
    void repaintTracks() override { ++trackRepaints; }
};

class FakeTopBar : public TopBarLink
{
public:
    QStringList calls;
    double precision = -1.0;
    double strokeSmoothing = -1.0;
    int stabilization = -1;
    bool drawSnap = false;
    int drawSnapRadius = -1;
    int eraserMode = -1;
    bool moveModeShown = false;
    bool splitShown = false;
    int sculptMode = -1;
    int ikChainLength = -1;
    int characterPlaceholderReach = -1;
    int bucketHoles = -1; // -1 until shown, then 0 or 1
    int bucketHairlines = -1;
    double bucketGapSize = -1.0;
    double shapePointRounding = -1.0;
    int shapeStarPoints = -1;
    double shapeStarIndent = -1.0;

    void beginVisualUpdate() override { calls << QStringLiteral("begin"); }
    void endVisualUpdate() override { calls << QStringLiteral("end"); }
    void hideToolOptions() override { calls << QStringLiteral("hideToolOptions"); }
    void syncBindScope(int) override { calls << QStringLiteral("syncBindScope"); }
    void dismissColorPopups() override { calls << QStringLiteral("dismissColorPopups"); }
    void refreshLinkedToolSwatchPreviews() override { calls << QStringLiteral("refreshLinked"); }
    void setPrecision(double v) override { precision = v; }
    void setStrokeSmoothing(double v) override { strokeSmoothing = v; }
    void setStabilization(int v) override { stabilization = v; }
    void setDrawSnap(bool on) override { drawSnap = on; }
    void setDrawSnapRadius(int r) override { drawSnapRadius = r; }
    void setEraserMode(int m) override { eraserMode = m; }
    void setSculptMode(int m) override { sculptMode = m; }
    void setIkChainLength(int l) override { ikChainLength = l; }
    void setCharacterPlaceholderReach(int r) override { characterPlaceholderReach = r; }
    void setBucketHoleOption(bool on) override { bucketHoles = on ? 1 : 0; }
    void setBucketHairlineOption(bool on) override { bucketHairlines = on ? 1 : 0; }
    void setBucketGapSize(double v) override { bucketGapSize = v; }
    void setShapePointRounding(double v) override { shapePointRounding = v; }
    void setShapeStarPoints(int v) override { shapeStarPoints = v; }
    void setShapeStarIndent(double v) override { shapeStarIndent = v; }
    void setMoveModeToggleState(bool shown, bool, bool, bool) override { moveModeShown = shown; }
    void setAttachFigureButtonState(bool shown, bool checked, bool detach, bool enabled) override
    {
        attach = {shown, checked, detach, enabled};
    }
    void setJoinFiguresButtonState(bool shown, bool checked, bool enabled) override
    {
        join = {shown, checked, enabled};
    }
    void setSplitFigureButtonState(bool shown, bool enabled) override
    {
        splitShown = shown;
        splitEnabled = enabled;
    }
    void setTempRootButtonState(bool shown, bool set, bool enabled) override
    {
        tempRoot = {shown, set, enabled};
    }
    void setChangeRootButtonState(bool shown, bool enabled) override
    {
        changeRootShown = shown;
        changeRootEnabled = enabled;
    }
    // The last state each figure button was given: shown first, then as the setter names them.
    std::array<bool, 4> attach{};
    std::array<bool, 3> join{};
    std::array<bool, 3> tempRoot{};
    bool splitEnabled = false;
    bool changeRootShown = false;
    bool changeRootEnabled = false;
};

class FakeProperties : public PropertiesLink
{
public:
    QStringList calls;
    double x = 0.0;
    double y = 0.0;
    void updateLiveDynamicsEnabled(bool on) override
    {
        calls << (on ? QStringLiteral("dynamicsOn") : QStringLiteral("dynamicsOff"));
    }
    void hideTransformControls() override { calls << QStringLiteral("hide"); }
    void showSegmentTransformControls() override { calls << QStringLiteral("segment"); }
    void showFigurePositionControls() override { calls << QStringLiteral("figure"); }
    void setAngle(double) override {}
    void setLength(double) override {}
    void setX(double v) override { x = v; }
    void setY(double v) override { y = v; }
    void showBackgroundOptions() override { calls << QStringLiteral("showBackgroundOptions"); }
    void showFxFrameOnly() override { calls << QStringLiteral("showFxFrameOnly"); }
    void showWindFrameOnly() override { calls << QStringLiteral("showWindFrameOnly"); }
    void showSounds(bool show) override { calls << QStringLiteral("showSounds:%1").arg(show); }
    void pickColor() override { calls << QStringLiteral("pickColor"); }
    void pickGradientColor() override { calls << QStringLiteral("pickGradientColor"); }
    void refreshFxPropertyKeyBars() override { calls << QStringLiteral("refreshFxKeyBars"); }
    std::vector<double> shownLayerFxOpacities;
    void updateLayerFxOpacity(double opacity) override { shownLayerFxOpacities.push_back(opacity); }
    void syncFigureFxWidget(int index, const FigureFx&) override
    {
        calls << QStringLiteral("syncFigureFxWidget:%1").arg(index);
    }
    int soundUpdates = 0;
    void updateSound(const QString&, const QString&) override { ++soundUpdates; }
    int previewPlayheadClears = 0;
    void clearSoundPreviewPlayhead() override { ++previewPlayheadClears; }
    GradientData shownSegmentPaint;
    void updateSegmentGradient(const GradientData& paint) override { shownSegmentPaint = paint; }
    // The text page's Gradient box, second colour and direction, as last shown.
    bool shownUseGradient = false;
    QColor shownGradientColor;
    int shownGradientDirection = -1;
    void updateUseGradient(bool on) override { shownUseGradient = on; }
    void updateGradientColor(const QColor& color) override { shownGradientColor = color; }
    void updateGradientDirection(int direction) override { shownGradientDirection = direction; }
    int shownPolyfillDrawOrder = -1;
    void updatePolyfillDrawOrder(int order) override { shownPolyfillDrawOrder = order; }
};

class FakeMainWindow : public MainWindowLink
{
public:
    MemorySettingsAccess store;
    int mode = 0;
    int workspaceSyncs = 0;
    int panCancels = 0;
    SettingsAccess* settingsAccess() override { return &store; }
    void syncWorkspaceModeForLoadedProject() override { ++workspaceSyncs; }
    int workspaceMode() const override { return mode; }
    void cancelSpringLoadedPan() override { ++panCancels; }
    // The window the dialogs open over: none unless a test gives one.
    QWidget* dialogOwner = nullptr;
    QWidget* dialogParent() override { return dialogOwner; }
    // Clip editing and the scene import.
    QStringList calls;
    bool importAccepted = false;
    int importFrame = 1;
    int importTarget = 0;
    int importMaxFrame = -1;
    void setEditingMovieclip(bool on) override
    {
        calls << QStringLiteral("setEditingMovieclip:%1").arg(on);
    }
    void showWaitMessage(const QString& text) override
    {
        calls << QStringLiteral("wait:%1").arg(text);
    }
    void moveToolPressed(bool) override { calls << QStringLiteral("moveTool"); }
    bool askImportScene(int maxFrame, int& frame, int& target) override
    {
        importMaxFrame = maxFrame;
        frame = importFrame;
        target = importTarget;
        return importAccepted;
    }
    // The split chooser: the clips it was shown, and the clip the user picks (-1 cancels).
    std::vector<std::vector<int>> splitQuestions;
    int splitAnswer = -1;
    // What the user does in the chooser before answering (its Play previews a clip).
    std::function<void(const std::vector<int>&)> duringSplitQuestion;
    int askSplitAudioClip(const std::vector<int>& ids, int) override
    {
        splitQuestions.push_back(ids);
        if (duringSplitQuestion)
            duringSplitQuestion(ids);
        return splitAnswer;
    }
};

// What undo and redo ask of the subsystems beside the scene, in order, with their arguments
// ("setPlayheadAt 4 history" and the like). Each call still goes on to the real operation, so the
// scene ends as it would without the recorder. `onCall` lets a test act at a chosen call.
class RecordingReplayCalls : public UndoReplayCalls
{
public:
    QStringList calls;
    std::function<void(const QString& call)> onCall;

    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }
    // The calls whose flags say the user made the change, or that it is to be recorded: a replay
    // never makes any.
    QStringList callsNotMarkedAsHistory() const;

    void commitMorphShapeEdit() override;
    void resyncMorphSessionAfterHistory() override;
    void clearMorphCache() override;
    void deleteLastFillPoint(bool fromHistory) override;
    void invalidateStopMotionImageWindow() override;
    void manageStopMotionImages() override;
    void invalidateLinkedImageWindow() override;
    void manageLinkedImages() override;
    void setStopMotionCameraAt(int frame) override;
    void setStopMotionHostFrame(int frame) override;
    void setPlayheadAt(int frame, bool fromHistory, bool fromPlayback) override;
    void moveFrames(int targetSequenceIndex, bool record) override;
    void deleteSomething(bool fromHistory) override;

private:
    void note(const QString& call);
};

// The widgets of one test, handed to the fresh Director (the main window only on request, since
// attaching it changes the scene's default keys).
struct DirectorRig
{
    FakeViewer viewer;
    FakeFrameViewer frameViewer;
    FakeAdvancedTimeline timeline;
    FakeTopBar topBar;
    FakeProperties properties;
    FakeMainWindow mainWindow;
    RecordingReplayCalls replay; // installed in the history

    explicit DirectorRig(bool withMainWindow = false);
    ~DirectorRig();
};

// Puts the figure id counter back as it was when the test began: a test that drives it to the end
// of the int range must not leave the tests after it handing out ids from the gaps.
struct FigureIdCounterGuard
{
    int lastFigureId = Utilities::instance().lastFigureId;
    std::vector<int> handedOutAtTop = Utilities::instance().figureIdsHandedOutAtTop;

    ~FigureIdCounterGuard()
    {
        Utilities::instance().lastFigureId = lastFigureId;
        Utilities::instance().figureIdsHandedOutAtTop = handedOutAtTop;
    }
};

} // namespace vktest
