#pragma once

#include "director/core/links.h"
#include "director/options/tool_settings_profile.h"

#include "model/stroke_brush_settings.h"

#include "model/fill_paint_data.h"
#include "model/gradient.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMenuBar>
#include <QStringList>
#include <QToolBar>

#include <array>
#include <memory>
#include <utility>

class Director;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ColorPickerPopup;
class SegmentedToggle;
class SliderEdit;
class TopBar;

// The values a tool's option set shows, as Director keeps them. The defaults are Director's own
// starting values.
struct TopBarToolValues
{
    // The tool-settings profiles by group (ToolSettingsGroup order).
    std::array<ToolSettingsProfile, 7> profiles{};
    // The active tool's paints as the bucket shows them.
    QColor drawColor{0, 0, 0};
    FillPaintData drawFillPaint;
    // The eraser's precision and pressure as Director reads them for the active tool.
    double precision = 40.0;
    bool drawPressure = true;
    double eraserThickness = 24.0;
    int eraserMode = 5;
    int eraserStabilization = 20;
    double sculptThickness = 40.0;
    double sculptStrength = 8.0;
    int sculptMode = 0;
    double widthThickness = 40.0;
    double widthStrength = 8.0;
    int shapeKind = 0; // 0 ellipse, 1 rectangle, 2 diamond, 3 star, 4 heart
    double shapePointRounding = 100.0;
    int shapeStarPoints = 5;
    double shapeStarIndent = 62.0;
    bool segmentInherit = true;
    bool shapeRelativeWidth = false;
    bool drawSnap = false;
    int drawSnapRadius = 16;
    int ikChainLength = 2;
    int placeholderReach = 100;
    bool bucketHoles = false;
    bool bucketHairlines = false;
    double bucketGapSize = 0.0;
    int editSelectionMode = 0;
    // The bind tool.
    bool skinAddBoneArmed = false;
    bool skinPaintRigidArmed = false;
    bool skinPaintFlex = false;
    double skinPaintRadius = 36.0;
    bool skinChainCurved = false;
    bool skinFlexiSolver = false;
    double skinMeshEdge = 24.0;
    int skinScopeKeyCount = 0;
};

// What the bar asks of Director and where its controls send their changes. The program uses the
// Director singleton; tests hand the bar a recording stand-in. Each receiver is named after the
// Director slot it reaches; the defaults do nothing.
class TopBarDirector
{
public:
    virtual ~TopBarDirector() = default;
    // Connects what Director announces to the bar.
    virtual void connectBar(TopBar& bar) = 0;
    // A connected (multi-stroke) drawing is open or armed.
    virtual bool connectedDrawingRunning() const = 0;
    virtual void drawSnapChanged(bool on) = 0;
    virtual TopBarToolValues toolValues() const { return {}; }
    // The recent projects, read afresh from their list, and opening one of them.
    virtual QStringList recentProjects() { return {}; }
    virtual void openRecentProject(const QString& /*path*/) {}
    // A segment that a generated mouth or eyes can replace is selected (one showing no pictures).
    virtual bool faceSegmentSelected() const { return false; }

