#pragma once

#include "model/stroke_brush_settings.h"
#include "panels/color_picker_brush_page.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BrushStripRowWidget;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QScrollArea;
class QSlider;
class QToolButton;
class QVBoxLayout;
class StrokeBrushPanelHost;
struct StrokeBrushLibraryEntry;

// The page of the colour picker on which the user picks the brush of a stroke and tunes it: a
// rail of categories, the brush rows of the shown category with a row of tool buttons under
// them, and a column of override controls ("Adjust brush"). Every change goes to the project's
// brush presets through the host and out through brushChanged.
class StrokeBrushPanelWidget : public ColorPickerBrushPage
{
    Q_OBJECT
public:
    // The override controls, in grid order.
    enum ControlRow {
        SpacingRow,
        AngleOffsetRow,
        SizeRow,
        ScatterRow,
        AngleJitterRow,
        ScaleJitterRow,
        CountRow,
        OrientationRow,
        HueJitterRow,
        LightnessJitterRow,
        SaturationJitterRow,
        AlphaJitterRow,
        AspectRow,
        EndFadeRow,
        TileScaleRow,
        TileRotationRow,
        WidthJitterStrengthRow,
        WidthJitterSpacingRow,
        ControlRowCount
    };
    static constexpr int kCollapsedWidth = 362;
    static constexpr int kExpandedWidth = 578;
    static constexpr int kPreviewCacheLimit = 96;

    // A null host means the program's own (Director and its canvas).
    explicit StrokeBrushPanelWidget(QWidget* parent = nullptr,
                                    std::shared_ptr<StrokeBrushPanelHost> host = nullptr);
    ~StrokeBrushPanelWidget() override;

    // Makes every colour picker that shows its brush section build one of these panels for it
    // (the application does this once at start-up).
    static void installAsColorPickerBrushPage();

    void setBrush(const StrokeBrushSettings& brush) override;
    StrokeBrushSettings brush() const override { return currentBrush; }
    void setPreviewTint(const QColor& colour) override;
    QColor previewTint() const override { return previewTintColor; }
    void refreshCatalog() override;
    int preferredPanelWidth() const override;
    bool selectedBrushHasControls() const;
    Q_INVOKABLE QWidget* dialogParentWidget() const;
    std::vector<int> visibleBrushIndices() const;

