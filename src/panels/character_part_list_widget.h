#pragma once

#include <QListWidget>
#include <QPoint>

// The list of a character's parts: an eye and a lock on each row that toggle with one press, and
// rows that move by dragging their name, with a line where the row will land.
class CharacterPartListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit CharacterPartListWidget(QWidget* parent = nullptr);

    void setInsertRow(int row);
    // The row before which a drop at the viewport point lands; the row count after the last.
    int insertionRowAt(const QPoint& point) const;
    // Starts a reorder once the pointer has travelled the drag distance from the press.
    bool beginReorderIfDragged(const QPoint& point);
    void finishReorder(const QPoint& point);
    void cancelReorder();

    bool reorderActive() const { return m_reorderActive; }
    int insertRow() const { return m_insertRow; }
    // Whether a row name is being edited; QAbstractItemView keeps its state protected.
    bool isEditingName() const { return state() == EditingState; }

signals:
    void dragReorderFinished();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clearInsertLine();

    bool m_reorderActive = false;
    int m_insertRow = -1;
    int m_dragRow = -1;
    int m_pressRow = -1;
    QPoint m_pressPos{0, 0};
};

// Row geometry shared by the list and its painter, relative to the row's rectangle.
namespace character_rows {
constexpr int kEyeHitRight = 21;
constexpr int kLockHitLeft = 22;
constexpr int kLockHitRight = 43;
constexpr int kEyeIconLeft = 4;
constexpr int kLockIconLeft = 23;
constexpr int kIconSize = 14;
constexpr int kNameLeft = 46;
constexpr int kNameMargin = 52;
} // namespace character_rows
