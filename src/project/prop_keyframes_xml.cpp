/*
 * Turns a store of per-frame scene keys into XML and back. Writing goes frame by frame and leaves
 * out many values that equal a default, putting a "...Set" marker beside most kinds of key so that
 * one with nothing but defaults still leaves a trace. Reading collects the children of one frame
 * element in a fresh snapshot, where the first child of a kind creates its key with defaults and
 * later ones fill it in, and then merges the snapshot into the store. The reader is a forward-only
 * cursor shared by all the functions, so each branch has to consume its element up to the end tag.
 */
#include "project/prop_keyframes_xml.h"

#include "model/interpolation_options.h"
#include "particles/particle_sprites.h"
#include "project/color_link_xml.h"
#include "project/fx_clips_xml.h"
#include "project/gradient_xml.h"
#include "project/layers_xml.h"
#include "project/scene_xml_values.h"
#include "project/sound_clips_xml.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

using namespace SceneXmlValues;

namespace {

// Moves the reader to the element's end tag, so it can be called only once per element. Nested
// elements are passed over and do not raise an error.
QString keyText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// The match is exact: "True", "1" or "true" with spaces around it all count as false.
bool keyTrue(QXmlStreamReader& reader)
{
    return keyText(reader) == QLatin1String("true");
}

void writeKeyReal(QXmlStreamWriter& writer, const char* name, double value)
{
    writer.writeTextElement(QLatin1String(name), realText(value, 6));
}

void writeKeyInt(QXmlStreamWriter& writer, const char* name, int value)
{
    writer.writeTextElement(QLatin1String(name), QString::number(value));
}

void writeKeyTrue(QXmlStreamWriter& writer, const char* name)
{
    writer.writeTextElement(QLatin1String(name), QStringLiteral("true"));
}

// A second call leaves the values already read alone, so the camera children can come in any
// order. The reference points into the key and lives no longer than it does.
CameraKeyframe& ensureCamera(PropKeyframeFrameSnapshot& key)
{
    if (!key.hasCamera) {
        key.camera = CameraKeyframe();
        key.hasCamera = true;
    }
    return key.camera;
}

WindKeyframe& ensureWind(PropKeyframeFrameSnapshot& key)
{
    if (!key.wind)
        key.wind = WindKeyframe();
    return *key.wind;
}

void writeFrameElement(QXmlStreamWriter& writer, const PropKeyframeStore& store, int frame,
                       ProjectAssets* assets, const std::map<QString, QByteArray>* embeddedSounds,
                       const SpriteSetBytes* spriteSets)
{
    // The frame number is part of the element's name; readPropKeyframesElement cuts it off again.
    writer.writeStartElement(QStringLiteral("PropKeyframe_") + QString::number(frame));
    if (const auto camera = store.cameraKeys.find(frame); camera != store.cameraKeys.end()) {
        const CameraKeyframe& c = camera->second;
        // Without the marker, a camera key with default values would have no child at all and
        // would be lost on reading.
        writeKeyTrue(writer, "CameraSet");
        // The offsets go out as a pair: 5 and 0 writes both, while 1e-13 and 0 writes neither and
        // reads back as the defaults.
        if (std::abs(c.offsetX) > 1e-12 || std::abs(c.offsetY) > 1e-12) {
            writeKeyReal(writer, "CameraOffsetX", c.offsetX);
            writeKeyReal(writer, "CameraOffsetY", c.offsetY);
        }
        if (c.scale != 1.0)
            writeKeyReal(writer, "CameraScale", c.scale);
        if (c.rotation != 0.0)
            writeKeyReal(writer, "CameraRotation", c.rotation);
        if (c.tweenType != 0)
            writeKeyInt(writer, "CameraTweenType", c.tweenType);
    }
    if (const auto sound = store.soundKeys.find(frame); sound != store.soundKeys.end()) {
        // Sound keys get no marker from this function; the reader creates one at the first child
        // that readSoundChildElement accepts.
        writeSoundReference(writer, sound->second, assets, embeddedSounds);
        writeSoundEffectElements(writer, sound->second);
    }
    if (const auto bg = store.backgroundKeys.find(frame); bg != store.backgroundKeys.end()) {
        const BackgroundKeyframe& b = bg->second;
        writeKeyTrue(writer, "BackgroundSet");
        // Has to come before the gradient: reading BackgroundGradient replaces the whole paint, so
        // this colour stands only where no gradient follows.
        writer.writeTextElement(QStringLiteral("Color"), b.paint.primaryColor().name());
        if (!b.paint.stops.empty() || b.paintLink.linked)
            ColorLinkXml::writeLinkedGradientElement(writer, QStringLiteral("BackgroundGradient"),
                                                     b.paint, b.paintLink, writeGradientElement);
        if (b.backgroundId != -1)
            writeKeyInt(writer, "BackgroundId", b.backgroundId);
        if (b.tweenType != 0)
            writeKeyInt(writer, "BackgroundTweenType", b.tweenType);
    }
    if (const auto fx = store.fxKeys.find(frame); fx != store.fxKeys.end() && !fx->second.empty()) {
        writeKeyTrue(writer, "FrameFxSet");
        writeSceneFxStackElement(writer, fx->second, assets, spriteSets);
    }
    if (store.physicsStartMarkers.count(frame))
        writeKeyTrue(writer, "PhysicsStartMarker");
    if (store.physicsEndMarkers.count(frame))
        writeKeyTrue(writer, "PhysicsEndMarker");
    if (const auto wind = store.windKeys.find(frame); wind != store.windKeys.end()) {
        const WindKeyframe& w = wind->second;
        writeKeyTrue(writer, "WindSet");
        writeKeyReal(writer, "WindAngle", w.angle);
        writeKeyReal(writer, "WindStrength", w.strength);
        writeKeyReal(writer, "WindTurbulence", w.turbulence);
        // The type left out here is 1, whereas the camera and the background leave out 0.
        if (w.tweenType != 1)
            writeKeyInt(writer, "WindTweenType", w.tweenType);
    }
    writer.writeEndElement();
}

void readFrameElement(QXmlStreamReader& reader, PropKeyframeFrameSnapshot& key,
                      const ProjectAssets* assets, const SpriteAdopter& adoptSprites)
{
    while (reader.readNextStartElement()) {
        // A copy, because the view that name() returns does not outlast the reader's next move.
        const QString name = reader.name().toString();
        if (name == QLatin1String("CameraSet")) {
            if (keyTrue(reader))
                ensureCamera(key);
        } else if (name == QLatin1String("CameraOffsetX")) {
            ensureCamera(key).offsetX = realFromText(keyText(reader));
        } else if (name == QLatin1String("CameraOffsetY")) {
            ensureCamera(key).offsetY = realFromText(keyText(reader));
        } else if (name == QLatin1String("CameraScale")) {
            // The zoom grows as a power of the scale: a file gets no more than the control gives.
            ensureCamera(key).scale =
                std::clamp(realFromText(keyText(reader)), CameraKeyframe::kMinScale,
                           CameraKeyframe::kMaxScale);
        } else if (name == QLatin1String("CameraRotation")) {
            ensureCamera(key).rotation = realFromText(keyText(reader));
        } else if (name == QLatin1String("CameraTweenType")) {
            ensureCamera(key).tweenType =
                InterpolationOptions::clampTweenType(intFromText(keyText(reader)));
        } else if (name == QLatin1String("TweenCamera")) {
            if (keyTrue(reader)) {
                CameraKeyframe& camera = ensureCamera(key);
                // Only lifts 0 to 1, so a tween type already read is kept. A CameraTweenType that
                // comes later overwrites the 1.
                if (camera.tweenType == 0)
                    camera.tweenType = 1;
            }
        } else if (name == QLatin1String("BackgroundSet")) {
            if (keyTrue(reader))
                ensureKeyBackground(key);
        } else if (name == QLatin1String("Color")) {
            ensureKeyBackground(key).setPrimaryColor(colorFromText(keyText(reader)));
        } else if (name == QLatin1String("UseGradient")) {
            // UseGradient, GradientColor and GradientDirection are read here but not written by
            // writeFrameElement. They edit the same paint as Color, one after another, so their
            // order in the document affects the result.
            applyUseGradient(ensureKeyBackground(key), keyTrue(reader));
        } else if (name == QLatin1String("GradientColor")) {
            ensureKeyBackground(key).setSecondaryColor(colorFromText(keyText(reader)));
        } else if (name == QLatin1String("GradientDirection")) {
            ensureKeyBackground(key).setDirection(intFromText(keyText(reader)));
        } else if (name == QLatin1String("BackgroundGradient")) {
            // The attributes belong to the start tag and must be taken before readGradientElement
            // moves the reader on.
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            ensureKeyBackground(key) = readGradientElement(reader);
            if (link.linked)
                key.background->paintLink = link;
        } else if (name == QLatin1String("BackgroundId")) {
            // Called for its side effect: afterwards key.background holds a value and can be
            // dereferenced.
            ensureKeyBackground(key);
            key.background->backgroundId = intFromText(keyText(reader));
        } else if (name == QLatin1String("BackgroundTweenType")) {
            ensureKeyBackground(key);
            key.background->tweenType =
                InterpolationOptions::clampTweenType(intFromText(keyText(reader)));
        } else if (name == QLatin1String("PhysicsStartMarker")) {
            key.physicsStartMarker = keyTrue(reader);
        } else if (name == QLatin1String("PhysicsEndMarker")) {
            key.physicsEndMarker = keyTrue(reader);
        } else if (name == QLatin1String("WindSet")) {
            if (keyTrue(reader))
                ensureWind(key);
        } else if (name == QLatin1String("WindAngle")) {
            // Brings the angle into 0 up to, but not including, 360: 725 gives 5, and -30 stays
            // -30 after fmod and becomes 330. A tiny negative such as -1e-20 plus 360 rounds to
            // exactly 360, which the second test turns into 0.
            const double angle = std::fmod(realFromText(keyText(reader)), 360.0);
            // fmod keeps the sign; -0 and values that round up to 360 land on 0.
            double wrapped = angle < 0.0 ? angle + 360.0 : angle;
            if (wrapped >= 360.0)
                wrapped = 0.0;
            // Adding 0.0 turns -0.0 into 0.0: -360 leaves fmod as -0.0, which is not below zero
            // and passes both tests unchanged.
            ensureWind(key).angle = wrapped + 0.0;
        } else if (name == QLatin1String("WindStrength")) {
            ensureWind(key).strength = std::clamp(realFromText(keyText(reader)), 0.0, 10.0);
        } else if (name == QLatin1String("WindTurbulence")) {
            ensureWind(key).turbulence = std::clamp(realFromText(keyText(reader)), 0.0, 10.0);
        } else if (name == QLatin1String("WindTweenType")) {
            ensureWind(key).tweenType =
                InterpolationOptions::clampTweenType(intFromText(keyText(reader)));
        } else if (name == QLatin1String("FrameFxSet")) {
            // Replaces whatever stack the key has, so the marker must precede SceneFxStack, as it
            // does when written. On its own it yields a key with an empty stack.
            if (keyTrue(reader))
                key.fx = std::vector<SceneFx>();
        } else if (name == QLatin1String("SceneFxStack")) {
            std::vector<SceneFx> stack = readSceneFxStackElement(reader, assets, adoptSprites);
            // A stack that comes back empty changes nothing: the key keeps what it had, or stays
            // without effects if no marker was read.
            if (!stack.empty())
                key.fx = std::move(stack);
        } else {
            // A sound child creates the frame's sound key with the defaults; others are skipped.
            SoundKeyframe probe = key.hasSound ? key.sound : SoundKeyframe();
            // The probe is a copy, so an element that is not a sound child leaves the key
            // untouched. Starting from the existing sound lets several children add up to one key.
            if (readSoundChildElement(reader, probe)) {
                key.sound = probe;
                key.hasSound = true;
            } else {
                reader.skipCurrentElement();
            }
        }
    }
}

} // namespace

