#pragma once

#include "model/prop_keyframe_store.h"
#include "project/scene_fx_xml.h"

#include <QByteArray>
#include <QString>

#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

// The "PropKeyframes" section of the scene document: one "PropKeyframe_<frame>" element per frame
// with camera, sound, background, scene-effect and wind keys and the physics markers, then the
// scene's effect clips.

// Nothing for an empty store. The maps are handed to the sound and sprite writers.
void writePropKeyframesElement(QXmlStreamWriter& writer, const PropKeyframeStore& store,
                               ProjectAssets* assets,
                               const std::map<QString, QByteArray>* embeddedSounds,
                               const SpriteSetBytes* spriteSets);
// Adds the keys of the section the reader stands on to the store. Frames outside the frames a
// document may use are refused.
void readPropKeyframesElement(QXmlStreamReader& reader, PropKeyframeStore& store,
                              const ProjectAssets* assets, const SpriteAdopter& adoptSprites);

// The packed bytes of every user and project sprite set the keys' emitters use, for a save's copy
// of the scene. GUI thread: it reads the sprite registry.
SpriteSetBytes packSpriteSetsOfKeys(const PropKeyframeStore& store);

// The key's background paint, giving the key a default background first when it has none.
GradientData& ensureKeyBackground(PropKeyframeFrameSnapshot& key);
// Switches a paint between solid and two stops, keeping its type and angle.
void applyUseGradient(GradientData& paint, bool use);
