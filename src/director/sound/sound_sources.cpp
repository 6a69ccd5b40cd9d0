// Where the clips' sounds come from: the audio embedded in the project, files named by a path,
// and their decoding into the one format the mixer works in (44100 Hz, stereo, 32-bit integer).
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "project/sound_clips_xml.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_mix_format.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>

QString soundReadRefusalReason(TSoundTrackReaderWav::Problem problem,
                               const TSoundTrackReaderWav::Format& format)
{
    using P = TSoundTrackReaderWav::Problem;
    switch (problem) {
    case P::Encoding: {
        QString name = TSoundTrackReaderWav::encodingName(format.formatTag);
        if (format.formatTag == TSoundTrackReaderWav::kTagFloat)
            name = Director::tr("%1-bit floating point").arg(format.bitsPerSample);
        else if (format.formatTag == TSoundTrackReaderWav::kTagPcm)
            name = Director::tr("%1-bit integers").arg(format.bitsPerSample);
        if (name.isEmpty())
            return Director::tr("its sound is in an encoding the program does not read (format "
                                "code 0x%1)")
                .arg(format.formatTag, 4, 16, QLatin1Char('0'));
        return Director::tr("its sound is encoded as %1, which the program does not read")
            .arg(name);
    }
    case P::Channels:
        return Director::tr("it has %1 channels; only mono and stereo sounds are read")
            .arg(format.channels);
    case P::BigEndian:
        return Director::tr("its samples are stored big-endian");
    case P::TooLarge:
        return Director::tr("it is larger than the 2 GB that the program reads");
    case P::None:
    case P::Unreadable:
    case P::TooLong:
    case P::RateOutOfRange:
    case P::LongerThanFile:
    case P::NoSamples:
        break;
    }
    return QString();
}

DirectorSoundState::DirectorSoundState() = default;
DirectorSoundState::~DirectorSoundState() = default;

const TSoundTrack* DirectorSoundState::find(const QString& ref) const
{
    return findShared(ref).get();
}

std::shared_ptr<const TSoundTrack> DirectorSoundState::findShared(const QString& ref) const
{
    for (const auto& [loadedRef, track] : loadedSounds)
        if (loadedRef == ref)
            return track;
    return nullptr;
}

QString stripLegacySoundPrefix(QString ref)
{
    if (ref.startsWith(QLatin1String("qrc")))
        ref.remove(0, 3);
    if (ref.startsWith(QLatin1String("CUSTOM")))
        ref.remove(0, 6);
    return ref;
}

void removeEmbeddedSoundCacheFiles(const QString& cacheFolder)
{
    // The folder as the program made it: a link in its place is not followed out of the cache.
    const QFileInfo sounds(cacheFolder + QStringLiteral("/sounds"));
    if (cacheFolder.isEmpty() || sounds.isSymLink() || !sounds.isDir())
        return;
    QDir dir(sounds.absoluteFilePath());
    for (const QFileInfo& entry :
         dir.entryInfoList(QStringList{QStringLiteral("*.wav")}, QDir::Files | QDir::System)) {
        if (entry.isFile() || entry.isSymLink())
            QFile::remove(entry.absoluteFilePath());
    }
}

QString embeddedSoundCacheFile(const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty())
        return QString();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".wav");
    // Written whole or not at all, so a file of the right length holds these bytes.
    const QFileInfo existing(file);
    if (existing.isFile() && existing.size() == bytes.size())
        return file;
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = Director::tr("The folder %1 could not be created.")
                         .arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = Director::tr("%1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(file), out.errorString());
        return QString();
    }
    return file;
}

void Director::registerProjectAudioBytes(const QString& key, const QByteArray& bytes)
{
    if (key.isEmpty() || bytes.isEmpty())
        return;
    embeddedAudio[key] = bytes;
    soundState->mediaFiles.erase(key);
}

