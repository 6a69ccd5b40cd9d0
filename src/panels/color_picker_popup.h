#pragma once

#include "color/linked_color_target.h"
#include "model/fill_paint_data.h"
#include "model/gradient.h"
#include "model/stroke_brush_settings.h"
#include "seams/clock.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <Qt>

#include <functional>
#include <vector>

class AngleWheelWidget;
class ColorPickerBrushPage;
class ColorPickerFillTexturePage;
class ColorPickerPaletteArea;
class GradientStopRampWidget;
class HueSliderWidget;
class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;
class SaturationValuePicker;
struct FillTextureLibraryEntry;

// The one paint editor of the application: a frameless tool window (or, embedded, a plain child
// widget) that edits a solid colour or a gradient and, on demand, hosts the stroke brush panel.
// The owner puts a paint in with setGradient or setFillPaint, opens it with openAt and listens to
// the change signals; the popup never writes into the scene itself, except when a linked swatch
// of the project palette is applied.
class ColorPickerPopup : public QFrame
{
    Q_OBJECT
public:
    // Fixed for the life of the popup.
    struct ConstructionOptions
    {
        bool showPalettePanel = true;
        bool swatchColorEditor = false;
        bool embedded = false;
    };
    // The optional sections; sidePanel: 0 nothing, 1 the fill texture page, 2 the brush panel.
    struct UiSections
    {
        bool showPaintModes = true;
        bool allowGradient = true;
        bool allowTexture = false;
        bool showGradientAngle = true;
        int sidePanel = 0;
    };

    // Drag emissions are coalesced to at most one per this many milliseconds.
    static constexpr qint64 kColorDragThrottleMs = 33;

    explicit ColorPickerPopup(QWidget* parent = nullptr);
    ColorPickerPopup(QWidget* parent, const ConstructionOptions& options);

    // Shows a paint without emitting anything; the stored paint is normalised.
    void setFillPaint(const FillPaintData& paint);
    // A solid or gradient paint without texture (mode by stop count); emits nothing.
    void setGradient(const GradientData& gradient);
    FillPaintData fillPaint() const;
    void setUiSections(const UiSections& sections);
    UiSections uiSections() const { return m_uiSections; }
    // Solid (false) or gradient (true), emitting the change. No host in the program switches the
    // mode this way; it stays as part of the popup's interface.
    void setGradientEnabled(bool enabled);
    // 0 solid, 1 gradient, 2 texture (the texture page).
    void setPaintMode(int mode, bool emitChange);
    int paintMode() const { return m_paintMode; }

    // Brings the link header up to date, sizes the popup, places it at the point (kept on the
    // screen) and shows, raises and activates it.
    void openAt(const QPoint& globalPos);
    // For a swatch of one colour (and, when given, a stroke brush): shows them without
    // announcing a change, then opens just below the swatch.
    void openBelowSwatch(QWidget* swatch, const QColor& colour,
                         const StrokeBrushSettings* brush = nullptr);
    // Solid colours only; with `strokeBrush` the brush page sits beside them.
    static UiSections solidColourSections(bool strokeBrush);
    // Where the last openAt asked the popup to open.
    QPoint requestedOpenPosition() const { return m_requestedOpenPosition; }
    void refreshPopupSize();
    // The point moved so that a popup of the current size hint fits the available area of the
    // screen at the point (left and top win when it is larger).
    QPoint clampTopLeft(const QPoint& point) const;
    static QPoint clampTopLeftInArea(const QPoint& point, const QSize& size, const QRect& area);

    // The colour slot that the popup's palette link actions apply to (for example 4 the polyfill
    // fill, 11 a tool's stroke, 12 a tool's fill). NoLinkTarget: the colour it edits cannot hold
    // a link, so a project swatch is applied as a plain colour and nothing is bound.
    static constexpr int NoLinkTarget = -1;
    void setLinkedColorTarget(int target);
    void setLinkedColorTarget(LinkedColorTarget target) { setLinkedColorTarget(int(target)); }
    int linkedColorTarget() const { return m_linkedColorTarget; }
    // The brush shown on the brush page; raises nothing.
    void setStrokeBrush(const StrokeBrushSettings& brush);
    StrokeBrushSettings strokeBrush() const { return m_strokeBrush; }
    // Hiding the pin button also unpins the popup; embedded popups and swatch editors never show
    // it.
    void setPinButtonVisible(bool visible);
    bool pinButtonVisible() const { return m_pinButtonVisible; }
    // A pinned popup stays open; only a popup offering its pin button can be pinned.
    void setPinned(bool pinned);
    bool isPinned() const { return m_pinned; }

