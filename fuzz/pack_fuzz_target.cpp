// One fuzz target over what brush and fill packs and the user's asset lists bring in: the bytes as
// a ZIP archive (every entry listed and read) and as a whole pack, as "user-stamps.json" and
// "user-tile-textures.json", and as a project's carried stamp. Whatever comes in, nothing may
// crash or allocate without bound, and what the readers hand out must hold together: entry names
// never climb out of a folder, read bytes lie inside the archive, a carried stamp has 1..32 tips.
#include "platform/vrel_zip.h"
#include "textures/project_embedded_stamps.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QStandardPaths>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void writeListFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        // Pixmaps need a GUI application; the lists go to a test-mode settings folder.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "pack_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    VrelZipReader reader;
    QString error;
    if (reader.openBytes(bytes, &error)) {
        // An archive may hold two entries of one name; a read by that name gives the first.
        QSet<QString> named;
        for (const ZipEntryInfo& entry : reader.entryInfos()) {
            if (!vrelZipIsSafeEntryName(entry.name))
                std::abort();
            const bool first = !named.contains(entry.name);
            named.insert(entry.name);
            QByteArray out;
            if (reader.readFile(entry.name, out) &&
                ((first && out.size() != qsizetype(entry.compressedSize)) ||
                 out.size() > bytes.size()))
                std::abort();
        }
        QJsonObject manifest;
        QJsonObject packData;
        QMap<QString, QByteArray> assets;
        if (vrelZipReadPackFrom(reader, manifest, packData, assets)) {
            for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
                if (!it.key().startsWith(QLatin1String("assets/")))
                    std::abort();
            }
        }
    } else if (error.isEmpty()) {
        std::abort(); // a failure always says why
    }

    UserStampRegistry stamps;
    writeListFile(UserStampRegistry::userStampsConfigPath(), bytes);
    stamps.loadFromUserConfig();
    for (const UserStampEntry& entry : stamps.entries) {
        if (entry.variantCount < 1 || entry.variantCount > UserStampRegistry::kMaxVariants)
            std::abort();
    }
    UserTileTextureRegistry tiles;
    writeListFile(UserTileTextureRegistry::userTilesConfigPath(), bytes);
    tiles.loadFromUserConfig();

    int cellSize = 0;
    QList<QByteArray> pngFiles;
    if (unpackEmbeddedStampAsset(bytes, cellSize, pngFiles) &&
        (pngFiles.isEmpty() || pngFiles.size() > UserStampRegistry::kMaxVariants))
        std::abort();
    return 0;
}
