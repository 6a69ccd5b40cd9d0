#pragma once

#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

struct FxProperty;

// The four small buttons at the end of a keyable property row: a stopwatch that animates the
// property, previous key, a key diamond for the current frame, next key. The bar knows nothing
// about effects: it shows a state and calls the callbacks its creator set.
//
// A stack of effect cards carries dozens of bars, rebuilt on every change of the selection: the
// bar is one widget that paints its four buttons and tells their clicks apart by where they
// land, rather than four tool buttons that each have to be styled, laid out and painted.
class FxPropertyKeyBar : public QWidget
{
    Q_OBJECT
public:
    enum class Part { Animate, PrevKey, Key, NextKey };
    static constexpr int kPartCount = 4;

    explicit FxPropertyKeyBar(QWidget* parent = nullptr);

    // Derives the state of a property record at a frame (no record: the empty state).
    void refresh(const FxProperty* property, int frame);
    void refreshState(bool animated, bool keyAtFrame, bool hasPrevKey, bool hasNextKey);

    // What each button shows and whether it takes a click, as a person sees it.
    bool isAnimated() const { return m_animated; }
    bool isPartEnabled(Part part) const;
    QString partText(Part part) const;
    QString partToolTip(Part part) const;
    // Where the button sits in the bar.
    QRect partRect(Part part) const;
    // The button under a point of the bar, or -1.
    int partAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Each runs when its button is clicked; an empty one makes the click do nothing.
    std::function<void()> onAnimateClicked;
    std::function<void()> onKeyClicked;
    std::function<void()> onPrevClicked;
    std::function<void()> onNextClicked;
    QString propertyId;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(int part);
    void runPart(Part part);

    bool m_animated = false;
    bool m_keyAtFrame = false;
    bool m_hasPrevKey = false;
    bool m_hasNextKey = false;
    int m_hovered = -1;
    int m_pressed = -1;
};

// The stopwatch: blue while the property is animated, grey otherwise.
QIcon keyBarAnimateIcon(bool animated);
