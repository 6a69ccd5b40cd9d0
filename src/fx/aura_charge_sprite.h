#pragma once

#include <QString>

// The built-in sprites an Energy effect can charge with, by index, and their reference texts.
constexpr int kAuraChargeSpriteCount = 13;

// "builtin:softcircle" for 0 ... "builtin:cartoonpuff" for 12; an index outside that range gives
// the text of 0.
QString auraChargeSpriteRef(int index);
// The inverse; 0 for a text not in the list.
int auraChargeSpriteIndex(const QString& ref);
