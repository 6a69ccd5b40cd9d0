#pragma once

#include "skin/skin_pose.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

// The process-wide caches of solver set-ups. A set-up depends only on the rest mesh, the rest
// bones, the flips and the painted rigidity; the live pose changes every frame while the set-up
// stays. Each solver kind owns one cache, shared by every thread that solves.
//
// A Setup type provides:
//   bool fits(std::size_t meshVertexCount) const;  // false: rebuild in place (an empty set-up,
//                                                  // as left by a build that threw, never fits)
//   std::size_t byteSize() const;                  // memory held, for the byte budget
// and is reset to empty by assigning Setup{}.

struct SkinSetupCachePolicy
{
    // Entries considered for re-keying once the list is full (the first N of the list).
    std::size_t consideredWhenFull = std::numeric_limits<std::size_t>::max();
    // Whether an entry's last use is stamped before its set-up is built (else after).
    bool stampBeforeBuild = false;
    // Idle set-ups beyond this many bytes are released, least recently used first; the entries
    // stay in the list, unkeyed, so that a cache of large envelopes cannot grow without bound.
    std::size_t byteBudget = std::size_t(256) << 20;
    // A tally several caches share, so that one budget bounds them together; null for a tally
    // of this cache's own.
    std::atomic<std::size_t>* sharedBytes = nullptr;
};

// The tally the solvers' caches share: each may use what the other leaves of one budget, since
// a scene mostly solves with one kind.
std::atomic<std::size_t>& skinSolverSetupBytes();
constexpr std::size_t kSkinSolverSetupBudget = std::size_t(512) << 20;

template <class Setup> struct SkinSetupCacheEntry
{
    std::mutex lock;
    std::uint64_t key = 0;
    bool valid = false;
    std::uint64_t lastUse = 0;
    std::atomic<std::size_t> bytes{0};
    Setup setup;
};