    // Selecting the stop that the editors show; the index is clamped to the stops.
    void selectGradientStop(int index) { setSelectedStop(index); }
    void setEditingStopIndex(int index) { setSelectedStop(index); }
    void setSelectedStop(int index);
    int selectedGradientStop() const { return m_selectedStop; }
    QColor selectedStopColor() const;

    // Editing the paint (what the colour controls do).
    void setStopColor(int index, const QColor& colour, bool emitChange);
    void addStopAt(double position);
    void removeStop(int index);
    void setStopPosition(int index, double position, bool emitChange);
    int storedHue(int index) const;
    void updateStoredHue(int index, const QColor& colour);
    QColor colorFromEditors() const;
    void flushColorEditDragUpdates(bool emitChange);
    // Shows a direction preset (0..5) without emitting.
    void setGradientDirection(int preset);
    void applyPaletteSwatch(const GradientData& paint);
    void syncLinkedColorHeader();
    void endInlineSwatchEditSession(bool restore);
    bool inlineSwatchEditActive() const { return m_inlineSwatchEditActive; }
    // While off, edits change only the popup (and its palette section), not the owner.
    bool emitEdits() const { return m_emitEdits; }
    // Swatch editor: an editor that applies only on its own Save switches live reporting off.
    void setEmitEdits(bool on) { m_emitEdits = on; }

    // Closes the popup (restoring an inline swatch edit); while an eyedropper runs it only ends
    // the eyedropper, and the popup stays open.
    void dismiss() { closePopup(); }
    // A dialog opened on behalf of the popup: while one is open the popup stays open.
    void beginNestedDialog();
    void endNestedDialog();
    int nestedDialogDepth() const { return m_nestedDialogDepth; }
    bool activeFocusIsRelated() const;

    // The pages whose panels land with their own subsystems; replacing one hands its ownership
    // to the popup and wires it like the one it replaces.
    // Null until the brush section first shows.
    ColorPickerBrushPage* brushPage() const { return m_brushPanel; }
    void setBrushPage(ColorPickerBrushPage* page);
    ColorPickerPaletteArea* paletteArea() const { return m_palettePanel; }
    void setPaletteArea(ColorPickerPaletteArea* area);

    // Starts the eyedropper without showing the popup; the picked colour becomes the popup's
    // colour and is reported with its change signals. Nothing while an eyedropper runs.
    void startStandaloneEyeDropper();
    bool isStandaloneEyeDropperActive() const
    {
        return m_eyeDropperActive && m_eyeDropperStandalone;
    }
    // The icon of the eyedropper buttons.
    static QIcon eyeDropperIcon();

    // Hands a pen press to the eyedropper of an open popup; true when the eyedropper took it.
    static bool tryConsumeEyeDropperPress(const QPoint& globalPos, Qt::MouseButton button);
    // Closes every open, unpinned popup that the press at the global position does not land in.
    static void dismissUnpinnedUnlessPointerPressInside(const QPoint& globalPos);

    // Brush page made on demand (color_picker_brush_page.cpp).
    using BrushPageFactory = std::function<ColorPickerBrushPage*(QWidget* parent)>;
    // What builds the brush page of every popup from now on (null: the plain page).
    static void setBrushPageFactory(BrushPageFactory factory);

    // A drag in the picker is going on (a colour, a stop, a texture slider): what the picker sends
    // meanwhile are steps of one gesture, which the change sent at its release closes.
    bool editDragActive() const { return m_colorDragActive || m_textureSliderDragging; }

signals:
    void gradientChanged(const GradientData& gradient, bool dragging);
    void fillPaintChanged(const FillPaintData& paint, bool dragging);
    void strokeBrushChanged(const StrokeBrushSettings& brush, bool dragging);
    void primaryColorChanged(const QColor& color);
    void secondaryColorChanged(const QColor& color);
    void gradientEnabledChanged(bool enabled);
    void gradientDirectionChanged(int direction);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void selectSolidMode();
    void selectGradientMode();
    void textureModeToggled(bool checked);
    void closePopup();
    void unlinkActiveLink();
    void toggleStayOpenPin();
    void alphaValueChanged(int value);
    void hexEditingFinished();
    void directionChanged(int index);
    void paletteSwatchApplyRequested(const GradientData& paint);
    void beginInlineSwatchEdit(const QString& paletteId, const QString& swatchId);
    void commitInlineSwatchEdit();
    void cancelInlineSwatchEdit();

private:
    void buildLayout();
    void wireColorWidgets();
    void wireBrushPage();
    void wirePaletteArea();
    void applyUiSections();
    void syncModeUi();
    void syncPreview();
    void syncStrokeBrushPanelTint();
    void syncAngleWheelVisibility();
    void syncStopRamp();
    void syncEditorsFromSelectedStop();
    void syncHexField(const QColor& colour);
    void syncPinButtonUi();
    void syncSwatchEditBar();
    void ensureStopHueState();
    void emitFillPaintChanged(bool dragging);
    void colorDragStarted();
    void colorDragFinished();
    void editColorFromEditors();
    void applyLinkedSwatch(const QString& swatchId, const GradientData& paint);
    bool linkedTargetCanBindNow() const;
    void closeNow();
    void endHeldGestures();
    // The palette panel: made the first time the popup shows its palette section.
    void ensurePalettePanel();

