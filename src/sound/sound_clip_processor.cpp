#include "sound/sound_clip_processor.h"

#include "sound/sound_stretch.h"
#include "sound/sound_track.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

struct SoundClipProcessor::Job
{
    int clipId = -1;
    quint64 key = 0;
    std::shared_ptr<const TSoundTrack> source;
    SoundFx::ClipSettings settings;
    StretchKey stretchKey;
    bool stretches = false;
    std::atomic<bool> dropped{false};
    // The stretch it runs or waits for, once it has one.
    std::shared_ptr<Stretch> stretch;
};

struct SoundClipProcessor::Stretch
{
    // Held so that no other track takes the source's address while the stretch is kept.
    std::shared_ptr<const TSoundTrack> source;
    std::shared_ptr<const TSoundTrack> track;
    bool done = false;
    bool running = false;
    SoundStretch::Progress progress;
};

// A processed track as the clips that share it hold it: kept only while one of them does.
struct SoundClipProcessor::Product
{
    // The source it was made from; expired when that source went and another track may have
    // taken its address.
    std::weak_ptr<const TSoundTrack> source;
    std::weak_ptr<const TSoundTrack> track;
    bool done = false;
    // Done, and the chain left nothing (a trim past the end).
    bool empty = false;
    bool running = false;
};

namespace {

bool needsStretch(const SoundFx::ClipSettings& s)
{
    return s.pitchSemitones != 0 || s.speedPercent != 100;
}

// Whether the trim keeps the whole source, as the chain's trim reads it.
bool keepsWholeSource(const TSoundTrack& source, const SoundFx::ClipSettings& s)
{
    if (source.getSampleRate() == 0 || source.getSampleCount() <= 0)
        return true;
    const long long L =
        std::llround(double(source.getSampleCount()) * 1000.0 / source.getSampleRate());
    return s.trimStartMs <= 0 && (s.trimEndMs <= 0 || s.trimEndMs >= L);
}

} // namespace

SoundClipProcessor::SoundClipProcessor(QObject* parent) : QObject(parent)
{
    m_pool = new QThreadPool(this);
    // A few clips at once; a long clip's stretch spreads over threads of its own besides.
    m_pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

SoundClipProcessor::~SoundClipProcessor()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [id, job] : m_jobs)
            job->dropped = true;
        m_jobs.clear();
        for (auto& [key, stretch] : m_stretches)
            stretch->progress.cancel = true;
    }
    m_arrived.notify_all();
    m_pool->clear();
    m_pool->waitForDone();
}

SoundClipProcessor::StretchKey SoundClipProcessor::stretchKeyOf(const TSoundTrack* source,
                                                                const SoundFx::ClipSettings& s)
{
    return {source, s.trimStartMs, s.trimEndMs, s.pitchSemitones, s.speedPercent};
}

bool SoundClipProcessor::stretchWanted(const StretchKey& key, bool recentToo) const
{
    for (const auto& [id, job] : m_jobs)
        if (job->stretches && job->stretchKey == key)
            return true;
    if (recentToo)
        for (const auto& [id, keys] : m_recent)
            if (std::find(keys.begin(), keys.end(), key) != keys.end())
                return true;
    return false;
}

void SoundClipProcessor::pruneStretch(const StretchKey& key)
{
    const auto kept = m_stretches.find(key);
    if (kept == m_stretches.end() || stretchWanted(key, true))
        return;
    kept->second->progress.cancel = true;
    m_stretches.erase(kept);
}

void SoundClipProcessor::pruneProducts()
{
    std::erase_if(m_products, [](const auto& entry) {
        const Product& p = *entry.second;
        return !p.running && (p.source.expired() || (p.done && !p.empty && p.track.expired()));
    });
}

void SoundClipProcessor::pruneStretches()
{
    std::erase_if(m_stretches, [&](const auto& entry) {
        if (stretchWanted(entry.first, true))
            return false;
        // Nobody waits for it any more: a running one stops at its next block.
        entry.second->progress.cancel = true;
        return true;
    });
}

