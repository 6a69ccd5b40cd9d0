#pragma once

#include "director/core/links.h"
#include "panels/color_picker_popup.h"
#include "physics/physics_explosion.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AngleWheelWidget;
class AudioLibrary;
class Backgrounds;
class FxPickerButton;
class FxPropertyKeyBar;
class FxWidget;
class IconicTabBar;
class SceneFxWidget;
class SoundFadeWidget;
class TSoundTrack;
class MorphStopBar;
class Library;
class NumericLineEdit;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class SegmentedToggle;
class SliderEdit;
class TitleTrailingGroupBox;
class XYPadWidget;

// The properties side panel: five icon tabs over a stack of pages. The first page edits the
// selection: one grid of rows and groups of which each kind of selection shows its own set. The
// panel never changes the scene; every edit leaves it as a signal, joined to the Director's
// setters by connectEditSignals, and the Director pushes values back through PropertiesLink
// with the controls' signals blocked.
class Properties : public QWidget, public PropertiesLink
{
    Q_OBJECT
public:
    // Pages and tabs, in their fixed order.
    enum Page { SelectionPage = 0, SoundPage = 1, FxPage = 2, PhysicsPage = 3, LibraryPage = 4 };

    explicit Properties(QWidget* parent = nullptr);
    ~Properties() override;

    void connectEditSignals(Director* director) override;

    // ---- frame ----------------------------------------------------------------------------
    // Makes the library panel the fifth page; a null or second library is ignored.
    void embedLibrary(Library* library);
    // The Sound tab is offered only where sound can be edited.
    void setSoundPanelAvailable(bool available);
    // The one rule for where that is: neither inside a clip edit nor on a character part.
    void syncSoundPanelAvailable(bool editingClip, bool characterWorkspace);
    // Clip editing begins (false) or ends (true): the sound tab goes while the finish and
    // cancel buttons and the scene-context controls come.
    void showSounds(bool show) override;
    bool soundPanelAvailable() const { return m_soundAvailable; }
    bool advancedMode() const { return m_advancedMode; }
    void syncTweenGroupBoxVisibility();
    void syncLibraryActionChecked();
    void setupTabOrder();
    void syncFocusProxy();
    void syncSoundPanelVisibility() override;
    int currentPage() const;
    IconicTabBar* tabBar() const { return m_tabBar; }
    QStackedWidget* pageStack() const { return m_stack; }

    // The row builders the page code uses.
    static void linkPanelScrollBar(QScrollArea* area, QScrollBar* bar, QWidget* content);
    static QWidget* makeLabeledControlRow(QWidget* parent, QLabel* label, QWidget* control,
                                          int labelWidth);
    static void bindButtonToCommand(QPushButton* button, const QString& commandId);
    // A label and an integer slider in one row, for the sound page: the first with a 76 pixel
    // label, the second with a 64 pixel label aligned right.
    static QWidget* makeSoundFxSliderRow(QWidget* parent, QLabel*& label, SliderEdit*& slider,
                                         const QString& text, int minimum, int maximum,
                                         int defaultValue);
    static QWidget* makeSoundParamSliderRow(QWidget* parent, QLabel*& label, SliderEdit*& slider,
                                            const QString& text, int minimum, int maximum,
                                            int defaultValue);

    // ---- selection pages ------------------------------------------------------------------
    void frameSelected(int backgroundId) override;
    void textSelected() override;
    void figureSelected() override;
    void drawingFigureSelected() override;
    void movieClipFigureRootSelected() override;
    void imageFigureSelected() override;
    void drawingStrokeSelected() override;
    void polyfillSelected() override;
    void segmentSelected() override;
    void drawingSegmentSelected() override;
    void bendySelected() override;
    void circleSelected() override;
    void mixSelected() override;
    void imageSelected() override;
    void movieClipSelected() override;
    void hideAll() override;
    void hideFigureVectorStyleControls() override;
    void setFigureOutlineVisible(bool visible) override;
    void setFigureFilledVisible(bool visible) override;
    void hideSkinBoneSegmentControls() override;
    void hideClipPoseControls() override;
    void showNewClipButton() override;
    void setSegmentBehaviorControlsVisible(bool visible, bool showStretch,
                                           bool showDontRotateChildren);
    void setClippingControlsVisible(bool visible) override;

    // The selection flags that route the shared controls' edits.
    bool drawingStrokeFlag() const { return m_drawingStroke; }
    bool textFlag() const { return m_text; }
    bool colorGradientFlag() const { return m_colorGradient; }
    bool circleFillFlag() const { return m_circleFill; }
    bool textOutlineFlag() const { return m_textOutline; }
    bool framePageShown() const { return m_framePageShown; }

    // ---- transform and size rows ----------------------------------------------------------
    void setX(double x) override;
    void setY(double y) override;
    void setLength(double length) override;
    void setAngle(double degrees) override;
    void updateScale(double scale) override;
    void updateOpacity(int opacity) override;
    void updateThickness(double value, bool absolute) override;
    void setTaperStart(double value) override;
    void setTaperMiddle(double value) override;
    void setTaperEnd(double value) override;
    void showFigurePositionControls() override;
    void showSegmentTransformControls() override;
    void hideTransformControls() override;
    bool pageShowsTransformRow() const override { return m_pageShowsTransform; }
    void setThicknessControlsVisible(bool visible);
    void setScaleControlsVisible(bool visible);
    void setOpacityControlsVisible(bool visible);
    void syncTopClusterRows();
    void cancelTransformEdits() override;

