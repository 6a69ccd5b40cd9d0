#pragma once

#include <QColor>
#include <QComboBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <utility>

class AngleWheelWidget;
class QPushButton;
class QWidget;
class SliderEdit;
struct FxLinkedColor;
class FxWidget;
class QGridLayout;

// Builders of the controls that the effect cards share, so that every card sets its sliders,
// wheels and combos up the same way.

// The digits a number field needs to show every multiple of a step: 2 for 0.01, 3 for 0.005,
// 0 for whole steps.
int fxStepDecimals(double step);

// A slider-edit with its range, step and default, showing the default. It shows at least the
// decimals of its step: a field that shows fewer digits than the step would round the value
// it hands back (a Strength of 0.25 would read back as 0.3 on the next edit of the card).
SliderEdit* makeFxSlider(QWidget* parent, double minimum, double maximum, double step, int decimals,
                         double defaultValue);
// The same in integer mode (step 1, no decimals).
SliderEdit* makeFxIntSlider(QWidget* parent, double minimum, double maximum, double defaultValue);

// A combo box of plain texts that sizes itself as QComboBox does (to its widest text, from its
// first measure on) but measures each text once per face for all the cards: every scene card's
// tween combo holds the same seventeen types, and a combo measures all its texts for its size
// hint and again for its least size.
class FxTextCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize measuredSize() const;

    mutable QSize m_size;
};

// An angle dial (0 to 360 degrees) showing its default.
AngleWheelWidget* makeFxAngleWheel(QWidget* parent, double defaultValue);

// A combo of texts, each carrying its integer as item data; the first item is current.
QComboBox* makeFxDataCombo(QWidget* parent, std::initializer_list<std::pair<QString, int>> items);
// Selects the item whose data equals `value`, or the first item when none does.
void selectFxComboData(QComboBox* combo, int value);
// The integer data of the current item (0 without one).
int fxComboData(const QComboBox* combo);

// Builds the linked colour field of a figure or layer card at a grid row: a solid paint of the
// initial colour, the swatch button, the colour's key bar and the card's picker (built when the
// button first opens it). The button opens the picker on the colour it shows, for one plain
// colour: a swatch picked there is taken as its colour, unlinked. A paint picked there replaces
// the colour (and any palette link it had) and the card emits changed.
void addFxLinkedColorRow(FxWidget* card, FxLinkedColor& color, int slot, const QColor& initial,
                         int row, const QString& label, const QString& propertyId);

// A labelled slider row of a figure or layer card at a grid row, with the property's key bar:
// the slider (as makeFxSlider makes it) and the bar are built inside the row, so that neither
// is restyled by a move into it.
SliderEdit* addFxSliderRow(FxWidget* card, int row, const QString& label, const QString& propertyId,
                           double minimum, double maximum, double step, int decimals,
                           double defaultValue);

// The button of a solid, always opaque colour (the Chroma Key key colour, the Old TV line
// colour): its swatch at 48 by 26.
void showFxSolidColorOnButton(QPushButton* button, const QColor& color);

// Makes a control's change signal emit the card's changed (the handlers of almost every
// control: the card is read back whole with getFx).
template <typename Card, typename Sender, typename Signal>
void emitFxChangedOn(Card* card, Sender* sender, Signal signal)
{
    QObject::connect(sender, signal, card, [card] { emit card->changed(); });
}

// The same for the controls that are dragged (slider edits, dials, pads): their last argument
// says whether the change is a step of a drag, and the card passes it on, so that the whole drag
// becomes one undo step.
template <typename Card, typename Sender>
void emitFxChangedOn(Card* card, Sender* sender, void (Sender::*signal)(double, bool))
{
    QObject::connect(sender, signal, card,
                     [card](double, bool dragging) { emit card->changed(dragging); });
}

template <typename Card, typename Sender>
void emitFxChangedOn(Card* card, Sender* sender, void (Sender::*signal)(double, double, bool))
{
    QObject::connect(sender, signal, card,
                     [card](double, double, bool dragging) { emit card->changed(dragging); });
}
