#pragma once

#include "model/layer.h"
#include "physics/physics_explosion.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

// The first two sections of the scene document: "SceneInfo", the scene-wide settings, and
// "Layers", the content layers with their keyframes, clip changes and layer effects.

// The scene-wide settings as the document carries them.
// The frame rate and canvas size a scene may have: what the frame-rate field and the resolution
// dialog accept. A file's values are held to them (a rate of 0 would stall playback on its first
// frame, and a huge canvas asks for a picture of many gigabytes).
constexpr int kMinSceneFrameRate = 1;
constexpr int kMaxSceneFrameRate = 30;
constexpr int kMinSceneSide = 100;
constexpr int kMaxSceneSide = 9999;

struct SceneInfoSettings
{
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
    int nextExplosionId = 1;
};

// Writes what closes the "SceneInfo" element (the motion bindings).
using SceneInfoTailWriter = std::function<void(QXmlStreamWriter&)>;
// Reads a "SceneInfo" child that is no scene setting, ending on its end tag, and returns true;
// false, reading nothing, for a child it does not know either.
using SceneInfoChildReader = std::function<bool(QXmlStreamReader&)>;

// Only what differs from the defaults, apart from the frame rate, size and canvas bounds; the
// tail, when given, writes the last children.
void writeSceneInfoElement(QXmlStreamWriter& writer, const SceneInfoSettings& settings,
                           const SceneInfoTailWriter& writeTail = {});
// Applies the children of the "SceneInfo" element the reader stands on to the settings, which the
// caller has reset; other children go to `readOther` or are skipped. The reader ends on the
// element's end tag.
void readSceneInfoElement(QXmlStreamReader& reader, SceneInfoSettings& settings,
                          const SceneInfoChildReader& readOther = {});
// Applies the setting the reader stands on and returns true, ending on its end tag; false,
// reading nothing, when the element is no scene setting.
bool readSceneInfoChild(QXmlStreamReader& reader, SceneInfoSettings& settings);

// Writes the figure content of a keyframe (its morph channels and figures).
using FrameFiguresWriter = std::function<void(QXmlStreamWriter&, const Frame&)>;
// Reads the figure element the reader stands on into the frame, ending on its end tag.
using FigureElementReader = std::function<void(QXmlStreamReader&, Frame&)>;

// The largest layer count and the last keyframe a document may name: far beyond any real scene,
// and far enough below the int range that "key + 1" and key arithmetic cannot overflow.
inline constexpr int kMaxDocumentLayers = 10000;
inline constexpr int kMaxDocumentKeyframe = 10000000;

void writeLayersElement(QXmlStreamWriter& writer, const std::vector<Layer>& layers,
                        const FrameFiguresWriter& writeFigures);
// A movie clip's layers: the same layer elements under "ClipLayers", without role and effect
// stacks.
void writeClipLayersElement(QXmlStreamWriter& writer, const std::vector<Layer>& layers,
                            const FrameFiguresWriter& writeFigures);

// The layers a document reader fills, and the per-layer settings that take effect only after the
// whole document has been read.
struct LayerLoadLists
{
    std::vector<Layer> layers;
    std::vector<bool> visible;
    std::vector<QColor> colors; // invalid: the layer keeps its own colour
    std::vector<bool> locked;
    std::vector<int> roles;

    // One default layer and three default entries in each list, as a document starts.
    void reset();
    // Empty layers and lists, as a clip's own layers start.
    void clear();
    // Gives the layers the gathered visibility, colour, lock and role.
    void applyTo(std::vector<Layer>& target) const;
};

// A layer element names its position, so one short element far down a clip's list costs a
// whole list of layers, and a document may hold many clips. The clip layers of one document
// together grow to no more than kFirstLayers (one clip of the most layers a document may have)
// plus one layer for every kCharactersPerLayer characters read so far; a layer as written takes
// several times that. A document that asks for more is refused.
struct ClipLayerAllowance
{
    static constexpr std::int64_t kFirstLayers = kMaxDocumentLayers;
    static constexpr std::int64_t kCharactersPerLayer = 8;
    std::int64_t used = 0;
};

// Adds the layers of the "Layers" (or "ClipLayers") element the reader stands on to the lists;
// the reader ends on the element's end tag. Without a figure reader figure elements are skipped.
// The layers a clip adds are counted against `clipLayers` when given: past it the reader is
// stopped with an error that says so.
void readLayersElement(QXmlStreamReader& reader, LayerLoadLists& lists,
                       const FigureElementReader& readFigure,
                       ClipLayerAllowance* clipLayers = nullptr);
