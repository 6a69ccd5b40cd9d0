#ifndef VK_TEXTURES_PROJECT_EMBEDDED_STAMPS_H
#define VK_TEXTURES_PROJECT_EMBEDDED_STAMPS_H

#include "textures/project_embedded_assets.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <set>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;
class StrokeBrushPresetStore;
class UserStampRegistry;
class Group;
class Layer;

// A copy of a stamp brush a project carries, so that its strokes find their tips on any machine.
struct ProjectEmbeddedStamp
{
    QString id;
    QString name;
    int brushIndex = -1;
    int cellSize = 64;
    int variantCount = 1;
    QByteArray assetBlob; // the packed tips; a record without one is never kept
    // The last load found a shipped stamp with this id, or the user's own stamp at this index:
    // that one is used, and the record is neither registered nor written.
    bool matchesExistingStamp = false;

    bool servedLocally() const { return matchesExistingStamp; }
    bool hasIndexAndData() const { return brushIndex >= 0 && !assetBlob.isEmpty(); }
    bool isCarried() const { return hasIndexAndData() && !matchesExistingStamp; }
    bool operator==(const ProjectEmbeddedStamp&) const = default;
};

// The tips of a stamp as one blob: "vst1", the cell size, the count n (1..32), then n times a
// length and that many bytes of PNG file. Integers are 32-bit little-endian.
QByteArray packEmbeddedStampAsset(int cellSize, const QList<QByteArray>& pngFiles);
// False, with `pngFiles` empty, for a blob that is short, has another magic, a count outside
// 1..32 or a length of 0 or one running past the end. Bytes after the n-th file are ignored.
bool unpackEmbeddedStampAsset(const QByteArray& blob, int& cellSize, QList<QByteArray>& pngFiles);

// The stamp brushes a project uses: gathered before each save, written as "EmbeddedStamps" with
// the blobs in the project's asset map, and after a load matched to the stamps of this machine
// or registered as project stamps, moving those whose index another stamp holds.
class ProjectEmbeddedStamps : public EmbeddedRecordList<ProjectEmbeddedStamp>
{
public:
    // A brush index of 100 or more that is no tile texture.
    static bool isStampIndex(int index);
    static std::set<int> collectUsedStampIndices(const std::vector<Layer>& layers,
                                                 const StrokeBrushPresetStore& presets,
                                                 const std::vector<Group>& groups);

    void syncForSnapshot(const std::vector<Layer>& layers, const StrokeBrushPresetStore& presets,
                         const std::vector<Group>& groups, const UserStampRegistry& registry);
    bool upsertFromUserRegistry(int index, const UserStampRegistry& registry);
    bool upsertFromBundledStamp(int index);
    bool upsertFromExisting(int index, const ProjectEmbeddedStamp& record);

    // Nothing at all without an asset map or without records.
    void writeXml(QXmlStreamWriter& writer, std::map<QString, QByteArray>* assets) const;
    // False, changing nothing, when the reader is not on "EmbeddedStamps"; ends on its end tag.
    // Stamps whose tips would cost more to decode and keep than their blobs allow
    // (carriedPictureBudget), or more records than the stamp slots, are refused whole: no record
    // is kept and `error` names what is too large.
    bool readXml(QXmlStreamReader& reader, const std::map<QString, QByteArray>& assets,
                 QString* error = nullptr);

    // With `kept`, the stamps of the open project stay where they are: an index one of them holds
    // counts as taken, and fresh indexes start past all of them.
    bool finalizeAfterLoad(const UserStampRegistry& registry,
                           const ProjectEmbeddedStamps* kept = nullptr);
    // Takes in the stamps that an inserted library item or an imported scene carries, beside this
    // project's own: one this project already has under the same id serves it, the others are
    // matched to this machine's stamps or registered as a load does, off every index in use.
    // Their strokes in `layers` and `groups` follow the stamps that moved, and the next save
    // carries them. False when a stamp could not be registered.
    bool adoptCarried(ProjectEmbeddedStamps&& carried, const UserStampRegistry& registry,
                      std::vector<Layer>& layers, std::vector<Group>& groups);
    bool registerEntryIntoEngine(const ProjectEmbeddedStamp& record) const;
    static void applyBrushIndexRemap(const QHash<int, int>& remap, std::vector<Layer>& layers,
                                     std::vector<Group>& groups, StrokeBrushPresetStore& presets);

    void unregisterFromEngine();
    void collectPackAssets(int index, std::map<QString, QByteArray>& packAssets) const;
};

// Deletes the user's stamp at `index`. When the open scene uses it, the project first takes its
// own copy and registers it as a project stamp under the same index, so the scene's strokes keep
// their tips and the next save carries them. The message is the registry's.
bool removeUserStampKeepingProjectCopy(UserStampRegistry& registry, ProjectEmbeddedStamps& stamps,
                                       int index, bool sceneUsesIndex, QString* error = nullptr);

#endif // VK_TEXTURES_PROJECT_EMBEDDED_STAMPS_H
