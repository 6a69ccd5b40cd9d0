#pragma once

#include <QFrame>
#include <QPoint>
#include <QString>

#include <functional>

class QDrag;
class QDropEvent;
class QLabel;
class QMimeData;
class QPixmap;
class QToolButton;

// The MIME type of a brush library preset dragged between rows: its data is the entry id in UTF-8.
inline constexpr char kStrokeBrushPresetMimeType[] = "application/x-vrel-stroke-brush-preset";

// One row of the brush panel's list: a framed strip with the brush's name, an optional favourite
// star and a preview of a stroke drawn with the brush. The row knows only the brush index and the
// library entry id it was given; every user action goes to the panel through the callbacks it
// installs. Rows of library presets can be dragged onto each other to reorder the library.
class BrushStripRowWidget : public QFrame
{
    Q_OBJECT
public:
    // Plain left click.
    std::function<void()> onClicked;
    // Left click with the keyboard modifiers; when set, called instead of onClicked.
    std::function<void(BrushStripRowWidget*, Qt::KeyboardModifiers)> onClickedWithModifiers;
    // The width available for the preview changed.
    std::function<void(BrushStripRowWidget*)> onPreviewWidthChanged;
    // The star was clicked.
    std::function<void(BrushStripRowWidget*)> onFavoriteToggled;
    // Right click, at a global position.
    std::function<void(BrushStripRowWidget*, const QPoint&)> onContextMenuRequested;
    // A preset row was dropped on this row, before or after it.
    std::function<void(const QString& sourceEntryId, BrushStripRowWidget* targetRow, bool before)>
        onReorderRequested;

    BrushStripRowWidget(const QString& name, int brushIndex, QWidget* parent = nullptr);

    static int preferredRowHeight() { return 55; }

    int brushIndex() const { return m_brushIndex; }
    QString libraryEntryId() const { return m_libraryEntryId; }
    void setLibraryEntryId(const QString& id) { m_libraryEntryId = id; }

    void setFavoriteButtonVisible(bool visible);
    bool isFavorited() const { return m_favorited; }
    void setFavorited(bool favorited);

    // Dragging and dropping presets; only a row that stands for a library entry takes part.
    void setPresetListInteractionsEnabled(bool enabled);
    bool isReorderEnabled() const { return m_reorderEnabled; }

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    int previewContentWidth() const;
    // A null pixmap keeps the preview shown so far: a failed render must not blank the row.
    void setPreviewPixmap(const QPixmap& pixmap);
    void notifyPreviewWidthIfNeeded();

    void setDropIndicatorVisible(bool visible, bool above);
    void applyStyle();

    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* previewLabel() const { return m_previewLabel; }
    QToolButton* favoriteButton() const { return m_favoriteButton; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Runs a drag that has its data, pixmap and hot spot; QDrag::exec runs its own event loop
    // until the drop, so tests replace this to see the drag without blocking.
    virtual void execDrag(QDrag* drag);

private:
    bool starContains(const QPoint& rowPosition) const;
    bool acceptsDraggedEntry(const QString& entryId) const;
    static QString draggedEntryId(const QMimeData* mimeData);
    QString styleSheetFor(bool useSelected, const QString& extraBorder) const;

    int m_brushIndex = 0;
    QString m_libraryEntryId;
    bool m_checked = false;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_favorited = false;
    bool m_reorderEnabled = false;
    bool m_dragStarted = false;
    QPoint m_pressPosition;
    int m_lastPreviewWidth = 0;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_previewLabel = nullptr;
    QToolButton* m_favoriteButton = nullptr;
};
