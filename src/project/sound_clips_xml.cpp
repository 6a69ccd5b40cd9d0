/*
 * Turns sound clips into XML elements and back, and puts their sound bytes into the project's
 * asset map on the way out. When writing, a clip with a path goes first to the reference writer,
 * which chooses between an asset key and a plain path, then to the effect writer, which leaves out
 * defaults. When reading, a keyframe is filled one child element at a time; the section reader
 * then checks the clip and, once the section is read, settles the ids in two passes.
 */
#include "project/sound_clips_xml.h"

#include "platform/regular_file.h"
#include "platform/sound_file_probe.h"
#include "project/layers_xml.h"
#include "project/project_container.h"
#include "project/scene_xml_values.h"

#include <QFileInfo>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <set>

using namespace SceneXmlValues;

namespace {

const QLatin1String kEmbeddedSoundPrefix("vrel-asset:");
const QString kEmbeddedSoundName = QStringLiteral("audio.wav");

struct SoundIntSetting
{
    const char* name;
    std::int32_t SoundKeyframe::*value;
};

// The names must equal those in writeSoundEffectElements: a setting written under a name absent
// here would be skipped on reading and come back as its default.
constexpr SoundIntSetting kSoundSettings[] = {
    {"Volume", &SoundKeyframe::volume},
    {"SoundPitch", &SoundKeyframe::pitchSemitones},
    {"SoundSpeed", &SoundKeyframe::speedPercent},
    {"SoundTone", &SoundKeyframe::toneDb},
    {"SoundDelay", &SoundKeyframe::delayMs},
    {"SoundDelayFeedback", &SoundKeyframe::delayFeedbackPercent},
    {"SoundDelayMix", &SoundKeyframe::delayMixPercent},
    {"SoundReverb", &SoundKeyframe::reverbMixPercent},
    {"SoundReverbDecay", &SoundKeyframe::reverbDecayPercent},
    {"SoundReverbSize", &SoundKeyframe::reverbSizePercent},
    {"SoundPanStart", &SoundKeyframe::panStart},
    {"SoundPanEnd", &SoundKeyframe::panEnd},
    {"SoundFadeIn", &SoundKeyframe::fadeInMs},
    {"SoundFadeInRamp", &SoundKeyframe::fadeInRampMs},
    {"SoundFadeOut", &SoundKeyframe::fadeOutMs},
    {"SoundFadeOutRamp", &SoundKeyframe::fadeOutRampMs},
    {"SoundTrimStart", &SoundKeyframe::trimStartMs},
    {"SoundTrimEnd", &SoundKeyframe::trimEndMs},
};

void writeSoundInt(QXmlStreamWriter& writer, const char* name, std::int32_t value)
{
    writer.writeTextElement(QLatin1String(name), QString::number(value));
}

// The bytes of a sound file the document names, when they may go into the project.
bool embeddableSoundBytes(const QString& path, QByteArray* bytes)
{
    // The tests run left to right, so a file refused by the bounded read is not decoded, and an
    // empty one counts as no sound.
    return readRegularFileBounded(path, kMaxEmbeddedSoundBytes, bytes) && !bytes->isEmpty() &&
           bytesDecodeAsSound(*bytes);
}

} // namespace

bool isEmbeddedSoundRef(const QString& path)
{
    return path.startsWith(kEmbeddedSoundPrefix);
}

QString embeddedSoundHash(const QString& path)
{
    // Expects a path for which isEmbeddedSoundRef holds, as the prefix is cut off by length
    // without a check: "vrel-asset:ab12" gives "ab12", but another path would lose its first 11
    // characters.
    return path.mid(kEmbeddedSoundPrefix.size());
}

