/*
 * Exercises CowVector, a vector whose copies share their elements until one side writes to them.
 * The element type Tracked counts the values alive, and the vector keeps a running count of
 * detaches; the tests read either one before an action and compare it afterwards, so that what
 * earlier tests did has no effect. Content is read through contentOf, which takes its list as
 * const so that reading detaches nothing. Two of the tests run a table of named writes or list
 * changes, each on a new pair of vectors that start out sharing.
 */
#include "model/cow_vector.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the values alive, so that a test sees every element released exactly once.
struct Tracked
{
    // One count for the whole process, so tests compare it with an earlier reading, not with a
    // fixed number.
    static inline int alive = 0;
    Tracked(int v = 0) : value(v) { ++alive; } // NOLINT: built from ints in the tables
    // Copying counts as well, so a vector copy that duplicated its elements instead of sharing
    // them would raise the count.
    Tracked(const Tracked& other) : value(other.value) { ++alive; }
    // Assignment puts a new value into an object that is already counted, so the count stays as it
    // is.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --alive; }
    bool operator==(const Tracked&) const = default;
    int value;
};

using Values = CowVector<Tracked>;

// The const reference selects the const iterators. On a mutable list the same loop would detach
// each shared element it reached and spoil the sharing the tests go on to check.
std::vector<int> contentOf(const Values& list)
{
    std::vector<int> out;
    for (const Tracked& t : list)
        out.push_back(t.value);
    return out;
}

std::uint64_t detaches()
{
    return Values::detachCount();
}

} // namespace

TEST(CowVector, CopySharesEveryElementAndConstAccessCopiesNone)
{
    const Values original{1, 2, 3};
    // Read once original exists, so its three elements are already included and a copy that shares
    // must leave the number unchanged.
    const int aliveBefore = Tracked::alive;
    const std::uint64_t before = detaches();
    const Values copy = original;
    EXPECT_EQ(Tracked::alive, aliveBefore);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(copy.sharesElement(i, original, i)) << i;
        EXPECT_TRUE(copy.isShared(i)) << i;
    }
    int sum = 0;
    for (const Tracked& t : copy)
        sum += t.value;
    sum += copy[0].value + copy.at(1).value + copy.front().value + copy.back().value;
    sum += std::count(copy.cbegin(), copy.cend(), Tracked(2)) + copy.rbegin()->value;
    // The loop gives 6, the four direct reads 1, 2, 1 and 3, the count of twos 1 and the reverse
    // iterator 3: 17 in all.
    EXPECT_EQ(sum, 6 + 1 + 2 + 1 + 3 + 1 + 3);
    EXPECT_EQ(detaches(), before);
}

