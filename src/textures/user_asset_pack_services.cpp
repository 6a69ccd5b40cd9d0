/*
 * Keeps one set of services for the whole process, with null pointers and empty functions until a
 * caller swaps in another.
 */
#include "textures/user_asset_pack_services.h"

#include <utility>

namespace {

UserAssetPackServices& installedServices()
{
    static UserAssetPackServices services;
    return services;
}

} // namespace

UserAssetPackServices setUserAssetPackServices(UserAssetPackServices services)
{
    return std::exchange(installedServices(), std::move(services));
}

const UserAssetPackServices& userAssetPackServices()
{
    return installedServices();
}
