#ifndef VK_TEXTURES_PROJECT_EMBEDDED_TEXTURES_H
#define VK_TEXTURES_PROJECT_EMBEDDED_TEXTURES_H

#include "textures/project_embedded_assets.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>
#include <set>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;
class UserTileTextureRegistry;
class Group;
class Layer;

// A copy of a user tile a project's fills use, byte for byte as the user's folder stores it, so
// that the project shows the same texture on a machine that lacks the tile.
struct ProjectEmbeddedTexture
{
    QString id;
    QString name;
    int brushIndex = -1; // the texture index the scene's fills use
    int width = 0;
    int height = 0;
    bool preserveColor = false;
    QByteArray pngData; // a record without it is never kept
    // The last load found the user's own tile with this id at this index: that one is used, and
    // the record is neither registered nor written.
    bool matchesUserTile = false;

    bool servedLocally() const { return matchesUserTile; }
    bool hasIndexAndData() const { return brushIndex >= 0 && !pngData.isEmpty(); }
    bool isCarried() const { return hasIndexAndData() && !matchesUserTile; }
    bool operator==(const ProjectEmbeddedTexture&) const = default;
};

// The user tiles a project's fills use: gathered before each save, written as "EmbeddedTextures"
// with the PNG files in the project's asset map, and after a load matched to the user's own
// tiles or registered as project tiles, moving those whose index another texture holds.
class ProjectEmbeddedTextures : public EmbeddedRecordList<ProjectEmbeddedTexture>
{
public:
    // Figure fill textures and the fill textures of strokes that have one, above 0, in the
    // layers and the clips' layers.
    static std::set<int> collectUsedTextureIndices(const std::vector<Layer>& layers,
                                                   const std::vector<Group>& groups);

    void syncForSnapshot(const std::vector<Layer>& layers, const std::vector<Group>& groups,
                         const UserTileTextureRegistry& registry);
    bool upsertFromUserRegistry(int index, const UserTileTextureRegistry& registry);
    bool upsertFromExisting(int index, const ProjectEmbeddedTexture& record);

    // Nothing at all without an asset map or without records.
    void writeXml(QXmlStreamWriter& writer, std::map<QString, QByteArray>* assets) const;
    // False, changing nothing, when the reader is not on "EmbeddedTextures"; ends on its end tag.
    // Tiles that would cost more to decode and keep than their files allow (carriedPictureBudget),
    // or more records than the tables hold, are refused whole: no record is kept and `error`
    // names what is too large.
    bool readXml(QXmlStreamReader& reader, const std::map<QString, QByteArray>& assets,
                 QString* error = nullptr);

    // With `kept`, the tiles of the open project stay where they are: an index one of them holds
    // counts as taken, and fresh indexes start past all of them.
    bool finalizeAfterLoad(const UserTileTextureRegistry& registry,
                           const ProjectEmbeddedTextures* kept = nullptr);
    // Takes in the tiles that an inserted library item or an imported scene carries, beside this
    // project's own: one this project already has under the same id serves it, the others are
    // matched to the user's tiles or registered as a load does, off every index in use. Their
    // fills in `layers` and `groups` follow the tiles that moved, and the next save carries
    // them. False when a tile could not be registered.
    bool adoptCarried(ProjectEmbeddedTextures&& carried, const UserTileTextureRegistry& registry,
                      std::vector<Layer>& layers, std::vector<Group>& groups);
    bool registerEntryIntoEngine(const ProjectEmbeddedTexture& record) const;
    static void applyFillTextureIndexRemap(const QHash<int, int>& remap, std::vector<Layer>& layers,
                                           std::vector<Group>& groups);

    void unregisterFromEngine();
    void collectPackAssets(int index, std::map<QString, QByteArray>& packAssets) const;
};

// Deletes the user's tile at `index`. When the open scene's fills use it, the project first takes
// its own copy and registers it as a project tile under the same index, so the fills keep their
// texture and the next save carries it. The message is the registry's.
bool removeUserTileKeepingProjectCopy(UserTileTextureRegistry& registry,
                                      ProjectEmbeddedTextures& textures, int index,
                                      bool sceneUsesIndex, QString* error = nullptr);

#endif // VK_TEXTURES_PROJECT_EMBEDDED_TEXTURES_H
