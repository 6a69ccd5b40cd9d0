// The set-up caches of the mesh solvers: re-keying when full, one build per key across threads,
// rebuilds of set-ups that do not fit, the byte budget of idle set-ups, and the set-up key.
#include "skin/skin_mesh_services.h"
#include "skin/skin_rigidity.h"
#include "skin/skin_setup_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A set-up that only remembers what it was built for and claims a given size.
struct CacheProbeSetup
{
    std::size_t vertexCount = 0;
    std::size_t claimedBytes = 0;
    int buildNumber = 0;

    bool fits(std::size_t n) const { return vertexCount == n; }
    std::size_t byteSize() const { return claimedBytes; }
};

using ProbeCache = SkinSetupCache<CacheProbeSetup>;

SkinSetupCachePolicy flexiLikePolicy(std::size_t budget = std::size_t(1) << 30)
{
    return {16, false, budget};
}

SkinSetupCachePolicy plasticLikePolicy(std::size_t budget = std::size_t(1) << 30)
{
    return {std::numeric_limits<std::size_t>::max(), true, budget};
}

// Acquires and releases at once; returns the build number the lease saw.
int touchKey(ProbeCache& cache, std::uint64_t key, std::size_t vertices = 3, std::size_t bytes = 10)
{
    static std::atomic<int> counter{0};
    ProbeCache::Lease lease = cache.acquire(key, vertices, [&](CacheProbeSetup& s) {
        s.vertexCount = vertices;
        s.claimedBytes = bytes;
        s.buildNumber = ++counter;
    });
    return lease.setup().buildNumber;
}

// Holds leases, one thread per key as concurrent solves would, until told to let go (an entry
// held by the testing thread itself must not be tried again from that thread, and a thread
// holding an entry never asks the cache for another).
class LeaseHolder
{
public:
    LeaseHolder(ProbeCache& cache, const std::vector<std::uint64_t>& keys)
    {
        for (std::uint64_t key : keys)
            m_threads.emplace_back([this, &cache, key] {
                ProbeCache::Lease lease = cache.acquire(key, 3, [](CacheProbeSetup& s) {
                    s.vertexCount = 3;
                    s.claimedBytes = 10;
                });
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_holding;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_release; });
            });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_holding == keys.size(); });
    }
    ~LeaseHolder()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_release = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_holding = 0;
    bool m_release = false;
    std::vector<std::thread> m_threads;
};

} // namespace

TEST(SkinSetupCache, SeventeenthKeyReplacesTheLeastRecentlyUsed)
{
    for (const SkinSetupCachePolicy& policy : {flexiLikePolicy(), plasticLikePolicy()}) {
        ProbeCache cache(policy);
        for (std::uint64_t k = 0; k < 16; ++k)
            touchKey(cache, 100 + k);
        touchKey(cache, 100); // the first key is used again: the second is now the oldest
        touchKey(cache, 200);
        EXPECT_EQ(cache.entryCount(), 16u);
        EXPECT_TRUE(cache.holdsKey(100));
        EXPECT_FALSE(cache.holdsKey(101));
        EXPECT_TRUE(cache.holdsKey(200));
        for (std::uint64_t k = 2; k < 16; ++k)
            EXPECT_TRUE(cache.holdsKey(100 + k)) << k;
        EXPECT_EQ(cache.builds(), 17u);
    }
}

TEST(SkinSetupCache, AFoundKeyIsNotBuiltAgainUnlessItsSetUpDoesNotFit)
{
    ProbeCache cache(flexiLikePolicy());
    const int first = touchKey(cache, 7, 3);
    EXPECT_EQ(touchKey(cache, 7, 3), first);
    EXPECT_EQ(cache.builds(), 1u);
    const int rebuilt = touchKey(cache, 7, 4); // same key, another vertex count
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(cache.builds(), 2u);
    EXPECT_EQ(cache.entryCount(), 1u);
}

