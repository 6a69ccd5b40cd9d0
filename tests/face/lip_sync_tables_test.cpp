// The tables the Mouth window hands the Director with the tool's cues.
#include "face/lip_sync_tables.h"

#include <gtest/gtest.h>

namespace {

using Slots = QList<std::pair<QString, int>>;

// Sets no roles and no cue frames, so a table built from it draws on the tiles passed beside it.
MouthSetup openClosedSetup()
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setup.shapeSet = MouthShapeSet::OpenClosed;
    return setup;
}

// Each stop pairs a position on the channel with the name of the mouth slot assigned to it. An
// empty name is a stop that no slot uses.
MouthSetup morphSetup(int shapeSet, QList<MouthMorphStop> stops)
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Morph;
    setup.shapeSet = shapeSet;
    setup.morphChannel = QStringLiteral("Mouth");
    setup.morphStops = std::move(stops);
    return setup;
}

} // namespace

TEST(LipSyncFrameTable, OpenClosedWithBothTilesOffAndNoMapIsEmpty)
{
    // A frame of -1 marks a tile that is off. It has to stay out of the table instead of being
    // clamped to drawing 0.
    const Slots tiles{{QStringLiteral("closed"), -1}, {QStringLiteral("open"), -1}};
    EXPECT_TRUE(lipSyncFrameTable(openClosedSetup(), 0, tiles, 2).isEmpty());
    MouthSetup unconfigured;
    unconfigured.shapeSet = MouthShapeSet::OpenClosed;
    EXPECT_TRUE(lipSyncFrameTable(unconfigured, 0, tiles, 2).isEmpty());
}

TEST(LipSyncFrameTable, OpenClosedGivesRestAndMbpTheClosedDrawingAndTheRestTheOpenOne)
{
    // Slot frames past the last drawing are clamped: open asks for 5 of 3 drawings.
    const Slots tiles{{QStringLiteral("closed"), 0}, {QStringLiteral("open"), 5}};
    // The last argument is the number of drawings. With 3 of them the highest index is 2, so the
    // open tile's 5 becomes 2.
    const QHash<QString, int> table = lipSyncFrameTable(openClosedSetup(), 0, tiles, 3);
    const QHash<QString, int> expected{{"ai", 2},    {"e", 2},    {"o", 2},   {"u", 2},
                                       {"fv", 2},    {"l", 2},    {"mbp", 0}, {"wq", 2},
                                       {"other", 2}, {"rest", 0}, {"etc", 2}};
    EXPECT_EQ(table, expected);

    // Only the closed tile set: the open sounds have no drawing of their own.
    const Slots closedOnly{{QStringLiteral("closed"), 1}, {QStringLiteral("open"), -1}};
    const QHash<QString, int> closed = lipSyncFrameTable(openClosedSetup(), 0, closedOnly, 3);
    // The other nine sounds are absent from the table, not present with -1.
    EXPECT_EQ(closed, (QHash<QString, int>{{"mbp", 1}, {"rest", 1}}));
}

TEST(LipSyncFrameTable, PhonemeSlotsTakeTheirDrawingAndOtherAlsoNamesEtc)
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    const Slots tiles{
        {QStringLiteral("ai"), 0}, {QStringLiteral("e"), 3}, {QStringLiteral("other"), 1}};
    // There is no tile for etc, so it copies the drawing of other, here 1. Sounds without a tile
    // are left out, which makes four entries.
    const QHash<QString, int> table = lipSyncFrameTable(setup, 0, tiles, 4);
    EXPECT_EQ(table, (QHash<QString, int>{{"ai", 0}, {"e", 3}, {"other", 1}, {"etc", 1}}));
}

TEST(LipSyncFrameTable, CustomPickerReadsTheRolesOfTheDrawings)
{
    MouthSetup setup;
    setup.configured = true;
    setup.setRole(0, MouthRole::Closed);
    setup.setRole(1, MouthRole::Open);
    setup.setRole(2, MouthRole::Smile);
    setup.setRole(3, MouthRole::Round);
    setup.setRole(4, MouthRole::Rest);
    // The tiles are empty and the picker argument is 1, so the drawings can only come from the
    // roles set above.
    const QHash<QString, int> table = lipSyncFrameTable(setup, 1, {}, 5);
    // The -1 default keeps a missing sound from passing as drawing 0, which is a real answer for
    // mbp below.
    EXPECT_EQ(table.value("ai", -1), 1);
    EXPECT_EQ(table.value("e", -1), 2);
    EXPECT_EQ(table.value("o", -1), 3);
    EXPECT_EQ(table.value("wq", -1), 3);
    EXPECT_EQ(table.value("mbp", -1), 0);
    EXPECT_EQ(table.value("rest", -1), 4);
    // The two defaults differ on purpose: if both sounds were missing, -1 against -2 would still
    // fail.
    EXPECT_EQ(table.value("etc", -1), table.value("other", -2));
}