void writeSoundReference(QXmlStreamWriter& writer, const SoundKeyframe& sound,
                         std::map<QString, QByteArray>* assets,
                         const std::map<QString, QByteArray>* embeddedSounds)
{
    const QString& path = sound.path;
    if (isEmbeddedSoundRef(path)) {
        const QString key = embeddedSoundHash(path);
        if (assets && embeddedSounds) {
            // Stored under the key written, which need not be the SHA-1 of the bytes (a project
            // made elsewhere, or a WAV that took a flipped bit and still plays): under any other
            // name the next opening would find no bytes for the clip.
            const auto found = embeddedSounds->find(key);
            // try_emplace leaves an entry already under this key alone, so clips sharing a sound
            // add it once. Without bytes for the key, both elements below are still written and
            // the reference survives.
            if (found != embeddedSounds->end())
                assets->try_emplace(key, found->second);
        }
        writer.writeTextElement(QStringLiteral("SoundFile"),
                                sound.label.isEmpty() ? kEmbeddedSoundName : sound.label);
        writer.writeTextElement(QStringLiteral("SoundHash"), key);
        return;
    }
    QByteArray bytes;
    if (assets && !path.isEmpty() && embeddableSoundBytes(path, &bytes)) {
        const QString key = registerProjectAsset(*assets, bytes);
        // The file name goes out without its folder: on reading, a name without a slash becomes
        // the label, while SoundHash supplies the path.
        writer.writeTextElement(QStringLiteral("SoundFile"), QFileInfo(path).fileName());
        writer.writeTextElement(QStringLiteral("SoundHash"), key);
        return;
    }
    writer.writeTextElement(QStringLiteral("SoundFile"), path);
}

void writeSoundEffectElements(QXmlStreamWriter& writer, const SoundKeyframe& s)
{
    // The reader does not touch a setting left out here, so the numbers compared against must
    // equal the values a fresh SoundKeyframe starts with.
    if (s.volume != 85)
        writeSoundInt(writer, "Volume", s.volume);
    if (s.pitchSemitones != 0)
        writeSoundInt(writer, "SoundPitch", s.pitchSemitones);
    if (s.speedPercent != 100)
        writeSoundInt(writer, "SoundSpeed", s.speedPercent);
    if (s.toneDb != 0)
        writeSoundInt(writer, "SoundTone", s.toneDb);
    // Feedback and mix go with the delay: at delayMs 0 a feedback of 60 is not written and reads
    // back as the default. The reverb block below works the same way.
    if (s.delayMs > 0) {
        writeSoundInt(writer, "SoundDelay", s.delayMs);
        if (s.delayFeedbackPercent != 45)
            writeSoundInt(writer, "SoundDelayFeedback", s.delayFeedbackPercent);
        if (s.delayMixPercent != 35)
            writeSoundInt(writer, "SoundDelayMix", s.delayMixPercent);
    }
    if (s.reverbMixPercent > 0) {
        writeSoundInt(writer, "SoundReverb", s.reverbMixPercent);
        if (s.reverbDecayPercent != 50)
            writeSoundInt(writer, "SoundReverbDecay", s.reverbDecayPercent);
        if (s.reverbSizePercent != 100)
            writeSoundInt(writer, "SoundReverbSize", s.reverbSizePercent);
    }
    if (s.panStart != 0)
        writeSoundInt(writer, "SoundPanStart", s.panStart);
    if (s.panEnd != 0)
        writeSoundInt(writer, "SoundPanEnd", s.panEnd);
    const std::pair<const char*, std::int32_t> positives[] = {
        {"SoundFadeIn", s.fadeInMs},       {"SoundFadeInRamp", s.fadeInRampMs},
        {"SoundFadeOut", s.fadeOutMs},     {"SoundFadeOutRamp", s.fadeOutRampMs},
        {"SoundTrimStart", s.trimStartMs}, {"SoundTrimEnd", s.trimEndMs}};
    for (const auto& [name, value] : positives) {
        if (value > 0)
            writeSoundInt(writer, name, value);
    }
}

bool readSoundChildElement(QXmlStreamReader& reader, SoundKeyframe& sound)
{
    const QStringView name = reader.name();
    if (name == QLatin1String("SoundFile")) {
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        // Text without a slash of either kind is taken as a display name and leaves the path
        // alone; a SoundHash then supplies the sound.
        if (!text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\'))) {
            sound.label = text;
        } else {
            sound.path = text;
            QString normalized = text;
            // The copy used for the label is changed, while the path keeps its own separators:
            // "C:\snd\a.wav" gives the label "a.wav".
            normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
            sound.label = normalized.mid(normalized.lastIndexOf(QLatin1Char('/')) + 1);
        }
        return true;
    }
    if (name == QLatin1String("SoundHash")) {
        // Replaces a path SoundFile may have set, so the hash wins when it comes second, which is
        // the order writeSoundReference uses.
        sound.path =
            kEmbeddedSoundPrefix + reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (sound.label.isEmpty())
            sound.label = kEmbeddedSoundName;
        return true;
    }
    for (const SoundIntSetting& setting : kSoundSettings) {
        if (name == QLatin1String(setting.name)) {
            sound.*setting.value =
                intFromText(reader.readElementText(QXmlStreamReader::SkipChildElements));
            return true;
        }
    }
    // The reader still stands on the start tag here, so the caller has to skip the element itself.
    return false;
}

