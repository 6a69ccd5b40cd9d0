// The linear systems of the flexi solver: reverse Cuthill-McKee ordering, the envelope Cholesky
// factor with its size limit, and preconditioned conjugate gradients when there is no factor.
#include "skin/skin_flexi_linear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct LinearSpring
{
    int a;
    int b;
    double weight;
};

// A system over vertices, springs listed at both ends, with the numbering and diagonal given.
struct LinearSystem
{
    std::vector<double> diag;
    std::vector<std::int32_t> offsets;
    std::vector<SkinFlexiSpring> adjacency;
    std::vector<std::int32_t> vertexToUnknown;
    std::vector<std::int32_t> unknownToVertex;

    SkinFlexiMatrix matrix() const
    {
        return {diag, offsets, adjacency, vertexToUnknown, unknownToVertex};
    }
};

// Every vertex an unknown of the same number unless `skipped`; the diagonal is the vertex's
// spring weights plus `extra` (strictly dominant, so positive definite).
LinearSystem linearSystem(int vertices, const std::vector<LinearSpring>& springs,
                          double extra = 1.0, std::vector<int> skipped = {})
{
    LinearSystem s;
    std::vector<std::vector<SkinFlexiSpring>> lists;
    lists.resize(std::size_t(vertices));
    for (const LinearSpring& sp : springs) {
        lists[std::size_t(sp.a)].push_back({sp.b, sp.weight});
        lists[std::size_t(sp.b)].push_back({sp.a, sp.weight});
    }
    s.offsets.push_back(0);
    for (const auto& list : lists) {
        s.adjacency.insert(s.adjacency.end(), list.begin(), list.end());
        s.offsets.push_back(std::int32_t(s.adjacency.size()));
    }
    for (int v = 0; v < vertices; ++v) {
        if (std::find(skipped.begin(), skipped.end(), v) != skipped.end()) {
            s.vertexToUnknown.push_back(-1);
            continue;
        }
        s.vertexToUnknown.push_back(std::int32_t(s.unknownToVertex.size()));
        s.unknownToVertex.push_back(v);
        double sum = extra;
        for (const SkinFlexiSpring& sp : lists[std::size_t(v)])
            sum += sp.weight;
        s.diag.push_back(sum);
    }
    return s;
}

// The dense matrix by its definition, written out independently of the factor.
std::vector<std::vector<double>> denseMatrix(const LinearSystem& s)
{
    const std::size_t n = s.diag.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    for (std::size_t u = 0; u < n; ++u) {
        a[u][u] = s.diag[u];
        const int v = s.unknownToVertex[u];
        for (int k = s.offsets[std::size_t(v)]; k < s.offsets[std::size_t(v) + 1]; ++k) {
            const int w = s.vertexToUnknown[std::size_t(s.adjacency[std::size_t(k)].neighbour)];
            if (w >= 0 && std::size_t(w) != u)
                a[u][std::size_t(w)] -= s.adjacency[std::size_t(k)].weight;
        }
    }
    return a;
}

// Gaussian elimination with partial pivoting.
std::vector<double> denseSolve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (std::size_t r = n; r-- > 0;) {
        double s = b[r];
        for (std::size_t k = r + 1; k < n; ++k)
            s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

std::vector<double> rightHandSide(std::size_t n)
{
    std::vector<double> b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::sin(double(i) + 1.0) * 3.0 + 0.5;
    return b;
}

// A band of `size` vertices from `firstVertex`, each joined to the next `width` ones.
void addBand(std::vector<LinearSpring>& springs, int firstVertex, int size, int width)
{
    for (int i = 0; i < size; ++i)
        for (int j = i + 1; j <= i + width && j < size; ++j)
            springs.push_back({firstVertex + i, firstVertex + j, 1e-3});
}

// Envelope entries of a band ordered from one end: row p reaches min(p, width) back.
std::size_t bandEnvelope(std::size_t size, std::size_t width)
{
    return size + width * (width + 1) / 2 + (size - 1 - width) * width;
}

} // namespace

