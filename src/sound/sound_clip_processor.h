#pragma once

#include "sound/sound_fx.h"

#include <QObject>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QThreadPool;
class TSoundTrack;

// Makes the processed sound of clips (SoundFx's chain) on worker threads, so no edit waits for
// it. The costly half, trim, pitch and speed, is kept per source and those four settings: an edit
// of tone, delay, reverb, pan or fades finishes the kept stretch again and stretches nothing.
//
// Clips of one source with the same settings share one processed track: it is made once and
// handed to each of them, and made again only after every clip has let go of it.
//
// Lives on the GUI thread: requests, results and the signal are all taken there. A job that a
// newer request of its clip replaces is dropped, and its stretch is given up unless a live job
// waits for the same one.
class SoundClipProcessor : public QObject
{
    Q_OBJECT
public:
    explicit SoundClipProcessor(QObject* parent = nullptr);
    // Gives up every job and waits for the workers to stop.
    ~SoundClipProcessor() override;

    // Asks for the processed sound of clip `clipId` with the settings named by `key`. Nothing
    // happens when that same key is already on its way; an older job of the clip is replaced.
    void request(int clipId, quint64 key, std::shared_ptr<const TSoundTrack> source,
                 const SoundFx::ClipSettings& settings);
    // Whether the clip has a job under way, and with which key (0: none).
    quint64 pendingKey(int clipId) const;
    bool anyPending() const;
    // How far the live jobs are, 0 to 1 (1 with none).
    double progress() const;
    // Called on the worker as a clip's sound is about to be made, when set: tests make the
    // making fail there.
    static std::function<void()> makeStarting;

    struct Result
    {
        int clipId = -1;
        quint64 key = 0;
        // Null when the chain leaves nothing (a trim past the end).
        std::shared_ptr<const TSoundTrack> track;
    };
    // The results that arrived since the last call, oldest first.
    std::vector<Result> takeResults();
    // Waits up to `ms` for a result to arrive (for loops that wait with progress shown).
    void waitForResult(int ms);

    // Drops every job, result and kept stretch at once, without waiting for the workers.
    void dropAll();
    // Forgets the kept stretches of sources other than those in `keep` (by source track).
    void keepStretchesOf(const std::vector<const TSoundTrack*>& keep);

    // How many stretches ran to their end: each one the engine worked through.
    int stretchRuns() const;

signals:
    // Results are waiting in takeResults.
    void resultsReady();

private:
    struct StretchKey
    {
        const TSoundTrack* source = nullptr;
        int trimStartMs = 0;
        int trimEndMs = 0;
        int pitchSemitones = 0;
        int speedPercent = 100;
        auto operator<=>(const StretchKey&) const = default;
    };
    struct ProductKey
    {
        const TSoundTrack* source = nullptr;
        SoundFx::ClipSettings settings;
        auto operator<=>(const ProductKey&) const = default;
    };
    struct Job;
    struct Stretch;
    struct Product;

    static StretchKey stretchKeyOf(const TSoundTrack* source, const SoundFx::ClipSettings& s);
    void run(const std::shared_ptr<Job>& job);
    std::shared_ptr<const TSoundTrack> stretchFor(const std::shared_ptr<Job>& job);
    // The job's processed track, made here or by another job of the same source and settings;
    // false in `made` when the job was dropped first.
    std::shared_ptr<const TSoundTrack> productFor(const std::shared_ptr<Job>& job, bool* made);
    std::shared_ptr<const TSoundTrack> make(const std::shared_ptr<Job>& job);
    // With m_mutex held: whether a live job or a clip's recent stretches name the key.
    bool stretchWanted(const StretchKey& key, bool recentToo) const;
    void pruneStretches();
    // With m_mutex held: gives up the stretch of `key` when nothing wants it any more.
    void pruneStretch(const StretchKey& key);
    // With m_mutex held: forgets the processed tracks no clip holds any more.
    void pruneProducts();

    QThreadPool* m_pool = nullptr;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;          // a result came, a stretch ended or a job went
    std::map<int, std::shared_ptr<Job>> m_jobs; // the live job of each clip
    std::map<StretchKey, std::shared_ptr<Stretch>> m_stretches;
    std::map<ProductKey, std::shared_ptr<Product>> m_products;
    // The stretches each clip used last and the one before (so an undo of a pitch change finds
    // its stretch still there); the keep holds no others.
    std::map<int, std::vector<StretchKey>> m_recent;
    std::vector<Result> m_results;
    int m_stretchRuns = 0;
};