    // Receivers of the option controls.
    virtual void topBarThicknessChanged(double, bool) {}
    virtual void topBarPrecisionChanged(double, bool) {}
    virtual void topBarStrokeSmoothingChanged(double, bool) {}
    virtual void topBarStabilizationChanged(double, bool) {}
    virtual void topBarDrawSnapRadiusChanged(double, bool) {}
    virtual void topBarIkChainLengthChanged(double, bool) {}
    virtual void topBarCharacterPlaceholderReachChanged(double, bool) {}
    virtual void drawColorChanged(const QColor&, bool /*dragging*/) {}
    virtual void drawFillColorChanged(const QColor&) {}
    virtual void drawFillGradientChanged(const GradientData&) {}
    virtual void drawFillToggled(bool) {}
    virtual void topBarEraserModeChanged(int) {}
    virtual void topBarEraserStabilizationChanged(double, bool) {}
    virtual void topBarBucketGapSizeChanged(double, bool) {}
    virtual void topBarBrushTextureChanged(const StrokeBrushSettings&) {}
    virtual void topBarStaticChanged(bool) {}
    virtual void topBarPressureChanged(bool) {}
    virtual void topBarDrawBehindChanged(bool) {}
    virtual void topBarBucketHoleChanged(bool) {}
    virtual void topBarBucketHairlinesChanged(bool) {}
    virtual void topBarSegmentInheritChanged(bool) {}
    virtual void topBarShapeRelativeThicknessChanged(bool) {}
    virtual void penAutoCurveToggled(bool) {}
    virtual void penAutoCurveStrengthChanged(double, bool) {}
    virtual void topBarShapePointRoundingChanged(double, bool) {}
    virtual void topBarShapeStarPointsChanged(double, bool) {}
    virtual void topBarShapeStarIndentChanged(double, bool) {}
    virtual void topBarPolyfillColorChanged(const QColor&, bool /*dragging*/) {}
    virtual void polyfillGradientChanged(const GradientData&, bool /*dragging*/) {}
    virtual void drawFillPaintChanged(const FillPaintData&, bool /*dragging*/) {}
    virtual void deleteLastFillPoint(bool) {}
    virtual void finalizePolyfill(bool) {}
    virtual void cancel(bool) {}
    virtual void setSkinBindAddBoneArmed(bool) {}
    virtual void setSkinChainCurved(bool) {}
    virtual void setSkinFlexiSolver(bool) {}
    virtual void skinResetAllGuideCurves() {}
    virtual void skinBindDeleteSelected(bool /*withChildren*/) {}
    virtual void setSkinBindPaintRigidArmed(bool) {}
    virtual void setSkinBindPaintFlex(bool) {}
    virtual void setSkinBindPaintRadius(double) {}
    virtual void setSkinMeshEdge(double, bool) {}
    virtual void topBarMoveDragModeChanged(int) {}
    virtual void topBarEditSelectionModeChanged(int) {}
    virtual void topBarAttachFigureModeChanged(bool) {}
    virtual void topBarJoinFiguresModeChanged(bool) {}
    virtual void ripOffSelectedSegment(bool) {}
    virtual void toggleTempRoot(bool) {}
    virtual void changeFigureRoot(bool) {}
    virtual void topBarEditAnchorCommand(int) {}
    virtual void topBarDrawTogetherClicked() {}

    // What the swatches show: the active tool, its profile's paints (palette links resolved) and
    // whether they follow a palette swatch.
    virtual int activeTool() const = 0;
    virtual QColor activeStrokeColor() const = 0;
    virtual StrokeBrushSettings activeStrokeBrush() const = 0;
    virtual FillPaintData activeFillPaint() const = 0;
    virtual GradientData toolStrokeGradient() const = 0;
    virtual bool toolStrokeLinked() const = 0;
    virtual FillPaintData toolFillPaint() const = 0;
    virtual bool toolFillLinked() const = 0;
    // The fill tool: whether a polyfill is selected, whether the selected polyfill is found in the
    // current keyframe, and the paint and link of that polyfill (the fill tool's own when it is
    // not found there).
    virtual bool polyfillSelected() const = 0;
    virtual bool polyfillInCurrentKey() const = 0;
    virtual GradientData polyfillToolGradient() const = 0;
    virtual bool polyfillToolFillLinked() const = 0;
};

// Fills the eraser-mode combo box with its six modes (the mode as item data), in the order the
// user reads them.
void populateEraserModeCombo(QComboBox* combo);

// The paint a fill swatch shows: its gradient in gradient mode with more than one stop, otherwise
// a solid of its primary colour; the texture is not shown.
GradientData fillSwatchPaint(const FillPaintData& paint);

// The tool-options bar at the top of the window: the application menus, one row of option
// controls for every tool (each tool's option set shows its own) and the shortcuts button.
class TopBar : public QToolBar, public TopBarLink
{
    Q_OBJECT
public:
    // Without a director the bar works with the Director singleton.
    explicit TopBar(QWidget* parent = nullptr, std::unique_ptr<TopBarDirector> director = {});
    ~TopBar() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QSize minimumSizeHint() const override;

    // Batches of visibility changes nest; the bar lays itself out and repaints once, when the
    // outermost batch ends.
    void beginVisualUpdate() override;
    void endVisualUpdate() override;
    void commitVisualUpdate();
    int visualUpdateDepth() const { return m_visualUpdateDepth; }
    // How often the bar has laid itself out again.
    int layoutRefreshCount() const { return m_layoutRefreshCount; }
    void updateSeparatorVisibility();
    void tightenLeadingToolOptionGaps();
    QList<QWidget*> focusWidgetsInTabOrder() const;
    void applyTabOrder();
    QWidget* firstFocusWidget() const;
    QWidget* lastFocusWidget() const;

    void hideToolOptions() override;

