#pragma once

#include <QPointer>

#include <functional>

class ColorPickerPopup;
class QWidget;

// The colour picker of one colour field of an effect card, built the first time it is asked for.
// The effects tab rebuilds every card of a stack on each selection change and most fields are
// never opened, while a picker costs more to build than the rest of its card. Until then the
// card keeps the field's state (paint, link, colour) itself and nothing reaches the picker, so a
// card that was never opened behaves as one whose picker exists.
class FxLazyColorPopup
{
public:
    // The picker's parent and what is done to a new picker once (its sections, its connections).
    void setUp(QWidget* parent, std::function<void(ColorPickerPopup*)> configure);
    // The picker, built and configured now when it does not exist yet; null before setUp.
    ColorPickerPopup* get();

private:
    QPointer<QWidget> m_parent;
    std::function<void(ColorPickerPopup*)> m_configure;
    QPointer<ColorPickerPopup> m_popup;
};
