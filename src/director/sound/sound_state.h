#pragma once

#include "sound/sound_fx.h"
#include "sound/sound_track_reader.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class ClockTimer;
class QMediaPlayer;
class SoundClipProcessor;
class TSoundTrack;

// What the Director keeps of the scene's sound between calls: the decoded sources of the clips,
// each clip's processed sound, the state of the mixed timeline track and of the clip preview. All
// of it lives on the GUI thread.
struct DirectorSoundState
{
    DirectorSoundState();
    ~DirectorSoundState();
    DirectorSoundState(const DirectorSoundState&) = delete;
    DirectorSoundState& operator=(const DirectorSoundState&) = delete;

    // Decoded sources in the mix format, by the clip reference exactly as stored, in the order
    // they were loaded. A source stays until the next project is opened.
    // Shared with the worker that processes clips, so a source it reads outlives a new project.
    // References to the same sound share one track.
    std::vector<std::pair<QString, std::shared_ptr<TSoundTrack>>> loadedSounds;
    const TSoundTrack* find(const QString& ref) const;
    std::shared_ptr<const TSoundTrack> findShared(const QString& ref) const;
    // The bytes the distinct tracks of loadedSounds hold.
    qint64 sourceBytes = 0;
    // File references whose file was not there when the project was opened: looked for again
    // before the scene's sound is next made, so a file put back plays.
    std::vector<QString> missingSources;

    // What the clips' processed sound keeps, counted against kMaxKeptSoundBytes with the sources
    // before it is made: each piece (a stretch, a processed track) once however many clips
    // share it. A clip whose pieces would pass the bound is refused for the settings it has:
    // it plays nothing and says so, and keeps its settings and its sound.
    struct Piece
    {
        bool stretch = false;
        const TSoundTrack* source = nullptr;
        SoundFx::ClipSettings settings;
        auto operator<=>(const Piece&) const = default;
    };
    struct Kept
    {
        int clips = 0;
        qint64 bytes = 0;
    };
    std::map<Piece, Kept> keptPieces;
    qint64 pieceBytes = 0;
    struct Admitted
    {
        quint64 key = 0;
        std::vector<Piece> pieces;
    };
    std::map<int, Admitted> admitted;
    // Clips refused, with the waveform key they were refused for.
    std::map<int, quint64> refusedClips;
    // Forgets every clip's count (when the sources go).
    void clearAdmissions();

    // A clip's processed sound (its effects, neither its volume nor its place on the timeline),
    // with the waveform key it was made for. The mix and the waveform views share it, so an
    // edit that changes no processed sound (a move, a volume) processes nothing again. It is
    // made on a worker: until the current one arrives the views and the mix use a stand-in.
    struct Processed
    {
        // The last one that arrived, for `key`; `made` even when the chain left nothing.
        std::shared_ptr<const TSoundTrack> track;
        quint64 key = 0;
        bool made = false;
        // The source, trim, pitch and speed `track` was made with: while only the effects after
        // the stretch differ, it stands in for the current one.
        QString path;
        int trimStartMs = 0, trimEndMs = 0, pitchSemitones = 0, speedPercent = 100;
        // Otherwise the unstretched trimmed source stands in, kept for the source and trim it
        // was cut from.
        std::shared_ptr<const TSoundTrack> standIn;
        const TSoundTrack* standInSource = nullptr;
        int standInTrimStartMs = -1, standInTrimEndMs = -1;
    };
    std::map<int, Processed> processed;
    // The worker; its results come back to the GUI thread (sound/sound_processing.cpp).
    std::unique_ptr<SoundClipProcessor> processor;
    // The edited clip's sound arrived while the panel could not be refreshed (a button held,
    // playback): it is refreshed once it can be.
    bool propertiesOwed = false;
    std::unique_ptr<ClockTimer> propertiesRetry;

    // The mixed track: stale until built, and again when the clips, the timeline's length or
    // the frame rate change. `built` is the track the last build made: a track put in place
    // some other way (a test's) is kept as it is.
    bool trackDirty = true;
    int trackFrameCount = -1;
    int trackFps = -1;
    const TSoundTrack* built = nullptr;

    // Files written for players that need a path, by asset key: the file and its length.
    // Forgotten when the key's bytes change and when a project is opened.
    std::map<QString, std::pair<QString, qint64>> mediaFiles;

    // The clip preview: started on the output device, not yet seen to end.
    bool previewPlaying = false;
    // A sound started while the scene played ended the run: what it started is not the run's
    // to stop at its end.
    bool runGaveWay = false;
    int previewLengthMs = 0;

    // Playback has said once that no sound output could be opened: it plays on without sound
    // and without saying it again.
    bool noOutputReported = false;
    // Playback has said once that the sound output failed or stood still during a run.
    bool outputLostReported = false;
    // The last build had clips to mix but a timeline too long for one track (past 2^31 bytes,
    // about 1 hour 40 minutes): playback and export go without sound and say so.
    bool mixTooLong = false;
    bool mixTooLongReported = false;
};

// Tells the user once in a session that the timeline is too long for its sound to be mixed.
void reportSoundTooLongToMix(Director& d);

// Tells the user that there is no sound output to play through.
void reportNoSoundOutput(Director& d);

// Whether the scene's own sound (its mixed track, the strip's clips, the stop-motion panel's
// sound under its frames) belongs to what the timeline shows: not while a clip is edited or a
// character part is on the stage, where the timeline is the clip's and shows no sound.
bool sceneSoundHeard(const Director& d);

// Tells the user, with the player's reason, when a sound the media player was given cannot be
// played.
void watchSoundPlayer(Director& d, QMediaPlayer* player);

// Tells the user that the sound output failed or stopped responding while the scene played.
void reportSoundOutputLost(Director& d);

// Loads the sources of `missingSources` whose files are back, and makes the mix stale when one
// came. Each is tried once when it is there: a file that came back unreadable stays silent.
void loadReturnedSoundSources(Director& d);

// The legacy rewriting of a sound reference: "qrc" and then "CUSTOM" dropped from its front.
QString stripLegacySoundPrefix(QString ref);

// The file in the cache folder that holds embedded sound bytes for a player that needs a path.
// It is named after the SHA-1 of the bytes, so two projects whose keys match but whose bytes
// differ never share a file; written once, then reused. Empty when it cannot be written, with
// the reason in `error`.
QString embeddedSoundCacheFile(const QByteArray& bytes, QString* error = nullptr);
// Removes the files embeddedSoundCacheFile wrote under `cacheFolder` (an earlier run's, at
// start-up): each is written again when a player next needs it.
void removeEmbeddedSoundCacheFiles(const QString& cacheFolder);

// The reference's sound in the mix format, as Director::loadSoundFromRef gives it (owned by the
// caller), or null; `problem` then says why, when the reader or the conversion knows.
TSoundTrack* decodeSoundRef(const Director& director, const QString& ref,
                            TSoundTrackReaderWav::Problem* problem);

// Why the reader refuses a sound that is there, for the person who chose it ("its sound is
// encoded as IMA ADPCM"): empty for the refusals that have messages of their own (a damaged
// header, a sample rate out of range, no sound) and for a file that is no WAV at all.
QString soundReadRefusalReason(TSoundTrackReaderWav::Problem problem,
                               const TSoundTrackReaderWav::Format& format);
