/*
 * Refills a combo with its signals blocked, so handlers do not take the clearing and adding for
 * choices.
 */
#include "widgets/gamepad_combo.h"

#include "platform/gamepad.h"

#include <QComboBox>
#include <QSignalBlocker>

void fillGamepadCombo(QComboBox* combo, int kind)
{
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto& [text, id] : gamepadSourceEntries(kind))
        combo->addItem(text, id);
}