    // ---- polyfill, text, gradient, background, tweening and clip rows, morph rows
    // (properties_text_rows.cpp, properties_clip_rows.cpp) ------------------------------------
    void updatePolyfillDrawOrder(int order) override;
    void updatePolyfillStroke(bool on) override;
    void updatePolyfillStrokeWidth(int width) override;
    void updateText(const QString& text) override;
    void updateFont(const QString& family) override;
    void updateFontStyle(int code) override;
    void updateStrokeText(bool on) override;
    void updateStrokeWidth(int width) override;
    void updateUseGradient(bool on) override;
    void updateGradientColor(const QColor& color) override;
    void updateGradientDirection(int index) override;
    // The gradient command: the first visible gradient group (segment, text, figure) is switched
    // off, or on with its colour picker.
    void pickGradientColor() override;
    // The colour dialog of the gradient groups, as a seam: it gets the panel, the starting colour
    // and the title and returns the chosen colour, invalid when cancelled.
    using ColorDialogRunner =
        std::function<QColor(QWidget*, const QColor& initial, const QString& title)>;
    void setColorDialogRunner(ColorDialogRunner runner);
    void updateTweenFrames(int frames) override;
    void updateInterpolationType(int code) override;
    void updateImageIndex(int index, int count) override;
    void updateBlendFrames(bool visible, bool checked) override;
    // Nothing in the program clears the Tweening group this way; kept for the panel's hosts.
    void clearTweenGroupBox();
    // A picture the Director just saved into the background folder.
    void addBackground(const QString& path) override;
    Backgrounds* backgroundLibrary() const { return m_backgrounds; }
    void refreshMorphRows() override;
    void hideMorphRows() override;
    void onInlineMorphWeightChanged(const QString& name, double value, bool dragging);
    void openMorphsPanel();
    struct MorphRow
    {
        QString name;
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        MorphStopBar* bar = nullptr;
    };
    const std::vector<MorphRow>& morphRows() const { return m_morphRows; }

    // ---- colour swatches (properties_swatches.cpp) ------------------------------------------
    // The selection's colours pushed by the Director; none raises a signal.
    void updateColor(const QColor& color) override;
    void updateFigureColorGradient(const GradientData& paint) override;
    void updateDrawingStrokeColor(const QColor& color) override;
    void updateFillColor(const QColor& color) override;
    void updateFigureFillPaint(const FillPaintData& paint) override;
    // No Director push uses this one: the figure fill arrives as a whole paint. Kept for hosts
    // that hold only a gradient.
    void updateFigureFillGradient(const GradientData& gradient);
    void updateDrawingStrokeFillPaint(const FillPaintData& paint) override;
    void updateFilled(bool filled) override;
    void updateUseSegmentColor(bool use) override;
    void updateSegmentGradient(const GradientData& paint) override;
    void updateSegmentGradientColor(const QColor& color);
    // Kept for hosts: the Director pushes the segment paint whole, which carries the flag.
    void updateUseSegmentGradient(bool use);
    void updateStrokeColor(const QColor& color) override;
    void updateStrokeGradient(const GradientData& paint) override;
    void updatePolyfillColor(const QColor& color) override;
    void updatePolyfillGradient(const GradientData& paint) override;
    // Kept for hosts with a plain colour: the Director pushes the outline as a gradient.
    void updatePolyfillStrokeColor(const QColor& color);
    void updatePolyfillStrokeGradient(const GradientData& paint) override;
    void updateBackgroundGradient(const GradientData& paint) override;
    // Palette links: stored and shown as the overlay of their swatch, never resolved here.
    void setBackgroundColorLink(const ColorLink& link) override;
    void setFigureColorLink(const ColorLink& link) override;
    void setSegmentColorLink(const ColorLink& link) override;
    void setFigureFillColorLink(const ColorLink& link) override;
    void setTextFillColorLink(const ColorLink& link) override;
    void setTextStrokeColorLink(const ColorLink& link) override;
    void setPolyfillFillColorLink(const ColorLink& link) override;
    void setPolyfillStrokeColorLink(const ColorLink& link) override;
    // Each rebuilds one swatch icon from the panel's copy of the colours.
    void updateFigureColorPreview();
    void updateBackgroundColorPreview();
    void updateFigureFillColorPreview();
    void updateSegmentColorPreview();
    void updatePolyfillColorPreview();
    void updatePolyfillStrokeColorPreview();
    void updateTextStrokeColorPreview();
    // The paints the swatches show, by the same rules as their icons.
    GradientData figureColorSwatchPaint() const;
    GradientData fillSwatchPaint() const;
    GradientData segmentSwatchPaint() const;
    GradientData outlineSwatchPaint() const;
    // The panel's copies of the paints its swatches show.
    QColor currentColor() const { return m_currentColor; }
    GradientData segmentPaint() const { return m_segmentPaint; }
    bool segmentUsesGradient() const { return m_segmentUsesGradient; }
    FillPaintData drawingStrokeFillPaint() const { return m_drawingStrokeFillPaint; }
    GradientData backgroundPaint() const { return m_backgroundPaint; }
    // The background's last colour and gradient flag, which the gradient groups show.
    QColor gradientColor() const { return m_gradientColor; }
    bool useGradient() const { return m_useGradient; }

    // ---- stroke and figure style rows (properties_style_rows.cpp) ---------------------------
    void updateWobble(bool on) override;
    void updateWobbleAmplitude(double amount) override;
    void updateWobbleBoil(bool on) override;
    void updateWobbleBoilHoldFrames(int frames) override;
    void updateFigureBrushSettings(const StrokeBrushSettings& settings) override;
    void updateDrawingStrokeBrushSettings(const StrokeBrushSettings& settings) override;
    // Kept for hosts that change only the brush index; the Director pushes whole settings.
    void updateFigureBrushTexture(int index);
    void updateDrawingStrokeTexture(int index);
    void updateDrawingStrokeWidth(double width) override;
    void updateDrawingStrokeFilled(bool filled) override;
    void updateDrawingStrokeClosed(bool closed) override;
    void updateDrawingStrokeJoinStyle(int style) override;
    void updateDrawingStrokeGradient(const GradientData& gradient);
    StrokeBrushSettings figureBrushSettings() const { return m_figureBrush; }
    StrokeBrushSettings drawingStrokeBrushSettings() const { return m_drawingStrokeBrush; }

