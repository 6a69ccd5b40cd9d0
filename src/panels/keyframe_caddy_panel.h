#pragma once

#include "director/properties/caddy_target.h"
#include "director/core/director.h"
#include "director/core/links.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

class ClockTimer;
class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class SliderEdit;

// The "Frame Picker" panel, docked beside the canvas or floating. For a selected segment that
// shows a movie clip or an image group it shows every frame or image as a clickable thumbnail,
// plus a "Next" tile; a click sets what the segment shows at the playhead.
class KeyframeCaddyPanel : public QWidget, public KeyframeCaddyLink
{
    Q_OBJECT
public:
    explicit KeyframeCaddyPanel(QWidget* parent = nullptr);

    void setDocked(bool docked);
    bool isDocked() const { return docked; }
    void refreshFromSelection() override;
    bool isShown() const override { return isVisible(); }
    void setThumbnailSize(int size);
    // The size asked for (48..200) and the size the cells show (no more than the panel fits).
    int thumbnailSize() const { return requestedThumbSize; }
    int fittedThumbnailSize() const { return thumbSize; }
    void applyFittedThumbSize();
    int fittedThumbSizeForWidth(int width) const;
    void rebuildGrid(bool regenerate);
    QPixmap renderThumbnail(int index);
    QToolButton* createCell(int index, const QPixmap& pixmap, const QString& text);
    QPixmap nextTilePixmap() const;
    void relayout();
    void updateHighlight();
    void clearCells();

    const std::vector<QToolButton*>& cellList() const { return cells; }
    QLabel* hint() const { return hintLabel; }
    QScrollArea* scroller() const { return scrollArea; }
    SliderEdit* slider() const { return sizeSlider; }
    // Grid rebuilds since construction (each renders every thumbnail).
    int rebuildCount() const { return m_rebuildCount; }
    // The grid's column count.
    int columnCount() const { return m_columns; }

    static const char* normalCellStyle();
    static const char* selectedCellStyle();

signals:
    void dockToggleRequested();
    void closeRequested();
    void thumbnailSizeChanged(int size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    // The width the grid's scroll area has, or would have where it is hidden or not yet laid
    // out, and its viewport's.
    int gridAreaWidth() const;
    int gridViewportWidth() const;
    // Fits thumbSize to the width; true when it changed.
    bool refitThumbSize();
    void onRefreshClicked();
    void onCellClicked(int index);
    void applyCellStyle(QToolButton* cell, bool selected);

    SliderEdit* sizeSlider = nullptr;
    QToolButton* refreshButton = nullptr;
    QToolButton* dockButton = nullptr;
    QToolButton* menuButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* gridHost = nullptr;
    QGridLayout* grid = nullptr;
    QLabel* hintLabel = nullptr;
    std::vector<QToolButton*> cells;
    Director::CaddyTarget target;
    bool hasTarget = false;
    int thumbSize = 96;
    int requestedThumbSize = 96;
    bool docked = false;
    // A resize fits the thumbnails again only once it has settled: rendering every thumbnail on
    // each pixel of a drag would stall the drag.
    ClockTimer* m_resizeSettle = nullptr;
    int m_rebuildCount = 0;
    int m_columns = 0;
};
