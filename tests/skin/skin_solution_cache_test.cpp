// The solution cache of skinned meshes: which lookups hit, one entry per owner, the least
// recently used of 32 replaced first, and what is never stored.
#include "skin/skin_mesh_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Owner keys of this file, far from any other test's.
std::uint64_t solutionTestKey(std::uint64_t n)
{
    return 0x5C00000000ULL + n;
}

SkinMesh solutionTestMesh(int vertices, std::uint64_t stamp = 0)
{
    SkinMesh mesh;
    for (int i = 0; i < vertices; ++i)
        mesh.vertices.push_back(QPointF(i, 0.0));
    mesh.stamp = stamp;
    return mesh;
}

std::vector<QPointF> solutionOf(int vertices, double y)
{
    std::vector<QPointF> out;
    for (int i = 0; i < vertices; ++i)
        out.push_back(QPointF(i, y));
    return out;
}

} // namespace

TEST(SkinSolutionCache, ALookupHitsOnlyWithEveryKeyAndTheStoredVertexCount)
{
    const SkinMesh mesh = solutionTestMesh(3, 77);
    const SkinMesh other = solutionTestMesh(3, 77);
    const std::uint64_t key = solutionTestKey(1);
    skinRememberMeshSolution(key, 11, 22, true, false, &mesh, 77, solutionOf(3, 5.0));

    EXPECT_TRUE(skinHasMeshSolution(key, 11, 22, true, false, &mesh, 77, 3));
    struct Miss
    {
        const char* what;
        std::uint64_t key, signature, rigidity;
        bool flipH, flipV;
        const SkinMesh* mesh;
        std::uint64_t stamp;
        std::size_t count;
    };
    for (const Miss& m : {
             Miss{"another vertex count", key, 11, 22, true, false, &mesh, 77, 4},
             Miss{"no vertices", key, 11, 22, true, false, &mesh, 77, 0},
             Miss{"another owner", solutionTestKey(2), 11, 22, true, false, &mesh, 77, 3},
             Miss{"another pose", key, 12, 22, true, false, &mesh, 77, 3},
             Miss{"another rigidity", key, 11, 23, true, false, &mesh, 77, 3},
             Miss{"unmirrored", key, 11, 22, false, false, &mesh, 77, 3},
             Miss{"mirrored both ways", key, 11, 22, true, true, &mesh, 77, 3},
             Miss{"an equal mesh object elsewhere", key, 11, 22, true, false, &other, 77, 3},
             Miss{"another stamp", key, 11, 22, true, false, &mesh, 78, 3},
         })
        EXPECT_FALSE(skinHasMeshSolution(m.key, m.signature, m.rigidity, m.flipH, m.flipV, m.mesh,
                                         m.stamp, m.count))
            << m.what;

    std::vector<QPointF> out;
    ASSERT_TRUE(skinCopyMeshSolution(key, 11, 22, true, false, &mesh, 77, out));
    EXPECT_EQ(out, solutionOf(3, 5.0));
    // The copy asks for the mesh's own vertex count: a mesh that grew misses.
    SkinMesh grown = solutionTestMesh(4, 77);
    out.clear();
    EXPECT_FALSE(skinCopyMeshSolution(solutionTestKey(3), 11, 22, true, false, &grown, 77, out));
    EXPECT_FALSE(skinCopyMeshSolution(key, 11, 22, true, false, nullptr, 77, out));
    EXPECT_TRUE(out.empty());
}

TEST(SkinSolutionCache, AMismatchedOrMeshlessSolutionIsNotStored)
{
    const SkinMesh mesh = solutionTestMesh(3);
    const std::uint64_t key = solutionTestKey(10);
    skinRememberMeshSolution(key, 1, 2, false, false, &mesh, 0, solutionOf(2, 0.0));
    EXPECT_FALSE(skinHasMeshSolution(key, 1, 2, false, false, &mesh, 0, 2));
    EXPECT_FALSE(skinHasMeshSolution(key, 1, 2, false, false, &mesh, 0, 3));
    skinRememberMeshSolution(key, 1, 2, false, false, nullptr, 0, {});
    std::vector<QPointF> out;
    EXPECT_FALSE(skinCopyMeshSolution(key, 1, 2, false, false, nullptr, 0, out));
    EXPECT_FALSE(skinHasMeshSolution(key, 1, 2, false, false, nullptr, 0, 0));
}

TEST(SkinSolutionCache, AnOwnerKeepsOneEntryWhateverItsOtherKeys)
{
    const SkinMesh mesh = solutionTestMesh(2);
    const std::uint64_t key = solutionTestKey(20);
    skinRememberMeshSolution(key, 1, 0, false, false, &mesh, 0, solutionOf(2, 1.0));
    // Mirrored now, another pose: the same entry is overwritten.
    skinRememberMeshSolution(key, 2, 0, true, false, &mesh, 0, solutionOf(2, 2.0));
    EXPECT_FALSE(skinHasMeshSolution(key, 1, 0, false, false, &mesh, 0, 2));
    std::vector<QPointF> out;
    ASSERT_TRUE(skinCopyMeshSolution(key, 2, 0, true, false, &mesh, 0, out));
    EXPECT_EQ(out, solutionOf(2, 2.0));
}

TEST(SkinSolutionCache, TheThirtyThirdOwnerReplacesTheLeastRecentlyUsed)
{
    // Thirty-two owners of this test fill the cache, whatever other tests left in it.
    const SkinMesh mesh = solutionTestMesh(1);
    const auto owner = [](int i) { return solutionTestKey(100 + std::uint64_t(i)); };
    for (int i = 0; i < 32; ++i)
        skinRememberMeshSolution(owner(i), 5, 0, false, false, &mesh, 0, solutionOf(1, i));
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(skinHasMeshSolution(owner(i), 5, 0, false, false, &mesh, 0, 1)) << i;
    // Hits renew: the order of use is now 0, 1, ..., 31; touching 0 again makes 1 the oldest.
    EXPECT_TRUE(skinHasMeshSolution(owner(0), 5, 0, false, false, &mesh, 0, 1));
    // Storing again for an owner that has an entry replaces it, however full the cache is.
    skinRememberMeshSolution(owner(2), 6, 0, false, false, &mesh, 0, solutionOf(1, 2.5));
    skinRememberMeshSolution(owner(32), 5, 0, false, false, &mesh, 0, solutionOf(1, 32.0));
    EXPECT_FALSE(skinHasMeshSolution(owner(1), 5, 0, false, false, &mesh, 0, 1)) << "evicted";
    for (int i : {0, 3, 31, 32})
        EXPECT_TRUE(skinHasMeshSolution(owner(i), 5, 0, false, false, &mesh, 0, 1)) << i;
    EXPECT_TRUE(skinHasMeshSolution(owner(2), 6, 0, false, false, &mesh, 0, 1));
}
