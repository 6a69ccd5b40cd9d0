#pragma once

#include "color/color_palette.h"
#include "model/character.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/prop_keyframe_store.h"
#include "model/sound_clip_store.h"
#include "model/stroke_brush_preset_store.h"
#include "model/timeline_marker.h"
#include "motion/motion_binding.h"
#include "motion/motion_capture_settings.h"
#include "physics/physics_explosion.h"
#include "textures/brush_texture_ref.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// Everything a save writes, copied on the GUI thread so that the save thread reads nothing else.
// Pictures are held as images, not pixmaps: a pixmap belongs to the GUI thread. The stop-motion
// sections come from live capture and camera objects, so they are written here, on the GUI
// thread, as a finished piece of the document.
struct SceneSnapshot
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    SceneSnapshot();
    SceneSnapshot(const SceneSnapshot& other);
    SceneSnapshot(SceneSnapshot&& other) noexcept;
    SceneSnapshot& operator=(const SceneSnapshot& other);
    SceneSnapshot& operator=(SceneSnapshot&& other) noexcept;
    ~SceneSnapshot();

    std::vector<Layer> layers;
    PropKeyframeStore propertyKeys;
    SoundClipStore soundClips;
    ColorPalette projectPalette;
    std::map<int, TimelineMarker> markers;
    std::map<int, QImage> thumbnails;
    QImage cover;                    // may be null
    std::vector<QImage> previewReel; // up to ten pictures, may be empty
    std::vector<ImageGroup> imageGroups;
    std::vector<Image> images;
    std::vector<Group> groups;
    std::vector<Character> characters;
    std::map<QString, QByteArray> embeddedAudio; // asset key to WAV bytes
    // The packed user and project sprite sets the emitters use, by sprite reference: the save
    // thread must not read the live sprite registry.
    std::map<QString, QByteArray> spriteSets;
    int frameRate = 12;
    int width = 1920;
    int height = 1080;
    bool canvasBounds = true;
    double gravityAngle = 90.0;
    double gravityStrength = 1.0;
    double windAngle = 0.0;
    double windStrength = 0.0;
    double windTurbulence = 3.0;
    std::vector<PhysicsExplosion> explosions;
    StrokeBrushPresetStore brushPresets;
    // Gathered on the GUI thread; the save thread only writes this copy.
    ProjectEmbeddedStamps embeddedStamps;
    ProjectEmbeddedTextures embeddedTextures;
    // The kind and id of every texture index, as the GUI thread saw them when the snapshot was
    // taken; absent, references come from the live registries.
    std::optional<BrushTextureRefTable> brushTextureRefs;
    // The bindings to write; a library item writes only those of its own figures, and no
    // settings.
    std::map<int, MotionBinding> motionBindings;
    MotionCaptureSettings motionSettings;
    bool withThumbnails = false;
    QString path;
    // The "StopMotionCaptures", "CameraInfo", "StopMotionOptions" and "Drawings" sections, in
    // that order, as a sequence of elements without a root. Motion paths are always written, so
    // a scene without any still has its empty section.
    QByteArray stopMotionSectionsXml{"<Drawings/>"};
};
