// The code-to-label tables of the DSLR settings, looked up both ways.
#include "capture/canon_labels.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row for each label table: the builder that fills it, the number of entries expected and
// whether its highest code is the "unknown" entry. A changed table needs its count changed here
// too.
struct Table
{
    const char* name;
    void (*build)(CanonLabelMap&);
    std::size_t entries;
    bool endsWithUnknown;
};

const Table kTables[] = {{"aperture", canonlabels::buildAvMap, 56, true},
                         {"iso", canonlabels::buildIsoMap, 37, true},
                         {"shutter speed", canonlabels::buildTvMap, 76, true},
                         {"mode", canonlabels::buildModeMap, 25, true},
                         {"exposure", canonlabels::buildExposureMap, 42, true},
                         {"white balance", canonlabels::buildWhiteBalanceMap, 19, false},
                         {"image quality", canonlabels::buildImageQualityMap, 78, false},
                         {"picture style", canonlabels::buildPictureStyleMap, 14, false}};

// Builds a fresh map for each caller. A lookup can add an entry to the map it is given, so a
// shared one would carry changes from test to test.
CanonLabelMap built(void (*build)(CanonLabelMap&))
{
    CanonLabelMap map;
    build(map);
    return map;
}

} // namespace

TEST(CanonLabels, EveryTableHoldsItsEntriesAndOnlyTheFirstFiveEndInUnknown)
{
    for (const Table& table : kTables) {
        SCOPED_TRACE(table.name);
        const CanonLabelMap map = built(table.build);
        EXPECT_EQ(map.size(), table.entries);
        // The map is ordered by code and 0xFFFFFFFF is the largest 32-bit value, so an "unknown"
        // entry can only be the last.
        const auto last = map.rbegin();
        // Comparing the two truth values checks both directions: the flagged tables must end in
        // "unknown", and the others must not.
        EXPECT_EQ(last->first == 0xFFFFFFFFu && last->second == "unknown", table.endsWithUnknown);
        // "Unknown" (capital U) is nobody's label.
        std::uint32_t code = 0;
        EXPECT_FALSE(canonlabels::codeOf(map, QStringLiteral("Unknown"), code));
    }
}

TEST(CanonLabels, AMissingCodeReadsEmptyAndJoinsTheTable)
{
    CanonLabelMap av = built(canonlabels::buildAvMap);
    // Reading the label of a code the table lacks inserts it with an empty label, which takes the
    // aperture table from 56 entries to 57.
    EXPECT_EQ(canonlabels::labelOf(av, 0x0E), QString());
    EXPECT_EQ(av.size(), 57u);
    EXPECT_EQ(av.at(0x0E), QByteArray());
    // An empty label is no twin of anything.
    std::uint32_t twin = 0;
    // 0x0E, the code right after 0x0D, now holds the empty label and must not be offered as its
    // twin.
    EXPECT_FALSE(canonlabels::twinCode(av, 0x0D, twin));
}

TEST(CanonLabels, LabelsFindTheLowestCodeAndOnlyTwinsPairUp)
{
    const CanonLabelMap av = built(canonlabels::buildAvMap);
    const CanonLabelMap tv = built(canonlabels::buildTvMap);
    const CanonLabelMap exposure = built(canonlabels::buildExposureMap);
    struct Case
    {
        const CanonLabelMap* map;
        const char* label;
        std::uint32_t code;
        // Twins are two neighbouring codes with the same label, such as 0x14 and 0x15 for "1.8".
        // Empty means the code has none.
        std::optional<std::uint32_t> twin;
    };
    // "1/6" stands beside "1/6000" to show that the whole label must match, not its beginning.
    const Case cases[] = {{&av, "1.8", 0x14, 0x15},
                          {&av, "13", 0x43, 0x44},
                          {&av, "5.6", 0x30, std::nullopt},
                          {&av, "Auto", 0xFF, std::nullopt},
                          {&tv, "1/6", 0x4C, 0x4D},
                          {&tv, "1/6000", 0x9C, std::nullopt},
                          {&tv, "1/8000", 0xA0, std::nullopt},
                          {&tv, "0\"3", 0x44, 0x45},
                          {&tv, "3\"2", 0x2B, std::nullopt},
                          {&exposure, "-1/3", 0xFD, std::nullopt},
                          {&exposure, "0", 0x00, std::nullopt},
                          {&exposure, "-5", 0xD8, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::uint32_t code = 0;
        // Asserted, because the twin lookup below starts from the code found here.
        ASSERT_TRUE(canonlabels::codeOf(*c.map, QString::fromUtf8(c.label), code));
        EXPECT_EQ(code, c.code);
        std::uint32_t twin = 0;
        EXPECT_EQ(canonlabels::twinCode(*c.map, code, twin), c.twin.has_value());
        if (c.twin) {
            EXPECT_EQ(twin, *c.twin);
        }
    }
    // Case and spaces matter.
    std::uint32_t code = 0;
    EXPECT_FALSE(canonlabels::codeOf(exposure, QStringLiteral("-1 /3"), code));
    EXPECT_FALSE(canonlabels::codeOf(av, QStringLiteral("auto"), code));
}

TEST(CanonLabels, ColourTemperaturesRunFrom2800To10000InHundreds)
{
    // The old entry must be gone afterwards: the builder replaces the list instead of appending to
    // it.
    QStringList temperatures{QStringLiteral("stale")};
    canonlabels::buildColorTemperatures(temperatures);
    // Both ends count: 7200 / 100 + 1 = 73 entries.
    ASSERT_EQ(temperatures.size(), (10000 - 2800) / 100 + 1);
    EXPECT_EQ(temperatures.first(), "2800");
    EXPECT_EQ(temperatures[1], "2900");
    EXPECT_EQ(temperatures.last(), "10000");
}