    // What the panel shows, for its owner and its tests.
    QString shownCategoryKey() const { return categoryKey; }
    QString currentLibraryEntryId() const { return currentEntryId; }
    bool controlsAreExpanded() const { return controlsExpanded; }
    const QList<BrushStripRowWidget*>& brushRows() const { return rows; }
    const QList<QToolButton*>& categoryRailButtons() const { return categoryButtons; }
    QSlider* overrideSlider(ControlRow row) const;
    QLabel* overrideValueLabel(ControlRow row) const;
    // Whether the row's name, control and value are shown (by the brush's control groups).
    bool isControlRowShown(ControlRow row) const;
    int previewCacheSize() const { return int(previewCacheOrder.size()); }
    bool previewCacheContains(std::uint64_t key) const { return previewCache.contains(key); }
    static std::uint64_t previewCacheKey(const StrokeBrushSettings& settings, const QSize& size,
                                         const QColor& tint);
    QPixmap cachedRowPreviewPixmap(const StrokeBrushSettings& settings, const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public slots:
    void resetSettings();
    void saveCurrentPreset();

private slots:
    void onCategoryClicked();
    void toggleControlsExpanded();
    void spacingChanged(int value);
    void angleOffsetChanged(int value);
    void sizeMultiplierChanged(int value);
    void tileScaleChanged(int value);
    void tileRotationChanged(int value);
    void scatterAmountChanged(int value);
    void angleJitterChanged(int value);
    void scaleJitterChanged(int value);
    void countPerStepChanged(int value);
    void orientationModeChanged(int itemIndex);
    void hueJitterChanged(int value);
    void lightnessJitterChanged(int value);
    void saturationJitterChanged(int value);
    void alphaJitterChanged(int value);
    void aspectRatioChanged(int value);
    void endFadeChanged(int value);
    void widthJitterStrengthChanged(int value);
    void widthJitterSpacingChanged(int value);

private:
    void buildTree();
    QWidget* buildControls();
    void wireControls();
    void styleToolButton(QToolButton* button, const QString& iconPath, const QString& toolTip,
                         const QString& accessibleName);

    void syncControls();
    void syncPanelLayout();
    void syncCategoryRail();
    void rebuildCategoryRail();
    void ensureCategoryRailCurrent();
    void ensureAllowedCategory();
    void leaveCategoryFor(const QString& key);
    void setSelectedBrushIndex(int brushIndex, bool emitChange);
    void emitBrushChanged(bool dragging);
    StrokeBrushSettings presetForBrushIndex(int brushIndex) const;
    void storeCurrentBrushPreset();
    void clearPreviewCache();
    // Shows the row's cached preview, or queues the row for drawPendingRowPreviews.
    void updateRowPreview(BrushStripRowWidget* row);
    void drawPendingRowPreviews();
    void schedulePendingRowPreviews(int delayMs);
    void refreshCurrentBrushPreview();
    void syncRowFavoriteStates();
    int rowPreviewWidthFor(BrushStripRowWidget* row) const;
    int scrollViewportWidth() const;
    void loadUiPreferences();
    void saveUiPreferences();
    // The steps every override slot shares once its value is in currentBrush.
    void afterOverrideChanged(ControlRow row, const QString& valueText);
    // A base-scaled override (the registry's default for the index, or the fallback).
    void setScaledOverride(ControlRow row, int value);

    bool isCurrentBrushRow(const BrushStripRowWidget* row) const;
    StrokeBrushSettings rowSettings(const BrushStripRowWidget* row) const;

    // The rows of the shown category (the favourites and custom-stamp behaviour is layered on
    // these in stroke_brush_panel_rows.cpp).
    void rebuildBrushRows();
    void syncBrushRows();
    void scheduleSyncBrushRows();
    void applyLibraryEntry(const StrokeBrushLibraryEntry& entry, bool emitChange);
    void afterLibraryChanged(const QString& entryId);

    std::shared_ptr<StrokeBrushPanelHost> host;

    QString categoryKey = QStringLiteral("builtin:0");
    StrokeBrushSettings currentBrush;
    // currentBrush is a shown figure's tuning, not stored as the project's preset until edited.
    bool currentBrushOnlyShown = false;
    QString currentEntryId;
    bool syncing = false;
    bool sliderDragging = false;
    bool controlsExpanded = false;
    QSet<QString> favoriteSelection;
    QString favoriteAnchorId;
    QSet<int> customStampSelection;
    int customStampAnchor = -1;
    QColor previewTintColor{30, 30, 30};
    QHash<std::uint64_t, QPixmap> previewCache;
    QList<std::uint64_t> previewCacheOrder;
    // Rows whose preview is not drawn yet; drawn a few at a time from the event loop.
    QList<QPointer<BrushStripRowWidget>> pendingPreviewRows;
    bool pendingPreviewsScheduled = false;
    QList<QToolButton*> categoryButtons;
    QList<BrushStripRowWidget*> rows;

    QWidget* categoryRail = nullptr;
    QVBoxLayout* categoryRailLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* rowsContainer = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    QToolButton* resetButton = nullptr;
    QToolButton* savePresetButton = nullptr;
    QToolButton* importStampButton = nullptr;
    QToolButton* importButton = nullptr;
    QToolButton* exportButton = nullptr;
    QToolButton* adjustButton = nullptr;
    QWidget* controlsContainer = nullptr;
    struct ControlWidgets
    {
        QLabel* name = nullptr;
        QWidget* control = nullptr;
        QLabel* value = nullptr;
    };
    std::array<ControlWidgets, ControlRowCount> controlRows{};
    QComboBox* orientationBox = nullptr;

    // Rows, favourites, custom stamps and the file actions (stroke_brush_panel_rows.cpp).
public slots:
    void toggleFavoriteForRow(BrushStripRowWidget* row);
    void exportPresetRow(BrushStripRowWidget* row);
    // The whole library (every favourite) as one library pack.
    void exportAllPresets();
    void showPresetContextMenu(BrushStripRowWidget* row, const QPoint& globalPos);
    void showCustomStampContextMenu(BrushStripRowWidget* row, const QPoint& globalPos);
    void deleteCustomStampRow(BrushStripRowWidget* row);
    void deleteSelectedCustomStamps();
    void renamePresetRow(BrushStripRowWidget* row);
    void duplicatePresetRow(BrushStripRowWidget* row);
    void deletePresetRow(BrushStripRowWidget* row);
    void deleteSelectedFavorites();
    void reorderPresetRow(const QString& sourceEntryId, BrushStripRowWidget* targetRow,
                          bool before);
    void importLibrary();
    void importStamp();
    void exportCurrentBrush();

protected:
    // Runs a row's context menu and answers the chosen item (null when dismissed). QMenu::exec
    // waits for a person, so tests answer instead.
    virtual QAction* execRowMenu(QMenu& menu, const QPoint& globalPos);

private:
    void wireRowFileActions();
    void installRowActions(BrushStripRowWidget* row);
    void handleFavoriteRowClicked(BrushStripRowWidget* row, Qt::KeyboardModifiers modifiers);
    void selectFavoriteRange(const QString& anchorId, const QString& targetId);
    void updateFavoriteRowSelectionStyles();
    void clearFavoriteSelection();
    void handleCustomStampRowClicked(BrushStripRowWidget* row, Qt::KeyboardModifiers modifiers);
    void selectCustomStampRange(int anchorIndex, int targetIndex);
    void updateCustomStampSelectionStyles();
    void clearCustomStampSelection();
    void exportBrushEntry(const StrokeBrushLibraryEntry& entry, const QString& proposedName);
    void forgetDeletedStamp(int index);
    void restoreCategoryAfterStampDeletion(const QString& shownKey);
    // One warning naming the files a stamp deletion could not rewrite, if any.
    void warnUnsavedStampDeletion(const QString& title, bool stampsSaved, bool librarySaved);
};