template <class Setup> class SkinSetupCache
{
public:
    using Entry = SkinSetupCacheEntry<Setup>;

    // An entry held for one solve; its lock is released when the lease ends, also by unwinding.
    // A lease whose solve built a set-up then trims the idle set-ups to the byte budget, so that
    // what stays idle after a solve never exceeds it (only set-ups in use may). A thread holding
    // a lease asks the cache for nothing else until it ends: the list lock always comes first.
    class Lease
    {
    public:
        Lease(Entry* entry, std::unique_lock<std::mutex> lock, SkinSetupCache* cache, bool trim)
            : m_entry(entry), m_lock(std::move(lock)), m_cache(cache), m_trim(trim)
        {}
        Lease(Lease&& other) noexcept
            : m_entry(other.m_entry), m_lock(std::move(other.m_lock)), m_cache(other.m_cache),
              m_trim(other.m_trim)
        {
            other.m_trim = false;
        }
        Lease& operator=(Lease&&) = delete;
        ~Lease()
        {
            if (!m_lock.owns_lock())
                return;
            // The solve may have grown the set-up (its stored solution).
            m_cache->setBytes(*m_entry, m_entry->setup.byteSize());
            m_lock.unlock();
            if (m_trim) {
                // The entry lock is released first: the list lock is never taken while holding
                // an entry.
                std::lock_guard<std::mutex> list(m_cache->m_listLock);
                m_cache->releaseOverBudget(m_entry);
            }
        }
        Setup& setup() const { return m_entry->setup; }
        Entry& entry() const { return *m_entry; }

    private:
        Entry* m_entry;
        std::unique_lock<std::mutex> m_lock;
        SkinSetupCache* m_cache;
        bool m_trim;
    };

    static constexpr std::size_t kNormalSize = 16;

    explicit SkinSetupCache(SkinSetupCachePolicy policy)
        : m_policy(policy), m_bytes(policy.sharedBytes ? policy.sharedBytes : &m_ownBytes)
    {}

    // The entry for the key with a set-up that fits the mesh, building one with build(Setup&)
    // when needed; the entry stays locked until the lease ends.
    template <class Build> Lease acquire(std::uint64_t key, std::size_t vertexCount, Build&& build)
    {
        std::unique_lock<std::mutex> list(m_listLock);
        for (const std::unique_ptr<Entry>& e : m_entries) {
            if (!e->valid || e->key != key)
                continue;
            std::unique_lock<std::mutex> held(e->lock);
            list.unlock();
            e->lastUse = m_useCounter.fetch_add(1);
            if (e->setup.fits(vertexCount))
                return Lease(e.get(), std::move(held), this, false);
            buildInto(*e, build);
            return Lease(e.get(), std::move(held), this, true);
        }
        Entry* chosen = nullptr;
        std::unique_lock<std::mutex> held;
        if (m_entries.size() < kNormalSize) {
            chosen = appendLocked(held);
        } else {
            const std::size_t considered = std::min(m_policy.consideredWhenFull, m_entries.size());
            std::unique_lock<std::mutex> candidate;
            for (std::size_t i = 0; i < considered; ++i) {
                Entry* e = m_entries[i].get();
                std::unique_lock<std::mutex> tried(e->lock, std::try_to_lock);
                if (!tried.owns_lock())
                    continue;
                if (!chosen || e->lastUse < chosen->lastUse) {
                    chosen = e;
                    candidate = std::move(tried); // the previous candidate unlocks here
                }
            }
            if (chosen)
                held = std::move(candidate);
            else
                chosen = appendLocked(held);
        }
        chosen->setup = Setup{};
        setBytes(*chosen, 0);
        chosen->valid = true;
        chosen->key = key;
        releaseOverBudget(chosen);
        list.unlock();
        if (m_policy.stampBeforeBuild)
            chosen->lastUse = m_useCounter.fetch_add(1);
        buildInto(*chosen, build);
        if (!m_policy.stampBeforeBuild)
            chosen->lastUse = m_useCounter.fetch_add(1);
        return Lease(chosen, std::move(held), this, true);
    }

    // Set-ups built since the cache was made (for tests and diagnostics).
    std::uint64_t builds() const { return m_builds.load(); }
    std::size_t entryCount()
    {
        std::lock_guard<std::mutex> list(m_listLock);
        return m_entries.size();
    }
    // Bytes held by set-ups, as measured after their builds and when their solves ended.
    std::size_t heldBytes()
    {
        std::lock_guard<std::mutex> list(m_listLock);
        std::size_t total = 0;
        for (const std::unique_ptr<Entry>& e : m_entries)
            total += e->bytes;
        return total;
    }
    // Whether an entry currently carries the key (for tests and diagnostics).
    bool holdsKey(std::uint64_t key)
    {
        std::lock_guard<std::mutex> list(m_listLock);
        for (const std::unique_ptr<Entry>& e : m_entries)
            if (e->valid && e->key == key)
                return true;
        return false;
    }
    // Drops every entry; only while no solve runs (tests start from an empty cache).
    void clearForTests()
    {
        std::lock_guard<std::mutex> list(m_listLock);
        for (const std::unique_ptr<Entry>& e : m_entries)
            setBytes(*e, 0);
        m_entries.clear();
    }

private:
    // Builds in a held entry. A build that throws leaves an empty set-up, which fits no mesh, so
    // the next solve of the key builds again instead of using half a set-up.
    template <class Build> void buildInto(Entry& e, Build& build)
    {
        e.setup = Setup{};
        setBytes(e, 0);
        m_builds.fetch_add(1);
        try {
            build(e.setup);
        } catch (...) {
            e.setup = Setup{};
            throw;
        }
        setBytes(e, e.setup.byteSize());
    }

    // Entries' sizes change only here, so that the tally stays their sum.
    void setBytes(Entry& e, std::size_t bytes)
    {
        const std::size_t old = e.bytes.exchange(bytes);
        m_bytes->fetch_add(bytes - old); // wraps round correctly when the entry shrank
    }

    Entry* appendLocked(std::unique_lock<std::mutex>& held)
    {
        m_entries.push_back(std::make_unique<Entry>());
        Entry* e = m_entries.back().get();
        held = std::unique_lock<std::mutex>(e->lock);
        return e;
    }

    // Called with the list locked: frees idle set-ups, least recently used first, while the
    // total is over the budget. Entries in use are only tried, never waited for.
    void releaseOverBudget(const Entry* keep)
    {
        while (m_bytes->load() > m_policy.byteBudget) {
            Entry* oldest = nullptr;
            std::unique_lock<std::mutex> oldestLock;
            for (const std::unique_ptr<Entry>& e : m_entries) {
                if (e.get() == keep || !e->valid || e->bytes == 0)
                    continue;
                std::unique_lock<std::mutex> tried(e->lock, std::try_to_lock);
                if (!tried.owns_lock())
                    continue;
                if (!oldest || e->lastUse < oldest->lastUse) {
                    oldest = e.get();
                    oldestLock = std::move(tried);
                }
            }
            if (!oldest)
                return;
            oldest->setup = Setup{};
            setBytes(*oldest, 0);
            oldest->valid = false;
        }
    }

    SkinSetupCachePolicy m_policy;
    std::mutex m_listLock;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::atomic<std::uint64_t> m_useCounter{0};
    std::atomic<std::uint64_t> m_builds{0};
    std::atomic<std::size_t> m_ownBytes{0};
    std::atomic<std::size_t>* m_bytes;
};

// The set-up key of a mesh: the caller's solve key, the rest binding with its flips, the
// painted rigidity (0 when none is painted), the mesh's counts and bounds, and sampled vertices and
// indices. Sampling alone lets two meshes that differ only between the samples share a set-up, and
// the second then bends with the first one's weights, so the key also covers the mesh's stamp and
// every vertex and index. The plastic key counts triangles, the flexi key edges (and, since the
// flexi set-up weighs vertices by their triangles' areas, takes in every triangle too).
enum class SkinSetupKind { Flexi, Plastic };
std::uint64_t skinSetupKey(SkinSetupKind kind, std::uint64_t solveKey,
                           const std::vector<SkinBonePose>& poses, bool flipH, bool flipV,
                           const std::vector<std::uint8_t>* rigidity, const SkinMesh& mesh);