    // One option set per tool: hides every control, loads the tool's values and shows exactly
    // the controls the tool uses, in the row's order.
    void hideAllToolOptionWidgets();
    void resetStandardColorLabels();
    void showDrawToolOptions();
    void showPenToolOptions();
    void showEditToolOptions();
    void showPencilToolOptions();
    void showBlobToolOptions();
    void showEraserToolOptions();
    void showSculptToolOptions();
    void showWidthToolOptions();
    void showPolyfillToolOptions();
    void showBucketToolOptions();
    void showIkToolOptions();
    void showBindToolOptions();
    void showHandlesToolOptions();
    // Line (false, true, false), circle (true, true, false) and shape (true, false, true).
    void showSegmentToolOptions(bool showFill, bool showInherit, bool showRelativeWidth);
    void updateDrawStaticControlsVisibility();
    void hideShapeVariantControls();
    void updateShapeVariantControlsVisibility();
    // The object names of the option controls the row shows now, in row order.
    QStringList visibleToolOptionNames() const;

    // The bind tool's controls, set without sending anything back.
    void syncBindChainCurved(bool curved) override;
    void syncBindSolver(bool flexi) override;
    void syncBindPaintControls(bool rigidArmed, bool flex, double radius) override;
    void syncBindMeshEdge(double edge) override;
    void syncBindScope(int frameCount) override;
    void syncBindAddBone(bool armed) override;

    // The swatches. colorButtonShowsFill: the blob tool's single swatch stands for its fill.
    bool colorButtonShowsFill = false;
    void setStrokeSwatchPreview(const GradientData& paint, bool linked) override;
    void setPolyfillSwatchPreview(const GradientData& paint, bool linked) override;
    void setFillSwatchPreview(const FillPaintData& paint, bool linked) override;
    void updateColorButtonPreview(const QColor& color);
    void updateFillButtonPreview(const FillPaintData& paint);
    void refreshLinkedToolSwatchPreviews() override;
    void dismissColorPopups() override;
    // What each swatch shows now, and whether with the link badge.
    GradientData colorSwatchPaint() const { return m_colorSwatch; }
    bool colorSwatchLinked() const { return m_colorSwatchLinked; }
    GradientData fillSwatchShown() const { return m_fillSwatch; }

    // Values Director pushes: each control shows the value, limited to its range, and reports
    // nothing back.
    void setPrecision(double value) override;
    void setStrokeSmoothing(double value) override;
    void setStabilization(int value) override;
    void setDrawSnap(bool on) override;
    void setDrawSnapRadius(int radius) override;
    void setEraserMode(int mode) override;
    void setSculptMode(int mode) override;
    void setIkChainLength(int length) override;
    void setCharacterPlaceholderReach(int reach) override;
    void setBucketHoleOption(bool on) override;
    void setBucketHairlineOption(bool on) override;
    void setBucketGapSize(double size) override;
    void setShapePointRounding(double value) override;
    void setShapeStarPoints(int value) override;
    void setShapeStarIndent(double value) override;
    // Steps the shown thickness slider a notch down (-1) or up (+1) and reports the new value.
    void nudgeThickness(int direction);

    // The figure workflow buttons.
    void setMoveModeToggleState(bool visible, bool rotate, bool soloRotate, bool free) override;
    void setAttachFigureButtonState(bool visible, bool active, bool canDetach,
                                    bool enabled) override;
    void setJoinFiguresButtonState(bool visible, bool active, bool enabled) override;
    void setSplitFigureButtonState(bool visible, bool enabled) override;
    void setTempRootButtonState(bool visible, bool isSet, bool enabled) override;
    void setChangeRootButtonState(bool visible, bool enabled) override;
    void updateMoveToolOptionGaps();
    void setEditSelectionModeState(int mode) override;
    void syncDrawTogetherButton();

    QVBoxLayout* menuBarLayout = nullptr;
    QHBoxLayout* optionsLayout = nullptr;

