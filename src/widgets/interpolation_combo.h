#pragma once

class QComboBox;

// Combo boxes of the tween presets. They live with the widgets so that the preset maths in the
// model stays free of the widget toolkit.
namespace InterpolationOptions {

// Clears the box and adds the 17 translated labels in id order, so an item's index is its id.
// Does nothing for a null box.
void populatePoseInterpolationCombo(QComboBox* combo);
// Clears the box and adds the motion-path presets with their ids as item data, then "Custom"
// with -1. Does nothing for a null box.
void populateMotionPathInterpolationCombo(QComboBox* combo);

} // namespace InterpolationOptions