    // ---- behaviour, clipping, dynamics and look rows ----------------------------------------
    void updateStatic(bool on) override;
    void updateSmart(bool on) override;
    void updateAnchor(bool on) override;
    void updateFixedAngle(bool on) override;
    void updateDontRotateChildren(bool on) override;
    void updateStretch(bool on) override;
    void updateDrawOver(bool on) override;
    void updateRubber(bool on) override;
    void updateRubberBend(double value) override;
    void updateClipToParent(bool clip, int target, const Figure& figure, int segmentId) override;
    void updateClipsChildren(bool on) override;
    void updateClipMaskOnly(bool on) override;
    void updateIgnoreFillOnly(bool on) override;
    void updateClipMaskMode(int mode) override;
    void updateCapStyle(int style) override;
    void updateSegmentBendMode(bool bendy) override;
    void updateFlippedV(bool on) override;
    void updateFlippedH(bool on) override;
    void updateDynamics(bool on, double weight, double tension, double damping) override;
    void updateLiveDynamicsEnabled(bool on) override;
    void syncLiveDynamicsPreviewToolTip();
    void updateLookTarget(bool visible, bool checked) override;
    void updateLookPad(bool visible, const QPointF& offset, double halfWidth,
                       double halfHeight) override;
    // The look pad's size for an eye of these half extents (each at least 1): 72 pixels on the
    // longer side, the other in proportion, never below 28.
    static QSize lookPadSize(double halfWidth, double halfHeight);
    // "Adjust Handles": asks Director for the picture and handles, runs the dialog and sends the
    // accepted handles. The runner stands in for the modal dialog (tests answer it): it gets the
    // picture and the handles, may move them, and says whether they were accepted.
    using ImageHandlesDialogRunner = std::function<bool(const QPixmap&, QPointF&, QPointF&)>;
    void setImageHandlesDialogRunner(ImageHandlesDialogRunner runner);
    void openAdjustHandlesDialog();

    // The selection of effect rows, refreshed when the Director's selection of them changes.
    void refreshSceneFxSelection(bool scrollIntoView) override;
    void refreshFigureFxSelection(bool scrollIntoView) override;
    int sceneFxSelectionRefreshes() const { return m_sceneFxSelectionRefreshes; }
    int figureFxSelectionRefreshes() const { return m_figureFxSelectionRefreshes; }

    // ---- the sound tab and the frame "Sound" box (properties_sound.cpp) ---------------------
    void updateSound(const QString& soundPath, const QString& label) override;
    void updateVolume(int volume) override;
    // Sets each volume slider but the source, silently.
    void syncVolumeEditsTo(int volume, SliderEdit* source);
    void updateSoundPitch(int semitones) override;
    void updateSoundSpeed(int percent) override;
    void updateSoundTone(int db) override;
    void updateSoundDelay(int timeMs, int feedback, int mix) override;
    void updateSoundReverb(int amount, int decay, int size) override;
    void updateSoundPan(int start, int end) override;
    // Both fade editors show one copy of the waveform: a clip of minutes holds tens of MB.
    void updateSoundFades(int fadeInMs, int fadeOutMs, int clipDurationMs,
                          std::shared_ptr<const TSoundTrack> track, int fadeInRampMs,
                          int fadeOutRampMs) override;
    void stopAllSounds() override;
    void clearSoundPreviewPlayhead() override;
    void updateSoundPreviewPlayheadMs(int ms) override;
    void setSoundQuickControlsVisible(bool visible);
    void setSoundFxControlsVisible(bool visible);
    void connectSoundFadeWidget(SoundFadeWidget* editor);
    QString currentSound() const { return m_currentSound; }
    AudioLibrary* audioLibrary() const { return m_audioLibrary; }

    // ---- the effects tab (properties_fx.cpp, properties_scene_fx.cpp) -----------------------
    void updateFigureFxStack(const std::vector<FigureFx>& stack, bool pickerEnabled) override;
    void updateLayerFxStack(const std::vector<FigureFx>& stack, int stackTweenType,
                            double stackOpacity) override;
    void setLayerFxEditable(bool editable) override;
    void updateLayerFxOpacity(double stackOpacity) override;
    void syncFigureFxWidget(int index, const FigureFx& fx) override;
    void refreshFxPropertyKeyBars() override;
    void setClipInternalFxMode(bool on) override;
    void updateSceneFxStack(const std::vector<SceneFx>& stack) override;
    void connectSceneFxWidget(SceneFxWidget* panel);
    // Asks before an emitter is removed away from the key that holds it.
    bool confirmSceneFxRemoval(SceneFxWidget* panel);
    // What the opacity slider shows for a layer opacity (0 to 1, clamped).
    static int layerFxOpacityPercent(double opacity);

    // ---- the wind page (properties_scene_fx.cpp) --------------------------------------------
    void updateWindControls() override;
    void bindWindKeyBar(FxPropertyKeyBar* bar);

    // ---- the physics tab and its explosions (properties_physics.cpp) ------------------------
    void updatePhysicsPanel(bool figureSelected, const Figure& figure) override;
    void refreshPhysicsTimelineUi();
    void syncBakePhysicsButton();
    void syncPhysicsExplosionWidgets();
    void rebuildPhysicsExplosionWidgets();
    void insertPhysicsExplosionWidget(const PhysicsExplosion& explosion, int displayIndex);

