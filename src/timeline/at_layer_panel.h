#pragma once

#include "timeline/timeline_rows.h"

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QWidget>

class AdvancedTimeline;
class QAction;
class QMenu;
class QPainter;
class RenameLineEdit;

// The advanced timeline's left column: one line per row with its label, colour strip, expander,
// eye or speaker, lock, effect-opacity badge, effect icon or slider. It reads the scene and the
// expand state at every paint and keeps no copy of either.
class ATLayerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ATLayerPanel(AdvancedTimeline* owner);
    // Drops an open inline editor: it is a window of its own and would outlive the column.
    ~ATLayerPanel() override;

    // Row geometry, in widget pixels, shared by painting and hit tests.
    QRect eyeRect(int row) const;
    QRect lockRect(int row) const;
    QRect opacityBadgeRect(int row) const;
    QRect sliderValueRect(int row) const;
    QRect sliderTrackRect(int row, const TimelineRow& t) const;
    // The whole height of the row over the slider track: where a press grabs the slider.
    QRect sliderBandRect(int row, const TimelineRow& t) const;
    QRect expanderRect(int row, const TimelineRow& t) const;
    // The x a row's label starts at, at level 1 or 2 below its parent row.
    static int rowIndent(const TimelineRow& t, int level);
    // The layer's effect opacity at the current frame in percent (100 for a bad index).
    static int layerFxOpacityPercent(int layer);
    // Whether a Layer row shows the opacity badge, and where a row's label box ends (exclusive).
    bool showsOpacityBadge(const TimelineRow& t) const;
    int labelRight(int row, const TimelineRow& t) const;

    int verticalOffset() const { return m_verticalOffset; }
    void setVerticalOffset(int offset) { m_verticalOffset = offset; }

    // The inline name editor over a Layer row's label; the text, trimmed, becomes the name on
    // Return or when the editor loses focus, Escape drops it.
    void beginLayerRename(int row);
    void commitLayerRename();
    RenameLineEdit* inlineEditor() const { return m_inlineEditor; }
    int renameRow() const { return m_renameRow; }
    // The inline number editor over a layer-effect row's opacity; a whole number 0..100 is
    // applied on Return or focus loss, anything else closes it without a change.
    void beginOpacityValueEdit(int layer, int row);
    void commitOpacityValueEdit();
    int opacityEditLayer() const { return m_opacityEditLayer; }
    int dropSlot() const { return m_dropSlot; }
    bool layerDragActive() const { return m_layerDragActive; }

signals:
    void visibilityToggled(int row, bool visible);
    void activeLayerChanged();
    void wheelScrolled(int delta);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The layer colour dialog and the row menu; tests answer them without a blocking window.
    virtual QColor askLayerColor(const QColor& initial);
    virtual QAction* execMenu(QMenu& menu, const QPoint& globalPos);

private:
    // The row under a widget point by the column's rule; -1 when the point is ignored.
    int rowAtPoint(const QPoint& pos) const;
    void switchToVisibleLayer(int layer);
    void beginOpacitySliderDrag(int layer, int row, const QPoint& point);
    void applyOpacityPercent(int layer, int percent);
    int sliderPercentAt(int row, const TimelineRow& t, int x) const;
    int volumeAt(int row, const TimelineRow& t, int x) const;
    void commitOpacityDrag();
    void endOpacityDrag();
    // Forgets a prepared or running layer drag and its drop slot.
    void clearLayerDrag();
    void endVolumeDrag();
    int layerFxRowOf(int layer) const;
    void pressEye(int row, const TimelineRow& t);
    void releaseInlineEditor();
    // Opens the inline editor popup over the column: its text all selected; Escape releases it and
    // runs `cancelled`, Return and focus loss run `commit`.
    RenameLineEdit* openInlineEditor(const QRect& geometry, const QString& text,
                                     void (ATLayerPanel::*cancelled)(),
                                     void (ATLayerPanel::*commit)());
    void cancelLayerRename();
    void cancelOpacityValueEdit();
    int rowTop(int row) const { return kTimelineRowHeight * row - m_verticalOffset; }
    // The row's state: a visible layer, a shown section; always on for the sub-rows.
    bool rowIsOn(const TimelineRow& t) const;
    void paintRow(QPainter& p, int row, const TimelineRow& t);
    void drawExpander(QPainter& p, const QRect& rect, bool expanded, bool hasContent);
    void drawEyeGlyph(QPainter& p, const QRect& rect, bool on, bool hover);
    void drawSpeakerGlyph(QPainter& p, const QRect& rect, bool on, bool hover);
    void drawLockGlyph(QPainter& p, const QRect& rect, bool locked, bool hover);
    void drawOpacityBadge(QPainter& p, const QRect& rect, int percent);
    void drawSliderRow(QPainter& p, int row, const TimelineRow& t, int value, int scale,
                       const QColor& fill, bool showNumber);
    void paintDragFeedback(QPainter& p);

    AdvancedTimeline* m_owner = nullptr;
    QIcon m_soundOnIcon;
    QIcon m_soundOffIcon;
    int m_hoverRow = -1;
    int m_verticalOffset = 0;
    RenameLineEdit* m_inlineEditor = nullptr;
    int m_renameRow = -1;
    int m_opacityEditLayer = -1;
    int m_dragPressRow = -1;
    int m_dragLayer = -1;
    int m_dropSlot = -1;
    bool m_layerDragActive = false;
    QPoint m_dragPressPos;
    int m_opacityDragLayer = -1;
    int m_opacityDragStartPercent = 100;
    int m_opacityDragPressX = 0;
    bool m_opacitySliderDrag = false;
    bool m_opacityValueDrag = false;
    bool m_opacityDragChanged = false;
    bool m_mouseGrabbed = false;
    int m_volumeDragClipId = -1;
    int m_volumeDragRow = -1;
};