    ConstructionOptions m_options;
    UiSections m_uiSections;
    GradientData m_gradient;
    int m_paintMode = FillPaintSolid;
    FillTextureSettings m_texture;
    int m_selectedStop = 0;
    std::vector<int> m_storedHues{0};
    // Set while the colour controls write their own colour: the stop keeps the hue they used.
    bool m_keepEditorHue = false;
    bool m_updating = false;
    bool m_emitEdits = true;
    bool m_colorDragActive = false;
    bool m_colorDragPending = false;
    // Whether the gesture sent a change, and the paint it started from: a press that changes
    // nothing (selecting a stop, say) sends no closing change, which would be an empty undo step.
    bool m_colorDragReported = false;
    GradientData m_colorDragStartGradient;
    Stopwatch m_colorDragTimer;
    QPoint m_requestedOpenPosition;
    int m_linkedColorTarget = 0;
    StrokeBrushSettings m_strokeBrush;
    bool m_pinButtonVisible = false;
    bool m_pinned = false;
    int m_nestedDialogDepth = 0;
    bool m_draggingPopup = false;
    QPoint m_dragOffset;
    bool m_eyeDropperActive = false;

    bool m_inlineSwatchEditActive = false;
    bool m_savedEmitEdits = true;
    QString m_inlineEditPaletteId;
    QString m_inlineEditSwatchId;
    QString m_inlineEditSwatchName;
    FillPaintData m_inlineEditSavedPaint;

    QWidget* m_headerRow = nullptr;
    QLabel* m_titleLabel = nullptr;
    QToolButton* m_pinButton = nullptr;
    QToolButton* m_unlinkButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QWidget* m_modeRow = nullptr;
    QToolButton* m_solidButton = nullptr;
    QToolButton* m_gradientButton = nullptr;
    QToolButton* m_textureButton = nullptr;
    QWidget* m_leftColumn = nullptr;
    QLabel* m_previewLabel = nullptr;
    QWidget* m_rampRow = nullptr;
    GradientStopRampWidget* m_ramp = nullptr;
    QWidget* m_typeRow = nullptr;
    QComboBox* m_typeCombo = nullptr;
    AngleWheelWidget* m_angleWheel = nullptr;
    QWidget* m_anglePlaceholder = nullptr;
    QFrame* m_swatchEditBar = nullptr;
    SaturationValuePicker* m_svPicker = nullptr;
    HueSliderWidget* m_hueSlider = nullptr;
    QToolButton* m_eyeDropperButton = nullptr;
    QSlider* m_alphaSlider = nullptr;
    QLineEdit* m_hexEdit = nullptr;
    QPushButton* m_doneButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QFrame* m_separator = nullptr;
    QWidget* m_rightColumn = nullptr;
    QVBoxLayout* m_rightLayout = nullptr;
    QWidget* m_texturePage = nullptr;
    QWidget* m_brushPageHolder = nullptr;
    ColorPickerBrushPage* m_brushPanel = nullptr;
    QVBoxLayout* m_leftLayout = nullptr;
    ColorPickerPaletteArea* m_palettePanel = nullptr;

