#pragma once

// The effect colour slot that the colour picker's palette link actions apply to: which stack
// (0 figure, 1 layer, 2 scene), the entry's index in it and the FxColorSlot of the entry.
struct FxColorAddress
{
    int scope = 0;
    int index = -1;
    int slot = 0;

    bool operator==(const FxColorAddress&) const = default;
};
