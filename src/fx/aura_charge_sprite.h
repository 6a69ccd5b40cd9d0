#pragma once

#include <QString>

// The built-in sprites an Energy effect can charge with, by index, with their labels and
// reference texts.
constexpr int kAuraChargeSpriteCount = 13;

int auraChargeSpriteCount();
// "builtin:softcircle" for 0 ... "builtin:cartoonpuff" for 12; an index outside that range gives
// the text of 0.
QString auraChargeSpriteRef(int index);
// "Soft" for 0 ... "Puff" for 12 (not translated); outside the range the label of 0.
QString auraChargeSpriteLabel(int index);
// The inverse of auraChargeSpriteRef (exact, case-sensitive); 0 for a text not in the list.
int auraChargeSpriteIndex(const QString& ref);
