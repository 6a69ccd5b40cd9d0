// A project's capture folders with their stills, as the stop-motion workspace finds them: a
// capture's file name as the document names it, the captures block, and the bytes of the still
// lying in the folders ("Images" and "LiveView"); the input is cut at its first two zero bytes
// into the three. Whatever they hold, nothing may crash or allocate without bound, a name that is
// not bare never leads outside the folders, and moving the folders (as saving an untitled project
// does) takes every file along.
#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_migration.h"
#include "stopmotion/capture_store.h"

#include "fuzz_scratch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

int filesUnder(const QString& folder)
{
    int n = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "capture_folder_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QList<QByteArray> pieces =
        fuzzPieces(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), '\0', 3);
    const QString fileName = QString::fromUtf8(pieces[0]);
    const QString scratch = fuzzScratchFolder("capture");
    const QString root = scratch + QStringLiteral("/walk_StopMotion");
    const QString moved = scratch + QStringLiteral("/moved_StopMotion");
    QDir(root).removeRecursively();
    QDir(moved).removeRecursively();

    CaptureStore store;
    {
        QXmlStreamReader reader(pieces[1]);
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
        if (reader.isStartElement())
            store.readRefsXml(reader);
    }
    if (store.cameraAtAbs < 0)
        std::abort();
    // The document's root is never taken as it stands: the project's own folder is.
    store.setRootPath(root);
    if (!store.ensureFolders())
        return 0;

    CaptureImageCache cache(&store);
    const QStringList candidates = cache.candidatePaths(fileName);
    if (!isBareCaptureFileName(fileName)) {
        if (!candidates.isEmpty())
            std::abort();
        return 0;
    }
    const QString rootFolder = QDir(root).canonicalPath() + QLatin1Char('/');
    for (const QString& path : candidates) {
        if (!QFileInfo(path).absoluteFilePath().startsWith(rootFolder))
            std::abort();
        fuzzWriteFile(path, pieces[2]);
    }
    for (const bool liveView : {true, false}) {
        cache.setPreferLiveView(liveView);
        QString loaded;
        const QPixmap still = cache.loadPixmapFor(fileName, &loaded);
        if (still.isNull() != loaded.isEmpty())
            std::abort();
        (void)cache.canReload(fileName);
    }

    const int before = filesUnder(root);
    const CaptureMoveResult result = moveCaptureFiles(root, moved);
    if (!result.complete() || filesUnder(moved) != before || result.moved != before)
        std::abort();
    return 0;
}