    // The controls, for the window's tab order, the tests and the pages still to come.
    struct Controls
    {
        QWidget* transformRow = nullptr;
        QLabel* xLabel = nullptr;
        QLabel* yLabel = nullptr;
        QLabel* lengthLabel = nullptr;
        QLabel* angleLabel = nullptr;
        NumericLineEdit* xField = nullptr;
        NumericLineEdit* yField = nullptr;
        NumericLineEdit* lengthField = nullptr;
        NumericLineEdit* angleField = nullptr;
        QWidget* thicknessRow = nullptr;
        QLabel* thicknessLabel = nullptr;
        SliderEdit* thickness = nullptr;
        QWidget* opacityRow = nullptr;
        QLabel* opacityLabel = nullptr;
        SliderEdit* opacity = nullptr;
        QWidget* scaleRow = nullptr;
        QLabel* scaleLabel = nullptr;
        SliderEdit* scale = nullptr;
        QPushButton* adjustHandles = nullptr;
        QPushButton* editClip = nullptr;
        QPushButton* splitClip = nullptr;
        QWidget* flipRow = nullptr;
        QCheckBox* flipV = nullptr;
        QCheckBox* flipH = nullptr;
        QWidget* commandRow = nullptr;
        QToolButton* centerFigure = nullptr;
        QToolButton* flipHCommand = nullptr;
        QToolButton* flipVCommand = nullptr;
        QToolButton* moveBack = nullptr;
        QToolButton* bringFront = nullptr;
        QLabel* colorLabel = nullptr;
        QPushButton* colorButton = nullptr;
        QGroupBox* background = nullptr;
        QLabel* backgroundTitle = nullptr;
        QPushButton* chooseImage = nullptr;
        QPushButton* clearBackground = nullptr;
        QLabel* backgroundColorLabel = nullptr;
        QPushButton* backgroundColorButton = nullptr;
        QGroupBox* segmentColor = nullptr;
        QLabel* segmentColorLabel = nullptr;
        QPushButton* segmentColorButton = nullptr;
        QGroupBox* segmentGradient = nullptr;
        QPushButton* segmentGradientButton = nullptr;
        QLabel* polyfillColorLabel = nullptr;
        QPushButton* polyfillColorButton = nullptr;
        QGroupBox* figureGradient = nullptr;
        QPushButton* figureGradientButton = nullptr;
        QComboBox* figureGradientDirection = nullptr;
        QGroupBox* text = nullptr;
        QTextEdit* textBox = nullptr;
        QFontComboBox* fontBox = nullptr;
        QToolButton* bold = nullptr;
        QToolButton* italic = nullptr;
        QGroupBox* textGradient = nullptr;
        QPushButton* textGradientButton = nullptr;
        QComboBox* textGradientDirection = nullptr;
        QGroupBox* tweening = nullptr;
        SliderEdit* addFrames = nullptr;
        QComboBox* interpolation = nullptr;
        QGroupBox* filled = nullptr;
        QLabel* fillColorLabel = nullptr;
        QPushButton* fillColorButton = nullptr;
        QCheckBox* closed = nullptr;
        QWidget* joinRow = nullptr;
        SegmentedToggle* joinStyle = nullptr;
        QWidget* capRow = nullptr;
        SegmentedToggle* capStyle = nullptr;
        QWidget* indexRow = nullptr;
        QLabel* indexLabel = nullptr;
        SliderEdit* index = nullptr;
        QCheckBox* blendFrames = nullptr;
        QWidget* bendRow = nullptr;
        SegmentedToggle* bendStyle = nullptr;
        QLabel* drawOrderLabel = nullptr;
        QComboBox* drawOrder = nullptr;
        QGroupBox* pose = nullptr;
        QCheckBox* staticBox = nullptr;
        QCheckBox* smartBox = nullptr;
        QCheckBox* anchorBox = nullptr;
        QCheckBox* fixedAngleBox = nullptr;
        QCheckBox* dontRotateChildrenBox = nullptr;
        QCheckBox* lookTarget = nullptr;
        QGroupBox* deform = nullptr;
        QWidget* taperStartRow = nullptr;
        QWidget* taperMiddleRow = nullptr;
        QWidget* taperEndRow = nullptr;
        SliderEdit* taperStart = nullptr;
        SliderEdit* taperMiddle = nullptr;
        SliderEdit* taperEnd = nullptr;
        QCheckBox* stretchBox = nullptr;
        QCheckBox* rubberBox = nullptr;
        SliderEdit* rubberBend = nullptr;
        QGroupBox* clipping = nullptr;
        QCheckBox* clipToParentBox = nullptr;
        QWidget* clipTargetRow = nullptr;
        QComboBox* clipTarget = nullptr;
        QPushButton* clipPick = nullptr;
        QCheckBox* drawOverBox = nullptr;
        QCheckBox* ignoreFillOnlyBox = nullptr;
        QCheckBox* clipsChildrenBox = nullptr;
        QCheckBox* clipMaskOnlyBox = nullptr;
        QWidget* clipMaskRow = nullptr;
        SegmentedToggle* clipMaskMode = nullptr;
        TitleTrailingGroupBox* dynamics = nullptr;
        SliderEdit* dynamicsWeight = nullptr;
        SliderEdit* dynamicsTension = nullptr;
        SliderEdit* dynamicsDamping = nullptr;
        QPushButton* livePreview = nullptr;
        QGroupBox* polyfillOutline = nullptr;
        QPushButton* polyfillOutlineColorButton = nullptr;
        SliderEdit* polyfillOutlineWidth = nullptr;
        QGroupBox* figureOutline = nullptr;
        SliderEdit* outlineWidth = nullptr;
        QPushButton* outlineColorButton = nullptr;
        TitleTrailingGroupBox* sketch = nullptr;
        SliderEdit* wobbleAmount = nullptr;
        QCheckBox* boil = nullptr;
        SliderEdit* boilHold = nullptr;
        QPushButton* newClip = nullptr;
        QPushButton* convertToClip = nullptr;
        TitleTrailingGroupBox* morphs = nullptr;
        QToolButton* morphTitleButton = nullptr;
        QToolButton* morphMore = nullptr;
        XYPadWidget* lookPad = nullptr;
        // Below the page stack.
        QPushButton* morphPanel = nullptr;
        QWidget* clipEditRow = nullptr;
        QToolButton* finishClipEdit = nullptr;
        QToolButton* cancelClipEdit = nullptr;
        QCheckBox* showSceneContext = nullptr;
        QWidget* sceneContextRow = nullptr;
        SliderEdit* sceneContextOpacity = nullptr;
    };
    const Controls& controls() const { return c; }

