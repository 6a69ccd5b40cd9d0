/*
 * Checks the arithmetic of two 64-bit folds, one shift-and-add and one FNV, and of the helpers
 * that feed doubles, points and in-place updates into the first. Each fold takes the running value
 * and one more word and returns the next value, so calls chain from a start constant and their
 * order counts. Fixed results guard the arithmetic itself, while comparisons between helpers guard
 * how a value is turned into words.
 */
#include "platform/content_signature.h"

#include <QPointF>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

// Signatures are kept and compared with values computed by earlier runs: the folds' arithmetic
// is pinned here by values computed once, independently of this code.

template <typename V>
concept FoldsAsWord = requires(std::uint64_t h, V v)
{
    // Asks only whether the call compiles, so an implicit conversion from double that became
    // possible would stop the build.
    signatureFold(h, v);
};

static_assert(FoldsAsWord<int>);
static_assert(FoldsAsWord<bool>);
static_assert(FoldsAsWord<std::size_t>);
static_assert(!FoldsAsWord<double>, "a double must fold by its bits, never by conversion");
static_assert(!FoldsAsWord<float>, "a float must fold by its bits, never by conversion");

std::uint64_t fnvOfBytes(std::string_view bytes)
{
    std::uint64_t h = kFnvSignatureStart;
    // Plain char may be signed; without the cast a byte of 0x80 or more would widen to a word with
    // its high bits set.
    for (const char c : bytes)
        h = fnvSignatureFold(h, static_cast<unsigned char>(c));
    return h;
}

TEST(ContentSignatureTest, TheShiftAndAddFoldKeepsItsValues)
{
    EXPECT_EQ(signatureFold(kSignatureStart, 0), 0xa8f1a672f0ef9e36ULL);
    std::uint64_t h = kSignatureStart;
    h = signatureFold(h, 42);
    h = signatureFoldDouble(h, 1.5);
    h = signatureFold(h, -1); // sign-extended: all 64 bits set
    EXPECT_EQ(h, 0x0e6e3d13064635a0ULL);
}

TEST(ContentSignatureTest, TheFnvFoldMatchesThePublishedVectors)
{
    EXPECT_EQ(fnvOfBytes("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnvOfBytes("foobar"), 0x85944171f73967e8ULL);
}

TEST(ContentSignatureTest, DoublesFoldByTheirBitsAndPointsXThenY)
{
    const std::uint64_t h = kSignatureStart;
    EXPECT_NE(signatureFoldDouble(h, 1.5), signatureFold(h, 1));
    // The two zeros compare equal but differ in the sign bit.
    EXPECT_NE(signatureFoldDouble(h, 0.0), signatureFoldDouble(h, -0.0));
    EXPECT_EQ(signatureFoldDouble(h, 2.0f), signatureFoldDouble(h, 2.0));
    EXPECT_EQ(signatureFoldPoint(h, QPointF(1.0, 2.0)),
              signatureFoldDouble(signatureFoldDouble(h, 1.0), 2.0));
    EXPECT_NE(signatureFoldPoint(h, QPointF(1.0, 2.0)), signatureFoldPoint(h, QPointF(2.0, 1.0)));
}

TEST(ContentSignatureTest, InPlaceFoldsAgreeForBothSpellingsOfTheValue)
{
    // The two 64-bit types can be distinct to the compiler, and a reference to one does not bind
    // to the other.
    std::uint64_t a = kSignatureStart;
    quint64 b = kSignatureStart;
    foldSignature(a, 7);
    foldSignature(b, 7);
    foldSignatureDouble(a, 0.25);
    foldSignatureDouble(b, 0.25);
    foldSignaturePoint(a, QPointF(3.0, -4.0));
    foldSignaturePoint(b, QPointF(3.0, -4.0));
    const std::uint64_t expected = signatureFoldPoint(
        signatureFoldDouble(signatureFold(kSignatureStart, 7), 0.25), QPointF(3.0, -4.0));
    EXPECT_EQ(a, expected);
    EXPECT_EQ(b, expected);
}

} // namespace
