#include "director/project/project_open_worker.h"

#include "director/core/director.h"
#include "platform/parallel_tasks.h"
#include "project/scene_load.h"
#include "seams/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <thread>

namespace {

// A read that ends within this time shows no dialog.
constexpr qint64 kOpenProgressDelayMs = 1000;

} // namespace

std::function<void()> projectReadStarting;

bool readProjectFileOnWorker(Director& d, const QString& path, SceneLoad& load, QString* error,
                             bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    load = SceneLoad();
    load.layers.reset();
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = Director::tr("The project file does not exist: %1").arg(path);
        return false;
    }

    std::atomic<int> readPermille{0};
    std::atomic<bool> decoded{false};
    std::atomic<bool> cancel{false};
    SceneLoadOptions options;
    // Whatever its extension, the file opened becomes the scene: a library item's motion bindings
    // are the scene's then, not bindings kept apart for placing the item into another scene.
    options.libraryItem = false;
    // A project that stores no motion settings opens with those of a fresh start, not with the
    // settings of the project open before it.
    options.motionSettings = MotionCaptureSettings();
    options.requireFirstKey = true;
    options.progress = &readPermille;
    options.cancel = &cancel;
    QString workerError;
    // Memory that runs out while a large file is read fails the read like a damaged file: the
    // open scene stays and the reason is told.
    const auto readFile = [&]() {
        try {
            if (projectReadStarting)
                projectReadStarting();
            std::map<QString, QByteArray> assets;
            const QByteArray document = Director::decodeProjectSceneXml(path, &assets);
            decoded.store(true);
            if (cancel.load()) {
                load.cancelled = true;
                return false;
            }
            return readSceneLoad(document, assets, load, &workerError, options);
        } catch (...) {
            workerError = Director::tr("Could not open: %1").arg(path) + QStringLiteral("\n\n") +
                          workerFailureReason(std::current_exception());
            return false;
        }
    };
    const auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> read = answer->get_future();
    std::thread reader;
    try {
        reader = startWorkerThread([answer, readFile] { answer->set_value(readFile()); });
    } catch (...) {
        if (error)
            *error = Director::tr("Could not open: %1").arg(path) + QStringLiteral("\n\n") +
                     workerFailureReason(std::current_exception());
        return false;
    }

    const qint64 start = installedClock().nowMs();
    std::unique_ptr<ExportProgressLink> progress;
    bool userCancelled = false;
    for (;;) {
        if (!progress && d.openExportProgress &&
            installedClock().nowMs() - start >= kOpenProgressDelayMs) {
            progress = d.openExportProgress(Director::tr("Opening project…"));
        }
        if (progress) {
            // Unpacking the container is the first tenth; the scene's elements the rest.
            progress->setValue(decoded.load() ? 10 + readPermille.load() * 90 / 1000 : 5);
            if (progress->wasCanceled()) {
                userCancelled = true;
                cancel.store(true);
                break;
            }
        }
        if (read.wait_for(std::chrono::milliseconds(15)) == std::future_status::ready)
            break;
        QCoreApplication::processEvents(progress ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
    }
    // A cancelled read stops at its next figure; what it read is let go.
    const bool whole = read.get();
    reader.join();
    progress.reset();
    if (userCancelled || load.cancelled) {
        load = SceneLoad();
        load.layers.reset();
        if (cancelled)
            *cancelled = true;
        return false;
    }
    if (!whole && error)
        *error = workerError;
    return whole;
}