    // The controls of the sound, effects and physics pages and of the frame "Sound" box.
    struct TabControls
    {
        // Frame "Sound" box [0] and Sound tab [1].
        QGroupBox* soundBox = nullptr;
        QLabel* soundName[2] = {nullptr, nullptr};
        QLabel* noSoundLabel = nullptr;
        QPushButton* chooseSound[2] = {nullptr, nullptr};
        QPushButton* clearSound[2] = {nullptr, nullptr};
        QPushButton* playSound[2] = {nullptr, nullptr};
        QWidget* volumeRow[2] = {nullptr, nullptr};
        QLabel* volumeLabel[2] = {nullptr, nullptr};
        SliderEdit* volume[2] = {nullptr, nullptr};
        SoundFadeWidget* fades[2] = {nullptr, nullptr};
        QLabel* pitchLabel = nullptr;
        QLabel* speedLabel = nullptr;
        QLabel* toneLabel = nullptr;
        SliderEdit* pitch = nullptr;
        SliderEdit* speed = nullptr;
        SliderEdit* tone = nullptr;
        TitleTrailingGroupBox* delayGroup = nullptr;
        TitleTrailingGroupBox* reverbGroup = nullptr;
        TitleTrailingGroupBox* panGroup = nullptr;
        SliderEdit* delayTime = nullptr;
        SliderEdit* delayFeedback = nullptr;
        SliderEdit* delayMix = nullptr;
        SliderEdit* reverbAmount = nullptr;
        SliderEdit* reverbDecay = nullptr;
        SliderEdit* reverbSize = nullptr;
        SliderEdit* panStart = nullptr;
        SliderEdit* panEnd = nullptr;
        // Effects page.
        QWidget* figureFxArea = nullptr;
        FxPickerButton* figureFxPicker = nullptr;
        QWidget* figureFxList = nullptr;
        QWidget* scopeArea = nullptr;
        SegmentedToggle* scopeSwitch = nullptr;
        QWidget* sceneFxPage = nullptr;
        FxPickerButton* sceneFxPicker = nullptr;
        QWidget* sceneFxList = nullptr;
        QWidget* layerFxPage = nullptr;
        SliderEdit* layerFxOpacity = nullptr;
        FxPickerButton* layerFxPicker = nullptr;
        QComboBox* layerFxBlend = nullptr;
        QWidget* layerFxList = nullptr;
        TitleTrailingGroupBox* windGroup = nullptr;
        AngleWheelWidget* windAngle = nullptr;
        SliderEdit* windStrength = nullptr;
        SliderEdit* windTurbulence = nullptr;
        FxPropertyKeyBar* windKeyBars[3] = {nullptr, nullptr, nullptr};
        // Physics page.
        SegmentedToggle* physicsMode = nullptr;
        QWidget* physicsInsertRow = nullptr;
        NumericLineEdit* physicsFrameCount = nullptr;
        QPushButton* physicsPreview = nullptr;
        QWidget* physicsLiveRow = nullptr;
        QPushButton* livePhysics = nullptr;
        QPushButton* bakePhysics = nullptr;
        QWidget* physicsWindow = nullptr;
        QCheckBox* physicsEntireScene = nullptr;
        NumericLineEdit* physicsStart = nullptr;
        NumericLineEdit* physicsEnd = nullptr;
        QWidget* physicsSceneSettings = nullptr;
        QCheckBox* physicsWorldBounds = nullptr;
        AngleWheelWidget* gravityAngle = nullptr;
        SliderEdit* gravityStrength = nullptr;
        QGroupBox* explosionsGroup = nullptr;
        QPushButton* addExplosion = nullptr;
        QWidget* explosionList = nullptr;
        QWidget* physicsBodySettings = nullptr;
        QPushButton* physicsEnabled = nullptr;
        QComboBox* physicsBodyType = nullptr;
        SliderEdit* physicsRestitution = nullptr;
        SliderEdit* physicsFriction = nullptr;
        SliderEdit* physicsDensity = nullptr;
        SliderEdit* physicsRagdoll = nullptr;
        SliderEdit* physicsPadding = nullptr;
        SliderEdit* physicsLinearDamping = nullptr;
        SliderEdit* physicsAngularDamping = nullptr;
        SliderEdit* physicsGravityScale = nullptr;
        QCheckBox* physicsLockRotation = nullptr;
        QCheckBox* physicsPinned = nullptr;
        QCheckBox* physicsAllowSleep = nullptr;
        SliderEdit* physicsMotorSpeed = nullptr;
        SliderEdit* physicsMotorTorque = nullptr;
        SliderEdit* physicsVelocityX = nullptr;
        SliderEdit* physicsVelocityY = nullptr;
        SliderEdit* physicsAngularVelocity = nullptr;
    };
    const TabControls& tabControls() const { return t; }