// Every way of reaching an element for writing gives the writer its own copy of that element
// alone: the other vector keeps its value and the untouched elements stay shared.
TEST(CowVector, EachMutableAccessDetachesOnlyTheElementReached)
{
    // The index is that of the element the write should reach. The appending entry has 4, one past
    // the last element of the original.
    struct Case
    {
        const char* name;
        std::size_t index;
        std::function<void(Values&)> write;
    };
    const std::vector<Case> cases = {
        {"operator[]", 1, [](Values& v) { v[1].value = 20; }},
        {"at", 2, [](Values& v) { v.at(2).value = 20; }},
        {"front", 0, [](Values& v) { v.front().value = 20; }},
        {"back", 3, [](Values& v) { v.back().value = 20; }},
        {"iterator", 1, [](Values& v) { (v.begin() + 1)->value = 20; }},
        {"iterator index", 2, [](Values& v) { v.begin()[2].value = 20; }},
        {"reverse iterator", 3, [](Values& v) { v.rbegin()->value = 20; }},
        {"range for, writing one", 0,
         [](Values& v) {
             // The break matters: iteration detaches each shared element as it is reached, so a
             // full pass would give the copy four elements of its own instead of one.
             for (Tracked& t : v) {
                 t.value = 20;
                 break;
             }
         }},
        {"emplace_back return", 4,
         [](Values& v) {
             v.emplace_back(5);
             v.back().value = 20;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values original{1, 2, 3, 4};
        Values copy = original;
        // Taken after the vector copy and before the write, so the difference covers the write
        // alone.
        const std::uint64_t before = detaches();
        c.write(copy);
        EXPECT_EQ(contentOf(original), (std::vector<int>{1, 2, 3, 4}));
        // This read uses the mutable operator[], but the element belongs to copy alone by now, so
        // it adds nothing to the difference checked next.
        EXPECT_EQ(copy[c.index].value, 20);
        // A new element was never shared: only writes to shared ones copy.
        EXPECT_EQ(detaches() - before, c.index < original.size() ? 1u : 0u);
        // For the appending entry no i equals 4, so all four original elements must still be
        // shared.
        for (std::size_t i = 0; i < original.size(); ++i)
            EXPECT_EQ(copy.sharesElement(i, original, i), i != c.index) << i;
    }
}

TEST(CowVector, WritingAnUnsharedElementCopiesNothing)
{
    Values list{1, 2};
    {
        // Shares both elements until the block ends. Once it is destroyed, list is their only
        // holder again and may write in place.
        const Values gone = list;
    }
    const std::uint64_t before = detaches();
    // The const operator[] gives the address without being a mutable access itself.
    const Tracked* address = &std::as_const(list)[0];
    list[0].value = 9;
    for (Tracked& t : list)
        t.value += 1;
    EXPECT_EQ(detaches(), before);
    EXPECT_EQ(&std::as_const(list)[0], address);
    // Element 0 was set to 9 and then raised to 10; element 1 went from 2 to 3.
    EXPECT_EQ(contentOf(list), (std::vector<int>{10, 3}));
}

TEST(CowVector, ACopyOfACopyStaysApartFromBoth)
{
    Values original{1, 2};
    Values copy = original;
    Values copyOfCopy = copy;
    // Three vectors hold both elements at this point. After copy and copyOfCopy have each detached
    // one, original still shares element 1 with copy, so its own write has to detach as well.
    copy[0].value = 10;
    copyOfCopy[1].value = 20;
    original[1].value = 30;
    EXPECT_EQ(contentOf(original), (std::vector<int>{1, 30}));
    EXPECT_EQ(contentOf(copy), (std::vector<int>{10, 2}));
    EXPECT_EQ(contentOf(copyOfCopy), (std::vector<int>{1, 20}));
    // Element 0 is still one value between the original and the copy of the copy.
    EXPECT_TRUE(original.sharesElement(0, copyOfCopy, 0));
}

// Changes of the list itself on one side never show on the other.
TEST(CowVector, ListChangesStayOnTheirSide)
{
    struct Case
    {
        const char* name;
        std::function<void(Values&)> change;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"push_back", [](Values& v) { v.push_back(4); }, {1, 2, 3, 4}},
        {"pop_back", [](Values& v) { v.pop_back(); }, {1, 2}},
        {"insert at front", [](Values& v) { v.insert(v.begin(), 0); }, {0, 1, 2, 3}},
        {"insert list",
         [](Values& v) {
             v.insert(v.begin() + 1, {7, 8});
         },
         {1, 7, 8, 2, 3}},
        {"erase one", [](Values& v) { v.erase(v.begin() + 1); }, {1, 3}},
        {"erase range", [](Values& v) { v.erase(v.begin(), v.begin() + 2); }, {3}},
        {"erase_if",
         [](Values& v) { erase_if(v, [](const Tracked& t) { return t.value != 2; }); },
         {2}},
        {"resize up", [](Values& v) { v.resize(5); }, {1, 2, 3, 0, 0}},
        {"resize with value", [](Values& v) { v.resize(4, Tracked(9)); }, {1, 2, 3, 9}},
        {"resize down", [](Values& v) { v.resize(1); }, {1}},
        {"clear", [](Values& v) { v.clear(); }, {}},
        {"sort descending",
         [](Values& v) {
             // The algorithm moves values about through mutable iterators. Shared elements must be
             // detached before they are overwritten, or original would be reordered too.
             std::sort(v.begin(), v.end(),
                       [](const Tracked& a, const Tracked& b) { return a.value > b.value; });
         },
         {3, 2, 1}},
        {"assign from std::vector",
         [](Values& v) {
             v = std::vector<Tracked>{5, 6};
         },
         {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values original{1, 2, 3};
        Values copy = original;
        c.change(copy);
        EXPECT_EQ(contentOf(copy), c.expected);
        EXPECT_EQ(contentOf(original), (std::vector<int>{1, 2, 3}));

        // The same change the other way round: now the vector that was copied from changes, and
        // its copy must stay as it was.
        Values other{1, 2, 3};
        Values kept = other;
        c.change(other);
        EXPECT_EQ(contentOf(kept), (std::vector<int>{1, 2, 3}));
    }
}

TEST(CowVector, RangeInsertSharesAndSelfInsertWorks)
{
    Values source{1, 2};
    Values target{9};
    const std::uint64_t before = detaches();
    target.insert(target.end(), source.begin(), source.end());
    EXPECT_EQ(detaches(), before);
    EXPECT_TRUE(target.sharesElement(1, source, 0));
    EXPECT_TRUE(target.sharesElement(2, source, 1));

    // The inserted range lies in target itself. The values 9, 1, 2 go in after the first 9, so the
    // range must be taken before the insertion shifts or reallocates what the iterators refer to.
    target.insert(target.begin() + 1, target.cbegin(), target.cend());
    EXPECT_EQ(contentOf(target), (std::vector<int>{9, 9, 1, 2, 1, 2}));
    // A 1 stands at index 2, at index 4 and at the front of source. The write must reach only the
    // first of them, whichever of them share an element.
    target[2].value = 5;
    EXPECT_EQ(contentOf(target), (std::vector<int>{9, 9, 5, 2, 1, 2}));
    EXPECT_EQ(contentOf(source), (std::vector<int>{1, 2}));

    const std::vector<Tracked> plain{3, 4};
    target.insert(target.end(), plain.begin(), plain.end());
    EXPECT_EQ(target.back().value, 4);
}

TEST(CowVector, EqualityComparesContent)
{
    const Values a{1, 2};
    const Values sharing = a;
    // Equal values in elements of its own, so equality can't rest on sharing alone.
    const Values sameContent{1, 2};
    const Values other{1, 3};
    // Begins with all the values of a, so a comparison that stopped at the shorter length would
    // wrongly find them equal.
    const Values longer{1, 2, 3};
    EXPECT_TRUE(a == sharing);
    EXPECT_TRUE(a == sameContent);
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(a == longer);
    EXPECT_TRUE(Values() == Values());
}

TEST(CowVector, EveryElementIsReleasedOnceWhateverTheSharing)
{
    const int aliveBefore = Tracked::alive;
    {
        Values a{1, 2, 3};
        Values b = a;
        Values c = b;
        // b now holds 5, 2, 3. After c drops its first element and a is cleared, nothing holds the
        // value 1 any more and it is released.
        b[0].value = 5;
        c.erase(c.begin());
        a.clear();
        // The move and the swap only hand lists over; neither may create or release an element.
        Values moved = std::move(b);
        moved.swap(c);
        EXPECT_EQ(Tracked::alive, aliveBefore + 3); // 2 and 3 shared, and b's own 5
    }
    EXPECT_EQ(Tracked::alive, aliveBefore);
}

TEST(CowVector, ConvertsToAndFromStdVector)
{
    const std::vector<Tracked> plain{4, 5};
    const Values list = plain;
    EXPECT_EQ(contentOf(list), (std::vector<int>{4, 5}));
    const std::vector<Tracked> back = list.toStdVector();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].value, 5);
    const Values fromRange(plain.begin(), plain.end());
    EXPECT_TRUE(fromRange == list);
    // The list has two elements, so 2 is the first index out of range.
    EXPECT_THROW((void)list.at(2), std::out_of_range);
}

TEST(CowVector, DetachesAddToTheProcessCount)
{
    Values original{1};
    Values copy = original;
    const std::uint64_t total = CowCounters::totalDetaches();
    copy[0].value = 2;
    EXPECT_EQ(CowCounters::totalDetaches(), total + 1);
}
