// One fuzz target over what the user's brush library brings in: the bytes as
// "brush-library.json" and as a brush pack (".vkbrush") imported into an empty library with empty
// stamp and tile registries. Nothing may crash or allocate without bound, and what comes out must
// hold together: every loaded entry has an id and a brush index from 0 up, an import adds exactly
// the presets it counts, and the names it gives are unique without regard to case.
#include "brushes/stroke_brush_library.h"
#include "brushes/stroke_brush_pack.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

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

void writeBrushLibraryFile(const QByteArray& bytes)
{
    const QString path = StrokeBrushLibrary::libraryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        // Pixmaps need a GUI application; the files go to a test-mode settings folder.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "brush_library_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    writeBrushLibraryFile(bytes);
    StrokeBrushLibrary loaded;
    loaded.loadFromUserConfig();
    for (const StrokeBrushLibraryEntry& entry : loaded.entries) {
        if (entry.id.isEmpty() || entry.settings.index < 0 || entry.name.isEmpty())
            std::abort();
    }

    UserStampRegistry stamps;
    UserTileTextureRegistry tiles;
    const BrushTextureRegistries previousRefs =
        setBrushTextureRegistries({&stamps, nullptr, &tiles, nullptr});
    const UserAssetPackServices previous =
        setUserAssetPackServices({&stamps, &tiles, nullptr, nullptr, {}, {}});
    StrokeBrushLibrary library;
    const StrokeBrushImportResult result =
        importStrokeBrushPackFromBytes(library, bytes, QStringLiteral("fuzz"));
    if (result.importedCount != library.entries.size() || result.importedCount < 0 ||
        result.skippedCount < 0)
        std::abort();
    QSet<QString> names;
    for (const StrokeBrushLibraryEntry& entry : library.entries) {
        if (entry.settings.index < 0 || entry.id.size() != 36)
            std::abort();
        const QString folded = entry.name.trimmed().toCaseFolded();
        if (names.contains(folded))
            std::abort();
        names.insert(folded);
    }
    // Whatever the pack brought goes again, so that the next input starts from nothing.
    while (!stamps.entries.empty())
        stamps.removeStamp(stamps.entries.front().brushIndex);
    while (!tiles.entries().empty())
        tiles.removeTexture(tiles.entries().front().brushIndex);
    setUserAssetPackServices(previous);
    setBrushTextureRegistries(previousRefs);
    BrushTextures::resetState();
    return 0;
}