    // The colour popups behind the swatches.
    struct Popups
    {
        ColorPickerPopup* background = nullptr;
        ColorPickerPopup* figureColor = nullptr;
        ColorPickerPopup* fill = nullptr;
        ColorPickerPopup* segment = nullptr;
        ColorPickerPopup* polyfill = nullptr;
        ColorPickerPopup* polyfillOutline = nullptr;
        ColorPickerPopup* outline = nullptr;
    };
    // Builds the popups when none was needed yet, as opening a swatch would.
    const Popups& popups() const;

public slots:
    // The colour command: the segment popup on the segment pages, else the figure colour popup.
    void pickColor() override;
    // The swatches' popups, configured anew and opened 4 pixels below their swatch.
    void showFigureColorPopup();
    void showBackgroundColorPopup();
    void showSegmentColorPopup();
    void showSegmentGradientColorPopup();
    void showFigureFillColorPopup();
    void showPolyfillColorPopup();
    void showPolyfillStrokeColorPopup();
    void setTextStrokeColor();
    // The same popups under the names the colour commands use. No control connects to these;
    // they stay public slots so a host can reach them by name through the meta-object.
    void setColor();
    void setSegmentGradientColor();
    void setFillColor();
    void setPolyfillColor();
    void setPolyfillStrokeColor();
    // The popups' edits. A step of a drag inside a popup changes the swatch only; the edit
    // reaches the Director once, with the released value (see properties_swatches.cpp).
    // figureFillColorEdited is connected to no popup; like the openers above it is reachable by
    // name.
    void figureColorEdited(const GradientData& paint);
    void segmentColorEdited(const GradientData& paint);
    void figureFillColorEdited(const GradientData& paint);
    void figureOutlineColorEdited(const GradientData& paint);
    void polyfillColorEdited(const GradientData& paint);
    void polyfillStrokeColorEdited(const GradientData& paint);
    // Sound tab.
    void playSoundPressed();
    void showAudioLibrary();
    void clearAudio();
    void soundChanged(const QString& path);
    // Effects tab.
    void onAddFigureFxClicked(int type);
    void onAddLayerFxClicked(int type);
    void onFigureFxWidgetChanged(bool dragging);
    void onLayerFxWidgetChanged(bool dragging);
    void onFxDropRequested(FxWidget* moved, FxWidget* target, bool before);
    void onLayerFxDropRequested(FxWidget* moved, FxWidget* target, bool before);
    void onFxMoveRequested(int index, int delta);
    void onLayerFxMoveRequested(int index, int delta);
    void onFxRemoveRequested(int index);
    void onLayerFxRemoveRequested(int index);
    void emitFigureFxStack();
    void emitLayerFxStack();
    void syncSceneFxScopePages();
    void onAddSceneFxClicked(int type);
    void onSceneFxWidgetChanged(bool dragging);
    void onSceneFxDropRequested(SceneFxWidget* moved, SceneFxWidget* target, bool before);
    void onSceneFxMoveRequested(int index, int delta);
    void onSceneFxRemoveRequested(int index);
    void emitSceneFxStack();
    // Wind page.
    void onWindAngleChanged(double angle, bool dragging);
    void onWindStrengthChanged(double value, bool dragging);
    void onWindTurbulenceChanged(double value, bool dragging);
    // Physics page.
    void updatePhysicsModeVisibility();
    void onPhysicsEnabledToggled(bool on);
    void onPhysicsBodyTypeChanged(int index);
    void onPhysicsRagdollAmountChanged(double value, bool dragging);
    void onPhysicsPreviewPressed();
    void onBakeLivePhysicsPressed();
    void onAddPhysicsExplosionClicked();
    void emitPhysicsExplosions();
    void onPhysicsExplosionRemoveRequested();
    void toggleFx();
    void showBackgroundOptions() override;
    void hideFx();
    void showFxFrameOnly() override;
    void showWindFrameOnly() override;
    void showPhysicsTab();
    void showLibraryTab();
    void toggleLibraryTab();
    void setAdvancedMode(bool advanced);
    bool isFxOpen() const override;
    bool isSoundTabOpen() const;
    bool isPhysicsTabOpen() const;
    bool isLibraryTabOpen() const;

signals:
    void colorChanged(QColor);
    void figureColorGradientChangedSignal(GradientData);
    void fillColorChanged(QColor);
    void fillGradientChangedSignal(GradientData);
    void fillPaintChangedSignal(FillPaintData, bool);
    void taperMiddleChangedSignal(double, bool);
    void taperStartChangedSignal(double, bool);
    void taperEndChangedSignal(double, bool);
    void staticChangedSignal(bool);
    void clipToParentChangedSignal(bool);
    void clipTargetChangedSignal(int);
    void clipsChildrenChangedSignal(bool);
    void clipMaskOnlyChangedSignal(bool);
    void clipMaskModeChangedSignal(int);
    void drawOverChangedSignal(bool);
    void ignoreFillOnlyChangedSignal(bool);
    void anchorChangedSignal(bool);
    void fixedAngleChangedSignal(bool);
    void smartChangedSignal(bool);
    void stretchChangedSignal(bool);
    void dontRotateChildrenChangedSignal(bool);
    void blendFramesChangedSignal(bool);
    void clipIndexChanged(int, bool);
    void lookTargetChangedSignal(bool);
    void lookOffsetChangedSignal(double, double, bool);
    void segmentBendyChangedSignal(bool);
    void rubberChangedSignal(bool);
    void rubberBendChangedSignal(double, bool);
    void dynamicsChangedSignal(bool);
    void dynamicsWeightChangedSignal(double, bool);
    void dynamicsTensionChangedSignal(double, bool);
    void dynamicsDampingChangedSignal(double, bool);
    void flippedHChangedSignal(bool);
    void flippedVChangedSignal(bool);
    void capStyleChangedSignal(int);
    void figureBrushSettingsChangedSignal(StrokeBrushSettings);
    void drawingStrokeColorChangedSignal(QColor);
    void drawingStrokeThicknessChangedSignal(double, bool);
    void drawingStrokeBrushSettingsChangedSignal(StrokeBrushSettings, bool);
    void drawingStrokeFilledChangedSignal(bool);
    void drawingStrokeClosedChangedSignal(bool);
    void drawingStrokeJoinStyleChangedSignal(int);
    void drawingStrokeFillGradientChangedSignal(GradientData);
    void drawingStrokeFillPaintChangedSignal(FillPaintData, bool);
    void scaleChanged(double, bool);
    void thicknessChanged(double, bool);
    void opacityChangedSignal(int, bool);
    void imageHandlesChangedSignal(QPointF, QPointF);
    void toggleFill(bool);
    void toggleUseSegmentColor(bool);
    void segmentGradientChangedSignal(GradientData);
    void soundChangedSignal(QString);
    void volumeChangedSignal(int);
    void pitchChangedSignal(int);
    void speedChangedSignal(int);
    void toneChangedSignal(int);
    void delayChangedSignal(int, int, int);
    void reverbChangedSignal(int, int, int);
    void panChangedSignal(int, int);
    void soundFadesChangedSignal(int, int, int = 0, int = 0);
    void polyfillStrokeChangedSignal(bool);
    void polyfillStrokeWidthChangedSignal(double, bool);
    void polyfillOrderChangedSignal(int);
    void polyfillColorChangedSignal(QColor);
    void polyfillGradientChangedSignal(GradientData);
    void polyfillStrokeColorChangedSignal(QColor);
    void polyfillStrokeGradientChangedSignal(GradientData);
    void tweenFramesChangedSignal(int);
    void interpolationChangedSignal(int);
    void textChangedSignal(QString);
    void fontChangedSignal(QString);
    void fontStyleChangedSignal(int);
    void strokeTextChangedSignal(bool);
    void strokeWidthChangedSignal(int, bool);
    void textStrokeColorChangedSignal(QColor);
    void textStrokeGradientChangedSignal(GradientData);
    void backgroundGradientChangedSignal(GradientData, bool);
    void useGradientChangedSignal(bool);
    void gradientColorChangedSignal(QColor);
    void gradientDirectionChangedSignal(int);
    void figureFxStackChanged(std::vector<FigureFx>);
    // The bool is dragging: a step of a gesture that a change with false closes.
    void figureFxPropertyEdit(int, FigureFx, bool);
    void sceneFxStackChanged(std::vector<SceneFx>);
    void sceneFxParticleEdit(SceneFx);
    void sceneFxNonTweenEntryEdit(int, SceneFx);
    void sceneFxPropertyEdit(int, SceneFx, bool);
    void sceneFxEntryAdded(SceneFx);
    void sceneFxEntryRemoved(int);
    void layerFxStackChanged(std::vector<FigureFx>, int, double);
    void layerFxPropertyEdit(int, FigureFx, bool);
    void layerFxOpacityChanged(double, bool);
    void toggleWobble(bool);
    void wobbleAmplitudeChangedSignal(double, bool);
    void toggleWobbleBoil(bool);
    void wobbleBoilHoldFramesChangedSignal(int, bool);
    void physicsEnabledChanged(bool);
    void physicsRagdollAmountChanged(double, bool);
    void physicsBodyTypeChanged(int);
    void physicsDensityChanged(double, bool);
    void physicsColliderPaddingChanged(double, bool);
    void physicsFrictionChanged(double, bool);
    void physicsRestitutionChanged(double, bool);
    void physicsLinearDampingChanged(double, bool);
    void physicsAngularDampingChanged(double, bool);
    void physicsGravityScaleChanged(double, bool);
    void physicsLockRotationChanged(bool);
    void physicsPinnedChanged(bool);
    void physicsAllowSleepChanged(bool);
    void physicsMotorSpeedChanged(double, bool);
    void physicsMotorTorqueChanged(double, bool);
    void physicsLinearVelocityXChanged(double, bool);
    void physicsLinearVelocityYChanged(double, bool);
    void physicsAngularVelocityChanged(double, bool);
    void physicsGravityAngleChanged(double, bool);
    void physicsGravityStrengthChanged(double, bool);
    void windAngleChanged(double, bool);
    void windStrengthChanged(double, bool);
    void windTurbulenceChanged(double, bool);
    void physicsExplosionsChanged(std::vector<PhysicsExplosion>);
    void physicsPreviewRequestedSignal(int);
    void bakeLivePhysicsSignal();

private slots:
    // Between the controls and the signals (properties_signals.cpp).
    void onScaleChanged(double value, bool dragging);
    void onThicknessChanged(double value, bool dragging);
    void opacityChanged(int value, bool dragging);
    void fillToggled(bool on);
    void closedToggled(bool on);
    void joinStyleToggleChanged(int index);
    void bendModeToggleChanged(int index);
    void capStyleToggleChanged(int index);
    void segmentColorToggled(bool on);
    void taperStartChanged(double value, bool dragging);
    void taperMiddleChanged(double value, bool dragging);
    void taperEndChanged(double value, bool dragging);
    void staticBoxToggled(bool on);
    void smartBoxToggled(bool on);
    void clipToParentBoxToggled(bool on);
    void clipsChildrenBoxToggled(bool on);
    void clipMaskModeToggleChanged(int index);
    void rubberBoxToggled(bool on);
    void dynamicsBoxToggled(bool on);
    void wobbleBoilToggled(bool on);
    // The pick of a clip target on the canvas (properties_behaviour_rows.cpp).
    void clipWindowPickClicked();
    void onClipWindowPicked(int segmentId);
    void onClipWindowPickFinished();
    void onTweenFramesChanged(double value, bool dragging);
    void interpolationChanged();
    void textChanged();
    void styleClicked();
    void onTextStrokeWidthChanged(double value, bool dragging);
    void gradientDirectionChanged();
    void figureStrokeBrushEdited(const StrokeBrushSettings& settings, bool dragging);
    void figureFillPaintEdited(const FillPaintData& paint, bool dragging);
    void backgroundGradientEdited(const GradientData& paint, bool dragging);
    void segmentGradientChanged(bool on);
    void onTabChanged(int index);
    void setGradientColor();
    void showBackgrounds();
    void onIndexSliderChanged(double value, bool dragging);

private:
    // Construction (properties_frame.cpp, properties_controls.cpp).
    QWidget* makePageShell(int page, const QString& barName, QWidget*& content);
    QPushButton* makeSwatch(const QString& toolTip, const QString& name);
    void buildSelectionControls();
    void buildTransformRows(int labelWidth);
    void buildSelectionGrid();
    void buildFooter();
    void connectControls();
    void connectTransformFields();
    void switchToPage(int page);

