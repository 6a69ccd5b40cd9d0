/*
 * Moves rows by tracking the mouse itself and turns presses on the eye and lock columns into
 * toggles. A press on a name records the row, movement past the drag distance starts a reorder,
 * further moves shift the insertion line, and the release moves the item and emits
 * dragReorderFinished(), on which the panel reads the new order. Eye toggles reach Director
 * through the panel's itemChanged slot, lock toggles directly.
 */
#include "panels/character_part_list_widget.h"

#include "director/core/director.h"
#include "panels/character_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

QPoint partListPoint(const QPointF& p)
{
    return p.toPoint();
}

} // namespace

CharacterPartListWidget::CharacterPartListWidget(QWidget* parent) : QListWidget(parent)
{}

// -1 hides the line. Mouse moves during a drag end up here, so an unchanged row skips the repaint.
void CharacterPartListWidget::setInsertRow(int row)
{
    if (row == m_insertRow)
        return;
    m_insertRow = row;
    viewport()->update();
}

// Rows are split at their middle. If row 1 spans y 24 to 47, the middle is 35: y 34 gives 1 and y
// 35 gives 2. Off the rows, a point above the first gives 0, otherwise the row count.
int CharacterPartListWidget::insertionRowAt(const QPoint& point) const
{
    if (count() == 0)
        return 0;
    const QModelIndex index = indexAt(point);
    if (index.isValid()) {
        const QRect rect = visualRect(index);
        return index.row() + (point.y() >= (rect.top() + rect.bottom()) / 2 ? 1 : 0);
    }
    const QRect first = visualRect(model()->index(0, 0));
    return point.y() < first.top() ? 0 : count();
}

// m_pressRow is negative unless the press landed on a name. Distance is horizontal plus vertical:
// with a drag distance of 10, moving 6 and 3 is too little, 6 and 4 is enough.
bool CharacterPartListWidget::beginReorderIfDragged(const QPoint& point)
{
    if (m_reorderActive || m_pressRow < 0 || state() == QAbstractItemView::EditingState)
        return false;
    if ((point - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    m_dragRow = m_pressRow;
    m_reorderActive = true;
    setCursor(Qt::ClosedHandCursor);
    return true;
}

void CharacterPartListWidget::clearInsertLine()
{
    setInsertRow(-1);
}

void CharacterPartListWidget::finishReorder(const QPoint& point)
{
    const int from = m_dragRow >= 0 ? m_dragRow : currentRow();
    int to = insertionRowAt(point);
    unsetCursor();
    clearInsertLine();
    m_pressRow = -1;
    if (from >= 0 && from < count()) {
        // Taking the row out shifts later rows up. With four rows, dropping row 1 below row 2
        // gives insertion row 3 and so target 2; dropping it on its own lower half gives 2, then
        // 1, and changes nothing.
        if (from < to)
            --to;
        if (to != from && to >= 0 && to <= count()) {
            QListWidgetItem* item = takeItem(from);
            insertItem(to, item);
            // Still reordering while the row becomes current: the panel must not activate it.
            setCurrentItem(item);
            // Ended before the signal, whose receiver rebuilds the list. That deletes item, so it
            // must not be touched after the emit.
            m_reorderActive = false;
            m_dragRow = -1;
            emit dragReorderFinished();
            return;
        }
    }
    m_reorderActive = false;
    m_dragRow = -1;
}

// Clearing m_pressRow as well keeps movement with the button still down from starting the drag
// again.
void CharacterPartListWidget::cancelReorder()
{
    unsetCursor();
    clearInsertLine();
    m_reorderActive = false;
    m_dragRow = -1;
    m_pressRow = -1;
}

bool CharacterPartListWidget::event(QEvent* event)
{
    // A window shortcut on these keys would otherwise take them from the name editor, and
    // Escape from a drag under way, which then drops the part when the button is let go.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool editing = state() == QAbstractItemView::EditingState;
        if ((editing && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) ||
            (m_reorderActive && key == Qt::Key_Escape)) {
            event->accept();
            return true;
        }
    }
    return QListWidget::event(event);
}

void CharacterPartListWidget::mousePressEvent(QMouseEvent* event)
{
    using namespace character_rows;
    m_pressRow = -1;
    m_pressPos = partListPoint(event->position());
    QListWidgetItem* item = itemAt(m_pressPos);
    if (!item || event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const QRect rect = visualRect(indexFromItem(item));
    const int x = m_pressPos.x() - rect.left();
    // With the row at x 0, a press at 0 to 21 hits the eye, 22 to 43 the lock, and 44 onwards the
    // name. On the active part the eye press is consumed without a change.
    if (x >= 0 && x <= kEyeHitRight && (item->flags() & Qt::ItemIsUserCheckable)) {
        if (!item->data(CharacterPanel::ActivePartRole).toBool())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        event->accept();
        return;
    }
    if (x >= kLockHitLeft && x <= kLockHitRight) {
        const int partIndex = item->data(CharacterPanel::PartIndexRole).toInt();
        const bool locked = !item->data(CharacterPanel::LockedRole).toBool();
        item->setData(CharacterPanel::LockedRole, locked);
        if (locked)
            item->setToolTip(tr("Locked — can't be edited or selected on the board."));
        else if (item->data(CharacterPanel::ActivePartRole).toBool())
            item->setToolTip(tr("The active clip stays visible while you edit it."));
        else
            item->setToolTip(QString());
        // Comes after the last use of item, which a rebuild during this call would delete.
        Director::instance().setCharacterPartLocked(partIndex, locked);
        event->accept();
        return;
    }
    // Set only past the icon columns, so presses there cannot start a drag.
    m_pressRow = row(item);
    QListWidget::mousePressEvent(event);
}

void CharacterPartListWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = partListPoint(event->position());
    if (!m_reorderActive) {
        if (m_pressRow < 0 || !(event->buttons() & Qt::LeftButton)) {
            QListWidget::mouseMoveEvent(event);
            return;
        }
        if (!beginReorderIfDragged(pos)) {
            // Below the threshold the view neither drags nor extends a selection.
            event->accept();
            return;
        }
    }
    setInsertRow(insertionRowAt(pos));
    event->accept();
}

void CharacterPartListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag clears m_pressRow, but the reorder goes on with
    // m_dragRow.
    if (!m_reorderActive || event->button() != Qt::LeftButton) {
        m_pressRow = -1;
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    finishReorder(partListPoint(event->position()));
    event->accept();
}

void CharacterPartListWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_reorderActive) {
        cancelReorder();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        // The view would flip the check state of the active part, which cannot be hidden.
        QListWidgetItem* current = currentItem();
        if (current && current->data(CharacterPanel::ActivePartRole).toBool()) {
            event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

void CharacterPartListWidget::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (m_insertRow < 0 || count() == 0)
        return;
    int y = 0;
    // No row follows the last one, so the line sits on that row's bottom edge: with three rows,
    // insertion row 3 uses row 2.
    if (m_insertRow >= count())
        y = visualRect(model()->index(count() - 1, 0)).bottom();
    else
        y = visualRect(model()->index(m_insertRow, 0)).top();
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(123, 44, 191), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawLine(2, y, viewport()->width() - 3, y);
}
