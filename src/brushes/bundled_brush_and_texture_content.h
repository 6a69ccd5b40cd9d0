#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

// Registers the brush packs and fill texture packs shipped with the application, once at
// start-up, after the user's stamps and tiles and before the user's brush and fill libraries, so
// that user items keep the indexes saved for them and shipped items take the next free ones.
// Nothing is reported: a pack that cannot be read is skipped (and logged under [bundled]).
//
// The packs lie in "Brushes/<category>/*.vkbrush" and "Textures/<category>/*.vkfill" below a root
// folder. The program ships them compiled in, under kBundledContentRoot; an installed Linux
// program has no "../Resources" folder beside its executable, so the root is a parameter and the
// tests hand in a folder tree of their own.
inline constexpr char kBundledContentRoot[] = ":/Resources";

// Reads the packs under kBundledContentRoot.
void loadBundledBrushAndTextureContent();
// Reads "Brushes" and "Textures" below `root`.
void loadBundledBrushAndTextureContent(const QString& root);

// What one pack registered while it is read.
struct BundledPackRegistrations
{
    QHash<QString, int> indexByRefId;
    std::vector<int> registeredIndices;
};

// Every first-level sub-folder of `root` becomes a category; its matching files are read as packs.
void loadBundledPackFolder(const QString& root, const QStringList& nameFilters, bool brush);
void loadBundledPack(const QString& path, const QString& folder, bool brush);
// "folder/fileBaseName/leaf" (leaf = the asset id trimmed, else the file base name trimmed), or
// the leaf alone when the trimmed folder is empty.
QString bundledAssetRefId(const QString& folder, const QString& fileBaseName,
                          const QString& assetId);
// Find the shipped item one preset of the pack describes and store the preset's settings as the
// item's defaults.
void applyBundledBrushEntry(const BundledPackRegistrations& registrations,
                            const QJsonObject& preset);
void applyBundledFillEntry(const BundledPackRegistrations& registrations,
                           const QJsonObject& preset);