    QLabel* thicknessLabel = nullptr;
    QLabel* precisionLabel = nullptr;
    QLabel* strokeSmoothingLabel = nullptr;
    QLabel* stabilizationLabel = nullptr;
    QLabel* ikChainLengthLabel = nullptr;
    QLabel* placeholderReachLabel = nullptr;
    QLabel* shortcutsLeadLabel = nullptr;
    QLabel* colorLabel = nullptr;
    QLabel* fillColorLabel = nullptr;
    QFrame* tabContainer = nullptr;
    QToolButton* pressureButton = nullptr;
    QToolButton* drawBehindButton = nullptr;
    QToolButton* staticButton = nullptr;
    QToolButton* fillToggleButton = nullptr;
    SliderEdit* thicknessSlider = nullptr;
    SliderEdit* precisionSlider = nullptr;
    SliderEdit* strokeSmoothingSlider = nullptr;
    SliderEdit* stabilizationSlider = nullptr;
    SliderEdit* ikChainLengthSlider = nullptr;
    SliderEdit* placeholderReachSlider = nullptr;
    QToolButton* drawSnapButton = nullptr;
    SliderEdit* drawSnapRadiusSlider = nullptr;
    QPushButton* colorButton = nullptr;
    QPushButton* fillButton = nullptr;
    QPushButton* removeLastPointButton = nullptr;
    QPushButton* finalizePolyfillButton = nullptr;
    QPushButton* cancelPolyfillButton = nullptr;
    QPushButton* attachFigureButton = nullptr;
    QPushButton* joinFiguresButton = nullptr;
    QPushButton* splitFigureButton = nullptr;
    QPushButton* tempRootButton = nullptr;
    QPushButton* changeRootButton = nullptr;
    QPushButton* makeSharpButton = nullptr;
    QPushButton* makeSmoothButton = nullptr;
    QPushButton* breakHandlesButton = nullptr;
    QPushButton* drawTogetherButton = nullptr;
    QPushButton* bindAddBoneButton = nullptr;
    SegmentedToggle* bindChainModeToggle = nullptr;
    SegmentedToggle* bindSolverToggle = nullptr;
    QPushButton* bindResetCurvesButton = nullptr;
    QPushButton* bindDeleteButton = nullptr;
    QPushButton* bindDeleteChildrenButton = nullptr;
    QPushButton* bindPaintRigidButton = nullptr;
    QPushButton* bindPaintFlexButton = nullptr;
    QLabel* bindPaintSizeLabel = nullptr;
    SliderEdit* bindPaintSizeSlider = nullptr;
    QLabel* bindMeshEdgeLabel = nullptr;
    SliderEdit* bindMeshEdgeSlider = nullptr;
    QLabel* bindScopeLabel = nullptr;
    QToolButton* shortcutsButton = nullptr;
    QCheckBox* bucketHoleCheck = nullptr;
    QCheckBox* bucketHairlineCheck = nullptr;
    QLabel* bucketGapLabel = nullptr;
    SliderEdit* bucketGapSlider = nullptr;
    QComboBox* eraserModeCombo = nullptr;
    QLabel* eraserStabilizationLabel = nullptr;
    SliderEdit* eraserStabilizationSlider = nullptr;
    SegmentedToggle* sculptModeToggle = nullptr;
    SegmentedToggle* moveModeToggle = nullptr;
    SegmentedToggle* editSelectionModeToggle = nullptr;
    QCheckBox* segmentInheritCheck = nullptr;
    QCheckBox* shapeRelativeThicknessCheck = nullptr;
    QCheckBox* penAutoCurveCheck = nullptr;
    QLabel* penAutoCurveStrengthLabel = nullptr;
    SliderEdit* penAutoCurveStrengthSlider = nullptr;
    QLabel* shapePointRoundingLabel = nullptr;
    SliderEdit* shapePointRoundingSlider = nullptr;
    QLabel* shapeStarPointsLabel = nullptr;
    SliderEdit* shapeStarPointsSlider = nullptr;
    QLabel* shapeStarIndentLabel = nullptr;
    SliderEdit* shapeStarIndentSlider = nullptr;
    // The colour and fill popups, made with the first that is asked for (an opening, or these).
    ColorPickerPopup* colorPopup();
    ColorPickerPopup* fillPopup();
    QWidget* menuSeparator = nullptr;
    QWidget* menuSeparatorHost = nullptr;