    // Brush page made on demand (color_picker_brush_page.cpp).
    void ensureBrushPage();
    // ---- Fill texture page (color_picker_fill_texture_page.cpp) ------------------------------
public:
    int selectedTextureIndex() const { return m_selectedTextureIndex; }
    QString fillTextureCategory() const { return m_fillTextureCategory; }
    QString currentLibraryEntryId() const { return m_currentLibraryEntryId; }
    // Selects a texture (0: none) as a grid press does; the category follows the texture unless
    // the favourites are shown.
    void setSelectedTextureIndex(int index, bool emitChange);

private slots:
    void selectTextureMode();
    void textureScaleChanged(double value, bool dragging);
    void textureScaleXChanged(double value, bool dragging);
    void textureScaleYChanged(double value, bool dragging);
    void textureRotationChanged(double value, bool dragging);
    void textureTintWithFillColorChanged(bool on);
    void textureBrightnessChanged(double value, bool dragging);
    void textureContrastChanged(double value, bool dragging);
    void textureSaturationChanged(double value, bool dragging);
    void textureStrengthChanged(double value, bool dragging);
    void saveFillTexturePreset();
    void importCustomTexture();
    void importFillTextureLibrary();
    void exportFillTextureLibrary();
    void onFillTextureCategoryClicked();
    void deleteCustomTexture(int brushIndex);

private:
    friend class ColorPickerFillTexturePage;
    // The page is built the first time it is shown: most popups never show it.
    void ensureFillTexturePage();
    // What setFillPaint does for the texture: selection, matching entry, category, page.
    void showFillPaintTexture();
    void rebuildFillTextureCategoryRail();
    void ensureFillTextureCategoryRailCurrent();
    void syncFillTextureCategoryRail();
    void rebuildTextureGrid();
    void createPendingTextureCells(int count);
    std::vector<int> fillTextureIndicesForCurrentCategory() const;
    void syncTextureGrid();
    void syncTextureFavoriteStates();
    void syncFillTextureOptionsPanel();
    void syncFillTextureSliders();
    void applyFillLibraryEntry(const FillTextureLibraryEntry& entry, bool emitChange);
    void toggleFavoriteForTextureCell(QWidget* cell);
    void textureSliderChanged(double FillTextureSettings::*field, double value, bool dragging);
    FillTextureSettings favoriteCandidateForIndex(int index) const;
    void saveFillTextureLibraryOrWarn(const QString& title);

    int m_selectedTextureIndex = 0;
    QString m_fillTextureCategory = QStringLiteral("builtin");
    QString m_currentLibraryEntryId;
    bool m_textureSliderDragging = false;
    ColorPickerFillTexturePage* m_fillTexturePage = nullptr;
    // ---- Eyedropper (color_picker_eyedropper.cpp)
public:
    // Ends a running eyedropper: keep leaves the picked colour, otherwise the paint shown at the
    // start comes back (without emitting). The in-popup form shows the popup again.
    void stopEyeDropper(bool keep);
    // A press while the eyedropper runs; fromFilter is false for the pen router's presses, which
    // end the eyedropper at once. Always true: the press belongs to the eyedropper.
    bool handleEyeDropperButton(const QPoint& globalPos, Qt::MouseButton button, bool fromFilter);
    // The colour the application shows at a global point, un-premultiplied and opaque; invalid
    // where none of our windows has a readable pixel.
    QColor sampleScreenColorAt(const QPoint& globalPos) const;
    bool isEyeDropperActive() const { return m_eyeDropperActive; }
    bool isEyeDropperAwaitingRelease() const { return m_eyeDropperAwaitingRelease; }
    // The popup whose eyedropper runs (null when none, or when that popup was destroyed).
    static ColorPickerPopup* activeEyeDropperPopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void startEyeDropper();

private:
    void beginEyeDropper(bool standalone);

    bool m_eyeDropperAwaitingRelease = false;
    bool m_eyeDropperAccept = false;
    bool m_eyeDropperStandalone = false;
    QPoint m_eyeDropperReturnPos;
    // The whole paint shown at the start, not only its gradient: a cancelled pick must not drop
    // the texture of a textured fill.
    FillPaintData m_eyeDropperSavedPaint;
    // Restores the cross cursor when the popup is destroyed while its eyedropper runs.
    QMetaObject::Connection m_eyeDropperCursorGuard;
    // After an in-popup pick over another of our windows, the deactivation that the press
    // brought is not a reason to close (see stopEyeDropper).
    bool m_eyeDropperRefocusing = false;
    Stopwatch m_eyeDropperRefocusTimer;

public:
    // How long after a pick a deactivation is still taken for the pick's own.
    static constexpr qint64 kEyeDropperRefocusGraceMs = 500;
};

// Holds the popup's nested-dialog count for as long as it lives (a menu or dialog opened on the
// popup's behalf), so the popup does not close under it. A null or deleted popup is left alone.
class ColorPickerNestedDialogScope
{
public:
    explicit ColorPickerNestedDialogScope(ColorPickerPopup* popup) : m_popup(popup)
    {
        if (m_popup)
            m_popup->beginNestedDialog();
    }
    ~ColorPickerNestedDialogScope()
    {
        if (m_popup)
            m_popup->endNestedDialog();
    }
    ColorPickerNestedDialogScope(const ColorPickerNestedDialogScope&) = delete;
    ColorPickerNestedDialogScope& operator=(const ColorPickerNestedDialogScope&) = delete;

private:
    QPointer<ColorPickerPopup> m_popup;
};
