#pragma once

#include "color/color_palette.h"
#include "model/character.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/prop_keyframe_store.h"
#include "model/sound_clip_store.h"
#include "model/stroke_brush_preset_store.h"
#include "model/timeline_marker.h"
#include "motion/motion_binding.h"
#include "motion/motion_capture_settings.h"
#include "project/layers_xml.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <map>

// Everything one read of a scene document yields, kept apart from the open scene. A load fills a
// fresh one; the scene takes it over only when the whole document was read without an error, so
// a damaged file never leaves the open scene half replaced.
struct SceneLoad
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    SceneLoad() noexcept;
    SceneLoad(const SceneLoad& other);
    SceneLoad(SceneLoad&& other) noexcept;
    SceneLoad& operator=(const SceneLoad& other);
    SceneLoad& operator=(SceneLoad&& other) noexcept;
    ~SceneLoad();

    LayerLoadLists layers;
    SceneInfoSettings info;
    PropKeyframeStore propertyKeys;
    SoundClipStore soundClips;
    bool hasProjectPalette = false;
    ColorPalette projectPalette;
    std::map<int, TimelineMarker> markers;
    std::map<int, QImage> thumbnails;
    // Sound bytes the project carries, by asset key; playback and the next save take them from
    // here.
    std::map<QString, QByteArray> embeddedAudio;
    // Sprite sets embedded in the emitters, by the project reference the keys now use; they are
    // registered only when the scene is installed.
    std::map<QString, QByteArray> spriteSets;
    // The largest figure id read, so that new figures never reuse one.
    int lastFigureId = 0;
    std::vector<ImageGroup> imageGroups;
    std::vector<Image> images;
    std::vector<Group> groups;
    std::vector<Character> characters;
    // Pictures the document names whose data the container lacks.
    int missingImageAssets = 0;
    // Clip references cut because they made a clip contain itself.
    int cutClipReferences = 0;
    StrokeBrushPresetStore brushPresets;
    // The stamp brushes the project carries, not yet matched or registered.
    ProjectEmbeddedStamps embeddedStamps;
    // The user tiles the project carries, likewise.
    ProjectEmbeddedTextures embeddedTextures;

    // The "StopMotionCaptures" element as it stood in the document (empty without one): the
    // capture store reads it when the scene is installed, so that reading a file for any other
    // purpose leaves the open project's captures alone.
    QByteArray stopMotionCapturesXml;
    // The "Drawings" element (the timing paths) likewise, read by the stop-motion host.
    QByteArray motionPathsXml;
    // The "CameraInfo" and "StopMotionOptions" elements likewise, read when the scene is
    // installed.
    QByteArray cameraInfoXml;
    QByteArray stopMotionOptionsXml;

    // A library item (".vklib") brings its own motion bindings; a project brings the scene's and
    // the live motion settings with them.
    bool libraryItem = false;
    std::map<int, MotionBinding> motionBindings;
    std::map<int, MotionBinding> libraryItemBindings;
    MotionCaptureSettings motionSettings;

    // Written by a version whose effect clip eyes are the person's own: an older version's
    // files may carry trimmed clips it switched off itself.
    bool fxClipEyesAsSaved = false;

    // The read was stopped by its caller (SceneLoadOptions::cancel) and yields nothing.
    bool cancelled = false;
};

// What a read needs to know of the scene it may later replace or add to.
struct SceneLoadOptions
{
    bool libraryItem = false;
    // The settings in effect: a document that leaves a motion setting out keeps this value.
    MotionCaptureSettings motionSettings;
    // A read on a worker: how far it is, 0 to 1000, written as it goes; and, when set by the
    // caller, that it is to stop (the read then fails with `cancelled` and no message).
    std::atomic<int>* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    // Threads for the figures of the keys (0: one per hardware thread).
    int threads = 0;
    // A document opened as the scene must have a first layer with a key: every layer a project
    // saves starts with one, so one without is not a saved scene. (Insertions check for figures
    // themselves and say so in their own words.)
    bool requireFirstKey = false;
};

// Reads a decoded scene document and the container's assets (by key) into `load`, which starts
// fresh. False, with a message in `error`, when the document is not a scene or breaks anywhere:
// what was read before the break is never offered as the scene.
bool readSceneLoad(const QByteArray& document, const std::map<QString, QByteArray>& assets,
                   SceneLoad& load, QString* error, const SceneLoadOptions& options = {});

// A library item is named by its extension, in any case.
bool isLibraryItemPath(const QString& path);
