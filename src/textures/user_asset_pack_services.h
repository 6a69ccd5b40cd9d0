#pragma once

#include <functional>

class ProjectEmbeddedStamps;
class ProjectEmbeddedTextures;
class UserStampRegistry;
class UserTileTextureRegistry;

// What brush and fill packs reach beyond the library they read into: the user's stamps and tiles
// (exports copy their pictures, imports add to them and save them at once) and the stamps and
// tiles the open project carries (exports copy theirs). The director installs its own for the
// whole run; a missing registry is skipped, a missing save saves nothing.
struct UserAssetPackServices
{
    UserStampRegistry* userStamps = nullptr;
    UserTileTextureRegistry* userTiles = nullptr;
    const ProjectEmbeddedStamps* projectStamps = nullptr;
    const ProjectEmbeddedTextures* projectTextures = nullptr;
    std::function<bool()> saveUserStamps;
    std::function<bool()> saveUserTiles;
};

// Installs the services and answers those installed before.
UserAssetPackServices setUserAssetPackServices(UserAssetPackServices services);
const UserAssetPackServices& userAssetPackServices();