SpriteSetBytes packSpriteSetsOfKeys(const PropKeyframeStore& store)
{
    SpriteSetBytes packed;
    for (const auto& [frame, stack] : store.fxKeys) {
        for (const SceneFx& fx : stack) {
            const QString& ref = fx.particleSpriteRef;
            // A reference used by several emitters is packed once, at its first use. References
            // with neither prefix get no entry.
            if (packed.count(ref) || !(ref.startsWith(QLatin1String("user:")) ||
                                       ref.startsWith(QLatin1String("project:"))))
                continue;
            // A set in the registry comes first; failing that, the carried bytes that were not
            // read are passed on as they are. A reference with neither is left out of the result.
            if (const ParticleSpriteSet* set = ParticleSprites::find(ref))
                packed.emplace(ref, ParticleSprites::packSet(*set));
            else if (QByteArray kept = ParticleSprites::unreadCarriedBytes(ref); !kept.isEmpty())
                packed.emplace(ref, std::move(kept));
        }
    }
    return packed;
}

GradientData& ensureKeyBackground(PropKeyframeFrameSnapshot& key)
{
    if (!key.background)
        key.background = BackgroundKeyframe();
    return key.background->paint;
}

// With true, a paint of two or more stops is left as it is, and a shorter one becomes two stops of
// its first colour. With false, only the first colour remains: red to blue becomes solid red.
void applyUseGradient(GradientData& paint, bool use)
{
    // Type, angle and first colour are taken now because the paint is overwritten as a whole
    // below. A paint without stops supplies an invalid QColor.
    const int type = paint.type;
    const double angle = paint.angle;
    const QColor first = paint.stops.empty() ? QColor() : paint.stops.front().color;
    if (use) {
        if (paint.stops.size() > 1)
            return;
        paint = GradientData::twoColor(first, first, paint.direction());
    } else {
        paint = GradientData::solid(first);
    }
    // The new paint was built without the old type and angle, so both are put back last.
    paint.setType(type);
    paint.setAngle(angle);
}