TEST(SkinSetupCache, AllEntriesInUseGrowTheListAndOnlyTheFirstSixteenAreReKeyedWhenFlexi)
{
    struct Case
    {
        std::string name;
        SkinSetupCachePolicy policy;
        bool grownEntryReKeyed;
    };
    for (const Case& c : {Case{"flexi", flexiLikePolicy(), false},
                          Case{"every entry considered", plasticLikePolicy(), true}}) {
        ProbeCache cache(c.policy);
        std::vector<std::uint64_t> keys;
        for (std::uint64_t k = 0; k < 16; ++k)
            keys.push_back(k);
        {
            LeaseHolder holder(cache, keys);
            touchKey(cache, 16); // nothing can be re-keyed: a 17th entry
            EXPECT_EQ(cache.entryCount(), 17u) << c.name;
        }
        // Key 16's entry is now the least recently used of all but the 16 that follow.
        for (std::uint64_t k = 0; k < 16; ++k)
            touchKey(cache, k);
        touchKey(cache, 1000);
        EXPECT_EQ(cache.entryCount(), 17u) << c.name;
        EXPECT_EQ(cache.holdsKey(16), !c.grownEntryReKeyed) << c.name;
    }
}

TEST(SkinSetupCache, TwoThreadsOnOneKeyBuildOnce)
{
    ProbeCache cache(flexiLikePolicy());
    std::atomic<int> builds{0};
    std::atomic<bool> go{false};
    std::vector<int> seen(2, -1);
    auto solve = [&](int slot) {
        while (!go.load())
            std::this_thread::yield();
        ProbeCache::Lease lease = cache.acquire(42, 5, [&](CacheProbeSetup& s) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            s.vertexCount = 5;
            s.buildNumber = ++builds;
        });
        seen[std::size_t(slot)] = lease.setup().buildNumber;
    };
    std::thread a(solve, 0), b(solve, 1);
    go = true;
    a.join();
    b.join();
    EXPECT_EQ(builds.load(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(cache.entryCount(), 1u);
}

TEST(SkinSetupCache, CachesSharingATallyStayWithinOneBudgetTogether)
{
    // 100 bytes for two caches of set-ups of 40: what one holds leaves less room to the other.
    std::atomic<std::size_t> tally{0};
    ProbeCache plastic(
        SkinSetupCachePolicy{std::numeric_limits<std::size_t>::max(), true, 100, &tally});
    ProbeCache flexi(SkinSetupCachePolicy{16, false, 100, &tally});
    touchKey(plastic, 1, 3, 40);
    touchKey(plastic, 2, 3, 40);
    touchKey(flexi, 1, 3, 40);
    EXPECT_EQ(tally.load(), 120u); // over, but the flexi cache has nothing idle of its own
    touchKey(plastic, 3, 3, 40);
    // 160 together: the plastic cache lets its two oldest go, not only one.
    EXPECT_EQ(plastic.heldBytes(), 40u);
    EXPECT_EQ(flexi.heldBytes(), 40u);
    EXPECT_EQ(tally.load(), 80u);
    EXPECT_TRUE(plastic.holdsKey(3));
    EXPECT_FALSE(plastic.holdsKey(1));
    EXPECT_FALSE(plastic.holdsKey(2));
    // Clearing gives its bytes back to the tally.
    plastic.clearForTests();
    EXPECT_EQ(tally.load(), 40u);
}

TEST(SkinSetupCache, IdleSetUpsStayWithinTheByteBudget)
{
    // 1,000 bytes for set-ups of 400: the third idle one pushes out the oldest.
    ProbeCache cache(flexiLikePolicy(1000));
    touchKey(cache, 1, 3, 400);
    touchKey(cache, 2, 3, 400);
    EXPECT_EQ(cache.heldBytes(), 800u);
    touchKey(cache, 3, 3, 400);
    EXPECT_EQ(cache.heldBytes(), 800u);
    EXPECT_FALSE(cache.holdsKey(1));
    EXPECT_TRUE(cache.holdsKey(2));
    EXPECT_TRUE(cache.holdsKey(3));

    // Key 2 used again is the newest; key 3 goes next.
    touchKey(cache, 2, 3, 400);
    touchKey(cache, 4, 3, 400);
    EXPECT_TRUE(cache.holdsKey(2));
    EXPECT_FALSE(cache.holdsKey(3));
    EXPECT_LE(cache.heldBytes(), 1000u);

    // A set-up in use is never released, however old: the others go instead.
    {
        LeaseHolder holder(cache, {2});
        touchKey(cache, 5, 3, 400);
        touchKey(cache, 6, 3, 400);
        EXPECT_TRUE(cache.holdsKey(2));
        EXPECT_TRUE(cache.holdsKey(6));
        EXPECT_FALSE(cache.holdsKey(4));
        EXPECT_FALSE(cache.holdsKey(5));
    }
    // A released key is built again when asked for.
    const std::uint64_t before = cache.builds();
    touchKey(cache, 4, 3, 400);
    EXPECT_EQ(cache.builds(), before + 1);
}

TEST(SkinSetupCache, ABuildThatThrowsLeavesNothingHalfBuilt)
{
    ProbeCache cache(flexiLikePolicy());
    EXPECT_THROW(cache.acquire(9, 3,
                               [](CacheProbeSetup& s) {
                                   s.vertexCount = 3; // looks complete, then fails
                                   throw std::runtime_error("out of memory");
                               }),
                 std::runtime_error);
    // The entry's lock was released by the unwinding, and the key builds again.
    const std::uint64_t before = cache.builds();
    touchKey(cache, 9, 3);
    EXPECT_EQ(cache.builds(), before + 1);
}

TEST(SkinSetupKey, CoversEveryVertexAndIndexAndTheStamp)
{
    SkinMesh base;
    skinMakeGridMesh(0, 0, 100, 100, 10, 10, nullptr, nullptr, base);
    ASSERT_EQ(base.vertices.size(), 121u); // vertices sampled every fifth
    const std::vector<SkinBonePose> poses;

    struct Case
    {
        std::string name;
        void (*change)(SkinMesh&);
        bool plasticReads; // the plastic set-up is built from triangles, not edges
    };
    const std::vector<Case> cases{
        {"unsampled vertex", [](SkinMesh& m) { m.vertices[1].ry() += 3.0; }, true},
        {"unsampled edge index", [](SkinMesh& m) { std::swap(m.edges[1], m.edges[3]); }, false},
        {"unsampled triangle index", [](SkinMesh& m) { std::swap(m.triangles[1], m.triangles[2]); },
         true},
        {"stamp", [](SkinMesh& m) { m.stamp = 5; }, true},
    };
    for (SkinSetupKind kind : {SkinSetupKind::Flexi, SkinSetupKind::Plastic}) {
        const std::uint64_t key = skinSetupKey(kind, 3, poses, false, false, nullptr, base);
        EXPECT_EQ(skinSetupKey(kind, 3, poses, false, false, nullptr, base), key);
        for (const Case& c : cases) {
            if (kind == SkinSetupKind::Plastic && !c.plasticReads)
                continue;
            SkinMesh changed = base;
            c.change(changed);
            EXPECT_NE(skinSetupKey(kind, 3, poses, false, false, nullptr, changed), key)
                << c.name << (kind == SkinSetupKind::Flexi ? " flexi" : " plastic");
        }
    }
}

// The solvers read no map, an empty one, an unpainted one and one of the wrong size alike, so all
// of them key the one set-up; only paint keys another.
TEST(SkinSetupKey, AMapWithNothingPaintedKeysAsNoMap)
{
    SkinMesh mesh;
    skinMakeGridMesh(0, 0, 100, 100, 4, 4, nullptr, nullptr, mesh);
    const std::vector<SkinBonePose> poses;
    std::vector<std::uint8_t> painted(kSkinRigidityCellCount, 0);
    painted[700] = 255;
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> unpainted{
        {"empty", {}},
        {"all zero", std::vector<std::uint8_t>(kSkinRigidityCellCount, 0)},
        {"wrong size", std::vector<std::uint8_t>(kSkinRigidityCellCount - 1, 255)},
    };
    for (SkinSetupKind kind : {SkinSetupKind::Flexi, SkinSetupKind::Plastic}) {
        const char* name = kind == SkinSetupKind::Flexi ? " flexi" : " plastic";
        const std::uint64_t none = skinSetupKey(kind, 3, poses, false, false, nullptr, mesh);
        for (const auto& [what, map] : unpainted)
            EXPECT_EQ(skinSetupKey(kind, 3, poses, false, false, &map, mesh), none) << what << name;
        EXPECT_NE(skinSetupKey(kind, 3, poses, false, false, &painted, mesh), none) << name;
    }
}