QByteArray Director::projectAudioBytes(const QString& key) const
{
    const auto found = embeddedAudio.find(key);
    if (found != embeddedAudio.end())
        return found->second;
    // A project never saved has no file to look in: "Untitled" names none of ours.
    if (key.isEmpty() || filePath.isEmpty() || filePath == QLatin1String("Untitled"))
        return QByteArray();
    return readProjectAssetBytes(filePath, key);
}

namespace {

// The line for a sound the reader gives up on, from the file's first twelve bytes: either it is
// no WAV file at all (an MP3 under a .wav name, say), or a WAV without its format or sound data.
QString unreadableSoundLine(const QString& name, const QByteArray& start)
{
    const bool wav = start.size() >= 12 && start.mid(8, 4) == "WAVE" &&
                     (start.startsWith("RIFF") || start.startsWith("RF64"));
    return (wav ? Director::tr("%1: damaged, its format or its sound data is missing")
                : Director::tr("%1: not a WAV file"))
        .arg(name);
}

TSoundTrack* decodeSoundFile(const QString& path, TSoundTrackReaderWav::Problem* problem)
{
    if (problem)
        *problem = TSoundTrackReaderWav::Problem::Unreadable;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    TSoundTrackReaderWav reader(path);
    TSoundTrack* decoded = reader.load();
    if (problem)
        *problem = reader.problem();
    return toMixFormat(decoded, problem);
}

} // namespace

TSoundTrack* decodeSoundRef(const Director& director, const QString& ref,
                            TSoundTrackReaderWav::Problem* problem)
{
    if (!isEmbeddedSoundRef(ref))
        return decodeSoundFile(stripLegacySoundPrefix(ref), problem);
    if (problem)
        *problem = TSoundTrackReaderWav::Problem::Unreadable;
    const QByteArray bytes = director.projectAudioBytes(embeddedSoundHash(ref));
    if (bytes.isEmpty())
        return nullptr;
    return toMixFormat(TSoundTrackReaderWav::loadFromBuffer(bytes, problem), problem);
}

TSoundTrack* Director::loadSound(const QString& path)
{
    return decodeSoundFile(path, nullptr);
}

TSoundTrack* Director::loadSoundFromRef(const QString& ref) const
{
    return decodeSoundRef(*this, ref, nullptr);
}

bool Director::checkSoundIsLoaded(const QString& ref) const
{
    return soundState->find(ref) != nullptr;
}

const TSoundTrack* Director::retrieveSound(const QString& ref) const
{
    return soundState->find(ref);
}

void Director::addLoadedSound(const QString& ref, TSoundTrack* track)
{
    if (!track)
        return;
    soundState->sourceBytes += qint64(track->getSampleCount()) * track->getSampleSize();
    soundState->loadedSounds.emplace_back(ref, std::unique_ptr<TSoundTrack>(track));
}

void loadReturnedSoundSources(Director& d)
{
    DirectorSoundState& s = *d.soundState;
    bool came = false;
    for (auto it = s.missingSources.begin(); it != s.missingSources.end();) {
        const QString ref = *it;
        if (!d.checkSoundIsLoaded(ref) && !QFileInfo(stripLegacySoundPrefix(ref)).isFile()) {
            ++it;
            continue;
        }
        it = s.missingSources.erase(it);
        if (d.checkSoundIsLoaded(ref))
            continue;
        std::unique_ptr<TSoundTrack> track(d.loadSoundFromRef(ref));
        if (!track || track->getSampleCount() <= 0 ||
            qint64(track->getSampleCount()) * track->getSampleSize() >
                kMaxKeptSoundBytes - s.sourceBytes)
            continue;
        d.addLoadedSound(ref, track.release());
        came = true;
    }
    if (came)
        d.invalidateSoundTrackCache();
}

