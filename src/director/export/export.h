#pragma once

#include "director/core/render_caches_aside.h"
#include "director/core/resolve_caches.h"
#include "model/layer.h"

#include <QPointF>
#include <QSize>
#include <QString>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

class Director;
class QImage;
class QWidget;
class ViewerLink;

// The reports every export shares.

// The message, then "\n\nDetails:\n" and the canvas's last image-export error when it has one.
QString appendRenderErrorDetails(const ViewerLink* canvas, const QString& message);
// "Export completed successfully." with the path and a "Show in Folder" button that shows it in the
// file manager.
void showExportCompletedMessage(QWidget* parent, const QString& title, const QString& path);
// The project's name in export file names: the file name up to its first dot; "Untitled" for a
// scene never saved.
QString exportProjectName(const QString& filePath);
// Shows the file or folder in the file manager; nothing when neither it nor its folder exists.
// When the file manager cannot show it, a warning says so over `parent`.
void revealInFinder(QWidget* parent, const QString& path);
// Writes the image whole (a temporary file moved over the path), in the format the path's suffix
// names, at the writer's quality (-1: its default); false, with the old file left as it was,
// when it can't.
bool saveImageWhole(const QImage& image, const QString& path, int quality = -1,
                    QString* reason = nullptr);

// What an export delivers is the scene, also while a clip is edited or a character part is on the
// stage in the scene's place. For as long as it lives the scene's layers are on the stage at the
// scene's own canvas size, and every clip being edited (or the part) shows its content as it
// stands on its level, as a save would write it; however the export ends, the stage, the clips and
// the canvas size come back exactly as they were. The caches keyed by layer index wait aside with
// the stage's layers, and the scene is simulated afresh where live physics moves it. Backups and
// thumbnails wait meanwhile: both would read the stage while the scene is on it.
class ExportedSceneOnStage
{
public:
    explicit ExportedSceneOnStage(Director& d);
    ~ExportedSceneOnStage();
    ExportedSceneOnStage(const ExportedSceneOnStage&) = delete;
    ExportedSceneOnStage& operator=(const ExportedSceneOnStage&) = delete;

    // The frame the scene's timeline stands on: the playhead of the scene, not of the stage.
    static int scenePlayhead(const Director& d);
    // The scene's canvas size, which a clip edit replaces with its own.
    static QSize sceneSize(const Director& d);

private:
    // The clip shows `content` (moved by `shift`) until the export ends.
    void showInClip(int clipId, const std::vector<Layer>& content, const QPointF& shift);

    Director& director;
    bool active = false;
    bool keptExportRunning = false;
    bool physicsRebuildingBefore = false;
    int keptActiveLayer = 0;
    QSize stageSize;
    std::vector<Layer>* sceneStore = nullptr;
    std::optional<RenderCachesAside> caches;
    std::vector<std::pair<int, std::vector<Layer>>> shownClips;
    std::deque<ResolvedClipFrameEntry> keptResolvedClipFrames;
};
