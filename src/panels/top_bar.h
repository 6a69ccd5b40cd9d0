#pragma once

#include "director/director_links.h"

#include "brushes/stroke_brush_settings.h"

#include "model/gradient.h"
#include "textures/fill_paint_data.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMenuBar>
#include <QToolBar>

#include <array>
#include <memory>

class Director;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ColorPickerPopup;
class SegmentedToggle;
class SliderEdit;
class TopBar;

// What the bar asks of Director directly, beside the signals it sends. The program uses the
// Director singleton; tests hand the bar a recording stand-in.
class TopBarDirector
{
public:
    virtual ~TopBarDirector() = default;
    // Connects the bar's controls and signals to Director's handlers.
    virtual void connectBar(TopBar& bar) = 0;
    // A connected (multi-stroke) drawing is open or armed.
    virtual bool connectedDrawingRunning() const = 0;
    virtual void drawSnapChanged(bool on) = 0;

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
    // The fill tool: whether a polyfill is selected, and the paint and link of the selected
    // polyfill in the current keyframe (the fill tool's own when there is none).
    virtual bool polyfillSelected() const = 0;
    virtual GradientData polyfillToolGradient() const = 0;
    virtual bool polyfillToolFillLinked() const = 0;
};

// A fill paint's swatch: its gradient in gradient mode with more than one stop, otherwise a solid
// of its primary colour; the texture is not shown.
QIcon fillSwatchPreviewIcon(const FillPaintData& paint, bool linked);
// The paint such a swatch shows.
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

    // One option group per tool. Until the groups' widgets are laid out the bar only remembers
    // which group is shown (empty: none) and the segment group's three flags.
    void showDrawToolOptions() { m_toolOptions = QStringLiteral("draw"); }
    void showPenToolOptions() { m_toolOptions = QStringLiteral("pen"); }
    void showEditToolOptions() { m_toolOptions = QStringLiteral("edit"); }
    void showPencilToolOptions() { m_toolOptions = QStringLiteral("pencil"); }
    void showBlobToolOptions() { m_toolOptions = QStringLiteral("blob"); }
    void showEraserToolOptions() { m_toolOptions = QStringLiteral("eraser"); }
    void showSculptToolOptions() { m_toolOptions = QStringLiteral("sculpt"); }
    void showWidthToolOptions() { m_toolOptions = QStringLiteral("width"); }
    void showPolyfillToolOptions() { m_toolOptions = QStringLiteral("polyfill"); }
    void showBucketToolOptions() { m_toolOptions = QStringLiteral("bucket"); }
    void showIkToolOptions() { m_toolOptions = QStringLiteral("ik"); }
    void showBindToolOptions() { m_toolOptions = QStringLiteral("bind"); }
    void showHandlesToolOptions() { m_toolOptions = QStringLiteral("handles"); }
    // Fill toggle, inherit-values box, relative width and shape variants.
    void showSegmentToolOptions(bool fill, bool inherit, bool shape)
    {
        m_toolOptions = QStringLiteral("segment");
        m_segmentFlags[0] = fill;
        m_segmentFlags[1] = inherit;
        m_segmentFlags[2] = shape;
    }
    QString shownToolOptions() const { return m_toolOptions; }
    std::array<bool, 3> segmentToolFlags() const { return m_segmentFlags; }
    void syncBindScope(int) override {}

    // The swatches. colorButtonShowsFill: the blob tool's single swatch stands for its fill.
    bool colorButtonShowsFill = false;
    void setStrokeSwatchPreview(const GradientData& paint, bool linked);
    void setPolyfillSwatchPreview(const GradientData& paint, bool linked) override;
    void setFillSwatchPreview(const FillPaintData& paint, bool linked);
    void updateColorButtonPreview(const QColor& color);
    void updateFillButtonPreview(const FillPaintData& paint);
    void refreshLinkedToolSwatchPreviews() override;
    void dismissColorPopups() override;
    // What each swatch shows now, and whether with the link badge.
    GradientData colorSwatchPaint() const { return m_colorSwatch; }
    bool colorSwatchLinked() const { return m_colorSwatchLinked; }
    GradientData fillSwatchShown() const { return m_fillSwatch; }
    bool fillSwatchLinked() const { return m_fillSwatchLinked; }

    // Values Director pushes: each control shows the value, limited to its range, and reports
    // nothing back.
    void setPrecision(double value) override;
    void setStrokeSmoothing(double value) override;
    void setStabilization(int value) override;
    void setDrawSnap(bool on) override;
    void setDrawSnapRadius(int radius) override;
    void setEraserMode(int) override {}
    void setSculptMode(int) override {}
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
    void setEditSelectionModeState(int mode);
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
    ColorPickerPopup* colorPopup = nullptr;
    ColorPickerPopup* fillPopup = nullptr;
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

private:
    void buildToolOptionControls();
    void buildLayout();
    void connectToolOptionControls();
    void runLayoutRefresh();
    QWidget* makeGap(const char* name, int width, bool hidden);
    QList<QWidget*> optionWidgets() const;
    void showColorSwatch(const GradientData& paint, bool linked);
    void showFillSwatch(const GradientData& paint, bool linked);
    void openPopupUnder(ColorPickerPopup* popup, QWidget* button);

    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<TopBarDirector> m_director;
    QString m_toolOptions;
    std::array<bool, 3> m_segmentFlags{false, false, false};
    int m_visualUpdateDepth = 0;
    bool m_visualUpdatePending = false;
    int m_layoutRefreshCount = 0;
    QList<QWidget*> m_gaps;
    GradientData m_colorSwatch;
    bool m_colorSwatchLinked = false;
    GradientData m_fillSwatch;
    bool m_fillSwatchLinked = false;
};
