#include "model/fx_clip.h"

bool FxValue::operator==(const FxValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case 0:
        return v == other.v;
    case 1:
        return intValue == other.intValue;
    case 2:
        return flag == other.flag;
    case 3:
        return color == other.color;
    case 4:
        return v == other.v && y == other.y;
    default:
        return true;
    }
}

VK_DEFINE_METATYPE(FxClip)
VK_DEFINE_METATYPE(std::vector<FxClip>)