void writePropKeyframesElement(QXmlStreamWriter& writer, const PropKeyframeStore& store,
                               ProjectAssets* assets,
                               const std::map<QString, QByteArray>* embeddedSounds,
                               const SpriteSetBytes* spriteSets)
{
    if (store.empty())
        return;
    writer.writeStartElement(QStringLiteral("PropKeyframes"));
    for (int frame : store.allAbsFrames()) {
        // A listed frame that holds no key would otherwise leave an empty element.
        if (store.hasAnyKeyAt(frame))
            writeFrameElement(writer, store, frame, assets, embeddedSounds, spriteSets);
    }
    // The next free id is stored along with the clips, and the reader hands both back to the
    // store.
    writeFxClipsElement(writer, QStringLiteral("SceneFxClips"), store.sceneFxClips,
                        store.nextSceneFxClipId);
    writer.writeEndElement();
}

void readPropKeyframesElement(QXmlStreamReader& reader, PropKeyframeStore& store,
                              const ProjectAssets* assets, const SpriteAdopter& adoptSprites)
{
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("SceneFxClips")) {
            readFxClipsElement(reader, store.sceneFxClips, store.nextSceneFxClipId);
            continue;
        }
        if (!name.startsWith(QLatin1String("PropKeyframe_"))) {
            reader.skipCurrentElement();
            continue;
        }
        // 13 is the length of "PropKeyframe_", so "PropKeyframe_42" gives 42. The number must be
        // taken before the children are read, since the name is only a view into the reader.
        const int frame = intFromText(name.mid(13));
        PropKeyframeFrameSnapshot key;
        // Runs before the range check, so that even a refused frame's element is consumed and the
        // loop goes on at the next sibling.
        readFrameElement(reader, key, assets, adoptSprites);
        // Keys far beyond any scene, or before its first frame, would break frame arithmetic.
        if (frame < 0 || frame > kMaxDocumentKeyframe)
            continue;
        // Another element may have named the same frame (an unreadable number is frame 0): each
        // adds its keys, none takes away another's.
        store.mergeSnapshot(frame, key);
    }
}