TEST(LipSyncWeightTable, OpenClosedWithOnlyClosedOpensAtTheStopFarthestFromRest)
{
    // Rest 0: -0.9 and 0.9 lie equally far, and the first of them wins.
    const MouthSetup setup =
        morphSetup(MouthShapeSet::OpenClosed,
                   {{-0.9, QString()}, {0.2, QStringLiteral("closed")}, {0.9, QString()}});
    // The distances from rest 0 are 0.9, 0.2 and 0.9. The closed stop serves mbp and rest, and the
    // sounds that need an open mouth get -0.9.
    const QHash<QString, double> table = lipSyncWeightTable(setup, 0.0);
    EXPECT_DOUBLE_EQ(table.value("mbp"), 0.2);
    EXPECT_DOUBLE_EQ(table.value("rest"), 0.2);
    for (const char* key : {"ai", "e", "o", "u", "fv", "l", "wq", "other", "etc"})
        EXPECT_DOUBLE_EQ(table.value(key), -0.9) << key;

    // Rest 0.5 on [0.5, 2]: the farthest stop is 2.
    const MouthSetup raised =
        morphSetup(MouthShapeSet::OpenClosed,
                   {{0.5, QStringLiteral("closed")}, {1.0, QString()}, {2.0, QString()}});
    // From 0.5 the stop at 1.0 is 0.5 away and the one at 2.0 is 1.5 away. Distance is measured
    // from the rest value passed in, not from 0.
    EXPECT_DOUBLE_EQ(lipSyncWeightTable(raised, 0.5).value("ai"), 2.0);
    EXPECT_DOUBLE_EQ(lipSyncWeightTable(raised, 0.5).value("rest"), 0.5);
}

TEST(LipSyncWeightTable, AChannelWithoutAssignmentsDrivesWeights)
{
    // Whatever stops the channel has.
    const MouthSetup setup =
        morphSetup(MouthShapeSet::PrestonBlair, {{0.3, QString()}, {0.7, QString()}});
    const QHash<QString, double> table = lipSyncWeightTable(setup, 0.3);
    // With no slot names on the stops the table holds fixed weights of -1, 0 and 1 instead of stop
    // positions, and neither 0.3 nor 0.7 appears in it. The default of 99 keeps a missing sound
    // from passing as weight 0.
    EXPECT_DOUBLE_EQ(table.value("e", 99), -1.0);
    for (const char* key : {"ai", "o", "u", "wq"})
        EXPECT_DOUBLE_EQ(table.value(key, 99), 1.0) << key;
    for (const char* key : {"fv", "l", "mbp", "other", "rest", "etc"})
        EXPECT_DOUBLE_EQ(table.value(key, 99), 0.0) << key;
    // One, four and six sounds were checked above, so a size of 11 proves there are no further
    // keys.
    EXPECT_EQ(table.size(), 11);
}

TEST(LipSyncWeightTable, AssignedStopsAndTheRestStopForTheOthers)
{
    // The upper-case AI must still land under the key ai. The rest stop at 0.25 takes precedence
    // over the rest value of 0.0 passed below.
    const MouthSetup setup =
        morphSetup(MouthShapeSet::PrestonBlair, {{0.25, QStringLiteral("rest")},
                                                 {0.5, QStringLiteral("AI")},
                                                 {1.0, QStringLiteral("other")}});
    const QHash<QString, double> table = lipSyncWeightTable(setup, 0.0);
    EXPECT_DOUBLE_EQ(table.value("ai"), 0.5);
    EXPECT_DOUBLE_EQ(table.value("other"), 1.0);
    EXPECT_DOUBLE_EQ(table.value("etc"), 1.0);
    // Neither e nor mbp has a stop of its own, so both take the rest stop's 0.25.
    EXPECT_DOUBLE_EQ(table.value("e"), 0.25);
    EXPECT_DOUBLE_EQ(table.value("mbp"), 0.25);
    // Without a rest stop the channel's rest stands in.
    const MouthSetup noRest =
        morphSetup(MouthShapeSet::PrestonBlair, {{0.5, QStringLiteral("ai")}});
    EXPECT_DOUBLE_EQ(lipSyncWeightTable(noRest, -0.5).value("e"), -0.5);
}

TEST(MouthSetupsMatch, StopPositionsWithinATenThousandthAndEverythingElseExactly)
{
    const MouthSetup a = morphSetup(MouthShapeSet::PrestonBlair, {{0.5, QStringLiteral("ai")}});
    MouthSetup b = a;
    // A shift of 0.00005 lies within the tolerance of 0.0001, and the 0.0002 tried next lies
    // outside it.
    b.morphStops[0].position = 0.50005;
    EXPECT_TRUE(mouthSetupsMatch(a, b));
    b.morphStops[0].position = 0.5002;
    EXPECT_FALSE(mouthSetupsMatch(a, b));
    // Copying the first setup back before each change leaves a single difference per check. An
    // added cue frame counts even when its value is 0, because having an entry differs from having
    // none.
    b = a;
    b.cueFrames[QStringLiteral("ai")] = 0;
    EXPECT_FALSE(mouthSetupsMatch(a, b));
    b = a;
    b.setRole(0, 1);
    EXPECT_FALSE(mouthSetupsMatch(a, b));
    b = a;
    b.configured = false;
    EXPECT_FALSE(mouthSetupsMatch(a, b));
}