    QWidget* colorGap = nullptr;
    QWidget* segmentInheritGap = nullptr;
    QWidget* shapeRelativeThicknessGap = nullptr;
    QWidget* penAutoCurveGap = nullptr;
    QWidget* penAutoCurveStrengthGap = nullptr;
    QWidget* shapePointRoundingGap = nullptr;
    QWidget* shapeStarPointsGap = nullptr;
    QWidget* shapeStarIndentGap = nullptr;
    QWidget* eraserModeGap = nullptr;
    QWidget* eraserStabilizationGap = nullptr;
    QWidget* leadingGap = nullptr;
    QWidget* drawSnapGap = nullptr;
    QWidget* staticGap = nullptr;
    QWidget* pressureGap = nullptr;
    QWidget* drawBehindGap = nullptr;
    QWidget* bucketHoleGap = nullptr;
    QWidget* bucketHairlineGap = nullptr;
    QWidget* bucketGapSizeGap = nullptr;
    QWidget* fillToggleGap = nullptr;
    QWidget* polyfillButtonsGap = nullptr;
    QWidget* ikChainLengthGap = nullptr;
    QWidget* placeholderReachGap = nullptr;
    QWidget* figureModeGap = nullptr;
    QWidget* rootButtonsGap = nullptr;
    QWidget* editSelectionGap = nullptr;
    QWidget* anchorButtonsGap = nullptr;

signals:
    void drawColorChanged(const QColor& color);
    void drawFillColorChanged(const QColor& color);
    void drawFillGradientChanged(const GradientData& gradient);
    void drawFillPaintChanged(const FillPaintData& paint);
    void drawFillChanged(bool on);
    void drawStaticChanged(bool on);
    void drawPressureChanged(bool on);
    void drawBehindChanged(bool on);
    void bucketHoleChanged(bool on);
    void bucketHairlinesChanged(bool on);
    // The four slider signals below are declared for hosts; the bar connects those sliders
    // straight to the Director, so nothing emits or receives them here.
    void strokeSmoothingChanged(double value, bool dragging);
    void stabilizationChanged(double value, bool dragging);
    void eraserModeChanged(int mode);
    void eraserStabilizationChanged(double value, bool dragging);
    void ikChainLengthChanged(double value, bool dragging);
    void segmentInheritChanged(bool on);
    void shapeRelativeThicknessChanged(bool on);
    void penAutoCurveChanged(bool on);
    void penAutoCurveStrengthChanged(double value, bool dragging);
    void shapePointRoundingChanged(double value, bool dragging);
    void shapeStarPointsChanged(double value, bool dragging);
    void shapeStarIndentChanged(double value, bool dragging);
    void polyfillColorSelected(const QColor& color);
    void polyfillGradientSelected(const GradientData& gradient);
    void strokeBrushSettingsChanged(const StrokeBrushSettings& settings);

public slots:
    void fillToggled(bool on);
    void staticToggled(bool on);
    void pressureToggled(bool on);
    void drawBehindToggled(bool on);
    void bucketHoleToggled(bool on);
    void bucketHairlinesToggled(bool on);
    void segmentInheritToggled(bool checked);
    void shapeRelativeThicknessToggled(bool checked);
    void penAutoCurveToggled(bool checked);
    void penAutoCurveStrengthChangedSlot(double value, bool dragging);
    void shapePointRoundingChangedSlot(double value, bool dragging);
    void shapeStarPointsChangedSlot(double value, bool dragging);
    void shapeStarIndentChangedSlot(double value, bool dragging);
    void drawSnapToggled(bool checked);
    void setColor();
    void setFillColor();
    void topBarColorEdited(const GradientData& paint);
    void topBarFillPaintEdited(const FillPaintData& paint, bool dragging);
    void topBarStrokeBrushEdited(const StrokeBrushSettings& settings, bool dragging);
    void eraserModeComboChanged(int index);
    void sculptModeToggleChanged(int index);

private:
    void buildToolOptionControls();
    void buildMenus();
    void fillOpenRecentMenu();
    void connectDirectorReceivers();
    // The frame every option set starts with, and the fill group of the draw, pen and pencil.
    void beginToolOptionSet(bool colorShowsFill);
    void showFillGroup(const ToolSettingsProfile& profile, int tool);
    void loadInkToolOptions(const ToolInkSettings& ink);
    struct NamedOptionWidget
    {
        const char* name;
        QWidget* widget;
    };
    QList<NamedOptionWidget> namedOptionWidgets() const;
    void buildLayout();
    void connectToolOptionControls();
    void runLayoutRefresh();
    // The two gaps of the figure workflow row as the shown controls want them (mode gap, root
    // gap); a push that changed no control and no gap leaves the layout alone.
    std::pair<bool, bool> moveToolOptionGapsWanted() const;
    void finishFigureControlPush(bool controlChanged);
    QWidget* makeGap(const char* name, int width, bool hidden);
    QList<QWidget*> optionWidgets() const;
    void showColorSwatch(const GradientData& paint, bool linked);
    void showFillSwatch(const GradientData& paint, bool linked);
    void openPopupUnder(ColorPickerPopup* popup, QWidget* button);
    // Made when a swatch first opens one: a new scene opens neither, and each builds its pickers
    // and side pages.
    void ensureColorPopups();
    ColorPickerPopup* m_colorPopup = nullptr;
    ColorPickerPopup* m_fillPopup = nullptr;

    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<TopBarDirector> m_director;
    QMenu* m_openRecentMenu = nullptr;
    // The colour popups' drag states, handed on with the colour or paint they send.
    bool m_colorDragging = false;
    bool m_fillDragging = false;
    int m_visualUpdateDepth = 0;
    bool m_visualUpdatePending = false;
    int m_layoutRefreshCount = 0;
    GradientData m_colorSwatch;
    bool m_colorSwatchLinked = false;
    GradientData m_fillSwatch;
};
