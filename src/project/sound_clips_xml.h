#pragma once

#include "model/sound_clip_store.h"

#include <QByteArray>
#include <QString>

#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

// The "SoundClips" section of the scene document and the sound children it shares with the sound
// keys of older scenes: the sound reference ("SoundFile", "SoundHash") and the effect settings.

// A reference to sound bytes embedded in the project: "vrel-asset:" and the asset key.
bool isEmbeddedSoundRef(const QString& path);
QString embeddedSoundHash(const QString& path);

// The largest sound file a save takes into a project.
inline constexpr std::int64_t kMaxEmbeddedSoundBytes = 256LL * 1024 * 1024;
// Clip ids a document may raise the id counter to: far below the end of the int range.
inline constexpr int kMaxDocumentSoundClipId = 1 << 30;

// "SoundFile" and, when the sound is or becomes a project asset, "SoundHash". With an asset map a
// sound file is taken into the project, but only a regular file below the size cap whose bytes
// decode as sound: a path naming anything else (a key file, a device, a pipe) is written as it
// stands and nothing is read from it. embeddedSounds holds the bytes the project already carries.
void writeSoundReference(QXmlStreamWriter& writer, const SoundKeyframe& sound,
                         std::map<QString, QByteArray>* assets,
                         const std::map<QString, QByteArray>* embeddedSounds);
// The effect settings that differ from their defaults.
void writeSoundEffectElements(QXmlStreamWriter& writer, const SoundKeyframe& sound);
// Reads the element the reader stands on into the sound when it is a sound reference or an effect
// setting and returns true; false, reading nothing, for any other name.
bool readSoundChildElement(QXmlStreamReader& reader, SoundKeyframe& sound);

// Nothing for an empty store; clips without a sound are left out.
void writeSoundClipsElement(QXmlStreamWriter& writer, const SoundClipStore& store,
                            std::map<QString, QByteArray>* assets,
                            const std::map<QString, QByteArray>* embeddedSounds);
// Replaces the store's clips with those of the section the reader stands on.
void readSoundClipsElement(QXmlStreamReader& reader, SoundClipStore& store);