void writeSoundClipsElement(QXmlStreamWriter& writer, const SoundClipStore& store,
                            std::map<QString, QByteArray>* assets,
                            const std::map<QString, QByteArray>* embeddedSounds)
{
    if (store.empty())
        return;
    writer.writeStartElement(QStringLiteral("SoundClips"));
    // Saved so that ids of deleted clips are not used again after loading: with nextId 9 and a
    // highest id of 5, the counter is still 9.
    writer.writeAttribute(QStringLiteral("nextId"), QString::number(store.nextId));
    for (const SoundClip& clip : store.clips) {
        if (clip.keyframe.path.isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("SoundClip"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(clip.id));
        writer.writeAttribute(QStringLiteral("start"), QString::number(clip.start));
        writeSoundReference(writer, clip.keyframe, assets, embeddedSounds);
        writeSoundEffectElements(writer, clip.keyframe);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readSoundClipsElement(QXmlStreamReader& reader, SoundClipStore& store)
{
    store.clear();
    const int storedNext = intFromText(reader.attributes().value(QStringLiteral("nextId")));
    if (storedNext > 0)
        store.nextId = std::min(storedNext, kMaxDocumentSoundClipId);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("SoundClip")) {
            reader.skipCurrentElement();
            continue;
        }
        // Copied before the inner loop, because the reader's attributes change as soon as it moves
        // to a child element.
        const QXmlStreamAttributes attributes = reader.attributes();
        SoundClip clip;
        clip.id = intFromText(attributes.value(QStringLiteral("id")));
        clip.start = intFromText(attributes.value(QStringLiteral("start")));
        while (reader.readNextStartElement()) {
            if (!readSoundChildElement(reader, clip.keyframe))
                reader.skipCurrentElement();
        }
        // A clip must have an id and a sound; one that starts outside the frames a document may
        // use is refused like a key there.
        if (clip.id <= 0 || clip.keyframe.path.isEmpty() || clip.start < 0 ||
            clip.start > kMaxDocumentKeyframe)
            continue;
        store.clips.push_back(std::move(clip));
    }
    // Every id stays below the counter and names one clip: a clip whose id is past the bound or
    // repeats an earlier one keeps its sound under a new id, so the next clip added never takes
    // an id already in use (editing or deleting it would reach the other clip too).
    std::set<int> taken;
    // Runs over all clips before a new id is given out. With nextId 1 and ids 3, 3, 4 the counter
    // reaches 5, so the second 3 becomes 5 below; numbering in this same pass would have given it
    // 4, the id of the third clip.
    for (const SoundClip& clip : store.clips) {
        if (clip.id < kMaxDocumentSoundClipId && taken.insert(clip.id).second)
            store.nextId = std::max(store.nextId, clip.id + 1);
    }
    // A counter the file put at the bound is one no clip needs: counting resumes past the ids.
    if (store.nextId >= kMaxDocumentSoundClipId)
        store.nextId = taken.empty() ? 1 : *taken.rbegin() + 1;
    // A second set is needed, since the first already holds every usable id and would make first
    // holders look like repeats.
    std::set<int> kept;
    for (auto it = store.clips.begin(); it != store.clips.end();) {
        if (it->id < kMaxDocumentSoundClipId && kept.insert(it->id).second) {
            ++it;
            continue;
        }
        // The counter never passes the bound, so handing out the next id cannot overflow.
        if (store.nextId >= kMaxDocumentSoundClipId) {
            it = store.clips.erase(it);
            continue;
        }
        it->id = store.nextId++;
        kept.insert(it->id);
        ++it;
    }
}
