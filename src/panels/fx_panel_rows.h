#pragma once

#include <QBoxLayout>
#include <QLayout>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <climits>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SliderEdit;

// The 3-pixel line over the top or bottom edge of an effect card that shows where a dragged card
// will land. It sits in no layout and follows its card's show and resize events while visible.
class FxDropLine : public QWidget
{
public:
    explicit FxDropLine(QWidget* card);

    // Places the line on the card's top (above) or bottom edge.
    void placeOnCard();

    bool above = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The drag grip at the left end of a card's title row. Dragging it is a plain mouse grab inside
// the stack (no drag and drop): a drag aims at the card that targetAt gives for the pointer,
// shows the drop side through onHover and ends in onDrop, or is cancelled with Escape.
class FxGripHandle : public QWidget
{
public:
    explicit FxGripHandle(QWidget* card);

    std::function<QWidget*(const QPoint&)> targetAt;
    std::function<void(QWidget*, bool)> onHover;
    std::function<void()> onDragEnd;
    std::function<void(QWidget*, bool)> onDrop;
    bool pressed = false;
    bool dragging = false;
    bool hovered = false;
    bool dropBefore = true;
    QPoint pressGlobalPos;
    QPointer<QWidget> hoverTarget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void finishDrag(bool cancelled, const QPoint& globalPos);
};

// Whether a point lies in the upper half of a card: the drop side of a drag.
bool fxDropBeforeAt(QWidget* target, const QPoint& globalPos);

// Lets a slider row fill the width of its card, its inner slider too.
void widenSliderEdit(SliderEdit* sliderEdit);

// A field row in two steps, for controls that should be built in place: beginFxFieldRow makes the
// row's widgets, the caller creates the control under controlParent (and the trailing widget
// under header), and finishFxFieldRow lays them out and places the row. A control created
// elsewhere is moved into the row, and every move under a style sheet restyles the whole moved
// control (a combo box even builds its popup list for it), which costs more than building it.
struct FxFieldRow
{
    QGridLayout* grid = nullptr;
    QWidget* rowWidget = nullptr;
    QWidget* header = nullptr;
    QLabel* caption = nullptr;
    QWidget* controlParent = nullptr;
    QVBoxLayout* rowLayout = nullptr;
    QHBoxLayout* headerLayout = nullptr;
};
FxFieldRow beginFxFieldRow(QGridLayout* grid, const QString& label);
// Places the row at (row, 0) spanning both columns and returns its widget (null without a grid).
QWidget* finishFxFieldRow(const FxFieldRow& parts, int row, QWidget* control, QWidget* trailing);

// One labelled field row of a card's body at (row, 0), spanning both columns; returns the row
// widget. The label loses one trailing ":"; an empty label puts the control itself in the header
// line. `trailing` (usually a key bar) sits at the right end of the header line.
QWidget* addFxFieldRow(QGridLayout* grid, int row, const QString& label, QWidget* control,
                       QWidget* trailing);

namespace FxPanelDetail {

// The cards of the panel's own class in the layout of its container, in layout order.
template <typename Panel> std::vector<Panel*> stackPanels(Panel* panel)
{
    std::vector<Panel*> panels;
    QWidget* container = panel->parentWidget();
    if (!container || !container->layout())
        return panels;
    QLayout* layout = container->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* candidate = qobject_cast<Panel*>(layout->itemAt(i)->widget()))
            panels.push_back(candidate);
    }
    return panels;
}

template <typename Panel> void clearDropIndicators(Panel* panel)
{
    for (Panel* each : stackPanels(panel))
        each->setDropIndicatorVisible(false, true);
}

} // namespace FxPanelDetail

// Gives the card its grip, first in the title row, bound to the card's stack: the container is
// the card's parent widget, whose layout holds the stack's cards in order. A card only aims at
// cards of its own base class.
template <typename Panel> FxGripHandle* attachFxGripHandle(Panel* panel, QHBoxLayout* titleRow)
{
    auto* grip = new FxGripHandle(panel);
    grip->targetAt = [panel](const QPoint& globalPos) -> QWidget* {
        QWidget* container = panel->parentWidget();
        if (!container || !container->layout())
            return nullptr;
        const int y = container->mapFromGlobal(globalPos).y();
        Panel* best = nullptr;
        int bestGap = INT_MAX;
        for (Panel* candidate : FxPanelDetail::stackPanels(panel)) {
            const int top = candidate->geometry().top();
            const int bottom = top + candidate->height() - 1;
            if (y >= top && y <= bottom)
                return candidate;
            const int gap = y < top ? top - y : y - bottom;
            if (gap < bestGap) {
                bestGap = gap;
                best = candidate;
            }
        }
        return best;
    };
    grip->onHover = [panel](QWidget* target, bool before) {
        FxPanelDetail::clearDropIndicators(panel);
        auto* card = qobject_cast<Panel*>(target);
        if (card && card != panel)
            card->setDropIndicatorVisible(true, before);
    };
    grip->onDragEnd = [panel] { FxPanelDetail::clearDropIndicators(panel); };
    grip->onDrop = [panel](QWidget* target, bool before) {
        auto* card = qobject_cast<Panel*>(target);
        if (card && card != panel)
            emit panel->dropMoveRequested(panel, card, before);
    };
    titleRow->insertWidget(0, grip, 0, Qt::AlignVCenter);
    return grip;
}