    // Page steps (properties_pages.cpp).
    enum class FlagSet { Keep, Off, On };
    void setSelectionFlags(FlagSet drawingStroke, FlagSet text, FlagSet colorGradient,
                           FlagSet circleFill, FlagSet textOutline, bool framePage);
    void showFigureColorRow(bool shown, const QString& title = QString());
    void setSegmentColorGroupVisible(bool visible);
    void setTaperRowsVisible(bool visible);
    void refreshFigureSwatchesForPage();
    void showTransformMode(bool position);
    void syncBoilHoldEnabled();
    // The transform row as the page shown last chose it; the top bar's refresh fills the fields
    // only where the page shows the row.
    enum class PageTransform { Hidden, Position, Segment };
    void showPageTransform(PageTransform mode);
    bool m_pageShowsTransform = false;

    Controls c;
    // The seven popups are made the first time one is needed: a new, empty scene opens none, and
    // each popup builds its pickers and side pages. Until then, what the pages and the brush rows
    // tell them waits in m_popupSetup and reaches them when they are made.
    Popups m_popups;
    struct PopupSetup
    {
        ColorPickerPopup::UiSections figureColor{false, true, false, false, 2};
        ColorPickerPopup::UiSections fill{true, true, true, true, 1};
        ColorPickerPopup::UiSections outline{false, true, false, false, 2};
        std::optional<StrokeBrushSettings> figureColorBrush;
    };
    PopupSetup m_popupSetup;
    Popups& ensureColorPopups();
    void buildColorPopups();
    void setPopupSections(ColorPickerPopup* Popups::*which,
                          const ColorPickerPopup::UiSections& sections);
    void setFigureColorPopupBrush(const StrokeBrushSettings& settings);
    QVBoxLayout* m_mainLayout = nullptr;
    QStackedWidget* m_stack = nullptr;
    IconicTabBar* m_tabBar = nullptr;
    QScrollArea* m_selectionArea = nullptr;
    QWidget* m_selectionContent = nullptr;
    QGridLayout* m_grid = nullptr;
    QScrollArea* m_pageAreas[4] = {nullptr, nullptr, nullptr, nullptr};
    Library* m_library = nullptr;
    QIcon m_placeholderSwatch;
    int m_commonLabelWidth = 0;