TEST(SkinFlexiOrder, ReverseCuthillMcKee)
{
    struct Case
    {
        std::string name;
        int n;
        std::vector<LinearSpring> springs;
        std::vector<std::int32_t> perm;
    };
    const std::vector<Case> cases{
        // 0-2-4 and 1-3: all ends of degree 1, so 0 starts; its group is finished before 1's.
        {"two groups one after the other", 5, {{0, 2, 1}, {2, 4, 1}, {1, 3, 1}}, {3, 1, 4, 2, 0}},
        // The path 1-0-2: ends 1 and 2 both of degree 1; the lower number starts.
        {"equal smallest degree: lower number starts", 3, {{1, 0, 1}, {0, 2, 1}}, {2, 0, 1}},
        // From leaf 2 to 0, whose unvisited neighbours are 1 (degree 3) and 4 (degree 1): 4 first.
        {"neighbours by degree, then number",
         6,
         {{0, 4, 1}, {0, 1, 1}, {0, 2, 1}, {1, 3, 1}, {1, 5, 1}},
         {5, 3, 1, 4, 0, 2}},
        // A spring listed twice is one neighbour, not two, for the degree.
        {"repeated spring keeps the degree", 3, {{1, 0, 1}, {1, 0, 1}, {0, 2, 1}}, {2, 0, 1}},
        {"lone unknowns", 3, {}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        const LinearSystem s = linearSystem(c.n, c.springs);
        EXPECT_EQ(skinFlexiOrder(s.matrix()), c.perm) << c.name;
    }
}

TEST(SkinFlexiFactor, EnvelopeLayoutOfAPath)
{
    // The path 1-0-2 in order 2, 0, 1: row 1 (unknown 0) reaches back to unknown 2, row 2
    // (unknown 1) only to unknown 0.
    const LinearSystem s = linearSystem(3, {{1, 0, 2.0}, {0, 2, 1.0}});
    const SkinEnvelopeFactor f = skinFlexiFactorize(s.matrix());
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.perm, (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_EQ(f.first, (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_EQ(f.rowStart, (std::vector<std::int32_t>{0, 1, 3, 5}));
    EXPECT_EQ(f.values.size(), 5u);
}

TEST(SkinFlexiFactor, SolvesExactly)
{
    struct Case
    {
        std::string name;
        int n;
        std::vector<LinearSpring> springs;
        std::vector<int> skipped;
    };
    const std::vector<Case> cases{
        {"two unconnected groups",
         7,
         {{0, 2, 1.5}, {2, 4, 0.5}, {4, 6, 2}, {1, 3, 3}, {3, 5, 1}},
         {}},
        {"grid-like with a diagonal",
         6,
         {{0, 1, 1}, {1, 2, 1}, {3, 4, 1}, {4, 5, 1}, {0, 3, 1}, {1, 4, 1}, {2, 5, 1}, {0, 4, 36}},
         {}},
        {"springs to a vertex without an unknown are left out",
         5,
         {{0, 1, 1}, {1, 2, 4}, {2, 3, 4}, {3, 4, 1}},
         {2}},
    };
    for (const Case& c : cases) {
        const LinearSystem s = linearSystem(c.n, c.springs, 0.25, c.skipped);
        const SkinEnvelopeFactor f = skinFlexiFactorize(s.matrix());
        ASSERT_TRUE(f.valid) << c.name;
        const std::vector<double> b = rightHandSide(s.diag.size());
        std::vector<double> x(b.size(), 7.0);
        SkinFlexiSolveWork work;
        ASSERT_TRUE(skinFlexiSolveLinear(f, s.matrix(), b, x, work)) << c.name;
        EXPECT_EQ(work.iterations, 0) << c.name;
        const std::vector<double> want = denseSolve(denseMatrix(s), b);
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(x[i], want[i], 1e-12) << c.name << " unknown " << i;
    }
}

TEST(SkinFlexiFactor, ARepeatedSpringCountsTwice)
{
    // 0-1 listed twice with weight 0.75: the off-diagonal entry is -1.5, and the caller's
    // diagonal (1.5 + 1 extra) counts it twice as well.
    const LinearSystem s = linearSystem(3, {{0, 1, 0.75}, {0, 1, 0.75}, {1, 2, 1.0}});
    ASSERT_DOUBLE_EQ(s.diag[0], 2.5);
    const SkinEnvelopeFactor f = skinFlexiFactorize(s.matrix());
    ASSERT_TRUE(f.valid);
    std::vector<int> pos(3);
    for (int p = 0; p < 3; ++p)
        pos[std::size_t(f.perm[std::size_t(p)])] = p;
    // (L L^T) at the positions of unknowns 0 and 1.
    const int p0 = pos[0], p1 = pos[1];
    double product = 0.0;
    for (int k = 0; k <= std::min(p0, p1); ++k)
        product += f.at(p0, k) * f.at(p1, k);
    EXPECT_NEAR(product, -1.5, 1e-12);

    const std::vector<double> b{1.0, -2.0, 0.5};
    std::vector<double> x(3, 0.0);
    SkinFlexiSolveWork work;
    ASSERT_TRUE(skinFlexiSolveLinear(f, s.matrix(), b, x, work));
    // [[2.5, -1.5, 0], [-1.5, 3.5, -1], [0, -1, 2]] x = b, solved by hand: determinant 10.5.
    EXPECT_NEAR(x[0], 0.75 / 10.5, 1e-12); // Cramer: 1 * 6 - 1.5 * 3.5 over the determinant
    const std::vector<double> want = denseSolve(denseMatrix(s), b);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(x[i], want[i], 1e-12);
}

TEST(SkinFlexiFactor, FailuresLeaveNoFactor)
{
    const LinearSystem path = linearSystem(3, {{1, 0, 2.0}, {0, 2, 1.0}}); // 5 envelope entries
    EXPECT_TRUE(skinFlexiFactorize(path.matrix(), 5).valid);

    // A pivot that is not positive: [[1, -2], [-2, 1]].
    LinearSystem indefinite = linearSystem(2, {{0, 1, 2.0}});
    indefinite.diag = {1.0, 1.0};
    // A numbering that does not match the springs.
    LinearSystem broken = linearSystem(3, {{0, 1, 1.0}});
    broken.unknownToVertex[2] = 7;
    LinearSystem noUnknowns = linearSystem(2, {}, 1.0, {0, 1});

    const std::vector<std::tuple<std::string, const LinearSystem*, std::size_t>> cases{
        {"one entry over the limit", &path, 4},
        {"non-positive pivot", &indefinite, kSkinEnvelopeEntryLimit},
        {"inconsistent numbering", &broken, kSkinEnvelopeEntryLimit},
        {"no unknowns", &noUnknowns, kSkinEnvelopeEntryLimit},
    };
    for (const auto& [name, system, limit] : cases) {
        const SkinEnvelopeFactor f = skinFlexiFactorize(system->matrix(), limit);
        EXPECT_FALSE(f.valid) << name;
        EXPECT_TRUE(f.perm.empty() && f.first.empty() && f.rowStart.empty() && f.values.empty())
            << name;
    }
}

TEST(SkinFlexiFactor, BandEnvelopeCountMatchesItsFormula)
{
    // The count the large case below relies on, checked at the limit on a small band.
    std::vector<LinearSpring> springs;
    addBand(springs, 0, 10, 3);
    const LinearSystem s = linearSystem(10, springs);
    const std::size_t entries = bandEnvelope(10, 3);
    ASSERT_EQ(entries, 34u);
    EXPECT_TRUE(skinFlexiFactorize(s.matrix(), entries).valid);
    EXPECT_FALSE(skinFlexiFactorize(s.matrix(), entries - 1).valid);
}

TEST(SkinFlexiFactor, FiveThousandUnknownsOverTheEnvelopeLimitUseConjugateGradients)
{
    // A band of 4,900 of width 4,776, a path of 78 and 22 lone unknowns: 5,000 unknowns whose
    // envelope needs 12,000,001 entries.
    const std::size_t entries = bandEnvelope(4900, 4776) + bandEnvelope(78, 1) + 22;
    ASSERT_EQ(entries, 12000001u);
    // Written straight into spring lists: 24 million of them.
    LinearSystem s;
    auto addBandVertices = [&](int size, int width) {
        for (int i = 0; i < size; ++i) {
            const int vertex = int(s.vertexToUnknown.size());
            for (int j = std::max(0, i - width); j <= std::min(size - 1, i + width); ++j)
                if (j != i)
                    s.adjacency.push_back({vertex - i + j, 1e-3});
            s.offsets.push_back(std::int32_t(s.adjacency.size()));
            s.vertexToUnknown.push_back(vertex);
            s.unknownToVertex.push_back(vertex);
            s.diag.push_back(1.0 +
                             1e-3 * double(s.offsets.back() - s.offsets[s.offsets.size() - 2]));
        }
    };
    s.offsets.push_back(0);
    s.adjacency.reserve(std::size_t(2 * (4900 * 4776 - 4776 * 4777 / 2) + 2 * 77));
    addBandVertices(4900, 4776);
    addBandVertices(78, 1);
    addBandVertices(22, 0);
    ASSERT_EQ(s.diag.size(), 5000u);

    const SkinEnvelopeFactor f = skinFlexiFactorize(s.matrix());
    EXPECT_FALSE(f.valid);
    EXPECT_TRUE(f.values.empty());

    const std::vector<double> b = rightHandSide(5000);
    std::vector<double> x(5000, 0.0);
    SkinFlexiSolveWork work;
    EXPECT_TRUE(skinFlexiSolveLinear(f, s.matrix(), b, x, work));
    EXPECT_GE(work.iterations, 1);
    EXPECT_LE(work.iterations, 32);
}

TEST(SkinFlexiConjugateGradients, IterationLimitAndTolerance)
{
    struct Case
    {
        std::string name;
        int n;
        double extra;
        int minIterations;
        int maxIterations;
    };
    // A chain with the load at one end: after k iterations the iterate reaches only k links
    // along, so a 40-link chain held only weakly cannot meet the tolerance within 32.
    const std::vector<Case> cases{
        {"40 unknowns stop at 32", 40, 1e-6, 32, 32},
        {"3 unknowns run at most 3", 3, 0.5, 1, 3},
        {"10 unknowns run at most 10", 10, 0.5, 1, 10},
    };
    for (const Case& c : cases) {
        std::vector<LinearSpring> springs;
        addBand(springs, 0, c.n, 1);
        for (LinearSpring& sp : springs)
            sp.weight = 1.0;
        const LinearSystem s = linearSystem(c.n, springs, c.extra);
        std::vector<double> b(std::size_t(c.n), 0.0);
        b[0] = 1.0;
        std::vector<double> x(b.size(), 0.0);
        SkinFlexiSolveWork work;
        EXPECT_TRUE(skinFlexiSolveLinear(SkinEnvelopeFactor{}, s.matrix(), b, x, work)) << c.name;
        EXPECT_GE(work.iterations, c.minIterations) << c.name;
        EXPECT_LE(work.iterations, c.maxIterations) << c.name;
        if (c.maxIterations < 32) {
            // Converged within min(n, 32): close to the exact solution.
            const std::vector<double> want = denseSolve(denseMatrix(s), b);
            double scale = 0.0;
            for (double v : want)
                scale = std::max(scale, std::abs(v));
            for (std::size_t i = 0; i < x.size(); ++i)
                EXPECT_NEAR(x[i], want[i], 1e-2 * scale) << c.name << " unknown " << i;
        }
    }
}

TEST(SkinFlexiConjugateGradients, ZeroRightHandSideReturnsAtOnce)
{
    const LinearSystem s = linearSystem(4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
    const std::vector<double> b(4, 0.0);
    std::vector<double> x(4, 0.0);
    SkinFlexiSolveWork work;
    EXPECT_TRUE(skinFlexiSolveLinear(SkinEnvelopeFactor{}, s.matrix(), b, x, work));
    EXPECT_EQ(work.iterations, 0);
    EXPECT_EQ(x, std::vector<double>(4, 0.0));
}

TEST(SkinFlexiConjugateGradients, BreakdownIsReported)
{
    // [[1, -1], [-1, 1]] from zero with b = (1, 1): the first direction (1, 1) has p.Ap = 0.
    LinearSystem s = linearSystem(2, {{0, 1, 1.0}});
    s.diag = {1.0, 1.0};
    const std::vector<double> b{1.0, 1.0};
    std::vector<double> x(2, 0.0);
    SkinFlexiSolveWork work;
    EXPECT_FALSE(skinFlexiSolveLinear(SkinEnvelopeFactor{}, s.matrix(), b, x, work));

    // Sizes that do not match the system are refused rather than read past.
    std::vector<double> shortX(1, 0.0);
    EXPECT_FALSE(skinFlexiSolveLinear(SkinEnvelopeFactor{}, s.matrix(), b, shortX, work));
}

TEST(SkinFlexiFactor, BothCoordinatesAtOnceMatchTwoSolves)
{
    const LinearSystem s = linearSystem(
        8,
        {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 0, 1}, {4, 5, 3}, {5, 6, 1}, {6, 7, 1}, {1, 6, 36}},
        0.5);
    const std::vector<double> bx = rightHandSide(8);
    std::vector<double> by(8);
    for (std::size_t i = 0; i < 8; ++i)
        by[i] = std::cos(double(i)) * 5.0 - 1.0;
    const SkinEnvelopeFactor factor = skinFlexiFactorize(s.matrix());
    ASSERT_TRUE(factor.valid);
    for (const SkinEnvelopeFactor* f : {&factor, static_cast<const SkinEnvelopeFactor*>(nullptr)}) {
        const SkinEnvelopeFactor none;
        const SkinEnvelopeFactor& used = f ? *f : none;
        SkinFlexiSolveWork work;
        std::vector<double> x(8, 0.0), y(8, 0.0), x1(8, 0.0), y1(8, 0.0);
        ASSERT_TRUE(skinFlexiSolveLinearPair(used, s.matrix(), bx, by, x, y, work));
        ASSERT_TRUE(skinFlexiSolveLinear(used, s.matrix(), bx, x1, work));
        ASSERT_TRUE(skinFlexiSolveLinear(used, s.matrix(), by, y1, work));
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_NEAR(x[i], x1[i], 1e-12) << (f ? "factor " : "iterated ") << i;
            EXPECT_NEAR(y[i], y1[i], 1e-12) << (f ? "factor " : "iterated ") << i;
        }
    }
    const std::vector<double> wantY = denseSolve(denseMatrix(s), by);
    std::vector<double> x(8, 0.0), y(8, 0.0);
    SkinFlexiSolveWork work;
    ASSERT_TRUE(skinFlexiSolveLinearPair(factor, s.matrix(), bx, by, x, y, work));
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(y[i], wantY[i], 1e-12) << i;

    // A breakdown in the first coordinate leaves the second unsolved.
    LinearSystem singular = linearSystem(2, {{0, 1, 1.0}});
    singular.diag = {1.0, 1.0};
    std::vector<double> sx(2, 0.0), sy(2, 9.0);
    EXPECT_FALSE(skinFlexiSolveLinearPair(SkinEnvelopeFactor{}, singular.matrix(), {1.0, 1.0},
                                          {1.0, 0.0}, sx, sy, work));
    EXPECT_EQ(sy, std::vector<double>(2, 9.0));
}
