/*
 * Follows a file name on its way to a mouth shape: it is first reduced to a token, the token is
 * matched against a list of shape keys, and a list of names finally becomes a map from key to
 * frame index. An empty string stands for no match throughout.
 */
#include "face/mouth_file_names.h"

#include <gtest/gtest.h>

namespace {

const QList<QString> kPreston = {"ai", "e", "o", "u", "fv", "l", "mbp", "wq", "other", "rest"};
const QList<QString> kOpenClosed = {"closed", "open"};

TEST(MouthFileNames, TokensKeepOnlyLettersAndDigits)
{
    // The folder and the extension are dropped before the rest is lower-cased.
    EXPECT_EQ(normalizeMouthFileToken("/some/dir/mouth_MBP.png"), QStringLiteral("mouthmbp"));
    EXPECT_EQ(normalizeMouthFileToken("Mouth.MBP.png"), QStringLiteral("mouthmbp"));
    EXPECT_EQ(normalizeMouthFileToken("A-I (2) [x].png"), QStringLiteral("ai2x"));
    // Letters of other scripts stay, lower-cased.
    EXPECT_EQ(normalizeMouthFileToken(QString::fromUtf8("\xC3\x84h!.png")),
              QString::fromUtf8("\xC3\xA4h"));
}

TEST(MouthFileNames, FileNamesNameShapes)
{
    struct Case
    {
        const char* file;
        const char* preston;
        const char* openClosed;
    };
    const Case cases[] = {
        {"mouth_MBP.png", "mbp", "closed"}, // suffix
        {"A-I.png", "ai", "open"},          // exact
        {"idle.jpg", "rest", ""},
        {"shut.png", "", "closed"},
        {"ah.png", "o", "open"},
        {"mouth_e.png", "e", ""},           // single letter after a mouth word
        {"frame_o.png", "", ""},            // "frame" names no mouth
        {"frame_e.png", "e", ""},           // suffix through "ee"
        {"lisa_o.png", "o", ""},            // stem ends with lisa
        {"restless.png", "rest", "closed"}, // prefix
        {"etc2.png", "other", ""},          // prefix
        {"mbp_open.png", "mbp", "open"},    // prefix for one set, suffix for the other
        {"", "", ""},
        {"picture.png", "", ""},
    };
    for (const Case& c : cases) {
        const QString token = normalizeMouthFileToken(QString::fromLatin1(c.file));
        // The same token is matched against both sets, since the answer depends on the keys on
        // offer: "ah" is "o" in one and "open" in the other.
        EXPECT_EQ(matchMouthShapeKey(token, kPreston), QString::fromLatin1(c.preston)) << c.file;
        EXPECT_EQ(matchMouthShapeKey(token, kOpenClosed), QString::fromLatin1(c.openClosed))
            << c.file;
    }
    EXPECT_TRUE(matchMouthShapeKey("ai", {}).isEmpty());
}

TEST(MouthFileNames, TheFirstFrameNamingAShapeKeepsIt)
{
    const auto frames = mouthShapeFramesFromFileNames(
        {"x.png", "e.png", "", "eh.png", "mouth_MBP.png", "picture.png"}, kPreston);
    // The value is the position in the full list, with unmatched and empty names counted, so
    // mouth_MBP.png is 4. "eh.png" at 3 does not displace "e.png" at 1.
    const std::map<QString, int> expected = {{"e", 1}, {"mbp", 4}};
    EXPECT_EQ(frames, expected);
    EXPECT_TRUE(mouthShapeFramesFromFileNames({"a.png", "b.png"}, kPreston).empty());
}

} // namespace
