#include "skin/skin_rigidity.h"

#include <algorithm>

bool skinRigidityActive(const std::vector<std::uint8_t>& rigidity)
{
    return rigidity.size() == kSkinRigidityCellCount &&
           std::any_of(rigidity.begin(), rigidity.end(), [](std::uint8_t b) { return b != 0; });
}
