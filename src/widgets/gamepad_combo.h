#pragma once

class QComboBox;

// Fills the combo with the controller sources of that kind (the item data is the source id),
// replacing what it held.
void fillGamepadCombo(QComboBox* combo, int kind);