void SoundClipProcessor::request(int clipId, quint64 key, std::shared_ptr<const TSoundTrack> source,
                                 const SoundFx::ClipSettings& settings)
{
    auto job = std::make_shared<Job>();
    job->clipId = clipId;
    job->key = key;
    job->settings = settings;
    job->stretchKey = stretchKeyOf(source.get(), settings);
    job->stretches = needsStretch(settings) && source;
    job->source = std::move(source);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto live = m_jobs.find(clipId);
        if (live != m_jobs.end()) {
            if (live->second->key == key)
                return;
            live->second->dropped = true;
        }
        // Only the stretches the replaced job and the clip's forgotten one named may have lost
        // the last that wanted them: looking at every kept stretch at each request would cost
        // the square of the clips.
        std::vector<StretchKey> released;
        if (live != m_jobs.end() && live->second->stretches)
            released.push_back(live->second->stretchKey);
        m_jobs[clipId] = job;
        if (job->stretches) {
            std::vector<StretchKey>& recent = m_recent[clipId];
            std::erase(recent, job->stretchKey);
            recent.insert(recent.begin(), job->stretchKey);
            if (recent.size() > 2) {
                released.insert(released.end(), recent.begin() + 2, recent.end());
                recent.resize(2);
            }
        }
        for (const StretchKey& key : released)
            pruneStretch(key);
    }
    m_arrived.notify_all();
    m_pool->start([this, job] { run(job); });
}

std::shared_ptr<const TSoundTrack> SoundClipProcessor::stretchFor(const std::shared_ptr<Job>& job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (job->dropped)
            return nullptr;
        std::shared_ptr<Stretch>& kept = m_stretches[job->stretchKey];
        if (!kept) {
            kept = std::make_shared<Stretch>();
            kept->source = job->source;
        }
        const std::shared_ptr<Stretch> stretch = kept;
        job->stretch = stretch;
        if (stretch->done)
            return stretch->track;
        if (stretch->running) {
            // Another job makes the same stretch: this one waits for it on its own worker.
            m_arrived.wait_for(lock, std::chrono::milliseconds(50));
            continue;
        }
        stretch->running = true;
        stretch->progress.cancel = false;
        stretch->progress.done = 0;
        lock.unlock();
        std::shared_ptr<const TSoundTrack> track;
        try {
            track.reset(
                SoundFx::trimAndStretch(job->source.get(), job->settings, &stretch->progress));
        } catch (...) {
            track = nullptr; // as a stretch that gives nothing: the jobs waiting for it go on
        }
        lock.lock();
        stretch->running = false;
        if (stretch->progress.cancel) {
            m_arrived.notify_all();
            continue;
        }
        stretch->track = std::move(track);
        stretch->done = true;
        ++m_stretchRuns;
        m_arrived.notify_all();
        return stretch->track;
    }
}

std::shared_ptr<const TSoundTrack> SoundClipProcessor::make(const std::shared_ptr<Job>& job)
{
    if (job->stretches) {
        const std::shared_ptr<const TSoundTrack> stretched = stretchFor(job);
        if (!stretched || job->dropped)
            return nullptr;
        return SoundFx::finishChangesNothing(job->settings)
                   ? stretched
                   : std::shared_ptr<const TSoundTrack>(
                         SoundFx::finishClip(stretched.get(), job->settings));
    }
    return std::shared_ptr<const TSoundTrack>(
        SoundFx::processClip(job->source.get(), job->settings));
}

