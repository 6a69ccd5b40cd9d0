#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;
struct FxProperty;

// The four small buttons at the end of a keyable property row: a stopwatch that animates the
// property, previous key, a key diamond for the current frame, next key. The bar knows nothing
// about effects: it shows a state and calls the callbacks its creator set.
class FxPropertyKeyBar : public QWidget
{
    Q_OBJECT
public:
    explicit FxPropertyKeyBar(QWidget* parent = nullptr);
    // A bar without a sheet of its own, for a place whose sheet carries keyBarStyleRules(): a
    // bar with its own sheet restyles its buttons every time it moves into another widget.
    FxPropertyKeyBar(QWidget* parent, bool styledByContainer);

    // The rules of the bar's buttons, for a sheet on the bar or on a widget that contains bars.
    static QString keyBarStyleRules(bool scopedToBars);

    // Derives the state of a property record at a frame (no record: the empty state).
    void refresh(const FxProperty* property, int frame);
    void refreshState(bool animated, bool keyAtFrame, bool hasPrevKey, bool hasNextKey);

    // Each runs when its button is clicked; an empty one makes the click do nothing.
    std::function<void()> onAnimateClicked;
    std::function<void()> onKeyClicked;
    std::function<void()> onPrevClicked;
    std::function<void()> onNextClicked;
    QString propertyId;
    QToolButton* animateButton = nullptr;
    QToolButton* prevKeyButton = nullptr;
    QToolButton* keyButton = nullptr;
    QToolButton* nextKeyButton = nullptr;
};

// The stopwatch: blue while the property is animated, grey otherwise.
QIcon keyBarAnimateIcon(bool animated);
