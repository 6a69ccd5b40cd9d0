// A library item file (".vklib") as the Library panel reads it into a tile: the container and the
// scene read as a library item (its motion bindings under its own figure ids), and then what is
// proper to items: the content taken from the first layer's keys, the clips and pictures it
// uses, the stored icon, the first clip's frames and the frames of its preview. Whatever the file
// holds, nothing may crash or allocate without bound.
#include "director/core/director.h"
#include "library/library_icons.h"
#include "library/library_item_files.h"
#include "panels/library_item.h"
#include "project/project_container.h"
#include "project/scene_load.h"

#include "director/project/stored_project_entries.h"
#include "fuzz_scratch.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class FuzzLibraryItemHost : public LibraryItemHost
{
public:
    bool readItemScene(const QString& path, SceneLoad& load) override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        std::map<QString, QByteArray> assets;
        const QByteArray document = decodeProjectSceneBytes(file, &assets);
        SceneLoadOptions options;
        options.libraryItem = true;
        QString error;
        return readSceneLoad(document, assets, load, &error, options);
    }
    // The cover, the pictures of the hover preview and the first thumbnail, read as the
    // library reads them for a tile.
    QPixmap storedCover(const QString& path) override
    {
        (void)storedPreviewReel(path, 10, LibraryItem::keptPictureBox());
        return QPixmap::fromImage(storedCoverImage(path, LibraryItem::keptPictureBox()));
    }
    QPixmap firstStoredThumbnail(const QString& path) override
    {
        return Director::getFirstThumbnail(path);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "library_item_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QString path = fuzzScratchFolder("libitem") + QStringLiteral("/item.vklib");
    fuzzWriteFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FuzzLibraryItemHost host;
    for (const bool storedIcon : {true, false}) {
        const LibraryItemRead read = LibraryItemFiles::loadFile(path, storedIcon, host);
        const LibraryItemContent& content = read.content;
        (void)content.isMovieClip();
        (void)content.showsSingleClipInstance();
        const Frame first = content.getFirstFrame();
        const Frame clipFrame = content.getFirstGroupFrame();
        if (content.getGroupFrameCount() < 0)
            std::abort();
        (void)LibraryIcons::frameBounds(first);
        (void)LibraryIcons::frameBounds(clipFrame);
        const std::vector<Frame> reel =
            LibraryIcons::savedItemPreviewFrames(content.frames, content.groups);
        for (const Frame& frame : reel)
            (void)LibraryIcons::frameBounds(frame);
    }
    return 0;
}