    bool m_soundAvailable = true;
    bool m_advancedMode = false;
    bool m_framePageShown = false;
    int m_clipOwnSegment = -1;
    int m_clipOwnFigure = -1;
    // The segment a running pick on the canvas chooses a target for (figure id, segment id);
    // the pick ends when the selection moves to another segment.
    // The figure and segment a running clip-window pick was started for.
    std::optional<std::pair<int, int>> m_clipPickOwner;
    ImageHandlesDialogRunner m_imageHandlesRunner;
    void connectBehaviourRows();
    void cancelClipWindowPickFromPanel();
    bool m_drawingStroke = false;
    bool m_text = false;
    bool m_colorGradient = false;
    bool m_circleFill = false;
    bool m_textOutline = false;

    // The colours and paints the swatches show (properties_swatches.cpp).
    void openPopupUnder(ColorPickerPopup* popup, QPushButton* swatch);
    void setSwatchIcon(QPushButton* swatch, const GradientData& paint, bool linked);
    QColor m_currentColor;
    QColor m_segmentGradientColor;
    QColor m_fillColor;
    QColor m_polyfillColor;
    QColor m_polyfillOutlineColor;
    QColor m_outlineColor;
    GradientData m_backgroundPaint;
    GradientData m_figureColorPaint{QColor(0, 0, 0)};
    GradientData m_fillGradient{QColor(0, 0, 0)};
    FillPaintData m_figureFillPaint;
    FillPaintData m_drawingStrokeFillPaint;
    GradientData m_outlinePaint{QColor(1, 200, 200)};
    GradientData m_segmentPaint{QColor(0, 0, 0)};
    GradientData m_polyfillPaint{QColor(0, 100, 200)};
    GradientData m_polyfillOutlinePaint{QColor(0, 0, 0)};
    ColorLink m_backgroundLink;
    ColorLink m_figureColorLink;
    ColorLink m_segmentLink;
    ColorLink m_figureFillLink;
    ColorLink m_textFillLink;
    ColorLink m_textStrokeLink;
    ColorLink m_polyfillFillLink;
    ColorLink m_polyfillStrokeLink;
    bool m_segmentUsesGradient = false;
    // Set while a popup's edit of an unfinished drag is handled: the panel follows, nothing is
    // sent.
    bool m_popupDragging = false;
    // Written by updateBackgroundGradient for the gradient groups.
    QColor m_gradientColor;
    bool m_useGradient = false;
    // The brushes the figure colour popup's brush section shows (properties_style_rows.cpp).
    StrokeBrushSettings m_figureBrush;
    StrokeBrushSettings m_drawingStrokeBrush;

    int m_sceneFxSelectionRefreshes = 0;
    int m_figureFxSelectionRefreshes = 0;

    // The sound, effects and physics pages (properties_sound.cpp, properties_fx.cpp,
    // properties_scene_fx.cpp, properties_physics.cpp).
    void buildSoundBox();
    void buildSoundPage(QWidget* content);
    void buildFxPage(QWidget* content);
    void buildSceneFxPage();
    void buildWindGroup();
    void buildPhysicsPage(QWidget* content);
    void buildPhysicsBodySettings(QVBoxLayout* layout);
    void buildExplosionsGroup(QVBoxLayout* layout);
    void onVolumeControlChanged(double value, bool dragging);
    void onSoundFadesChanged(SoundFadeWidget* sender, int fadeIn, int fadeOut, int fadeInRamp,
                             int fadeOutRamp, bool dragging);
    void showSoundState(bool shown, const QString& name);
    void connectFigureFxWidget(FxWidget* panel);
    void connectLayerFxWidget(FxWidget* panel);
    void selectFigureFxPanel(FxWidget* panel);
    void removeSceneFxPanelConfirmed(SceneFxWidget* panel);
    QWidget* focusProxyForTabPage(int page) const;
    TabControls t;
    AudioLibrary* m_audioLibrary = nullptr;
    QString m_currentSound;
    // A choice made in the audio library waits for the refresh that shows it; only then does the
    // refresh close the library, so a refresh while the user browses leaves it open.
    bool m_audioLibraryChoicePending = false;
    bool m_figureFxPageShown = true;
    bool m_clipInternalFx = false;
    bool m_syncingExplosions = false;

    ColorDialogRunner m_colorDialogRunner;
    Backgrounds* m_backgrounds = nullptr;
    // The inline morph rows: built for m_morphShownNames; kept while a released row writes.
    std::vector<MorphRow> m_morphRows;
    QStringList m_morphShownNames;
    bool m_morphCommitting = false;
    // The last refresh showed the group with its rows (the look pad then leaves it alone).
    bool m_morphRowsActive = false;
};