std::shared_ptr<const TSoundTrack> SoundClipProcessor::productFor(const std::shared_ptr<Job>& job,
                                                                  bool* made)
{
    *made = false;
    const ProductKey key{job->source.get(), job->settings};
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (job->dropped)
            return nullptr;
        std::shared_ptr<Product>& slot = m_products[key];
        if (!slot || (slot->source.expired() && !slot->running)) {
            slot = std::make_shared<Product>();
            slot->source = job->source;
        }
        const std::shared_ptr<Product> product = slot;
        if (product->done) {
            *made = true;
            if (product->empty)
                return nullptr;
            if (std::shared_ptr<const TSoundTrack> track = product->track.lock())
                return track;
            // Every clip let go of it: it is made again.
            product->done = false;
            *made = false;
        }
        if (product->running) {
            // Another clip's job makes the same track: this one waits for it on its own worker.
            m_arrived.wait_for(lock, std::chrono::milliseconds(50));
            continue;
        }
        product->running = true;
        lock.unlock();
        std::shared_ptr<const TSoundTrack> track;
        try {
            if (makeStarting)
                makeStarting();
            track = make(job);
        } catch (...) {
            // Out of memory (or a piece of the work that failed): the clip stays silent, as one
            // whose processing gives nothing does, and the clips waiting for the same track hear
            // that it is done instead of waiting for ever.
            track = nullptr;
        }
        lock.lock();
        product->running = false;
        // A job dropped meanwhile may have been cut short: only a track it made counts.
        if (track || !job->dropped) {
            product->done = true;
            product->empty = !track;
            product->track = track;
        }
        m_arrived.notify_all();
        if (job->dropped)
            return nullptr;
        *made = true;
        return track;
    }
}

std::function<void()> SoundClipProcessor::makeStarting;

void SoundClipProcessor::run(const std::shared_ptr<Job>& job)
{
    if (job->dropped)
        return;
    std::shared_ptr<const TSoundTrack> out;
    if (!job->stretches && job->source && SoundFx::finishChangesNothing(job->settings) &&
        keepsWholeSource(*job->source, job->settings)) {
        // Nothing to do: the source itself, never changed, is the clip's sound (a copy of a
        // song would cost tens of MB).
        out = job->source;
    } else {
        bool made = false;
        out = productFor(job, &made);
        if (!made)
            return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (job->dropped)
            return;
        const auto live = m_jobs.find(job->clipId);
        if (live != m_jobs.end() && live->second == job)
            m_jobs.erase(live);
        m_results.push_back({job->clipId, job->key, std::move(out)});
    }
    m_arrived.notify_all();
    QMetaObject::invokeMethod(
        this, [this] { emit resultsReady(); }, Qt::QueuedConnection);
}

quint64 SoundClipProcessor::pendingKey(int clipId) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto live = m_jobs.find(clipId);
    return live == m_jobs.end() ? 0 : live->second->key;
}

bool SoundClipProcessor::anyPending() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_jobs.empty();
}

double SoundClipProcessor::progress() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_jobs.empty())
        return 1.0;
    double sum = 0.0;
    for (const auto& [id, job] : m_jobs) {
        // A job without a stretch is quick next to one with: it counts as under way.
        if (!job->stretches)
            sum += 0.5;
        else if (job->stretch)
            sum += 0.95 * job->stretch->progress.done / 1000.0;
    }
    return sum / double(m_jobs.size());
}

std::vector<SoundClipProcessor::Result> SoundClipProcessor::takeResults()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Result> out;
    out.swap(m_results);
    return out;
}

void SoundClipProcessor::waitForResult(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_arrived.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)),
                       [&] { return !m_results.empty() || m_jobs.empty(); });
}

void SoundClipProcessor::dropAll()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [id, job] : m_jobs)
            job->dropped = true;
        m_jobs.clear();
        m_results.clear();
        m_recent.clear();
        pruneStretches();
        pruneProducts();
    }
    m_arrived.notify_all();
}

void SoundClipProcessor::keepStretchesOf(const std::vector<const TSoundTrack*>& keep)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [id, keys] : m_recent)
        std::erase_if(keys, [&](const StretchKey& k) {
            return std::find(keep.begin(), keep.end(), k.source) == keep.end();
        });
    std::erase_if(m_recent, [](const auto& entry) { return entry.second.empty(); });
    pruneStretches();
    pruneProducts();
}

int SoundClipProcessor::stretchRuns() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stretchRuns;
}
