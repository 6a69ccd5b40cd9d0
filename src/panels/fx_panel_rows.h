#pragma once

#include <QBoxLayout>
#include <QFont>
#include <QHash>
#include <QLayout>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <climits>
#include <functional>
#include <type_traits>

class QGridLayout;
class QHBoxLayout;
class FxCaptionItem;
class QPainter;
class QStaticText;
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
    bool event(QEvent* event) override;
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

// The widget of one field row of a card: a header line (the caption, or a control in its place,
// and a trailing widget such as a key bar) over the control. The row paints its caption itself,
// in the dimmed small bold face of the field names: a header widget and a label widget per row
// would each be built, matched against the style sheet, polished and laid out on their own on
// every rebuild of a stack. Hovering the caption shows its tool tip.
class FxFieldRowWidget : public QWidget
{
public:
    FxFieldRowWidget(const QString& caption, QWidget* parent);

    QString caption() const { return m_caption; }
    // The face the caption is painted in: the row's font at 11 pixels, demi-bold.
    QFont captionFont() const;
    // Where the caption is painted, in row coordinates (empty without a caption).
    QRect captionRect() const;
    QString captionToolTip() const { return m_captionTip; }
    void setCaptionToolTip(const QString& tip) { m_captionTip = tip; }
    // The header line: the caption's place (first, stretching) and the widgets added after it.
    QHBoxLayout* headerLayout() const { return m_headerLayout; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void measureCaption();

    QString m_caption;
    QString m_captionTip;
    QHBoxLayout* m_headerLayout = nullptr;
    FxCaptionItem* m_captionItem = nullptr;
};

// The key of the cards' measures and layouts kept per text and face.
struct FxFaceText
{
    QFont font;
    QString text;
    bool operator==(const FxFaceText& other) const
    {
        return text == other.text && font == other.font;
    }
};
size_t qHash(const FxFaceText& key, size_t seed = 0);

// A value worked out once per text and face by `compute(font, text)` and kept; each call site
// (each `compute`) keeps its own. The reference holds until the next call of the same site.
template <typename Compute>
const auto& fxRememberedPerFace(const QFont& font, const QString& text, Compute compute)
{
    using Value = std::decay_t<decltype(compute(font, text))>;
    // Never freed: the faces it holds must not outlive the application at exit.
    static QHash<FxFaceText, Value>& values = *new QHash<FxFaceText, Value>;
    const FxFaceText key{font, text};
    auto found = values.find(key);
    if (found == values.end()) {
        if (values.size() > 1024) // a bound for programs that change faces or languages often
            values.clear();
        found = values.insert(key, compute(font, text));
    }
    return *found;
}

// The size a caption or title takes, as a plain label of its text and face would ask for it.
// Every card of a stack names the same few fields, so each text is measured once per face.
QSize fxCaptionSize(const QFont& font, const QString& text);

// A text laid out once per text and face, for the painted parts of the cards (field names, key
// bar arrows, titles): every card of a stack paints the same few texts, and laying a text out
// again on each paint costs more than drawing it.
const QStaticText& fxLaidOutText(const QFont& font, const QString& text);
// Draws a laid-out single-line text in an area as QPainter::drawText(area, alignment, text)
// draws the text itself, with the painter's font set to the text's face.
void drawFxLaidOutText(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                       const QStaticText& text);

// The caption of a field row (empty for a row without one or a widget that is no row).
QString fxFieldRowCaption(const QWidget* row);

// A field row in two steps, for controls that should be built in place: beginFxFieldRow makes the
// row, the caller creates the control and the trailing widget under controlParent (the row), and
// finishFxFieldRow lays them out and places the row. A control created elsewhere is moved into
// the row, and every move under a style sheet restyles the whole moved control (a combo box even
// builds its popup list for it), which costs more than building it.
struct FxFieldRow
{
    QGridLayout* grid = nullptr;
    FxFieldRowWidget* rowWidget = nullptr;
    // The parent of the header line's widgets: the row itself.
    QWidget* header = nullptr;
    QWidget* controlParent = nullptr;
    bool hasCaption = false;
    QVBoxLayout* rowLayout = nullptr;
    QHBoxLayout* headerLayout = nullptr;
};
FxFieldRow beginFxFieldRow(QGridLayout* grid, const QString& label);
// Places the row at (row, 0) spanning both columns and returns its widget (null without a grid).
QWidget* finishFxFieldRow(const FxFieldRow& parts, int row, QWidget* control, QWidget* trailing);

// One labelled field row of a card's body at (row, 0), spanning both columns; returns the row
// widget. The label loses one trailing ":"; an empty label puts the control itself in the header
// line. `trailing` (usually a key bar) sits at the right end of the header line. The caption
// takes the control's tool tip.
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
            // A card hidden on purpose (an emitter not running at the playhead) keeps its place in
            // the layout but not a geometry of its own: it could cover the card shown where it
            // was. A card just added is not shown yet, but is no hidden one.
            if (!candidate->isVisibleTo(container))
                continue;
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
