// One fuzz target over what the user's fill texture library brings in: the bytes as
// "fill-texture-library.json" and as a fill texture pack (".vkfill") imported into an empty
// library with an empty tile registry. Nothing may crash or allocate without bound; every loaded
// entry has an id and a texture index from 0 up, an import adds exactly the presets it counts
// with unique names, and no stored preset keeps a scale of 0.
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/fill_texture_library.h"
#include "textures/fill_texture_pack.h"
#include "textures/user_asset_pack_services.h"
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

void writeFillLibraryFile(const QByteArray& bytes)
{
    const QString path = FillTextureLibrary::libraryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "fill_library_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    writeFillLibraryFile(bytes);
    FillTextureLibrary loaded;
    loaded.loadFromUserConfig();
    for (const FillTextureLibraryEntry& entry : loaded.entries) {
        if (entry.id.isEmpty() || entry.settings.index < 0 || entry.name.isEmpty())
            std::abort();
    }

    UserTileTextureRegistry tiles;
    const BrushTextureRegistries previousRefs =
        setBrushTextureRegistries({nullptr, nullptr, &tiles, nullptr});
    const UserAssetPackServices previous =
        setUserAssetPackServices({nullptr, &tiles, nullptr, nullptr, {}, {}});
    FillTextureLibrary library;
    const FillTexturePackImportResult result =
        importFillTexturePackFromBytes(library, bytes, QStringLiteral("fuzz"));
    if (result.importedCount != library.entries.size() || result.skippedCount < 0)
        std::abort();
    QSet<QString> names;
    for (const FillTextureLibraryEntry& entry : library.entries) {
        if (entry.settings.index < 0 || entry.settings.scaleX == 0.0 ||
            entry.settings.scaleY == 0.0)
            std::abort();
        const QString folded = entry.name.toCaseFolded();
        if (names.contains(folded))
            std::abort();
        names.insert(folded);
    }
    while (!tiles.entries().empty())
        tiles.removeTexture(tiles.entries().front().brushIndex);
    setUserAssetPackServices(previous);
    setBrushTextureRegistries(previousRefs);
    BrushTextures::resetState();
    return 0;
}