void Director::loadProjectSounds()
{
    // The mixed track and every decoded source belonged to the scene before.
    soundTrack.reset();
    soundState->built = nullptr;
    hasSoundTrack = false;
    soundState->loadedSounds.clear();
    soundState->mediaFiles.clear();
    soundState->missingSources.clear();
    invalidateSoundWaveformCache();
    QStringList missing;
    // Sounds that are there but that the reader refuses: named with the reason, so a clip that
    // plays nothing is explained. Their clips keep the reference, and saving keeps the bytes.
    QStringList refused;
    QStringList tried;
    // The whole line for a sound the reader gives up on, set for each sound before it is refused.
    QString unreadable;
    const auto refuse = [&](const QString& name, TSoundTrackReaderWav::Problem problem,
                            const TSoundTrackReaderWav::Format& format, const TSoundTrack* track) {
        using P = TSoundTrackReaderWav::Problem;
        QString line;
        const QString reason = soundReadRefusalReason(problem, format);
        if (track && track->getSampleCount() <= 0)
            line = tr("%1: holds no sound");
        else if (problem == P::RateOutOfRange)
            line = tr("%1: its sample rate is outside 1,000 to 384,000 Hz");
        else if (problem == P::LongerThanFile)
            line = tr("%1: damaged, its header promises more sound than the file holds");
        else if (problem == P::NoSamples)
            line = tr("%1: holds no sound");
        else if (problem == P::TooLong)
            line = tr("%1: too long, the program holds at most 2 GB of one sound (about 100 "
                      "minutes of stereo at 44,100 Hz)");
        else if (!reason.isEmpty())
            line = tr("%1: not a sound file that can be read, %2");
        QString text;
        if (!line.isEmpty())
            text = line.contains(QLatin1String("%2")) ? line.arg(name, reason) : line.arg(name);
        else if (problem == P::Unreadable)
            text = unreadable; // whole already, with its name and the system's reason
        if (text.isEmpty())
            return;
        if (!refused.contains(text))
            refused.append(text);
    };
    soundState->sourceBytes = 0;
    // One decode for each distinct sound: keys that name the same bytes (a project file may list
    // one stored sound under any number of names) and references to one file share its track.
    struct Decoded
    {
        std::shared_ptr<TSoundTrack> track;
        TSoundTrackReaderWav::Problem problem = TSoundTrackReaderWav::Problem::None;
        TSoundTrackReaderWav::Format format;
        bool tooLarge = false;
    };
    std::map<QByteArray, Decoded> decodedSounds;
    const QString tooLargeLine = tr("%1: too large to play with the project's other sounds");
    const auto refuseTooLarge = [&](const QString& name) {
        const QString text = tooLargeLine.arg(name);
        if (!refused.contains(text))
            refused.append(text);
    };
    for (const SoundClip& clip : soundClips.clips) {
        const QString& ref = clip.keyframe.path;
        if (ref.isEmpty() || checkSoundIsLoaded(ref) || tried.contains(ref))
            continue;
        tried.append(ref);
        unreadable.clear();
        if (!isEmbeddedSoundRef(ref) && !QFileInfo(stripLegacySoundPrefix(ref)).isFile()) {
            // The clip keeps its reference: a drive that is not mounted now loses no sound at
            // the next save. It plays nothing until the file is back.
            const QString name = QFileInfo(stripLegacySoundPrefix(ref)).fileName();
            if (!missing.contains(name))
                missing.append(name);
            soundState->missingSources.push_back(ref);
            continue;
        }
        QString name;
        QByteArray identity;
        const QByteArray* embedded = nullptr;
        const QString path = stripLegacySoundPrefix(ref);
        // Embedded audio comes from what the opened project carries: its file path may still
        // name the project opened before, whose assets are not this one's.
        if (isEmbeddedSoundRef(ref)) {
            name = clip.keyframe.label.isEmpty() ? embeddedSoundHash(ref) : clip.keyframe.label;
            const auto bytes = embeddedAudio.find(embeddedSoundHash(ref));
            if (bytes == embeddedAudio.end()) {
                // Not a file that may come back: the project itself lacks the sound.
                const QString text = tr("%1: its sound is missing from the project file").arg(name);
                if (!refused.contains(text))
                    refused.append(text);
                continue;
            }
            embedded = &bytes->second;
            identity = "bytes:" + QCryptographicHash::hash(*embedded, QCryptographicHash::Sha1);
            unreadable = unreadableSoundLine(name, embedded->left(12));
        } else {
            name = QFileInfo(path).fileName();
            const QString canonical = QFileInfo(path).canonicalFilePath();
            identity =
                "file:" +
                (canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical).toUtf8();
        }
        auto known = decodedSounds.find(identity);
        if (known == decodedSounds.end()) {
            Decoded made;
            // What the sound would take once decoded, from its header, before it is decoded.
            TSoundTrackReaderWav::Format header;
            if (embedded)
                TSoundTrackReaderWav::inspect(*embedded, &header);
            else
                TSoundTrackReaderWav::inspectFile(path, &header);
            const qint64 room = kMaxKeptSoundBytes - soundState->sourceBytes;
            TSoundTrack* track = nullptr;
            // A sound past what one track holds is refused as too long by the decode, which
            // never allocates it.
            const qint64 estimate = mixFormatBytes(header.frames, header.sampleRate);
            if (estimate <= TSoundTrack::kMaxBufferBytes && estimate > room) {
                made.tooLarge = true;
            } else if (embedded) {
                track = toMixFormat(TSoundTrackReaderWav::loadFromBuffer(*embedded, &made.problem),
                                    &made.problem);
                if (!track)
                    TSoundTrackReaderWav::inspect(*embedded, &made.format);
            } else {
                TSoundTrackReaderWav reader(path);
                TSoundTrack* decoded = reader.load();
                made.problem = reader.problem();
                made.format = reader.format();
                track = toMixFormat(decoded, &made.problem);
            }
            if (track) {
                const qint64 bytes = qint64(track->getSampleCount()) * track->getSampleSize();
                if (bytes > room) {
                    delete track;
                    track = nullptr;
                    made.tooLarge = true;
                } else {
                    soundState->sourceBytes += bytes;
                    made.track.reset(track);
                }
            }
            known = decodedSounds.emplace(identity, std::move(made)).first;
        }
        const Decoded& sound = known->second;
        if (sound.tooLarge) {
            refuseTooLarge(name);
            continue;
        }
        if (!embedded && !sound.track &&
            sound.problem == TSoundTrackReaderWav::Problem::Unreadable) {
            QFile file(path);
            unreadable = file.open(QIODevice::ReadOnly)
                             ? unreadableSoundLine(name, file.read(12))
                             : tr("%1: cannot be opened (%2)").arg(name, file.errorString());
        }
        if (!sound.track || sound.track->getSampleCount() <= 0)
            refuse(name, sound.problem, sound.format, sound.track.get());
        if (sound.track)
            soundState->loadedSounds.emplace_back(ref, sound.track);
    }
    // What the clips' processed sound will keep is counted now, so a clip too large to play
    // with the rest is named with the others.
    for (const SoundClip& clip : soundClips.clips) {
        if (clip.keyframe.path.isEmpty() || admitSoundClip(*this, clip.id))
            continue;
        refuseTooLarge(soundClipDisplayName(clip.id));
    }
    invalidateSoundTrackCache();
    if (missing.isEmpty() && refused.isEmpty())
        return;
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(
            tr("These sounds were not found and stay silent until their files are back:\n%1")
                .arg(missing.join(QLatin1Char('\n'))));
    if (!refused.isEmpty())
        parts.append(tr("These sounds cannot be played and stay silent; their clips keep them:\n%1")
                         .arg(refused.join(QLatin1Char('\n'))));
    installedUserMessages().showWarning(mainWindow ? mainWindow->dialogParent() : nullptr,
                                        tr("Sound"), parts.join(QStringLiteral("\n\n")));
}
